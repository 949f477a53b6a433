/*
 * Keeps achievement rows in a database through one shared store that holds no connection between
 * calls. Instance makes the store on first use, and its constructor creates the table; Get and
 * Update then each open, run their query and close. ChangeProfile destroys the store, so a
 * reference taken from Instance must not be kept across a profile change.
 */
#include "campaign/achievements/achievement_db.h"

#include <memory>

#include "foundation/log/game_log.h"

namespace {

std::unique_ptr<AchievementDB>& Shared() {
  static std::unique_ptr<AchievementDB> shared;
  return shared;
}

}  // namespace

const db::RecordMap<AchievementDB::AchievementEntry>& AchievementDB::AchievementEntry::Map() {
  static const db::RecordMap<AchievementEntry> map = [] {
    db::RecordMap<AchievementEntry> m("AchievementEntry");
    m.Text("ID", &AchievementEntry::ID).Key();
    m.Int("Current", &AchievementEntry::Current);
    m.Bool("Earned", &AchievementEntry::Earned);
    return m;
  }();
  return map;
}

void AchievementDB::AchievementEntry::Save() const { AchievementDB::Instance().Update(*this); }

AchievementDB& AchievementDB::Instance() {
  if (!Shared()) Shared().reset(new AchievementDB());
  return *Shared();
}

void AchievementDB::ChangeProfileOfInstance() {
  if (Shared()) Shared()->ChangeProfile();
}

AchievementDB::AchievementDB() : DatabaseManager("the achievement progress") {
  if (!Open()) return;
  CreateTable(AchievementEntry::Map());
  if (_db) Close();
}

AchievementDB::~AchievementDB() = default;

void AchievementDB::ChangeProfile() {
  if (_db) Close();
  Shared().reset();  // this store is gone after this line
}

AchievementDB::AchievementEntry AchievementDB::Get(const std::string& id) {
  AchievementEntry row;
  // The ID is set before anything can fail, so the early return and the failed reads still hand
  // back a row that Save can write under the right key.
  row.ID = id;
  if (!Open()) return row;
  const db::Value key{id};
  try {
    if (auto found = _db->FindByKey(AchievementEntry::Map(), key)) row = *found;
    else _db->Insert(AchievementEntry::Map(), row);
  } catch (const std::exception& e) {
    // _db is tested again after Report because the connection may not be there once the error has
    // been handled; without one there is nothing to insert into.
    if (Report(e, "reading the row of " + id) && _db) {
      // A damaged file was replaced by a fresh one with the table: the row is new there.
      try {
        _db->Insert(AchievementEntry::Map(), row);
      } catch (const std::exception& again) {
        Report(again, "making the row of " + id);
      }
    }
  }
  if (_db) Close();
  return row;
}

void AchievementDB::Update(const AchievementEntry& entry) {
  if (!Open()) {
    GameLog::Error(SlotLabel() + ", the achievement progress: the row of " + entry.ID.value_or("") +
                   " is not stored: the database cannot be opened");
    return;
  }
  try {
    _db->Update(AchievementEntry::Map(), entry);
  } catch (const std::exception& e) {
    Report(e, "writing the row of " + entry.ID.value_or(""));
  }
  if (_db) Close();
}
