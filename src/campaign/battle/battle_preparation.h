#pragma once
// What the battle preparation and start ask of the screens, cameras, lights, audio and the
// histories around the battle. Each is installed by its owner when it starts; an unset answer
// does nothing (no fade, no music, no overlay, no dialogue, no history), so a battle without its
// screens still prepares and starts on the engine clock.

#include <functional>
#include <string>

enum class Province : int;

struct BattlePreparationLinks {
  // ---- the full-screen black image (FadeBlack) ----
  static std::function<void(float seconds)> FadeToBlack;
  static std::function<void(float seconds)> FadeToTransparent;

  // ---- cameras, lights and the battleground ----
  // The rest of the view swap the run manager's scene references do not cover: the menu bar's
  // battle mode and the map camera's scrolling and battle effects (true for the battle).
  static std::function<void(bool battle)> SwapCamerasAndLights;
  // The ambient light colour tween to the day colour over the seconds.
  static std::function<void(float seconds)> TweenAmbientLight;
  // The battle camera's animator: reset its triggers, then fire "GoToBattle" (true) or "Reset".
  static std::function<void(bool goToBattle)> BattleCameraTrigger;

  // ---- audio ----
  // Takes the music switch over from the audio layer's MusicSwitcher(name, boss, combat).
  static std::function<void(const std::string& name, bool boss, bool combat)> MusicSwitcher;

  // ---- menu bar and screens ----
  // Takes the turn overlay (SetTurnText: localization keys of the text and sub-text, seconds)
  // over from the battle HUD.
  static std::function<void(const std::string& text, const std::string& subText, float seconds)> SetTurnText;
  // The battle-objectives group of the menu bar: shown (with the shard-battle flag) or hidden.
  static std::function<void(bool show, bool shardBattle)> ToggleBattleObjectivesGroup;
  static std::function<void()> ShowCurrentBattleInfo;
  static std::function<void()> ResetHeroMiniShardFragments;
  // The menu bar's battle display: hero portraits, artifact icons and deck sizes on.
  static std::function<void()> ShowBattleMenuBar;
  // The hero-reordering window.
  static std::function<void(bool show)> ShowReorderHeroesWindow;

  // ---- run parts ----
  // Begins the coming battle's world event (WorldEvents::Begin).
  static std::function<void(int worldEvent)> BeginWorldEvent;
  // The battle dialogue checks (final boss, or a common battle).
  static std::function<void()> CheckForVekorBattleDialogue;
  static std::function<void()> CheckForBattleDialogue;
  // Opens the battle's history record for the run (BattleHistory::Start).
  static std::function<void(const std::string& runID)> StartBattleHistory;

  static void Reset();
};
