// Ritual Curse on the small battle fixture: the bonus its card's statuses gain from cast to cast,
// and the battle's end clearing it.

#include <gtest/gtest.h>

#include <memory>

#include "appliers_scene_support.h"
#include "battle/calculate.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "effects/statuses/ritual_curse.h"
#include "foundation/events/records_campaign.h"

namespace appliers_test {
namespace {

using RitualCurseTest = EffectSceneTest;

TEST_F(RitualCurseTest, EachCastOfTheCardGrowsByTheBonusTheLastOneLeft) {
  HeroVisual* h = Ally(0);
  auto ritual = MakeCard("ApplyRitualCurse", 2);
  ritual->CardAsset->ID = StatusEffect_RitualCurse::RitualCurseCardID;
  auto other = MakeCard("ApplyMight", 2);
  struct After {
    int holds, bonus;
  };
  for (const After& a : {After{2, 2}, After{6, 4}, After{12, 6}}) {
    Fire(*ritual, h, AllySlot(0));
    Drain();
    EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::RitualCurse, h->ID()), a.holds);
    EXPECT_EQ(h->Effects()->RitualCurseBonus, a.bonus);
  }
  // A status the ritual card lays gains the bonus; one from any other card does not.
  EXPECT_EQ(Calculate::StacksRitualCurse(3, h, ritual->ID, nullptr), 9);
  EXPECT_EQ(Calculate::StacksRitualCurse(3, h, other->ID, nullptr), 3);
  // Without the status the bonus gives nothing.
  EXPECT_EQ(Calculate::StacksRitualCurse(3, Ally(1), ritual->ID, nullptr), 3);

  EventGauntletBattleCompleted::Trigger(nullptr, EventGauntletBattleCompleted(BattleCompleteReason{}, nullptr));
  EXPECT_EQ(h->Effects()->RitualCurseBonus, 0);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::RitualCurse, h->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
