#pragma once
// The tutorial scene's own objects over the run scene on the tutorial island: the tutorial
// scenario (made first, so that its squad and selections are the ones the run scene loads), the
// instruction popup, the blackout and the scenario's chain of steps.
//
// The chain: the shards fall, the welcome is shown over the blackout; then three held steps, each
// released when a won battle's reward screen closes, with the town's hint between the first two
// (until the next popup closes); after the third battle the closing words, and their continue
// ends the tutorial.

struct RunScene;
class Tutorial_Scenario;

// The scenario's object at the top of the scene; its creation sets the tutorial's selections.
Tutorial_Scenario* CreateTutorialScenario();
// The popup, the blackout and the chain, wired to the run scene's sides and screens.
void AuthorTutorialChain(Tutorial_Scenario& scenario, const RunScene& run);
