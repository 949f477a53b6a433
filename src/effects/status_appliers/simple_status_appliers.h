#pragma once
// The appliers that put one plain status on the target by its command: the command stat, crit
// chance, dodge chance, deflect and delayed damage once each, corruption and daze Value1 times.
// Every command is made with (slot character, caster, Value1, Value2 turns, no ticks, the card);
// the commands make every refusal (dead, Stasis, not a hero).

// Adds the simple status appliers to the card-effect table.
void RegisterSimpleStatusAppliers();
