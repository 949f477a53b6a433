#pragma once
// Rich-text tags: <b>, <i>, <size=N> (pixels, or N%), <color=name|#RRGGBB|#RRGGBBAA>,
// <align=left|center|right>, <smallcaps>, <link=id> (or <link="id">), <sprite name="x"> (also
// <sprite=x>): an inline box the size of the text. Each opening tag has its closing tag; a
// closing tag with nothing open is dropped. Tags that are unknown, or known with a value that
// cannot be read, stay in the text as literal characters.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::text {

enum class SpanAlign { Inherit, Left, Center, Right };

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool smallcaps = false;
  float size = 24;
  Color color;
  std::string link;
  SpanAlign align = SpanAlign::Inherit;
};

struct RichSpan {
  std::string text;  // plain text of the span ("" for a sprite)
  TextStyle style;
  std::string sprite;  // sprite name when this span is an inline sprite
};

std::vector<RichSpan> ParseRichText(std::string_view text, const TextStyle& base);
// Colour names (red, green, blue, white, black, yellow, orange, purple, grey/gray, ...) and
// #RGB, #RGBA, #RRGGBB, #RRGGBBAA. False when the value is neither.
bool ParseColor(std::string_view value, Color& out);
// The text without any recognised tag (what a player reads).
std::string StripRichText(std::string_view text);

}  // namespace engine::text
