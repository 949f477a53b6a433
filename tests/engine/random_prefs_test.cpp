#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "support/app_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(Random, SameSeedSameSequenceOnEveryMachine) {
  // Pinned values: a change to the generator would change every seeded run and saved seed.
  engine::Random r(12345);
  const uint32_t want[] = {692788716u, 3673367756u, 558115199u, 1391799970u};
  for (uint32_t w : want) EXPECT_EQ(r.NextU32(), w);
  engine::Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextRange(-5, 5), b.NextRange(-5, 5));
}

TEST(Random, RangeContract) {
  engine::Random r(1);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.NextRange(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);  // max excluded
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    float f = r.NextRange(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);  // both ends included
    float u = r.NextValue();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.NextRange(5, 5), 5);
  EXPECT_EQ(r.NextRange(5, 2), 5);
  EXPECT_EQ(r.NextRange(INT32_MIN, INT32_MAX) < INT32_MAX, true);  // no overflow on the widest span
}

TEST(Random, FacadeWorksWithoutAnApplication) {
  ASSERT_EQ(engine::Application::Instance(), nullptr);
  engine::Random::InitState(5);
  int a = engine::Random::Range(0, 1000);
  engine::Random::InitState(5);
  EXPECT_EQ(engine::Random::Range(0, 1000), a);
}

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test_support::FreshTestDir("shardlane_rp");
    Start();
  }
  void TearDown() override {
    app.reset();
    fs::remove_all(dir);
  }
  void Start() {
    app.reset();
    engine::ApplicationOptions o;
    o.dataPath = dir.string();
    app = std::make_unique<engine::Application>(o);
  }
  fs::path dir;
  std::unique_ptr<engine::Application> app;
};

TEST_F(AppFixture, SharedGeneratorFollowsInitState) {
  engine::Random::InitState(99);
  float a = engine::Random::value();
  int b = engine::Random::Range(0, 1000);
  engine::Random::InitState(99);
  EXPECT_EQ(engine::Random::value(), a);
  EXPECT_EQ(engine::Random::Range(0, 1000), b);
}

TEST_F(AppFixture, PreferencesSurviveRestart) {
  engine::Preferences::SetInt("ShowTips", 1);
  engine::Preferences::SetFloat("Audio.MasterVolume", 0.5f);
  engine::Preferences::SetString("GameLanguage", "French");
  engine::Preferences::SetInt("Gone", 3);
  engine::Preferences::DeleteKey("Gone");
  engine::Preferences::Save();
  Start();
  EXPECT_EQ(engine::Preferences::GetInt("ShowTips", 0), 1);
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("Audio.MasterVolume", 1.0f), 0.5f);
  EXPECT_EQ(engine::Preferences::GetString("GameLanguage"), "French");
  EXPECT_FALSE(engine::Preferences::HasKey("Gone"));
  // A key read as another type answers the default, as the engine's preferences do.
  EXPECT_EQ(engine::Preferences::GetInt("GameLanguage", -1), -1);
}

TEST_F(AppFixture, UnsavedChangesAreLostAndCrashBeforeRenameKeepsOldFile) {
  engine::Preferences::SetInt("A", 1);
  engine::Preferences::Save();
  engine::Preferences::SetInt("A", 2);
  app->prefs().beforeRename = [] { return false; };  // the process dies between write and rename
  EXPECT_FALSE(app->prefs().save());
  Start();
  EXPECT_EQ(engine::Preferences::GetInt("A"), 1);
  engine::Preferences::SetInt("A", 3);
  engine::Preferences::Save();  // a left-over temporary file does not get in the way
  Start();
  EXPECT_EQ(engine::Preferences::GetInt("A"), 3);
}

TEST_F(AppFixture, UnreadableFileIsKeptAsideAndDefaultsApply) {
  const char* bad[] = {"{\"int\": {\"A\": 1", "[1,2]", "{\"int\": {\"A\": \"text\"}}"};
  for (const char* text : bad) {
    app.reset();
    fs::remove(dir / "prefs.json.corrupt");
    std::ofstream(dir / "prefs.json") << text;
    Start();
    EXPECT_FALSE(engine::Preferences::HasKey("A")) << text;
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt")) << text;
    EXPECT_FALSE(fs::exists(dir / "prefs.json")) << text;
  }
}

}  // namespace
