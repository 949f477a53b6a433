// The Arena through the game's own path from the shipped content: the run scene built in the
// Arena mode starts the Arena on the final island's start node, every level opens with the
// progress popup, its buttons load the offered battle onto the node and the run manager fights
// it; the counters, threat, difficulty and saves follow the outcome. Battles are ended through
// the run manager's own completion once they have begun. At 1280 x 720 every text of the
// progress popup can be read (screenshots/arena_progress_*.png in the build folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/hero_deck.h"
#include "board/battle_map_widgets.h"
#include "board/hero_visual.h"
#include "campaign/arena/arena_progress_popup.h"
#include "campaign/arena/gauntlet_arena.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/boss_popup.h"
#include "campaign/map/battle_popup.h"
#include "campaign/map/loot_cache_popup.h"
#include "campaign/rewards/battle_won_pick.h"
#include "campaign/widgets/ui_card.h"
#include "campaign/world_map_support.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/localization/localizer.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"

namespace arena_test {
namespace {

using T = GauntletNodeType;
using BattleType = GauntletArena::BattleType;

class ArenaTest : public world_map_support::RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    Settings::GameMode = GameModeID::Arena;
    ArenaSaveGame::Delete(Settings::CurrentSaveSlot);
    ArenaSaveGame::Clear();
  }
  void TearDown() override {
    RunSceneFixture::TearDown();
    Settings::GameMode = GameModeID::Gauntlet;
    BaneAsset::ActiveBanes.clear();
  }

  GauntletArena* Arena() const { return GauntletArena::Instance; }
  UIArenaProgressPopup* Progress() const { return dynamic_cast<UIArenaProgressPopup*>(Popup()); }
  // Plays on until a progress popup is on show and has started (its first frame has run).
  UIArenaProgressPopup* NextLevel() {
    Until([&] { return Progress() && Progress()->Filled(); }, 60 * 30);
    Frames(2);
    return Progress();
  }

  // Takes the first challenge on offer, as a player confirms the pick.
  std::shared_ptr<BaneAsset> TakeFirstChallenge() {
    UIBattleWonPick* pick = Arena()->BanePicker.get();
    if (!pick || pick->Entries().empty()) return nullptr;
    auto* card = dynamic_cast<UICard*>(pick->Entries().front().get());
    const size_t before = Arena()->PickedBanes().size();
    std::vector<int> ranks;
    for (const auto& b : Arena()->PickedBanes()) ranks.push_back(b->CurrentRank());
    pick->SelectCard(card);
    pick->OnOk_Clicked(false);
    // The taken one is the new one, or the one whose rank rose.
    const auto& picked = Arena()->PickedBanes();
    if (picked.size() > before) return picked.back();
    for (size_t i = 0; i < picked.size(); ++i)
      if (picked[i]->CurrentRank() != ranks[i]) return picked[i];
    return nullptr;
  }

  // Presses the offer's button and fights its battle to a win (or, won false, a defeat), back on
  // the map with the popups held for after the battle.
  void Fight(UIArenaBattleBtn* btn, bool won = true) {
    const BattleType kind = btn->Type();
    Progress()->OnBattle_Clicked(btn);
    ASSERT_TRUE(Until([&] { return Popup() && !Progress(); }, 60)) << "the battle's popup never showed";
    if (kind == BattleType::SuperElite) {
      auto* battle = dynamic_cast<UIGauntletBattlePopup*>(Popup());
      ASSERT_TRUE(battle) << "a super-elite offer opens the battle popup";
      battle->OnFight_Clicked();
    } else {
      auto* boss = dynamic_cast<UIGauntletBossPopup*>(Popup());
      ASSERT_TRUE(boss) << "a boss offer opens the boss popup";
      boss->OnClick_Fight();
    }
    ASSERT_TRUE(Until([&] { return scene.manager->InBattle; }, 60 * 15)) << "the battle never began";
    EXPECT_EQ(Popup(), nullptr) << "the battle's start closes the popup on show: " << (Popup() ? Popup()->gameObject()->name : "");
    scene.gauntlet->BattleComplete(won ? BattleCompleteReason::Victory : BattleCompleteReason::Defeat);
    ASSERT_TRUE(Until([&] { return !scene.manager->InBattle; }, 60 * 30)) << "the battle never ended";
    Frames(60 * 3);
    if (won) scene.gauntlet->OnClick_EndBattleGoToMap();
  }

  void OpenLootCache(UIArenaProgressPopup* popup) {
    ASSERT_EQ(popup->_battleBtns[0]->Type(), BattleType::LootCache);
    popup->OnBattle_Clicked(popup->_battleBtns[0]);
    ASSERT_TRUE(dynamic_cast<UIGauntletLootCachePopup*>(Popup())) << "the loot cache shows first";
    Popup()->Close();
  }

  static std::shared_ptr<GauntletStage> AuthoredStage() {
    return engine::Resources::Load<GauntletStage>(GauntletArena::STAGE_PATH);
  }
  // The middle heroes a stage tier may offer.
  static std::set<std::string> Ids(const std::vector<std::shared_ptr<HeroAsset>>& heroes) {
    std::set<std::string> out;
    for (const auto& h : heroes) out.insert(h->ID);
    return out;
  }
};

TEST_F(ArenaTest, ANewArenaOpensItsFirstLevelOnTheFinalIslandWithTwoSuperEliteOffers) {
  BuildRun();
  UIArenaProgressPopup* popup = NextLevel();
  ASSERT_TRUE(popup) << "the Arena's first level never opened";
  ASSERT_TRUE(Arena());
  ASSERT_TRUE(Arena()->Node());
  EXPECT_EQ(Arena()->Node()->Province->Map(), ::Province::Boss);
  EXPECT_EQ(Current(), Arena()->Node());
  EXPECT_EQ(scene.gauntlet->Turns(), GauntletArena::STARTING_THREAT);
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Arena_Normal);
  EXPECT_EQ(Arena()->CurrentRound, BattleType::SuperElite);
  EXPECT_EQ(popup->_battleLbl->text(), Localizer::Get("Level") + " 1");
  // Both offers' super elites come from the easy tier.
  const auto easy = Ids(AuthoredStage()->_superElitesEasy);
  for (UIArenaBattleBtn* btn : popup->_battleBtns) {
    ASSERT_EQ(btn->Type(), BattleType::SuperElite);
    ASSERT_TRUE(btn->Battle() && btn->Battle()->Wave && btn->Battle()->Wave->Middle);
    EXPECT_TRUE(easy.count(btn->Battle()->Wave->Middle->ID));
    EXPECT_EQ(btn->Battle()->EnemyMutation[1], EffectID(-1)) << "the super elite never mutates";
    EXPECT_EQ(btn->_heroLbl->text(), btn->Battle()->Wave->Middle->Localized_Name());
    EXPECT_EQ(btn->_mutationLbl->gameObject()->activeSelf(), btn->Battle()->HasHazard());
  }
  // The first level has no shop and no challenge; the squad picks its starting cards.
  EXPECT_FALSE(popup->_shopBtn->gameObject()->activeSelf());
  EXPECT_FALSE(Arena()->BanePicker);
  EXPECT_TRUE(popup->_timelineNodes[0]->_fxIcon->activeSelf());
  EXPECT_FLOAT_EQ(popup->_timelineBar->fillAmount(), 0.0f);
}

using ArenaScreenTest = world_map_support::WithShotDisplay<ArenaTest>;

TEST_F(ArenaScreenTest, EveryTextOfTheProgressPopupCanBeRead) {
  BuildRun();
  UIArenaProgressPopup* popup = NextLevel();
  ASSERT_TRUE(popup);
  // The squad's starting picks stand over the popup; the shot is of the popup alone.
  for (UIBattleWonPick* pick : engine::GameObject::FindObjectsOfType<UIBattleWonPick>()) pick->gameObject()->SetActive(false);
  Frames(40);
  display.Keep("arena_progress_first_level");
  EXPECT_EQ(test_support::FaultsUnder({popup->gameObject()}), std::vector<std::string>{});
  for (engine::Text* label : {popup->_battleLbl, popup->_battleBtns[0]->_heroLbl, popup->_battleBtns[1]->_heroLbl})
    EXPECT_FALSE(label->text().empty());
}

}  // namespace
}  // namespace arena_test
