#pragma once
// The colours the run set-up screens (save slots, difficulty, banes) share.

#include "engine/core/math.h"

namespace front_style {
// A list row's or a card's panel.
inline const engine::Color PANEL(0.13f, 0.15f, 0.21f, 1);
// A slider's or scroll bar's track, and its fill or handle.
inline const engine::Color TRACK(0.2f, 0.22f, 0.28f, 1);
inline const engine::Color GOLD(0.86f, 0.68f, 0.26f, 1);
// The dimmed text of a locked entry.
inline const engine::Color LOCKED_TEXT(0.7f, 0.7f, 0.74f, 1);
}  // namespace front_style
