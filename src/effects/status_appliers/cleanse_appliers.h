#pragma once
// The cleanse appliers (ApplyCleanse and its variants) and the Chi Mastery trio.
//
// Each cleanse applier queues one ApplyCleanseCommand for the slot's character with its own count
// of stacks to take off every negative status (ApplyCleanse: Value1 plus the caster's flat
// intellect, the major debuffs with Value2 above 0; BonusLowHP: the caster's buff scaling of
// Value1, doubled against a target at Value3 health or less; PerAP, PerCardInHand, PerShield,
// PerWard: Value1 per AP the card costs or per card in hand, or the caster's shield or ward),
// or every stack when its condition holds (IfChi: the target holds Value1 chi or more; IfImmune:
// the target is immune). A count of 0 cleanses nothing.
//
// Chi Mastery (a mark on a hero, no icon): every ability its bearer ends that cost AP gives the
// bearer that much chi; at the end of its side's turn the bearer's chi times the mastery's amount
// heals it (a refresh heal) and the chi is spent.

#include "commands/trio_command.h"
#include "effects/status_appliers/trio_status.h"

class EventAbilityEnded;
class EventTurnEnded;

class StatusEffect_ChiMastery
    : public TrioStatus<StatusIdentity{.id = EffectID::ChiMastery, .type = EffectTypeID::Mark}> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e);
  void OnTurnEnded(void*, EventTurnEnded& e);
};

class ChiMasteryCommand : public TrioCommand<StatusEffect_ChiMastery, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

// Adds the cleanse appliers and ApplyChiMastery to the card-effect table.
void RegisterCleanseEffects();
