#pragma once
// Artifacts that answer what happens to or around their owner in combat: the owner hitting or
// being hit, damage dealt or taken, a kill, a move, a change of health. They strike back at
// attackers, lay statuses on targets, heal or protect the owner, draw cards or lower card costs.

class ArtifactScriptRegistry;

void RegisterArtifactCombatScripts(ArtifactScriptRegistry& registry);
