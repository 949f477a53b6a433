#pragma once
// The damage effects whose amount grows with a count read when the amount is computed
// (DealDamagePer...): cards in the caster's hand or piles, stacks of one status on the target or
// the caster, status effects by kind, immune allies, minions, the cost paid for the card and the
// caster's own fury, armour, ward or missing health. Each is the damage form of damage_common.h;
// the amount is fixed when Execute runs, the hit lands on a later frame, and what a class spends
// (stacks, the hand, health) goes at once, after the hit is queued and before it lands.
//
// Counting the played card: a card's effects land after the card has left its hand and, unless it
// is expended, entered its discard pile. The hand and pile classes that count the played card add
// it back in play (1) and not in the preview (0), so the number aimed is the number dealt.
//
// Values (Value1 the unit damage unless said): the hand classes Per<School>CardInHand and
// PerCardInHand multiply; PerNatureCardInHand, PerArrowInHand and PerDiscardHand add Value2 per
// card to a Value1 base. The status classes count at most Value2 stacks when Value2 is above 0 and
// spend the counted stacks with Value3 1 (PerChi, PerFaith, PerHemorrhage spend every stack with
// Value3 above 0); PerBleed is Value1 + Value2 per Bleed stack. PerBuffOnTarget and PerDebuff add
// Value2 per stack and cleanse the caster first with Value3 above 0; PerStatusEffect counts on the
// caster with Value2 1 and by Value3 (0 all, 1 positive, 2 negative). PerAPToTargetAndLoseHP costs
// the caster Value2 health per AP.

void RegisterDamagePerCountEffects();
