// The run's help popup as a player meets it: the backpack's tip on the first look into the
// backpack of a profile and never again, nothing with tips switched off; the basic battle tips
// over a profile's first battle, which hold the board until closed; the welcome tour paged with
// Next and Prev; and the scene flags of the tips without a text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "campaign/world_map_support.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/popup_queue.h"
#include "ui/popups/tip_popup.h"

namespace tip_popup_test {
namespace {

class TipPopupTest : public world_map_support::ShotRunSceneFixture {
 protected:
  static void SetTips(bool on) {
    Settings::SetShowTips(on);
    if (Profile* profile = Profile::Current()) profile->ShowTips = on;
  }
  static UIGauntletTipPopup* Tip() { return UIGauntletTipPopup::Of(); }
  void OpenBackpack() {
    run.battle.gauntlet->MenuBar()->GetComponent<UIGauntletMenuBar>()->OnBackback_Clicked(-1, false);
    Frames(3);
    ASSERT_TRUE(UIGauntletBackpack::Instance()->Shown());
  }
  void CloseBackpack() {
    UIGauntletBackpack::Instance()->CloseBackpack_OnClick();
    Frames(3);
  }
  void ClickClose() { ClickUI(Tip()->gameObject()->transform()->Find("Window/CloseButton")->gameObject()); }
  static bool Active(engine::Button* b) { return b && b->gameObject()->activeSelf(); }
  // The popup's texts can be read, kept as screenshots/<name>.png.
  void Look(const std::string& name) {
    Frames(2);
    KeepShot(name + "_1280x720");
    EXPECT_EQ(test_support::FaultsUnder({Tip()->gameObject()}), std::vector<std::string>{}) << name;
    EXPECT_FALSE(Tip()->_videoPlayerRawImage->gameObject()->activeInHierarchy())
        << name << ": an empty picture frame beside a tip without a picture";
  }
};

// With tips on, the first look into the backpack explains it once per profile (the profile keeps
// it); with tips off nothing shows and the profile still owes the tip.
TEST_F(TipPopupTest, TheBackpackTipShowsOncePerProfileWhileTipsAreOn) {
  for (const bool tipsOn : {false, true}) {
    SCOPED_TRACE(tipsOn ? "tips on" : "tips off");
    StartInVaviru();
    Profile* profile = Profile::Current();
    ASSERT_TRUE(profile && Tip());
    profile->Tutorial_Backpack = false;
    SetTips(tipsOn);
    ASSERT_FALSE(Tip()->Shown());

    OpenBackpack();
    EXPECT_EQ(Tip()->Shown(), tipsOn);
    EXPECT_EQ(profile->Tutorial_Backpack, tipsOn);
    EXPECT_EQ(Tip()->ShowTipFirstTime(TipType::Backpack), !tipsOn);
    if (tipsOn) {
      EXPECT_EQ(Tip()->_tipTitle->text(), "Backpack");
      EXPECT_FALSE(Active(Tip()->_nextBtn) || Active(Tip()->_prevBtn)) << "a single page has page buttons";
      Look("tip_popup_backpack");
      ClickClose();
      EXPECT_FALSE(Tip()->Shown());
    }
    CloseBackpack();
    OpenBackpack();
    EXPECT_FALSE(Tip()->Shown()) << "the tip came a second time";
    CloseBackpack();
  }
}

// A new profile's first battle opens with the basic battle tips over the board, which takes no
// input until the player closes them; the tips' second page explains the ranges. No second time.
TEST_F(TipPopupTest, TheFirstBattleOpensWithTheBattleTipsThatHoldTheBoard) {
  StartInVaviru();
  SetTips(true);
  ASSERT_TRUE(Profile::Current());
  Profile::Current()->Tutorial_BattleBasics = false;
  UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->Used(); });
  ASSERT_TRUE(node);
  node->SetNodeTypeField(GauntletNodeType::Monster);
  node->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == GauntletNodeType::Monster; }, 180));
  Popup()->KeyboardCommand(KeyboardShortcuts::Commands::Continue);
  ASSERT_TRUE(Until([&] { return Tip()->Shown(); }, 60 * 30)) << "no battle tips in the first battle";
  EXPECT_EQ(Tip()->_tipTitle->text(), "Basic Battle Tips");
  EXPECT_TRUE(Profile::Current()->Tutorial_BattleBasics);
  ASSERT_TRUE(BoardManager::instance);
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON) << "the board took input under the tips";
  Look("tip_popup_battle");

  ClickUI(Tip()->_nextBtn->gameObject());
  EXPECT_EQ(Tip()->_tipTitle->text(), "Ability Range");
  EXPECT_FALSE(Active(Tip()->_nextBtn));
  EXPECT_TRUE(Active(Tip()->_prevBtn));
  Look("tip_popup_battle_range");
  ClickClose();
  EXPECT_FALSE(Tip()->Shown());
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON) << "the board stayed locked after the tips closed";
  EXPECT_FALSE(UIGauntletTipPopup::Offer(TipType::BattleBasics)) << "the battle tips came a second time";
}

// A new player's welcome banner, closed, opens the welcome tour once the first shards have fallen
// (the tour would stand over their fall): Next twice reaches its last page and hides Next, a third
// Next stays there; Prev twice returns to the first page and hides Prev; Close hides the popup and
// its buttons.
TEST_F(TipPopupTest, TheWelcomeTourOfANewPlayerPagesForwardAndBack) {
  SetTips(true);
  ASSERT_TRUE(Profile::Current());
  Profile::Current()->Tutorial_BattleBasics = false;
  BuildRun();
  UIGauntletWelcomeMessage* banner = run.battle.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
  run.world->OnVaviruStart_Clicked();
  // The banner first; the shards' fall waits behind it.
  ASSERT_TRUE(Until([&] { return banner->Shown() && !Popup() && run.world->MapInteractionON; }));
  EXPECT_FALSE(Tip()->Shown()) << "the tour came before the banner closed";
  ClickUI(banner->_closeButtons.front()->gameObject());
  UIGauntletTipPopup* tip = Tip();
  bool fell = false;
  ASSERT_TRUE(Until(
      [&] {
        fell = fell || dynamic_cast<UIShardsFallingPopup*>(Popup()) != nullptr;
        world_map_support::PutAwayQuestPicker();
        return tip->Shown();
      },
      60 * 30))
      << "no welcome tour for a new player";
  EXPECT_TRUE(fell) << "the tour came before the first shards fell";
  EXPECT_FALSE(Popup() || run.popups->Waiting() > 0) << "the tour stands over the map's popups";
  EXPECT_TRUE(tip->SeenTip(TipType::Welcome));
  EXPECT_FALSE(tip->ShowTipFirstTime(TipType::Welcome)) << "the welcome is no profile-tracked tip";
  Look("tip_popup_welcome");
  struct Step {
    engine::Button* UIGauntletTipPopup::*button;
    int page;
    const char* title;
    bool prev, next;
  };
  const std::vector<Step> steps = {
      {nullptr, 0, "Welcome to Torvelin!", false, true},
      {&UIGauntletTipPopup::_nextBtn, 1, "Map Nodes", true, true},
      {&UIGauntletTipPopup::_nextBtn, 2, "Corruption Meter", true, false},
      {nullptr, -1, nullptr, true, false},  // a third Next, by its handler: the button is hidden
      {&UIGauntletTipPopup::_prevBtn, 1, "Map Nodes", true, true},
      {&UIGauntletTipPopup::_prevBtn, 0, "Welcome to Torvelin!", false, true},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& s = steps[i];
    if (s.button) ClickUI((tip->*s.button)->gameObject());
    if (!s.title) {
      tip->OnClicked_Next();
      EXPECT_EQ(tip->pageNum, 2);
      EXPECT_EQ(tip->_tipTitle->text(), "Corruption Meter");
    } else {
      EXPECT_EQ(tip->pageNum, s.page);
      EXPECT_EQ(tip->_tipTitle->text(), s.title);
    }
    EXPECT_EQ(Active(tip->_prevBtn), s.prev);
    EXPECT_EQ(Active(tip->_nextBtn), s.next);
    if (i == 2) Look("tip_popup_welcome_last");
  }
  ClickClose();
  EXPECT_FALSE(tip->Shown());
  EXPECT_FALSE(Active(tip->_prevBtn) || Active(tip->_nextBtn));
  EXPECT_EQ(tip->maxPages, 0);
  EXPECT_FALSE(UIGauntletTipPopup::OfferWelcome()) << "the tour came twice in one run";
}

// A tip without a text changes no text but is seen in this scene; a tip without a flag is never
// seen; a scene reset forgets them; only the nine profile-tracked tips are offered first-time.
TEST_F(TipPopupTest, SceneFlagsAndTheProfileTrackedTips) {
  StartInVaviru();
  UIGauntletTipPopup* tip = Tip();
  tip->ShowTip(TipType::Camping);
  tip->OnClicked_Close();
  tip->ShowTip(TipType::Hearts);
  EXPECT_FALSE(tip->Shown()) << "a tip without a text opened the popup";
  EXPECT_EQ(tip->_tipTitle->text(), "Camping");
  EXPECT_TRUE(tip->SeenTip(TipType::Hearts));
  tip->ShowTip(TipType::Pausing);
  EXPECT_FALSE(tip->SeenTip(TipType::Pausing));
  tip->ResetSeenTips();
  EXPECT_FALSE(tip->SeenTip(TipType::Hearts) || tip->SeenTip(TipType::Camping));

  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  int tracked = 0;
  for (int t = 0; t <= static_cast<int>(TipType::Achievement); ++t) {
    profile->Tutorial_Backpack = profile->Tutorial_BattleBasics = profile->Tutorial_Consumables = false;
    profile->Tutorial_DayNightCycle = profile->Tutorial_EliteBattle = profile->Tutorial_Elusives = false;
    profile->Tutorial_Minions = profile->Tutorial_Shrines = profile->Tutorial_Ultimates = false;
    if (tip->ShowTipFirstTime(static_cast<TipType>(t))) ++tracked;
  }
  EXPECT_EQ(tracked, 9);
}

}  // namespace
}  // namespace tip_popup_test
