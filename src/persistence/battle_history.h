#pragma once
// The battle log of the current profile: one row of the table BattleEntry per campaign or Arena
// battle, linked to its run by the run id. When the run prepares a battle the log inserts the row,
// lists the artifacts both sides' heroes carry, listens to the battle's notices and raises the
// battle-started notice; during the battle it appends one small record per death, card played,
// hit, heal, status change and shield; at the end it writes the lists into the row and raises the
// battle-ended notice.
//
// The battle rules react to the started and ended notices (passives, injuries, the default defeat
// objective), so a database that cannot be written never holds them back: the notices are raised
// whatever the write did, and the failure is reported.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "persistence/database_manager.h"
#include "persistence/run_answers.h"
#include "status/effect_id.h"
#include "status/effect_type_id.h"

class Player;
class Squad;
class EventHeroDied;
class EventSummonDied;
class EventDamage;
class EventHealed;
class EventShielded;
class EventStatusEffectAdded;
class EventStatusEffectUpdated;
class EventStatusEffectStacksRemoved;
class EventCardPlayed;
class EventCardRecycled;
class EventGauntletBattleCompleted;
enum class ActID : int;

namespace battle_records {

struct CardInfo {
  std::string CardID, CardName, CasterID, CasterName;
  int APCost = 0;
  bool CasterWasPlayer = false;
  float TimeStamp = 0;
  std::string TargetID, TargetName;
  bool TargetWasPlayer = false;
};

struct DeathInfo {
  std::string DiedID, DiedName, KilledByID, KilledByName;
  bool IsHero = false, IsEnemy = false;
  float TimeStamp = 0;
};

struct DamageInfo {
  DamageSource Type{};
  std::string TypeName, SourceID, SourceName, TargetID, TargetName;
  int Health = 0, Shield = 0;
  float TimeStamp = 0;
  bool IsMinion = false;
  std::string OwnerID, OwnerName;
  bool IsPlayer = false;
  int Total() const { return Health + Shield; }
};

struct HealingInfo {
  std::string SourceID, SourceName, TargetID, TargetName;
  int Amount = 0;
  bool IsPlayer = false;
  float TimeStamp = 0;
  HealType Type{};
  std::string TypeName;
  bool IsMinion = false;
  std::string OwnerID, OwnerName;  // the owner's name is not stored
};

struct StatusEffectInfo {
  std::string SourceID, SourceName, TargetID, TargetName;
  int Amount = 0;
  float TimeStamp = 0;
  EffectID Effect = EffectID::None;
  std::string EffectName;
  EffectTypeID Type = EffectTypeID::Unknown;
  std::string TypeName;
  bool Applied = false, SourceIsPlayer = false, TargetIsPlayer = false;
};

struct ShieldInfo {
  std::string SourceID, SourceName, TargetID, TargetName;
  int Amount = 0;
  bool IsPlayer = false;
  ShieldType Type{};
  std::string TypeName;
  float TimeStamp = 0;
  bool IsMinion = false;
  std::string OwnerID, OwnerName;
};

struct ArtifactInfo {
  std::string ArtifactID, ArtifactName, HeroID, HeroName;
  bool Player = false;
};

}  // namespace battle_records

class BattleEntry {
 public:
  using CardInfo = battle_records::CardInfo;
  using DeathInfo = battle_records::DeathInfo;
  using DamageInfo = battle_records::DamageInfo;
  using HealingInfo = battle_records::HealingInfo;
  using StatusEffectInfo = battle_records::StatusEffectInfo;
  using ShieldInfo = battle_records::ShieldInfo;
  using ArtifactInfo = battle_records::ArtifactInfo;

  // ---- stored ----
  int ID = 0;
  std::optional<std::string> RunID;
  BattleTypeID Type = BattleTypeID::Normal;
  int Turns = 0;
  std::optional<std::string> Log;
  int Seconds = 0;
  BattleCompleteReason Outcome = BattleCompleteReason::Victory;
  std::optional<db::Bytes> DeathsBytes, CardsPlayedBytes, CardsRecycledBytes, DamageBytes, HealingBytes,
      StatusEffectBytes;
  ::Province Province = ::Province::None;
  ActID Act{};
  int Steps = 0;
  ::Milestone Milestone = ::Milestone::VeryEasy;
  std::optional<std::string> TeamJSON;
  bool Completed = false;
  std::optional<db::Bytes> ShieldBytes, ArtifactBytes;

  static const db::RecordMap<BattleEntry>& Map();

  // ---- in memory ----
  std::vector<DeathInfo> Deaths;
  std::vector<CardInfo> CardsPlayed, CardsRecycled;
  std::vector<DamageInfo> Damage;
  std::vector<HealingInfo> Healing;
  std::vector<StatusEffectInfo> StatusEffects;
  std::vector<ShieldInfo> Shield;
  std::vector<ArtifactInfo> Artifacts;
  int APSpent_Total = 0, APSpent_Overload = 0, APSpent_Regular = 0, TotalDamage_Taken = 0, TotalDamage_Dealt = 0,
      TotalBuffs_Removed = 0, TotalDebuffs_Removed = 0, TotalShield_Applied = 0;

  // Decodes the lists and works out the totals, once per record object. A blob that cannot be
  // read is reported with its column and leaves its list as it was.
  void Load();
  // The battle's squad, rebuilt from TeamJSON.
  std::shared_ptr<Squad> Team() const;

  // Encodes the lists into their columns.
  void EncodeLists();

 private:
  bool _loaded = false;
};

class BattleHistory : public DatabaseManager {
 public:
  static BattleHistory& Instance();
  static BattleHistory* Existing();
  static void ChangeProfileOfInstance();
  ~BattleHistory() override;

  void ChangeProfile() override;

  // Opens the battle's record at the run's place and raises EventBattleStarted; the record is
  // returned.
  BattleEntry* Start(const std::string& runID, const RunPlace& place = {});
  // Writes the current battle, with the battle's turn count when the run gives it, and raises
  // EventBattleEnded.
  void End(std::optional<int> turns = std::nullopt);
  // The rows of the run, in the table's row order, lists not yet decoded; empty on failure.
  std::vector<BattleEntry> FindAll(const std::string& runID);
  // The battle Start opened last.
  BattleEntry* Last() const { return _last.get(); }
  bool Recording() const { return _current != nullptr; }
  // The battle log's whole text, kept in the record of the battle under way: the log hands it over
  // as the battle ends, its closing lines written. Nothing happens between battles.
  void RecordLog(std::string text);

  // A column of a battle row that could not be read (the record's Load reports through it).
  void ReportUnreadable(const std::string& column, const std::string& why) {
    ReportUnreadableColumn("BattleEntry", column, why);
  }

 private:
  BattleHistory();
  void Subscribe();
  void Unsubscribe();
  void OnHeroKilled(void*, EventHeroDied& e);
  void OnMinionKilled(void*, EventSummonDied& e);
  void OnDamage(void*, EventDamage& e);
  void OnHealed(void*, EventHealed& e);
  void OnShield(void*, EventShielded& e);
  void OnStatusEffectAdded(void*, EventStatusEffectAdded& e);
  void OnStatusEffectUpdated(void*, EventStatusEffectUpdated& e);
  void OnStatusEffectStacksRemoved(void*, EventStatusEffectStacksRemoved& e);
  void OnCardPlayed(void*, EventCardPlayed& e);
  void OnCardRecycled(void*, EventCardRecycled& e);
  void OnBattleOver(void*, EventGauntletBattleCompleted& e);

  std::shared_ptr<BattleEntry> _current;
  std::shared_ptr<BattleEntry> _last;
  engine::Ref<Player> _player;  // the local side when the battle started
  EventSubscription<EventHeroDied> _onHeroKilled;
  EventSubscription<EventSummonDied> _onMinionKilled;
  EventSubscription<EventDamage> _onDamage;
  EventSubscription<EventHealed> _onHealed;
  EventSubscription<EventShielded> _onShield;
  EventSubscription<EventStatusEffectAdded> _onStatusEffectAdded;
  EventSubscription<EventStatusEffectUpdated> _onStatusEffectUpdated;
  EventSubscription<EventStatusEffectStacksRemoved> _onStatusEffectStacksRemoved;
  EventSubscription<EventCardPlayed> _onCardPlayed;
  EventSubscription<EventCardRecycled> _onCardRecycled;
  EventSubscription<EventGauntletBattleCompleted> _onBattleOver;
};
