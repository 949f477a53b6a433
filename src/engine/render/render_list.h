#pragma once
// What a frame draws: a flat list of commands in screen pixels (origin top-left, y down), already
// in drawing order. Widgets and world visuals append to it during the render phase; a backend
// (SDL or headless) consumes it. The headless backend keeps the last frame's list readable.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

// clang-format off
namespace engine {

// Sprite paths under this folder name no file on purpose: the renderer draws a generated tile of
// the path's own colour there, without a warning (whoever chose the placeholder has said why).
inline constexpr const char* kPlaceholderFolder = "Placeholders/";

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };
enum class TextOverflow { Wrap, Overflow, Truncate, Ellipsis };
// clang-format on
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct DrawRect {
  Rect rect;            // screen pixels
  Color color;          // tint (multiplied with the sprite), alpha included
  std::string sprite;   // content path of an image, "" for a plain colour
  bool sliced = false;  // nine-slice with border below
  float border = 0;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;  // 0..1 for filled images
  bool fillClockwise = true;
  int fillOrigin = 0;
  float rotationDeg = 0;  // about the rect's centre, counter-clockwise as seen on screen
  bool flipX = false;     // mirror the sprite left-right
  bool flipY = false;
  // The picture scrolled inside the rect by this much of its width and height (x right, y up),
  // wrapping round: an offset of (0.25, 0) shows its right three quarters first, then its left.
  Vector2 textureOffset;
  bool operator==(const DrawRect&) const = default;
};

struct DrawText {
  Rect rect;
  std::string text;  // rich text with tags
  std::string font;  // "" for the default font
  float size = 24;
  Color color;
  TextAlign align = TextAlign::UpperLeft;
  TextOverflow overflow = TextOverflow::Wrap;
  bool richText = true;
  bool rightToLeft = false;  // already in visual order; align from the right
  // Bent text: one quad per visible character of the layout, in reading order (screen pixels,
  // corners lower-left, upper-left, upper-right, lower-right); each character is drawn onto its
  // quad instead of where the layout puts it. Empty: the text is drawn as laid out.
  std::vector<std::array<Vector2, 4>> characterQuads;
  bool operator==(const DrawText&) const = default;
};

struct DrawLine {
  std::vector<Vector2> points;  // screen pixels
  std::vector<float> widths;    // per point, or one for all
  std::vector<Color> colors;    // per point, or one for all
  std::string texture;
  float textureOffset = 0;
  bool operator==(const DrawLine&) const = default;
};

struct DrawCommand {
  enum class Kind { Rect, Text, Line, PushClip, PopClip } kind = Kind::Rect;
  DrawRect rect;
  DrawText text;
  DrawLine line;
  Rect clip;          // for PushClip
  std::string owner;  // name of the object that drew it, for tests and debugging
  bool operator==(const DrawCommand&) const = default;
};

// Commands a submitter kept from an earlier frame and adds again unchanged. Its stamp names that
// content: two spans with the same stamp hold the same commands, so comparing and copying frames
// can pass over them.
struct KeptCommands {
  std::vector<DrawCommand> commands;
  uint64_t stamp = 0;  // 0: nothing kept
  // Takes these commands as new content, under a stamp of its own.
  void Keep(std::span<const DrawCommand> from);
};

class RenderList {
 public:
  // A span of the list that is kept commands, added by AddKept.
  struct Run {
    size_t begin = 0, count = 0;
    uint64_t stamp = 0;
    bool operator==(const Run&) const = default;
  };

  RenderList() = default;
  RenderList(const RenderList& o)
      : commands_(o.commands().begin(), o.commands().end()),
        size_(o.size_),
        background_(o.background_),
        runs_(o.runs_) {}
  RenderList& operator=(const RenderList& o);

  // Empties the list. The commands stay allocated for the next frame's, so a frame like the last
  // one allocates nothing; kept spans still in place are not copied again (see AddKept).
  void Clear() {
    held_.swap(runs_);
    runs_.clear();
    size_ = 0;
    background_ = Color::black();
  }
  // The colour the frame starts from, under every command (black unless a camera sets its own).
  const Color& background() const { return background_; }
  void SetBackground(const Color& c) { background_ = c; }
  void Add(DrawCommand c);
  void AddRect(const DrawRect& r, std::string_view owner = {});
  void AddText(const DrawText& t, std::string_view owner = {});
  void AddLine(const DrawLine& l, std::string_view owner = {});
  // A new rectangle command, all defaults, to be filled in place.
  DrawRect& NewRect(std::string_view owner);
  void PushClip(const Rect& r);
  void PopClip();
  // Adds kept commands; where the list held that same span at this place before it was cleared
  // (a frame like the one before last), they are there already and nothing is copied.
  void AddKept(const KeptCommands& kept);
  // Keeps the commands added since `from` (a submitter's own, drawn just now) in `kept`, under a
  // new stamp, and marks them here as that kept span.
  void KeepSince(size_t from, KeptCommands& kept);
  std::span<const DrawCommand> commands() const { return {commands_.data(), size_}; }
  size_t size() const { return size_; }
  // The kept spans, in order.
  const std::vector<Run>& runs() const { return runs_; }
  // The same commands over the same background: the same picture.
  bool operator==(const RenderList& o) const;

 private:
  // The next command, of that kind, everything else at its default.
  DrawCommand& Next(DrawCommand::Kind kind, std::string_view owner);
  std::vector<DrawCommand> commands_;  // the first size_ are the frame's; the rest wait to be used again
  size_t size_ = 0;
  Color background_ = Color::black();
  std::vector<Run> runs_;  // the kept spans of the frame
  std::vector<Run> held_;  // those of the frame before Clear, whose commands wait past size_
};

// Walks two lists side by side, passing over the kept spans they share at the same place: calls
// fn(i) for every other index below both sizes.
template <class Fn>
void ForEachUnsharedCommand(const RenderList& a, const RenderList& b, Fn fn) {
  const auto& ra = a.runs();
  const auto& rb = b.runs();
  size_t ia = 0, ib = 0;
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n;) {
    while (ia < ra.size() && ra[ia].begin < i) ++ia;
    while (ib < rb.size() && rb[ib].begin < i) ++ib;
    if (ia < ra.size() && ib < rb.size() && ra[ia].begin == i && ra[ia] == rb[ib] && ra[ia].count > 0) {
      i += ra[ia].count;
      continue;
    }
    fn(i);
    ++i;
  }
}

}  // namespace engine
