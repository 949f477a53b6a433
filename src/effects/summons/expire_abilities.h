#pragma once
// Three small groups of abilities, each acting at once inside Execute. The expire abilities mark a
// minion with a status that fires when its time is up: damage around it or a heal for its lane's
// hero when it dies, or a new minion summoned into its place after a count of its caster's turns.
// The expend ability takes random cards out of a hero's draw and discard piles for the rest of the
// battle (the deck keeps them; a rebuild of the piles brings them back). The flee ability makes an
// enemy hero leave the board or, where the battle lets it come back, turns it into a freshly
// rolled enemy at full health with an empty hand.

// Adds the expire, expend and flee abilities to the card-effect table.
void RegisterExpireAbilityEffects();
