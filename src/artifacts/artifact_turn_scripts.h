#pragma once
// Artifacts that act at a fixed point of their owner's own turn: at its start (after the side's
// AP refresh and draws) or at its end. They shield, heal, hex, give AP or thorns every turn, or
// make the owner pay health every turn. None reacts to the other side's turns.

class ArtifactScriptRegistry;

void RegisterArtifactTurnScripts(ArtifactScriptRegistry& registry);
