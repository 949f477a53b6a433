#pragma once
// The tutorial scene's own objects over the run scene on the tutorial island: the tutorial
// scenario (made first, so that its squad and selections are the ones the run scene loads), the
// instruction popup, the blackout and the scenario's chain of steps.
//
// The chain: the shards fall, the welcome is shown over the blackout; Milady's lines on the landing,
// then a hint sends her to the event node beside the landing, where Aurora joins (held until her
// unlock popup closes), since Milady's own cards only heal and could win no battle alone. The
// backpack lesson follows (only the backpack's button lit until the backpack opens). The first
// battle is guided: the hand's lesson, a card cast and a second, the turn ended and the enemy's
// passed, with Milady's lines, and the rest is the player's. The shrine's and the town's hints
// follow it; the second battle opens with a warning, Leon joins after it, the third has the
// companions' words at its first turn, and after it their closing lines and the farewell, whose
// continue ends the tutorial. A line is left with the dialogue's Next, which moves the chain on.

struct RunScene;
class Tutorial_Scenario;

// The scenario's object at the top of the scene, the tutorial's selections and squad taken at once
// (before the run scene is built on them).
Tutorial_Scenario* CreateTutorialScenario();
// The popup, the blackout and the chain, wired to the run scene's sides and screens.
void AuthorTutorialChain(Tutorial_Scenario& scenario, const RunScene& run);
