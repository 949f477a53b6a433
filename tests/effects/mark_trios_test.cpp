// The marks that answer hits or deaths on the small battle fixture: a cursed ally hexes whoever
// strikes it from the other side, corrupted sap strips the striker's buffs as its card's mode says,
// and a hatch mark brings forth its hatchling when it ends in battle.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "appliers_scene_support.h"
#include "effects/marks/mark_trios.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/resilience_effects.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

class MarkTriosTest : public EffectSceneTest {
 protected:
  // Marks Ally(1) with the class through the framework, as a card of Ally(0) does.
  void Mark(const std::string& cls, int amount, int mode = 0) {
    auto card = MakeCard(cls, amount, 0, mode);
    cards.push_back(card);
    Fire(*card, Ally(0), AllySlot(1));
    Drain();
  }
  // A direct hit of the character on Ally(1), landed at once.
  void Strike(ICharacter* striker) {
    auto card = MakeCard("DealDamageToTargetInstantly", 1, 0, 0, ComboType::None, AffectedTargets::Single,
                         dynamic_cast<HeroVisual*>(striker));
    cards.push_back(card);
    Fire(*card, striker, AllySlot(1));
    Drain();
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
  int Said(const std::string& part) const {
    int n = 0;
    for (auto& [type, text] : logs)
      if (text.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(MarkTriosTest, ACursedHeroHexesWhoeverStrikesItFromTheOtherSide) {
  Mark("ApplyCurseAura", 2);
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::CurseAura, IdOf(Ally(1))));
  Strike(Ally(0));
  EXPECT_EQ(Stacks(Ally(0), EffectID::Hex), 0);
  Strike(Foe(0));
  EXPECT_GT(Stacks(Foe(0), EffectID::Hex), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(MarkTriosTest, CorruptedSapStripsTheStrikersBuffsAsItsModeSays) {
  struct Case {
    int mode;
    bool first, second;  // whether the first and the second strike of a turn strip the buffs
  } cases[] = {{0, true, false}, {1, true, true}, {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Mark("ApplyCorruptedSap", 1, c.mode);
    for (bool strips : {c.first, c.second}) {
      BaseStatusEffect::Add<StatusEffect_Resilience>(IdOf(Foe(0)), IdOf(Foe(0)), 1, 3, 0, false);
      Frame();
      Strike(Foe(0));
      EXPECT_EQ(Stacks(Foe(0), EffectID::Resilience) == 0, strips);
      BaseStatusEffect::RemoveEffectFromObject(EffectID::Resilience, IdOf(Foe(0)), INT_MAX);
      Frame();
    }
  }
  // Only heroes take the mark.
  Minion* wisp = Summon(local(), 1);
  auto card = MakeCard("ApplyCorruptedSap", 1);
  Fire(*card, Ally(0), AllySlot(4));
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::CorruptedSap, IdOf(wisp)));
  EXPECT_EQ(NewErrors(), 0);
}

// The mark ends with its bearer's statuses (its death clears them); in battle only.
TEST_F(MarkTriosTest, AHatchMarkBringsForthItsHatchlingWhenItEndsInBattle) {
  for (bool inBattle : {false, true}) {
    SCOPED_TRACE(inBattle);
    auto card = MakeCard("ApplyCorpseHatch", 3);
    Fire(*card, Foe(1), FoeSlot(1));
    Drain();
    ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::CorpseHatch, IdOf(Foe(1))));
    EXPECT_EQ(Said("Summoning Hatchling"), 0);
    gm()->InBattle = inBattle;
    BaseStatusEffect::RemoveEffectFromObject(EffectID::CorpseHatch, IdOf(Foe(1)), INT_MAX);
    Drain();
    gm()->InBattle = true;
  }
  EXPECT_EQ(Said("Summoning Hatchling"), 1);
  // Handed to the side's wave summon (the fixture content has no hatchling card; the shipped
  // content has).
  EXPECT_GE(Said(HATCHLING_CARD_ID), 1);
}

}  // namespace
}  // namespace appliers_test
