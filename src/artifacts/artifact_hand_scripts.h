#pragma once
// Artifacts that work on the owner's hand: cheaper cards in hand, more hits for multi-hit cards,
// extra draws or an echoed copy after the owner's casts, a heal for extra draws, a shield when the
// hand runs empty, fury for an ultimate.

class ArtifactScriptRegistry;

void RegisterArtifactHandScripts(ArtifactScriptRegistry& registry);
