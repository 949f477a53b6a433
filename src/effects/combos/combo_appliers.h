#pragma once
// The combo appliers (ApplyCombo and its nine variants): each hands combo points to the combo
// tracker of a character at once, by its own count rule, and most play the card's projectile.

// Adds the combo appliers to the card-effect table.
void RegisterComboApplierEffects();
