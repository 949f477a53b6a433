// The map's cleansing, free cards, pick of three and shop discovery as a player meets them on the
// run scene: a cleanse node sweeps the corruption off the whole map nearest first while the map
// takes no input; the free cards and the pick of three give ability cards for the hero the player
// chooses; a shop's first visit records it as found with a free offer and opens the shop on
// leaving. The screenshots at 1280 x 720 are kept in the build folder's screenshots/.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/world_map_support.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "persistence/hero_collection.h"
#include "ui/popups/cleanse_popup.h"
#include "ui/popups/free_cards_popup.h"
#include "ui/popups/pick3_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/shop/shop_unlock_popup.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/hero_panels.h"
#include "ui/widgets/ui_card.h"

namespace map_offer_popups_test {
namespace {

using T = GauntletNodeType;
using Cmd = KeyboardShortcuts::Commands;
using Rarity = Artifact::Rarity;

class MapOfferPopupsTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    StartInVaviru();
  }
  // The squad walks onto a reachable unused node made that kind (before the move, the map is
  // prepared around it); the popup of type P that shows.
  template <class P>
  P* Visit(T kind, const std::function<void(UIGauntletNode*)>& prepare = {}) {
    UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->Used() && !n->IsBattleNode(); });
    if (!node) return nullptr;
    node->SetNodeTypeField(kind);
    visited = node;
    if (prepare) prepare(node);
    node->MoveToNode();
    Until([&] { return dynamic_cast<P*>(Popup()) != nullptr; }, 180);
    return dynamic_cast<P*>(Popup());
  }
  // The shot of the popup grown in, with every text of it readable.
  void Look(BasePopup* popup, const std::string& file) {
    Frames(40);
    KeepShot(file);
    EXPECT_EQ(test_support::FaultsUnder({popup->gameObject()}), std::vector<std::string>{}) << file;
  }
  static bool Drawn(const std::string& text) { return test_support::DrawnStrings().count(text) > 0; }
  std::vector<HeroVisual*> Heroes() const { return scene.gauntlet->AllyHeroes(); }
  size_t Backpack() const { return scene.gauntlet->BackpackArtifacts.size(); }
  // The hero at its last level, every card of its unlocked (the new run's heroes have too few of
  // their own for a pick).
  static void Master(const HeroAsset& hero) { HeroCollection::Instance().SetXP(hero, HeroLevelXP().back().second); }
  // The squad's heroes mastered; the index of the one with the most cards beyond its starters.
  size_t MasterAll() const {
    size_t best = 0;
    long most = 0;
    const std::vector<HeroVisual*> heroes = Heroes();
    for (size_t i = 0; i < heroes.size(); ++i) {
      const HeroAsset& hero = *heroes[i]->heroAsset;
      Master(hero);
      const long extra = static_cast<long>(hero.HeroCards.Unlocked(hero.Level(), hero).size()) -
                         static_cast<long>(hero.HeroCards.Starters().size());
      if (extra > most) best = i, most = extra;
    }
    return best;
  }
  // The card is the hero's own or a neutral one.
  static bool CardFor(const ArtifactAsset& a, const HeroAsset& hero) {
    std::shared_ptr<CardAsset> card = a.ActiveCard.get();
    return card && (card->IsNeutral || card->heroClass == hero.Class);
  }

  engine::Ref<UIGauntletNode> visited;
};

// A cleanse node sweeps the corruption off every node of the map, nearest to the squad first;
// a shard event's node is used up as well, other nodes keep their kind. The map takes no move
// while the sweep runs, the hidden upgrade offer gives nothing through its shortcut, and the map
// takes input again as the popup starts closing; then it closes by itself. Taken down in its sweep,
// it gives the map its input back.
TEST_F(MapOfferPopupsTest, ACleanseNodeSweepsTheWholeMapNearestFirst) {
  std::vector<UIGauntletNode*> all = run.world->AllNodes();
  ASSERT_GT(all.size(), 40u);
  UIGauntletNode* shard = nullptr;
  for (UIGauntletNode* n : all)
    if (!shard && n->Province && n->Province->Map() == ::Province::Uzir && n->NodeType() == T::Monster) shard = n;
  ASSERT_TRUE(shard);
  shard->SetNodeTypeField(T::ShardEvent);
  // Every node but the cleanse node itself is corrupted (a corrupted node's step opens no popup).
  auto* popup = Visit<UIGauntletCleanseNodePopup>(T::CleanseNode, [&](UIGauntletNode* cleanse) {
    for (UIGauntletNode* n : all) n->IsCorrupted = n != cleanse;
  });
  ASSERT_TRUE(popup);
  std::vector<T> kinds;
  for (UIGauntletNode* n : all) kinds.push_back(n->NodeType());
  ASSERT_TRUE(Until([&] { return popup->Cleansed() > 20; }, 120));
  EXPECT_FALSE(run.world->MapInteractionON);
  UIGauntletNode* here = Current();
  UIGauntletNode* neighbour = Reachable([](UIGauntletNode*) { return true; });
  ASSERT_TRUE(neighbour);
  neighbour->MoveToNode();
  EXPECT_EQ(Current(), here);
  EXPECT_FALSE(run.world->Traveling) << "no move while the sweep runs";
  popup->KeyboardCommand(Cmd::Choice1);
  EXPECT_FALSE(popup->_closeBtn->interactable) << "the hidden upgrade was not taken";
  // Every node cleansed so far is nearer than every node still corrupted.
  const engine::Vector3 from = here->transform()->position();
  float cleansedFar = 0, corruptNear = 1e9f;
  for (UIGauntletNode* n : all) {
    const float d = engine::Vector3::Distance(n->transform()->position(), from);
    if (n->IsCorrupted) corruptNear = std::min(corruptNear, d);
    else cleansedFar = std::max(cleansedFar, d);
  }
  EXPECT_LE(cleansedFar, corruptNear + 0.001f);
  Look(popup, "cleanse_popup");

  ASSERT_TRUE(Until([&] { return popup->Closing(); }, 60 * 20));
  EXPECT_TRUE(run.world->MapInteractionON) << "input is back as the closing starts";
  ASSERT_TRUE(Until([&] { return !Popup(); }, 60));
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_FALSE(all[i]->IsCorrupted || all[i]->IsCorruptionRift) << all[i]->Key;
    if (kinds[i] == T::ShardEvent) {
      EXPECT_TRUE(all[i]->Used() && all[i]->NodeType() == T::Empty) << "a shard event is used up: " << all[i]->Key;
    } else if (!all[i]->Used()) {
      EXPECT_EQ(all[i]->NodeType(), kinds[i]) << all[i]->Key;
    }
  }
  EXPECT_TRUE(shard->Used());
  EXPECT_EQ(Current(), here);

  // A cleansing taken down in its sweep (the console's close) gives the map its input back.
  auto* again = dynamic_cast<UIGauntletCleanseNodePopup*>(run.popups->Queue(T::CleanseNode, nullptr, nullptr));
  ASSERT_TRUE(again);
  ASSERT_TRUE(Until([&] { return !run.world->MapInteractionON; }, 60));
  run.popups->CloseCurrent(true);
  Frame();
  EXPECT_TRUE(run.world->MapInteractionON);
}

// The chest odds of the rolled rarity: rare, epic and legendary their own, any other the common.
TEST(MapOfferPopups, TheFreeCardsOddsFollowTheRolledRarity) {
  const struct {
    Rarity rolled;
    const RollTableAsset::Entry* odds;
  } cases[] = {
      {Rarity::Common, &RollTable::Chest_Common()},   {Rarity::Rare, &RollTable::Chest_Rare()},
      {Rarity::Epic, &RollTable::Chest_Epic()},       {Rarity::Legendary, &RollTable::Chest_Legendary()},
      {Rarity::Heirloom, &RollTable::Chest_Common()}, {Rarity::None, &RollTable::Chest_Common()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(&UIGauntletFreeCardsPopup::OddsFor(c.rolled), c.odds) << static_cast<int>(c.rolled);
}

// A free-cards node offers each hero by name; a hero's button puts (up to) three of that hero's
// cards into the backpack at once, face up on the popup, and shows the leave button, which sends
// the cards flying to the backpack and closes.
TEST_F(MapOfferPopupsTest, TheFreeCardsGiveThreeCardsOfTheChosenHero) {
  auto* popup = Visit<UIGauntletFreeCardsPopup>(T::FreeCards);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->LeaveButton->gameObject()->activeSelf());
  EXPECT_EQ(popup->Odds(), &UIGauntletFreeCardsPopup::OddsFor(popup->ChestRarity()));
  const std::vector<HeroVisual*> heroes = Heroes();
  ASSERT_EQ(heroes.size(), 3u);
  Look(popup, "free_cards_popup_heroes");
  for (HeroVisual* h : heroes)
    EXPECT_TRUE(Drawn(engine::Format(Localizer::Get("Popup_FreeCards_ButtonText"), h->heroAsset->Localized_Name())));

  const size_t chosen = MasterAll();
  const HeroAsset& hero = *heroes[chosen]->heroAsset;
  const size_t before = Backpack();
  ClickUI(popup->_heroButtons[chosen]->gameObject());
  // Three at most: the shipped heroes have few cards of their own.
  const size_t given = popup->Flips().size();
  ASSERT_TRUE(given >= 1 && given <= 3) << given;
  ASSERT_EQ(Backpack(), before + given) << "in the backpack before leaving";
  for (size_t i = before; i < Backpack(); ++i)
    EXPECT_TRUE(CardFor(*scene.gauntlet->BackpackArtifacts[i], hero)) << scene.gauntlet->BackpackArtifacts[i]->name;
  for (UIBattleWonFlip* f : popup->Flips()) EXPECT_TRUE(f->Revealed());
  EXPECT_FALSE(popup->ChoicesShown());
  popup->OnClick_GainCards(popup->_heroes[0]);
  EXPECT_EQ(Backpack(), before + given) << "a hero is chosen once";
  Look(popup, "free_cards_popup_cards");
  for (UIBattleWonFlip* f : popup->Flips())
    EXPECT_TRUE(Drawn(f->GetComponentInChildren<UICard>()->ArtifactCard->Localized_Name()));

  const int flights = scene.gauntlet->FlightsInAir();
  ClickUI(popup->LeaveButton->gameObject());
  EXPECT_EQ(scene.gauntlet->FlightsInAir(), flights + static_cast<int>(given));
  ASSERT_TRUE(Until([&] { return !Popup(); }, 60));
  EXPECT_EQ(Backpack(), before + given);
}

// A pick-of-three node offers each hero by name, its leave button waiting; the chosen hero's
// pick panel offers that hero's cards, the one taken joins the backpack, and the popup left
// behind the panel closes by its leave button.
TEST_F(MapOfferPopupsTest, ThePickOfThreeOffersCardsOfTheChosenHero) {
  auto* popup = Visit<UIGauntletPick3CardPopup>(T::Pick3);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->LeaveActive());
  const std::vector<HeroVisual*> heroes = Heroes();
  ASSERT_EQ(heroes.size(), 3u);
  Look(popup, "pick3_popup");
  for (size_t i = 0; i < heroes.size(); ++i)
    EXPECT_EQ(popup->_buttonTexts[i]->text(), heroes[i]->heroAsset->Localized_Name());

  const size_t chosen = MasterAll();
  ClickUI(popup->_heroButtons[chosen]->gameObject());
  UIBattleWonPick* pick = popup->Pick();
  ASSERT_TRUE(pick && pick->Shown());
  EXPECT_FALSE(popup->ChoicesShown());
  EXPECT_TRUE(popup->LeaveActive());
  ASSERT_FALSE(pick->Entries().empty());
  for (const auto& e : pick->Entries()) {
    auto* card = dynamic_cast<UICard*>(e.get());
    ASSERT_TRUE(card && card->ArtifactCard);
    EXPECT_TRUE(CardFor(*card->ArtifactCard, *heroes[chosen]->heroAsset)) << card->ArtifactCard->name;
  }
  const size_t before = Backpack();
  pick->SelectCard(pick->Entries().front().get());
  pick->OnOk_Clicked(true);
  EXPECT_EQ(Backpack(), before + 1);
  EXPECT_EQ(Popup(), popup) << "the popup waits behind the panel";
  Frames(2);
  ClickUI(popup->LeaveButton->gameObject());
  EXPECT_TRUE(Until([&] { return !Popup(); }, 60));
}

// A forge's first visit shows its discovery: the capital's stock records it, its own picture and
// texts show, and leaving waits for the free offer. The squad heal heals every hero by the heal
// amount; leaving then opens the forge, and the next visit opens the forge at once.
TEST_F(MapOfferPopupsTest, AShopsFirstVisitRecordsItAndGivesAFreeOfferBeforeTheShop) {
  auto stock = Current()->Province->CapitalNode()->Inventory();
  ASSERT_FALSE(stock->Forge_Found);
  auto* popup = Visit<UIGauntletShopUnlockPopup>(T::Forge);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(stock->Forge_Found);
  EXPECT_TRUE(visited->ShopUnlocked);
  EXPECT_TRUE(popup->_forgeShop->gameObject()->activeSelf());
  EXPECT_FALSE(popup->LeaveActive());
  popup->KeyboardCommand(Cmd::Close_Window);
  EXPECT_EQ(Popup(), popup) << "no leaving before the offer";
  Look(popup, "shop_unlock_popup");
  for (const char* key : {"ShopUnlocked_Popup_Forge_Title", "ShopUnlocked_Popup_Forge_Body",
                          "ShopUnlocked_Popup_Forge_ThankYou", "ShopUnlocked_Popup_AbilityPick3"})
    EXPECT_TRUE(Drawn(Localizer::Get(key))) << key;

  const std::vector<HeroVisual*> heroes = Heroes();
  std::vector<int> health;
  for (HeroVisual* h : heroes) {
    h->SetHealth(h->MaxHealth() - 30);
    health.push_back(h->Health());
  }
  ClickUI(popup->_buttons.back());
  for (size_t i = 0; i < heroes.size(); ++i) EXPECT_EQ(heroes[i]->Health(), health[i] + popup->_healAmt);
  EXPECT_FALSE(popup->OffersShown());
  ASSERT_TRUE(popup->LeaveActive());
  popup->KeyboardCommand(Cmd::Continue);
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletVillagePopup*>(Popup()) != nullptr; }, 60));
  EXPECT_EQ(Popup()->Kind, T::Forge);
  EXPECT_EQ(dynamic_cast<UIGauntletShopUnlockPopup*>(run.popups->Queue(T::Forge, nullptr, visited.get())), nullptr);
}

// Each shop kind that can be found sets its own stock flag and shows its own picture; the
// quartermaster has the outpost's texts. A village, mentor or trader opens its town at once.
TEST_F(MapOfferPopupsTest, EachShopKindRecordsItselfAndShowsItsOwnPicture) {
  auto stock = Current()->Province->CapitalNode()->Inventory();
  using P = UIGauntletShopUnlockPopup;
  const struct {
    T kind;
    bool StoreInventoryAsset::*found;
    engine::Image* P::*picture;
    const char* title;
  } cases[] = {
      {T::Forge, &StoreInventoryAsset::Forge_Found, &P::_forgeShop, "ShopUnlocked_Popup_Forge_Title"},
      {T::Outpost, &StoreInventoryAsset::Outpost_Found, &P::_outpostShop, "ShopUnlocked_Popup_Outpost_Title"},
      {T::Alchemist, &StoreInventoryAsset::Alchemist_Found, &P::_alchemistShop, "ShopUnlocked_Popup_Alchemist_Title"},
      {T::Trainer, &StoreInventoryAsset::Trainer_Found, &P::_trainerShop, "ShopUnlocked_Popup_Trainer_Title"},
      {T::Quartermaster, &StoreInventoryAsset::Quartermaster_Found, &P::_quartermasterShop,
       "ShopUnlocked_Popup_Outpost_Title"},
  };
  UIGauntletNode* here = Current();
  for (const auto& c : cases) {
    here->ShopUnlocked = false;
    auto* popup = dynamic_cast<P*>(run.popups->Queue(c.kind, nullptr, here));
    ASSERT_TRUE(popup) << static_cast<int>(c.kind);
    EXPECT_TRUE((*stock).*(c.found)) << c.title;
    EXPECT_EQ(popup->TitleText->text(), Localizer::Get(c.title));
    for (const auto& other : cases)
      EXPECT_EQ((popup->*(other.picture))->gameObject()->activeSelf(), other.kind == c.kind) << c.title;
    popup->OnClick_HealTeam();
    popup->OnLeave_Clicked();
    ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletVillagePopup*>(Popup()) != nullptr; }, 60));
    Popup()->Close();
    ASSERT_TRUE(Until([&] { return !Popup(); }, 60));
  }
  for (T kind : {T::Village, T::Mentor, T::Trader}) {
    here->ShopUnlocked = false;
    EXPECT_TRUE(dynamic_cast<UIGauntletVillagePopup*>(run.popups->Queue(kind, nullptr, here)))
        << static_cast<int>(kind);
    EXPECT_TRUE(here->ShopUnlocked);
    Popup()->Close();
    ASSERT_TRUE(Until([&] { return !Popup(); }, 60));
  }
  // Another kind given to the discovery records nothing and lets the player leave at once.
  auto* odd = P::Build(run.popups->transform(), "OddShopUnlockPopup");
  odd->UnlockShop(T::Mentor);
  EXPECT_TRUE(odd->LeaveActive());
  EXPECT_EQ(odd->TitleText->text(), Localizer::Get("Unknown"));
  engine::DestroyImmediate(odd->gameObject());
}

}  // namespace
}  // namespace map_offer_popups_test
