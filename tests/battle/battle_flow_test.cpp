// A whole battle run headless on the virtual clock, with nothing standing in for the battle
// manager, the sides, the heroes, the commands, the statuses, the objectives or the run manager:
// the fixture's squad against its three monsters, built by the scene builder, put in battle with
// an assault objective and the default defeat, and fought through queued hits, a heal, a status
// that ticks on its turn trigger, and a card played from a hand, until the objective ends it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/battle_run_hooks.h"
#include "battle/hand.h"
#include "battle/heroes.h"
#include "battle_scene_support.h"
#include "board/board_slot.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_battle_hooks.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "engine/core/scene.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/banes/bane_battle.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "spells/game_fx_manager.h"
#include "status/base_status_effect.h"
#include "support/one_node_map.h"

namespace {

// A damage-over-time status: each tick of its side's DoT trigger hits its target for a fixed
// amount at once (as the battle's poisons do) and takes one stack; it ends with its last stack.
class TestPoison : public BaseStatusEffect {
 public:
  static constexpr int TICK_DAMAGE = 4;
  EffectID Effect() const override { return EffectID::DOT; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
  void Tick(int reduceDuration) override {
    if (!Ended())
      DealDamageCommand(DamageSource::DOT, ComboType::None, TargetID, CasterID, TICK_DAMAGE, false, nullptr, false,
                        false, false)
          .StartCommandExecution();
    BaseStatusEffect::Tick(reduceDuration);
  }
};

class BattleFlowTest : public battlescene_test::BattleSceneTest {
 protected:
  // The run's own hooks, with each centre message logged as it comes.
  struct MessageLog : RunBattleHooks {
    std::function<void()> onMessage;
    void ShowCenterMessage(bool show, const std::string& main, const std::string& sub, float seconds) override {
      if (onMessage) onMessage();
      RunBattleHooks::ShowCenterMessage(show, main, sub, seconds);
    }
  };
  std::shared_ptr<MessageLog> messageLog;

  void TearDown() override {
    BattleSceneTest::TearDown();
    Command::Clear();
  }

  // Builds the scene (its first frame activates the run manager), attaches the assault objective
  // and the default defeat to the run manager's object and starts the fight.
  void StartBattle(NodeBattleID type = NodeBattleID::Assault) {
    Build();
    ASSERT_NE(scene.gauntlet, nullptr);
    ASSERT_EQ(GameManager_Gauntlet::Instance, scene.gauntlet);
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    gm()->StartAI = true;
    // The test's handlers go first, so each record is logged before the objectives react to it.
    Subscribe();
    AttachBattleObjective(scene.gauntlet->gameObject(), type);
    Step();  // the objective's first update
    if (type == NodeBattleID::Assault) {
      ASSERT_NE(Assault(), nullptr);
    }
    ASSERT_NE(scene.gauntlet->gameObject()->GetComponent<Defeat_Default>(), nullptr);
    errorsBefore = Errors("");
  }

  // Errors logged since the battle started (the fixture content has no language workbook, which
  // is logged when the application starts).
  int NewErrors() const { return Errors("") - errorsBefore; }

  Battle_Assault* Assault() const { return scene.gauntlet->gameObject()->GetComponent<Battle_Assault>(); }
  CommandQueueProcessor* Processor() const { return gm()->gameObject()->GetComponent<CommandQueueProcessor>(); }

  // One frame; `frame` counts them, and every record below is stamped with the frame it came in.
  void Step() {
    ++frame;
    Frame();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // The run manager's completion shows the result (banner, slow motion) before its record; steps
  // until the record has come, at most a few seconds of frames.
  void UntilCompleted() {
    for (int i = 0; i < 600 && completedReasons.empty(); ++i) Step();
  }

  void Subscribe() {
    auto log = [this](std::string what) { events.emplace_back(std::move(what), frame); };
    EventHeroDied::Subcribe(
        EventHeroDied::Handler([log](void*, EventHeroDied& e) { log("died " + e.HeroKilled->gameObject()->name); }));
    EventDeathBlow::Subcribe(
        EventDeathBlow::Handler([log](void*, EventDeathBlow& e) { log("blow " + e.HeroKilled->gameObject()->name); }));
    EventGauntletBattleCompleted::Subcribe(
        EventGauntletBattleCompleted::Handler([this, log](void*, EventGauntletBattleCompleted& e) {
          log("completed");
          completedReasons.push_back(e.Reason);
        }));
    // The objectives' centre messages, with whether the battle was still on when each showed.
    auto hooks = std::make_shared<MessageLog>();
    hooks->onMessage = [this, log] { log(gm()->InBattle ? "message in battle" : "message after the battle"); };
    BattleRunHooks::Install(hooks);
    messageLog = hooks;
    EventCardPlayStart::Subcribe(EventCardPlayStart::Handler([log](void*, EventCardPlayStart&) { log("play start"); }));
    EventCardPlayed::Subcribe(EventCardPlayed::Handler([log](void*, EventCardPlayed&) { log("played"); }));
    EventStatusEffectAdded::Subcribe(
        EventStatusEffectAdded::Handler([log](void*, EventStatusEffectAdded&) { log("status added"); }));
    EventStatusEffectEnded::Subcribe(
        EventStatusEffectEnded::Handler([log](void*, EventStatusEffectEnded&) { log("status ended"); }));
  }

  // The records of one kind (by prefix) with their frames.
  std::vector<std::pair<std::string, int>> Events(const std::string& prefix) const {
    std::vector<std::pair<std::string, int>> out;
    for (auto& e : events)
      if (e.first.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
  std::vector<std::string> Names(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (auto& e : events)
      for (auto& p : prefixes)
        if (e.first.rfind(p, 0) == 0) out.push_back(e.first);
    return out;
  }

  static void QueueHit(HeroVisual* target, HeroVisual* caster, int amount) {
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, target->ID(), caster->ID(), amount,
                                        false, nullptr, false, false, false)
        ->AddToQueue();
  }

  static std::string Name(HeroVisual* h) { return h->gameObject()->name; }

  int frame = 0;
  int errorsBefore = 0;
  std::vector<std::pair<std::string, int>> events;
  std::vector<BattleCompleteReason> completedReasons;
};

TEST_F(BattleFlowTest, TheProcessorLandsOneQueuedHitPerFrameAndAHealAfterThem) {
  StartBattle();
  HeroVisual* caster = scene.local.hero[0];
  std::array<int, 3> before{};
  for (int i = 0; i < 3; ++i) before[i] = scene.enemy.hero[i]->Health();
  std::vector<std::string> damageTexts;
  EventDamage::Subcribe(EventDamage::Handler([&](void*, EventDamage& e) { damageTexts.push_back(e.ToString()); }));
  for (int i = 0; i < 3; ++i) QueueHit(scene.enemy.hero[i], caster, 5);
  ASSERT_EQ(Command::CommandQueue().size(), 3u);

  // Nothing runs outside a frame; then each frame lands the next hit, first queued first.
  for (int landed = 1; landed <= 3; ++landed) {
    Step();
    for (int i = 0; i < 3; ++i) {
      HeroVisual* e = scene.enemy.hero[i];
      if (i < landed) EXPECT_LT(e->Health(), before[i]) << Name(e) << " after frame " << landed;
      else EXPECT_EQ(e->Health(), before[i]) << Name(e) << " after frame " << landed;
    }
    EXPECT_EQ(Command::CommandQueue().size(), static_cast<size_t>(3 - landed));
  }

  // The damage records name both heroes by their assets.
  ASSERT_EQ(damageTexts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::string& text = damageTexts[static_cast<size_t>(i)];
    EXPECT_NE(
        text.find(scene.enemy.hero[i]->heroAsset->name + "(" + std::to_string(scene.enemy.hero[i]->ID()) + ") took"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("damage from Warden(" + std::to_string(caster->ID()) + ")"), std::string::npos) << text;
  }

  // The heal restores what it says, through the formula left out, and never past the maximum.
  HeroVisual* hurt = scene.enemy.hero[1];
  const int hurtHealth = hurt->Health();
  const int lost = before[1] - hurtHealth;
  ASSERT_GT(lost, 1);
  std::make_shared<HealCommand>(HealType::Direct, ComboType::None, hurt->ID(), hurt->ID(), 1, false, nullptr, false)
      ->AddToQueue();
  Step();
  EXPECT_EQ(hurt->Health(), hurtHealth + 1);
  std::make_shared<HealCommand>(HealType::Direct, ComboType::None, hurt->ID(), hurt->ID(), 500, false, nullptr, false)
      ->AddToQueue();
  Step();
  EXPECT_EQ(hurt->Health(), hurt->MaxHealth());
  EXPECT_TRUE(Events("died").empty());
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BattleFlowTest, AStatusLaunchesNextFrameTicksOnItsSidesTriggerAndEndsWithItsLastStack) {
  StartBattle();
  HeroVisual* target = scene.enemy.hero[2];
  HeroVisual* caster = scene.local.hero[1];
  const int full = target->Health();
  auto* poison = BaseStatusEffect::Add<TestPoison>(target->ID(), caster->ID(), 0, 2, 0, false);
  ASSERT_NE(poison, nullptr);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::DOT, target->ID()));
  EXPECT_TRUE(Events("status added").empty()) << "a status launches when its component starts";
  Step();
  EXPECT_EQ(Events("status added").size(), 1u);

  // The other side's trigger leaves it alone; its own side's takes a stack and hits.
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
  EXPECT_EQ(target->Health(), full);
  EXPECT_EQ(poison->Amount(), 2);
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(enemy()));
  EXPECT_EQ(target->Health(), full - TestPoison::TICK_DAMAGE);
  EXPECT_EQ(poison->Amount(), 1);
  EXPECT_FALSE(poison->Ended());
  // Another kind of turn trigger is not this status's.
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(enemy()));
  EXPECT_EQ(poison->Amount(), 1);

  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(enemy()));
  EXPECT_EQ(target->Health(), full - 2 * TestPoison::TICK_DAMAGE);
  EXPECT_TRUE(poison->Ended());
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::DOT, target->ID()));
  EXPECT_EQ(Events("status ended").size(), 1u);
  // Ended, it takes no further part, though its component lives to the end of the frame.
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(enemy()));
  EXPECT_EQ(target->Health(), full - 2 * TestPoison::TICK_DAMAGE);
  Step();
  EXPECT_TRUE(target->gameObject()->GetComponents<TestPoison>().empty());
}

// A status applied with intellect scales its stacks by the caster's intellect; without, or from
// a caster that is no hero, it keeps them.
TEST_F(BattleFlowTest, AStatusAppliedWithIntellectScalesByTheCastersIntellect) {
  StartBattle();
  HeroVisual* caster = scene.local.hero[1];
  ASSERT_NE(caster->Effects(), nullptr);
  ASSERT_EQ(caster->Effects()->IntelligenceFlat(), 0);
  caster->Effects()->SetIntelligencePercent(0.5f);
  struct Case {
    int target;
    bool applyIntellect;
    int casterID;
    int amount;
  } cases[] = {
      {0, true, caster->ID(), 6},
      {1, false, caster->ID(), 4},
      {2, true, GameManager::THE_GAME, 4},
  };
  for (const Case& c : cases) {
    HeroVisual* target = scene.enemy.hero[static_cast<size_t>(c.target)];
    auto* status = BaseStatusEffect::Add<TestPoison>(target->ID(), c.casterID, 0, 4, 0, c.applyIntellect);
    ASSERT_NE(status, nullptr) << Name(target);
    EXPECT_EQ(status->Amount(), c.amount) << Name(target);
  }
}

TEST_F(BattleFlowTest, ACardPlayedFromTheHandLeavesItInTheFrameItsPlayBegins) {
  StartBattle();
  HeroVisual* seer = scene.local.hero[1];
  HeroHand* hand = scene.local.heroHand[1];
  ASSERT_NE(hand, nullptr);
  gm()->DrawFirstHands();  // the decks are built
  std::shared_ptr<CardLogic> card = local()->DrawACard(2, true, false, 0, false, nullptr, false);
  ASSERT_NE(card, nullptr) << "the side draws through the draw command";
  ASSERT_EQ(std::count(hand->Cards().begin(), hand->Cards().end(), card.get()), 1);

  std::string playedText;
  EventCardPlayed::Subcribe(EventCardPlayed::Handler([&](void*, EventCardPlayed& e) { playedText = e.ToString(); }));
  BoardSlot* slot = scene.enemy.slots[1];
  local()->PlayAnAbilityFromHand(card->ID, slot, enemy(), seer);
  ASSERT_EQ(Command::CommandQueue().size(), 2u) << "the play and the destroy are queued together";
  EXPECT_TRUE(Events("play").empty());

  const int before = frame;
  Step();
  EXPECT_TRUE(Command::CommandQueue().empty()) << "the destroy behind the play runs in the same frame";
  EXPECT_EQ(std::count(hand->Cards().begin(), hand->Cards().end(), card.get()), 0);
  auto plays = Names({"play"});
  EXPECT_EQ(plays, (std::vector<std::string>{"play start", "played"}));
  EXPECT_NE(playedText.find("Player 3 played card " + card->CardAsset->name + " from " + std::to_string(seer->ID())),
            std::string::npos)
      << playedText;
  for (auto& [name, f] : Events("play")) EXPECT_EQ(f, before + 1) << name;
  auto& run = Processor()->_commands;
  ASSERT_GE(run.size(), 2u);
  EXPECT_NE(run[run.size() - 2].find("PlayAnAbilityCardCommand"), std::string::npos) << run[run.size() - 2];
  EXPECT_NE(run.back().find("DestroyCardCommand"), std::string::npos) << run.back();
}

TEST_F(BattleFlowTest, KillingTheThreeMonstersWinsTheAssaultOnce) {
  StartBattle();
  HeroVisual* warden = scene.local.hero[0];
  // One of the squad is down when the battle is won; it stands up again after the completion.
  HeroVisual* downed = scene.local.hero[2];
  QueueHit(downed, scene.enemy.hero[0], 9999);
  Steps(3);
  ASSERT_TRUE(downed->IsDead());
  EXPECT_TRUE(completedReasons.empty()) << "two of the squad still stand";

  // The first monster carries a status; its knock-out ends it after the death's records.
  ASSERT_NE(BaseStatusEffect::Add<TestPoison>(scene.enemy.hero[0]->ID(), warden->ID(), 0, 3, 0, false), nullptr);
  Step();
  std::vector<int> hitFrames;
  for (int i = 0; i < 3; ++i) {
    HeroVisual* monster = scene.enemy.hero[i];
    QueueHit(monster, warden, 9999);
    Step();
    hitFrames.push_back(frame);
    EXPECT_EQ(monster->Health(), 0) << Name(monster);
    // The knock-out's events wait for the end of the next frame.
    EXPECT_EQ(Events("died " + Name(monster)).size(), 0u);
    Step();
    ASSERT_EQ(Events("died " + Name(monster)).size(), 1u) << Name(monster);
    EXPECT_EQ(Events("died " + Name(monster))[0].second, hitFrames.back() + 1);
    EXPECT_EQ(Assault() ? Assault()->KilledCount() : 3, i + 1);
  }
  // Each knock-out reports the death before the death blow and ends the statuses after both;
  // each kill short of the target shows the progress; the third kill shows the final progress
  // while the battle is still on and then ends it, at once for the battle flags and a frame later
  // for the completion's record.
  EXPECT_EQ(Names({"died", "blow", "status ended", "message"}),
            (std::vector<std::string>{
                "died " + Name(downed), "blow " + Name(downed), "died " + Name(scene.enemy.hero[0]),
                "message in battle", "blow " + Name(scene.enemy.hero[0]), "status ended",
                "died " + Name(scene.enemy.hero[1]), "message in battle", "blow " + Name(scene.enemy.hero[1]),
                "died " + Name(scene.enemy.hero[2]), "message in battle", "blow " + Name(scene.enemy.hero[2])}));
  EXPECT_FALSE(gm()->InBattle);
  EXPECT_FALSE(gm()->StartAI);
  EXPECT_EQ(scene.gauntlet->_battleCompleteReason, static_cast<int>(BattleCompleteReason::Victory));
  Step();
  EXPECT_TRUE(completedReasons.empty()) << "the result shows before its record";
  UntilCompleted();
  EXPECT_EQ(completedReasons, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  EXPECT_GT(Events("completed")[0].second, hitFrames.back() + 2);
  Steps(3);
  EXPECT_EQ(Assault(), nullptr) << "the objective removes itself";
  EXPECT_EQ(completedReasons.size(), 1u);
  // The downed hero is revived with a little health; the monsters stay down.
  EXPECT_EQ(downed->State(), HeroState::Alive);
  EXPECT_EQ(downed->Health(), 5);
  for (HeroVisual* m : scene.enemy.hero) EXPECT_TRUE(m->IsDead()) << Name(m);
  EXPECT_EQ(NewErrors(), 0);
}

// While the heroes-revive-health bane is in force a won battle stands the downed squad up with 1
// health instead of 5.
TEST_F(BattleFlowTest, AWonBattleRevivesTheDownedSquadWeakerUnderTheReviveHealthBane) {
  StartBattle();
  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::HeroesReviveHealth;
  bane->_maxRanks = 1;
  bane->CurrentRank(1);
  BaneAsset::ActiveBanes.push_back(bane);
  HeroVisual* downed = scene.local.hero[0];
  QueueHit(downed, scene.enemy.hero[0], 9999);
  Steps(2);
  ASSERT_TRUE(downed->IsDead());
  scene.gauntlet->BattleComplete(BattleCompleteReason::Victory);
  EXPECT_FALSE(gm()->InBattle);
  EXPECT_TRUE(downed->IsDead()) << "the squad stands up after the completion's record";
  UntilCompleted();
  EXPECT_EQ(completedReasons, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  EXPECT_EQ(downed->State(), HeroState::Alive);
  EXPECT_EQ(downed->Health(), 1);
  for (HeroVisual* h : {scene.local.hero[1], scene.local.hero[2]}) EXPECT_EQ(h->Health(), h->MaxHealth());
}

TEST_F(BattleFlowTest, AFailingCompletionListenerIsLoggedAndTheSquadStillStandsUp) {
  StartBattle();
  EventGauntletBattleCompleted::Subcribe(EventGauntletBattleCompleted::Handler(
      [](void*, EventGauntletBattleCompleted&) { throw std::runtime_error("result screen broke"); }));
  HeroVisual* downed = scene.local.hero[1];
  QueueHit(downed, scene.enemy.hero[0], 9999);
  Steps(2);
  ASSERT_TRUE(downed->IsDead());
  scene.gauntlet->BattleComplete(BattleCompleteReason::Victory);
  UntilCompleted();
  EXPECT_EQ(Errors("result screen broke"), 1);
  EXPECT_EQ(downed->State(), HeroState::Alive);
  EXPECT_EQ(downed->Health(), GameManager_Gauntlet::REVIVE_FLAT_HP);
}

TEST_F(BattleFlowTest, TheSquadGoingDownLosesTheBattleThroughTheDefaultDefeat) {
  StartBattle();
  HeroVisual* monster = scene.enemy.hero[1];
  // The first two knock-outs, each death at the end of the frame after its hit, lose nothing. Each
  // knock-out marks its hero Corrupted through the queue; the next hit waits until that has run.
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 100 && !Command::CommandQueue().empty(); ++k) Step();
    QueueHit(scene.local.hero[i], monster, 9999);
    Step();
    const int hit = frame;
    Step();
    ASSERT_EQ(Events("died " + Name(scene.local.hero[i])).size(), 1u);
    EXPECT_EQ(Events("died " + Name(scene.local.hero[i]))[0].second, hit + 1);
    EXPECT_TRUE(gm()->InBattle);
  }
  EXPECT_EQ(scene.gauntlet->_battleCompleteReason, -1);
  // The last one does, at its death.
  for (int k = 0; k < 100 && !Command::CommandQueue().empty(); ++k) Step();
  QueueHit(scene.local.hero[2], monster, 9999);
  Step();
  const int lastHit = frame;
  EXPECT_TRUE(gm()->InBattle);
  Step();
  ASSERT_EQ(Events("died").size(), 3u);
  EXPECT_EQ(Events("died").back().second, lastHit + 1);
  EXPECT_FALSE(gm()->InBattle);
  EXPECT_FALSE(gm()->StartAI);
  EXPECT_EQ(scene.gauntlet->_battleCompleteReason, static_cast<int>(BattleCompleteReason::Defeat));
  UntilCompleted();
  EXPECT_EQ(completedReasons, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
  EXPECT_GT(Events("completed")[0].second, lastHit + 2);
  ASSERT_NE(Assault(), nullptr) << "a lost assault stays until the run manager leaves the battle";
  EXPECT_EQ(Assault()->KilledCount(), 0) << "local deaths are no kills";
  EXPECT_EQ(scene.gauntlet->gameObject()->GetComponent<Defeat_Default>(), nullptr);
  // A lost battle stands nobody up with a victory's health; once the completion has cleaned the
  // board every downed hero is back with 1 health.
  Steps(50);
  for (HeroVisual* h : scene.local.hero) {
    EXPECT_EQ(h->State(), HeroState::Alive) << Name(h);
    EXPECT_EQ(h->Health(), 1) << Name(h);
  }
  EXPECT_EQ(NewErrors(), 0);
}

// Hits that land in successive frames knock the whole squad out before the first knock-out's
// events come: a hero whose knock-out is still pending is already down, so the squad is lost at
// the first of those deaths, and only once.
TEST_F(BattleFlowTest, ASquadKnockedOutInSuccessiveFramesIsLostOnce) {
  StartBattle();
  for (HeroVisual* h : scene.local.hero) QueueHit(h, scene.enemy.hero[0], 9999);
  Steps(2);
  EXPECT_TRUE(gm()->InBattle);
  Step();
  EXPECT_EQ(Events("died").size(), 2u);
  EXPECT_FALSE(gm()->InBattle);
  UntilCompleted();
  EXPECT_EQ(Events("died").size(), 3u);
  EXPECT_EQ(completedReasons, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
}

// A breach battle: a monster knocked out stays exposed, and hits on it break the shard instead;
// the broken shard wins the battle, and the completion's record takes the objective away with an
// explosion at every monster.
TEST_F(BattleFlowTest, HitsOnAnExposedMonsterBreakTheShardAndWinTheBreach) {
  // The visual effects manager places the explosions.
  engine::Templates::Register(GameFXManager::ROOT + std::string("Monster FX/FX_Imp_ShardBattleExplosion"), [] {
    engine::GameObject* go = engine::GameObject::Create("Explosion");
    go->tag = "BreachExplosion";
    return go;
  });
  engine::GameObject::Create("GameFX")->AddComponent<GameFXManager>();
  auto explosions = [] { return engine::GameObject::FindGameObjectsWithTag("BreachExplosion"); };
  StartBattle(NodeBattleID::Breach);
  // The run's current map node is a breach battle.
  test_support::AttachOneNodeMapWithoutPopups(scene.gauntlet, scene.root->transform(), GauntletNodeType::Monster,
                                              NodeBattleID::Breach);
  // The heroes ask the run the same question.
  struct BreachNode : MessageLog {
    NodeBattleID NodeBattleType() const override { return NodeBattleID::Breach; }
  };
  auto breachNode = std::make_shared<BreachNode>();
  breachNode->onMessage = messageLog->onMessage;
  BattleRunHooks::Install(breachNode);
  engine::GameObject* runManager = scene.gauntlet->gameObject();
  auto* breach = runManager->GetComponent<Battle_Breach>();
  ASSERT_NE(breach, nullptr);
  int total = 0;
  for (HeroVisual* m : scene.enemy.hero) total += m->MaxHealth();
  // The fixture's economy: divider 2 at no threat, multiplier 1.
  ASSERT_EQ(breach->MaxShardHealth(), engine::Mathf::RoundToInt(static_cast<float>(total) / 2.0f));
  const int shard = breach->CurrentShardHealth();
  ASSERT_GT(shard, 2);

  HeroVisual* warden = scene.local.hero[0];
  HeroVisual* exposed = scene.enemy.hero[0];
  QueueHit(exposed, warden, 9999);
  Steps(2);
  EXPECT_EQ(exposed->State(), HeroState::Exposed);
  EXPECT_EQ(Events("died " + Name(exposed)).size(), 1u);
  EXPECT_EQ(breach->CurrentShardHealth(), shard) << "the knock-out itself takes nothing off the shard";

  // A standing monster's hit is its own; the exposed one's goes to the shard.
  QueueHit(scene.enemy.hero[1], warden, 2);
  QueueHit(exposed, warden, shard - 1);
  Steps(2);
  EXPECT_EQ(breach->CurrentShardHealth(), 1);
  EXPECT_LT(scene.enemy.hero[1]->Health(), scene.enemy.hero[1]->MaxHealth());
  EXPECT_EQ(exposed->Health(), 0);
  EXPECT_TRUE(gm()->InBattle);

  QueueHit(exposed, warden, 5);
  Step();
  EXPECT_EQ(breach->CurrentShardHealth(), -4);
  EXPECT_FALSE(gm()->InBattle);
  EXPECT_EQ(scene.gauntlet->_battleCompleteReason, static_cast<int>(BattleCompleteReason::Victory));
  EXPECT_TRUE(explosions().empty());
  UntilCompleted();
  EXPECT_EQ(completedReasons, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  EXPECT_EQ(explosions().size(), 3u);
  EXPECT_EQ(runManager->GetComponent<Battle_Breach>(), nullptr);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BattleFlowTest, AnEnemyHealthBaneChangesTheBuiltMonstersAndIsUndone) {
  Build();
  ASSERT_NE(BaneBattle::Current(), nullptr) << "the battle manager makes its battle the banes'";
  std::vector<int> baseMax, baseHealth;
  for (HeroVisual* m : scene.enemy.hero) {
    baseMax.push_back(m->MaxHealth());
    baseHealth.push_back(m->Health());
  }
  std::vector<int> localMax;
  for (HeroVisual* h : scene.local.hero) localMax.push_back(h->MaxHealth());
  // Wound one monster first: the bane's change also fills its health to the new maximum.
  HeroVisual::Testing_SetHealth(scene.enemy.hero[0], 3);

  auto bane = std::make_shared<BaneAsset>();
  bane->name = "Hardened Foes";
  bane->_effect = BaneAsset::ID::AllEnemiesMoreHealth;
  bane->_maxRanks = 3;
  bane->_valuePerRank = 50;
  bane->CurrentRank(1);
  BaneAsset::ActiveBanes.push_back(bane);

  auto expectBase = [&](const char* when) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(scene.enemy.hero[i]->MaxHealth(), baseMax[i]) << when << " " << Name(scene.enemy.hero[i]);
      EXPECT_EQ(scene.enemy.hero[i]->Health(), baseMax[i]) << when << " " << Name(scene.enemy.hero[i]);
    }
  };
  auto expectRaised = [&](const char* when) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(scene.enemy.hero[i]->MaxHealth(), baseMax[i] + baseMax[i] / 2)
          << when << " " << Name(scene.enemy.hero[i]);
      EXPECT_EQ(scene.enemy.hero[i]->Health(), scene.enemy.hero[i]->MaxHealth()) << when;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scene.local.hero[i]->MaxHealth(), localMax[i]) << "the squad is no enemy";
  };

  bane->Activate();
  expectRaised("activated");
  bane->Activate();
  expectRaised("activated twice");
  bane->Deactivate();
  expectBase("deactivated");
  bane->Reset();
  expectBase("reset");
  // After a reset the bane works again, and clearing the list undoes it.
  bane->Activate();
  expectRaised("activated again");
  BaneAsset::ClearBanes();
  expectBase("cleared");
  EXPECT_TRUE(BaneAsset::ActiveBanes.empty());

  // When the battle goes, the banes act on no battle.
  engine::Destroy(scene.root);
  scene.root = nullptr;
  Frame();
  EXPECT_EQ(BaneBattle::Current(), nullptr);
}

}  // namespace
