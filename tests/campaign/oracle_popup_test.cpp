// The oracle on the run scene as a player meets it: a move onto an oracle node opens it; its
// artifact exchange can be pressed only while the backpack holds a passive artifact (checked again
// when a hidden oracle shows again); the exchanges hand over to the run's transmutation dialog and
// close the oracle at once; the two upgrades leave it open with only the leave button, which the
// random upgrades hold until they are done. At 1280 x 720 every text of the oracle can be read
// (screenshots/oracle_*.png in the build folder under SDL's dummy video driver).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/rewards/card_upgrades.h"
#include "campaign/world_map_support.h"
#include "engine/core/resources.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/localization/localizer.h"
#include "persistence/artifact_collection.h"
#include "support/screen_readability.h"
#include "ui/popups/oracle_popup.h"
#include "ui/rewards/ability_transmutation.h"
#include "ui/rewards/run_rewards.h"
#include "ui/rewards/shard_picker.h"

namespace oracle_popup_test {
namespace {

using T = GauntletNodeType;
using Cmd = KeyboardShortcuts::Commands;
using Artifacts = std::vector<std::shared_ptr<ArtifactAsset>>;

class OracleTest : public world_map_support::RunSceneFixture {
 protected:
  // Moves the squad onto a reachable node made an oracle, and waits for its popup to grow in.
  UIOraclePopup* EnterOracle() {
    UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
    if (!target) return nullptr;
    target->SetNodeTypeField(T::Oracle);
    target->MoveToNode();
    Until([&] { return dynamic_cast<UIOraclePopup*>(Popup()) != nullptr; }, 180);
    Frames(30);
    return dynamic_cast<UIOraclePopup*>(Popup());
  }
  UIOraclePopup* QueueOracle() {
    auto* oracle = dynamic_cast<UIOraclePopup*>(run.popups->Queue(T::Oracle, nullptr, nullptr));
    Frame();
    return oracle && Popup() == oracle ? oracle : nullptr;
  }
  static std::shared_ptr<ArtifactAsset> Shipped(const std::string& path) {
    auto a = engine::Resources::Load<ArtifactAsset>(path);
    return a ? ArtifactCollection::Instantiate(*a) : nullptr;
  }
  bool Owns(const std::shared_ptr<ArtifactAsset>& a) const {
    const Artifacts& list = scene.gauntlet->BackpackArtifacts;
    return std::find(list.begin(), list.end(), a) != list.end();
  }
  void Click(engine::Selectable* button) {
    ASSERT_TRUE(button);
    ClickUI(button->gameObject());
  }
  // The run in Vaviru, with an ability card and a passive artifact of the shipped content at hand.
  void Start() {
    StartInVaviru();
    ability = Shipped("Artifacts/Emberheart Amulet");
    passive = Shipped("Artifacts/Arcane Orb");
    ASSERT_TRUE(ability && ability->ActiveCard.get() && passive && !passive->ActiveCard.get());
  }
  std::shared_ptr<ArtifactAsset> ability, passive;
};

using OracleScreenTest = world_map_support::WithShotDisplay<OracleTest>;

// The artifact exchange waits for a passive artifact in the backpack; a hidden oracle shown again
// looks again.
TEST_F(OracleTest, TheArtifactExchangeWaitsForAPassiveArtifactInTheBackpack) {
  Start();
  Artifacts& backpack = scene.gauntlet->BackpackArtifacts;
  std::erase_if(backpack, [](const auto& a) { return !a || !a->ActiveCard.get(); });
  backpack.push_back(ability);

  UIOraclePopup* oracle = EnterOracle();
  ASSERT_TRUE(oracle) << "the oracle node opened no oracle";
  EXPECT_EQ(oracle->Kind, T::Oracle);
  EXPECT_EQ(oracle->Node.get(), Current());
  EXPECT_TRUE(oracle->OffersShown());
  EXPECT_FALSE(oracle->_artifactTransmuteBtn->interactable) << "only ability cards in the backpack";
  EXPECT_TRUE(oracle->_abilityTransmuteBtn->interactable);
  oracle->OnTransmuteArtifact_Clicked();
  EXPECT_EQ(Popup(), oracle) << "the refused exchange leaves the oracle open";

  // Put back behind a campsite while a passive artifact joins the backpack.
  BasePopup* camp = run.popups->Queue(T::Camp, nullptr, nullptr);
  run.popups->QueueExistingPopup(oracle);
  oracle->Hide();
  ASSERT_EQ(Popup(), camp);
  backpack.push_back(passive);
  camp->Close();
  ASSERT_EQ(Popup(), oracle);
  Frame();
  EXPECT_TRUE(oracle->_artifactTransmuteBtn->interactable) << "the showing again looked at the backpack again";

  const int saves = run.popups->AutosavesWritten;
  oracle->KeyboardCommand(Cmd::Close_Window);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(run.popups->AutosavesWritten, saves + 1);
}

// Each exchange opens the transmutation dialog in its form and closes the oracle at once.
TEST_F(OracleTest, TheExchangesHandOverToTheTransmutationAndCloseTheOracle) {
  Start();
  scene.gauntlet->BackpackArtifacts.push_back(ability);
  scene.gauntlet->BackpackArtifacts.push_back(passive);
  for (const bool artifacts : {false, true}) {
    SCOPED_TRACE(artifacts ? "artifact" : "ability");
    UIOraclePopup* oracle = QueueOracle();
    ASSERT_TRUE(oracle);
    Click(artifacts ? oracle->_artifactTransmuteBtn : oracle->_abilityTransmuteBtn);
    EXPECT_EQ(Popup(), nullptr) << "the oracle closed";
    UIAbilityTransmutation* dialog = UIRunRewards::Of(scene.gauntlet)->Transmutation();
    ASSERT_TRUE(dialog && dialog->Shown());
    EXPECT_EQ(dialog->ForArtifacts(), artifacts);
    Frame();
    EXPECT_TRUE(dialog->Shown()) << "the dialog carries on by itself";
    dialog->List()->gameObject()->SetActive(false);
  }
}

// The chosen upgrade opens the picker over the oracle; the random upgrades upgrade the backpack's
// upgradable cards while the leave button waits. Either way only the leave button is left.
TEST_F(OracleTest, TheUpgradesLeaveTheOracleOpenWithOnlyItsLeaveButton) {
  Start();
  scene.gauntlet->BackpackArtifacts = {ability, passive};

  UIOraclePopup* oracle = QueueOracle();
  ASSERT_TRUE(oracle);
  Click(oracle->_upgradeBtn);
  std::vector<UIShardPicker*> pickers = engine::GameObject::FindObjectsOfType<UIShardPicker>();
  ASSERT_EQ(pickers.size(), 1u);
  EXPECT_EQ(pickers[0]->Shards(), std::vector<Artifact::Rarity>{Artifact::Rarity::Legendary});
  EXPECT_EQ(Popup(), oracle);
  EXPECT_FALSE(oracle->OffersShown());
  EXPECT_TRUE(oracle->LeaveActive());
  oracle->OnTransmuteAbility_Clicked();
  EXPECT_EQ(Popup(), oracle) << "no second offer once one is taken";
  engine::Destroy(pickers[0]->gameObject());
  Click(oracle->LeaveButton);
  EXPECT_EQ(Popup(), nullptr);

  oracle = QueueOracle();
  ASSERT_TRUE(oracle && oracle->_randomUpgradeBtn->interactable);
  const Artifacts before = CardUpgrades::Candidates();
  ASSERT_GE(before.size(), 2u);
  Click(oracle->_randomUpgradeBtn);
  EXPECT_TRUE(oracle->Upgrading());
  EXPECT_FALSE(oracle->OffersShown());
  EXPECT_FALSE(oracle->LeaveActive());
  oracle->KeyboardCommand(Cmd::Continue);
  EXPECT_EQ(Popup(), oracle) << "the leave waits for the upgrades";
  ASSERT_TRUE(Until([&] { return !oracle->Upgrading(); }, 60 * 4));
  const Artifacts after = CardUpgrades::Candidates();
  EXPECT_EQ(std::count_if(before.begin(), before.end(),
                          [&](const auto& a) { return std::find(after.begin(), after.end(), a) == after.end(); }),
            2)
      << "two different cards were upgraded";
  EXPECT_TRUE(Owns(passive));
  EXPECT_TRUE(oracle->LeaveActive());
  oracle->KeyboardCommand(Cmd::Continue);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(OracleScreenTest, EveryTextOfTheOracleCanBeRead) {
  Start();
  scene.gauntlet->BackpackArtifacts.push_back(passive);
  UIOraclePopup* oracle = EnterOracle();
  ASSERT_TRUE(oracle);
  Frames(2);
  display.Keep("oracle_offers");
  EXPECT_EQ(test_support::FaultsUnder({oracle->gameObject()}), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings();
  for (const char* key : {"Oracle_Popup_Title", "Oracle_Popup_Description", "Oracle_Popup_Option_TransmuteAbility",
                          "Oracle_Popup_Option_TransmuteArtifact", "Campsite_Popup_Option_UpgradeCard",
                          "Campsite_Popup_Option_UpgradeRandom", "Popup_Leave"})
    EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
}

}  // namespace
}  // namespace oracle_popup_test
