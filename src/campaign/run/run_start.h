#pragma once
// The saved run as the run's start sequence reads it, and what the restore asks of the parts of
// the run that are not in the game yet (the backpack and consumable screens, quests, team
// effects, the corruption manager).
//
// RunSaveRecord holds the values of one save slot's campaign or Arena save under the save's own
// column names; the save store fills it (SaveGame, ArenaSaveGame). A slot without a save starts a
// new run in its place (and says so in the log), so a run always starts.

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
  float Hearts = 5;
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

