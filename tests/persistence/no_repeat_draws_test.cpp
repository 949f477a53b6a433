// Draws without repeats: every range length from one value up hands out each value once per
// cycle, the loop list walks round from its second value, and an empty range is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "foundation/content/random_no_repeat.h"

namespace {

TEST(NoRepeatDrawsTest, EveryRangeLengthHandsOutEachValueOncePerCycle) {
  engine::Random::InitState(17);
  for (int length = 1; length <= 12; ++length) {
    SCOPED_TRACE(length);
    const int min = -3;
    RandomNoRepeat draws(min, min + length);
    std::vector<int> expected(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) expected[static_cast<size_t>(i)] = min + i;
    for (int cycle = 0; cycle < 3; ++cycle) {
      std::vector<int> got;
      for (int i = 0; i < length; ++i) got.push_back(draws.Next());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, expected) << "cycle " << cycle;
    }
    // The loop list starts at its second value and wraps; a one-value list answers its value.
    RandomNoRepeat loop(min, min + length);
    for (int i = 1; i <= 2 * length; ++i) EXPECT_EQ(loop.NextLoop(), min + i % length);
  }
}

TEST(NoRepeatDrawsTest, ShufflingTheLoopKeepsItsValuesAndItsPlace) {
  engine::Random::InitState(5);
  RandomNoRepeat draws(0, 6);
  draws.NextLoop();
  draws.NextLoop();
  draws.ShuffleLoop();
  std::vector<int> lap;
  for (int i = 0; i < 6; ++i) lap.push_back(draws.NextLoop());
  std::sort(lap.begin(), lap.end());
  EXPECT_EQ(lap, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // A refill after a spent cycle puts the loop back in order; its place stays.
  for (int i = 0; i < 7; ++i) draws.Next();
  EXPECT_EQ(draws.NextLoop(), 3);
  // The same seed gives the same draws.
  engine::Random::InitState(99);
  RandomNoRepeat a(0, 50);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(a.Next());
  engine::Random::InitState(99);
  RandomNoRepeat b(0, 50);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(b.Next(), first[static_cast<size_t>(i)]);
}

TEST(NoRepeatDrawsTest, AnEmptyRangeIsRefusedWithItsBounds) {
  for (auto [min, max] : std::vector<std::pair<int, int>>{{3, 3}, {5, 2}}) {
    try {
      RandomNoRepeat draws(min, max);
      ADD_FAILURE() << min << ".." << max << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()),
                "Invalid values for min:" + std::to_string(min) + " and max:" + std::to_string(max));
    }
  }
  // A refused reset keeps the range it had.
  RandomNoRepeat draws(0, 2);
  EXPECT_THROW(draws.Reset(4, 4), std::invalid_argument);
  EXPECT_EQ(draws.Min(), 0);
  EXPECT_EQ(draws.Max(), 2);
}

}  // namespace
