#pragma once
// The registry of live statuses answers the hero and minion sheets through their shared links,
// the hero's ward (its Hex stacks) and the stack-removal record's caster and target; the battle
// installs it once when it is set up.

void InstallStatusRegistryLinks();
