#pragma once
// Artifacts that act when the owner dies or when minions appear or die: a minion summoned in the
// fallen owner's place, its neighbours healed and cleansed, the owner's new summons made stronger,
// quicker or paid for in health, their death effects fired at once, a shield when a minion falls
// in the owner's lane.

class ArtifactScriptRegistry;

void RegisterArtifactMinionScripts(ArtifactScriptRegistry& registry);
