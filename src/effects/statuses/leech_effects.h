#pragma once
// Two debuffs that last until their bearer's side's next debuff trigger.
//
// Leech: every enemy that hits the bearer heals by the Leech stacks, exactly (no heal bonuses).
// A minion can be leeched as well as a hero. Other effects make a Leech heal out of turn through
// StatusEffect_Leech::TriggerLeech.
//
// Sunder: a hero (or minion) carrying it has every shield, armour or ward gain except a refresh
// halved, halves rounded up; the hero's and minion's own gain rules read the flag, and only the
// flag counts, not the amount. Applied again it keeps its amount and its duration of 1.

#include <memory>

#include "battle/character_ref.h"
#include "commands/command.h"
#include "effects/framework/ability_effects.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_heroes.h"
#include "status/base_status_effect.h"

class ICharacter;

// Puts Leech on the target: a hero in Stasis shows "STASIS" and gets nothing; a hero with
// Enchant_NoMinorDebuffs, or dead, gets nothing; minions and any other character are not checked.
// The duration is kept and not used: the amount serves as both numbers.
class ApplyLeechCommand : public Command {
 public:
  ApplyLeechCommand(int targetID, int casterID, int amount, int duration, ::CardLogic* card, bool applyIntellect);
  void StartCommandExecution() override;

  std::shared_ptr<::CardLogic> card;
  int targetID;
  int casterID;
  int amount;
  int duration;
  bool applyIntellect;
};

// Sunders a battle hero: in Stasis it shows "STASIS"; with Enchant_NoMajorDebuffs, or dead, it
// gets nothing; otherwise Sunder for one debuff step with the amount and intellect on. Other
// characters get nothing.
class SunderCommand : public Command {
 public:
  SunderCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card);
  void StartCommandExecution() override;

  // Read when the command runs: a target gone by then is logged and gets nothing; a caster gone
  // by then leaves the status with no caster.
  CharacterRef caster;
  CharacterRef target;
  int amount;
  int cardLogicID;
};

class StatusEffect_Leech : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Leech; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
  StatusType Icon() const override;
  void Begin() override;
  void End() override;
  // Ends the status, all stacks at once.
  void Tick(int reduceDuration) override;
  // Queues the heal of the Leech stacks for that character, from the bearer, without bonuses.
  void TriggerLeech(ICharacter* targetToHeal);
  void OnHit(void* sender, EventOnHit& e);

 private:
  // The character on the status's own object: the status goes with it.
  ICharacter* _bearer = nullptr;
  // From its begin to its end.
  EventSubscription<EventOnHit> _onHit;
};

class StatusEffect_Sunder : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Sunder; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
  StatusType Icon() const override;
  void Begin() override;
  void End() override;
  void Tick(int reduceDuration) override;
};

// Value1 Leech (Value2 is handed over as the unused duration), intellect on.
class ApplyLeech : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
// Value1 x Value2 on a target without Leech, else Value1.
class ApplyLeechMultIfNoLeech : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
// Value1 Sunder, only when the slot holds a battle hero.
class ApplySunder : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the Leech and Sunder card effects to the card-effect table.
void RegisterLeechEffects();
