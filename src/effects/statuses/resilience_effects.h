#pragma once
// Resilience and Toughness, the two defensive statuses of a battle hero. The hero's damage
// pipeline reads their flags: Toughness halves every hit (whatever its stacks), then Resilience
// takes its stack count off it; armour, ward and shield come after. Both tick on their side's
// defensive-buff trigger: Resilience is gone at its first tick (unless the bearer's Juggernaut
// Bracers keep some), Toughness loses one stack per tick. Both stack by amount when applied again.
//
// The commands (ApplyResilienceCommannd, spelled as content and callers name it, and
// ApplyToughnessCommand) take the target first, then the caster, and add their status to a battle
// hero only, with intellect on and no health or Stasis check. Artifacts, items, team effects and
// other statuses construct them directly.

#include <functional>
#include <memory>

#include "battle/character_ref.h"
#include "commands/command.h"
#include "effects/framework/ability_effects.h"
#include "status/base_status_effect.h"

class CardLogic;
class HeroVisual;
class ICharacter;

class ApplyResilienceCommannd : public Command {
 public:
  ApplyResilienceCommannd(ICharacter* target, ICharacter* caster, int amount, int duration, ::CardLogic* card);
  void StartCommandExecution() override;

  // Read when the command runs: a target gone by then is logged and gets nothing; a caster gone
  // by then still names the status by the id it had.
  CharacterRef target;
  CharacterRef caster;
  int amount;
  int duration;
  std::shared_ptr<::CardLogic> card;  // its id (0 without one) is taken when the command runs
};

class ApplyToughnessCommand : public Command {
 public:
  ApplyToughnessCommand(ICharacter* target, ICharacter* caster, int amount, int duration, ::CardLogic* card);
  void StartCommandExecution() override;

  CharacterRef target;  // as ApplyResilienceCommannd's
  CharacterRef caster;
  int amount;
  int duration;
  std::shared_ptr<::CardLogic> card;
};

class StatusEffect_Resilience : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Resilience; }
  EffectTypeID EffectType() const override { return EffectTypeID::BuffDefense; }
  StatusType Icon() const override;
  void Begin() override;
  void End() override;
  // Ends the status (all stacks), unless the bearer's bracers keep min(stacks, their amount); a
  // status kept at 0 stacks stays, its flag set, and takes nothing off hits.
  void Tick(int reduceDuration) override;
};

class StatusEffect_Toughness : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Toughness; }
  EffectTypeID EffectType() const override { return EffectTypeID::BuffDefense; }
  StatusType Icon() const override;
  void Begin() override;
  void End() override;
  void Tick(int reduceDuration) override;
};

// ---- the card effects ----
// A Resilience applier computes its amount when Execute runs and queues one
// ApplyResilienceCommannd per target with the effect's caster and card; most queue nothing when the
// amount is 0 or less. Default visuals: a hero caster's card projectile to the slot's item with the
// amount. The duration is 1 unless a class says otherwise.

class ResilienceApplierBase : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

 protected:
  // The amount for the slot's character (which may be null); false: nothing is queued.
  virtual bool Amount(BoardSlot* slot, ICharacter* target, int& amount) = 0;
  virtual int DurationFor() const { return 1; }
  // Runs after the command was queued (consumption of what was counted).
  virtual void AfterQueued(int /*amount*/) {}
};

// Value1 stacks, Value2 duration, always queued.
class ApplyResilience : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
  int DurationFor() const override;
};
// Value1, plus Value2 while the card's combo is live.
class ApplyResilienceBonusIfCombo : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
};
// Value1 x Value2 when the caster is a hero holding at most one card, else Value1; duration Value2.
class ApplyResilienceDoubleOnLastCardInHand : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
  int DurationFor() const override;
};
// Value1 x Value2 when the caster is a hero in the guard stance and Value2 is 2 or more.
class ApplyResilienceMultIfGuard : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
};
// Value1 x Value2 when the card's current AP cost is below 1.
class ApplyResilienceMultIfNoCost : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
};
// Value1 x the card's current AP cost.
class ApplyResiliencePerAP : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
};
// Value1 x the Overload stacks the card was paid with (both classes; the casting input pays a
// "PerOverloadAll" card with all of them).
class ApplyResiliencePerOverload : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
};
class ApplyResiliencePerOverloadAll : public ApplyResiliencePerOverload {};
// Value1 x (1 + the Nature cards in the caster's hand); skipped below 1.
class ApplyResiliencePerNatureCardInHand : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
};
// Value1 x (1 + the caster's hand cards of this card's school); skipped below 1.
class ApplyResiliencePerThisCardTypeInHand : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
};
// floor(target's shield / Value2) x Value1; a step below 1 counts as 1.
class ApplyResiliencePerShield : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter* target, int& amount) override;
};
// min(caster's Regen stacks, Value2) x Value1, nothing without Regen; with Value3 above 0 the
// caster then loses that many Regen stacks.
class ApplyResiliencePerRegen : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
  void AfterQueued(int amount) override;
};
// Value1 x the enemy heroes whose cast in progress is aimed at the caster; skipped below 1.
class ApplyResiliencePerTargeted : public ResilienceApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount) override;
};
// The target's current Resilience stacks, to every slot of its row group (its neighbours and
// itself) whose character is not the caster.
class ApplyResilienceCurrentToAllies : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
// Value1 to the caster's slot and Value1 + the target's current Resilience to every other slot of
// the target's row group.
class ApplyResilienceAndCurrentToAllies : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
// No command: a target carrying Resilience gains its stacks (capped at Value3 when above 0) x
// (Value1 - 1) at once.
class ApplyResilienceMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Value1 Toughness, Value2 duration, always queued.
class ApplyToughness : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
// ApplyToughness only for a hero caster in the guard stance; with Value3 above 0 the stance then
// ends. The visuals play either way.
class ApplyToughnessIfGuard : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
// Doubles the target's Toughness (its current stacks, duration Value2); nothing without any.
class ApplyToughnessMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the Resilience and Toughness card effects to the card-effect table.
void RegisterResilienceEffects();
