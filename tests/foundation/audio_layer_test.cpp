/*
 * Drives music, ambience, snapshots and global parameters against a sound bank generated for the
 * test. A track resolves to a path through the written asset lists, and the path to an event in
 * the bank, so both are built from the same names. Plays and stops are followed by application
 * steps that let the engine audio catch up. Results are read from two sides, the manager's live
 * lists and the engine's voices on a bus.
 */
#include <algorithm>

#include "assets_test_support.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "foundation/audio/audio_manager.h"

namespace {

using engine::Audio;

// Every music and ambience path the layer can start, as silent looping events.
class AudioLayerTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The manager keeps its instance and live lists in statics, which would otherwise carry over
    // from the previous test in the same process.
    AudioManager::ResetStatics();
    RegisterAudioLayer();
    std::string events;
    // Puts a comma before every event but the first, since the pieces are joined into one JSON
    // array.
    auto add = [&](const std::string& path, const std::string& bus) {
      events += std::string(events.empty() ? "" : ",") + R"({"path": ")" + path + R"(", "loop": true, "bus": ")" + bus +
                R"("})";
    };
    // Both objects are left without their closing brace so that the loops can append fields; the
    // brace is added when they are written.
    std::string music = R"({"type": "MusicAsset")", sfx = R"({"type": "SFXAsset")";
    for (auto n : {"MainMenu", "VaviruMap", "VaviruBattle", "VaviruBattle_Boss", "UzirMap", "UzirBattle",
                   "UzirBattle_Boss", "EveriaMap", "EveriaBattle", "EveriaBattle_Boss", "BossMap", "BossBattle",
                   "ScorchedLandsMap", "ScorchedLandsBattle", "ScorchedLandsBattle_Boss", "Village"}) {
      // The same path goes into the bank and into the asset; if the two differed, the track would
      // play nothing.
      add(std::string("event:/Music/") + n, "bus:/Music");
      music += std::string(R"(, ")") + n + R"(": "event:/Music/)" + n + "\"";
    }
    for (auto n :
         {"amb_vaviru", "amb_uzir", "amb_everia", "amb_scorchedLands", "amb_boss", "amb_village", "amb_shop",
          "amb_combat_vaviru", "amb_combat_uzir", "amb_combat_everia", "amb_combat_scorchedLands", "amb_combat_boss"}) {
      add(std::string("event:/Ambience/") + n, "bus:/Ambience");
      sfx += std::string(R"(, ")") + n + R"(": "event:/Ambience/)" + n + "\"";
    }
    // The leading comma is valid because the loops above have already added events.
    events += R"(, {"path": "snapshot:/paused", "buses": {"bus:/SFX": 0.5}})";
    auto bank = dir / "content" / "Audio" / "banks.json";
    std::filesystem::create_directories(bank.parent_path());
    // The temporary stream closes at the end of this statement, so the bank is complete before
    // anything is played.
    std::ofstream(bank) << R"({"events": [)" << events << "]}";
    Write("Audio/Music Tracks", music + "}");
    // This entry has a path but no event in the bank, while amb_city gets no path at all; the
    // stacking test uses both.
    Write("Audio/SFX List", sfx + R"(, "amb_inn": "event:/Ambience/not_in_the_bank"})");
    Write("AudioManager",
          R"({"type": "AudioManagerAsset", "_musicTracks": "Audio/Music Tracks", "_sfxList": "Audio/SFX List"})");
  }
  // Fixed steps of a thirtieth of a second keep the timing the same on each run.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app->Step(1.0f / 30.0f);
  }
  // Paths of the instances of a live list.
  static std::vector<std::string> Paths(const std::vector<engine::EventInstance>& list) {
    std::vector<std::string> out;
    for (auto& i : list) out.push_back(i.GetPath());
    return out;
  }
  // What the engine audio is playing (starting, playing or fading out) on a bus.
  static std::vector<std::string> Playing(const std::string& bus) {
    std::vector<std::string> out;
    for (auto& v : Audio::Voices())
      if (v.bus == bus && (v.state == engine::PlaybackState::Playing || v.state == engine::PlaybackState::Starting))
        out.push_back(v.path);
    return out;
  }
};

TEST_F(AudioLayerTest, PlayingMusicReplacesTheTrack) {
  Music::Play(MusicTracks::VaviruMap);
  // The second track is started before any step, so replacing has to work even on a track that has
  // had no time to start.
  Music::Play(MusicTracks::UzirMap);
  Step(3);
  EXPECT_EQ(Paths(AudioManager::LiveMusicEvents()), std::vector<std::string>{"event:/Music/UzirMap"});
  EXPECT_EQ(Playing("bus:/Music"), std::vector<std::string>{"event:/Music/UzirMap"});
  EXPECT_EQ(AudioManager::Instance()->_trackName, "event:/Music/UzirMap");
  // A value without a track in the asset gives an empty path.
  EXPECT_EQ(AudioManager::Instance()->_musicTracks->GetTrack(static_cast<MusicTracks>(20)), "");
  Music::Stop(MusicTracks::VaviruMap);  // not live: nothing changes
  EXPECT_EQ(AudioManager::LiveMusicEvents().size(), 1u);
  // The parameter goes to the live instance of that track and is read back from the same instance.
  Music::SetLocalParameter(MusicTracks::UzirMap, "intensity", 0.75f);
  EXPECT_FLOAT_EQ(AudioManager::LiveMusicEvents()[0].GetParameter("intensity"), 0.75f);
  Music::StopAll();
  Step(3);
  EXPECT_TRUE(AudioManager::LiveMusicEvents().empty());
  EXPECT_TRUE(Playing("bus:/Music").empty());
}

TEST_F(AudioLayerTest, AmbiencesStackAndStopByPath) {
  SFX::Play(SFXList::amb_village);
  SFX::Play(SFXList::amb_shop);
  SFX::Play(SFXList::amb_shop);
  Step(2);
  // Unlike music, ambiences add up: one village and two shop instances, the same event twice
  // included.
  EXPECT_EQ(AudioManager::LiveEvents().size(), 3u);
  SFX::Stop(SFXList::amb_village);
  Step(2);
  EXPECT_EQ(Playing("bus:/Ambience"),
            (std::vector<std::string>{"event:/Ambience/amb_shop", "event:/Ambience/amb_shop"}));
  SFX::Stop(SFXList::amb_shop);  // one stop ends both instances of the track
  SFX::Stop(SFXList::amb_city);  // no path authored: nothing happens
  Step(2);
  EXPECT_TRUE(AudioManager::LiveEvents().empty());
  EXPECT_TRUE(Playing("bus:/Ambience").empty());

  SFX::Play(SFXList::amb_inn);  // a path the middleware does not know plays nothing
  EXPECT_TRUE(AudioManager::LiveEvents().empty());
}

TEST_F(AudioLayerTest, SnapshotsAndGlobalParameters) {
  Snapshots::Play("snapshot:/paused");
  // The step gives the engine time to apply the snapshot before it is asked about.
  Step();
  EXPECT_TRUE(Audio::IsSnapshotActive("snapshot:/paused"));
  EXPECT_EQ(AudioManager::LiveSnapshots().size(), 1u);
  Snapshots::Stop("snapshot:/paused");
  Step();
  EXPECT_FALSE(Audio::IsSnapshotActive("snapshot:/paused"));
  EXPECT_TRUE(AudioManager::LiveSnapshots().empty());
  Parameters::SetGlobalParams("village_lpf", 0);
  EXPECT_FLOAT_EQ(Audio::GetGlobalParameter("village_lpf"), 0.0f);
  Parameters::SetGlobalParams("village_lpf", 1);
  EXPECT_FLOAT_EQ(Audio::GetGlobalParameter("village_lpf"), 1.0f);
}

TEST_F(AudioLayerTest, ProvinceSwitchPicksMusicAndAmbience) {
  struct Case {
    std::string prov;
    bool boss, combat;
    std::string music, ambience;
  };
  // The boss flag selects the _Boss battle track but leaves the ambience alone: a Vaviru boss
  // fight plays VaviruBattle_Boss over the same amb_combat_vaviru as a normal one would.
  const Case cases[] = {
      {"Vaviru", false, false, "VaviruMap", "amb_vaviru"},
      {"Vaviru", true, true, "VaviruBattle_Boss", "amb_combat_vaviru"},
      {"Uzir", false, true, "UzirBattle", "amb_combat_uzir"},
      {"Everia", false, false, "EveriaMap", "amb_everia"},
      {"ScorchedLands", true, true, "ScorchedLandsBattle_Boss", "amb_combat_scorchedLands"},
      {"Boss", true, false, "BossMap", "amb_boss"},
      {"Boss", true, true, "BossBattle", "amb_combat_boss"},  // no boss variant in the final province
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prov + (c.combat ? " combat" : " map"));
    // A stray ambience is started in each round, so the switcher has to clear it: exactly one
    // ambience may be left. The cases share one manager, so each must also replace what the case
    // before it started.
    SFX::Play(SFXList::amb_shop);
    Music::MusicSwitcher(c.prov, c.boss, c.combat);
    Step(2);
    EXPECT_EQ(Playing("bus:/Music"), std::vector<std::string>{"event:/Music/" + c.music});
    EXPECT_EQ(Playing("bus:/Ambience"), std::vector<std::string>{"event:/Ambience/" + c.ambience});
  }
}

TEST_F(AudioLayerTest, UnknownProvinceDrawsOneRandomBattleTrack) {
  // Records the generator's state after exactly one draw, then seeds it again and runs the
  // switcher. Equal states mean the switcher drew once; an extra draw would shift every later
  // number of a seeded sequence.
  engine::Random::InitState(42);
  engine::Random::Range(0, 4);
  auto afterOneDraw = engine::Random::state();
  engine::Random::InitState(42);
  Music::MusicSwitcher("", false, false);
  auto after = engine::Random::state();
  EXPECT_EQ(after.s0, afterOneDraw.s0);
  EXPECT_EQ(after.s3, afterOneDraw.s3);
  Step(2);
  auto music = Playing("bus:/Music");
  ASSERT_EQ(music.size(), 1u);
  // The track itself is left open; it only has to be one of these four battle tracks.
  const std::vector<std::string> battles{"event:/Music/VaviruBattle", "event:/Music/UzirBattle",
                                         "event:/Music/EveriaBattle", "event:/Music/ScorchedLandsBattle"};
  EXPECT_NE(std::find(battles.begin(), battles.end(), music[0]), battles.end()) << music[0];
  EXPECT_EQ(Playing("bus:/Ambience"), std::vector<std::string>{"event:/Ambience/amb_boss"});
}

TEST_F(AudioLayerTest, ADestroyedManagerIsNotMadeAgain) {
  AudioManager* m = AudioManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(AudioManager::Instance(), m);
  engine::Destroy(m->gameObject());
  // The step lets the destruction take effect before the instance is asked for again.
  Step();
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  // With the manager gone, a play request is dropped without bringing a new one to life.
  Music::Play(MusicTracks::MainMenu);
  Step();
  EXPECT_TRUE(AudioManager::LiveMusicEvents().empty());
  EXPECT_TRUE(Playing("bus:/Music").empty());
}

}  // namespace
