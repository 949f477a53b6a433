/*
 * Applies the bonus or penalty that a story outcome gives to a coming battle. Find turns a member
 * name into its table row, and Activate carries the row out by its kind. Assault, hold-the-line
 * and breach rows change the quest held by WorldEvents at once, so that event must be set
 * beforehand. Super elite rows wait for the next battle's start, because they act on an enemy hero
 * of that battle.
 */
#include "campaign/map/shard_battle_rewards.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/map/world_events.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/run_screens.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/types/campaign_types.h"

namespace ShardBattleRewards {
namespace {

using K = Kind;

// The kind decides how the amount is read: a whole number of enemies or turns for AssaultEnemies
// and HoldTheLineTurns, a fraction of health for the others, so 0.25f is a quarter. Title and
// message are only shown; the effect comes from kind and amount, so a changed amount needs its
// message changed too.
constexpr Member MEMBERS[] = {
    {"ShardBattleCarapaceBountyRewards2", "Pass", "Bypass 1 enemy from the objective!", K::AssaultEnemies, 1},
    {"ShardBattleCarapaceBountyRewards3", "Pass", "Bypass 2 Enemies from the objective!", K::AssaultEnemies, 2},
    {"ShardBattleDecayedBonesRewards2", "Pass", "Bypass 1 Enemy from the objective!", K::AssaultEnemies, 1},
    {"ShardBattleDecayedBonesRewards3", "Pass", "Bypass 2 Enemies from the objective!", K::AssaultEnemies, 2},
    {"ShardBattleHuntingPartyRewards3", "Pass", "Bypass 1 Enemy from the objective!", K::AssaultEnemies, 1},
    {"ShardBattleSkarosDenRewards4", "Pass", "Bypass 2 Enemies from the objective!", K::AssaultEnemies, 2},
    {"ShardCreepyCrawlersRewards2", "Pass", "Bypassed the first 3 Enemies!", K::AssaultEnemies, 3},
    {"ShardCreepyCrawlersRewards3", "Pass", "Bypassed the first 2 Enemies!", K::AssaultEnemies, 2},
    {"ShardCreepyCrawlersRewards4", "Pass", "Bypassed the first 3 Enemies!", K::AssaultEnemies, 3},
    {"ShardBattleSacredTempleRewards3", "Pass", "Bypass 2 turns from the objective!", K::HoldTheLineTurns, 2},
    {"ShardBattleStampedeRewards2", "Pass", "Bypass 1 turn from the objective!", K::HoldTheLineTurns, 1},
    {"ShardBattleStampedeRewards3", "Pass", "Bypass 2 turns from the objective!", K::HoldTheLineTurns, 2},
    {"ShardBattleforMistgladeRewardChoice2", "Pass", "Bypassed the first 3 Waves!", K::HoldTheLineTurns, 3},
    {"ShardBattleforMistgladeRewardChoice3", "Pass", "Bypassed the first 4 Waves!", K::HoldTheLineTurns, 4},
    {"ShardBlackMeadowRewards1", "Pass", "Bypassed the first 3 Waves!", K::HoldTheLineTurns, 3},
    {"ShardBattleMirageRewards3", "Pass", "Deal 20% damage to the Breach!", K::BreachHealth, 0.2f},
    {"ShardBattleSandRitualRewards2", "Pass", "Deal 15% damage to the Breach!", K::BreachHealth, 0.15f},
    {"ShardBattleSandRitualRewards4", "Pass", "Deal 30% damage to the Breach!", K::BreachHealth, 0.3f},
    {"ShardBattleSandstormRewards3", "Pass", "Deal 30% damage to the Breach!", K::BreachHealth, 0.3f},
    {"ShardFireintheHoleRewards2", "Pass", "Remove 20% Health from the objective!", K::BreachHealth, 0.2f},
    {"ShardFireintheHoleRewards3", "Pass", "Remove 40% Health from the objective!", K::BreachHealth, 0.4f},
    {"ShardFireintheHoleRewards4", "Pass", "Remove 40% Health from the objective!", K::BreachHealth, 0.4f},
    {"ShardBattleKingsTombRewards3", "Pass", "Deal 20% damage to the Super Elite!", K::SuperEliteHealth, 0.2f},
    {"ShardBattleScorpionGuardsRewards2", "Pass", "Deal 15% damage to the Super Elite!", K::SuperEliteHealth, 0.15f},
    {"ShardBattleScorpionGuardsRewards3", "Pass", "Deal 25% damage to the Super Elite!", K::SuperEliteHealth, 0.25f},
    {"ShardBearHeistRewardsChoice2", "Pass", "Deal 25% damage to the Super Elite!", K::SuperEliteHealth, 0.25f},
    {"ShardVenomandClawsRewards4", "Pass", "Deal 25% damage to the Super Elite!", K::SuperEliteHealth, 0.25f},
    {"ShardTwistedRitualRewards1Success", "Pass", "Deal 25% damage to the Super Elite!", K::SuperEliteDamage, 0.25f},
    {"ShardVenomandClawsRewards3", "Pass", "Deal 25% damage to the Super Elite!", K::SuperEliteDamage, 0.25f},
    {"ShardTwistedRitualRewards1Fail", "Fail", "Increase the Super Elite Health by 25%!", K::SuperEliteBonus, 0.25f},
};

// The field is a pointer to member, so one lookup serves all three events. It throws when there is
// no WorldEvents instance or the event is unset, and as Activate calls it first, nothing has been
// changed, logged or shown by then.
std::shared_ptr<QuestAsset> QuestOrThrow(std::shared_ptr<QuestAsset> WorldEvents::*field, const char* kind,
                                         const Member& m) {
  WorldEvents* events = WorldEvents::Instance();
  std::shared_ptr<QuestAsset> quest = events ? events->*field : nullptr;
  if (!quest)
    throw std::runtime_error(std::string(m.name) + ": no " + kind + " world event is set for the coming battle");
  return quest;
}

// The member's change of the super elite (the enemy's middle hero) at the start
// of this battle.
void ChangeSuperElite(const Member& m) {
  GameManager* gm = GameManager::Instance;
  Player* enemy = gm ? gm->RemotePlayer() : nullptr;
  // Each link is tested in turn, and a missing one ends in the logged error below instead of a
  // crash at battle start.
  HeroVisual* elite = enemy && enemy->heroes ? enemy->heroes->hero2 : nullptr;
  if (!elite) {
    GameLog::Error(std::string(m.name) + ": the battle has no super elite to change");
    return;
  }
  // Taken from maximum health, not current health: with a maximum of 80 and 0.25 the amount is 20,
  // even for a wounded hero.
  const int amount = Share(m.amount, elite->MaxHealth());
  switch (m.kind) {
    case K::SuperEliteHealth: elite->ChangeHealth(-amount); break;
    case K::SuperEliteDamage: elite->Damage(DamageSource::Direct, ComboType::None, amount, 0, false, true); break;
    case K::SuperEliteBonus:
      // The only kind that strengthens the hero: the share is added to its flat health bonus, and
      // nothing happens when the hero has no status object.
      if (HeroStatus* stats = elite->Effects()) stats->HealthFlat += amount;
      break;
    default: break;
  }
}

// Waits for the next battle's start, whatever battle that is, and runs once.
// The subscription is all that keeps the effect, so a cleared channel leaves
// nothing behind.
void OnNextBattleStart(const Member& m) {
  // The row is captured by value, so the handler does not depend on the caller's reference still
  // being valid when the battle starts.
  EventSubscription<EventMatchStarted>::Once([member = m](void*, EventMatchStarted&) { ChangeSuperElite(member); });
}

}  // namespace

// Exact, case-sensitive match. The pointer leads into the constant table, so it stays valid for
// the whole program and must not be freed; null means the name is no member.
const Member* Find(const std::string& name) {
  for (const Member& m : MEMBERS)
    if (name == m.name) return &m;
  return nullptr;
}

// Rounds to the nearest whole number instead of cutting off. In the default rounding mode halves
// go to the even neighbour: 0.25 of 30 is 7.5 and gives 8, while 0.25 of 10 is 2.5 and gives 2.
int Share(float p, int value) { return static_cast<int>(std::lrint(p * static_cast<float>(value))); }

void Activate(const Member& m, GauntletStory&) {
  switch (m.kind) {
    case K::AssaultEnemies: {
      auto quest = QuestOrThrow(&WorldEvents::Assault, "assault", m);
      // The amounts of this kind are whole numbers stored as float, so the cast loses nothing.
      // Several members add up: 8 enemies less 1 and less 2 leaves 5.
      quest->AssaultEnemies -= static_cast<int>(m.amount);
      GameLog::Write(std::string(m.name) + " - assault enemies now " + std::to_string(quest->AssaultEnemies),
                     Log::EntryType::Normal);
      break;
    }
    case K::HoldTheLineTurns: {
      auto quest = QuestOrThrow(&WorldEvents::HoldTheLine, "hold-the-line", m);
      quest->HoldTheLineTurns -= static_cast<int>(m.amount);
      GameLog::Write(std::string(m.name) + " - hold-the-line turns now " + std::to_string(quest->HoldTheLineTurns),
                     Log::EntryType::Normal);
      break;
    }
    case K::BreachHealth: {
      auto quest = QuestOrThrow(&WorldEvents::Breach, "breach", m);
      // The share is taken from the health left at this moment, so members compound: 200 less 20%
      // is 160, and a further 40% takes 64 and leaves 96.
      quest->ShardHealth -= Share(m.amount, quest->ShardHealth);
      GameLog::Write(std::string(m.name) + " - breach shard health now " + std::to_string(quest->ShardHealth),
                     Log::EntryType::Normal);
      break;
    }
    // The three super elite kinds only log here; their effect is registered at the end of the
    // function.
    default:
      GameLog::Write(std::string(m.name) + " - the super elite changes when the next battle starts",
                     Log::EntryType::Normal);
      break;
  }
  // Reached only when the quest lookup did not throw, so the bar lists no modifier that failed to
  // apply. Without a current bar the effect still counts but is not shown.
  if (RunModifierBar* bar = RunModifierBar::Current()) bar->AddModifier(BattleModifier::Custom, m.title, m.message);
  if (m.kind == K::SuperEliteHealth || m.kind == K::SuperEliteDamage || m.kind == K::SuperEliteBonus)
    OnNextBattleStart(m);
}

}  // namespace ShardBattleRewards
