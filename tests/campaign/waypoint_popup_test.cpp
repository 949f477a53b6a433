// The travel nodes as a player meets them on the map: a waypoint node's popup offers the journey
// to its target province for free, a harbour's for its fee; travelling fades to black, puts the
// squad on the target node of the other province, fades back and closes. Cancel stays. The
// screenshots at 1280 x 720 are kept in the build folder's screenshots/.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/world_map_support.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "ui/popups/waypoint_popup.h"

namespace waypoint_popup_test {
namespace {

using T = GauntletNodeType;

class WaypointPopupTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    StartInVaviru();
    target = run.world->Uzir()->CapitalNode();
  }
  // The node leads to Uzir's capital, as the province's map sets it.
  static void LeadToUzir(UIGauntletNode* node, UIGauntletNode* to) {
    node->_waypointEndProvince = Province::Uzir;
    node->_waypointEndNode = to;
  }
  // The popup of the kind for the squad's own node, queued as the node's activation queues it.
  UIGauntletWaypointPopup* QueueHere(T kind, int gold) {
    scene.gauntlet->SetTotalGold(gold);
    EXPECT_EQ(scene.gauntlet->TotalGold(), gold);
    LeadToUzir(Current(), target);
    return dynamic_cast<UIGauntletWaypointPopup*>(run.popups->Queue(kind, nullptr, Current()));
  }
  float BlackoutAlpha(UIGauntletWaypointPopup* p) const { return p->_travelingBlackout->color().a; }

  UIGauntletNode* target = nullptr;
};

// A waypoint beside the squad: the popup names Uzir, travelling takes no gold, fades to black,
// leaves the squad on Uzir's capital (the window hidden before the fade back) and closes; the run
// continued from its save stands there.
TEST_F(WaypointPopupTest, AWaypointNodeTakesTheSquadToItsTargetProvinceForFree) {
  ASSERT_TRUE(target);
  UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->Used(); });
  ASSERT_TRUE(node);
  node->SetNodeTypeField(T::Waypoint);
  LeadToUzir(node, target);
  node->MoveToNode();
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletWaypointPopup*>(Popup()) != nullptr; }, 180))
      << "the waypoint node opens the waypoint popup";
  auto* popup = dynamic_cast<UIGauntletWaypointPopup*>(Popup());
  EXPECT_EQ(popup->_titleText->text(), "Travel to Uzir?");
  EXPECT_EQ(popup->_bodyText->text(),
            "Waypoints allows you to travel to a nearby Province to continue exploring and discovering cards from "
            "that Province!");
  EXPECT_EQ(popup->_provinceIcon->sprite(), GlobalSettings::Instance()->GetProvinceIcon(Province::Uzir));
  EXPECT_EQ(popup->_gotoNode.get(), target);
  ASSERT_TRUE(popup->TravelEnabled());

  Frames(40);  // the grow-in ends
  KeepShot("waypoint_popup");
  EXPECT_EQ(test_support::FaultsUnder({popup->gameObject()}), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings();
  for (const std::string& s : {std::string("Travel to Uzir?"), Localizer::Get("Waypoint_Popup_Travel"),
                               Localizer::Get("Waypoint_Popup_Cancel")})
    EXPECT_TRUE(drawn.count(s)) << s;

  const int gold = scene.gauntlet->TotalGold();
  ClickUI(popup->_travelButton->gameObject());
  EXPECT_TRUE(popup->Travelling());
  popup->OnBtnBClick();  // cancel is refused on the way
  Frames(30);
  EXPECT_GT(BlackoutAlpha(popup), 0.2f);
  EXPECT_LT(BlackoutAlpha(popup), 0.8f);
  ASSERT_TRUE(Until([&] { return !popup->_hideWhenSwitchingProvinces->activeSelf(); }, 120));
  EXPECT_EQ(Current(), target) << "the squad is on the target node once the screen is black";
  BasePopup* const shown = popup;  // compared only: the popup goes
  ASSERT_TRUE(Until([&] { return Popup() != shown; }, 120)) << "the fade back closes the popup";
  EXPECT_EQ(Current(), target);
  EXPECT_EQ(run.world->CurrentNode()->Province->Map(), Province::Uzir);
  EXPECT_EQ(target->NodeState(), GauntletNodeState::Activated);
  EXPECT_EQ(scene.gauntlet->TotalGold(), gold) << "a waypoint is free";
  const int targetID = target->ID;
  ContinueSavedRun();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->ID, targetID) << "the journey's end is saved with the run";
}

// A harbour's fee: with 399 gold "Set Sail" is off in the disabled colour and a click does
// nothing; with 400 it is on in the enabled colour and the journey leaves 0 gold.
TEST_F(WaypointPopupTest, AHarbourTakesItsFeeOnlyFromASquadThatCanPayIt) {
  const GlobalSettings& gs = *GlobalSettings::Instance();
  UIGauntletWaypointPopup* popup = QueueHere(T::Harbor, 399);
  ASSERT_TRUE(popup && Popup() == popup);
  EXPECT_EQ(popup->_titleText->text(), "Set Sail to Uzir?");
  EXPECT_NE(popup->_bodyText->text().find("Pay <color=red>400</color> Gold to Travel to Uzir?"), std::string::npos);
  EXPECT_EQ(popup->_travelButtonText->text(), "Set Sail");
  EXPECT_FALSE(popup->TravelEnabled());
  EXPECT_EQ(popup->_travelButtonText->color(), gs.DisabledColor);
  popup->OnBtnAClick();
  EXPECT_EQ(scene.gauntlet->TotalGold(), 399);
  EXPECT_FALSE(popup->Travelling());
  popup->OnBtnBClick();
  Frame();

  popup = QueueHere(T::Harbor, 400);
  ASSERT_TRUE(popup && Popup() == popup);
  EXPECT_TRUE(popup->TravelEnabled());
  EXPECT_EQ(popup->_travelButtonText->color(), gs.EnabledColor);
  Frames(90);  // the grow-in and the menu bar's gold count end
  KeepShot("harbour_popup");
  EXPECT_EQ(test_support::FaultsUnder({popup->gameObject()}), std::vector<std::string>{});
  popup->OnBtnAClick();
  EXPECT_EQ(scene.gauntlet->TotalGold(), 0);
  BasePopup* const shown = popup;
  ASSERT_TRUE(Until([&] { return Popup() != shown; }, 240));
  EXPECT_EQ(Current(), target);
}

// Cancel closes at once with no fade and no fee, the squad where it was; a node that leads
// nowhere is named in the log and offers no journey.
TEST_F(WaypointPopupTest, CancelStaysAndANodeWithoutTargetOffersNoJourney) {
  UIGauntletNode* here = Current();
  UIGauntletWaypointPopup* popup = QueueHere(T::Harbor, 900);
  ASSERT_TRUE(popup && popup->TravelEnabled());
  BasePopup* const shown = popup;
  popup->OnBtnBClick();
  EXPECT_NE(Popup(), shown);
  EXPECT_EQ(scene.gauntlet->TotalGold(), 900);
  EXPECT_EQ(Current(), here);

  target = nullptr;
  popup = QueueHere(T::Waypoint, 900);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->TravelEnabled());
  EXPECT_EQ(Logged(engine::LogType::Error, "has no target node; travel is not offered"), 1);
  popup->OnBtnAClick();
  EXPECT_FALSE(popup->Travelling());
  popup->OnBtnBClick();
  EXPECT_EQ(Current(), here);
}

}  // namespace
}  // namespace waypoint_popup_test
