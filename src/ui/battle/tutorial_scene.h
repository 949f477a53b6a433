#pragma once
// The tutorial scene's own objects over the run scene on the tutorial island: the tutorial
// scenario (made first, so that its squad and selections are the ones the run scene loads), the
// instruction popup, the blackout and the scenario's chain of steps.
//
// The chain: the shards fall, the welcome is shown over the blackout; a hint sends Milady to the
// event node beside the landing, where Aurora joins (held until her unlock popup closes), since
// Milady's own cards only heal and could win no battle alone. Then three held steps, each released
// when a won battle's reward screen closes, with the town's hint between the first two (then held
// until the capital's town popup shows) and the hint to Leon's event node after the second, held
// until his unlock closes; after the third battle the closing words, and their continue ends the
// tutorial.

struct RunScene;
class Tutorial_Scenario;

// The scenario's object at the top of the scene, the tutorial's selections and squad taken at once
// (before the run scene is built on them).
Tutorial_Scenario* CreateTutorialScenario();
// The popup, the blackout and the chain, wired to the run scene's sides and screens.
void AuthorTutorialChain(Tutorial_Scenario& scenario, const RunScene& run);
