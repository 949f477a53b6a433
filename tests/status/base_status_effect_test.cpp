// A status put on a battle hero: when it begins, how it stacks, which trigger takes its stacks,
// and that ending it (also inside the raise that calls it) and losing its caster are safe.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace {

struct Counted : BaseStatusEffect {
  int begun = 0;
  void Begin() override { ++begun; }
};

struct TestPower : Counted {
  EffectID Effect() const override { return EffectID::Power; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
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

class StatusBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("shardlane_status_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    engine::ApplicationOptions o;
    o.dataPath = dir.string();
    o.isEditor = true;
    app = std::make_unique<engine::Application>(o);
    hook = engine::Application::AddLogMessageReceived(
        [this](const std::string& m, const std::string&, engine::LogType t) {
          if (t == engine::LogType::Error) errors.push_back(m);
        });
    IDFactory::Clear();
    hero = MakeHero("Hero_Bottom", 300001, local);
    foe = MakeHero("Hero_Top", 200001, enemy);
    Frame();
    EventStatusEffectAdded::Subcribe(EventStatusEffectAdded::Handler(
        [this](void*, EventStatusEffectAdded& e) { added.push_back(e.Amount); }));
    EventStatusEffectEnded::Subcribe(EventStatusEffectEnded::Handler(
        [this](void*, EventStatusEffectEnded&) { ++ended; }));
    EventStatusEffectDecayed::Subcribe(EventStatusEffectDecayed::Handler(
        [this](void*, EventStatusEffectDecayed& e) { decayed.push_back(e.Effect); }));
  }

  void TearDown() override {
    BaseStatusEffect::Clear();
    IDHolder::Clear();
    IDFactory::Clear();
    StatusEffectLinks::Reset();
    engine::Application::RemoveLogMessageReceived(hook);
    app.reset();
    std::filesystem::remove_all(dir);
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

  std::filesystem::path dir;
  std::unique_ptr<engine::Application> app;
  int hook = -1;
  std::vector<std::string> errors;
  std::vector<int> added;
  std::vector<BaseStatusEffect*> decayed;
  int ended = 0;
  int localToken = 0, enemyToken = 0;
  Player* local = reinterpret_cast<Player*>(&localToken);
  Player* enemy = reinterpret_cast<Player*>(&enemyToken);
  HeroVisual* hero = nullptr;
  HeroVisual* foe = nullptr;
  static constexpr int kHero = 300001, kFoe = 200001;
};

TEST_F(StatusBaseTest, NewStatusIsRegisteredAtOnceAndBeginsTheNextFrame) {
  auto* s = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 3, 0, false);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Power, kHero));
  EXPECT_EQ(s->begun, 0);
  EXPECT_TRUE(added.empty());
  Frame();
  EXPECT_EQ(s->begun, 1);
  EXPECT_EQ(added, std::vector<int>{3});
  Frame();
  EXPECT_EQ(s->begun, 1);
  EXPECT_EQ(BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 0, 0, false), nullptr);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Power, kHero), 3);
}

TEST_F(StatusBaseTest, StacksByItsType) {
  auto* buff = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 3, 0, false);
  EXPECT_EQ(BaseStatusEffect::Add<TestPower>(kHero, kHero, 5, 4, 0, false), buff);
  EXPECT_EQ(buff->Amount(), 7);
  EXPECT_EQ(buff->Duration(), 2);
  EXPECT_EQ(buff->CasterID, kHero);

  auto* stun = BaseStatusEffect::Add<TestStun>(kHero, kFoe, 3, 1, 0, false);
  EXPECT_EQ(stun->Duration(), 3);  // the first application is written as given
  BaseStatusEffect::Add<TestStun>(kHero, kFoe, 2, 1, 0, false);
  EXPECT_EQ(stun->Duration(), 1);  // a stacked crowd control holds one turn at most
  EXPECT_EQ(stun->Amount(), 1);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kHero), 2);
}

TEST_F(StatusBaseTest, DecaysOnlyOnItsOwnSidesTrigger) {
  auto* buff = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 2, 0, false);
  auto* stun = BaseStatusEffect::Add<TestStun>(kFoe, kHero, 3, 1, 0, false);
  StatusEffectLinks::IsEnemySide = [this](Player* p) { return p == enemy; };
  Frame();
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(enemy));
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local));
  EXPECT_EQ(buff->Amount(), 2);
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  EXPECT_EQ(buff->Amount(), 1);

  // An enemy's stun decays when the enemy's turn opens, not on its debuff trigger.
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(enemy));
  EXPECT_EQ(stun->Duration(), 3);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy));
  EXPECT_EQ(stun->Duration(), 1);

  // Below one stack it ends: out of the registry at once, its component gone after the frame.
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Power, kHero));
  EXPECT_NE(BaseStatusEffect::GetEffects(EffectID::Power, kHero), nullptr);
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  EXPECT_EQ(decayed.size(), 3u);
  Frame();
  EXPECT_EQ(hero->gameObject()->GetComponent<TestPower>(), nullptr);
}

TEST_F(StatusBaseTest, StatusEndedInsideTheRaiseThatCallsItDoesNotTick) {
  auto* purge = BaseStatusEffect::Add<TestPurge>(kHero, kFoe, 2, 5, 0, false);
  auto* poison = BaseStatusEffect::Add<TestPoison>(kHero, kFoe, 2, 5, 0, false);
  Frame();
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local));
  EXPECT_EQ(ended, 2);
  EXPECT_TRUE(decayed.empty());
  EXPECT_TRUE(poison->Ended());
  EXPECT_TRUE(purge->Ended());
  Frame();
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kHero), 0);
  // Raised again after the components are gone: nobody is called on freed memory.
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local));
  EXPECT_EQ(ended, 2);
}

TEST_F(StatusBaseTest, TickWhoseCasterIsGoneDoesNotThrowOutOfTheTrigger) {
  auto* poison = BaseStatusEffect::Add<TestPoison>(kHero, kFoe, 2, 3, 0, false);
  auto* other = BaseStatusEffect::Add<TestPoison>(kFoe, kHero, 2, 3, 0, false);
  Frame();
  engine::Destroy(foe->gameObject());
  Frame();
  EXPECT_EQ(poison->Caster(), nullptr);
  EXPECT_NO_THROW(EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local)));
  EXPECT_EQ(poison->Amount(), 3);
  EXPECT_FALSE(errors.empty());
  // The foe's own poison went with its object and left the registry with it.
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kFoe), 0);
  (void)other;
}

}  // namespace
