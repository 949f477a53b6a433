// The chest panels on the front end's screen stack: a chest opens as a pushed window named and
// titled after it, each opening starts an empty loot list, the loot lines show artifacts, wild
// fragments and currencies, Back pops the window; the opened Ram Chest is kept as a screenshot
// (screenshots/loot_panel_ram_chest_1280x720.png) and checked for texts a player could not read.

#include "ui/map/loot_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/home_screen_fixture.h"
#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localization_components.h"
#include "foundation/localization/localizer.h"
#include "persistence/profiles.h"
#include "support/screen_readability.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/ui_controller.h"
#include "ui/start_up.h"

namespace loot_panels_test {
namespace {

using Rarity = Artifact::Rarity;

class LootPanelsTest : public first_battle_support::HomeScreenFixture {
 protected:
  void SetUp() override {
    HomeScreenFixture::SetUp();
    display.Open(1280, 720);
    ASSERT_TRUE(BootToHome()) << "the game never reached the home screen";
    controller = UIController::Instance();
    panel = UILootPanel::Create(controller->_contentHolder);
  }
  static engine::Button* ButtonNamed(engine::GameObject* root, const std::string& name) {
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true))
      if (b->gameObject()->name == name) return b;
    return nullptr;
  }

  UIController* controller = nullptr;
  UILootPanel* panel = nullptr;
};

// Each chest button pushes its own window with the back button, named "Opening <type>" and titled
// from "Opening a <chest>"; a fresh opening has no loot; Back pops it again.
TEST_F(LootPanelsTest, EachChestOpensAsAPushedWindowNamedAndTitledAfterIt) {
  struct Case {
    const char* button;
    ChestTypes type;
    const char* window;
    const char* key;
  };
  const Case cases[] = {
      {"WinnersChestButton", ChestTypes::WinnersChest, "Opening WinnersChest", "Opening a Winners Chest"},
      {"RamChestButton", ChestTypes::RamChest, "Opening RamChest", "Opening a Ram Chest"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const size_t depth = controller->activeWindows.size();
    ClickUI(ButtonNamed(panel->gameObject(), c.button)->gameObject());
    ASSERT_EQ(controller->activeWindows.size(), depth + 1);
    const UIController::ContentItem& top = controller->activeWindows.back();
    EXPECT_EQ(top.Name, c.window);
    EXPECT_TRUE(top.ShowBackBtn);
    EXPECT_FALSE(top.FullScreen);
    auto* open = top.Window->GetComponent<UIOpenLootPanel>();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Reward(), c.type);
    EXPECT_EQ(open->_titleLbl->text(), Localizer::Get(c.key));
    EXPECT_TRUE(open->_titleLbl->gameObject()->activeSelf());
    EXPECT_FALSE(open->_contents->activeSelf());
    EXPECT_TRUE(open->LootItems().empty());
    EXPECT_TRUE(controller->BackButtonShown());
    open->OnClicked_Back();
    Frame();
    EXPECT_EQ(controller->activeWindows.size(), depth);
  }
  EXPECT_EQ(Localizer::Get("Opening a Ram Chest"), "Opening a Ram Chest");

  // Showing a panel again starts its list afresh.
  UIOpenLootPanel* open = panel->OpenChest(ChestTypes::RamChest);
  open->AddCurrency(5, false);
  open->Show(ChestTypes::RamChest, panel);
  Frame();
  EXPECT_TRUE(open->LootItems().empty());
  EXPECT_EQ(open->_lootRoot->childCount(), 0);
  open->OnClicked_Back();
}

// The lines of an opened Ram Chest: wild fragments by rarity, coins and Torvela, and artifacts
// (the school's icon only for an ability of a school); the chest's own calls raise the event and
// play the reveal.
TEST_F(LootPanelsTest, TheLootLinesShowFragmentsCurrenciesAndArtifacts) {
  UIOpenLootPanel* open = panel->OpenChest(ChestTypes::RamChest);
  ASSERT_TRUE(open);
  struct Frag {
    int count;
    Rarity rarity;
    const char* label;
  };
  const Frag frags[] = {{3, Rarity::Common, "Common\nWild Fragments"}, {2, Rarity::Epic, "Epic\nWild Fragments"}};
  for (const Frag& f : frags) {
    UILootItem* line = open->AddWildFrags(f.count, f.rarity);
    EXPECT_EQ(line->_wildFragLbl->text(), f.label);
    EXPECT_EQ(line->_countLbl->text(), "x" + std::to_string(f.count));
    EXPECT_TRUE(line->_wildFrag->activeSelf());
    EXPECT_FALSE(line->_artifact->gameObject()->activeSelf());
    EXPECT_EQ(line->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  }
  UILootItem* epic = open->LootItems()[1].get();
  const engine::Color epicLook = epic->_wildFragImg->color();
  epic->LoadWildFragment(4, Rarity::Heirloom);
  EXPECT_EQ(epic->_wildFragImg->color(), epicLook) << "a rarity without a fragment keeps the picture";
  EXPECT_EQ(epic->_wildFragLbl->text(), "Heirloom\nWild Fragments");
  epic->LoadWildFragment(2, Rarity::Epic);
  UILootItem* coins = open->AddCurrency(250, false);
  UILootItem* premium = open->AddCurrency(40, true);
  EXPECT_EQ(coins->_countLbl->text(), "250");
  EXPECT_EQ(coins->_wildFragLbl->text(), "Coins");
  EXPECT_EQ(premium->_wildFragLbl->text(), "Torvela");
  EXPECT_NE(coins->_wildFragImg->sprite() + std::to_string(coins->_wildFragImg->color().b),
            premium->_wildFragImg->sprite() + std::to_string(premium->_wildFragImg->color().b))
      << "each currency has its own picture";
  EXPECT_EQ(open->LootItems().size(), 4u);

  auto ability = engine::Resources::Load<ArtifactAsset>("Artifacts/Cinder Lash");
  auto passive = engine::Resources::Load<ArtifactAsset>("Artifacts/Adept Vestment");
  ASSERT_TRUE(ability && passive);
  ASSERT_TRUE(ability->ActiveCard.get() && ability->ActiveCard.get()->comboType != ComboType::None);
  ASSERT_FALSE(passive->ActiveCard.get());
  UILootItem* line = open->AddCurrency(1, false);
  line->LoadArtifact(ability, 2);
  EXPECT_EQ(line->_countLbl->text(), "x2");
  EXPECT_TRUE(line->_artifact->gameObject()->activeSelf());
  EXPECT_FALSE(line->_wildFrag->activeSelf());
  EXPECT_EQ(line->_artifact->_name1->text(), ability->Localized_Name());
  EXPECT_EQ(line->_artifact->_name2->text(), ability->Localized_Name());
  EXPECT_EQ(line->_artifact->_description->text(), ability->GetDescription(true, false));
  EXPECT_EQ(line->_artifact->_tierLbl->text(), std::to_string(static_cast<int>(ability->Tier)));
  EXPECT_TRUE(line->_artifact->_elementalIcon->gameObject()->activeSelf());
  line->LoadArtifact(passive, 1);
  EXPECT_FALSE(line->_artifact->_elementalIcon->gameObject()->activeSelf()) << "a passive has no school";
  line->LoadArtifact(nullptr, 9);
  EXPECT_EQ(line->_countLbl->text(), "x1") << "no artifact changes nothing";

  Frames(2);
  display.Keep("loot_panel_ram_chest_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({open->gameObject()}), std::vector<std::string>{});

  std::vector<ChestTypes> opened;
  EventChestOpened::Handler onOpened([&](void*, EventChestOpened& e) { opened.push_back(e.Type); });
  EventChestOpened::Subcribe(onOpened);
  panel->ChestOpened(ChestTypes::RamChest);
  EventChestOpened::Unsubcribe(onOpened);
  EXPECT_EQ(opened, std::vector<ChestTypes>{ChestTypes::RamChest});
  open->OnClicked_Back();
  Frame();
  ClickUI(ButtonNamed(panel->gameObject(), "GiveLootButton")->gameObject());
  int reveals = 0;
  for (const auto& v : engine::Audio::Voices()) reveals += v.path == UILootPanel::REVEAL_SOUND;
  EXPECT_EQ(reveals, 1);
}

}  // namespace
}  // namespace loot_panels_test
