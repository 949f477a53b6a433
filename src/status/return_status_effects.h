#pragma once
// The statuses that answer hits and deaths: thorns, traps, the return markers, revival, syphon
// and overgrowth. The hero's damage and death rules read their flags and counters.

#include <memory>

#include "foundation/events/event_subscription.h"
#include "foundation/events/records_heroes.h"
#include "status/sheet_status_effect.h"

class AbilityEffects;
class CardLogic;

// Strikes back at whoever hits its bearer directly or with a minion from the other side, with the
// bearer's thorn stacks as Nature backlash damage; backlash never sets off backlash, so two thorny
// characters cannot trade strikes. Ends at its first tick.
class StatusEffect_Thorns : public SheetStatusEffect {
 public:
  StatusEffect_Thorns();
  void Launch() override;
  void End() override;

  void TriggerBacklash(int sourceID);
  // A hero's thorn stacks (with the Templar Spauldron, plus its crit share of them), a minion's
  // thorn stacks, anyone else's 0.
  int GetBacklashDamage() const;

 private:
  void OnDamage(void* sender, EventDamage& e);
  EventSubscription<EventDamage> _onDamage;
};

// Never decays. Its applier fills in the card effects it fires and their values. It springs once,
// on the moment its card's first value names (0 the bearer's move, 1 the start of its cast, 2 a
// heal): the card's second and third effects go off at the bearer from the trap's caster, and the
// trap ends.
class StatusEffect_Trap : public SheetStatusEffect {
 public:
  StatusEffect_Trap();
  void ActivateTrap(bool onMove, bool onAbility, bool onHeal);

  std::shared_ptr<CardLogic> cardLogic;
  // Held through the card they belong to, so they live as long as the trap needs them.
  std::shared_ptr<AbilityEffects> effect;
  std::shared_ptr<AbilityEffects> effect2;
  int specialAbilityAmount = 0;
  int specialAbilityAmount2 = 0;
  int specialAbilityAmount_Second = 0;
  int specialAbilityAmount2_Second = 0;
};

SHARDLANE_SHEET_STATUS(StatusEffect_ReturnDamage);

// Heroes only; the status sent back is the hero's ReturnStatusCode, set by its applier.
class StatusEffect_ReturnStatusEffect : public SheetStatusEffect {
 public:
  StatusEffect_ReturnStatusEffect();
  void Begin() override;
  void End() override;
};

// Heroes only.
SHARDLANE_SHEET_STATUS(StatusEffect_ReturnAbility);

// Heroes only.
SHARDLANE_SHEET_STATUS(StatusEffect_ReviveOnDeath);

SHARDLANE_SHEET_STATUS(StatusEffect_SyphonHealth);

SHARDLANE_SHEET_STATUS(StatusEffect_Overgrowth);

// Heroes only.
SHARDLANE_SHEET_STATUS(StatusEffect_Overgrowth_Channeled);
