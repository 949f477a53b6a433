// The town on the run scene as a player meets it: a move onto a town node opens it on its inn, the
// tab shortcut goes to the trainer, a click on a buy button pays the price from the run's gold and
// puts the card in the backpack, and the next visit shows the same popup with the same cards. A
// shop whose saved stock is short restores exactly what was saved and sells nothing from an empty
// slot; its reroll draws a whole page for a price that grows. At 1280 x 720 every text of the
// town can be read (screenshots/town_*.png in the build folder under SDL's dummy video driver).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/core/team_effects.h"
#include "campaign/run/game_manager_gauntlet.h"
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
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"
#include "support/screen_readability.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/card_picker.h"
#include "ui/rewards/shard_picker.h"
#include "ui/shell/message_box.h"
#include "ui/shop/forge_screens.h"
#include "ui/shop/inn_popup.h"
#include "ui/shop/town_popup.h"
#include "ui/shop/trainer_panel.h"
#include "ui/widgets/ui_card.h"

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
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // Moves the squad onto a reachable node made a node of that kind, and waits for its town.
  UIGauntletVillagePopup* Visit(T kind) {
    UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
    if (!target) return nullptr;
    target->SetNodeTypeField(kind);
    target->ShopUnlocked = true;  // found on an earlier visit: the queue opens the shop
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
  static std::shared_ptr<ArtifactAsset> ShippedArtifact(const std::string& path) {
    auto a = engine::Resources::Load<ArtifactAsset>(path);
    return a ? ArtifactCollection::Instantiate(*a) : nullptr;
  }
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
  EventHandler<EventGoldSpent> onSpent(
      [&](void*, EventGoldSpent& e) { spent.emplace_back(e.GoldSpent, e.SpentLocation); });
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
  const int saleSlot = static_cast<int>(
      std::find_if(stock->Trainer.begin(), stock->Trainer.end(), [](const auto& i) { return i.IsOnSale; }) -
      stock->Trainer.begin());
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
  here->ShopUnlocked = true;  // found on an earlier visit: the queue opens the shop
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
  here->ShopUnlocked = true;  // found on an earlier visit: the queue opens the shop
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
  here->ShopUnlocked = true;  // found on an earlier visit: the queue opens the shop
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

// The inn as a player uses it in a town: a rest revives the fallen and heals the squad for its
// price, and the next rest costs half the base price more; a bonfire buys a camp charge and grows
// by its own step; the prices live in the node's record. A village's inn is cheaper, and the
// charisma blessing takes its fifth off before the discount.
// The trainer's page opens the ability-slot panel: each squad hero's next slot for its price,
// the button taking clicks exactly when the gold covers it; the prices step from 400 to 800 to
// 1600 to "Fully Unlocked", whose button stays usable and changes nothing. Back hides the panel.
TEST_F(TownTest, TheTrainersSlotPanelSellsEachHerosNextSlotUntilItIsFullyUnlocked) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletVillagePopup* town = Visit(T::Trainer);
  ASSERT_TRUE(town);
  ASSERT_EQ(town->ActivePage(), Page::Trainer);
  g->SetTotalGold(399);
  Click(town->_unlockTrainerBtn);
  auto* panel = town->_unlockTrainer->GetComponent<UIGauntletTrainer>();
  ASSERT_TRUE(panel && panel->gameObject()->activeSelf()) << "the trainer's button opened no panel";
  const std::vector<HeroVisual*> heroes = g->AllyHeroes();
  ASSERT_EQ(heroes.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(panel->_names[i]->text(), heroes[i]->heroAsset->Localized_Name()) << "the squad's order";
    EXPECT_EQ(panel->_labels[i]->text(), "400") << i;
    EXPECT_FALSE(panel->_buttons[i]->interactable) << "one gold short of the price";
  }
  g->SetTotalGold(400);
  EXPECT_TRUE(panel->_buttons[1]->interactable) << "the gold's change did not reach the panel";

  HeroVisual* hero = heroes[1];
  using Slots = GameManager_Gauntlet::UnlockAbilitiySlots;
  const struct {
    int gold;
    const char* after;
    Slots slots;
  } steps[] = {{400, "800", Slots::One}, {800, "1600", Slots::Two}, {1600, "Fully Unlocked", Slots::Three}};
  for (const auto& step : steps) {
    g->SetTotalGold(step.gold + 7);
    Click(panel->_buttons[1]);
    EXPECT_EQ(g->TotalGold(), 7) << step.after;
    EXPECT_EQ(g->UnlockedAbilitiySlot(hero), step.slots);
    EXPECT_EQ(panel->_labels[1]->text(),
              step.after == std::string("Fully Unlocked") ? Localizer::Get(step.after) : step.after);
    EXPECT_EQ(panel->_labels[0]->text(), "400") << "another hero's price moved";
  }
  g->SetTotalGold(0);
  EXPECT_TRUE(panel->_buttons[1]->interactable) << "a fully unlocked hero's button";
  EXPECT_FALSE(panel->_buttons[0]->interactable);
  Click(panel->_buttons[1]);
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_EQ(g->UnlockedAbilitiySlot(hero), Slots::Three);
  // Past the button, an unlock the gold does not cover is refused.
  panel->Unlock(0);
  EXPECT_EQ(g->UnlockedAbilitiySlot(heroes[0]), Slots::None);

  Click(panel->_backButton);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(Popup(), town) << "the back button left the town";
}

TEST_F(TownTest, TheInnRestsTheSquadAndSellsABonfireForPricesThatGrow) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto economy = EconomyAsset::Get();
  ASSERT_TRUE(economy && economy->INN_COST > 0 && economy->INN_HEAL_AMOUNT > 0);
  UIGauntletVillagePopup* town = Visit(T::Town);
  ASSERT_TRUE(town && town->_inn);
  ASSERT_EQ(town->ActivePage(), Page::Inn);
  UIGauntletInnPopup* inn = town->_inn.get();
  auto stock = town->Inventory();
  const int price = inn->HealPrice();
  EXPECT_EQ(price, economy->INN_COST) << "a town's inn has no discount";
  EXPECT_EQ(inn->_sleepGoldText->text(), GoldText(price));

  std::vector<HeroVisual*> heroes = g->AllyHeroes();
  ASSERT_EQ(heroes.size(), 3u);
  heroes[0]->SetHealth(0);
  heroes[0]->SetState(HeroState::Dead);
  heroes[1]->SetHealth(heroes[1]->MaxHealth() - economy->INN_HEAL_AMOUNT - 5);
  const int hurt = heroes[1]->Health();

  std::vector<std::pair<int, GoldSpentLocation>> spent;
  EventHandler<EventGoldSpent> onSpent(
      [&](void*, EventGoldSpent& e) { spent.emplace_back(e.GoldSpent, e.SpentLocation); });
  EventGoldSpent::Subcribe(onSpent);
  int rests = 0;
  EventHandler<EventInnUsed> onInn(
      [&](void*, EventInnUsed& e) { rests += e.Choice == EventInnUsed::Option::HealTeam; });
  EventInnUsed::Subcribe(onInn);

  // One gold short: the button is off and the key does nothing.
  g->SetTotalGold(price - 1);
  inn->UpdateButtons();
  EXPECT_FALSE(inn->_sleepButton->interactable);
  town->KeyboardCommand(Cmd::Choice1);
  EXPECT_EQ(g->TotalGold(), price - 1);
  EXPECT_TRUE(heroes[0]->IsDead());

  g->SetTotalGold(price);
  inn->UpdateButtons();
  Click(inn->_sleepButton);
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_FALSE(heroes[0]->IsDead());
  EXPECT_EQ(heroes[0]->Health(), 1 + economy->INN_HEAL_AMOUNT) << "revived with 1 health, then healed";
  EXPECT_EQ(heroes[1]->Health(), hurt + economy->INN_HEAL_AMOUNT);
  EXPECT_EQ(heroes[2]->Health(), heroes[2]->MaxHealth());
  EXPECT_EQ(stock->InnCost, economy->INN_COST + economy->INN_COST / 2);
  EXPECT_EQ(inn->HealPrice(), stock->InnCost);
  EXPECT_EQ(inn->_sleepGoldText->text(), GoldText(stock->InnCost));
  EXPECT_EQ(spent, (std::vector<std::pair<int, GoldSpentLocation>>{{price, GoldSpentLocation::Inn}}));
  EXPECT_EQ(rests, 1);
  EXPECT_EQ(stock->RemainingInnUses, economy->INN_CHARGES) << "rests are not counted";

  // The bonfire: a camp charge, no gold-spent event, the next one a step dearer.
  const int bonfire = inn->BonfirePrice();
  ASSERT_EQ(bonfire, economy->TAVERN_BONFIRE_COST);
  const int camps = g->CampCharges();
  g->SetTotalGold(bonfire);
  inn->UpdateButtons();
  Click(inn->_bonfireButton);
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_EQ(g->CampCharges(), camps + 1);
  EXPECT_EQ(inn->BonfirePrice(), 2 * economy->TAVERN_BONFIRE_COST);
  EXPECT_EQ(spent.size(), 1u);
  inn->OnClicked_Bonfire();
  EXPECT_EQ(g->CampCharges(), camps + 1) << "no gold, no bonfire";
  EventGoldSpent::Unsubcribe(onSpent);
  EventInnUsed::Unsubcribe(onInn);
  Click(town->_leaveButton);

  // A village's inn: the economy's discount, after the charisma blessing's fifth.
  UIGauntletVillagePopup* village = Visit(T::Village);
  ASSERT_TRUE(village && village->_inn);
  UIGauntletInnPopup* villageInn = village->_inn.get();
  const auto less = [](int b, float f) { return b - static_cast<int>(std::nearbyint(f * b)); };
  EXPECT_FLOAT_EQ(villageInn->Discount(), economy->INN_DISCOUNT_PERCENT);
  EXPECT_EQ(villageInn->HealPrice(), less(economy->INN_COST, economy->INN_DISCOUNT_PERCENT));
  g->TeamEffects->Add(BlessingID::Blessing_of_Charisma, 1);
  EXPECT_EQ(villageInn->HealPrice(), less(less(economy->INN_COST, 0.2f), economy->INN_DISCOUNT_PERCENT));
  EXPECT_EQ(villageInn->BonfirePrice(), less(less(economy->TAVERN_BONFIRE_COST, 0.2f), economy->INN_DISCOUNT_PERCENT));
}

// The town's upgrade offer opens the card-upgrade picker on the cards a legendary shard can
// upgrade; Cancel (or Escape) costs nothing; a chosen card is upgraded where it is, the town is
// paid once and its next upgrade costs a step more.
TEST_F(TownTest, TheUpgradeOfferUpgradesTheChosenCardAndIsPaidOnce) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto economy = EconomyAsset::Get();
  std::shared_ptr<ArtifactAsset> amulet = ShippedArtifact("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> heirloom = ShippedArtifact("Artifacts/Emberheart Amulet");
  ASSERT_TRUE(amulet && heirloom && amulet->ActiveCard.get() && amulet->ActiveCard.get()->HasUpgrade());
  amulet->Rarity = Artifact::Rarity::Rare;
  heirloom->Rarity = Artifact::Rarity::Heirloom;
  // The backpack's cards come first in the list, before those the heroes carry.
  g->BackpackArtifacts = {amulet, heirloom};

  UIGauntletVillagePopup* town = Visit(T::Town);
  ASSERT_TRUE(town);
  const int price = town->UpgradePrice();
  EXPECT_EQ(town->_inn->UpgradePrice(), price) << "the inn sells the town's own upgrade";
  g->SetTotalGold(price);
  town->UpdateUpgradeIcons();
  int picked = 0;
  EventHandler<EventCardUpgradePicked> onPicked([&](void*, EventCardUpgradePicked& e) { picked += e.Card != nullptr; });
  EventCardUpgradePicked::Subcribe(onPicked);

  for (bool byKey : {false, true}) {
    Click(town->_upgradeBtn);
    UIShardPicker* picker = town->_shardPicker.get();
    ASSERT_TRUE(picker && picker->gameObject()->activeInHierarchy());
    EXPECT_EQ(picker->Shards(), std::vector<Artifact::Rarity>{Artifact::Rarity::Legendary});
    ASSERT_TRUE(picker->CardPanel()->Shown()) << "a single shard opens the card list at once";
    std::vector<std::shared_ptr<ArtifactAsset>> listed;
    for (const auto& c : picker->CardPanel()->Cards()) listed.push_back(c->ArtifactCard);
    EXPECT_NE(std::find(listed.begin(), listed.end(), amulet), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), heirloom), listed.end()) << "above the shard's rarity";
    if (byKey) town->KeyboardCommand(Cmd::Close_Window);
    else Click(picker->CardPanel()->_cancelBtn);
    Frame();
    EXPECT_FALSE(town->_shardPicker) << (byKey ? "Escape" : "Cancel");
    EXPECT_EQ(Popup(), town) << "the town stays";
    EXPECT_EQ(g->TotalGold(), price);
  }

  Click(town->_upgradeBtn);
  UIShardPicker* picker = town->_shardPicker.get();
  ASSERT_TRUE(picker);
  UICard* card = nullptr;
  for (const auto& c : picker->CardPanel()->Cards())
    if (c->ArtifactCard == amulet) card = c.get();
  ASSERT_TRUE(card);
  ClickUI(card->gameObject());
  ClickUI(picker->CardPanel()->_okBtn->gameObject());
  Frame();
  EXPECT_FALSE(town->_shardPicker);
  EXPECT_EQ(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), amulet), g->BackpackArtifacts.end());
  EXPECT_EQ(g->BackpackArtifacts.back()->name, amulet->ActiveCard.get()->Upgrade()->ToArtifact()->name);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_EQ(town->Inventory()->TavernUpgadeCost, 2 * economy->ABILITY_SHOP_UPGRADE_COST);
  EventCardUpgradePicked::Unsubcribe(onPicked);
}

// A picker of several shards without a town: no Cancel; each shard offers the cards of its rarity
// or lower and every grey card; it ends, unpaid, when its last shard is used.
TEST_F(TownTest, APickerOfSeveralShardsOffersEachShardItsCardsAndEndsUnpaid) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  std::shared_ptr<ArtifactAsset> common = ShippedArtifact("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> epic = ShippedArtifact("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> grey = ShippedArtifact("Artifacts/Emberheart Amulet");
  ASSERT_TRUE(common && epic && grey);
  common->Rarity = Artifact::Rarity::Common;
  epic->Rarity = Artifact::Rarity::Epic;
  grey->Rarity = Artifact::Rarity::Grey;
  g->BackpackArtifacts = {common, epic, grey};
  g->SetTotalGold(500);

  UIShardPicker* picker = UIShardPicker::Open(2, Artifact::Rarity::Rare, nullptr);
  ASSERT_TRUE(picker);
  EXPECT_FALSE(picker->_cancelButton->gameObject()->activeSelf());
  EXPECT_EQ(picker->_titleLbl->text(), engine::Format(Localizer::Get("NiceRewardName_UpgradeXCards"), 2));
  EXPECT_FALSE(picker->CardPanel()->Shown()) << "two shards wait for the player's choice";
  // The heroes' own cards (common ones) are offered too.
  const std::vector<std::shared_ptr<ArtifactAsset>> offered = picker->CardsFor(0);
  auto offers = [&](const std::shared_ptr<ArtifactAsset>& a) {
    return std::find(offered.begin(), offered.end(), a) != offered.end();
  };
  EXPECT_TRUE(offers(common) && offers(grey));
  EXPECT_FALSE(offers(epic));
  engine::Ref<UIShardPicker> open = picker;
  for (int left = 2; left > 0; --left) {
    ASSERT_TRUE(open) << left << " shards left";
    ClickUI(open->ShardView(0));
    ASSERT_TRUE(open->CardPanel()->Shown());
    ClickUI(open->CardPanel()->Cards().front()->gameObject());
    ClickUI(open->CardPanel()->_okBtn->gameObject());
  }
  Frame();
  EXPECT_FALSE(open) << "the last shard used ends the picker";
  EXPECT_EQ(g->TotalGold(), 500);
  EXPECT_NE(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), epic), g->BackpackArtifacts.end())
      << "the epic card was never offered";
}

// The forge's screens from a forge's page: the craft panel lists the catalogue's unlocked
// artifacts but heirlooms as copies at its tier (the catalogue keeps its own), artifacts first and
// abilities on their button; the scrap panel lists the backpack but heirlooms, and a scrap asks
// for the rarity's value plus the tier and takes the artifact out of the backpack only on Yes; an
// upgrade past the table's last tier reports the missing price; leaving destroys the screens.
TEST_F(TownTest, TheForgeScrapsABackpackArtifactAfterAskingAndOnlyBrowsesTheRest) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletVillagePopup* town = Visit(T::Forge);
  ASSERT_TRUE(town);
  ASSERT_EQ(town->ActivePage(), Page::Forge);
  Click(town->_forgeScreensBtn);
  UIGauntletForgePopup* forge = town->_forgeScreens.get();
  ASSERT_TRUE(forge && forge->gameObject()->activeInHierarchy());

  // Craft: copies at the panel's tier, the catalogue untouched.
  auto& catalogue = ArtifactCollection::Instance();
  const auto unlocked = catalogue.All(ArtifactCollection::Source::Unlocked);
  std::map<std::string, Artifact::Tier> tiers;
  for (const auto& a : unlocked) tiers[a->ID] = a->Tier;
  forge->_craft->_tier = Artifact::Tier::Two;
  Click(forge->_craftBtn);
  UIGauntletForgeArtifact* craft = forge->_craft;
  const size_t heirlooms = std::count_if(unlocked.begin(), unlocked.end(),
                                         [](const auto& a) { return a->Rarity == Artifact::Rarity::Heirloom; });
  EXPECT_EQ(craft->_entries.size(), unlocked.size() - heirlooms);
  size_t shown = 0;
  for (const auto& e : craft->_entries) {
    EXPECT_EQ(e->Asset->Tier, Artifact::Tier::Two);
    EXPECT_NE(e->Asset->Rarity, Artifact::Rarity::Heirloom);
    EXPECT_EQ(e->_btnLbl->text(), "Craft");
    EXPECT_EQ(e->Listed, !e->Asset->ActiveCard.get()) << "artifacts first";
    shown += e->gameObject()->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(shown, static_cast<size_t>(UIForgePanel::PAGE_SIZE)) << "a page at a time";
  for (const auto& a : unlocked) EXPECT_EQ(a->Tier, tiers[a->ID]) << "the catalogue's " << a->name << " changed tier";
  craft->OnAbilities_Clicked();
  for (const auto& e : craft->_entries) EXPECT_EQ(e->Listed, static_cast<bool>(e->Asset->ActiveCard.get()));
  // The next page shows the next listed ones.
  ASSERT_GT(craft->Pages(), 1);
  Click(craft->_nextBtn);
  EXPECT_EQ(craft->Page(), 1);
  const int gold = g->TotalGold();
  const size_t backpack = g->BackpackArtifacts.size();
  craft->_entries.front()->OnUse_Clicked();
  EXPECT_EQ(g->TotalGold(), gold);
  EXPECT_EQ(g->BackpackArtifacts.size(), backpack) << "crafting does nothing";

  // Scrap: an epic of tier Two is worth 5; an heirloom is never listed.
  auto epic = std::make_shared<ArtifactAsset>();
  epic->name = "Forge Test Epic";
  epic->ID = "forge-test-epic";
  epic->Rarity = Artifact::Rarity::Epic;
  epic->Tier = Artifact::Tier::Two;
  auto heirloom = std::make_shared<ArtifactAsset>();
  heirloom->name = "Forge Test Heirloom";
  heirloom->ID = "forge-test-heirloom";
  heirloom->Rarity = Artifact::Rarity::Heirloom;
  g->AddArtifactToBackpack(epic, false, {}, false);
  g->AddArtifactToBackpack(heirloom, false, {}, false);
  Click(forge->_scrapBtn);
  EXPECT_FALSE(craft->gameObject()->activeSelf()) << "one panel at a time";
  EXPECT_TRUE(craft->_entries.empty()) << "a hidden panel's entries go";
  UIGauntletForgeScrap* scrap = forge->_scrap;
  UIForgeEntry* entry = nullptr;
  ASSERT_FALSE(scrap->_entries.empty());
  for (const auto& e : scrap->_entries) {
    EXPECT_NE(e->Asset, heirloom);
    if (e->Asset == epic) entry = e.get();
  }
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->_btnLbl->text(), "Scrap");
  entry->OnUse_Clicked();
  ASSERT_TRUE(entry->_messageBox && entry->_messageBox->Shown());
  EXPECT_EQ(entry->_messageBox->Text(), "Destroy " + epic->Localized_Name() + " for 5 scrap?");
  entry->_messageBox->OnNo_Clicked();
  EXPECT_NE(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), epic), g->BackpackArtifacts.end());
  entry->OnUse_Clicked();
  entry->_messageBox->OnYes_Clicked();
  Frame();
  EXPECT_EQ(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), epic), g->BackpackArtifacts.end());
  EXPECT_TRUE(std::none_of(scrap->_entries.begin(), scrap->_entries.end(), [&](const auto& e) {
    return e && e->Asset == epic;
  })) << "the scrapped artifact's entry goes";

  // Upgrade lists nothing; an entry past the table's last tier reports the missing price.
  Click(forge->_upgradeBtn);
  EXPECT_TRUE(forge->_upgrade->_entries.empty());
  auto common = std::make_shared<ArtifactAsset>();
  common->Rarity = Artifact::Rarity::Common;
  common->Tier = Artifact::Tier::Four;
  UIForgeEntry* upgrade = forge->_upgrade->AddEntry(UIForgeEntry::ForgeMode::Upgrade, common);
  upgrade->OnUse_Clicked();
  ASSERT_TRUE(upgrade->_messageBox && upgrade->_messageBox->Shown());
  EXPECT_EQ(upgrade->_messageBox->Text(), "ERROR - Couldn't get cost for Four");
  upgrade->_messageBox->OnClose_Clicked();

  Click(forge->_leaveBtn);
  Frame();
  EXPECT_FALSE(town->_forgeScreens) << "leaving destroys the forge's screens";
}

// The forge's price tables: the next tier's upgrade price, the crafting price at a tier, and -1
// where a table has no entry.
TEST(ForgePrices, UpgradeAndCraftingPricesComeFromTheirTables) {
  using R = Artifact::Rarity;
  using Tier = Artifact::Tier;
  EXPECT_EQ(UIForgeEntry::GetUpgradeCost(R::Common, Tier::One), 7);
  EXPECT_EQ(UIForgeEntry::GetUpgradeCost(R::Legendary, Tier::Three), 14);
  EXPECT_EQ(UIForgeEntry::GetUpgradeCost(R::Common, Tier::Four), -1);
  EXPECT_EQ(UIForgeEntry::GetUpgradeCost(R::Heirloom, Tier::One), -1);
  EXPECT_EQ(UIForgeEntry::GetCraftingCost(R::Rare, Tier::One), 6);
  EXPECT_EQ(UIForgeEntry::GetCraftingCost(R::Epic, Tier::Three), 11);
  EXPECT_EQ(UIForgeEntry::GetCraftingCost(R::Epic, Tier::Zero), -1);
  ArtifactAsset a;
  a.Rarity = R::Legendary;
  a.Tier = Tier::Three;
  EXPECT_EQ(UIForgeEntry::ScrapValue(a), 7);
  a.Rarity = R::Boon;
  EXPECT_EQ(UIForgeEntry::ScrapValue(a), 3) << "a rarity without a base value is worth its tier";
}

class TownScreenTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    display.Open(1280, 720);
  }
  void TearDown() override {
    TownTest::TearDown();
    display.Close();
  }
  void Shot(const std::string& name) { display.Keep("town_" + name); }
  // The texts the last frame drew.
  std::vector<std::string> Faults(UIGauntletVillagePopup* town) const {
    return test_support::FaultsUnder({town->gameObject()});
  }
  test_support::ShotDisplay display;
};

// The names of the objects under root, root's own among them.
std::set<std::string> NamesUnder(const engine::Transform* root) {
  std::set<std::string> names{root->gameObject()->name};
  for (const engine::Transform* c : root->children()) names.merge(NamesUnder(c));
  return names;
}

// What of the menu bar the last frame drew cut by the open popup's edge: a picture or text of the
// bar that a picture of the popup drawn after it covers in part only (a name both use is left out).
std::vector<std::string> BarCutByPopup(const engine::GameObject* bar, const engine::GameObject* popup) {
  const std::set<std::string> popupNames = NamesUnder(popup->transform());
  std::set<std::string> barNames = NamesUnder(bar->transform());
  for (const std::string& n : popupNames) barNames.erase(n);
  const auto& commands = engine::RenderSystem::lastFrame().commands();
  auto drawn = [](const engine::DrawCommand& c, engine::Rect* r) {
    if (c.kind == engine::DrawCommand::Kind::Rect && c.rect.color.a > 0.05f) *r = c.rect.rect;
    else if (c.kind == engine::DrawCommand::Kind::Text && !c.text.text.empty()) *r = c.text.rect;
    else return false;
    return true;
  };
  std::vector<std::string> faults;
  for (size_t i = 0; i < commands.size(); ++i) {
    engine::Rect r;
    if (!barNames.count(commands[i].owner) || !drawn(commands[i], &r)) continue;
    // The part on the screen.
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.xMax(), 1280.0f), y1 = std::min(r.yMax(), 720.0f);
    if (x0 >= x1 || y0 >= y1) continue;
    bool whole = false, cut = false;
    for (size_t j = i + 1; j < commands.size() && !whole; ++j) {
      const engine::DrawCommand& c = commands[j];
      if (c.kind != engine::DrawCommand::Kind::Rect || c.rect.color.a < 0.9f || !popupNames.count(c.owner)) continue;
      const engine::Rect& p = c.rect.rect;
      whole = p.x <= x0 && p.y <= y0 && p.xMax() >= x1 && p.yMax() >= y1;
      cut = cut || (p.x < x1 && x0 < p.xMax() && p.y < y1 && y0 < p.yMax());
    }
    if (cut && !whole) faults.push_back(commands[i].owner + " cut by the popup's edge");
  }
  return faults;
}

TEST_F(TownScreenTest, EveryTextOfTheTownCanBeRead) {
  StartOnMap();
  // The camp and travel buttons show their count badges.
  scene.gauntlet->SetCampCharges(2);
  scene.gauntlet->SetTeleportCharges(2);
  UIGauntletVillagePopup* town = Visit(T::Town);
  ASSERT_TRUE(town);
  Frames(2);
  Shot("inn");
  EXPECT_EQ(Faults(town), std::vector<std::string>{}) << "the inn";
  // The town takes the screen: nothing of the menu bar stands half covered at its edges.
  EXPECT_EQ(BarCutByPopup(scene.gauntlet->MenuBar(), town->gameObject()), std::vector<std::string>{});
  std::set<std::string> drawn = test_support::DrawnStrings();
  for (const char* key : {"Popup_Leave", "Village_Popup_Inn", "Inn_Rest_Title", "Inn_Bonfire_Title", "Inn_Bonfire_Desc",
                          "Inn_Upgrade_Title", "Inn_Upgrade_Desc"})
    EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  for (engine::Text* price :
       {town->_inn->_sleepGoldText, town->_inn->_bonfireGoldText, town->_inn->_upgradeText, town->_inn->_healText})
    EXPECT_TRUE(drawn.count(price->text())) << price->text();

  // The upgrade picker over the town, its card list open.
  scene.gauntlet->SetTotalGold(2000);
  town->UpdateUpgradeIcons();
  town->OnBtnClick_Upgrade();
  ASSERT_TRUE(town->_shardPicker);
  Frames(2);
  Shot("upgrade_picker");
  UICardPicker* list = town->_shardPicker->CardPanel();
  EXPECT_EQ(Faults(town), std::vector<std::string>{}) << "the upgrade picker";
  // The list scrolls sideways: entries past the screen's sides are scrolled out of its view.
  EXPECT_EQ(test_support::ReadabilityFaults(test_support::TextKeys({town->_shardPicker->gameObject()}),
                                            [](const std::string&, const std::string&, const engine::Rect& r) {
                                              return r.x < 0 || r.xMax() > 1280;
                                            }),
            std::vector<std::string>{});
  drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(Localizer::Get("EventReward_UpgradeCard")));
  EXPECT_TRUE(drawn.count(Localizer::Get("Shell_Cancel")));
  EXPECT_FALSE(list->Cards().empty()) << "the starting squad has abilities to upgrade";
  EXPECT_TRUE(drawn.count(list->Cards().front()->_nameLbl->text()));
  town->KeyboardCommand(Cmd::Close_Window);
  Frame();

  // A picker of several shards waits on its shards.
  UIShardPicker* shards = UIShardPicker::Open(3, Artifact::Rarity::None, nullptr);
  ASSERT_TRUE(shards);
  Frames(2);
  Shot("upgrade_shards");
  EXPECT_EQ(test_support::ReadabilityFaults(
                test_support::TextKeys({shards->gameObject()}),
                [](const std::string&, const std::string&, const engine::Rect&) { return false; }),
            std::vector<std::string>{});
  drawn = test_support::DrawnStrings();
  for (const char* key : {"ShardPicker_Hint", "ShardPicker_Shard", "ShardPicker_Done"})
    EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  EXPECT_TRUE(drawn.count(shards->_titleLbl->text()));

  town->KeyboardCommand(Cmd::Tab_Next);
  scene.gauntlet->SetTotalGold(2000);
  town->OnClick_Trainer_BuyCard(0);
  Frames(40);  // the cards grow into place
  // and the bought card's copy has flown to the backpack
  ASSERT_TRUE(Until([&] { return scene.gauntlet->FlightsInAir() == 0; }, 60 * 5));
  Shot("trainer");
  EXPECT_EQ(Faults(town), std::vector<std::string>{}) << "the trainer";
  drawn = test_support::DrawnStrings();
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
  drawn = test_support::DrawnStrings();
  const UIGauntletVillagePopup::ShopPage& forge = town->PageParts(Page::Forge);
  EXPECT_EQ(forge.placed.size(), 4u);
  for (size_t s = 0; s < forge.placed.size(); ++s) {
    EXPECT_TRUE(drawn.count(forge.placed[s]->_nameLbl->text())) << "the name of card " << s;
    if (!forge.slotLabel[s]->text().empty()) {
      EXPECT_TRUE(drawn.count(forge.slotLabel[s]->text())) << "slot " << s;
    }
  }
  EXPECT_TRUE(drawn.count(Localizer::Get("Village_Popup_Sale"))) << "no slot shows its sale";

  // The ability-slot panel over the trainer's page (the shard picker put away), one hero's slots
  // all bought.
  if (auto* picker = engine::GameObject::FindObjectOfType<UIShardPicker>()) picker->OnCancel_Clicked();
  town->PopTrainer();
  Frames(2);
  ASSERT_TRUE(town->_unlockTrainerBtn->gameObject()->activeInHierarchy());
  EXPECT_TRUE(test_support::DrawnStrings().count(Localizer::Get("Village_Popup_UnlockSlots")));
  town->OpenUnlockTrainer();
  auto* slots = town->_unlockTrainer->GetComponent<UIGauntletTrainer>();
  HeroVisual* first = scene.gauntlet->AllyHeroes().front();
  for (int i = 0; i < 3; ++i) scene.gauntlet->UnlockNextSlot(first);
  slots->Refresh();
  Frames(2);
  Shot("trainer_slots");
  // The panel's own texts: the page it covers is out of sight.
  EXPECT_EQ(test_support::FaultsUnder({town->_unlockTrainer}), std::vector<std::string>{}) << "the slot panel";
  drawn = test_support::DrawnStrings();
  for (const char* key : {"Trainer_UnlockSlots_Title", "Trainer_UnlockSlots_Text", "Fully Unlocked", "Popup_Back"})
    EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(drawn.count(slots->_names[i]->text())) << "the name of hero " << i;
    EXPECT_TRUE(drawn.count(slots->_labels[i]->text())) << "the price of hero " << i;
  }
  slots->OnBack_Clicked();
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
    return d.fontSize() < UICard::DESCRIPTION_SIZE ? 1000 - d.fontSize() : d.preferredHeight();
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
  here->ShopUnlocked = true;  // found on an earlier visit: the queue opens the shop
  auto stock = here->Inventory();
  for (int s = 0; s < 4; ++s) stock->AddTrainer(sold[static_cast<size_t>(s)].second.get(), s == 0, false);
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(run.popups->Queue(T::Trainer, nullptr, here));
  ASSERT_TRUE(town);
  Frames(40);  // the popup and its cards grow into place
  Shot("trainer_longest");
  EXPECT_EQ(Faults(town), std::vector<std::string>{});
  std::set<std::string> drawn = test_support::DrawnStrings();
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
  display.Keep("reward_screen_pick_longest");
  EXPECT_EQ(test_support::FaultsUnder({pick->gameObject()}), std::vector<std::string>{});
  drawn = test_support::DrawnStrings();
  ASSERT_EQ(pick->Entries().size(), 3u);
  for (const auto& entry : pick->Entries())
    if (auto* card = dynamic_cast<UICard*>(entry.get())) {
      EXPECT_TRUE(drawn.count(card->_descLbl->text()));
    }
  EXPECT_EQ(outOfBox(), std::vector<std::string>{});
}

TEST_F(TownScreenTest, EveryTextOfTheForgeScreensCanBeRead) {
  StartOnMap();
  UIGauntletVillagePopup* town = Visit(T::Forge);
  ASSERT_TRUE(town);
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::Unlocked))
    if (a->Rarity == Artifact::Rarity::Epic && !a->ActiveCard.get()) {
      scene.gauntlet->AddArtifactToBackpack(ArtifactCollection::Instantiate(*a), false, {}, false);
      break;
    }
  UIGauntletForgePopup* forge = town->OpenForgeScreens();
  forge->OnCraft_Clicked();
  Frames(5);
  Shot("forge_craft");
  // The frame's and the entries' own texts; the artifact cards are the card widget's.
  std::vector<engine::GameObject*> own{forge->_craftBtn->gameObject(),        forge->_scrapBtn->gameObject(),
                                       forge->_upgradeBtn->gameObject(),      forge->_leaveBtn->gameObject(),
                                       forge->_craft->_pageLbl->gameObject(), forge->_craft->_backBtn->gameObject()};
  for (const auto& e : forge->_craft->_entries)
    if (e->gameObject()->activeSelf()) own.push_back(e->_btn->gameObject());
  EXPECT_EQ(test_support::FaultsUnder(own), std::vector<std::string>{});
  forge->_craft->OnAbilities_Clicked();
  Frames(5);
  Shot("forge_craft_abilities");
  EXPECT_EQ(test_support::FaultsUnder({forge->gameObject()}), std::vector<std::string>{});
  forge->OnScrap_Clicked();
  ASSERT_FALSE(forge->_scrap->_entries.empty());
  UIForgeEntry* entry = forge->_scrap->_entries.front().get();
  entry->OnUse_Clicked();
  Frames(5);
  Shot("forge_scrap_question");
  EXPECT_EQ(test_support::FaultsUnder({entry->_messageBox->gameObject()}), std::vector<std::string>{});
}

}  // namespace
}  // namespace town_test
