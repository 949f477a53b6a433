// The shipped first battle, built through the game's own path and played through one whole
// round, leaves no boundary answer unset but those whose part of the game is not built yet or not
// part of the battle's scene. The list below names each with the part that will answer it; it only
// shrinks: an answer that the game now sets must leave the list.

#include <gtest/gtest.h>

#include "foundation/presentation/global_settings.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "board/hero_visual.h"
#include "board/perlin_shaker.h"
#include "campaign/core/team_effects.h"
#include "campaign/first_battle_support.h"
#include "campaign/items/inventory.h"
#include "campaign/map/map_settings.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/boundary/boundary_answer.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/battle_history.h"
#include "persistence/hero_collection.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"
#include "support/checkout_paths.h"
#include "ui/battle/artifact_preview.h"
#include "ui/battle/battle_overlays.h"
#include "ui/battle/boss_info.h"
#include "ui/battle/card_movement.h"
#include "ui/battle/damage_breakdown.h"
#include "ui/battle/deck_manipulator.h"
#include "ui/battle/first_battle.h"
#include "ui/battle/help_codex.h"
#include "ui/map/backpack.h"
#include "ui/map/battle_modifier_bar.h"
#include "ui/map/menu_bar.h"
#include "ui/map/preview_card.h"
#include "ui/popups/tip_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/run_rewards.h"
#include "ui/widgets/shop_item.h"

namespace battle_wiring_test {
namespace {

using first_battle_support::BATTLE_LIMIT_SECS;

// Unset in a real battle because what answers them is not in the game yet, or not in the scene.
const std::map<std::string, std::string> kNotBuiltYet = {
    {"AssetServices.CardSkin", "the content registry, which the first battle does not make yet"},
    {"AssetServices.HeroSkin", "the content registry, which the first battle does not make yet"},
    {"EventRecordServices.heroSkinById", "the content registry, which the first battle does not make yet"},
    {"EventRecordServices.cardCopyById",
     "the card catalogue's lookups for records, which need an owner for the copies they hand out"},
    {"EventRecordServices.characterText", "a text form of the characters"},
    {"FrontEnd.SetVisible", "the front end's shell, which the first battle's scene does not build"},
    {"FrontEnd.ShowHome", "the front end's shell, which the first battle's scene does not build"},
    {"FrontEnd.ShowClear", "the front end's shell, which the first battle's scene does not build"},
    {"FrontEnd.Clear", "the front end's shell, which the first battle's scene does not build"},
    {"FrontEnd.MessageBox", "the front end's shell, which the first battle's scene does not build"},
};

class BattleWiringTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
};

TEST_F(BattleWiringTest, AWholeRoundLeavesOnlyTheAnswersOfUnbuiltPartsUnset) {
  int roundsEnded = 0;
  EventRoundEndLate::Handler onRound{[&roundsEnded](void*, EventRoundEndLate&) { ++roundsEnded; }};
  EventRoundEndLate::Subcribe(onRound);
  // Every hit of 1 or more on a hero asks the battle camera to shake, and plays a hit on the
  // portrait's animator (read when the hit's record is raised, after both were asked for).
  int hits = 0, shakesAsked = 0;
  std::vector<HeroVisual*> hitHeroes;
  EventDamage::Handler onHit{[&](void*, EventDamage& e) {
    auto* hero = dynamic_cast<HeroVisual*>(e.Target);
    if (!hero || e.Health < 1) return;
    ++hits;
    PerlinShaker* shaker = PerlinShaker::OfMainCamera();
    if (shaker && shaker->testRotation) ++shakesAsked;
    hitHeroes.push_back(hero);
  }};
  EventDamage::Subcribe(onHit);
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.gauntlet);
  // The scene's developer switches are there, and off: the enemy plays by its AI, the team's decks load.
  ASSERT_TRUE(MapSettings::Instance);
  EXPECT_FALSE(MapSettings::Instance->CardTesting);
  EXPECT_FALSE(MapSettings::Instance->UseAssignedCards);
  // Its minion cards are the registry's defaults until the scene sets one of its own.
  {
    MapSettings& settings = *MapSettings::Instance;
    GlobalSettings* gs = GlobalSettings::Instance();
    ASSERT_TRUE(gs);
    std::shared_ptr<CardAsset> registry = CardList::Instance().FromName("Stone Guard+", false);
    std::shared_ptr<CardAsset> own = CardList::Instance().FromName("Mending Light", false);
    ASSERT_TRUE(registry && own);
    const AssetRef<CardAsset> kept = gs->Minion_Level3;
    gs->Minion_Level3 = AssetRef<CardAsset>(registry);
    EXPECT_EQ(settings.Minion_Level3(), registry);
    settings._minion_Level[2] = own;
    EXPECT_EQ(settings.Minion_Level3(), own) << "the scene's own minion is not used";
    EXPECT_EQ(settings.Minion_Level2(), gs->Minion_Level2.get());
    EXPECT_EQ(settings.MinionOfLevel(5), nullptr);
    settings._minion_Level[2] = nullptr;
    gs->Minion_Level3 = kept;
  }
  Frame();
  WatchCardFiling();
  float clock = 0;
  while (roundsEnded < 1 && !completed && clock < BATTLE_LIMIT_SECS) {
    if (PlayersTurn()) {
      PlayTurn();
      for (int i = 0; i < 600 && PlayersTurn() && !completed; ++i) Frame();
    }
    Frame();
    clock += first_battle_support::DT;
  }
  EventRoundEndLate::Unsubcribe(onRound);
  EventDamage::Unsubcribe(onHit);
  ASSERT_GE(roundsEnded, 1) << "the first round did not end";
  EXPECT_TRUE(scene.enemy.player->IsAI) << "without card testing the enemy plays by its AI";

  // The heroes took their sides before their ids: each has an id of its side.
  EXPECT_EQ(Logged(engine::LogType::Error, "has no side to take its id from"), 0);
  for (const auto* side : {&scene.local, &scene.enemy})
    for (HeroVisual* hero : side->hero)
      if (hero && hero->heroAsset) {
        EXPECT_GT(hero->ID(), 0) << hero->gameObject()->name;
        EXPECT_EQ(hero->Owner(), side->player) << hero->gameObject()->name;
      }
  ASSERT_GT(hits, 0) << "nobody was hit in the first round";
  EXPECT_EQ(shakesAsked, hits) << "a hit did not shake the battle camera";
  EXPECT_EQ(Logged(engine::LogType::Warning, "_mainCamera is null"), 0);
  EXPECT_EQ(Logged(engine::LogType::Warning, "PerlinShaker is null"), 0);
  for (HeroVisual* hero : hitHeroes) {
    ASSERT_TRUE(hero->view.HeroAnimator);
    int on = 0;
    for (const char* hit : {"Hit_A", "Hit_B", "Hit_C", "Hit_D"}) on += hero->view.HeroAnimator->GetBool(hit) ? 1 : 0;
    EXPECT_EQ(on, 1) << hero->gameObject()->name << "'s portrait played no hit";
  }

  EXPECT_TRUE(BattleRunHooks::RunInstalled()) << "the run manager did not install its answers to the battle";
  // The squad's heroes are the profile's roster's own, its cards come from the card catalogue, and
  // the battle being fought has its open row in the battle history under the run's save id.
  for (const Squad::Hero* slot : std::as_const(*Settings::CurrentTeam()).Heroes())
    if (slot->Asset) {
      EXPECT_EQ(slot->Asset, HeroCollection::Instance().FromID(slot->Asset->ID)) << slot->Asset->name;
    }
  EXPECT_GT(CardList::Instance().LoadCount(), 0);
  EXPECT_EQ(Settings::RunID, SaveGame::Get(Settings::CurrentSaveSlot)->RunID());
  EXPECT_TRUE(BattleHistory::Instance().Recording());
  EXPECT_EQ(BattleHistory::Instance().FindAll(Settings::RunID).size(), 1u);
  // The played cards reached their piles and left the board.
  ExpectPlayedCardsLeftTheBoard();

  std::vector<std::string> unset = boundary::Unset();
  for (const std::string& name : unset) EXPECT_TRUE(kNotBuiltYet.count(name)) << name << " is unset in a real battle";
  for (const auto& [name, part] : kNotBuiltYet)
    EXPECT_NE(std::find(unset.begin(), unset.end(), name), unset.end())
        << name << " (" << part << ") is set now: take it off the list of unbuilt parts";
}

// The one screen of its kind in the scene (shown or hidden) is the one the rules find as Rules.
template <class Screen, class Rules>
void ExpectTheRulesFind(const char* name) {
  const std::vector<Screen*> built = engine::GameObject::FindObjectsOfType<Screen>(true);
  ASSERT_EQ(built.size(), 1u) << name << ": the real battle should build one";
  EXPECT_EQ(Rules::Instance(), static_cast<Rules*>(built.front())) << "the rules do not find the battle's " << name;
}

// The run's rules reach the screens of the real battle through the interfaces those screens
// implement: the menu bar and the battle-modifier row the battle's own path builds are the ones
// the rules find, and a rule's change shows on them.
TEST_F(BattleWiringTest, TheRunsRulesFindTheScreensTheRealBattleBuilds) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.gauntlet);
  Frame();
  ASSERT_TRUE(UIGauntletMenuBar::Instance());
  EXPECT_EQ(RunMenuBar::Instance(), static_cast<RunMenuBar*>(UIGauntletMenuBar::Instance()));
  UIGauntletBattleModifierManager* row = UIGauntletBattleModifierManager::Of(scene.gauntlet);
  ASSERT_TRUE(row);
  EXPECT_EQ(RunModifierBar::Of(scene.gauntlet), static_cast<RunModifierBar*>(row));
  // A blessing the squad takes shows its icon on the row, and goes with it.
  const size_t before = row->Icons().size();
  ASSERT_TRUE(scene.gauntlet->TeamEffects);
  scene.gauntlet->TeamEffects->Add(BlessingID::Blessing_Of_Fortitude, 1);
  EXPECT_EQ(row->Icons().size(), before + 1) << "the blessing's icon is not on the row";
  scene.gauntlet->TeamEffects->Remove(BlessingID::Blessing_Of_Fortitude);
  Frame();
  EXPECT_EQ(row->Icons().size(), before) << "the blessing's icon stayed on the row";

  // The battle's overlays, previews and help the scene builds are the ones the rules find.
  ExpectTheRulesFind<UIGauntletTurnOverlay, RunTurnBanner>("turn banner");
  ExpectTheRulesFind<UIGauntletAPBar, RunAPBar>("AP bar");
  ExpectTheRulesFind<UIGauntletFuryBar, RunFuryBar>("fury bar");
  ExpectTheRulesFind<UIGauntletEndTurnButton, RunEndTurnRings>("end-turn rings");
  ExpectTheRulesFind<UIGauntletWorldQuestBattleOverlay, RunObjectivePanel>("objective panel");
  ExpectTheRulesFind<UIGauntletBossInfo, RunBossDisplay>("boss display");
  ExpectTheRulesFind<UIPreviewDamageBreakdown, RunDamageBreakdown>("damage breakdown");
  ExpectTheRulesFind<UIDeckManipulator, RunDeckManipulator>("card selection");
  ExpectTheRulesFind<UIGauntletPreviewCard, RunCardPreview>("card preview");
  ExpectTheRulesFind<UIGauntletArtifactPreview, RunArtifactPreview>("artifact preview");
  ExpectTheRulesFind<UICardMovement, RunCardMovement>("card movement banner");
  ExpectTheRulesFind<UIHelpCodex, RunCodex>("help codex");
  ExpectTheRulesFind<UIGauntletTipPopup, RunTipPopup>("tip popup");
  // A rule's change shows on them: the banner of a turn text, the fury bar of the squad's fury.
  UIGauntletTurnOverlay* banner = UIGauntletTurnOverlay::Instance();
  ASSERT_TRUE(banner && banner->_turnText);
  scene.gauntlet->ShowTurnText("Wired", "", 5);
  EXPECT_EQ(banner->_turnText->text(), "Wired");
  UIGauntletFuryBar* fury = UIGauntletFuryBar::Instance();
  ASSERT_TRUE(fury && fury->_furyText);
  fury->_furyText->SetText("stale");
  scene.gauntlet->SetCurrentFury(scene.gauntlet->MaxFury());
  EXPECT_EQ(fury->_furyText->text(), std::to_string(scene.gauntlet->CurrentFury())) << "the fury bar did not redraw";

  // The inventory's quick slots are the menu bar's column: a copy equipped gains its slot there,
  // and loses it as it is taken off.
  UIGauntletInventory* inventory = UIGauntletInventory::Of(scene.gauntlet);
  ASSERT_TRUE(inventory && UIGauntletQuickSlots::Current());
  const std::vector<UIGauntletQuickSlots*> columns = engine::GameObject::FindObjectsOfType<UIGauntletQuickSlots>(true);
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(RunQuickSlots::On(inventory->_itemHolder.get()), static_cast<RunQuickSlots*>(columns.front()));
  for (const auto& old : inventory->MenuConsumables()) inventory->Remove(old.get());
  auto potion = std::make_shared<GauntletItem>();
  potion->name = "Wired potion";
  ASSERT_TRUE(inventory->Equip(potion));
  EXPECT_TRUE(columns.front()->SlotOf(potion.get())) << "the equipped copy has no quick slot";
  inventory->RemoveSlot(potion.get());
  EXPECT_FALSE(columns.front()->SlotOf(potion.get())) << "the quick slot stayed";

  // The reward screens on the run manager: a card the run gives flies to the menu bar.
  UIRunRewards* rewards = UIRunRewards::Of(scene.gauntlet);
  ASSERT_TRUE(rewards);
  EXPECT_EQ(RunRewardScreens::Instance(), static_cast<RunRewardScreens*>(rewards));
  const int flights = scene.gauntlet->FlightsInAir();
  scene.gauntlet->AddArtifactToBackpack(ArtifactCollection::Instance().All(ArtifactCollection::Source::All).front(),
                                        false, {}, true);
  EXPECT_EQ(scene.gauntlet->FlightsInAir(), flights + 1) << "the card given does not fly to the backpack";
  // The backpack and the reward screen the run manager's objects hold.
  ASSERT_TRUE(UIGauntletBackpack::Instance());
  EXPECT_EQ(RunBackpackScreen::Of(scene.gauntlet), static_cast<RunBackpackScreen*>(UIGauntletBackpack::Instance()));
  auto* rewardScreen =
      scene.gauntlet->_battleWon ? scene.gauntlet->_battleWon->GetComponent<UIGauntletBattleWon>() : nullptr;
  ASSERT_TRUE(rewardScreen);
  EXPECT_EQ(RunRewardScreen::Of(scene.gauntlet), static_cast<RunRewardScreen*>(rewardScreen));
}

}  // namespace
}  // namespace battle_wiring_test
