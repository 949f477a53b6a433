#include "persistence/achievement_db.h"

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
  if (Reach()) Close();
}

bool AchievementDB::Reach() {
  // Said once by the store layer when the file does not open; each row after it would say it again.
  if (_unreachable && _unreachableAt == DatabaseManager::SaveCount()) return false;
  _unreachable = !Open();
  _unreachableAt = DatabaseManager::SaveCount();
  if (_unreachable) return false;
  // The table is made on the first open that succeeds, which need not be the store's first.
  if (!_tableMade) {
    _tableMade = true;
    CreateTable(AchievementEntry::Map());
  }
  return _db != nullptr;
}

AchievementDB::~AchievementDB() = default;

void AchievementDB::ChangeProfile() {
  if (_db) Close();
  Shared().reset();  // this store is gone after this line
}

AchievementDB::AchievementEntry AchievementDB::Get(const std::string& id) {
  AchievementEntry row;
  row.ID = id;
  if (!Reach()) return row;
  const db::Value key{id};
  try {
    if (auto found = _db->FindByKey(AchievementEntry::Map(), key)) row = *found;
    else _db->Insert(AchievementEntry::Map(), row);
  } catch (const std::exception& e) {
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
  if (!Reach()) return;
  try {
    // A row counted while the file could not be opened (or in a file made anew since) is not in
    // it yet: it is written whole.
    if (_db->Update(AchievementEntry::Map(), entry) == 0) {
      AchievementEntry row = entry;
      _db->Insert(AchievementEntry::Map(), row);
    }
  } catch (const std::exception& e) {
    Report(e, "writing the row of " + entry.ID.value_or(""));
  }
  if (_db) Close();
}
