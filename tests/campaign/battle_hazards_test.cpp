// The battle hazards: what each one queues for every hero and when, the activation order of a
// node's flags, the drops on the map, and a hazard node's battle fought through the game's own
// path (the map's battle popup, the fight, the player's turn).

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/battle_scene_support.h"
#include "campaign/core/mutation_manager.h"
#include "campaign/world_map_support.h"
#include "commands/cleanse_commands.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "foundation/console/console.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "ui/map/battle_modifier_bar.h"
#include "ui/popups/battle_popup.h"

namespace battle_hazards_test {
namespace {

using M = NodeMutations;

// The queued commands by class, in queue order.
std::vector<std::string> Queued() {
  std::vector<std::string> names;
  for (auto& c : Command::CommandQueue()) names.push_back(c->ToString());
  return names;
}

class HazardTurnTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    if (auto* processor = gm()->GetComponent<CommandQueueProcessor>()) engine::DestroyImmediate(processor);
    Command::Clear();
    manager = engine::GameObject::Create("hazards")->AddComponent<MutationManager>();
    node = engine::GameObject::Create("node")->AddComponent<UIGauntletNode>();
  }
  void TearDown() override {
    Command::Clear();
    BattleSceneTest::TearDown();
  }
  void Start(std::initializer_list<M> flags) {
    int m = 0;
    for (M f : flags) m |= static_cast<int>(f);
    node->SetMutations(m);
    manager->ActivateNodeMutation(node);
  }
  void TurnStarts(Player* side) { EventTurnStarted::Trigger(this, EventTurnStarted(side)); }
  void TurnEnds(Player* side) { EventTurnEnded::Trigger(this, EventTurnEnded(side)); }

  MutationManager* manager = nullptr;
  UIGauntletNode* node = nullptr;
};

// Each hazard queues its command for all six heroes (the enemy's first) at its moment, and only
// then.
TEST_F(HazardTurnTest, EachHazardQueuesItsCommandForEveryHeroAtItsMoment) {
  struct Row {
    M flag;
    const char* command;
    int perHero;
    bool atLocalEnd;  // the lava pit
    bool eitherSide;  // the floods
  };
  const Row rows[] = {
      {M::ArcaneWinds, "ApplyNullifyCommand", 1, false, false},
      {M::ElectricTempest, "ApplyShockCommand", 1, false, false},
      {M::LavaPit, "DealDamageCommand", 1, true, false},
      {M::PoisonousCloud, "ApplyPoisonCommand", 1, false, false},
      {M::PurifyingFloods, "ApplyCleanseCommand", 2, false, true},
      {M::Root, "ApplyImmobilizeCommand", 1, false, false},
      {M::SandStorm, "ApplyCleanseCommand", 1, false, false},
      {M::SolarZenith, "ApplyBlindCommand", 1, false, false},
      {M::SpikedTraps, "ApplyThornsCommand", 1, false, false},
      {M::VolatileRift, "ApplyMightCommand", 1, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.command);
    Start({r.flag});
    TurnStarts(enemy());
    EXPECT_EQ(Command::CommandQueue().size(), r.eitherSide ? 12u : 0u) << "the enemy's turn start";
    Command::Clear();
    TurnStarts(local());
    if (r.atLocalEnd) {
      EXPECT_TRUE(Command::CommandQueue().empty());
      TurnEnds(enemy());
      EXPECT_TRUE(Command::CommandQueue().empty());
      TurnEnds(local());
    }
    const std::vector<std::string> queued = Queued();
    ASSERT_EQ(queued.size(), 6u * r.perHero);
    EXPECT_NE(queued.front().find(r.command), std::string::npos) << queued.front();
    Command::Clear();
    manager->Deactivate();
    TurnStarts(local());
    TurnEnds(local());
    EXPECT_TRUE(Command::CommandQueue().empty()) << "a deactivated hazard does nothing";
  }
}

// The hazards act in the fixed order of the flags: sand storm's six cleanses (enemy heroes first)
// before the poisonous cloud's six poisons, each hero with its own draw in 1..3.
TEST_F(HazardTurnTest, SeveralHazardsActInTheFlagOrderWithADrawPerHero) {
  Start({M::PoisonousCloud, M::SandStorm});
  Start({M::PoisonousCloud, M::SandStorm});  // a second start changes nothing
  TurnStarts(local());
  auto& q = Command::CommandQueue();
  ASSERT_EQ(q.size(), 12u);
  std::vector<int> targets;
  for (size_t i = 0; i < 6; ++i) {
    auto* cleanse = dynamic_cast<ApplyCleanseCommand*>(q[i].get());
    ASSERT_NE(cleanse, nullptr) << i;
    EXPECT_EQ(cleanse->_amount, INT_MAX);
    EXPECT_EQ(cleanse->_casterID, 0);
    targets.push_back(cleanse->_targetID);
  }
  EXPECT_EQ(targets[0], scene.enemy.hero[0]->ID());
  EXPECT_EQ(targets[3], scene.local.hero[0]->ID());
  for (size_t i = 6; i < 12; ++i) {
    auto* poison = dynamic_cast<ApplyPoisonCommand*>(q[i].get());
    ASSERT_NE(poison, nullptr) << i;
    EXPECT_GE(poison->_amount, 1);
    EXPECT_LE(poison->_amount, 3);
    EXPECT_EQ(poison->_duration, poison->_amount);
    EXPECT_EQ(poison->_targetID, targets[i - 6]);
  }
  EXPECT_EQ(manager->BattleMutations().size(), 2u);
}

// A map battle's end stops every hazard; an empty node starts none.
TEST_F(HazardTurnTest, ABattlesEndStopsTheHazards) {
  Start({});
  EXPECT_TRUE(manager->BattleMutations().empty());
  Start({M::LavaPit, M::SolarZenith});
  EventGauntletBattleCompleted::Trigger(this, EventGauntletBattleCompleted(BattleCompleteReason::Victory, nullptr));
  for (auto& [flag, hazard] : manager->BattleMutations()) EXPECT_FALSE(hazard->Activated());
  TurnStarts(local());
  TurnEnds(local());
  EXPECT_TRUE(Command::CommandQueue().empty());
}

class HazardMapTest : public world_map_support::RunSceneFixture {};

// A battle node that carries the poisonous cloud: its battle popup starts the hazard, and once the
// fight is on, the player's turn poisons the heroes; the battle's end stops the hazard.
TEST_F(HazardMapTest, AHazardNodesBattleIsFoughtWithTheHazard) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  MutationManager* hazards = MutationManager::Instance();
  ASSERT_NE(hazards, nullptr) << "the run has no hazard manager";
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return n->NodeType() == GauntletNodeType::Monster; });
  ASSERT_TRUE(target);
  target->ClearMutations();
  target->AddMutation(M::PoisonousCloud);
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == GauntletNodeType::Monster; }, 120));
  ASSERT_EQ(hazards->BattleMutations().count(M::PoisonousCloud), 1u);
  EXPECT_TRUE(hazards->BattleMutations().at(M::PoisonousCloud)->Activated());
  auto* battle = dynamic_cast<UIGauntletBattlePopup*>(Popup());
  ASSERT_TRUE(battle);
  battle->OnFight_Clicked();
  auto poisoned = [&] {
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (HeroVisual* h : side->hero)
        if (h && BaseStatusEffect::HasEffect(EffectID::Poison, h->ID())) return true;
    return false;
  };
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle && poisoned(); }, 60 * 20)) << "no hero was poisoned";
  UIGauntletBattleModifierManager* bar = UIGauntletBattleModifierManager::Of(scene.gauntlet);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->HasIcon(BattleModifier::HazardPoison) && bar->HolderShown()) << "the hazard shows on the bar";
  scene.gauntlet->BattleComplete(BattleCompleteReason::Victory);
  IBattleMutation* cloud = hazards->BattleMutations().at(M::PoisonousCloud).get();
  EXPECT_TRUE(Until([&] { return !cloud->Activated(); }, 60 * 30)) << "the battle's end left the hazard on";
  EXPECT_EQ(bar->HasIcon(BattleModifier::HazardPoison), nullptr) << "the battle's end left the hazard's icon";
}

// The console's drops: the poison flag on a node of the squad's province and all its neighbours;
// the battle marker turns them into monster battles and sets no flag.
TEST_F(HazardMapTest, TheConsolesDropsMarkANodeAndItsNeighbours) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletProvince* province = Current()->Province.get();
  ASSERT_TRUE(province);
  for (UIGauntletNode* n : province->Nodes()) n->ClearMutations();
  Console* console = Console::Instance();
  Console::SetEnabled(true);
  std::vector<std::string> said;
  const int listener =
      console->AddOnExecOutput([&](const std::string& t, const Console::Color&) { said.push_back(t); });
  console->Exec("hazard.poison");
  console->RemoveOnExecOutput(listener);
  EXPECT_EQ(said, std::vector<std::string>{"Dropped Poison Hazard"});
  UIGauntletNode* dropped = nullptr;
  for (UIGauntletNode* n : province->Nodes())
    if (n->HasMutation(M::PoisonousCloud)) {
      bool allNeighbours = true;
      for (UIGauntletNode* nb : n->NeighborNodes()) allNeighbours &= nb->HasMutation(M::PoisonousCloud);
      if (allNeighbours) dropped = n;
    }
  ASSERT_NE(dropped, nullptr) << "no node was marked with all its neighbours";

  for (UIGauntletNode* n : province->Nodes()) n->ClearMutations();
  MutationManager::Instance()->HazardDrop(M::Battle, true);
  EXPECT_EQ(Current()->NodeType(), GauntletNodeType::Monster);
  for (UIGauntletNode* nb : Current()->NeighborNodes()) EXPECT_EQ(nb->NodeType(), GauntletNodeType::Monster);
  for (UIGauntletNode* n : province->Nodes()) EXPECT_EQ(n->Mutations(), 0);
}

}  // namespace
}  // namespace battle_hazards_test
