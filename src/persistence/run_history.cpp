/*
 * Keeps the runs of the current profile in a database table and works out their statistics when
 * asked. RunHistory is a single shared object: Start finds or inserts the row for a save ID and
 * holds it as the current run, the event handlers raise its counters in memory, and End fills in
 * the closing values, writes the row and lets the run go. Loot picks live in the record as a list
 * and travel to the table as one blob, encoded by End and decoded on first request. RunEntry::Load
 * then derives totals from those picks and from the battles stored under the same save ID. A
 * profile change destroys the shared object, and the next Instance call builds one for the profile
 * then current.
 */
#include "persistence/run_history.h"

#include "foundation/settings/version.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/blob_records.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/squad.h"

// clang-format off
namespace {

// The one owner of the history. It is empty until Instance is first called and again after a
// profile change, so callers test it before use.
std::unique_ptr<RunHistory>& Shared() {
  static std::unique_ptr<RunHistory> instance;
  return instance;
}

// One shape serves both EncodePicks and LootPicks, so a field added here is written and read
// alike, while a field left out comes back with its default. The lambda runs once, on the first
// call.
const BlobShape<LootPick>& PickShape() {
  static const BlobShape<LootPick> s = [] {
    BlobShape<LootPick> b("RunHistory+LootPick");
    b.Bool("IsGold", &LootPick::IsGold).Bool("IsNew", &LootPick::IsNew).Str("ArtifactID", &LootPick::ArtifactID)
        .Str("Name", &LootPick::Name).IntEnum("Province", &LootPick::Province).IntEnum("Act", &LootPick::Act)
        .Int("Steps", &LootPick::Steps).IntEnum("Milestone", &LootPick::Milestone);
    return b;
  }();
  // clang-format on
  return s;
}

// Cut to whole seconds: a clock at 10.9 s gives 10 s.
db::DateTime Now() { return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()); }

// An empty hero slot counts as 0 XP.
int XPOf(const Squad::Hero& slot) { return slot.Asset ? HeroCollection::Instance().GetXP(*slot.Asset) : 0; }

}  // namespace

float GameBuildNumber() { return Version().Build; }

// ---------------------------------------------------------------- RunEntry

const db::RecordMap<RunEntry>& RunEntry::Map() {
  // Only the fields listed here reach the table. The totals that Load works out are left out on
  // purpose of storage and start at 0 in each record read back. Key and AutoIncrement apply to the
  // column named just before them, ID.
  static const db::RecordMap<RunEntry> map = [] {
    db::RecordMap<RunEntry> m("RunEntry");
    m.Int("ID", &RunEntry::ID)
        .Key()
        .AutoIncrement()
        .Int("CardsInBackpack", &RunEntry::CardsInBackpack)
        .Date("StartTime", &RunEntry::StartTime)
        .Date("EndTime", &RunEntry::EndTime)
        .Float("ThreatPercent", &RunEntry::ThreatPercent)
        .Int("GoldEarned", &RunEntry::GoldEarned)
        .Int("Turns", &RunEntry::Turns)
        .Enum("GameOverReason", &RunEntry::GameOverReason)
        .Int("Seed", &RunEntry::Seed)
        .Text("SaveID", &RunEntry::SaveID)
        .Int("TotalXP", &RunEntry::TotalXP)
        .Int("RunTimeSeconds", &RunEntry::RunTimeSeconds)
        .Int("GoldSpent", &RunEntry::GoldSpent)
        .Int("DoomEarned", &RunEntry::DoomEarned)
        .Int("DoomRemoved", &RunEntry::DoomRemoved)
        .Text("SquadJSON", &RunEntry::SquadJSON)
        .Int("PotionsFound", &RunEntry::PotionsFound)
        .Int("PotionsUsed", &RunEntry::PotionsUsed)
        .Int("CorruptedSteps", &RunEntry::CorruptedSteps)
        .Int("TotalEvents", &RunEntry::TotalEvents)
        .Int("TotalCurses", &RunEntry::TotalCurses)
        .Int("TotalBlessings", &RunEntry::TotalBlessings)
        .Bool("InProgress", &RunEntry::InProgress)
        .Blob("LootPickBytes", &RunEntry::LootPickBytes)
        .Enum("LastAct", &RunEntry::LastAct)
        .Enum("LastMileStone", &RunEntry::LastMileStone)
        .Int("Hero1StartXP", &RunEntry::Hero1StartXP)
        .Int("Hero1EndXP", &RunEntry::Hero1EndXP)
        .Int("Hero2StartXP", &RunEntry::Hero2StartXP)
        .Int("Hero2EndXP", &RunEntry::Hero2EndXP)
        .Int("Hero3StartXP", &RunEntry::Hero3StartXP)
        .Int("Hero3EndXP", &RunEntry::Hero3EndXP)
        .Enum("Difficulty", &RunEntry::Difficulty)
        .Float("StartBuild", &RunEntry::StartBuild)
        .Float("EndBuild", &RunEntry::EndBuild)
        .Int("ApexLevel", &RunEntry::ApexLevel)
        .Int("VaviruStartXP", &RunEntry::VaviruStartXP)
        .Int("VaviruEndXP", &RunEntry::VaviruEndXP)
        .Int("UzirStartXP", &RunEntry::UzirStartXP)
        .Int("UzirEndXP", &RunEntry::UzirEndXP)
        .Int("ScorchedLandStartXP", &RunEntry::ScorchedLandStartXP)
        .Int("ScorchedLandEndXP", &RunEntry::ScorchedLandEndXP)
        .Int("EarnedArcanaStones", &RunEntry::EarnedArcanaStones)
        .Int("EarnedElementalStones", &RunEntry::EarnedElementalStones)
        .Int("EarnedLightStones", &RunEntry::EarnedLightStones)
        .Int("EarnedNatureStones", &RunEntry::EarnedNatureStones)
        .Int("EarnedVoidStones", &RunEntry::EarnedVoidStones)
        .Int("MasteryLevelStart", &RunEntry::MasteryLevelStart)
        .Int("MasteryLevelEnd", &RunEntry::MasteryLevelEnd)
        .Enum("GameMode", &RunEntry::GameMode);
    return m;
  }();
  return map;
}

std::vector<uint8_t> RunEntry::EncodePicks(const std::vector<LootPick>& picks) { return PickShape().WriteList(picks); }

// Decodes the blob once and hands out the list itself, so a caller may append to it. Appending
// changes memory only: LootPickBytes stays as it was until End encodes the list again.
std::vector<LootPick>& RunEntry::LootPicks() {
  if (!_lootPicks) {
    // The list is made before decoding, so a blob that cannot be read leaves an empty list behind
    // and is reported once, not at each request.
    _lootPicks.emplace();
    if (LootPickBytes) {
      std::string why;
      if (auto decoded = PickShape().ReadList(*LootPickBytes, &why)) {
        *_lootPicks = std::move(*decoded);
      } else {
        // Existing is asked instead of Instance, so that decoding a record never creates a history
        // and opens its database as a side effect. With no history about, the problem goes to the
        // log.
        if (RunHistory* h = RunHistory::Existing()) h->ReportUnreadable("LootPickBytes", why);
        else GameLog::Error("Run history: the column RunEntry.LootPickBytes cannot be read (" + why + ")");
        // The unreadable blob is in the copy of the file kept aside; counting starts again here.
      }
    }
  }
  return *_lootPicks;
}

// Fills the derived totals from the picks and the battles. The counters are added to, never reset,
// so the flag set before the work keeps a second call from doubling them, also when the first one
// was cut short by an exception.
void RunEntry::Load() {
  if (_loaded) return;
  _loaded = true;
  for (const LootPick& pick : LootPicks()) {
    // Guarded pick by pick: one that throws is logged and the rest still count.
    try {
      if (pick.IsGold) {
        ++Gold_Picked;
        continue;
      }
      // A pick whose ID finds no artifact is left out of the totals. Gold is handled before this,
      // since it needs no artifact.
      auto artifact = ArtifactCollection::Instance().FromID(pick.ArtifactID);
      if (!artifact) continue;
      if (auto card = artifact->ActiveCard.get()) {
        // An artifact with an active card counts as a minion or an ability, one without as a plain
        // artifact. IsNew adds 1 or 0: three minion picks of which one is new give Minions_Picked
        // 3 and Minions_Picked_New 1.
        if (card->IsMinion) Minions_Picked++, Minions_Picked_New += pick.IsNew;
        else Abilities_Picked++, Abilities_Picked_New += pick.IsNew;
      } else {
        Artifacts_Picked++, Artifacts_Picked_New += pick.IsNew;
      }
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  // Battles are tied to a run by its save ID alone, so without one the battle totals stay 0 while
  // the pick totals above stand.
  if (!SaveID || SaveID->empty()) return;
  Battles = BattleHistory::Instance().FindAll(*SaveID);
  for (BattleEntry& battle : Battles) {
    // A battle that fails to load is logged but not dropped: it still counts below with whatever
    // values it holds.
    try {
      battle.Load();
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
    for (const auto& death : battle.Deaths) {
      // An enemy hero raises the enemies, and a boss raises the bosses as well, so bosses are part
      // of TotalEnemiesDefeated. Other enemy deaths count as minions. On the player's side only
      // hero deaths count.
      if (death.IsEnemy) {
        if (death.IsHero) {
          ++TotalEnemiesDefeated;
          auto hero = death.DiedID.empty() ? nullptr : HeroCollection::Instance().FromID(death.DiedID);
          if (hero && hero->IsBoss) ++TotalBossesDefeated;
        } else {
          ++TotalMinionsDefeated;
        }
      } else if (death.IsHero) {
        ++TotalHeroDeaths;
      }
    }
    // Each battle lands in exactly one of the four counters, so together they add up to the size
    // of Battles.
    switch (battle.Type) {
      case BattleTypeID::Shard: ++TotalBattles_Shard; break;
      case BattleTypeID::Elite: ++TotalBattles_Elite; break;
      case BattleTypeID::Normal: ++TotalBattles_Normal; break;
      default: ++TotalBattles_Other; break;
    }
    TotalBattleTime += battle.Seconds;
    APSpent_Total += battle.APSpent_Total;
    APSpent_Regular += battle.APSpent_Regular;
    APSpent_Overload += battle.APSpent_Overload;
    TotalDamage_Dealt += battle.TotalDamage_Dealt;
    TotalDamage_Taken += battle.TotalDamage_Taken;
    TotalBuffs_Removed += battle.TotalBuffs_Removed;
    TotalDebuffs_Removed += battle.TotalDebuffs_Removed;
    TotalShield_Applied += battle.TotalShield_Applied;
  }
}

// Reads Battles, which Load fills; before that the answer is 0. The division drops the fraction:
// battles of 10, 11 and 11 turns give 32 / 3 = 10. The early return also keeps a type without
// battles from dividing by zero.
int RunEntry::AvgBattleTurns(BattleTypeID type) const {
  int n = 0, s = 0;
  for (const BattleEntry& b : Battles)
    if (b.Type == type) ++n, s += b.Turns;
  if (n < 1 || s < 1) return 0;
  return s / n;
}

std::shared_ptr<Squad> RunEntry::Team() const { return Squad::FromJsonOrEmpty("team", SquadJSON.value_or("")); }

// ---------------------------------------------------------------- RunHistory

RunHistory& RunHistory::Instance() {
  // Creating the object opens the database for the profile current at that moment.
  if (!Shared()) Shared().reset(new RunHistory());
  return *Shared();
}

// Null when no history has been made or the last one went with a profile change; it never creates
// one.
RunHistory* RunHistory::Existing() { return Shared().get(); }

void RunHistory::ChangeProfileOfInstance() {
  // With no history there is nothing to close, and one is not created just for that.
  if (Shared()) Shared()->ChangeProfile();
}

RunHistory::RunHistory() : DatabaseManager("the run history") {
  // The history is written from a run's start on: runs the profile counts, or a save of a run
  // that was played, were in it.
  if (Open())
    CreateTable(RunEntry::Map(), [](db::Connection& db) -> std::optional<std::string> {
      // Looks for signs that runs were played and returns the first one found as text: completed
      // runs in the profile, then a save of either kind with time on its clock. No value means
      // that no such sign was found.
      if (auto profile = ProfilesManager::Get(ProfilesManager::CurrentProfileID());
          profile && profile->RunsCompleted > 0)
        return "the profile counts " + std::to_string(profile->RunsCompleted) + " completed runs";
      for (const char* save : {"SaveEntry", "ArenaSaveEntry"})
        if (AnyRow(db, std::string("select 1 from \"") + save + "\" where RunSeconds > 0 limit 1"))
          return std::string("a save in ") + save + " holds a run that was played";
      return std::nullopt;
    });
}

RunHistory::~RunHistory() = default;

// The reset at the end deletes this very object, so no member may be touched after it. References
// from Instance and the raw pointers from LastRun and CurrentRun must not be kept across this
// call.
void RunHistory::ChangeProfile() {
  Unsubscribe();
  if (_db) Close();
  Shared().reset();
}

// Writes the record as a new row or over its old one. Failures are reported, not thrown, so Start
// and End go on to raise their events even when nothing was stored.
void RunHistory::Write(RunEntry& run, bool insert) {
  if (!_db) {
    GameLog::Error(SlotLabel() + ", the run history: the run is not recorded: the database is not open");
    return;
  }
  // Two attempts at most: a second failure is reported and the run stays unrecorded.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      // A record without a positive ID has no row to update, so it is inserted even when the
      // caller asked for an update, as End does.
      if (insert || run.ID <= 0) _db->Insert(RunEntry::Map(), run);
      else _db->Update(RunEntry::Map(), run);
      return;
    } catch (const std::exception& e) {
      // A damaged file is kept aside and replaced; the run is written once more into the new one.
      if (!Report(e, "writing the run") || !_db) return;
      // The replacement file has no row for this run, so an update would find nothing to change.
      insert = true;
    }
  }
}

void RunHistory::Start(const std::string& saveID) {
  std::optional<RunEntry> found;
  if (_db) {
    try {
      // The save ID, not the row's ID, links a continued run to its record. A failed lookup is
      // reported and then treated like a missing row.
      found = _db->FindFirst(RunEntry::Map(), "SaveID", db::Value{saveID});
    } catch (const std::exception& e) {
      Report(e, "finding the run");
    }
  }
  Profile* profile = Profile::Current();
  if (found) {
    GameLog::Normal("Run History - Current Run is found");
    // A continued run goes on from its stored counters and keeps the start XP, difficulty and
    // build of its first start.
    _currentRun = std::make_shared<RunEntry>(std::move(*found));
  } else {
    GameLog::Normal("Run History - Current Run was missing, making a new run entry");
    auto run = std::make_shared<RunEntry>();
    run->StartTime = Now();
    run->SaveID = saveID;
    run->GameMode = Settings::GameMode;
    // Without a team the heroes' starting XP stays 0 and the squad text stays unset.
    if (auto team = Settings::CurrentTeam()) {
      run->Hero1StartXP = XPOf(team->Hero1);
      run->Hero2StartXP = XPOf(team->Hero2);
      run->Hero3StartXP = XPOf(team->Hero3);
      run->SquadJSON = team->ToJson();
    }
    GameLog::Normal("Hero 1 Starting XP = " + std::to_string(run->Hero1StartXP));
    GameLog::Normal("Hero 2 Starting XP = " + std::to_string(run->Hero2StartXP));
    GameLog::Normal("Hero 3 Starting XP = " + std::to_string(run->Hero3StartXP));
    run->Difficulty = Settings::Difficulty;
    run->StartBuild = GameBuildNumber();
    if (profile) {
      run->ApexLevel = profile->AssignedApexLevels();
      run->VaviruStartXP = profile->GetXP_Province(Province::Vaviru);
      run->UzirStartXP = profile->GetXP_Province(Province::Uzir);
      run->ScorchedLandStartXP = profile->GetXP_Province(Province::Scorched_Lands);
      run->MasteryLevelStart = profile->MasteryLevel;
    }
    // In play until it is closed for good; a run that is being played is not a completed one.
    run->InProgress = true;
    // Inserted right away, so that the row can be found by its save ID before the run is closed.
    Write(*run, true);
    _currentRun = run;
  }
  // Both pointers share one record. End empties only _currentRun, so LastRun still gives the
  // closed run to whoever shows it.
  _lastRun = _currentRun;
  // Done before the event is raised, so that notices set off by its listeners already count
  // towards the run.
  Subscribe();
  EventRunStarted::Trigger(this, EventRunStarted(_currentRun.get()));
}

void RunHistory::End(int, GameOverReason reason, float threatPercent, const RunClose& close) {
  // Comes before the check for a run, so the handlers are taken off even when nothing is open.
  Unsubscribe();
  if (!_currentRun) return;
  // Moving the pointer out empties _currentRun, so a second End returns early and cannot write or
  // announce the same run twice. The local pointer keeps the record alive until the event has been
  // raised.
  std::shared_ptr<RunEntry> run = std::move(_currentRun);
  const RunClose::Played* manager = close.Run ? &*close.Run : nullptr;
  Profile* profile = Profile::Current();
  // Quitting to come back is the one reason that leaves the run in progress; each other reason
  // makes it count as completed.
  run->InProgress = reason == GameOverReason::QuitMap;
  run->EndTime = Now();
  run->GameOverReason = reason;
  run->ThreatPercent = threatPercent;
  run->TotalXP = close.TotalXP;
  run->Seed = Settings::LastSeed;
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  if (team) run->SquadJSON = team->ToJson();
  // LootPicks decodes the earlier blob before new picks are added, so a continued run with 12
  // stored picks and 3 new ones writes 15. Encoding must come before the Write below.
  run->LootPickBytes = RunEntry::EncodePicks(run->LootPicks());
  // Closed without a run, the record keeps the clock, act, milestone and card count it had.
  if (manager) {
    run->RunTimeSeconds = manager->RunSeconds;
    run->LastAct = manager->Place.Act;
    run->LastMileStone = manager->Place.Milestone;
  }
  if (team) {
    // An empty slot leaves the end XP as it was instead of setting it to 0.
    if (team->Hero1.Asset) run->Hero1EndXP = XPOf(team->Hero1);
    if (team->Hero2.Asset) run->Hero2EndXP = XPOf(team->Hero2);
    if (team->Hero3.Asset) run->Hero3EndXP = XPOf(team->Hero3);
  }
  run->EndBuild = GameBuildNumber();
  if (profile) {
    run->VaviruEndXP = profile->GetXP_Province(Province::Vaviru);
    run->UzirEndXP = profile->GetXP_Province(Province::Uzir);
    run->ScorchedLandEndXP = profile->GetXP_Province(Province::Scorched_Lands);
    run->MasteryLevelEnd = profile->MasteryLevel;
  }
  // Counted on a copy: the run's own backpack is still read after this (the save, the screens).
  if (manager) {
    std::vector<std::shared_ptr<ArtifactAsset>> backpack = manager->Backpack;
    // Null entries and ultimate cards are taken out first. The filter below reads each entry
    // without a null check and relies on this order.
    backpack.erase(std::remove_if(backpack.begin(), backpack.end(),
                                  [](const auto& a) {
                                    auto card = a ? a->ActiveCard.get() : nullptr;
                                    return !a || (card && card->Ultimate());
                                  }),
                   backpack.end());
    if (team)
      for (const Squad::Hero* slot : {&team->Hero1, &team->Hero2, &team->Hero3}) {
        if (!slot->Asset) continue;
        auto own = slot->Asset->AllCards();
        // Takes out cards that belong to the heroes themselves, matched by card ID. Artifacts
        // without a card stay. From 14 entries with 1 null, 2 ultimates and 3 cards of the heroes,
        // CardsInBackpack becomes 8.
        backpack.erase(std::remove_if(backpack.begin(), backpack.end(),
                                      [&](const auto& a) {
                                        auto card = a->ActiveCard.get();
                                        return card && std::any_of(own.begin(), own.end(), [&](const auto& c) {
                                                 return c && c->ID == card->ID;
                                               });
                                      }),
                       backpack.end());
      }
    run->CardsInBackpack = static_cast<int>(backpack.size());
  }
  Write(*run, false);
  EventRunEnded::Trigger(this, EventRunEnded(run.get()));
}

// The entries hold stored columns only; call Load on one before reading its battle and pick
// totals.
std::vector<RunEntry> RunHistory::All() {
  if (!_db) return {};
  try {
    return _db->AllDescending(RunEntry::Map(), "StartTime");
  } catch (const std::exception& e) {
    Report(e, "reading the runs");
    return {};
  }
}

// Changes the stored row, not the record in memory: if that run is open, End later writes its own
// InProgress over this one. An ID without a row is ignored.
void RunHistory::SetInprogress(const std::string& runID, bool inProgress) {
  if (!_db) return;
  try {
    auto run = _db->FindFirst(RunEntry::Map(), "SaveID", db::Value{runID});
    if (!run) return;
    run->InProgress = inProgress;
    _db->Update(RunEntry::Map(), *run);
  } catch (const std::exception& e) {
    Report(e, "marking a run");
  }
}

void RunHistory::Delete(const RunEntry& entry) {
  if (!_db) return;
  try {
    _db->Delete(RunEntry::Map(), entry);
  } catch (const std::exception& e) {
    Report(e, "deleting a run");
  }
}

int RunHistory::CompletedCount() {
  if (!_db) return 0;
  try {
    // The flag is compared as the integer 0. The matching rows are read in full and then counted.
    return static_cast<int>(_db->FindAll(RunEntry::Map(), "InProgress", db::Value{int64_t{0}}).size());
  } catch (const std::exception& e) {
    Report(e, "counting the completed runs");
    return 0;
  }
}

// ---- counting the run's notices ----

void RunHistory::Subscribe() {
  // Taken off first: a return to the title empties the channels behind the tokens, and a start
  // that follows must hear them again, once.
  Unsubscribe();
  _onTurn.Keep(this, &RunHistory::OnTurn);
  _onGold.Keep(this, &RunHistory::OnGold);
  _onDoomChanged.Keep(this, &RunHistory::OnDoomChanged);
  _onItemAdded.Keep(this, &RunHistory::OnItemAdded);
  _onItemUsed.Keep(this, &RunHistory::OnItemUsed);
  _onCorruptionStep.Keep(this, &RunHistory::OnCorruptionStep);
  _onBlessing.Keep(this, &RunHistory::OnBlessing);
  _onCurse.Keep(this, &RunHistory::OnCurse);
  _onLootPicked.Keep(this, &RunHistory::OnLootPicked);
  _onStonesChanged.Keep(this, &RunHistory::OnStonesChanged);
}

// Each channel kept in Subscribe needs its Drop here, or its handler would stay on after the run
// is closed.
void RunHistory::Unsubscribe() {
  _onTurn.Drop();
  _onGold.Drop();
  _onDoomChanged.Drop();
  _onItemAdded.Drop();
  _onItemUsed.Drop();
  _onCorruptionStep.Drop();
  _onBlessing.Drop();
  _onCurse.Drop();
  _onLootPicked.Drop();
  _onStonesChanged.Drop();
}

void RunHistory::OnTurn(void*, EventGauntletTeamMoved&) {
  if (_currentRun) ++_currentRun->Turns;
}

void RunHistory::OnGold(void*, EventPlayerGoldChanged& e) {
  if (!_currentRun) return;
  // Rises and falls go to separate totals, so they never cancel out: 100 to 130 to 90 adds 30
  // earned and 40 spent. An unchanged value counts for neither.
  if (e.NewValue > e.PrevValue) _currentRun->GoldEarned += e.NewValue - e.PrevValue;
  else if (e.NewValue < e.PrevValue) _currentRun->GoldSpent += e.PrevValue - e.NewValue;
}

void RunHistory::OnDoomChanged(void*, EventHeartsChanged& e) {
  if (!_currentRun) return;
  // Each change is cut to a whole number on its own before it is added, so a rise of 1.5 adds 1.
  if (e.NewValue > e.PrevValue) _currentRun->DoomEarned += static_cast<int>(e.NewValue - e.PrevValue);
  else if (e.NewValue < e.PrevValue) _currentRun->DoomRemoved += static_cast<int>(e.PrevValue - e.NewValue);
}

void RunHistory::OnItemAdded(void*, EventGauntletItemPurchased&) {
  if (_currentRun) ++_currentRun->PotionsFound;
}

void RunHistory::OnItemUsed(void*, EventGauntletItemUsed&) {
  if (_currentRun) ++_currentRun->PotionsUsed;
}

void RunHistory::OnCorruptionStep(void*, EventCorruptedNodeStep&) {
  if (_currentRun) ++_currentRun->CorruptedSteps;
}

// Called directly by whoever shows the story event, since no subscription here covers it; outside
// a run it does nothing.
void RunHistory::CountStoryEvent() {
  if (_currentRun) ++_currentRun->TotalEvents;
}

void RunHistory::OnBlessing(void*, EventBlessingActivated&) {
  if (_currentRun) ++_currentRun->TotalBlessings;
}

void RunHistory::OnCurse(void*, EventCurseActivated&) {
  if (_currentRun) ++_currentRun->TotalCurses;
}

void RunHistory::OnLootPicked(void*, EventLootPick& e) {
  if (!_currentRun) return;
  LootPick pick;
  pick.IsGold = e.IsGold;
  pick.IsNew = e.IsNew;
  // The answer is installed only while a run is there to give it. Unset, the pick keeps its
  // defaults: no province, zero steps and the easiest milestone.
  if (RunAnswers::Place) {
    const RunPlace place = RunAnswers::Place();
    pick.Province = place.Province;
    pick.Act = place.Act;
    pick.Milestone = place.Milestone;
    pick.Steps = place.Steps;
  }
  // A pick without a card, such as gold, keeps "Unknown" as its ID and name.
  if (e.Card) {
    pick.ArtifactID = e.Card->ID;
    pick.Name = e.Card->name;
  }
  // Goes through LootPicks rather than the member, so that the picks of an earlier session are
  // decoded before the new one joins them.
  _currentRun->LootPicks().push_back(std::move(pick));
}

void RunHistory::OnStonesChanged(void*, EventStonesChanged& e) {
  if (!_currentRun) return;
  // The amount is added with its sign, to the total of its own school. Types outside these five
  // are ignored.
  switch (e.Type) {
    case ComboType::Elemental: _currentRun->EarnedElementalStones += e.Amount; break;
    case ComboType::Arcana: _currentRun->EarnedArcanaStones += e.Amount; break;
    case ComboType::Nature: _currentRun->EarnedNatureStones += e.Amount; break;
    case ComboType::Void: _currentRun->EarnedVoidStones += e.Amount; break;
    case ComboType::Light: _currentRun->EarnedLightStones += e.Amount; break;
    default: break;
  }
}
