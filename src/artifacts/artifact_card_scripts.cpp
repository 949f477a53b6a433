/*
 * Turns card events into bonuses for an artifact's owner. Scripts with numbers read them from the
 * artifact's entries once, in the constructor, where they also subscribe to events. After that
 * they act only from their handlers, which turn away events of other heroes or sides. Shields,
 * heals, statuses and health loss go out as commands on the queue, while AP costs and critical
 * marks are written straight onto the CardLogic. Scripts limited per turn keep a flag or an
 * ArtifactTurnLimit that a turn event resets.
 */
#include "artifacts/artifact_card_scripts.h"

#include <map>
#include <memory>

#include "artifacts/artifact_script_registry.h"
#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/drag_on_target.h"
#include "commands/lose_health_command.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/spirit_faith.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "spells/spell_effect_base.h"

// ---- the first critical card of a turn ----

FirstCardCritical::FirstCardCritical(HeroVisual* o, ArtifactAsset* a, Kind kind, HeroEffects flag)
    : ListeningArtifactScript(o, a), _kind(kind), _flag(flag) {
  Hold(_flag);
  Listen(&FirstCardCritical::OnStartDrag);
  Listen(&FirstCardCritical::OnEndDrag);
  Listen(&FirstCardCritical::OnPlayStart);
  Listen(&FirstCardCritical::OnTurnStarted);
}

// A card without an asset has no range to judge and is turned down. The ranged kind leaves the
// decision to the asset's IsRanged, while the melee kind takes exactly Melee and MeleeAOE.
bool FirstCardCritical::Accepts(const CardLogic* card) const {
  if (!card || !card->CardAsset) return false;
  if (_kind == Kind::Ranged) return card->CardAsset->IsRanged();
  const RangeType range = card->CardAsset->rangeType;
  return range == RangeType::Melee || range == RangeType::MeleeAOE;
}

// Each kind writes only its own flag, so the bow and the broad sword never clear each other's
// mark. Null is let through because OnEndDrag passes on whatever DraggedCard returns.
void FirstCardCritical::Mark(CardLogic* card, bool on) const {
  if (!card) return;
  if (_kind == Kind::Ranged) card->VaviruianBow = on;
  else card->BroadSword = on;
}

namespace {
// The battle card behind a drag; null when it cannot be read.
std::shared_ptr<CardLogic> DraggedCard(const DragOnTarget* drag) {
  // A missing drag becomes id -1, which fails the test for positive ids. CardCreated is asked
  // before Get, so Get is reached only for a card that exists.
  const int id = drag ? drag->CardID() : -1;
  return id > 0 && CardLogic::CardCreated(id) ? CardLogic::Get(id) : nullptr;
}
}  // namespace

// Marks without touching UsedThisTurn, so the player can pick up one card, put it back and try
// another, each marked while it is held. Once a card has spent the use, later drags that turn stay
// unmarked.
void FirstCardCritical::OnStartDrag(void*, EventCardStartDrag& e) {
  if (UsedThisTurn || !e.Card || e.Card->Owner() != Owner) return;
  std::shared_ptr<CardLogic> card = DraggedCard(e.Card);
  if (Accepts(card.get())) Mark(card.get(), true);
}

// A valid drop keeps the mark for the play that follows. Accepts is not asked here, because
// clearing a flag that was never set changes nothing.
void FirstCardCritical::OnEndDrag(void*, EventCardEndDrag& e) {
  if (!e.Card || e.Card->Owner() != Owner || e.IsValidTarget) return;
  Mark(DraggedCard(e.Card).get(), false);
}

// The use is spent here, not at the drag. Marking again covers a card that starts playing without
// having been dragged. With two accepted cards in a turn, the first sets UsedThisTurn and the
// second leaves at the first test.
void FirstCardCritical::OnPlayStart(void*, EventCardPlayStart& e) {
  if (UsedThisTurn || !IsOwner(e.Caster) || !Accepts(e.Card)) return;
  UsedThisTurn = true;
  Mark(e.Card, true);
  RaiseTriggered();
  RaiseUsed();
}

void FirstCardCritical::OnTurnStarted(void*, EventTurnStarted& e) {
  if (!IsOwnerSide(e.Player)) return;
  UsedThisTurn = false;
  RaiseReset();
}

Artifact_VaviruianBow::Artifact_VaviruianBow(HeroVisual* o, ArtifactAsset* a)
    : FirstCardCritical(o, a, Kind::Ranged, HeroEffects::VaviruianBow) {}

Artifact_BroadSword::Artifact_BroadSword(HeroVisual* o, ArtifactAsset* a)
    : FirstCardCritical(o, a, Kind::Melee, HeroEffects::BroadSword) {}

namespace {

bool IsUltimate(const CardLogic* card) { return card && card->CardAsset && card->CardAsset->UltimateCost > 0; }

// None stands in for a card that cannot be read, so handlers can compare schools without a null
// check of their own.
ComboType SchoolOf(const CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ComboType::None;
}

// The narrower ranged pair: a single or an area ranged card, not the whole-side ones.
bool RangedOrRangedAOE(const CardLogic* card) {
  if (!card || !card->CardAsset) return false;
  return card->CardAsset->rangeType == RangeType::Ranged || card->CardAsset->rangeType == RangeType::RangedAOE;
}

void QueueOwnShield(HeroVisual* owner, ComboType school, int amount) {
  std::make_shared<ApplyShieldCommand>(school, owner, owner, amount, nullptr, false)->AddToQueue();
}

// ---- per card played ----

class Artifact_BarkskinArmor : public ListeningArtifactScript {
 public:
  // Every card counts, whatever its school, cost or target, with no limit per turn: with entry 1
  // at 2, four cards queue four shields of 2.
  Artifact_BarkskinArmor(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _shield(ToInt(1)) {
    Listen(&Artifact_BarkskinArmor::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (IsOwner(e.Caster)) QueueOwnShield(Owner, ComboType::None, _shield);
  }
  int _shield;
};

class Artifact_WoodChime : public ListeningArtifactScript {
 public:
  Artifact_WoodChime(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _heal(ToInt(1)) {
    Listen(&Artifact_WoodChime::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster) || !IsUltimate(e.Card)) return;
    RaiseTriggered();
    std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, OwnerID(), OwnerID(), _heal, true, nullptr,
                                  false)
        ->AddToQueue();
  }
  int _heal;
};

// Limited per turn (entry 2): each card the owner plays gives it entry-1 spirit.
class Artifact_ClothShoulders : public ListeningArtifactScript {
 public:
  Artifact_ClothShoulders(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _spirit(ToInt(1)), _limit(this, ToInt(2)) {
    Listen(&Artifact_ClothShoulders::OnCardPlayed);
    Listen(&Artifact_ClothShoulders::OnTurnStarted);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster)) return;
    // The command is built inside the callback, so nothing is queued when the limit is used up.
    // With entry 2 at 3, the fourth card of a turn gives no spirit.
    _limit.TryUse(
        [this] { std::make_shared<ApplySpiritCommand>(Owner, Owner, _spirit, _spirit, nullptr)->AddToQueue(); });
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _limit.TurnReset();
  }
  int _spirit;
  ArtifactTurnLimit _limit;
};

// Each ultimate the owner plays gives it entry-1 power.
class Artifact_MightoftheForrest : public ListeningArtifactScript {
 public:
  Artifact_MightoftheForrest(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _power(ToInt(1)) {
    Listen(&Artifact_MightoftheForrest::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster) || !IsUltimate(e.Card)) return;
    RaiseTriggered();
    std::make_shared<ApplyPowerCommand>(OwnerID(), OwnerID(), _power, _power, nullptr, false)->AddToQueue();
  }
  int _power;
};

// A Nature or Void card the owner plays at an enemy poisons that enemy.
class Artifacts_VenomancersWand : public ListeningArtifactScript {
 public:
  Artifacts_VenomancersWand(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _poison(ToInt(1)) {
    Listen(&Artifacts_VenomancersWand::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    const ComboType school = SchoolOf(e.Card);
    if (!IsOwner(e.Caster) || !IsFoe(e.Target) || (school != ComboType::Nature && school != ComboType::Void)) return;
    RaiseTriggered();
    std::make_shared<ApplyPoisonCommand>(IdOf(e.Target), OwnerID(), _poison, _poison, nullptr, false)->AddToQueue();
  }
  int _poison;
};

// Each Light or Nature ability of the owner that ends gives it entry-1 thorns.
class Artifact_TemplarOxblade : public ListeningArtifactScript {
 public:
  Artifact_TemplarOxblade(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _thorns(ToInt(1)) {
    Listen(&Artifact_TemplarOxblade::OnAbilityEnded);
  }

 private:
  // Waits for the end of the ability, so the thorns are queued only once it is over.
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    const ComboType school = SchoolOf(e.Card);
    if (!IsOwner(e.Caster) || (school != ComboType::Light && school != ComboType::Nature)) return;
    RaiseTriggered();
    std::make_shared<ApplyThornsCommand>(OwnerID(), OwnerID(), _thorns, _thorns, nullptr, false)->AddToQueue();
  }
  int _thorns;
};

// ---- ranged cards ----

// Once per turn: the owner's first single or area ranged ability to end draws entry-1 cards.
class Artifact_TrainingBow : public ListeningArtifactScript {
 public:
  Artifact_TrainingBow(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _cards(ToInt(1)) {
    Listen(&Artifact_TrainingBow::OnAbilityEnded);
    Listen(&Artifact_TrainingBow::OnTurnStarted);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (_used || !IsOwner(e.Caster) || !RangedOrRangedAOE(e.Card)) return;
    // The flag goes up before the draws, so anything they set off finds the artifact already
    // spent. Abilities of another range leave at the test above and do not use it up.
    _used = true;
    RaiseTriggered();
    for (int i = 0; i < _cards; ++i) OwnerDrawsACard();
    RaiseUsed();
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (!IsOwnerSide(e.Player)) return;
    _used = false;
    RaiseReset();
  }
  int _cards;
  bool _used = false;
};

// Until the owner's first single or area ranged ability of the turn has ended, its ranged cards
// cost entry 1 less. The quiver remembers how much it took off each card, so giving the cost back
// returns exactly that: a card it could only lower to 0 does not end up dearer than printed.
class Artifact_OrnateQuiver : public ListeningArtifactScript {
 public:
  Artifact_OrnateQuiver(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _reduction(ToInt(1)) {
    Listen(&Artifact_OrnateQuiver::OnTurnStarted);
    Listen(&Artifact_OrnateQuiver::OnCardAddedToHand);
    Listen(&Artifact_OrnateQuiver::OnAbilityEnded);
    Listen(&Artifact_OrnateQuiver::OnTurnEnded);
  }

 private:
  void Lower(CardLogic* card) {
    // A card already in the map is passed over; otherwise one lowered on entering the hand would
    // be lowered again at the turn start. The map is emptied at the owner's turn end, so cards
    // gained on the enemy's turn are recorded for the coming turn.
    if (!card || _lowered.count(card->ID)) return;
    const int before = card->CurrentAPCost();
    if (before <= 0) return;
    card->SetCurrentAPCost(before - _reduction);
    // The cost is read back after the write instead of assuming the full _reduction was taken. If
    // a card costing 2 meets a reduction of 3 and ends at 0, the map records 2.
    _lowered[card->ID] = before - card->CurrentAPCost();
  }
  void GiveBack() {
    // Adds the taken amount to the present cost rather than restoring a saved one, so other
    // changes survive: a card lowered from 3 to 2, then to 1 by something else, goes back to 2.
    // Ids whose card no longer exists are skipped.
    for (const auto& [id, taken] : _lowered)
      if (CardLogic::CardCreated(id))
        if (std::shared_ptr<CardLogic> card = CardLogic::Get(id)) card->SetCurrentAPCost(card->CurrentAPCost() + taken);
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (!IsOwnerSide(e.Player)) return;
    for (CardLogic* card : Owner->heroCards)
      if (card && card->CardAsset && card->CardAsset->IsRanged()) Lower(card);
  }
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (_spent || e.Hero != Owner || !RangedOrRangedAOE(e.Card)) return;
    Lower(e.Card);
  }
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (_spent || !IsOwner(e.Caster) || !RangedOrRangedAOE(e.Card)) return;
    _spent = true;
    GiveBack();
    RaiseTriggered();
    RaiseUsed();
  }
  void OnTurnEnded(void*, EventTurnEnded& e) {
    if (!IsOwnerSide(e.Player)) return;
    // If no ranged ability ended this turn, the discount is still on the cards and comes off here.
    // If one did, OnAbilityEnded has already returned it, and a second GiveBack would make the
    // cards dearer. Clearing comes last because GiveBack reads the map.
    if (!_spent) GiveBack();
    _spent = false;
    _lowered.clear();
    RaiseReset();
  }
  int _reduction;
  bool _spent = false;
  // Card id -> the AP the quiver took off it.
  std::map<int, int> _lowered;
};

// (a) Arcana and Nature cards cost entry 1 less as they enter the owner's hand, on either side's
// turn; (b) every such spell of the owner costs it entry-2 health when it ends.
class Artifact_HuntersCloak : public ListeningArtifactScript {
 public:
  Artifact_HuntersCloak(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _reduction(ToInt(1)), _healthLoss(ToInt(2)) {
    Listen(&Artifact_HuntersCloak::OnCardAddedToHand);
    Listen(&Artifact_HuntersCloak::OnSpellEffectEnded);
  }

 private:
  static bool Accepts(const CardLogic* card) {
    const ComboType school = SchoolOf(card);
    return school == ComboType::Arcana || school == ComboType::Nature;
  }
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || !e.Card || !Accepts(e.Card)) return;
    e.Card->SetCurrentAPCost(e.Card->CurrentAPCost() - _reduction);
  }
  void OnSpellEffectEnded(void*, EventSpellEffectEnded& e) {
    // SpellEffect is tested first because caster and card are both reached through it. The health
    // loss depends on the school alone, not on whether the card was ever made cheaper.
    if (!e.SpellEffect || !IsOwner(e.SpellEffect->Caster()) || !Accepts(e.SpellEffect->Card())) return;
    RaiseTriggered();
    std::make_shared<LoseHealthCommand>(Owner, Owner, _healthLoss, nullptr)->AddToQueue();
  }
  int _reduction;
  int _healthLoss;
};

// Limited per turn: a shield in the artifact's own school for each extra draw (not the turn's).
class Artifact_CarvedWoodpipe : public ListeningArtifactScript {
 public:
  Artifact_CarvedWoodpipe(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _shield(ToInt(1)), _limit(this, ToInt(2)) {
    Listen(&Artifact_CarvedWoodpipe::OnCardAddedToHand);
    Listen(&Artifact_CarvedWoodpipe::OnTurnStarted);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    // Turn draws are turned away before TryUse, so they take nothing from the limit.
    if (e.Hero != Owner || e.IsTurnDraw) return;
    _limit.TryUse([this] { QueueOwnShield(Owner, Artifact ? Artifact->School : ComboType::None, _shield); });
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _limit.TurnReset();
  }
  int _shield;
  ArtifactTurnLimit _limit;
};

}  // namespace

// Classes in the unnamed namespace cannot be named from other files, so a new script needs a line
// here as well as its class.
void RegisterArtifactCardScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VaviruianBow);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BroadSword);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BarkskinArmor);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WoodChime);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ClothShoulders);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MightoftheForrest);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifacts_VenomancersWand);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TemplarOxblade);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TrainingBow);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_OrnateQuiver);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HuntersCloak);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CarvedWoodpipe);
}
