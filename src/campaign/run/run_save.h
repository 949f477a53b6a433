#pragma once
// The run's save: the run fills its save record (the record its restore reads back) from the
// running game and hands it to its slot's store. Before the run can save (its start sequence still
// running, or no run yet) the record holds only the team, the seed and the difficulty: the short
// pre-save.
//
// A part of the run that cannot be read is logged and left out; the save is still written, marked
// as made with an error.

#include "persistence/run_save_record.h"

enum class GameOverReason : int;

class RunSave {
 public:
  // The running game's record, for the Arena's save or the campaign's.
  static RunSaveRecord Record(bool gameover, bool arena);
  // Saves the campaign run into the current slot (nothing outside the campaign's modes); answers
  // whether the row was written.
  static bool SaveCampaign(bool gameover);
  // Saves the Arena run into the current slot (nothing outside the Arena); answers whether the
  // row was written.
  static bool SaveArena(bool gameover);
  // Saves the ended run (the Arena's or the campaign's) marked over, unless the party only hunkered
  // down on the map: that run stays to be continued.
  static void SaveFinishedRun(GameOverReason reason);
};
