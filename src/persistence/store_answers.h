#pragma once
// The foundation's questions that the stores answer: the card catalogue's lookups, the artifact
// catalogue's lookups and upgrade-chance reduction, the hero roster's per-hero values, and the
// loaded profile with its progress. Each answer reaches its store when it is asked, so a store is
// made on first use (and a profile switch that drops one is followed by the new one).
//
// The game installs them when it boots, for the whole application: the title scene loads the
// profile and its settings screen writes the profile's options, so the loaded profile must be
// answered there as well as in a run. A run scene that finds them missing (a battle built alone)
// installs them itself and takes them back with it.

namespace store_answers {
void Install();
void Uninstall();
// Whether they are installed now.
bool Installed();
}  // namespace store_answers
