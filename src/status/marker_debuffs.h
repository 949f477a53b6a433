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
  EffectID Effect() const override { return EffectID::DOT; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
  void Begin() override;
  void End() override;
  void Refresh() override { _currentTime = 0; }

  // Plants a seed of half this one's Amount on a random living neighbour of the bearer.
  void MoveToNewTarget();

  float _tickRate = 0;     // seconds between hits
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

class StatusEffect_Toxic : public SheetStatusEffect {
 public:
  StatusEffect_Toxic();
  EffectID Effect() const override { return EffectID::Toxic; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

// Never decays.
class StatusEffect_Corruption : public SheetStatusEffect {
 public:
  StatusEffect_Corruption();
  EffectID Effect() const override { return EffectID::Corruption; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

// Each curse on a character counts once in its curse stacks.
class StatusEffect_Curse : public SheetStatusEffect {
 public:
  StatusEffect_Curse();
  EffectID Effect() const override { return EffectID::Curse; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

class StatusEffect_Ignite : public SheetStatusEffect {
 public:
  StatusEffect_Ignite();
  EffectID Effect() const override { return EffectID::Ignite; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

class StatusEffect_DelayedDamage : public SheetStatusEffect {
 public:
  StatusEffect_DelayedDamage();
  EffectID Effect() const override { return EffectID::DelayedDamage; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};
