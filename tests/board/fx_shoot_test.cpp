// Cast projectiles and loops: travel styles and their timing on the engine clock, the one-time
// ending with its burst, waits and destruction, the graceful end of a loop, and the forward turn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "board/board_effect.h"
#include "board/fx_loop_controls.h"
#include "board/fx_rotate_forward_visual.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/world/animator.h"
#include "engine/world/particle_system.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"

namespace {

constexpr float DT = 0.1f;

class FXShootTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_fxshoot");
    engine::Templates::Register("TestBurst", [] {
      engine::GameObject* go = engine::GameObject::Create("TestBurst");
      auto* ps = go->AddComponent<engine::ParticleSystem>();
      ps->playOnAwake = false;
      return go;
    });
  }
  void TearDown() override { CloseApp(); }

  engine::GameObject* At(const std::string& name, engine::Vector3 p) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(p);
    return go;
  }

  // An effect object with a travelling child that carries a particle system, as an effect
  // template makes it, counting its start and finish events.
  FXShoot* MakeFX(TravelStyleID style, engine::Vector3 from, engine::Vector3 to, float speed = 1) {
    engine::GameObject* go = engine::GameObject::Create("FX");
    go->transform()->SetPosition(from);
    engine::GameObject* travel = engine::GameObject::Create("Travel", go->transform());
    travel->AddComponent<engine::ParticleSystem>();
    auto* fx = go->AddComponent<FXShoot>();
    fx->TravelStyle = style;
    fx->TravelingFX = travel;
    fx->speed = speed;
    fx->caster = At("Caster", from);
    fx->target = At("Target", to);
    fx->OnStart = [this](FXShoot*) { events.push_back("start"); };
    fx->OnFinished = [this](FXShoot*) {
      events.push_back("finished");
      ++finishedCount;
    };
    return fx;
  }

  // Steps until the effect has finished; the seconds it took (-1 when it never did).
  float SecondsToFinish(FXShoot* fx, float limit = 10) {
    float t = 0;
    while (t < limit) {
      app->Step(DT);
      t += DT;
      if (fx->IsFinished()) return t;
    }
    return -1;
  }

  std::vector<std::string> events;
  int finishedCount = 0;
};

}  // namespace

// The travel time is the effect's speed whatever the distance; each style raises OnStart once and
// arrives at the target.
TEST_F(FXShootTest, TravellingStylesArriveAfterTheirSpeedWhateverTheDistance) {
  struct Case {
    TravelStyleID style;
    engine::Vector3 to;
    float speed;
  };
  const Case cases[] = {
      {TravelStyleID::Line, {1, 0, 0}, 0.5f},
      {TravelStyleID::Line, {40, 10, 0}, 0.5f},
      {TravelStyleID::Mortar, {4, 2, 0}, 1.0f},
      {TravelStyleID::Line_LookAtTarget, {6, 0, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    events.clear();
    finishedCount = 0;
    FXShoot* fx = MakeFX(c.style, {0, 0, 0}, c.to, c.speed);
    fx->waitAfterArrived = 0;
    const float took = SecondsToFinish(fx);
    SCOPED_TRACE(static_cast<int>(c.style));
    // Line_LookAtTarget steps twice in its first frame, so it may arrive one frame early.
    EXPECT_NEAR(took, c.speed, DT + 1e-3f);
    EXPECT_NEAR(fx->transform()->position().x, c.to.x, 1e-3f);
    EXPECT_NEAR(fx->transform()->position().y, c.to.y, 1e-3f);
    EXPECT_EQ(finishedCount, 1);
    if (c.style != TravelStyleID::Line_LookAtTarget) {
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.front(), "start");
    }
  }
}

TEST_F(FXShootTest, MortarArcPassesHalfwayRaisedFourUnitsTowardTheViewer) {
  const engine::Vector3 p = FXShoot::MortarPoint({0, 0, 0}, {4, 2, 0}, 0.5f);
  EXPECT_NEAR(p.x, 2, 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-4f);
  EXPECT_NEAR(p.z, -4, 1e-4f);

  // The flying part follows it: halfway through the flight it stands at that point.
  FXShoot* fx = MakeFX(TravelStyleID::Mortar, {0, 0, 0}, {4, 2, 0}, 1.0f);
  for (int i = 0; i < 5; ++i) app->Step(DT);
  const engine::Vector3 at = fx->TravelingFX->transform()->position();
  EXPECT_NEAR(at.x, 2, 1e-3f);
  EXPECT_NEAR(at.y, 1, 1e-3f);
  EXPECT_NEAR(at.z, -4, 1e-3f);
}

TEST_F(FXShootTest, InstantAndNoneStylesStartThenFinishWithoutTravelling) {
  for (bool instantFlag : {true, false}) {
    events.clear();
    FXShoot* fx = MakeFX(instantFlag ? TravelStyleID::Line : TravelStyleID::None, {0, 0, 0}, {5, 0, 0}, 3);
    fx->instant = instantFlag;
    app->Step(DT);
    if (!instantFlag) app->Step(DT);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished"})) << instantFlag;
    EXPECT_NEAR(fx->transform()->position().x, 5, 1e-4f);
  }
}

TEST_F(FXShootTest, FinishedTwiceRunsTheEndingOnceThenWaitsStopsAndGoesThreeSecondsLater) {
  FXShoot* fx = MakeFX(TravelStyleID::Custom, {0, 0, 0}, {2, 0, 0});
  fx->waitAfterArrived = 1;
  engine::Ref<engine::GameObject> go = fx->gameObject();
  auto* ps = fx->TravelingFX->GetComponent<engine::ParticleSystem>();
  auto* animator = fx->TravelingFX->AddComponent<engine::Animator>();
  app->Step(DT);
  fx->Finished();
  fx->Finished();
  EXPECT_EQ(finishedCount, 1);
  // The travelling part went back to the effect's origin, the effect to the target.
  EXPECT_NEAR(fx->TravelingFX->transform()->localPosition().x, 0, 1e-5f);
  EXPECT_NEAR(fx->transform()->position().x, 2, 1e-5f);

  app->Step(0.5f);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_FALSE(animator->GetBool("Finished"));
  app->Step(0.6f);  // the wait after arriving is over
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(animator->GetBool("Finished"));
  app->Step(2.5f);
  EXPECT_TRUE(go);
  app->Step(0.6f);
  app->Step(DT);
  EXPECT_FALSE(go);
}

// The wait between arriving and the particle stop: the card's first positive effect duration,
// 0 when it has none, and waitAfterArrived without a card or without useEffectDuration.
TEST_F(FXShootTest, EffectDurationWaitTakesTheFirstPositiveDurationOfTheCard) {
  struct Case {
    int d1, d2, d3;
    bool useEffectDuration;
    bool dieInstantly;
    float expectedWait;
  };
  const Case cases[] = {
      {0, 0, 0, true, true, 0.0f},
      {0, 2, 3, true, true, 2.0f},
      {-1, 0, 3, true, true, 3.0f},
      {5, 0, 0, false, true, 1.5f},
  };
  for (const Case& c : cases) {
    FXShoot* fx = MakeFX(TravelStyleID::Custom, {0, 0, 0}, {1, 0, 0});
    fx->ca = std::make_shared<CardAsset>();
    fx->ca->specialAbilityAmount2 = c.d1;
    fx->ca->specialAbilityAmount2_Second = c.d2;
    fx->ca->specialAbilityAmount2_Third = c.d3;
    fx->useEffectDuration = c.useEffectDuration;
    fx->dieInstantly = c.dieInstantly;
    fx->waitAfterArrived = 1.5f;
    engine::Ref<engine::GameObject> go = fx->gameObject();
    app->Step(DT);
    fx->Finished();
    float t = 0;
    while (go && t < 10) {
      app->Step(DT);
      t += DT;
    }
    // Destroyed in the frame after the wait ends (dieInstantly skips the 3 s).
    EXPECT_NEAR(t, std::max(c.expectedWait, DT), DT + 1e-3f) << c.d1 << c.d2 << c.d3;
  }
}

TEST_F(FXShootTest, EffectWithoutCasterIsPutOutAndGoneAtTheEndOfTheFrameStillRaisingFinished) {
  FXShoot* fx = MakeFX(TravelStyleID::Custom, {0, 0, 0}, {1, 0, 0});
  app->Step(DT);
  engine::GameObject* casterObject = fx->caster.get();
  engine::Destroy(casterObject);
  app->Step(DT);
  auto* ps = fx->TravelingFX->GetComponent<engine::ParticleSystem>();
  engine::Ref<engine::GameObject> go = fx->gameObject();
  fx->Finished();
  EXPECT_EQ(finishedCount, 1);
  EXPECT_FALSE(ps->isEmitting());
  app->Step(DT);
  EXPECT_FALSE(go);
}

TEST_F(FXShootTest, BurstsAppearUnderTheEffectAtTargetAndCasterPlaying) {
  FXShoot* fx = MakeFX(TravelStyleID::Custom, {1, 1, 0}, {5, 2, 0});
  fx->ExplodeFX = "TestBurst";
  fx->ExplodeSelfFX = "TestBurst";
  fx->explodeSelf = true;
  app->Step(DT);
  fx->Finished();
  std::vector<engine::GameObject*> bursts;
  for (engine::Transform* child : fx->transform()->children())
    if (child->gameObject()->name == "TestBurst(Clone)") bursts.push_back(child->gameObject());
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_NEAR(bursts[0]->transform()->position().x, 5, 1e-4f);
  EXPECT_NEAR(bursts[1]->transform()->position().x, 1, 1e-4f);
  EXPECT_TRUE(bursts[0]->GetComponent<engine::ParticleSystem>()->isPlaying());

  FXShoot* quiet = MakeFX(TravelStyleID::Custom, {0, 0, 0}, {1, 0, 0});
  quiet->ExplodeFX = "TestBurst";
  quiet->explode = false;
  app->Step(DT);
  quiet->Finished();
  EXPECT_EQ(quiet->transform()->childCount(), 1);  // the travelling part only
}

// Charging grows the effect's burst to twice its size over the casting time: the card's own
// time, or the casting hero's (0.15 s for a hero of the local side).
TEST_F(FXShootTest, ChargingGrowsTheBurstOverTheCastingTime) {
  FXShoot* plain = MakeFX(TravelStyleID::Line, {0, 0, 0}, {3, 0, 0});
  plain->charging = true;
  plain->ca = std::make_shared<CardAsset>();
  plain->ca->CastingTime = 0.8f;
  plain->ExplodeFX = "TestBurst";
  plain->waitAfterArrived = 0;
  EXPECT_NEAR(SecondsToFinish(plain), 0.8f, DT + 1e-3f);
  EXPECT_FLOAT_EQ(plain->ExplodeScale(), 2.0f);
  engine::GameObject* burst = plain->transform()->Find("TestBurst(Clone)")->gameObject();
  EXPECT_NEAR(burst->transform()->localScale().x, 2.0f, 1e-5f);

  // The caster is a hero of the battle's local side.
  test_support::BattleSides sides;
  sides.MakeSides();
  Player* playerSide = sides.local;
  FXShoot* heroCast = MakeFX(TravelStyleID::Line, {0, 0, 0}, {3, 0, 0});
  heroCast->charging = true;
  heroCast->ca = plain->ca;
  engine::GameObject* heroObject = heroCast->caster.get();
  heroObject->AddComponent<HeroStatus>();
  heroObject->AddComponent<HeroVisual>()->SetOwner(playerSide);
  EXPECT_NEAR(SecondsToFinish(heroCast), 0.2f, DT + 1e-3f);
  sides.ClearSides();
}

TEST_F(FXShootTest, LookAtTargetStepsAtTheStartAndOnTheFirstFrameAndFacesTheTarget) {
  FXShoot* fx = MakeFX(TravelStyleID::Line_LookAtTarget, {0, 0, 0}, {0, 10, 0}, 1.0f);
  app->Step(DT);
  EXPECT_NEAR(fx->TravelProgress(), 2 * DT, 1e-4f);
  app->Step(DT);
  EXPECT_NEAR(fx->transform()->position().y, 2.0f, 1e-3f);
  // Straight up: atan2 gives 90 degrees, less 90.
  EXPECT_NEAR(fx->transform()->rotation().eulerAngles().z, 0.0f, 1e-2f);

  FXShoot* right = MakeFX(TravelStyleID::Line_LookAtTarget, {0, 0, 0}, {10, 0, 0}, 1.0f);
  app->Step(DT);
  EXPECT_NEAR(right->transform()->rotation().eulerAngles().z, 270.0f, 1e-2f);
}

TEST_F(FXShootTest, CustomRaisesOnCustomEveryFrameUntilFinished) {
  FXShoot* fx = MakeFX(TravelStyleID::Custom, {0, 0, 0}, {1, 0, 0});
  int customs = 0;
  fx->OnCustom = [&customs](FXShoot* self) {
    if (++customs == 3) self->Finished();
  };
  for (int i = 0; i < 6; ++i) app->Step(DT);
  EXPECT_EQ(customs, 3);
  EXPECT_EQ(events.front(), "start");
}

TEST_F(FXShootTest, PauseHoldsTheFlightAndResumeCarriesOn) {
  FXShoot* fx = MakeFX(TravelStyleID::Line, {0, 0, 0}, {10, 0, 0}, 1.0f);
  app->Step(DT);
  app->Step(DT);
  fx->Pause();
  const float x = fx->TravelingFX->transform()->position().x;
  for (int i = 0; i < 5; ++i) app->Step(DT);
  EXPECT_FLOAT_EQ(fx->TravelingFX->transform()->position().x, x);
  fx->Resume();
  EXPECT_GT(SecondsToFinish(fx), 0.7f);
}

TEST_F(FXShootTest, StartHidesDistortionAndPutsParticlesInTheCastingLayer) {
  FXShoot* fx = MakeFX(TravelStyleID::Custom, {0, 0, 0}, {1, 0, 0});
  engine::GameObject* distortion = engine::GameObject::Create("Distortion", fx->transform());
  fx->DistortionFX.push_back(distortion);
  app->Step(DT);
  EXPECT_FALSE(distortion->activeSelf());
  EXPECT_EQ(fx->TravelingFX->GetComponent<engine::ParticleSystem>()->sortingLayerName, "Casting");
}

TEST_F(FXShootTest, DisablingAnEffectDestroysIt) {
  FXShoot* fx = MakeFX(TravelStyleID::Custom, {0, 0, 0}, {1, 0, 0});
  engine::Ref<engine::GameObject> go = fx->gameObject();
  app->Step(DT);
  go->SetActive(false);
  app->Step(DT);
  EXPECT_FALSE(go);
}

TEST_F(FXShootTest, LoopThatIsToDestroyItselfEndsOnItsFirstFrameAndGoesAfterItsSeconds) {
  engine::GameObject* go = engine::GameObject::Create("Loop");
  auto* own = go->AddComponent<engine::ParticleSystem>();
  engine::GameObject* child = engine::GameObject::Create("Child", go->transform());
  auto* childAnimator = child->AddComponent<engine::Animator>();
  engine::GameObject* grandChild = engine::GameObject::Create("GrandChild", child->transform());
  auto* deep = grandChild->AddComponent<engine::ParticleSystem>();
  auto* loop = go->AddComponent<FXLoopControls>();
  loop->_destroyMe = true;
  loop->SecondsUntilDestroy = 2;
  engine::Ref<engine::GameObject> ref = go;

  app->Step(DT);
  EXPECT_TRUE(loop->Ending());
  EXPECT_FALSE(own->isEmitting());
  EXPECT_FALSE(deep->isEmitting());
  EXPECT_TRUE(childAnimator->GetBool("Finished"));
  EXPECT_EQ(loop->particlesChildChild.size(), 1u);
  app->Step(1.5f);
  EXPECT_TRUE(ref);
  app->Step(0.6f);
  app->Step(DT);
  EXPECT_FALSE(ref);
}

TEST_F(FXShootTest, LoopOnAnInactiveObjectDoesNotEnd) {
  engine::GameObject* go = engine::GameObject::Create("Loop");
  auto* loop = go->AddComponent<FXLoopControls>();
  app->Step(DT);
  go->SetActive(false);
  loop->EndFX();
  EXPECT_FALSE(loop->Ending());
}

TEST_F(FXShootTest, RotateForwardPointsAlongTheMotion) {
  engine::GameObject* go = engine::GameObject::Create("Orb");
  auto* rot = go->AddComponent<RotateForwardVisual>();
  app->Step(DT);
  go->transform()->SetPosition({-3, 0, 0});  // moving left: 180 - 90
  app->Step(DT);
  EXPECT_NEAR(go->transform()->rotation().eulerAngles().z, 90.0f, 1e-2f);

  rot->_useStartPos = false;
  go->transform()->SetPosition({-3, 5, 0});  // from last frame: straight up
  app->Step(DT);
  EXPECT_NEAR(go->transform()->rotation().eulerAngles().z, 0.0f, 1e-2f);
}

// A board effect's visual with a loop control ends gracefully; one without is left to its owner.
TEST_F(FXShootTest, BoardEffectsEndTheirLoopingVisualsThroughTheLoopControl) {
  engine::GameObject* looping = engine::GameObject::Create("Aura");
  auto* loop = looping->AddComponent<FXLoopControls>();
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  // A loop that is not running cannot play its end: its owner has to remove the visual.
  engine::GameObject* idle = engine::GameObject::Create("Idle");
  idle->AddComponent<FXLoopControls>()->SetEnabled(false);
  app->Step(DT);
  EXPECT_TRUE(FXLoopControls::EndLoopOf(looping));
  EXPECT_TRUE(loop->Ending());
  EXPECT_TRUE(FXLoopControls::EndLoopOf(looping)) << "a second end is still under way";
  EXPECT_FALSE(FXLoopControls::EndLoopOf(plain));
  EXPECT_FALSE(FXLoopControls::EndLoopOf(idle));
}

// An effect template without a travelling part moves the effect itself, and a charge without a
// card takes no time, so neither waits for ever for an arrival that never comes.
TEST_F(FXShootTest, EffectsWithoutTravellingPartOrCardStillArrive) {
  FXShoot* bare = MakeFX(TravelStyleID::Line, {0, 0, 0}, {3, 0, 0}, 0.5f);
  engine::DestroyImmediate(bare->TravelingFX);
  bare->TravelingFX = nullptr;
  EXPECT_NEAR(SecondsToFinish(bare), 0.5f, DT + 1e-3f);
  EXPECT_NEAR(bare->transform()->position().x, 3, 1e-4f);

  FXShoot* charge = MakeFX(TravelStyleID::None, {0, 0, 0}, {1, 0, 0});
  charge->charging = true;
  EXPECT_NEAR(SecondsToFinish(charge), DT, 1e-3f);
}
