#pragma once
// Artifacts on deaths, kills and summons (cleanses, draws, captured minions, hearts paid,
// armoured neighbours, a revival, armoured minions) and on what no other family hears: the
// battle's start, the owner's moves, heals and shields it gives, its deck and its energy.

class ArtifactScriptRegistry;

void RegisterArtifactFateScripts(ArtifactScriptRegistry& registry);
