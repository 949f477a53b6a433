/*
 * Starts and stops long-running sounds by turning a track enum into an event path and the path
 * into an engine instance. Each started instance joins the live list of its group, and stopping or
 * changing a sound means finding its path in that list. The lists sit in one static block outside
 * the manager component, so they outlast it; the manager supplies the track assets and remembers
 * the latest start. Music replaces what was playing, while ambiences and snapshots can overlap.
 * Calls that look up the manager swallow standard exceptions, so a failed lookup or start leaves
 * silence.
 */
#include "foundation/audio/audio_manager.h"

#include <exception>

#include "engine/core/application.h"
#include "engine/core/json_reader.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

// clang-format off
namespace {

// These are the JSON field names, picked by index, so their order must be that of MusicTracks:
// index 4 is VaviruBattle_Boss, whose enum value is 4.
constexpr const char* kMusicNames[] = {
    "MainMenu", "WorldMap", "VaviruMap", "VaviruBattle", "VaviruBattle_Boss", "UzirMap", "UzirBattle",
    "UzirBattle_Boss", "EveriaMap", "EveriaBattle", "EveriaBattle_Boss", "BossMap", "BossBattle",
    "ScorchedLandsMap", "ScorchedLandsBattle", "ScorchedLandsBattle_Boss", "Village", "Stinger_BattleDefeat",
    "Stinger_BattleVictory", "Amb_menu"};
// clang-format on
constexpr const char* kSfxNames[] = {
    "amb_menu",          "amb_overworld",     "amb_vaviru",        "amb_uzir",
    "amb_scorchedLands", "amb_everia",        "amb_boss",          "amb_travellingMerchant",
    "amb_village",       "amb_city",          "amb_shop",          "amb_inn",
    "amb_forge",         "amb_combat_vaviru", "amb_combat_uzir",   "amb_combat_scorchedLands",
    "amb_combat_everia", "amb_combat_boss",   "ui_loot_chest_loop"};

struct AudioStatics {
  engine::Ref<AudioManager> instance;
  const AudioManager* live = nullptr;  // the manager instance names, to know it again while it is destroyed
  // Set when the manager in use is destroyed. It keeps a late sound call from building a new
  // manager, until ResetStatics clears it.
  bool isDestroyed = false;
  std::vector<engine::EventInstance> music, events, snapshots;
};

AudioStatics& S() {
  static AudioStatics s;
  static bool hooked = false;
  if (!hooked) {
    // Set before the hook is added, so S() registers the hook a single time even if it is entered
    // again meanwhile.
    hooked = true;
    engine::Application::AddResetHook([] { AudioManager::ResetStatics(); });
  }
  return s;
}

std::string PathAt(const std::vector<std::string>& paths, int index) {
  // An index outside the list gives an empty path, which StartInstance and SetParam treat as
  // nothing to do. With 19 paths, index 18 is the last that can name one.
  return index >= 0 && index < static_cast<int>(paths.size()) ? paths[index] : std::string();
}

// Stopping an instance: stop it, release it, forget its handle and take it off its live list.
void StopAt(std::vector<engine::EventInstance>& list, std::size_t i, engine::StopMode mode) {
  engine::EventInstance inst = list[i];
  inst.Stop(mode);
  inst.Release();
  // Later entries move down one place, which is why StopMatching walks from the end.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// Stops every live instance of a path (every one when path is null), last started first.
void StopMatching(std::vector<engine::EventInstance>& list, const std::string* path, engine::StopMode mode) {
  // Counts down so that an erase moves only entries already visited. With matches at 1 and 2 in a
  // list of three, 2 goes first and 1 still names the right entry; counting up would skip one. An
  // empty list never enters the body.
  for (std::size_t i = list.size(); i-- > 0;)
    if (!path || list[i].GetPath() == *path) StopAt(list, i, mode);
}

// Creates and starts an instance of path; false (nothing kept) for an empty or unknown path.
bool StartInstance(const std::string& path, engine::EventInstance& out, std::vector<engine::EventInstance>& live) {
  if (path.empty()) return false;
  engine::EventInstance inst = engine::Audio::CreateInstance(path);
  // Leaves out and the live list untouched, so the caller keeps the handle of its earlier start.
  if (!inst.IsValid()) return false;
  inst.Start();
  // The caller and the live list each hold a handle to the same instance. Stopping goes through
  // the list and does not reset the caller's copy.
  out = inst;
  live.push_back(inst);
  return true;
}

void SetParam(std::vector<engine::EventInstance>& list, const std::string& path, const std::string& name, float value) {
  if (path.empty()) return;
  // Reaches every live instance of the path. Nothing is remembered, so a value set before the
  // sound starts has no effect on it.
  for (auto& inst : list)
    if (inst.GetPath() == path) inst.SetParameter(name, value);
}

}  // namespace

// ---- track assets ----

void MusicAsset::Read(engine::JsonReader& r) {
  // The loop is bounded by paths, not by the names: both must keep 20 entries, or a longer paths
  // would read beyond the name array.
  for (int i = 0; i < static_cast<int>(paths.size()); ++i) r.Read(kMusicNames[i], paths[i]);
}

std::string MusicAsset::GetTrack(MusicTracks track) const { return PathAt(paths, static_cast<int>(track)); }

void SFXAsset::Read(engine::JsonReader& r) {
  // Same pairing as for music: 19 slots, 19 names, in the order of SFXList.
  for (int i = 0; i < static_cast<int>(paths.size()); ++i) r.Read(kSfxNames[i], paths[i]);
}

std::string SFXAsset::GetSFX(SFXList track) const { return PathAt(paths, static_cast<int>(track)); }

void AudioManagerAsset::Read(engine::JsonReader& r) {
  r.Require("_musicTracks", _musicTracks);
  r.Require("_sfxList", _sfxList);
}

// ---- manager ----

AudioManager* AudioManager::Instance() {
  auto& s = S();
  // Once the manager is gone, callers get null and must check for it. If the template yields no
  // object the flag stays clear, so the next call tries again.
  if (!s.instance && !s.isDestroyed) {
    engine::GameObject* go = engine::Instantiate("AudioManager");
    if (go) {
      s.instance = go->GetComponent<AudioManager>();
      s.live = s.instance.get();
      engine::DontDestroyOnLoad(go);
    }
  }
  return s.instance.get();
}

void AudioManager::OnDestroy() {
  auto& s = S();
  // Only the manager in use may mark the layer as destroyed; the end of any other AudioManager
  // component changes nothing. The live lists stay, so StopAll can still stop what is playing.
  if (s.live == this) {
    s.isDestroyed = true;
    s.instance = nullptr;
    s.live = nullptr;
  }
}

std::vector<engine::EventInstance>& AudioManager::LiveMusicEvents() { return S().music; }
std::vector<engine::EventInstance>& AudioManager::LiveEvents() { return S().events; }
std::vector<engine::EventInstance>& AudioManager::LiveSnapshots() { return S().snapshots; }

void AudioManager::ResetStatics() {
  auto& s = S();
  s.instance = nullptr;
  s.live = nullptr;
  s.isDestroyed = false;
  // Drops the handles without stopping the instances; after this, StopAll can no longer reach
  // them.
  s.music.clear();
  s.events.clear();
  s.snapshots.clear();
}

// ---- music ----

void Music::Play(MusicTracks track) {
  // Runs before the manager and path are looked up, so the old music fades out even when the new
  // track turns out to have no path.
  StopAll();
  try {
    AudioManager* m = AudioManager::Instance();
    if (!m || !m->_musicTracks) return;
    m->_trackName = m->_musicTracks->GetTrack(track);
    StartInstance(m->_trackName, m->_musicEvent, AudioManager::LiveMusicEvents());
  } catch (const std::exception&) {
    // Audio never stops the game: no music plays.
  }
}

void Music::Stop(MusicTracks track) {
  try {
    AudioManager* m = AudioManager::Instance();
    if (!m || !m->_musicTracks) return;
    // Live instances are known by path, not by track, so two tracks authored with the same path
    // stop together.
    const std::string path = m->_musicTracks->GetTrack(track);
    StopMatching(AudioManager::LiveMusicEvents(), &path, engine::StopMode::AllowFadeOut);
  } catch (const std::exception&) {
  }
}

void Music::StopAll() { StopMatching(AudioManager::LiveMusicEvents(), nullptr, engine::StopMode::AllowFadeOut); }

void Music::SetLocalParameter(MusicTracks track, const std::string& paramName, float value) {
  try {
    AudioManager* m = AudioManager::Instance();
    if (!m || !m->_musicTracks) return;
    SetParam(AudioManager::LiveMusicEvents(), m->_musicTracks->GetTrack(track), paramName, value);
  } catch (const std::exception&) {
  }
}

void Music::MusicSwitcher(const std::string& prov, bool isBossMusic, bool combat) {
  StopAll();
  // Needed because SFX::Play does not stop earlier ambiences: without it, those of the previous
  // place would keep sounding under the new one.
  SFX::StopAll();
  struct Province {
    const char* name;
    MusicTracks map, battle, boss;
    SFXList ambience, combatAmbience;
  };
  // One row per province that has its own boss track; "Boss" is handled separately below.
  static const Province kProvinces[] = {
      {"Vaviru", MusicTracks::VaviruMap, MusicTracks::VaviruBattle, MusicTracks::VaviruBattle_Boss, SFXList::amb_vaviru,
       SFXList::amb_combat_vaviru},
      {"Uzir", MusicTracks::UzirMap, MusicTracks::UzirBattle, MusicTracks::UzirBattle_Boss, SFXList::amb_uzir,
       SFXList::amb_combat_uzir},
      {"Everia", MusicTracks::EveriaMap, MusicTracks::EveriaBattle, MusicTracks::EveriaBattle_Boss, SFXList::amb_everia,
       SFXList::amb_combat_everia},
      {"ScorchedLands", MusicTracks::ScorchedLandsMap, MusicTracks::ScorchedLandsBattle,
       MusicTracks::ScorchedLandsBattle_Boss, SFXList::amb_scorchedLands, SFXList::amb_combat_scorchedLands},
  };
  for (const auto& p : kProvinces) {
    // The match is exact, including case; a misspelt name ends in the random choice at the bottom.
    if (prov != p.name) continue;
    if (!combat) {
      Play(p.map);
      SFX::Play(p.ambience);
    } else {
      SFX::Play(p.combatAmbience);
      // The boss flag counts only in combat. "Uzir" with boss and combat both set gives
      // amb_combat_uzir and UzirBattle_Boss; with combat off it gives UzirMap and amb_uzir.
      Play(isBossMusic ? p.boss : p.battle);
    }
    return;
  }
  if (prov == "Boss") {
    // The final province has one battle track; the boss flag changes nothing there.
    SFX::Play(combat ? SFXList::amb_combat_boss : SFXList::amb_boss);
    Play(combat ? MusicTracks::BossBattle : MusicTracks::BossMap);
    return;
  }
  static const MusicTracks kBattles[] = {MusicTracks::VaviruBattle, MusicTracks::UzirBattle, MusicTracks::EveriaBattle,
                                         MusicTracks::ScorchedLandsBattle};
  // Reached for an unknown or empty province, where both flags are ignored and a battle track
  // plays even outside combat. The bounds follow the table's four entries, so they must change
  // along with it.
  Play(kBattles[engine::Random::Range(0, 4)]);
  SFX::Play(SFXList::amb_boss);
}

// ---- ambience ----

void SFX::Play(SFXList track) {
  try {
    AudioManager* m = AudioManager::Instance();
    if (!m || !m->_sfxList) return;
    m->_sfxTrackName = m->_sfxList->GetSFX(track);
    // Nothing is stopped first, so ambiences layer. Playing one track twice makes two live
    // instances; _sfxEvent holds the later one, and a single Stop ends both.
    StartInstance(m->_sfxTrackName, m->_sfxEvent, AudioManager::LiveEvents());
  } catch (const std::exception&) {
  }
}

void SFX::Stop(SFXList track) {
  try {
    AudioManager* m = AudioManager::Instance();
    if (!m || !m->_sfxList) return;
    const std::string path = m->_sfxList->GetSFX(track);
    StopMatching(AudioManager::LiveEvents(), &path, engine::StopMode::AllowFadeOut);
  } catch (const std::exception&) {
  }
}

void SFX::StopAll() { StopMatching(AudioManager::LiveEvents(), nullptr, engine::StopMode::AllowFadeOut); }

void SFX::SetLocalParameter(SFXList track, const std::string& paramName, float value) {
  try {
    AudioManager* m = AudioManager::Instance();
    if (!m || !m->_sfxList) return;
    SetParam(AudioManager::LiveEvents(), m->_sfxList->GetSFX(track), paramName, value);
  } catch (const std::exception&) {
  }
}

// ---- snapshots and parameters ----

void Snapshots::Play(const std::string& snapshotPath) {
  try {
    AudioManager* m = AudioManager::Instance();
    engine::EventInstance inst;
    // StartInstance comes first in the condition, so the snapshot starts and is listed even
    // without a manager; the manager only gets a copy of the handle.
    if (StartInstance(snapshotPath, inst, AudioManager::LiveSnapshots()) && m) m->_snapshot = inst;
  } catch (const std::exception&) {
  }
}

void Snapshots::Stop(const std::string& snapshotPath) {
  // Snapshots are cut at once, whereas music and ambience are allowed to fade out. No manager is
  // needed.
  StopMatching(AudioManager::LiveSnapshots(), &snapshotPath, engine::StopMode::Immediate);
}

void Parameters::SetGlobalParams(const std::string& paramName, float value) {
  engine::Audio::SetGlobalParameter(paramName, value);
}

// ---- registration ----

void RegisterAudioLayer() {
  engine::AssetTypes::Register("MusicAsset", [] { return std::make_unique<MusicAsset>(); });
  engine::AssetTypes::Register("SFXAsset", [] { return std::make_unique<SFXAsset>(); });
  engine::AssetTypes::Register("AudioManagerAsset", [] { return std::make_unique<AudioManagerAsset>(); });
  // The audio manager's object: the component with the two track assets the resource names.
  engine::Templates::Register("AudioManager", [] {
    auto* go = engine::GameObject::Create("AudioManager");
    auto* m = go->AddComponent<AudioManager>();
    // The setup resource only names the two track assets, which are then loaded by path. If it is
    // absent the manager still exists with null assets, and the music and ambience calls return
    // early.
    if (auto setup = engine::Resources::Load<AudioManagerAsset>("AudioManager")) {
      m->_musicTracks = engine::Resources::Load<MusicAsset>(setup->_musicTracks);
      m->_sfxList = engine::Resources::Load<SFXAsset>(setup->_sfxList);
    }
    return go;
  });
}
