#pragma once
// The game's long-running sounds: music tracks, ambiences (and one loop) and mixer snapshots, each
// group keeping the instances it started in a live list, plus the rule that picks the map or
// battle music and ambience of a province. One-shot effects are played on the engine audio
// directly by whoever needs them.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"

// clang-format off
enum class MusicTracks : int {
  MainMenu = 0, WorldMap = 1, VaviruMap = 2, VaviruBattle = 3, VaviruBattle_Boss = 4, UzirMap = 5, UzirBattle = 6,
  UzirBattle_Boss = 7, EveriaMap = 8, EveriaBattle = 9, EveriaBattle_Boss = 10, BossMap = 11, BossBattle = 12,
  ScorchedLandsMap = 13, ScorchedLandsBattle = 14, ScorchedLandsBattle_Boss = 15, Village = 16,
  Stinger_BattleDefeat = 17, Stinger_BattleVictory = 18, Amb_menu = 19
};
// clang-format on

// clang-format off
enum class SFXList : int {
  amb_menu = 0, amb_overworld = 1, amb_vaviru = 2, amb_uzir = 3, amb_scorchedLands = 4, amb_everia = 5, amb_boss = 6,
  amb_travellingMerchant = 7, amb_village = 8, amb_city = 9, amb_shop = 10, amb_inn = 11, amb_forge = 12,
  amb_combat_vaviru = 13, amb_combat_uzir = 14, amb_combat_scorchedLands = 15, amb_combat_everia = 16,
  amb_combat_boss = 17, ui_loot_chest_loop = 18
};
// clang-format on

// The event path of every music track, one field per track named like it.
class MusicAsset : public engine::Asset {
 public:
  std::vector<std::string> paths = std::vector<std::string>(20);
  void Read(engine::JsonReader& r) override;
  std::string GetTrack(MusicTracks track) const;
};

// The event path of every ambience, one field per entry named like it (empty by default).
class SFXAsset : public engine::Asset {
 public:
  std::vector<std::string> paths = std::vector<std::string>(19);
  void Read(engine::JsonReader& r) override;
  std::string GetSFX(SFXList track) const;
};

// The "AudioManager" resource: which track assets the audio manager plays from.
class AudioManagerAsset : public engine::Asset {
 public:
  std::string _musicTracks;  // resource path of the MusicAsset
  std::string _sfxList;      // resource path of the SFXAsset
  void Read(engine::JsonReader& r) override;
};

class AudioManager : public engine::Component {
 public:
  std::shared_ptr<MusicAsset> _musicTracks;
  std::shared_ptr<SFXAsset> _sfxList;
  std::string _trackName;
  std::string _sfxTrackName;
  engine::EventInstance _musicEvent, _sfxEvent, _snapshot;

  // The live audio manager, made from the "AudioManager" template on first use and kept across
  // scene loads; null once it has been destroyed (it is not made again).
  static AudioManager* Instance();

  static std::vector<engine::EventInstance>& LiveMusicEvents();
  static std::vector<engine::EventInstance>& LiveEvents();
  static std::vector<engine::EventInstance>& LiveSnapshots();

  // Forgets the manager and the live lists, for a fresh application.
  static void ResetStatics();

 protected:
  void OnDestroy() override;
};

class Music {
 public:
  static void Play(MusicTracks track);
  static void Stop(MusicTracks track);
  static void StopAll();
  static void SetLocalParameter(MusicTracks track, const std::string& paramName, float value);
  // Stops all music and ambience, then starts the music and ambience of a province ("Vaviru",
  // "Uzir", "Everia", "ScorchedLands", "Boss"; any other text, or none, picks a random battle track).
  static void MusicSwitcher(const std::string& prov, bool isBossMusic, bool combat);
};

class SFX {
 public:
  static void Play(SFXList track);
  static void Stop(SFXList track);
  static void StopAll();
  static void SetLocalParameter(SFXList track, const std::string& paramName, float value);
};

class Snapshots {
 public:
  static void Play(const std::string& snapshotPath);
  static void Stop(const std::string& snapshotPath);
};

class Parameters {
 public:
  static void SetGlobalParams(const std::string& paramName, float value);
};

// Registers the track asset types and the "AudioManager" template.
void RegisterAudioLayer();
