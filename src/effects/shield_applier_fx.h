#pragma once
// The projectiles the burn, shield and chi appliers play from their caster toward a target slot.
// Each carries the card and the amount the applier computed; none changes anything in the battle.

class BoardSlot;
class CardLogic;
class ICharacter;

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
