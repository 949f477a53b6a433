#pragma once
// The board's views (card tokens and hands, the cast delay and its arrow, the drag, status icons,
// summon and hero views, floating text, cast effects, board effects, the damage preview) and the
// enemy AI reach each other through settable links, each installed by its own module. A battle
// scene built with its views connects them all here, in the order they need: the cast delay and
// the drag first (they hang their parts on every card token the hands make), the hands after
// them, and the presentation registry's answers last (the other installs may reset them).

namespace engine {
class GameObject;
}

namespace battle_board_links {
// Connects them and adds to root a component that takes them back when root goes.
void Install(engine::GameObject* root);
// Takes back what Install connected.
void Uninstall();
}  // namespace battle_board_links
