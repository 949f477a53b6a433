// The battle objectives: each ends its battle when met, and not a moment earlier; the default
// defeat ends it when the whole squad is down. The objectives play in a real battle scene (its
// sides, heroes, flags and breach bars); the run they report to is a recorder behind the run's
// boundary.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/battle_objectives_events.h"
#include "battle/battle_run_hooks.h"
#include "battle/battle_scene.h"
#include "battle/game_manager.h"
#include "battle/game_mode.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "spells/game_fx_manager.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

// Plays each battle objective in a three-lane scene by sending it the events of a fight by hand,
// then reads what it reported. SetUp builds the scene and installs a recorder as the run; Attach
// adds the objective beside the default defeat and steps one frame so that it can start. Kill,
// MatchStart, TurnStart and ShardHit trigger event records, whose handlers answer within the call,
// so results are checked at once. Removal of a component is checked only after another Step. The
// fight flags on the game manager are shared state: the recorder clears InBattle on completion,
// and tests put it back when a later event must still count as part of the fight.
constexpr float kDt = 0.05f;
constexpr const char* kExplosionTag = "BreachExplosion";

// The run an objective reports to: its current battle as the test sets it, and a record of what
// the objectives tell the run, its menu bar and its centre message.
struct RecordingRun : NullBattleRunHooks {
  // May stay null: BattleComplete then only records the reason. SetUp points it at the scene's
  // manager so that a completion also closes the fight.
  GameManager* gm = nullptr;
  int totalEnemies = 3;
  GauntletNodeType nodeType = GauntletNodeType::Monster;
  // With this default, attaching without an explicit type adds only the default defeat; a test
  // sets a real type to have the node choose an objective.
  NodeBattleID nodeBattleType = NodeBattleID::Last_Not_A_Battle_Type;
  bool shrine = false;
  float threat = 0;
  // Makes ShowCenterMessage throw before it records anything, so a failed message leaves no trace
  // in messages or messageSeconds.
  bool failCentreMessage = false;

  std::vector<BattleCompleteReason> completions;
  // Starts with -1 rounds, a value no objective here reports, so a missing SetBattleInfo call
  // cannot pass for the 0 rounds of an assault or a breach.
  std::pair<NodeBattleID, int> battleInfo{NodeBattleID::Last_Not_A_Battle_Type, -1};
  bool noElusives = false;
  std::vector<std::tuple<std::string, int, int>> objectives;
  std::vector<std::string> titles;
  std::vector<NodeBattleID> icons;
  std::vector<std::string> messages;
  // Runs parallel to messages: entry i is how long message i was asked to stay.
  std::vector<float> messageSeconds;

  bool RunExists() const override { return true; }
  void BattleComplete(BattleCompleteReason reason) override {
    completions.push_back(reason);
    if (gm) gm->InBattle = false;  // the completion's first step clears InBattle
  }
  std::optional<int> TotalEnemies() const override { return totalEnemies; }
  GauntletNodeType NodeType() const override { return nodeType; }
  NodeBattleID NodeBattleType() const override { return nodeBattleType; }
  void SetBattleInfo(NodeBattleID type, int rounds) override { battleInfo = {type, rounds}; }
  bool ShrineBattle() const override { return shrine; }
  float TurnPercent() const override { return threat; }
  void SetNoElusives(bool on) override { noElusives = on; }
  void UpdateRemainingObjectives(const std::string& t, int n, int m) override { objectives.emplace_back(t, n, m); }
  void UpdateBattleTypeTitle(const std::string& t) override { titles.push_back(t); }
  void UpdateBattleIcon(NodeBattleID t) override { icons.push_back(t); }
  void ShowCenterMessage(bool show, const std::string& main, const std::string& sub, float seconds) override {
    if (failCentreMessage) throw std::runtime_error("the centre message is gone");
    EXPECT_TRUE(show);
    EXPECT_EQ(sub, "");
    messages.push_back(main);
    messageSeconds.push_back(seconds);
  }
};

class ObjectivesTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_objectives");
    RegisterFoundationAssetTypes();
    BattleSceneSetup setup;
    // The totals matter later: the three ghouls at 100 give the 300 health from which the breach
    // tests work out the shard, and index 1 is the middle enemy that decides a hero battle.
    for (int lane = 0; lane < 3; ++lane) {
      auto knight = test_support::SceneHeroAsset("Knight" + std::to_string(lane), HeroType::Hero);
      knight->MaxHealth = 60;
      auto ghoul = test_support::SceneHeroAsset("Ghoul" + std::to_string(lane), HeroType::Monster);
      ghoul->MaxHealth = 100;
      setup.localHeroes.push_back(knight);
      setup.enemyHeroes.push_back(ghoul);
    }
    scene = BuildBattleScene(setup);
    app->Step(kDt);
    // The battle holds where the test puts it: the mode's countdown does not run on.
    scene.singleplayer->StopAllCoroutines();
    // These two flags open the fight. Deaths in the pre-game or outside a battle are ignored, so
    // without them no kill in the tests would be counted.
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    local = scene.local.player;
    enemy = scene.enemy.player;
    for (HeroVisual* h : scene.local.hero) locals.push_back(h);
    for (HeroVisual* h : scene.enemy.hero) enemies.push_back(h);
    // Current health is set outright to the same figures as the assets' maximum, so every test
    // starts from full and known values.
    for (HeroVisual* h : locals) HeroVisual::Testing_SetHealth(h, 60);
    for (HeroVisual* h : enemies) {
      HeroVisual::Testing_SetHealth(h, 100);
      // The enemy's breach bar: the bar, its fill and its number.
      h->view.BreachBar = engine::GameObject::Create("BreachBar", h->transform());
      // Starts hidden, so a bar seen active later was shown by the objective. Local heroes get no
      // bar at all, which lets a test check that their pointer is still null.
      h->view.BreachBar->SetActive(false);
      h->view.BreachHealthBar = h->view.BreachBar->AddComponent<engine::Image>();
      h->view.BreachHealthText =
          engine::GameObject::Create("BreachText", h->view.BreachBar->transform())->AddComponent<engine::Text>();
    }
    // The visual effects manager places the breach explosions.
    engine::Templates::Register(GameFXManager::ROOT + std::string("Monster FX/FX_Imp_ShardBattleExplosion"), [] {
      engine::GameObject* go = engine::GameObject::Create("Explosion");
      go->tag = kExplosionTag;
      return go;
    });
    engine::GameObject::Create("GameFX")->AddComponent<GameFXManager>();
    // Only the texts whose wording or placeholders a test checks are listed. Any other key comes
    // back unchanged, which is why expectations such as "BattleInfo_Breach_Title" are raw keys.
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
    run = std::make_shared<RecordingRun>();
    run->gm = gm();
    // The fixture keeps its own shared pointer to the recorder, so a test can change its answers
    // and read its records while the objectives reach it through the hooks.
    BattleRunHooks::Install(run);
    runManager = engine::GameObject::Create("RunManager");
  }

  void TearDown() override {
    // The root is null if SetUp stopped before the scene was built. It is destroyed immediately,
    // while the app is still open, because no further frame will run to carry out a deferred
    // destroy.
    if (scene.root) engine::DestroyImmediate(scene.root);
    // The shard test writes its own dividers into the asset that EconomyAsset::Get returns, while
    // the next breach test counts on the content values.
    EconomyAsset::Forget();
    CloseApp();
  }

  GameManager* gm() const { return scene.manager; }

  template <class T>
  T* Attach(NodeBattleID type) {
    AttachBattleObjective(runManager, type);
    app->Step(kDt);  // the first update
    return runManager->GetComponent<T>();
  }

  // Health goes to 0 before the event is sent because the default defeat looks at the health of
  // the whole squad when it hears of a death. Nothing checks whether the hero is already dead, so
  // a second call for the same hero sends the event again; several tests use this to offer an
  // objective a repeated death.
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
  // The side is the one that takes the hit. The two heroes and the other details are fixed, since
  // the tests vary only the side and the damage.
  void ShardHit(Player* side, int damage) {
    EventBreachDamage::Trigger(nullptr, side, locals[0], enemies[0], DamageSource::Direct, ComboType::None, false,
                               damage);
  }
  // Hero-death sounds started and not yet over.
  static int DeathSounds() {
    int n = 0;
    // The comparison adds 1 for each matching voice. As a voice that has ended no longer counts,
    // callers read the number before stepping further frames.
    for (const engine::AudioVoice& v : engine::Audio::Voices()) n += v.path == "event:/SFX/ui/combat/ui_heroDeath";
    return n;
  }
  // The recorder's BattleComplete does not raise this event, so a test that needs an objective's
  // reaction to the finished battle has to send it itself.
  void BattleCompleted(BattleCompleteReason reason) {
    EventGauntletBattleCompleted record(reason, nullptr);
    EventGauntletBattleCompleted::Trigger(nullptr, record);
  }
  // The hero's breach bar as shown: its number and its fill; none while the bar was never set.
  static std::pair<std::string, float> BreachBar(const HeroVisual* h) {
    // Reads both parts without a null check, so it is for enemies only; the local heroes have
    // neither text nor fill image.
    return {h->view.BreachHealthText->text(), h->view.BreachHealthBar->fillAmount()};
  }
  static bool BreachInfoShown(const HeroVisual* h) { return h->view.BreachBar && h->view.BreachBar->activeSelf(); }
  static int Explosions() { return static_cast<int>(engine::GameObject::FindGameObjectsWithTag(kExplosionTag).size()); }

  BattleScene scene;
  Player* local = nullptr;
  Player* enemy = nullptr;
  std::vector<HeroVisual*> locals, enemies;
  std::map<std::string, std::string> texts;
  engine::GameObject* runManager = nullptr;
  std::shared_ptr<RecordingRun> run;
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
  // All cases share one run manager, so the defeat left by the first case is still there when the
  // next one attaches. A count of 1 each time shows that attaching does not add a second.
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
    // The step lets the removal take effect before the components are looked up, and leaves the
    // next case a clean start.
    app->Step(kDt);
    EXPECT_EQ(runManager->GetComponent<Battle_Assault>(), nullptr);
    EXPECT_EQ(runManager->GetComponent<Battle_Defense>(), nullptr);
    EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
    EXPECT_EQ(runManager->GetComponents<Defeat_Default>().size(), 1u);
  }
  EXPECT_TRUE(run->completions.empty());

  // The current node's battle type chooses; without a node there is only the defeat.
  AttachBattleObjective(runManager);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Assault>(), nullptr);
  EXPECT_EQ(runManager->GetComponent<Battle_Defense>(), nullptr);
  EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
  EXPECT_EQ(runManager->GetComponents<Defeat_Default>().size(), 1u);
  run->nodeBattleType = NodeBattleID::Breach;
  AttachBattleObjective(runManager);
  app->Step(kDt);
  EXPECT_NE(runManager->GetComponent<Battle_Breach>(), nullptr);
}

// ---------------------------------------------------------------- assault

TEST_F(ObjectivesTest, AssaultIsWonByTheLastKillAndNotBefore) {
  // Revival is switched on first so that finding it off after attaching is the objective's doing
  // and not the heroes' initial state.
  for (HeroVisual* e : enemies) e->SetCanRevive(true);
  auto* assault = Attach<Battle_Assault>(NodeBattleID::Assault);
  ASSERT_NE(assault, nullptr);
  EXPECT_EQ(run->battleInfo, std::make_pair(NodeBattleID::Assault, 0));
  EXPECT_EQ(run->titles, std::vector<std::string>{"BattleInfo_Assault_Title"});
  EXPECT_EQ(run->icons, std::vector<NodeBattleID>{NodeBattleID::Assault});
  // The label is the localized battle type name with a colon added, followed by the kills so far
  // and the enemies to kill.
  EXPECT_EQ(run->objectives.back(), std::make_tuple(std::string("Assault:"), 0, 3));
  for (HeroVisual* e : enemies) EXPECT_FALSE(e->CanRevive()) << "slain enemies stay down";

  MatchStart();
  EXPECT_EQ(run->messages.back(), "Kill 3");
  EXPECT_FLOAT_EQ(run->messageSeconds.back(), 1.5f);

  // The middle enemy is kept for last, so the two earlier kills also show that the other two
  // enemies do not win by themselves.
  Kill(enemies[0]);
  EXPECT_EQ(run->messages.back(), "1/3 slain");
  Kill(enemies[2]);
  EXPECT_EQ(run->messages.back(), "2/3 slain");
  EXPECT_EQ(run->objectives.back(), std::make_tuple(std::string("Assault:"), 2, 3));
  EXPECT_TRUE(run->completions.empty());

  Kill(enemies[1]);
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  EXPECT_EQ(run->messages.back(), "3/3 slain");
  // Gone at once: a further death in the same frame completes nothing more.
  gm()->InBattle = true;
  // The recorder cleared InBattle at the victory, and a death outside a battle is ignored anyway.
  // Only with the flag back on does the unchanged count show that the objective has stopped
  // listening.
  Kill(enemies[1]);
  EXPECT_EQ(run->completions.size(), 1u);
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
  // With a single enemy to kill, any death wrongly counted below would complete the battle at once
  // and show up in completions.
  run->totalEnemies = 1;
  auto* assault = Attach<Battle_Assault>(NodeBattleID::Assault);
  // Only the assault listens here: the default defeat has its own sound for local deaths.
  engine::Destroy(runManager->GetComponent<Defeat_Default>());
  app->Step(kDt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets all three flags anew, so nothing carries over from the case before. In each
    // row just one condition departs from a counted kill: the side, the pre-game, the game over
    // flag or InBattle.
    gm()->IsPreGame = c.preGame;
    gm()->SetGameOver(c.gameOver);
    gm()->InBattle = c.inBattle;
    // The two sizes are summed because neither list ever shrinks here: an unchanged sum means that
    // neither a message nor a progress update was added.
    size_t before = run->messages.size() + run->objectives.size();
    Kill(c.local ? locals[0] : enemies[0]);
    EXPECT_EQ(assault->KilledCount(), 0);
    EXPECT_EQ(DeathSounds(), 0);
    EXPECT_EQ(run->messages.size() + run->objectives.size(), before);
  }
  EXPECT_TRUE(run->completions.empty());
}

TEST_F(ObjectivesTest, AnElusiveEnemyIsHeardButNotCounted) {
  auto* assault = Attach<Battle_Assault>(NodeBattleID::Assault);
  enemies[0]->IsEllusive = true;
  size_t bars = run->objectives.size();
  // The death passes the fight checks, so the sound, the progress bar and the message all follow;
  // only the increment is left out. The message therefore reads 0 of 3.
  Kill(enemies[0]);
  EXPECT_EQ(DeathSounds(), 1);
  EXPECT_EQ(assault->KilledCount(), 0);
  EXPECT_EQ(run->objectives.size(), bars + 1) << "the bar is refreshed all the same";
  EXPECT_EQ(run->messages.back(), "0/3 slain");
  EXPECT_TRUE(run->completions.empty());
}

TEST_F(ObjectivesTest, AHeroBattleIsWonByTheMiddleEnemyWhateverTheCount) {
  run->nodeType = GauntletNodeType::HeroBattle;
  Attach<Battle_Assault>(NodeBattleID::Assault);
  // Both outer enemies are down with 2 of 3 counted, and the battle goes on. The last kill would
  // also complete a plain assault at 3 of 3, so the next test kills the middle enemy first to tell
  // the two rules apart.
  Kill(enemies[0]);
  Kill(enemies[2]);
  EXPECT_TRUE(run->completions.empty());
  Kill(enemies[1]);
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
}

TEST_F(ObjectivesTest, AHeroBattleWonAtOnceByTheMiddleEnemyFirst) {
  run->nodeType = GauntletNodeType::HeroBattle;
  Attach<Battle_Assault>(NodeBattleID::Assault);
  // Only 1 of 3 enemies has fallen here, so the victory can come only from the middle enemy's
  // rule.
  Kill(enemies[1]);
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
}

TEST_F(ObjectivesTest, AFailureWhileCountingAKillIsLoggedAndTheObjectiveStaysToBeMet) {
  auto* assault = Attach<Battle_Assault>(NodeBattleID::Assault);
  run->failCentreMessage = true;
  // The exception from the recorder does not leave Kill: it ends up in the error log. The count
  // has already gone up to 1 by then, so the kill is not lost with its message.
  Kill(enemies[0]);
  EXPECT_GE(Logged(engine::LogType::Error, "the centre message is gone"), 1);
  EXPECT_EQ(assault->KilledCount(), 1) << "the kill still counts";
  ASSERT_EQ(runManager->GetComponent<Battle_Assault>(), assault) << "the objective stays to be met";

  run->failCentreMessage = false;
  // These two kills bring the count to 2 and then 3. The victory at the third shows that the kill
  // during the failure was kept and that the handler still listens.
  Kill(enemies[1]);
  EXPECT_TRUE(run->completions.empty());
  Kill(enemies[2]);
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
}

TEST_F(ObjectivesTest, AShrineBattleShowsTheShrineTitle) {
  run->shrine = true;
  Attach<Battle_Assault>(NodeBattleID::Assault);
  EXPECT_EQ(run->titles, std::vector<std::string>{"BattleInfo_Shrine_Title"});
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
      {5, 5, 0.0f, 1.0f, 60},   {0, 0, 0.5f, 1.0f, 300},  // no usable divider: the total stands, with an error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shard);
    auto eco = EconomyAsset::Get();
    ASSERT_NE(eco, nullptr);
    // The values and the threat must be in place before Attach, since the shard's health is
    // already settled when it returns.
    eco->BaseBreachShardHealthDivider = c.base;
    eco->MaxBreachShardHealthDivider = c.max;
    eco->BreachHealthMultipier = c.multiplier;
    run->threat = c.threat;
    auto* breach = Attach<Battle_Breach>(NodeBattleID::Breach);
    ASSERT_NE(breach, nullptr);
    EXPECT_EQ(breach->MaxShardHealth(), c.shard);
    EXPECT_EQ(breach->CurrentShardHealth(), c.shard);
    EXPECT_EQ(run->objectives.back(), std::make_tuple(std::string("BattleInfo_Breach_Progress"), c.shard, c.shard));
    // The old objective has to be gone before the next case, or the lookup could return the shard
    // worked out from the previous values.
    RemoveBattleObjective(runManager);
    app->Step(kDt);
  }
  // Just one error across five cases: only the zero divider of the last row is reported, and
  // clamping an out-of-range threat is not.
  EXPECT_EQ(Logged(engine::LogType::Error, "breach shard divider"), 1);
}

TEST_F(ObjectivesTest, BreachDamageBreaksTheShardOnceAndTheCompletionEndsTheObjective) {
  auto* breach = Attach<Battle_Breach>(NodeBattleID::Breach);  // content economy: 300 / 2 x 1
  ASSERT_EQ(breach->MaxShardHealth(), 150);
  EXPECT_TRUE(run->noElusives);
  EXPECT_EQ(run->battleInfo, std::make_pair(NodeBattleID::Breach, 0));
  for (HeroVisual* e : enemies) EXPECT_TRUE(e->CanRevive());

  ShardHit(local, 90);  // a hit on the local side is no shard hit
  EXPECT_EQ(breach->CurrentShardHealth(), 150);
  // 150 - 100 leaves 50. One shard is shared by the whole enemy side, so all three bars show the
  // same number and the same fill of 50 / 150.
  ShardHit(enemy, 100);
  EXPECT_EQ(breach->CurrentShardHealth(), 50);
  EXPECT_EQ(run->objectives.back(), std::make_tuple(std::string("BattleInfo_Breach_Progress"), 50, 150));
  for (HeroVisual* e : enemies) EXPECT_EQ(BreachBar(e), std::make_pair(std::string("50"), 50.0f / 150));
  EXPECT_TRUE(run->completions.empty());

  // 50 - 80 gives -30. The objective keeps the overshoot in its own count, while the bars are
  // limited to 0 in both number and fill.
  ShardHit(enemy, 80);
  EXPECT_EQ(breach->CurrentShardHealth(), -30);
  for (HeroVisual* e : enemies) EXPECT_EQ(BreachBar(e), std::make_pair(std::string("0"), 0.0f)) << "the bars stop at 0";
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  ShardHit(enemy, 10);
  EXPECT_EQ(run->completions.size(), 1u) << "a broken shard wins once";

  // Breaking the shard only reports the victory. The explosions, one for each enemy, and the end
  // of the objective follow from this event, which the test sends in the run's place.
  BattleCompleted(BattleCompleteReason::Victory);
  EXPECT_EQ(Explosions(), 3);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
  // The ban on elusive enemies and the permission to revive hold only as long as the breach does;
  // both are undone when it leaves, so they do not reach the next battle.
  EXPECT_FALSE(run->noElusives) << "enemies may turn elusive again";
  for (HeroVisual* e : enemies) EXPECT_FALSE(e->CanRevive());
}

TEST_F(ObjectivesTest, ABreachEnemysDeathShowsItsBreachBar) {
  Attach<Battle_Breach>(NodeBattleID::Breach);
  MatchStart();
  EXPECT_EQ(run->messages.back(), "BattleInfo_Breach_Start_Msg");
  // Brings the shard to 130, so the bar shown at the death below must carry the current value and
  // not the full 150.
  ShardHit(enemy, 20);
  Kill(enemies[2]);
  EXPECT_EQ(run->messages.back(), "BattleInfo_Breach_Hero_Died");
  EXPECT_TRUE(BreachInfoShown(enemies[2]));
  EXPECT_FALSE(BreachInfoShown(enemies[0]));
  EXPECT_EQ(BreachBar(enemies[2]), std::make_pair(std::string("130"), 130.0f / 150));
  Kill(locals[0]);
  EXPECT_EQ(locals[0]->view.BreachBar, nullptr) << "a local death shows no breach bar";
  // The local side's turn restores the battle title.
  run->titles.clear();
  TurnStart(enemy);
  EXPECT_TRUE(run->titles.empty());
  // Titles were cleared beforehand and the enemy's turn added none, so the single entry comes from
  // the local turn alone.
  TurnStart(local);
  EXPECT_EQ(run->titles, std::vector<std::string>{"BattleInfo_Breach_Title"});
  EXPECT_TRUE(run->completions.empty());
}

TEST_F(ObjectivesTest, TheShardExplosionKillsTheEnemiesAndEndsTheBattleAsTheirRetreat) {
  auto* breach = Attach<Battle_Breach>(NodeBattleID::Breach);
  breach->ExplodeShard();
  EXPECT_TRUE(breach->EndingBattleExplosion());
  EXPECT_EQ(run->messages.back(), Battle_Breach::EXPLOSION_MESSAGE);
  EXPECT_FLOAT_EQ(run->messageSeconds.back(), 3.0f);
  // The condition is never true, so this simply lets 0.9 seconds pass. Together with the next wait
  // it places the explosions between about 0.9 and 1.2 seconds after the call.
  app->RunUntil([] { return false; }, 0.9f, kDt);
  EXPECT_EQ(Explosions(), 0);
  app->RunUntil([] { return Explosions() > 0; }, 0.3f, kDt);
  EXPECT_EQ(Explosions(), 3);
  // Deaths during the explosion show nothing of their own.
  size_t shown = run->messages.size();
  // While the shard explodes, a death does not bring up the usual breach message, so the explosion
  // message stays the last one. The death does not end the battle either; the explosion's own
  // timing does.
  Kill(enemies[0]);
  EXPECT_EQ(run->messages.size(), shown);
  EXPECT_TRUE(run->completions.empty());
  app->RunUntil([this] { return !run->completions.empty(); }, 0.7f, kDt);
  // The reason differs from a shard broken by damage, which reports Victory.
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Enemy_RunAway});
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
}

// ---------------------------------------------------------------- defense

TEST_F(ObjectivesTest, DefenseIsWonAtTheStartOfTheFifthLocalTurn) {
  auto* defense = Attach<Battle_Defense>(NodeBattleID::Defense);
  ASSERT_NE(defense, nullptr);
  EXPECT_EQ(run->battleInfo, std::make_pair(NodeBattleID::Defense, 4));
  EXPECT_EQ(run->objectives.back(), std::make_tuple(std::string("BattleInfo_Defense_Rounds"), 0, 4));
  // Enemies keep coming back in a defense, with both the respawn counter and its maximum at one
  // turn, so killing them does not win it.
  for (HeroVisual* e : enemies) {
    EXPECT_TRUE(e->CanRevive());
    EXPECT_EQ(e->RespawnTurnCount(), 1);
    EXPECT_EQ(e->RespawnTurnMax(), 1);
  }
  MatchStart();
  EXPECT_EQ(run->messages.back(), "Hold 4 rounds");

  // The first local turn opens the fight and completes nothing, so it shows round 0 of 4. The
  // turns in this loop show 0, 1, 2 and 3, and only the fifth local turn, after it, reaches 4 of
  // 4.
  for (int round = 0; round < 4; ++round) {
    TurnStart(enemy);  // the enemy's turns do not count
    TurnStart(local);
    EXPECT_EQ(run->messages.back(), "Round " + std::to_string(round) + "/4");
    EXPECT_EQ(run->objectives.back(), std::make_tuple(std::string("BattleInfo_Defense_Rounds"), round, 4));
    EXPECT_TRUE(run->completions.empty()) << "round " << round;
  }
  TurnStart(enemy);
  EXPECT_TRUE(run->completions.empty()) << "not at the end of the fourth round";
  TurnStart(local);
  EXPECT_EQ(run->messages.back(), "Round 4/4");
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  TurnStart(local);
  EXPECT_EQ(run->completions.size(), 1u);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Battle_Defense>(), nullptr);
  for (HeroVisual* e : enemies) EXPECT_FALSE(e->CanRevive());
}

// ---------------------------------------------------------------- default defeat

TEST_F(ObjectivesTest, TheDefaultDefeatEndsTheBattleWhenTheWholeSquadIsDown) {
  // A defense is used because it plays no sound for enemy deaths, unlike an assault. Each sound
  // counted below therefore belongs to the default defeat.
  AttachBattleObjective(runManager, NodeBattleID::Defense);
  app->Step(kDt);
  Kill(enemies[0]);
  Kill(enemies[1]);
  Kill(enemies[2]);
  EXPECT_EQ(DeathSounds(), 0) << "enemy deaths are not the default defeat's to hear";
  Kill(locals[0]);
  EXPECT_EQ(DeathSounds(), 1) << "each local death during the fight plays the death sound";
  Kill(locals[2]);
  EXPECT_TRUE(run->completions.empty()) << "one hero still stands";

  gm()->IsPreGame = true;
  // All three heroes are now at 0 health, yet the event is ignored and not remembered. The defeat
  // comes only when another death is heard after the pre-game flag is off.
  Kill(locals[1]);
  EXPECT_TRUE(run->completions.empty()) << "nothing is lost during the pre-game";
  EXPECT_EQ(DeathSounds(), 2) << "not even the sound plays in the pre-game";
  gm()->IsPreGame = false;
  Kill(locals[1]);
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
  // Declared once: gone at once, so another death in the same frame completes nothing more.
  gm()->InBattle = true;
  // As InBattle is on again and the squad is still down, this death would bring a second defeat if
  // the handler were still attached.
  Kill(locals[1]);
  EXPECT_EQ(run->completions.size(), 1u);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Defeat_Default>(), nullptr);
}

TEST_F(ObjectivesTest, TheDefaultDefeatCountsHealthNotTheLifeState) {
  // A hero knocked out but revived to health in the same frame still stands; a hero left at 0
  // health counts as down even before its knock-out has marked it dead.
  AttachBattleObjective(runManager, NodeBattleID::Defense);
  app->Step(kDt);
  // Sets health without the dead state or an event, so nothing is checked yet. At the first Kill
  // the squad stands at 0, 0 and 1, which is no defeat; at the second it is 0, 0 and 0, and hero 1
  // counts as down without ever having been marked dead.
  locals[1]->SetHealth(0);
  locals[2]->SetHealth(1);
  Kill(locals[0]);
  EXPECT_TRUE(run->completions.empty()) << "the third hero has 1 health";
  locals[2]->SetHealth(0);
  Kill(locals[0]);
  EXPECT_EQ(run->completions, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
}

TEST_F(ObjectivesTest, TheDefaultDefeatLeavesWhenTheBattleEnds) {
  AttachBattleObjective(runManager, NodeBattleID::Assault);
  app->Step(kDt);
  EventBattleEnded ended(nullptr);
  EventBattleEnded::Trigger(nullptr, ended);
  // InBattle is still true and the whole squad falls, which would otherwise be a defeat with its
  // sounds. The silence shows that the handlers went with the event itself, before the component
  // is removed in the next frame.
  for (HeroVisual* h : locals) Kill(h);
  EXPECT_TRUE(run->completions.empty()) << "its handlers are off at once";
  EXPECT_EQ(DeathSounds(), 0);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponent<Defeat_Default>(), nullptr);
  // The next battle gets its own.
  AttachBattleObjective(runManager, NodeBattleID::Assault);
  app->Step(kDt);
  EXPECT_EQ(runManager->GetComponents<Defeat_Default>().size(), 1u);
}

}  // namespace
