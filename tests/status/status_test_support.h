#pragma once
// Two battle heroes on opposite sides of a battle built by the scene builder (the knights against
// the ghouls), registered under fixed ids, and small status classes of the kinds the tests need.
// Status events are collected as they are raised.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace statustest {

struct Counted : BaseStatusEffect {
  int begun = 0;
  void Begin() override { ++begun; }
};

struct TestPower : Counted {
  EffectID Effect() const override { return EffectID::Power; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

struct TestWeak : Counted {
  EffectID Effect() const override { return EffectID::Weak; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

struct TestEnchant : Counted {
  EffectID Effect() const override { return EffectID::Enchant_Celerity; }
  EffectTypeID EffectType() const override { return EffectTypeID::Enchant; }
};

struct TestMark : Counted {
  EffectID Effect() const override { return EffectID::Mark_Pacify; }
  EffectTypeID EffectType() const override { return EffectTypeID::Mark; }
};

struct TestInjury : Counted {
  EffectID Effect() const override { return EffectID::Condition_Gash; }
  EffectTypeID EffectType() const override { return EffectTypeID::Injury; }
};

// A second class under the Weak id: the queries of that id see both.
struct TestWeakTwin : Counted {
  EffectID Effect() const override { return EffectID::Weak; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

// Any id under any type, for the tables of trigger rules.
template <EffectID I, EffectTypeID T>
struct Kind : Counted {
  EffectID Effect() const override { return I; }
  EffectTypeID EffectType() const override { return T; }
};

struct TestStun : Counted {
  EffectID Effect() const override { return EffectID::Stun; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
};

// Like a poison: each tick asks the id registry for its caster, which fails once the caster is
// gone.
struct TestPoison : Counted {
  EffectID Effect() const override { return EffectID::Poison; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
  void Tick(int n) override {
    IDHolder::GetICharacter(CasterID);
    BaseStatusEffect::Tick(n);
  }
};

// Its tick clears every other status of its own target.
struct TestPurge : Counted {
  EffectID Effect() const override { return EffectID::Burn; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
  void Tick(int n) override {
    RemoveAllFromObject(TargetID);
    (void)n;
  }
};

class StatusBaseTest : public test_support::AppTest {
 protected:
  void SetUp() override {
    engine::ApplicationOptions o;
    o.isEditor = true;
    OpenApp("shardlane_status", o);
    CaptureLog([this](const std::string& m, engine::LogType t) {
      if (t == engine::LogType::Error) errors.push_back(m);
      logs.push_back(m);
    });
    IDFactory::Clear();
    scene = test_support::BuildKnightsAgainstGhouls();
    local = scene.local.player;
    enemy = scene.enemy.player;
    hero = MakeHero("Hero_Bottom", 300001, local);
    foe = MakeHero("Hero_Top", 200001, enemy);
    Frame();
    EventStatusEffectAdded::Subcribe(
        EventStatusEffectAdded::Handler([this](void*, EventStatusEffectAdded& e) { added.push_back(e.Amount); }));
    EventStatusEffectEnded::Subcribe(
        EventStatusEffectEnded::Handler([this](void*, EventStatusEffectEnded&) { ++ended; }));
    EventStatusEffectDecayed::Subcribe(
        EventStatusEffectDecayed::Handler([this](void*, EventStatusEffectDecayed& e) { decayed.push_back(e.Effect); }));
  }

  void TearDown() override {
    BaseStatusEffect::Clear();
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};
    IDFactory::Clear();
    CloseApp();
  }

  HeroVisual* MakeHero(const std::string& name, int id, Player* side) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<HeroStatus>();
    go->AddComponent<IDHolder>()->SetUniqueID(id);
    auto* h = go->AddComponent<HeroVisual>();
    h->SetOwner(side);
    return h;
  }

  void Frame() { app->Step(1.0f / 60.0f); }

  std::vector<std::string> errors;
  std::vector<std::string> logs;
  bool Logged(const std::string& part) const {
    for (auto& m : logs)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<int> added;
  std::vector<BaseStatusEffect*> decayed;
  int ended = 0;
  BattleScene scene;
  Player* local = nullptr;
  Player* enemy = nullptr;
  HeroVisual* hero = nullptr;
  HeroVisual* foe = nullptr;
  static constexpr int kHero = 300001, kFoe = 200001;
};

}  // namespace statustest
