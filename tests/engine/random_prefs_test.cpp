#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
  const char* bad[] = {"{\"int\": {\"A\": 1", "[1,2]"};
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

// The preferences tests that read the log. The preferences load as the application starts, and
// an application takes the log's listeners with it when it goes: Restart listens anew first.
class PrefsLog : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Restart();
  }
  void Restart() {
    app.reset();
    errors.clear();
    engine::Application::AddLogMessageReceived([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Error) errors.push_back(m);
    });
    Start();
  }
  // Restarts on the file as written; answers the errors of the start.
  std::vector<std::string> StartOn(const std::string& text) {
    app.reset();
    std::ofstream(dir / "prefs.json", std::ios::trunc) << text;
    Restart();
    return errors;
  }
  std::vector<std::string> errors;
};

TEST_F(PrefsLog, ABadKeyIsRefusedAloneAndTheOthersLoad) {
  const auto errs =
      StartOn(R"({"int": {"A": 1, "Big": 99999999999, "Neg": -2147483649, "Frac": 1.5, "Min": -2147483648},
                                "float": {"F": 0.5, "Huge": 1e39, "Word": "x"},
                                "string": {"S": "kept", "N": 3}})");
  EXPECT_EQ(engine::Preferences::GetInt("A"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("Min"), std::numeric_limits<int>::min());
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("F"), 0.5f);
  EXPECT_EQ(engine::Preferences::GetString("S"), "kept");
  const std::pair<const char*, const char*> refused[] = {{"\"int\".\"Big\"", "Big"},     {"\"int\".\"Neg\"", "Neg"},
                                                         {"\"int\".\"Frac\"", "Frac"},   {"\"float\".\"Huge\"", "Huge"},
                                                         {"\"float\".\"Word\"", "Word"}, {"\"string\".\"N\"", "N"}};
  ASSERT_EQ(errs.size(), std::size(refused)) << ::testing::PrintToString(errs);
  for (const auto& [named, key] : refused) {
    EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
    EXPECT_EQ(std::count_if(errs.begin(), errs.end(),
                            [&](const std::string& e) { return e.find(named) != std::string::npos; }),
              1)
        << named;
  }
  // The file as it was is kept beside the one in use.
  EXPECT_TRUE(fs::exists(dir / "prefs.json"));
  EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
}

TEST_F(PrefsLog, ANonFiniteFloatIsRefusedOnSetAndCostsNothingElse) {
  engine::Preferences::SetInt("ShowTips", 1);
  engine::Preferences::SetFloat("Volume", 0.5f);
  engine::Preferences::SetFloat("Volume", std::numeric_limits<float>::infinity());
  engine::Preferences::SetFloat("Other", std::nanf(""));
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("Volume"), 0.5f);
  EXPECT_FALSE(engine::Preferences::HasKey("Other"));
  engine::Preferences::Save();
  Restart();
  EXPECT_THAT(errors, ::testing::IsEmpty());
  EXPECT_EQ(engine::Preferences::GetInt("ShowTips"), 1);
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("Volume"), 0.5f);
}

TEST_F(PrefsLog, OnlyASmallRegularFileIsRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* error;
    bool keptAside;
  };
  const Case cases[] = {
      // Opening a FIFO for reading would wait for a writer forever.
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file", false},
      // A link to a device that never ends.
      {"endless", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file", false},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is not a regular file", false},
      {"large", [](const fs::path& p) { std::ofstream(p) << std::string(engine::Preferences::kMaxFileBytes + 1, ' '); },
       "larger than 1048576 bytes", true},
  };
  for (const Case& c : cases) {
    app.reset();
    const fs::path file = dir / "prefs.json";
    fs::remove_all(file);
    fs::remove(dir / "prefs.json.corrupt");
    c.make(file);
    Restart();
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_THAT(errors[0], ::testing::HasSubstr(c.error)) << c.name;
    EXPECT_EQ(fs::exists(dir / "prefs.json.corrupt"), c.keptAside) << c.name;
    // The game goes on with defaults, and the next save writes a proper file.
    engine::Preferences::SetInt("A", 7);
    if (fs::is_directory(file)) fs::remove(file);
    EXPECT_TRUE(app->prefs().save()) << c.name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.name;
  }
}

TEST_F(PrefsLog, FailuresAreReportedAsTheyHappened) {
  // The unreadable file cannot be moved aside (a folder of that name is in the way): the message
  // says so instead of claiming it was kept.
  fs::create_directories(dir / "prefs.json.corrupt" / "in-the-way");
  const auto errs = StartOn("not json");
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_THAT(errs[0], ::testing::HasSubstr("could not be moved to"));
  EXPECT_THAT(errs[0], ::testing::Not(::testing::HasSubstr("kept as")));
  fs::remove_all(dir / "prefs.json.corrupt");

  // A full disk: the temporary file cannot be written. It is not left behind, and the old file
  // stays as it was.
  std::ofstream(dir / "prefs.json", std::ios::trunc) << R"({"int": {"A": 1}})";
  Restart();
  engine::Preferences::SetString("Long", std::string(4096, 'x'));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  errors.clear();
  const bool saved = app->prefs().save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("could not write"));
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
  Start();
  EXPECT_EQ(engine::Preferences::GetInt("A"), 1);
}

}  // namespace
