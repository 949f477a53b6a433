#pragma once
// The abilities that give a hero resources at once: action points (flat, on a condition, or per
// counted thing), power in exchange for its own burn, and points towards its ultimate. Setting
// the action points or the ultimate meter caps them at the hero's maximum, so a hero already
// there gains nothing.

// Adds the resource gains to the card-effect table.
void RegisterResourceGainEffects();
