#pragma once
// The sweep run when the title scene starts: every channel of the catalogue but the kept ones
// is emptied (each raising its own EventSubcribersCleared), then EventAllSubcribersCleared is
// raised once, so each return to the title is a fresh start.

class ClearAllEventSubcribers {
 public:
  static void Execute();
  // How many channels Execute empties, and how many record types the catalogue holds.
  static int ClearedChannelCount();
  static int RecordTypeCount();
};
