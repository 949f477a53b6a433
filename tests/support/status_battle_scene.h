#pragma once
// A built battle on the small fixture content whose heroes have had their armour, ward and
// shield taken away, so a hit lands whole; the hits and heals that reach characters are recorded
// as they are raised.

#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_scene_support.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace status_scene {

struct Hit {
  ICharacter* target;
  int amount;
  DamageSource type;
};
struct Healed {
  ICharacter* target;
  int amount;
  HealType type;
};

class StatusSceneTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    gm()->InBattle = true;
    for (HeroVisual* h : {scene.local.hero[0], scene.local.hero[1], scene.enemy.hero[0], scene.enemy.hero[1]}) {
      ASSERT_TRUE(h);
      h->DestroyArmor();
      h->DestroyWard();
      h->DestroyShield();
    }
    hero = scene.local.hero[0];
    ally = scene.local.hero[1];
    foe = scene.enemy.hero[0];
    EventDamage::Subcribe(EventDamage::Handler([this](void*, EventDamage& e) {
      hits.push_back({e.Target, e.Amount(), e.Type});
    }));
    EventHealed::Subcribe(EventHealed::Handler([this](void*, EventHealed& e) {
      heals.push_back({e.Target, e.Amount, e.Type});
    }));
    EventStatusEffectAdded::Subcribe(
        EventStatusEffectAdded::Handler([this](void*, EventStatusEffectAdded&) { ++added; }));
    EventStatusEffectDecayed::Subcribe(
        EventStatusEffectDecayed::Handler([this](void*, EventStatusEffectDecayed&) { ++decayed; }));
  }

  void TearDown() override {
    BaseStatusEffect::Clear();
    BattleSceneTest::TearDown();
  }

  std::vector<int> HitsOn(ICharacter* c) const {
    std::vector<int> out;
    for (const Hit& h : hits)
      if (h.target == c) out.push_back(h.amount);
    return out;
  }
  std::vector<int> HealsOn(ICharacter* c) const {
    std::vector<int> out;
    for (const Healed& h : heals)
      if (h.target == c) out.push_back(h.amount);
    return out;
  }
  static bool HasFlag(HeroVisual* h, HeroEffects flag) { return h->Effects() && h->Effects()->Has(flag); }

  // Health taken away outside the statuses under test; not recorded as a hit.
  void Hurt(HeroVisual* h, int amount) {
    h->DamageHealthDirectly(amount, foe->ID(), ComboType::None);
    hits.clear();
  }

  // A few frames, for queued commands to run.
  void Settle() {
    for (int i = 0; i < 5; ++i) Frame();
  }

  HeroVisual* hero = nullptr;
  HeroVisual* ally = nullptr;
  HeroVisual* foe = nullptr;
  std::vector<Hit> hits;
  std::vector<Healed> heals;
  int added = 0;
  int decayed = 0;
};

}  // namespace status_scene
