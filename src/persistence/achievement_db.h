#pragma once
// The achievement progress of the current profile slot: one row of the table AchievementEntry per
// achievement (its ID, the count so far and whether it is earned) in the slot's "dataDB.db".
//
// The store keeps no connection and no rows: every Get and Update opens the slot's file, does its
// one query and closes it again, so a reader always sees the row as stored. One shared store, made
// on first use (which makes the table); a profile switch drops it, so the next use opens the new
// slot's file. While the file cannot be opened a Get answers a new, unearned row and an Update
// stores nothing; neither touches the file. That is said once (the store layer says why), and the
// file is tried again only once something may have changed it: a save of the run, or another
// profile (a new store); a file that still cannot be opened then is said once more.

#include <cstdint>
#include <optional>
#include <string>

#include "persistence/database_manager.h"

class AchievementDB : public DatabaseManager {
 public:
  struct AchievementEntry {
    std::optional<std::string> ID;
    int Current = 0;
    bool Earned = false;  // final: once true it never returns to false

    static const db::RecordMap<AchievementEntry>& Map();
    // Writes this row through the shared store.
    void Save() const;
  };

  static AchievementDB& Instance();
  // Drops the shared store when there is one (the profile switch and the account change call it).
  static void ChangeProfileOfInstance();
  ~AchievementDB() override;

  // Closes the connection and drops the shared store.
  void ChangeProfile() override;

  // The row of that id (exact comparison); a missing row is inserted with count 0, not earned.
  AchievementEntry Get(const std::string& id);
  void Update(const AchievementEntry& entry);

 private:
  AchievementDB();
  // Opens the file unless it could not be opened and nothing was saved since; false then.
  bool Reach();
  bool _unreachable = false, _tableMade = false;
  uint64_t _unreachableAt = 0;  // the slot's save count when it could not be opened
};
