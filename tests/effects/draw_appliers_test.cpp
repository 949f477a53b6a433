// The draw-a-card appliers on the small battle fixture: who draws, how many, under which
// condition, what each drawn card costs, and what rides along (heals, shields, spent chi).

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/hand.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "effects/resources/chi.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

class DrawAppliersTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    // The fixture's decks are empty: every hero gets a pile of plain cards to draw from.
    for (int lane = 0; lane < 3; ++lane)
      for (HeroVisual* h : {Ally(lane), Foe(lane)})
        for (int i = 0; i < 40; ++i) {
          auto a = std::make_shared<CardAsset>();
          a->ID = "pile-" + std::to_string(i);
          a->name = "Pile";
          a->APCost = 1;
          h->heroDeck->DrawPile_Add(a);
        }
  }
  // The hero's hand as its side keeps it (the fixture has no hand rows on the board).
  static std::vector<CardLogic*>& Cards(HeroVisual* h) {
    ::Hand* hand = h->Owner()->hand;
    const int lane = h->startingBoardSlot ? h->startingBoardSlot->ID : 0;
    HeroHand* row = lane == 0 ? hand->CardsInHand1 : lane == 1 ? hand->CardsInHand2 : hand->CardsInHand3;
    return row->Cards();
  }
  static int Hand(HeroVisual* h) { return static_cast<int>(Cards(h).size()); }
  // Cast from Ally(0) at the slot; the cards the hero of the slot drew.
  int Drawn(const std::string& cls, BoardSlot* at, int v1, int v2 = 0, int v3 = 0, ComboType school = ComboType::None,
            HeroVisual* drawer = nullptr) {
    HeroVisual* who = drawer ? drawer : dynamic_cast<HeroVisual*>(at->Character());
    const int before = Hand(who);
    auto card = MakeCard(cls, v1, v2, v3, school);
    Fire(*card, Ally(0), at);
    return Hand(who) - before;
  }
  // The card drawn last.
  static CardLogic* Newest(HeroVisual* h) { return Cards(h).empty() ? nullptr : Cards(h).back(); }
  // Makes the hero's next draws these schools (first given, first drawn).
  void NextDraws(HeroVisual* h, const std::vector<ComboType>& schools, int apCost = 1) {
    for (auto it = schools.rbegin(); it != schools.rend(); ++it) {
      auto a = std::make_shared<CardAsset>();
      a->ID = "next-" + std::to_string(static_cast<int>(*it));
      a->name = "Next";
      a->comboType = *it;
      a->APCost = apCost;
      h->heroDeck->DrawNext(a);
    }
  }
  static void EmptyHand(HeroVisual* h) { Cards(h).clear(); }
};

TEST_F(DrawAppliersTest, DrawsFollowTheirConditions) {
  for (int lane = 0; lane < 3; ++lane) EmptyHand(Ally(lane));
  struct Row {
    const char* cls;
    int v1, v2, v3;
    int drawn;
  };
  // Ally(1): full health, no chi, no stance, not dashed, an empty hand.
  const std::vector<Row> rows = {
      {"ApplyDrawACard", 2, 0, 0, 2},
      {"ApplyDrawACardBonusIfDashed", 1, 0, 2, 1},
      {"ApplyDrawACardIfChi", 1, 0, 1, 0},
      {"ApplyDrawACardIfNoChi", 1, 0, 0, 1},
      {"ApplyDrawACardIfLowCards", 1, 0, 0, 0},
      {"ApplyDrawACardIfLowHP", 1, 10, 0, 0},
      {"ApplyDrawACardIfStrike", 1, 0, 1, 0},
      {"ApplyDrawACardPerOverloadConsumed", 2, 0, 0, 0},
      {"ApplyDrawACardPerTargeted", 2, 0, 0, 0},
      {"ApplyDrawACardPerMinion", 1, 0, 2, 0},
  };
  for (const Row& r : rows) {
    EmptyHand(Ally(1));
    EXPECT_EQ(Drawn(r.cls, AllySlot(1), r.v1, r.v2, r.v3), r.drawn) << r.cls;
  }
  // Switched on: a dash, chi, a small hand, low health, the strike stance, minions.
  Ally(1)->Effects()->Dashed = true;
  EmptyHand(Ally(1));
  EXPECT_EQ(Drawn("ApplyDrawACardBonusIfDashed", AllySlot(1), 1, 0, 2), 3);
  BaseStatusEffect::Add<StatusEffect_Chi>(Ally(1)->ID(), Ally(1)->ID(), 2, 2, 0, false);
  Frame();
  EmptyHand(Ally(1));
  EXPECT_EQ(Drawn("ApplyDrawACardIfChi", AllySlot(1), 1, 0, 2), 1);
  EXPECT_EQ(Drawn("ApplyDrawACardIfChi", AllySlot(1), 1, 0, 3), 0);
  EXPECT_EQ(Drawn("ApplyDrawACardIfNoChi", AllySlot(1), 1), 0);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Chi, Ally(1)->ID(), INT_MAX);
  EmptyHand(Ally(1));
  EXPECT_EQ(Drawn("ApplyDrawACardIfLowCards", AllySlot(1), 2, 0, 1), 2);
  Ally(1)->SetHealth(9);
  EmptyHand(Ally(1));
  EXPECT_EQ(Drawn("ApplyDrawACardIfLowHP", AllySlot(1), 1, 10), 1);
  Ally(1)->Effects()->Set(HeroEffects::StanceStrike, nullptr);
  EmptyHand(Ally(1));
  EXPECT_EQ(Drawn("ApplyDrawACardIfStrike", AllySlot(1), 1, 0, 1), 1);
  Summon(local(), 0);
  Summon(local(), 2);
  Summon(enemy(), 1);
  EmptyHand(Ally(1));
  EXPECT_EQ(Drawn("ApplyDrawACardPerMinion", AllySlot(1), 1, 0, 2), 3);
  EmptyHand(Ally(1));
  EXPECT_EQ(Drawn("ApplyDrawACardPerMinion", AllySlot(1), 1, 0, 1), 1);
  EXPECT_EQ(Drawn("ApplyDrawACardPerMinion", AllySlot(1), 1, 0, 5), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(DrawAppliersTest, WhoDraws) {
  // The caster draws for itself whatever the slot holds; nothing for a slot without a hero.
  EmptyHand(Ally(0));
  EXPECT_EQ(Drawn("ApplyDrawACardSelf", FoeSlot(4), 2, 0, 0, ComboType::None, Ally(0)), 2);
  EXPECT_EQ(Drawn("ApplyDrawACard", FoeSlot(4), 2, 0, 0, ComboType::None, Ally(0)), 0);
  // A side that draws for itself elsewhere draws nothing here.
  enemy()->IsRemote = true;
  EXPECT_EQ(Drawn("ApplyDrawACard", FoeSlot(1), 2), 0);
  enemy()->IsRemote = false;
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(DrawAppliersTest, ChiIsSpentOnDrawsEvenWhenThereIsNone) {
  EmptyHand(Ally(1));
  BaseStatusEffect::Add<StatusEffect_Chi>(Ally(0)->ID(), Ally(0)->ID(), 3, 3, 0, false);
  Frame();
  EXPECT_EQ(Drawn("ApplyDrawACardPerChi", AllySlot(1), 9), 3);
  Frame();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Chi, Ally(0)->ID()));
  fx.clear();
  EXPECT_EQ(Drawn("ApplyDrawACardPerChi", AllySlot(1), 9), 0);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 0);
}

TEST_F(DrawAppliersTest, EachDrawnCardOfTheSchoolBringsItsExtra) {
  EmptyHand(Ally(1));
  Ally(1)->SetHealth(10);
  NextDraws(Ally(1), {ComboType::Elemental, ComboType::Arcana});
  EXPECT_EQ(Drawn("ApplyDrawACardHealPerElemental", AllySlot(1), 2, 4), 2);
  EXPECT_EQ(Ally(1)->Health(), 14);  // one Elemental card, one heal
  const int shield = Ally(1)->Shield();
  NextDraws(Ally(1), {ComboType::Arcana, ComboType::Light, ComboType::Arcana});
  EXPECT_EQ(Drawn("ApplyDrawACardShieldPerArcana", AllySlot(1), 3, 2), 3);
  Drain();
  EXPECT_EQ(Ally(1)->Shield() - shield, 4);
  // The same school as the played card costs Value2 less, never below 0.
  EmptyHand(Ally(1));
  NextDraws(Ally(1), {ComboType::Nature, ComboType::Light});
  EXPECT_EQ(Drawn("ApplyDrawACardReduceThisCardTypeCost", AllySlot(1), 2, 2, 0, ComboType::Light), 2);
  EXPECT_EQ(Newest(Ally(1))->CurrentAPCost(), 0);
  EXPECT_EQ(Cards(Ally(1)).front()->CurrentAPCost(), 1);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
