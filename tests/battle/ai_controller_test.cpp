// The enemy AI on a small built board: three knights (the local side) against three ghouls (the
// enemy side, which the AI plays). The board has no views, so every card made for a hero gets a
// card object under the hero carrying its cast delay, as the hand row gives it; the AI's casts are read
// from the cast delays it starts. Everything else (hands, decks, draws, the board's target offer,
// minions, hero flags, the shared random generator) is the battle's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "battle/preview_hero_card_damage.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "campaign/run/run_manager_builder.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "commands/flow_commands.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/settings/settings.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

constexpr float kDt = 0.05f;
constexpr int kEnemyHeroFront = 1024;
constexpr int kEnemySummonFront = 128;

// A cast the AI started: by which side, which card, at whom, on which cast delay.
struct CastRecord {
  int playerID = 0;
  int cardID = 0;
  int targetID = 0;
  engine::Ref<CastDelay> cast;
};

class AIControllerTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_ai");
    scene = test_support::BuildKnightsAgainstGhouls();
    app->Step(kDt);
    scene.manager->InBattle = true;
    EventCardAPCostChanged::Subcribe(onMade);
    EventCardCasting::Subcribe(onCasting);
    controller = scene.enemy.player->gameObject()->AddComponent<AIController>();
    controller->Setup(scene.enemy.player, scene.manager, AI_Difficulty::Gauntlet);
    ai = dynamic_cast<AI_Gauntlet*>(controller->Current());
  }

  void TearDown() override {
    EventCardAPCostChanged::Unsubcribe(onMade);
    EventCardCasting::Unsubcribe(onCasting);
    if (scene.root) engine::DestroyImmediate(scene.root);
    CardLogic::Clear();
    CloseApp();
  }

  // Ends every cast started so far (the hero goes on and the delay ends) and forgets them, so
  // the heroes are free for the next think.
  void EndCasts() {
    for (const CastRecord& c : casts) {
      CastDelay* cd = c.cast.get();
      if (!cd) continue;
      if (HeroVisual* hero = cd->HeroOwner()) hero->ResumeCasting();
      cd->EndDelay();
    }
    casts.clear();
  }

  // The hero goes on with its cast at once (an instant card), not holding it for the queue.
  static bool Resumed(HeroVisual* hero) { return hero->casting && !hero->HoldCasting(); }

  static std::shared_ptr<CardAsset> Card(const std::string& name, int boardSlots = kEnemyHeroFront,
                                         CastTurn turn = CastTurn::Instant) {
    auto c = std::make_shared<CardAsset>();
    c->name = name;
    c->TargetBoardSlots = boardSlots;
    c->rangeType = RangeType::Melee;
    c->CastTurn = turn;
    c->APCost = 2;
    return c;
  }

  HeroVisual* ghoul(int lane) const { return scene.enemy.hero[static_cast<size_t>(lane)]; }
  HeroVisual* knight(int lane) const { return scene.local.hero[static_cast<size_t>(lane)]; }

  // Draws the card into the hero's hand the battle's way.
  CardLogic* Give(HeroVisual* hero, const std::shared_ptr<CardAsset>& card) {
    auto drawn = hero->Owner()->DrawACard(hero, 0, false, card, false);
    EXPECT_TRUE(drawn) << card->name;
    return drawn.get();
  }

  // Stands a minion of the card in the local side's summon slot of the lane.
  Minion* SummonForKnights(const std::shared_ptr<CardAsset>& card, int lane) {
    BoardSlot* slot = scene.local.slots[static_cast<size_t>(3 + lane)];
    engine::GameObject* go = engine::GameObject::Create(card->name, slot->gameObject()->transform());
    go->AddComponent<HeroCombos>();
    go->AddComponent<IDHolder>();
    auto* m = go->AddComponent<Minion>();
    m->SetOwner(scene.local.player);
    m->SetID(3 * 200000 + 500 + lane);
    m->SummonCard = card;
    m->HeroOwner = knight(lane);
    slot->SetItem(go);
    auto logic = CardLogic::Create(card, scene.local.player, knight(lane), 3 * 200000 + 600 + lane);
    m->Load(logic.get());
    return m;
  }

  BattleScene scene;
  AIController* controller = nullptr;
  AI_Gauntlet* ai = nullptr;
  std::vector<CastRecord> casts;
  // Every card made for a hero gets its card object under the hero, with the card's id and its
  // cast delay (a card's first cost record is raised as it is made, before any draw uses it).
  std::set<int> tokens;
  EventHandler<EventCardAPCostChanged> onMade{[this](void*, EventCardAPCostChanged& e) {
    HeroVisual* hero = e.Card ? e.Card->Hero.get() : nullptr;
    if (!hero || !tokens.insert(e.Card->ID).second) return;
    engine::GameObject* token =
        engine::GameObject::Create("Card" + std::to_string(e.Card->ID), hero->gameObject()->transform());
    token->AddComponent<IDHolder>()->SetUniqueID(e.Card->ID);
    token->AddComponent<CastDelay>();
  }};
  EventHandler<EventCardCasting> onCasting{[this](void*, EventCardCasting& e) {
    CastDelay* cd = e.CastDelay;
    casts.push_back({cd && cd->Side() ? cd->Side()->ID() : 0, e.Card ? e.Card->ID : 0, cd ? cd->TargetID : 0,
                     engine::Ref<CastDelay>(cd)});
  }};
};

// With a seed the AI's card choice is the draw the shared generator gives for the hand's size
// (the same draw a fresh generator of that seed makes), and its target is the only slot the card
// may reach: the enemy hero in the caster's lane.
TEST_F(AIControllerTest, TheCardChoiceIsTheSeededDrawAndTheTargetTheLaneEnemy) {
  ASSERT_TRUE(ai);
  for (int seed : {1, 7, 12345, 424242}) {
    SCOPED_TRACE(seed);
    EndCasts();
    ghoul(0)->heroCards.clear();
    std::vector<CardLogic*> hand = {Give(ghoul(0), Card("Bite")), Give(ghoul(0), Card("Claw")),
                                    Give(ghoul(0), Card("Howl"))};
    const int drawNext = ghoul(0)->heroDeck->DrawNextSize();
    ai->ResetHeroLane();
    engine::Random::InitState(seed);
    const int expected = engine::Random(seed).NextRange(0, 3);
    controller->Think(false, true);

    ASSERT_EQ(casts.size(), 1u);
    CardLogic* chosen = hand[static_cast<size_t>(expected)];
    EXPECT_EQ(casts[0].cardID, chosen->ID);
    EXPECT_EQ(casts[0].playerID, 2);
    EXPECT_EQ(casts[0].targetID, knight(0)->ID());
    // An instant card is played at once.
    EXPECT_TRUE(Resumed(ghoul(0)));
    EXPECT_EQ(ai->HeroLane(), 1);
    // Remembered, and put back on top of the deck as the hero's next draw.
    EXPECT_EQ(ai->PlayedCards(ghoul(0))->back(), chosen->CardAsset);
    EXPECT_EQ(ghoul(0)->heroDeck->DrawNextSize(), drawNext + 1);
  }
}

// A re-think queued for one enemy hero waits its delay on the side, then the side's AI thinks for
// that hero's lane; a hero at 0 health, or one that leaves during the wait, gets no think.
TEST_F(AIControllerTest, AQueuedThinkWaitsItsDelayThenThinksForItsHerosLane) {
  auto steps = [this](float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) app->Step(kDt);
  };
  CardLogic* bite = Give(ghoul(2), Card("Bite"));
  ai->ResetHeroLane();
  std::make_shared<AIThinkCommand>(scene.enemy.player, ghoul(2), 0.5f, false, false)->AddToQueue();
  steps(0.3f);
  EXPECT_TRUE(casts.empty()) << "not before the delay";
  steps(0.4f);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].cardID, bite->ID);
  EXPECT_EQ(casts[0].targetID, knight(2)->ID());

  EndCasts();
  Give(ghoul(1), Card("Claw"));
  ghoul(1)->SetHealth(0);
  AIThinkCommand(scene.enemy.player, ghoul(1), 0.01f, false, false).StartCommandExecution();
  steps(0.2f);
  EXPECT_TRUE(casts.empty()) << "a hero at 0 health";

  Give(ghoul(0), Card("Howl"));
  AIThinkCommand(scene.enemy.player, ghoul(0), 0.3f, false, false).StartCommandExecution();
  engine::Destroy(ghoul(0)->gameObject());
  steps(0.5f);
  EXPECT_TRUE(casts.empty()) << "a hero that left during the wait";
}

// Two AIs given the same seed, the same board and the same hands make the same choices.
TEST_F(AIControllerTest, TheSameSeedRepeatsTheSameThinks) {
  auto bite = Card("Bite"), claw = Card("Claw"), howl = Card("Howl"), roar = Card("Roar");
  for (int lane = 0; lane < 3; ++lane)
    for (auto& c : {bite, claw, howl, roar}) Give(ghoul(lane), c);
  auto run = [&] {
    std::vector<std::string> chosen;
    EndCasts();
    engine::Random::InitState(99);
    AI_Gauntlet fresh(scene.manager, scene.enemy.player);
    for (int think = 0; think < 3; ++think) fresh.Think(false, false);
    for (auto& c : casts) chosen.push_back(CardLogic::Get(c.cardID)->CardAsset->name);
    return chosen;
  };
  std::vector<std::string> first = run();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(run(), first);
}

// A delayed card is queued for the next turn: its cost is previewed on the side, the hero holds
// the cast, the queue is announced, and with a hole in the opposing hero row the cast gets the
// smart-target keyword.
TEST_F(AIControllerTest, ADelayedCastIsQueuedWithItsCostAndSmartTargetingAroundAHole) {
  knight(2)->SetState(HeroState::Dead);
  int announced = 0;
  auto handler = EventCardEnemyQueued::Handler([&](void*, EventCardEnemyQueued& e) {
    ++announced;
    EXPECT_EQ(e.Hero, ghoul(0));
  });
  EventCardEnemyQueued::Subcribe(handler);
  CardLogic* slam = Give(ghoul(0), Card("Slam", kEnemyHeroFront, CastTurn::Delay));
  const float ap = scene.enemy.player->PreviewAP();
  controller->Think(false, false);
  EventCardEnemyQueued::Unsubcribe(handler);

  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].cardID, slam->ID);
  EXPECT_TRUE(ghoul(0)->HoldCasting()) << "held for the queue, not played";
  EXPECT_EQ(announced, 1);
  EXPECT_FLOAT_EQ(scene.enemy.player->PreviewAP() - ap, 2.0f);
  // The smart-target keyword itself is not built yet; the AI marks the cast for it.
  EXPECT_TRUE(ai->AddSmartTargeting());
}

// The fault this mends: a hero with the fury for its ultimate and an empty hand used to fail
// its think (the random card to give up could not be drawn), so the ultimate was never cast and
// an error was logged every turn. With nothing in hand, nothing is given up and the ultimate is
// drawn and cast.
TEST_F(AIControllerTest, FullFuryCastsTheUltimateEvenWithAnEmptyHand) {
  struct Case {
    int handSize;
  };
  for (Case c : {Case{0}, Case{1}}) {
    SCOPED_TRACE(c.handSize);
    EndCasts();
    logs.clear();
    ghoul(1)->heroCards.clear();
    auto ult = Card("Devour");
    ult->ID = "devour";
    ult->UltimateCost = 3;
    scene.enemy.deck[1]->_owner = ghoul(1);
    ghoul(1)->heroAsset->UltimateCard.Set(ult);
    CardLogic* given = c.handSize ? Give(ghoul(1), Card("Nibble")) : nullptr;
    ghoul(1)->SetHeroFury(3);
    const int drawNext = ghoul(1)->heroDeck->DrawNextSize();

    controller->SetHeroLane(1);
    controller->Think(false, true);

    ASSERT_EQ(casts.size(), 1u);
    auto cast = CardLogic::Get(casts[0].cardID);
    ASSERT_TRUE(cast);
    ASSERT_TRUE(cast->CardAsset);
    EXPECT_EQ(cast->CardAsset->ID, ult->ID);
    EXPECT_EQ(casts[0].targetID, knight(1)->ID());
    // The card given up has left the hand; only the ultimate is there.
    if (given) {
      for (CardLogic* inHand : ghoul(1)->heroCards) EXPECT_NE(inHand, given);
    }
    // Remembered, but an ultimate is not put back on the deck.
    EXPECT_EQ(ai->PlayedCards(ghoul(1))->back()->ID, ult->ID);
    EXPECT_EQ(ghoul(1)->heroDeck->DrawNextSize(), drawNext);
    EXPECT_EQ(Logged(engine::LogType::Error, "had no card to play"), 0);
  }
}

// A recast pending wins over the ultimate, even with full fury.
TEST_F(AIControllerTest, ARecastPendingSkipsTheUltimate) {
  auto ult = Card("Devour");
  ult->ID = "devour";
  ult->UltimateCost = 1;
  scene.enemy.deck[0]->_owner = ghoul(0);
  ghoul(0)->heroAsset->UltimateCard.Set(ult);
  CardLogic* bite = Give(ghoul(0), Card("Bite"));
  Give(ghoul(0), Card("Claw"));
  ghoul(0)->SetHeroFury(3);
  ai->Recast(ghoul(0), bite);
  controller->Think(false, true);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].cardID, bite->ID);
  EXPECT_EQ(ai->RecastOf(ghoul(0)), nullptr);
  EXPECT_EQ(ghoul(0)->heroCards.size(), 2u);

  // A recast does not outlive the campaign battle it was made in.
  ai->Recast(ghoul(1), bite);
  EventGauntletBattleCompleted::Trigger(nullptr, EventGauntletBattleCompleted(BattleCompleteReason::Victory, nullptr));
  EXPECT_EQ(ai->RecastOf(ghoul(1)), nullptr);
}

// A hero whose hand holds only remembered cards refills: its deck is rebuilt, five cards are
// drawn, and the card it played last stays out of the choice.
TEST_F(AIControllerTest, AHandOfRememberedCardsRefillsAndKeepsOutTheLastPlayed) {
  auto bite = Card("Bite");
  for (auto& c : {Card("Claw"), Card("Howl"), Card("Roar"), Card("Gnaw"), Card("Rend"), Card("Maul")})
    scene.enemy.deck[0]->AddCard(c);
  scene.enemy.deck[0]->AddCard(bite);
  Give(ghoul(0), bite);
  controller->Think(false, false);  // plays Bite: now remembered
  ASSERT_EQ(casts.size(), 1u);
  ghoul(0)->heroCards.clear();
  Give(ghoul(0), bite);  // the only card in hand is remembered
  EndCasts();
  controller->SetHeroLane(0);
  controller->Think(false, false);

  // Five draws are asked for; the hand holds five, so the remembered card and four new ones.
  EXPECT_EQ(ghoul(0)->heroCards.size(), 5u);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_NE(CardLogic::Get(casts[0].cardID)->CardAsset, bite);
  EXPECT_EQ(scene.enemy.deck[0]->DiscardPileSize(), 0);
}

// A deck of two cards refills the hand with both and asks its empty pile for no more (a boss with
// a two-card deck logged "has no cards to draw" three times at every refill).
TEST_F(AIControllerTest, ARefillFromASmallDeckStopsWhenTheDeckIsInHand) {
  auto bite = Card("Bite");
  scene.enemy.deck[0]->AddCard(bite);
  scene.enemy.deck[0]->AddCard(Card("Claw"));
  Give(ghoul(0), bite);
  controller->Think(false, false);  // plays Bite: now remembered
  ASSERT_EQ(casts.size(), 1u);
  ghoul(0)->heroCards.clear();
  Give(ghoul(0), bite);
  EndCasts();
  logs.clear();
  const int putBack = scene.enemy.deck[0]->DrawNextSize();  // the card played goes back on the deck
  controller->SetHeroLane(0);
  controller->Think(false, false);

  EXPECT_EQ(ghoul(0)->heroCards.size(), static_cast<size_t>(1 + putBack + scene.enemy.deck[0]->CardCount()))
      << "the remembered card, the one put back and the whole deck";
  EXPECT_EQ(Logged(engine::LogType::Warning, "has no cards to draw"), 0);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_NE(CardLogic::Get(casts[0].cardID)->CardAsset, bite);
}

// A full hand of nothing but the card played last draws nothing new on the refill: the hero
// plays that card again rather than standing idle for the rest of the battle.
TEST_F(AIControllerTest, AFullHandOfTheLastPlayedCardPlaysItAgain) {
  auto bite = Card("Bite");
  scene.enemy.deck[0]->AddCard(bite);
  Give(ghoul(0), bite);
  controller->Think(false, false);  // plays Bite: now remembered
  ASSERT_EQ(casts.size(), 1u);
  ghoul(0)->heroCards.clear();
  for (int i = 0; i < 5; ++i) Give(ghoul(0), bite);
  EndCasts();
  logs.clear();
  controller->SetHeroLane(0);
  controller->Think(false, false);

  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(CardLogic::Get(casts[0].cardID)->CardAsset, bite);
  EXPECT_EQ(Logged(engine::LogType::Error, "had no card to play"), 0);
}

// Blocking minions draw the attack; minions that do not block are never chosen, and a card that
// reaches only those retries with other cards, three times at most.
TEST_F(AIControllerTest, ABlockerDrawsTheAttackAndPlainMinionsAreNotTargets) {
  auto guard = Card("Guard");
  guard->IsMinion = true;
  guard->MaxHealth = 10;
  guard->Attack = 1;
  guard->Block = true;
  auto pup = Card("Pup");
  pup->IsMinion = true;
  pup->MaxHealth = 10;
  pup->Attack = 1;

  Minion* blocker = SummonForKnights(guard, 0);
  CardLogic* swipe = Give(ghoul(0), Card("Swipe", kEnemyHeroFront | kEnemySummonFront));
  controller->Think(false, false);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].cardID, swipe->ID);
  EXPECT_EQ(casts[0].targetID, blocker->ID());

  EndCasts();
  SummonForKnights(pup, 1);
  Give(ghoul(1), Card("Nip", kEnemySummonFront));
  controller->SetHeroLane(1);
  logs.clear();
  controller->Think(false, false);
  EXPECT_TRUE(casts.empty());
  EXPECT_EQ(Logged(engine::LogType::Warning, "PlayCard - RECURSIVE CALL"), 3);
  EXPECT_EQ(Logged(engine::LogType::Warning, "didn't cast. No targets found."), 1);
  EXPECT_EQ(ai->PlayCardTries(), 0);
}

// A stealthed hero among the candidates moves the chosen target to a random slot of its row
// outside the caster's lane that holds no stealthed hero; when there is none the target stays.
// So the stealthed knight is never the one hit, whatever the seed.
TEST_F(AIControllerTest, AStealthedHeroTurnsTheCastAside) {
  constexpr int kEnemyHeroRight = 2048;
  knight(1)->Effects()->Set(HeroEffects::Stealthed, nullptr);
  std::vector<int> targets;
  for (int seed = 1; seed <= 12; ++seed) {
    EndCasts();
    ghoul(0)->heroCards.clear();
    Give(ghoul(0), Card("Sweep" + std::to_string(seed), kEnemyHeroFront | kEnemyHeroRight));
    engine::Random::InitState(seed);
    controller->SetHeroLane(0);
    controller->Think(false, false);
    ASSERT_EQ(casts.size(), 1u);
    targets.push_back(casts[0].targetID);
  }
  for (int t : targets) EXPECT_NE(t, knight(1)->ID());
  // Aimed at the stealthed knight, the cast goes to lane 2; aimed at the lane's own knight, it
  // stays (its row holds nothing else it could take).
  EXPECT_NE(std::find(targets.begin(), targets.end(), knight(2)->ID()), targets.end());
  EXPECT_NE(std::find(targets.begin(), targets.end(), knight(0)->ID()), targets.end());
}

// The AI starts the cast delay on the card's own object: the cast is bound to
// the target's slot and registered on that slot's damage forecast; an instant card's cast runs on
// at once, a delayed one is held by the hero in the battle queue.
TEST_F(AIControllerTest, TheCastGoesThroughTheCardsOwnCastDelay) {
  struct Hit : AbilityEffects {};
  AbilityEffectsRegistry::Register<Hit>("DealDamageToTarget");
  for (CastTurn turn : {CastTurn::Instant, CastTurn::Delay}) {
    SCOPED_TRACE(static_cast<int>(turn));
    ghoul(0)->heroCards.clear();
    PreviewDamage* forecast = knight(0)->boardSlot()->PreviewDamage;
    ASSERT_TRUE(forecast);
    forecast->Clear();
    auto asset = Card("Bite", kEnemyHeroFront, turn);
    asset->AbilityScriptName = "DealDamageToTarget";
    CardLogic* bite = Give(ghoul(0), asset);
    engine::GameObject* token = IDHolder::GetObjectWithID(bite->ID);
    ASSERT_TRUE(token);
    auto* cd = token->GetComponent<CastDelay>();
    app->Step(kDt);

    controller->SetHeroLane(0);
    controller->Think(false, false);
    EXPECT_TRUE(cd->delayRunning);
    EXPECT_EQ(cd->TargetSlot(), knight(0)->boardSlot());
    EXPECT_TRUE(ghoul(0)->casting);
    EXPECT_EQ(ghoul(0)->castDelay(), cd);
    EXPECT_EQ(ghoul(0)->HoldCasting(), turn == CastTurn::Delay);
    EXPECT_EQ(forecast->TotalDamageSources(), 1);
    EXPECT_EQ(Logged(engine::LogType::Error, "FAILED casting"), 0);
    // The cast ends; the hero is free for the next one.
    ghoul(0)->ResumeCasting();
    cd->EndDelay();
    EXPECT_FALSE(ghoul(0)->casting);
    EXPECT_EQ(forecast->TotalDamageSources(), 0);
  }
}

// A hero held by stasis, silence, stun or sleep makes no attempt, yet its chosen card is still
// remembered and put back as its next draw; a dead hero is skipped. The cursor moves on in every
// case.
TEST_F(AIControllerTest, AHeldOrDeadHeroMakesNoAttemptAndTheCursorMovesOn) {
  for (HeroEffects flag : {HeroEffects::Stasis, HeroEffects::Silenced, HeroEffects::Stunned, HeroEffects::Sleep}) {
    SCOPED_TRACE(static_cast<int>(flag));
    ghoul(0)->heroCards.clear();
    CardLogic* bite = Give(ghoul(0), Card("Bite"));
    ghoul(0)->Effects()->Set(flag, nullptr);
    const int drawNext = ghoul(0)->heroDeck->DrawNextSize();
    controller->SetHeroLane(0);
    controller->Think(false, false);
    ghoul(0)->Effects()->Unset(flag);
    EXPECT_TRUE(casts.empty());
    EXPECT_EQ(ai->PlayedCards(ghoul(0))->back(), bite->CardAsset);
    EXPECT_EQ(ghoul(0)->heroDeck->DrawNextSize(), drawNext + 1);
    EXPECT_EQ(ai->HeroLane(), 1);
  }
  Give(ghoul(2), Card("Bite"));
  ghoul(2)->SetState(HeroState::Dead);
  controller->SetHeroLane(2);
  controller->Think(false, false);
  EXPECT_TRUE(casts.empty());
  EXPECT_EQ(ai->HeroLane(), 0);
}

// At level Off there is no AI and every call passed to it does nothing.
TEST_F(AIControllerTest, LevelOffHasNoAI) {
  Give(ghoul(0), Card("Bite"));
  controller->SetDifficulty(AI_Difficulty::Off);
  EXPECT_EQ(controller->Current(), nullptr);
  controller->ResetHeroLane();
  controller->SetHeroLane(1);
  controller->IncrementHero();
  controller->Think(false, true);
  EXPECT_TRUE(casts.empty());
  controller->SetDifficulty(AI_Difficulty::Easy);
  EXPECT_NE(dynamic_cast<AI_Gauntlet*>(controller->Current()), nullptr);
}

}  // namespace

namespace {

// The battle gives the side it hands to the AI a controller, which takes the level of the player
// preference when it starts: every level but Off plays with the campaign AI.
class AIControllerWiringTest : public test_support::AppTest {
 protected:
  void TearDown() override {
    Settings::GameMode = GameModeID::Singleplayer;
    if (scene.root) engine::DestroyImmediate(scene.root);
    CardLogic::Clear();
    CloseApp();
  }
  BattleScene scene;
};

TEST_F(AIControllerWiringTest, TheCampaignsEnemySideGetsAController) {
  for (AI_Difficulty level : {AI_Difficulty::Off, AI_Difficulty::Gauntlet}) {
    SCOPED_TRACE(static_cast<int>(level));
    OpenApp("shardlane_ai_wiring");
    Settings::AI::SetDifficulty(level);
    Settings::GameMode = GameModeID::Gauntlet;
    BattleSceneSetup setup = test_support::KnightsAgainstGhoulsSetup();
    run_manager_builder::AddTo(setup);  // the campaign's mode object
    scene = BuildBattleScene(setup);
    for (int i = 0; i < 3; ++i) app->Step(kDt);
    auto* controller = scene.enemy.player->gameObject()->GetComponent<AIController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(scene.local.player->gameObject()->GetComponent<AIController>(), nullptr);
    // Activating the run sets the AI to its campaign level, whatever level was stored before.
    EXPECT_NE(controller->Current(), nullptr);
    EXPECT_EQ(Settings::AI::Difficulty(), AI_Difficulty::Gauntlet);
    engine::DestroyImmediate(scene.root);
    scene = {};
    CloseApp();
  }
}

}  // namespace

namespace {

// The enemy's cast the whole way on a board with its views: the AI picks the ghoul's card in its
// hand row, the card's own cast delay starts on the knight's slot, the hero counts the enemy
// casting time and the card is played (its spell effect, and so its damage, needs the card
// effect index the battle scene does not carry yet).
class AIEndToEndTest : public test_support::LoggedAppTest {
 protected:
  struct Bite : AbilityEffects {
    int amount = 0;
    void Load(const std::string& name, int a1, int a2, int a3, ::CardLogic* card, ::AffectedTargets at, ::ComboType c,
              bool self) override {
      AbilityEffects::Load(name, a1, a2, a3, card, at, c, self);
      amount = a1;
    }
    void ActivateEffect(int, int, int, ICharacter* target, ICharacter* caster, bool, ::CardLogic* card,
                        ::AffectedTargets, ::ComboType, bool) override {
      std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, IdOf(target), IdOf(caster), amount,
                                          false, card, false, false, false)
          ->AddToQueue();
    }
  };

  void TearDown() override {
    if (scene.root) engine::DestroyImmediate(scene.root);
    CardLogic::Clear();
    CloseApp();
  }
  BattleScene scene;
};

TEST_F(AIEndToEndTest, TheEnemysCastLandsOnTheLaneKnight) {
  OpenLoggedApp("shardlane_ai_e2e");
  AbilityEffectsRegistry::Register<Bite>("DealDamageToTarget");
  BattleSceneSetup setup;
  for (int i = 1; i <= 3; ++i) {
    setup.localHeroes.push_back(test_support::SceneHeroAsset("Knight" + std::to_string(i), HeroType::Hero));
    setup.enemyHeroes.push_back(test_support::SceneHeroAsset("Ghoul" + std::to_string(i), HeroType::Monster));
  }
  setup.views = true;
  run_manager_builder::AddTo(setup);  // the run manager, as the run's scenes build it
  scene = BuildBattleScene(setup);
  // Each slot's targeting marker, which the pending cast asks where it goes.
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (BoardSlot* slot : side->slots) {
      if (slot->TargetLocation) continue;
      auto* marker = engine::GameObject::Create("Marker", slot->transform())->AddComponent<BoardTargetLocation>();
      marker->_boardSlot = slot;
      slot->TargetLocation = marker;
    }
  for (int i = 0; i < 3; ++i) app->Step(kDt);
  scene.manager->InBattle = true;
  auto* controller = scene.enemy.player->gameObject()->GetComponent<AIController>();
  ASSERT_TRUE(controller);
  ASSERT_TRUE(controller->Current());

  auto bite = std::make_shared<CardAsset>();
  bite->name = "Bite";
  bite->TargetBoardSlots = kEnemyHeroFront;
  bite->Targets = TargetingOptions::EnemyHero;
  bite->rangeType = RangeType::Melee;
  bite->AbilityScriptName = "DealDamageToTarget";
  bite->specialAbilityAmount = 7;
  HeroVisual* ghoul = scene.enemy.hero[0];
  ASSERT_TRUE(scene.enemy.player->DrawACard(ghoul, 0, false, bite, false));
  for (int i = 0; i < 3; ++i) app->Step(kDt);

  controller->ResetHeroLane();
  controller->Think(false, true);
  EXPECT_TRUE(ghoul->casting);
  ASSERT_TRUE(ghoul->castDelay());
  EXPECT_EQ(ghoul->castDelay()->TargetSlot(), scene.local.slots[0]);
  for (int i = 0; i < 40; ++i) app->Step(kDt);
  EXPECT_FALSE(ghoul->casting);
  EXPECT_TRUE(ghoul->heroCards.empty());
  auto* processor = scene.root->GetComponent<CommandQueueProcessor>();
  ASSERT_TRUE(processor);
  const auto& ran = processor->_commands;
  EXPECT_NE(std::find(ran.begin(), ran.end(), "PlayAnAbilityCardCommand"), ran.end());
  // Played, not thrown away by a cancelled cast.
  EXPECT_EQ(std::find(ran.begin(), ran.end(), "DiscardCommand"), ran.end());
  EXPECT_EQ(Logged(engine::LogType::Error, "FAILED casting"), 0);
}

}  // namespace
