/*
 * Lays out plain and tagged text and checks the lines, runs and link boxes that come back, along
 * with the tag parser beneath them. Layout tests build a DrawText with Label and pass it to
 * LayoutText; LinkAt takes the same DrawText, so a box from the layout can be probed with it.
 * Where an exact offset or wrap point matters, PreferredSize measures the words first, so the
 * expectation follows the loaded font instead of fixed pixels.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace {

using engine::DrawText;
using engine::Rect;
using engine::TextAlign;
using engine::TextOverflow;
using engine::Vector2;
namespace text = engine::text;

// The rect starts at (10, 20), not at the origin, so a position that forgets the rect's offset
// shows up. Callers that only measure pass width 0, because PreferredSize takes its wrap width as
// a separate argument, where 0 means no wrapping.
DrawText Label(const std::string& s, float width, float height = 500, float size = 20) {
  DrawText t;
  t.rect = {10, 20, width, height};
  t.size = size;
  t.text = s;
  return t;
}

TEST(TextLayout, WrapKeepsTagsAndCarriesTheirStyleAcrossTheBreak) {
  DrawText t = Label("plain <b>bold <color=#FF000080>red words that wrap</color> still bold</b> plain", 140);
  t.color = {1, 1, 1, 1};
  text::Layout l = text::LayoutText(t);
  ASSERT_GE(l.lines.size(), 3u);
  std::string all;
  for (const auto& line : l.lines) {
    EXPECT_EQ(line.plain.find('<'), std::string::npos) << line.plain;  // no tag leaks as text
    EXPECT_LE(line.rect.width, 140.01f) << line.plain;
    all += line.plain + "|";
  }
  EXPECT_EQ(text::StripRichText(t.text), "plain bold red words that wrap still bold plain");
  // Runs on one line share a top, so each change of y among the red runs counts as a new line. The
  // start value of -1 matches no run, as the rect begins at y 20.
  int redLines = 0;
  float lastRedTop = -1;
  for (const auto& run : l.runs) {
    bool red = run.text.find("red") != std::string::npos || run.text.find("wrap") != std::string::npos ||
               run.text.find("words") != std::string::npos;
    if (red) {
      EXPECT_TRUE(run.bold) << run.text;
      // The tag's last two digits are the alpha: hex 80 is 128 of 255.
      EXPECT_EQ(run.color, engine::Color(1, 0, 0, 128 / 255.0f)) << run.text;
      if (run.rect.y != lastRedTop) ++redLines, lastRedTop = run.rect.y;
    }
    if (run.text.find("still") != std::string::npos) {
      EXPECT_TRUE(run.bold);
      EXPECT_EQ(run.color, engine::Color(1, 1, 1, 1));
    }
  }
  EXPECT_GE(redLines, 2) << all;  // the coloured span really crossed a wrap
  // The last run follows the closing bold tag, so a style left open by the wrap would show here.
  EXPECT_FALSE(l.runs.back().bold);
}

TEST(TextLayout, LinksAreFoundUnderAPointOnEveryLineTheyCover) {
  DrawText t = Label("Read <link=rules>the rules of play</link> now", 120);
  text::Layout l = text::LayoutText(t);
  ASSERT_GE(l.links.size(), 2u);  // wrapped: one box per line
  for (const auto& box : l.links) {
    EXPECT_EQ(box.id, "rules");
    EXPECT_EQ(text::LinkAt(t, box.rect.center()), "rules");
  }
  for (size_t i = 1; i < l.links.size(); ++i) EXPECT_LT(l.links[i - 1].rect.y, l.links[i].rect.y);
  // The probe takes its height from the first link box, so only its x can rule the link out. The
  // next one lies outside the rect altogether.
  EXPECT_EQ(text::LinkAt(t, {t.rect.x + 2, l.links[0].rect.center().y}), "");  // on "Read"
  EXPECT_EQ(text::LinkAt(t, {t.rect.x - 5, t.rect.y - 5}), "");
  DrawText two = Label("<link=a>one</link> <link=b>two</link>", 500);
  text::Layout l2 = text::LayoutText(two);
  ASSERT_EQ(l2.links.size(), 2u);
  EXPECT_EQ(text::LinkAt(two, l2.links[1].rect.center()), "b");
  EXPECT_LE(l2.links[0].rect.xMax(), l2.links[1].rect.x);
}

TEST(RichText, TagsAndWhatStaysLiteral) {
  struct Case {
    const char* in;
    const char* plain;
  } const cases[] = {
      {"<foo>x</foo>", "<foo>x</foo>"},                    // unknown tags are text
      {"<color=nonsense>x</color>", "<color=nonsense>x"},  // unreadable value: literal; stray close dropped
      {"a < b and c > d", "a < b and c > d"},
      {"<b>x</b></b></i>", "x"},
      {"<size=abc>x", "<size=abc>x"},
      {"1 <<b>2</b>", "1 <2"},
      {"<sprite name=\"coin\"> 5", " 5"},
      {"<B>caps</B>", "caps"},
  };
  // In "1 <<b>2</b>" the first bracket opens no tag and stays as text, while the second starts a
  // real one, which leaves "1 <2".
  for (const Case& c : cases) EXPECT_EQ(text::StripRichText(c.in), c.plain) << c.in;

  // With a base of 20, 50% gives 10 and a bare 30 is absolute. The +4 adds to the enclosing 30,
  // not to the base, giving 34. The six spans are a, b, c, d, the sprite and e.
  text::TextStyle base;
  base.size = 20;
  auto spans = text::ParseRichText(
      "<size=50%>a</size><size=30>b<size=+4>c</size></size><color=#00FF0080>d</color><sprite=coin><smallcaps>e</"
      "smallcaps>",
      base);
  ASSERT_EQ(spans.size(), 6u);
  EXPECT_FLOAT_EQ(spans[0].style.size, 10);
  EXPECT_FLOAT_EQ(spans[1].style.size, 30);
  EXPECT_FLOAT_EQ(spans[2].style.size, 34);
  EXPECT_EQ(spans[3].style.color, engine::Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(spans[4].sprite, "coin");
  EXPECT_TRUE(spans[5].style.smallcaps);
  engine::Color c;
  EXPECT_TRUE(text::ParseColor("#FFF", c));
  EXPECT_FALSE(text::ParseColor("#12345", c));
}

TEST(TextLayout, Alignment) {
  const float w = 300;
  // If the word measured 50, centring it in 300 would expect an offset of 125 and right alignment
  // 250. Right-to-left swaps the two sides, so UpperRight then expects 0.
  float single = text::PreferredSize(Label("word", 0), 0).x;
  struct Case {
    TextAlign align;
    bool rtl;
    const char* text;
    float expectX;  // offset of the line from the rect's left
  } const cases[] = {
      {TextAlign::UpperLeft, false, "word", 0},
      {TextAlign::UpperCenter, false, "word", (w - single) / 2},
      {TextAlign::UpperRight, false, "word", w - single},
      {TextAlign::UpperLeft, true, "word", w - single},  // right-to-left starts at the right
      {TextAlign::UpperRight, true, "word", 0},
      {TextAlign::UpperLeft, false, "<align=right>word</align>", w - single},
  };
  for (const Case& c : cases) {
    DrawText t = Label(c.text, w, 100);
    t.align = c.align;
    t.rightToLeft = c.rtl;
    text::Layout l = text::LayoutText(t);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_NEAR(l.lines[0].rect.x - t.rect.x, c.expectX, 0.01f) << c.text << " rtl " << c.rtl;
  }
  DrawText mid = Label("word", w, 100);
  mid.align = TextAlign::MiddleCenter;
  text::Layout l = text::LayoutText(mid);
  EXPECT_NEAR(l.lines[0].rect.center().y, mid.rect.center().y, 0.01f);
}

TEST(TextLayout, RightToLeftLinesTakeTheRightmostWordsFirst) {
  // Visual order: the line reads from the right, so "one" is the first word.
  DrawText t = Label("three two one", 0);
  // One unit more than "two one" needs leaves no room for a third word, so both directions must
  // give two lines.
  float twoWords = text::PreferredSize(Label("two one", 0), 0).x;
  t.rect.width = twoWords + 1;
  t.rightToLeft = true;
  text::Layout l = text::LayoutText(t);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0].plain, "two one");
  EXPECT_EQ(l.lines[1].plain, "three");
  // With the same text and width, filling now begins at "three", so the break falls on the other
  // side of "two".
  t.rightToLeft = false;
  l = text::LayoutText(t);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0].plain, "three");
  EXPECT_EQ(l.lines[1].plain, "two one");
}

TEST(TextLayout, OverflowModesAndSizes) {
  const std::string words = "alpha beta gamma delta epsilon zeta eta theta";
  // The wrapped text is taller than 50, yet the default mode keeps all its lines. The other modes
  // are compared with this layout.
  DrawText t = Label(words, 120, 50);
  text::Layout wrap = text::LayoutText(t);
  ASSERT_GT(wrap.lines.size(), 2u);
  EXPECT_FALSE(wrap.truncated);
  float lineH = wrap.lines[0].rect.height;

  t.overflow = TextOverflow::Truncate;
  text::Layout cut = text::LayoutText(t);
  EXPECT_TRUE(cut.truncated);
  // The cast drops the fraction, so only whole lines count: at a line height of 23, 50 / 23 keeps
  // 2.
  EXPECT_EQ(cut.lines.size(), static_cast<size_t>(50 / lineH));
  EXPECT_EQ(cut.preferredSize, wrap.preferredSize);  // preferred size is the whole text's

  t.overflow = TextOverflow::Ellipsis;
  text::Layout dots = text::LayoutText(t);
  ASSERT_EQ(dots.lines.size(), cut.lines.size());
  const std::string& last = dots.lines.back().plain;
  // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes. The width
  // check after it shows that the line made room for it.
  EXPECT_EQ(last.substr(last.size() - 3), "\xE2\x80\xA6");
  EXPECT_LE(dots.lines.back().rect.width, 120.01f);

  t.overflow = TextOverflow::Overflow;
  // This mode stops wrapping too, so the text stays on one line despite the width of 120.
  EXPECT_EQ(text::LayoutText(t).lines.size(), 1u);

  Vector2 one = text::PreferredSize(Label(words, 0), 0);
  Vector2 narrow = text::PreferredSize(Label(words, 0), 120);
  EXPECT_NEAR(one.y, lineH, 0.01f);
  EXPECT_LE(narrow.x, 120.01f);
  EXPECT_NEAR(narrow.y, lineH * static_cast<float>(wrap.lines.size()), 0.01f);
  // The empty line between the two breaks counts as a line of its own.
  EXPECT_EQ(text::LayoutText(Label("a\n\nb", 500)).lines.size(), 3u);
}

TEST(TextLayout, IdeographsBreakAnywhereAndLongWordsBreakBetweenClusters) {
  DrawText cjk = Label("你好世界你好世界", 0);
  float each = text::PreferredSize(Label("你", 0), 0).x;
  // Three characters fit and a fourth does not, so the eight split 3, 3, 2 without a space to
  // break at.
  cjk.rect.width = each * 3 + 1;
  text::Layout l = text::LayoutText(cjk);
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[0].plain, "你好世");
  DrawText long_ = Label("abcdefghijklmnopqrstuvwxyz", 60);
  text::Layout w = text::LayoutText(long_);
  EXPECT_GT(w.lines.size(), 1u);
  std::string joined;
  for (auto& line : w.lines) {
    EXPECT_LE(line.rect.width, 60.01f);
    joined += line.plain;
  }
  // Joining the lines gives back the exact word: breaking inside it neither loses a letter nor
  // adds a hyphen.
  EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
}

TEST(TextLayout, SmallCapsAndInlineSprites) {
  DrawText t = Label("<smallcaps>Hello</smallcaps> <sprite name=\"coin\">", 500);
  text::Layout l = text::LayoutText(t);
  ASSERT_GE(l.runs.size(), 3u);
  // The capital keeps the full size of 20 while the raised lowercase letters are drawn at 16, so
  // one word becomes two runs.
  EXPECT_EQ(l.runs[0].text, "H");
  EXPECT_EQ(l.runs[1].text, "ELLO");
  EXPECT_FLOAT_EQ(l.runs[1].size, 16);
  const auto& sprite = l.runs.back();
  EXPECT_EQ(sprite.sprite, "coin");
  EXPECT_FLOAT_EQ(sprite.rect.width, 20);  // a square of the text's size
}

}  // namespace

namespace {

TEST(TextLayout, UnusableNumbersLayOutWithoutHarm) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  DrawText bad = Label("some words here", 100);
  bad.size = nan;
  text::Layout l = text::LayoutText(bad);
  // Comparisons with NaN are false, so this also fails if the bad size leaks into the height.
  EXPECT_LT(l.preferredSize.y, 1.0f);
  bad = Label("some words here", inf, nan);
  EXPECT_EQ(text::LayoutText(bad).lines.size(), 1u);  // no width to wrap at
  text::Layout huge = text::LayoutText(Label("<size=100000000>big</size> <size=inf>x</size>", 500));
  // Guards the index below; the run must exist, with its size capped at 1000 or less.
  ASSERT_FALSE(huge.runs.empty());
  EXPECT_LE(huge.runs[0].size, 1000.0f);
  EXPECT_EQ(text::StripRichText("<size=inf>x</size>"), "<size=inf>x");
}

}  // namespace
