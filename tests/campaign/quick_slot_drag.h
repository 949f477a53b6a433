#pragma once
// A quick slot dragged as a player does: the pointer presses on the slot, pulls it out, carries it
// to a screen point and (with DragQuickSlot) lets go there. The caller's frames run in between.

#include <functional>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/shop_item.h"

namespace quick_slot_drag {

using Frames = std::function<void(int)>;

// Presses on the slot and carries it to the point, still held.
inline void PickUp(UIGauntletShopItem* slot, engine::Vector2 to, const Frames& frames) {
  const auto corners = engine::RectTransform::Of(slot->gameObject())->GetWorldCorners();
  const engine::Vector2 from{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  engine::ScriptedInput::Move(from);
  frames(1);
  engine::ScriptedInput::Press(from);
  frames(1);
  engine::ScriptedInput::Move({from.x + 40, from.y});
  frames(1);
  engine::ScriptedInput::Move(to);
  frames(2);
}

inline void LetGo(engine::Vector2 at, const Frames& frames) {
  engine::ScriptedInput::Release(at);
  frames(3);
}

inline void DragQuickSlot(UIGauntletShopItem* slot, engine::Vector2 to, const Frames& frames) {
  PickUp(slot, to, frames);
  LetGo(to, frames);
}

}  // namespace quick_slot_drag
