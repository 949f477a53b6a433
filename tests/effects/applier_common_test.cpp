// The common form of the appliers on the small battle fixture, with a command that records what
// it was made with: one command per target slot, the intellect switch, the default visuals and
// who gets them, and the target being judged by the command when it runs, not by the applier.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/applier_common.h"

namespace appliers_test {
namespace {

struct Made {
  int targetID, casterID, amount, duration;
  CardLogic* card;
  bool intellect;
  bool targetAliveWhenRun = false;
};
std::vector<Made>* g_made = nullptr;

// Records its arguments when made, and whether its target was alive when it ran.
class RecordingCommand : public Command {
 public:
  RecordingCommand(int targetID, int casterID, int amount, int duration, ::CardLogic* card, bool intellect)
      : _index(g_made->size()) {
    g_made->push_back({targetID, casterID, amount, duration, card, intellect});
  }
  void StartCommandExecution() override {
    Made& m = (*g_made)[_index];
    auto* hero = dynamic_cast<HeroVisual*>(command_support::Resolve(m.targetID));
    m.targetAliveWhenRun = hero && !hero->IsDead();
  }

 private:
  size_t _index;
};

class RecordingApplier : public CommonFormApplier<RecordingCommand> {};

class ApplierCommonTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    g_made = &made;
    AbilityEffectsRegistry::Register<RecordingApplier>("ApplyRecordingTest");
  }
  void TearDown() override {
    EffectSceneTest::TearDown();
    g_made = nullptr;
  }
  std::vector<Made> made;
};

TEST_F(ApplierCommonTest, QueuesValue1AndValue2WithTheIntellectSwitchOnlyAtValue3Zero) {
  for (int v3 : {0, 1, 7}) {
    made.clear();
    auto card = MakeCard("ApplyRecordingTest", 4, 2, v3);
    Fire(*card, Ally(0), FoeSlot(1));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].targetID, Foe(1)->ID());
    EXPECT_EQ(made[0].casterID, Ally(0)->ID());
    EXPECT_EQ(made[0].amount, 4);
    EXPECT_EQ(made[0].duration, 2);
    EXPECT_EQ(made[0].card, card.get());
    EXPECT_EQ(made[0].intellect, v3 == 0) << v3;
    // Queued, not run.
    EXPECT_EQ(Command::CommandQueue().size(), 1u);
    Command::Clear();
  }
}

TEST_F(ApplierCommonTest, OnlyAHeroCasterWithTheDefaultVisualsOnShowsTheProjectile) {
  auto card = MakeCard("ApplyRecordingTest", 4, 2);
  struct Case {
    ICharacter* caster;
    bool showFX;
    size_t shown;
  };
  ICharacter* battleWide = FoeSlot(4)->Character();  // neither hero nor minion
  const Case cases[] = {{Ally(0), true, 1}, {Ally(0), false, 0}, {battleWide, true, 0}, {nullptr, true, 0}};
  for (const Case& c : cases) {
    fx.clear();
    made.clear();
    Fire(*card, c.caster, FoeSlot(1), c.showFX);
    EXPECT_EQ(made.size(), 1u);  // the command is queued all the same
    ASSERT_EQ(fx.size(), c.shown);
    if (c.shown) {
      EXPECT_EQ(fx[0].from, Ally(0)->gameObject());
      EXPECT_EQ(fx[0].to, FoeSlot(1)->Item());
      EXPECT_EQ(fx[0].amount, 4);
      EXPECT_FALSE(fx[0].dtDamage || fx[0].dtHeal);
    }
  }
}

TEST_F(ApplierCommonTest, TheCommandJudgesTheTargetWhenItRuns) {
  auto card = MakeCard("ApplyRecordingTest", 4, 2);
  Fire(*card, Ally(0), FoeSlot(1));
  Foe(1)->SetState(HeroState::Dead);  // dies while the command waits
  Drain();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FALSE(made[0].targetAliveWhenRun);
}

TEST_F(ApplierCommonTest, SplashListsTheRowAroundTheTargetAndToLaneFindsTheEnemyInTheSlotsLane) {
  std::vector<BoardSlot*> row = applier_common::SplashSlots(FoeSlot(0));
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0], FoeSlot(0));
  EXPECT_EQ(row[1], FoeSlot(1));
  EXPECT_EQ(applier_common::SplashSlots(FoeSlot(1)).size(), 3u);

  auto card = MakeCard("ApplyRecordingTest", 1);
  card->effect->Caster = Ally(0);
  // No minion in that lane on the enemy board: its hero.
  EXPECT_EQ(applier_common::ToLaneCharacter(*card->effect, AllySlot(2)), Foe(2));
  // A minion standing in that lane is taken before the hero.
  Minion* wisp = Summon(enemy(), 2);
  EXPECT_EQ(applier_common::ToLaneCharacter(*card->effect, AllySlot(2)), wisp);
}

}  // namespace
}  // namespace appliers_test
