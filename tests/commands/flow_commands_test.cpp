#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "battle/card_logic.h"
#include "battle_commands_support.h"
#include "command_fixture.h"
#include "commands/flow_commands.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "support/battle_fakes.h"

using namespace commandtest;

namespace {

// A character on an object of its own, registered under its id.
class Body : public engine::Component, public test_support::NullCharacter, public IIdentifiable {
 public:
  int id = 0;
  int ID() const override { return id; }
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
};

Body* MakeBody(const std::string& name, int id) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->AddComponent<IDHolder>()->SetUniqueID(id);
  auto* body = go->AddComponent<Body>();
  body->id = id;
  return body;
}

}  // namespace

// The ability-ended notice in a built battle, whose card registry and id registry it reads.
class FlowCommandTest : public cmdtest::BattleCommandTest {
 protected:
  void SetUp() override {
    BattleCommandTest::SetUp();
    caster = MakeBody("Caster", 11);
    target = MakeBody("Target", 12);
    auto asset = std::make_shared<CardAsset>();
    asset->name = "Bolt";
    asset->ID = "Bolt";
    card = CardLogic::Create(asset, nullptr, nullptr, 7);
    handler = EventAbilityEndedQueue::Handler([this](void* sender, EventAbilityEndedQueue& r) {
      notices.push_back({sender, r.Caster, r.Target, r.Card});
    });
    EventAbilityEndedQueue::Subcribe(handler);
  }
  void TearDown() override {
    EventAbilityEndedQueue::Unsubcribe(handler);
    card.reset();
    BattleCommandTest::TearDown();
  }

  struct Notice {
    void* sender;
    ICharacter* caster;
    ICharacter* target;
    CardLogic* card;
  };
  Body* caster = nullptr;
  Body* target = nullptr;
  std::shared_ptr<CardLogic> card;
  EventAbilityEndedQueue::Handler handler;
  std::vector<Notice> notices;
};

TEST_F(FlowCommandTest, AbilityEndedNoticeResolvesItsIdsWhenItRuns) {
  auto cmd = std::make_shared<AbilityEndedQueueCommand>(caster, target, card.get());
  EXPECT_EQ(cmd->_casterID, 11);
  EXPECT_EQ(cmd->_targetID, 12);
  EXPECT_EQ(cmd->_cardID, 7);
  cmd->AddToQueue();
  // Between queueing and running, the target's id comes to name another object.
  engine::DestroyImmediate(target->gameObject());
  Body* replacement = MakeBody("Replacement", 12);
  Frame();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].sender, cmd.get());
  EXPECT_EQ(notices[0].caster, static_cast<ICharacter*>(caster));
  EXPECT_EQ(notices[0].target, static_cast<ICharacter*>(replacement));
  EXPECT_EQ(notices[0].card, card.get());

  // No card and no target: the notice carries neither, and no miss is logged for card 0.
  std::make_shared<AbilityEndedQueueCommand>(caster, nullptr, nullptr)->AddToQueue();
  Frame();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].target, nullptr);
  EXPECT_EQ(notices[1].card, nullptr);
  EXPECT_FALSE(Logged("Card not found"));
}

TEST_F(FlowCommandTest, AbilityEndedNoticeForACasterThatLeftFailsAndTheQueueGoesOn) {
  std::make_shared<AbilityEndedQueueCommand>(caster, target, nullptr)->AddToQueue();
  Queue("after");
  engine::DestroyImmediate(caster->gameObject());
  EXPECT_EQ(Frame(), std::vector<std::string>{});
  EXPECT_TRUE(Logged("GameObject with ID 11 and name Caster not found"));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(Frame(), (std::vector<std::string>{"after"}));
}

using FlowQueueTest = CommandTest;

// Without a battle there is no side to find, and the miss is reported.
TEST_F(FlowQueueTest, SideCommandsWithoutABattleFindNoSide) {
  UpdateAPBarCommand ap(3, 2.5f);
  EXPECT_EQ(ap.Owner(), nullptr);
  EXPECT_TRUE(Logged("Player NOT found: 3"));
  errors.clear();
  EXPECT_EQ(DelayCommand(1.0f).Owner(), nullptr);  // a command for no side does not look
  EXPECT_TRUE(errors.empty());
}

TEST_F(FlowQueueTest, TheQueueDoesNotWaitForADelay) {
  std::make_shared<DelayCommand>(5.0f)->AddToQueue();
  Queue("after");
  EXPECT_EQ(Frame(), std::vector<std::string>{});
  EXPECT_EQ(Frame(), (std::vector<std::string>{"after"}));
  EXPECT_EQ(processor->_commands, (std::vector<std::string>{"DelayCommand", "after"}));
}
