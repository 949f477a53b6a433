/*
 * Checks the bonus health a monster draws from its difficulty's table and the run's progress, and
 * how the component holding a hero's passive behaves with nothing in it. Each health row writes
 * the tables, installs a run with a chosen act and percentage, builds a hero and compares the
 * holder's bonus with the hero's maximum health. The same run object is then moved on to show that
 * the sum is not cached. The remaining tests cover a missing table, a battle without a run, and
 * event handlers that must vanish with the hero.
 */
#include <gtest/gtest.h>

#include "battle/battle_run_hooks.h"
#include "class_passives_support.h"
#include "foundation/events/records_cards.h"

namespace passives_test {
namespace {

// The run's act and its progress through it, as the run answers them.
class RunProgress : public NullBattleRunHooks {
 public:
  // Both answers read plain fields, so a test that keeps its shared pointer can move the run after
  // installing it.
  ActID CurrentAct() const override { return act; }
  float ActTurnPercent() const override { return percent; }
  ActID act = ActID::One;
  float percent = 0;
};

struct ActHealthCase {
  const char* name;
  HeroType type;
  HeroDifficulty difficulty;
  ActID act;
  float percent;
  // The expected bonus on top of a base health of 50. For example, Normal in act two at half way
  // gives 200 + 10 + 4 = 214, so the maximum is 264.
  int bonus;
};

class HolderHealthTest : public ClassPassivesTest, public ::testing::WithParamInterface<ActHealthCase> {};

// Tables are 100/200/300/400 for Easy..Hardcore, +10 per act, +8 across an act.
TEST_P(HolderHealthTest, MonsterMaxHealthIncludesItsActBonusAsTheRunMoves) {
  WriteBonusTable("Easy", 100);
  WriteBonusTable("Normal", 200);
  WriteBonusTable("Difficult", 300);
  WriteBonusTable("Hardcore", 400);
  const ActHealthCase& c = GetParam();
  auto run = std::make_shared<RunProgress>();
  run->act = c.act;
  run->percent = c.percent;
  BattleRunHooks::Install(run);

  HeroVisual* hero = MakeHero(Asset(c.type, c.difficulty, 50), enemy);
  // The holder is found on the hero as built; the test never adds it, and heroes that get no bonus
  // must have one too.
  auto* holder = hero->GetComponent<HeroPassive>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetBonusHealthAmount(), c.bonus);
  EXPECT_EQ(hero->MaxHealth(), 50 + c.bonus);

  // The bonus is read at each max-health read, so the run's progress shows at once.
  run->percent = 1.0f;
  run->act = ActID::Four;
  // Integer division strips the act part and leaves the table's base: 214 / 100 * 100 = 200. The
  // end of act four adds 30 + 8 = 38, which makes 238. A row with no bonus has to stay at 0
  // wherever the run goes.
  const int later = c.bonus == 0 ? 0 : (c.bonus / 100) * 100 + 38;
  EXPECT_EQ(hero->MaxHealth(), 50 + later);
}

INSTANTIATE_TEST_SUITE_P(
    ClassPassivesHolder, HolderHealthTest,
    ::testing::Values(
        ActHealthCase{"EasyActOneStart", HeroType::Monster, HeroDifficulty::Easy, ActID::One, 0.0f, 100},
        ActHealthCase{"NormalActTwoHalfway", HeroType::Monster, HeroDifficulty::Normal, ActID::Two, 0.5f, 214},
        ActHealthCase{"DifficultActThreeEnd", HeroType::Monster, HeroDifficulty::Difficult, ActID::Three, 1.0f, 328},
        ActHealthCase{"HardcoreActFourQuarter", HeroType::Monster, HeroDifficulty::Hardcore, ActID::Four, 0.25f, 432},
        ActHealthCase{"BossMonsterGetsNothing", HeroType::Monster, HeroDifficulty::Boss, ActID::Two, 0.5f, 0},
        ActHealthCase{"MonsterWithoutDifficultyGetsNothing", HeroType::Monster, HeroDifficulty::None, ActID::Two, 0.5f,
                      0},
        ActHealthCase{"PlayerHeroGetsNothing", HeroType::Hero, HeroDifficulty::Normal, ActID::Two, 0.5f, 0}),
    [](const ::testing::TestParamInfo<ActHealthCase>& i) { return std::string(i.param.name); });

TEST_F(ClassPassivesTest, MissingBonusTableIsLoggedAndTheMonsterPlaysWithoutIt) {
  WriteBonusTable("Normal", 200);
  HeroVisual* hardcore = MakeHero(Asset(HeroType::Monster, HeroDifficulty::Hardcore, 50), enemy);
  EXPECT_EQ(hardcore->MaxHealth(), 50);
  // Only the Normal table was written, so the Hardcore lookup fails. The check accepts more than
  // one message, because the bonus may be looked up on several reads.
  EXPECT_GE(Logged(engine::LogType::Error, "Didn't find Monster Act Bonuses/Hardcore asset in Resources"), 1);
  // Without a run the battle reads the first act's start.
  HeroVisual* normal = MakeHero(Asset(HeroType::Monster, HeroDifficulty::Normal, 50), enemy);
  EXPECT_EQ(normal->MaxHealth(), 250);
}

TEST_F(ClassPassivesTest, HolderStartsEmptyAndLeavesNoHandlersBehind) {
  // Handler counts belong to the event type and not to this hero, so they are compared with a
  // baseline taken before it was made.
  const int startedBefore = EventBattleStarted::SubcriberCount();
  const int endedBefore = EventBattleEnded::SubcriberCount();
  HeroVisual* hero = MakeHero(Asset(HeroType::Hero, HeroDifficulty::Normal, 50), local);
  auto* holder = hero->GetComponent<HeroPassive>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->OwnerHero(), hero);
  EXPECT_EQ(EventBattleEnded::SubcriberCount(), endedBefore + 1);

  holder->Load();
  EXPECT_EQ(holder->Passive(), nullptr);
  holder->End();  // nothing held: nothing to end
  // Both records reach the holder while it has no passive, so its handlers must cope with an empty
  // slot.
  EventBattleStarted::Trigger(nullptr, EventBattleStarted(nullptr));
  EventBattleEnded::Trigger(nullptr, EventBattleEnded(nullptr));

  // Immediate destruction lets the counts be read on the next line without stepping the app.
  engine::DestroyImmediate(hero->gameObject());
  EXPECT_EQ(EventBattleEnded::SubcriberCount(), endedBefore);
  EXPECT_LE(EventBattleStarted::SubcriberCount(), startedBefore);
}

}  // namespace
}  // namespace passives_test
