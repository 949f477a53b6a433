#pragma once
// The foundation's questions that the stores answer: the card catalogue's lookups, the artifact
// catalogue's lookups and upgrade-chance reduction, the hero roster's per-hero values, and the
// loaded profile with its progress. Each answer reaches its store when it is asked, so a store is
// made on first use (and a profile switch that drops one is followed by the new one).
//
// The run's links install them with a run scene and take them back with it.

namespace store_answers {
void Install();
void Uninstall();
}  // namespace store_answers
