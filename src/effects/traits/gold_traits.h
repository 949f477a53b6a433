#pragma once
// Monster traits that take the run's gold whenever their bearer deals damage; each a mark trio on
// a living battle hero not in Stasis, the trait card's picture as its icon.
//
//   SnatchPurse    every hit the bearer deals, on anyone, steals the damage it did (health and
//                  shield) times the amount, never more than the run holds; the thief keeps count,
//                  and its defeat hands the gold back. Its effect is SnatchPursePassive.
//   PurseSnatcher  every hit of the bearer's on the other side that took health drains that health
//                  times the amount; the gold is lost (the run's gold stops at 0).

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

class EventDamage;

class StatusEffect_SnatchPurse : public TraitOf<TrioStatusBase, EffectID::SnatchPurse> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};
class StatusEffect_PurseSnatcher : public TraitOf<TrioStatusBase, EffectID::PurseSnatcher> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class SnatchPurseCommand : public TrioCommand<StatusEffect_SnatchPurse, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class PurseSnatcherCommand : public TrioCommand<StatusEffect_PurseSnatcher, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class SnatchPursePassive : public ApplierTrio<SnatchPurseCommand> {};
class ApplyPurseSnatcher : public ApplierTrio<PurseSnatcherCommand> {};

// Adds the gold-stealing traits to the card-effect table.
void RegisterGoldTraits();
