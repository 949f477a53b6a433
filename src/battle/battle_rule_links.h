#pragma once
// The battle's classes were written to reach each other through settable links, so each could be
// tested alone. This connects the links whose both ends are battle classes: the artifacts to their
// hero and deck, the formulas to the status registry and combos, the histories to the heroes and
// minions, the class passives to the board, the statuses' intellect scaling to the stack formula,
// and the names and ids the event records print for characters, cards and board slots. The battle
// manager installs them when it wakes; links left unset here belong to parts of the game that are
// not in a battle yet (presentation, the run, the hand view).

namespace battle_rule_links {
// Connects them; a second call first puts back what the first replaced.
void Install();
// Puts back the answers Install replaced.
void Uninstall();
}  // namespace battle_rule_links
