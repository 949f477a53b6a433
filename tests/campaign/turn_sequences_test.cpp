// The run manager's turn cycle in a built battle scene on the virtual clock: the order of every
// phase event over a full round, a failing handler that must not stop the cycle, the cast
// queue's spacing and time-out inside a resolution, the draw counts and AP of an initiation, the
// shield and armour rules, the end-of-turn hand sweep and the queued flight.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_queue.h"
#include "battle/battle_scene_support.h"
#include "battle/calculate.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "board/cast_delay.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/command.h"
#include "engine/core/time.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

namespace {

class TurnSequencesTest : public battlescene_test::BattleSceneTest {
 protected:
  void TearDown() override {
    Command::Clear();
    BattleSceneTest::TearDown();
  }

  GameManager_Gauntlet* run() const { return scene.gauntlet; }

  // The scene with the battle running and the turn cycle free to advance.
  void StartBattle() {
    Build();
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    gm()->TurnHold = true;
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (HeroDeck* d : side->deck) d->Build();
  }

  std::string SideOf(Player* p) const { return p == local() ? "L" : p == enemy() ? "E" : "?"; }

  // Records every phase event as "Name side" with the game time it came at.
  template <class E>
  void Record(const std::string& name) {
    E::Subcribe(typename E::Handler([this, name](void*, E& e) {
      events.push_back(name + " " + SideOf(e.Player));
      times.push_back(engine::Time::time());
    }));
  }
  void RecordAll() {
    Record<EventTurnResolutionStart>("ResolutionStart");
    Record<EventTurnResolutionEnded>("ResolutionEnded");
    Record<EventTurnHOTTrigger>("HOT");
    Record<EventTurnBuffOffenseTrigger>("BuffOffense");
    Record<EventTurnBuffDefenseTrigger>("BuffDefense");
    Record<EventTurnInitiationStart>("InitiationStart");
    Record<EventTurnInitiationEnd>("InitiationEnd");
    Record<EventEnchantEffectTrigger>("Enchant");
    Record<EventTurnStartOverloadConvert>("OverloadConvert");
    Record<EventTurnStarted>("TurnStarted");
    Record<EventTurnEnded>("TurnEnded");
    Record<EventRoundEnd>("RoundEnd");
    Record<EventRoundEndLate>("RoundEndLate");
    Record<EventTurnMinionAttack>("MinionAttack");
    Record<EventTurnDOTTrigger>("DOT");
    Record<EventTurnDebuffTrigger>("Debuff");
    Record<EventEnemyAIThinkEnd>("AIThinkEnd");
    Record<EventReadyGame>("ReadyGame");
  }

  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : events) n += e == what;
    return n;
  }
  // Index of the n-th (from 1) occurrence, or -1.
  int IndexOf(const std::string& what, int nth = 1) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i] == what && --nth == 0) return static_cast<int>(i);
    return -1;
  }

  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += DT) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  std::vector<std::string> events;
  std::vector<float> times;
};

TEST_F(TurnSequencesTest, AFullRoundRaisesEveryPhaseEventInItsFixedOrder) {
  StartBattle();
  RecordAll();
  run()->AdvanceGame();
  ASSERT_TRUE(RunUntil([&] { return Count("TurnStarted L") == 1; }, 10)) << ::testing::PrintToString(events);
  EXPECT_TRUE(run()->PlayerReady);
  EXPECT_TRUE(local()->Board->ControlsON);
  run()->EndTurn();
  ASSERT_TRUE(RunUntil([&] { return Count("ResolutionStart E") == 2; }, 10)) << ::testing::PrintToString(events);
  // clang-format off
  const std::vector<std::string> round = {
      "ResolutionStart E", "HOT E", "BuffOffense E", "ResolutionEnded E", "InitiationStart E", "InitiationEnd E",
      "ReadyGame E", "OverloadConvert E", "TurnStarted E", "AIThinkEnd E", "TurnEnded E", "Debuff E",
      "ResolutionStart L", "ResolutionEnded L", "InitiationStart L", "HOT L", "Enchant L", "Enchant E",
      "BuffOffense L", "BuffDefense L", "InitiationEnd L", "ReadyGame L", "OverloadConvert L", "TurnStarted L",
      "TurnEnded L", "RoundEnd L", "MinionAttack L", "DOT E", "DOT L", "BuffDefense E", "Debuff L",
      "RoundEndLate L", "ResolutionStart E"};
  // clang-format on
  EXPECT_EQ(events, round);
  EXPECT_EQ(run()->BattleTurnCount, 1) << "one count per enemy initiation; the next has not come yet";
  EXPECT_FALSE(run()->PlayerTurn) << "the enemy's resolution takes the turn at once";
}

TEST_F(TurnSequencesTest, TheEnemyTurnWaitsAndTheRoundBannerShowTheFixedTimes) {
  StartBattle();
  RecordAll();
  const float start = engine::Time::time();
  run()->AdvanceGame();
  ASSERT_TRUE(RunUntil([&] { return Count("AIThinkEnd E") == 1; }, 10));
  auto at = [&](const std::string& what) { return times[IndexOf(what)] - start; };
  // 0.25 s before the resolution's event, 0.1 s after it; nothing queued and no regeneration.
  EXPECT_NEAR(at("ResolutionStart E"), 0.25f, 2 * DT);
  EXPECT_NEAR(at("ResolutionEnded E"), 0.35f, 3 * DT);
  EXPECT_NEAR(at("TurnStarted E") - at("ResolutionEnded E"), 0, 2 * DT) << "the enemy's initiation does not wait";
  // The banner's second, then three heroes 0.02 s apart and 0.2 s before the think ends.
  EXPECT_NEAR(at("AIThinkEnd E") - at("TurnStarted E"), 1.0f + 3 * 0.02f + 0.2f, 6 * DT);
  EXPECT_EQ(run()->BattleTurnCount, 1);
}

// One failing listener used to stop the whole turn cycle for good; now it is logged and the
// cycle goes on.
TEST_F(TurnSequencesTest, AThrowingHandlerIsLoggedAndTheTurnCycleGoesOn) {
  StartBattle();
  RecordAll();
  EventTurnResolutionStart::Subcribe(EventTurnResolutionStart::Handler(
      [](void*, EventTurnResolutionStart&) { throw std::runtime_error("status effect broke"); }));
  EventTurnEnded::Subcribe(
      EventTurnEnded::Handler([](void*, EventTurnEnded&) { throw std::runtime_error("artifact broke"); }));
  run()->AdvanceGame();
  ASSERT_TRUE(RunUntil([&] { return Count("TurnStarted L") == 1; }, 10)) << ::testing::PrintToString(events);
  EXPECT_EQ(Errors("status effect broke"), 2) << "both resolutions reached their raise";
  EXPECT_EQ(Errors("artifact broke"), 1);
  EXPECT_EQ(Errors("EventTurnResolutionStart"), 2) << "the log names the event";
  EXPECT_FALSE(run()->_turnEnding);
}

// The casts a side queued resolve 0.6 s apart, and a spell that never ends is given up after 10 s
// of game time, after which the resolution carries on.
TEST_F(TurnSequencesTest, QueuedCastsResolveSpacedAndAStuckSpellTimesOut) {
  StartBattle();
  RecordAll();
  // Activation gives the run manager its cast queue; a second one would take the casts away from it.
  auto* queue = run()->_battleQueue ? run()->_battleQueue : run()->gameObject()->AddComponent<BattleQueue>();
  Frame();
  ASSERT_EQ(BattleQueue::Instance(), queue);
  // Two enemy heroes hold a cast each in their side's queue; a resume lets the hero's cast go.
  HeroVisual* heroes[2] = {scene.enemy.hero[0], scene.enemy.hero[1]};
  std::vector<float> resumedAt;
  for (HeroVisual* hero : heroes) {
    auto* card = engine::GameObject::Create("Card", hero->engine::Component::gameObject()->transform());
    hero->QueueCasting(card->AddComponent<CastDelay>());
    ASSERT_TRUE(hero->HoldCasting());
  }
  bool held[2] = {true, true};
  auto resumes = [&] {
    for (int i = 0; i < 2; ++i)
      if (held[i] && !heroes[i]->HoldCasting()) {
        held[i] = false;
        resumedAt.push_back(engine::Time::time());
      }
  };
  // The first spell ends a frame after its cast resumes; the second never ends.
  run()->AdvanceGame();
  ASSERT_TRUE(RunUntil(
      [&] {
        resumes();
        return resumedAt.size() == 1;
      },
      2));
  Frame();
  BattleQueue::Next();
  ASSERT_TRUE(RunUntil(
      [&] {
        resumes();
        return Count("ResolutionEnded E") == 1;
      },
      15))
      << ::testing::PrintToString(events);
  ASSERT_EQ(resumedAt.size(), 2u);
  EXPECT_NEAR(resumedAt[1] - resumedAt[0], BattleQueue::CAST_GAP_SECONDS, 4 * DT);
  const float ended = times[IndexOf("ResolutionEnded E")];
  EXPECT_NEAR(ended - resumedAt[1], BattleQueue::STUCK_SECONDS + BattleQueue::CAST_GAP_SECONDS, 4 * DT);
  EXPECT_GE(Errors(""), 1) << "the stuck cast is reported";
  EXPECT_FALSE(BattleQueue::Casting());
  EXPECT_TRUE(RunUntil([&] { return Count("TurnStarted E") == 1; }, 1)) << "the turn goes on";
}

TEST_F(TurnSequencesTest, TheLocalInitiationDrawsByHandRoomAndRefreshesTheLivingHeroesAP) {
  StartBattle();
  HeroVisual* drawing = scene.local.hero[0];
  HeroVisual* exposed = scene.local.hero[1];
  HeroVisual* dead = scene.local.hero[2];
  for (int i = 0; i < 2; ++i) ASSERT_NE(local()->DrawACard(1, true, false, 0, false, nullptr, false), nullptr);
  ASSERT_EQ(drawing->heroCards.size(), 2u);
  local()->decks->Get(drawing)->Build();  // cards enough for the draws below
  drawing->SetStartAbilityCards(4);
  drawing->BonusCardDraw = 2;
  drawing->SetMaxAbilityCards(5);
  exposed->SetState(HeroState::Exposed);
  exposed->BonusCardDraw = 1;
  dead->SetState(HeroState::Dead);
  for (HeroVisual* h : scene.local.hero) h->SetHeroAP(0);
  run()->StartCoroutine(run()->LocalPlayerInitiation());
  ASSERT_TRUE(RunUntil([&] { return run()->PlayerTurn && run()->PlayerReady; }, 5));
  EXPECT_EQ(drawing->heroCards.size(), 5u) << "min(4 + 2, 5) clamped to the 3 places left";
  EXPECT_TRUE(exposed->heroCards.empty());
  EXPECT_TRUE(dead->heroCards.empty());
  EXPECT_EQ(drawing->BonusCardDraw, 0);
  EXPECT_EQ(exposed->BonusCardDraw, 1) << "a hero that does not draw keeps its bonus";
  EXPECT_EQ(drawing->HeroAP(), drawing->RefreshAP);
  EXPECT_EQ(exposed->HeroAP(), exposed->RefreshAP) << "an exposed hero gains AP but draws nothing";
  EXPECT_EQ(dead->HeroAP(), 0) << "a dead hero gains nothing";
  EXPECT_EQ(run()->TurnSwaps(), run()->MaxTurnSwaps);
}

TEST_F(TurnSequencesTest, AFullOrHiddenHandDrawsNothing) {
  StartBattle();
  HeroVisual* full = scene.local.hero[0];
  HeroVisual* hidden = scene.local.hero[1];
  full->SetMaxAbilityCards(2);
  for (int i = 0; i < 2; ++i) ASSERT_NE(local()->DrawACard(1, true, false, 0, false, nullptr, false), nullptr);
  hidden->gameObject()->SetActive(false);
  scene.local.hero[2]->SetState(HeroState::Dead);
  hidden->SetHeroAP(0);
  run()->StartCoroutine(run()->LocalPlayerInitiation());
  ASSERT_TRUE(RunUntil([&] { return run()->PlayerReady; }, 5));
  EXPECT_EQ(full->heroCards.size(), 2u);
  EXPECT_TRUE(hidden->heroCards.empty());
  EXPECT_TRUE(scene.local.hero[2]->heroCards.empty());
  EXPECT_EQ(hidden->HeroAP(), hidden->RefreshAP) << "a hidden hero that is not dead still gains AP";
}

// At its resolution a side's shields go, but for what the keep-shield rule spares and what the
// armour-keeping artifact keeps (its script's KeepArmor; its flag without the script keeps none);
// only the party's armour is refreshed to its base.
TEST_F(TurnSequencesTest, ResolutionsApplyTheShieldRuleAndRefreshOnlyThePartysArmour) {
  StartBattle();
  struct Case {
    HeroEffects flag;
    int expected;
  };
  // The first hero of each side carries the armour-keeping artifact, keeping 5.
  const Case cases[3] = {{HeroEffects::None, 5}, {HeroEffects::ShieldNotRemovedOnEndTurn, 12}, {HeroEffects::None, 0}};
  auto armor = std::make_shared<ArtifactAsset>();
  armor->PassiveBonuses = {{Artifact::Stat::Custom, Artifact::BoostType::Script, "Artifact_ArmorofKings"},
                           {Artifact::Stat::Ignore, Artifact::BoostType::Flat, "5"}};
  for (BattleSide* side : {&scene.enemy, &scene.local})
    for (int i = 0; i < 3; ++i) {
      HeroVisual* h = side->hero[i];
      if (i == 0) h->GetComponent<HeroArtifacts>()->Activate(armor);
      if (cases[i].flag != HeroEffects::None) h->Effects()->Set(cases[i].flag);
      h->SetShield(12);
      h->SetArmor(9);
    }
  RecordAll();
  run()->AdvanceGame();
  ASSERT_TRUE(RunUntil([&] { return Count("ResolutionEnded E") == 1; }, 2));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.enemy.hero[i]->Shield(), cases[i].expected) << i;
    EXPECT_EQ(scene.enemy.hero[i]->Armor(), 9) << "enemy armour is never refreshed";
  }
  // The enemy's turn ends by itself and hands over to the party's resolution.
  ASSERT_TRUE(RunUntil([&] { return Count("ResolutionEnded L") == 1; }, 5));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.local.hero[i]->Shield(), cases[i].expected) << i;
    EXPECT_EQ(scene.local.hero[i]->Armor(), Calculate::ArmorBase(scene.local.hero[i])) << i;
  }
}

TEST_F(TurnSequencesTest, TheHandSweepDiscardsPlainCardsExpendsEchoedOnesAndKeepsRetainedOnes) {
  StartBattle();
  HeroVisual* hero = scene.local.hero[0];
  std::shared_ptr<CardLogic> cards[3];
  for (auto& c : cards) {
    c = local()->DrawACard(1, true, false, 0, false, nullptr, false);
    ASSERT_NE(c, nullptr);
  }
  // The fixture's cards carry keywords of their own: each card gets a copy with exactly its own.
  auto with = [](const std::shared_ptr<CardLogic>& card, bool retain) {
    auto asset = std::make_shared<CardAsset>(*card->CardAsset);
    asset->Retain = retain;
    asset->Brittle = asset->Cursed = false;
    card->CardAsset = asset;
    return asset;
  };
  with(cards[0], true);
  with(cards[1], false);
  cards[1]->Echoed = true;
  const std::shared_ptr<CardAsset> plain = with(cards[2], false);
  // The second hero holds a brittle and a cursed card: both are expended as well.
  HeroVisual* second = scene.local.hero[1];
  for (bool brittle : {true, false}) {
    std::shared_ptr<CardLogic> c = local()->DrawACard(2, true, false, 0, false, nullptr, false);
    ASSERT_NE(c, nullptr);
    auto asset = std::make_shared<CardAsset>(*c->CardAsset);
    asset->Retain = false;
    asset->Brittle = brittle;
    asset->Cursed = !brittle;
    c->CardAsset = asset;
  }
  const int secondDiscarded = local()->decks->Get(second)->DiscardPileSize();
  const int discarded = local()->decks->Get(hero)->DiscardPileSize();
  run()->PlayerTurn = true;
  run()->EndTurn();
  ASSERT_TRUE(RunUntil([&] { return !run()->_turnEnding; }, 5));
  Seconds(0.1f);  // the queued card commands run one a frame
  HeroDeck* deck = local()->decks->Get(hero);
  ASSERT_EQ(deck->DiscardPileSize(), discarded + 1) << "only the plain card is discarded";
  EXPECT_EQ(deck->DiscardPile().back(), plain);
  EXPECT_FALSE(cards[1]->Echoed) << "the expended card loses its echo";
  ASSERT_EQ(hero->heroCards.size(), 1u);
  EXPECT_EQ(hero->heroCards[0], cards[0].get()) << "the retained card stays in the hand";
  EXPECT_TRUE(second->heroCards.empty()) << "brittle and cursed cards leave the hand";
  EXPECT_EQ(local()->decks->Get(second)->DiscardPileSize(), secondDiscarded) << "and are not discarded";
}

// The AI's phase and an end of turn are not stopped with the turn sequence; one that finds the
// battle over leaves the hands alone and starts no further turn.
TEST_F(TurnSequencesTest, AnEndOfTurnAfterTheBattleEndedSkipsTheSweepAndAdvancesNothing) {
  StartBattle();
  RecordAll();
  ASSERT_NE(local()->DrawACard(1, true, false, 0, false, nullptr, false), nullptr);
  gm()->InBattle = false;
  run()->PlayerTurn = true;
  run()->EndTurn();
  Seconds(1);
  EXPECT_FALSE(run()->_turnEnding);
  EXPECT_EQ(scene.local.hero[0]->heroCards.size(), 1u) << "no hand sweep";
  EXPECT_EQ(Count("ResolutionStart E"), 0) << "no next turn outside a battle";
  EXPECT_EQ(Count("TurnEnded L"), 1);
}

TEST_F(TurnSequencesTest, EndTurnIsRefusedDuringThePreGameAndWhileATurnEnds) {
  StartBattle();
  gm()->IsPreGame = true;
  run()->EndTurn();
  EXPECT_EQ(run()->_turnsEnded, 0);
  gm()->IsPreGame = false;
  ASSERT_NE(local()->DrawACard(1, true, false, 0, false, nullptr, false), nullptr) << "the sweep waits after it";
  run()->EndTurn();
  ASSERT_TRUE(run()->_turnEnding);
  run()->EndTurn();
  EXPECT_EQ(run()->_turnsEnded, 1) << "the second call finds the first end of turn running";
}

TEST_F(TurnSequencesTest, AQueuedFlightTakesEffectAtThePartysNextResolution) {
  StartBattle();
  RecordAll();
  std::vector<BattleCompleteReason> completed;
  EventGauntletBattleCompleted::Subcribe(EventGauntletBattleCompleted::Handler(
      [&](void*, EventGauntletBattleCompleted& e) { completed.push_back(e.Reason); }));
  run()->FleeBattle(true);
  run()->PlayerTurn = false;
  const float start = engine::Time::time();
  run()->AdvanceGame();
  ASSERT_TRUE(RunUntil([&] { return !gm()->InBattle; }, 3));
  EXPECT_NEAR(engine::Time::time() - start, GameManager_Gauntlet::FLEE_BANNER_SECS, 2 * DT);
  EXPECT_FALSE(run()->_queueFlee);
  EXPECT_EQ(Count("ResolutionStart L"), 0) << "nothing else of the turn happens";
  ASSERT_TRUE(RunUntil([&] { return !completed.empty(); }, 5));
  EXPECT_EQ(completed, std::vector<BattleCompleteReason>{BattleCompleteReason::RunAway});
}

}  // namespace
