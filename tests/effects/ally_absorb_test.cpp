// The ally-absorbing abilities on the small battle fixture: what each takes from the characters
// around its target, where it goes, and what the givers keep.

#include <gtest/gtest.h>

#include <string>

#include "appliers_scene_support.h"
#include "effects/transfers/ally_absorb.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"

namespace appliers_test {
namespace {

class AllyAbsorbTest : public EffectSceneTest {
 protected:
  void Cast(const std::string& cls, ICharacter* caster, BoardSlot* at, int v1 = 0, int v2 = 0) {
    auto card = MakeCard(cls, v1, v2);
    cards.push_back(card);
    Fire(*card, caster, at);
    Drain();
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(AllyAbsorbTest, AMinionTakesTheStatsOfTheMinionsBesideItForATurn) {
  Minion* left = Summon(local(), 0, 6);
  Minion* mid = Summon(local(), 1, 10);
  Minion* right = Summon(local(), 2, 4);
  const int attack = mid->AttackDamage(), maxHealth = mid->MaxHealth(), health = mid->Health();
  Cast("AbilityAbsorbAdjacentMinionStats", Ally(0), scene.local.slots[4]);
  EXPECT_TRUE(left->IsDead());
  EXPECT_TRUE(right->IsDead());
  EXPECT_EQ(mid->AttackDamage(), attack + 2);
  EXPECT_EQ(mid->MaxHealth(), maxHealth + 10);
  EXPECT_EQ(mid->Health(), health + 10);
  auto* record = mid->GetComponent<AbsorbAdjacentMinionStats>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->AddedHealth(), 10);
  // The record goes at the start of its side's turn; the stats stay.
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
  Frame();
  EXPECT_NE(mid->GetComponent<AbsorbAdjacentMinionStats>(), nullptr);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
  Frame();
  EXPECT_EQ(mid->GetComponent<AbsorbAdjacentMinionStats>(), nullptr);
  EXPECT_EQ(mid->AttackDamage(), attack + 2);
  // Aimed at a hero it does nothing.
  Cast("AbilityAbsorbAdjacentMinionStats", Ally(0), AllySlot(1));
  EXPECT_EQ(Ally(1)->GetComponent<AbsorbAdjacentMinionStats>(), nullptr);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AllyAbsorbTest, TheRowGivesItsArmourWardAndCombosAndKeepsWhatItHad) {
  Ally(0)->SetArmor(3);
  Ally(0)->SetShield(4);
  Ally(2)->SetArmor(5);
  Ally(2)->SetShield(4);
  const int armor = Ally(1)->Armor();
  Cast("AbilityAbsorbAllyArmor", Ally(1), AllySlot(1));
  EXPECT_EQ(Ally(1)->Armor() - armor, 8);
  EXPECT_EQ(Ally(0)->Armor(), 3);
  EXPECT_EQ(Ally(2)->Armor(), 5);
  EXPECT_EQ(Ally(0)->Shield(), 0);
  EXPECT_EQ(Ally(2)->Shield(), 0);
  // Ward the same way, as a ward status for Value2 turns.
  Ally(0)->SetWard(2);
  Cast("AbilityAbsorbAllyWard", Ally(1), AllySlot(1), 0, 2);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Ward, Ally(1)->ID()), 2);
  EXPECT_EQ(Ally(0)->Ward(), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AllyAbsorbTest, DebuffsBecomeBurnOnTheCasterUpToTheLimitOfEach) {
  BaseStatusEffect::Add<StatusEffect_Burn>(Ally(1)->ID(), Foe(0)->ID(), 3, 5, 0, false);
  BaseStatusEffect::Add<StatusEffect_Poison>(Ally(1)->ID(), Foe(0)->ID(), 3, 1, 0, false);
  Frame();
  Cast("AbilityAbsorbAllyDebuffsToBurn", Ally(0), AllySlot(1), 2);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Burn, Ally(1)->ID()), 3);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Poison, Ally(1)->ID()), 0);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Burn, Ally(0)->ID()), 3);
  // Aimed at the caster itself it does nothing.
  Cast("AbilityAbsorbAllyDebuffsToBurn", Ally(0), AllySlot(0), 0);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Burn, Ally(0)->ID()), 3);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
