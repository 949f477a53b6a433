#pragma once
// Draws and cards: the effects that draw, pick, make, move or reprice cards. This header declares
// nothing; it is the folder's index.
//
//   draw_appliers.h        ApplyDrawACard and its variants: draws at once
//   draw_picks.h           chosen cards put into a hand (by keyword, from the catalogue)
//   token_cards.h          AbilityDraw<Token>: copies of a fixed card into a deck
//   deck_abilities.h       cards moved between hand, draw pile and discard pile
//   card_cost_abilities.h  cheaper cards in hand, and other abilities of one thing each
