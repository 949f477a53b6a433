// The run manager's battle overlays and board services in a built battle scene: wound damage,
// the pause filter's state, the revive handlers and the near-death pulse, the hero-died flash's
// timing, enemy-lane revival and a failed enemy replacement; and the overlays the run's battle
// scene makes, flashed by a hero's death in a real battle.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/battle_scene_support.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/damage_commands.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/events/records_heroes.h"

namespace {

// Calls the run manager's overlay toggles, revive handlers and enemy services directly and checks
// the flags, image state and log lines they leave. The first fixture marks a built battle scene as
// a running battle and steps one frame; its tests hand the manager plain image objects, so an
// overlay field has to be set before its toggle is called. The second fixture uses the run's own
// battle scene, where a queued damage command reaches the flash through a real death. Animated
// results are read only after stepping frames or seconds.
class BattleOverlaysTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    // The respawn handler ignores its event while this flag is set, so it has to be off before the
    // revive test; that test turns it on again for one step.
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    Frame();  // the run manager's first frame subscribes its revive handlers
  }
  void TearDown() override { BattleSceneTest::TearDown(); }
  GameManager_Gauntlet* run() const { return scene.gauntlet; }
  // Returns the object and not its Image because the manager's overlay fields hold game objects;
  // the tests fetch the Image back from it.
  engine::GameObject* Overlay(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, scene.root->transform());
    go->AddComponent<engine::Image>();
    return go;
  }
};

TEST_F(BattleOverlaysTest, WoundDamageRoundsHalvesToEvenAndIsAtLeastOne) {
  auto economy = EconomyAsset::Get();
  ASSERT_NE(economy, nullptr);
  // At one half, an odd input lands exactly on a .5 tie, where the rounding rule shows.
  economy->Wound_Damage_Percent = 0.5f;
  // Each pair is damage in and wounded damage out. 5 gives 2.5, which goes down to the even 2, and
  // 7 gives 3.5, which goes up to the even 4. 1 gives 0.5, which would round to 0 but is raised to
  // 1. Zero and negative input skip that minimum and give 0.
  const int cases[][2] = {{0, 0}, {-3, 0}, {1, 1}, {5, 2}, {7, 4}, {10, 5}};
  for (const auto& c : cases) EXPECT_EQ(run()->ReturnWoundedDmg(c[0]), c[1]) << c[0];
}

TEST_F(BattleOverlaysTest, PauseTogglesFlipTheFilterEachTime) {
  ASSERT_TRUE(run()->gameIsUnPaused);
  run()->ScreenOverlay_Paused = Overlay("Paused");
  run()->ToggleOverlay_Paused(true);
  EXPECT_FALSE(run()->gameIsUnPaused);
  EXPECT_TRUE(run()->ScreenOverlay_Paused->GetComponent<engine::Image>()->enabled());
  run()->ToggleOverlay_Paused(false);
  EXPECT_TRUE(run()->gameIsUnPaused);
  EXPECT_FALSE(run()->ScreenOverlay_Paused->GetComponent<engine::Image>()->enabled());
  // The flag is true here, so the first call takes it to false and the second back to true; an odd
  // number of calls would leave it inverted.
  run()->TogglePausedOff(true);
  run()->TogglePausedOff(true);
  EXPECT_TRUE(run()->gameIsUnPaused) << "the argument is not read: two calls make a pair";
}

TEST_F(BattleOverlaysTest, APartyRevivalEndsTheNearDeathPulseAndAnEnemyOneDoesNot) {
  run()->ScreenOverlay_NearDeath = Overlay("NearDeath");
  run()->ToggleOverlay_NearDeath(true);
  Frame();
  EXPECT_TRUE(run()->_redScreenOverlayOn);
  EventHeroRevive::Trigger(nullptr, EventHeroRevive(scene.enemy.hero[0], 0));
  EXPECT_TRUE(run()->_redScreenOverlayOn) << "an enemy revival only plays the sound";
  // The same party event is sent twice with only this flag changed, so the flag alone decides
  // whether the pulse ends.
  gm()->IsPreGame = true;
  EventHeroRespawned::Trigger(nullptr, EventHeroRespawned(scene.local.hero[0]));
  EXPECT_TRUE(run()->_redScreenOverlayOn) << "nothing during the pre-game";
  gm()->IsPreGame = false;
  EventHeroRespawned::Trigger(nullptr, EventHeroRespawned(scene.local.hero[0]));
  EXPECT_FALSE(run()->_redScreenOverlayOn);
  EXPECT_FALSE(run()->ScreenOverlay_NearDeath->GetComponent<engine::Image>()->enabled());
}

TEST_F(BattleOverlaysTest, TheHeroDiedFlashRisesInHalfASecondHoldsOneAndFadesInOne) {
  run()->ScreenOverlay_HeroDied = Overlay("HeroDied");
  engine::Image* image = run()->ScreenOverlay_HeroDied->GetComponent<engine::Image>();
  run()->ToggleOverlay_HeroDied();
  // A quarter of a second is half of the rise, so alpha is near 0.5.
  Seconds(0.25f);
  EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(image->color().a, 1);
  // About 1.45 seconds have passed, just short of the end of the hold at 1.5.
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(image->color().a, 1) << "held for a second";
  // At about 2.05 seconds the fade is near its middle; the tolerance of 0.1 leaves room for
  // whole-frame steps.
  Seconds(0.6f);
  EXPECT_NEAR(image->color().a, 0.55f, 0.1f);
  // At about 2.65 seconds the whole flash, 2.5 seconds long, is over.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(image->color().a, 0);
  EXPECT_TRUE(image->enabled()) << "the image stays enabled at alpha 0";
}

TEST_F(BattleOverlaysTest, AnEnemyLaneIsRevivedAtFullHealthAndABadLaneIsRefused) {
  HeroVisual* monster = scene.enemy.hero[1];
  // Health and state are set separately, so the revival has to restore both.
  monster->SetHealth(0);
  monster->SetState(HeroState::Dead);
  run()->ReviveRemoteEnemyLane(1);
  EXPECT_EQ(monster->State(), HeroState::Alive);
  EXPECT_EQ(monster->Health(), monster->MaxHealth());
  // Lanes run from 0 to 2, so 3 is the first index out of range.
  run()->ReviveRemoteEnemyLane(3);
  EXPECT_EQ(Errors("no enemy hero in lane 3"), 1);
}

TEST_F(BattleOverlaysTest, AFailedReplacementLeavesTheEnemyAsItWas) {
  HeroVisual* monster = scene.enemy.hero[0];
  const auto asset = monster->heroAsset;
  run()->SetNextStage(nullptr);
  run()->ReplaceEnemy(monster, false);  // there is no stage to roll from
  EXPECT_EQ(monster->heroAsset, asset);
  EXPECT_EQ(Logged(engine::LogType::Log, "Failed to set a new enemy asset. Enemy will respawn as same enemy."), 1);

  // The current stage's only monster is rolled.
  auto stage = std::make_shared<GauntletStage>();
  // With a single monster to choose from, the roll has one possible result and the check needs no
  // fixed random seed.
  stage->_monsters = {monsterAssets[2]};
  run()->SetNextStage(stage);
  run()->ReplaceEnemy(monster, false);
  EXPECT_EQ(monster->heroAsset, monsterAssets[2]);
}

// The run's battle scene makes the three overlays, hidden. A hero of the party falling in the
// battle flashes the hero-died overlay red over the board; the near-death pulse shows its image
// and its frame until it is switched off.
class BattleSceneOverlaysTest : public first_battle_support::FirstBattleFixture {};

TEST_F(BattleSceneOverlaysTest, TheSceneMakesTheOverlaysAndAHeroDeathFlashesOne) {
  scene = BuildFirstBattle(FirstBattleSetup{});
  GameManager_Gauntlet* g = run();
  ASSERT_TRUE(g);
  // Gives null for an overlay that was not made, so the assertion below reports it instead of the
  // test crashing.
  auto image = [](engine::GameObject* go) { return go ? go->GetComponent<engine::Image>() : nullptr; };
  engine::Image* died = image(g->ScreenOverlay_HeroDied);
  engine::Image* near = image(g->ScreenOverlay_NearDeath);
  engine::Image* paused = image(g->ScreenOverlay_Paused);
  ASSERT_TRUE(died && near && paused && g->ScreenOverlay_FX_NearDeath) << "the battle scene makes every overlay";
  for (engine::Image* i : {died, near, paused}) {
    EXPECT_FALSE(i->enabled()) << i->gameObject()->name;
    EXPECT_FALSE(i->raycastTarget) << i->gameObject()->name << " must not take the board's clicks";
  }
  EXPECT_FALSE(g->ScreenOverlay_FX_NearDeath->activeSelf());
  // The frame limit turns a battle that never reaches the player's turn into a failed assertion
  // instead of an endless loop.
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());

  HeroVisual* fallen = scene.local.hero[0];
  // The first id is the hero that takes the damage. Going through the command queue lets the death
  // come from the battle itself, with no direct call to the overlay.
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, fallen->ID(), scene.enemy.hero[0]->ID(),
                                      9999, false, nullptr, false, false, true)
      ->AddToQueue();
  // Stops while the flash is still bright. Being enabled is not enough, since the image stays
  // enabled at alpha 0.
  for (int i = 0; i < 120 && !(died->enabled() && died->color().a > 0.5f); ++i) Frame();
  ASSERT_TRUE(fallen->IsDead());
  EXPECT_TRUE(died->enabled()) << "a hero's death shows the hero-died overlay";
  EXPECT_GT(died->color().a, 0.5f);
  const engine::Color shown = died->FinalColor(1);
  // White or grey has equal channels, so the margin of 0.3 tells a red flash from a colourless
  // one.
  EXPECT_GT(shown.r, shown.g + 0.3f) << "the flash is red";
  EXPECT_GT(shown.a, 0.2f);
  // At 60 frames a second this is three seconds, longer than the flash's two and a half.
  Frames(60 * 3);
  EXPECT_FLOAT_EQ(died->color().a, 0) << "and fades out";

  g->ToggleOverlay_NearDeath(true);
  Frame();
  EXPECT_TRUE(near->enabled());
  EXPECT_TRUE(g->ScreenOverlay_FX_NearDeath->activeSelf());
  // No frame is stepped after this call, so the image and the frame object must both go off within
  // it.
  g->ToggleOverlay_NearDeath(false);
  EXPECT_FALSE(near->enabled());
  EXPECT_FALSE(g->ScreenOverlay_FX_NearDeath->activeSelf());
}

}  // namespace
