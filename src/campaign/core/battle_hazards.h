#pragma once
// The battle hazards: rules of the battlefield that a world-map node carries into its battle.
// While one is active it acts on every hero of both sides (the enemy's first, living or not) at a
// fixed moment of each turn, by queueing the same applier or damage command for each; the commands
// make their own refusals (a dead hero, stasis, immunities). Most act when the player's turn
// opens; the lava pit when it ends, the purifying floods when either side's turn opens. Amounts
// drawn from a range are drawn afresh for every hero, both ends included. The battle-wide
// character (id 0) is the caster of every hazard.
//
// An active hazard shows its icon on the battle-modifier bar. Activating one that is active does
// nothing; deactivating always logs, takes its icon away and stops it, active or not.

#include <memory>

#include "campaign/map/map_node.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"

class EventTurnEnded;
class EventTurnStarted;
class HeroVisual;

class IMutation {
 public:
  virtual ~IMutation() = default;
  virtual bool Activated() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

class IBattleMutation : public IMutation {
 public:
  virtual NodeMutations ID() const = 0;
};

// What tells one hazard from another.
struct HazardRules {
  NodeMutations id;
  BattleModifier icon;
  const char* name;                         // the log says "Activating <name>" and "Deactivating <name>"
  bool atTurnEnd = false;                   // acts when the player's turn ends instead of when it opens
  bool eitherSide = false;                  // acts when either side's turn opens
  void (*act)(HeroVisual* hero) = nullptr;  // queues the hazard's commands for one hero
};

class BattleMutation : public IBattleMutation {
 public:
  explicit BattleMutation(const HazardRules& rules) : _rules(rules) {}
  ~BattleMutation() override;

  NodeMutations ID() const override { return _rules.id; }
  bool Activated() const override { return _activated; }
  void Activate() override;
  void Deactivate() override;

  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnTurnEnd(void* sender, EventTurnEnded& e);

  // The hazard object of a flag; null for Clear and Battle, which have none.
  static std::unique_ptr<IBattleMutation> Make(NodeMutations flag);

 private:
  void Subscribe(bool on);
  // The hazard's commands for every hero, the enemy side's first.
  void ActOnEveryHero();

  HazardRules _rules;
  bool _activated = false;
  bool _subscribed = false;
  EventSubscription<EventTurnEnded> _onTurnEnd;
  EventSubscription<EventTurnStarted> _onTurnStarted;
};

#define SHARDLANE_HAZARD(Name)                          \
  class BattleMutation_##Name : public BattleMutation { \
   public:                                              \
    BattleMutation_##Name();                            \
  };
SHARDLANE_HAZARD(ArcaneWinds)
SHARDLANE_HAZARD(ElectricTempest)
SHARDLANE_HAZARD(LavaPit)
SHARDLANE_HAZARD(PoisonousCloud)
SHARDLANE_HAZARD(PurifyingFloods)
SHARDLANE_HAZARD(Root)
SHARDLANE_HAZARD(SandStorm)
SHARDLANE_HAZARD(SolarZenith)
SHARDLANE_HAZARD(SpikedTraps)
SHARDLANE_HAZARD(VolatileRift)
#undef SHARDLANE_HAZARD

// The amounts of the hazards; a range is inclusive at both ends.
namespace hazard_amounts {
constexpr int ARCANE_WINDS = 0;
constexpr int ELECTRIC_TEMPEST_MIN = 1, ELECTRIC_TEMPEST_MAX = 3;
constexpr int LAVA_PIT_MIN = 2, LAVA_PIT_MAX = 4;
constexpr int POISONOUS_CLOUD_MIN = 1, POISONOUS_CLOUD_MAX = 3;
constexpr int PURIFYING_FLOODS = 2;
constexpr int ROOT = 2;
constexpr int SPIKED_TRAPS_MIN = 1, SPIKED_TRAPS_MAX = 3;
constexpr int VOLATILE_RIFT_MIN = 1, VOLATILE_RIFT_MAX = 3;
}  // namespace hazard_amounts
