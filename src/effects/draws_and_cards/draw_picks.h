#pragma once
// The draws that put chosen cards into a hero's hand at once, inside Execute: a random arrow card
// from the catalogue; cards of one keyword (arrow, bolster, bullet, minion) picked from the hero's
// own draw and discard piles; a refill of the whole hand; the hero's ultimate as an ordinary card;
// and a minion given up for a shield and for copies of its own card that cast at once. A full hand
// takes nothing; a draw refused for another reason leaves its card waiting as the next draw.

// Adds the draw picks to the card-effect table.
void RegisterDrawPickEffects();
