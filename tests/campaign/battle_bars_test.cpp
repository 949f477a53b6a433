// The first battle's heads-up overlays as the run drives them: the AP bar follows the party's
// usable AP and ignores the enemy's, the fury bar lights when an ultimate is affordable and its
// window hands an ultimate out for its fury (refusing when the hero is down, the hand is full or
// the card is already in hand, and staying shut in the enemy's turn), the end-turn button's rings
// follow the turn, the turn banner counts the rounds and hides when its first wait ends, and the
// battle information panel titles the battle. At 1280 x 720 the bars, the banner, the open
// battle log and the ultimate window's cards stand readable on the screen (screenshots are
// written to the build folder).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "battle/card_logic.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/types/campaign_types.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/battle/battle_log.h"
#include "ui/battle/battle_overlays.h"
#include "ui/widgets/ui_card.h"

namespace {

class BattleBarsTest : public first_battle_support::FirstBattleFixture {
 protected:
  void ToPlayersTurn() {
    scene = BuildFirstBattle();
    for (int i = 0; i < 3600 && !(PlayersTurn() && Command::CommandQueue().empty()); ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
    ASSERT_TRUE(UIGauntletAPBar::Instance() && UIGauntletFuryBar::Instance() && UIGauntletTurnOverlay::Instance() &&
                UIGauntletEndTurnButton::Instance())
        << "the run scene's overlays are the run's";
  }
  // The lane of the first local hero with an ultimate, or -1.
  int UltLane() const {
    for (HeroVisual* hero : scene.local.hero)
      if (hero && hero->heroUltimate() && hero->boardSlot()) return hero->boardSlot()->Lane;
    return -1;
  }
  // A press and release in the middle of the object, where it stands on the screen.
  void ClickOn(engine::GameObject* go) {
    ASSERT_TRUE(go && go->activeInHierarchy());
    auto corners = engine::RectTransform::Of(go)->GetWorldCorners();
    engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::ScriptedInput::Press(at);
    Frame();
    engine::ScriptedInput::Release(at);
    Frame();
  }
  HeroVisual* HeroInLane(int lane) const {
    for (HeroVisual* hero : scene.local.hero)
      if (hero && hero->boardSlot() && hero->boardSlot()->Lane == lane) return hero;
    return nullptr;
  }
};

TEST_F(BattleBarsTest, TheAPBarShowsThePartysUsableAPAndIgnoresTheEnemy) {
  ToPlayersTurn();
  UIGauntletAPBar* bar = UIGauntletAPBar::Instance();
  Player* local = scene.local.player;
  local->SetTotalAP(5);
  local->SetAPLeft(2.5f);
  ASSERT_FLOAT_EQ(local->UsableAP(), 2.5f);
  EXPECT_EQ(bar->_localAPLeftText->text(), "2.5/5") << "the shortest decimal form";
  EXPECT_TRUE(bar->_apBGGlow->activeSelf());
  local->SetAPLeft(0);
  EXPECT_EQ(bar->_localAPLeftText->text(), "0/5");
  EXPECT_FALSE(bar->_apBGGlow->activeSelf()) << "no glow without AP";
  scene.enemy.player->SetAPLeft(3);
  EXPECT_EQ(bar->_localAPLeftText->text(), "0/5") << "the enemy's AP is not the bar's";
}

// A delayed card dragged out holds its AP on the party's pool until the party's casts resolve;
// then the hold is spent from the pool, the next turn fills the pool again, and the box reads it
// full.
TEST_F(BattleBarsTest, ADelayedCardsHeldAPIsSpentWhenThePartysCastsResolve) {
  ToPlayersTurn();
  UIGauntletAPBar* bar = UIGauntletAPBar::Instance();
  Player* local = scene.local.player;
  // The first card with a cost that a target takes, played as a delayed cast.
  int cost = 0;
  for (HeroVisual* hero : scene.local.hero) {
    if (cost > 0 || !Alive(hero) || !hero->handVis) continue;
    const std::vector<engine::GameObject*> hand = hero->handVis->CardsInHand;
    for (engine::GameObject* c : hand) {
      OneCardManager* view = HandVisual::ViewOf(c);
      CardLogic* logic = HandVisual::LogicOf(c);
      if (cost > 0 || !view || !logic || !logic->CardAsset || !view->CanBePlayedNow() || logic->CurrentAPCost() < 1)
        continue;
      logic->CastTurn = CastTurn::Delay;
      for (HeroVisual* t : logic->CardAsset->TargetsEnemyBoard() ? scene.enemy.hero : scene.local.hero) {
        if (!Alive(t)) continue;
        const int price = logic->CurrentAPCost();
        DragCard(c, t);
        if (local->PreviewAP() > 0) {
          cost = price;
          break;
        }
      }
    }
  }
  ASSERT_GT(cost, 0) << "no card of the party could be played as a delayed cast";
  ASSERT_FLOAT_EQ(local->PreviewAP(), static_cast<float>(cost)) << "the delayed card holds another amount";

  const float before = local->APLeft();
  float afterResolution = -1;
  EventTurnResolutionEnded::Handler resolved([&](void*, EventTurnResolutionEnded& e) {
    if (e.Player == local) afterResolution = local->APLeft();
  });
  EventTurnResolutionEnded::Subcribe(resolved);
  ClickEndTurn();
  for (int i = 0; i < 60 * 60 && PlayersTurn(); ++i) Frame();
  for (int i = 0; i < 60 * 60 && !PlayersTurn(); ++i) Frame();
  EventTurnResolutionEnded::Unsubcribe(resolved);
  ASSERT_TRUE(PlayersTurn()) << "the party's next turn did not come";
  EXPECT_FLOAT_EQ(local->PreviewAP(), 0) << "the party's resolution left the AP held";
  EXPECT_FLOAT_EQ(afterResolution, before - static_cast<float>(cost)) << "the resolution spent the hold";
  const std::string total = std::to_string(static_cast<int>(local->TotalAP()));
  const std::string full = total + "/" + total;
  EXPECT_EQ(bar->_localAPLeftText->text(), full) << "the turn start fills the pool";
}

TEST_F(BattleBarsTest, TheFuryBarHandsOutAnAffordableUltimateOnceForItsFury) {
  ToPlayersTurn();
  UIGauntletFuryBar* bar = UIGauntletFuryBar::Instance();
  const int lane = UltLane();
  ASSERT_GE(lane, 0) << "a hero of the first battle has an ultimate";
  HeroVisual* hero = HeroInLane(lane);
  const int cost = hero->heroUltimate()->UltimateCost;
  ASSERT_GT(cost, 0);

  run()->SetCurrentFury(cost - 1);
  EXPECT_EQ(bar->_furyText->text(), std::to_string(cost - 1));
  EXPECT_FLOAT_EQ(bar->_barFill->fillAmount(), static_cast<float>(cost - 1) / run()->MaxFury());
  bar->ToggleUltCards(true);
  EXPECT_TRUE(bar->_showUltCards->activeSelf());
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON) << "the board is locked while the window is open";
  EXPECT_FALSE(bar->UltAvailable(lane)) << "one fury short";
  EXPECT_FALSE(bar->_readyFlames->activeSelf());
  // The lane's card is the ultimate's card widget: its name, its fury cost on the orange orb,
  // darkened and unlit while it cannot be taken.
  UICard* card = bar->_ultCards[lane];
  EXPECT_EQ(card->Card, hero->heroUltimate());
  EXPECT_EQ(card->_nameLbl->text(), hero->heroUltimate()->Localized_Name());
  EXPECT_EQ(card->_apLbl->text(), std::to_string(cost));
  EXPECT_TRUE(card->_apOrbOrange->activeSelf());
  EXPECT_TRUE(card->Darkened());
  EXPECT_FALSE(card->GlowShown());

  run()->SetCurrentFury(cost);
  EXPECT_TRUE(bar->_readyFlames->activeSelf()) << "fury equal to the cost makes the bar ready";
  EXPECT_FLOAT_EQ(bar->_flashBar->color().a, 1);
  bar->LoadUltCards();
  EXPECT_TRUE(bar->UltAvailable(lane));
  EXPECT_FALSE(card->Darkened());
  EXPECT_TRUE(card->GlowShown());

  // A hero who is down cannot take it, whatever the fury.
  const int health = hero->Health();
  hero->SetHealth(0);
  bar->LoadUltCards();
  EXPECT_FALSE(bar->UltAvailable(lane));
  EXPECT_FALSE(bar->_ultCardButtons[lane]->interactable);
  EXPECT_FALSE(bar->_handIsFull[lane]->activeSelf());
  hero->SetHealth(health);
  // A full hand darkens the card and shows the lane's marker.
  const int maxCards = hero->MaxAbilityCards();
  hero->SetMaxAbilityCards(static_cast<int>(hero->handVis->CardsInHand.size()));
  bar->LoadUltCards();
  EXPECT_FALSE(bar->UltAvailable(lane));
  EXPECT_TRUE(bar->_handIsFull[lane]->activeSelf());
  hero->SetMaxAbilityCards(maxCards);
  bar->LoadUltCards();
  ASSERT_TRUE(bar->UltAvailable(lane));

  // A click on the card takes it.
  const size_t inHand = hero->handVis->CardsInHand.size();
  run()->SetCurrentFury(cost + 3);
  ClickOn(card->gameObject());
  Frames(30);
  EXPECT_EQ(run()->CurrentFury(), 3) << "the ultimate costs its fury";
  EXPECT_EQ(hero->handVis->CardsInHand.size(), inHand + 1);
  EXPECT_FALSE(bar->_showUltCards->activeSelf()) << "the window closes";
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON);
  // Taking it again while it is in the hand is refused and costs nothing.
  run()->SetCurrentFury(cost + 3);
  bar->ToggleUltCards(true);
  bar->OnClick_AddUltToHand(lane);
  EXPECT_EQ(run()->CurrentFury(), cost + 3);
  EXPECT_FALSE(bar->_showUltCards->activeSelf());

  // In the enemy's turn the window stays shut and the board's flag is left as it is.
  run()->PlayerTurn = false;
  BoardManager::instance->BoardInteractionON = true;
  bar->ToggleUltCards(true);
  EXPECT_FALSE(bar->_showUltCards->activeSelf());
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON);
}

// An ultimate taken into the hand shows its whole text on the screen: none of its card's words
// is cut by the card's boxes or runs past the window's bottom edge.
TEST_F(BattleBarsTest, AnUltimateInTheHandShowsItsWholeText) {
  ToPlayersTurn();
  int shown = 0;
  for (int lane = 0; lane < 3; ++lane) {
    HeroVisual* hero = HeroInLane(lane);
    if (!hero || !hero->heroUltimate() || !hero->handVis) continue;
    ASSERT_TRUE(hero->DrawUlt()) << hero->Name();
    ++shown;
  }
  ASSERT_GE(shown, 1);
  Frames(60);
  for (int lane = 0; lane < 3; ++lane) {
    HeroVisual* hero = HeroInLane(lane);
    if (!hero || !hero->heroUltimate() || !hero->handVis) continue;
    engine::GameObject* ult = nullptr;
    for (engine::GameObject* card : hero->handVis->CardsInHand)
      if (OneCardManager* view = HandVisual::ViewOf(card); view && view->cardAsset == hero->heroUltimate()) ult = card;
    ASSERT_TRUE(ult) << hero->Name() << "'s ultimate is not in the hand";
    std::vector<test_support::DrawnText> texts;
    const auto keys = test_support::TextKeys({ult});
    for (test_support::DrawnText& d : test_support::DrawnTexts())
      if (keys.count({d.owner, d.text})) texts.push_back(std::move(d));
    EXPECT_FALSE(texts.empty()) << hero->Name() << "'s ultimate draws no text";
    for (const std::string& f : test_support::TextFaults(texts, 0, 1280, 720))
      ADD_FAILURE() << hero->Name() << ": " << f;
  }
}

TEST_F(BattleBarsTest, TheRingsFollowTheTurnAndTheBannerCountsTheRounds) {
  ToPlayersTurn();
  UIGauntletEndTurnButton* look = UIGauntletEndTurnButton::Instance();
  EXPECT_TRUE(look->_ringReady->activeSelf());
  EXPECT_FALSE(look->_ringEnemy->activeSelf());
  EXPECT_FALSE(look->_enemyTurnButtonCover->activeSelf());
  ClickEndTurn();
  EXPECT_FALSE(look->_ringReady->activeSelf());
  EXPECT_TRUE(look->_ringEnemy->activeSelf());
  EXPECT_TRUE(look->_enemyTurnButtonCover->activeSelf());

  UIGauntletTurnOverlay* overlay = UIGauntletTurnOverlay::Instance();
  const int turn = run()->BattleTurnCount;
  run()->BattleTurnCount = 0;
  EXPECT_EQ(UIGauntletTurnOverlay::RoundCounter(), Localizer::Get("Battle_SetUp"));
  run()->BattleTurnCount = 3;
  std::shared_ptr<GauntletWave> battle = run()->GetCurrentBattle();
  ASSERT_TRUE(battle);
  const int rounds = battle->TotalRounds;
  battle->TotalRounds = 5;
  EXPECT_EQ(UIGauntletTurnOverlay::RoundCounter(), engine::Format(Localizer::Get("Battle_Round"), 3) + "/6");
  battle->TotalRounds = 0;
  EXPECT_EQ(UIGauntletTurnOverlay::RoundCounter(), engine::Format(Localizer::Get("Battle_Round"), 3));
  battle->TotalRounds = rounds;
  run()->BattleTurnCount = turn;

  // Two banners in a row: the first one's wait hides the second.
  overlay->SetTurnText("First", "", 0.5f);
  overlay->SetTurnText("Second", "sub", 3);
  EXPECT_TRUE(overlay->Shown());
  EXPECT_EQ(overlay->_turnText->text(), "Second");
  Frames(45);
  EXPECT_FALSE(overlay->Shown()) << "hidden when the first wait ends";
}

TEST_F(BattleBarsTest, TheBattleInformationPanelTitlesTheBattle) {
  ToPlayersTurn();
  engine::GameObject* holder = engine::GameObject::Create("Info", scene.root->transform());
  auto* info = holder->AddComponent<UIGauntletBattleInfoOverlay>();
  info->_battleTitle = holder->AddComponent<engine::Text>();
  engine::GameObject* descHolder = engine::GameObject::Create("Desc", holder->transform());
  info->_battleDesc = descHolder->AddComponent<engine::Text>();
  std::shared_ptr<GauntletWave> battle = run()->GetCurrentBattle();
  ASSERT_TRUE(battle);
  info->SetBattleInfo(NodeBattleID::Assault, GauntletNodeType::MonsterElite);
  EXPECT_EQ(info->_battleTitle->text(), Localizer::Get("Elite") + " " + Localizer::Get("BattleInfo_Assault_Title"));
  EXPECT_EQ(info->_battleDesc->text(), engine::Format(Localizer::Get("BattleInfo_Assault_Info"), battle->TotalEnemies));
  info->SetBattleInfo(NodeBattleID::Defense, GauntletNodeType::Monster);
  EXPECT_EQ(info->_battleTitle->text(), Localizer::Get("BattleInfo_Defense_Title"));
  info->SetBattleInfo(NodeBattleID::WorldEvent, GauntletNodeType::Monster);
  EXPECT_EQ(info->_battleTitle->text(), "Battle");
  EXPECT_EQ(info->_battleDesc->text(), Localizer::Get("BattleInfo_Defense_Info")) << "the description stays";
  info->RollToggle_InfoBox(true);  // no info box in this panel: nothing to show
}

// ---- as a player sees it ----

class BattleBarsScreenTest : public first_battle_support::FirstBattleFixture {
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
  bool display = false;
};

TEST_F(BattleBarsScreenTest, TheBarsTheBannerAndTheOpenLogCanBeRead) {
  scene = BuildFirstBattle();
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  Frames(30);
  run()->SetCurrentFury(4);
  scene.local.player->SetAPLeft(scene.local.player->APLeft());
  UIGauntletTurnOverlay::Instance()->SetTurnText(Localizer::Get("Battle_Ready"), "", 5);
  UIBattleLog* log = UIBattleLog::Instance();
  ASSERT_TRUE(log);
  auto readable = [](const std::vector<engine::GameObject*>& roots) {
    const auto faults = test_support::ReadabilityFaults(
        test_support::TextKeys(roots),
        [](const std::string&, const std::string&, const engine::Rect&) { return false; });
    for (const std::string& f : faults) ADD_FAILURE() << f;
  };
  auto drawnTexts = [] {
    std::set<std::string> drawn;
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
      if (c.kind == engine::DrawCommand::Kind::Text) drawn.insert(c.text.text);
    return drawn;
  };
  Frames(3);
  if (display) {
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/battle_overlays_1280x720.png", &error)) << error;
  }
  // The bars and the banner, as the frame drew them, and none of them cut, too small or off the
  // screen.
  std::set<std::string> drawn = drawnTexts();
  EXPECT_TRUE(drawn.count(UIGauntletAPBar::Instance()->_localAPLeftText->text())) << "the AP bar";
  EXPECT_NE(UIGauntletAPBar::Instance()->_localAPLeftText->text().find('/'), std::string::npos);
  EXPECT_TRUE(drawn.count("4")) << "the fury bar's number";
  EXPECT_TRUE(drawn.count(Localizer::Get("Battle_Ready"))) << "the banner";
  EXPECT_TRUE(drawn.count(UIGauntletTurnOverlay::RoundCounter())) << "the round counter";
  readable({UIGauntletAPBar::Instance()->gameObject(), UIGauntletFuryBar::Instance()->gameObject(),
            UIGauntletTurnOverlay::Instance()->gameObject()});

  // The open log covers the board: its title and the battle's newest lines stand in it.
  log->Toggle();
  Frames(3);
  if (display) {
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/battle_log_1280x720.png", &error)) << error;
  }
  drawn = drawnTexts();
  EXPECT_TRUE(drawn.count(Localizer::Get("BattleLog_Title"))) << "the log's title";
  int logLines = 0;
  for (engine::Text* t : log->_listRoot->gameObject()->GetComponentsInChildren<engine::Text>(false))
    logLines += !t->text().empty() && drawn.count(t->text());
  EXPECT_GE(logLines, 3) << "the battle's lines stand in the log";
  readable({log->_panel});

  // The ultimate window over the board: each lane's ultimate card with its name, cost and text.
  log->Toggle();
  UIGauntletFuryBar* fury = UIGauntletFuryBar::Instance();
  run()->SetCurrentFury(run()->MaxFury());
  fury->ToggleUltCards(true);
  Frames(40);  // the cards grow into place
  if (display) {
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/battle_ultimates_1280x720.png", &error)) << error;
  }
  drawn = drawnTexts();
  EXPECT_TRUE(drawn.count(Localizer::Get("BattleOverlay_Ultimates"))) << "the window's title";
  int cards = 0;
  for (UICard* card : fury->_ultCards) {
    if (!card || !card->gameObject()->activeSelf()) continue;
    ++cards;
    EXPECT_TRUE(drawn.count(card->_nameLbl->text())) << card->_nameLbl->text();
    EXPECT_TRUE(drawn.count(card->_apLbl->text())) << "the cost of " << card->_nameLbl->text();
    EXPECT_TRUE(drawn.count(card->_descLbl->text())) << "the text of " << card->_nameLbl->text();
  }
  EXPECT_GE(cards, 1) << "no hero of the first battle shows an ultimate";
  readable({fury->_showUltCards});
  // Nothing of the other screens (the menu bar's hero panels) is drawn over the open window.
  std::set<std::string> own;
  std::function<void(engine::Transform*)> collect = [&](engine::Transform* t) {
    own.insert(t->gameObject()->name);
    for (int i = 0; i < t->childCount(); ++i) collect(t->GetChild(i));
  };
  collect(fury->_showUltCards->transform());
  const auto commands = engine::RenderSystem::lastFrame().commands();
  size_t at = commands.size();
  for (size_t i = 0; i < commands.size() && at == commands.size(); ++i)
    if (commands[i].kind == engine::DrawCommand::Kind::Rect && commands[i].owner == fury->_showUltCards->name) at = i;
  ASSERT_LT(at, commands.size()) << "the window is not drawn";
  const engine::Rect window = commands[at].rect.rect;
  for (size_t i = at + 1; i < commands.size(); ++i) {
    const engine::DrawCommand& c = commands[i];
    const engine::Rect r = c.kind == engine::DrawCommand::Kind::Text ? c.text.rect : c.rect.rect;
    const bool drawn = c.kind == engine::DrawCommand::Kind::Text
                           ? c.text.color.a > 0.05f
                           : c.kind == engine::DrawCommand::Kind::Rect && c.rect.color.a > 0.05f;
    if (drawn && !own.count(c.owner) && r.x < window.xMax() && window.x < r.xMax() && r.y < window.yMax() &&
        window.y < r.yMax())
      ADD_FAILURE() << "drawn over the ultimate window: " << c.owner << " " << c.text.text;
  }
}

}  // namespace
