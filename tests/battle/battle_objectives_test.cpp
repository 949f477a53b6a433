// The battle objectives: each ends its battle when met, and not a moment earlier; the default
// defeat ends it when the whole squad is down. The run manager, menu bar, centre message and
// breach bars are recorders behind the objectives' links.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/battle_objectives_events.h"
#include "battle_hero_support.h"
#include "engine/audio/audio.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

namespace {

using battlehero_test::BattleAppTest;

constexpr float kDt = 0.05f;

class ObjectivesTest : public BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    RegisterFoundationAssetTypes();
    for (int lane = 0; lane < 3; ++lane) {
      locals.push_back(MakeHero("Local" + std::to_string(lane), Asset("Knight" + std::to_string(lane), HeroType::Hero, 60), local));
      enemies.push_back(MakeHero("Enemy" + std::to_string(lane), Asset("Ghoul" + std::to_string(lane), HeroType::Monster, 100), enemy));
    }
    for (HeroVisual* h : locals) HeroVisual::Testing_SetHealth(h, 60);
    for (HeroVisual* h : enemies) HeroVisual::Testing_SetHealth(h, 100);
    texts = {
        {"NodeBattleID_Assault", "Assault"},
        {"BattleInfo_Assault_Count", "Kill {0}"},
        {"BattleInfo_Assault_Progress", "{0}/{1} slain"},
        {"BattleInfo_Defense_Start_Msg", "Hold {0} rounds"},
        {"BattleInfo_Defense_Progress", "Round {0}/{1}"},
    };
    AssetServices::Get().Localize = [this](const std::string& key) {
      auto it = texts.find(key);
      return it == texts.end() ? key : it->second;
    };

    using L = ObjectiveLinks;
    L::RunManagerExists = [] { return true; };
    L::BattleComplete = [this](BattleCompleteReason r) {
      completions.push_back(r);
      inBattle = false;  // the completion's first step clears InBattle
    };
    L::TotalEnemies = [this] { return totalEnemies; };
    L::NodeType = [this] { return nodeType; };
    L::SetBattleInfo = [this](NodeBattleID t, int rounds) { battleInfo = {t, rounds}; };
    L::ShrineBattle = [this] { return shrine; };
    L::TurnPercent = [this] { return threat; };
    L::SetNoElusives = [this](bool on) { noElusives = on; };
    L::UpdateRemainingObjectives = [this](const std::string& t, int n, int m) { objectives.emplace_back(t, n, m); };
    L::UpdateBattleTypeTitle = [this](const std::string& t) { titles.push_back(t); };
    L::UpdateBattleIcon = [this](NodeBattleID t) { icons.push_back(t); };
    L::ShowCenterMessage = [this](bool show, const std::string& main, const std::string& sub, float seconds) {
      EXPECT_TRUE(show);
      EXPECT_EQ(sub, "");
      messages.push_back(main);
      messageSeconds.push_back(seconds);
    };
    L::UpdateBreachHealth = [this](HeroVisual* h, int v, int m) { breachBars[h] = {v, m}; };
    L::ToggleBreachInfo = [this](HeroVisual* h, bool on) { breachInfo[h] = on; };
    L::PlaceBreachExplosion = [this](const engine::Vector3&) { ++explosions; };
    L::LocalPlayer = [this] { return local; };
    L::RemotePlayer = [this] { return enemy; };
    L::HeroesOf = [this](Player* p) { return p == local ? locals : p == enemy ? enemies : std::vector<HeroVisual*>{}; };
    L::MiddleHero = [this](Player* p) { return p == enemy ? enemies[1] : locals[1]; };
    L::InBattle = [this] { return inBattle; };
    L::IsPreGame = [this] { return preGame; };
    L::GameOver = [this] { return gameOver; };

    runManager = engine::GameObject::Create("RunManager");
  }

  void TearDown() override {
    ObjectiveLinks::Reset();
    AssetServices::Reset();
    EconomyAsset::Forget();
    BattleAppTest::TearDown();
  }

  template <class T>
  T* Attach(NodeBattleID type) {
    AttachBattleObjective(runManager, type);
    app->Step(kDt);  // the first update
    return runManager->GetComponent<T>();
  }

  void Kill(HeroVisual* hero) {
    hero->SetHealth(0);
    hero->SetState(HeroState::Dead);
    EventHeroDied record(hero, 0, EventHeroDied::Death::KnockedDown);
    EventHeroDied::Trigger(nullptr, record);
  }
  void MatchStart() {
    EventMatchStarted record;
    EventMatchStarted::Trigger(nullptr, record);
  }
  void TurnStart(Player* side) {
    EventTurnStarted record(side);
    EventTurnStarted::Trigger(nullptr, record);
  }
  void ShardHit(Player* side, int damage) {
    EventBreachDamage::Trigger(nullptr, side, locals[0], enemies[0], DamageSource::Direct, ComboType::None, false, damage);
  }
  // Hero-death sounds started and not yet over.
  static int DeathSounds() {
    int n = 0;
    for (const engine::AudioVoice& v : engine::Audio::Voices()) n += v.path == "event:/SFX/ui/combat/ui_heroDeath";
    return n;
  }
  void BattleCompleted(BattleCompleteReason reason) {
    EventGauntletBattleCompleted record(reason, nullptr);
    EventGauntletBattleCompleted::Trigger(nullptr, record);
  }

  std::vector<HeroVisual*> locals, enemies;
  std::map<std::string, std::string> texts;
  engine::GameObject* runManager = nullptr;

  int totalEnemies = 3;
  GauntletNodeType nodeType = GauntletNodeType::Monster;
  bool shrine = false;
  float threat = 0;
  bool inBattle = true, preGame = false, gameOver = false;

  std::vector<BattleCompleteReason> completions;
  std::pair<NodeBattleID, int> battleInfo{NodeBattleID::Last_Not_A_Battle_Type, -1};
  bool noElusives = false;
  std::vector<std::tuple<std::string, int, int>> objectives;
  std::vector<std::string> titles;
  std::vector<NodeBattleID> icons;
  std::vector<std::string> messages;
  std::vector<float> messageSeconds;
  std::map<HeroVisual*, std::pair<int, int>> breachBars;
  std::map<HeroVisual*, bool> breachInfo;
  int explosions = 0;
};

// ---------------------------------------------------------------- attaching

TEST_F(ObjectivesTest, EachBattleTypeGetsItsObjectiveBesideOneDefaultDefeat) {
  struct Case {
    NodeBattleID type;
    bool assault, defense, breach;
  };
  const Case cases[] = {
      {NodeBattleID::Assault, true, false, false},
      {NodeBattleID::Defense, false, true, false},
      {NodeBattleID::Breach, false, false, true},
      {NodeBattleID::WorldEvent, false, false, false},
      {NodeBattleID::Last_Not_A_Battle_Type, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    AttachBattleObjective(runManager, c.type);
    app->Step(kDt);
    EXPECT_EQ(runManager->GetComponent<Battle_Assault>() != nullptr, c.assault);
    EXPECT_EQ(runManager->GetComponent<Battle_Defense>() != nullptr, c.defense);
    EXPECT_EQ(runManager->GetComponent<Battle_Breach>() != nullptr, c.breach);
    EXPECT_EQ(runManager->GetComponents<Defeat_Default>().size(), 1u) << "one defeat for the whole run";
    // Leaving the battle early removes the objective and keeps the defeat.
    RemoveBattleObjective(runManager);
    app->Step(kDt);
    EXPECT_EQ(runManager->GetComponent<Battle_Assault>(), nullptr);
    EXPECT_EQ(runManager->GetComponent<Battle_Defense>(), nullptr);
    EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
    EXPECT_EQ(runManager->GetComponents<Defeat_Default>().size(), 1u);
  }
  EXPECT_TRUE(completions.empty());

  // The current node's battle type chooses; without a node there is only the defeat.
  AttachBattleObjective(runManager);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Assault>(), nullptr);
  EXPECT_EQ(runManager->GetComponent<Battle_Defense>(), nullptr);
  EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
  EXPECT_EQ(runManager->GetComponents<Defeat_Default>().size(), 1u);
  ObjectiveLinks::NodeBattleType = [] { return NodeBattleID::Breach; };
  AttachBattleObjective(runManager);
  app->Step(kDt);
  EXPECT_NE(runManager->GetComponent<Battle_Breach>(), nullptr);
}

// ---------------------------------------------------------------- assault

TEST_F(ObjectivesTest, AssaultIsWonByTheLastKillAndNotBefore) {
  for (HeroVisual* e : enemies) e->SetCanRevive(true);
  auto* assault = Attach<Battle_Assault>(NodeBattleID::Assault);
  ASSERT_NE(assault, nullptr);
  EXPECT_EQ(battleInfo, std::make_pair(NodeBattleID::Assault, 0));
  EXPECT_EQ(titles, std::vector<std::string>{"BattleInfo_Assault_Title"});
  EXPECT_EQ(icons, std::vector<NodeBattleID>{NodeBattleID::Assault});
  EXPECT_EQ(objectives.back(), std::make_tuple(std::string("Assault:"), 0, 3));
  for (HeroVisual* e : enemies) EXPECT_FALSE(e->CanRevive()) << "slain enemies stay down";

  MatchStart();
  EXPECT_EQ(messages.back(), "Kill 3");
  EXPECT_FLOAT_EQ(messageSeconds.back(), 1.5f);

  Kill(enemies[0]);
  EXPECT_EQ(messages.back(), "1/3 slain");
  Kill(enemies[2]);
  EXPECT_EQ(messages.back(), "2/3 slain");
  EXPECT_EQ(objectives.back(), std::make_tuple(std::string("Assault:"), 2, 3));
  EXPECT_TRUE(completions.empty());

  Kill(enemies[1]);
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  EXPECT_EQ(messages.back(), "3/3 slain");
  // Gone at once: a further death in the same frame completes nothing more.
  inBattle = true;
  Kill(enemies[1]);
  EXPECT_EQ(completions.size(), 1u);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Assault>(), nullptr);
}

TEST_F(ObjectivesTest, AssaultCountsOnlyEnemyDeathsDuringTheFight) {
  struct Case {
    const char* name;
    bool local;
    bool preGame, gameOver, inBattle;
  };
  const Case cases[] = {
      {"a local hero", true, false, false, true},
      {"during the pre-game", false, true, false, true},
      {"after the battle ended", false, false, true, true},
      {"outside a battle", false, false, false, false},
  };
  totalEnemies = 1;
  auto* assault = Attach<Battle_Assault>(NodeBattleID::Assault);
  // Only the assault listens here: the default defeat has its own sound for local deaths.
  engine::Destroy(runManager->GetComponent<Defeat_Default>());
  app->Step(kDt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    preGame = c.preGame;
    gameOver = c.gameOver;
    inBattle = c.inBattle;
    size_t before = messages.size() + objectives.size();
    Kill(c.local ? locals[0] : enemies[0]);
    EXPECT_EQ(assault->KilledCount(), 0);
    EXPECT_EQ(DeathSounds(), 0);
    EXPECT_EQ(messages.size() + objectives.size(), before);
  }
  EXPECT_TRUE(completions.empty());
}

TEST_F(ObjectivesTest, AnElusiveEnemyIsHeardButNotCounted) {
  auto* assault = Attach<Battle_Assault>(NodeBattleID::Assault);
  enemies[0]->IsEllusive = true;
  size_t bars = objectives.size();
  Kill(enemies[0]);
  EXPECT_EQ(DeathSounds(), 1);
  EXPECT_EQ(assault->KilledCount(), 0);
  EXPECT_EQ(objectives.size(), bars + 1) << "the bar is refreshed all the same";
  EXPECT_EQ(messages.back(), "0/3 slain");
  EXPECT_TRUE(completions.empty());
}

TEST_F(ObjectivesTest, AHeroBattleIsWonByTheMiddleEnemyWhateverTheCount) {
  nodeType = GauntletNodeType::HeroBattle;
  Attach<Battle_Assault>(NodeBattleID::Assault);
  Kill(enemies[0]);
  Kill(enemies[2]);
  EXPECT_TRUE(completions.empty());
  Kill(enemies[1]);
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
}

TEST_F(ObjectivesTest, AHeroBattleWonAtOnceByTheMiddleEnemyFirst) {
  nodeType = GauntletNodeType::HeroBattle;
  Attach<Battle_Assault>(NodeBattleID::Assault);
  Kill(enemies[1]);
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
}

TEST_F(ObjectivesTest, AFailureWhileDecidingAKillIsLoggedAndWinsNothing) {
  nodeType = GauntletNodeType::HeroBattle;
  bool broken = true;
  ObjectiveLinks::MiddleHero = [&](Player*) -> HeroVisual* {
    if (broken) throw std::runtime_error("line-up is gone");
    return enemies[1];
  };
  auto* assault = Attach<Battle_Assault>(NodeBattleID::Assault);
  Kill(enemies[1]);
  EXPECT_TRUE(completions.empty()) << "a failure is no victory";
  EXPECT_GE(Logged(engine::LogType::Error, "line-up is gone"), 1);
  ASSERT_EQ(runManager->GetComponent<Battle_Assault>(), assault) << "the objective stays to be met";

  broken = false;
  enemies[1]->SetState(HeroState::Alive);  // revived
  Kill(enemies[1]);
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
}

TEST_F(ObjectivesTest, AShrineBattleShowsTheShrineTitle) {
  shrine = true;
  Attach<Battle_Assault>(NodeBattleID::Assault);
  EXPECT_EQ(titles, std::vector<std::string>{"BattleInfo_Shrine_Title"});
}

// ---------------------------------------------------------------- breach

TEST_F(ObjectivesTest, TheShardHasTheSquadsHealthDividedByTheThreatDivider) {
  struct Case {
    float base, max, threat, multiplier;
    int shard;
  };
  const Case cases[] = {
      {2, 4, 0.5f, 1.5f, 150},   // 300 / 3 = 100, x 1.5
      {2, 4, 3.0f, 1.5f, 112},   // threat clamped to 1: 300 / 4 = 75, x 1.5 = 112.5, halves to even
      {2, 4, -1.0f, 1.0f, 150},  // threat clamped to 0
      {5, 5, 0.0f, 1.0f, 60},
      {0, 0, 0.5f, 1.0f, 300},   // no usable divider: the total stands, with an error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shard);
    auto eco = EconomyAsset::Get();
    ASSERT_NE(eco, nullptr);
    eco->BaseBreachShardHealthDivider = c.base;
    eco->MaxBreachShardHealthDivider = c.max;
    eco->BreachHealthMultipier = c.multiplier;
    threat = c.threat;
    auto* breach = Attach<Battle_Breach>(NodeBattleID::Breach);
    ASSERT_NE(breach, nullptr);
    EXPECT_EQ(breach->MaxShardHealth(), c.shard);
    EXPECT_EQ(breach->CurrentShardHealth(), c.shard);
    EXPECT_EQ(objectives.back(), std::make_tuple(std::string("BattleInfo_Breach_Progress"), c.shard, c.shard));
    RemoveBattleObjective(runManager);
    app->Step(kDt);
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "breach shard divider"), 1);
}

TEST_F(ObjectivesTest, BreachDamageBreaksTheShardOnceAndTheCompletionEndsTheObjective) {
  auto* breach = Attach<Battle_Breach>(NodeBattleID::Breach);  // content economy: 300 / 2 x 1
  ASSERT_EQ(breach->MaxShardHealth(), 150);
  EXPECT_TRUE(noElusives);
  EXPECT_EQ(battleInfo, std::make_pair(NodeBattleID::Breach, 0));
  for (HeroVisual* e : enemies) EXPECT_TRUE(e->CanRevive());

  ShardHit(local, 90);  // a hit on the local side is no shard hit
  EXPECT_EQ(breach->CurrentShardHealth(), 150);
  ShardHit(enemy, 100);
  EXPECT_EQ(breach->CurrentShardHealth(), 50);
  EXPECT_EQ(objectives.back(), std::make_tuple(std::string("BattleInfo_Breach_Progress"), 50, 150));
  for (HeroVisual* e : enemies) EXPECT_EQ(breachBars[e], std::make_pair(50, 150));
  EXPECT_TRUE(completions.empty());

  ShardHit(enemy, 80);
  EXPECT_EQ(breach->CurrentShardHealth(), -30);
  for (HeroVisual* e : enemies) EXPECT_EQ(breachBars[e], std::make_pair(0, 150)) << "the bars stop at 0";
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  ShardHit(enemy, 10);
  EXPECT_EQ(completions.size(), 1u) << "a broken shard wins once";

  BattleCompleted(BattleCompleteReason::Victory);
  EXPECT_EQ(explosions, 3);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
  EXPECT_FALSE(noElusives) << "enemies may turn elusive again";
  for (HeroVisual* e : enemies) EXPECT_FALSE(e->CanRevive());
}

TEST_F(ObjectivesTest, ABreachEnemysDeathShowsItsBreachBar) {
  Attach<Battle_Breach>(NodeBattleID::Breach);
  MatchStart();
  EXPECT_EQ(messages.back(), "BattleInfo_Breach_Start_Msg");
  ShardHit(enemy, 20);
  Kill(enemies[2]);
  EXPECT_EQ(messages.back(), "BattleInfo_Breach_Hero_Died");
  EXPECT_TRUE(breachInfo[enemies[2]]);
  EXPECT_EQ(breachBars[enemies[2]], std::make_pair(130, 150));
  Kill(locals[0]);
  EXPECT_FALSE(breachInfo.count(locals[0]));
  // The local side's turn restores the battle title.
  titles.clear();
  TurnStart(enemy);
  EXPECT_TRUE(titles.empty());
  TurnStart(local);
  EXPECT_EQ(titles, std::vector<std::string>{"BattleInfo_Breach_Title"});
  EXPECT_TRUE(completions.empty());
}

TEST_F(ObjectivesTest, TheShardExplosionKillsTheEnemiesAndEndsTheBattleAsTheirRetreat) {
  auto* breach = Attach<Battle_Breach>(NodeBattleID::Breach);
  breach->ExplodeShard();
  EXPECT_TRUE(breach->EndingBattleExplosion());
  EXPECT_EQ(messages.back(), Battle_Breach::EXPLOSION_MESSAGE);
  EXPECT_FLOAT_EQ(messageSeconds.back(), 3.0f);
  app->RunUntil([] { return false; }, 0.9f, kDt);
  EXPECT_EQ(explosions, 0);
  app->RunUntil([this] { return explosions > 0; }, 0.3f, kDt);
  EXPECT_EQ(explosions, 3);
  // Deaths during the explosion show nothing of their own.
  size_t shown = messages.size();
  Kill(enemies[0]);
  EXPECT_EQ(messages.size(), shown);
  EXPECT_TRUE(completions.empty());
  app->RunUntil([this] { return !completions.empty(); }, 0.7f, kDt);
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Enemy_RunAway});
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
}

// ---------------------------------------------------------------- defense

TEST_F(ObjectivesTest, DefenseIsWonAtTheStartOfTheFifthLocalTurn) {
  auto* defense = Attach<Battle_Defense>(NodeBattleID::Defense);
  ASSERT_NE(defense, nullptr);
  EXPECT_EQ(battleInfo, std::make_pair(NodeBattleID::Defense, 4));
  EXPECT_EQ(objectives.back(), std::make_tuple(std::string("BattleInfo_Defense_Rounds"), 0, 4));
  for (HeroVisual* e : enemies) {
    EXPECT_TRUE(e->CanRevive());
    EXPECT_EQ(e->RespawnTurnCount(), 1);
    EXPECT_EQ(e->RespawnTurnMax(), 1);
  }
  MatchStart();
  EXPECT_EQ(messages.back(), "Hold 4 rounds");

  for (int round = 0; round < 4; ++round) {
    TurnStart(enemy);  // the enemy's turns do not count
    TurnStart(local);
    EXPECT_EQ(messages.back(), "Round " + std::to_string(round) + "/4");
    EXPECT_EQ(objectives.back(), std::make_tuple(std::string("BattleInfo_Defense_Rounds"), round, 4));
    EXPECT_TRUE(completions.empty()) << "round " << round;
  }
  TurnStart(enemy);
  EXPECT_TRUE(completions.empty()) << "not at the end of the fourth round";
  TurnStart(local);
  EXPECT_EQ(messages.back(), "Round 4/4");
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  TurnStart(local);
  EXPECT_EQ(completions.size(), 1u);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Defense>(), nullptr);
  for (HeroVisual* e : enemies) EXPECT_FALSE(e->CanRevive());
}

// ---------------------------------------------------------------- default defeat

TEST_F(ObjectivesTest, TheDefaultDefeatEndsTheBattleWhenTheWholeSquadIsDown) {
  AttachBattleObjective(runManager, NodeBattleID::Defense);
  app->Step(kDt);
  Kill(enemies[0]);
  Kill(enemies[1]);
  Kill(enemies[2]);
  EXPECT_EQ(DeathSounds(), 0) << "enemy deaths are not the default defeat's to hear";
  Kill(locals[0]);
  EXPECT_EQ(DeathSounds(), 1) << "each local death during the fight plays the death sound";
  Kill(locals[2]);
  EXPECT_TRUE(completions.empty()) << "one hero still stands";

  preGame = true;
  Kill(locals[1]);
  EXPECT_TRUE(completions.empty()) << "nothing is lost during the pre-game";
  EXPECT_EQ(DeathSounds(), 2) << "not even the sound plays in the pre-game";
  preGame = false;
  Kill(locals[1]);
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
  // Declared once: gone at once, so another death in the same frame completes nothing more.
  inBattle = true;
  Kill(locals[1]);
  EXPECT_EQ(completions.size(), 1u);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Defeat_Default>(), nullptr);
}

TEST_F(ObjectivesTest, TheDefaultDefeatCountsHealthNotTheLifeState) {
  // A hero knocked out but revived to health in the same frame still stands; a hero left at 0
  // health counts as down even before its knock-out has marked it dead.
  AttachBattleObjective(runManager, NodeBattleID::Defense);
  app->Step(kDt);
  locals[1]->SetHealth(0);
  locals[2]->SetHealth(1);
  Kill(locals[0]);
  EXPECT_TRUE(completions.empty()) << "the third hero has 1 health";
  locals[2]->SetHealth(0);
  Kill(locals[0]);
  EXPECT_EQ(completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
}

TEST_F(ObjectivesTest, TheDefaultDefeatLeavesWhenTheBattleEnds) {
  AttachBattleObjective(runManager, NodeBattleID::Assault);
  app->Step(kDt);
  EventBattleEnded ended(nullptr);
  EventBattleEnded::Trigger(nullptr, ended);
  for (HeroVisual* h : locals) Kill(h);
  EXPECT_TRUE(completions.empty()) << "its handlers are off at once";
  EXPECT_EQ(DeathSounds(), 0);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Defeat_Default>(), nullptr);
  // The next battle gets its own.
  AttachBattleObjective(runManager, NodeBattleID::Assault);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponents<Defeat_Default>().size(), 1u);
}

}  // namespace
