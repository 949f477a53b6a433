#pragma once
// Shock: a debuff that answers every direct or minion hit on its bearer from the other side by
// striking the bearer and its row neighbours with the shock's amount as Light damage, credited
// to the bearer. Firing does not use it up; it lasts until the buff-offense trigger of the
// bearer's side and then ends at once (no decay). Shock damage never sets off a shock, so one
// shock cannot chain into another.

#include "foundation/events/event_subscription.h"
#include "foundation/events/records_heroes.h"
#include "status/base_status_effect.h"

class StatusEffect_Shock : public BaseStatusEffect {
 public:
  StatusEffect_Shock() { SetIcon(StatusType::Shock); }
  EffectID Effect() const override { return EffectID::Shock; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
  void Launch() override;
  void Begin() override;
  void End() override;
  // The shock does not count down: its trigger ends it.
  void Tick(int reduceDuration) override;

  // Strikes the bearer's row (the slot before it, its own, the slot after it) once with the
  // shock's amount; source is the attacker that set it off, or null.
  void TriggerShock(ICharacter* source);

 private:
  void OnDamage(void* sender, EventDamage& e);
  EventSubscription<EventDamage> _onDamage;
};
