#pragma once
// Two statuses of the priest's kind.
//
//   Spirit   its stacks are added to every heal and every shield, armour or ward gain its bearer
//            gives (the hero's SpiritFlat, read by the heal and armour formulas), until its side's
//            next debuff trigger ends it whole.
//   Faith    at most 5 stacks (the bearer's Priestess Tunic may allow more); at each offensive-buff
//            trigger of its side it shields the weakest living hero of that side for 2 per stack,
//            through the bearer's own shield bonuses, then loses one stack. The cap holds through
//            the count's setter only, so a first application above it stays until the first
//            re-application or tick.
//
// The commands take the target first and add their status to a battle hero only, with intellect
// on and no health or Stasis test; artifacts, items and other statuses construct them directly.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"

class HeroVisual;

class StatusEffect_Spirit : public TrioStatus<StatusIdentity{
                                .id = EffectID::Spirit, .type = EffectTypeID::Buff, .icon = StatusType::Spirit}> {
 public:
  void UpdateEffectStacks(int change) override;
  // Ends the status, all stacks at once.
  void Tick(int reduceDuration) override;

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void AddSpirit(int change);
  bool _spiritAdded = false;
};

class StatusEffect_Faith : public TrioStatus<StatusIdentity{.id = EffectID::Faith,
                                                            .type = EffectTypeID::Faith,
                                                            .icon = StatusType::Faith,
                                                            .heroFlag = HeroEffects::Faith}> {
 public:
  static constexpr int ShieldPerFaith = 2;
  // Stores the count within 0..MaxFaith.
  void SetAmount(int value) override;
  // ActivateFaith, then one stack less (the status ends below 1).
  void Tick(int reduceDuration) override;
  // Shields the weakest living hero of the bearer's side for ShieldPerFaith per stack.
  void ActivateFaith();
  int MaxFaith() const { return _maxFaith; }
  // The living hero of the side with the lowest health, the earlier one on equal health; null
  // when none lives.
  static HeroVisual* WeakestLivingHero(Player* side);

 protected:
  void OnBegin() override;

 private:
  int _maxFaith = 5;
};

class ApplySpiritCommand : public StackingTrioCommand<StatusEffect_Spirit> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};
class ApplyFaithCommand : public StackingTrioCommand<StatusEffect_Faith> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};

// ---- the card effects ----
// Value1 stacks, Value2 duration, always queued.
class ApplySpirit : public ApplierTrio<ApplySpiritCommand> {};
class ApplyFaith : public ApplierTrio<ApplyFaithCommand> {};
// The target's Faith stacks x Value1 as Spirit; nothing when the target carries no Faith.
class ApplySpiritPerFaith : public ApplierTrio<ApplySpiritCommand, ApplierRules{.skipBelowOne = true}> {
 protected:
  int TrioAmount(ICharacter* target) override;
};
// The target's Spirit stacks x Value1 as Faith; nothing when the target carries no Spirit.
class ApplyFaithPerSpirit : public ApplierTrio<ApplyFaithCommand, ApplierRules{.skipBelowOne = true}> {
 protected:
  int TrioAmount(ICharacter* target) override;
};

// Adds the Spirit and Faith card effects to the card-effect table.
void RegisterSpiritFaithEffects();
