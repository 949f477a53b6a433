// The files the stores keep: every record reads back what was written through a real database
// file, an older file gains the new columns and keeps its rows, paths never leave the data folder
// whatever the account id, and a damaged, locked or unreadable save is reported with what and
// where, kept aside, and never overwritten.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "board/battle_map_widgets.h"
#include "engine/serial/nrbf.h"
#include "engine/ui/graphic.h"
#include "persistence/arena_save_game.h"
#include "persistence/battle_history.h"
#include "persistence/hero_collection.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"
#include "persistence/store_answers.h"
#include "persistence/store_checkpoints.h"
#include "persistence/store_support.h"

namespace store_test {
namespace {

// Fills every column of the record with a value of its own (the key gets `key`).
template <class R>
R Filled(const db::RecordMap<R>& map, int64_t key) {
  R r{};
  int i = 0;
  for (const auto& c : map.columns()) {
    ++i;
    db::Value v;
    if (c.key && c.type == db::ColumnType::Varchar) v = "key-" + std::to_string(key);
    else if (c.key) v = key;
    else if (c.type == db::ColumnType::Integer) v = int64_t{i % 2 == 0 ? 1 : i};  // bools read 1 as true
    else if (c.type == db::ColumnType::Float) v = i + 0.5;
    else if (c.type == db::ColumnType::Varchar) v = "text " + std::to_string(i);
    else if (c.type == db::ColumnType::Blob) v = db::Bytes{static_cast<uint8_t>(i), 0, 255};
    else v = "2026-03-0" + std::to_string(1 + i % 9) + " 10:11:12";
    c.set(r, v);
  }
  return r;
}

template <class R>
void ExpectSameColumns(const db::RecordMap<R>& map, const R& a, const R& b, const char* what) {
  for (const auto& c : map.columns()) EXPECT_EQ(c.get(a), c.get(b)) << what << "." << c.name;
}

// Writes a filled record and a record holding only its key, reads both back by key.
template <class R>
void RoundTrip(db::Connection& db, const db::RecordMap<R>& map, size_t columns) {
  SCOPED_TRACE(map.table());
  EXPECT_EQ(map.columns().size(), columns);
  db.CreateTable(map);
  const bool autoKey = map.key()->autoIncrement;
  R full = Filled(map, autoKey ? 0 : 3);
  R bare{};
  if (!autoKey) map.key()->set(bare, map.key()->get(Filled(map, 4)));
  db.InsertOrReplace(map, full);
  db.InsertOrReplace(map, bare);
  if (autoKey) {
    // An auto-increment key is assigned on insert and written back into the record.
    full = Filled(map, 0);
    db.Insert(map, full);
    EXPECT_GT(std::get<int64_t>(map.key()->get(full)), 0);
    bare = R{};
    db.Insert(map, bare);
  }
  auto fullBack = db.FindByKey(map, map.key()->get(full));
  auto bareBack = db.FindByKey(map, map.key()->get(bare));
  ASSERT_TRUE(fullBack && bareBack);
  ExpectSameColumns(map, *fullBack, full, "full");
  // A NULL column leaves the field at its default.
  R defaults{};
  map.key()->set(defaults, map.key()->get(bare));
  ExpectSameColumns(map, *bareBack, defaults, "bare");
}

TEST_F(StoreTest, EveryRecordReadsBackWhatWasWritten) {
  ASSERT_TRUE(store_paths::MakeSlotFolders(kAccount));
  db::Connection db(SlotFile().string());
  // The saves' 75 and 104 columns and, last, the final boss's second school.
  RoundTrip(db, SaveEntry::Map(), 76);
  RoundTrip(db, ArenaSaveEntry::Map(), 105);
  RoundTrip(db, HeroCollection::HeroDBEntry::Map(), 8);
  RoundTrip(db, RunEntry::Map(), 50);
  RoundTrip(db, BattleEntry::Map(), 21);
  RoundTrip(db, Profile::Map(), 40);

  // The Arena's own columns come first; its FragmentsCount is the 30th and the campaign one is
  // left out.
  const auto& arena = ArenaSaveEntry::Map().columns();
  EXPECT_EQ(arena[29].name, "FragmentsCount");
  EXPECT_EQ(arena[30].name, "Slot");
  EXPECT_EQ(std::count_if(arena.begin(), arena.end(), [](const auto& c) { return c.name == "FragmentsCount"; }), 1);

  // The unique indexes, and the declared types and key words as older builds read them.
  std::vector<std::string> indexes;
  db::Statement st(db.handle(), "select name from sqlite_master where type = 'index' and name like ?");
  st.Bind(1, std::string("%_Slot"));
  while (st.Step()) indexes.push_back(std::get<std::string>(st.ColumnValue(0)));
  std::sort(indexes.begin(), indexes.end());
  EXPECT_EQ(indexes, (std::vector<std::string>{"ArenaSaveEntry_Slot", "Profile_Slot", "SaveEntry_Slot"}));
  db::Statement sql(db.handle(), "select sql from sqlite_master where name = ?");
  sql.Bind(1, std::string("RunEntry"));
  ASSERT_TRUE(sql.Step());
  const std::string create = std::get<std::string>(sql.ColumnValue(0));
  EXPECT_NE(create.find("\"ID\" integer primary key autoincrement not null ,\n"), std::string::npos) << create;
  EXPECT_NE(create.find("\"StartTime\" datetime ,\n"), std::string::npos) << create;

  // A second row for a unique key is refused by a plain insert, replaced by insert-or-replace.
  SaveEntry again{};
  again.Slot = static_cast<SaveGameSlot>(3);
  EXPECT_THROW(db.Insert(SaveEntry::Map(), again), db::DbError);
  again.Gold = 9;
  db.InsertOrReplace(SaveEntry::Map(), again);
  EXPECT_EQ(db.FindByKey(SaveEntry::Map(), db::Value{int64_t{3}})->Gold, 9);

  // A query can only name the record's own columns.
  EXPECT_THROW(db.FindFirst(RunEntry::Map(), "SaveID = SaveID or 1 --", db::Value{std::string("x")}), db::DbError);
  // Text that looks like SQL is stored as it stands.
  RunEntry odd{};
  odd.SaveID = "x'); drop table RunEntry; --";
  db.Insert(RunEntry::Map(), odd);
  EXPECT_EQ(db.FindFirst(RunEntry::Map(), "SaveID", db::Value{*odd.SaveID})->ID, odd.ID);
}

TEST_F(StoreTest, AnOlderFileGainsTheNewColumnsAndKeepsItsRows) {
  ASSERT_TRUE(store_paths::MakeSlotFolders(kAccount));
  {
    db::Connection old(SlotFile().string());
    // The table as an earlier build made it: fewer columns, and one no record has any more.
    old.Exec(
        "create table \"HeroDBEntry\"(\n\"ID\" varchar primary key not null ,\n\"XP\" integer ,\n\"Retired\" integer "
        ")");
    old.Exec("insert into HeroDBEntry(ID, XP, Retired) values ('hero-a', 1200, 1)");
  }
  db::Connection db(SlotFile().string());
  db.CreateTable(HeroCollection::HeroDBEntry::Map());
  auto columns = db.TableColumns("HeroDBEntry");
  EXPECT_EQ(columns.size(), 9u) << "eight of the record's and the one the file kept";
  auto row = db.FindByKey(HeroCollection::HeroDBEntry::Map(), db::Value{std::string("hero-a")});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->XP, 1200);
  EXPECT_FALSE(row->Unlocked);
  EXPECT_FALSE(row->Heirloom);
  row->Unlocked = true;
  row->Heirloom = "e9da8180";
  db.Update(HeroCollection::HeroDBEntry::Map(), *row);
  auto back = db.FindByKey(HeroCollection::HeroDBEntry::Map(), db::Value{std::string("hero-a")});
  EXPECT_TRUE(back->Unlocked);
  EXPECT_EQ(back->Heirloom, "e9da8180");
  EXPECT_EQ(back->XP, 1200);

  // Dates are the local time's text to the second.
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  EXPECT_EQ(db::ParseDateTime(db::FormatDateTime(now)), now);
  EXPECT_EQ(db::ParseDateTime("2026-13-01 00:00:00"), db::MinDateTime());
}

// The stones a profile holds are the ones its stones counter shows: a row an earlier build
// stored reads into them, and stones added are still there after the profile is saved and
// loaded again.
TEST_F(StoreTest, TheStonesCounterShowsTheStonesTheProfileStored) {
  ASSERT_TRUE(store_paths::MakeSlotFolders(kAccount));
  store_answers::Install();
  {
    db::Connection profiles((dir / kAccount / store_paths::PROFILES_DB).string());
    profiles.CreateTable(Profile::Map());
    profiles.Exec("insert into Profile(Slot, Stones_Nature, Stones_Shock) values (1, 5, 2)");
  }
  engine::GameObject* go = engine::GameObject::Create("Stones");
  go->SetActive(false);
  auto* counter = go->AddComponent<ProvinceStonesVisual>();
  auto label = [go](const char* name) {
    return engine::GameObject::Create(name, go->transform())->AddComponent<engine::Text>();
  };
  counter->_arcanaLbl = label("Arcana");
  counter->_natureLbl = label("Nature");

  Profile* profile = ProfilesManager::LoadProfile(ProfileSlotID::One);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->GetStones(ComboType::Nature), 5);
  go->SetActive(true);
  app->Step(1.0f / 60);
  EXPECT_EQ(counter->_natureLbl->text(), "5");
  profile->AddStones(ComboType::Arcana, 3);
  EXPECT_EQ(counter->_arcanaLbl->text(), "3");

  ProfilesManager::Reset();
  profile = ProfilesManager::LoadProfile(ProfileSlotID::One);
  ASSERT_TRUE(profile);
  counter->RefreshCurrency();
  EXPECT_EQ(counter->_arcanaLbl->text(), "3");
  EXPECT_EQ(counter->_natureLbl->text(), "5");
  ASSERT_TRUE(Settings::Profile());
  EXPECT_EQ(Settings::Profile()->Stones_Shock, 2) << "the options' view of the profile is the profile";
  engine::DestroyImmediate(go);
  store_answers::Uninstall();
}

TEST_F(StoreTest, AnUnsafeAccountIdIsRefusedBeforeAnyFileIsTouched) {
  const std::vector<std::string> before = Files();
  const std::vector<std::string> bad = {
      "", "..", "../other", "a/b", "a\\b", "/etc", std::string("a\0b", 3), std::string(65, 'a'), "name with space",
      "é"};
  for (const std::string& id : bad) {
    std::string why;
    EXPECT_FALSE(store_paths::AccountFolder(id, &why)) << id;
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(store_paths::MakeSlotFolders(id));
    EXPECT_FALSE(Settings::SetLudavox_ProfileID(id)) << id;
  }
  EXPECT_EQ(Settings::Ludavox_ProfileID(), kAccount) << "a refused id leaves the account as it was";
  EXPECT_EQ(Files(), before);
  EXPECT_TRUE(store_paths::AccountFolder(std::string(64, 'a')));

  // The six slot folders, and the slot file of the current slot on first use.
  RunHistory::Instance();
  for (const char* slot : {"None", "One", "Two", "Three", "Four", "Five"})
    EXPECT_TRUE(fs::is_directory(dir / kAccount / "profiles" / slot)) << slot;
  EXPECT_TRUE(fs::exists(SlotFile()));

  // A slot folder that is a link to somewhere outside the data folder is neither opened, nor
  // kept aside into, nor deleted through.
  const fs::path outside = dir.parent_path() / (dir.filename().string() + "_outside");
  fs::create_directories(outside);
  WriteFile(outside / "dataDB.db", "precious");
  const fs::path two = dir / kAccount / "profiles" / "Two";
  fs::remove_all(two);
  fs::create_directory_symlink(outside, two);
  EXPECT_FALSE(store_paths::SlotDatabase(kAccount, ProfileSlotID::Two));
  EXPECT_FALSE(store_paths::KeepAside(two / "dataDB.db", false));
  ProfilesManager::LoadProfile(ProfileSlotID::Two);
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  EXPECT_FALSE(ProfilesManager::Delete(ProfileSlotID::Two));
  EXPECT_EQ(ReadFile(outside / "dataDB.db"), "precious");
  fs::remove_all(outside);
}

// A slot file with a save in it, made through the campaign save's own path.
class DamagedSaveTest : public StoreTest {
 protected:
  void MakeSave() {
    Settings::LastSeed = 4242;
    ASSERT_TRUE(SaveGame::Save(PreSave()));
    SaveGame::Clear();
    ASSERT_TRUE(SaveGame::Get(SaveGameSlot::One)->Exists());
    SaveGame::Clear();
  }
  int Errors(const std::string& part) const { return Logged(engine::LogType::Error, part); }
};

TEST_F(DamagedSaveTest, AFileThatCannotBeReadIsKeptAsideAndANewRunStarts) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> damage;
  };
  const std::vector<Case> cases = {
      {"cut to its header", [](const std::string& f) { return f.substr(0, 100); }},
      {"cut mid-page", [](const std::string& f) { return f.substr(0, 4096 + 1000); }},
      {"cut by a byte", [](const std::string& f) { return f.substr(0, f.size() - 1); }},
      {"header flipped",
       [](const std::string& f) {
         std::string d = f;
         for (size_t i = 16; i < 24; ++i) d[i] = static_cast<char>(~d[i]);
         return d;
       }},
      {"pages flipped",
       [](const std::string& f) {
         std::string d = f;
         for (size_t i = 4096; i < d.size(); i += 7) d[i] = static_cast<char>(~d[i]);
         return d;
       }},
      {"not a database", [](const std::string&) { return std::string("{\"save\": \"from somewhere else\"}"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::FinishCheckpoints();  // the store's thread lets go of the files before they go
    fs::remove_all(SlotFile().parent_path());
    MakeSave();
    const std::string damaged = c.damage(ReadFile(SlotFile()));
    WriteFile(SlotFile(), damaged);
    logs.clear();

    auto save = SaveGame::Get(SaveGameSlot::One);
    auto kept = KeptAside(SlotFile());
    // Some damage SQLite only meets when it reads the row; either way the game goes on.
    if (save->Exists()) {
      EXPECT_EQ(save->Entry().Seed, 4242);
      EXPECT_TRUE(kept.empty());
      SaveGame::Clear();
      continue;
    }
    EXPECT_EQ(save->Entry().Seed, 0) << "a fresh save in its place";
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), damaged) << "the file is kept as it was";
    EXPECT_EQ(Errors("Profile slot One, the campaign save of save slot One: profiles/One/dataDB.db cannot be read"), 1);
    EXPECT_EQ(Errors("it is kept as " + kept[0].filename().string()), 1);
    EXPECT_EQ(Errors(kAccount), 0) << "no message names the account";
    // The new file takes the next save.
    EXPECT_TRUE(SaveGame::Save(PreSave()));
    SaveGame::Clear();
    EXPECT_TRUE(SaveGame::Get(SaveGameSlot::One)->Exists());
    SaveGame::Clear();
  }
}

TEST_F(DamagedSaveTest, AnUnreadableColumnIsReportedByNameAndTheFileIsCopiedFirst) {
  MakeSave();
  {
    db::Connection db(SlotFile().string());
    db::Statement st(db.handle(), "update SaveEntry set UsedArtifactsBytes = ?, SquadJSON = ?, BanesBytes = ?");
    st.Bind(1, db::Bytes{0, 1, 2, 3});
    st.Bind(2, std::string("{\"Hero1\": "));
    st.Bind(3, db::Bytes(engine::nrbf::WriteStringList({"{\"_effect\": 1", "{\"_effect\": 2}"})));
    st.Step();
  }
  const std::string before = ReadFile(SlotFile());
  logs.clear();
  auto save = SaveGame::Get(SaveGameSlot::One);
  ASSERT_TRUE(save->Exists());
  EXPECT_TRUE(save->UsedArtifactIDList().empty());
  EXPECT_EQ(Errors("the column SaveEntry.UsedArtifactsBytes cannot be read"), 1);
  ASSERT_TRUE(save->Team());
  EXPECT_EQ(Errors("the column SaveEntry.SquadJSON cannot be read"), 1);
  auto banes = save->Banes();
  ASSERT_TRUE(banes);
  EXPECT_EQ(banes->size(), 1u) << "the bane that reads is kept";
  EXPECT_EQ(Errors("the column SaveEntry.BanesBytes cannot be read"), 1);
  auto kept = KeptAside(SlotFile());
  ASSERT_EQ(kept.size(), 1u) << "one copy, before anything is written over the column";
  EXPECT_EQ(ReadFile(kept[0]), before);
  EXPECT_EQ(Errors("a copy of the file is kept as"), 1);
}

// Damage inside a file SQLite reads well: each kind is told once, naming the profile slot, the
// table, the column and the row, a copy of the file is kept before anything is written over it,
// and what still reads is kept. The slot holds a profile, a played run in progress with its save,
// and the save of another slot.
struct DamageCase {
  const char* name;
  const char* sql;  // the damage, done with another connection; none: the file is emptied
  const char* told;
  void (*open)();      // what opens the damaged table
  int gold, turns;     // what the save of slot One reads as afterwards (-1: no save)
  int otherGold = 80;  // and the save of slot Two
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void OpenSave() { SaveGame::Clear(), SaveGame::Get(SaveGameSlot::One); }
void OpenHistory() { ProfilesManager::DropSlotStores(), RunHistory::Instance(); }
void StartRunAgain() {
  OpenHistory();
  RunHistory::Instance().Start(SaveGame::Get(SaveGameSlot::One)->RunID());
}

class DamageInsideAFile : public DamagedSaveTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageInsideAFile, IsToldOnceAndWhatReadsIsKept) {
  const DamageCase& c = GetParam();
  ASSERT_TRUE(ProfilesManager::LoadProfile(ProfileSlotID::One));
  MakeSave();
  Settings::CurrentSaveSlot = SaveGameSlot::Two;
  ASSERT_TRUE(SaveGame::Save(PreSave()));
  SaveGame::Clear();
  Settings::CurrentSaveSlot = SaveGameSlot::One;
  RunHistory::Instance().Start(SaveGame::Get(SaveGameSlot::One)->RunID());
  SaveGame::Clear();
  ProfilesManager::DropSlotStores();
  DatabaseManager::DropKeptConnection();
  {
    db::Connection db(SlotFile().string());
    db.Exec("update SaveEntry set Gold = 250, Turns = 12, RunSeconds = 600 where Slot = 0");
    db.Exec("update SaveEntry set Gold = 80 where Slot = 1");
    if (c.sql) db.Exec(c.sql);
  }
  if (!c.sql) WriteFile(SlotFile(), "");
  const std::string damaged = ReadFile(SlotFile());
  logs.clear();

  c.open();
  EXPECT_EQ(Errors(c.told), 1);
  EXPECT_EQ(Errors("Profile slot One, "), 1) << "one message, naming the profile slot";
  EXPECT_EQ(Errors(kAccount), 0) << "no message names the account";
  auto kept = KeptAside(SlotFile());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(kept[0]), damaged) << "the file is kept as it was";
  EXPECT_EQ(Errors("kept as " + kept[0].filename().string()), 1);

  // What reads is kept, the save of the other slot whole; and the damage is not told again.
  SaveGame::Clear();
  auto save = SaveGame::Get(SaveGameSlot::One);
  EXPECT_EQ(save->Exists(), c.gold >= 0);
  if (c.gold >= 0) {
    EXPECT_EQ(save->Entry().Gold, c.gold);
    EXPECT_EQ(save->Entry().Turns, c.turns);
    EXPECT_EQ(SaveGame::Get(SaveGameSlot::Two)->Entry().Gold, c.otherGold);
  }
  c.open();
  EXPECT_EQ(Errors(c.told), 1);
  EXPECT_EQ(KeptAside(SlotFile()).size(), 1u);
  SaveGame::Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamageInsideAFile,
    ::testing::Values(
        DamageCase{"DroppedSaveTable", "drop table SaveEntry",
                   "profiles/One/dataDB.db: table SaveEntry is missing, though the run history has a run of its mode "
                   "in progress",
                   OpenSave, -1, -1},
        DamageCase{"DroppedRunTable", "drop table RunEntry",
                   "profiles/One/dataDB.db: table RunEntry is missing, though a save in SaveEntry holds a run that was "
                   "played",
                   OpenHistory, 250, 12},
        DamageCase{"DroppedColumn", "alter table SaveEntry drop column Gold",
                   "profiles/One/dataDB.db: table SaveEntry, column Gold is missing from the table, though columns "
                   "after it are there",
                   OpenSave, 0, 12, 0},
        DamageCase{"TextInAnIntegerColumn", "update SaveEntry set Gold = 'lots' where Slot = 0",
                   "profiles/One/dataDB.db: table SaveEntry, column Gold, row Slot 0 holds the text \"lots\" where a "
                   "whole number belongs; it is read as unset",
                   OpenSave, 0, 12},
        DamageCase{
            "BlobInAnIntegerColumn", "update SaveEntry set Turns = x'0102' where Slot = 0",
            "table SaveEntry, column Turns, row Slot 0 holds 2 bytes of binary data where a whole number belongs",
            OpenSave, 250, 0},
        DamageCase{"NumberInADateColumn", "update RunEntry set StartTime = 638000000000000000",
                   "table RunEntry, column StartTime, row ID 1 holds the number 638000000000000000 where a date and "
                   "time",
                   StartRunAgain, 250, 12},
        DamageCase{"EmptyFile", nullptr,
                   "profiles/One/dataDB.db is empty, though the profile has played in it (its saves and histories are "
                   "gone); it is kept as",
                   OpenHistory, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The same files whole are told nothing: an earlier build's table lacking the last columns is
// no damage, nor a new profile's first save.
TEST_F(DamagedSaveTest, AWholeFileIsToldNoDamage) {
  ASSERT_TRUE(ProfilesManager::LoadProfile(ProfileSlotID::One));
  MakeSave();
  RunHistory::Instance().Start(SaveGame::Get(SaveGameSlot::One)->RunID());
  SaveGame::Clear();
  ProfilesManager::DropSlotStores();
  {
    db::Connection db(SlotFile().string());
    db.Exec("alter table SaveEntry drop column VekorsSecondaryType");
    db.Exec("alter table SaveEntry drop column Quest3JSON");
  }
  logs.clear();
  EXPECT_TRUE(SaveGame::Get(SaveGameSlot::One)->Exists());
  RunHistory::Instance();
  EXPECT_TRUE(SaveGame::Save(PreSave()));
  EXPECT_EQ(Errors(""), 0);
  EXPECT_TRUE(KeptAside(SlotFile()).empty());
}

// A schema damaged into raw bytes makes SQLite quote them in its message: the log line shows them
// escaped, never as the bytes themselves.
TEST_F(DamagedSaveTest, ADamagedSchemaIsToldWithItsBytesEscaped) {
  MakeSave();
  // The damage comes while the game is idle between saves: no checkpoint of the game's own is
  // still to run and copy it in as if the store had made it.
  db::WaitForCheckpoints();
  {
    db::Connection db(SlotFile().string());
    db.Exec("PRAGMA writable_schema = ON");
    db.Exec(
        "update sqlite_master set sql = 'create table \"SaveEntry\"(\"Slot\" integer, ' || char(1, 27, 127) || ')' "
        "where name = 'SaveEntry'");
  }
  logs.clear();
  EXPECT_FALSE(SaveGame::Get(SaveGameSlot::One)->Exists());
  ASSERT_GE(Errors("cannot be read"), 1);
  for (const auto& [type, line] : logs)
    for (char ch : std::string("\x01\x1b\x7f")) EXPECT_EQ(line.find(ch), std::string::npos) << line;
  EXPECT_EQ(Errors("malformed database schema (SaveEntry) - unrecognized token: \"\\x01\""), 1);
}

TEST_F(DamagedSaveTest, ALockedFileFailsTheSaveAndKeepsTheOldOne) {
  MakeSave();
  db::Connection holder(SlotFile().string());
  holder.Exec("BEGIN EXCLUSIVE");
  logs.clear();
  Settings::LastSeed = 7;
  EXPECT_FALSE(SaveGame::Save(PreSave())) << "a write that did not happen is no success";
  EXPECT_GE(Errors("Profile slot One, the campaign save of save slot One"), 1);
  EXPECT_TRUE(KeptAside(SlotFile()).empty()) << "a locked file is no damaged file";
  holder.Exec("ROLLBACK");
  SaveGame::Clear();
  EXPECT_EQ(SaveGame::Get(SaveGameSlot::One)->Entry().Seed, 4242);
}

// Opening a save whose table has all it needs changes nothing in the file: it reads at once
// while another connection is writing (no wait for a write lock, nothing reported), and a table
// that lacks its unique index gets it back.
TEST_F(DamagedSaveTest, ACompleteTableIsReadWithoutALockAndAMissingIndexIsMadeAgain) {
  MakeSave();
  {
    db::Connection writer(SlotFile().string());
    writer.Exec("BEGIN IMMEDIATE");
    logs.clear();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(SaveGame::Get(SaveGameSlot::One)->Entry().Seed, 4242);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << "waited for the writer";
    EXPECT_EQ(Errors("Profile slot One"), 0);
    writer.Exec("ROLLBACK");
    SaveGame::Clear();
  }
  {
    db::Connection db(SlotFile().string());
    db.Exec("drop index \"SaveEntry_Slot\"");
  }
  EXPECT_EQ(SaveGame::Get(SaveGameSlot::One)->Entry().Seed, 4242);
  SaveGame::Clear();
  db::Connection db(SlotFile().string());
  db::Statement st(db.handle(), "select count(*) from sqlite_master where type = 'index' and name = 'SaveEntry_Slot'");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.ColumnValue(0), db::Value{int64_t{1}});
}

// The game keeps a connection on the slot's file between saves; whatever changed the file
// outside the game since, the next save reads the file as it is now.
TEST_F(DamagedSaveTest, ASaveReadsTheFileAsItIsAfterAChangeFromOutside) {
  // A copy of the file whose save holds another seed.
  auto other = [this] {
    const fs::path copy = SlotFile().parent_path() / "other.db";
    db::FinishCheckpoints();  // the file alone is the database
    fs::copy_file(SlotFile(), copy, fs::copy_options::overwrite_existing);
    {
      db::Connection db(copy.string());
      db.Exec("update SaveEntry set Seed = 99");
    }
    db::FinishCheckpoints();
    return copy;
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    int seed;  // 0: no save in the file
  };
  const std::vector<Case> cases = {
      {"another file moved over it", [&] { fs::rename(other(), SlotFile()); }, 99},
      {"written over in place",
       [&] {
         const fs::path copy = other();
         WriteFile(SlotFile(), ReadFile(copy));
         fs::remove(copy);
       },
       99},
      {"deleted", [&] { fs::remove(SlotFile()); }, 0},
      {"its row changed by another connection",
       [&] {
         db::Connection db(SlotFile().string());
         db.Exec("update SaveEntry set Seed = 99");
       },
       99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::FinishCheckpoints();  // the store's thread lets go of the files before they go
    fs::remove_all(SlotFile().parent_path());
    MakeSave();
    c.change();
    logs.clear();
    auto save = SaveGame::Get(SaveGameSlot::One);
    EXPECT_EQ(save->Exists(), c.seed != 0);
    EXPECT_EQ(save->Entry().Seed, c.seed);
    EXPECT_EQ(Errors("Profile slot One"), 0);
    SaveGame::Clear();
  }
}

TEST_F(DamagedSaveTest, AReadOnlyFolderFailsTheSaveWithAReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  MakeSave();
  fs::permissions(SlotFile(), fs::perms::owner_read);
  fs::permissions(SlotFile().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  logs.clear();
  Settings::LastSeed = 7;
  EXPECT_FALSE(SaveGame::Save(PreSave()));
  EXPECT_GE(Errors("Profile slot One, the campaign save of save slot One"), 1);
  fs::permissions(SlotFile().parent_path(), fs::perms::owner_all);
  fs::permissions(SlotFile(), fs::perms::owner_read | fs::perms::owner_write);
  SaveGame::Clear();
  EXPECT_EQ(SaveGame::Get(SaveGameSlot::One)->Entry().Seed, 4242);
}

// A child process writes saves one after another and is killed at many points, inside a
// statement (after N steps of SQLite's machine) and at odd moments of the wall clock; each time
// the file holds one whole save, the old one or the new one, and passes SQLite's own check.
TEST_F(StoreTest, AKilledSaveLeavesTheOldSaveOrTheNewOneWhole) {
  ASSERT_TRUE(store_paths::MakeSlotFolders(kAccount));
  const std::string path = SlotFile().string();
  auto generation = [](int n) {
    SaveEntry e{};
    e.Slot = SaveGameSlot::One;
    e.Gold = n, e.Turns = n, e.Seed = n, e.RefreshAP = n, e.Quest3JSON = std::string(5000, 'a' + n % 26);
    e.NodeStateBytes = db::Bytes(20000, static_cast<uint8_t>(n));
    return e;
  };
  {
    db::Connection db(path);
    db.CreateTable(SaveEntry::Map());
    SaveEntry first = generation(1);
    db.InsertOrReplace(SaveEntry::Map(), first);
  }
  int last = 1;
  for (int point = 0; point < 40; ++point) {
    // The store's checkpoint thread is stopped before each fork: a thread inside the allocator as
    // the process forks leaves the child waiting on the allocator's lock for ever.
    db::FinishCheckpoints();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        db::Connection db(path);
        static int steps = 0, limit = 0;
        limit = point < 20 ? 1 + point * 37 : 0;
        if (limit)
          sqlite3_progress_handler(
              db.handle(), 1, [](void*) { return ++steps >= limit ? (::raise(SIGKILL), 0) : 0; }, nullptr);
        for (int n = last + 1;; ++n) {
          SaveEntry e = generation(n);
          db.InsertOrReplace(SaveEntry::Map(), e);
        }
      } catch (...) {
      }
      ::_exit(1);  // the child never runs the rest of the test program
    }
    if (point >= 20) {
      ::usleep(static_cast<useconds_t>(300 + point * 211));
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);

    db::Connection db(path);
    db::Statement check(db.handle(), "pragma integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(std::get<std::string>(check.ColumnValue(0)), "ok") << "point " << point;
    auto row = db.FindByKey(SaveEntry::Map(), db::Value{int64_t{0}});
    ASSERT_TRUE(row) << "point " << point;
    const int n = row->Gold;
    EXPECT_GE(n, last);
    SaveEntry whole = generation(n);
    ExpectSameColumns(SaveEntry::Map(), *row, whole, "save");
    last = n;
  }
}

// The frame that saves waits on no disk: with the disk letting no sync through, a save returns at
// once and reads back at once; the disk's wait comes after, on the store's thread. It holds however
// the saves and the store's thread met before it (each a row):
//   - a save committed while the thread started the checkpoint of the one before, so that its own
//     checkpoint found its pages in the file already;
//   - the game was quit and started again (its close emptied the log into the file), and the
//     profile's stores read the slot before the run saves;
//   - the thread restarted a log that had grown long, all of it in the file;
//   - another profile was deleted, its files let go of by the thread.
enum class BeforeTheSave { ACheckpointStarting, ANewSession, ALongLogRestarted, AnotherProfileDeleted };
struct HeldSaveCase {
  const char* name;
  BeforeTheSave before;
};
void PrintTo(const HeldSaveCase& c, std::ostream* os) { *os << c.name; }

class ASaveWhileTheDiskIsHeld : public DamagedSaveTest, public ::testing::WithParamInterface<HeldSaveCase> {
 protected:
  static std::string ReadLogHead(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::string head(32, '\0');
    in.read(head.data(), 32);
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
  }
  void Meet(BeforeTheSave before) {
    HeldDisk& disk = HeldDisk::Get();
    switch (before) {
      case BeforeTheSave::ACheckpointStarting:
        db::WaitForCheckpoints();
        disk.HoldTheNextOtherThread();
        Settings::LastSeed = 4343;
        ASSERT_TRUE(SaveGame::Save(PreSave()));
        ASSERT_TRUE(disk.WaitUntilHeld()) << "the store's thread took up no checkpoint";
        ASSERT_TRUE(SaveGame::Save(PreSave()));
        disk.Release();
        break;
      case BeforeTheSave::ANewSession:
        app.reset();  // the quit
        OpenAppOnDir({});
        RegisterFoundationAssetTypes();
        ASSERT_TRUE(Settings::SetLudavox_ProfileID(kAccount));
        Settings::CurrentSaveSlot = SaveGameSlot::One;
        Settings::GameMode = GameModeID::Gauntlet;
        ASSERT_TRUE(SaveGame::Get(SaveGameSlot::One)->Exists());
        SaveGame::Clear();
        break;
      case BeforeTheSave::ALongLogRestarted: {
        // Commits through another connection until the log passes the length the thread restarts
        // it at; the checkpoint after, with all of it in the file, restarts it, which gives its
        // header new salts. The save is the first commit after.
        const fs::path log = SlotFile().string() + "-wal";
        auto salts = [&] {
          std::string head = ReadLogHead(log);
          return head.size() < 24 ? std::string() : head.substr(16, 8);
        };
        SaveEntry e{};
        e.Slot = SaveGameSlot::Two;
        db::Connection db(SlotFile().string());
        const std::string first = salts();
        for (int n = 0; n < db::kRestartFrames; ++n) {  // about 11 pages each
          e.NodeStateBytes = db::Bytes(40000, static_cast<uint8_t>(n));
          db.InsertOrReplace(SaveEntry::Map(), e);
          const bool passed = fs::file_size(log) >= uintmax_t{db::kRestartFrames} * (4096 + 24);
          db::WaitForCheckpoints();
          if (passed) break;
        }
        EXPECT_NE(salts(), first) << "the thread did not restart the log";
        break;
      }
      case BeforeTheSave::AnotherProfileDeleted:
        ASSERT_TRUE(ProfilesManager::LoadProfile(ProfileSlotID::Two));
        ASSERT_TRUE(ProfilesManager::LoadProfile(ProfileSlotID::One));
        ASSERT_TRUE(SaveGame::Get(SaveGameSlot::One)->Exists());
        SaveGame::Clear();
        ASSERT_TRUE(ProfilesManager::Delete(ProfileSlotID::Two));
        ASSERT_FALSE(fs::exists(SlotFile(ProfileSlotID::Two).parent_path()));
        break;
    }
    db::WaitForCheckpoints();  // the file holds all of its log: a commit could start the log again
  }
};

TEST_P(ASaveWhileTheDiskIsHeld, DoesNotWaitForIt) {
  HeldDisk& disk = HeldDisk::Get();
  HeldDisk::Scope scope;
  MakeSave();
  Meet(GetParam().before);
  const int syncs = disk.syncs;
  Settings::LastSeed = 5151;
  // The disk lets no sync through until the save has returned. A save that waited for the disk
  // would wait for ever: the watchdog opens it as soon as the saving thread asks the disk for a
  // sync (or after a long while, should the save hang elsewhere), and the test then knows.
  disk.Close();
  std::atomic<bool> saved{false}, openedByWatchdog{false};
  std::thread watchdog([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!saved && disk.saverSyncs == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!saved && disk.saverSyncs == 0) openedByWatchdog = true;
    disk.Open();
  });
  const bool ok = SaveGame::Save(PreSave());
  saved = true;
  watchdog.join();
  EXPECT_EQ(disk.saverSyncs, 0) << "the save waited for the disk";
  EXPECT_FALSE(openedByWatchdog) << "the save did not return while the disk was held";
  ASSERT_TRUE(ok);
  SaveGame::Clear();
  EXPECT_EQ(SaveGame::Get(SaveGameSlot::One)->Entry().Seed, 5151);
  db::WaitForCheckpoints();
  EXPECT_GT(disk.syncs, syncs) << "nothing made the save durable";
  SaveGame::Clear();
}

INSTANTIATE_TEST_SUITE_P(Table, ASaveWhileTheDiskIsHeld,
                         ::testing::Values(HeldSaveCase{"ACheckpointStarting", BeforeTheSave::ACheckpointStarting},
                                           HeldSaveCase{"ANewSession", BeforeTheSave::ANewSession},
                                           HeldSaveCase{"ALongLogRestarted", BeforeTheSave::ALongLogRestarted},
                                           HeldSaveCase{"AnotherProfileDeleted", BeforeTheSave::AnotherProfileDeleted}),
                         [](const auto& info) { return std::string(info.param.name); });

// The application's close waits for what the disk still owes: after it the file alone, its log
// emptied into it, holds the last save, however long the disk took.
TEST_F(DamagedSaveTest, TheCloseWaitsForTheDiskAndLeavesTheFileWhole) {
  HeldDisk& disk = HeldDisk::Get();
  HeldDisk::Scope scope;
  MakeSave();
  disk.syncDelayMs = 300;
  Settings::LastSeed = 6262;
  ASSERT_TRUE(SaveGame::Save(PreSave()));
  SaveGame::Clear();
  app.reset();  // the quit path
  const fs::path alone = SlotFile().parent_path() / "alone.db";
  fs::copy_file(SlotFile(), alone);
  const fs::path log = SlotFile().string() + "-wal";
  EXPECT_TRUE(!fs::exists(log) || fs::file_size(log) == 0) << "the log still held commits";
  disk.syncDelayMs = 0;
  {
    db::Connection copy(alone.string());
    auto row = copy.FindByKey(SaveEntry::Map(), db::Value{int64_t{0}});
    ASSERT_TRUE(row) << "the file alone holds no save";
    EXPECT_EQ(row->Seed, 6262);
  }
  OpenAppOnDir({});  // for the test's own close
}

// A checkpoint that fails (the disk full under the file) is told once, however many saves ask
// again; the saves go on, whole in the log, and the file takes them once the disk works again.
TEST_F(DamagedSaveTest, AFailingCheckpointIsToldOnceAndTheSavesGoOn) {
  HeldDisk& disk = HeldDisk::Get();
  HeldDisk::Scope scope;
  MakeSave();
  db::WaitForCheckpoints();
  disk.broken = HeldDisk::Break::Files;
  logs.clear();
  for (int seed : {11, 12, 13}) {
    Settings::LastSeed = seed;
    EXPECT_TRUE(SaveGame::Save(PreSave()));
    db::WaitForCheckpoints();
  }
  app->Step(1.0f / 60);  // the thread's messages reach the log with the next frame
  EXPECT_EQ(Errors("Store: the checkpoint of profiles/One/dataDB.db failed"), 1);
  EXPECT_EQ(Errors(kAccount), 0) << "no message names the account";
  SaveGame::Clear();
  EXPECT_EQ(SaveGame::Get(SaveGameSlot::One)->Entry().Seed, 13);
  disk.broken = HeldDisk::Break::Nothing;
  Settings::LastSeed = 14;
  EXPECT_TRUE(SaveGame::Save(PreSave()));
  db::WaitForCheckpoints();
  app->Step(1.0f / 60);
  EXPECT_EQ(Logged(engine::LogType::Log, "Store: the checkpoint of profiles/One/dataDB.db works again"), 1);
  EXPECT_EQ(Errors("Store: the checkpoint"), 1);
  SaveGame::Clear();
  db::FinishCheckpoints();
  const fs::path alone = SlotFile().parent_path() / "alone.db";
  fs::copy_file(SlotFile(), alone);
  db::Connection copy(alone.string());
  auto row = copy.FindByKey(SaveEntry::Map(), db::Value{int64_t{0}});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Seed, 14);
}

// Commits coming faster than the disk coalesce into a few checkpoints, and the log stays bounded
// however many commits it took: once all of it is in the file, the store's thread restarts it.
TEST_F(StoreTest, CommitsFasterThanTheDiskCoalesceAndTheLogStaysBounded) {
  HeldDisk& disk = HeldDisk::Get();
  HeldDisk::Scope scope;
  ASSERT_TRUE(store_paths::MakeSlotFolders(kAccount));
  db::Connection db(SlotFile().string());
  db.CreateTable(SaveEntry::Map());
  db::WaitForCheckpoints();
  disk.syncDelayMs = 20;
  const uint64_t checkpoints = db::CheckpointsDone(), commits = db::CommitsLogged();
  SaveEntry e{};
  e.Slot = SaveGameSlot::One;
  constexpr int kCommits = 150;  // about 11 pages each: 1,600 pages in all
  for (int n = 0; n < kCommits; ++n) {
    e.Seed = n;
    e.NodeStateBytes = db::Bytes(40000, static_cast<uint8_t>(n));
    db.InsertOrReplace(SaveEntry::Map(), e);
  }
  EXPECT_EQ(db::CommitsLogged() - commits, uint64_t{kCommits});
  EXPECT_LT(db::CheckpointsDone() - checkpoints, uint64_t{kCommits / 2}) << "the checkpoints did not coalesce";
  db::WaitForCheckpoints();
  EXPECT_LE(fs::file_size(SlotFile().string() + "-wal"), uint64_t{1100000}) << "the log was never restarted";
  EXPECT_EQ(db.FindByKey(SaveEntry::Map(), db::Value{int64_t{0}})->Seed, kCommits - 1);
}

// A store file deleted with its log left beside it starts again empty: the log belongs to the
// file that went, and a new file of the name must not take its commits for its own.
TEST_F(StoreTest, AFileDeletedWithoutItsLogStartsEmpty) {
  ASSERT_TRUE(store_paths::MakeSlotFolders(kAccount));
  const std::string path = SlotFile().string();
  {
    db::Connection db(path);
    db.CreateTable(SaveEntry::Map());
    SaveEntry e{};
    e.Slot = SaveGameSlot::One;
    e.Seed = 55;
    db.InsertOrReplace(SaveEntry::Map(), e);
  }
  db::WaitForCheckpoints();
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  fs::remove(SlotFile());
  db::Connection again(path);
  EXPECT_TRUE(again.TableColumns(SaveEntry::Map().table()).empty()) << "the deleted file's save came back";
}

}  // namespace
}  // namespace store_test
