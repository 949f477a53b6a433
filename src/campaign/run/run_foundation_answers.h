#pragma once
// The foundation's questions about the run: its progress (the roll tables' bands and the economy's
// growing values), its milestone (the heroes' card bonus as a battle is prepared) and its threat
// limits and elusive switch (the banes that change them). The run manager installs these answers
// while it is active, from its activation to its teardown; each reads the live run manager.

namespace run_foundation_answers {

void Install();
// Sets the answers Install set back to unset.
void Uninstall();

}  // namespace run_foundation_answers
