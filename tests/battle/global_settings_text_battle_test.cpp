// The card-text formatter during a battle: with no hero given, a card's numbers come from the
// hero whose deck holds it, on the local side first and then on the enemy side.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle_scene_support.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/combat_types.h"

namespace {

class CardTextBattleTest : public battlescene_test::BattleSceneTest {
 protected:
  // The first card of the hero's deck, given numbers the test knows.
  std::shared_ptr<CardAsset> DeckCard(int side, int lane) {
    HeroDeck* deck = (side == 0 ? scene.local : scene.enemy).deck[static_cast<size_t>(lane)];
    EXPECT_NE(deck, nullptr);
    if (!deck || deck->Cards().empty()) return nullptr;
    std::shared_ptr<CardAsset> card = deck->Cards().front();
    card->comboType = ComboType::Nature;
    card->specialAbilityAmount = 10;
    card->Attack = 3;
    return card;
  }
};

}  // namespace

TEST_F(CardTextBattleTest, NumbersComeFromTheHeroWhoseDeckHoldsTheCard) {
  Build();
  gm()->InBattle = true;
  GlobalSettings* gs = GlobalSettings::Instance();
  ASSERT_NE(gs, nullptr);
  const std::string bold = "<b><size=120%><color=#6EFF00FF>";

  std::shared_ptr<CardAsset> seerCard = DeckCard(0, 1);
  ASSERT_NE(seerCard, nullptr);
  scene.local.hero[1]->Effects()->SetDamageRaw(4);
  EXPECT_EQ(gs->BeautifyText("[d1]", nullptr, seerCard, false, nullptr, true), bold + "14</color></size></b>");
  // Without the hero's stats the printed number stands.
  EXPECT_EQ(gs->BeautifyText("[d1]", nullptr, seerCard, false, nullptr, false), "<color=#6EFF00FF>10</color>");

  // No local hero holds a monster's card: the enemy side's hero is found next.
  std::shared_ptr<CardAsset> monsterCard = DeckCard(1, 0);
  ASSERT_NE(monsterCard, nullptr);
  scene.enemy.hero[0]->Effects()->SetDamageRaw(2);
  EXPECT_EQ(gs->BeautifyText("[d1]", nullptr, monsterCard, false, nullptr, true), bold + "12</color></size></b>");

  // Minion numbers: the owner's hero for the card gives its command bonus.
  scene.local.hero[1]->Effects()->SetCommandFlat(2);
  EXPECT_EQ(gs->BeautifyMinionText("[d] attack", local(), seerCard, false), "5 attack");
  EXPECT_EQ(gs->BeautifyMinionText("[d] attack", local(), seerCard, true), "3 [+2] attack");
}

// A card's filled text is kept between draws; a kept text must never outlive a change to what it
// was made of. Each step changes the hero or the card and compares the text with the one filled
// step by step (a stray bracket in the text keeps it from being kept), and with the text before.
TEST_F(CardTextBattleTest, KeptTextsFollowTheHeroAndTheCard) {
  Build();
  gm()->InBattle = true;
  GlobalSettings* gs = GlobalSettings::Instance();
  ASSERT_NE(gs, nullptr);
  std::shared_ptr<CardAsset> card = DeckCard(0, 1);
  ASSERT_NE(card, nullptr);
  HeroStatus* stats = scene.local.hero[1]->Effects();
  card->AbilityScriptName_Second.clear();
  card->AbilityScriptName_Third = "ThirdEffect";
  card->specialAbilityAmount2 = 3;
  card->specialAbilityAmount_Second = 5;
  card->specialAbilityAmount_Third = 6;

  const std::string text = "Deal [d1], then [d2]; heal [h3] and armour [a1], [i3] stacks";
  struct Step {
    const char* what;
    std::function<void()> change;
    bool changesText;
  };
  const Step steps[] = {
      {"the first fill", [] {}, true},
      {"the same card again", [] {}, false},
      {"the hero hits harder", [&] { stats->SetDamageRaw(4); }, true},
      {"the card's amount grows", [&] { card->specialAbilityAmount = 12; }, true},
      {"the card changes school", [&] { card->comboType = ComboType::Void; }, true},
      {"the first effect's second value changes", [&] { card->specialAbilityAmount2 = 7; }, true},
      {"the second slot gets its own effect", [&] { card->AbilityScriptName_Second = "SecondEffect"; }, true},
      {"the third slot's amount changes", [&] { card->specialAbilityAmount_Third = 9; }, true},
  };
  std::string before;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const std::string kept = gs->BeautifyText(text, nullptr, card, false, nullptr, true);
    const std::string stepByStep = gs->BeautifyText(text + " [x]", nullptr, card, false, nullptr, true);
    EXPECT_EQ(kept + " [x]", stepByStep);
    if (step.changesText) {
      EXPECT_NE(kept, before);
    } else {
      EXPECT_EQ(kept, before);
    }
    before = kept;
  }
}
