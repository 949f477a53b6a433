// The in-battle card selection dialog in the run's battle: what each source lists and in which
// order, what each effect makes of the chosen cards and where each destination puts them, the
// views that only show a pile, and the required choice that holds the dialog open.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "board/board.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "support/screen_readability.h"
#include "ui/battle/deck_manipulator.h"
#include "ui/widgets/ui_card.h"

namespace {

using Card = std::shared_ptr<CardAsset>;
using C = DeckManipulatorCards;
using L = DeckManipulatorLocation;
using E = DeckManipulatorEffect;

class DeckManipulatorTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  void SetUp() override {
    ShippedFirstBattleFixture::SetUp();
    dialog = GameManager_Gauntlet::Instance ? UIDeckManipulator::Instance() : nullptr;
    ASSERT_NE(dialog, nullptr) << "the run's battle builds the dialog";
    hero = scene.local.hero[1];
    ASSERT_TRUE(hero && hero->heroDeck);
  }
  static Card Made(const std::string& name, int ap = 1) {
    auto c = std::make_shared<CardAsset>();
    c->ID = "test-" + name;
    c->name = name;
    c->APCost = ap;
    c->Description = "Does " + name + ".";
    c->Targets = TargetingOptions::AllyHero;
    return c;
  }
  // The draw pile replaced by these cards, top first.
  void DrawPileOf(const std::vector<Card>& cards) {
    HeroDeck* deck = hero->heroDeck;
    for (const Card& c : deck->DrawPile()) deck->DrawPile_Remove(c);
    for (size_t i = 0; i < cards.size(); ++i) deck->DrawPile_Insert(cards[i], static_cast<int>(i));
  }
  void DiscardOf(const std::vector<Card>& cards) {
    HeroDeck* deck = hero->heroDeck;
    for (const Card& c : deck->DiscardPile()) deck->DiscardPile_Remove(c);
    for (const Card& c : cards) deck->DiscardPile_Add(c, false);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (const auto& c : dialog->_cardList) out.push_back(c && c->Card ? c->Card->name : "?");
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Card>& cards) {
    std::vector<std::string> out;
    for (const Card& c : cards) out.push_back(c ? c->name : "?");
    return out;
  }
  void Tap(const std::string& name) {
    for (const auto& c : dialog->_cardList)
      if (c && c->Card && c->Card->name == name) return c->OnSelected();
    ADD_FAILURE() << name << " is not listed";
  }

  UIDeckManipulator* dialog = nullptr;
  HeroVisual* hero = nullptr;
};

TEST_F(DeckManipulatorTest, ViewsListTheirPileAndTakeNoChoice) {
  const Card a = Made("Alpha"), b = Made("bravo"), c = Made("Charlie");
  DrawPileOf({c, a, b});
  DiscardOf({c, a, b});
  // The discard pile in its own order; a tap does nothing and OK closes at once.
  dialog->Show(hero, C::Discard, L::None, E::Single_RemoveSelected);
  ASSERT_TRUE(dialog->Shown());
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON) << "the board waits while the dialog is up";
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Charlie", "Alpha", "bravo"}));
  test_support::ShotDisplay display;
  display.Open(1280, 720);
  Frames(40);  // the cards have grown into place
  display.Keep("deck_manipulator_discard_view");
  for (const std::string& fault : test_support::FaultsUnder({dialog->gameObject()})) ADD_FAILURE() << fault;
  Tap("Alpha");
  EXPECT_TRUE(dialog->_selectedCards.empty());
  dialog->OnOk_Clicked();
  EXPECT_FALSE(dialog->Shown());
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON);
  // The draw pile by name, its real order untouched (the hero's pile counter opens it); the
  // first two or three from the top.
  hero->OnDrawPile_Clicked();
  Frames(2);
  ASSERT_TRUE(dialog->Shown());
  EXPECT_EQ(dialog->_cards, C::Draw);
  EXPECT_EQ(dialog->_location, L::None);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "bravo", "Charlie"}));
  EXPECT_EQ(Names(hero->heroDeck->DrawPile()), (std::vector<std::string>{"Charlie", "Alpha", "bravo"}));
  dialog->Show(hero, C::First2_Draw, L::None, E::Single);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Charlie"}));
  DrawPileOf({b, a});
  dialog->Show(hero, C::First3_Draw, L::None, E::Single);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "bravo"}));
  // Nothing to list closes it at once.
  DrawPileOf({});
  dialog->Show(hero, C::First3_Draw, L::TopOfDrawPile, E::Single);
  EXPECT_FALSE(dialog->Shown());
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON);
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(DeckManipulatorTest, EachEffectMakesItsCardsAndTheDestinationTakesThem) {
  struct Case {
    const char* name;
    C source;
    L to;
    E effect;
    std::vector<std::string> taps;
    std::vector<std::string> drawPile;  // afterwards, top first
    std::vector<int> drawCosts;         // afterwards, top first (empty: not checked)
  };
  const Card one = Made("One", 1), two = Made("Two", 2), zero = Made("Zero", 0), keep = Made("Keep");
  // clang-format off
  const std::vector<Case> cases = {
      {"copies of three chosen cards go on top, two each", C::Discard, L::TopOfDrawPile, E::Single_x2CopySelected,
       {"One", "Two", "Zero"}, {"Zero", "Zero", "Two", "Two", "One", "One", "Keep"}, {}},
      {"three crafted copies of a cheap card; none of a dear one", C::Discard, L::BottomOfDrawPile,
       E::x3_DiscardAbove2AP, {"One", "Two"}, {"Keep", "One", "One", "One"}, {1, 1, 1, 1}},
      {"a copy one cheaper, without a floor", C::Discard, L::TopOfDrawPile, E::Single_x1CopySelected_1APLess,
       {"Zero"}, {"Zero", "Keep"}, {-1, 1}},
      {"a card shuffled into a pile of one goes above it", C::Discard, L::RandomDrawPile, E::Single, {"Two"},
       {"Two", "Keep"}, {}},
      {"a card taken from the draw pile leaves it", C::Draw, L::Expend, E::Single_RemoveSelected, {"Keep"}, {}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawPileOf({keep});
    DiscardOf({one, two, zero});
    hero->heroDeck->AddCard(keep);
    dialog->Show(hero, c.source, c.to, c.effect);
    ASSERT_TRUE(dialog->Shown());
    for (const std::string& t : c.taps) Tap(t);
    dialog->OnOk_Clicked();
    EXPECT_EQ(Names(hero->heroDeck->DrawPile()), c.drawPile);
    if (!c.drawCosts.empty()) {
      std::vector<int> costs;
      for (const Card& d : hero->heroDeck->DrawPile()) costs.push_back(d->APCost);
      EXPECT_EQ(costs, c.drawCosts);
    }
    Frames(70);
    EXPECT_FALSE(dialog->Shown()) << "closed 1.1 s after OK";
  }
  // The crafted copies say so before their text.
  DiscardOf({one});
  DrawPileOf({});
  dialog->Show(hero, C::Discard, L::TopOfDrawPile, E::x3);
  Tap("One");
  dialog->OnOk_Clicked();
  ASSERT_EQ(hero->heroDeck->DrawPileSize(), 3);
  EXPECT_EQ(hero->heroDeck->DrawPile()[0]->Description, Localizer::Get("Crafted_Card") + one->Localized_Description());
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(DeckManipulatorTest, ToTheHandEachMadeCardIsDrawnAndARequiredChoiceHoldsTheDialog) {
  const Card zero = Made("Zero", 2);
  DiscardOf({zero, Made("Other")});
  hero->SetMaxAbilityCards(static_cast<int>(hero->handVis->CardsInHand.size()) + 4);
  const size_t held = hero->handVis->CardsInHand.size();
  dialog->Show(hero, C::Discard, L::ToHand, E::Single_x2CopySelected_0AP);
  Tap("Zero");
  dialog->OnOk_Clicked();
  Frames(30);
  ASSERT_EQ(hero->handVis->CardsInHand.size(), held + 2) << "one draw for each copy";
  int copies = 0;
  for (engine::GameObject* go : hero->handVis->CardsInHand)
    if (CardLogic* drawn = HandVisual::LogicOf(go); drawn && drawn->CardAsset && drawn->CardAsset->name == "Zero") {
      EXPECT_EQ(drawn->CardAsset->APCost, 0);
      ++copies;
    }
  EXPECT_EQ(copies, 2);
  Frames(50);
  ASSERT_FALSE(dialog->Shown());

  // A required choice from the discard pile: OK waits for a tap, and closing is refused.
  dialog->Show(hero, C::Discard, L::TopOfDrawPile, E::Single_RemoveFromDiscardPile);
  EXPECT_FALSE(dialog->_okBtn->interactable);
  dialog->CloseWindow();
  EXPECT_TRUE(dialog->Shown());
  Tap("Other");
  EXPECT_TRUE(dialog->_okBtn->interactable);
  // The next request drops this one: nothing chosen here is applied, and OK is free there.
  dialog->Show(hero, C::Discard, L::TopOfDrawPile, E::Single);
  EXPECT_TRUE(dialog->_okBtn->interactable);
  EXPECT_TRUE(dialog->_selectedCards.empty());
  EXPECT_EQ(hero->heroDeck->DiscardPileSize(), 2);
  // Several to choose with nothing chosen: OK applies nothing and closes 1.1 s later.
  dialog->Show(hero, C::Discard, L::DiscardPile, E::Multi_DiscardSelectedAndRedraw);
  dialog->OnOk_Clicked();
  Frames(60);
  EXPECT_TRUE(dialog->Shown());
  Frames(10);
  EXPECT_FALSE(dialog->Shown());
  EXPECT_EQ(hero->heroDeck->DiscardPileSize(), 2);
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
