// The resource gains on the small battle fixture: the action points, power and ultimate points
// each gives, to whom, and the text it floats.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/damage_effects.h"
#include "effects/resources/chi.h"
#include "foundation/settings/settings.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "support/floating_text.h"

namespace appliers_test {
namespace {

class ResourceGainsTest : public EffectSceneTest {
 public:
  using battlescene_test::BattleSceneTest::Frame;
  using EffectSceneTest::Ally;
  using EffectSceneTest::Hand;

 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    RegisterDamageEffectsTemplates();                      // the floating texts are read off the board
    Settings::SetLanguage(Localizer::Languages::English);  // battle words show in English only
  }
  void Cast(const std::string& cls, BoardSlot* at, int v1, int v2 = 0, int v3 = 0) {
    auto card = MakeCard(cls, v1, v2, v3);
    cards.push_back(card);
    test_support::ClearFloatingTexts();
    Fire(*card, Ally(0), at);
  }
  static bool Shows(const std::string& text) {
    auto texts = test_support::FloatingTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(ResourceGainsTest, ActionPointsComeAsTheirRulesCountThem) {
  struct Row {
    const char* cls;
    int v1, v2, v3;
    void (*stage)(ResourceGainsTest&);
    int gained;
    const char* text;  // null: none
  };
  auto none = [](ResourceGainsTest&) {};
  const std::vector<Row> rows = {
      {"AbilityGainAP", 2, 0, 0, none, 2, "+2 AP"},
      {"AbilityGainAPIfDashed", 2, 0, 0, none, 0, nullptr},
      {"AbilityGainAPIfDashed", 2, 0, 0, [](ResourceGainsTest& t) { t.Ally(0)->Effects()->Dashed = true; }, 2, "+2 AP"},
      {"AbilityGainAPIfStrike", 1, 0, 0, none, 0, nullptr},
      {"AbilityGainAPPerChi", 2, 0, 0,
       [](ResourceGainsTest& t) {
         BaseStatusEffect::Add<StatusEffect_Chi>(t.Ally(0)->ID(), t.Ally(0)->ID(), 1, 3, 0, false);
         t.Frame();
       },
       6, "+6 AP"},
      // One more than the Light cards held, times Value1.
      {"AbilityGainAPPerLightCardInHand", 2, 0, 0,
       [](ResourceGainsTest& t) {
         t.Hand(t.Ally(0), {ComboType::Light, ComboType::Light, ComboType::Nature});
       },
       6, "+6 AP"},
  };
  for (const Row& r : rows) {
    Ally(0)->SetHeroAP(0);
    Ally(0)->MaxHeroAP = 99;
    r.stage(*this);
    Cast(r.cls, AllySlot(0), r.v1, r.v2, r.v3);
    EXPECT_EQ(Ally(0)->HeroAP(), r.gained) << r.cls;
    if (r.text) EXPECT_TRUE(Shows(r.text)) << r.cls;
    else EXPECT_TRUE(test_support::FloatingTexts().empty()) << r.cls;
    Ally(0)->Effects()->Dashed = false;
  }
  // At its maximum the hero gains nothing, and the text still says what was given.
  Ally(0)->MaxHeroAP = 3;
  Ally(0)->SetHeroAP(3);
  Cast("AbilityGainAP", AllySlot(0), 2);
  EXPECT_EQ(Ally(0)->HeroAP(), 3);
  EXPECT_TRUE(Shows("+2 AP"));
  // The hero of a minion's lane on the minion's side.
  Summon(enemy(), 2);
  Foe(2)->SetHeroAP(0);
  Cast("AbilityGainAPToHeroInLane", scene.enemy.slots[5], 2);
  EXPECT_EQ(Foe(2)->HeroAP(), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ResourceGainsTest, BurnBecomesActionPointsOrPowerAndStrikeMayEnd) {
  // 7 burn, a step of 3, taken off: 2 AP.
  BaseStatusEffect::Add<StatusEffect_Burn>(Ally(1)->ID(), Foe(0)->ID(), 3, 7, 0, false);
  Frame();
  Ally(1)->SetHeroAP(0);
  Ally(1)->MaxHeroAP = 99;
  Cast("AbilityGainAPPerSelfBurn", AllySlot(1), 0, 3, 1);
  EXPECT_EQ(Ally(1)->HeroAP(), 2);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Burn, Ally(1)->ID()), 0);
  EXPECT_TRUE(Shows("+2 AP"));
  // 5 burn, a step of 2: 2 power for a turn, the burn left on.
  BaseStatusEffect::Add<StatusEffect_Burn>(Ally(2)->ID(), Foe(0)->ID(), 3, 5, 0, false);
  Frame();
  Cast("AbilityGainPowerPerSelfBurn", AllySlot(2), 0, 2, 0);
  Drain();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Power, Ally(2)->ID()), 2);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Burn, Ally(2)->ID()), 5);
  // The Strike stance ends after its gain when Value3 says so.
  auto strike = MakeCard("ApplyStanceStrike", 1, 1);
  cards.push_back(strike);
  Fire(*strike, Ally(0), AllySlot(0));
  Drain();
  ASSERT_TRUE(Ally(0)->Effects()->Has(HeroEffects::StanceStrike));
  Ally(0)->SetHeroAP(0);
  Ally(0)->MaxHeroAP = 99;
  Cast("AbilityGainAPIfStrike", AllySlot(0), 1, 0, 0);
  EXPECT_TRUE(Ally(0)->Effects()->Has(HeroEffects::StanceStrike));
  Cast("AbilityGainAPIfStrike", AllySlot(0), 1, 0, 1);
  EXPECT_EQ(Ally(0)->HeroAP(), 2);
  EXPECT_FALSE(Ally(0)->Effects()->Has(HeroEffects::StanceStrike));
  // Ultimate points for the hero in the slot; the text shows whatever the target.
  const int fury = Ally(1)->HeroFury();
  Cast("AbilityGainUltimatePoints", AllySlot(1), 3);
  EXPECT_EQ(Ally(1)->HeroFury(), std::min(fury + 3, Ally(1)->MaxFury));
  EXPECT_TRUE(Shows("+3 ULT"));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
