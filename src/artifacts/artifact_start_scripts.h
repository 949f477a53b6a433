#pragma once
// Artifacts that act at the start of the owner side's turn, when a battle begins, when the owner
// moves, or when damage over time lands on the owner: heals, shields and might for the owner,
// burns on the enemy hero facing it, extra cards in its draw pile, thorns after a move, smaller
// damage over time.

class ArtifactScriptRegistry;

void RegisterArtifactStartScripts(ArtifactScriptRegistry& registry);
