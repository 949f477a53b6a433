#pragma once
// The run log of the current profile: one row of the table RunEntry per campaign or Arena run.
// The run manager opens a run's record when a run scene starts (new or continued) and closes it
// when the run ends, is saved and left, or the run scene goes away. While a run is open the log
// counts campaign notices (gold, hearts, moves, items, story encounters, blessings, curses,
// stones, loot picks) into the record in memory; the record reaches the table when it is closed.
//
// A run is marked in progress from its start until it is closed for good (any close but
// save-and-quit) or its save is deleted, so the completed count never counts a run in play.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/game_mode.h"
#include "foundation/events/event_subscription.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/battle_history.h"
#include "persistence/database_manager.h"
#include "persistence/run_answers.h"

class Squad;
class EventGauntletTeamMoved;
class EventPlayerGoldChanged;
class EventHeartsChanged;
class EventGauntletItemPurchased;
class EventGauntletItemUsed;
class EventCorruptedNodeStep;
class EventBlessingActivated;
class EventCurseActivated;
class EventLootPick;
class EventStonesChanged;
enum class ActID : int;

struct LootPick {
  bool IsGold = false;
  bool IsNew = false;
  std::string ArtifactID = "Unknown";
  std::string Name = "Unknown";
  ::Province Province = ::Province::None;
  ActID Act{};
  int Steps = 0;
  ::Milestone Milestone = ::Milestone::VeryEasy;
};

class RunEntry {
 public:
  int ID = 0;
  int CardsInBackpack = 0;
  db::DateTime StartTime = db::MinDateTime();
  db::DateTime EndTime = db::MinDateTime();
  float ThreatPercent = 0;
  int GoldEarned = 0;
  int Turns = 0;
  ::GameOverReason GameOverReason = ::GameOverReason::Battle;
  int Seed = 0;
  std::optional<std::string> SaveID;
  int TotalXP = 0;
  int RunTimeSeconds = 0;
  int GoldSpent = 0;
  int DoomEarned = 0;
  int DoomRemoved = 0;
  std::optional<std::string> SquadJSON;
  int PotionsFound = 0, PotionsUsed = 0, CorruptedSteps = 0, TotalEvents = 0, TotalCurses = 0, TotalBlessings = 0;
  bool InProgress = false;
  std::optional<db::Bytes> LootPickBytes;
  ActID LastAct{};
  Milestone LastMileStone = Milestone::VeryEasy;
  int Hero1StartXP = 0, Hero1EndXP = 0, Hero2StartXP = 0, Hero2EndXP = 0, Hero3StartXP = 0, Hero3EndXP = 0;
  GameDifficulty Difficulty = GameDifficulty::Tutorial;
  float StartBuild = 0;
  float EndBuild = 0;
  int ApexLevel = 0;
  int VaviruStartXP = 0, VaviruEndXP = 0, UzirStartXP = 0, UzirEndXP = 0, ScorchedLandStartXP = 0,
      ScorchedLandEndXP = 0;
  int EarnedArcanaStones = 0, EarnedElementalStones = 0, EarnedLightStones = 0, EarnedNatureStones = 0,
      EarnedVoidStones = 0;
  int MasteryLevelStart = 0, MasteryLevelEnd = 0;
  GameModeID GameMode = GameModeID::Singleplayer;

  static const db::RecordMap<RunEntry>& Map();

  // ---- worked out by Load ----
  std::vector<BattleEntry> Battles;
  int TotalBattleTime = 0, TotalBattles_Normal = 0, TotalBattles_Elite = 0, TotalBattles_Shard = 0,
      TotalBattles_Other = 0, TotalDamage_Taken = 0, TotalDamage_Dealt = 0, TotalEnemiesDefeated = 0,
      TotalMinionsDefeated = 0, TotalBossesDefeated = 0, TotalHeroDeaths = 0, APSpent_Total = 0, APSpent_Regular = 0,
      APSpent_Overload = 0, TotalBuffs_Removed = 0, TotalDebuffs_Removed = 0, TotalShield_Applied = 0;
  int Minions_Picked = 0, Minions_Picked_New = 0, Abilities_Picked = 0, Abilities_Picked_New = 0, Artifacts_Picked = 0,
      Artifacts_Picked_New = 0, Gold_Picked = 0;

  // The decoded picks, kept after the first request (an unreadable blob is reported and gives an
  // empty list).
  std::vector<LootPick>& LootPicks();
  void Load();
  int AvgBattleTurns(BattleTypeID type) const;
  std::chrono::seconds Length() const { return std::chrono::seconds(RunTimeSeconds); }
  std::shared_ptr<Squad> Team() const;

  static std::vector<uint8_t> EncodePicks(const std::vector<LootPick>& picks);

 private:
  std::optional<std::vector<LootPick>> _lootPicks;
  bool _loaded = false;
};

// What the run hands its history when it ends: the run's XP and, with a run, its clock, its place
// and its backpack.
struct RunClose {
  struct Played {
    int RunSeconds = 0;
    RunPlace Place;
    std::vector<std::shared_ptr<ArtifactAsset>> Backpack;
  };
  int TotalXP = 0;
  std::optional<Played> Run;
};

class RunHistory : public DatabaseManager {
 public:
  static RunHistory& Instance();
  static RunHistory* Existing();
  static void ChangeProfileOfInstance();
  ~RunHistory() override;

  void ChangeProfile() override;

  // Opens the run of that id, making its row when there is none, and raises EventRunStarted.
  void Start(const std::string& saveID);
  // Closes the current run with what the run hands over, writes it and raises EventRunEnded.
  // totalBattleTime is not used.
  void End(int totalBattleTime, GameOverReason reason, float threatPercent, const RunClose& close = {});
  // Counts a story event shown in the current run.
  void CountStoryEvent();
  // Every row, newest start first; empty on failure (reported).
  std::vector<RunEntry> All();
  void SetInprogress(const std::string& runID, bool inProgress);
  void Delete(const RunEntry& entry);
  // The rows whose run is not in progress; 0 on failure (reported).
  int CompletedCount();

  RunEntry* LastRun() const { return _lastRun.get(); }
  RunEntry* CurrentRun() const { return _currentRun.get(); }

  void ReportUnreadable(const std::string& column, const std::string& why) {
    ReportUnreadableColumn("RunEntry", column, why);
  }

 private:
  RunHistory();
  void Subscribe();
  void Unsubscribe();
  void Write(RunEntry& run, bool insert);
  void OnTurn(void*, EventGauntletTeamMoved&);
  void OnGold(void*, EventPlayerGoldChanged& e);
  void OnDoomChanged(void*, EventHeartsChanged& e);
  void OnItemAdded(void*, EventGauntletItemPurchased&);
  void OnItemUsed(void*, EventGauntletItemUsed&);
  void OnCorruptionStep(void*, EventCorruptedNodeStep&);
  void OnBlessing(void*, EventBlessingActivated&);
  void OnCurse(void*, EventCurseActivated&);
  void OnLootPicked(void*, EventLootPick& e);
  void OnStonesChanged(void*, EventStonesChanged& e);

  std::shared_ptr<RunEntry> _currentRun;
  std::shared_ptr<RunEntry> _lastRun;
  EventSubscription<EventGauntletTeamMoved> _onTurn;
  EventSubscription<EventPlayerGoldChanged> _onGold;
  EventSubscription<EventHeartsChanged> _onDoomChanged;
  EventSubscription<EventGauntletItemPurchased> _onItemAdded;
  EventSubscription<EventGauntletItemUsed> _onItemUsed;
  EventSubscription<EventCorruptedNodeStep> _onCorruptionStep;
  EventSubscription<EventBlessingActivated> _onBlessing;
  EventSubscription<EventCurseActivated> _onCurse;
  EventSubscription<EventLootPick> _onLootPicked;
  EventSubscription<EventStonesChanged> _onStonesChanged;
};

// The game's build number (the "version" resource's build attribute); 0 when it is missing.
float GameBuildNumber();
