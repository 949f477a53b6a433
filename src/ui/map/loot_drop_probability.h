#pragma once
// The odds of the four reward rarities at this point of the run, as the general roll table gives
// them for the run's progress band: one row each for Common, Rare, Epic and Legendary, with the
// rarity's name, a bar in its colour and the weight as a percentage. The weights are shown as
// authored, not scaled to a total of 100. The rows are worked out afresh each time the panel
// shows and on Refresh (the menu bar's threat box refreshes it as the pointer rolls over the bar).

#include <array>

#include "engine/core/object.h"

namespace engine {
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

class UILootDropProbability : public engine::Component {
 public:
  static constexpr int ROWS = 4;
  // The rows under parent's middle, the first at top (its y), one every 24 units below.
  static UILootDropProbability* Build(engine::Transform* parent, float top, float width);

  void Refresh();

  std::array<engine::Text*, ROWS> _titles{};
  std::array<engine::Slider*, ROWS> _sliders{};
  std::array<engine::Image*, ROWS> _sliderColor{};
  std::array<engine::Text*, ROWS> _values{};

 protected:
  void OnEnable() override { Refresh(); }
};
