/*
 * Checks the engine's string helpers: a table pairs each Format result, computed while the table
 * is built, with the text it must equal, and a second test calls the splitting, trimming,
 * replacing and parsing helpers one by one.
 */
#include <gtest/gtest.h>

#include "engine/core/strings.h"

namespace {

TEST(Format, PlaceholdersSpecifiersAndMalformedText) {
  struct Case {
    std::string got, want;
  };
  // 2.25 is exact in binary, so "2.3" pins a tie as rounding away from zero. A positive width pads
  // on the left, a negative one on the right.
  const Case cases[] = {
      {engine::Format("{0} hits {1} for {2}", "Aria", "Goblin", 7), "Aria hits Goblin for 7"},
      {engine::Format("{1}{0}{1}", "a", "b"), "bab"},
      {engine::Format("{0:F2}", 1.005f), "1.00"},  // the float is just below 1.005
      {engine::Format("{0:F1}", 2.25), "2.3"},
      {engine::Format("{0:N0}", 1234567), "1,234,567"},
      {engine::Format("{0:D3}", 7), "007"},
      {engine::Format("{0:P0}", 0.25f), "25 %"},
      {engine::Format("{0,4}|{1,-3}|", 5, "x"), "   5|x  |"},
      {engine::Format("{{0}} {0}", 1), "{0} 1"},
      {engine::Format("{0}", 1.5f), "1.5"},
      {engine::Format("{0}", 2.0f), "2"},
      {engine::Format("{0}", true), "True"},
      // Missing arguments and malformed placeholders stay visible as they were written.
      {engine::Format("{0} and {3}", 1), "1 and {3}"},
      {engine::Format("{x} {0", 1), "{x} {0"},
      {engine::Format("{0:Q}", 1), "{0:Q}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Strings, SplitTrimParse) {
  EXPECT_EQ(engine::Split("a@b@@c", '@'), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(engine::Split("a@b@@c", '@', false), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(engine::Trim("  x y \r\n"), "x y");
  EXPECT_EQ(engine::Replace("a-b-c", "-", "+"), "a+b+c");
  // Starting at -1 exposes a parse that returns true without storing its result.
  int i = -1;
  float f = -1;
  EXPECT_TRUE(engine::TryParseInt(" 42 ", i));
  EXPECT_EQ(i, 42);
  // One trailing letter fails the whole parse, and the 42 from before must survive it.
  EXPECT_FALSE(engine::TryParseInt("4x", i));
  EXPECT_EQ(i, 42);
  EXPECT_TRUE(engine::TryParseFloat("0.25", f));
  EXPECT_FLOAT_EQ(f, 0.25f);
  EXPECT_FALSE(engine::TryParseFloat("", f));
}

}  // namespace
