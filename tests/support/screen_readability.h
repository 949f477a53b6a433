#pragma once
// What a player could not read in the last frame drawn: of the texts a screen's objects drew, each
// one cut by its box, smaller than 14 pixels, off the screen (1280 x 720 unless given), or
// overlapping another.
// Header only: this folder holds no test of its own.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "foundation/presentation/art.h"

namespace test_support {

// Opens a fixed window of that size for screenshots, software-drawn (SDL's dummy driver in the
// tests), and sets the screen to it; false, with a note, where none opens: the frame is then read
// without a screenshot.
inline bool OpenShotDisplay(int w, int h) {
  engine::DisplayOptions o;
  o.width = w;
  o.height = h;
  o.resizable = false;
  o.softwareRenderer = true;
  // The tests read the frame's draw list every frame but its pixels only for a kept shot.
  o.paintOnDemand = true;
  std::string error;
  const bool open = engine::Display::Open(o, &error);
  if (!open) std::printf("no SDL display (%s): the frame is read without a screenshot\n", error.c_str());
  engine::Screen::SetResolution(w, h);
  return open;
}

// The faults of every text drawn under the roots, none of them covered by a panel above it.
inline std::vector<std::string> FaultsUnder(const std::vector<engine::GameObject*>& roots);

// A test's screenshot display: opened at a size with the art library's pictures loaded, closed by
// Close (or when the test's fixture goes); its shots are kept in the build folder's screenshots/.
class ShotDisplay {
 public:
  ShotDisplay() = default;
  ShotDisplay(const ShotDisplay&) = delete;
  ShotDisplay& operator=(const ShotDisplay&) = delete;
  ~ShotDisplay() { Close(); }

  bool Open(int w = 1280, int h = 720) {
    Close();
    open_ = OpenShotDisplay(w, h);
    Art::Load();
    return open_;
  }
  void Close() {
    if (open_) engine::Display::Close();
    open_ = false;
  }
  bool open() const { return open_; }
  explicit operator bool() const { return open_; }
  // Keeps the last frame as screenshots/<file>.png; nothing where no display opened.
  void Keep(const std::string& file) const {
    if (!open_) return;
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/" + file + ".png", &error)) << error;
  }

 private:
  bool open_ = false;
};

// The (object name, text) of every active text under the roots: what identifies their draws.
inline std::set<std::pair<std::string, std::string>> TextKeys(const std::vector<engine::GameObject*>& roots) {
  std::set<std::pair<std::string, std::string>> keys;
  for (engine::GameObject* root : roots)
    if (root)
      for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(false))
        keys.insert({t->gameObject()->name, t->text()});
  return keys;
}

// A text the last frame drew, with its lines as laid out on the screen (blank lines left out).
struct DrawnText {
  std::string owner, text;
  float size = 0;
  std::vector<engine::Rect> lines;
  bool truncated = false;
};

// Every text the last frame drew that a player could see (not empty, not transparent), in draw
// order; without keepBlank, the ones that laid out no visible line are left out too.
inline std::vector<DrawnText> DrawnTexts(bool keepBlank = true) {
  std::vector<DrawnText> out;
  for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands()) {
    if (c.kind != engine::DrawCommand::Kind::Text || c.text.text.empty() || c.text.color.a <= 0.05f) continue;
    const engine::text::Layout layout = engine::text::LayoutText(c.text);
    DrawnText d{c.owner, c.text.text, c.text.size, {}, layout.truncated};
    for (const auto& line : layout.lines)
      if (!line.plain.empty() && line.rect.width > 0) d.lines.push_back(line.rect);
    if (keepBlank || !d.lines.empty()) out.push_back(std::move(d));
  }
  return out;
}

// The strings of every text the last frame drew that a player could see (see DrawnTexts).
inline std::set<std::string> DrawnStrings(bool keepBlank = true) {
  std::set<std::string> out;
  for (const DrawnText& t : DrawnTexts(keepBlank)) out.insert(t.text);
  return out;
}

// Two line boxes overlap, with a pixel of slack: glyph boxes of neighbouring lines may touch.
inline bool LinesOverlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x + 1 < b.xMax() && b.x + 1 < a.xMax() && a.y + 1 < b.yMax() && b.y + 1 < a.yMax();
}

// What a player could not read of these texts: each one cut by its box, smaller than minSize
// pixels (no size rule with 0), off a screen of that size, or overlapping another of them.
inline std::vector<std::string> TextFaults(const std::vector<DrawnText>& texts, float minSize, float screenWidth,
                                           float screenHeight) {
  std::vector<std::string> faults;
  auto what = [](const DrawnText& d) { return "\"" + d.text + "\" (" + d.owner + ")"; };
  for (const DrawnText& d : texts) {
    if (d.truncated) faults.push_back("cut by its box: " + what(d));
    if (d.size < minSize) faults.push_back("too small (" + std::to_string(d.size) + " px): " + what(d));
    for (const engine::Rect& r : d.lines)
      if (r.x < 0 || r.y < 0 || r.xMax() > screenWidth + 0.5f || r.yMax() > screenHeight + 0.5f)
        faults.push_back("off screen: " + what(d) + " at " + std::to_string(static_cast<int>(r.x)) + "," +
                         std::to_string(static_cast<int>(r.y)) + " to " + std::to_string(static_cast<int>(r.xMax())) +
                         "," + std::to_string(static_cast<int>(r.yMax())));
  }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      bool hit = false;
      for (const engine::Rect& a : texts[i].lines)
        for (const engine::Rect& b : texts[j].lines) hit = hit || LinesOverlap(a, b);
      if (hit) faults.push_back("overlap: " + what(texts[i]) + " and " + what(texts[j]));
    }
  return faults;
}

// The faults of the drawn texts named by keys, at least 14 pixels high; a text whose lines any of
// them lie in hidden() is skipped (covered by a panel above it).
template <class Hidden>
std::vector<std::string> ReadabilityFaults(const std::set<std::pair<std::string, std::string>>& keys, Hidden hidden,
                                           float screenWidth = 1280, float screenHeight = 720) {
  std::vector<DrawnText> shown;
  for (DrawnText& d : DrawnTexts()) {
    if (!keys.count({d.owner, d.text})) continue;
    bool covered = false;
    for (const engine::Rect& r : d.lines) covered = covered || hidden(d.owner, d.text, r);
    if (!covered) shown.push_back(std::move(d));
  }
  return TextFaults(shown, 14.0f, screenWidth, screenHeight);
}

// The texts of those owners that a picture drawn after them in the last frame lies over: the
// text is drawn and fits its box, but a widget above it hides it from the player.
inline std::vector<std::string> CoveredTexts(const std::set<std::string>& owners) {
  std::vector<std::string> faults;
  const auto& commands = engine::RenderSystem::lastFrame().commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const engine::DrawCommand& c = commands[i];
    if (c.kind != engine::DrawCommand::Kind::Text || !owners.count(c.owner) || c.text.text.empty()) continue;
    const engine::text::Layout layout = engine::text::LayoutText(c.text);
    for (size_t j = i + 1; j < commands.size(); ++j) {
      const engine::DrawCommand& above = commands[j];
      if (above.kind != engine::DrawCommand::Kind::Rect || above.rect.color.a <= 0.05f) continue;
      bool hit = false;
      for (const auto& line : layout.lines)
        hit = hit || (!line.plain.empty() && LinesOverlap(line.rect, above.rect.rect));
      if (hit) {
        faults.push_back("covered: \"" + c.text.text + "\" (" + c.owner + ") by " + above.owner);
        break;
      }
    }
  }
  return faults;
}

inline std::vector<std::string> FaultsUnder(const std::vector<engine::GameObject*>& roots) {
  return ReadabilityFaults(TextKeys(roots),
                           [](const std::string&, const std::string&, const engine::Rect&) { return false; });
}

}  // namespace test_support
