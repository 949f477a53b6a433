#pragma once
// The campaign save of one save slot: one row of the table SaveEntry in the current profile
// slot's database, with the run's values, its lists as binary blobs, its squad, team effects and
// quests as JSON, and one record per world-map node (SaveNode) in a blob.
//
// SaveGame keeps the save of the slot in play cached, writes the record the run hands it into the
// row whenever the game saves, deletes a slot's save when a run is abandoned, and hands the stored
// values back to the run's restore (the part it shares with the Arena save is SlotSave's). It opens its connection per
// operation. A save is one statement: a crash leaves the old row or the new one, never a mix.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/assets/asset_enums.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "persistence/database_manager.h"
#include "persistence/slot_save.h"

class SaveEntry {
 public:
  SaveGameSlot Slot = SaveGameSlot::One;
  int Seed = 0;
  db::DateTime LastSave = db::MinDateTime();
  int RunSeconds = 0, Gold = 0, Turns = 0, BossStones = 0;
  float Hearts = 0;
  int CurrentActNum = 0;
  std::optional<std::string> SquadJSON;
  int Essence = 0;
  std::optional<db::Bytes> BackpackAritfactsBytes, Hero1_EquipedArtifactsBytes, Hero2_EquipedArtifactsBytes,
      Hero3_EquipedArtifactsBytes, BackpackPotionsBytes, EquipedPotionsBytes, NodeStateBytes;
  int DayTime = 0, ConsecutiveDayCounter = 0;
  bool IsDay = false, GameOver = false, SaveError = false;
  Milestone ShardDifficulty = Milestone::VeryEasy;
  int RunXP = 0;
  int Hero1UnlockedSlots = 0, Hero2UnlockedSlots = 0, Hero3UnlockedSlots = 0;
  std::optional<std::string> TeamEffectsJSON, RunID;
  std::optional<db::Bytes> BoonBytes;
  bool EssenceCommon = false, EssenceRare = false, EssenceEpic = false;
  std::optional<std::string> Act1SuperEliteID, Act2SuperEliteID, Act3SuperEliteID, Act4SuperEliteID;
  bool EasyShardsSpawned = false, NormalShardsSpawned = false, HardShardsSpawned = false, BossShardsSpawned = false,
       CataclysmShardsSpawned = false;
  GameDifficulty Difficulty = GameDifficulty::Tutorial;
  int Hero1ShrinesUsesLeft = 0, Hero2ShrinesUsesLeft = 0, Hero3ShrinesUsesLeft = 0;
  ComboType VekorsPrimaryType = ComboType::None;
  int NextCorruptedNodeMilestone = 0, ExtraBossHealth = 0;
  int StorylineProgress = 0;
  std::optional<std::string> NextStory;
  int Hero1_Health = 0, Hero2_Health = 0, Hero3_Health = 0;
  int Hero1_WoundedHealth = 0, Hero2_WoundedHealth = 0, Hero3_WoundedHealth = 0;
  std::optional<db::Bytes> BackpackNewAritfactsBytes, PotionsNewBytes, UsedArtifactsBytes, BanesBytes;
  int FragmentsCount = 0, TeleportCharges = 0, CataclysmDamage = 0, CompletedShardBattles = 0, CampCharges = 0;
  int InnCurrentPrice = 0, TavernBonfirePrice = 0, TavernUpgradePrice = 0;
  int StartingAP = 0, RefreshAP = 0;
  std::optional<std::string> Quest1JSON, Quest2JSON, Quest3JSON;
  // The final boss's second school beside its first, so that a continued run meets the boss it
  // was shown; a file without the column reads None, and the restore rolls a second school.
  ComboType VekorsSecondaryType = ComboType::None;

  static const db::RecordMap<SaveEntry>& Map();
};

class SaveGame : public SlotSave<SaveGame, SaveEntry> {
 public:
  static constexpr bool kArena = false;
  static constexpr const char* kTable = "SaveEntry";
  static constexpr const char* kWhat = "the campaign save";
  static constexpr const char* kSaving = "saving the run";

  ~SaveGame() override;

  // Writes the run's record into the current slot's campaign save; see SlotSave.
  static bool Save(const RunSaveRecord& record);

  // The node records: read from the row on first use, replaced by later saves.
  std::vector<SaveNode> NodeStates() const;

 private:
  friend class SlotSave<SaveGame, SaveEntry>;
  explicit SaveGame(SaveGameSlot slot) : SlotSave(slot) {}
  // The campaign's timing lines go to the diagnostic log.
  static void LogLine(const std::string& text);
  // The campaign's own columns: the map, the clock, the bosses, the quests.
  void WriteOwn(const RunSaveRecord& record);
  void FillOwn(RunSaveRecord& record) const;

  mutable std::vector<SaveNode> _saveNodes;
  mutable bool _nodesRead = false;
};
