#pragma once
// The projectiles the burn, shield and chi appliers play from their caster toward a target slot.
// Each carries the card and the amount the applier computed; none changes anything in the battle.

#include <string>

#include "effects/framework/ability_effects.h"

class BoardSlot;
class CardLogic;
class ICharacter;
enum class AffectedTargets : int;
enum class ComboType : int;

// The base of the burn, shield and chi appliers: the slot's authored values as the card loaded
// them.
class SlotValuesEffect : public AbilityEffects {
 public:
  void Load(const std::string& name, int amount1, int amount2, int amount3, ::CardLogic* card,
            ::AffectedTargets affectedTargets, ::ComboType comboEffect, bool selfCast) override;

  int Value1 = 0;
  int Value2 = 0;
  int Value3 = 0;
  ::CardLogic* CardLogic = nullptr;
  // The played card's school; None without a card.
  ::ComboType ComboType{};
};

namespace applier_fx {

// The character standing in the slot (an empty slot's placeholder included); null for no slot.
ICharacter* SlotCharacter(BoardSlot* slot);
// The card is channelled.
bool Channeled(const CardLogic* card);

// Toward the slot's item, no flags; a hero caster only.
void Default(ICharacter* caster, const CardLogic* card, BoardSlot* slot, int amount, bool show);
// Toward the slot's own object, flagged as damage, for a hero caster; a minion caster shoots its
// summon projectile instead.
void Slot(ICharacter* caster, const CardLogic* card, BoardSlot* slot, int amount, bool show);
// Toward the slot's item, flagged as armour, when the slot holds a hero (whoever casts).
void Armor(ICharacter* caster, const CardLogic* card, BoardSlot* slot, int amount, bool show);

}  // namespace applier_fx
