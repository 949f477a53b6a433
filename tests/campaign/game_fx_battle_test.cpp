// The shared effect registry in the game's own battle: the run scene makes it, every effect it
// names is there, and what the battle shows through it (a knock-out, a revival, a stun, the
// cards' projectiles, the board's tap) plays and then goes again.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/damage_effects.h"
#include "board/fx_loop_controls.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/shipped_battle_shots.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/display.h"
#include "engine/world/particle_system.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/presentation/art.h"
#include "spells/game_fx_manager.h"
#include "spells/game_fx_templates.h"
#include "status/base_status_effect.h"
#include "status/crowd_control_status_effects.h"

namespace game_fx_battle_test {
namespace {

using engine::GameObject;

// Plays the game's first battle and checks that shared effects are made from their templates, show
// up where they should and leave again. The fixture steps the battle to the player's turn and
// finds effects in the world by the template name their copies carry. The tests of shown effects
// then follow one path: trigger the effect, step some frames, look at the copy, step further and
// look again. The frame counts are therefore part of what is checked and must fit how long the
// effects last.
class GameFXBattleTest : public first_battle_support::ShippedBattleShotsFixture {
 protected:
  void ToPlayersTurn() {
    scene = BuildFirstBattle();
    // Both conditions must hold at once, since commands may still be queued when the turn has
    // already passed to the player. The limit of 3600 frames lets a battle that never gets there
    // fail on the assertion below instead of looping forever.
    for (int i = 0; i < 3600 && !(PlayersTurn() && Command::CommandQueue().empty()); ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
  }
  GameFXManager* fx() const { return GameFXManager::Instance; }
  // The copies of a template in the world now (a copy is named after its template).
  std::vector<GameObject*> CopiesOf(const std::string& templ) const {
    std::vector<GameObject*> out;
    // The search with rfind at position 0 is a prefix test, so a copy still counts when something
    // follows the template's name. A template whose name merely begins with this one would be
    // counted too.
    for (GameObject* go : app->world().AllObjects(false))
      if (go->name.rfind(templ, 0) == 0) out.push_back(go);
    return out;
  }
};

TEST_F(GameFXBattleTest, TheRunSceneMakesTheRegistryWithEveryTemplate) {
  scene = BuildFirstBattle();
  Frame();
  ASSERT_NE(fx(), nullptr) << "the battle's effects would show nothing";
  EXPECT_EQ(scene.root->GetComponentInChildren<GameFXManager>(), fx()) << "it goes with the scene";
  EXPECT_EQ(fx()->CardTokenPrefab, "CardToken") << "the content's GameFX asset is read";

  // Every template answers and has one of the four shapes: loops can be ended, shots fly, bursts
  // and marks are still.
  struct Entry {
    const char* prop;
    const std::string& (GameFXManager::*get)();
  };
  // The template list calls the macro once for each template, which turns it into a printable name
  // and a pointer to its getter. A template added to that list is therefore checked here without
  // touching this test.
  const Entry entries[] = {
#define GAME_FX_ENTRY(prop, folder, name) {#prop, &GameFXManager::prop},
      GAME_FX_TEMPLATES(GAME_FX_ENTRY)
#undef GAME_FX_ENTRY
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.prop);
    const std::string& templ = (fx()->*e.get)();
    ASSERT_FALSE(templ.empty());
    GameObject* copy = engine::Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    const bool loop = copy->GetComponent<FXLoopControls>() != nullptr;
    const bool shot = copy->GetComponent<FXShoot>() != nullptr;
    const bool burst = copy->GetComponent<FXBurst>() != nullptr || copy->GetComponent<engine::ParticleSystem>();
    const bool mark = copy->GetComponent<engine::SpriteRenderer>() != nullptr;
    // The flags add up as numbers, and a burst counts only when the copy is neither loop nor shot,
    // because those may carry particles of their own. A loop with a particle system gives 1 + 0 +
    // 0 + 0 = 1, while a sprite with one gives 0 + 0 + 1 + 1 = 2 and fails.
    EXPECT_EQ(loop + shot + (burst && !loop && !shot) + mark, 1);
    if (templ.find("_Loop") != std::string::npos) {
      EXPECT_TRUE(loop) << "a loop its owner can end";
    }
    // No frame runs inside this loop, so the copy is destroyed at once rather than left to pile up
    // beside the next ones.
    engine::DestroyImmediate(copy);
  }
  EXPECT_EQ(Logged(engine::LogType::Warning, "Visual-effect template not found"), 0);
}

TEST_F(GameFXBattleTest, AKnockOutAndARevivalShowTheirEffectsWhichThenGo) {
  ToPlayersTurn();
  HeroVisual* hero = scene.local.hero[1];
  ASSERT_NE(hero, nullptr);
  const std::string knockOut = GameFXManager::ROOT + std::string("Ability FX/FX_Gen_HeroDied_NoHeart");
  const std::string revival = GameFXManager::ROOT + std::string("Ability FX/FX_Hero_Revive");

  hero->Die(0);
  Frames(12);
  std::vector<GameObject*> shown = CopiesOf(knockOut);
  // A hero that revives on its own may already be up after these 12 frames. The knock-out checks
  // and the explicit revival are then skipped, and the test goes straight on to the revival's
  // effect.
  if (hero->IsDead()) {
    ASSERT_FALSE(shown.empty()) << "the knock-out's focus effect";
    EXPECT_LT(engine::Vector3::Distance(shown.front()->transform()->position(), hero->transform()->position()), 2.0f);
    auto* particles = shown.front()->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_GT(particles->particleCount(), 0) << "it plays";
    shots.Keep("battle_hero_knocked_out_1280x720");
    hero->Revive(1.0f, hero->ID(), false, false, 0, false);
  }
  // A hero that revives on its own (the tutorial province's) shows the revival at once.
  Frames(3);
  EXPECT_FALSE(CopiesOf(revival).empty()) << "the revival's effect";
  EXPECT_FALSE(hero->IsDead());

  // Both are one-shots: gone within two seconds, long before the registry's own clean-up.
  Frames(120);
  EXPECT_TRUE(CopiesOf(knockOut).empty());
  EXPECT_TRUE(CopiesOf(revival).empty());
}

TEST_F(GameFXBattleTest, AStunShowsItsLoopOverTheHeroUntilItEnds) {
  ToPlayersTurn();
  HeroVisual* hero = scene.enemy.hero[1] ? scene.enemy.hero[1] : scene.enemy.hero[0];
  // The loop overwrites the first choice with each living hero it meets, so the last living one
  // gets the stun. The choice above stands only when no living hero is found.
  for (HeroVisual* h : scene.enemy.hero)
    if (h && !h->IsDead()) hero = h;
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_Stun>(hero->ID(), hero->ID(), 2, 1, 0, false), nullptr);
  Frames(30);
  const std::vector<GameObject*> loops = CopiesOf(GameFXManager::ROOT + std::string("Generic FX/FX_Gen_Loop_Stun"));
  ASSERT_EQ(loops.size(), 1u);
  GameObject* loop = loops.front();
  auto* particles = loop->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_GT(particles->particleCount(), 0);
  EXPECT_GT(particles->transform()->position().y, hero->transform()->position().y) << "over the hero's head";
  shots.Keep("battle_stun_loop_1280x720");

  // The raw pointer cannot tell whether its object still exists, but the Ref turns false once the
  // object is destroyed. The raw pointer is used once more below, before another frame has run.
  engine::Ref<GameObject> kept = loop;
  BaseStatusEffect::RemoveAllFromObject(hero->ID());
  EXPECT_TRUE(loop->GetComponent<FXLoopControls>()->Ending());
  Frames(90);
  EXPECT_FALSE(kept) << "the loop goes once its last particles are out";
}

TEST_F(GameFXBattleTest, TheCardsProjectilesFlyToTheirTargetAndGo) {
  ToPlayersTurn();
  GameObject* caster = scene.local.hero[0]->gameObject();
  GameObject* target = scene.enemy.hero[0] ? scene.enemy.hero[0]->gameObject() : scene.enemy.hero[1]->gameObject();
  struct Case {
    const char* name;
    std::function<FXShoot*()> shoot;
  };
  // Two of the cases start their shot through calls whose result is not used, so the shot is
  // looked up afterwards as the last one in the list. The loop below lets each shot go before it
  // starts the next.
  auto newest = [] {
    std::vector<FXShoot*> all = GameObject::FindObjectsOfType<FXShoot>(false);
    return all.empty() ? nullptr : all.back();
  };
  const Case cases[] = {
      {"card",
       [&] {
         DamageEffects::PlayCardFX(caster, target, nullptr, 4, true, false, false);
         return newest();
       }},
      {"summon",
       [&] {
         DamageEffects::ShootFireball(caster, target, StatusType::Summon);
         return newest();
       }},
      {"fireball", [&] { return DamageEffects::FromTemplate(fx()->FXFireballPrefab(), caster, target); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FXShoot* shot = c.shoot();
    ASSERT_NE(shot, nullptr);
    bool arrived = false;
    // The callback writes to a local of this pass, so the shot has to finish before the pass ends.
    // The frames stepped below see to that.
    shot->OnFinished = [&arrived](FXShoot*) { arrived = true; };
    engine::Ref<GameObject> flying = shot->gameObject();
    Frames(8);
    ASSERT_TRUE(flying);
    EXPECT_FALSE(arrived) << "it takes its flight";
    Frames(30);
    EXPECT_TRUE(arrived);
    // By now 38 frames have passed and the shot has arrived, yet its object must still exist,
    // because its position is read here. It goes only during the 60 frames that follow.
    EXPECT_EQ(engine::Vector3::Distance(flying->transform()->position(), target->transform()->position()) < 0.01f,
              true);
    Frames(60);
    EXPECT_FALSE(flying) << "gone after its impact";
  }
}

TEST_F(GameFXBattleTest, TheBoardsTapEffectsWaitInTheirPoolAndReturnToIt) {
  ToPlayersTurn();
  const std::vector<GameObject*>& pool = run()->_fxClickPool;
  ASSERT_EQ(pool.size(), 20u);
  GameObject* tap = pool.front();
  ASSERT_NE(tap->GetComponent<FXBurst>(), nullptr) << "a copy of the ground-click template";
  EXPECT_FALSE(tap->activeSelf());
  // The second use shows that an effect which has returned to the pool starts afresh. Switching
  // the object on is all it takes, as nothing here tells the particles to play.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    tap->SetActive(true);
    Frames(3);
    EXPECT_GT(tap->GetComponent<engine::ParticleSystem>()->particleCount(), 0) << "it plays on every use";
    Frames(60);
    EXPECT_FALSE(tap->activeSelf()) << "back in the pool, not destroyed";
  }
}

}  // namespace
}  // namespace game_fx_battle_test
