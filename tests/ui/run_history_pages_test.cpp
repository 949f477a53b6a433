// The run history's arithmetic that the screens only show: where a hero's bar starts and ends for
// two XP amounts, and a hero's statistics of one battle from its records.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "campaign/core/xp_manager.h"
#include "persistence/battle_history.h"
#include "ui/history/run_report_pages.h"

namespace {

TEST(RunHistoryPages, AHeroBarStandsAtTheLevelPlusTheShareOfItsThreshold) {
  const float two = static_cast<float>(XPManager::LevelToXP(HERO_LEVEL::Level_2));
  const float three = static_cast<float>(XPManager::LevelToXP(HERO_LEVEL::Level_3));
  struct Case {
    int start, end;
    float expectStart, expectEnd;
  } cases[] = {
      // Above a threshold: the threshold's share of the amount; exactly on it: the level alone.
      {300, 450, 2 + two / 300, 3 + three / 450},
      {static_cast<int>(two), static_cast<int>(three), 2, 3},
      // The last level of the table fills the bar whatever the start.
      {0, INT_MAX / 2, UIRunHistorySummary::maxUnlocks, UIRunHistorySummary::maxUnlocks},
  };
  for (const Case& c : cases) {
    auto [start, end] = UIRunHistorySummary::HeroPositions(c.start, c.end);
    EXPECT_FLOAT_EQ(start, c.expectStart) << c.start << " to " << c.end;
    EXPECT_FLOAT_EQ(end, c.expectEnd) << c.start << " to " << c.end;
  }
}

TEST(RunHistoryPages, AHerosBattleStatisticsCountItsOwnRecordsByKind) {
  BattleEntry b;
  const std::string h = "hero";
  b.Deaths = {{h, "", "m", "", true, false, 1},
              {h, "", "m", "", true, false, 2},  // died twice
              {"m1", "", h, "", false, true, 3},
              {"e1", "", h, "", true, true, 4}};
  b.Damage = {{DamageSource::Direct, "", h, "", "m", "", 5, 1, 0, false, "", "", true},
              {DamageSource::Poison, "", h, "", "m", "", 3, 0, 0, false, "", "", true},
              {DamageSource::Splash, "", h, "", "m", "", 9, 0, 0, false, "", "", true},
              {DamageSource::Direct, "", "wolf", "", "m", "", 4, 0, 0, true, h, "", true},
              {DamageSource::Direct, "", "m", "", h, "", 6, 2, 0, false, "", "", false}};
  b.StatusEffects = {{h, "", "m", "", 2, 0, {}, "", EffectTypeID::Debuff, "", true, true, false},
                     {h, "", "m", "", 5, 0, {}, "", EffectTypeID::Debuff, "", false, true, false},
                     {h, "", h, "", 3, 0, {}, "", EffectTypeID::BuffDefense, "", true, true, true}};
  b.Shield = {{h, "", h, "", 4, true, ShieldType::Direct_Shield, "", 0, false, "", ""},
              {h, "", h, "", 7, true, ShieldType::Direct_Armor, "", 0, false, "", ""}};
  const std::vector<int> expected = {2, 6, 2, 6, 3, 4, 1, 1, 2, 3, 0, 0, 4};
  EXPECT_EQ(UIRunHistoryHeroDetails::Statistics(b, h), expected);
  EXPECT_EQ(UIRunHistoryHeroDetails::Statistics(b, "nobody"), std::vector<int>(13, 0));
}

}  // namespace
