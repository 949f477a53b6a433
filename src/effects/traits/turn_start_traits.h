#pragma once
// Monster traits that act at the start of their side's turn (Protection of Vozivu: after each of
// its bearer's casts at the other side); each a mark trio on a living battle hero not in Stasis
// (Erosion also on a living minion), the trait card's picture as its icon where one is shown.
//
//   Erosion              cleanses the amount of each minor debuff from the bearer, or from its
//                        whole row when a super-elite monster bears it in battle.
//   FireRitual           the amount as Power (not scaled) on the bearer, or its row for a
//                        super-elite bearer in battle; only a hero receives it.
//   FlameOn              Burn of the amount on the other side's hero facing the bearer's lane and
//                        on that hero's row neighbours.
//   GrudgeX              the amount as Toughness while the bearer's health is below the card's
//                        second amount in per cent.
//   HolyFervor           the amount as shield on the bearer, the passive flashing first.
//   HolyFervorX          Immune for every hero of the bearer's side.
//   ProtectionOfVozivu   after each cast of the bearer aimed at the other side, the amount as
//                        Faith on the bearer.
//   ProtectionOfVozivuX  the amount as shield on the side's living hero with the lowest share of
//                        its health (the earlier hero on a tie).

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

class EventAbilityEnded;

class StatusEffect_Erosion : public TraitOf<TurnStartTrait, EffectID::Erosion> {
 protected:
  void OnTurn() override;
};
class StatusEffect_FireRitual : public TraitOf<TurnStartTrait, EffectID::FireRitual> {
 protected:
  void OnTurn() override;
};
class StatusEffect_FlameOn : public TraitOf<TurnStartTrait, EffectID::FlameOn> {
 protected:
  void OnTurn() override;
};
class StatusEffect_GrudgeX : public TraitOf<TurnStartTrait, EffectID::GrudgeX> {
 protected:
  void OnBegin() override;
  void OnTurn() override;

 private:
  float _healthThresh = 0;
};
class StatusEffect_HolyFervor
    : public TraitOf<TurnStartTrait, EffectID::HolyFervor, StatusType::None, StatusType::None> {
 protected:
  void OnTurn() override;
};
class StatusEffect_HolyFervorX : public TraitOf<TurnStartTrait, EffectID::HolyFervorX> {
 protected:
  void OnTurn() override;
};
class StatusEffect_ProtectionOfVozivu : public TraitOf<TrioStatusBase, EffectID::ProtectionOfVozivu, StatusType::None> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e);
};
class StatusEffect_ProtectionOfVozivuX : public TraitOf<TurnStartTrait, EffectID::ProtectionOfVozivuX> {
 protected:
  void OnTurn() override;
};

class ErosionCommand : public TrioCommand<StatusEffect_Erosion, TrioRules{.shape = TrioShape::AmountOnly,
                                                                          .targets = TrioTargets::HeroOrMinion}> {
 public:
  using TrioCommand::TrioCommand;
};
class FireRitualCommand : public TrioCommand<StatusEffect_FireRitual, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class FlameOnCommand : public TrioCommand<StatusEffect_FlameOn, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class GrudgeXCommand : public TrioCommand<StatusEffect_GrudgeX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class HolyFervorCommand : public TrioCommand<StatusEffect_HolyFervor, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class HolyFervorXCommand : public TrioCommand<StatusEffect_HolyFervorX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ProtectionOfVozivuCommand : public TrioCommand<StatusEffect_ProtectionOfVozivu, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ProtectionOfVozivuXCommand : public TrioCommand<StatusEffect_ProtectionOfVozivuX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyErosion : public ApplierTrio<ErosionCommand> {};
class ApplyFireRitual : public ApplierTrio<FireRitualCommand, ApplierRules{.heroGuard = true}> {};
class ApplyFlameOn : public ApplierTrio<FlameOnCommand> {};
class ApplyGrudgeX : public ApplierTrio<GrudgeXCommand> {};
class ApplyHolyFervor : public ApplierTrio<HolyFervorCommand> {};
class ApplyHolyFervorX : public ApplierTrio<HolyFervorXCommand> {};
class ApplyProtectionOfVozivu : public ApplierTrio<ProtectionOfVozivuCommand> {};
class ApplyProtectionOfVozivuX : public ApplierTrio<ProtectionOfVozivuXCommand> {};

// Adds the first group of turn-start traits to the card-effect table.
void RegisterTurnStartTraits();
