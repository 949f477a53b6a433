/*
 * Gives a hero the combat rules of certain artifacts by setting one effect flag per artifact on
 * it. A constructor stores the artifact's parameters, then sets the flag and records the script
 * with it, so that the Of lookups can get from a hero or its effects sheet back to the script and
 * its numbers. Some scripts also listen to turn or card events, or offer calls that count casters,
 * compare health, queue a shield or raise the trigger signal. Deactivation undoes this in reverse:
 * listeners are dropped first, then the flag is cleared.
 */
#include "artifacts/artifact_flag_scripts.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/wound_command.h"
#include "effects/statuses/leech_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

using H = HeroEffects;

// ---- the shared flag shape ----

ArtifactFlagScript::ArtifactFlagScript(HeroVisual* owner, ArtifactAsset* artifact, HeroEffects flag, bool recordSelf)
    : BaseArtifactScript(owner, artifact), _flag(flag), _recordSelf(recordSelf) {}

// The constructor above only stores the flag. Nothing is set on the hero until the subclass makes
// this call, so a subclass that leaves it out has no flag.
void ArtifactFlagScript::SetOwnFlag() { SetFlag(_flag, _recordSelf); }

// A virtual call made during destruction goes no further down than the class being destroyed. A
// subclass with its own Deactivate therefore calls EndOfLife in its own destructor too, while its
// listener members still exist; this one serves the subclasses without an override.
ArtifactFlagScript::~ArtifactFlagScript() { EndOfLife(); }

// Once only: a second end must not clear the flag another artifact of the hero has set since.
void ArtifactFlagScript::Deactivate() {
  if (Deactivated()) return;
  UnsetFlag(_flag);
  // Subclass overrides reach this by ending in ArtifactFlagScript::Deactivate; one that did not
  // would leave the flag set on the hero.
  BaseArtifactScript::Deactivate();
}

// Each constructor reads its parameters first and then sets its flag, so a handler of the flag's
// record that reads the script finds it complete.

Artifact_VoidHeart::Artifact_VoidHeart(HeroVisual* o, ArtifactAsset* a) : ArtifactFlagScript(o, a, H::VoidHeart, true) {
  // Entries 2 and 3 are both read as shares; entry 1 is not used by this constructor.
  _belowHealthPercent = ToPercent01(2);
  _gainDodgePercent = ToPercent01(3);
  SetOwnFlag();
}

Artifact_WizardHood::Artifact_WizardHood(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::WizardHood, true) {
  _bonus = ToInt(1);
  SetOwnFlag();
}

Artifact_CrusadersBlade::Artifact_CrusadersBlade(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::CrusadersBlade, true) {
  _damageBonus = ToPercent01(1);
  SetOwnFlag();
}

// Grows with the number of enemy heroes that are casting a card at the owner at the moment of the
// call. With a share of 0.1 and three such casters the result is 0.3; with none it is 0.
float Artifact_CrusadersBlade::BonusMeleeDamagePercent() const {
  // The enemy is reached through the owner's board and the board facing it. A null link anywhere
  // on the way leaves enemy null, so the count stays 0.
  Player* side = OwnerSide();
  PlayerArea* board = side ? side->Board : nullptr;
  PlayerArea* enemyBoard = board ? board->EnemyBoard : nullptr;
  Player* enemy = enemyBoard ? enemyBoard->PlayerOwner : nullptr;
  int count = 0;
  if (enemy && enemy->heroes) {
    for (HeroVisual* hero : enemy->heroes->List()) {
      if (!hero || !hero->castingCard()) continue;
      CastDelay* delay = hero->castDelay();
      // The target is a slot, not a hero, so what counts is who stands there now: an owner that
      // has left the targeted slot is no longer counted, and one that has moved into it is.
      if (delay && delay->TargetSlot() && delay->TargetSlot()->Character() == static_cast<ICharacter*>(Owner)) ++count;
    }
  }
  // The floor keeps a negative parameter from turning the bonus into a penalty.
  return std::max(0.0f, _damageBonus * static_cast<float>(count));
}

Artifact_ExecutionersAxe::Artifact_ExecutionersAxe(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::ExecutionersAxe, true) {
  _amount = ToInt(1);
  SetOwnFlag();
}

// Not a plain query: each true answer also raises the trigger signal, so call it only when the
// result will be used. The comparison is strict and in health points, not a share: with an amount
// of 20, health 19 passes and 20 does not.
bool Artifact_ExecutionersAxe::CheckHealth() {
  if (!Owner || Owner->Health() >= _amount) return false;
  RaiseTriggered(false);
  return true;
}

// Callers must be ready for null, which is the answer for a null hero.
Artifact_SoultrapAmulet* Artifact_SoultrapAmulet::Of(const HeroVisual* hero) {
  return hero ? RecordedScript<Artifact_SoultrapAmulet>(hero->Effects(), H::SoultrapAmulet) : nullptr;
}

Artifact_WizardHood* Artifact_WizardHood::Of(const HeroStatus* sheet) {
  return RecordedScript<Artifact_WizardHood>(sheet, H::WizardHood);
}

Artifact_CrusadersBlade* Artifact_CrusadersBlade::Of(const HeroStatus* sheet) {
  return RecordedScript<Artifact_CrusadersBlade>(sheet, H::CrusadersBlade);
}

Artifact_ExecutionersAxe* Artifact_ExecutionersAxe::Of(const HeroVisual* hero) {
  return hero ? RecordedScript<Artifact_ExecutionersAxe>(hero->Effects(), H::ExecutionersAxe) : nullptr;
}

Artifact_PhoenixPendant::Artifact_PhoenixPendant(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::PhoenixPendant, true) {
  _extraBurn = ToInt(1);
  SetOwnFlag();
}

Artifact_SoultrapAmulet::Artifact_SoultrapAmulet(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::SoultrapAmulet, true) {
  SetOwnFlag();
  _onTurnStarted.Keep(this, &Artifact_SoultrapAmulet::OnTurnStarted);
}

Artifact_SoultrapAmulet::~Artifact_SoultrapAmulet() { EndOfLife(); }

void Artifact_SoultrapAmulet::Deactivate() {
  // The listener goes first, so no turn start can set Active again once the flag is cleared.
  _onTurnStarted.Drop();
  ArtifactFlagScript::Deactivate();
}

// Spends the effect until the next turn start of the owner's side. Active is not tested here, so a
// caller has to check it first.
void Artifact_SoultrapAmulet::TriggerEffect() {
  Active = false;
  RaiseTriggered(false);
  RaiseUsed();
}

void Artifact_SoultrapAmulet::OnTurnStarted(void*, EventTurnStarted& e) {
  // The other side's turn changes nothing: an effect spent in the owner's turn stays spent through
  // the enemy's turn and returns when the owner's side starts again.
  if (!IsOwnerSide(e.Player)) return;
  Active = true;
  RaiseReset();
}

Artifact_WarlockMantle::Artifact_WarlockMantle(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::WarlockMantle, true) {
  _multiplier = ToInt(1);
  SetOwnFlag();
}

// Only signals the trigger; the multiplier is not applied here.
void Artifact_WarlockMantle::TriggerEffect() { RaiseTriggered(false); }

Artifact_Razorblade::Artifact_Razorblade(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::Razorblade, true) {
  SetOwnFlag();
  _onTurnStarted.Keep(this, &Artifact_Razorblade::OnTurnStarted);
}

Artifact_Razorblade::~Artifact_Razorblade() { EndOfLife(); }

void Artifact_Razorblade::Deactivate() {
  _onTurnStarted.Drop();
  ArtifactFlagScript::Deactivate();
}

// The price of the artifact, paid by the owner at each turn start of its side: the owner is both
// source and target of the two commands. Their figures are fixed at 1 and do not come from the
// artifact's entries.
void Artifact_Razorblade::OnTurnStarted(void*, EventTurnStarted& e) {
  if (!IsOwnerSide(e.Player)) return;
  const int id = OwnerID();
  std::make_shared<SunderCommand>(Owner, Owner, 1, nullptr)->AddToQueue();
  std::make_shared<ApplyWoundCommand>(id, id, 1, 1, nullptr, true)->AddToQueue();
}

// ---- flags read by status effects, chi, crafted cards and card costs ----

Artifact_BloodChalice::Artifact_BloodChalice(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::BloodChalice, true) {
  HemorrhageAmount = ToInt(1);
  SetOwnFlag();
}

Artifact_DuelistsRapier::Artifact_DuelistsRapier(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::DuelistsRapier, true) {
  _bonusMight = ToInt(1);
  SetOwnFlag();
}

Artifact_JuggernautBracers::Artifact_JuggernautBracers(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::JuggernautBracers, true) {
  _keep = ToInt(1);
  SetOwnFlag();
}

Artifact_MistguardBracers::Artifact_MistguardBracers(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::MistguardBracers, true) {
  _chiBonusPercent = ToPercent01(1);
  SetOwnFlag();
}

Artifact_PriestessTunic::Artifact_PriestessTunic(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::PriestessTunic, true) {
  _faithCap = ToInt(1);
  SetOwnFlag();
}

Artifact_RoyalBreastplate::Artifact_RoyalBreastplate(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::RoyalBreastplate, true) {
  _bonusShield = ToInt(1);
  SetOwnFlag();
}

Artifact_SacredBastion::Artifact_SacredBastion(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::SacredBastion, true) {
  SetOwnFlag();
  _onCardAddedToHand.Keep(this, &Artifact_SacredBastion::OnCardAddedToHand);
}

Artifact_SacredBastion::~Artifact_SacredBastion() { EndOfLife(); }

void Artifact_SacredBastion::Deactivate() {
  _onCardAddedToHand.Drop();
  ArtifactFlagScript::Deactivate();
}

// Raises the signal only, for a Bolster card entering the owner's own hand; neither the card nor
// the hero is changed here. Cards without an asset are passed over.
void Artifact_SacredBastion::OnCardAddedToHand(void*, EventCardAddedToHand& e) {
  if (!Owner || e.Hero != Owner || !e.Card || !e.Card->CardAsset) return;
  if (e.Card->CardAsset->Bolster) RaiseTriggered(true);
}

Artifact_ShadowslingerCap::Artifact_ShadowslingerCap(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::ShadowslingerCap, true) {
  ShieldAmount = ToInt(1);
  SetOwnFlag();
}

Artifact_ShadowslingerCap* Artifact_ShadowslingerCap::Of(const HeroVisual* hero) {
  return hero ? RecordedScript<Artifact_ShadowslingerCap>(hero->Effects(), H::ShadowslingerCap) : nullptr;
}

Artifact_SteelBelt::Artifact_SteelBelt(HeroVisual* o, ArtifactAsset* a) : ArtifactFlagScript(o, a, H::SteelBelt, true) {
  _shieldAmount = ToInt(1);
  SetOwnFlag();
}

Artifact_SteelBelt::~Artifact_SteelBelt() { EndOfLife(); }

void Artifact_SteelBelt::Deactivate() {
  // This comes before the once-only test in the base, so a repeated call logs again although the
  // flag is left alone.
  GameLog::Normal("Deactivateing Steel Belt");
  ArtifactFlagScript::Deactivate();
}

// Shields the hero passed in, with the owner as the source. Without a target nothing is queued and
// no trigger is raised.
void Artifact_SteelBelt::TriggerEffect(HeroVisual* shieldTarget) {
  if (!shieldTarget) return;
  std::make_shared<ApplyShieldCommand>(ComboType::None, shieldTarget, Owner, _shieldAmount, nullptr, false)
      ->AddToQueue();
  RaiseTriggered(false);
}

Artifact_WildRaiment::Artifact_WildRaiment(HeroVisual* o, ArtifactAsset* a)
    : ArtifactFlagScript(o, a, H::WildRaiment, true) {
  _mult = ToInt(1);
  SetOwnFlag();
}

// ---- registration and the rules' links ----

void RegisterArtifactFlagScripts(ArtifactScriptRegistry& r) {
  // Classes are named one by one, so a new flag script needs its own line here.
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VoidHeart);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VoltaBlaster);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WizardHood);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ZorasLongsight);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CrusadersBlade);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ExecutionersAxe);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_JungleHacker);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PhoenixPendant);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SilverCanon);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SoultrapAmulet);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TemplarSpauldron);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WarlockMantle);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VodooTrinket);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Razorblade);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ArcanistsStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BlessedCanon);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BloodChalice);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CrimsonTalisman);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DuelistsRapier);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ForgeHammer);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_JuggernautBracers);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MistguardBracers);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PriestessTunic);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RoyalBreastplate);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SacredBastion);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ShadowslingerCap);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SteelBelt);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WildRaiment);
}
