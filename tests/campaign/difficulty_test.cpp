// The run's difficulty levels on the small battle fixture: the level each number makes, the enemy
// power and the banes a level switches on for a battle and off after it (once, however often it
// is asked), its modifier texts and a bane list that holds something else.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/core/difficulty.h"
#include "campaign/runflow_support.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"

namespace runflow_test {
namespace {

class DifficultyTest : public RunflowTest {
 protected:
  DifficultyManager* Manager() {
    auto* d = run()->GetComponent<DifficultyManager>();
    EXPECT_NE(d, nullptr) << "the run adds its difficulty manager when it activates";
    return d;
  }
  float Power(int lane) const { return scene.enemy.hero[lane]->Effects()->PowerPercent(); }
};

TEST_F(DifficultyTest, EachNumberMakesItsLevel) {
  Build();
  Frame();
  struct Case {
    GameDifficulty asked, made;
    float xp;
    size_t banes;  // the fixture's lists: Expert and Challenger hold one bane each
  } cases[] = {
      {GameDifficulty::Tutorial, GameDifficulty::Normal, 0, 0},
      {GameDifficulty::None, GameDifficulty::Normal, 0, 0},
      {static_cast<GameDifficulty>(12), GameDifficulty::Normal, 0, 0},
      {static_cast<GameDifficulty>(-10), GameDifficulty::Normal, 0, 0},
      {GameDifficulty::Hard, GameDifficulty::Hard, 0.1f, 0},
      {GameDifficulty::Expert, GameDifficulty::Expert, 0.2f, 1},
      {GameDifficulty::Challenger, GameDifficulty::Challenger, 0.3f, 1},
      {GameDifficulty::Apex, GameDifficulty::Apex, 0.7f, 0},
      {GameDifficulty::Arena_Medium, GameDifficulty::Arena_Medium, 0.25f, 0},
      {GameDifficulty::Arena_Apex, GameDifficulty::Arena_Apex, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.asked));
    BaneAsset::ClearBanes();
    Manager()->Change(c.asked);
    ASSERT_NE(Manager()->Current(), nullptr);
    EXPECT_EQ(Manager()->Current()->Difficulty(), c.made);
    EXPECT_FLOAT_EQ(Manager()->Current()->XP_Multiplier(), c.xp);
    EXPECT_EQ(BaneAsset::ActiveBanes.size(), c.banes);
    for (const auto& bane : BaneAsset::ActiveBanes) EXPECT_EQ(bane->CurrentRank(), 1);
  }
  // Apex's list is missing from the fixture: reported with its path, and the level goes on.
  EXPECT_GE(Errors("Difficulties/Apex"), 1);
  // A list entry that is no bane is reported with the file and the entry, and skipped.
  EXPECT_EQ(Errors("Difficulties/Challenger: Objects[0]"), 1);
}

// Each level's enemy power on a boss wave for one battle: activated when the wave loads, however
// often it is asked, and taken back when the battle completes.
TEST_F(DifficultyTest, ALevelAppliesItsPowerAndBanesOncePerBattle) {
  Build();
  Frame();
  Frame();
  auto boss = MakeMonster(1, "Boss", {"Slam"}, {});
  boss->IsBoss = true;
  auto wave = GauntletWave::Of({MakeMonster(0, "Left", {"Bite"}, {}), boss, MakeMonster(2, "Right", {"Claw"}, {})},
                               GauntletNodeType::Monster, NodeBattleID::Assault);
  run()->_mapFreeBattle =
      GameManager_Gauntlet::MapFreeBattle{Province::Vaviru, NodeBattleID::Assault, GauntletNodeType::Monster};

  // Expert's list (one bane that raises every enemy's damage) adds its own share on top.
  struct Case {
    GameDifficulty level;
    float bonus[3];
    bool banes;
  } cases[] = {{GameDifficulty::Normal, {0, 0, 0}, false},
               {GameDifficulty::Hard, {0.25f, 0, 0.25f}, false},
               {GameDifficulty::Expert, {0.25f, 0.25f, 0.25f}, true},
               {GameDifficulty::Arena_Hard, {0, 0, 0}, false}};
  float base[3] = {0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    for (HeroVisual* enemy : scene.enemy.hero) enemy->Effects()->SetPowerPercent(0);
    // An Arena level keeps the active list as the Arena left it: empty here.
    if (c.level == GameDifficulty::Arena_Hard) BaneAsset::ClearBanes();
    Manager()->Change(c.level);
    Manager()->Deactivate();  // as the last battle's completion leaves it
    run()->LoadWave(wave);
    if (c.level == GameDifficulty::Normal)
      for (int i = 0; i < 3; ++i) base[i] = Power(i);
    float loaded[3];
    for (int i = 0; i < 3; ++i) {
      loaded[i] = Power(i);
      if (c.banes) EXPECT_GT(loaded[i], base[i] + c.bonus[i]) << "lane " << i;
      else EXPECT_FLOAT_EQ(loaded[i], base[i] + c.bonus[i]) << "lane " << i;
    }
    for (const auto& bane : BaneAsset::ActiveBanes) EXPECT_EQ(bane->Script()->Activated, c.banes);

    Manager()->Activate();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Power(i), loaded[i]) << "activated twice, lane " << i;

    Manager()->Deactivate();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Power(i), base[i]) << "deactivated, lane " << i;
    for (const auto& bane : BaneAsset::ActiveBanes) EXPECT_FALSE(bane->Script()->Activated);
  }
}

// The Arena's levels switch the banes the Arena put in the active list around each battle: the
// harder levels once per change (a new one has passed on and off once), the first level at every
// call.
TEST_F(DifficultyTest, ArenaLevelsSwitchTheActiveBanes) {
  Build();
  Frame();
  const struct Case {
    GameDifficulty level;
    const char* name;
    int onLines, offLines;  // after two activations and two deactivations
    const char* key;
  } cases[] = {{GameDifficulty::Arena_Normal, "Arena Normal", 2, 0, "Difficulty_Select_Arena_Normal_Modifier"},
               {GameDifficulty::Arena_Hard, "Arena_Hard", 2, 2, "Difficulty_Select_Arena_Hard_Modifier"},
               {GameDifficulty::Arena_Apex, "Arena_Apex", 2, 2, "Difficulty_Select_Arena_Apex_Modifier"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaneAsset::ClearBanes();
    Manager()->Change(c.level);  // the change activates the new level once
    Manager()->Activate();
    Manager()->Deactivate();
    Manager()->Deactivate();
    const std::string on = std::string("Activating ") + c.name + " Difficulty";
    // A harder level's creation passes on and off once, the change's activation once more, and
    // the second activation and deactivation are ignored; the first level repeats each.
    EXPECT_EQ(Logged(engine::LogType::Log, on), c.onLines);
    EXPECT_EQ(Logged(engine::LogType::Log, std::string("Deactivating ") + c.name + " Difficulty"), c.offLines);
    EXPECT_EQ(Manager()->Current()->ModifiersToString(), Localizer::Get(c.key));
    EXPECT_EQ(Manager()->Current()->AllModifiersToString(), Localizer::Get(c.key));
  }
}

TEST_F(DifficultyTest, ModifierTextsListTheLevelsModifiers) {
  Build();
  Frame();
  auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  struct Case {
    GameDifficulty level;
    long own, all;
  } cases[] = {{GameDifficulty::Normal, 0, 0}, {GameDifficulty::Casual, 0, 0}, {GameDifficulty::Hard, 1, 1},
               {GameDifficulty::Expert, 2, 3}, {GameDifficulty::Apex, 3, 17},  {GameDifficulty::Arena_Hard, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    auto level = MakeDifficulty(c.level);
    EXPECT_EQ(lines(level->ModifiersToString()), c.own);
    EXPECT_EQ(lines(level->AllModifiersToString()), c.all);
    EXPECT_FALSE(level->ModifiersToString().empty());
  }
  auto apex = MakeDifficulty(GameDifficulty::Apex)->AllModifiersToString();
  EXPECT_EQ(apex.find("Difficulty_Modifiers_Hard_1"), 0u) << "the easier levels' modifiers come first";
}

}  // namespace
}  // namespace runflow_test
