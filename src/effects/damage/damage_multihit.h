#pragma once
// The multihit damage effects (DealDamageIncreaseMultihit..., DealDamageIncreaseHitPer...): each
// hit deals the common form's amount, and the class decides how many extra hits the card's channel
// makes (the card's HitBonusAmount) from a count of the caster's or the target's state: overload
// paid, an open combo, a dash, the strike stance, heroes aiming at the caster, arrow or bullet
// cards in hand, chi, faith, hemorrhage or hex stacks. Value1 is the damage per hit; Value2 and
// Value3 scale or fix the extra hits per class.
//
// The extra hits are decided when the channel starts, for the target it starts on: every
// EffectTotal (the preview's included) writes the number for what it is computed against, and
// the channel asks again at its start (RefreshHitBonus), so neither a preview aimed elsewhere nor a
// cast that was never previewed (the AI's) leaves a stale count.

class CardLogic;
class ICharacter;

void RegisterDamageMultihitEffects();

// Writes the card's HitBonusAmount from its multihit effects for the channel's actual target.
// Cards without one are left as they are.
void RefreshHitBonus(CardLogic* card, ICharacter* caster, ICharacter* target);
