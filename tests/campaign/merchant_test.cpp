// The merchant and the minion card shops on the run scene as a player meets them: a village's
// Merchant button opens the merchant; cards dragged into its buy cart are paid at checkout from
// the run's gold and land in the backpack, cards dragged into its sell cart leave the backpack
// for the merchant's price; the forge, alchemist and inn pages open the minion card shops. The
// slide rows of the carts carry the merchant's price table. At 1280 x 720 every text of the two
// merchant windows and of a minion shop can be read (screenshots/merchant_*.png and
// screenshots/minion_shop.png in the build folder under SDL's dummy video driver).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/world_map_support.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
#include "support/screen_readability.h"
#include "ui/map/backpack.h"
#include "ui/shop/merchant_popup.h"
#include "ui/shop/minion_shops.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/gauntlet_slide.h"
#include "ui/widgets/shop_item.h"
#include "ui/widgets/ui_card.h"

namespace merchant_test {
namespace {

using T = GauntletNodeType;
using Page = UIGauntletVillagePopup::Page;
using R = Artifact::Rarity;
using Item = std::shared_ptr<ArtifactAsset>;
using engine::Vector2;

Vector2 Centre(engine::GameObject* go) {
  auto c = engine::RectTransform::Of(go)->GetWorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

class MerchantTest : public world_map_support::RunSceneFixture {
 protected:
  // The squad on the map, standing on a town of that kind (its popup shown).
  UIGauntletVillagePopup* TownOfKind(T kind) {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    if (!Until([&] { return run.world->MapInteractionON && !Popup(); })) return nullptr;
    UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
    if (!node) return nullptr;
    node->SetNodeTypeField(kind);
    node->ShopUnlocked = true;
    node->MoveToNode();
    auto town = [&] { return dynamic_cast<UIGauntletVillagePopup*>(Popup()); };
    Until([&] { return town() != nullptr; }, 180);
    Frames(30);
    return town();
  }
  // The village's merchant, opened with its button.
  UIGauntletMerchantPopup* OpenMerchant() {
    UIGauntletVillagePopup* town = TownOfKind(T::Village);
    if (!town || !town->_merchantBtn->gameObject()->activeInHierarchy()) return nullptr;
    ClickObject(town->_merchantBtn->gameObject());
    return town->_merchant.get();
  }
  // A press on the object, carried to the target and released there.
  void DragOnto(engine::GameObject* what, engine::GameObject* target) {
    const Vector2 from = Centre(what), to = Centre(target);
    engine::ScriptedInput::Move(from);
    Frame();
    engine::ScriptedInput::Press(from);
    Frame();
    engine::ScriptedInput::Move({from.x + 30, from.y});
    Frame();
    engine::ScriptedInput::Move(to);
    Frames(2);
    engine::ScriptedInput::Release(to);
    Frames(2);
  }
  static Item Artifact(const std::string& id, R rarity, bool ability = false) {
    auto a = std::make_shared<ArtifactAsset>();
    a->ID = a->name = id;
    a->Rarity = rarity;
    if (ability) a->ActiveCard = std::make_shared<CardAsset>();
    return a;
  }
  // Five minion cards of the test join the catalogue.
  static void CatalogueMinions() {
    for (int i = 0; i < 5; ++i) {
      Item minion = Artifact("minion-" + std::to_string(i), i % 2 ? R::Rare : R::Common, true);
      minion->ActiveCard.get()->IsMinion = true;
      minion->ActiveCard.get()->name = minion->name;  // a minion card reads as its card
      ArtifactCollection::Instance().Add(minion);
    }
  }
  GameManager_Gauntlet* Run() const { return scene.gauntlet; }
  bool InBackpack(const Item& a) const {
    const auto& list = Run()->BackpackArtifacts;
    return std::find(list.begin(), list.end(), a) != list.end();
  }
  int IdsInBackpack(const std::string& id) const {
    return static_cast<int>(std::count_if(Run()->BackpackArtifacts.begin(), Run()->BackpackArtifacts.end(),
                                          [&](const Item& a) { return a && a->ID == id; }));
  }
};

// The row's merchant prices by rarity, the "X" of a card that pays per AP and the colour of an
// upgraded name.
TEST_F(MerchantTest, ASlideCarriesTheMerchantsPricesAndTheCardsMarks) {
  BuildRun();
  engine::GameObject* holder = engine::GameObject::Create("Rows", scene.root->transform());
  struct Case {
    R rarity;
    int cost, price;
  };
  for (const Case& c : {Case{R::Common, 50, 50}, Case{R::Rare, 125, 100}, Case{R::Epic, 250, 200},
                        Case{R::Legendary, 400, 400}, Case{R::Heirloom, 400, 400}, Case{R::Hero, 50, 50},
                        Case{R::Boon, 0, 0}, Case{R::Shard, 0, 0}, Case{R::Grey, 0, 0}, Case{R::None, 0, 0}}) {
    UIGauntletSlide* row = UIGauntletSlide::Create(holder->transform(), "Row");
    row->Load(Artifact("a", c.rarity), nullptr, true, nullptr, nullptr);
    EXPECT_EQ(row->Cost, c.cost) << static_cast<int>(c.rarity);
    EXPECT_EQ(row->Price, c.price) << static_cast<int>(c.rarity);
  }

  Item perAP = Artifact("per-ap", R::Rare, true);
  perAP->ActiveCard.get()->APCost = 2;
  perAP->ActiveCard.get()->AbilityScriptName_Second = "DamagePerAP";
  Item plain = Artifact("plain", R::Rare, true);
  plain->ActiveCard.get()->APCost = 2;
  Item upgraded = Artifact("charm+", R::Common);
  UIGauntletSlide* a = UIGauntletSlide::Create(holder->transform(), "A");
  a->Load(perAP, nullptr, false, nullptr, nullptr);
  UIGauntletSlide* b = UIGauntletSlide::Create(holder->transform(), "B");
  b->Load(plain, nullptr, false, nullptr, nullptr);
  UIGauntletSlide* c = UIGauntletSlide::Create(holder->transform(), "C");
  c->Load(upgraded, nullptr, false, nullptr, nullptr);
  EXPECT_EQ(a->_apCost->text(), "X");
  EXPECT_EQ(b->_apCost->text(), "2");
  EXPECT_FALSE(c->_apGroup->activeSelf()) << "a passive artifact shows no AP";
  EXPECT_NE(c->_artifactName->color(), b->_artifactName->color()) << "the upgraded name's colour";
  EXPECT_EQ(a->Abilities().size(), 1u);
  a->Add(perAP->ActiveCard.get()->ToArtifact());
  EXPECT_EQ(a->_artifactCount->text(), "x2");
}

// Buying: the stock is four different consumables and four different cards (the sale card not
// one of the three); cards dragged or put into the cart sum to its total; too little gold and an
// empty cart change nothing; the exact total buys everything into the backpack and the
// inventory, and opens the backpack.
TEST_F(MerchantTest, TheBuyCartsTotalPaysForItsCardsAndConsumables) {
  UIGauntletMerchantPopup* m = OpenMerchant();
  ASSERT_TRUE(m && m->Shown()) << "the village's Merchant button opened no merchant";
  EXPECT_FALSE(m->SellMode());
  EXPECT_EQ(m->_titleText->text(), Localizer::Get("Merchant"));
  std::vector<UICard*> stock = m->StockCards();
  ASSERT_EQ(stock.size(), 4u);
  std::set<std::string> ids;
  for (UICard* c : stock) ids.insert(c->ArtifactCard->ID);
  EXPECT_EQ(ids.size(), 4u) << "the sale card is none of the three";
  EXPECT_TRUE(stock.back()->Sale);
  EXPECT_EQ(std::count_if(stock.begin(), stock.end(), [](UICard* c) { return c->Sale; }), 1);
  std::vector<UIGauntletShopItem*> consumables = m->StockConsumables();
  ASSERT_EQ(consumables.size(), 4u);
  std::set<const GauntletItem*> items;
  for (UIGauntletShopItem* w : consumables) items.insert(w->Item().get());
  EXPECT_EQ(items.size(), 4u);
  EXPECT_EQ(consumables.front()->_itemCostLbl->text(), std::to_string(consumables.front()->Item()->Cost) + "GP");

  // The empty cart's checkout changes nothing.
  GameManager_Gauntlet* g = Run();
  g->SetTotalGold(1000);
  const size_t backpack = g->BackpackArtifacts.size();
  m->OnBtnCheckoutClick();
  EXPECT_EQ(g->TotalGold(), 1000);
  EXPECT_EQ(g->BackpackArtifacts.size(), backpack);

  // The first regular card dragged onto the cart leaves the stock for a row of its own.
  UICard* first = stock.front();
  const Item dragged = first->ArtifactCard;
  DragOnto(first->gameObject(), m->_cartItemHolder->gameObject());
  ASSERT_EQ(m->CartRows().size(), 1u) << "the card dropped on the cart made no row";
  EXPECT_EQ(m->CartRows().front()->Artifact(), dragged);
  EXPECT_EQ(m->StockCards().size(), 3u);
  const int draggedCost = *UIGauntletSlide::MerchantCost(dragged->Rarity);
  EXPECT_EQ(m->Total(), draggedCost);

  // A Rare and an Epic card besides it, and a consumable clicked into the cart.
  m->AddCardToCart(Artifact("rare-charm", R::Rare), false);
  m->AddCardToCart(Artifact("epic-charm", R::Epic), false);
  EXPECT_EQ(m->Total(), draggedCost + 375);
  const std::shared_ptr<GauntletItem> potion = consumables.front()->Item();
  ClickObject(consumables.front()->gameObject());
  ASSERT_EQ(m->CartRows().size(), 4u);
  EXPECT_EQ(m->CartRows().back()->Item(), potion);
  EXPECT_EQ(m->StockConsumables().size(), 3u);
  const int total = draggedCost + 375 + potion->Cost;
  EXPECT_EQ(m->Total(), total);

  // One gold short: red, and nothing happens.
  g->SetTotalGold(total - 1);
  m->CartTotal();
  EXPECT_EQ(m->_btnCheckoutText->text(), engine::Format("Checkout: <color=red>{0}", total));
  m->OnBtnCheckoutClick();
  EXPECT_EQ(g->TotalGold(), total - 1);
  EXPECT_EQ(g->BackpackArtifacts.size(), backpack);
  EXPECT_EQ(m->CartRows().size(), 4u);

  // The exact total: everything bought, the cart empty, the backpack open.
  const int owned = UIGauntletInventory::Current()->TotalConsumables() +
                    static_cast<int>(UIGauntletInventory::Current()->BackpackConsumables().size());
  g->SetTotalGold(total);
  m->CartTotal();
  EXPECT_EQ(m->_btnCheckoutText->text(), engine::Format("Checkout: <color=green>{0}", total));
  m->OnBtnCheckoutClick();
  Frame();
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_EQ(g->BackpackArtifacts.size(), backpack + 3);
  EXPECT_EQ(IdsInBackpack(dragged->ID), 1);
  EXPECT_FALSE(InBackpack(dragged)) << "the backpack holds a copy, not the merchant's own card";
  EXPECT_EQ(IdsInBackpack("rare-charm") + IdsInBackpack("epic-charm"), 2);
  EXPECT_GT(UIGauntletInventory::Current()->TotalConsumables() +
                static_cast<int>(UIGauntletInventory::Current()->BackpackConsumables().size()),
            owned)
      << "the consumable joined the inventory";
  EXPECT_TRUE(m->CartRows().empty());
  EXPECT_EQ(m->Total(), 0);
  EXPECT_EQ(m->_btnCheckoutText->text(), Localizer::Get("Checkout: <color=white>0"));
  ASSERT_TRUE(UIGauntletBackpack::Instance());
  EXPECT_TRUE(UIGauntletBackpack::Instance()->Shown()) << "bought cards open the backpack";

  // The sale card costs a quarter off its rarity's price.
  m->AddCardToCart(Artifact("sale-charm", R::Legendary), true);
  EXPECT_EQ(m->Total(), 300);
}

// Selling: the sell list holds the backpack's artifacts but the squad heroes' own cards, eight to
// a page; a card dragged onto the sell cart is marked; checkout pays the rows' prices and takes
// the artifacts out of the backpack and the list.
TEST_F(MerchantTest, TheSellCartPaysTheRarityPriceAndTakesTheArtifacts) {
  UIGauntletMerchantPopup* m = OpenMerchant();
  ASSERT_TRUE(m);
  GameManager_Gauntlet* g = Run();
  // The squad's own cards stay out of the list.
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  for (const Item& a : m->BackpackArtifacts()) {
    if (CardAsset* card = a->ActiveCard.get().get()) {
      EXPECT_FALSE(team->GetHero(card)) << a->ID;
    }
  }

  // Eight artifacts to sell make a full page and an empty second one.
  const size_t offered = m->BackpackArtifacts().size();
  std::vector<Item> added;
  for (size_t i = offered; i < 8; ++i) {
    added.push_back(Artifact("ware-" + std::to_string(i), i == offered ? R::Legendary : R::Rare));
    g->AddArtifactToBackpack(added.back(), false, {}, false);
  }
  // Reopened: the list is read from the backpack again.
  m->OnBtnCClick();
  m->Show(false);
  Frame();
  ASSERT_EQ(m->BackpackArtifacts().size(), 8u);
  ClickObject(m->_btnSellTab->gameObject());
  EXPECT_TRUE(m->SellMode());
  EXPECT_EQ(m->_pageNumText->text(), "1/2");
  EXPECT_TRUE(m->_merchantSellRightArrowBtn->gameObject()->activeSelf());
  EXPECT_FALSE(m->_merchantSellLeftArrowBtn->gameObject()->activeSelf());
  EXPECT_EQ(m->SellListCards().size(), 8u);
  ClickObject(m->_merchantSellRightArrowBtn->gameObject());
  EXPECT_EQ(m->_pageNumText->text(), "2/2");
  EXPECT_TRUE(m->SellListCards().empty());
  ClickObject(m->_merchantSellLeftArrowBtn->gameObject());

  // The empty sell cart pays nothing.
  g->SetTotalGold(10);
  m->OnBtnSellCheckoutClick();
  EXPECT_EQ(g->TotalGold(), 10);
  EXPECT_EQ(m->BackpackArtifacts().size(), 8u);

  // The Legendary card dragged onto the sell cart: a row of it, the card marked and kept.
  const Item legendary = added.front();
  auto cardOf = [&](const Item& a) -> UICard* {
    for (UICard* c : m->SellListCards())
      if (c->ArtifactCard == a) return c;
    return nullptr;
  };
  ASSERT_TRUE(cardOf(legendary));
  DragOnto(cardOf(legendary)->gameObject(), m->_sellCartHolder->gameObject());
  ASSERT_EQ(m->SellCartRows().size(), 1u) << "the card dropped on the sell cart made no row";
  EXPECT_TRUE(cardOf(legendary)->InMerchantSellCart);
  EXPECT_EQ(m->SellTotal(), 400);
  EXPECT_EQ(m->_btnSellText->text(), "Sell: <color=green>400");
  // A second drop of the same card changes nothing.
  m->AddCardToSellCart(legendary);
  EXPECT_EQ(m->SellTotal(), 400);
  m->AddCardToSellCart(added[1]);
  EXPECT_EQ(m->SellTotal(), 500);

  m->OnBtnSellCheckoutClick();
  EXPECT_EQ(g->TotalGold(), 510);
  EXPECT_FALSE(InBackpack(legendary));
  EXPECT_FALSE(InBackpack(added[1]));
  EXPECT_EQ(m->BackpackArtifacts().size(), 6u);
  EXPECT_FALSE(cardOf(legendary)) << "the sold card left the sell list";
  EXPECT_EQ(m->SellListCards().size(), 6u);
  EXPECT_TRUE(m->SellCartRows().empty());
  EXPECT_EQ(m->_pageNumText->text(), "1/1");
  EXPECT_EQ(m->_btnSellText->text(), Localizer::Get("Sell: <color=white>0 Gold"));
}

// Taking things back: a card, the sale card and a consumable put back from the buy cart stand in
// the stock again (the sale card in its own place) and leave the cart, so checkout charges nothing
// for them; a card dropped on the sell cart keeps its place in the sell list, and an artifact
// taken back from the sell cart is shown once, unmarked, and stays in the backpack at checkout.
TEST_F(MerchantTest, WhatIsTakenBackFromACartLeavesItAndIsOfferedAgain) {
  UIGauntletMerchantPopup* m = OpenMerchant();
  ASSERT_TRUE(m);
  GameManager_Gauntlet* g = Run();
  std::vector<UICard*> stock = m->StockCards();
  ASSERT_EQ(stock.size(), 4u);
  const Item regular = stock.front()->ArtifactCard, sale = stock.back()->ArtifactCard;
  const Vector2 regularAt = engine::RectTransform::Of(stock.front()->gameObject())->anchoredPosition();
  DragOnto(stock.front()->gameObject(), m->_cartItemHolder->gameObject());
  DragOnto(stock.back()->gameObject(), m->_cartItemHolder->gameObject());
  const std::shared_ptr<GauntletItem> potion = m->StockConsumables().front()->Item();
  ClickObject(m->StockConsumables().front()->gameObject());
  ASSERT_EQ(m->CartRows().size(), 3u);
  ASSERT_EQ(m->StockCards().size(), 2u);

  m->ReturnCardToMerchant(regular, false);
  m->ReturnCardToMerchant(sale, true);
  m->ReturnItemToMerchant(potion, false);
  EXPECT_TRUE(m->CartRows().empty());
  EXPECT_EQ(m->Total(), 0);
  stock = m->StockCards();
  ASSERT_EQ(stock.size(), 4u);
  std::set<std::string> ids;
  for (UICard* c : stock) ids.insert(c->ArtifactCard->ID);
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(stock.back()->ArtifactCard, sale);
  EXPECT_TRUE(stock.back()->Sale);
  for (UICard* c : stock)
    if (c->ArtifactCard == regular) {
      EXPECT_FALSE(c->Sale);
      EXPECT_EQ(engine::RectTransform::Of(c->gameObject())->anchoredPosition().x, regularAt.x)
          << "back in its own place";
    }
  const std::vector<UIGauntletShopItem*> offered = m->StockConsumables();
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(std::count_if(offered.begin(), offered.end(), [&](UIGauntletShopItem* w) { return w->Item() == potion; }),
            1);
  g->SetTotalGold(1000);
  const size_t backpack = g->BackpackArtifacts.size();
  m->OnBtnCheckoutClick();
  EXPECT_EQ(g->TotalGold(), 1000);
  EXPECT_EQ(g->BackpackArtifacts.size(), backpack);

  // The sell cart: both ways back, and an artifact not in the cart changes nothing.
  const Item kept = Artifact("kept-ware", R::Epic), other = Artifact("other-ware", R::Rare);
  g->AddArtifactToBackpack(kept, false, {}, false);
  g->AddArtifactToBackpack(other, false, {}, false);
  m->OnBtnCClick();
  m->Show(false);
  Frame();
  ClickObject(m->_btnSellTab->gameObject());
  ASSERT_TRUE(m->SellMode());
  Frames(2);
  auto cardsOf = [&](const Item& a) {
    std::vector<UICard*> out;
    for (UICard* c : m->SellListCards())
      if (c->ArtifactCard == a) out.push_back(c);
    return out;
  };
  ASSERT_EQ(cardsOf(kept).size(), 1u);
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "ReturnFullCardToList" : "ReturnCardToSellBackpack");
    UICard* card = cardsOf(kept).front();
    const Vector2 at = engine::RectTransform::Of(card->gameObject())->anchoredPosition();
    DragOnto(card->gameObject(), m->_sellCartHolder->gameObject());
    ASSERT_EQ(m->SellCartRows().size(), 1u) << "the card dropped on the sell cart made no row";
    // The dropped card stays in the list where it stood.
    EXPECT_EQ(engine::RectTransform::Of(card->gameObject())->anchoredPosition().x, at.x);
    EXPECT_EQ(engine::RectTransform::Of(card->gameObject())->anchoredPosition().y, at.y);
    m->AddCardToSellCart(other);
    ASSERT_EQ(m->SellCartRows().size(), 2u);
    ASSERT_TRUE(cardsOf(kept).front()->InMerchantSellCart);
    if (full) m->ReturnFullCardToList(kept);
    else m->ReturnCardToSellBackpack(kept);
    m->ReturnFullCardToList(Artifact("never-offered", R::Common));
    ASSERT_EQ(m->SellCartRows().size(), 1u);
    EXPECT_EQ(m->SellCartRows().front()->Artifact(), other);
    EXPECT_EQ(m->InSellCart(), std::vector<Item>{other});
    ASSERT_EQ(cardsOf(kept).size(), 1u) << "the sell list shows the artifact once";
    EXPECT_FALSE(cardsOf(kept).front()->InMerchantSellCart);
    EXPECT_TRUE(cardsOf(other).front()->InMerchantSellCart);
    EXPECT_EQ(m->SellTotal(), 100);
    m->ReturnCardToSellBackpack(other);
    EXPECT_TRUE(m->SellCartRows().empty());
  }
  g->SetTotalGold(0);
  m->OnBtnSellCheckoutClick();
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_TRUE(InBackpack(kept));
  EXPECT_TRUE(InBackpack(other));
}

// The three minion card shops, each from its town page (the forge's, the alchemist's and the
// inn's), with five minion cards in the catalogue: four different minion cards, the fourth
// a quarter off; too little gold changes nothing, the exact price buys a copy into the backpack
// once; reopened, the shop shows the same cards with the bought one's button still off.
TEST_F(MerchantTest, EachMinionShopSellsEachOfItsFourCardsOnce) {
  UIGauntletVillagePopup* town = TownOfKind(T::Town);
  ASSERT_TRUE(town);
  // The shipped catalogue's own minion cards stock the shops.
  ASSERT_GE(ArtifactCollection::Instance()
                .FindAll([](const ArtifactAsset& a) { return a.ActiveCard.get() && a.ActiveCard.get()->IsMinion; },
                         ArtifactCollection::Source::All)
                .size(),
            4u);
  struct Case {
    Page page;
    void (UIGauntletVillagePopup::*open)();
  };
  for (const Case& c : {Case{Page::Forge, &UIGauntletVillagePopup::ShowForge},
                        Case{Page::Alchemist, &UIGauntletVillagePopup::PopAlchemist},
                        Case{Page::Inn, &UIGauntletVillagePopup::ShowInn}}) {
    SCOPED_TRACE(static_cast<int>(c.page));
    (town->*c.open)();
    Frames(2);
    ASSERT_EQ(town->ActivePage(), c.page);
    ClickObject(town->_minionShopBtns[static_cast<size_t>(c.page)]->gameObject());
    UIGauntletMinionShop* shop = town->_minionShops[static_cast<size_t>(c.page)].get();
    ASSERT_TRUE(shop && shop->Shown());
    Frames(40);  // the cards grow into place
    ASSERT_EQ(shop->allCards.size(), 4u);
    std::set<std::string> ids;
    for (const auto& card : shop->allCards) {
      ASSERT_TRUE(card && card->ArtifactCard && card->ArtifactCard->ActiveCard.get());
      EXPECT_TRUE(card->ArtifactCard->ActiveCard.get()->IsMinion);
      EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.15f);
      ids.insert(card->ArtifactCard->ID);
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_TRUE(shop->allCards[3]->Sale);

    // The sale price rounds half to even.
    UICard* sale = shop->allCards[3].get();
    const int cost = sale->Cost;
    for (auto [given, expected] : {std::pair{150, 112}, std::pair{100, 75}, std::pair{50, 38}}) {
      sale->Cost = given;
      EXPECT_EQ(shop->PriceOf(4), expected) << given;
    }
    sale->Cost = cost;

    GameManager_Gauntlet* g = Run();
    const int price = shop->PriceOf(2);
    const size_t backpack = g->BackpackArtifacts.size();
    g->SetTotalGold(price - 1);
    ClickObject(shop->_buyBtns[1]->gameObject());
    EXPECT_EQ(g->TotalGold(), price - 1);
    EXPECT_EQ(g->BackpackArtifacts.size(), backpack);
    EXPECT_TRUE(shop->_buyBtns[1]->interactable);
    EXPECT_GE(Logged(engine::LogType::Log, "Cant Afford"), 1);
    g->SetTotalGold(price);
    ClickObject(shop->_buyBtns[1]->gameObject());
    EXPECT_EQ(g->TotalGold(), 0);
    ASSERT_EQ(g->BackpackArtifacts.size(), backpack + 1);
    EXPECT_EQ(g->BackpackArtifacts.back()->ID, shop->allCards[1]->ArtifactCard->ID);
    EXPECT_NE(g->BackpackArtifacts.back(), shop->allCards[1]->ArtifactCard);
    EXPECT_FALSE(shop->_buyBtns[1]->interactable);
    EXPECT_TRUE(shop->allCards[1]->Darkened());
    g->SetTotalGold(price);
    shop->Buy(2);
    EXPECT_EQ(g->TotalGold(), price) << "a card sells once";

    shop->OnClick_ClosePopup();
    EXPECT_FALSE(shop->Shown());
    ClickObject(town->_minionShopBtns[static_cast<size_t>(c.page)]->gameObject());
    EXPECT_TRUE(shop->Shown());
    std::set<std::string> again;
    for (const auto& card : shop->allCards) again.insert(card->ArtifactCard->ID);
    EXPECT_EQ(again, ids);
    EXPECT_FALSE(shop->_buyBtns[1]->interactable);
    shop->OnClick_ClosePopup();
  }
}

// The inn's tavern over a catalogue short of minion cards (the shipped ones taken out): a slot
// left empty has no button, the sale mark stands only over a sale card, and a shop with no card
// at all says it has nothing for sale.
TEST_F(MerchantTest, AMinionShopShortOfCardsMarksNoSaleAndSaysWhenItHasNone) {
  UIGauntletVillagePopup* town = TownOfKind(T::Town);
  ASSERT_TRUE(town);
  for (const Item& minion : ArtifactCollection::Instance().FindAll(
           [](const ArtifactAsset& a) { return a.ActiveCard.get() && a.ActiveCard.get()->IsMinion; },
           ArtifactCollection::Source::All))
    ArtifactCollection::Instance().RemoveByID(minion->ID);
  struct Case {
    int minions;
    size_t cards;
    bool emptyLine;
  };
  for (const Case& c : {Case{0, 0, true}, Case{2, 2, false}}) {
    SCOPED_TRACE(c.minions);
    for (int i = 0; i < c.minions; ++i) {
      Item minion = Artifact("few-minion-" + std::to_string(i), R::Common, true);
      minion->ActiveCard.get()->IsMinion = true;
      ArtifactCollection::Instance().Add(minion);
    }
    town->ShowInn();
    Frames(2);
    UIGauntletMinionShop* shop = town->OpenMinionShop(Page::Inn);
    ASSERT_TRUE(shop && shop->Shown());
    Frames(2);
    EXPECT_EQ(shop->allCards.size(), c.cards);
    for (size_t s = 0; s < shop->_buyBtns.size(); ++s)
      EXPECT_EQ(shop->_buyBtns[s]->gameObject()->activeInHierarchy(), s < c.cards) << "buy button " << s;
    EXPECT_FALSE(shop->_saleLbl->gameObject()->activeInHierarchy()) << "no sale card, no sale mark";
    EXPECT_EQ(shop->_emptyLbl->gameObject()->activeInHierarchy(), c.emptyLine);
    EXPECT_EQ(shop->_emptyLbl->text(), Localizer::Get("MinionShop_Empty"));
    EXPECT_NE(shop->_emptyLbl->text(), "MinionShop_Empty");
    shop->OnClick_ClosePopup();
    // The next case's shop draws its stock anew.
    engine::Destroy(shop->gameObject());
    Frame();
  }
}

using MerchantScreenTest = world_map_support::WithShotDisplay<MerchantTest>;

// What a player sees of the merchant's two windows with full carts, and of a minion shop.
TEST_F(MerchantScreenTest, EveryTextOfTheMerchantAndAMinionShopCanBeRead) {
  UIGauntletMerchantPopup* m = OpenMerchant();
  ASSERT_TRUE(m);
  Run()->SetTotalGold(2000);
  m->AddCardToCart(m->StockCards().front()->ArtifactCard, false);
  m->AddCardToCart(Artifact("epic-charm", R::Epic), false);
  m->AddItemToCart(m->StockConsumables().front()->Item());
  Frames(40);  // the cards grow into place
  display.Keep("merchant_buy");
  EXPECT_EQ(test_support::FaultsUnder({m->gameObject()}), std::vector<std::string>{}) << "the buy window";
  std::set<std::string> drawn = test_support::DrawnStrings();
  for (const char* key : {"Merchant", "Care to buy or sell anything today?", "Merchant_Buy", "Merchant_Sell",
                          "Merchant_Cart", "Shop_Leave", "Village_Popup_Sale"})
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& s) {
      return s.find(Localizer::Get(key)) != std::string::npos;
    })) << key;
  for (UICard* c : m->StockCards()) EXPECT_TRUE(drawn.count(c->_nameLbl->text())) << c->ArtifactCard->ID;
  for (UIGauntletSlide* row : m->CartRows()) EXPECT_TRUE(drawn.count(row->_artifactName->text()));

  for (int i = 0; i < 3; ++i)
    Run()->AddArtifactToBackpack(Artifact("ware-" + std::to_string(i), R::Rare), false, {}, false);
  m->OnBtnCClick();
  m->Show(false);
  m->OnBtnSellClick();
  m->AddCardToSellCart(m->SellListCards().front()->ArtifactCard);
  Frames(40);
  display.Keep("merchant_sell");
  EXPECT_EQ(test_support::FaultsUnder({m->gameObject()}), std::vector<std::string>{}) << "the sell window";
  drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(m->_pageNumText->text()));
  for (UICard* c : m->SellListCards()) EXPECT_TRUE(drawn.count(c->_nameLbl->text())) << c->ArtifactCard->ID;
  m->OnBtnCClick();

  auto* town = dynamic_cast<UIGauntletVillagePopup*>(Popup());
  ASSERT_TRUE(town) << "the village stays open under its merchant";
  CatalogueMinions();
  town->ShowForge();
  UIGauntletMinionShop* shop = town->OpenMinionShop(Page::Forge);
  ASSERT_TRUE(shop);
  Frames(40);
  display.Keep("minion_shop");
  EXPECT_EQ(test_support::FaultsUnder({shop->gameObject()}), std::vector<std::string>{}) << "the forge seller";
  drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(Localizer::Get("MinionShop_ForgeSeller")));
  for (size_t s = 0; s < shop->allCards.size(); ++s) {
    EXPECT_TRUE(drawn.count(shop->allCards[s]->_nameLbl->text())) << "card " << s;
    EXPECT_TRUE(drawn.count(shop->_buyLabels[s]->text())) << "price " << s;
  }
}

}  // namespace
}  // namespace merchant_test
