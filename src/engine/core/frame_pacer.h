#pragma once
// When the next frame starts. Frames are started on a fixed beat of the target rate: a frame that
// took longer than usual is followed by a shorter wait, so the rate the player sees stays at the
// target while the work of each frame varies. A frame that falls a whole beat or more behind
// starts the beat again from now, rather than rushing through the missed frames.

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The time the frame that starts at `now` should end its wait, for `fps` frames a second.
  Clock::time_point NextStart(Clock::time_point now, int fps) {
    const Clock::duration beat = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (!started_ || now - next_ >= beat) next_ = now;
    started_ = true;
    next_ += beat;
    return next_ < now ? now : next_;
  }

 private:
  bool started_ = false;
  Clock::time_point next_{};
};

}  // namespace engine
