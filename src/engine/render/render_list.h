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

namespace engine {

// Sprite paths under this folder name no file on purpose: the renderer draws a generated tile of
// the path's own colour there, without a warning (whoever chose the placeholder has said why).
inline constexpr const char* kPlaceholderFolder = "Placeholders/";

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };
enum class TextOverflow { Wrap, Overflow, Truncate, Ellipsis };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct DrawRect {
  Rect rect;                 // screen pixels
  Color color;               // tint (multiplied with the sprite), alpha included
  std::string sprite;        // content path of an image, "" for a plain colour
  bool sliced = false;       // nine-slice with border below
  float border = 0;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;      // 0..1 for filled images
  bool fillClockwise = true;
  int fillOrigin = 0;
  float rotationDeg = 0;     // about the rect's centre, counter-clockwise as seen on screen
  bool flipX = false;        // mirror the sprite left-right
  bool flipY = false;
  // The picture scrolled inside the rect by this much of its width and height (x right, y up),
  // wrapping round: an offset of (0.25, 0) shows its right three quarters first, then its left.
  Vector2 textureOffset;
  bool operator==(const DrawRect&) const = default;
};

struct DrawText {
  Rect rect;
  std::string text;          // rich text with tags
  std::string font;          // "" for the default font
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
  std::vector<Vector2> points;   // screen pixels
  std::vector<float> widths;     // per point, or one for all
  std::vector<Color> colors;     // per point, or one for all
  std::string texture;
  float textureOffset = 0;
  bool operator==(const DrawLine&) const = default;
};

struct DrawCommand {
  enum class Kind { Rect, Text, Line, PushClip, PopClip } kind = Kind::Rect;
  DrawRect rect;
  DrawText text;
  DrawLine line;
  Rect clip;                 // for PushClip
  std::string owner;         // name of the object that drew it, for tests and debugging
  bool operator==(const DrawCommand&) const = default;
};

class RenderList {
 public:
  RenderList() = default;
  RenderList(const RenderList& o) : commands_(o.commands().begin(), o.commands().end()), size_(o.size_), background_(o.background_) {}
  RenderList& operator=(const RenderList& o) {
    if (this != &o) {
      const auto theirs = o.commands();
      if (commands_.size() < theirs.size()) commands_.resize(theirs.size());
      std::copy(theirs.begin(), theirs.end(), commands_.begin());  // over the storage already here
      size_ = theirs.size();
      background_ = o.background_;
    }
    return *this;
  }

  // Empties the list. The commands stay allocated for the next frame's, so a frame like the last
  // one allocates nothing.
  void Clear() {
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
  std::span<const DrawCommand> commands() const { return {commands_.data(), size_}; }
  // The same commands over the same background: the same picture.
  bool operator==(const RenderList& o) const {
    const auto a = commands(), b = o.commands();
    return background_ == o.background_ && std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // The next command, of that kind, everything else at its default.
  DrawCommand& Next(DrawCommand::Kind kind, std::string_view owner);
  std::vector<DrawCommand> commands_;  // the first size_ are the frame's; the rest wait to be used again
  size_t size_ = 0;
  Color background_ = Color::black();
};

}  // namespace engine
