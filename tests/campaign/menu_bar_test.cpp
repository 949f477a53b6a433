// The menu bar over a run manager: the gold count-up and its restart, the threat text and bar,
// the day and time of day, the run time, the backpack badge with its bounce and the right click
// that clears it, the camp and travel buttons that need a charge, and the map's tools.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/localization/localizer.h"
#include "run_state_support.h"
#include "ui/map/backpack.h"
#include "ui/map/essence_portal_overlay.h"
#include "ui/map/help_status_effects.h"
#include "ui/map/learn_popup.h"

namespace {

using runstate_test::RunStateTest;

class MenuBarTest : public RunStateTest {
 protected:
  void SetUp() override {
    RunStateTest::SetUp();
    LinkMenuBar();
    run->MaxTurns = 60;
    Frame();  // the bar's start: it subscribes and draws what the run holds
  }
  void Frame() { app->Step(1.0f / 60); }
  static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static bool Shown(engine::Text* t) { return t && t->gameObject()->activeInHierarchy(); }
};

// About a hundred frames whatever the difference, the nearest whole number on the way (halves to
// even); a change during the count starts again from the new change's previous value.
TEST_F(MenuBarTest, GoldCountsUpAndRestartsFromTheNewPreviousValue) {
  run->SetTotalGold(100);
  std::vector<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    Frame();
    seen.push_back(Shows(bar->_goldText));
  }
  EXPECT_EQ(seen.front(), "1");
  EXPECT_EQ(seen.back(), "50");
  EXPECT_TRUE(bar->GoldCountRunning());
  run->SetTotalGold(300);
  Frame();
  EXPECT_EQ(Shows(bar->_goldText), "102") << "from 100, the new change's previous value";
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(Shows(bar->_goldText), "300");
  EXPECT_FALSE(bar->GoldCountRunning());
  EXPECT_EQ(UIGauntletMenuBar::RoundHalfEven(2.5), 2);
  EXPECT_EQ(UIGauntletMenuBar::RoundHalfEven(3.5), 4);
}

TEST_F(MenuBarTest, ThreatShowsTheCountOrTheCataclysmAndFillsTheBar) {
  const std::string threat = Localizer::Get("GameMenu_Threat");
  struct Case {
    int turns;
    std::string text;
    float fill;
  };
  const Case cases[] = {
      {12, threat + ": 12/60", 0.2f},
      {60, Localizer::Get("Tutorial_Cataclysm_Title"), 1.0f},
  };
  for (const Case& c : cases) {
    run->SetTurns(c.turns);
    EXPECT_EQ(Shows(bar->_turnsText), c.text) << c.turns;
    EXPECT_FLOAT_EQ(bar->_threatBarImage->fillAmount(), c.fill) << c.turns;
    // The edge marker stands at the end of the fill.
    EXPECT_NEAR(bar->ThreatBarEdgePos->localPosition().x, 280 * c.fill - 140, 0.01f) << c.turns;
  }
  EXPECT_EQ(UIGauntletMenuBar::TurnsText(12, 60, true), threat + ": 60/12") << "the maximum first in Arabic";
  // The colour strip slides to its dark end over a second.
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_NEAR(bar->_threatBarSlider->localPosition().x, bar->_threatColorRightLimit_x, 0.5f);
  // The hover box names the enemies' difficulty at this threat.
  bar->OnThreat_Rollover();
  EXPECT_TRUE(Shown(bar->_threatInfoBox));
  EXPECT_EQ(Shows(bar->_threatTitleText), Localizer::Get("Milestone_Enemy_Difficulty_Cataclysm"));
  bar->OnThreat_Rollout();
  EXPECT_FALSE(Shown(bar->_threatInfoBox));
}

TEST_F(MenuBarTest, DayNumberTimeOfDayAndItsHighlight) {
  struct Case {
    int consecutive, counter;
    bool day;
    int dayNumber;
    const char* key;
    engine::GameObject* UIGauntletMenuBar::*highlight;
  };
  const Case cases[] = {
      {0, 0, true, 1, "TimeOfDay_Morning_1", &UIGauntletMenuBar::_morningOn},
      {5, 1, false, 1, "TimeOfDay_Midnight_1", &UIGauntletMenuBar::_midnightOn},
      {6, 2, true, 2, "TimeOfDay_Sunset_1", &UIGauntletMenuBar::_sunsetOn},
      {13, 3, true, 3, "TimeOfDay_Timeless", nullptr},
  };
  for (const Case& c : cases) {
    run->SetConsecutiveDayCounter(c.consecutive);
    run->SetDaytime(c.counter, c.day);
    EXPECT_EQ(Shows(bar->_currentDayText), engine::Format(Localizer::Get("MenuBar_Day"), c.dayNumber)) << c.consecutive;
    EXPECT_EQ(Shows(bar->_daytimeText), Localizer::Get(c.key)) << c.counter;
    for (auto member :
         {&UIGauntletMenuBar::_morningOn, &UIGauntletMenuBar::_afternoonOn, &UIGauntletMenuBar::_sunsetOn,
          &UIGauntletMenuBar::_eveningOn, &UIGauntletMenuBar::_midnightOn, &UIGauntletMenuBar::_twilightOn})
      EXPECT_EQ(Shown(bar->*member), member == c.highlight) << c.counter << (c.day ? " day" : " night");
    EXPECT_EQ(Shown(bar->_daytimeBG), c.highlight && c.day) << c.counter;
    EXPECT_EQ(Shown(bar->_nighttimeBG), c.highlight && !c.day) << c.counter;
  }
}

TEST_F(MenuBarTest, RunTimeShowsHoursOnlyFromTheFirstHour) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"}, {3599, "59:59"}, {3600, "01:00:00"}, {90061, "01:01:01"}};
  for (const auto& [seconds, text] : cases) {
    bar->UpdateRunTimeDisplay(seconds);
    EXPECT_EQ(Shows(bar->_runTimeText), text) << seconds;
  }
}

// New items show on the badge and bounce the backpack; a right click clears them without opening
// the backpack, the icon back at its size; a left click opens it.
TEST_F(MenuBarTest, BackpackBadgeBouncesAndARightClickClearsIt) {
  engine::GameObject* backpack = engine::GameObject::Create("Backpack");
  backpack->SetActive(false);
  run->_backpack = backpack;
  run->NewArtifacts = {std::make_shared<ArtifactAsset>(), std::make_shared<ArtifactAsset>()};
  bar->UpdateBackpackBadge();
  EXPECT_TRUE(Shown(bar->_backpackNewItemsText));
  EXPECT_EQ(Shows(bar->_backpackNewItemsText), "2");
  EXPECT_TRUE(bar->BackpackBounceRunning());
  for (int i = 0; i < 10; ++i) Frame();
  bar->OnBackback_Clicked(-2);
  EXPECT_TRUE(run->NewArtifacts.empty());
  EXPECT_FALSE(Shown(bar->_backpackNewItemsText));
  EXPECT_FALSE(bar->BackpackBounceRunning());
  EXPECT_FLOAT_EQ(bar->_backpackTrans->localScale().x, 1.0f);
  EXPECT_FALSE(backpack->activeSelf()) << "the right click does not open the backpack";
  bar->OnBackback_Clicked(-3);
  EXPECT_FALSE(backpack->activeSelf()) << "the middle button does nothing";
  bar->OnBackback_Clicked(-1);
  EXPECT_TRUE(backpack->activeSelf());
}

// Without a charge the camp and travel buttons stand inert with their badges hidden; with one
// they answer and show the count.
TEST_F(MenuBarTest, CampAndTravelNeedACharge) {
  engine::GameObject* travel = engine::GameObject::Create("FastTravel");
  travel->SetActive(false);
  run->_fastTravel = travel;
  run->SetCampCharges(0);
  run->SetTeleportCharges(0);
  EXPECT_FALSE(bar->_campBtn->interactable);
  EXPECT_FALSE(Shown(bar->_campCharges));
  EXPECT_FALSE(Shown(bar->_campActiveImg));
  EXPECT_FALSE(Shown(bar->_fastTravelNotificationText));
  bar->OnTeleport_Clicked();
  EXPECT_FALSE(travel->activeSelf()) << "no travel without a charge";
  run->SetCampCharges(2);
  run->SetTeleportCharges(1);
  EXPECT_TRUE(bar->_campBtn->interactable);
  EXPECT_EQ(Shows(bar->_campCharges), "2");
  EXPECT_TRUE(Shown(bar->_campCharges));
  EXPECT_EQ(Shows(bar->_fastTravelNotificationText), "1");
  bar->OnTeleport_Clicked();
  EXPECT_TRUE(travel->activeSelf());
}

// The map's tools open the run's own screens: without a world map or an essence portal in the
// scene the map and stones buttons open nothing; a hero panel opens the backpack and the status
// help the status legend; the super-elite's portrait waits for a super-elite the run has met.
TEST_F(MenuBarTest, TheMapToolsOpenTheRunsScreens) {
  bar->_mapBtn->onClick.Invoke();
  bar->_bossStonesBtn->onClick.Invoke();
  EXPECT_FALSE(run->MapIsOpen);

  // A hero panel opens the run's backpack on that hero; without one it opens nothing.
  bar->OnPortrait_Clicked(2);
  Frame();
  UIGauntletBackpack* backpack = UIGauntletBackpack::Create(object->transform());
  run->_backpack = backpack->gameObject();
  bar->OnPortrait_Clicked(2);
  EXPECT_TRUE(backpack->gameObject()->activeSelf());
  EXPECT_EQ(backpack->HeroNum(), 2);

  // The status help opens the run's status-effects help screen.
  UIHelpStatusEffects* help = UIHelpStatusEffects::Create(object->transform());
  run->_helpStatusEffectsPopup = help->gameObject();
  bar->_helpStatusEffectsBtn->onClick.Invoke();
  EXPECT_TRUE(help->Shown());
  help->OnBack_Clicked();

  // The status legend lists its kinds once however often it is shown.
  UIGauntletLearnPopup* legend = UIGauntletLearnPopup::Create(object->transform());
  run->_learnPopup = legend->gameObject();
  legend->Show();
  EXPECT_TRUE(legend->Shown());
  legend->OnClose_Clicked();
  EXPECT_FALSE(legend->Shown());
  legend->Show();
  EXPECT_EQ(legend->Icons().size(), 30u);
  EXPECT_EQ(legend->_iconHolder->transform()->childCount(), 30);

  // The stones button opens the essence portal on the stones the run holds: a marker per stone
  // in stone order, the centre portal only with all three.
  UIGauntletEssencePortalOverlay* portal = UIGauntletEssencePortalOverlay::Create(object->transform());
  run->_essencePortalOverlay = portal->gameObject();
  struct Stones {
    int held;
    bool vaviru, everia, uzir, centre;
  } stones[] = {{0, false, false, false, false},
                {2, true, true, false, false},
                {3, true, true, true, true},
                {5, true, true, true, true}};
  for (const Stones& c : stones) {
    run->SetBossStones(c.held);
    bar->_bossStonesBtn->onClick.Invoke();
    EXPECT_TRUE(portal->Shown()) << c.held;
    EXPECT_EQ(Shown(portal->_vaviruStone), c.vaviru) << c.held;
    EXPECT_EQ(Shown(portal->_everiaStone), c.everia) << c.held;
    EXPECT_EQ(Shown(portal->_uzirStone), c.uzir) << c.held;
    EXPECT_EQ(Shown(portal->_centerPortal), c.centre) << c.held;
  }
  portal->OnClick_Close();
  EXPECT_FALSE(portal->Shown());

  // No super-elite met, or one the roster does not know: the portrait opens nothing.
  bar->OnSuperElite_Click(1);
  run->SetAct1SuperEliteID("no-such-hero");
  bar->OnSuperElite_Click(1);
  Frame();
  EXPECT_EQ(Shows(bar->_superElitePortraitInfos[0]), Localizer::Get("Unknown"));
  // Without a boss of its own the province's boss box previews nothing.
  bar->OnBossPortrait_RollToggle(true);
  EXPECT_FALSE(Shown(bar->_bossPreviewWindow));
  bar->OnAranaxPortal_RollToggle(true);
  EXPECT_TRUE(Shown(bar->_bossPreviewWindow));
  EXPECT_TRUE(Shown(bar->_bossPreviewAranax));
  EXPECT_FALSE(Shown(bar->_bossPreviewRakhzar));
  bar->OnAranaxPortal_RollToggle(false);
  EXPECT_FALSE(Shown(bar->_bossPreviewWindow));
}

}  // namespace
