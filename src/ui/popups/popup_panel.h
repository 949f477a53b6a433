#pragma once
// The panel a map popup stands on. Every popup the queue shows starts the same way: an object
// hidden until the queue shows it, centred on the popups' layer at the size it is laid out for,
// and (for most) a dark box filling it. Made in one place so the popups look alike and a change
// to that look is made once.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

class BasePopup;
class UIGauntletNode;
namespace engine {
class CanvasGroup;
class Image;
class Transform;
}  // namespace engine

namespace popup_panel {

// The popups' dark box.
inline constexpr engine::Color PANEL_COLOR{0.07f, 0.08f, 0.11f, 1};

// The popup's root under parent: inactive, centred (offset by at) at size, and filled with color
// unless none is given (a popup that draws its window on a child of its own).
engine::GameObject* Make(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         std::optional<engine::Color> color = PANEL_COLOR, engine::Vector2 at = {0, 0});

// The same root with the popup's component on it.
template <class P>
P* Make(engine::Transform* parent, const std::string& name, engine::Vector2 size,
        std::optional<engine::Color> color = PANEL_COLOR, engine::Vector2 at = {0, 0}) {
  return Make(parent, name, size, color, at)->template AddComponent<P>();
}

// The popup's title, text and (with leave) leave button, the base's fields, laid out on its panel
// of that size: the title at the top, the text under it, the leave button at the bottom. What a
// click on the leave button does is the popup's; the button reads the text of leaveKey. The text's
// box is bodyHeight tall (a few lines need more than the default).
void Frame(BasePopup* popup, engine::Vector2 size, bool leave = true, const char* leaveKey = "Popup_Leave",
           float bodyHeight = 56);

// The popups' pop-in as one shows: scale 0.8 growing to `to` over half a second, slowing as it
// lands (out-quartic); the tween goes with the popup's object, and one still running is stopped first. Most popups are
// laid out at their size before the growth to 1.25.
inline constexpr float POP_IN_FROM = 0.8f, POP_IN_TO = 1.25f, POP_IN_SECS = 0.5f;
void PopIn(engine::Transform* popup, float to = POP_IN_TO);

// The box that shows the province's popup frame over the popup's panel, at the panel's size; it
// lets pointers through to what lies under it.
inline constexpr float FRAME_ALPHA = 0.12f;
engine::Image* FrameBackground(engine::Transform* popup, engine::Vector2 size, float alpha = FRAME_ALPHA);

// The popup's background takes the popup frame of the province that holds the node (nothing
// without a node in a province, or when the province has no frame).
void ProvinceFrame(engine::Image* background, const UIGauntletNode* node);

// Fades the group out (in-out-quadratic) over secs, then calls done; nothing happens once link is
// gone.
void FadeOut(engine::CanvasGroup* group, float secs, engine::GameObject* link, std::function<void()> done);

}  // namespace popup_panel
