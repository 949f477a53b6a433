// The map's own popups on the run scene: the portal's purchases guarded by its buttons, a popup's
// close that comes when it is no longer the one on show, and the console's "village" and "event"
// commands.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/world_map_support.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/console/console.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/fast_travel_popup.h"

namespace map_popups_test {
namespace {

using T = GauntletNodeType;

class MapPopupsTest : public world_map_support::RunSceneFixture {
 protected:
  void Start() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
};

TEST_F(MapPopupsTest, ThePortalSellsOnlyWhatItsButtonsAllow) {
  Start();
  GameManager_Gauntlet* g = scene.gauntlet;
  const int travel = EconomyAsset::Get()->Portal_Teleport_Cost;
  struct Case {
    int gold, charges;
    bool buy, now;
  } cases[] = {
      {300, 2, true, true}, {299, 0, false, travel <= 299}, {1000, 3, false, true}, {travel - 1, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.charges) + " charges");
    g->SetTotalGold(c.gold);
    g->SetTeleportCharges(c.charges);
    auto* portal = dynamic_cast<UIGauntletPortalPopup*>(run.popups->Queue(T::Portal, nullptr, nullptr));
    ASSERT_TRUE(portal);
    EXPECT_EQ(portal->BuyChargeButton->interactable, c.buy);
    EXPECT_EQ(portal->PortalNowButton->interactable, c.now);
    portal->OnClick_BuyScrollCharge();
    EXPECT_EQ(g->TeleportCharges(), c.charges + (c.buy ? 1 : 0));
    EXPECT_EQ(g->TotalGold(), c.gold - (c.buy ? portal->_rechargePortalScrollCost : 0));
    if (c.buy) {
      EXPECT_FALSE(portal->BuyChargeButton->interactable) << "300 gold bought the third charge";
    }
    portal->OnLeave_Clicked();
    EXPECT_EQ(Popup(), nullptr);
  }
  // Travelling now opens the fast-travel screen, whose journey the portal's price pays.
  g->SetTotalGold(travel);
  auto* portal = dynamic_cast<UIGauntletPortalPopup*>(run.popups->Queue(T::Portal, nullptr, nullptr));
  ASSERT_TRUE(portal);
  // While the leave button is off, the shortcuts do not leave.
  portal->ToggleLeaveButton(false);
  portal->KeyboardCommand(KeyboardShortcuts::Commands::Close_Window);
  EXPECT_EQ(Popup(), portal);
  portal->ToggleLeaveButton(true);
  portal->OnClick_PortalNow();
  auto* screen = g->FastTravel()->GetComponent<UIFastTravelPopup>();
  ASSERT_TRUE(screen->Shown());
  screen->OnUzirBtn_Clicked();
  EXPECT_EQ(Current(), run.world->Uzir()->CapitalNode());
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(MapPopupsTest, AClosedPopupsSecondCloseLeavesTheNextOneShowing) {
  Start();
  BasePopup* first = run.popups->Queue(T::Camp, nullptr, nullptr);
  BasePopup* second = run.popups->Queue(T::Explore, nullptr, nullptr);
  first->Close();
  ASSERT_EQ(Popup(), second);
  first->Close();  // a sequence of the first popup still running
  EXPECT_EQ(Popup(), second);
  EXPECT_EQ(Logged(engine::LogType::Warning, "while it is not the popup on show"), 1);
  second->Close();
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(MapPopupsTest, TheVillageCommandChecksItsArgument) {
  Console* console = Console::Instance();
  std::vector<std::pair<std::string, bool>> out;  // text, in the error colour
  const int listener = console->AddOnExecOutput(
      [&](const std::string& t, const Console::Color& c) { out.emplace_back(t, c == Console::ERROR); });
  BuildRun();
  console->Exec("village 2");
  EXPECT_EQ(out.back(), std::make_pair(std::string("not in a province"), false));
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  const struct {
    const char* line;
    const char* said;
  } cases[] = {{"village", "no village type specified. must be 1, 2, 3 or 4"},
               {"village x", "x is not an int"},
               {"village 5", "invalid village type. must be between 1-4"},
               {"village 0", "invalid village type. must be between 1-4"},
               {"village -1", "invalid village type. must be between 1-4"},
               {"village 2147483647", "invalid village type. must be between 1-4"},
               {"village -2147483648", "invalid village type. must be between 1-4"},
               {"village 2147483648", "2147483648 is not an int"},
               // Every popup type is a number from 0 to 56.
               {"pm.show -1", "-1 is not a popup type"},
               {"pm.show 57", "57 is not a popup type"},
               {"pm.show 2147483647", "2147483647 is not a popup type"},
               {"pm.show -2147483648", "-2147483648 is not a popup type"}};
  for (const auto& c : cases) {
    console->Exec(c.line);
    EXPECT_EQ(out.back(), std::make_pair(std::string(c.said), true)) << c.line;
    EXPECT_EQ(Popup(), nullptr);
  }
  console->Exec("village 3");
  console->RemoveOnExecOutput(listener);
  ASSERT_TRUE(Popup());
  EXPECT_EQ(Popup()->Kind, T::Town);
}

// "event" names the stories of the three provinces' lists, tells a named one as an event node's
// encounter (on a copy, so the list's story keeps no choice of the player) and refuses a name no
// list holds.
TEST_F(MapPopupsTest, TheEventCommandTellsTheNamedStory) {
  Start();
  Console* console = Console::Instance();
  std::vector<std::pair<std::string, bool>> out;  // text, in the error colour
  const int listener = console->AddOnExecOutput(
      [&](const std::string& t, const Console::Color& c) { out.emplace_back(t, c == Console::ERROR); });
  console->Exec("event");
  std::vector<std::string> names;
  for (const auto& [text, error] : out) {
    EXPECT_FALSE(error) << text;
    names.push_back(text);
  }
  ASSERT_GT(names.size(), 3u) << "the three lists name their stories";
  EXPECT_NE(std::find(names.begin(), names.end(), "Wandering Smith"), names.end());
  EXPECT_EQ(Popup(), nullptr);
  // More than one argument lists them again; the lists are read once.
  out.clear();
  console->Exec("event Wandering Smith");
  EXPECT_EQ(out.size(), names.size());

  out.clear();
  console->Exec("event Nobody");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out.back(), std::make_pair(std::string("Story Nobody not found!"), true));
  EXPECT_EQ(Popup(), nullptr);

  // A camp on show first: the encounter waits its turn, with its story already set.
  BasePopup* camp = run.popups->Queue(T::Camp, nullptr, nullptr);
  console->Exec("event \"Wandering Smith\"");
  console->RemoveOnExecOutput(listener);
  EXPECT_EQ(Popup(), camp);
  auto* encounter = dynamic_cast<UIGauntletEventPopup*>(run.popups->GetNextInQueue());
  ASSERT_TRUE(encounter);
  camp->Close();
  ASSERT_EQ(Popup(), encounter);
  ASSERT_TRUE(encounter->Story);
  EXPECT_EQ(encounter->Story->name, "Wandering Smith");
  EXPECT_EQ(encounter->Node, Current());
}

}  // namespace
}  // namespace map_popups_test
