#pragma once
// Ritual Curse makes one card grow each time it is cast in a battle. While a hero carries the
// status, every status it lays with intellect scaling from the Ritual Curse card (or its upgrade)
// gains the hero's Ritual Curse bonus in amount and duration (the stack formula reads it). The
// bonus is the size of the latest laying: the first sets it to the amount, each later one to its
// increment. The battle's end clears the bonus and ends the status. No icon, no ticks.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"

class EventGauntletBattleCompleted;

class StatusEffect_RitualCurse
    : public TrioStatus<StatusIdentity{.id = EffectID::RitualCurse, .type = EffectTypeID::Unknown}> {
 public:
  // The asset ids of the cards whose statuses gain the bonus.
  static constexpr const char* RitualCurseCardID = "27f47ae5-b2db-4c52-8a19-4e70322a787a";
  static constexpr const char* RitualCursePlusCardID = "a819b6b1-cfb6-4589-935c-93d4f63669ae";
  // Whether a card of that asset id is one the bonus applies to.
  static bool IsRitualCard(const std::string& assetID);

  // A re-application: the bonus becomes the increment itself.
  void UpdateEffectStacks(int change) override;

 protected:
  void OnBegin() override;

 private:
  void OnBattleEnd(void*, EventGauntletBattleCompleted& e);
  bool _begun = false;
};

// (target, caster, amount, card): the amount serves as both numbers.
class ApplyRitualCurseCommand
    : public StackingTrioCommand<StatusEffect_RitualCurse,
                                 TrioRules{
                                     .shape = TrioShape::AmountOnly, .healthCheck = false, .stasisCheck = false}> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};

class ApplyRitualCurse : public ApplierTrio<ApplyRitualCurseCommand> {};

// Adds the Ritual Curse card effect to the card-effect table.
void RegisterRitualCurse();
