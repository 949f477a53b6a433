// The menu bar in battle. Its End Turn button, driven by the run manager in a built battle scene,
// shows only in the party's action phase and ends its turn, refused while a cast resolves or the
// board's controls are off. In the first battle at 1280 x 720 the battle bar shows the battle's
// kind and objective, its hover box tells the battle and what wins it, the bar's texts stand
// readable beside the overlays (a screenshot is written to the build folder), and the battle log's
// button opens and closes the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "battle/battle_queue.h"
#include "battle/battle_scene_support.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/battle_hud_indicators.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/first_battle_support.h"
#include "campaign/map/world_events.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/command.h"
#include "engine/core/strings.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "spells/game_fx_manager.h"
#include "support/checkout_paths.h"
#include "support/one_node_map.h"
#include "support/screen_readability.h"
#include "support/shot_sizes.h"
#include "ui/battle/battle_log.h"
#include "ui/battle/battle_overlays.h"
#include "ui/battle/flee_button.h"
#include "ui/battle/turn_counter.h"
#include "ui/map/menu_bar.h"
#include "ui/widgets/hero_panels.h"

namespace {

class MenuBarBattleTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    bar = UIGauntletMenuBar::Build(scene.root->transform());
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    gm()->TurnHold = true;
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (HeroDeck* d : side->deck) d->Build();
    Frame();
  }
  void TearDown() override {
    Command::Clear();
    BattleSceneTest::TearDown();
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += DT) Frame();
    return done();
  }
  GameManager_Gauntlet* run() const { return scene.gauntlet; }
  UIGauntletMenuBar* bar = nullptr;
};

// In the enemy's turn the button reads the enemy's turn and does nothing; in the party's turn it
// reads "End Turn" and ends the turn.
TEST_F(MenuBarBattleTest, TheEndTurnButtonShowsWhoseTurnItIsAndEndsThePartysTurn) {
  int localTurnsEnded = 0;
  EventTurnEnded::Subcribe(EventTurnEnded::Handler([&](void*, EventTurnEnded& e) {
    if (e.Player == local()) ++localTurnsEnded;
  }));
  ASSERT_FALSE(bar->EndTurnShown());
  run()->AdvanceGame();
  Frame();
  EXPECT_FALSE(bar->EndTurnShown()) << "not in the enemy's turn";
  EXPECT_TRUE(bar->EnemyTurnShown());
  auto label = [&] { return bar->_endTurnVisual->_endTurnText->text(); };
  EXPECT_EQ(label(), Localizer::Get(EndTurnButtonVisual::ENEMY_TURN_KEY));
  EXPECT_FALSE(bar->_endTurnButton->IsInteractable());
  ASSERT_TRUE(RunUntil([&] { return run()->PlayerReady; }, 10));
  EXPECT_TRUE(bar->EndTurnShown());
  EXPECT_EQ(label(), Localizer::Get(EndTurnButtonVisual::PLAYER_TURN_KEY));
  BattleQueue::SetCasting(true);
  bar->OnEndTurn_Clicked();
  EXPECT_EQ(localTurnsEnded, 0) << "refused while a cast is in flight";
  BattleQueue::SetCasting(false);
  ASSERT_TRUE(local()->Board);
  local()->Board->ControlsON = false;
  bar->OnEndTurn_Clicked();
  EXPECT_EQ(localTurnsEnded, 0) << "refused while the board's controls are off";
  local()->Board->ControlsON = true;
  bar->OnEndTurn_Clicked();
  EXPECT_FALSE(bar->EndTurnShown());
  EXPECT_EQ(localTurnsEnded, 1);
}

// The lane swap's cost and the rations follow the run; the flee button, not yet charged, arms no
// flight in either side's turn (its countdown is played out in flee_button_test.cpp).
TEST_F(MenuBarBattleTest, TheSwapsAndRationsFollowTheRunAndAnUnchargedFleeArmsNothing) {
  bar->ToggleBattleMenuBar(true);
  run()->SetTurnSwaps(2);
  local()->SetRations(5);
  Frame();
  EXPECT_EQ(bar->_turnSwapText->text(), engine::Format(Localizer::Get("MenuBar_TurnSwapCost"), 1))
      << "the box tells a swap's cost, not a count no rule keeps";
  EXPECT_TRUE(bar->_turnSwapText->gameObject()->activeInHierarchy());
  EXPECT_EQ(bar->_rationsText->text(), "5");
  run()->AdvanceGame();
  Frame();
  ASSERT_FALSE(run()->PlayerTurn);
  bar->_fleeBtn->_button->onClick.Invoke();
  EXPECT_FALSE(run()->_queueFlee) << "not in the enemy's turn";
  ASSERT_TRUE(RunUntil([&] { return run()->PlayerReady; }, 10));
  bar->_fleeBtn->_button->onClick.Invoke();
  EXPECT_FALSE(run()->_queueFlee) << "not before the countdown has run out";
  EXPECT_EQ(bar->_fleeBtn->_notReadyText->text(), Localizer::Get(UIGauntletRunBtn::CHARGING_KEY));
  bar->ToggleBattleMenuBar(false);
  EXPECT_FALSE(bar->_fleeBtn->gameObject()->activeInHierarchy());
}

// A heal lights the healed hero's panel, or the first one for a hero not in the squad; a card
// landing lights the panel it lands on; the shard box's super elite goes up in its burst.
TEST_F(MenuBarBattleTest, TheEffectsLightTheirOwnPanels) {
  bar->UpdateHeroMiniPortraits(false);
  auto lit = [&] {
    std::vector<bool> out;
    for (engine::GameObject* fx : bar->_pfx_heal) out.push_back(fx->activeSelf());
    return out;
  };
  HeroVisual* second = scene.local.hero[1];
  ASSERT_TRUE(second && second->heroAsset);
  bar->PFX_Heal(second->heroAsset.get());
  EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(lit(), (std::vector<bool>{false, false, false})) << "a heal's light is a moment's";
  HeroAsset stranger;
  stranger.ID = "not-in-the-squad";
  bar->PFX_Heal(&stranger);
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
  bar->PFX_HeroMini(3);
  EXPECT_TRUE(bar->_pfx_heroMini3->activeSelf());
  EXPECT_FALSE(bar->_pfx_heroMini1->activeSelf());
  EXPECT_NE(bar->GetMenuIconLoc(MenuBarLocation::HeroMini3), bar->GetMenuIconLoc(MenuBarLocation::HeroMini1));

  UIGauntletBattleInfoOverlay* shard = bar->_battleShardInfo.get();
  ASSERT_TRUE(shard && shard->_superEliteGroup && shard->_summonParticles);
  ASSERT_TRUE(shard->_superEliteGroup->activeSelf());
  bar->SummonSuperElitePortrait();
  EXPECT_FALSE(shard->_superEliteGroup->activeSelf());
  EXPECT_EQ(shard->_summonParticles->Plays(), 1);
}

// The battle icon is the map's icon of the battle's node (the elite's in an elite battle, the
// shrine's reward for an assault that has one) where the content has a picture of it, else the
// objective's colour; a kind of battle that is no objective leaves it as it is.
TEST_F(MenuBarBattleTest, TheBattleIconIsTheNodesMapIconOrElseItsObjectivesColour) {
  test_support::OneNodeMap map =
      test_support::AttachOneNodeMap(run(), scene.root->transform(), GauntletNodeType::Monster);
  auto* fx = engine::GameObject::Create("GameFX", scene.root->transform())->AddComponent<GameFXManager>();
  fx->GauntletNodeIcon_Monster = "Icons/monster.png";
  fx->GauntletNodeIcon_Monster_Breach = "Icons/monster_breach.png";
  fx->GauntletNodeIcon_MonsterElite_Defense = "Icons/elite_defense.png";
  fx->GauntletNodeIcon_MonsterElite_Shrine = "Icons/elite_shrine.png";
  auto battle = std::make_shared<GauntletWave>();
  run()->SetSpecificBattle(battle, false);
  using T = GauntletNodeType;
  using B = NodeBattleID;
  const struct {
    T kind;
    B bt;
    bool shrine;
    std::string icon;
  } cases[] = {
      {T::Monster, B::Assault, true, "Icons/monster.png"},
      {T::CustomMonster, B::Breach, false, "Icons/monster_breach.png"},
      {T::MonsterElite, B::Defense, false, "Icons/elite_defense.png"},
      {T::CustomEliteMonster, B::Assault, true, "Icons/elite_shrine.png"},
      {T::MonsterElite, B::WorldEvent, false, "Icons/elite_shrine.png"},
  };
  for (const auto& c : cases) {
    map.node->SetNodeTypeField(c.kind);
    battle->ShrineBattle = c.shrine;
    bar->UpdateBattleIcon(c.bt);
    EXPECT_EQ(bar->_battleIcon->sprite(), c.icon) << static_cast<int>(c.kind) << " " << static_cast<int>(c.bt);
  }
  // No picture of a plain defense's icon: the defense's blue, a plain square.
  map.node->SetNodeTypeField(T::Monster);
  bar->UpdateBattleIcon(B::Defense);
  EXPECT_EQ(bar->_battleIcon->sprite(), "");
  const engine::Color blue = bar->_battleIcon->color();
  EXPECT_GT(blue.b, blue.r);
  EXPECT_EQ(blue.a, 1.0f);
}

// ---- as a player sees it ----

class MenuBarBattleScreenTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    display = test_support::OpenShotDisplay(1280, 720);
    Art::Load();
  }
  void TearDown() override {
    FirstBattleFixture::TearDown();
    if (display) engine::Display::Close();
  }
  // Keeps the last frame as screenshots/<file>.png when a display is open.
  void Keep(const std::string& file) {
    if (!display) return;
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/" + file + ".png", &error)) << error;
  }
  // The first battle opened on a screen of that size: its camera's field of view, the bar's texts
  // readable and a screenshot kept as screenshots/<shot>.png.
  void BattleOnAScreenOf(int w, int h, float fov, const std::string& shot) {
    if (display) engine::Display::Close();
    display = test_support::OpenShotDisplay(w, h);
    scene = BuildFirstBattle();
    for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
    EXPECT_FLOAT_EQ(scene.camera->GetComponent<engine::Camera>()->fieldOfView, fov);
    Frames(2);
    Keep(shot);
    UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
    ASSERT_TRUE(bar);
    EXPECT_EQ(test_support::ReadabilityFaults(
                  test_support::TextKeys({bar->gameObject()}),
                  [](const std::string&, const std::string&, const engine::Rect&) { return false; },
                  static_cast<float>(w), static_cast<float>(h)),
              std::vector<std::string>{});
  }
  bool display = false;
};

// The battle camera narrows its field of view on a phone-shaped screen (wider than 1.7 times its
// height) and keeps the wider one on a tablet's squarer screen.
TEST_F(MenuBarBattleScreenTest, APhoneShapedScreenNarrowsTheBattleCamerasView) {
  BattleOnAScreenOf(2340, 1080, 30, "battle_phone_2340x1080");
}
TEST_F(MenuBarBattleScreenTest, ATabletsSquarerScreenKeepsTheBattleCamerasWiderView) {
  BattleOnAScreenOf(2048, 1536, 36, "battle_tablet_2048x1536");
}

TEST_F(MenuBarBattleScreenTest, TheBattleBarAndItsHoverBoxCanBeRead) {
  scene = BuildFirstBattle();
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar);
  EXPECT_EQ(UIGauntletEndTurnButton::Instance(), bar->_endTurnLook.get()) << "the run's end-turn rings are the bar's";
  EXPECT_TRUE(bar->BattleBarShown());
  ASSERT_TRUE(bar->_battleNormalRO && bar->_battleNormalRO->activeInHierarchy()) << "the first battle is a plain one";
  UIGauntletBattleInfoOverlay* info = bar->_battleNormalInfo.get();
  ASSERT_TRUE(info);
  info->RollToggle_InfoBox(true);
  Frames(30);  // the box's pop-in

  if (display) {
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/battle_menu_bar_1280x720.png", &error)) << error;
  }
  std::set<std::string> drawn;
  for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
    if (c.kind == engine::DrawCommand::Kind::Text) drawn.insert(c.text.text);
  std::shared_ptr<GauntletWave> battle = run()->GetCurrentBattle();
  ASSERT_TRUE(battle);
  const std::vector<std::string> expected = {
      bar->_battleNormalRO_TitleText->text(),
      bar->_objectiveRemainingText->text(),
      Localizer::Get("BattleInfo_Assault_Title"),
      engine::Format(Localizer::Get("BattleInfo_Assault_Info"), battle->TotalEnemies),
      Localizer::Get(EndTurnButtonVisual::PLAYER_TURN_KEY),
      Localizer::Get("BattleLog_Title"),
  };
  for (const std::string& text : expected) {
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;
  }
  // Nothing of the bar or the overlays beside it cut, too small, off the screen or overlapping.
  const auto faults = test_support::ReadabilityFaults(
      test_support::TextKeys(
          {bar->gameObject(), UIGauntletAPBar::Instance()->gameObject(), UIGauntletFuryBar::Instance()->gameObject()}),
      [](const std::string&, const std::string&, const engine::Rect&) { return false; });
  EXPECT_EQ(faults, std::vector<std::string>{});

  // The battle log's button opens the log and closes it again.
  UIBattleLog* log = UIBattleLog::Instance();
  ASSERT_TRUE(log);
  ASSERT_FALSE(log->Shown());
  bar->OnBattleLog_Clicked();
  EXPECT_TRUE(log->Shown());
  bar->OnBattleLog_Clicked();
  EXPECT_FALSE(log->Shown());
}

// The battle bar counts the party's turns ("Turn 1", "Turn 2": the enemy's turns between them are
// not counted) and shows the party's action points as they stand, both empty again once the battle
// is over. The bar reads cleanly on the three window shapes.
TEST_F(MenuBarBattleScreenTest, TheBattleBarCountsThePartysTurnsAndShowsItsActionPoints) {
  scene = BuildFirstBattle();
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar && bar->_turnCounter && bar->_apText);
  const engine::Text* turn = bar->_turnCounter->_label;
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->text(), Localizer::Get("Turn") + " 1");
  Player* local = GameManager::Instance->LocalPlayer();
  auto apShown = [&] {
    return engine::Format("{0} {1}/{2}", Localizer::Get("MenuBar_AP"), engine::ToString(local->UsableAP()),
                          engine::ToString(local->TotalAP()));
  };
  Frame();
  EXPECT_EQ(bar->_apText->text(), apShown());
  EXPECT_EQ(test_support::LookAtEachSize("battle_menu_bar", {bar->gameObject()}, [&](int n) { Frames(n); }),
            std::vector<std::string>{});

  auto until = [&](const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  };
  ClickEndTurn();
  ASSERT_TRUE(until([&] { return !PlayersTurn(); }, 60 * 10));
  EXPECT_EQ(turn->text(), Localizer::Get("Turn") + " 1") << "the enemy's turn is counted";
  ASSERT_TRUE(until([&] { return PlayersTurn(); }, 60 * 60));
  EXPECT_EQ(turn->text(), Localizer::Get("Turn") + " 2");
  EXPECT_EQ(bar->_apText->text(), apShown());

  // The battle's completion is announced once its result has shown.
  bool completed = false;
  EventGauntletBattleCompleted::Handler onCompleted([&](void*, EventGauntletBattleCompleted&) { completed = true; });
  EventGauntletBattleCompleted::Subcribe(onCompleted);
  run()->BattleComplete(BattleCompleteReason::Victory);
  const bool announced = until([&] { return completed; }, 60 * 20);
  EventGauntletBattleCompleted::Unsubcribe(onCompleted);
  ASSERT_TRUE(announced) << "the battle's completion was never announced";
  EXPECT_EQ(turn->text(), "");
  EXPECT_EQ(bar->_turnCounter->TurnCount(), 0);
}

// Gold an enemy drops flies to the gold counter: a coin for each piece (a handful at most) bursts
// out where the enemy stands, the coins fly in and the counter pops when they are in. What a
// player sees of it at 1280 x 720 is kept as a screenshot, and the bar's texts stay readable.
TEST_F(MenuBarBattleScreenTest, GoldFromAnEnemyFliesToTheGoldCounter) {
  scene = BuildFirstBattle();
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar && run()->MainCamera);
  HeroVisual* enemy = scene.enemy.player->heroes->GetInLane(2);
  ASSERT_TRUE(enemy);
  const engine::Vector3 from = enemy->transform()->position();

  bar->CreateGoldShower(from, 0);
  EXPECT_EQ(bar->GoldCoinsInFlight(), 0) << "no gold, no coins";
  bar->CreateGoldShower(from, 500);
  EXPECT_EQ(bar->GoldCoinsInFlight(), 24) << "a rich drop is no denser than a handful";
  Frames(120);
  ASSERT_EQ(bar->GoldCoinsInFlight(), 0);

  bar->CreateGoldShower(from, 12);
  ASSERT_EQ(bar->GoldCoinsInFlight(), 12);
  // The coins start where the enemy stands on the screen, above its health bar.
  engine::Transform* shower = bar->transform()->Find("GoldShower");
  ASSERT_TRUE(shower);
  const engine::Vector2 at = engine::RectTransform::Of(shower->gameObject())->anchoredPosition();
  const engine::Vector2 expected =
      screen::CanvasPointNear(run()->MainCamera->WorldToScreenPoint(from), {0, 36}, {26, 26});
  EXPECT_NEAR(at.x, expected.x, 1.0f);
  EXPECT_NEAR(at.y, expected.y, 1.0f);
  Frames(12);  // burst out over the enemy
  Keep("battle_gold_shower_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({bar->gameObject()}), std::vector<std::string>{});
  // They fly in, nearer the counter the longer they fly, and the counter pops as the last is in.
  const engine::Vector3 counter = bar->GetMenuIconLoc(MenuBarLocation::Gold);
  auto farthest = [&] {
    float d = 0;
    for (engine::Transform* coin : shower->children()) d = std::max(d, (coin->position() - counter).magnitude());
    return d;
  };
  Frames(20);
  const float early = farthest();
  Keep("battle_gold_shower_flight_1280x720");
  Frames(15);
  EXPECT_LT(farthest(), early);
  ASSERT_TRUE([&] {
    for (int i = 0; i < 120; ++i, Frame())
      if (bar->GoldCoinsInFlight() == 0) return true;
    return false;
  }());
  Frames(3);
  EXPECT_GT(bar->_goldTrans->localScale().x, 1.0f) << "the counter pops when the gold is in";
}

// ---- the super elite's battle ----

// The super elite's battle at 1280 x 720: its objective panel with the super elite's health, its
// portrait and name stand clear of the battle bar, the hero panels and the enemies' cards, and
// every text of the bar and the panel can be read (a screenshot is kept in the build folder).
TEST_F(MenuBarBattleScreenTest, TheSuperElitesHealthPanelStandsClearOfTheBattleBarAndTheEnemies) {
  scene = BuildFirstBattle();
  // The squad stands on a super elite's node.
  test_support::AttachOneNodeMap(run(), scene.root->transform(), GauntletNodeType::WorldEvent_SuperElite);
  Frame();
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  run()->_battleWorldEvent = WorldEventID::SuperElite;
  WorldEvents::Instance()->Begin(WorldEventID::SuperElite);
  Frames(30);
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  UIGauntletWorldQuestBattleOverlay* panel = UIGauntletWorldQuestBattleOverlay::Instance();
  ASSERT_TRUE(bar && panel);
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  HeroVisual* superElite = scene.enemy.player->heroes->GetInLane(2);
  ASSERT_TRUE(superElite);
  const std::string health = panel->_questText->text();
  EXPECT_NE(health.find(std::to_string(superElite->Health())), std::string::npos) << health;

  if (display) {
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/battle_super_elite_1280x720.png", &error)) << error;
  }
  const std::set<std::string> drawn = test_support::DrawnStrings();
  for (const std::string& text : {health, panel->_superEliteNameText->text(), bar->_objectiveRemainingText->text()})
    EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;
  EXPECT_EQ(test_support::FaultsUnder({bar->gameObject(), panel->gameObject()}), std::vector<std::string>{});

  // The panels' rectangles on the screen, and each enemy's card (its portrait, name and health).
  auto* cam = scene.camera->GetComponent<engine::Camera>();
  auto cardOf = [&](HeroVisual* hero) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             hero->view.HeroPortraitImage, hero->view.NameText, hero->view.HealthBarImage}) {
      if (!part) continue;
      for (const engine::Vector3& c : engine::RectTransform::Of(part->gameObject())->GetWorldCorners()) {
        const engine::Vector3 p = cam->WorldToScreenPoint(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
    }
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
  };
  auto screenRect = [](engine::GameObject* go) {
    auto c = engine::RectTransform::Of(go)->GetWorldCorners();
    return engine::Rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                        std::abs(c[2].y - c[0].y)};
  };
  std::vector<std::pair<std::string, engine::Rect>> boxes = {
      {"the battle bar", screenRect(bar->_topBarBattle)},
      {"the super elite's health panel", screenRect(panel->gameObject())},
      {"the super elite's portrait", screenRect(panel->_superElitePortrait->gameObject())},
      {"the super elite's name", screenRect(panel->_superEliteNameText->gameObject())},
  };
  for (int i = 0; i < 3; ++i)
    if (UIGauntletHeroMini* mini = bar->HeroMini(i); mini && mini->gameObject()->activeInHierarchy())
      boxes.push_back({"hero panel " + std::to_string(i + 1), screenRect(mini->gameObject())});
  for (HeroVisual* enemy : scene.enemy.player->heroes->List())
    if (enemy && enemy->gameObject()->activeInHierarchy())
      boxes.push_back({"the card of " + enemy->heroAsset->name, cardOf(enemy)});
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  };
  std::vector<std::string> overlaps;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      // The health panel holds its own portrait and name.
      if (!(i == 1 && (j == 2 || j == 3)) && overlap(boxes[i].second, boxes[j].second))
        overlaps.push_back(boxes[i].first + " over " + boxes[j].first);
  std::string where;
  for (const auto& [what, r] : boxes)
    where += what + " at " + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
             std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + "\n";
  EXPECT_EQ(overlaps, std::vector<std::string>{}) << where;
}

}  // namespace
