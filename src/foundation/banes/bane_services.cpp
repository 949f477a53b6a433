#include "foundation/banes/bane_services.h"

#include "foundation/banes/bane_battle.h"

namespace {
// Made when the program starts, so every answer is in the table of boundary answers from the
// start, asked or not.
BaneServices g_services;
}  // namespace

BaneServices& BaneServices::Get() { return g_services; }

void BaneServices::Reset() { boundary::ClearGroup("BaneServices"); }

namespace {
BaneBattle*& CurrentBattle() {
  static BaneBattle* battle = nullptr;
  return battle;
}
}  // namespace

BaneBattle* BaneBattle::Current() { return CurrentBattle(); }
void BaneBattle::Set(BaneBattle* battle) { CurrentBattle() = battle; }
