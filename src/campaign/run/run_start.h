#pragma once
// The saved run as the run's start sequence reads it, and what the restore asks of the parts of
// the run that are not in the game yet (the backpack and consumable screens, quests, team
// effects, the corruption manager, the run history).
//
// RunSaveRecord holds the values of one save slot's campaign or Arena save under the save's own
// column names; the save store fills it. Until that store is in, RunStartLinks::CampaignSave and
// ArenaSave answer nothing and the start sequence starts a new run in their place (and says so in
// the log), so a run always starts.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

class ArtifactAsset;
class GameManager_Gauntlet;

// A consumable of the backpack as the save holds it.
struct SavedPotion {
  std::string ID;
  // The consumable type: two potions of one type fill two slots with two different items.
  int ConsumableType = 0;
};

struct RunSaveRecord {
  // Set on an Arena save whose run has ended; such a save restores nothing.
  bool GameOver = false;
  std::string RunID;
  GameDifficulty Difficulty = GameDifficulty::Normal;
  int Gold = 0;
  int Shards = 0;
  int BossStones = 0;
  int Hearts = 5;
  int RunXP = 0;
  // The card-slot unlock of each hero (0 none .. 3 three).
  std::array<int, 3> UnlockedSlots{};
  std::string TeamEffectsJSON;
  bool EssenceCommon = false, EssenceRare = false, EssenceEpic = false;
  std::array<std::string, 4> ActSuperEliteID;
  std::array<int, 3> ShrinesUsesLeft{};
  ComboType VekorsPrimaryType{};
  // Kept beside the primary school so that a restored final boss keeps both its forms; a save
  // without it (None) has a second school rolled that differs from the first.
  ComboType VekorsSecondaryType{};
  int NextCorruptedNodeMilestone = 0;
  int ExtraBossHealth = 0;
  int TeleportCharges = 0;
  int CataclysmDamage = 0;
  int CompletedShardBattles = 0;
  int CampCharges = 0;
  float StartingAP = 6;
  float RefreshAP = 6;
  std::array<int, 3> Health{};
  std::array<int, 3> WoundedHealth{};
  int Fragments = 0;
  int RunSeconds = 0;
  std::vector<SavedPotion> BackpackPotions;
  std::vector<SavedPotion> BackpackNewPotions;
  std::vector<SavedPotion> EquipedPotions;
  std::vector<std::string> UsedArtifactIDList;
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackAritfacts;
  std::array<std::vector<std::shared_ptr<ArtifactAsset>>, 3> EquipedArtifacts;
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackNewAritfacts;
  std::array<std::string, 3> QuestJSON;
  int Turns = 0;
  int DayTime = 0;
  bool IsDay = true;
};

struct RunStartLinks {
  // ---- the saves of the current slot; null when there is none ----
  static std::function<std::shared_ptr<const RunSaveRecord>(SaveGameSlot)> CampaignSave;
  static std::function<std::shared_ptr<const RunSaveRecord>(SaveGameSlot)> ArenaSave;

  // ---- run parts ----
  // Adds the corruption manager (and in the Arena the Arena state) to the run manager's object.
  static std::function<void(GameManager_Gauntlet*)> AddCorruptionManager;
  static std::function<void(GameManager_Gauntlet*)> AddArena;
  static std::function<void(int amount)> SetNextCorruptedNodeMilestone;
  static std::function<void(const std::string& json)> RestoreTeamEffects;
  // Whether the run's team effects hold that blessing.
  static std::function<bool(BlessingID)> HasBlessing;
  static std::function<void()> ClearUsedArtifacts;
  static std::function<void(const std::vector<std::string>& ids)> SetUsedArtifactIDs;

  // ---- consumables and backpack ----
  // Adds a potion to the inventory (equip false also marks it new).
  static std::function<void(const SavedPotion&, bool equip)> AddPotion;
  // Puts the potion into its backpack slot; false when the backpack refuses it.
  static std::function<bool(const SavedPotion&)> AssignPotion;
  static std::function<void(const std::vector<SavedPotion>&)> SetNewPotions;
  static std::function<void()> RefreshBackpack;
  // The backpack screen's off-screen warm-up (true) and its end (false).
  static std::function<void(bool on)> WarmUpBackpack;
  static std::function<void()> ShowQuestButton;

  // ---- quests ----
  // The id of the quest the JSON text holds; empty when it holds none.
  static std::function<std::string(const std::string& json)> QuestID;
  static std::function<bool(const std::string& id)> QuestActive;
  // Rebuilds the quest from the text and continues it with no node.
  static std::function<void(const std::string& json)> ContinueQuest;

  // The squad hero at 0..2 of the current team takes the heirloom.
  static std::function<void(int squadIndex, const std::shared_ptr<ArtifactAsset>&)> SetSquadHeirloom;

  // ---- the map ----
  // Refreshes the labels of the map's first shard node; false when the map has none.
  static std::function<bool()> RefreshShardNodeLabels;

  // ---- history ----
  static std::function<void(const std::string& runID)> StartRunHistory;

  static void Reset();
};
