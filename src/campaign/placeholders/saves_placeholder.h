#pragma once
// The saves and profiles (the campaign and Arena saves of a slot, the loaded profile) are not in
// the game yet. Until they are, the run asks these answers, which nothing installs: there is no
// save to restore, nothing is written and a save slot has no run id. This file goes when the
// saves are built and the run calls them directly.

#include <memory>
#include <string>

#include "foundation/boundary/boundary_answer.h"

enum class SaveGameSlot;
struct RunSaveRecord;

struct SavesPlaceholder {
  // The run id of the slot's campaign (arena false) or Arena save.
  static inline BoundaryAnswer<std::string(bool arena, SaveGameSlot slot)> SaveRunID{"Saves.SaveRunID"};
  // The slot's saved campaign run or Arena run; null when there is none.
  static inline BoundaryAnswer<std::shared_ptr<const RunSaveRecord>(SaveGameSlot slot)> CampaignSave{
      "Saves.CampaignSave"};
  static inline BoundaryAnswer<std::shared_ptr<const RunSaveRecord>(SaveGameSlot slot)> ArenaSave{"Saves.ArenaSave"};
  // Saves the run (game over false) to the campaign or the Arena save.
  static inline BoundaryAnswer<void(bool arena)> SaveGame{"Saves.SaveGame"};
  // Saves the run after a battle, by mode; gameOver marks the run as lost.
  static inline BoundaryAnswer<void(bool gameOver)> SaveRun{"Saves.SaveRun"};
  // Saves the loaded profile, when one is loaded.
  static inline BoundaryAnswer<void()> SaveProfile{"Saves.SaveProfile"};
};
