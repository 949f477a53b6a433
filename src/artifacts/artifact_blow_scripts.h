#pragma once
// Artifacts that answer blows (a hit of the owner's spell, damage the owner deals or takes) and
// artifacts that act at each of the owner's turn starts: statuses, shields, fury, strikes on the
// enemy side, stolen shield, smaller turn draws, stronger minions.

class ArtifactScriptRegistry;

void RegisterArtifactBlowScripts(ArtifactScriptRegistry& registry);
void RegisterArtifactTurnStartScripts(ArtifactScriptRegistry& registry);
