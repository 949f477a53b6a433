// The shrine as a player meets it on the map: a shrine node's popup offers blessings of the node's
// school as cards; the one taken is the squad's for three battles and works in the next battle.
// The offer's rules (random school, held blessings, the Arena's exclusions) and the payments for
// a second offer. The screenshot at 1280 x 720 is kept in the build folder's screenshots/.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/world_map_support.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "support/ai_run.h"
#include "ui/popups/shrine_popup.h"
#include "ui/widgets/ui_card.h"

namespace shrine_popup_test {
namespace {

using T = GauntletNodeType;
using B = BlessingID;
using C = ComboType;

class ShrinePopupTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    StartInVaviru();
  }
  void TearDown() override {
    Settings::GameMode = GameModeID::Gauntlet;
    ShotRunSceneFixture::TearDown();
  }
  GauntletTeamEffects* Effects() const { return scene.gauntlet->TeamEffects.get(); }
  // The squad walks onto a reachable node made a shrine of the school; its popup shows.
  UIGauntletShrinePopup* VisitShrine(C school) {
    UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->Used(); });
    if (!node) return nullptr;
    node->SetNodeTypeField(T::Shrine);
    node->ComboColor = school;
    node->ShrineBattle = true;
    shrine = node;
    node->MoveToNode();
    Until([&] { return dynamic_cast<UIGauntletShrinePopup*>(Popup()) != nullptr; }, 180);
    return dynamic_cast<UIGauntletShrinePopup*>(Popup());
  }
  // A shrine popup of the queue on the current node, with its catalogue as given.
  UIGauntletShrinePopup* ShowShrine(C school, std::vector<UIGauntletShrinePopup::Entry> catalogue) {
    Current()->ComboColor = school;
    auto* popup = UIGauntletShrinePopup::Build(run.popups->transform(), "TestShrinePopup");
    popup->_blessingsList = std::move(catalogue);
    popup->Node = Current();
    run.popups->QueueExistingPopup(popup);
    Frame();
    return popup;
  }
  static std::vector<B> Offered(const UIGauntletShrinePopup& popup) {
    std::vector<B> out;
    for (const auto& c : popup.Cards())
      for (const auto& e : popup._blessingsList)
        if (c && e.Asset == c->ArtifactCard) out.push_back(e.Blessing);
    return out;
  }
  static std::vector<UIGauntletShrinePopup::Entry> OfSchool(C school) {
    std::vector<UIGauntletShrinePopup::Entry> out;
    for (const auto& e : UIGauntletShrinePopup::Catalogue())
      if (e.Color == school) out.push_back(e);
    return out;
  }
  static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(false))
      if (b->gameObject()->name == name) return b->gameObject();
    return nullptr;
  }
  engine::Ref<UIGauntletNode> shrine;
};

// The shipped catalogue has blessings of every school a node carries, each card found.
TEST_F(ShrinePopupTest, TheCatalogueHoldsBlessingsOfEverySchoolANodeCarries) {
  for (C school : {C::Elemental, C::Arcana, C::Nature, C::Void, C::Light})
    EXPECT_FALSE(OfSchool(school).empty()) << static_cast<int>(school);
  for (const auto& e : UIGauntletShrinePopup::Catalogue()) {
    ASSERT_TRUE(e.Asset) << e.ToString();
    EXPECT_FALSE(e.Asset->Localized_Description().empty()) << e.Asset->name;
  }
}

// A Nature shrine on the map offers three of its four blessings in catalogue order; the chosen
// card brightens and the others darken, OK grants its blessing for three battles (in the run's
// save record too), flies the card to the menu bar, clears the shrine-battle flag and closes.
TEST_F(ShrinePopupTest, AShrineNodesBlessingTakenIsTheSquadsForThreeBattles) {
  UIGauntletShrinePopup* popup = VisitShrine(C::Nature);
  ASSERT_TRUE(popup) << "the shrine node opens the shrine popup";
  const std::vector<B> offered = Offered(*popup);
  ASSERT_EQ(offered.size(), 3u);
  std::vector<B> order;
  for (const auto& e : OfSchool(C::Nature))
    if (std::count(offered.begin(), offered.end(), e.Blessing)) order.push_back(e.Blessing);
  EXPECT_EQ(offered, order) << "catalogue order";
  EXPECT_FALSE(popup->OkEnabled()) << "OK waits for a card";
  EXPECT_TRUE(popup->ChoicesShown()) << "a second offer is offered for a price";

  Frames(40);  // the grow-in and the fade end
  KeepShot("shrine_popup");
  EXPECT_EQ(test_support::FaultsUnder({popup->gameObject()}), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings();
  for (const char* key : {"Shrine_Popup_Title", "Shrine_Popup_Hint", "Shrine_Popup_Ok", "Popup_Leave"})
    EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  for (const auto& c : popup->Cards())
    EXPECT_TRUE(drawn.count(c->ArtifactCard->Localized_Name())) << c->ArtifactCard->name;

  ClickUI(popup->Cards()[1]->gameObject());
  EXPECT_EQ(popup->SelectedCard(), popup->Cards()[1].get());
  EXPECT_TRUE(popup->Cards()[0]->Darkened() && popup->Cards()[2]->Darkened());
  EXPECT_FALSE(popup->Cards()[1]->Darkened());
  ASSERT_TRUE(popup->OkEnabled());
  const int flights = scene.gauntlet->FlightsInAir();
  BasePopup* const shown = popup;  // compared only: the popup goes
  ClickUI(Named(popup->gameObject(), "OkButton"));
  EXPECT_EQ(Effects()->Count(offered[1]), 3);
  EXPECT_NE(Effects()->Serialize().find("\"" + GauntletTeamEffects::Name(offered[1]) + "\":3"), std::string::npos);
  EXPECT_EQ(scene.gauntlet->FlightsInAir(), flights + 1) << "the card flies to the battle modifiers";
  ASSERT_TRUE(shrine);
  EXPECT_FALSE(shrine->ShrineBattle);
  EXPECT_TRUE(Until([&] { return Popup() != shown; }));
}

// Elemental's three blessings are all offered; Fervor taken gives the heroes 3 fury in the next
// battle, and it is still held, with its count, once that battle is over.
TEST_F(ShrinePopupTest, ATakenBlessingWorksInTheNextBattle) {
  UIGauntletShrinePopup* popup = VisitShrine(C::Elemental);
  ASSERT_TRUE(popup);
  ASSERT_EQ(Offered(*popup),
            (std::vector<B>{B::Blessing_of_Elemental_Power, B::Blessing_of_Fervor, B::Blessing_of_Empowerment}));
  popup->OnClick_Card(popup->Cards()[1].get());
  popup->OnOK_Clicked();
  ASSERT_TRUE(Until([&] { return !Popup() && scene.gauntlet->FlightsInAir() == 0; }, 60 * 5));
  ASSERT_TRUE(FightNearby(T::Monster)) << "no turn of the party in a monster's battle";
  for (HeroVisual* hero : scene.gauntlet->AllyHeroes())
    if (hero->gameObject()->activeSelf()) {
      EXPECT_GE(hero->HeroFury(), 3) << hero->heroAsset->name;
    }
  EXPECT_EQ(Effects()->Count(B::Blessing_of_Fervor), 3);
}

// The offer's rules: a school without entries draws a school of the province's stage; blessings
// held are left out, so a school all held offers nothing and OK confirms the empty shrine (the
// node's flag cleared); the Arena leaves out Survival and the Detection card.
TEST_F(ShrinePopupTest, TheOfferFollowsTheNodeTheSquadAndTheMode) {
  // No entry of the node's school: the cards are all of one school of the stage.
  UIGauntletShrinePopup* popup = ShowShrine(C::Shock, UIGauntletShrinePopup::Catalogue());
  ASSERT_FALSE(popup->Cards().empty());
  std::set<C> schools;
  for (const auto& c : popup->Cards())
    for (const auto& e : popup->_blessingsList)
      if (e.Asset == c->ArtifactCard) schools.insert(e.Color);
  ASSERT_EQ(schools.size(), 1u);
  const std::vector<C> stage = Current()->Province->Stage()->Colors();
  EXPECT_TRUE(std::count(stage.begin(), stage.end(), *schools.begin()));
  popup->OnClick_Leave();
  Frame();

  for (const auto& e : OfSchool(C::Void)) Effects()->Add(e.Blessing, 1);
  Current()->ShrineBattle = true;
  popup = ShowShrine(C::Void, UIGauntletShrinePopup::Catalogue());
  EXPECT_TRUE(popup->Cards().empty()) << "every Void blessing is held";
  EXPECT_FALSE(popup->ChoicesShown()) << "nothing to buy more of";
  ASSERT_TRUE(popup->OkEnabled()) << "the empty shrine can be confirmed";
  popup->OnOK_Clicked();
  Frame();
  EXPECT_FALSE(Current()->ShrineBattle);
  EXPECT_NE(Popup(), popup);

  Settings::GameMode = GameModeID::Arena;
  for (C school : {C::Light, C::Nature}) {
    popup = ShowShrine(school, OfSchool(school));
    const std::vector<B> offered = Offered(*popup);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), B::Blessing_of_Survival), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), B::Blessing_of_Detection), 0);
    EXPECT_EQ(offered.size(), 3u) << "the other three of the school";
    popup->OnClick_Leave();
    Frame();
  }
}

// Paying with health costs each hero 12 (leaving at least 1), with essence 2 fragments (never below 0); each adds a
// turn of threat, hides the payment group and offers again beside the first cards.
TEST_F(ShrinePopupTest, APaymentCostsHealthOrEssenceAndAThreatAndOffersAgain) {
  UIGauntletShrinePopup* popup = ShowShrine(C::Light, OfSchool(C::Light));
  ASSERT_EQ(popup->Cards().size(), 3u);
  std::vector<int> health;
  for (HeroVisual* hero : scene.gauntlet->AllyHeroes()) health.push_back(hero->Health());
  const int turns = scene.gauntlet->Turns();
  ASSERT_TRUE(popup->ChoicesShown());
  ClickUI(Named(popup->gameObject(), "PayHealthButton"));
  for (size_t i = 0; i < health.size(); ++i)
    EXPECT_EQ(scene.gauntlet->AllyHeroes()[i]->Health(), std::max(1, health[i] - 12)) << i;
  EXPECT_EQ(scene.gauntlet->Turns(), turns + 1);
  EXPECT_FALSE(popup->ChoicesShown());
  EXPECT_EQ(popup->Cards().size(), 6u) << "the second offer joins the first";

  scene.gauntlet->SetFragments(1);
  popup->OnClick_PayEssence();
  EXPECT_EQ(scene.gauntlet->Fragments(), 0);
  EXPECT_EQ(scene.gauntlet->Turns(), turns + 2);
  EXPECT_EQ(popup->Cards().size(), 9u);
}

}  // namespace
}  // namespace shrine_popup_test
