#pragma once
// What a player could not read in the last frame drawn: of the texts a screen's objects drew, each
// one cut by its box, smaller than 14 pixels, off the screen (1280 x 720 unless given), or
// overlapping another.
// Header only: this folder holds no test of its own.

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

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
  std::string error;
  const bool open = engine::Display::Open(o, &error);
  if (!open) std::printf("no SDL display (%s): the frame is read without a screenshot\n", error.c_str());
  engine::Screen::SetResolution(w, h);
  return open;
}

// The (object name, text) of every active text under the roots: what identifies their draws.
inline std::set<std::pair<std::string, std::string>> TextKeys(const std::vector<engine::GameObject*>& roots) {
  std::set<std::pair<std::string, std::string>> keys;
  for (engine::GameObject* root : roots)
    if (root)
      for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(false)) keys.insert({t->gameObject()->name, t->text()});
  return keys;
}

// The faults of the drawn texts named by keys; a text whose lines any of them lie in hidden()
// is skipped (covered by a panel above it).
template <class Hidden>
std::vector<std::string> ReadabilityFaults(const std::set<std::pair<std::string, std::string>>& keys, Hidden hidden,
                                           float screenWidth = 1280, float screenHeight = 720) {
  struct Drawn {
    std::string what;
    std::vector<engine::Rect> lines;
  };
  std::vector<Drawn> drawn;
  std::vector<std::string> faults;
  for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands()) {
    if (c.kind != engine::DrawCommand::Kind::Text || c.text.text.empty() || c.text.color.a <= 0.05f) continue;
    if (!keys.count({c.owner, c.text.text})) continue;
    const engine::text::Layout layout = engine::text::LayoutText(c.text);
    bool covered = false;
    for (const auto& l : layout.lines) covered = covered || hidden(c.owner, c.text.text, l.rect);
    if (covered) continue;
    const std::string what = "\"" + c.text.text + "\" (" + c.owner + ")";
    if (layout.truncated) faults.push_back("cut by its box: " + what);
    if (c.text.size < 14.0f) faults.push_back("too small (" + std::to_string(c.text.size) + " px): " + what);
    Drawn d{what, {}};
    for (const auto& line : layout.lines)
      if (!line.plain.empty() && line.rect.width > 0) {
        d.lines.push_back(line.rect);
        if (line.rect.x < 0 || line.rect.y < 0 || line.rect.xMax() > screenWidth + 0.5f ||
            line.rect.yMax() > screenHeight + 0.5f)
          faults.push_back("off screen: " + what + " at " + std::to_string(static_cast<int>(line.rect.x)) + "," +
                           std::to_string(static_cast<int>(line.rect.y)) + " to " +
                           std::to_string(static_cast<int>(line.rect.xMax())) + "," +
                           std::to_string(static_cast<int>(line.rect.yMax())));
      }
    drawn.push_back(d);
  }
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x + 1 < b.xMax() && b.x + 1 < a.xMax() && a.y + 1 < b.yMax() && b.y + 1 < a.yMax();
  };
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      bool hit = false;
      for (const auto& a : drawn[i].lines)
        for (const auto& b : drawn[j].lines) hit = hit || overlap(a, b);
      if (hit) faults.push_back("overlap: " + drawn[i].what + " and " + drawn[j].what);
    }
  return faults;
}

}  // namespace test_support
