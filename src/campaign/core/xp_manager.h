#pragma once
// The bookkeeper of hero XP: the value of each kind of award, the level thresholds, the run's and
// the session's totals and the session's list of awards. It hears the end of every battle and pays
// battle XP by the kind of node fought; the map pays discovery XP, finished world events pay shard
// XP and the console any amount.
//
// An award to the squad (no hero named) counts three times its XP in the totals, the event and the
// province, while each of the three heroes receives the XP once. The current difficulty level's XP
// bonus (round half to even of multiplier x XP) is added to every award, the table values
// included, so the bonus the difficulty screen promises is the bonus paid.

#include <vector>

#include "foundation/events/event_subscription.h"
#include "foundation/events/records_campaign.h"
#include "foundation/types/campaign_types.h"

class HeroVisual;

class XPManager {
 public:
  static constexpr int MAX_PROVINCE_XP = 20000;
  static constexpr int MAX_HERO_XP = 5510;
  static constexpr HERO_LEVEL MAX_LEVEL = HERO_LEVEL::Level_20;

  // The one manager of the process, made on first use.
  static XPManager& Instance();
  ~XPManager();

  // Grants one award; hero null is the whole squad. A non-zero amount replaces the table value.
  void Add(XPSource source, HeroVisual* hero, int amount);
  // A run scene's start: both totals and the award list emptied, the battle handler heard once.
  void Reset();

  // The table value of an award kind; 0 for Console and SaveLoaded, which have none.
  static int AmountOf(XPSource source);
  // The battle award for a won battle on a node of that type in that province (Arena: any node
  // that is not a province boss is a shard battle); false when the node gives none.
  static bool BattleSource(GauntletNodeType node, Province province, bool arena, XPSource& out);

  static int LevelToXP(HERO_LEVEL level);
  static int NextLevelToXP(HERO_LEVEL currentLevel);
  static HERO_LEVEL XPToLevel(int xp);
  // The squad's level: the level the local side's heroes' average XP reaches (1 without heroes).
  // An award that changes it raises EventTeamLevel; the menu bar shows it.
  static int TeamLevel();

  int RunTotal = 0;
  int SessionTotal = 0;
  const std::vector<EventXP>& XPEvents() const { return _xpEventList; }

  // Forgets the manager (the application's reset).
  static void ResetStatics();

 private:
  XPManager();
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);

  std::vector<EventXP> _xpEventList;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};
