#pragma once
// The token-card abilities (AbilityDraw<Token>): each puts copies of one fixed card, fetched fresh
// from the card catalogue by its id, into a battle hero's deck at once, inside Execute. Most shuffle
// Value1 copies into the target hero's draw pile; the wisps draw them straight into its hand as
// far as it has room; the Ardent Seal is a kill reward for the caster's own pile. One fetch serves
// every copy of a run, so the pile holds the one card object that many times.
//
// A few choose another card: for a super-elite monster caster, for an upgraded played card (its
// name holds "+"), or when Value2 or Value3 is exactly 1. The Master cards (and the runic etchings)
// give one copy more to a caster holding the Forge Hammer, and a caster holding the Steel Belt
// shields the target hero once for each copy.

// The token card ids the abilities hand out.
namespace token_cards {
inline constexpr const char* RUNIC_ETCHINGS[3] = {"1c495573-3652-429b-8963-c7cc8d0f340d",
                                                  "78f0e857-c531-4aaa-ae95-dc6189bff287",
                                                  "b4b1c8af-4480-4a78-91dd-0cac1a0ffe92"};
}  // namespace token_cards

// Adds the token-card abilities to the card-effect table.
void RegisterTokenCardEffects();
