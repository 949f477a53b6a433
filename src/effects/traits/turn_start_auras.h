#pragma once
// Monster and boss traits of cleansing, sands, blasts and bonds, acting at a turn start; each a
// mark trio on a living battle hero not in Stasis (Synaptic Bond also on a living minion), the
// trait card's picture as its icon.
//
//   PurifyingAura  at the bearer side's turn start, a heal of the amount (the bearer's heal
//                  modifiers apply), then, when the card's third amount is 2, every minor debuff
//                  of the bearer cleansed.
//   ShiftingSands  at the other side's turn start, the bearer Immune for the amount; when the
//                  trait ends, every Immune on the bearer ends with it.
//   StaticBlast    the amount as Shock on every hero of the person's side when it begins and at
//                  each of that side's turn starts, whichever side bears it.
//   SteadfastX     at the bearer side's turn start, the amount as shield for every full step of
//                  the card's second amount in per cent of health the bearer is missing.
//   SynapticBond   at the bearer side's turn start, a heal over time of the amount.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

class StatusEffect_PurifyingAura : public TraitOf<TurnStartTrait, EffectID::PurifyingAura> {
 protected:
  void OnBegin() override;
  void OnTurn() override;

 private:
  int _value3 = 0;
};
class StatusEffect_ShiftingSands : public TraitOf<TurnStartTrait, EffectID::ShiftingSands> {
 protected:
  bool Hears(const Player* side) const override { return side && !IsBearersSide(side); }
  void OnTurn() override;
  void OnEnd() override;
};
class StatusEffect_StaticBlast : public TraitOf<TurnStartTrait, EffectID::StaticBlast> {
 protected:
  void OnBegin() override;
  bool Hears(const Player* side) const override;
  void OnTurn() override;

 private:
  void ShockThePersonsSide();
};
class StatusEffect_SteadfastX : public TraitOf<TurnStartTrait, EffectID::SteadfastX> {
 public:
  // The shield the bearer's health now gives: whole steps of missing health times the amount.
  int ShieldForHealth() const;

 protected:
  void OnBegin() override;
  void OnTurn() override;

 private:
  int _missingHPPercent = 0;
};
class StatusEffect_SynapticBond : public TraitOf<TurnStartTrait, EffectID::SynapticBond> {
 public:
  void Apply();

 protected:
  void OnTurn() override { Apply(); }
};

class PurifyingAuraCommand : public TrioCommand<StatusEffect_PurifyingAura, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ShiftingSandsCommand : public TrioCommand<StatusEffect_ShiftingSands, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class StaticBlastCommand : public TrioCommand<StatusEffect_StaticBlast, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class SteadfastXCommand : public TrioCommand<StatusEffect_SteadfastX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class SynapticBondCommand
    : public TrioCommand<StatusEffect_SynapticBond,
                         TrioRules{.shape = TrioShape::AmountOnly, .targets = TrioTargets::HeroOrMinion}> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyPurifyingAura : public ApplierTrio<PurifyingAuraCommand> {};
class ApplyShiftingSands : public ApplierTrio<ShiftingSandsCommand> {};
class ApplyStaticBlast : public ApplierTrio<StaticBlastCommand> {};
class ApplySteadfastX : public ApplierTrio<SteadfastXCommand> {};
class ApplySynapticBond : public ApplierTrio<SynapticBondCommand> {};

// Adds the turn-start traits of cleansing, sands, blasts and bonds to the card-effect table.
void RegisterTurnStartAuras();
