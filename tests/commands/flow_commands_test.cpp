#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "board/id_holder.h"
#include "command_fixture.h"
#include "commands/flow_commands.h"
#include "foundation/events/records_cards.h"

using namespace commandtest;

namespace {

// Stand-ins for the battle's objects: only their addresses matter to these commands.
struct Opaque {
  char byte = 0;
};
template <class T>
T* As(Opaque& o) {
  return reinterpret_cast<T*>(&o);
}

// The component a side runs its timed sequences on, and the component of a hero.
class SideTimeline : public engine::Component {};
class HeroBody : public engine::Component {};

}  // namespace

class FlowCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    CommandServices& s = CommandServices::Get();
    s.characterID = [this](const ICharacter* c) {
      for (auto& [id, obj] : characters)
        if (As<ICharacter>(*obj) == c) return id;
      return -1;
    };
    s.getCharacter = [this](int id) -> ICharacter* {
      auto it = characters.find(id);
      if (it == characters.end()) throw std::runtime_error("character " + std::to_string(id) + " not registered");
      return As<ICharacter>(*it->second);
    };
    s.cardID = [this](const CardLogic* c) { return c == As<CardLogic>(card) ? 7 : 0; };
    s.getCard = [this](int id) -> CardLogic* { return id == 7 ? As<CardLogic>(card) : nullptr; };
    handler = EventAbilityEndedQueue::Handler([this](void* sender, EventAbilityEndedQueue& r) {
      notices.push_back({sender, r.Caster, r.Target, r.Card});
    });
    EventAbilityEndedQueue::Subcribe(handler);
  }
  void TearDown() override {
    EventAbilityEndedQueue::Unsubcribe(handler);
    CommandTest::TearDown();
  }

  struct Notice {
    void* sender;
    ICharacter* caster;
    ICharacter* target;
    CardLogic* card;
  };
  Opaque caster, target, card;
  std::map<int, Opaque*> characters{{11, &caster}, {12, &target}};
  EventAbilityEndedQueue::Handler handler;
  std::vector<Notice> notices;
};

TEST_F(FlowCommandTest, AbilityEndedNoticeResolvesItsIdsWhenItRuns) {
  auto cmd = std::make_shared<AbilityEndedQueueCommand>(As<ICharacter>(caster), As<ICharacter>(target),
                                                        As<CardLogic>(card));
  EXPECT_EQ(cmd->_casterID, 11);
  EXPECT_EQ(cmd->_targetID, 12);
  EXPECT_EQ(cmd->_cardID, 7);
  cmd->AddToQueue();
  // Between queueing and running, the target's id comes to name another object.
  Opaque replacement;
  characters[12] = &replacement;
  Frame();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].sender, cmd.get());
  EXPECT_EQ(notices[0].caster, As<ICharacter>(caster));
  EXPECT_EQ(notices[0].target, As<ICharacter>(replacement));
  EXPECT_EQ(notices[0].card, As<CardLogic>(card));

  // No card and no target: the notice carries neither, and no miss is logged for card 0.
  std::make_shared<AbilityEndedQueueCommand>(As<ICharacter>(caster), nullptr, nullptr)->AddToQueue();
  Frame();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].target, nullptr);
  EXPECT_EQ(notices[1].card, nullptr);
  EXPECT_FALSE(Logged("Card not found"));
}

TEST_F(FlowCommandTest, AbilityEndedNoticeForACasterThatLeftFailsAndTheQueueGoesOn) {
  std::make_shared<AbilityEndedQueueCommand>(As<ICharacter>(caster), As<ICharacter>(target), nullptr)->AddToQueue();
  Queue("after");
  characters.erase(11);
  EXPECT_EQ(Frame(), std::vector<std::string>{});
  EXPECT_TRUE(Logged("character 11 not registered"));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(Frame(), (std::vector<std::string>{"after"}));
}

TEST_F(FlowCommandTest, AIThinksAfterTheDelayForALivingHeroOnly) {
  struct Think {
    Player* player;
    HeroVisual* hero;
    bool excludeLane, castUlt;
  };
  std::vector<Think> thinks;
  Opaque side, hero;
  std::map<const HeroVisual*, int> health{{As<HeroVisual>(hero), 30}};
  auto* timeline = engine::GameObject::Create("Enemy side")->AddComponent<SideTimeline>();
  auto* body = engine::GameObject::Create("Hero")->AddComponent<HeroBody>();
  CommandServices& s = CommandServices::Get();
  s.heroHealth = [&](const HeroVisual* h) { return health[h]; };
  s.heroObject = [&](const HeroVisual*) -> engine::Object* { return body; };
  s.playerComponent = [&](Player* p) -> engine::Component* { return p == As<Player>(side) ? timeline : nullptr; };
  s.think = [&](Player* p, HeroVisual* h, bool excludeLane, bool castUlt) {
    thinks.push_back({p, h, excludeLane, castUlt});
  };
  auto run = [&](float delay) {
    AIThinkCommand(As<Player>(side), As<HeroVisual>(hero), delay, true, false).StartCommandExecution();
  };

  run(0.5f);
  app->RunUntil([&] { return !thinks.empty(); }, 0.45f);
  EXPECT_TRUE(thinks.empty());  // not before the delay has passed
  app->RunUntil([&] { return !thinks.empty(); }, 0.2f);
  ASSERT_EQ(thinks.size(), 1u);
  EXPECT_EQ(thinks[0].player, As<Player>(side));
  EXPECT_EQ(thinks[0].hero, As<HeroVisual>(hero));
  EXPECT_TRUE(thinks[0].excludeLane);
  EXPECT_FALSE(thinks[0].castUlt);

  // A hero at 0 health: nothing happens.
  health[As<HeroVisual>(hero)] = 0;
  run(0.01f);
  app->RunUntil([] { return false; }, 0.2f);
  EXPECT_EQ(thinks.size(), 1u);

  // A hero that leaves the battle during the delay gets no think.
  health[As<HeroVisual>(hero)] = 30;
  run(0.3f);
  engine::Destroy(body->gameObject());
  app->RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(thinks.size(), 1u);

  // Queued, and the hero leaves before it runs: the hero is not even asked for its health.
  body = engine::GameObject::Create("Hero")->AddComponent<HeroBody>();
  int healthAsked = 0;
  s.heroHealth = [&](const HeroVisual*) { return ++healthAsked, 30; };
  std::make_shared<AIThinkCommand>(As<Player>(side), As<HeroVisual>(hero), 0.01f, false, true)->AddToQueue();
  engine::Destroy(body->gameObject());
  app->RunUntil([] { return false; }, 0.2f);
  EXPECT_EQ(healthAsked, 0);
  EXPECT_EQ(thinks.size(), 1u);

  // Queued, and the side's object goes: nothing runs.
  body = engine::GameObject::Create("Hero")->AddComponent<HeroBody>();
  std::make_shared<AIThinkCommand>(As<Player>(side), As<HeroVisual>(hero), 0.01f, false, true)->AddToQueue();
  engine::Destroy(timeline->gameObject());
  app->RunUntil([] { return false; }, 0.2f);
  EXPECT_EQ(thinks.size(), 1u);
}

TEST_F(FlowCommandTest, SideCommandsLookTheirSideUpWhenAsked) {
  Opaque side;
  std::vector<int> asked;
  CommandServices::Get().getPlayer = [&](int id) -> Player* {
    asked.push_back(id);
    return id == 3 ? As<Player>(side) : nullptr;
  };
  UpdateAPBarCommand ap(3, 2.5f);
  EXPECT_EQ(ap.Owner(), As<Player>(side));
  EXPECT_EQ(UpdateXPBarCommand(9, 40, true).Owner(), nullptr);
  EXPECT_EQ(DelayCommand(1.0f).Owner(), nullptr);  // a command for no side does not look
  EXPECT_EQ(asked, (std::vector<int>{3, 9}));

  // Without a battle, the lookup reports the miss.
  CommandServices::Reset();
  EXPECT_EQ(ap.Owner(), nullptr);
  EXPECT_TRUE(Logged("Player NOT found: 3"));
}

TEST_F(FlowCommandTest, TheQueueDoesNotWaitForADelay) {
  std::make_shared<DelayCommand>(5.0f)->AddToQueue();
  Queue("after");
  EXPECT_EQ(Frame(), std::vector<std::string>{});
  EXPECT_EQ(Frame(), (std::vector<std::string>{"after"}));
  EXPECT_EQ(processor->_commands, (std::vector<std::string>{"DelayCommand", "after"}));
}
