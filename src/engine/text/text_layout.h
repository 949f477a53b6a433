#pragma once
// Rich-text layout shared by the UI (sizes, link hit tests, preferred sizes) and the renderers.
// Lays a tagged string out in a rectangle with the font metrics of the real fonts, so the
// headless and SDL backends agree on where every line and link is.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace engine::text {

struct LinkBox {
  std::string id;  // the link tag's value
  Rect rect;       // screen pixels
};

struct LaidOutLine {
  std::string plain;  // the line's text without tags, in visual order
  Rect rect;
};

// One styled piece of a line, ready to draw: text in visual order (small caps already applied) or
// an inline sprite box.
struct LaidOutRun {
  std::string text;
  Rect rect;           // x, line top, advance width, line height
  float baseline = 0;  // y of the baseline
  float size = 24;     // pixel size of the em
  Color color;
  bool bold = false;
  bool italic = false;
  std::string link;    // the link it belongs to, "" for none
  std::string sprite;  // inline sprite name; "" for text
  int face = -1;       // font face id (see fonts.h), -1 for the fixed-advance metric
};

struct Layout {
  std::vector<LaidOutLine> lines;
  std::vector<LaidOutRun> runs;
  std::vector<LinkBox> links;
  Vector2 preferredSize;  // width of the widest line, height of all lines
  bool truncated = false;
};

// One character of a laid-out text (a grapheme cluster, or an inline sprite), in the layout's
// pixels (y down): its box spans the advance and the face's ascent above to its descent below the
// baseline. Spaces and line breaks are not visible.
struct LaidOutCharacter {
  std::string text;  // "" for a sprite
  std::string sprite;
  Rect box;
  float baseline = 0;
  float size = 24;
  Color color;
  bool bold = false, italic = false;
  int face = -1;
  bool visible = true;
};

// Lays out t.text inside t.rect as a DrawText would be drawn.
Layout LayoutText(const DrawText& t);
// The characters of that layout in reading order, line by line.
std::vector<LaidOutCharacter> LayoutCharacters(const DrawText& t);
// The id of the link under a screen point, or "" when none.
std::string LinkAt(const DrawText& t, const Vector2& point);
// Preferred size of a text unconstrained in width (maxWidth <= 0) or wrapped at maxWidth.
Vector2 PreferredSize(const DrawText& t, float maxWidth);

}  // namespace engine::text

namespace engine::text {
// Layouts are cached by their inputs; the font store clears the cache when fonts change.
void ClearLayoutCache();
}  // namespace engine::text
