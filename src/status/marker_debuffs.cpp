/*
 * Runs the dark seed and defines the plain marker debuffs as table rows. The seed's Begin works
 * out the damage per hit and starts TickCO, which hits until the amount is spent, while two death
 * subscriptions and End can each send the seed on through MoveToNewTarget. The jump adds a fresh
 * seed to a neighbour, which starts again at Begin with its own amount. The rows below it carry
 * only data: flags, icons or text, and the curse's counters.
 */
#include "status/marker_debuffs.h"

#include "battle/hero_status.h"
#include "battle/minion_status.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/minion.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;
using MS = MinionStatus;

StatusEffect_Darkseed::StatusEffect_Darkseed()
    : SheetStatusEffect({.id = EffectID::DOT, .type = EffectTypeID::Debuff, .icon = StatusType::DOT_Physical}) {}

void StatusEffect_Darkseed::Begin() {
  SheetStatusEffect::Begin();
  std::shared_ptr<CardLogic> card = Card();
  const int tickMs = card && card->effect ? card->effect->Value3 : 0;
  _tickRate = static_cast<float>(tickMs) / 1000.0f;
  _remainingAmount = Amount();
  // The death handlers are kept before the check of the tick time, so a seed that deals no hits
  // can still jump when its bearer dies.
  _onHeroDied.Keep(this, &StatusEffect_Darkseed::OnHeroDied);
  _onMinionDied.Keep(this, &StatusEffect_Darkseed::OnMinionDied);
  if (_tickRate <= 0 || Duration() <= 0) {
    GameLog::Warning("Dark seed of " + std::string(card && card->CardAsset ? card->CardAsset->name : "no card") +
                     ": a tick time of " + std::to_string(tickMs) + " ms and a duration of " +
                     std::to_string(Duration()) + " give no damage per hit; it deals none");
    return;
  }
  // An amount of 10 over a duration of 4 with a tick of 1 second gives 2.5, which nearbyint rounds
  // to the even 2 in the default rounding mode; TickCO then needs five hits to spend the 10.
  _damagePerTick =
      static_cast<int>(std::nearbyint(static_cast<float>(Amount()) / static_cast<float>(Duration()) / _tickRate));
  StartCoroutine(TickCO(this));
}

// Static, with a Ref to the seed, because the seed can be destroyed during a wait; self is tested
// again after the wait before its members are read. The first hit comes before the first wait.
engine::Routine StatusEffect_Darkseed::TickCO(engine::Ref<StatusEffect_Darkseed> self) {
  while (self && !self->Ended() && self->_remainingAmount > 0) {
    ICharacter* target = self->Target();
    if (!target) co_return;
    // The last hit is cut to what remains: 10 at 4 a hit deals 4, 4 and 2.
    const int hit = std::min(self->_damagePerTick, self->_remainingAmount);
    try {
      target->Damage(DamageSource::DOT, self->ct, hit, self->CasterID, false, false);
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Dark seed hit: ") + e.what());
    }
    // Taken off even when the hit threw, so a failing hit is logged and spent rather than tried
    // again.
    self->_remainingAmount -= hit;
    const float wait = self->_tickRate;
    co_await engine::Seconds{wait};
    if (!self) co_return;
    target = self->Target();
    if (!target || target->Health() <= 0) co_return;
  }
}

void StatusEffect_Darkseed::End() {
  if (Ended()) return;
  _onHeroDied.Drop();
  _onMinionDied.Drop();
  ICharacter* target = Target();
  // Only a seed that ends on a bearer without health jumps; one that runs out or is removed from a
  // living bearer just ends. The jump comes before the base End, while the seed's own data is
  // still in place.
  if (target && target->Health() < 1) MoveToNewTarget();
  SheetStatusEffect::End();
}

void StatusEffect_Darkseed::OnHeroDied(void*, EventHeroDied& e) {
  if (!Ended() && e.HeroKilled && e.HeroKilled->ID() == TargetID) MoveToNewTarget();
}

void StatusEffect_Darkseed::OnMinionDied(void*, EventSummonDied& e) {
  if (!Ended() && e.SummonKilled && e.SummonKilled->ID() == TargetID) MoveToNewTarget();
}

void StatusEffect_Darkseed::MoveToNewTarget() {
  // A death raises its event and then removes the bearer's statuses: the seed jumps at the first.
  if (_jumped) return;
  // Halves round to even: 7 gives 3.5 and passes on 4, while 5 gives 2.5 and passes on 2. An
  // amount of 1 gives 0, so a chain of jumps dies out.
  const int half = static_cast<int>(std::nearbyint(static_cast<float>(Amount()) * 0.5f));
  if (half < 1) return;
  BoardManager* board = BoardManager::instance;
  if (!board) return;
  std::vector<ICharacter*> candidates;
  for (BoardSlot* slot : board->GetAOETargets(TargetID, false)) {
    ICharacter* c = slot ? slot->Character() : nullptr;
    if (!c || command_support::IDOf(c) == TargetID || c->Health() < 1) continue;
    candidates.push_back(c);
  }
  if (candidates.empty()) return;
  // Set only once a target exists, so a call that found no living neighbour leaves a later call
  // free to try.
  _jumped = true;
  ICharacter* next = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  // The card id goes along because the new seed's Begin reads its tick time from that card. The
  // duration is passed on unchanged, so half the amount also means about half the damage per hit.
  BaseStatusEffect::Add<StatusEffect_Darkseed>(command_support::IDOf(next), CasterID, Duration(), half, CardLogicID,
                                               true);
}

SHARDLANE_SHEET_ROW(StatusEffect_Toxic, {.id = EffectID::Toxic,
                                         .type = EffectTypeID::Debuff,
                                         .text = "Toxic",
                                         .heroFlags = {Flag(H::Toxic)},
                                         .minionFlags = {Flag(M::Toxic)}});

// Holds a flag on heroes only; a minion bearer gets no bit from it.
SHARDLANE_SHEET_ROW(StatusEffect_Corruption, {.id = EffectID::Corruption,
                                              .type = EffectTypeID::Debuff,
                                              .text = "Corruption",
                                              .heroFlags = {Flag(H::Corruption)},
                                              .neverExpires = true});

// Hero and minion sheets each have their own CurseStacks, so the row needs one counter for each.
SHARDLANE_SHEET_ROW(StatusEffect_Curse, {.id = EffectID::Curse,
                                         .type = EffectTypeID::Debuff,
                                         .icon = StatusType::Curse,
                                         .heroFlags = {Flag(H::Curse)},
                                         .minionFlags = {Flag(M::Curse)},
                                         .heroCounter = [](HS& s, float d) { return RaiseBy(s.CurseStacks, d); },
                                         .minionCounter = [](MS& s, float d) { return RaiseBy(s.CurseStacks, d); },
                                         .heroOneStake = true,
                                         .minionOneStake = true});

SHARDLANE_SHEET_ROW(StatusEffect_Ignite, {.id = EffectID::Ignite,
                                          .type = EffectTypeID::Debuff,
                                          .icon = StatusType::Ignite,
                                          .heroFlags = {Flag(H::Ignite)},
                                          .minionFlags = {Flag(M::Ignite)}});

// Sets no flag: other rules can find it only by its effect id, since it shares its icon with the
// dark seed.
SHARDLANE_SHEET_ROW(StatusEffect_DelayedDamage,
                    {.id = EffectID::DelayedDamage, .type = EffectTypeID::Debuff, .icon = StatusType::DOT_Physical});
