// Queries and removals over the live statuses of a battle.

#include <utility>

#include "foundation/events/record_services.h"
#include "status/status_registry.h"
#include "status_test_support.h"

namespace statustest {
namespace {

// Collects every stacks-removed event raised during a test, so a test can compare both what
// happened to a status and what was announced about it. The tests add statuses for the two ids
// kHero and kFoe, then query or remove them through the static calls of BaseStatusEffect, which
// all work on one shared registry.
class StatusRegistryTest : public StatusBaseTest {
 protected:
  void SetUp() override {
    StatusBaseTest::SetUp();
    InstallStatusRecordAnswers();
    // Events are kept in the order they are raised, so a test can compare the whole list. The
    // target is overwritten each time, so only the last one can be checked.
    EventStatusEffectStacksRemoved::Subcribe(
        EventStatusEffectStacksRemoved::Handler([this](void*, EventStatusEffectStacksRemoved& e) {
          removed.emplace_back(e.Effect, e.Amount);
          removedTarget = e.Target();
        }));
  }
  std::vector<std::pair<BaseStatusEffect*, int>> removed;
  ICharacter* removedTarget = nullptr;
};

TEST_F(StatusRegistryTest, QueriesTellNeverRegisteredFromNoneLeft) {
  EXPECT_EQ(BaseStatusEffect::GetEffects(EffectID::Power, kHero), nullptr);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Power, kHero), 0);
  auto* mine = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 3, 0, false);
  BaseStatusEffect::Add<TestPower>(kFoe, kFoe, 2, 4, 0, false);
  // A null list means that no status of this id was ever registered; an empty one means that there
  // were some and all have ended. Callers must therefore test the pointer before reading the list,
  // while the stack count gives a plain 0 for null.
  ASSERT_NE(BaseStatusEffect::GetEffects(EffectID::Power, kHero), nullptr);
  EXPECT_EQ(*BaseStatusEffect::GetEffects(EffectID::Power, kHero), std::vector<BaseStatusEffect*>{mine});
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Power, kFoe), 4);
  mine->End();
  auto left = BaseStatusEffect::GetEffects(EffectID::Power, kHero);
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->empty());
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Power, kHero));

  // Clearing also forgets that the id was ever registered: the foe's power was live until here,
  // yet the answer is null and not an empty list.
  BaseStatusEffect::Clear();
  EXPECT_EQ(BaseStatusEffect::GetEffects(EffectID::Power, kFoe), nullptr);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kFoe), 0);
}

TEST_F(StatusRegistryTest, GroupsKeepGroupOrderAndSeeClassesSharingAnId) {
  auto* power = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 1, 0, false);
  auto* stun = BaseStatusEffect::Add<TestStun>(kHero, kFoe, 2, 1, 0, false);
  auto* weak = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 1, 0, false);
  auto* twin = BaseStatusEffect::Add<TestWeakTwin>(kHero, kFoe, 2, 1, 0, false);
  auto* poison = BaseStatusEffect::Add<TestPoison>(kHero, kFoe, 2, 1, 0, false);
  EXPECT_EQ(BaseStatusEffect::GetPositiveCCEffects(kHero), std::vector<BaseStatusEffect*>{power});
  EXPECT_EQ(BaseStatusEffect::GetNegativeCCEffects(kHero), std::vector<BaseStatusEffect*>{stun});
  // The poison was added last but comes first, so the order is the group's own and not that of
  // adding. The two weak statuses share an id and keep the order in which they were added.
  EXPECT_EQ(BaseStatusEffect::GetNegativeEffects(kHero), (std::vector<BaseStatusEffect*>{poison, weak, twin}));
  EXPECT_TRUE(BaseStatusEffect::GetPositiveEffects(kHero).empty());
  // Stacks are summed by id across classes: 1 from the weak and 1 from its twin.
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Weak, kHero), 2);
}

TEST_F(StatusRegistryTest, RemovingStacksLowersOrEnds) {
  auto* weak = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 5, 0, false);
  auto* stun = BaseStatusEffect::Add<TestStun>(kHero, kFoe, 3, 2, 0, false);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Weak, kHero, 2);
  EXPECT_EQ(weak->Amount(), 3);
  EXPECT_EQ(removedTarget, hero);
  // Taking 3 from the 3 left (5 - 2) ends the status instead of leaving it at zero, and the
  // removal is still announced with its amount.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Weak, kHero, 3);
  EXPECT_TRUE(weak->Ended());
  EXPECT_EQ(removed, (std::vector<std::pair<BaseStatusEffect*, int>>{{weak, 2}, {weak, 3}}));
  // Stacks are taken from the amount also where the duration counts the turns.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Stun, kHero, 1);
  EXPECT_EQ(stun->Amount(), 1);
  EXPECT_EQ(stun->Duration(), 3);
  // The foe cast this stun, so naming the hero as caster takes nothing, even though 5 is more than
  // the 1 stack left.
  BaseStatusEffect::RemoveEffectFromObjectByCaster(EffectID::Stun, kHero, kHero, 5);
  EXPECT_FALSE(stun->Ended());
  // Asking for more stacks than are left simply ends the status.
  BaseStatusEffect::RemoveEffectFromObjectByCaster(EffectID::Stun, kHero, kFoe, 5);
  EXPECT_TRUE(stun->Ended());
  EXPECT_NO_THROW(BaseStatusEffect::RemoveEffectFromObject(EffectID::Hex, kHero, 1));
}

TEST_F(StatusRegistryTest, RemoveAllSparesInjuriesAndTheReverse) {
  auto* power = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 1, 0, false);
  auto* injury = BaseStatusEffect::Add<TestInjury>(kHero, kFoe, 2, 1, 0, false);
  auto* foesPower = BaseStatusEffect::Add<TestPower>(kFoe, kFoe, 2, 1, 0, false);
  BaseStatusEffect::RemoveAllFromObject(kHero);
  EXPECT_TRUE(power->Ended());
  EXPECT_FALSE(injury->Ended());
  EXPECT_FALSE(foesPower->Ended());
  BaseStatusEffect::RemoveInjuriesFromObject(kHero);
  EXPECT_TRUE(injury->Ended());
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kHero), 0);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kFoe), 1);
}

// The clean-up ends what the character carried when it began: a status that another's end puts
// on the character stays, and one that another's end already ended is not ended again.
TEST_F(StatusRegistryTest, RemoveAllEndsWhatWasThereWhenItBegan) {
  struct Relay : TestPower {
    BaseStatusEffect* alsoEnds = nullptr;
    BaseStatusEffect* added = nullptr;
    void End() override {
      // Without this guard a second End would end the other status again and add another weak.
      if (Ended()) return;
      if (alsoEnds) alsoEnds->End();
      // The weak is registered while the removal is still going through the hero's statuses,
      // before this one has left the registry.
      added = BaseStatusEffect::Add<TestWeak>(TargetID, CasterID, 2, 1, 0, false);
      BaseStatusEffect::End();
    }
  };
  auto* relay = BaseStatusEffect::Add<Relay>(kHero, kFoe, 2, 1, 0, false);
  auto* stun = BaseStatusEffect::Add<TestStun>(kHero, kFoe, 2, 1, 0, false);
  relay->alsoEnds = stun;
  const int endedBefore = ended;
  BaseStatusEffect::RemoveAllFromObject(kHero);
  EXPECT_TRUE(relay->Ended());
  EXPECT_TRUE(stun->Ended());
  // One end each for relay and stun; a third would mean the removal ended the stun again after the
  // relay had done so.
  EXPECT_EQ(ended, endedBefore + 2);
  ASSERT_NE(relay->added, nullptr);
  EXPECT_FALSE(relay->added->Ended());
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kHero), 1);
}

TEST_F(StatusRegistryTest, NewestSpecificAndRefreshPickTheRightStatus) {
  struct Refreshed : TestWeak {
    int refreshed = 0;
    void Refresh() override { ++refreshed; }
  };
  auto* older = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 1, 0, false);
  // A frame passes between the two adds so that their timestamps differ; the newest is picked by
  // timestamp, and the assertion below makes sure there is no tie.
  Frame();
  auto* newer = BaseStatusEffect::Add<Refreshed>(kHero, kFoe, 2, 1, 0, false);
  ASSERT_GT(newer->Timestamp, older->Timestamp);
  BaseStatusEffect::RefreshEffectOnHero(EffectID::Weak, kHero);
  EXPECT_EQ(newer->refreshed, 1);
  BaseStatusEffect::RemoveNewestStatus(EffectID::Weak, kHero);
  EXPECT_TRUE(newer->Ended());
  EXPECT_FALSE(older->Ended());
  // Goes by the status's own ID and not by its effect id, so it reaches this one instance.
  BaseStatusEffect::RemoveSpecific(older->ID);
  EXPECT_TRUE(older->Ended());
}

TEST_F(StatusRegistryTest, HexStacksAreCountedForOneCharacter) {
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Hex, kHero), 0);
  struct TestHex : TestWeak {
    // The id alone decides where a status is counted, whatever class it derives from.
    EffectID Effect() const override { return EffectID::Hex; }
  };
  BaseStatusEffect::Add<TestHex>(kHero, kFoe, 2, 3, 0, false);
  BaseStatusEffect::Add<TestHex>(kFoe, kHero, 2, 4, 0, false);
  // The foe's 4 stacks of the same id stay out: 3, not 7.
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Hex, kHero), 3);
}

TEST_F(StatusRegistryTest, NewApplicationRunStartsWithAnEmptyRegistry) {
  BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 1, 0, false);
  engine::ApplicationOptions o;
  o.dataPath = dir.string();
  o.isEditor = true;
  scene = {};  // the battle goes with the application
  // The old application must be gone before the next is built; assigning directly would construct
  // the new one while the old still lived.
  app.reset();
  app = std::make_unique<engine::Application>(o);
  // Null, not an empty list: the new run does not even remember that the id was used.
  EXPECT_EQ(BaseStatusEffect::GetEffects(EffectID::Power, kHero), nullptr);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kHero), 0);
}

}  // namespace
}  // namespace statustest
