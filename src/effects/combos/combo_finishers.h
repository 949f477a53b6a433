#pragma once
// The combo finishers: card effects whose strength follows the combo count standing on a
// character. What every finisher shares lives here; the members are in three files, the damage
// finishers (combo_damage_finishers.cpp), the status and support finishers
// (combo_support_finishers.cpp) and the school finishers (school_finishers.cpp).
//
// Terms:
//   main target     the target the card's first effect slot was activated with (the finisher's
//                   own Target when it is that first effect, or when it has no card);
//   slot character  the character on the slot Execute runs for;
//   multiplied      the main target's count x Value1;
//   divided         with Value2 below 1 the multiplied count, else the slot character's count /
//                   Value2, rounded down;
//   finisher total  Value1, through the caster's damage formula for a battle-hero caster; then,
//                   for a given target, plus the member's combo bonus (by default the target's
//                   count x Value2) and through the target's damage reductions (never below 0);
//   finisher hit    one queued Direct hit of the card's school on the slot character, no crit,
//                   the number shown as a combo number.
//
// No finisher opens, closes or lowers a combo: a card marked Breaker closes the combos it hits
// when its spell ends, and the tracker closes combos at its own moments. Combos are a card keyword
// in this game: the tracker opens none, so every count reads 0 and every amount that follows it
// comes to 0, while a damage finisher still deals its formula's value of Value1.

#include <memory>
#include <string>

#include "effects/framework/ability_effects.h"
#include "engine/core/object.h"

class BoardSlot;
class DealDamageCommand;
class HeroVisual;
class ICharacter;

namespace combo_finisher {

ICharacter* MainTarget(const AbilityEffects& e);
// The character's combo count; 0 for a character without a tracker (or none at all).
int CountOf(const ICharacter* c);
int Multiplied(const AbilityEffects& e);
int Divided(const AbilityEffects& e, const ICharacter* slotCharacter);

// The finisher total against the target (null: the formula's value alone) with the bonus the
// member adds for that target.
int Total(const AbilityEffects& e, ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview, int bonus);
// The same with the default bonus: the target's count x Value2.
int StandardTotal(const AbilityEffects& e, ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview);

std::shared_ptr<DealDamageCommand> Hit(const AbilityEffects& e, ICharacter* target, int amount, bool isCrit = false,
                                       bool comboCard = true);
void QueueHit(const AbilityEffects& e, ICharacter* target, int amount, bool isCrit = false, bool comboCard = true);

// The finisher visual at the main target, with that count, school and breaker flag.
void Visual(const AbilityEffects& e, int count, ::ComboType school, bool breaker);
// The status and damage finishers' visual: the main target's count, no school, the card's
// Breaker flag.
void Visual(const AbilityEffects& e);

// The hero caster's own damage formula on Value1 against the target, with the target's effects;
// Value1 itself for any other caster.
int CasterDamage(const AbilityEffects& e, ICharacter* target, bool isCrit);
// The critical finish: a main target below Value2 of its health is struck critically through the
// caster's formula, else Value1 is used as it is; the blow is multiplied by the slot character's
// count and queued.
void CritFinish(const AbilityEffects& e, ICharacter* slotCharacter, bool comboCard);

HeroVisual* HeroCaster(const AbilityEffects& e);
// A floating text over the caster.
void TextOverCaster(const AbilityEffects& e, const std::string& text);

// Moves r (rounded half to even) action points from a hero main target to a hero caster, and logs
// "Stealing AP Nature Finisher -> " with r. The main target keeps at least 0: a hero cannot owe
// action points.
void StealAP(const AbilityEffects& e, float r);

// Draws that many cards for the hero caster's starting lane, each with "+1 Card" over it.
void DrawCards(const AbilityEffects& e, int draws);

}  // namespace combo_finisher

// Add the finishers to the card-effect table.
// The scene components of the frost and void schools. They have no behaviour: those schools have
// no finishers of their own.
class FrostAbilities : public engine::Component {};
class VoidAbilities : public engine::Component {};

void RegisterComboDamageFinisherEffects();
void RegisterComboSupportFinisherEffects();
void RegisterSchoolFinisherEffects();
