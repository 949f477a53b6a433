// The player side: its AP pool with overload and preview, drawing cards for its heroes (hand
// limits, corruption, the ultimate stand-in, the initiation draws on the clock), queuing plays and
// summons, and the playable-card highlight.

#include <cmath>
#include <map>
#include <tuple>

#include "battle/battle_run_hooks.h"
#include "battle/hand.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle_scene_support.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/minion_commands.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace battlescene_test {
namespace {

// The AP bars of the run's battle screens, as the sides refresh them.
class APBars : public NullBattleRunHooks {
 public:
  void UpdateAPBar(float previewAP, bool local) override { refreshes.emplace_back(previewAP, local); }
  std::vector<std::pair<float, bool>> refreshes;
};

// A status of the given id on its target, stacked by amount; T tells two of the same id apart.
template <EffectID Id, int T = 0>
class MarkStatus : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return Id; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

class PlayerTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    BattleSceneSetup setup;
    setup.localHeroes = heroAssets;
    setup.enemyHeroes = monsterAssets;
    setup.views = Views();
    Build(setup);
    gm()->InBattle = true;
  }
  void TearDown() override {
    Command::Clear();
    BattleSceneTest::TearDown();
  }
  // The scene with its board views: hand rows holding card objects.
  virtual bool Views() const { return false; }

  std::shared_ptr<CardAsset> NamedCard(const std::string& id, int apCost = 1, int ultimateCost = 0) {
    auto c = std::make_shared<CardAsset>();
    c->ID = id;
    c->name = id;
    c->APCost = apCost;
    c->UltimateCost = ultimateCost;
    return c;
  }

  // Fills the hero's hand with n cards of its own, the first an ultimate when asked.
  void FillHand(HeroVisual* hero, int n, bool withUltimate) {
    for (int i = 0; i < n; ++i) {
      auto logic =
          CardLogic::Create(NamedCard("held" + std::to_string(i), 1, withUltimate && i == 0 ? 5 : 0), local(), hero);
      kept.push_back(logic);
      hero->heroCards.push_back(logic.get());
    }
  }

  std::vector<std::shared_ptr<CardLogic>> kept;
};

// ---- AP ----

TEST_F(PlayerTest, SettingAPLeftSpendsOverloadFirst) {
  struct Case {
    float apLeft, overload, set, wantLeft, wantOverload;
  };
  const Case cases[] = {
      {3, 2, 0, 2, 0},   // a spend of 3: the overload covers 2
      {3, 5, 1, 3, 3},   // a spend of 2 inside the overload: AP left untouched
      {3, 2, 1, 3, 0},   // a spend exactly the overload
      {3, 2, 5, 5, 2},   // a gain never touches the overload
      {2, 0, -4, 0, 0},  // never below 0
      {4, 1, 4, 4, 1},   // no change
  };
  auto bars = std::make_shared<APBars>();
  BattleRunHooks::Install(bars);
  const auto& bar = bars->refreshes;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.apLeft << "/" << c.overload << " set " << c.set);
    local()->SetOverloadAP(0);
    local()->SetAPLeft(c.apLeft);
    local()->SetOverloadAP(c.overload);
    local()->SetAPLeft(c.set);
    EXPECT_FLOAT_EQ(local()->APLeft(), c.wantLeft);
    EXPECT_FLOAT_EQ(local()->OverloadAP(), c.wantOverload);
  }
  ASSERT_FALSE(bar.empty());
  EXPECT_TRUE(bar.back().second) << "the local board stands at the bottom";
  enemy()->SetAPLeft(1);
  EXPECT_FALSE(bar.back().second);
}

TEST_F(PlayerTest, PreviewReservesAPUntilQueuedCastsPay) {
  local()->SetAPLeft(5);
  local()->SetOverloadAP(1);
  local()->PreviewAPCost(2);
  local()->PreviewAPCost(1.5f);
  EXPECT_FLOAT_EQ(local()->UsableAP(), 2.5f);
  local()->UseQueuedAP();
  EXPECT_FLOAT_EQ(local()->PreviewAP(), 0);
  EXPECT_FLOAT_EQ(local()->OverloadAP(), 0) << "the overload pays first";
  EXPECT_FLOAT_EQ(local()->APLeft(), 2.5f);
  local()->UseQueuedAP();
  EXPECT_FLOAT_EQ(local()->APLeft(), 2.5f) << "nothing previewed, nothing spent";
  local()->PreviewAPCost(2);
  local()->ResetPreviewAP();
  EXPECT_FLOAT_EQ(local()->UsableAP(), 2.5f);

  local()->SetTotalAP(80);
  EXPECT_FLOAT_EQ(local()->TotalAP(), 50) << "capped at the maximum";
  local()->SetOverloadAP(-3);
  EXPECT_FLOAT_EQ(local()->OverloadAP(), 0);
}

// ---- draws ----
// The pool is full when a battle starts and gains the side's refresh AP at each turn start, up to
// its total; a grant above the total (a tutorial's) is not taken back.
TEST_F(PlayerTest, ThePoolFillsAtTheBattleStartAndRefreshesUpToItsTotal) {
  local()->SetTotalAP(6);
  local()->SetRefreshAP(4);
  local()->FillAP();
  EXPECT_FLOAT_EQ(local()->APLeft(), 6);
  struct Case {
    float left, want;
  };
  for (const Case& c : {Case{0, 4}, Case{1, 5}, Case{3, 6}, Case{6, 6}, Case{9, 9}}) {
    SCOPED_TRACE(c.left);
    local()->SetAPLeft(c.left);
    local()->GainRefreshAP();
    EXPECT_FLOAT_EQ(local()->APLeft(), c.want);
  }
}

// What a play takes from the side's pool, and whether the pool can pay it after what queued casts
// hold. The hero pays its instant and channelled casts and its untargeted cards itself.
TEST_F(PlayerTest, SummonsAndDelayedCastsArePaidFromThePool) {
  HeroVisual* hero = scene.local.hero[0];
  struct Case {
    const char* name;
    bool minion;
    TargetingOptions targets;
    CastTurn turn;
    int ultimateCost;
    int want;
  };
  const Case cases[] = {
      {"summon", true, TargetingOptions::AllySummon, CastTurn::Instant, 0, 3},
      {"delayed", false, TargetingOptions::EnemyHero, CastTurn::Delay, 0, 3},
      {"long", false, TargetingOptions::EnemyHero, CastTurn::Long, 0, 3},
      {"instant", false, TargetingOptions::EnemyHero, CastTurn::Instant, 0, 0},
      {"channel", false, TargetingOptions::EnemyHero, CastTurn::Channel, 0, 0},
      {"untargeted delayed", false, TargetingOptions::NoTarget, CastTurn::Delay, 0, 0},
      {"ultimate", false, TargetingOptions::EnemyHero, CastTurn::Delay, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto asset = NamedCard(c.name, 3, c.ultimateCost);
    asset->IsMinion = c.minion;
    asset->Targets = c.targets;
    asset->CastTurn = c.turn;
    auto card = CardLogic::Create(asset, local(), hero);
    kept.push_back(card);
    EXPECT_EQ(Player::PoolCost(*card, hero), c.want);

    local()->SetAPLeft(4);
    local()->PreviewAPCost(2);
    EXPECT_EQ(local()->CanPayFromPool(*card, hero), c.want <= 2) << "2 of 4 held for queued casts";
    local()->ResetPreviewAP();
    EXPECT_TRUE(local()->CanPayFromPool(*card, hero));
  }

  auto summon = NamedCard("cheap summon", 3);
  summon->IsMinion = true;
  auto card = CardLogic::Create(summon, local(), hero);
  kept.push_back(card);
  hero->Effects()->Set(HeroEffects::ReducedAPCost);
  EXPECT_EQ(Player::PoolCost(*card, hero), 2) << "one less for a hero with a reduced cost";
  hero->Effects()->Unset(HeroEffects::ReducedAPCost);
  local()->SetAPLeft(0);
  enemy()->SetAPLeft(0);
  EXPECT_FALSE(local()->CanPayFromPool(*card, hero));
  enemy()->IsAI = true;
  EXPECT_TRUE(enemy()->CanPayFromPool(*card, scene.enemy.hero[0])) << "the AI's side is never refused";
}

TEST_F(PlayerTest, DrawGivesTheHeroItsDeckCard) {
  HeroVisual* warden = scene.local.hero[0];
  scene.local.deck[0]->Build();
  auto card = local()->DrawACard(1, true, false, 0, true, nullptr, false);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Hero.get(), warden);
  EXPECT_EQ(card->Player, local());
  EXPECT_GE(card->ID, 3 * IDFactory::OFFSET);
  ASSERT_EQ(warden->heroCards.size(), 1u);
  EXPECT_EQ(warden->heroCards[0], card.get());
  EXPECT_EQ(scene.local.hand->Get(0)->Cards().size(), 1u);
  EXPECT_EQ(Logged(engine::LogType::Log, "Drawing Card - " + card->CardAsset->name), 1);

  // Through the hero: its starting slot's lane.
  scene.local.deck[2]->Build();
  auto byHero = local()->DrawACard(scene.local.hero[2], 0, false, nullptr, false);
  ASSERT_TRUE(byHero);
  EXPECT_EQ(byHero->Hero.get(), scene.local.hero[2]);

  // The enemy (AI, not remote) draws too.
  scene.enemy.deck[1]->Build();
  EXPECT_TRUE(enemy()->DrawACard(2, true, false, 0, true, nullptr, false));
}

TEST_F(PlayerTest, DrawRefusals) {
  scene.local.deck[0]->Build();
  EXPECT_EQ(local()->DrawACard(4, true, false, 0, true, nullptr, false), nullptr);
  EXPECT_EQ(Errors("DrawACard.hero null for lane 4"), 1);
  EXPECT_EQ(local()->DrawACard(0, true, false, 0, true, nullptr, false), nullptr);
  EXPECT_EQ(Errors("DrawACard.hero null for lane 0"), 1);

  gm()->InBattle = false;
  EXPECT_EQ(local()->DrawACard(1, true, false, 0, true, nullptr, false), nullptr);
  gm()->InBattle = true;

  local()->IsRemote = true;
  EXPECT_EQ(local()->DrawACard(1, true, false, 0, true, nullptr, false), nullptr);
  local()->IsRemote = false;

  scene.local.hero[0]->SetState(HeroState::Dead);
  EXPECT_EQ(local()->DrawACard(1, true, false, 0, true, nullptr, false), nullptr);
  scene.local.hero[0]->SetState(HeroState::Alive);

  scene.local.decks->deckB = nullptr;  // the group was taken when the component woke: still found
  EXPECT_TRUE(local()->DrawACard(2, true, false, 0, true, NamedCard("given"), false));

  // An empty deck gives nothing.
  EXPECT_EQ(local()->DrawACard(3, true, false, 0, true, nullptr, false), nullptr);
  EXPECT_TRUE(scene.local.hero[2]->heroCards.empty());
}

TEST_F(PlayerTest, HandLimitLeavesRoomForTheUltimate) {
  struct Case {
    int held;
    bool holdsUltimate;
    bool givenUltimate;
    bool draws;
  };
  const int m = 3;
  const Case cases[] = {
      {m - 1, false, false, true}, {m, false, false, false},  {m, true, false, true},
      {m + 1, true, false, false}, {m + 1, true, true, true}, {m + 3, false, true, true},
  };
  HeroVisual* hero = scene.local.hero[1];
  hero->SetMaxAbilityCards(m);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << " held, ultimate held " << c.holdsUltimate << ", given "
                                      << c.givenUltimate);
    hero->heroCards.clear();
    FillHand(hero, c.held, c.holdsUltimate);
    scene.local.deck[1]->Build();
    auto given = c.givenUltimate ? NamedCard("ult", 1, 8) : nullptr;
    auto card = local()->DrawACard(2, true, false, 0, true, given, false);
    EXPECT_EQ(card != nullptr, c.draws);
    EXPECT_EQ(static_cast<int>(hero->heroCards.size()), c.held + (c.draws ? 1 : 0));
  }
}

TEST_F(PlayerTest, CorruptedHeroDrawsTheCorruptionCard) {
  auto corruption = NamedCard(Player::CORRUPTION_CARD_ID);
  AssetServices::Get().CardFromID = [&](const std::string& id, bool) {
    return id == Player::CORRUPTION_CARD_ID ? corruption : nullptr;
  };
  HeroVisual* hero = scene.local.hero[0];
  auto* older = BaseStatusEffect::Add<MarkStatus<EffectID::Corruption, 1>>(hero->ID(), hero->ID(), 1, 1, 0, false);
  Seconds(0.1f);
  auto* newer = BaseStatusEffect::Add<MarkStatus<EffectID::Corruption, 2>>(hero->ID(), hero->ID(), 1, 1, 0, false);
  Frame();
  ASSERT_TRUE(older && newer);
  hero->Effects()->Set(HeroEffects::Corruption);
  scene.local.deck[0]->Build();
  auto card = local()->DrawACard(1, true, false, 0, false, NamedCard("wanted"), false);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->CardAsset->ID, Player::CORRUPTION_CARD_ID) << "it replaces the asked-for card";
  EXPECT_TRUE(older->Ended()) << "the draw spends the oldest corruption";
  EXPECT_FALSE(newer->Ended());

  // A flag without a corruption behind it: the draw stands, and the gap is logged.
  older->End();
  newer->End();
  EXPECT_TRUE(local()->DrawACard(1, true, false, 0, false, nullptr, false));
  EXPECT_EQ(Logged(engine::LogType::Warning, "is corrupted but carries no Corruption effect"), 1);
}

TEST_F(PlayerTest, UltimateStandInBecomesTheHerosUltimateAndEchoIsMarked) {
  auto standIn = NamedCard(Player::ULTIMATE_PLACEHOLDER_ID);
  auto card = local()->DrawACard(1, true, false, 0, false, standIn, true);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->CardAsset->name, "Bulwark");
  EXPECT_TRUE(card->Echoed);

  // The draw command delivers each card to the hand of the hero in its lane.
  auto third = local()->DrawACard(3, true, false, 0, true, NamedCard("x"), false);
  auto second = local()->DrawACard(2, false, false, 0, false, NamedCard("y"), false);
  ASSERT_TRUE(third && second);
  EXPECT_EQ(scene.local.hero[2]->heroCards, std::vector<CardLogic*>{third.get()});
  EXPECT_EQ(scene.local.hero[1]->heroCards, std::vector<CardLogic*>{second.get()});
}

// The run manager's initiation draws: the local side's living heroes draw their starting hand
// size, 0.05 s apart; the enemy's monsters draw their whole decks at once.
TEST_F(PlayerTest, InitiationDrawsAreSpacedForTheLocalSide) {
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroDeck* d : side->deck) d->Build();
  // Each card a side's hands gain, with the time it came.
  std::vector<std::pair<int, float>> draws;  // side id, time
  size_t held = 0;
  auto watch = [&](Player* side, int frames) {
    for (int i = 0; i <= frames; ++i) {
      size_t now = 0;
      for (HeroVisual* h : side->heroes->List()) now += h ? h->heroCards.size() : 0;
      for (; held < now; ++held) draws.emplace_back(side->ID(), engine::Time::time());
      if (i < frames) Frame();
    }
  };
  scene.local.hero[2]->SetState(HeroState::Dead);  // draws nothing
  size_t localDraws = 0;
  for (int i = 0; i < 2; ++i)
    localDraws +=
        static_cast<size_t>(std::min(scene.local.hero[i]->StartAbilityCards(), scene.local.hero[i]->MaxAbilityCards()));
  ASSERT_GT(localDraws, 1u);
  scene.gauntlet->StartCoroutine(scene.gauntlet->DrawTurnCards(local()));
  watch(local(), 50);
  ASSERT_EQ(draws.size(), localDraws) << "the starting hand of each of the two living heroes";
  for (size_t i = 1; i < draws.size(); ++i)
    EXPECT_NEAR(draws[i].second - draws[i - 1].second, GameManager_Gauntlet::LOCAL_DRAW_SPACING_SECS, DT * 1.01f) << i;

  draws.clear();
  held = 0;
  size_t enemyDraws = 0;
  for (HeroDeck* d : scene.enemy.deck) enemyDraws += static_cast<size_t>(d->CardCount());
  scene.gauntlet->StartCoroutine(scene.gauntlet->DrawTurnCards(enemy()));
  watch(enemy(), 0);
  ASSERT_EQ(draws.size(), enemyDraws) << "every card of each monster's deck";
  for (auto& [id, t] : draws) {
    EXPECT_EQ(id, 2);
    EXPECT_FLOAT_EQ(t, draws.front().second);
  }
}

TEST_F(PlayerTest, RedrawWaitsItsTime) {
  scene.local.deck[0]->Build();
  local()->StartCoroutine(local()->RedrawCard(1, 0.5f, false));
  Seconds(0.4f);
  EXPECT_TRUE(scene.local.hero[0]->heroCards.empty());
  Seconds(0.2f);
  EXPECT_EQ(scene.local.hero[0]->heroCards.size(), 1u);
}

// ---- plays and summons ----

TEST_F(PlayerTest, PlayQueuesThePlayThenTheDestroy) {
  HeroVisual* hero = scene.local.hero[0];
  BoardSlot* target = scene.enemy.slots[1];
  Command::Clear();
  local()->PlayAnAbilityFromHand(600123, target, enemy(), hero);
  const Command::Queue& queued = Command::CommandQueue();
  ASSERT_EQ(queued.size(), 2u);
  auto play = std::dynamic_pointer_cast<PlayAnAbilityCardCommand>(queued[0]);
  ASSERT_TRUE(play);
  EXPECT_EQ(std::make_tuple(play->OwnerID(), play->_playedCardID, play->_targetedBoardSlotNum,
                            play->_targetedSlotOwnerID, play->_heroID),
            std::make_tuple(3, 600123, 1, 2, hero->ID()));
  auto destroy = std::dynamic_pointer_cast<DestroyCardCommand>(queued[1]);
  ASSERT_TRUE(destroy);
  EXPECT_EQ(destroy->targetID, 600123);
  EXPECT_EQ(destroy->OwnerID(), 3);
  EXPECT_FALSE(destroy->_killCardNow);
  Command::Clear();
  gm()->SetGameOver(true);
  local()->PlayAnAbilityFromHand(600124, target, enemy(), hero);
  EXPECT_TRUE(Command::CommandQueue().empty()) << "nothing after the battle ended";
}

// A summon from a wave makes the card and queues its summon into the slot, for the caster; a
// remote side summons nothing, and a summon without a caster is an error that queues nothing.
TEST_F(PlayerTest, SummonFromAWaveQueuesTheSummonOfANewCard) {
  auto minionCard = NamedCard("minion-card");
  AssetServices::Get().CardFromID = [&](const std::string& id, bool) {
    return id == "minion-card" ? minionCard : nullptr;
  };
  HeroVisual* caster = scene.local.hero[1];
  Command::Clear();
  local()->PlayASummonFromWave("minion-card", 4, caster);
  ASSERT_EQ(Command::CommandQueue().size(), 1u);
  auto* wave = dynamic_cast<PlaySummonWaveCommand*>(Command::CommandQueue().front().get());
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->_boardSlot, 4);
  EXPECT_EQ(wave->_caster.get(), caster);
  EXPECT_EQ(wave->_ca, minionCard);
  ASSERT_NE(wave->_summon, nullptr) << "the card was made";
  EXPECT_EQ(wave->_summon->CardAsset, minionCard);
  EXPECT_EQ(Errors("PlayASummonFromWave"), 0);

  local()->PlayASummonFromWave("minion-card", 4, nullptr);
  EXPECT_EQ(Errors("PlayASummonFromWave: no summoning hero"), 1);
  enemy()->IsRemote = true;
  enemy()->PlayASummonFromWave("minion-card", 4, scene.enemy.hero[0]);
  EXPECT_EQ(Command::CommandQueue().size(), 1u) << "neither the remote side nor the casterless summon queues";
}

// ---- the playable-card highlight ----

class PlayerHandViewsTest : public PlayerTest {
 protected:
  bool Views() const override { return true; }
};

// The hand's card views: marked playable by AP, ammunition, lock and the hero's state, and shown
// lit or greyed by their cost.
TEST_F(PlayerHandViewsTest, HighlightMarksWhatCanBePlayedNow) {
  HeroVisual* hero = scene.local.hero[0];
  hero->SetHeroAP(3);
  struct Card {
    OneCardManager* view;
    CastDelay* cast;
  };
  auto add = [&](const std::string& name, int cost, bool bullet, int ammoCost) {
    auto asset = NamedCard(name, cost);
    asset->Bullet = bullet;
    asset->AmmoCost = ammoCost;
    asset->Targets = TargetingOptions::EnemyHero;
    auto logic = local()->DrawACard(1, true, false, 0, false, asset, false);
    EXPECT_TRUE(logic) << name;
    engine::GameObject* object = logic && hero->handVis ? hero->handVis->ObjectOf(logic.get()) : nullptr;
    EXPECT_TRUE(object) << name << " has no card object in the hand row";
    OneCardManager* view = HandVisual::ViewOf(object);
    return Card{view, view ? view->CastDelay() : nullptr};
  };
  hero->SetMaxAbilityCards(6);
  Card cheap = add("cheap", 3, false, 0);
  Card dear = add("dear", 4, false, 0);
  Card bullet = add("bullet", 1, true, 2);
  Card locked = add("locked", 1, false, 0);
  for (const Card& c : {cheap, dear, bullet, locked}) ASSERT_TRUE(c.view && c.cast);
  locked.cast->CardLocked = true;

  local()->HighlightPlayableCards(false);
  EXPECT_TRUE(cheap.view->CanBePlayedNow());
  EXPECT_FALSE(dear.view->CanBePlayedNow());
  EXPECT_FALSE(bullet.view->CanBePlayedNow()) << "a bullet needs its ammunition";
  EXPECT_FALSE(locked.view->CanBePlayedNow());
  EXPECT_FALSE(cheap.cast->LooksUnplayable());
  EXPECT_TRUE(dear.cast->LooksUnplayable()) << "the shown cost follows the hero's AP";
  auto* ammo = BaseStatusEffect::Add<MarkStatus<EffectID::Ammo>>(hero->ID(), hero->ID(), 1, 2, 0, false);
  Frame();
  ASSERT_TRUE(ammo);
  ASSERT_EQ(hero->AmmoAmount(), 2);
  local()->HighlightPlayableCards(false);
  EXPECT_TRUE(bullet.view->CanBePlayedNow());

  hero->Effects()->Set(HeroEffects::Silenced);
  local()->HighlightPlayableCards(false);
  EXPECT_FALSE(cheap.view->CanBePlayedNow());
  EXPECT_TRUE(cheap.cast->LooksUnplayable());
  hero->Effects()->Unset(HeroEffects::Silenced);

  local()->HighlightPlayableCards(true);
  for (const Card& c : {cheap, dear, bullet, locked}) EXPECT_FALSE(c.view->CanBePlayedNow());
  EXPECT_FALSE(cheap.cast->LooksUnplayable()) << "the shown cost is refreshed every time";

  // The AI side leaves the player's cards alone.
  local()->HighlightPlayableCards(false);
  enemy()->HighlightPlayableCards(true);
  EXPECT_TRUE(cheap.view->CanBePlayedNow());

  // The deferred check runs at the end of the third frame: a stale mark stands until then.
  ammo->End();
  Seconds(1);
  bullet.view->SetCanBePlayedNow(true);
  local()->CheckPlayableCards();
  Frame();
  EXPECT_TRUE(bullet.view->CanBePlayedNow());
  Frame();
  Frame();
  EXPECT_FALSE(bullet.view->CanBePlayedNow());

  // Requests of one frame share one pass; a request of the next frame still gets its own, one
  // frame later.
  bullet.view->SetCanBePlayedNow(true);
  local()->CheckPlayableCards();
  local()->CheckPlayableCards();
  Frame();
  local()->CheckPlayableCards();
  Frame();
  EXPECT_FALSE(bullet.view->CanBePlayedNow()) << "the first frame's requests";
  bullet.view->SetCanBePlayedNow(true);
  Frame();
  EXPECT_FALSE(bullet.view->CanBePlayedNow()) << "the second frame's request";
}

TEST_F(PlayerTest, MatchEndStopsMinionsAndCancelsCasts) {
  // Each hero holds a cast that the end of the match cancels.
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroVisual* h : side->hero) h->casting = true;
  EXPECT_TRUE(local()->MinionsAttack());
  EventMatchEnded ended(local(), enemy(), MatchResult{});
  EventMatchEnded::Trigger(this, ended);
  EXPECT_FALSE(local()->MinionsAttack());
  EXPECT_FALSE(enemy()->MinionsAttack());
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroVisual* h : side->hero) EXPECT_FALSE(h->casting) << h->Name();
  // The local human side stops listening; the AI side stays subscribed.
  local()->ToggleMinions(true);
  enemy()->ToggleMinions(true);
  EventMatchEnded::Trigger(this, ended);
  EXPECT_TRUE(local()->MinionsAttack());
  EXPECT_FALSE(enemy()->MinionsAttack());
}

TEST_F(PlayerTest, MinionsAreTheMinionCharactersOfTheSummonRow) {
  EXPECT_TRUE(local()->Minions->GetMinions().empty()) << "empty slots are skipped";
  local()->ClearMinionWave();  // empty-slot characters die harmlessly
  EXPECT_TRUE(local()->Minions->GetMinions().empty());
}

}  // namespace
}  // namespace battlescene_test
