#pragma once
// Artifacts on numbers changing on the owner (status stacks gained or applied, a drop of its
// overload, its combo running), at its turn start and turn end (chi, power, might, shields with a
// cost, weakened or exposed enemies, heals, its lane minion's attack, resilience, spirit or shield
// turned into heals or more shield), and on the board changing around it (moves, summons, minions
// dying in its lane, kills, its own death).

class ArtifactScriptRegistry;

void RegisterArtifactRoundScripts(ArtifactScriptRegistry& registry);
