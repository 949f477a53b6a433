// Consumables as rewards, played on the shipped run: a loot cache opens its chest and lays a
// consumable face up (into the run's consumables at once), an artifact pick and a pouch of gold,
// and closes once both are taken; a won battle's reward screen lays a consumable the run keeps
// through its save. The opened cache and the reward row are kept as screenshots
// (screenshots/consumable_rewards_*.png) and checked for texts a player could not read.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/world_map_support.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"
#include "support/ai_run.h"
#include "support/screen_readability.h"
#include "ui/popups/loot_cache_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/ui_card.h"

namespace consumable_rewards_test {
namespace {

using T = GauntletNodeType;
using Rarity = Artifact::Rarity;

class ConsumableRewardsTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    StartInVaviru();
    if (!HasFatalFailure()) GameManager::Instance->OnMap = true;
  }
  UIGauntletInventory* Inventory() const { return UIGauntletInventory::Of(scene.gauntlet); }
  std::vector<int> Owned() const { return Inventory()->PotionTypes(UIGauntletInventory::List::Backpack); }
};

// An epic cache (the node's rarity) at the epic odds; the consumable is there before any click and
// counts for nothing; Close waits for the gold and for the artifact pick's confirmation (not its
// turn, so the open pick cannot be closed away); the picked artifact is the run's; closing takes
// the upgrade chance's raise back and sends the row to the menu bar.
TEST_F(ConsumableRewardsTest, ALootCacheLaysAConsumableAPickAndGoldAndClosesOnceTheyAreTaken) {
  GameManager_Gauntlet* g = scene.gauntlet;
  const float chance = ArtifactCollection::Instance().AbilityUpgradeChance;
  const size_t owned = Inventory()->BackpackConsumables().size();
  UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(node);
  node->SetNodeTypeField(T::LootCache);
  node->LootCacheRarity = Rarity::Epic;
  node->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == T::LootCache; }, 180));
  auto* cache = dynamic_cast<UIGauntletLootCachePopup*>(Popup());
  ASSERT_TRUE(cache) << "the loot cache's own popup";
  EXPECT_EQ(cache->ChestRarity(), Rarity::Epic);
  EXPECT_EQ(cache->Odds(), &RollTable::Chest_Epic());
  EXPECT_EQ(cache->TitleText->text(), "<color=#BD00E7FF>" + Localizer::Get("LootCache_Popup_Epic"));
  EXPECT_FLOAT_EQ(ArtifactCollection::Instance().AbilityUpgradeChance,
                  chance + EconomyAsset::Get()->LOOT_CACHE_UPGRADE_CHANCE);
  EXPECT_TRUE(cache->Flips().empty());
  ClickUI(cache->_openChestBtn->gameObject());
  ASSERT_TRUE(Until([&] { return !cache->Flips().empty(); }, 60 * 4)) << "the chest never opened";
  EXPECT_FALSE(cache->_openChestBtn->gameObject()->activeSelf());

  std::vector<UIBattleWonFlip*> flips = cache->Flips();
  ASSERT_EQ(flips.size(), 3u);
  EXPECT_EQ(flips[0]->CardBackReward(), CardBack::Consumable);
  EXPECT_EQ(flips[1]->CardBackReward(), CardBack::Artifact);
  EXPECT_EQ(flips[2]->CardBackReward(), CardBack::Gold);
  EXPECT_EQ(cache->NeedToClick(), 2);
  EXPECT_TRUE(flips[0]->Revealed()) << "the consumable needs no click";
  auto* shown = flips[0]->GetComponentInChildren<UIGauntletConsumableCard>();
  ASSERT_TRUE(shown && shown->Item);
  EXPECT_TRUE(shown->Item->Rarity == Rarity::Epic || shown->Item->Rarity == Rarity::Legendary)
      << "the chest's rarity, or a step up";
  ASSERT_EQ(Inventory()->BackpackConsumables().size(), owned + 1);
  const std::shared_ptr<GauntletItem>& gained = Inventory()->BackpackConsumables().back();
  EXPECT_EQ(gained->ConsumableType, shown->Item->ConsumableType);
  EXPECT_NE(gained, shown->Item) << "the run keeps a copy of its own";
  EXPECT_FALSE(cache->CloseShown());

  Frames(40);  // the grow-in ends
  KeepShot("consumable_rewards_loot_cache");
  EXPECT_EQ(test_support::FaultsUnder({cache->gameObject()}), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings();
  for (engine::Text* t : {shown->_cardTitle, shown->_cardBody}) EXPECT_TRUE(drawn.count(t->text())) << t->text();
  for (const char* key : {"FlipCard_Artifact", "FlipCard_Gold"}) EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;

  const int gold = g->TotalGold();
  ClickUI(flips[2]->_btn);
  EXPECT_GT(g->TotalGold(), gold) << "the pouch pays when turned";
  EXPECT_FALSE(cache->CloseShown());
  ClickUI(flips[1]->_btn);
  UIBattleWonPick* pick = cache->_pickPanel.get();
  ASSERT_TRUE(pick && pick->Shown());
  ASSERT_FALSE(pick->Entries().empty());
  EXPECT_FALSE(cache->CloseShown()) << "an open pick holds Close back";
  cache->KeyboardCommand(KeyboardShortcuts::Commands::Close_Window);
  EXPECT_EQ(Popup(), cache) << "and the keys cannot close it away";
  auto* card = dynamic_cast<UICard*>(pick->Entries()[0].get());
  ASSERT_TRUE(card && card->ArtifactCard);
  const std::string taken = card->ArtifactCard->ID;
  ClickUI(card->gameObject());
  ClickUI(pick->_okBtn->gameObject());
  EXPECT_FALSE(pick->Shown());
  EXPECT_TRUE(std::any_of(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(),
                          [&](const auto& a) { return a && a->ID == taken; }));
  EXPECT_TRUE(flips[1]->GetComponentInChildren<UICard>(false)) << "the chosen card lies on its flip";
  ASSERT_TRUE(cache->CloseShown());
  Frames(30);
  KeepShot("consumable_rewards_loot_cache_taken");
  EXPECT_EQ(test_support::FaultsUnder({cache->gameObject()}), std::vector<std::string>{});
  EXPECT_TRUE(test_support::DrawnStrings().count(Localizer::Get("LootCache_Popup_Close")));

  ClickUI(cache->_closeBtn->gameObject());
  EXPECT_EQ(g->FlightsInAir(), 3) << "the row flies to the menu bar";
  EXPECT_FLOAT_EQ(ArtifactCollection::Instance().AbilityUpgradeChance, chance);
  ASSERT_TRUE(Until([&] { return !Popup() && g->FlightsInAir() == 0; }, 60 * 4));
  EXPECT_TRUE(Settings::CanExit);
  EXPECT_EQ(Inventory()->BackpackConsumables().size(), owned + 1) << "closing gives nothing twice";
}

// The first battle of a monster node, won; the reward screen lays a consumable flip: face up at
// once, uncounted, the consumable in the run's consumables. The run saved on Continue and
// continued from the store has it again.
TEST_F(ConsumableRewardsTest, AWonBattlesConsumableRewardIsTheRunsAndComesBackWithTheSavedRun) {
  GameManager_Gauntlet* g = scene.gauntlet;
  ASSERT_TRUE(FightNearby(T::Monster)) << "no turn of the party in a monster's battle";
  UIGauntletBattleWon* screen = nullptr;
  for (int i = 0; i < 10 && !screen; ++i) {
    test_support::AiRun::StrikeEnemies();
    Until([&] { return (screen = UIGauntletBattleWon::Instance()) && screen->Shown(); }, 60 * 3);
    if (screen && !screen->Shown()) screen = nullptr;
  }
  ASSERT_TRUE(screen) << "the won battle's rewards never showed";

  const size_t owned = Inventory()->BackpackConsumables().size();
  const int counted = screen->NeedToClick();
  UIBattleWonFlip* flip = screen->AddFlip_Item(Rarity::Common);
  ASSERT_TRUE(flip && flip->gameObject()->activeSelf());
  EXPECT_EQ(flip->CardBackReward(), CardBack::Consumable);
  EXPECT_TRUE(flip->Revealed());
  EXPECT_EQ(screen->NeedToClick(), counted) << "nothing to turn";
  auto* shown = flip->GetComponentInChildren<UIGauntletConsumableCard>();
  ASSERT_TRUE(shown && shown->Item);
  ASSERT_EQ(Inventory()->BackpackConsumables().size(), owned + 1);
  const int kind = static_cast<int>(shown->Item->ConsumableType);
  EXPECT_EQ(static_cast<int>(Inventory()->BackpackConsumables().back()->ConsumableType), kind);
  Frames(40);  // the backdrop fades in
  KeepShot("consumable_rewards_battle_won");
  EXPECT_EQ(test_support::FaultsUnder({screen->gameObject()}), std::vector<std::string>{});
  EXPECT_TRUE(test_support::DrawnStrings().count(shown->_cardTitle->text()));

  int saved = 0;
  EventExplorationReady::Handler onReady{[&](void*, EventExplorationReady&) { ++saved; }};
  EventExplorationReady::Subcribe(onReady);
  ASSERT_TRUE(Until([&] { return test_support::AiRun::TakeRewards(*screen); }, 600));
  ClickUI(screen->_continueButton->gameObject());
  ASSERT_TRUE(Until([&] { return !screen->Shown() && g->FlightsInAir() == 0; }, 60 * 5));
  EventExplorationReady::Unsubcribe(onReady);
  EXPECT_GE(saved, 1) << "Continue saved the run";
  const std::vector<int> kinds = Owned();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 1);

  ContinueSavedRun();
  EXPECT_EQ(Owned(), kinds) << "the continued run owns what was won";
}

}  // namespace
}  // namespace consumable_rewards_test
