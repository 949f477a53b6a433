#pragma once
// The notice of a hit on the breach shard: in a breach battle an exposed enemy hero that is hit
// passes the hit to the shard, and the breach objective counts it. Kept beside the objective
// that hears it; the battle hero raises it.

#include "foundation/events/base_event.h"
#include "foundation/events/record_types_fwd.h"
#include "foundation/types/combat_types.h"

// Player is the hit hero's side, Damage the hit's amount. Built anew on every raise; the channel
// keeps its handlers across the title-scene sweep.
class EventBreachDamage : public BaseEvent<EventBreachDamage> {
 public:
  using BaseEvent<EventBreachDamage>::Trigger;
  EventBreachDamage(::Player* player, ::ICharacter* source, ::ICharacter* target, ::DamageSource type,
                    ::ComboType combo, bool isCrit, int damage)
      : Player(player), Source(source), Target(target), Type(type), Combo(combo), IsCrit(isCrit), Damage(damage) {}
  static void Trigger(void* sender, ::Player* player, ::ICharacter* source, ::ICharacter* target, ::DamageSource type,
                      ::ComboType combo, bool isCrit, int damage) {
    EventBreachDamage e(player, source, target, type, combo, isCrit, damage);
    BaseEvent<EventBreachDamage>::Trigger(sender, &e);
  }

  ::Player* Player = nullptr;
  ::ICharacter* Source = nullptr;
  ::ICharacter* Target = nullptr;
  ::DamageSource Type{};
  ::ComboType Combo{};
  bool IsCrit = false;
  int Damage = 0;
};
