#pragma once
// What the party's heroes get as their turn begins, shared by the run's battles and the training
// ground so that both hand out AP and cards by the same rules: the side's pool and each standing
// hero gain their refresh AP, then each standing hero draws its start cards plus any bonus draw,
// never past its hand's limit (the cards it already holds count), and the bonus draw is used up.

#include "engine/core/routine.h"

class HeroVisual;
class Player;

namespace turn_start {

// The pause after each card the party is dealt.
inline constexpr float DRAW_SPACING_SECS = 0.05f;

// The hero's lane 1..3: the one it stood in at the start, else `index`, its place in the line-up.
int LaneOf(HeroVisual* hero, int index);

// The side's pool gains its refresh AP, and each hero of the side that is not dead its own (each
// up to its maximum).
void RefreshAP(Player* side);

// The cards the hero draws as its turn begins: none for a hero down or off the board.
int DrawCount(const HeroVisual& hero);

// Deals each standing hero of the side its turn's cards, lane by lane, waiting spacingSecs after
// each card. Ends early when the side or a drawing hero goes away meanwhile.
engine::Routine DealHand(Player* side, float spacingSecs);

}  // namespace turn_start
