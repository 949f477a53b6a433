// The components beside the card widget, on the shipped content: the stone price and purchase of
// a hero ability, the province-stone reward card's texts, the card-skin entry's buy panel and the
// menu's card preview.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/one_card_manager.h"
#include "campaign/first_battle_support.h"
#include "engine/core/object.h"
#include "engine/core/strings.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/combat_types.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/store_answers.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/collection/card_companions.h"

namespace card_companions_test {
namespace {

class CardCompanionsTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    store_answers::Install();
    root = engine::GameObject::Create("Screen");
    screen::MakeScreenCanvas(root, 10);
  }
  void TearDown() override {
    if (root) engine::DestroyImmediate(root);
    display.Close();
    store_answers::Uninstall();
    FirstBattleFixture::TearDown();
  }
  static bool StoneSchool(ComboType c) {
    return c == ComboType::Elemental || c == ComboType::Arcana || c == ComboType::Nature || c == ComboType::Void ||
           c == ComboType::Light;
  }
  // An unlocked hero and one of its cards of a stone school.
  bool AHeroCard(std::shared_ptr<HeroAsset>& hero, std::shared_ptr<CardAsset>& card) {
    for (const auto& h : HeroCollection::Instance().All(HeroCollection::Source::Unlocked))
      for (const auto& c : h->HeroCards.All())
        if (c && StoneSchool(c->comboType) && !HeroCollection::Instance().PurchasedAbility(*h, *c)) {
          hero = h;
          card = c;
          return true;
        }
    return false;
  }
  engine::GameObject* root = nullptr;
  test_support::ShotDisplay display;
};

// The price follows the card's rarity (a rarity without a stone price keeps the one before); the
// button can be pressed only with the price in stones of the card's school. A purchase spends
// the price, records the ability for its hero, calls back once and hides the button; a second
// press and a press short of stones change nothing.
TEST_F(CardCompanionsTest, TheBuyButtonPricesByRarityAndBuysOnceWithEnoughStones) {
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  std::shared_ptr<HeroAsset> hero;
  std::shared_ptr<CardAsset> card;
  ASSERT_TRUE(AHeroCard(hero, card));
  std::shared_ptr<EconomyAsset> economy = EconomyAsset::Get();
  ASSERT_TRUE(economy);
  const Artifact::Rarity rarity = card->EquipmentRarity;
  UIBuyCardBtn* b = UIBuyCardBtn::Build(root->transform(), {0, 0});
  const std::pair<Artifact::Rarity, int> prices[] = {
      {Artifact::Rarity::Rare, economy->HeroAbilityStones_Rare},
      {Artifact::Rarity::Heirloom, economy->HeroAbilityStones_Rare},  // kept from before
      {Artifact::Rarity::Legendary, economy->HeroAbilityStones_Legendary},
      {Artifact::Rarity::Epic, economy->HeroAbilityStones_Epic},
      {Artifact::Rarity::Common, economy->HeroAbilityStones_Common}};
  for (auto [r, price] : prices) {
    card->EquipmentRarity = r;
    b->Load(card, nullptr);
    EXPECT_EQ(b->_cost, price) << static_cast<int>(r);
  }
  card->EquipmentRarity = rarity;
  EXPECT_EQ(b->_hero, hero);
  EXPECT_EQ(b->_lbl->text(), engine::Format("{0} {1}", b->_cost, Localizer::Get("Stones")));

  const ComboType school = card->comboType;
  const int cost = b->_cost;
  profile->AddStones(school, cost + 3 - profile->GetStones(school));
  int calls = 0;
  b->Load(card, [&] { ++calls; });
  EXPECT_TRUE(b->_button->interactable);
  ClickObject(b->_button->gameObject());
  EXPECT_EQ(profile->GetStones(school), 3);
  EXPECT_TRUE(HeroCollection::Instance().PurchasedAbility(*hero, *card));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  b->OnClick();
  EXPECT_EQ(profile->GetStones(school), 3) << "the hidden button buys nothing more";
  EXPECT_EQ(calls, 1);

  b->gameObject()->SetActive(true);
  b->Load(card, [&] { ++calls; });
  EXPECT_FALSE(b->_button->interactable) << "3 stones are below the price";
  b->OnClick();
  EXPECT_EQ(profile->GetStones(school), 3);
  EXPECT_EQ(calls, 1);
}

// A card no unlocked hero owns would have nowhere to go: its button cannot be pressed and a
// press spends no stones.
TEST_F(CardCompanionsTest, TheBuyButtonOfACardNoHeroOwnsSpendsNothing) {
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  std::shared_ptr<HeroAsset> hero;
  std::shared_ptr<CardAsset> owned;
  ASSERT_TRUE(AHeroCard(hero, owned));
  auto card = std::make_shared<CardAsset>(*owned);
  card->ID = "no-hero-has-this-card";
  card->name = "No Hero Card";
  UIBuyCardBtn* b = UIBuyCardBtn::Build(root->transform(), {0, 0});
  profile->AddStones(card->comboType, 500);
  const int before = profile->GetStones(card->comboType);
  int calls = 0;
  b->Load(card, [&] { ++calls; });
  EXPECT_FALSE(b->_hero);
  EXPECT_FALSE(b->_button->interactable);
  b->OnClick();
  EXPECT_EQ(profile->GetStones(card->comboType), before);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

// One stone reads in the singular; none and more in the plural, both with the school's name.
TEST_F(CardCompanionsTest, TheProvinceStoneCardNamesItsSchoolAndAmount) {
  UIProvinceStoneCard* c = UIProvinceStoneCard::Build(root->transform(), {0, 0});
  const std::pair<int, const char*> cases[] = {{1, "GainedProvinceStone"},
                                               {0, "GainedProvinceStones"},
                                               {2, "GainedProvinceStones"},
                                               {7, "GainedProvinceStones"}};
  for (auto [amount, key] : cases) {
    c->Load(ComboType::Nature, amount);
    EXPECT_EQ(c->_bodyLbl->text(), engine::Format(Localizer::Get(key), amount, "Nature")) << amount;
  }
  EXPECT_EQ(c->_titleLbl->text(), Localizer::Get("ComboType_Nature") + " " + Localizer::Get("ProvinceStone"));
  EXPECT_NE(Localizer::Get("GainedProvinceStone"), Localizer::Get("GainedProvinceStones"));
}

// The skin entry shows its skin and opens its buy-with panel on a click; cancel and a purchase's
// answer close it again.
TEST_F(CardCompanionsTest, TheSkinEntryOpensAndClosesItsBuyPanel) {
  auto cards = CardList::Instance().All();
  ASSERT_FALSE(cards.empty());
  std::shared_ptr<CardAsset> card = cards.front();
  auto skin = std::make_shared<CardSkinAsset>();
  skin->Image = "Art/Cards/Golden Frame";
  UICardSkinEntry* e = UICardSkinEntry::Build(root->transform(), {0, 0});
  e->Load(skin, nullptr, nullptr, nullptr, card);
  EXPECT_EQ(e->_skinImage->sprite(), skin->Image);
  EXPECT_FALSE(e->_buyWithPanel->activeSelf());
  ClickObject(e->gameObject());
  EXPECT_TRUE(e->_buyWithPanel->activeSelf());
  e->OnBuyWithCancel_Clicked();
  EXPECT_FALSE(e->_buyWithPanel->activeSelf());
  e->OnClicked();
  e->OnBuyCallback(true);
  EXPECT_FALSE(e->_buyWithPanel->activeSelf());
  EXPECT_EQ(e->_card, card);
  EXPECT_EQ(e->_skin, skin);
}

// The menu's preview gives its card to its view and shows or hides the view.
TEST_F(CardCompanionsTest, TheMenuCardPreviewReadsItsCardAndShowsOnRequest) {
  auto cards = CardList::Instance().All();
  ASSERT_FALSE(cards.empty());
  MainMenu_CardPreview* p = MainMenu_CardPreview::Build(root->transform());
  ASSERT_TRUE(p->manager && p->TargetToScale);
  EXPECT_FALSE(p->TargetToScale->activeSelf());
  p->ReadCardFromAsset(cards.front(), nullptr);
  EXPECT_EQ(p->Card, cards.front());
  EXPECT_EQ(p->manager->cardAsset, cards.front());
  p->ShowPreview();
  EXPECT_TRUE(p->TargetToScale->activeSelf());
  p->HidePreview();
  EXPECT_FALSE(p->TargetToScale->activeSelf());
}

// The buy button, the stone card and a skin entry side by side can be read at 1280 x 720.
TEST_F(CardCompanionsTest, TheCompanionsCanBeRead) {
  display.Open();
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, engine::Color(0.04f, 0.05f, 0.07f, 1));
  std::shared_ptr<HeroAsset> hero;
  std::shared_ptr<CardAsset> card;
  ASSERT_TRUE(AHeroCard(hero, card));
  UIBuyCardBtn::Build(root->transform(), {-300, 0})->Load(card, nullptr);
  UIProvinceStoneCard::Build(root->transform(), {0, 0})->Load(ComboType::Arcana, 3);
  UICardSkinEntry::Build(root->transform(), {300, 0})->Load(card->Skin(), nullptr, nullptr, nullptr, card);
  Frames(3);
  display.Keep("card_companions");
  EXPECT_EQ(test_support::FaultsUnder({root}), std::vector<std::string>{});
}

}  // namespace
}  // namespace card_companions_test
