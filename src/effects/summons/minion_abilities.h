#pragma once
// The abilities that act on minions at once: destroying one, every minion of the local side or
// the minion of a lane, making a minion attack once or several times, and giving a minion
// lifesteal; and the turrets' abilities (the star call on its own caster, and the auto turret,
// whose placing does nothing). A minion stands in the summon slot of its lane, in front of its
// side's hero slot of the same lane.

// Adds the minion abilities to the card-effect table.
void RegisterMinionAbilityEffects();
