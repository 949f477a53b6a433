#pragma once
// The window of a screen that is not in the game yet: a plain dark page filling its parent, with
// the screen's title (the localized "Shell_Screen_" + title), a line that says so and, when given,
// a back button of its own. The shell pushes it for its unbuilt screens; the run's menu bar opens
// it for the run's.

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A window filling its parent, drawn as a plain dark page.
engine::GameObject* PageWindow(engine::Transform* parent, const std::string& name);

engine::GameObject* StandInWindow(engine::Transform* parent, const std::string& title,
                                  std::function<void()> onBack = nullptr);
