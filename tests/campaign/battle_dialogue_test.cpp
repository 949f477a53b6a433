// The battle's character dialogue in the shipped first battle: the battle line its start may open
// (rationed by the battle counter), Next moving it on and closing it, the final boss's two lines,
// what the player's "hide character dialogues" setting silences, the quartermaster's tips (the
// Arena only, once a run), the speech bubbles over a hero (placed on the screen, gone after their
// time, the ultimate-ready bubble when the fury reaches a hero's ultimate), and the splitting of a
// bubble's text into lines. As a player sees it at 1280 x 720: the super elite's opening exchange,
// a bubble and the centre message, drawn where they can be read and clear of the hand's cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "board/battle_map_widgets.h"
#include "board/board.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/map/world_events.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/profiles.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/map/dialogue_manager.h"

namespace battle_dialogue_test {
namespace {

using first_battle_support::DT;

// A bubble's text follows the run's line rule: 40 letters counted after the fourth word of ten.
TEST(DialogueSpliceText, BreaksAfterTheWordThatPassesTheLength) {
  const std::string ten = "abcdefghij";
  EXPECT_EQ(UIGauntletDialogueManager::SpliceText(ten + " " + ten + " " + ten + " " + ten + " " + ten, 30),
            ten + " " + ten + " " + ten + " " + ten + " \n" + ten + " ");
}

class BattleDialogueTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    Settings::SetHideCharacterDialogues(false);
    if (Profile* profile = Profile::Current()) profile->HideCharacterDialogues = false;
  }

  UIGauntletDialogueManager* dialogue() const { return UIGauntletDialogueManager::Instance(); }
  // The shipped first battle after its first frame (or, with untilPlayersTurn, once the party
  // holds the turn), with no dialogue open.
  UIGauntletDialogueManager* StartBattle(bool untilPlayersTurn = false) {
    scene = BuildFirstBattle();
    Frame();
    for (int i = 0; untilPlayersTurn && i < 60 * 30 && !PlayersTurn(); ++i) Frame();
    if (dialogue()) dialogue()->CloseDialogueWindowNow();
    return dialogue();
  }
  static bool BoardTakesInput() { return BattleContext::Board() && BattleContext::Board()->BoardInteractionON; }
  // Until the window has faded out and gone.
  void UntilClosed() {
    for (int i = 0; i < 120 && dialogue()->_dialogueWindow->activeSelf(); ++i) Frame();
  }
  std::vector<std::string> BattleLinesOf(const HeroVisual* hero) const {
    std::vector<std::string> lines;
    if (auto asset = hero->heroAsset->HeroDialgue.get())
      for (const std::string& key : asset->BattleList) lines.push_back(Localizer::Get(key));
    return lines;
  }
  static bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  }
};

TEST_F(BattleDialogueTest, TheBattleLineIsRationedAndMovesOnWithNext) {
  scene = BuildFirstBattle();
  Frame();
  UIGauntletDialogueManager* dm = dialogue();
  ASSERT_TRUE(dm) << "the run has no dialogue manager";
  EXPECT_GE(dm->_battleLimit, 2);
  EXPECT_LE(dm->_battleLimit, 4);
  // A limit of 2: the battle's start shows a line (the counter starts at 2).
  dm->_battleLimit = 2;
  for (int i = 0; i < 600 && !dm->DialogueOpen(); ++i) Frame();
  ASSERT_TRUE(dm->DialogueOpen()) << "the first battle's start opened no battle line";
  EXPECT_EQ(dm->CurrentDialogueType(), DialogueType::Battle);
  EXPECT_FALSE(BoardTakesInput()) << "the board takes input under an open dialogue";
  std::vector<std::string> lines;
  const bool enemySpeaks = dm->_rightChatGroup->activeSelf();
  for (HeroVisual* h : enemySpeaks ? scene.enemy.hero : scene.local.hero)
    for (const std::string& line : BattleLinesOf(h)) lines.push_back(line);
  EXPECT_TRUE(Contains(lines, dm->_dialogueTxt->text())) << dm->_dialogueTxt->text();
  EXPECT_NE(dm->_leftChatGroup->activeSelf(), enemySpeaks);

  // Next closes a battle line: the board takes input again, the counter restarts and a new limit
  // is drawn.
  Frames(40);
  ClickUI(dm->_nextButton->gameObject());
  UntilClosed();
  EXPECT_FALSE(dm->DialogueOpen());
  EXPECT_FALSE(dm->_dialogueWindow->activeSelf());
  EXPECT_TRUE(BoardTakesInput());
  EXPECT_EQ(dm->_battleCurrent, 0);

  // With a limit of 2 again: the next battle shows nothing, the one after shows a line.
  dm->_battleLimit = 2;
  dm->CheckForBattleDialogue();
  EXPECT_FALSE(dm->DialogueOpen());
  dm->CheckForBattleDialogue();
  EXPECT_TRUE(dm->DialogueOpen());
  // Left alone, a line moves on by itself after its show time.
  Frames(static_cast<int>((dm->_totalShowTime + 1) / DT));
  UntilClosed();
  EXPECT_FALSE(dm->DialogueOpen());
}

TEST_F(BattleDialogueTest, TheFinalBossSpeaksTwoLinesAndAnExchangeTwo) {
  UIGauntletDialogueManager* dm = StartBattle();
  ASSERT_TRUE(dm);
  // The final boss's lines come from the enemies' middle hero, in their order.
  HeroVisual* middle = scene.enemy.hero[1];
  const std::vector<std::string> lines = BattleLinesOf(middle);
  ASSERT_GE(lines.size(), 2u);
  dm->CheckForVekorBattleDialogue();
  ASSERT_TRUE(dm->DialogueOpen());
  EXPECT_EQ(dm->MaxTextNum(), 1);
  EXPECT_TRUE(dm->_rightChatGroup->activeSelf());
  EXPECT_EQ(dm->_heroRightNameTxt->text(), middle->heroAsset->Localized_Name());
  EXPECT_EQ(dm->_dialogueTxt->text(), lines[0]);
  dm->NextDialogue();
  EXPECT_TRUE(dm->DialogueOpen());
  EXPECT_EQ(dm->_dialogueTxt->text(), lines[1]);
  dm->NextDialogue();
  UntilClosed();
  EXPECT_FALSE(dm->DialogueOpen());

  // A two-sided exchange: the named enemy first, then a hero of the party answers.
  dm->CreateBattleDialogue(nullptr, middle->heroAsset, "", "");
  ASSERT_TRUE(dm->DialogueOpen());
  EXPECT_TRUE(dm->_rightChatGroup->activeSelf());
  EXPECT_FALSE(dm->_leftChatGroup->activeSelf());
  EXPECT_TRUE(Contains(lines, dm->_dialogueTxt->text()));
  dm->NextDialogue();
  EXPECT_TRUE(dm->_leftChatGroup->activeSelf());
  EXPECT_FALSE(dm->_rightChatGroup->activeSelf());
  std::vector<std::string> partyLines;
  for (HeroVisual* h : scene.local.hero)
    for (const std::string& line : BattleLinesOf(h)) partyLines.push_back(line);
  EXPECT_TRUE(Contains(partyLines, dm->_dialogueTxt->text())) << dm->_dialogueTxt->text();
  EXPECT_FALSE(dm->_heroLeftNameTxt->text().empty());
  dm->NextDialogue();
  UntilClosed();
  EXPECT_FALSE(dm->DialogueOpen());
}

// The final boss taunts in the form the run will meet it in, whichever school that is: the form's
// portrait and name on the enemies' side and one of its shard lines (and each form has the two
// battle lines its final battle opens with).
TEST_F(BattleDialogueTest, TheFinalBossTauntsInEachOfItsForms) {
  UIGauntletDialogueManager* dm = StartBattle();
  ASSERT_TRUE(dm);
  const std::pair<ComboType, const char*> forms[] = {{ComboType::Arcana, "Vekor the Deceiver"},
                                                     {ComboType::Elemental, "Vekor the Destroyer"},
                                                     {ComboType::Nature, "Vekor the Evolved"},
                                                     {ComboType::Void, "Vekor the Devourer"},
                                                     {ComboType::Light, "Vekor the Ascended"}};
  for (const auto& [school, name] : forms) {
    SCOPED_TRACE(name);
    run()->_vekorsPrimaryType = school;
    std::shared_ptr<HeroAsset> form = run()->GetVekorForm(true);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->name, name);
    auto lines = form->HeroDialgue.get();
    ASSERT_TRUE(lines && !lines->ShardList.empty()) << "the form has no lines to taunt with";
    EXPECT_GE(lines->BattleList.size(), 2u) << "the form's battle dialogue has two lines";
    std::vector<std::string> taunts;
    for (const std::string& key : lines->ShardList) taunts.push_back(Localizer::Get(key));
    dm->CheckForVekorTauntDialogue();
    ASSERT_TRUE(dm->DialogueOpen());
    EXPECT_EQ(dm->CurrentDialogueType(), DialogueType::VekorTaunt);
    EXPECT_TRUE(dm->_rightChatGroup->activeSelf());
    EXPECT_FALSE(dm->_leftChatGroup->activeSelf());
    EXPECT_EQ(dm->_heroRightNameTxt->text(), form->Localized_Name());
    EXPECT_TRUE(Contains(taunts, dm->_dialogueTxt->text())) << dm->_dialogueTxt->text();
    dm->CloseDialogueWindowNow();
  }
}

// A won battle counts towards a victory line: at the limit a hero of the squad speaks one of its
// victory lines over the victory panel.
TEST_F(BattleDialogueTest, AWonBattleCountsTowardsAVictoryLine) {
  UIGauntletDialogueManager* dm = StartBattle();
  ASSERT_TRUE(dm);
  dm->_victoryCurrent = 0;
  dm->_victoryLimit = 1;
  run()->BattleComplete(BattleCompleteReason::Victory);
  for (int i = 0; i < 60 * 10 && !dm->DialogueOpen(); ++i) Frame();
  ASSERT_TRUE(dm->DialogueOpen()) << "the victory brought no line";
  EXPECT_EQ(dm->CurrentDialogueType(), DialogueType::Victory);
  EXPECT_TRUE(dm->_leftChatGroup->activeSelf());
  std::vector<std::string> lines;
  for (HeroVisual* h : scene.local.hero)
    if (auto asset = h->heroAsset->HeroDialgue.get())
      for (const std::string& key : asset->VictoryList) lines.push_back(Localizer::Get(key));
  EXPECT_TRUE(Contains(lines, dm->_dialogueTxt->text())) << dm->_dialogueTxt->text();
  EXPECT_EQ(dm->_victoryCurrent, 0);
}

// What the hidden setting silences and what the quartermaster says where.
TEST_F(BattleDialogueTest, HiddenDialoguesAndTheQuartermastersTips) {
  UIGauntletDialogueManager* dm = StartBattle();
  ASSERT_TRUE(dm);
  Settings::SetHideCharacterDialogues(true);
  struct Case {
    const char* what;
    std::function<void()> ask;
    bool opens;
  };
  const Case hidden[] = {
      {"the final boss's lines", [&] { dm->CheckForVekorBattleDialogue(); }, false},
      {"a battle exchange", [&] { dm->CreateBattleDialogue(nullptr, nullptr, "", ""); }, false},
      {"a scripted exchange", [&] { dm->ShowDialog(scene.local.hero[0]->heroAsset, "Hold", nullptr, ""); }, true},
  };
  for (const Case& c : hidden) {
    c.ask();
    EXPECT_EQ(dm->DialogueOpen(), c.opens) << c.what;
    dm->CloseDialogueWindowNow();
  }
  dm->CreateSpeechBubble(scene.local.hero[0], nullptr, "Hold the line");
  EXPECT_FALSE(dm->SpeechBubbleShown()) << "a bubble with dialogues hidden";

  // The quartermaster speaks in the Arena only, hidden dialogues or not, and the hazard tip once.
  // Its lines are tips: the tips setting (off for scripted battles) is on here.
  Settings::SetShowTips(true);
  dm->ShowQMDialog(QuatermasterDialogueType::Hazard);
  EXPECT_FALSE(dm->DialogueOpen()) << "a tip outside the Arena";
  Settings::GameMode = GameModeID::Arena;
  dm->ShowQMDialog(QuatermasterDialogueType::Hazard);
  ASSERT_TRUE(dm->DialogueOpen());
  EXPECT_EQ(dm->_dialogueTxt->text(), Localizer::Get("Arean_QM_Hazard"));
  EXPECT_NE(dm->_dialogueTxt->text(), "Arean_QM_Hazard");
  // The quartermaster is in the roster: the tip shows who speaks it.
  EXPECT_TRUE(dm->_heroImgLeft->gameObject()->activeSelf()) << "a tip without the quartermaster's portrait";
  EXPECT_FALSE(dm->_heroImgLeft->sprite().empty());
  EXPECT_EQ(dm->_heroLeftNameTxt->text(), "Quartermaster");
  EXPECT_TRUE(dm->_arenaDarkenBG->activeSelf());
  dm->CloseDialogue();
  UntilClosed();
  EXPECT_FALSE(dm->_arenaDarkenBG->activeSelf());
  dm->ShowQMDialog(QuatermasterDialogueType::Hazard);
  EXPECT_FALSE(dm->DialogueOpen()) << "the hazard tip a second time";
  Settings::GameMode = GameModeID::Gauntlet;
}

TEST_F(BattleDialogueTest, ASpeechBubbleFollowsItsHeroAndGoes) {
  UIGauntletDialogueManager* dm = StartBattle(true);
  ASSERT_TRUE(dm);
  ASSERT_TRUE(PlayersTurn());
  HeroVisual* hero = scene.local.hero[0];
  dm->CreateSpeechBubble(hero, nullptr, "This road has seen worse than you, and so have I.");
  ASSERT_TRUE(dm->SpeechBubbleShown());
  EXPECT_EQ(dm->BubbleHeroID(), hero->ID());
  EXPECT_EQ(dm->_speechBubbleText->text(), "This road has seen worse than you, and \nso have I. ");
  // Above the party hero and whole on the screen.
  Frames(2);
  auto corners = engine::RectTransform::Of(dm->_speechBubbleGO)->GetWorldCorners();
  const engine::Vector2 heroAt = ScreenOf(hero->transform()->position());
  EXPECT_GT(corners[0].y, heroAt.y) << "the bubble is not above its hero";
  for (const auto& c : corners) {
    EXPECT_GE(c.x, 0);
    EXPECT_LE(c.x, 1280);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.y, 720);
  }
  Frames(static_cast<int>(2.5f / DT));
  EXPECT_TRUE(dm->SpeechBubbleShown());
  Frames(static_cast<int>(1.5f / DT));
  EXPECT_FALSE(dm->SpeechBubbleShown()) << "the bubble outlived its 3 s";

  // A dead hero says nothing.
  scene.enemy.hero[0]->Die(0);
  Frames(5);
  dm->CreateSpeechBubble(scene.enemy.hero[0], nullptr, "Still here");
  EXPECT_FALSE(dm->SpeechBubbleShown());

  // The fury reaching a hero's ultimate: that hero says so.
  HeroVisual* ready = nullptr;
  int cost = 0;
  for (HeroVisual* h : scene.local.hero)
    if (auto ult = h->heroUltimate(); ult && (!ready || ult->UltimateCost < cost)) ready = h, cost = ult->UltimateCost;
  ASSERT_TRUE(ready) << "no party hero has an ultimate";
  EventFuryChanged e(cost - 1, cost);
  EventFuryChanged::Trigger(nullptr, e);
  ASSERT_TRUE(dm->SpeechBubbleShown());
  EXPECT_EQ(dm->_speechBubbleText->text(),
            UIGauntletDialogueManager::SpliceText(Localizer::Get(UIGauntletDialogueManager::ULT_READY_KEY), 30));
  EXPECT_NE(Localizer::Get(UIGauntletDialogueManager::ULT_READY_KEY), UIGauntletDialogueManager::ULT_READY_KEY);
}

// ---- as a player sees it ----

class BattleDialogueScreenTest : public BattleDialogueTest {
 protected:
  void SetUp() override {
    BattleDialogueTest::SetUp();
    display.Open(1280, 720);
  }
  void TearDown() override {
    BattleDialogueTest::TearDown();
    display.Close();
  }
  void Shot(const std::string& name) { display.Keep(name); }
  static void Readable(engine::GameObject* root) {
    const auto faults = test_support::ReadabilityFaults(
        test_support::TextKeys({root}),
        [](const std::string&, const std::string&, const engine::Rect&) { return false; });
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }
  // The top of the hand's cards on the screen (screen y grows upwards): a hand card's face is
  // about 170 pixels tall at 1280 x 720.
  float CardsTop() const {
    float top = 0;
    for (HeroVisual* h : scene.local.hero)
      for (engine::GameObject* card : h->handVis->CardsInHand)
        top = std::max(top, ScreenOf(card->transform()->position()).y + 85);
    return top;
  }
  static float Bottom(engine::GameObject* go) {
    float bottom = 720;
    for (const auto& c : engine::RectTransform::Of(go)->GetWorldCorners()) bottom = std::min(bottom, c.y);
    return bottom;
  }
  test_support::ShotDisplay display;
};

TEST_F(BattleDialogueScreenTest, TheSuperElitesExchangeABubbleAndTheCentreMessageCanBeRead) {
  UIGauntletDialogueManager* dm = StartBattle(true);
  ASSERT_TRUE(dm);
  ASSERT_TRUE(PlayersTurn());
  Frames(40);

  // The super elite's battle: at the enemy's first turn it speaks, then its name is announced.
  run()->_battleWorldEvent = WorldEventID::SuperElite;
  WorldEvents::Instance()->Begin(WorldEventID::SuperElite);
  EventTurnStarted enemyTurn(scene.enemy.player);
  EventTurnStarted::Trigger(nullptr, &enemyTurn);
  ASSERT_TRUE(dm->DialogueOpen());
  Frames(40);
  Shot("battle_dialogue_1280x720");
  const std::string name = scene.enemy.hero[1]->heroAsset->Localized_Name();
  std::set<std::string> drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(name)) << "the super elite's name";
  EXPECT_TRUE(drawn.count(dm->_dialogueTxt->text())) << "its line";
  EXPECT_TRUE(drawn.count(Localizer::Get("Dialogue_Next")));
  Readable(dm->gameObject());
  EXPECT_GT(Bottom(dm->_dialogueWindow), CardsTop()) << "the window covers the cards";

  // Next: a hero of the party answers; Next again closes the exchange.
  ClickUI(dm->_nextButton->gameObject());
  EXPECT_TRUE(dm->_leftChatGroup->activeSelf());
  ClickUI(dm->_nextButton->gameObject());
  UntilClosed();
  EXPECT_FALSE(dm->DialogueOpen());

  // A bubble over the party's first hero, with the centre message still up.
  dm->CreateSpeechBubble(scene.local.hero[0], nullptr, "");
  Frames(20);
  Shot("battle_bubble_centre_message_1280x720");
  drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(dm->_speechBubbleText->text())) << "the bubble's quip";
  EXPECT_TRUE(drawn.count(name)) << "the centre message";
  Readable(dm->_speechBubbleGO);
  Readable(run()->CenterMessageView->_msgGroup);
  EXPECT_GT(Bottom(dm->_speechBubbleGO), CardsTop());
  EXPECT_GT(Bottom(run()->CenterMessageView->_msgGroup), CardsTop());
}

// The final boss's taunt in its run's form and the quartermaster's tip, as a player reads them:
// the speaker's name over the portrait, and the line.
TEST_F(BattleDialogueScreenTest, TheFinalBosssTauntAndTheQuartermastersTipCanBeRead) {
  UIGauntletDialogueManager* dm = StartBattle(true);
  ASSERT_TRUE(dm);
  run()->_vekorsPrimaryType = ComboType::Light;
  dm->CheckForVekorTauntDialogue();
  ASSERT_TRUE(dm->DialogueOpen());
  Frames(40);
  Shot("final_boss_taunt_1280x720");
  std::set<std::string> drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(run()->GetVekorForm(true)->Localized_Name())) << "the form's name";
  EXPECT_TRUE(drawn.count(dm->_dialogueTxt->text())) << "its taunt";
  EXPECT_TRUE(dm->_heroImgRight->gameObject()->activeInHierarchy());
  Readable(dm->gameObject());
  dm->CloseDialogueWindowNow();

  Settings::GameMode = GameModeID::Arena;
  Settings::SetShowTips(true);  // the quartermaster's lines are tips
  dm->ShowQMDialog(QuatermasterDialogueType::Hazard);
  ASSERT_TRUE(dm->DialogueOpen());
  Frames(40);
  Shot("quartermaster_tip_1280x720");
  drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count("Quartermaster")) << "who gives the tip";
  EXPECT_TRUE(drawn.count(Localizer::Get("Arean_QM_Hazard"))) << "the tip";
  EXPECT_TRUE(dm->_heroImgLeft->gameObject()->activeInHierarchy()) << "the quartermaster's portrait";
  Readable(dm->gameObject());
  Settings::GameMode = GameModeID::Gauntlet;
}

}  // namespace
}  // namespace battle_dialogue_test
