#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "support/app_fixture.h"
#include "support/checkout_paths.h"

namespace fs = std::filesystem;
using engine::Audio;
using engine::PlaybackState;
using engine::StopMode;

namespace {

constexpr float kDt = 1.0f / 20.0f;
const std::string kDefeat = "event:/SFX/ui/combat/ui_defeat";  // blip.wav, 0.25 s, bus:/SFX/ui, volume 0.8
const std::string kTheme = "event:/Music/theme";               // loops, bus:/Music, fades out over 1 s
const std::string kWind = "event:/Ambience/wind";              // loops, bus:/Ambience, volume 0.5

// An application on a temporary data folder, with the audio fixture as its content (or another).
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test_support::FreshTestDir("shardlane_audio");
    fs::create_directories(dir / "data");
    Start(std::string(SHARDLANE_FIXTURES_DIR) + "/audio");
  }
  void TearDown() override {
    if (app) engine::Application::RemoveLogMessageReceived(logHook);
    app.reset();
    fs::remove_all(dir);
  }
  void Start(const std::string& content, bool drawFrames = true) {
    if (app) engine::Application::RemoveLogMessageReceived(logHook);
    app.reset();
    engine::ApplicationOptions o;
    o.dataPath = (dir / "data").string();
    o.contentPath = content;
    o.drawFrames = drawFrames;
    app = std::make_unique<engine::Application>(o);
    logHook =
        engine::Application::AddLogMessageReceived([this](const std::string& m, const std::string&, engine::LogType t) {
          log.push_back({t, m});
        });
  }
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) app->Step(kDt);
  }
  int Count(engine::LogType type, const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : log) n += t == type && m.find(part) != std::string::npos;
    return n;
  }

  fs::path dir;
  std::unique_ptr<engine::Application> app;
  int logHook = -1;
  std::vector<std::pair<engine::LogType, std::string>> log;
};

TEST_F(AudioTest, InstanceStartsPlaysFadesOutAndIsReleased) {
  engine::EventInstance music = Audio::CreateInstance(kTheme);
  ASSERT_TRUE(music.IsValid());
  EXPECT_EQ(music.GetPath(), kTheme);
  EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Stopped);
  EXPECT_FLOAT_EQ(music.GetParameter("intensity"), 0.25f);  // the bank's default
  music.SetParameter("intensity", 0.75f);
  EXPECT_FLOAT_EQ(music.GetParameter("intensity"), 0.75f);

  music.Start();
  EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Starting);
  Step(kDt);
  EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Playing);
  Step(2.0f);  // a loop outlasts its sound file
  EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Playing);
  auto voices = Audio::Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].path, kTheme);
  EXPECT_EQ(voices[0].bus, "bus:/Music");
  EXPECT_FLOAT_EQ(voices[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(voices[0].parameters.at("intensity"), 0.75f);

  // A stop that allows a fade takes the bank's fade-out time, the volume falling all along.
  music.Stop(StopMode::AllowFadeOut);
  EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Stopping);
  float last = music.EffectiveVolume();
  for (int i = 0; i < 5; ++i) {
    Step(0.15f);
    EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Stopping);
    EXPECT_LT(music.EffectiveVolume(), last);
    last = music.EffectiveVolume();
  }
  EXPECT_NEAR(last, 0.25f, 0.02f);  // 0.75 s of 1 s gone
  Step(0.3f);
  EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Stopped);
  EXPECT_EQ(music.EffectiveVolume(), 0.0f);
  EXPECT_TRUE(music.IsValid());  // kept until released

  music.Release();
  EXPECT_FALSE(music.IsValid());
  EXPECT_TRUE(Audio::Voices().empty());
  EXPECT_EQ(music.GetPath(), "");
}

TEST_F(AudioTest, OneShotsAndReleasedInstancesGoWhenTheyStop) {
  Audio::PlayOneShot(kDefeat, {1, 2, 3});
  Step(kDt);
  auto voices = Audio::Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].state, PlaybackState::Playing);
  EXPECT_TRUE(voices[0].released);
  EXPECT_EQ(voices[0].position, engine::Vector3(1, 2, 3));
  Step(0.3f);  // the sound is 0.25 s long
  EXPECT_TRUE(Audio::Voices().empty());

  // Released while playing: valid and audible until it stops, then gone.
  engine::EventInstance wind = Audio::CreateInstance(kWind);
  wind.Start();
  wind.Release();
  Step(0.5f);
  EXPECT_TRUE(wind.IsValid());
  EXPECT_EQ(wind.GetPlaybackState(), PlaybackState::Playing);
  // Attached to an object, it follows the object, and keeps its last place when the object goes.
  engine::GameObject* emitter = engine::GameObject::Create("Emitter");
  emitter->transform()->SetPosition({5, 0, 0});
  wind.AttachTo(emitter);
  emitter->transform()->SetPosition({6, 0, 0});
  Step(kDt);
  EXPECT_EQ(Audio::Voices()[0].position, engine::Vector3(6, 0, 0));
  engine::Destroy(emitter);
  Step(2 * kDt);
  EXPECT_EQ(wind.Get3DPosition(), engine::Vector3(6, 0, 0));
  EXPECT_EQ(wind.GetPlaybackState(), PlaybackState::Playing);
  wind.Stop(StopMode::Immediate);  // no fade-out in its bank entry either way
  EXPECT_EQ(wind.GetPlaybackState(), PlaybackState::Stopped);
  Step(kDt);
  EXPECT_FALSE(wind.IsValid());
  EXPECT_EQ(Audio::PlayingCount(), 0);

  // A restart plays the sound from its beginning.
  engine::EventInstance defeat = Audio::CreateInstance(kDefeat);
  defeat.Start();
  Step(0.2f);
  defeat.Start();
  Step(0.2f);
  EXPECT_EQ(defeat.GetPlaybackState(), PlaybackState::Playing);
  Step(0.1f);
  EXPECT_EQ(defeat.GetPlaybackState(), PlaybackState::Stopped);
}

// Sounds that end in the same frame all go in that frame, and a freed slot is the next one taken.
TEST_F(AudioTest, SoundsEndingTogetherGoTogetherAndFreedSlotsAreReused) {
  auto framesUntilSilent = [&] {
    int frames = 0;
    while (Audio::PlayingCount(kDefeat) > 0 && frames < 100) {
      app->Step(kDt);
      ++frames;
    }
    return frames;
  };
  Audio::PlayOneShot(kDefeat);
  const int alone = framesUntilSilent();
  ASSERT_GT(alone, 1);
  for (int i = 0; i < 3; ++i) Audio::PlayOneShot(kDefeat);
  EXPECT_EQ(framesUntilSilent(), alone);
  EXPECT_TRUE(Audio::Voices().empty());

  engine::EventInstance theme = Audio::CreateInstance(kTheme);
  engine::EventInstance defeat = Audio::CreateInstance(kDefeat);
  engine::EventInstance wind = Audio::CreateInstance(kWind);
  theme.Start();
  defeat.Start();
  wind.Start();
  defeat.Release();
  framesUntilSilent();
  engine::EventInstance again = Audio::CreateInstance(kDefeat);
  EXPECT_EQ(again.id(), defeat.id());  // the lowest free slot
  EXPECT_FALSE(defeat.IsValid());
  again.Start();
  app->Step(kDt);
  const auto voices = Audio::Voices();  // oldest first, whatever their slots
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_EQ(voices[0].path, kTheme);
  EXPECT_EQ(voices[1].path, kWind);
  EXPECT_EQ(voices[2].path, kDefeat);
  EXPECT_EQ(again.GetPlaybackState(), PlaybackState::Playing);
  EXPECT_EQ(Audio::PlayingCount(), 3);
}

// Pausing a bus is a state, not a count: pausing it twice is undone by one unpause, unpausing an
// unpaused bus does nothing, and a reload of the banks unpauses every bus.
TEST_F(AudioTest, BusPauseIsAStateNotACount) {
  engine::Bus sfx = Audio::GetBus("bus:/SFX");
  const struct {
    const char* steps;  // P pauses bus:/SFX, U unpauses it, R reloads the banks
    bool held;
  } cases[] = {
      {"P", true}, {"PP", true}, {"PPU", false}, {"UUP", true}, {"PUUP", true}, {"PR", false}, {"PRP", true},
  };
  for (const auto& c : cases) {
    engine::EventInstance defeat = Audio::CreateInstance(kDefeat);
    defeat.Start();
    for (const char* step = c.steps; *step; ++step) {
      if (*step == 'P') sfx.SetPaused(true);
      if (*step == 'U') sfx.SetPaused(false);
      if (*step == 'R') {
        Audio::ReloadBanks();  // stops what plays
        defeat = Audio::CreateInstance(kDefeat);
        defeat.Start();
      }
    }
    Step(1.0f);  // four times the sound's length
    EXPECT_EQ(defeat.GetPlaybackState(), c.held ? PlaybackState::Playing : PlaybackState::Stopped) << c.steps;
    EXPECT_EQ(sfx.GetPaused(), c.held) << c.steps;
    sfx.SetPaused(false);
    Audio::GetBus("bus:/").StopAllEvents(StopMode::Immediate);
    defeat.Release();
    Step(kDt);
  }
}

// A headless simulation asks for no device, and its sounds still take their time and go.
TEST_F(AudioTest, HeadlessSimulationPlaysSilentlyOnTheSameClock) {
  Start(std::string(SHARDLANE_FIXTURES_DIR) + "/audio", /*drawFrames=*/false);
  Audio::PlayOneShot(kDefeat, {1, 2, 3});
  engine::EventInstance music = Audio::CreateInstance(kTheme);
  music.Start();
  Step(kDt);
  EXPECT_FALSE(Audio::deviceOpen());
  EXPECT_EQ(Audio::PlayingCount(kDefeat), 1);
  EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Playing);
  Step(0.3f);  // the one-shot is 0.25 s long
  EXPECT_EQ(Audio::PlayingCount(kDefeat), 0);
  music.Stop(StopMode::AllowFadeOut);
  Step(0.5f);
  EXPECT_NEAR(music.EffectiveVolume(), 0.5f, 0.02f);  // half of the bank's 1 s fade
  EXPECT_EQ(Count(engine::LogType::Log, "a headless simulation; playing silently"), 1);
}

TEST_F(AudioTest, BusVolumesMultiplyAlongThePathAndBusesPauseAndStop) {
  engine::EventInstance defeat = Audio::CreateInstance(kDefeat);
  engine::EventInstance wind = Audio::CreateInstance(kWind);
  defeat.Start();
  wind.Start();
  Step(kDt);
  struct Case {
    float master, sfx, ui, ambience, instance;
    float defeat, wind;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 1, 0.8f, 0.5f},       {0.5f, 1, 1, 1, 1, 0.4f, 0.25f},  // the master scales everything
      {1, 0.5f, 0.5f, 1, 1, 0.2f, 0.5f},  // bus:/SFX and bus:/SFX/ui both lie on the defeat's path
      {1, 1, 1, 0, 1, 0.8f, 0.0f},       {0.5f, 0.5f, 1, 0.5f, 0.5f, 0.1f, 0.125f},  // and the instance's own volume
  };
  for (const Case& c : cases) {
    Audio::GetBus("bus:/").SetVolume(c.master);
    Audio::GetBus("bus:/SFX").SetVolume(c.sfx);
    Audio::GetBus("bus:/SFX/ui").SetVolume(c.ui);
    Audio::GetBus("bus:/Ambience").SetVolume(c.ambience);
    defeat.SetVolume(c.instance);
    EXPECT_NEAR(defeat.EffectiveVolume(), c.defeat, 1e-5f) << c.master << " " << c.sfx << " " << c.ui;
    EXPECT_NEAR(wind.EffectiveVolume(), c.wind, 1e-5f) << c.master << " " << c.ambience;
  }
  EXPECT_FLOAT_EQ(Audio::GetBus("bus:/SFX").GetVolume(), 0.5f);

  // A paused bus holds its sounds where they are: the 0.25 s one-shot outlives its length.
  engine::Bus sfx = Audio::GetBus("bus:/SFX");
  sfx.SetPaused(true);
  Step(1.0f);
  EXPECT_EQ(defeat.GetPlaybackState(), PlaybackState::Playing);
  EXPECT_TRUE(Audio::Voices()[0].paused);
  EXPECT_FALSE(Audio::Voices()[1].paused);
  sfx.SetPaused(false);

  sfx.StopAllEvents(StopMode::Immediate);
  EXPECT_EQ(defeat.GetPlaybackState(), PlaybackState::Stopped);
  EXPECT_EQ(wind.GetPlaybackState(), PlaybackState::Playing);
  Audio::GetBus("bus:/").StopAllEvents(StopMode::Immediate);
  EXPECT_EQ(wind.GetPlaybackState(), PlaybackState::Stopped);
}

TEST_F(AudioTest, SnapshotIsActiveWhilePlayingAndScalesItsBuses) {
  engine::EventInstance music = Audio::CreateInstance(kTheme);
  music.Start();
  Step(kDt);
  engine::EventInstance paused = Audio::CreateInstance("snapshot:/paused");
  EXPECT_FALSE(Audio::IsSnapshotActive("snapshot:/paused"));
  paused.Start();
  EXPECT_TRUE(Audio::IsSnapshotActive("snapshot:/paused"));
  Step(1.0f);  // a snapshot has no end of its own
  EXPECT_TRUE(Audio::IsSnapshotActive("snapshot:/paused"));
  engine::EventInstance defeat = Audio::CreateInstance(kDefeat);
  defeat.Start();
  EXPECT_NEAR(defeat.EffectiveVolume(), 0.4f, 1e-5f);  // 0.8, halved under bus:/SFX
  EXPECT_NEAR(music.EffectiveVolume(), 1.0f, 1e-5f);   // not under bus:/SFX
  EXPECT_NEAR(Audio::GetBus("bus:/SFX/ui").EffectiveVolume(), 0.5f, 1e-5f);

  paused.Stop(StopMode::Immediate);
  paused.Release();
  EXPECT_FALSE(Audio::IsSnapshotActive("snapshot:/paused"));
  EXPECT_NEAR(defeat.EffectiveVolume(), 0.8f, 1e-5f);
}

TEST_F(AudioTest, ResetOfStaticsStopsEverythingAndHooksInOnce) {
  engine::EventInstance old = Audio::CreateInstance(kTheme);
  old.Start();
  Audio::SetGlobalParameter("day_night_cycle", 1);
  Step(kDt);
  app->ResetStatics();
  EXPECT_FALSE(old.IsValid());
  EXPECT_TRUE(Audio::Voices().empty());
  EXPECT_FLOAT_EQ(Audio::GetGlobalParameter("day_night_cycle"), 0.5f);  // read from the bank again

  engine::EventInstance music = Audio::CreateInstance(kTheme);
  music.Start();
  Step(kDt);
  music.Stop();
  Step(0.5f);
  EXPECT_NEAR(music.EffectiveVolume(), 0.5f, 0.02f);  // the 1 s fade runs at the frame's pace
}

TEST_F(AudioTest, GlobalParametersStartFromTheBank) {
  EXPECT_FLOAT_EQ(Audio::GetGlobalParameter("day_night_cycle"), 0.5f);
  EXPECT_FLOAT_EQ(Audio::GetGlobalParameter("village_lpf"), 0.0f);
  Audio::SetGlobalParameter("village_lpf", 1.0f);
  Audio::SetGlobalParameter("day_night_cycle", 0.66f);
  EXPECT_FLOAT_EQ(Audio::GetGlobalParameter("village_lpf"), 1.0f);
  EXPECT_FLOAT_EQ(Audio::GetGlobalParameter("day_night_cycle"), 0.66f);
}

TEST_F(AudioTest, UnknownPathsWarnAndAnswerHandlesThatDoNothing) {
  engine::EventInstance none = Audio::CreateInstance("event:/SFX/nowhere");
  EXPECT_EQ(Count(engine::LogType::Warning, "\"event:/SFX/nowhere\""), 1);
  EXPECT_FALSE(none.IsValid());
  none.Start();
  none.SetParameter("x", 1);
  none.Stop();
  none.Release();
  EXPECT_EQ(none.GetPlaybackState(), PlaybackState::Stopped);
  EXPECT_EQ(none.GetPath(), "");

  Audio::PlayOneShot("event:/SFX/nowhere/either");
  EXPECT_EQ(Count(engine::LogType::Warning, "\"event:/SFX/nowhere/either\""), 1);
  engine::Bus bus = Audio::GetBus("bus:/Voices");
  EXPECT_EQ(Count(engine::LogType::Warning, "\"bus:/Voices\""), 1);
  EXPECT_FALSE(bus.IsValid());
  bus.SetVolume(0.5f);
  bus.StopAllEvents();
  EXPECT_TRUE(Audio::Voices().empty());
  Step(kDt);
  EXPECT_EQ(Count(engine::LogType::Error, ""), 0);
}

// Paths of one length that differ only in their first bytes (the lookup hashes a long path from
// its length, middle and end) are still told apart, and one the bank lacks is still unknown.
TEST_F(AudioTest, PathsAlikeButForTheirStartAreEachTheirOwnEvent) {
  fs::path content = dir / "content";
  fs::create_directories(content / "Audio");
  fs::copy_file(std::string(SHARDLANE_FIXTURES_DIR) + "/audio/Audio/blip.wav", content / "Audio/blip.wav");
  std::ofstream(content / "Audio/banks.json") << R"({"events": [
    {"path": "event:/a/common/long/tail", "file": "Audio/blip.wav", "volume": 0.25},
    {"path": "event:/b/common/long/tail", "file": "Audio/blip.wav", "volume": 0.5, "bus": "bus:/Music"}
  ]})";
  Start(content.string());
  // clang-format off
  const struct { const char* path; float volume; const char* bus; } known[] = {
      {"event:/a/common/long/tail", 0.25f, "bus:/SFX"},
      {"event:/b/common/long/tail", 0.5f, "bus:/Music"},
  };
  // clang-format on
  for (const auto& k : known) {
    engine::EventInstance in = Audio::CreateInstance(k.path);
    ASSERT_TRUE(in.IsValid()) << k.path;
    EXPECT_EQ(in.GetPath(), k.path);
    in.Start();
    EXPECT_FLOAT_EQ(in.EffectiveVolume(), k.volume) << k.path;
    in.Stop(StopMode::Immediate);
    in.Release();
  }
  EXPECT_FALSE(Audio::HasEvent("event:/c/common/long/tail"));
  Audio::PlayOneShot("event:/c/common/long/tail");
  EXPECT_EQ(Count(engine::LogType::Warning, "\"event:/c/common/long/tail\""), 1);
  EXPECT_TRUE(Audio::Voices().empty());
}

TEST_F(AudioTest, BadBankEntriesAreReportedAndTheRestLoads) {
  fs::path content = dir / "content";
  fs::create_directories(content / "Audio");
  fs::copy_file(std::string(SHARDLANE_FIXTURES_DIR) + "/audio/Audio/blip.wav", content / "Audio/blip.wav");
  std::ofstream(content / "Audio/banks.json") << R"({"events": [
    {"file": "Audio/blip.wav"},
    {"path": "sound:/x", "file": "Audio/blip.wav"},
    {"path": "event:/a", "file": "Audio/missing.wav"},
    {"path": "event:/b", "file": "Audio/blip.wav", "bus": "SFX", "volume": -1},
    {"path": "event:/b", "file": "Audio/blip.wav"},
    {"path": "event:/c", "file": "Audio/blip.wav", "loop": "yes"},
    {"path": "event:/d", "file": "../../../../../../etc/passwd"},
    {"path": "event:/e", "file": "Audio/linked.wav"}
  ]})";
  // A file of the content folder that leads out of it is no more a sound of the bank.
  fs::create_symlink(std::string(SHARDLANE_FIXTURES_DIR) + "/audio/Audio/blip.wav", content / "Audio/linked.wav");
  Start(content.string());
  EXPECT_TRUE(Audio::HasEvent("event:/a"));  // plays silently
  EXPECT_TRUE(Audio::HasEvent("event:/b"));
  EXPECT_TRUE(Audio::HasEvent("event:/c"));
  EXPECT_FALSE(Audio::HasEvent("sound:/x"));
  const struct {
    const char* field;
  } faults[] = {
      {"events[0].path"}, {"events[1].path"}, {"events[2].file"}, {"events[3].bus"},  {"events[3].volume"},
      {"events[4].path"}, {"events[5].loop"}, {"events[6].file"}, {"events[7].file"},
  };
  for (auto& f : faults)
    EXPECT_EQ(Count(engine::LogType::Error, std::string("Audio/banks.json: ") + f.field), 1) << f.field;
  EXPECT_EQ(Count(engine::LogType::Error, "\"../../../../../../etc/passwd\" climbs out of the content folder"), 1);
  EXPECT_EQ(Count(engine::LogType::Error, "\"Audio/linked.wav\" leads out of the content folder"), 1);
  EXPECT_TRUE(Audio::HasEvent("event:/d"));  // plays silently
  engine::EventInstance b = Audio::CreateInstance("event:/b");
  EXPECT_FLOAT_EQ(b.EffectiveVolume(), 0.0f);
  b.Start();
  EXPECT_FLOAT_EQ(b.EffectiveVolume(), 1.0f);  // the bad values fell back to bus:/SFX and volume 1
  EXPECT_EQ(Audio::Voices()[0].bus, "bus:/SFX");

  // The next application reads the same bank again (its parse kept for the process): the same
  // events, and every fault reported again.
  log.clear();
  Start(content.string());
  EXPECT_TRUE(Audio::HasEvent("event:/b"));
  EXPECT_FALSE(Audio::HasEvent("sound:/x"));
  for (auto& f : faults)
    EXPECT_EQ(Count(engine::LogType::Error, std::string("Audio/banks.json: ") + f.field), 1) << f.field;

  // Malformed text is one error naming the file; every event is then unknown.
  std::ofstream(content / "Audio/banks.json") << "{\"events\": [";
  log.clear();
  Start(content.string());
  EXPECT_FALSE(Audio::HasEvent("event:/b"));
  EXPECT_EQ(Count(engine::LogType::Error, "Audio/banks.json"), 1);

  // No description at all is a warning.
  fs::remove(content / "Audio/banks.json");
  log.clear();
  Start(content.string());
  EXPECT_FALSE(Audio::HasEvent("event:/b"));
  EXPECT_EQ(Count(engine::LogType::Warning, "no bank description"), 1);
}

}  // namespace

namespace {

// A sound file given for an event that lies outside the content folder is said once, when it is
// given; the event then plays silently, and no play says it again.
TEST_F(AudioTest, AFileOutsideTheContentIsSaidOnceForItsEvent) {
  Audio::SetEventFile("event:/SFX/ui/combat/ui_defeat", "../outside.wav");
  for (int i = 0; i < 5; ++i) {
    Audio::PlayOneShot("event:/SFX/ui/combat/ui_defeat", {});
    Step(0.1f);
  }
  EXPECT_EQ(Count(engine::LogType::Error, "sound file \"../outside.wav\" climbs out of the content folder"), 1);
  EXPECT_EQ(Count(engine::LogType::Error, ""), 1);
}

}  // namespace
