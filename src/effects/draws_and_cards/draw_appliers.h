#pragma once
// The draw-a-card appliers (ApplyDrawACard and its seventeen variants): each makes a hero draw
// ability cards at once, by its own count and condition, with a cost reduction on the drawn cards
// or a heal or shield for each drawn card of a school, or spends chi or the strike stance.

// Adds the draw-a-card appliers to the card-effect table.
void RegisterDrawApplierEffects();
