/*
 * Runs the battle behaviour of a set of card-granted statuses and registers the appliers that hand
 * them out. Most statuses subscribe to battle events in OnBegin; their handlers first drop events
 * that don't concern the bearer, then queue a heal, heal over time or poison command instead of
 * changing health themselves. BoneSpike differs: it writes a bonus straight into the hero's
 * Effects(), so it must keep that number in step with its own amount until the battle ends.
 * ColdEmbrace only holds a flag.
 */
#include "effects/lasting_buffs/blossom_and_bone_trios.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_trio.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

namespace {

// The living hero of the list with the lowest reading, the earlier one on a tie; null when none
// lives. Only the living are weighed: a fallen hero cannot take the heal, and passing the heal to
// it would lose it while others need it.
HeroVisual* WeakestLiving(const std::vector<HeroVisual*>& heroes, const std::function<float(HeroVisual*)>& reading) {
  HeroVisual* pick = nullptr;
  // Healths of 12, 0, 7 and 7 give the third hero: the 0 is skipped, 7 beats 12, and the last 7 is
  // not strictly lower. The test of pick comes before the readings, so reading never receives
  // null.
  for (HeroVisual* hero : heroes)
    if (hero && hero->Health() >= 1 && (!pick || reading(hero) < reading(pick))) pick = hero;
  return pick;
}

// Takes the result of WeakestLiving as it comes: a null pick queues nothing. Both callers pass
// TargetID as casterID, so the bearer counts as the caster of the heal, not whoever granted the
// status.
void QueueBloom(HeroVisual* pick, int casterID, int amount, CardLogic* card) {
  if (pick) std::make_shared<ApplyHOTCommand>(pick->ID(), casterID, amount, 1, card, false)->AddToQueue();
}

}  // namespace

// ---- Blossom ----

void StatusEffect_Blossom::OnBegin() { Listen(&StatusEffect_Blossom::OnTurnStart); }

// Whichever side the bearer fights for, the bloom goes to the player's side.
void StatusEffect_Blossom::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (!bearer || !IsBearersSide(e.Player)) return;
  // A local copy, so the raiment's factor never builds up in the status: an amount of 3 with a
  // Mult of 2 heals for 6 at every turn start, not 6 and then 12.
  int heal = Amount();
  if (HeroVisual* hero = BearerHero(); hero && hero->Effects() && hero->Effects()->Has(HeroEffects::WildRaiment))
    if (auto* raiment = hero->Effects()->Get<Artifact_WildRaiment>(HeroEffects::WildRaiment)) heal *= raiment->Mult();
  // Announced before the pick is made, so it goes out even when no living hero is found.
  RaisePassiveTriggered(bearer);
  QueueBloom(WeakestLiving(BattleContext::LocalHeroes(), [](HeroVisual* h) { return h->HealthPercent(); }), TargetID,
             heal, Card().get());
}

// ---- BlossomX ----

void StatusEffect_BlossomX::OnBegin() { Listen(&StatusEffect_BlossomX::OnTurnStart); }

void StatusEffect_BlossomX::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (!bearer || !IsBearersSide(e.Player)) return;
  // Raw health can choose differently from Blossom's percentage: between a hero at 10 of 100 and
  // one at 8 of 8, this takes the second, Blossom the first.
  QueueBloom(WeakestLiving(BattleContext::HeroesOf(bearer->Owner()),
                           [](HeroVisual* h) { return static_cast<float>(h->Health()); }),
             TargetID, Amount(), Card().get());
  PopOwnIcon();
}

// ---- BoneSpike ----

bool StatusEffect_BoneSpike::IsBoneSpikeCard(const std::string& assetID) {
  return assetID == BoneSpikeCardID || assetID == BoneSpikePlusCardID;
}

// Without a hero or its Effects() the change is dropped silently. A negative change lowers the
// bonus.
void StatusEffect_BoneSpike::AddBonus(int change) {
  if (HeroVisual* hero = BearerHero(); hero && hero->Effects()) hero->Effects()->BoneSpikeBonus += change;
}

void StatusEffect_BoneSpike::OnBegin() {
  AddBonus(Amount());
  _bonusAdded = true;
  Listen(&StatusEffect_BoneSpike::OnBattleCompleted);
}

// A later spike adds to the status and so to the bonus; before Begin the whole amount is still to
// come there.
void StatusEffect_BoneSpike::UpdateEffectStacks(int change) {
  // Beginning at 3 and then gaining 2 leaves the bonus at 5; without the flag, a change before
  // Begin would be counted twice. The Ended test keeps a late change from reviving a bonus already
  // cleared.
  if (_bonusAdded && !Ended()) AddBonus(change);
}

void StatusEffect_BoneSpike::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  // Set to zero, not lowered by Amount(), so whatever else was added to the bonus goes too.
  if (HeroVisual* hero = BearerHero(); hero && hero->Effects()) hero->Effects()->BoneSpikeBonus = 0;
  End();
}

// ---- BroodyFrenzy ----

void StatusEffect_BroodyFrenzy::OnBegin() {
  Listen(&StatusEffect_BroodyFrenzy::OnDamage);
  Listen(&StatusEffect_BroodyFrenzy::OnTurnStart);
}

// Only a direct blow that reached the bearer's health counts, and only the first between two of
// its side's turn starts.
void StatusEffect_BroodyFrenzy::OnDamage(void*, EventDamage& e) {
  if (_usedThisTurn || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // Both returns come before the flag is set, so a blow that costs no health leaves the reaction
  // ready for the next one.
  if (e.Type != DamageSource::Direct || e.Health < 1) return;
  // The poison is credited to CasterID, unlike the heals here, which name the bearer through
  // TargetID.
  std::make_shared<ApplyPoisonCommand>(command_support::IDOf(e.Source), CasterID, Amount(), 1, Card().get(), false)
      ->AddToQueue();
  // Set as the command is queued, not when it runs, so a second blow landing in between can't
  // queue another poison.
  _usedThisTurn = true;
  PopOwnIcon();
}

void StatusEffect_BroodyFrenzy::OnTurnStart(void*, EventTurnStarted& e) {
  if (IsBearersSide(e.Player)) _usedThisTurn = false;
}

// ---- Cannibalize ----

void StatusEffect_Cannibalize::OnBegin() { Listen(&StatusEffect_Cannibalize::OnSummonDied); }

void StatusEffect_Cannibalize::OnSummonDied(void*, EventSummonDied& e) {
  HeroVisual* hero = BearerHero();
  if (!hero || !e.SummonKilled) return;
  BoardSlot* minionSlot = e.SummonKilled->MyBoardSlot();
  BoardSlot* heroSlot = hero->boardSlot();
  // With no slot on either side there is no lane to compare, and nothing is healed.
  if (!minionSlot || !heroSlot || minionSlot->Lane != heroSlot->Lane) return;
  RaisePassiveTriggered(hero);
  std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, Amount(), true, Card().get(),
                                false)
      ->AddToQueue();
}

// ---- CannibalizeX ----

void StatusEffect_CannibalizeX::OnBegin() { Listen(&StatusEffect_CannibalizeX::OnHeroDied); }

void StatusEffect_CannibalizeX::OnHeroDied(void*, EventHeroDied& e) {
  ICharacter* bearer = Target();
  // The bearer's own death would also pass the side test, so it is ruled out by ID.
  if (!bearer || !e.HeroKilled || e.HeroKilled->ID() == TargetID || !IsBearersSide(e.HeroKilled->Owner())) return;
  std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, Amount(), true, Card().get(),
                                false)
      ->AddToQueue();
  PopOwnIcon();
}

// ---- ColdEmbrace ----

void StatusEffect_ColdEmbrace::OnBegin() { HoldHeroFlag(HeroEffects::Enchant_NoMajorDebuffs); }

// ---- the appliers ----

namespace {

// Used as a template argument, so it must stay a compile-time constant. Only ApplyBossPassive
// takes it; the other appliers keep the default rules of ApplierTrio.
constexpr ApplierRules kOnlyHeroes{.heroGuard = true};

class ApplyBlossom : public ApplierTrio<BlossomCommand> {};
class ApplyBlossomX : public ApplierTrio<BlossomXCommand> {};
class ApplyBoneSpike : public ApplierTrio<ApplyBoneSpikeCommand> {};
class ApplyBossPassive : public ApplierTrio<BossPassiveCommand, kOnlyHeroes> {};
class ApplyBroodyFrenzy : public ApplierTrio<BroodyFrenzyCommand> {};
class ApplyCannibalize : public ApplierTrio<CannibalizeCommand> {};
class ApplyCannibalizeX : public ApplierTrio<CannibalizeXCommand> {};
class ApplyColdEmbrace : public ApplierTrio<ColdEmbraceCommand> {};

}  // namespace

// A new applier class needs its own line here as well; defining it above does not enter it in the
// table.
void RegisterBlossomAndBoneTrioEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyBlossom);
  SHARDLANE_REGISTER_EFFECT(ApplyBlossomX);
  SHARDLANE_REGISTER_EFFECT(ApplyBoneSpike);
  SHARDLANE_REGISTER_EFFECT(ApplyBossPassive);
  SHARDLANE_REGISTER_EFFECT(ApplyBroodyFrenzy);
  SHARDLANE_REGISTER_EFFECT(ApplyCannibalize);
  SHARDLANE_REGISTER_EFFECT(ApplyCannibalizeX);
  SHARDLANE_REGISTER_EFFECT(ApplyColdEmbrace);
}
