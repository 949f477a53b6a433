#pragma once
// Connects the last settable links between battle classes that are all in the game now: the
// statuses' intellect scaling to the battle formulas, and the names and ids the event records
// print for characters, cards and board slots. The battle manager installs them when it wakes
// and puts back what they replaced when it goes.

namespace battle_wiring {
// Connects them; a second call first puts back what the first replaced.
void Install();
// Puts back the answers Install replaced.
void Uninstall();
}  // namespace battle_wiring
