#pragma once
// The run's menu bar (objectives, battle title and icon, hero mini portraits and their boons, gold,
// hearts, shards, threat, turns, day, run time, fast travel and camp charges, the fury bar, the
// battle display) is not in the game yet. Until it is, the run hands its calls to these answers,
// which nothing installs: the calls show nothing. This file goes when the menu bar is built and
// the run calls it directly.

#include <string>

#include "foundation/boundary/boundary_answer.h"

class ArtifactAsset;
class HeroVisual;
enum class GauntletChanges : int;
enum class NodeBattleID : int;

struct MenuBarPlaceholder {
  static inline BoundaryAnswer<void(const std::string& title, int num, int max)> UpdateRemainingObjectives{
      "MenuBar.UpdateRemainingObjectives"};
  static inline BoundaryAnswer<void(const std::string& title)> UpdateBattleTypeTitle{"MenuBar.UpdateBattleTypeTitle"};
  static inline BoundaryAnswer<void(NodeBattleID)> UpdateBattleIcon{"MenuBar.UpdateBattleIcon"};
  static inline BoundaryAnswer<void()> UpdateMiniPortraits{"MenuBar.UpdateMiniPortraits"};
  // A boon shown on (or taken off) the hero's mini portrait.
  static inline BoundaryAnswer<void(HeroVisual* hero, ArtifactAsset* boon, bool shown)> ShowBoon{"MenuBar.ShowBoon"};
  // The gold shower from the hero to the menu bar's gold counter.
  static inline BoundaryAnswer<void(HeroVisual* hero, int amount)> GoldShower{"MenuBar.GoldShower"};
  // The run's counters.
  static inline BoundaryAnswer<void()> UpdateDifficulty{"MenuBar.UpdateDifficulty"};
  static inline BoundaryAnswer<void()> UpdateHearts{"MenuBar.UpdateHearts"};
  static inline BoundaryAnswer<void()> UpdateShards{"MenuBar.UpdateShards"};
  static inline BoundaryAnswer<void()> UpdateTurnsText{"MenuBar.UpdateTurnsText"};
  static inline BoundaryAnswer<void()> UpdateThreatBar{"MenuBar.UpdateThreatBar"};
  static inline BoundaryAnswer<void()> UpdateFastTravelButton{"MenuBar.UpdateFastTravelButton"};
  static inline BoundaryAnswer<void()> UpdateCampCharges{"MenuBar.UpdateCampCharges"};
  static inline BoundaryAnswer<void()> UpdateCompletedShardBattles{"MenuBar.UpdateCompletedShardBattles"};
  static inline BoundaryAnswer<void()> UpdateSuperElitePortraits{"MenuBar.UpdateSuperElitePortraits"};
  static inline BoundaryAnswer<void()> UpdateDayText{"MenuBar.UpdateDayText"};
  static inline BoundaryAnswer<void(int seconds)> UpdateRunTimeDisplay{"MenuBar.UpdateRunTimeDisplay"};
  // A change marker of that kind; nothing is shown for 0.
  static inline BoundaryAnswer<void(GauntletChanges change, int amount)> ShowChanges{"MenuBar.ShowChanges"};
  // The battle-objectives group: shown (with the shard-battle flag) or hidden.
  static inline BoundaryAnswer<void(bool show, bool shardBattle)> ToggleBattleObjectivesGroup{
      "MenuBar.ToggleBattleObjectivesGroup"};
  static inline BoundaryAnswer<void()> ShowCurrentBattleInfo{"MenuBar.ShowCurrentBattleInfo"};
  static inline BoundaryAnswer<void()> ResetHeroMiniShardFragments{"MenuBar.ResetHeroMiniShardFragments"};
  // The battle display: hero portraits, artifact icons and deck sizes on.
  static inline BoundaryAnswer<void()> ShowBattleMenuBar{"MenuBar.ShowBattleMenuBar"};
  static inline BoundaryAnswer<void()> ShowQuestButton{"MenuBar.ShowQuestButton"};
  // The menu bar, battle-modifier panel, turn overlay and end-turn button shown or hidden.
  static inline BoundaryAnswer<void(bool show)> ShowBattleInterface{"MenuBar.ShowBattleInterface"};
};
