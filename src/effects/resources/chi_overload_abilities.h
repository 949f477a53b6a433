#pragma once
// The abilities that give or take statuses of the caster or the target: chi raised, doubled or
// lost, overload lost, fury and ignite requested, and magic infusion, an enchantment that lets a
// hero draw more cards whenever its hand is drawn anew. The chi changes on a standing chi status
// and the losses act at once; the rest queue their command.

#include "effects/enchantments/enchant_trios.h"

// Its amount of extra cards for a newly drawn hand, while it lasts; what it added at its start is
// what it takes away at its end.
class StatusEffect_MagicInfusion : public TrioStatus<EnchantIdentity(EffectID::Enchant_MagicInfusion)> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  int _added = 0;
};

class MagicInfusionCommand : public EnchantCommandOf<StatusEffect_MagicInfusion, TrioTargets::Hero> {
 public:
  using EnchantCommandOf::EnchantCommandOf;
};

// Adds the chi, overload, fury, ignite and magic infusion abilities to the card-effect table.
void RegisterChiOverloadAbilityEffects();
