// The world map as a player sees it at 1280 x 720, read from what the frame draws: the start
// choice, the province's welcome, the first shards falling once it is closed, then the province
// after the squad is placed (also at 1920 x 1080 and a phone-shaped 2340 x 1080) and after a move
// with its popup. Every text
// of the map view and of the popup stands whole on the screen, none is cut by its box, none
// overlaps another, and each is at least 14 pixels high; every reachable node shows its step cost.
// Screenshots go to the build folder (screenshots/world_map_*.png) under SDL's dummy video driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/world_map_support.h"
#include "engine/core/strings.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/text/text_layout.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/types/tip_type.h"
#include "persistence/hero_collection.h"
#include "support/screen_readability.h"
#include "support/shot_sizes.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/map_view.h"
#include "ui/map/menu_bar.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/province_popup.h"
#include "ui/popups/tip_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/hero_panels.h"

namespace map_screen_test {
namespace {

using T = GauntletNodeType;

class MapScreenTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void Shot(const std::string& name) { KeepShot("world_map_" + name); }

  // The texts of the list that the last frame did not draw.
  static std::vector<std::string> MissingTexts(const std::vector<std::string>& texts) {
    std::set<std::string> drawn;
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
      if (c.kind == engine::DrawCommand::Kind::Text) drawn.insert(c.text.text);
    std::vector<std::string> missing;
    for (const std::string& t : texts)
      if (!drawn.count(t)) missing.push_back(t);
    return missing;
  }

  // The faults of the map's and the popups' drawn texts in the last frame; the map's texts under
  // the popup on show are hidden by its panel.
  std::vector<std::string> Faults() const {
    auto keys = test_support::TextKeys({run.view->gameObject(), Bar()->gameObject()});
    std::set<std::pair<std::string, std::string>> popupKeys;
    engine::Rect panel{};
    if (BasePopup* p = Popup()) {
      popupKeys = test_support::TextKeys({p->gameObject()});
      keys.insert(popupKeys.begin(), popupKeys.end());
      const engine::Vector2 size = engine::RectTransform::Of(p->gameObject())->sizeDelta();
      panel = engine::Rect(640 - size.x / 2, 360 - size.y / 2, size.x, size.y);
    }
    return test_support::ReadabilityFaults(keys, [&](const std::string& owner, const std::string& text,
                                                     const engine::Rect& r) {
      if (popupKeys.count({owner, text})) return false;
      return panel.width > 0 && r.x < panel.xMax() && panel.x < r.xMax() && r.y < panel.yMax() && panel.y < r.yMax();
    });
  }

  UIGauntletMenuBar* Bar() const { return UIGauntletMenuBar::Instance(); }

  // The name of what the pointer meets first at an element's middle.
  static std::string TopUnder(engine::GameObject* element) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !element) return "nothing";
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(CentreOf(*engine::RectTransform::Of(element)));
    return hits.empty() || !hits.front().gameObject ? std::string("nothing")
                                                    : std::string(hits.front().gameObject->name);
  }
};

TEST_F(MapScreenTest, EveryNodeLabelStepCostAndPopupCanBeRead) {
  BuildRun();
  run.world->OnClick_CloseWelcome();
  Frames(static_cast<int>(UIGauntletWorldMap::WELCOME_CLOSE_SECONDS * 60) + 4);
  Shot("choice");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the start choice";

  run.world->OnVaviruStart_Clicked();
  // The province's welcome first, alone: the first shards' fall the choice queued waits behind it
  // however long the player reads, so no popup stands over the banner's text.
  auto* welcome = scene.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
  ASSERT_TRUE(welcome);
  for (int i = 0; i < 180; ++i) {
    Frame();
    ASSERT_TRUE(welcome->Shown()) << "frame " << i;
    ASSERT_EQ(Popup(), nullptr) << "a popup over the welcome on frame " << i;
  }
  EXPECT_GE(run.popups->Waiting(), 1u) << "the first shards' fall is not queued";
  Shot("welcome");
  EXPECT_EQ(test_support::FaultsUnder({welcome->gameObject()}), std::vector<std::string>{}) << "the welcome";
  EXPECT_EQ(
      MissingTexts({engine::Format(Localizer::Get("Welcome_Title"), EnumExtensions::Localize(::Province::Vaviru))}),
      std::vector<std::string>{});
  welcome->_closeButtons[0]->onClick.Invoke();
  // Once the banner has gone the shards fall: their show's title over the map, with nothing of
  // the banner left under it.
  ASSERT_TRUE(Until([&] { return Popup() && !run.world->MapInteractionON; }, 120)) << "no shards fell";
  EXPECT_FALSE(welcome->Shown()) << "the shards fell over the banner";
  EXPECT_EQ(Popup()->Kind, T::ShardFalling);
  Frames(60);
  Shot("shards_falling");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the shards-falling show";
  ASSERT_TRUE(Until([&] {
    world_map_support::PutAwayQuestPicker();
    return run.world->MapInteractionON && !Popup();
  })) << "the province pops in again";
  Frames(2);
  Shot("province");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the province";
  // The province with its menu bar on the desktop's larger window and on a phone's wider one.
  EXPECT_EQ(test_support::LookAtEachSize("world_map_province", {run.view->gameObject(), Bar()->gameObject()},
                                         [&](int n) { Frames(n); }),
            std::vector<std::string>{});
  // The menu bar above the map: the run's counters and the squad's panels, read from the frame.
  ASSERT_TRUE(Bar());
  EXPECT_TRUE(Bar()->ExplorationBarShown());
  EXPECT_FALSE(Bar()->BattleBarShown());
  GameManager_Gauntlet* g = scene.gauntlet;
  const std::vector<std::string> barTexts = {
      EnumExtensions::Localize(::Province::Vaviru),
      UIGauntletMenuBar::TurnsText(g->Turns(), g->MaxTurns, false),
      std::to_string(g->TotalGold()),
      Localizer::Get("MenuBar_Gold"),
      Localizer::Get("MenuBar_Hearts"),
      engine::Format(Localizer::Get("MenuBar_Day"), 1),
      engine::Format("{1} {0}", 1, Localizer::Get("Act")),
      scene.local.hero[0]->heroAsset->Localized_Name(),
      std::to_string(scene.local.hero[0]->Health()),
  };
  ASSERT_TRUE(Bar()->HeroMini(0));
  EXPECT_EQ(Bar()->HeroMini(0)->Hero(), scene.local.hero[0]) << "the first panel shows the squad's first hero";
  EXPECT_EQ(MissingTexts(barTexts), std::vector<std::string>{}) << "the menu bar over the map";
  int costs = 0;
  for (const UIGauntletMapView::Tile& t : run.view->Tiles()) {
    UIGauntletNode* n = t.node.get();
    if (n && n->NodeState() == GauntletNodeState::Preview && !n->Blocked && n->ThisNodeCorruption() >= 1) {
      EXPECT_EQ(t.cost->text(), "+" + std::to_string(n->ThisNodeCorruption())) << n->Key;
      ++costs;
    }
  }
  EXPECT_GE(costs, 1) << "no reachable node shows a step cost";

  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(target);
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind != T::ActivateNodeDelay; }, 120));
  Frames(40);  // a story's popup grows in over half a second
  Shot("popup");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the node's popup";
}

// A new run's view opens on the welcome; once it is closed the province choice shows, and each
// province's boss has a page with the province's start button. The back button brings the
// choice again; a page's start button starts the run in its province.
TEST_F(MapScreenTest, ANewRunIsWelcomedThenChoosesItsStartFromAProvinceOrItsBossPage) {
  BuildRun();
  Frames(2);
  ASSERT_TRUE(run.world->_popupWelcome && run.world->_popupWelcome->activeInHierarchy());
  EXPECT_EQ(MissingTexts({Localizer::Get("Map_Welcome_Title"), Localizer::Get("Map_ChooseProvince")}),
            std::vector<std::string>{Localizer::Get("Map_ChooseProvince")})
      << "the welcome first, the choice behind it not yet";
  Shot("welcome_panel");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the welcome";
  ClickUI(run.world->_popupWelcome->transform()->Find("Continue")->gameObject());
  EXPECT_TRUE(run.world->WorldMapStart);
  Frames(static_cast<int>(UIGauntletWorldMap::WELCOME_CLOSE_SECONDS * 60) + 4);
  EXPECT_FALSE(run.world->_popupWelcome->activeSelf()) << "shrunk away";
  EXPECT_EQ(MissingTexts({Localizer::Get("Map_ChooseProvince")}), std::vector<std::string>{});

  UIGauntletWorldMap* world = run.world;
  struct Case {
    const char* boss;
    ::Province province;
    void (*open)(UIGauntletWorldMap&);
    engine::GameObject* page;
  };
  const Case cases[] = {
      {"Aranax", ::Province::Vaviru, [](UIGauntletWorldMap& w) { w.OnClick_Aranax(); }, world->_popupAranax.get()},
      {"Noctus", ::Province::Scorched_Lands, [](UIGauntletWorldMap& w) { w.OnClick_Noctus(); },
       world->_popupNoctus.get()},
      {"Ra'Khzar", ::Province::Uzir, [](UIGauntletWorldMap& w) { w.OnClick_Rakhzar(); }, world->_popupRakhzar.get()},
  };
  // A page for each province the content has.
  ASSERT_TRUE(cases[0].page && cases[2].page);
  for (const Case& c : cases) {
    if (!c.page) continue;
    SCOPED_TRACE(c.boss);
    c.open(*world);
    Frames(2);
    ASSERT_TRUE(c.page && c.page->activeInHierarchy());
    // The boss the province's stage fields (the one its page and the menu bar name), else the
    // catalogue's hero of the name the province is known by, or that name alone.
    UIGauntletProvince* province = world->ProvinceOf(c.province);
    std::shared_ptr<HeroAsset> boss = province && province->Stage() ? province->Stage()->Boss() : nullptr;
    if (!boss) boss = HeroCollection::Instance().FromName(c.boss);
    const std::string name = boss ? boss->Localized_Name() : std::string(c.boss);
    EXPECT_EQ(MissingTexts({name, EnumExtensions::Localize(c.province), Localizer::Get("Map_Start")}),
              std::vector<std::string>{});
    EXPECT_EQ(MissingTexts({Localizer::Get("Map_ChooseProvince")}).size(), 1u) << "the page stands alone";
    if (c.province == ::Province::Uzir) {
      Shot("boss_page");
      EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the boss page";
    }
    ClickUI(c.page->transform()->Find("Back")->gameObject());
    Frames(1);
    for (const Case& other : cases) EXPECT_FALSE(other.page && other.page->activeSelf());
    EXPECT_EQ(MissingTexts({Localizer::Get("Map_ChooseProvince")}), std::vector<std::string>{}) << "the choice again";
  }

  run.world->OnClick_Rakhzar();
  Frames(1);
  ClickUI(run.world->_popupRakhzar->transform()->Find("Start")->gameObject());
  ASSERT_TRUE(Current() && Current()->Province);
  EXPECT_EQ(Current()->Province->Map(), ::Province::Uzir);
  EXPECT_FALSE(run.world->_popupRakhzar->activeSelf());
  EXPECT_FALSE(run.world->ViewOpen);
}

// The battle popup of a plain battle on a node with a hazard, then of an elite battle with its
// passives: every enemy's name, numbers and the Fight button can be read.
TEST_F(MapScreenTest, TheBattlePopupCanBeRead) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return n->NodeType() == T::Monster; });
  ASSERT_TRUE(target);
  target->SetMutations(static_cast<int>(NodeMutations::Root));
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == T::Monster; }, 120));
  Frames(3);
  Shot("battle_popup");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the battle popup";
  Popup()->Close();
  target->ClearMutations();
  ASSERT_TRUE(run.popups->Queue(T::CustomEliteMonster, nullptr, nullptr));
  Frames(3);
  Shot("battle_popup_elite");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the elite battle popup";
}

// The menu bar's map button opens the world map on the page of the province the squad is in,
// read only (no travel button), and closes it again; the stones button opens the essence portal
// on the stones the run holds. Both can be read at 1280 x 720.
TEST_F(MapScreenTest, TheMapAndStonesButtonsOpenTheProvincePageAndThePortal) {
  BuildRun();
  run.world->OnUzirStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  ASSERT_TRUE(Bar());
  Bar()->_mapBtn->onClick.Invoke();
  Frames(2);
  EXPECT_TRUE(scene.gauntlet->MapIsOpen);
  auto* page = dynamic_cast<UIGauntletProvincePopup*>(run.world->ProvincePopup(::Province::Uzir));
  ASSERT_TRUE(page && page->gameObject()->activeInHierarchy());
  EXPECT_EQ(run.world->PageShown(), ::Province::Uzir);
  EXPECT_EQ(page->_titleText->text(), EnumExtensions::Localize(::Province::Uzir));
  EXPECT_TRUE(page->_lorePage->activeInHierarchy());
  EXPECT_EQ(page->_loreText->text(), Localizer::Get("ProvincePage_Lore_Uzir"));
  EXPECT_EQ(MissingTexts({Localizer::Get("Map_ChooseProvince"), Localizer::Get("Map_Start")}),
            (std::vector<std::string>{Localizer::Get("Map_ChooseProvince"), Localizer::Get("Map_Start")}))
      << "neither the start choice nor a travel button once the run has a province";
  for (const UIGauntletMapView::Tile& t : run.view->Tiles()) EXPECT_FALSE(t.root->activeSelf()) << t.node->Key;
  Shot("province_page");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the province page";
  Bar()->_mapBtn->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(scene.gauntlet->MapIsOpen);
  EXPECT_FALSE(page->gameObject()->activeInHierarchy());
  EXPECT_TRUE(run.world->MapInteractionON);

  scene.gauntlet->SetBossStones(3);
  Bar()->_bossStonesBtn->onClick.Invoke();
  Frames(2);
  auto* portal = scene.gauntlet->_essencePortalOverlay;
  ASSERT_TRUE(portal && portal->activeInHierarchy());
  Shot("essence_portal");
  EXPECT_EQ(test_support::FaultsUnder({portal}), std::vector<std::string>{}) << "the essence portal";
  EXPECT_EQ(MissingTexts({Localizer::Get("EssencePortal_Title"), Localizer::Get("EssencePortal_Open"),
                          EnumExtensions::Localize(::Province::Everia)}),
            std::vector<std::string>{});
  // The portal counts the stones held, and follows a change while it is open.
  EXPECT_EQ(MissingTexts({"Shards 3/3"}), std::vector<std::string>{});
  scene.gauntlet->SetBossStones(1);
  Frames(1);
  EXPECT_EQ(MissingTexts({"Shards 1/3"}), std::vector<std::string>{});
}

// A new run's welcome and the squad's welcome line, one after the other: the banner alone while
// it is open, the line once it is closed, each readable at 1280 x 720.
TEST_F(MapScreenTest, TheProvincesWelcomeAndTheSquadsLineShowOneAfterTheOther) {
  Settings::SetHideCharacterDialogues(false);
  if (Profile* profile = Profile::Current()) profile->HideCharacterDialogues = false;
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); })) << "the first shards never settled";
  Frames(2);
  auto* welcome = scene.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
  UIGauntletDialogueManager* line = UIGauntletDialogueManager::Instance();
  ASSERT_TRUE(welcome && line);
  ASSERT_TRUE(welcome->Shown());
  EXPECT_FALSE(line->DialogueOpen()) << "a speech line over the welcome";
  Shot("welcome_before_line");
  EXPECT_EQ(test_support::FaultsUnder({welcome->gameObject()}), std::vector<std::string>{}) << "the welcome";
  welcome->_closeButtons[0]->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return !welcome->Shown(); }));
  Frames(static_cast<int>(UIGauntletDialogueManager::FADE_SECS * 60) + 4);
  ASSERT_TRUE(line->DialogueOpen()) << "no welcome line once the welcome closed";
  Shot("welcome_line");
  EXPECT_EQ(test_support::FaultsUnder({line->gameObject()}), std::vector<std::string>{}) << "the squad's line";
}

// A node beside a reachable battle is blocked, as the blocking rule says: it carries the blocked
// badge, a click on it (through the pointer, as a player clicks) leaves the squad where it stands
// and the panel says which battle holds it; once that battle is won the squad reaches it, a town.
TEST_F(MapScreenTest, ABlockedTownSaysWhichBattleHoldsItAndIsReachedOnceThatBattleIsWon) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletNode* here = Current();
  // Two reachable neighbours of the squad that are neighbours of each other: a town and a battle.
  UIGauntletNode *town = nullptr, *battle = nullptr;
  for (UIGauntletNode* a : here->NeighborNodes())
    for (UIGauntletNode* b : a->NeighborNodes())
      if (!town && a->NodeState() == GauntletNodeState::Preview && b->NodeState() == GauntletNodeState::Preview &&
          b != here) {
        const auto mine = here->NeighborNodes();
        if (std::find(mine.begin(), mine.end(), b) == mine.end()) continue;
        town = a;
        battle = b;
      }
  ASSERT_TRUE(town && battle) << "no two reachable neighbours side by side";
  for (UIGauntletNode* n : town->NeighborNodes())
    if (n != battle && n->IsBattleNode()) n->SetNodeTypeField(T::Camp);  // the one battle beside it
  battle->SetNodeTypeField(T::Monster);
  town->SetNodeTypeField(T::Town);
  town->RefreshBlockNode();
  battle->RefreshBlockNode();  // a node made a battle here is one no battle holds
  ASSERT_TRUE(town->Blocked);
  ASSERT_FALSE(battle->Blocked);
  Frames(2);
  const UIGauntletMapView::Tile* tile = nullptr;
  for (const UIGauntletMapView::Tile& t : run.view->Tiles())
    if (t.node.get() == town) tile = &t;
  ASSERT_TRUE(tile);
  EXPECT_TRUE(tile->blockedBadge->gameObject()->activeInHierarchy());
  const int turns = scene.gauntlet->Turns();
  ClickUI(tile->root);
  Frames(10);
  EXPECT_EQ(Current(), here) << "the squad moved onto a blocked node";
  EXPECT_EQ(scene.gauntlet->Turns(), turns);
  const std::string reason = engine::Format(Localizer::Get("Map_BlockedBy"), battle->Title());
  EXPECT_EQ(MissingTexts({reason}), std::vector<std::string>{}) << "the click said nothing";
  Shot("blocked_reason");

  battle->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == T::Monster; }, 120))
      << "the battle's popup never showed: popup " << (Popup() ? static_cast<int>(Popup()->Kind) : -1) << ", squad on "
      << (Current() == battle ? "the battle"
          : Current() == here ? "its first node"
                              : "another node")
      << ", battle blocked " << battle->Blocked << ", state " << static_cast<int>(battle->NodeState()) << ", map on "
      << run.world->MapInteractionON << ", travelling " << run.world->Traveling;
  auto* fight = dynamic_cast<UIGauntletBattlePopup*>(Popup());
  ASSERT_TRUE(fight);
  fight->OnFight_Clicked();
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle; }, 60 * 10)) << "the battle never began";
  scene.gauntlet->BattleComplete(BattleCompleteReason::Victory);
  ASSERT_TRUE(Until([&] { return !scene.manager->InBattle; }, 60 * 30)) << "the battle never ended";
  Frames(60 * 3);
  scene.gauntlet->OnClick_EndBattleGoToMap();
  // The rewards taken, as the screen after the battle asks.
  if (UIGauntletBattleWon* won = UIGauntletBattleWon::Instance(); won && won->Shown()) {
    Frames(30);
    for (int i = 0, n = won->NeedToClick(); i < n; ++i) won->BossLoot();
    ASSERT_TRUE(won->ContinueClickable());
    won->OnContinue_Clicked();
    ASSERT_TRUE(Until([&] { return !won->Shown(); }, 60 * 5));
  }
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }, 60 * 10));
  EXPECT_FALSE(town->Blocked) << "the battle won still holds the town";
  Frames(30);
  ClickUI(tile->root);
  ASSERT_TRUE(Until([&] { return Current() == town; }, 60 * 5))
      << "the squad never reached the town: state " << static_cast<int>(town->NodeState()) << ", blocked "
      << town->Blocked << ", button " << tile->button->interactable << ", window over the map "
      << run.view->WindowOverMap() << ", popup " << (Popup() ? static_cast<int>(Popup()->Kind) : -1) << ", under "
      << TopUnder(tile->root);
}

// The province is drawn with the art library's terrain: land under its nodes, sea round it. Every
// kind a node can hold has a picture of its own, and roads join the squad's node to the nodes it
// can enter.
TEST_F(MapScreenTest, TheProvinceIsDrawnWithTerrainRoadsAndAnIconForEveryNodeKind) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  Frames(2);
  int land = 0, sea = 0;
  for (const UIGauntletMapView::GroundHex& g : run.view->GroundHexes()) {
    if (!g.image->gameObject()->activeInHierarchy()) continue;
    EXPECT_EQ(g.province, ::Province::Vaviru) << "another province's ground shows";
    EXPECT_EQ(g.image->sprite().rfind(Art::LIBRARY, 0), 0u) << g.image->sprite();
    (g.ground == UIGauntletMapView::Ground::Sea || g.ground == UIGauntletMapView::Ground::Coast ? sea : land) += 1;
  }
  EXPECT_GT(land, 20);
  EXPECT_GT(sea, 10);
  int lit = 0;
  for (const UIGauntletMapView::Road& r : run.view->Roads())
    if (r.image->gameObject()->activeInHierarchy() && (r.a.get() == Current() || r.b.get() == Current())) ++lit;
  EXPECT_GE(lit, 1) << "no road leads from the squad's node";

  // Every kind a node is given (all but the popups' own kinds) shows a library picture.
  UIGauntletNode* probe = Reachable([](UIGauntletNode*) { return true; });
  ASSERT_TRUE(probe);
  const T popupOnly[] = {T::None,          T::Empty,       T::CorruptionSpread,
                         T::RiftSpread,    T::VekorPortal, T::ActivateNodeDelay,
                         T::ArenaProgress, T::ArenaHeal};
  for (int k = 0; k <= static_cast<int>(T::ArenaHeal); ++k) {
    const T kind = static_cast<T>(k);
    if (std::find(std::begin(popupOnly), std::end(popupOnly), kind) != std::end(popupOnly)) continue;
    probe->SetNodeTypeField(kind);
    const std::string icon = UIGauntletMapView::IconOf(*probe);
    EXPECT_EQ(icon.rfind(Art::LIBRARY, 0), 0u) << EnumName(kind, GauntletNodeTypeInfo()) << ": " << icon;
  }
}

// A click that closes a window over the map (a tip's Close here) goes no further: the squad stays,
// though the node lies under the button; the second half of a double click on it is the window's
// too. A click a moment later is the map's.
TEST_F(MapScreenTest, AClickThatClosesAWindowGoesNoFurther) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletNode* here = Current();
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(target);
  target->SetNodeTypeField(T::Camp);
  Frames(2);
  engine::GameObject* tile = nullptr;
  for (const UIGauntletMapView::Tile& t : run.view->Tiles())
    if (t.node.get() == target) tile = t.root;
  ASSERT_TRUE(tile);
  UIGauntletTipPopup* tip = UIGauntletTipPopup::Of();
  ASSERT_TRUE(tip);
  tip->ShowTip(TipType::EliteBattle);
  Frames(2);
  ASSERT_TRUE(tip->Shown());
  engine::GameObject* close = nullptr;
  for (engine::Button* b : tip->gameObject()->GetComponentsInChildren<engine::Button>(true))
    if (b->gameObject()->name == "CloseButton") close = b->gameObject();
  ASSERT_TRUE(close);
  // The close button is pressed and released over the node's tile.
  const engine::Vector2 at = CentreOf(*engine::RectTransform::Of(tile));
  close->transform()->SetPosition(engine::Vector3(at.x, at.y, close->transform()->position().z));
  Frames(1);
  ClickUI(close);
  EXPECT_FALSE(tip->Shown());
  ClickUI(tile);
  Frames(5);
  EXPECT_EQ(Current(), here) << "the click that closed the tip, or its double, moved the squad";
  Frames(30);
  ClickUI(tile);
  EXPECT_TRUE(Until([&] { return Current() == target; }, 60 * 5)) << "a later click is the map's";
}

}  // namespace
}  // namespace map_screen_test
