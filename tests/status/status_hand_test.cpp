// A status that begins or ends on a battle hero has the hero's hand write its cards' numbers
// anew, in a built battle with the knights' hand rows: a card that reads its damage from the hero
// shows the damage the hero deals now.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/hero_status.h"
#include "board/one_card_manager.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "status/base_status_effect.h"
#include "support/card_views_scene.h"

namespace {

// While it lives its bearer's arcane hits deal 5 more.
struct ArcanePower : BaseStatusEffect {
  EffectID Effect() const override { return EffectID::Power; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
  void Begin() override { Sheet()->ArcanaPowerFlat += 5; }
  void End() override {
    if (!Ended()) Sheet()->ArcanaPowerFlat -= 5;
    BaseStatusEffect::End();
  }
  HeroStatus* Sheet() const { return dynamic_cast<HeroVisual*>(Target())->Effects(); }
};

using StatusHandTest = test_support::CardViewsTest;

TEST_F(StatusHandTest, AStatusThatBeginsOrEndsRefreshesTheNumbersOfItsHerosHand) {
  HeroVisual* knight = scene.local.hero[0];
  auto bolt = Card("Bolt");
  bolt->comboType = ComboType::Arcana;
  bolt->specialAbilityAmount = 4;
  bolt->Description = "Deal [d1] damage";
  auto card = Draw(1, bolt);
  OneCardManager* view = ViewOf(card);
  ASSERT_TRUE(view);
  // The hand's card is shown as a readable card, whose description carries the numbers.
  view->IsCardToken = false;
  view->descBox1 = view->gameObject()->AddComponent<engine::Text>();
  auto shows = [view](const std::string& damage) {
    return view->descBox1->text().find(">" + damage + "<") != std::string::npos;
  };

  BaseStatusEffect* power = BaseStatusEffect::Add<ArcanePower>(knight->ID(), knight->ID(), 2, 1, 0, false);
  ASSERT_TRUE(power);
  EXPECT_TRUE(view->descBox1->text().empty()) << "nothing is written before the status begins";
  Frame();  // the status begins
  EXPECT_TRUE(shows("9")) << view->descBox1->text();

  power->End();
  EXPECT_TRUE(shows("4")) << view->descBox1->text();
}

}  // namespace
