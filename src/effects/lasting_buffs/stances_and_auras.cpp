#include "effects/lasting_buffs/stances_and_auras.h"

#include <climits>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/resources/overload_effects.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

namespace {

// Ends every status of that id on a hero that holds the flag of the other stance.
void EndOtherStance(HeroVisual* hero, HeroEffects flag, EffectID other) {
  if (hero && hero->Effects() && hero->Effects()->Has(flag))
    BaseStatusEffect::RemoveEffectFromObject(other, hero->ID(), INT_MAX);
}

}  // namespace

// ---- Guard ----

void StatusEffect_Stance_Guard::OnBegin() {
  EndOtherStance(BearerHero(), HeroEffects::StanceStrike, EffectID::Stance_Strike);
  Listen(&StatusEffect_Stance_Guard::OnDamage);
}

// Every blow the bearer deals, whatever it strikes, is worth the shield.
void StatusEffect_Stance_Guard::OnDamage(void*, EventDamage& e) {
  ICharacter* bearer = Target();
  if (!bearer || !IsBearer(e.Source)) return;
  std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, GetShieldBonus(), Card().get(), true)
      ->AddToQueue();
}

// ---- Strike ----

void StatusEffect_Stance_Strike::ChangePower(int by) {
  HeroVisual* hero = BearerHero();
  if (HeroStatus* sheet = hero ? hero->Effects() : nullptr) sheet->SetPowerFlat(sheet->PowerFlat() + by);
}

void StatusEffect_Stance_Strike::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero) return;
  EndOtherStance(hero, HeroEffects::StanceGuard, EffectID::Stance_Guard);
  ChangePower(GetDamageBonus());
  _powered = true;
}

void StatusEffect_Stance_Strike::BoostDamage() {
  if (_boosted) return;
  ChangePower(GetDamageBonus());
  _boosted = true;
}

void StatusEffect_Stance_Strike::RemoveBoostedDamage() {
  if (!_boosted) return;
  ChangePower(-GetDamageBonus());
  _boosted = false;
}

// Gives back exactly what the stance gave: its own +2, and the boost while it stands.
void StatusEffect_Stance_Strike::OnEnd() {
  if (_powered) ChangePower(-GetDamageBonus());
  _powered = false;
  RemoveBoostedDamage();
}

// ---- Steadfast ----

void StatusEffect_Steadfast::OnBegin() { Listen(&StatusEffect_Steadfast::OnAbilityEnded); }

void StatusEffect_Steadfast::OnAbilityEnded(void*, EventAbilityEnded& e) {
  ICharacter* bearer = Target();
  if (!bearer || !IsBearer(e.Caster)) return;
  RaisePassiveTriggered(bearer);
  std::make_shared<ApplyResilienceCommannd>(bearer, bearer, Amount(), 1, Card().get())->AddToQueue();
}

// ---- UnholyAura ----

void StatusEffect_UnholyAura::OnBegin() { Listen(&StatusEffect_UnholyAura::OnTurnStart); }

// At the start of its bearer's own side's turn, every hero of the local side is hexed (the hex
// command passes over the dead, those in stasis and those immune to it).
void StatusEffect_UnholyAura::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (!bearer || e.Player != bearer->Owner()) return;
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero) std::make_shared<ApplyHexCommand>(hero->ID(), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
}

// ---- Nightfall ----

void StatusEffect_Nightfall::OnBegin() { Listen(&StatusEffect_Nightfall::OnTurnStart); }

// At the start of each turn of the side facing its bearer, every hero of the local side is made
// vulnerable for a turn (the command passes over the dead, those in stasis and those it may not
// touch).
void StatusEffect_Nightfall::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (!bearer || e.Player == bearer->Owner()) return;
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero)
      std::make_shared<ApplyVulnerableCommand>(hero->ID(), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
}

// ---- UntappedMagic ----

void StatusEffect_UntappedMagic::OnBegin() { Listen(&StatusEffect_UntappedMagic::OnTurnEnded); }

// The points are read after the passive is announced, so whatever answers it is counted.
void StatusEffect_UntappedMagic::OnTurnEnded(void*, EventTurnEnded& e) {
  HeroVisual* bearer = BearerHero();
  if (!bearer || e.Player != bearer->Owner()) return;
  RaisePassiveTriggered(bearer);
  std::make_shared<OverloadCommand>(bearer, bearer, bearer->HeroAP(), Card().get())->AddToQueue();
  bearer->SetHeroAP(0);
}

// ---- SigilOfSyrus ----

void StatusEffect_SigilOfSyrus::OnBegin() {
  _syrusCard = CardList::Instance().FromID(SYRUS_CARD_ID, true);
  Listen(&StatusEffect_SigilOfSyrus::OnTurnStart);
  SummonMinion();
}

void StatusEffect_SigilOfSyrus::OnTurnStart(void*, EventEnchantEffectTrigger& e) {
  if (IsBearersSide(e.Player)) SummonMinion();
}

// Syrus takes the summon slot of the bearer's lane on the bearer's own board (a minion standing
// there is replaced by the summon wave).
void StatusEffect_SigilOfSyrus::SummonMinion() {
  HeroVisual* hero = BearerHero();
  if (!hero) return;
  try {
    if (!_syrusCard) throw std::runtime_error("the card catalogue has no Syrus card");
    Player* side = hero->Owner();
    PlayerArea* board = side ? side->Board : nullptr;
    BoardSlot* own = board ? board->GetSlot(hero) : nullptr;
    BoardSlot* summon = own ? board->GetSummonByLane(own->Lane) : nullptr;
    if (!summon) throw std::runtime_error("the bearer stands in no lane with a summon slot");
    side->PlayASummonFromWave(_syrusCard->ID, summon->ID, hero);
    PopOwnIcon();
  } catch (const std::exception& e) {
    GameLog::Normal(std::string("Summoning Syrus Failed: ") + e.what());
  }
}

// ---- the appliers ----

namespace {

class ApplyStanceGuard : public ApplierTrio<StanceGuardCommand> {};
class ApplyStanceStrike : public ApplierTrio<StanceStrikeCommand> {};
class ApplySteadfast : public ApplierTrio<SteadfastCommand> {};
class ApplyUnholyAura : public ApplierTrio<UnholyAuraCommand> {};
class ApplySpectralEmbrace : public ApplierTrio<SpectralEmbraceCommand> {};
class ApplyUntappedMagic : public ApplierTrio<UntappedMagicCommand> {};
class ApplySigilOfSyrus : public ApplierTrio<SigilOfSyrusCommand> {};

}  // namespace

void RegisterStanceAndAuraEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyStanceGuard);
  SHARDLANE_REGISTER_EFFECT(ApplyStanceStrike);
  SHARDLANE_REGISTER_EFFECT(ApplySteadfast);
  SHARDLANE_REGISTER_EFFECT(ApplyUnholyAura);
  SHARDLANE_REGISTER_EFFECT(ApplySpectralEmbrace);
  SHARDLANE_REGISTER_EFFECT(ApplyUntappedMagic);
  SHARDLANE_REGISTER_EFFECT(ApplySigilOfSyrus);
}
