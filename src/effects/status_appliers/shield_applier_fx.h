#pragma once
// The helpers the burn, shield and chi appliers share beyond the applier common form, and the
// projectile the shield appliers play from their caster toward a target slot.
// Each carries the card and the amount the applier computed; none changes anything in the battle.

class AbilityEffects;
class BoardSlot;
class CardLogic;
class ICharacter;

namespace applier_fx {

// The card is channelled.
bool Channeled(const CardLogic* card);

// The default and slot forms are the applier common form's (effects/applier_common.h).
// The armour form: toward the slot's item, flagged as armour, when the slot holds a hero
// (whoever casts), as a card projectile like the other forms.
void Armor(ICharacter* caster, const CardLogic* card, BoardSlot* slot, int amount, bool show);

// The shield appliers' commands for a character: the shield command (or the armour command) with
// the effect's school, caster and card, queued; intellect on unless told otherwise.
void QueueShield(const AbilityEffects& e, ICharacter* target, int amount, bool applyIntellect = true);
void QueueArmor(const AbilityEffects& e, ICharacter* target, int amount, bool applyIntellect = true);
// The shield command run at once, inside Execute.
void RunShieldNow(const AbilityEffects& e, ICharacter* target, int amount);
// The armour formula of the effect's school and caster for the character that will take the
// shield.
int ShieldFormula(const AbilityEffects& e, ICharacter* target, int amount);

}  // namespace applier_fx
