#pragma once
// A screen looked at on the three window shapes the screens are laid out for: the desktop's
// 1280 x 720 and 1920 x 1080, and a phone's 2340 x 1080 (wider than 16:9). For each, a window of
// that size is opened for the shot only, the frames run so the screens lay out for it, the frame
// is kept as screenshots/<name>_<size>.png, and what a player could not read of the texts under
// the roots is collected, each fault named with its size.
// Header only: this folder holds no test of its own.

#include <functional>
#include <string>
#include <vector>

#include "support/screen_readability.h"

namespace test_support {

struct ShotSize {
  int w, h;
  const char* name;
};
inline constexpr ShotSize kShotSizes[] = {
    {1280, 720, "1280x720"}, {1920, 1080, "1920x1080"}, {2340, 1080, "2340x1080"}};

// hidden(owner, text, line) skips a text the screen does not show (covered, clipped).
using HiddenText = std::function<bool(const std::string&, const std::string&, const engine::Rect&)>;

inline std::vector<std::string> LookAtEachSize(const std::string& name, const std::vector<engine::GameObject*>& roots,
                                               const std::function<void(int)>& frames, HiddenText hidden = nullptr) {
  std::vector<std::string> faults;
  // A display the test had open is opened again at its size afterwards.
  const bool wasOpen = engine::Display::isOpen();
  const int w0 = engine::Screen::width(), h0 = engine::Screen::height();
  if (wasOpen) engine::Display::Close();
  for (const ShotSize& size : kShotSizes) {
    const bool shown = OpenShotDisplay(size.w, size.h);
    frames(3);
    if (shown) {
      std::filesystem::create_directories("screenshots");
      std::string error;
      EXPECT_TRUE(engine::Display::Screenshot("screenshots/" + name + "_" + size.name + ".png", &error)) << error;
    }
    for (const std::string& f : ReadabilityFaults(
             TextKeys(roots),
             [&](const std::string&owner, const std::string&text, const engine::Rect&r) {
               return hidden && hidden(owner, text, r);
             },
             static_cast<float>(size.w), static_cast<float>(size.h)))
      faults.push_back(std::string(size.name) + ": " + f);
    if (shown) engine::Display::Close();
  }
  if (wasOpen) OpenShotDisplay(w0, h0);
  else engine::Screen::SetResolution(w0, h0);
  frames(1);
  return faults;
}

}  // namespace test_support
