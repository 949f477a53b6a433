#pragma once
// Artifacts that answer the owner's casts: for each card played (or cards of a school, ultimates,
// costly cards, the n-th card of a turn) they shield, heal or cleanse the owner, make it immune,
// or strike, burn, poison, hex, weaken or shock enemies.

class ArtifactScriptRegistry;

void RegisterArtifactCastScripts(ArtifactScriptRegistry& registry);
