#pragma once
// Monster traits that do their work when they are attached, and two that take it back when they
// end; each a mark trio on a living battle hero not in Stasis.
//
//   MagmaBurst         doubles every Burn, DOT, Poison, Hex, Leech, Shock and Weak on the person's
//                      heroes, whichever side bears it (again on every new application).
//   PackLeader         the amount as shield on the bearer, and the card's second amount more for
//                      each living row neighbour.
//   Enraged            a quarter more power and the enraged look while it lasts (not scaled).
//   ImmovablePassive   the bearer cannot be swapped or pulled while it lasts.
// Enraged and ImmovablePassive are given to heroes only.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

class StatusEffect_MagmaBurst : public TraitOf<TrioStatusBase, EffectID::MagmaBurst> {
 protected:
  void OnBegin() override;
};
class StatusEffect_PackLeader : public TraitOf<TrioStatusBase, EffectID::PackLeader> {
 protected:
  void OnBegin() override;
};
class StatusEffect_Enraged
    : public TraitOf<TrioStatusBase, EffectID::Enraged, StatusType::Enraged, StatusType::Enraged> {
 public:
  static constexpr float POWER_PERCENT = 0.25f;

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  // What Begin added (the power percent is clamped), taken back as such at the end.
  float _added = 0;
};
class StatusEffect_ImmovablePassive : public TraitOf<TrioStatusBase, EffectID::ImmovablePassive, StatusType::CardImage,
                                                     StatusType::CardImage, HeroEffects::Enchant_ImmovablePassive> {};

class MagmaBurstCommand : public TrioCommand<StatusEffect_MagmaBurst, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class PackLeaderCommand : public TrioCommand<StatusEffect_PackLeader, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class EnragedCommand
    : public TrioCommand<StatusEffect_Enraged, TrioRules{.shape = TrioShape::AmountOnly, .applyIntellect = false}> {
 public:
  using TrioCommand::TrioCommand;
};
class ImmovablePassiveCommand : public TrioCommand<StatusEffect_ImmovablePassive, kFixedOne> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyMagmaBurst : public ApplierTrio<MagmaBurstCommand> {};
class ApplyPackLeader : public ApplierTrio<PackLeaderCommand> {};
class ApplyEnraged : public ApplierTrio<EnragedCommand, ApplierRules{.heroGuard = true}> {};
class ApplyImmovablePassive : public ApplierTrio<ImmovablePassiveCommand, ApplierRules{.heroGuard = true}> {};

// Adds the arrival traits to the card-effect table.
void RegisterArrivalTraits();
