// The menu bar's hero panels in a real run: on the map the three compact panels follow the squad,
// each with its row of item icons (the hero's passive, its heirloom, then its plain items); a
// press on a panel opens the backpack on that hero; a battle switches the bar to its battle bar,
// the panels to their piles. Both bars at 1280 x 720 are kept as screenshots and read for their
// texts, and their panels stand clear of one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "campaign/world_map_support.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
#include "support/screen_readability.h"
#include "support/shot_sizes.h"
#include "ui/battle/artifact_preview.h"
#include "ui/battle/battle_overlays.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/spirit_card.h"
#include "ui/widgets/hero_panels.h"
#include "ui/widgets/item_details.h"

namespace {

using T = GauntletNodeType;

// Where a screen object stands, in the canvas's pixels.
engine::Rect ScreenRect(engine::GameObject* go) {
  auto c = engine::RectTransform::Of(go)->GetWorldCorners();
  const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
  const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Every pair of the named rectangles that overlaps.
std::vector<std::string> Overlaps(const std::vector<std::pair<std::string, engine::GameObject*>>& boxes) {
  std::vector<std::string> out;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].second && boxes[j].second && boxes[i].second->activeInHierarchy() &&
          boxes[j].second->activeInHierarchy() && Overlap(ScreenRect(boxes[i].second), ScreenRect(boxes[j].second)))
        out.push_back(boxes[i].first + " over " + boxes[j].first);
  return out;
}

class MenuBarPanelsTest : public world_map_support::RunSceneFixture {
 protected:
  void StartOnMap() {
    shots.Open(1280, 720);
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
    bar = UIGauntletMenuBar::Instance();
    ASSERT_TRUE(bar);
  }
  // The panels with their rows, and the bar's other boxes on the screen.
  std::vector<std::pair<std::string, engine::GameObject*>> Boxes(bool battle) const {
    std::vector<std::pair<std::string, engine::GameObject*>> boxes;
    for (int i = 0; i < 3; ++i) {
      boxes.push_back({"hero panel " + std::to_string(i + 1), bar->HeroMini(i)->gameObject()});
      boxes.push_back({"item row " + std::to_string(i + 1), bar->_artifactRows[i]});
    }
    if (battle) {
      boxes.push_back({"battle bar", bar->_topBarBattle});
      boxes.push_back({"End Turn", bar->_endTurn});
      boxes.push_back({"battle log", bar->_battleLogBtn});
    } else {
      boxes.push_back({"exploration bar", bar->_topBarExploration});
    }
    return boxes;
  }
  test_support::ShotDisplay shots;
  UIGauntletMenuBar* bar = nullptr;
};

TEST_F(MenuBarPanelsTest, TheMapShowsTheSquadsPanelsAndABattleSwitchesThemToThePiles) {
  StartOnMap();
  // Each panel shows its squad hero: name, health, and the item row with the hero's passive first.
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    HeroVisual* hero = scene.local.hero[i];
    UIGauntletHeroMini* mini = bar->HeroMini(i);
    ASSERT_TRUE(hero && mini);
    EXPECT_TRUE(mini->gameObject()->activeInHierarchy());
    EXPECT_EQ(mini->Hero(), hero);
    EXPECT_EQ(mini->_heroName->text(), hero->heroAsset->Localized_Name());
    EXPECT_EQ(mini->_healthText->text(), std::to_string(hero->Health()));
    EXPECT_TRUE(bar->_artifactRows[i]->activeInHierarchy());
    ASSERT_FALSE(hero->heroAsset->Passives.empty());
    UIGauntletArtifactMini* first = bar->HeroArtifacts(i)[0].get();
    EXPECT_EQ(first->Card(), hero->heroAsset->Passives.front().Card.get());
    EXPECT_TRUE(first->gameObject()->activeInHierarchy()) << "a filled icon shows on the map";
    EXPECT_EQ(bar->GetHeroPortraitMini(hero->heroAsset.get()), mini);
    expected.push_back(mini->_heroName->text());
  }
  Frames(2);
  shots.Keep("menu_bar_map_1280x720");
  const std::set<std::string> drawn = test_support::DrawnStrings();
  for (const std::string& text : expected) EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;
  EXPECT_EQ(test_support::FaultsUnder({bar->gameObject()}), std::vector<std::string>{});
  EXPECT_EQ(Overlaps(Boxes(false)), std::vector<std::string>{});

  // A press on the second panel opens the backpack on the second hero.
  UIGauntletBackpack* backpack =
      scene.gauntlet->Backpack() ? scene.gauntlet->Backpack()->GetComponent<UIGauntletBackpack>() : nullptr;
  ASSERT_TRUE(backpack);
  ASSERT_FALSE(backpack->Shown());
  ClickUI(bar->HeroMini(1)->gameObject());
  EXPECT_TRUE(backpack->Shown());
  EXPECT_EQ(backpack->HeroNum(), 2);
  backpack->gameObject()->SetActive(false);
  Frame();

  // A battle: the battle bar replaces the exploration bar and the panels show their piles.
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return n->NodeType() == T::Monster; });
  ASSERT_TRUE(target) << "no reachable battle beside the start";
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == T::Monster; }, 120));
  auto* popup = dynamic_cast<UIGauntletBattlePopup*>(Popup());
  ASSERT_TRUE(popup);
  popup->OnFight_Clicked();
  ASSERT_TRUE(Until([&] { return scene.gauntlet->PlayerTurn && scene.gauntlet->PlayerReady; }, 60 * 20));
  EXPECT_TRUE(bar->BattleBarShown());
  EXPECT_FALSE(bar->ExplorationBarShown());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    UIGauntletHeroMini* mini = bar->HeroMini(i);
    HeroVisual* hero = mini->Hero();
    ASSERT_TRUE(hero && hero->heroDeck);
    EXPECT_TRUE(mini->_drawDiscardPile->activeInHierarchy());
    EXPECT_FALSE(mini->_healthBar->activeInHierarchy());
    EXPECT_EQ(mini->_drawPileText->text(), std::to_string(hero->heroDeck->DrawPileSize()));
    EXPECT_EQ(mini->_discardPileText->text(), std::to_string(hero->heroDeck->DiscardPileSize()));
    EXPECT_TRUE(bar->HeroArtifacts(i)[0]->gameObject()->activeInHierarchy()) << "the rows stay in battle";
  }
  // The turn's banner stands over the panels for its moment: the shot is taken once it has gone.
  UIGauntletTurnOverlay* banner = UIGauntletTurnOverlay::Instance();
  ASSERT_TRUE(banner);
  Until([&] { return banner->Shown(); }, 60 * 2);  // the party's turn is announced as it begins
  ASSERT_TRUE(Until([&] { return !banner->Shown(); }, 60 * 5));
  Frames(2);
  shots.Keep("menu_bar_battle_1280x720");
  const std::set<std::string> battleDrawn = test_support::DrawnStrings();
  for (const char* key : {"MenuBar_DrawPile", "MenuBar_DiscardPile"})
    EXPECT_TRUE(battleDrawn.count(Localizer::Get(key))) << "not drawn: " << key;
  EXPECT_TRUE(battleDrawn.count(bar->_objectiveRemainingText->text()));
  EXPECT_EQ(test_support::FaultsUnder({bar->gameObject()}), std::vector<std::string>{});
  EXPECT_EQ(Overlaps(Boxes(true)), std::vector<std::string>{});
  // The backpack is the map's: a panel pressed in battle opens nothing.
  bar->OnPortrait_Clicked(1);
  EXPECT_FALSE(backpack->Shown());
}

// The item row of a hero: the passive, the heirloom at icon 1, then the plain items (each one
// logged), never an ability or a boon; without an heirloom the plain items start at icon 1. A
// boon shown on the hero's panel goes to its stats, and the panels' boons clear before a battle. A
// slot without a real hero shows no panel.
TEST_F(MenuBarPanelsTest, AnItemRowHoldsThePassiveTheHeirloomAndThePlainItems) {
  StartOnMap();
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_TRUE(hero && hero->heroDeck);
  auto item = [](const std::string& name, Artifact::Rarity rarity) {
    auto a = std::make_shared<ArtifactAsset>();
    a->name = name;
    a->Rarity = rarity;
    return a;
  };
  auto plain1 = item("Plain One", Artifact::Rarity::Common), plain2 = item("Plain Two", Artifact::Rarity::Rare);
  auto heirloom = item("Old Ring", Artifact::Rarity::Heirloom), boon = item("A Boon", Artifact::Rarity::Boon);
  auto ability = item("An Ability", Artifact::Rarity::Common);
  ability->ActiveCard = hero->heroAsset->Passives.front().Card;
  const auto rowItems = [&] {
    std::vector<std::string> out;
    for (const auto& icon : bar->HeroArtifacts(0))
      if (icon->gameObject()->activeSelf())
        out.push_back(icon->Artifact() ? icon->Artifact()->name : icon->Card() ? "passive" : "?");
    return out;
  };
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<ArtifactAsset>> items;
    std::vector<std::string> row;
  } cases[] = {
      {"with an heirloom",
       {plain1, boon, heirloom, ability, plain2},
       {"passive", "Old Ring", "Plain One", "Plain Two"}},
      {"without an heirloom", {boon, plain2}, {"passive", "Plain Two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = hero->heroDeck->Artifacts();
    for (const auto& a : c.items) hero->heroDeck->AddArtifact(a, -1);
    const int logged = Logged(engine::LogType::Log, "Loading Artifacts for Hero 1 - Plain Two");
    bar->UpdateHeroMiniPortraits(true);
    std::vector<std::string> row = rowItems();
    // The hero's own items (the squad's start may give some) come after the passive and heirloom.
    std::vector<std::string> shown;
    for (const std::string& name : row)
      if (name == "passive" || name == "Old Ring" || name.rfind("Plain", 0) == 0) shown.push_back(name);
    EXPECT_EQ(shown, c.row);
    EXPECT_EQ(Logged(engine::LogType::Log, "Loading Artifacts for Hero 1 - Plain Two"), logged + 1);
    for (const auto& a : c.items) hero->heroDeck->RemoveArtifact(a);
    ASSERT_EQ(hero->heroDeck->Artifacts().size(), before.size());
  }

  // A boon on the hero's panel shows in its stats until the next battle clears them.
  hero->heroDeck->AddArtifact(boon, -1);
  UIGauntletHeroStats* stats = bar->HeroMini(0)->Stats();
  ASSERT_TRUE(stats);
  bar->ShowBoon(hero, boon.get(), true);
  ASSERT_EQ(stats->Displays().size(), 1u);
  EXPECT_EQ(stats->Displays()[0]->Artifact, boon);
  bar->ResetHeroMiniShardFragments();
  EXPECT_TRUE(stats->Displays().empty());
  hero->heroDeck->RemoveArtifact(boon);

  // A squad slot whose hero is of no use to the squad shows neither its panel nor its row.
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  ASSERT_TRUE(team && team->Slot(2) && team->Slot(2)->Asset);
  const HeroType type = team->Slot(2)->Asset->Type;
  team->Slot(2)->Asset->Type = HeroType::DoNotUse;
  bar->UpdateHeroMiniPortraits(true);
  bar->ToggleHeroArtifactIcons(true);
  EXPECT_FALSE(bar->HeroMini(2)->gameObject()->activeSelf());
  EXPECT_FALSE(bar->_artifactRows[2]->activeSelf());
  EXPECT_TRUE(bar->HeroMini(1)->gameObject()->activeSelf());
  team->Slot(2)->Asset->Type = type;
  bar->UpdateHeroMiniPortraits(true);
  bar->ToggleHeroArtifactIcons(true);
  EXPECT_TRUE(bar->HeroMini(2)->gameObject()->activeSelf());
  EXPECT_TRUE(bar->_artifactRows[2]->activeSelf());
}

// An item icon of a hero's row previews its item while the pointer rests on it: the run's artifact
// card beside the icon, clear of the column (a passive as its passive card); leaving the icon hides
// it. When the item (or the passive) fires in battle the icon flashes, unless its row is hidden.
TEST_F(MenuBarPanelsTest, AnItemIconPreviewsItsItemBesideItAndFlashesWhenItFires) {
  StartOnMap();
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_TRUE(hero && hero->heroDeck);
  std::shared_ptr<ArtifactAsset> plain;
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All))
    if (a && !a->ActiveCard.get() && a->Rarity == Artifact::Rarity::Rare && !a->InjuryCard) {
      plain = a->Clone();
      break;
    }
  ASSERT_TRUE(plain) << "the content has no plain rare artifact";
  hero->heroDeck->AddArtifact(plain, -1);
  bar->UpdateHeroMiniPortraits(true);
  Frame();
  UIGauntletArtifactMini *item = nullptr, *passive = bar->HeroArtifacts(0)[0].get();
  for (const auto& icon : bar->HeroArtifacts(0))
    if (icon->Artifact() == plain) item = icon.get();
  ASSERT_TRUE(item && item->gameObject()->activeInHierarchy());
  ASSERT_TRUE(passive && passive->Card());
  UIGauntletArtifactPreview* preview = UIGauntletArtifactPreview::OfRun();
  ASSERT_TRUE(preview);

  HoverUI(item->gameObject());
  ASSERT_TRUE(preview->Shown()) << "resting on the icon shows nothing";
  EXPECT_EQ(preview->_card->ArtifactCard, plain);
  EXPECT_TRUE(item->PreviewShowing());
  EXPECT_GT(ScreenRect(preview->_card->gameObject()).x, ScreenRect(bar->HeroMini(0)->gameObject()).xMax())
      << "the card stands over the hero panels' column";
  EXPECT_EQ(test_support::LookAtEachSize("menu_bar_item_preview", {preview->gameObject()}, [&](int n) { Frames(n); }),
            std::vector<std::string>{});
  engine::ScriptedInput::Move({640, 360});
  Frames(2);
  EXPECT_FALSE(preview->Shown()) << "the preview stays after the pointer left";
  HoverUI(passive->gameObject());
  ASSERT_TRUE(preview->Shown());
  EXPECT_EQ(preview->_card->Card, passive->Card());
  engine::ScriptedInput::Move({640, 360});
  Frames(2);

  // The flashes: the item's, the passive's, none for another item or with the row hidden.
  ASSERT_TRUE(item->_artifactFX && passive->_artifactFX);
  auto other = plain->Clone();
  EventArtifactTriggered::Trigger(this, EventArtifactTriggered(other.get(), hero));
  EXPECT_EQ(item->_artifactFX->Plays(), 0) << "another copy's firing flashes this icon";
  EventArtifactTriggered::Trigger(this, EventArtifactTriggered(plain.get(), hero));
  EXPECT_EQ(item->_artifactFX->Plays(), 1);
  EventPassiveTriggered::Trigger(this, EventPassiveTriggered(passive->Card().get(), hero));
  EXPECT_EQ(passive->_artifactFX->Plays(), 1);
  bar->_artifactRows[0]->SetActive(false);
  EventArtifactTriggered::Trigger(this, EventArtifactTriggered(plain.get(), hero));
  EXPECT_EQ(item->_artifactFX->Plays(), 1) << "a hidden row's icon flashed";
  bar->_artifactRows[0]->SetActive(true);
  hero->heroDeck->RemoveArtifact(plain);
}

}  // namespace
