#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/text/bidi.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "support/app_fixture.h"

namespace {

using engine::text::Fonts;

std::vector<uint32_t> Codepoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) out.push_back(engine::text::NextCodepoint(s, i));
  return out;
}

TEST(TextRightToLeft, ArabicComesBackJoinedInVisualOrder) {
  struct Case {
    const char* name;
    std::string logical;
    std::vector<uint32_t> visual;
  };
  const Case cases[] = {
      // left to right on screen: meem (isolated: alef does not join onwards), lam+alef (one final
      // ligature, no filler left where alef was), seen (initial) at the right
      {"word with lam-alef", "سلام", {0xFEE1, 0xFEFC, 0xFEB3}},
      // two words: the first word read is the rightmost
      {"two words", "سلام عليكم", {0xFEE2, 0xFEDC, 0xFEF4, 0xFEE0, 0xFECB, 0x20, 0xFEE1, 0xFEFC, 0xFEB3}},
      // a Latin word in an Arabic line keeps its own order and stands at the start (right)
      {"embedded Latin", "abc سلام", {0xFEE1, 0xFEFC, 0xFEB3, 0x20, 'a', 'b', 'c'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Codepoints(engine::text::ShapeRightToLeft(c.logical)), c.visual);
    EXPECT_TRUE(engine::text::HasRightToLeft(c.logical));
  }
}

TEST(TextRightToLeft, LeavesOtherTextAlone) {
  for (std::string s :
       {std::string("Hello, world"), std::string(""), std::string("Привет 123"), std::string("\xC3\x28 bad utf8")}) {
    EXPECT_EQ(engine::text::ShapeRightToLeft(s), s);
    EXPECT_FALSE(engine::text::HasRightToLeft(s));
  }
}

TEST(TextShaping, ThaiMarksStayInTheirBaseCluster) {
  if (Fonts::FaceFor(0x0E01, false, false) < 0) GTEST_SKIP() << "no Thai font on this machine";
  // ko kai + sara ii + mai ek | sara ai maimalai | ko kai + mai ek
  const std::string text = "\u0E01\u0E35\u0E48\u0E44\u0E01\u0E48";
  std::vector<engine::text::Cluster> clusters = Fonts::Clusters(text, 24, false, false);
  ASSERT_EQ(clusters.size(), 3u);
  EXPECT_EQ(clusters[0].text, "\u0E01\u0E35\u0E48");
  EXPECT_EQ(clusters[1].text, "\u0E44");
  EXPECT_EQ(clusters[2].text, "\u0E01\u0E48");
  EXPECT_EQ(Fonts::face(clusters[0].face).script, "Thai");
  // the marks sit above their consonant and add no width
  float base = Fonts::Width("\u0E01", 24);
  EXPECT_GT(base, 0);
  EXPECT_FLOAT_EQ(clusters[0].width, base);
  EXPECT_FLOAT_EQ(clusters[2].width, base);
  std::vector<engine::text::ShapedRun> runs = Fonts::Shape(text.substr(0, 9), 24, false, false);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].glyphs.size(), 3u);
  EXPECT_EQ(runs[0].glyphs[1].xAdvance, 0);
  EXPECT_EQ(runs[0].glyphs[2].xAdvance, 0);
}

TEST(TextShaping, EveryScriptFindsAFace) {
  struct Case {
    uint32_t cp;
    const char* script;
  } const cases[] = {{'A', "Latn"},    {0x0416, "Latn"}, {0x03A9, "Latn"},  // Latin, Cyrillic, Greek: DejaVu
                     {0xFEB3, "Arab"}, {0x0E01, "Thai"}, {0x4F60, "Hani"}, {0x3042, "Hani"}, {0xD55C, "Hani"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp);
    int face = Fonts::FaceFor(c.cp, false, false);
    if (face < 0) {
      ADD_FAILURE() << "no face for U+" << std::hex << c.cp << " (fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk)";
      continue;
    }
    EXPECT_EQ(Fonts::face(face).script, c.script);
  }
  // a bold request picks the bold cut where the family has one, a synthetic bold where not
  int bold = Fonts::FaceFor('A', true, false);
  ASSERT_GE(bold, 0);
  EXPECT_NE(Fonts::face(bold).path.find("Bold"), std::string::npos);
  EXPECT_FALSE(Fonts::face(bold).syntheticBold);
  int italicThai = Fonts::FaceFor(0x0E01, false, true);
  if (italicThai >= 0) {
    EXPECT_TRUE(Fonts::face(italicThai).syntheticItalic);
  }
}

TEST(TextShaping, MixedScriptsSplitIntoRunsPerFace) {
  std::vector<engine::text::ShapedRun> runs = Fonts::Shape("Hi 你好, ok", 20, false, false);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Hi ");
  EXPECT_EQ(runs[1].text, "你好, ");  // neutral punctuation stays with the run it follows
  EXPECT_EQ(runs[2].text, "ok");
  EXPECT_NE(runs[0].face, runs[1].face);
}

TEST(TextShaping, WithoutFontsAFixedAdvanceStandsIn) {
  Fonts::SetSearchPaths({"/nonexistent-font-folder"});
  EXPECT_EQ(Fonts::faceCount(), 0);
  EXPECT_FLOAT_EQ(Fonts::Width("abc", 20), 3 * 0.55f * 20);
  engine::DrawText t;
  t.rect = {0, 0, 30, 100};
  t.size = 20;
  t.text = "aa bb";
  engine::text::Layout l = engine::text::LayoutText(t);
  EXPECT_EQ(l.lines.size(), 2u);
  Fonts::SetSearchPaths({});
  EXPECT_GT(Fonts::faceCount(), 0);
}

// A font named by content is a content file: a path elsewhere, or a link leading out of the
// content folder, is not opened and the default chain serves.
TEST(TextShaping, ARequestedFontComesFromTheContentFolderOnly) {
  namespace fs = std::filesystem;
  const fs::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!fs::exists(system)) GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
  const fs::path dir = test_support::FreshContentDir("shardlane_fonts");
  fs::create_directories(dir / "content" / "Fonts");
  fs::copy_file(system, dir / "content" / "Fonts" / "Heading.ttf");
  fs::create_symlink(system, dir / "content" / "Fonts" / "Linked.ttf");
  {
    engine::Application app(test_support::ContentAppOptions(dir));
    auto pathOf = [](const std::string& requested) {
      return Fonts::face(Fonts::FaceFor('a', false, false, requested)).path;
    };
    EXPECT_EQ(pathOf("Fonts/Heading"), (dir / "content" / "Fonts" / "Heading.ttf").string());
    const std::string fallback = pathOf("");
    for (const std::string& requested :
         {system.string(), std::string("../../../../../..") + system.string(), std::string("Fonts/Linked")})
      EXPECT_EQ(pathOf(requested), fallback) << requested;
  }
  fs::remove_all(dir);
}

}  // namespace
