// The resolution queue, the objectives and the console commands in a built battle scene, with
// no stand-ins for the battle manager: the sides, line-ups, board slots, flags and hand locks
// are the scene's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/battle_queue.h"
#include "battle/battle_run_hooks.h"
#include "battle/battle_scene.h"
#include "battle/game_manager.h"
#include "battle/game_manager_console_commands.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

constexpr float kDt = 0.05f;

class BattleSceneWiringTest : public test_support::AppTest {
 protected:
  void SetUp() override {
    engine::ApplicationOptions o;
    o.isEditor = true;
    OpenApp("shardlane_queue_scene", o);
    scene = test_support::BuildKnightsAgainstGhouls();
    app->Step(kDt);
  }

  void TearDown() override {
    if (scene.root) engine::DestroyImmediate(scene.root);
    CloseApp();
  }

  std::vector<std::string> Type(const std::string& line) {
    std::vector<std::string> out;
    int id =
        Console::Instance()->AddOnExecOutput([&](const std::string& t, const Console::Color&) { out.push_back(t); });
    Console::Instance()->Exec(line);
    Console::Instance()->RemoveOnExecOutput(id);
    return out;
  }

  BattleScene scene;
};

TEST_F(BattleSceneWiringTest, TheQueueLocksTheLocalSidesOwnHeroesAndSortsByTheirSlots) {
  auto* queue = test_support::RunObject(scene)->AddComponent<BattleQueue>();
  app->Step(kDt);
  ASSERT_EQ(BattleQueue::Instance(), queue);

  EventCardStartDrag start(nullptr, scene.local.player, scene.local.hero[0]);
  EventCardStartDrag::Trigger(nullptr, start);
  for (HeroVisual* h : scene.local.hero) EXPECT_TRUE(h->CardsLocked());
  for (HeroVisual* h : scene.enemy.hero) EXPECT_FALSE(h->CardsLocked());
  EventCardEndDrag end(nullptr, nullptr, false);
  EventCardEndDrag::Trigger(nullptr, end);
  for (HeroVisual* h : scene.local.hero) EXPECT_FALSE(h->CardsLocked());
  EXPECT_FALSE(BattleQueue::Casting());

  // Enemy casts come back in the lanes of the heroes' own board slots.
  // Each cast is a card object under its hero carrying the cast delay: cast 0 is the third lane's,
  // cast 1 the first lane's, cast 2 the second lane's.
  const size_t heroOf[3] = {2, 0, 1};
  CastDelay* casts[3] = {};
  std::map<HeroVisual*, CastDelay*> castOfHero;
  for (int i = 0; i < 3; ++i) {
    HeroVisual* hero = scene.enemy.hero[heroOf[i]];
    auto* card =
        engine::GameObject::Create("Card" + std::to_string(i), hero->engine::Component::gameObject()->transform());
    casts[i] = card->AddComponent<CastDelay>();
    castOfHero[hero] = casts[i];
  }
  auto cast = [&](int i) { return casts[i]; };
  // Each hero holds its cast in the enemy queue; the queue resumes them one by one.
  for (int i = 0; i < 3; ++i) scene.enemy.hero[heroOf[i]]->QueueCasting(cast(i));
  std::vector<CastDelay*> resumed;
  auto noteResumes = [&] {
    for (auto& [hero, cd] : castOfHero)
      if (!hero->HoldCasting() && std::find(resumed.begin(), resumed.end(), cd) == resumed.end()) resumed.push_back(cd);
  };
  queue->StartCoroutine(queue->Play(QueueID::Enemy));
  size_t ended = 0;
  app->RunUntil(
      [&] {
        noteResumes();
        if (resumed.size() > ended) {  // the spell of the cast just resumed ends a frame later
          ended = resumed.size();
          BattleQueue::Next();
        }
        return resumed.size() == 3 && !BattleQueue::Casting();
      },
      5.0f, kDt);
  EXPECT_EQ(resumed, (std::vector<CastDelay*>{cast(1), cast(2), cast(0)}));
}

// A run that only counts the completions it is asked for.
struct CompletionCounter : NullBattleRunHooks {
  bool RunExists() const override { return true; }
  void BattleComplete(BattleCompleteReason reason) override { completions.push_back(reason); }
  std::vector<BattleCompleteReason> completions;
};

TEST_F(BattleSceneWiringTest, ObjectivesReadTheBattleManagersSidesAndFlags) {
  auto run = std::make_shared<CompletionCounter>();
  BattleRunHooks::Install(run);
  const std::vector<BattleCompleteReason>& completions = run->completions;
  engine::GameObject* runManager = test_support::RunObject(scene);
  AttachBattleObjective(runManager, NodeBattleID::Assault);
  app->Step(kDt);
  for (HeroVisual* e : scene.enemy.hero) EXPECT_FALSE(e->CanRevive());

  auto die = [](HeroVisual* hero) {
    hero->SetHealth(0);
    hero->SetState(HeroState::Dead);
    EventHeroDied record(hero, 0, EventHeroDied::Death::KnockedDown);
    EventHeroDied::Trigger(nullptr, record);
  };
  scene.manager->IsPreGame = true;
  scene.manager->InBattle = true;
  die(scene.enemy.hero[0]);
  EXPECT_EQ(runManager->GetComponent<Battle_Assault>()->KilledCount(), 0) << "the pre-game counts nothing";
  scene.manager->IsPreGame = false;
  die(scene.enemy.hero[0]);
  die(scene.enemy.hero[1]);
  EXPECT_EQ(runManager->GetComponent<Battle_Assault>()->KilledCount(), 2);
  // The squad going down loses the battle through the default defeat.
  for (HeroVisual* h : scene.local.hero) die(h);
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
}

TEST_F(BattleSceneWiringTest, TheBattleManagerCarriesTheConsoleCommandsForItsLifetime) {
  ASSERT_NE(scene.manager->ConsoleCommands(), nullptr);
  EXPECT_TRUE(Type("ap 4").empty());
  for (HeroVisual* h : scene.local.hero) EXPECT_EQ(h->HeroAP(), 4);
  EXPECT_EQ(Type("hero.stats 6").front().rfind("Ghoul3 stats\n", 0), 0u);
  EXPECT_EQ(Type("teleport"), std::vector<std::string>{"Teleportation enabled"});
  EXPECT_TRUE(scene.manager->CanTeleport);

  engine::DestroyImmediate(scene.root);
  scene.root = nullptr;
  EXPECT_EQ(Type("ap 4"), std::vector<std::string>{"Invalid Command - ap"});
}

}  // namespace
