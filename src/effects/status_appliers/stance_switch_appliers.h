#pragma once
// The appliers that move a hero between the two stances: ApplyStanceGuardIfStrike queues the
// Guard stance (Value1, for Value2) only for a battle hero in the Strike stance, and
// ApplySwitchStanceGuardStrike puts a hero in either stance into the other at one stack and says
// "Switch Stance"; a hero in neither, or any other character, gets nothing. The flags are read
// when Execute runs; the new stance ends the old one when it begins. ApplyNightfall lays the
// Nightfall aura (Value1) on the slot's character.

// Adds the three appliers to the card-effect table.
void RegisterStanceSwitchEffects();
