// Overload and locked Overload on the small battle fixture: the usable AP they give, spending and
// the fury the Arcanist's Staff gives for it, the turn-start conversion of locked stacks, and that
// neither loses stacks at a tick step.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appliers_scene_support.h"
#include "artifacts/artifact_flag_scripts.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "effects/resources/overload_effects.h"
#include "foundation/events/records_match.h"

namespace appliers_test {
namespace {

class OverloadTest : public EffectSceneTest {
 protected:
  static int Stacks(EffectID id, HeroVisual* h) { return BaseStatusEffect::GetStackCount(id, h->ID()); }
  // Gives the first Overload entry stored under the hero's ID, or null when there is none. The
  // test below dereferences the result directly, so it may be called only while the status is
  // known to be present.
  StatusEffect_Overload* OverloadOf(HeroVisual* h) {
    auto list = BaseStatusEffect::GetEffects(EffectID::Overload, h->ID());
    return list && !list->empty() ? dynamic_cast<StatusEffect_Overload*>(list->front()) : nullptr;
  }
};

TEST_F(OverloadTest, OverloadAddsUsableAPAndSpendingItAllEndsItWithTheStaffsFury) {
  HeroVisual* h = Ally(0);
  Equip<Artifact_ArcanistsStaff>(h, "Artifact_ArcanistsStaff", "1");
  h->SetHeroAP(2);
  std::vector<int> changes;
  EventOverloadAmountChanged::Handler onChange(
      [&](void*, EventOverloadAmountChanged& e) { changes.push_back(e.Amount); });
  // The handler writes to a local vector by reference, so it has to be unsubscribed before the
  // test returns. An ASSERT placed in between would return past that step.
  EventOverloadAmountChanged::Subcribe(onChange);
  OverloadCommand(h, h, 3, nullptr).StartCommandExecution();
  Frame();
  // 2 AP plus 3 Overload stacks.
  EXPECT_EQ(h->HeroUsableAP(), 5);
  const int fury = h->HeroFury();
  // Spending is a negative change: 3 - 2 leaves 1 stack, and the staff gives 1 fury for each stack
  // spent. The next change takes the count to 0, which removes the status, so the pointer is
  // looked up afresh each time and not kept.
  OverloadOf(h)->ChangeAmount(-2);
  EXPECT_EQ(Stacks(EffectID::Overload, h), 1);
  EXPECT_EQ(h->HeroFury(), fury + 2);
  OverloadOf(h)->ChangeAmount(-1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Overload, h->ID()));
  EXPECT_FALSE(h->Effects()->Has(HeroEffects::Overload));
  EXPECT_EQ(h->HeroUsableAP(), 2);
  EXPECT_EQ(h->HeroFury(), fury + 3);
  // Only the two spends are recorded. The gain of 3 came after the subscription too, yet adds no
  // entry.
  EXPECT_EQ(changes, (std::vector<int>{-2, -1}));
  EventOverloadAmountChanged::Unsubcribe(onChange);
}

TEST_F(OverloadTest, LockedOverloadTurnsIntoOverloadAtItsSidesTurnStartAndNeitherTicks) {
  HeroVisual* h = Ally(1);
  OverloadLockedCommand(h, h, 2, nullptr).StartCommandExecution();
  Frame();
  // Mult: the locked stacks times (Value1 - 1) more.
  Fire(*MakeCard("ApplyOverloadLockedMult", 3), h, AllySlot(1));
  Drain();
  // 2 locked stacks with Value1 3 gain 2 * (3 - 1) = 4, making 6.
  EXPECT_EQ(Stacks(EffectID::OverloadLocked, h), 6);
  EXPECT_EQ(h->HeroUsableAP(), h->HeroAP()) << "locked stacks are not usable";
  // Both sides run all three tick steps, so the bearer's own side is covered as well.
  for (Player* side : {local(), enemy()}) {
    EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(side));
    EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(side));
    EventTurnBuffDefenseTrigger::Trigger(nullptr, EventTurnBuffDefenseTrigger(side));
  }
  EXPECT_EQ(Stacks(EffectID::OverloadLocked, h), 6);
  // The other side's turn start must leave the locked stacks alone; the bearer's side then
  // converts all 6 one for one.
  EventTurnStartOverloadConvert::Trigger(nullptr, EventTurnStartOverloadConvert(enemy()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::OverloadLocked, h->ID()));
  EventTurnStartOverloadConvert::Trigger(nullptr, EventTurnStartOverloadConvert(local()));
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::OverloadLocked, h->ID()));
  EXPECT_FALSE(h->Effects()->Has(HeroEffects::OverloadLocked));
  EXPECT_EQ(Stacks(EffectID::Overload, h), 6);
  // The converted stacks are plain Overload now, and its own side's buff tick must not reduce them
  // either.
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local()));
  EXPECT_EQ(Stacks(EffectID::Overload, h), 6);
  // Mult on a target without locked stacks queues nothing.
  Fire(*MakeCard("ApplyOverloadLockedMult", 3), h, AllySlot(2));
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::OverloadLocked, Ally(2)->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
