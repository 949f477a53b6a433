#pragma once
// Monster traits that strike when a turn ends; each a mark trio, the trait card's picture as its
// icon.
//
//   Electroquake  at the end of the person's side's turn, the amount as Light damage on every hero
//                 of that side, whichever side bears it.
//   LifeTether    at the end of its side's turn the bearer gives up to the amount of its own health
//                 to the side's second hero: the heal is queued, the bearer's loss (past its armour)
//                 is at once. Only a hero receives the trait.
//   FinalHour     a countdown: unless the bearer deals the card's third amount of damage during the
//                 person's side's turn, it takes the amount as Void damage (credited to whoever laid
//                 the mark) when that turn ends; the mark ends at that turn end either way. A hero or
//                 a minion may bear it; the card's second amount is its duration.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

class EventDamage;
class EventTurnEnded;
class EventTurnStarted;

class StatusEffect_Electroquake : public TraitOf<TrioStatusBase, EffectID::Electroquake> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnEnd(void*, EventTurnEnded& e);
};
class StatusEffect_LifeTether : public TraitOf<TrioStatusBase, EffectID::LifeTether> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnEnded(void*, EventTurnEnded& e);
};
class StatusEffect_FinalHour : public TraitOf<TrioStatusBase, EffectID::Enchant_FinalHour> {
 public:
  int DamageCounted() const { return _currentDamageCount; }

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
  void OnTurnEnd(void*, EventTurnEnded& e);
  void OnDamage(void*, EventDamage& e);
  int _aboveDamageThresh = 0;
  int _currentDamageCount = 0;
};

class ElectroquakeCommand : public TrioCommand<StatusEffect_Electroquake, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class LifeTetherCommand : public TrioCommand<StatusEffect_LifeTether, TrioRules{.shape = TrioShape::DurationOne}> {
 public:
  using TrioCommand::TrioCommand;
};
class FinalHourCommand : public TrioCommand<StatusEffect_FinalHour, TrioRules{.shape = TrioShape::AmountAndDuration,
                                                                              .targets = TrioTargets::HeroOrMinion}> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyElectroquake : public ApplierTrio<ElectroquakeCommand> {};
class ApplyLifeTether : public ApplierTrio<LifeTetherCommand, ApplierRules{.heroGuard = true}> {};
class ApplyFinalHour : public ApplierTrio<FinalHourCommand> {};

// Adds the turn-end traits to the card-effect table.
void RegisterTurnEndTraits();
