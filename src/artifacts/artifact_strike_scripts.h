#pragma once
// Artifacts on damage dealt or taken, hits landed or received and shocks applied: a poison set off
// at once, heals for critical hits, slows, shocks, hex and leech on the other side, strikes back,
// rage for self-inflicted damage, armour for the owner's shocks.

class ArtifactScriptRegistry;

void RegisterArtifactStrikeScripts(ArtifactScriptRegistry& registry);
