#pragma once
// Artifacts that answer hits: the owner's cast landing on an enemy, a card landing on the owner,
// the owner's damage dealt. They wound, burn, slow, strike, weaken or mark the hit character, or
// shield and strengthen the owner.

class ArtifactScriptRegistry;

void RegisterArtifactHitScripts(ArtifactScriptRegistry& registry);
