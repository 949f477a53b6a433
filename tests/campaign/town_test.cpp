// The town on the run scene as a player meets it: a move onto a town node opens it on its inn, the
// tab shortcut goes to the trainer, a click on a buy button pays the price from the run's gold and
// puts the card in the backpack, and the next visit shows the same popup with the same cards. A
// shop whose saved stock is short restores exactly what was saved and sells nothing from an empty
// slot; its reroll draws a whole page for a price that grows. At 1280 x 720 every text of the
// town can be read (screenshots/town_*.png in the build folder under SDL's dummy video driver).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "campaign/core/team_effects.h"
#include "campaign/map/town_popup.h"
#include "campaign/rewards/battle_won_pick.h"
#include "campaign/widgets/ui_card.h"
#include "campaign/world_map_support.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "persistence/artifact_collection.h"
#include "persistence/card_list.h"
#include "persistence/save_game.h"
#include "support/screen_readability.h"

namespace town_test {
namespace {

using T = GauntletNodeType;
using Page = UIGauntletVillagePopup::Page;
using Cmd = KeyboardShortcuts::Commands;
using engine::Text;

class TownTest : public world_map_support::RunSceneFixture {
 protected:
  void StartOnMap() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // Moves the squad onto a reachable node made a node of that kind, and waits for its town.
  UIGauntletVillagePopup* Visit(T kind) {
    UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
    if (!target) return nullptr;
    target->SetNodeTypeField(kind);
    target->MoveToNode();
    Until([&] { return dynamic_cast<UIGauntletVillagePopup*>(Popup()) != nullptr; }, 180);
    Frames(30);  // the grow-in tween ends
    return dynamic_cast<UIGauntletVillagePopup*>(Popup());
  }
  // A press and release in the middle of the button, where it stands on the screen.
  void Click(engine::Button* button) {
    ASSERT_TRUE(button && button->gameObject()->activeInHierarchy());
    auto corners = engine::RectTransform::Of(button->gameObject())->GetWorldCorners();
    engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::ScriptedInput::Press(at);
    Frame();
    engine::ScriptedInput::Release(at);
    Frame();
  }
  static std::string Label(const UIGauntletVillagePopup::ShopPage& p, int slot) { return p.buyLabel[slot]->text(); }
  static std::string GoldText(int price) { return std::to_string(price) + " " + Localizer::Get("Gold"); }
};

TEST_F(TownTest, ATownSellsACardForItsPriceAndKeepsItsCardsForTheNextVisit) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletVillagePopup* town = Visit(T::Town);
  ASSERT_TRUE(town) << "the town node opened no town";
  EXPECT_EQ(town->ActivePage(), Page::Inn);
  EXPECT_TRUE(town->PageParts(Page::Inn).navButton->gameObject()->activeSelf());
  EXPECT_FALSE(town->PageParts(Page::Trainer).navButton->gameObject()->activeSelf());

  // The tab shortcut opens the trainer although its button is hidden; four abilities for the
  // starting squad are drawn from the shipped catalogue and written to the node's stock, one slot
  // on sale.
  town->KeyboardCommand(Cmd::Tab_Next);
  ASSERT_EQ(town->ActivePage(), Page::Trainer);
  UIGauntletVillagePopup::ShopPage& trainer = town->PageParts(Page::Trainer);
  auto stock = town->Inventory();
  const size_t n = trainer.placed.size();
  ASSERT_EQ(n, 4u);
  ASSERT_EQ(stock->Trainer.size(), n);
  int onSale = 0;
  for (size_t s = 0; s < n; ++s) {
    UICard* offer = trainer.placed[s].get();
    ASSERT_TRUE(offer && offer->ArtifactCard && offer->ArtifactCard->ActiveCard.get());
    EXPECT_EQ(offer->Card, offer->ArtifactCard->ActiveCard.get()) << "an ability offer shows its ability card";
    EXPECT_EQ(stock->Trainer[s].ArtifactID, offer->ArtifactCard->ID);
    EXPECT_EQ(stock->Trainer[s].IsOnSale, offer->Sale);
    const int expected = offer->Sale ? static_cast<int>(std::nearbyint(0.7 * offer->Cost)) : offer->Cost;
    EXPECT_EQ(Label(trainer, s), GoldText(expected)) << "slot " << s;
    onSale += offer->Sale;
  }
  EXPECT_LE(onSale, 1);

  // One gold short: nothing changes.
  const int price = trainer.price[0];
  std::vector<std::pair<int, GoldSpentLocation>> spent;
  EventHandler<EventGoldSpent> onSpent([&](void*, EventGoldSpent& e) { spent.emplace_back(e.GoldSpent, e.SpentLocation); });
  EventGoldSpent::Subcribe(onSpent);
  g->SetTotalGold(price - 1);
  const size_t backpack = g->BackpackArtifacts.size();
  Click(trainer.buy[0]);
  EXPECT_EQ(g->TotalGold(), price - 1);
  EXPECT_EQ(g->BackpackArtifacts.size(), backpack);
  EXPECT_EQ(Logged(engine::LogType::Log, "Cant Afford"), 1);

  // With exactly the price the card is bought: gold 0, the card in the backpack, the slot marked.
  g->SetTotalGold(price);
  Click(trainer.buy[0]);
  EXPECT_EQ(g->TotalGold(), 0);
  ASSERT_EQ(g->BackpackArtifacts.size(), backpack + 1);
  EXPECT_EQ(g->BackpackArtifacts.back()->ID, trainer.placed[0]->ArtifactCard->ID);
  EXPECT_NE(g->BackpackArtifacts.back(), trainer.placed[0]->ArtifactCard) << "the backpack holds the shop's own card";
  EXPECT_TRUE(stock->Trainer[0].Purchased);
  EXPECT_TRUE(trainer.placed[0]->Darkened());
  EXPECT_FALSE(trainer.buy[0]->interactable);
  EXPECT_EQ(Label(trainer, 0), Localizer::Get("Village_Popup_Purchased"));
  EXPECT_EQ(spent, (std::vector<std::pair<int, GoldSpentLocation>>{{price, GoldSpentLocation::Trainer}}));
  // The same slot by keyboard: nothing.
  g->SetTotalGold(1000);
  town->KeyboardCommand(Cmd::Choice1);
  EXPECT_EQ(g->TotalGold(), 1000);
  EventGoldSpent::Unsubcribe(onSpent);

  // Leaving hides the town; the next visit shows the same popup with the same cards.
  const std::string first = trainer.placed[n - 1]->ArtifactCard->ID;
  UIGauntletNode* node = town->Node.get();
  Click(town->_leaveButton);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(town->gameObject()->activeSelf());
  EXPECT_EQ(run.popups->Queue(T::Town, nullptr, node), town);
  town->PopTrainer();
  EXPECT_EQ(trainer.placed[n - 1]->ArtifactCard->ID, first);
  EXPECT_EQ(stock->Trainer.size(), n);
  EXPECT_TRUE(stock->Trainer[0].Purchased);
  std::vector<std::string> offered;
  for (const auto& offer : trainer.placed) offered.push_back(offer->ArtifactCard->ID);
  const int saleSlot = static_cast<int>(std::find_if(stock->Trainer.begin(), stock->Trainer.end(),
                                                     [](const auto& i) { return i.IsOnSale; }) - stock->Trainer.begin());
  const int nodeID = node->ID;
  Click(town->_leaveButton);
  ASSERT_GE(run.popups->AutosavesWritten, 1);

  // A continued run's new town restores the four offers with their sale slot and the purchase.
  SaveGame::Clear();
  Settings::LoadSavedGame = true;
  BuildRun();
  UIGauntletNode* again = nullptr;
  for (UIGauntletNode* n : run.world->AllNodes())
    if (n->ID == nodeID) again = n;
  ASSERT_TRUE(again);
  auto* restored = dynamic_cast<UIGauntletVillagePopup*>(run.popups->Queue(T::Town, nullptr, again));
  ASSERT_TRUE(restored);
  ASSERT_NE(restored, town);
  restored->PopTrainer();
  UIGauntletVillagePopup::ShopPage& page = restored->PageParts(Page::Trainer);
  ASSERT_EQ(page.placed.size(), n);
  for (size_t s = 0; s < n; ++s) {
    EXPECT_EQ(page.placed[s]->ArtifactCard->ID, offered[s]);
    EXPECT_EQ(page.placed[s]->Sale, static_cast<int>(s) == saleSlot) << "slot " << s;
  }
  EXPECT_TRUE(page.placed[0]->Darkened());
  EXPECT_EQ(Label(page, 0), Localizer::Get("Village_Popup_Purchased"));
  EXPECT_FALSE(page.buy[0]->interactable);
  const auto& pack = scene.gauntlet->BackpackArtifacts;
  EXPECT_TRUE(std::any_of(pack.begin(), pack.end(), [&](const auto& a) { return a && a->ID == offered[0]; }))
      << "the bought card is not in the continued run's backpack";
}

TEST_F(TownTest, AShortSavedStockIsRestoredExactlyAndARerollDrawsAWholePage) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  // Every artifact lists at 125 and a sale halves it: the slot on sale costs 62 (half to even).
  auto economy = EconomyAsset::Get();
  economy->ARTIFACT_COMMON_COST = economy->ARTIFACT_RARE_COST = economy->ARTIFACT_EPIC_COST =
      economy->ARTIFACT_LEGENDARY_COST = 125;
  economy->ARTIFACT_SALE_COST_PERCENT = 0.5f;
  std::vector<std::shared_ptr<ArtifactAsset>> artifacts;
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All))
    if (!a->ActiveCard.get() && a->Rarity <= Artifact::Rarity::Legendary && a->Rarity >= Artifact::Rarity::Common &&
        artifacts.size() < 3)
      artifacts.push_back(a);
  ASSERT_EQ(artifacts.size(), 3u);

  UIGauntletNode* here = Current();
  here->SetNodeTypeField(T::Forge);
  auto stock = here->Inventory();
  stock->AddForge(artifacts[0].get(), true, false);
  stock->AddForge(artifacts[1].get(), false, false);
  stock->AddForge(artifacts[2].get(), false, false);
  stock->Forge[1].Purchased = true;

  // The reroll button is set as the page loads: the gold must be there first.
  g->SetTotalGold(1000);
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(run.popups->Queue(T::Forge, nullptr, here));
  ASSERT_TRUE(town);
  Frames(30);  // the grow-in tween ends
  ASSERT_EQ(town->ActivePage(), Page::Forge);
  UIGauntletVillagePopup::ShopPage& forge = town->PageParts(Page::Forge);
  ASSERT_EQ(forge.placed.size(), 3u);
  EXPECT_EQ(stock->Forge.size(), 3u) << "the restore wrote items of its own";
  for (int s = 0; s < 3; ++s) EXPECT_EQ(forge.placed[s]->ArtifactCard->ID, artifacts[s]->ID);
  EXPECT_EQ(Label(forge, 0), GoldText(62));
  EXPECT_EQ(forge.slotLabel[0]->text(), Localizer::Get("Village_Popup_Sale"));
  EXPECT_EQ(Label(forge, 2), GoldText(125));
  EXPECT_EQ(forge.slotLabel[2]->text(), "");
  EXPECT_TRUE(stock->Forge[1].Purchased);
  EXPECT_TRUE(forge.placed[1]->Darkened());
  EXPECT_FALSE(forge.buy[1]->interactable);
  EXPECT_FALSE(forge.buy[3]->gameObject()->activeSelf()) << "the empty slot shows a buy button";

  // The empty slot sells nothing; a stand-alone forge takes no keyboard buying.
  town->OnClick_Forge_BuyCard(3);
  town->KeyboardCommand(Cmd::Choice1);
  EXPECT_EQ(g->TotalGold(), 1000);
  EXPECT_EQ(stock->Forge.size(), 3u);

  // Rerolls cost the base, then twice the base; each draws four fresh offers.
  const int base = economy->Forge_Reroll_Cost;
  EXPECT_EQ(forge.rerollLabel->text(), engine::Format(Localizer::Get("Village_Popup_Reroll"), base));
  g->SetTotalGold(base - 1);
  Click(forge.reroll);
  EXPECT_EQ(stock->Forge.size(), 3u) << "a reroll without the gold";
  g->SetTotalGold(3 * base);
  Click(forge.reroll);
  EXPECT_EQ(g->TotalGold(), 2 * base);
  EXPECT_EQ(stock->ForgeRerollCost, 2 * base);
  ASSERT_EQ(stock->Forge.size(), 4u);
  ASSERT_EQ(forge.placed.size(), 4u);
  for (int s = 0; s < 4; ++s) {
    EXPECT_FALSE(stock->Forge[s].Purchased);
    EXPECT_TRUE(forge.buy[s]->interactable && forge.buy[s]->gameObject()->activeSelf()) << "slot " << s;
    EXPECT_FALSE(forge.placed[s]->Darkened());
  }
  EXPECT_EQ(town->PageParts(Page::Forge).cardHolder->childCount(), 4) << "the old cards stayed";
  town->OnClick_ForgeReroll();
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_EQ(stock->ForgeRerollCost, 3 * base);
}

TEST_F(TownTest, ATrainerShowsItsAbilityCardsWithTheExoticMarkAndTheBlessedPrice) {
  StartOnMap();
  // Every ability lists at 100, 80 under the charisma blessing; an exotic one sells for half again.
  auto economy = EconomyAsset::Get();
  economy->ABILITY_COMMON_COST = economy->ABILITY_RARE_COST = economy->ABILITY_EPIC_COST =
      economy->ABILITY_LEGENDARY_COST = 100;
  economy->ABILITY_EXOTIC_COST_PERCENT = 1.5f;
  economy->ABILITY_SALE_COST_PERCENT = 0.5f;
  scene.gauntlet->TeamEffects->Add(BlessingID::Blessing_of_Charisma, 1);
  std::vector<std::shared_ptr<ArtifactAsset>> abilities;
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All))
    if (a->ActiveCard.get() && !a->ActiveCard.get()->Ultimate() && a->Rarity <= Artifact::Rarity::Legendary &&
        a->Rarity >= Artifact::Rarity::Common && abilities.size() < 2)
      abilities.push_back(a);
  ASSERT_EQ(abilities.size(), 2u);

  // The saved exotic offer was also the one on sale: it shows exotic, and no slot is on sale.
  UIGauntletNode* here = Current();
  here->SetNodeTypeField(T::Trainer);
  auto stock = here->Inventory();
  stock->AddTrainer(abilities[0].get(), true, true);
  stock->AddTrainer(abilities[1].get(), false, false);
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(run.popups->Queue(T::Trainer, nullptr, here));
  ASSERT_TRUE(town);
  UIGauntletVillagePopup::ShopPage& trainer = town->PageParts(Page::Trainer);
  ASSERT_EQ(trainer.placed.size(), 2u);
  UICard* exotic = trainer.placed[0].get();
  EXPECT_TRUE(exotic->Exotic);
  EXPECT_FALSE(exotic->Sale);
  EXPECT_EQ(exotic->Cost, 80) << "the widget's list price, a fifth off";
  EXPECT_EQ(Label(trainer, 0), GoldText(120));
  EXPECT_EQ(trainer.slotLabel[0]->text(), Localizer::Get("Village_Popup_Exotic"));
  EXPECT_EQ(exotic->_nameLbl->text(), abilities[0]->ActiveCard.get()->Localized_Name()) << "the ability's own face";
  EXPECT_FALSE(trainer.placed[1]->Exotic);
  EXPECT_EQ(Label(trainer, 1), GoldText(80));
  EXPECT_EQ(trainer.slotLabel[1]->text(), "");
  // The card-upgrade offer takes the same fifth off.
  EXPECT_EQ(town->UpgradePrice(), UICard::RunPrice(stock->TavernUpgadeCost));
  EXPECT_LT(town->UpgradePrice(), stock->TavernUpgadeCost);
}

TEST_F(TownTest, BrowsingShowsNoBuyButtonsAndNoUpgrade) {
  StartOnMap();
  UIGauntletNode* here = Current();
  here->SetNodeTypeField(T::Trainer);
  scene.gauntlet->SetTotalGold(5000);
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(run.popups->Queue(T::Trainer, nullptr, here));
  ASSERT_TRUE(town);
  town->Hide();
  town->BrowseMode = true;
  run.popups->QueueExistingPopup(town);
  ASSERT_EQ(Popup(), town);
  EXPECT_TRUE(town->_browseModeText->activeSelf());
  EXPECT_FALSE(town->_upgradeBtn->interactable);
  for (engine::Button* b : town->PageParts(Page::Trainer).buy) EXPECT_FALSE(b->gameObject()->activeSelf());
  town->BrowseMode = false;
  town->UpdateUpgradeIcons();
  EXPECT_TRUE(town->_upgradeBtn->interactable);
  EXPECT_EQ(town->UpgradePrice(), EconomyAsset::Get()->ABILITY_SHOP_UPGRADE_COST);
}

class TownScreenTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    display = test_support::OpenShotDisplay(1280, 720);
    Art::Load();
  }
  void TearDown() override {
    TownTest::TearDown();
    if (display) engine::Display::Close();
  }
  void Shot(const std::string& name) {
    if (!display) return;
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/town_" + name + ".png", &error)) << error;
  }
  // The texts the last frame drew.
  static std::set<std::string> Drawn() {
    std::set<std::string> out;
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
      if (c.kind == engine::DrawCommand::Kind::Text && c.text.color.a > 0.05f) out.insert(c.text.text);
    return out;
  }
  std::vector<std::string> Faults(UIGauntletVillagePopup* town) const {
    return test_support::ReadabilityFaults(test_support::TextKeys({town->gameObject()}),
                                           [](const std::string&, const std::string&, const engine::Rect&) { return false; });
  }
  bool display = false;
};

TEST_F(TownScreenTest, EveryTextOfTheTownCanBeRead) {
  StartOnMap();
  UIGauntletVillagePopup* town = Visit(T::Town);
  ASSERT_TRUE(town);
  Frames(2);
  Shot("inn");
  EXPECT_EQ(Faults(town), std::vector<std::string>{}) << "the inn";
  std::set<std::string> drawn = Drawn();
  for (const char* key : {"Popup_Leave", "Village_Popup_Inn", "Village_Popup_InnNote"})
    EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;

  town->KeyboardCommand(Cmd::Tab_Next);
  scene.gauntlet->SetTotalGold(2000);
  town->OnClick_Trainer_BuyCard(0);
  Frames(40);  // the cards grow into place
  Shot("trainer");
  EXPECT_EQ(Faults(town), std::vector<std::string>{}) << "the trainer";
  drawn = Drawn();
  const UIGauntletVillagePopup::ShopPage& trainer = town->PageParts(Page::Trainer);
  EXPECT_TRUE(drawn.count(Localizer::Get("Village_Popup_Inn"))) << "the navigation of a town";
  EXPECT_TRUE(drawn.count(Localizer::Get("Village_Popup_Purchased")));
  EXPECT_TRUE(drawn.count(trainer.rerollLabel->text()));
  EXPECT_TRUE(drawn.count(town->_upgradeLabel->text()));
  for (size_t s = 0; s < trainer.placed.size(); ++s) {
    EXPECT_TRUE(drawn.count(trainer.placed[s]->_nameLbl->text())) << "the name of card " << s;
    EXPECT_TRUE(drawn.count(trainer.buyLabel[s]->text())) << "the price of card " << s;
  }

  town->KeyboardCommand(Cmd::Tab_Next);
  Frames(40);
  Shot("forge");
  EXPECT_EQ(Faults(town), std::vector<std::string>{}) << "the forge";
  drawn = Drawn();
  const UIGauntletVillagePopup::ShopPage& forge = town->PageParts(Page::Forge);
  EXPECT_EQ(forge.placed.size(), 4u);
  for (size_t s = 0; s < forge.placed.size(); ++s) {
    EXPECT_TRUE(drawn.count(forge.placed[s]->_nameLbl->text())) << "the name of card " << s;
    if (!forge.slotLabel[s]->text().empty()) {
      EXPECT_TRUE(drawn.count(forge.slotLabel[s]->text())) << "slot " << s;
    }
  }
  EXPECT_TRUE(drawn.count(Localizer::Get("Village_Popup_Sale"))) << "no slot shows its sale";
}

// The abilities with the longest rules texts the shops sell, on a trainer's page with the first
// on sale, and the longest rules texts of all the cards (written smaller to fit) in the reward
// screen's pick: at 1280 x 720 every text reads and each rules text stays inside its box, clear of
// the sale label under the card.
TEST_F(TownScreenTest, TheLongestRulesTextsStayOnTheirCardsInTheTrainerAndTheRewardPick) {
  StartOnMap();
  // By the height of the text laid out on the face, longest first.
  UICard* probe = UICard::Create(nullptr, "Probe");
  auto height = [&] {
    const Text& d = *probe->_descLbl;
    return d.fontSize < UICard::DESCRIPTION_SIZE ? 1000 - d.fontSize : d.preferredHeight();
  };
  std::vector<std::pair<float, std::shared_ptr<ArtifactAsset>>> sold;
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All)) {
    std::shared_ptr<CardAsset> card = a->ActiveCard.get();
    if (!card || a->Rarity < Artifact::Rarity::Common || a->Rarity > Artifact::Rarity::Legendary) continue;
    probe->Load(card, nullptr, false, a);
    sold.push_back({height(), a});
  }
  std::vector<std::pair<float, std::shared_ptr<CardAsset>>> cards;
  for (const auto& card : CardList::Instance().All()) {
    probe->Load(card, nullptr, false);
    cards.push_back({height(), card});
  }
  engine::Destroy(probe->gameObject());
  auto longestFirst = [](const auto& x, const auto& y) { return x.first > y.first; };
  std::stable_sort(sold.begin(), sold.end(), longestFirst);
  std::stable_sort(cards.begin(), cards.end(), longestFirst);
  ASSERT_GE(sold.size(), 4u);
  ASSERT_GE(cards.size(), 3u);

  // Each rules text the last frame drew lies inside its own box.
  auto outOfBox = [] {
    std::vector<std::string> out;
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands()) {
      if (c.kind != engine::DrawCommand::Kind::Text || c.owner != "Description" || c.text.text.empty()) continue;
      const engine::Rect box = c.text.rect;
      for (const auto& line : engine::text::LayoutText(c.text).lines)
        if (line.rect.y < box.y - 1 || line.rect.yMax() > box.yMax() + 1 || line.rect.x < box.x - 1 ||
            line.rect.xMax() > box.xMax() + 1)
          out.push_back(c.text.text);
    }
    return out;
  };

  UIGauntletNode* here = Current();
  here->SetNodeTypeField(T::Trainer);
  auto stock = here->Inventory();
  for (int s = 0; s < 4; ++s) stock->AddTrainer(sold[static_cast<size_t>(s)].second.get(), s == 0, false);
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(run.popups->Queue(T::Trainer, nullptr, here));
  ASSERT_TRUE(town);
  Frames(40);  // the popup and its cards grow into place
  Shot("trainer_longest");
  EXPECT_EQ(Faults(town), std::vector<std::string>{});
  std::set<std::string> drawn = Drawn();
  const UIGauntletVillagePopup::ShopPage& trainer = town->PageParts(Page::Trainer);
  ASSERT_EQ(trainer.placed.size(), 4u);
  for (const auto& card : trainer.placed) EXPECT_TRUE(drawn.count(card->_descLbl->text())) << card->_nameLbl->text();
  EXPECT_TRUE(drawn.count(Localizer::Get("Village_Popup_Sale")));
  EXPECT_EQ(outOfBox(), std::vector<std::string>{});
  Click(town->_leaveButton);
  ASSERT_TRUE(Until([&] { return !Popup(); }));

  UIBattleWonPick* pick = UIBattleWonPick::Create(run.popups->transform());
  for (int s = 0; s < 3; ++s) pick->Add(cards[static_cast<size_t>(s)].second);
  pick->Show();
  Frames(40);
  if (display) {
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/reward_screen_pick_longest.png", &error)) << error;
  }
  EXPECT_EQ(test_support::ReadabilityFaults(test_support::TextKeys({pick->gameObject()}),
                                            [](const std::string&, const std::string&, const engine::Rect&) { return false; }),
            std::vector<std::string>{});
  drawn = Drawn();
  ASSERT_EQ(pick->Entries().size(), 3u);
  for (const auto& entry : pick->Entries())
    if (auto* card = dynamic_cast<UICard*>(entry.get())) EXPECT_TRUE(drawn.count(card->_descLbl->text()));
  EXPECT_EQ(outOfBox(), std::vector<std::string>{});
}

}  // namespace
}  // namespace town_test
