// The provinces' information windows on the run scene's world-map view: the start choice opens a
// province's window with its travel button, which starts the run there, and its back button
// brings the choice back; once the run is in a province the map button opens that province's
// window to read only, and its back button (or Escape) closes the view. The list tabs page by the
// arrows and by the held page slider. At 1280 x 720 every tab can be read
// (screenshots/province_popup_*.png in the build folder under SDL's dummy video driver).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "campaign/world_map_support.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "persistence/hero_collection.h"
#include "support/screen_readability.h"
#include "ui/map/battle_modifier_bar.h"
#include "ui/map/menu_bar.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/province_popup.h"

namespace province_popup_test {
namespace {

using P = ::Province;

class ProvincePopupTest : public world_map_support::RunSceneFixture {
 protected:
  UIGauntletProvincePopup* Page(P p) const {
    return dynamic_cast<UIGauntletProvincePopup*>(run.world->ProvincePopup(p));
  }
  static bool Visible(engine::Selectable* b) { return b->gameObject()->activeInHierarchy(); }
  // The page label of the window, as the player reads it.
  static std::string PageLabel(int page, int pages) {
    return Localizer::Get("Page") + " " + std::to_string(page) + "/" + std::to_string(pages);
  }
  // The start choice takes Vaviru, the welcome panel is closed, and the menu bar's map button opens
  // the province's window, as a player does it; false when the map never took input again.
  bool StartAtVaviruAndOpenTheMap() {
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    if (!Until([&] { return run.world->MapInteractionON && !Popup(); })) return false;
    UIGauntletMenuBar::Instance()->OnMap_Clicked();
    return true;
  }
};

using ProvincePopupScreenTest = world_map_support::WithShotDisplay<ProvincePopupTest>;

// The names of the objects under root, root's own among them.
std::set<std::string> NamesUnder(const engine::Transform* root) {
  std::set<std::string> names;
  std::vector<const engine::Transform*> open{root};
  while (!open.empty()) {
    const engine::Transform* t = open.back();
    open.pop_back();
    names.insert(t->gameObject()->name);
    for (const engine::Transform* c : t->children()) open.push_back(c);
  }
  return names;
}

// What of the run's modifier bar the last frame drew over the open window: the bar's pictures and
// texts drawn after the window's own and lying on it (a name both of them use is left out).
std::vector<std::string> BarOverWindow(const engine::GameObject* window, const UIGauntletBattleModifierManager* bar) {
  std::set<std::string> barNames = NamesUnder(bar->transform());
  for (const std::string& n : NamesUnder(window->transform())) barNames.erase(n);
  std::vector<std::string> faults;
  const auto& commands = engine::RenderSystem::lastFrame().commands();
  auto it = std::find_if(commands.begin(), commands.end(), [&](const engine::DrawCommand& c) {
    return c.kind == engine::DrawCommand::Kind::Rect && c.owner == window->name;
  });
  if (it == commands.end()) return {"the window was not drawn"};
  const engine::Rect win = it->rect.rect;
  for (++it; it != commands.end(); ++it) {
    const bool rect = it->kind == engine::DrawCommand::Kind::Rect && it->rect.color.a > 0.05f;
    const bool text = it->kind == engine::DrawCommand::Kind::Text && !it->text.text.empty();
    if (!(rect || text) || !barNames.count(it->owner)) continue;
    const engine::Rect& r = rect ? it->rect.rect : it->text.rect;
    if (test_support::LinesOverlap(r, win)) faults.push_back(it->owner + " over the window");
  }
  return faults;
}

// The start choice opens the window with its travel button; back brings the choice again; the
// travel button starts the run there. In the run the map button opens the province's window
// without travel buttons, and its back button closes the view.
TEST_F(ProvincePopupTest, TheWorldMapOpensTheWindowAndItsButtonsTravelOrClose) {
  BuildRun();
  ASSERT_TRUE(run.world->ViewOpen) << "a new run opens on the start choice";
  run.world->OnClick_MapUzir(true);
  Frame();
  UIGauntletProvincePopup* uzir = Page(P::Uzir);
  ASSERT_TRUE(uzir && uzir->Shown());
  EXPECT_EQ(run.world->PageShown(), P::Uzir);
  EXPECT_TRUE(uzir->_lorePage->activeInHierarchy());
  EXPECT_TRUE(Visible(uzir->_travelBtn) && Visible(uzir->_closeWorldMapButton));
  run.world->OnClick_MapVaviru(true);
  EXPECT_FALSE(uzir->Shown()) << "one window at a time";
  EXPECT_EQ(run.world->PageShown(), P::Vaviru);

  ClickUI(Page(P::Vaviru)->_backBtn->gameObject());
  Frame();
  EXPECT_TRUE(run.world->ViewOpen) << "before the first province the choice shows again";
  EXPECT_EQ(run.world->PageShown(), P::None);
  EXPECT_FALSE(Page(P::Vaviru)->TravelShown());

  run.world->OnClick_MapUzir(true);
  ClickUI(uzir->_travelBtn->gameObject());
  ASSERT_TRUE(Current() && Current()->Province);
  EXPECT_EQ(Current()->Province->Map(), P::Uzir);
  EXPECT_FALSE(run.world->ViewOpen);
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));

  UIGauntletMenuBar::Instance()->OnMap_Clicked();
  Frame();
  ASSERT_TRUE(uzir->Shown());
  EXPECT_FALSE(uzir->TravelShown());
  EXPECT_FALSE(Visible(uzir->_closeWorldMapButton));
  uzir->OnClick_Heroes();
  UIGauntletMenuBar::Instance()->OnMap_Clicked();
  UIGauntletMenuBar::Instance()->OnMap_Clicked();
  EXPECT_TRUE(uzir->_lorePage->activeInHierarchy()) << "the window opens on its lore";
  ClickUI(uzir->_backBtn->gameObject());
  EXPECT_FALSE(run.world->ViewOpen) << "in the run the back button closes the view";
  EXPECT_FALSE(scene.gauntlet->MapIsOpen);
}

// The tabs light their own border and show their own page; the list tabs show their paging. The lists hold the
// province's entries only: no corrupted monster, no artifact that stands for an ability card, in difficulty and rarity
// order.
TEST_F(ProvincePopupTest, TheTabsShowTheirPageAndTheProvincesOwnLists) {
  BuildRun();
  UIGauntletProvincePopup* p = Page(P::Vaviru);
  ASSERT_TRUE(p);
  run.world->OnClick_MapVaviru(true);
  struct Tab {
    void (UIGauntletProvincePopup::*click)();
    engine::GameObject* UIGauntletProvincePopup::*border;
    engine::GameObject* UIGauntletProvincePopup::*page;
    bool arrows;
  };
  using U = UIGauntletProvincePopup;
  const Tab tabs[] = {
      {&U::OnClick_Lore, &U::_borderLore, &U::_lorePage, false},
      {&U::OnClick_Boss, &U::_borderBoss, &U::_bossPage, false},
      {&U::OnClick_Artifacts, &U::_borderArtifacts, &U::_artifactPage, true},
      {&U::OnClick_Beastiary, &U::_borderBeastiary, &U::_beastiaryPage, true},
      {&U::OnClick_Heroes, &U::_borderHeroes, &U::_heroesPage, true},
      {&U::ShowDifficulty, &U::_borderDifficulty, nullptr, false},
  };
  for (const Tab& t : tabs) {
    (p->*t.click)();
    for (const Tab& other : tabs) {
      EXPECT_EQ((p->*other.border)->activeSelf(), &other == &t);
      if (other.page) {
        EXPECT_EQ((p->*other.page)->activeSelf(), &other == &t);
      }
    }
    EXPECT_EQ(p->_arrowGroup->activeSelf(), t.arrows);
  }

  const auto monsters = U::ProvinceMonsters(P::Vaviru);
  ASSERT_FALSE(monsters.empty());
  for (size_t i = 0; i < monsters.size(); ++i) {
    EXPECT_EQ(monsters[i]->Province, P::Vaviru);
    EXPECT_FALSE(monsters[i]->IsCorruptedHero);
    if (i) {
      EXPECT_LE(monsters[i - 1]->HeroDifficulty, monsters[i]->HeroDifficulty);
    }
  }
  const auto artifacts = U::ProvinceArtifacts(P::Vaviru);
  for (size_t i = 0; i < artifacts.size(); ++i) {
    EXPECT_EQ(artifacts[i]->Province, P::Vaviru);
    EXPECT_FALSE(artifacts[i]->ActiveCard.get());
    if (i) {
      EXPECT_LE(artifacts[i - 1]->Rarity, artifacts[i]->Rarity);
    }
  }
  for (const auto& h : U::ProvinceHeroes(P::Vaviru)) EXPECT_EQ(h->Province, P::Vaviru);
  p->OnClick_Beastiary();
  EXPECT_EQ(p->Tiles().size(), std::min<size_t>(monsters.size(), 8));
}

// The heroes tab, opened from the world map's map button as the player opens it, holds a tile
// for each roster hero whose home is the province, in roster order: the owned ones undimmed with
// their class under the name, the others dimmed and marked locked. Ownership is read each time
// the tab shows, so a hero unlocked since shows undimmed.
TEST_F(ProvincePopupTest, TheHeroesTabShowsTheProvincesHeroesOwnedOnesUndimmed) {
  BuildRun();
  ASSERT_TRUE(StartAtVaviruAndOpenTheMap());
  Frame();
  UIGauntletProvincePopup* p = Page(P::Vaviru);
  ASSERT_TRUE(p && p->Shown());
  engine::Transform* tab = p->transform()->Find("ProvincePopup_Tab_Heroes");
  ASSERT_TRUE(tab);

  const auto heroes = UIGauntletProvincePopup::ProvinceHeroes(P::Vaviru);
  ASSERT_GE(heroes.size(), 2u) << "the province is home to heroes";
  const auto lock = std::find_if(heroes.begin(), heroes.end(),
                                 [](const auto& h) { return !HeroCollection::Instance().Unlocked(*h); });
  ASSERT_NE(lock, heroes.end()) << "one of them is not owned yet";
  ASSERT_TRUE(
      std::any_of(heroes.begin(), heroes.end(), [](const auto& h) { return HeroCollection::Instance().Unlocked(*h); }));
  const std::shared_ptr<HeroAsset> unlocked = *lock;

  for (bool afterUnlock : {false, true}) {
    SCOPED_TRACE(afterUnlock ? "after an unlock" : "as the profile starts");
    if (afterUnlock) HeroCollection::Instance().Unlock(unlocked);
    ClickUI(tab->gameObject());
    ASSERT_TRUE(p->_heroesPage->activeSelf());
    const std::vector<engine::GameObject*> tiles = p->Tiles();
    ASSERT_EQ(tiles.size(), std::min<size_t>(heroes.size(), 8));
    for (size_t i = 0; i < tiles.size(); ++i) {
      const HeroAsset& hero = *heroes[i];
      SCOPED_TRACE(hero.name);
      const bool owned = HeroCollection::Instance().Unlocked(hero);
      EXPECT_EQ(tiles[i]->name, hero.name) << "roster order";
      auto* portrait = tiles[i]->transform()->Find("Portrait")->gameObject()->GetComponent<engine::Image>();
      EXPECT_EQ(portrait->color() == engine::Color(1, 1, 1, 1), owned) << "only a hero not owned is dimmed";
      EXPECT_EQ(tiles[i]->transform()->Find("Name")->gameObject()->GetComponent<engine::Text>()->text(),
                hero.Localized_Name());
      EXPECT_EQ(tiles[i]->transform()->Find("Line")->gameObject()->GetComponent<engine::Text>()->text(),
                owned ? EnumExtensions::Localize(hero.Class) : Localizer::Get("TeamBuilder_Locked"));
    }
  }
  for (P other : {P::Uzir, P::Scorched_Lands})
    EXPECT_FALSE(UIGauntletProvincePopup::ProvinceHeroes(other).empty()) << EnumExtensions::Localize(other);
}

// Paging: the page count has no empty page after a full one; the arrows show only where they
// lead somewhere and stop at the ends; the held slider turns the page as it moves, and once
// released it pages no more. A list tab starts at page 1.
TEST_F(ProvincePopupTest, TheListsPageByTheArrowsAndTheHeldSlider) {
  for (auto [count, size, pages] : {std::tuple{0, 8, 1}, {7, 8, 1}, {8, 8, 1}, {9, 8, 2}, {16, 8, 2}, {17, 8, 3}})
    EXPECT_EQ(UIGauntletProvincePopup::PageCount(count, size), pages) << count << " at " << size;

  BuildRun();
  UIGauntletProvincePopup* p = Page(P::Vaviru);
  run.world->OnClick_MapVaviru(true);
  const int monsters = static_cast<int>(UIGauntletProvincePopup::ProvinceMonsters(P::Vaviru).size());
  ASSERT_GE(monsters, 3);
  // Two to a page, so the province's monsters fill several pages.
  p->_totalBeastsPerPage = 2;
  const int pages = (monsters + 1) / 2;
  p->OnClick_Beastiary();
  EXPECT_EQ(p->_totalPages, pages);
  EXPECT_EQ(p->_pageNumText->text(), PageLabel(1, pages));
  EXPECT_FALSE(Visible(p->_leftArrowBtn));
  EXPECT_TRUE(Visible(p->_rightArrowBtn));
  ClickUI(p->_rightArrowBtn->gameObject());
  EXPECT_EQ(p->_currentPage, 2);
  for (int i = 0; i < pages; ++i) p->OnClick_ArrowRight();
  EXPECT_EQ(p->_currentPage, pages) << "the right arrow stops at the last page";
  EXPECT_FALSE(Visible(p->_rightArrowBtn));
  EXPECT_TRUE(Visible(p->_leftArrowBtn));
  EXPECT_EQ(p->Tiles().size(), static_cast<size_t>(monsters - 2 * (pages - 1)));
  EXPECT_EQ(p->_pageSlider->value(), static_cast<float>(pages));
  for (int i = 0; i < pages + 1; ++i) p->OnClick_ArrowLeft();
  EXPECT_EQ(p->_currentPage, 1);
  EXPECT_FALSE(Visible(p->_leftArrowBtn));

  p->OnClickHold_PageUpdate();
  p->_pageSlider->SetValueWithoutNotify(2);
  Frames(2);
  EXPECT_EQ(p->_currentPage, 2);
  EXPECT_EQ(p->_pageNumText->text(), PageLabel(2, pages));
  EXPECT_TRUE(p->_pageUpdateRunning);
  p->OnReleaseHold_PageUpdate();
  p->_pageSlider->SetValueWithoutNotify(1);
  Frames(2);
  EXPECT_EQ(p->_currentPage, 2) << "released, the slider pages no more";
  EXPECT_FALSE(p->_pageUpdateRunning);

  p->OnClick_Lore();
  p->OnClick_Beastiary();
  EXPECT_EQ(p->_currentPage, 1);
  p->_totalBeastsPerPage = monsters;
  p->OnClick_Beastiary();
  EXPECT_EQ(p->_totalPages, 1) << "a full page is the only page";
  EXPECT_FALSE(Visible(p->_leftArrowBtn) || Visible(p->_rightArrowBtn));
}

TEST_F(ProvincePopupScreenTest, EveryTabOfTheWindowCanBeRead) {
  BuildRun();
  ASSERT_TRUE(StartAtVaviruAndOpenTheMap());
  UIGauntletProvincePopup* p = Page(P::Vaviru);
  ASSERT_TRUE(p && p->Shown());
  // The start's blessing stands on the modifier bar at the top left, where the window's corner is.
  UIGauntletBattleModifierManager* bar = UIGauntletBattleModifierManager::Current();
  ASSERT_TRUE(bar && bar->HolderShown() && !bar->Icons().empty());
  using U = UIGauntletProvincePopup;
  const std::pair<const char*, void (U::*)()> tabs[] = {{"lore", &U::OnClick_Lore},
                                                        {"boss", &U::OnClick_Boss},
                                                        {"artifacts", &U::OnClick_Artifacts},
                                                        {"bestiary", &U::OnClick_Beastiary},
                                                        {"heroes", &U::OnClick_Heroes}};
  for (const auto& [name, click] : tabs) {
    SCOPED_TRACE(name);
    (p->*click)();
    Frames(2);
    display.Keep(std::string("province_popup_") + name);
    EXPECT_EQ(test_support::FaultsUnder({p->gameObject()}), std::vector<std::string>{});
    EXPECT_EQ(BarOverWindow(p->gameObject(), bar), std::vector<std::string>{});
  }
  p->OnClick_Boss();
  p->OnClick_BossAbilitiesToggle(true);
  Frames(2);
  display.Keep("province_popup_boss_abilities");
  EXPECT_EQ(test_support::FaultsUnder({p->_bossAbilityPanel}), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(Localizer::Get("Backpack_Close")));
}

}  // namespace
}  // namespace province_popup_test
