// Fast travel and the capital's popup on the run scene: a journey bought with a charge or through a
// portal, what it costs (once), what it refuses, the boss summons, and the capital's visit and
// browse. Screenshots of both screens go to the build folder (screenshots/fast_travel_*.png).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "campaign/quests/quest_asset.h"
#include "campaign/world_map_support.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/capital_popup.h"
#include "ui/popups/fast_travel_popup.h"
#include "ui/shop/town_popup.h"

namespace fast_travel_test {
namespace {

using T = GauntletNodeType;
using D = UIFastTravelPopup::Destination;

class FastTravelTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    BaneAsset::ClearBanes();
    StartInVaviru();
    if (HasFatalFailure()) return;
    travel = scene.gauntlet->FastTravel() ? scene.gauntlet->FastTravel()->GetComponent<UIFastTravelPopup>() : nullptr;
    ASSERT_TRUE(travel) << "the run scene has no fast-travel screen";
  }
  void TearDown() override {
    BaneAsset::ClearBanes();
    ShotRunSceneFixture::TearDown();
  }
  bool Offered(D d) const { return travel->ButtonOf(d)->interactable; }
  // The squad stands somewhere in Vaviru but on its capital.
  void StandOffTheCapital() {
    UIGauntletNode* capital = run.world->Vaviru()->CapitalNode();
    if (Current() == capital) run.world->SetCurrentNode(capital->NeighborNodes().front(), true);
  }

  UIFastTravelPopup* travel = nullptr;
};

// From the menu bar a journey spends one charge and no gold; the screen then closes, so a second
// click pays nothing. Without a charge no destination is offered and a journey asked for anyway is
// refused with its line, the squad staying where it is.
TEST_F(FastTravelTest, AChargedJourneyPaysOnceAndNoChargeRefuses) {
  GameManager_Gauntlet* g = scene.gauntlet;
  StandOffTheCapital();
  g->SetTotalGold(500);
  g->SetTeleportCharges(2);
  UIGauntletMenuBar::Instance()->OnTeleport_Clicked();
  ASSERT_TRUE(travel->Shown());
  for (int i = 0; i < UIFastTravelPopup::DESTINATIONS; ++i)
    EXPECT_EQ(Offered(static_cast<D>(i)), UIFastTravelPopup::NodeOf(static_cast<D>(i)) != nullptr) << i;
  Frame();
  KeepShot("fast_travel_screen");
  EXPECT_EQ(test_support::FaultsUnder({travel->gameObject()}), std::vector<std::string>{});

  UIGauntletNode* uzirCapital = run.world->Uzir()->CapitalNode();
  ClickObject(travel->ButtonOf(D::Uzir)->gameObject());
  EXPECT_EQ(Current(), uzirCapital);
  EXPECT_EQ(g->TeleportCharges(), 1);
  EXPECT_EQ(g->TotalGold(), 500);
  EXPECT_FALSE(travel->Shown());
  travel->OnUzirLandmarkABtn_Clicked();
  EXPECT_FALSE(travel->Travel(run.world->Vaviru()->CapitalNode())) << "a closed screen travelled";
  EXPECT_EQ(Current(), uzirCapital);
  EXPECT_EQ(g->TeleportCharges(), 1) << "the journey was paid twice";

  // Standing on Uzir's capital, its button is not offered.
  travel->gameObject()->SetActive(true);
  EXPECT_FALSE(Offered(D::Uzir));
  EXPECT_TRUE(Offered(D::Vaviru));
  EXPECT_FALSE(travel->Travel(uzirCapital));
  EXPECT_EQ(travel->_messageLbl->text(), Localizer::Get("FastTravel_NoDestination"));
  travel->OnBack_Clicked();

  g->SetTeleportCharges(0);
  travel->gameObject()->SetActive(true);
  for (int i = 0; i < UIFastTravelPopup::DESTINATIONS; ++i) EXPECT_FALSE(Offered(static_cast<D>(i))) << i;
  EXPECT_FALSE(travel->Travel(run.world->Vaviru()->CapitalNode()));
  EXPECT_EQ(travel->_messageLbl->text(), Localizer::Get("FastTravel_NoCharge"));
  EXPECT_EQ(Current(), uzirCapital);
  EXPECT_EQ(g->TeleportCharges(), 0);
}

// Through a portal with no charge, every destination is offered and the journey costs the portal's
// gold, no charge, and leaves the portal; going back instead leaves the portal open and pays
// nothing. Under the portal bane each journey also adds a turn of threat.
TEST_F(FastTravelTest, APortalJourneyPaysGoldAndBackPaysNothing) {
  GameManager_Gauntlet* g = scene.gauntlet;
  StandOffTheCapital();
  const int cost = EconomyAsset::Get()->Portal_Teleport_Cost;
  g->SetTeleportCharges(0);
  g->SetTotalGold(cost + 40);

  auto* portal = dynamic_cast<UIGauntletPortalPopup*>(run.popups->Queue(T::Portal, nullptr, nullptr));
  ASSERT_TRUE(portal);
  portal->OnClick_PortalNow();
  ASSERT_TRUE(travel->Shown());
  EXPECT_TRUE(Offered(D::Vaviru));
  EXPECT_TRUE(Offered(D::Uzir));
  travel->OnBack_Clicked();
  EXPECT_FALSE(travel->Shown());
  EXPECT_EQ(Popup(), portal) << "going back closed the portal";
  EXPECT_EQ(g->TotalGold(), cost + 40);

  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::PortalTakesStep;
  bane->_maxRanks = 1;
  bane->CurrentRank(1);
  BaneAsset::ActiveBanes.push_back(bane);
  const int turns = g->Turns();
  portal->OnClick_PortalNow();
  ASSERT_TRUE(travel->Shown());
  ClickObject(travel->ButtonOf(D::Uzir)->gameObject());
  EXPECT_EQ(Current(), run.world->Uzir()->CapitalNode());
  EXPECT_EQ(g->TotalGold(), 40);
  EXPECT_EQ(g->TeleportCharges(), 0);
  EXPECT_EQ(g->Turns(), turns + travel->CORRUPTION_COST);
  EXPECT_EQ(Popup(), nullptr) << "the portal stayed open after the journey";
  EXPECT_FALSE(travel->_usingPortal);

  // The portal's offer does not outlive it: opened again with no charge, nothing is offered and
  // nothing travels.
  travel->gameObject()->SetActive(true);
  EXPECT_FALSE(Offered(D::Vaviru));
  EXPECT_FALSE(travel->Travel(run.world->Vaviru()->CapitalNode()));
  EXPECT_EQ(Current(), run.world->Uzir()->CapitalNode());
  EXPECT_EQ(g->TotalGold(), 40);
}

// A summon places the province's boss on one of its nodes but the capital and queues that node's
// boss popup; it costs nothing.
TEST_F(FastTravelTest, ASummonPlacesTheBossOffTheCapital) {
  GameManager_Gauntlet* g = scene.gauntlet;
  g->SetTeleportCharges(1);
  g->SetTotalGold(100);
  travel->gameObject()->SetActive(true);
  travel->OnRaKhzar_Clicked();
  EXPECT_FALSE(travel->Shown());
  BasePopup* boss = Popup();
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->Kind, T::WorldEvent_MonsterBoss);
  ASSERT_TRUE(boss->Node);
  EXPECT_EQ(boss->Node->Province.get(), run.world->Uzir());
  EXPECT_NE(boss->Node.get(), run.world->Uzir()->CapitalNode());
  ASSERT_TRUE(boss->Node->Quest());
  EXPECT_EQ(boss->Node->Quest()->Pickup(), QuestPickUp::WorldEvent_Boss);
  EXPECT_EQ(g->TeleportCharges(), 1);
  EXPECT_EQ(g->TotalGold(), 100);
}

// A capital's node opens the capital popup: from elsewhere it browses the town, on the capital it
// visits the same town; its fast travel opens the screen over it, and the shortcuts wait while it
// is open.
TEST_F(FastTravelTest, TheCapitalPopupVisitsOrBrowsesItsTown) {
  UIGauntletNode* capital = run.world->Vaviru()->CapitalNode();
  UIGauntletNode* beside = capital->NeighborNodes().front();
  run.world->SetCurrentNode(beside, true);
  auto* browse = dynamic_cast<UICapitalPopup*>(run.popups->Queue(T::Capital, nullptr, capital));
  ASSERT_TRUE(browse);
  EXPECT_EQ(browse->_capitalLbl->text(), Localizer::Get("Capital_Popup_Browse"));
  browse->OnCapital_Clicked();
  auto* browsed = dynamic_cast<UIGauntletVillagePopup*>(Popup());
  ASSERT_TRUE(browsed);
  EXPECT_TRUE(browsed->BrowseMode);
  EXPECT_FALSE(browsed->_questBoardButton->gameObject()->activeSelf()) << "quests taken from afar";
  EXPECT_EQ(UIGauntletTownLink::Of(beside), nullptr) << "the capital's town was left on the node beside it";
  browsed->OnBtnLeaveClick();
  ASSERT_TRUE(Until([&] { return !Popup(); }));
  // A battle previewed beside the capital would bar the way; the walk is the capital's.
  capital->UnblockNode(true);
  capital->MoveToNode();
  UICapitalPopup* popup = nullptr;
  ASSERT_TRUE(Until([&] { return (popup = dynamic_cast<UICapitalPopup*>(Popup())) != nullptr; }))
      << "the capital opened no capital popup";
  EXPECT_EQ(popup->_capitalLbl->text(), Localizer::Get("Capital_Popup_Visit"));
  Frames(40);
  KeepShot("fast_travel_capital_popup");
  EXPECT_EQ(test_support::FaultsUnder({popup->gameObject()}), std::vector<std::string>{});
  {
    // The buttons stand on the frame's inner panel, clear of its border (a sixteenth of its size).
    std::map<std::string, engine::Rect> drawn;
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
      if (c.kind == engine::DrawCommand::Kind::Rect) drawn[c.owner] = c.rect.rect;
    ASSERT_TRUE(drawn.count("PopupBG"));
    const engine::Rect frame = drawn["PopupBG"];
    const float bx = frame.width / 16, by = frame.height / 16;
    for (const char* name : {"CapitalButton", "FastTravelButton", "LeaveButton"}) {
      ASSERT_TRUE(drawn.count(name)) << name;
      const engine::Rect b = drawn[name];
      EXPECT_TRUE(b.x >= frame.x + bx && b.xMax() <= frame.xMax() - bx && b.y >= frame.y + by &&
                  b.yMax() <= frame.yMax() - by)
          << name << " crosses the frame's border";
    }
  }

  scene.gauntlet->SetTeleportCharges(1);
  popup->OnFastTravel_Clicked();
  EXPECT_TRUE(travel->Shown());
  popup->KeyboardCommand(KeyboardShortcuts::Commands::Close_Window);
  EXPECT_EQ(Popup(), popup) << "a shortcut reached the popup under the fast-travel screen";
  travel->OnBack_Clicked();
  popup->KeyboardCommand(KeyboardShortcuts::Commands::Choice1);
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(Popup());
  ASSERT_TRUE(town) << "the visit opened no town";
  EXPECT_EQ(town, browsed) << "the capital has a second town";
  EXPECT_FALSE(town->BrowseMode);
  EXPECT_TRUE(town->_fastTravelButton->gameObject()->activeSelf());
  EXPECT_TRUE(town->_questBoardButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace fast_travel_test
