#pragma once
// Three offensive statuses of the warrior's kind, all ticking on their bearer's side's
// offensive-buff trigger:
//
//   Might        adds its stacks to the bearer's flat power (a hero's or a minion's) until the next
//                tick, which ends it whole.
//   Rage         gathers stacks and turns 5 of them into 1 Toughness at each tick (one conversion a
//                tick, whatever the stacks); it never decays and stays at 0 stacks until removed.
//   Hemorrhage   gathers stacks; whenever its count is set to the burst threshold (3, or the
//                bearer's Blood Chalice amount) or more it strikes its own bearer for 8 Void damage
//                and, two frames later, gives up a threshold's worth of stacks (which may burst
//                again). A first application never bursts: only a later change of the count does.
//
// The commands take the target first and add their status to a battle hero only, with intellect
// on and no health or Stasis test; artifacts, items and other statuses construct them directly.
// ApplyMightCommand always lasts one tick: its duration argument is kept and not used.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"

class StatusEffect_Might : public TrioStatus<StatusIdentity{.id = EffectID::Might,
                                                            .type = EffectTypeID::Buff,
                                                            .icon = StatusType::Might,
                                                            .heroFlag = HeroEffects::Might,
                                                            .minionFlag = static_cast<int>(MinionEffects::Might)}> {
 public:
  // The change reaches the bearer's flat power (clamped there to 0..999).
  void UpdateEffectStacks(int change) override;
  // Ends the status, all stacks at once.
  void Tick(int reduceDuration) override;

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void AddPower(int change);
  bool _powerAdded = false;
};

class StatusEffect_Rage
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Rage, .type = EffectTypeID::Rage, .icon = StatusType::Rage, .heroFlag = HeroEffects::Rage}> {
 public:
  static constexpr int RageThreshold = 5;
  // ActivateRage and nothing else: Rage does not decay.
  void Tick(int reduceDuration) override;
  // With RageThreshold stacks or more: one Toughness for the bearer and RageThreshold stacks less.
  void ActivateRage();
};

class StatusEffect_Hemorrhage : public TrioStatus<StatusIdentity{.id = EffectID::Hemorrhage,
                                                                 .type = EffectTypeID::Hemorrhage,
                                                                 .icon = StatusType::Hemorrhage,
                                                                 .heroFlag = HeroEffects::Hemorrhage}> {
 public:
  static constexpr int HemorrhageDamage = 8;
  // Stores the count, then bursts when it is MaxStacks or more.
  void SetAmount(int value) override;
  // Cleanses a bearer with the Crimson Talisman, strikes the bearer and, on a hero, gives up
  // MaxStacks stacks two frames later.
  void TriggerHemorrhage();
  int MaxStacks() const { return _maxStacks; }
  // The end of a burst: MaxStacks stacks less (through SetAmount, so it may burst again), and the
  // status ends below 1.
  void GiveUpBurstNow();

 protected:
  void OnBegin() override;

 private:
  int _maxStacks = 3;
};

class ApplyMightCommand
    : public StackingTrioCommand<
          StatusEffect_Might, TrioRules{.shape = TrioShape::DurationOne, .healthCheck = false, .stasisCheck = false}> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};
class ApplyRageCommand : public StackingTrioCommand<StatusEffect_Rage> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};
class ApplyHemorrhageCommand : public StackingTrioCommand<StatusEffect_Hemorrhage> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};

// ---- the card effects ----
// Value1 stacks, Value2 duration, always queued.
class ApplyMight : public ApplierTrio<ApplyMightCommand> {};
class ApplyRage : public ApplierTrio<ApplyRageCommand> {};
class ApplyHemorrhage : public ApplierTrio<ApplyHemorrhageCommand> {};

// Value1, plus Value2 while the card's combo is live; duration 1.
class ApplyMightBonusIfCombo : public ApplierTrio<ApplyMightCommand> {
 protected:
  int TrioAmount(ICharacter* target) override;
  int TrioDuration(ICharacter*) override { return 1; }
};
// Value1 x the enemy heroes whose cast in progress aims at the caster.
class ApplyMightPerTargeted : public ApplierTrio<ApplyMightCommand> {
 protected:
  int TrioAmount(ICharacter* target) override;
};
class ApplyRagePerTargeted : public ApplierTrio<ApplyRageCommand> {
 protected:
  int TrioAmount(ICharacter* target) override;
};
// Value1 x the caster's Hemorrhage stacks, only while the caster carries Hemorrhage; with Value3
// above 0 the caster's Hemorrhage is then removed whole, without a burst. The visuals play whether
// or not it queued: a hero caster's card projectile, a minion caster's summon projectile.
class ApplyMightPerHemorrhage : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the Might, Rage and Hemorrhage card effects to the card-effect table.
void RegisterMightRageHemorrhageEffects();
