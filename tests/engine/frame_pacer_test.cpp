// The frame loop's beat: frames start at the target rate whatever each one's work took, while the
// work fits in a beat.

#include "engine/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace frame_pacer_test {
namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Frames whose work varies from 2 to 15 ms of a 20 ms beat still start every 20 ms: the wait makes
// up what the work did not take.
TEST(FramePacerTest, FramesWhoseWorkVariesStartOnTheBeat) {
  FramePacer pacer;
  const Clock::time_point t0{};
  Clock::time_point start = t0;
  const int work[] = {2, 15, 3, 14, 8, 1, 15};
  for (int k = 0; k < 7; ++k) {
    const Clock::time_point next = pacer.NextStart(start + milliseconds(work[k]), 50);
    EXPECT_NEAR(Ms(next - t0), 20.0 * (k + 1) + work[0], 0.01) << "frame " << k;
    start = next;
  }
}

// A frame that overran the beat by a whole beat or more does not make the next frames rush to
// catch up: the beat starts again from its end.
TEST(FramePacerTest, AFrameFarBehindStartsTheBeatAgain) {
  FramePacer pacer;
  const Clock::time_point t0{};
  Clock::time_point next = pacer.NextStart(t0, 50);
  EXPECT_NEAR(Ms(next - t0), 20, 0.01);
  next = pacer.NextStart(next + milliseconds(70), 50);  // a slow frame: 70 ms of work
  EXPECT_NEAR(Ms(next - t0), 110, 0.01);
  next = pacer.NextStart(next + milliseconds(5), 50);
  EXPECT_NEAR(Ms(next - t0), 130, 0.01) << "the frame after it waits the beat out";
}

}  // namespace
}  // namespace frame_pacer_test
