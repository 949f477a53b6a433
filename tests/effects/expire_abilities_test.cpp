// The expire, expend and flee abilities on the small battle fixture: which mark lands on which
// target with which numbers, how many pile entries go, and who escapes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/hero_deck.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

class ExpireAbilitiesTest : public EffectSceneTest {
 protected:
  static BaseStatusEffect* MarkOn(EffectID id, ICharacter* c) {
    auto list = BaseStatusEffect::GetEffects(id, IdOf(c));
    return list && !list->empty() ? list->front() : nullptr;
  }
};

TEST_F(ExpireAbilitiesTest, MarksLandOnMinionsOnlyWithTheirOwnNumbers) {
  struct Row {
    const char* cls;
    EffectID mark;
    int v1, v2;
    bool marks;
    int duration, amount;
  };
  const std::vector<Row> rows = {
      {"AbilityExpireDealDamage", EffectID::Expire_DealDamage, 3, 5, true, 0, 3},
      {"AbilityExpireDealDamage", EffectID::Expire_DealDamage, 0, 0, false, 0, 0},  // nothing to deal
      {"AbilityExpireHeal", EffectID::Expire_Heal, 4, 0, true, 0, 4},
      {"AbilityExpireSpawnCarcass", EffectID::Expire_SummonCarcass, 9, 1, true, 1, 0},
      {"AbilityExpireSpawnDrakken", EffectID::Expire_SummonDrakken, 0, 2, true, 2, 0},
      {"AbilityExpireSpawnReptarian", EffectID::Expire_SummonReptarian, 0, 3, true, 3, 0},
      {"AbilityExpireSpawnSpiderling", EffectID::Expire_SummonSpiderling, 0, 1, true, 1, 0},
  };
  Minion* m = Summon(local(), 1);
  for (const Row& r : rows) {
    fx.clear();
    CastCard(r.cls, Ally(0), scene.local.slots[4], r.v1, r.v2);
    BaseStatusEffect* mark = MarkOn(r.mark, m);
    ASSERT_EQ(mark != nullptr, r.marks) << r.cls << " " << r.v1;
    if (mark) {
      EXPECT_EQ(mark->Duration(), r.duration) << r.cls;
      EXPECT_EQ(mark->Amount(), r.amount) << r.cls;
    }
    EXPECT_EQ(fx.size(), 1u) << r.cls;  // the card's projectile to the minion, marked or not
    // A hero gets neither the mark nor the projectile.
    fx.clear();
    CastCard(r.cls, Ally(0), AllySlot(2), 3, 1);
    EXPECT_EQ(MarkOn(r.mark, Ally(2)), nullptr) << r.cls;
    EXPECT_TRUE(fx.empty()) << r.cls;
    BaseStatusEffect::RemoveAllFromObject(m->ID());
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ExpireAbilitiesTest, ExpendTakesDifferentEntriesOfBothPilesAndFleeKnocksOutWhoCannotReturn) {
  HeroDeck* deck = Foe(1)->heroDeck;
  ASSERT_TRUE(deck);
  for (const auto& c : deck->DrawPile()) deck->DrawPile_Remove(c);
  for (const auto& c : deck->DiscardPile()) deck->DiscardPile_Remove(c);
  auto card = [](const std::string& name) {
    auto c = std::make_shared<CardAsset>();
    c->ID = "test-" + name;
    c->name = name;
    return c;
  };
  auto a = card("A"), b = card("B");
  // The same card twice in the draw pile, another in the discard pile.
  deck->DrawPile_Add(a);
  deck->DrawPile_Add(a);
  deck->DiscardPile_Add(b, false);
  deck->DiscardPile_Add(card("C"), false);
  CastCard("AbilityExpendCardFromDeck", Ally(0), FoeSlot(1), 3);
  EXPECT_EQ(deck->DrawPileSize() + deck->DiscardPileSize(), 1);
  CastCard("AbilityExpendCardFromDeck", Ally(0), FoeSlot(1), 5);
  EXPECT_EQ(deck->DrawPileSize() + deck->DiscardPileSize(), 0);
  CastCard("AbilityExpendCardFromDeck", Ally(0), FoeSlot(1), 5);  // nothing left: nothing happens
  // A hero that cannot come back escapes.
  Foe(2)->SetCanRevive(false);
  CastCard("AbilityFleeEnemy", Ally(0), FoeSlot(2), 0);
  EXPECT_TRUE(Foe(2)->IsDead());
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
