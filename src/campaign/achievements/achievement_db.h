#pragma once
// The achievement progress of the current profile slot: one row of the table AchievementEntry per
// achievement (its ID, the count so far and whether it is earned) in the slot's "dataDB.db".
//
// The store keeps no connection and no rows: every Get and Update opens the slot's file, does its
// one query and closes it again, so a reader always sees the row as stored. One shared store, made
// on first use (which makes the table); a profile switch drops it, so the next use opens the new
// slot's file. While the file cannot be opened (the store layer has reported why) a Get answers a
// new, unearned row and an Update stores nothing; neither touches the file.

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
};
