#pragma once
// The panel a map popup stands on. Every popup the queue shows starts the same way: an object
// hidden until the queue shows it, centred on the popups' layer at the size it is laid out for,
// and (for most) a dark box filling it. Made in one place so the popups look alike and a change
// to that look is made once.

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace popup_panel {

// The popups' dark box.
inline constexpr engine::Color PANEL_COLOR{0.07f, 0.08f, 0.11f, 1};

// The popup's root under parent: inactive, centred (offset by at) at size, and filled with color
// unless none is given (a popup that draws its window on a child of its own).
engine::GameObject* Make(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         std::optional<engine::Color> color = PANEL_COLOR, engine::Vector2 at = {0, 0});

// The pop-in of a popup as it shows: from 0.8 of its laid-out size to 1.25 over half a second,
// slowing as it lands (out-quartic); the tween goes with the popup's object.
inline constexpr float POP_IN_FROM = 0.8f, POP_IN_TO = 1.25f, POP_IN_SECS = 0.5f;
void PopIn(engine::Transform* popup);

// The same root with the popup's component on it.
template <class P>
P* Make(engine::Transform* parent, const std::string& name, engine::Vector2 size,
        std::optional<engine::Color> color = PANEL_COLOR, engine::Vector2 at = {0, 0}) {
  return Make(parent, name, size, color, at)->template AddComponent<P>();
}

}  // namespace popup_panel
