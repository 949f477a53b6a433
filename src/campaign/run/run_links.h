#pragma once
// The run's parts were written to reach each other, and the battle's, through settable links, so
// each could be tested alone. This connects the links of a run scene: the spell effects to the
// played cards and the cast queue, the squad to the settings, the run state and its effect
// templates to the battle rules, the turn cycle to the HUD and the hero pipeline's shields to the
// shield command, and the stores' answers to the foundation (the card and artifact catalogues, the
// hero roster, the loaded profile) that the squad, the decks and the assets ask.
//
// A scene that owns a run installs them as it is built; the owner component it adds to the
// scene's root takes them back when the root goes. The stores' answers are the application's
// once the game has booted (they serve the title too): a run takes back only what it installed.

namespace engine {
class GameObject;
}

namespace run_links {
// Connects them. With a root, they are taken back when the root is destroyed.
void Install(engine::GameObject* root);
// Puts back what Install set.
void Uninstall();
}  // namespace run_links
