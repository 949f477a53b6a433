#pragma once
// A battle in progress for the hero's damage, defence and life rules: the battle manager says
// InBattle, every command the rules queue is recorded (not run), the board answers come from the
// fixture's fields, and the status registry is the real one. Two heroes are loaded: the player's
// Knight (id 600000, 30 health) and the enemy Ogre (id 400000, 40 health).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle_hero_support.h"
#include "foundation/events/all_event_records.h"
#include "foundation/histories/battle_histories.h"
#include "status/base_status_effect.h"
#include "status/status_registry.h"
#include "status_registry_recorder.h"

namespace hero_rules_test {

// A command the rules queued: what, at whom, by whom, how much, and one detail (the damage
// source, the heal type, the returned status code, the kill-now flag).
struct Cmd {
  std::string what;
  int target = 0;
  int caster = 0;
  int amount = 0;
  int detail = 0;
  bool operator==(const Cmd&) const = default;
};

inline void PrintTo(const Cmd& c, std::ostream* os) {
  *os << c.what << "(target " << c.target << ", caster " << c.caster << ", amount " << c.amount << ", detail "
      << c.detail << ")";
}

// A status of any id, for putting real stacks on a hero.
template <EffectID I, EffectTypeID T = EffectTypeID::Buff>
struct TestStatus : BaseStatusEffect {
  EffectID Effect() const override { return I; }
  EffectTypeID EffectType() const override { return T; }
};

// A character that is neither hero nor empty slot, standing in for a minion.
class FakeMinion : public test_support::NullCharacter, public IIdentifiable {
 public:
  FakeMinion(int id, int health, int shield) : id_(id), health_(health), shield_(shield) {}
  int Health() const override { return health_; }
  int MaxHealth() const override { return health_; }
  float HealthPercent() const override { return 1; }
  int Shield() const override { return shield_; }
  std::string Name() const override { return "Minion"; }
  int ID() const override { return id_; }

 private:
  int id_, health_, shield_;
};

class HeroRulesTest : public battlehero_test::BattleAppTest {
 public:
  // Open to the tables of cases, which arrange and check through the fixture.
  using BattleAppTest::Asset;
  using BattleAppTest::enemy;
  using BattleAppTest::local;
  using BattleAppTest::Logged;
  using BattleAppTest::MakeHero;

 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    InstallStatusRegistryLinks();
    auto& s = HeroVisualServices::Get();
    s.battleManagerExists = [] { return true; };
    s.inBattle = [this] { return inBattle; };
    s.takeNoDamage = [this] { return takeNoDamage; };
    s.breachBattle = [this] { return breach; };
    s.isRemotePlayer = [this](Player* p) { return p == enemy; };
    s.laneMinion = [this](HeroVisual*) { return laneMinion; };
    s.laneEnemyHero = [this](HeroVisual*) { return laneEnemy; };
    s.inALineTargets = [this](int id) {
      lineAskedFor = id;
      return inALine;
    };
    s.adjacentTargets = [this](int, bool) { return adjacent; };
    s.shakeCamera = [](float, float) { return true; };
    s.queueDealDamage = [this](DamageSource src, ComboType, int target, int caster, int amount, bool, bool, bool,
                               bool) { queued.push_back({"damage", target, caster, amount, static_cast<int>(src)}); };
    s.queueHeal = [this](HealType t, ComboType, int target, int caster, int amount, bool, bool) {
      queued.push_back({"heal", target, caster, amount, static_cast<int>(t)});
    };
    s.queueApplyShield = [this](ComboType, ICharacter* target, ICharacter* caster, int amount, bool) {
      queued.push_back({"shield", Id(target), Id(caster), amount, 0});
    };
    s.queueReturnStatus = [this](int code, int target, int caster, int amount, int duration, CardLogic*) {
      queued.push_back({"status", target, caster, amount, code * 10 + duration});
    };
    s.queueDiscard = [this](int card, int owner, int hero, bool) { queued.push_back({"discard", card, hero, owner, 0}); };
    s.queueDestroyCard = [this](int card, int owner, bool now) { queued.push_back({"destroy", card, 0, owner, now}); };
    s.queueCorrupted = [this](HeroVisual* target, HeroVisual* caster, int amount) {
      queued.push_back({"corrupted", target->ID(), caster->ID(), amount, 0});
    };

    knight = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
    ogre = MakeHero("Ogre", Asset("Ogre", HeroType::Monster, 40), enemy);
    knight->LoadHeroInfoFromAsset(true, false);
    ogre->LoadHeroInfoFromAsset(true, false);
    app->Step(0.02f);  // first frames: the heroes listen to the turn events
  }

  void TearDown() override {
    BaseStatusEffect::Clear();
    battle_test::ClearStatusRegistryLinks();
    BattleAppTest::TearDown();
  }


 public:
  static int Id(const ICharacter* c) {
    auto* named = dynamic_cast<const IIdentifiable*>(c);
    return named ? named->ID() : 0;
  }

  // Puts real stacks of a status on the hero.
  template <EffectID I>
  void AddStacks(HeroVisual* hero, int amount) {
    BaseStatusEffect::Add<TestStatus<I>>(hero->ID(), hero->ID(), 3, amount, 0, false);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(0.02f);
  }

  bool inBattle = true;
  bool takeNoDamage = false;
  bool breach = false;
  ICharacter* laneMinion = nullptr;
  ICharacter* laneEnemy = nullptr;
  std::vector<ICharacter*> inALine;
  std::vector<ICharacter*> adjacent;
  int lineAskedFor = 0;
  std::vector<Cmd> queued;
  HeroVisual* knight = nullptr;
  HeroVisual* ogre = nullptr;
};

// The damage, shield, health and heal records as they are raised, in order, as short texts.
struct PipelineEvents {
  std::vector<std::string> raised;
  ICharacter* lifestealSource = nullptr;
  PipelineEvents() {
    BaseEvent<EventDamageStart>::Subcribe(this, &PipelineEvents::OnStart);
    BaseEvent<EventDamageResisted>::Subcribe(this, &PipelineEvents::OnResisted);
    BaseEvent<EventDamageShield>::Subcribe(this, &PipelineEvents::OnShield);
    BaseEvent<EventHealthChanged>::Subcribe(this, &PipelineEvents::OnHealth);
    BaseEvent<EventLifesteal>::Subcribe(this, &PipelineEvents::OnLifesteal);
    BaseEvent<EventDamage>::Subcribe(this, &PipelineEvents::OnDamage);
  }
  ~PipelineEvents() {
    BaseEvent<EventDamageStart>::Unsubcribe(this, &PipelineEvents::OnStart);
    BaseEvent<EventDamageResisted>::Unsubcribe(this, &PipelineEvents::OnResisted);
    BaseEvent<EventDamageShield>::Unsubcribe(this, &PipelineEvents::OnShield);
    BaseEvent<EventHealthChanged>::Unsubcribe(this, &PipelineEvents::OnHealth);
    BaseEvent<EventLifesteal>::Unsubcribe(this, &PipelineEvents::OnLifesteal);
    BaseEvent<EventDamage>::Unsubcribe(this, &PipelineEvents::OnDamage);
  }
  void OnStart(void*, EventDamageStart& e) { raised.push_back("start " + std::to_string(e.Health)); }
  void OnResisted(void*, EventDamageResisted& e) { raised.push_back("resisted " + std::to_string(e.Amount)); }
  void OnShield(void*, EventDamageShield& e) { raised.push_back("shield " + std::to_string(e.Amount)); }
  void OnHealth(void*, EventHealthChanged& e) { raised.push_back("health " + std::to_string(e.CurrentHealth)); }
  void OnLifesteal(void*, EventLifesteal& e) {
    lifestealSource = e.Source;
    raised.push_back("lifesteal " + std::to_string(e.Amount));
  }
  void OnDamage(void*, EventDamage& e) {
    raised.push_back("damage " + std::to_string(e.Health) + "/" + std::to_string(e.Shield) + "/" +
                     std::to_string(e.Ward));
  }
};

}  // namespace hero_rules_test
