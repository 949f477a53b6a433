#pragma once
// The abilities that change a character's defences, health and statuses directly: breaking a
// shield, multiplying the caster's own armour, shield or ward onto the target, changing health,
// crowd-control reduction, curse and dark seed, unlocking locked overload, and a hit that grows on
// a critical cast.

// Adds the hero-stat abilities to the card-effect table.
void RegisterHeroStatAbilityEffects();
