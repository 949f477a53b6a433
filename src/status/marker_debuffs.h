#pragma once
// Debuffs that mark their bearer for other rules to read: toxic (casts at it crit more often),
// corruption, curse, ignite, delayed damage and the dark seed.

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"
#include "status/sheet_status_effect.h"

// Stored under the damage-over-time kind. It hits its bearer on its own clock, every tick time of
// its card (the third value of the card's first effect, in milliseconds), with Amount / Duration /
// tick seconds each hit, until it has dealt its Amount in all, its bearer has no health left, or it
// ends; its clock is the battle's, so it stops while the game is paused. It decays by one Amount
// at each debuff trigger of its bearer's side. When its bearer dies it jumps, once, with half its
// Amount to a living character beside it. A seed whose card gives no positive tick time, or whose
// Duration is not positive, deals no hits (the log says so).
class StatusEffect_Darkseed : public SheetStatusEffect {
 public:
  StatusEffect_Darkseed();
  void Begin() override;
  void End() override;
  void Refresh() override { _currentTime = 0; }

  // Plants a seed of half this one's Amount on a random living neighbour of the bearer.
  void MoveToNewTarget();

  float _tickRate = 0;  // seconds between hits
  int _damagePerTick = 0;
  ComboType ct = ComboType::None;

 private:
  static engine::Routine TickCO(engine::Ref<StatusEffect_Darkseed> self);
  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnMinionDied(void* sender, EventSummonDied& e);
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventSummonDied> _onMinionDied;
  bool _jumped = false;
};

SHARDLANE_SHEET_STATUS(StatusEffect_Toxic);

// Never decays.
SHARDLANE_SHEET_STATUS(StatusEffect_Corruption);

// Each curse on a character counts once in its curse stacks.
SHARDLANE_SHEET_STATUS(StatusEffect_Curse);

SHARDLANE_SHEET_STATUS(StatusEffect_Ignite);

SHARDLANE_SHEET_STATUS(StatusEffect_DelayedDamage);
