#include "foundation/banes/bane_services.h"

#include "foundation/banes/bane_battle.h"

BaneServices& BaneServices::Get() {
  static BaneServices services;
  return services;
}

void BaneServices::Reset() { Get() = BaneServices{}; }

namespace {
BaneBattle*& CurrentBattle() {
  static BaneBattle* battle = nullptr;
  return battle;
}
}  // namespace

BaneBattle* BaneBattle::Current() { return CurrentBattle(); }
void BaneBattle::Set(BaneBattle* battle) { CurrentBattle() = battle; }
