// The card-text formatter during a battle: with no hero given, a card's numbers come from the
// hero whose deck holds it, on the local side first and then on the enemy side.

#include <gtest/gtest.h>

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
