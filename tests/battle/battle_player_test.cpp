// The player side: its AP pool with overload and preview, drawing cards for its heroes (hand
// limits, corruption, the ultimate stand-in, the initiation draws on the clock), queuing plays and
// summons, and the playable-card highlight.

#include <cmath>
#include <map>
#include <tuple>

#include "campaign/run/game_manager_gauntlet.h"
#include "battle/hand.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle_scene_support.h"
#include "board/board_slot.h"
#include "board/player_area.h"
#include "foundation/events/records_match.h"

namespace battlescene_test {
namespace {

class PlayerTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    gm()->InBattle = true;
  }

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
      auto logic = CardLogic::Create(NamedCard("held" + std::to_string(i), 1, withUltimate && i == 0 ? 5 : 0), local(), hero);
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
  std::vector<std::pair<float, bool>> bar;
  PlayerLinks::UpdateAPBar = [&bar](float preview, bool isLocal) { bar.emplace_back(preview, isLocal); };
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
      {m - 1, false, false, true}, {m, false, false, false}, {m, true, false, true},
      {m + 1, true, false, false}, {m + 1, true, true, true}, {m + 3, false, true, true},
  };
  HeroVisual* hero = scene.local.hero[1];
  hero->SetMaxAbilityCards(m);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << " held, ultimate held " << c.holdsUltimate << ", given " << c.givenUltimate);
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
  AssetServices::Get().CardFromID = [&](const std::string& id, bool) { return id == Player::CORRUPTION_CARD_ID ? corruption : nullptr; };
  std::vector<HeroVisual*> ended;
  PlayerLinks::EndOldestCorruption = [&](HeroVisual* h) {
    ended.push_back(h);
    return true;
  };
  HeroVisual* hero = scene.local.hero[0];
  hero->Effects()->Set(HeroEffects::Corruption);
  scene.local.deck[0]->Build();
  auto card = local()->DrawACard(1, true, false, 0, false, NamedCard("wanted"), false);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->CardAsset->ID, Player::CORRUPTION_CARD_ID) << "it replaces the asked-for card";
  EXPECT_EQ(ended, std::vector<HeroVisual*>{hero});
}

TEST_F(PlayerTest, UltimateStandInBecomesTheHerosUltimateAndEchoIsMarked) {
  auto standIn = NamedCard(Player::ULTIMATE_PLACEHOLDER_ID);
  auto card = local()->DrawACard(1, true, false, 0, false, standIn, true);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->CardAsset->name, "Bulwark");
  EXPECT_TRUE(card->Echoed);

  using Sent = std::tuple<int, int, bool, int, bool, bool>;  // card, side, fast, lane, from deck and sent, turn draw
  std::vector<Sent> commands;
  PlayerLinks::ExecuteDrawCommand = [&](int cardID, int sideID, bool fast, bool fromDeck, int lane, bool send, int,
                                        bool turn) { commands.emplace_back(cardID, sideID, fast, lane, fromDeck && send, turn); };
  auto viaCommand = local()->DrawACard(3, true, false, 0, true, NamedCard("x"), false);
  ASSERT_TRUE(viaCommand);
  // The draw's own speed reaches the hand row: a slow draw is not shown as a fast one.
  auto slow = local()->DrawACard(2, false, false, 0, false, NamedCard("y"), false);
  ASSERT_TRUE(slow);
  EXPECT_EQ(commands, (std::vector<Sent>{{viaCommand->ID, 3, true, 3, true, true}, {slow->ID, 3, false, 2, true, false}}));
  EXPECT_TRUE(scene.local.hero[2]->heroCards.empty()) << "the command delivers the card";
}

// The run manager's initiation draws: the local side's living heroes draw their starting hand
// size, 0.05 s apart; the enemy's monsters draw their whole decks at once.
TEST_F(PlayerTest, InitiationDrawsAreSpacedForTheLocalSide) {
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroDeck* d : side->deck) d->Build();
  std::vector<std::pair<int, float>> draws;  // side id, time
  PlayerLinks::ExecuteDrawCommand = [&](int, int sideID, bool, bool, int, bool, int, bool turn) {
    EXPECT_TRUE(turn);
    draws.emplace_back(sideID, engine::Time::time());
  };
  scene.local.hero[2]->SetState(HeroState::Dead);  // draws nothing
  size_t localDraws = 0;
  for (int i = 0; i < 2; ++i)
    localDraws += static_cast<size_t>(std::min(scene.local.hero[i]->StartAbilityCards(), scene.local.hero[i]->MaxAbilityCards()));
  ASSERT_GT(localDraws, 1u);
  scene.gauntlet->StartCoroutine(scene.gauntlet->DrawTurnCards(local()));
  Seconds(0.5f);
  ASSERT_EQ(draws.size(), localDraws) << "the starting hand of each of the two living heroes";
  for (size_t i = 1; i < draws.size(); ++i)
    EXPECT_NEAR(draws[i].second - draws[i - 1].second, GameManager_Gauntlet::LOCAL_DRAW_SPACING_SECS, DT * 1.01f) << i;

  draws.clear();
  size_t enemyDraws = 0;
  for (HeroDeck* d : scene.enemy.deck) enemyDraws += static_cast<size_t>(d->CardCount());
  scene.gauntlet->StartCoroutine(scene.gauntlet->DrawTurnCards(enemy()));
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
  std::vector<std::string> queued;
  PlayerLinks::QueuePlayCommand = [&](int side, int card, int slot, int slotOwner, int hero, bool send) {
    queued.push_back(::testing::PrintToString(std::make_tuple("play", side, card, slot, slotOwner, hero, send)));
  };
  PlayerLinks::QueueDestroyCommand = [&](int card, int side, bool now) {
    queued.push_back(::testing::PrintToString(std::make_tuple("destroy", card, side, now)));
  };
  HeroVisual* hero = scene.local.hero[0];
  BoardSlot* target = scene.enemy.slots[1];
  local()->PlayAnAbilityFromHand(600123, target, enemy(), hero);
  EXPECT_EQ(queued, (std::vector<std::string>{
                        ::testing::PrintToString(std::make_tuple("play", 3, 600123, 1, 2, hero->ID(), true)),
                        ::testing::PrintToString(std::make_tuple("destroy", 600123, 3, false))}));
  queued.clear();
  gm()->SetGameOver(true);
  local()->PlayAnAbilityFromHand(600124, target, enemy(), hero);
  EXPECT_TRUE(queued.empty()) << "nothing after the battle ended";
}

TEST_F(PlayerTest, SummonMakesTheCardAndQueuesIt) {
  auto minionCard = NamedCard("minion-card");
  AssetServices::Get().CardFromID = [&](const std::string& id, bool) { return id == "minion-card" ? minionCard : nullptr; };
  std::vector<std::tuple<std::string, int, int, int, int, bool>> queued;
  PlayerLinks::QueueSummonCommand = [&](const std::string& id, int side, int slot, int summon, int hero, bool send) {
    queued.emplace_back(id, side, slot, summon, hero, send);
  };
  HeroVisual* caster = scene.local.hero[1];
  local()->PlayASummonFromWave("minion-card", 4, caster);
  ASSERT_EQ(queued.size(), 1u);
  auto [id, side, slot, summon, hero, send] = queued[0];
  EXPECT_EQ(id, "minion-card");
  EXPECT_EQ(side, 3);
  EXPECT_EQ(slot, 4);
  EXPECT_EQ(hero, caster->ID());
  EXPECT_FALSE(send);
  auto made = CardLogic::Get(summon);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->CardAsset, minionCard);

  enemy()->IsRemote = true;
  enemy()->PlayASummonFromWave("minion-card", 4, scene.enemy.hero[0]);
  EXPECT_EQ(queued.size(), 1u) << "a remote side summons nothing";
}

// ---- the playable-card highlight ----

TEST_F(PlayerTest, HighlightMarksWhatCanBePlayedNow) {
  struct View {
    bool unplayable = false, locked = false, castDelay = true;
    int costShown = 0;
    int playable = -1;  // -1 never written
  };
  std::map<CardLogic*, View> views;
  PlayerLinks::ViewOf = [&](CardLogic* c, PlayerLinks::CardView& v) {
    auto it = views.find(c);
    if (it == views.end()) return false;
    v.unplayable = it->second.unplayable;
    v.locked = it->second.locked;
    v.hasCastDelay = it->second.castDelay;
    return true;
  };
  PlayerLinks::SetCanBePlayedNow = [&](CardLogic* c, bool on) { views[c].playable = on ? 1 : 0; };
  PlayerLinks::ShowCardCostPlayable = [&](CardLogic* c) { ++views[c].costShown; };
  int ammo = 0;
  PlayerLinks::AmmoAmount = [&](HeroVisual*) { return ammo; };
  PlayerLinks::HeroUsableAP = [](HeroVisual*) { return 3; };

  HeroVisual* hero = scene.local.hero[0];
  auto add = [&](const std::string& name, int cost, bool bullet, int ammoCost) {
    auto asset = NamedCard(name, cost);
    asset->Bullet = bullet;
    asset->AmmoCost = ammoCost;
    auto logic = CardLogic::Create(asset, local(), hero);
    kept.push_back(logic);
    hero->heroCards.push_back(logic.get());
    views[logic.get()] = View{};
    return logic.get();
  };
  CardLogic* cheap = add("cheap", 3, false, 0);
  CardLogic* dear = add("dear", 4, false, 0);
  CardLogic* bullet = add("bullet", 1, true, 2);
  CardLogic* locked = add("locked", 1, false, 0);
  views[locked].locked = true;

  local()->HighlightPlayableCards(false);
  EXPECT_EQ(views[cheap].playable, 1);
  EXPECT_EQ(views[dear].playable, 0);
  EXPECT_EQ(views[bullet].playable, 0) << "a bullet needs its ammunition";
  EXPECT_EQ(views[locked].playable, 0);
  ammo = 2;
  local()->HighlightPlayableCards(false);
  EXPECT_EQ(views[bullet].playable, 1);

  hero->Effects()->Set(HeroEffects::Silenced);
  local()->HighlightPlayableCards(false);
  EXPECT_EQ(views[cheap].playable, 0);
  hero->Effects()->Unset(HeroEffects::Silenced);

  local()->HighlightPlayableCards(true);
  for (CardLogic* c : {cheap, dear, bullet, locked}) {
    EXPECT_EQ(views[c].playable, 0);
    EXPECT_EQ(views[c].costShown, 4) << "the shown cost is refreshed every time";
  }

  // The AI side and a remote side are never highlighted.
  enemy()->HighlightPlayableCards(true);
  EXPECT_EQ(views[cheap].costShown, 4);

  // The deferred check runs at the end of the third frame.
  ammo = 0;
  views[bullet].playable = -1;
  local()->CheckPlayableCards();
  Frame();
  EXPECT_EQ(views[bullet].playable, -1);
  Frame();
  Frame();
  EXPECT_EQ(views[bullet].playable, 0);
}

TEST_F(PlayerTest, MatchEndStopsMinionsAndCancelsCasts) {
  std::vector<HeroVisual*> cancelled;
  PlayerLinks::CancelCast = [&](HeroVisual* h) { cancelled.push_back(h); };
  EXPECT_TRUE(local()->MinionsAttack());
  EventMatchEnded ended(local(), enemy(), MatchResult{});
  EventMatchEnded::Trigger(this, ended);
  EXPECT_FALSE(local()->MinionsAttack());
  EXPECT_FALSE(enemy()->MinionsAttack());
  EXPECT_EQ(cancelled.size(), 6u);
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
