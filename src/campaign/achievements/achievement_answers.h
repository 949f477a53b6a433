#pragma once
// What the achievements answer the layers below them: whether the profile earned an achievement
// (a slate that asks for one is owned once it is earned), and the count that goes on from the
// rows of a profile once it is loaded. Installed with the stores' answers, for the whole
// application; a run scene built alone installs them itself and takes them back with it.

namespace achievement_answers {
void Install();
// Sets the answers Install set back to unset.
void Uninstall();
}  // namespace achievement_answers
