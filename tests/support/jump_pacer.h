#pragma once
// The pace at which a test driver's headless clock asks to jump the quiet frames.

#include <algorithm>
#include <cstdint>

namespace test_support {

// How often a driver's clock asks whether it may jump. Asking costs about what stepping a quiet
// frame does, and in a busy stretch (commands running, cards on their way) ask after ask finds
// the next frame needed: after such an ask the next frames are stepped without asking, twice as
// many after each such ask in a row (at most kMostHeld), until an ask passes frames over. A
// stepped frame plays as a jumped one does, so this changes only how many frames are stepped.
class JumpPacer {
 public:
  static constexpr int kMostHeld = 16;
  // Whether the next frame is stepped without asking.
  bool Holds() {
    if (held_ == 0) return false;
    --held_;
    return true;
  }
  // What the ask gave: the frames that passed (one: the next frame was needed).
  void Asked(uint64_t passed) {
    if (passed > 1) {
      streak_ = 0;
      return;
    }
    streak_ = std::min(std::max(1, streak_ * 2), kMostHeld);
    held_ = streak_;
  }

 private:
  int held_ = 0, streak_ = 0;
};

}  // namespace test_support
