#pragma once
// Overload is spare action power stored on a battle hero: while the hero carries it, its usable AP
// is its AP plus the Overload stacks, and a cast pays from the stacks first (the drag-and-drop
// cast calls ChangeAmount with minus the stacks spent). Locked Overload cannot be spent yet: at
// the start of its side's action phase it turns into Overload through OverloadCommand (so the
// bearer's intellect scales the converted stacks) and ends. Neither loses stacks at any tick.
//
// The commands take the caster first and add their status to a battle hero only, with intellect
// on and no health or Stasis test; other effects and statuses construct OverloadCommand directly.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"

class EventTurnStartOverloadConvert;

// What both statuses share: every change of the count lets the bearer's side re-evaluate which
// cards it can play.
class OverloadStatusBase : public TrioStatusBase {
 public:
  void SetAmount(int value) override;

 protected:
  void OnBegin() override;
  void CheckPlayableCards();
  void PopIcon();
};

class StatusEffect_Overload : public OverloadStatusBase {
 public:
  EffectID Effect() const override { return EffectID::Overload; }
  EffectTypeID EffectType() const override { return EffectTypeID::Overload; }
  StatusType Icon() const override { return StatusType::Overload; }
  // Raises EventOverloadAmountChanged, changes the stacks by the signed amount, and ends the
  // status below 1; a drop gives a bearer with the Arcanist's Staff as much fury.
  void ChangeAmount(int addValue);

 protected:
  StatusType OwnIcon() const override { return StatusType::Overload; }
  HeroEffects HeroFlag() const override { return HeroEffects::Overload; }
  int MinionFlag() const override { return NO_MINION_FLAG; }
};

class StatusEffect_OverloadLocked : public OverloadStatusBase {
 public:
  // Of the Overload class too, so it never ticks and stacks by amount.
  EffectID Effect() const override { return EffectID::OverloadLocked; }
  EffectTypeID EffectType() const override { return EffectTypeID::Overload; }
  StatusType Icon() const override { return StatusType::OverloadLocked; }
  // As StatusEffect_Overload's, with EventOverloadLockedAmountChanged and no fury.
  void ChangeAmount(int addValue);

 protected:
  void OnBegin() override;
  StatusType OwnIcon() const override { return StatusType::OverloadLocked; }
  HeroEffects HeroFlag() const override { return HeroEffects::OverloadLocked; }
  int MinionFlag() const override { return NO_MINION_FLAG; }

 private:
  void OnTurnStartOLConvert(void*, EventTurnStartOverloadConvert& e);
};

inline constexpr TrioRules kOverloadRules{.shape = TrioShape::AmountOnly, .healthCheck = false, .stasisCheck = false};

class OverloadCommand : public TrioCommand<StatusEffect_Overload, kOverloadRules> {
 public:
  using TrioCommand::TrioCommand;
};
class OverloadLockedCommand : public TrioCommand<StatusEffect_OverloadLocked, kOverloadRules> {
 public:
  using TrioCommand::TrioCommand;
};

// ---- the card effects ----
// Value1 stacks, always queued.
class ApplyOverload : public ApplierTrio<OverloadCommand> {};
class ApplyOverloadLocked : public ApplierTrio<OverloadLockedCommand> {};
// The target's locked stacks x (Value1 - 1) more locked Overload; only while it carries some.
class ApplyOverloadLockedMult : public ApplierTrio<OverloadLockedCommand> {
 protected:
  int TrioAmount(ICharacter* target) override;
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override;
};

// Adds the Overload card effects to the card-effect table.
void RegisterOverloadEffects();
