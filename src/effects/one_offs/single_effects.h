#pragma once
// Card effects that each do one thing and share no family rule: interrupt a cast, swap places, take
// AP, make a card cheaper, grant armour, turn a minion into shield, show a permanent-health gain,
// start an artifact's unlock, copy a combo count. Those marked "at once" change the board inside
// Execute, before any command the same card queued runs; the others queue a command, whose own
// tests (Stasis among them) apply when it runs.
//
//   InterruptCast                     stops the target hero's cast (the interrupt command decides).
//   Teleport                          the caster and the target hero trade slots.
//   TeleportToLane                    the caster trades slots with the ally hero of the target
//                                     slot's lane.
//   ApplyDisrupt                      the target trades places with a neighbour of its row; a card
//                                     of the enemy side disrupts nothing.
//   StealAP                           at once: a hero target loses Value1 AP (it may go below 0), a
//                                     hero caster gains Value1, up to its maximum.
//   ReduceRandomCardCost              at once: the first card of a hero target's hand costs Value1
//                                     less (not below 0).
//   GainShields                       Value1 armour through the armour formula at once, and the
//                                     same again by a queued armour command.
//   DestroyMinionGainShieldFromAttack a minion target: the caster is shielded for its attack times
//                                     Value1 (queued), then the minion dies at once.
//   GainPermHPFromDamage              shows Value3 per cent of Value1 (after a hero caster's damage
//                                     formula) on the caster; it changes no health.
//   EquipArtifact                     starts the unlock of the card's artifact on a living hero.
//   ApplyAddCurrentComboStacks        copies the main target's combo count to the others; combos
//                                     keep no count, so it shows nothing.

#include "effects/framework/ability_effects.h"

class BoardSlot;
class ICharacter;

class InterruptCast : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class Teleport : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class TeleportToLane : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class ApplyDisrupt : public AbilityEffects {
 public:
  using AbilityEffects::ActivateEffect;
  // Runs the activation only for a caster of the local side.
  void ActivateEffect(int specialAmount, int specialAmount2, int specialAmount3, ICharacter* target, ICharacter* caster,
                      bool isCrit, ::CardLogic* ca, ::AffectedTargets affectedTargets, ::ComboType comboEffect,
                      bool thirdEffect) override;
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class StealAP : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class ReduceRandomCardCost : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class GainShields : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class DestroyMinionGainShieldFromAttack : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class GainPermHPFromDamage : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  // The last values worked out.
  int ModifiedHeal = 0;
  int ReturnPercent = 0;
};
class EquipArtifact : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
class ApplyAddCurrentComboStacks : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the single effects to the card-effect table.
void RegisterSingleEffects();
