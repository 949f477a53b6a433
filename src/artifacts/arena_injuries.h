#pragma once
// The Arena's injuries: a hero who falls in an Arena battle carries a condition artifact until the
// Arena shop takes it off. Each condition's script carries a handicap and marks the hero with the
// condition's status, which shows the injury's card picture; the mark is made in the constructor
// and again at every battle start the script hears, and only in a battle (it needs a battle card
// for the picture). Ending a condition takes its handicap back; its mark runs out by itself.

class ArtifactScriptRegistry;

void RegisterArenaInjuries(ArtifactScriptRegistry& registry);
