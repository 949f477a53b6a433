// Bane scripts that act on a battle, driven against a small battle of two sides: enemy heroes of
// every rank (normal, elite, super elite, boss), the local squad, their minions, decks and queue.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "banes_test_support.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_battle.h"
#include "foundation/events/records_match.h"

using ID = BaneAsset::ID;
using Stat = BaneBattle::Stat;

namespace {

// Holds nothing because a side is known by its address alone; the two members of a battle have
// different addresses.
struct FakeSide {};
// Deck and draw pile are kept apart so a test can see that a card reached both.
struct FakeDeck {
  std::vector<std::shared_ptr<CardAsset>> cards, drawPile;
};
struct FakeMinion {
  // Kept in call order, since one script can change both health and attack.
  std::vector<std::pair<std::string, float>> changes;
};
// Health starts below the maximum so that healing can be seen. The counters record how often the
// battle was asked to refresh the hero, set up its ultimate bar or add a mutation.
struct FakeHero {
  FakeSide* side = nullptr;
  int id = 0;
  bool elite = false, super = false;
  std::shared_ptr<HeroAsset> asset;
  std::map<Stat, float> stats;
  int baseHealth = 100, health = 50, ultBars = 0, refreshes = 0, mutations = 0;
};

template <class T, class F>
T* As(F* p) {
  // Turns a fake's address into a handle of the game's type, and back again. A handle may be read
  // only after it is cast back to the fake type it came from, because the object behind it is not
  // really a Player, HeroVisual, Minion or HeroDeck.
  return reinterpret_cast<T*>(p);
}

// Answers the battle interface from plain data the tests can read. Bane scripts reach it through
// BaneBattle::Set and pass its handles back to it.
class FakeBattle : public BaneBattle {
 public:
  FakeSide enemy, local;
  // Heroes are held by pointer so their addresses stay put when the vector grows; the fixture and
  // the handles both keep those addresses.
  std::vector<std::unique_ptr<FakeHero>> heroes;
  // Three empty decks: 3 does not convert to a FakeDeck, so the braces pick the constructor that
  // takes a size.
  std::vector<FakeDeck> decks{3};
  std::vector<std::pair<int, int>> damage;  // target id, amount

  FakeHero& Add(FakeSide& side, int id, bool elite = false, bool super = false, bool boss = false) {
    auto h = std::make_unique<FakeHero>();
    h->side = &side;
    h->id = id;
    h->elite = elite;
    h->super = super;
    h->asset = std::make_shared<HeroAsset>();
    h->asset->Type = HeroType::Monster;
    h->asset->IsBoss = boss;
    // Stats start at 0.2 rather than 0, so a script that undoes itself by writing zero instead of
    // taking off its own share is caught.
    for (Stat s : {Stat::HealthPercent, Stat::PowerPercent, Stat::IntelligencePercent, Stat::HealthPercentPenalty})
      h->stats[s] = 0.2f;
    heroes.push_back(std::move(h));
    return *heroes.back();
  }

  Player* EnemySide() override { return As<Player>(&enemy); }
  Player* LocalSide() override { return As<Player>(&local); }
  // Heroes come back in the order they were added, which the damage test relies on when it
  // compares targets.
  std::vector<HeroVisual*> Heroes(Player* side) override {
    std::vector<HeroVisual*> out;
    for (auto& h : heroes)
      if (As<Player>(h->side) == side) out.push_back(As<HeroVisual>(h.get()));
    return out;
  }
  static FakeHero& Of(HeroVisual* h) { return *As<FakeHero>(h); }
  Player* Owner(HeroVisual* h) override { return As<Player>(Of(h).side); }
  int ID(HeroVisual* h) override { return Of(h).id; }
  HeroAsset* Asset(HeroVisual* h) override { return Of(h).asset.get(); }
  bool IsEliteMonster(HeroVisual* h) override { return Of(h).elite; }
  bool IsSuperEliteMonster(HeroVisual* h) override { return Of(h).super; }
  float GetStat(HeroVisual* h, Stat s) override { return Of(h).stats[s]; }
  // Limited to 0 through 1000, so a reduction larger than the stat stops at 0.
  void SetStat(HeroVisual* h, Stat s, float v) override { Of(h).stats[s] = std::clamp(v, 0.0f, 1000.0f); }
  int MaxHealth(HeroVisual* h) override {
    auto& f = Of(h);
    // The penalty is taken off the bonus before the result is cut to a whole number. The starting
    // values of 0.2 each cancel out and leave the base of 100.
    return static_cast<int>(f.baseHealth * (1 + f.stats[Stat::HealthPercent] - f.stats[Stat::HealthPercentPenalty]));
  }
  void SetHealth(HeroVisual* h, int v) override { Of(h).health = v; }
  void UpdateHealth(HeroVisual* h) override { ++Of(h).refreshes; }
  void SetupUltBar(HeroVisual* h) override { ++Of(h).ultBars; }
  void ChangeMaxHealth(Minion* m, float f) override { As<FakeMinion>(m)->changes.emplace_back("health", f); }
  void ChangeAttackDamage(Minion* m, float f) override { As<FakeMinion>(m)->changes.emplace_back("attack", f); }
  std::vector<HeroDeck*> Decks(Player* side) override {
    std::vector<HeroDeck*> out;
    // The local side alone has decks; for the enemy the list is empty.
    if (side == LocalSide())
      for (auto& d : decks) out.push_back(As<HeroDeck>(&d));
    return out;
  }
  void AddCard(HeroDeck* d, const std::shared_ptr<CardAsset>& c) override { As<FakeDeck>(d)->cards.push_back(c); }
  void DrawPileAdd(HeroDeck* d, const std::shared_ptr<CardAsset>& c) override {
    As<FakeDeck>(d)->drawPile.push_back(c);
  }
  void QueueBaneDamage(int target, int amount) override { damage.emplace_back(target, amount); }
  // Adding and removing move one counter, so 0 means the two are balanced.
  void AddMutationComponent(HeroVisual* h) override { ++Of(h).mutations; }
  void RemoveMutationComponent(HeroVisual* h) override { --Of(h).mutations; }
};

class BattleBanesTest : public BanesTest {
 protected:
  FakeBattle battle;
  FakeHero *normal = nullptr, *elite = nullptr, *super = nullptr, *boss = nullptr, *ally = nullptr;

  void SetUp() override {
    BanesTest::SetUp();
    normal = &battle.Add(battle.enemy, 1);
    elite = &battle.Add(battle.enemy, 2, true);
    // A super elite is marked elite as well, so scripts for plain elites have to leave out those
    // with the second mark.
    super = &battle.Add(battle.enemy, 3, true, true);
    boss = &battle.Add(battle.enemy, 4, false, false, true);
    ally = &battle.Add(battle.local, 5);
    // A second squad hero, for effects that have to reach the whole squad.
    battle.Add(battle.local, 6);
    BaneBattle::Set(&battle);
  }
  void TearDown() override {
    // The battle is a member of this fixture, so the global pointer to it has to be cleared before
    // the fixture goes away.
    BaneBattle::Set(nullptr);
    BanesTest::TearDown();
  }
  // The order is the same as in the expected columns of the stat test.
  std::vector<FakeHero*> Enemies() const { return {normal, elite, super, boss}; }
  void SpawnMinion(FakeHero& caster, FakeMinion& m) {
    // The caster decides whose minion it is, as the fake minion carries no side of its own.
    EventMinionSpawned r(As<Minion>(&m), As<HeroVisual>(&caster));
    EventMinionSpawned::Trigger(nullptr, r);
  }
};

}  // namespace

// A stat script has to touch its own group of enemies only, and has to undo itself exactly.
// AllEnemiesMoreHealthDamage has two rows because it changes two stats by different amounts: 20
// points of health and 15 of power.
TEST_F(BattleBanesTest, StatScriptsChangeTheirEnemyGroupAndTakeOffExactlyWhatTheyAdded) {
  struct Case {
    ID id;
    int valuePerRank, rank;
    Stat stat;
    float expected[4];  // normal, elite, super elite, boss
  } cases[] = {
      {ID::EliteHealth, 25, 2, Stat::HealthPercent, {0.2f, 0.7f, 0.2f, 0.2f}},
      {ID::EliteDamage, 10, 1, Stat::PowerPercent, {0.2f, 0.3f, 0.2f, 0.2f}},
      {ID::SuperEliteBossDamage, 10, 1, Stat::PowerPercent, {0.2f, 0.2f, 0.3f, 0.3f}},
      {ID::SuperEliteBossHealth, 10, 3, Stat::HealthPercent, {0.2f, 0.2f, 0.5f, 0.5f}},
      {ID::NormalHealth, 10, 1, Stat::HealthPercent, {0.3f, 0.2f, 0.2f, 0.2f}},
      {ID::NormalDamage, 10, 1, Stat::PowerPercent, {0.3f, 0.2f, 0.2f, 0.2f}},
      {ID::NormalEliteMinionHealth, 10, 1, Stat::HealthPercent, {0.3f, 0.3f, 0.2f, 0.2f}},
      {ID::NormalEliteMinionDamage, 10, 1, Stat::PowerPercent, {0.3f, 0.3f, 0.2f, 0.2f}},
      {ID::AllEnemiesMoreHealth, 10, 1, Stat::HealthPercent, {0.3f, 0.3f, 0.3f, 0.3f}},
      {ID::AllEnemiesMoreDamage, 10, 1, Stat::PowerPercent, {0.3f, 0.3f, 0.3f, 0.3f}},
      {ID::AllEnemiesLessHealth, 10, 1, Stat::HealthPercent, {0.1f, 0.1f, 0.1f, 0.1f}},
      {ID::Arena_NormalEliteEnemiesINT, 10, 1, Stat::IntelligencePercent, {0.3f, 0.3f, 0.2f, 0.2f}},
      {ID::Arena_SuperEliteBossEnemiesINT, 10, 1, Stat::IntelligencePercent, {0.2f, 0.2f, 0.3f, 0.3f}},
      {ID::AllEnemiesMoreHealthDamage, 10, 2, Stat::HealthPercent, {0.4f, 0.4f, 0.4f, 0.4f}},
      {ID::AllEnemiesMoreHealthDamage, 10, 2, Stat::PowerPercent, {0.35f, 0.35f, 0.35f, 0.35f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BaneAsset::IDName(c.id));
    // EliteHealth at 25 per rank and rank 2 adds 0.5, so the elite goes from 0.2 to 0.7 and the
    // others stay.
    auto bane = Bane(c.id, c.valuePerRank, c.rank);
    bane->Deactivate();  // off: nothing to take off
    bane->Activate();
    bane->Activate();  // on: not added twice
    auto enemies = Enemies();
    for (int i = 0; i < 4; ++i) {
      // Compared with a tolerance, since adding and then subtracting floats need not give the same
      // bits.
      EXPECT_NEAR(enemies[i]->stats[c.stat], c.expected[i], 1e-5f) << i;
      if (c.stat == Stat::HealthPercent && c.expected[i] != 0.2f) {  // health scripts heal to the new max
        EXPECT_EQ(enemies[i]->health, battle.MaxHealth(As<HeroVisual>(enemies[i]))) << i;
      }
    }
    EXPECT_FLOAT_EQ(ally->stats[c.stat], 0.2f);  // the squad is left alone
    // The rank is raised while the bane is on. Taking off an amount worked out from the new rank
    // would leave the stat below 0.2.
    bane->CurrentRank(c.rank + 1);
    bane->Deactivate();
    for (auto* e : Enemies()) EXPECT_NEAR(e->stats[c.stat], 0.2f, 1e-5f);
    // The heroes are shared by all cases, so health goes back to 50 or the next healing check
    // would start from a healed hero.
    for (auto* e : Enemies()) e->health = 50;
  }
}

TEST_F(BattleBanesTest, MinionHandlersServeOnlyEnemyMinionsWhileOn) {
  struct Case {
    ID id;
    std::vector<std::pair<std::string, float>> changes;  // for 10 per rank at rank 2
  } cases[] = {
      {ID::NormalEliteMinionHealth, {{"health", 0.2f}}},
      {ID::NormalEliteMinionDamage, {{"attack", 0.2f}}},
      {ID::AllEnemiesMoreHealth, {{"health", 0.2f}}},
      {ID::AllEnemiesMoreDamage, {{"attack", 0.2f}}},
      {ID::AllEnemiesLessHealth, {{"health", -0.2f}}},
      {ID::AllEnemiesMoreHealthDamage, {{"attack", 0.15f}, {"health", 0.2f}}},
      {ID::EnemyMinionsAttackHPBuff, {{"health", 0.2f}, {"attack", 0.2f}}},
      {ID::EliteHealth, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BaneAsset::IDName(c.id));
    auto bane = Bane(c.id, 10, 2);
    bane->Activate();
    FakeMinion theirs, ours, late;
    // The caster is a boss even for the kinds named after normal and elite enemies, and their
    // minion change still applies: the handler goes by side, not by the caster's rank.
    SpawnMinion(*boss, theirs);
    SpawnMinion(*ally, ours);
    // The count is asserted first because the loop below indexes both lists by it.
    ASSERT_EQ(theirs.changes.size(), c.changes.size());
    for (size_t i = 0; i < c.changes.size(); ++i) {
      EXPECT_EQ(theirs.changes[i].first, c.changes[i].first);
      EXPECT_NEAR(theirs.changes[i].second, c.changes[i].second, 1e-5f);
    }
    EXPECT_TRUE(ours.changes.empty());
    bane->Deactivate();
    // Once the bane is off, a new minion must come through unchanged, so the handler has to leave
    // the event on deactivation.
    SpawnMinion(*boss, late);
    EXPECT_TRUE(late.changes.empty());
  }
}

TEST_F(BattleBanesTest, ADiscardedScriptLeavesNoHandlerBehind) {
  // Compared with a count taken beforehand, so subscribers that were already there do not matter.
  const int before = EventMinionSpawned::SubcriberCount();
  {
    // The bane goes out of scope while still switched on and without a Deactivate, so the script's
    // own destruction has to remove the handler. Otherwise the event would call into a dead
    // object.
    auto bane = Bane(ID::AllEnemiesMoreHealth, 10, 1);
    bane->Activate();
    EXPECT_EQ(EventMinionSpawned::SubcriberCount(), before + 1);
  }
  EXPECT_EQ(EventMinionSpawned::SubcriberCount(), before);
  FakeMinion m;
  SpawnMinion(*boss, m);
  EXPECT_TRUE(m.changes.empty());
}

TEST_F(BattleBanesTest, WithoutABattleStatScriptsOnlySwitch) {
  auto bane = Bane(ID::SuperEliteBossDamage, 10, 1);
  bane->Activate();
  // The battle goes away while the script is on. Deactivating must then only clear the switch and
  // not ask for heroes.
  BaneBattle::Set(nullptr);
  bane->Deactivate();
  EXPECT_FALSE(bane->Script()->Activated);
  EXPECT_NEAR(super->stats[Stat::PowerPercent], 0.3f, 1e-5f);  // the battle's heroes are gone with it
}

// Squad changes differ in when they end: one is taken off when the battle ends, the others stay
// through Deactivate until Reset.
TEST_F(BattleBanesTest, SquadHealthLastsAsLongAsEachScriptSays) {
  struct Case {
    ID id;
    Stat stat;
    float sign;
    bool offAfterBattle;  // taken off by deactivation rather than by reset
  } cases[] = {
      {ID::HerosLessHealth, Stat::HealthPercentPenalty, 1, false},
      {ID::LessHealthShrineLootCacheCamps, Stat::HealthPercentPenalty, 1, true},
      {ID::HerosMoreHealth, Stat::HealthPercent, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BaneAsset::IDName(c.id));
    auto bane = Bane(c.id, 10, 2);
    bane->Activate();
    bane->Activate();
    // 10 per rank at rank 2 adds 0.2 to the starting 0.2, once, despite two activations.
    EXPECT_NEAR(ally->stats[c.stat], 0.4f, 1e-5f);
    EXPECT_NEAR(normal->stats[c.stat], 0.2f, 1e-5f);
    EXPECT_GE(ally->refreshes, 1);
    if (c.stat == Stat::HealthPercent) {  // the bonus heals to full
      EXPECT_EQ(ally->health, battle.MaxHealth(As<HeroVisual>(ally)));
    }
    bane->CurrentRank(3);  // a raised rank takes off no more than was added
    bane->Deactivate();
    EXPECT_NEAR(ally->stats[c.stat], c.offAfterBattle ? 0.2f : 0.4f, 1e-5f);
    bane->Reset();
    EXPECT_NEAR(ally->stats[c.stat], 0.2f, 1e-5f);
    // A second reset must not take the amount off again. It also leaves the stat at 0.2 for the
    // next case, which may use the same one.
    bane->Reset();
    EXPECT_NEAR(ally->stats[c.stat], 0.2f, 1e-5f);
  }
}

TEST_F(BattleBanesTest, UltimateCostsStayAtOneOrMoreAndComeBackExactly) {
  auto ultimate = [](int cost) {
    auto card = std::make_shared<CardAsset>();
    card->name = "Ult";
    // The cost is part of the ID, so the three heroes get ultimates with different IDs.
    card->ID = "ult-" + std::to_string(cost);
    card->UltimateCost = cost;
    return card;
  };
  std::map<std::string, std::shared_ptr<CardAsset>> plus;
  // Any name finds a card here, made on first use with cost 5 and kept. The map's own object is
  // returned, not a clone, so a change made directly to it would be seen below.
  AssetServices::Get().CardFromName = [&](const std::string& name, bool) {
    auto& c = plus[name];
    if (!c) c = std::make_shared<CardAsset>(), c->name = name, c->UltimateCost = 5;
    return c;
  };
  normal->asset->UltimateCard.Set(ultimate(2));
  super->asset->UltimateCard.Set(ultimate(6));
  ally->asset->UltimateCard.Set(ultimate(3));

  auto enemyUlts = Bane(ID::ElitesUltSuperElitesBossesUltMore, 3, 1);
  enemyUlts->Activate();
  EXPECT_EQ(normal->asset->Ultimate()->UltimateCost, 1);  // 2 - 3, held at 1
  EXPECT_EQ(super->asset->Ultimate()->UltimateCost, 3);
  // The upgraded forms the heroes' decks would play, not the catalogue's copies.
  EXPECT_EQ(normal->asset->UltimatePlus()->UltimateCost, 2);
  EXPECT_EQ(super->asset->UltimatePlus()->UltimateCost, 2);
  // The card behind the lookup still costs 5, so each hero works on a copy.
  EXPECT_EQ(plus["Ult+"]->UltimateCost, 5);
  EXPECT_EQ(ally->asset->Ultimate()->UltimateCost, 3);
  // The bar shows the cost, so it is set up once when the cost changes.
  EXPECT_EQ(super->ultBars, 1);
  enemyUlts->Deactivate();
  // Back to 2 and not to 1 + 3 = 4: the script gives back the single point it really took off.
  EXPECT_EQ(normal->asset->Ultimate()->UltimateCost, 2);
  EXPECT_EQ(super->asset->Ultimate()->UltimateCost, 6);
  EXPECT_EQ(normal->asset->UltimatePlus()->UltimateCost, 5);
  EXPECT_EQ(super->asset->UltimatePlus()->UltimateCost, 5);

  auto squadUlts = Bane(ID::HeroUltsCostMore, 2, 2);  // its amount is fixed when made: 4
  // Making the script fixes its amount at 2 x 2 = 4, so lowering the rank afterwards changes
  // nothing and the cost becomes 3 + 4 = 7.
  squadUlts->Script();
  squadUlts->CurrentRank(1);
  squadUlts->Activate();
  EXPECT_EQ(ally->asset->Ultimate()->UltimateCost, 7);
  squadUlts->Deactivate();  // lasts until the run's reset
  EXPECT_EQ(ally->asset->Ultimate()->UltimateCost, 7);
  squadUlts->Reset();
  EXPECT_EQ(ally->asset->Ultimate()->UltimateCost, 3);
  EXPECT_EQ(normal->asset->Ultimate()->UltimateCost, 2);
}

TEST_F(BattleBanesTest, DamageAtBattleStartHitsTheSquadOnceAtItsFirstTurn) {
  auto bane = Bane(ID::TakeDamageAtBattleStart, 4, 2);
  bane->Activate();
  EventTurnStarted enemyTurn(battle.EnemySide()), localTurn(battle.LocalSide());
  EventTurnStarted::Trigger(nullptr, enemyTurn);
  // The enemy's turn comes first and must neither deal the damage nor use up the bane's one hit.
  EXPECT_TRUE(battle.damage.empty());
  EventTurnStarted::Trigger(nullptr, localTurn);
  EventTurnStarted::Trigger(nullptr, localTurn);
  // 4 per rank at rank 2 is 8 for each of the squad's heroes, 5 and 6. The second local turn adds
  // nothing.
  EXPECT_EQ(battle.damage, (std::vector<std::pair<int, int>>{{5, 8}, {6, 8}}));
  // The next battle's activation hits again.
  bane->Deactivate();
  bane->Activate();
  EventTurnStarted::Trigger(nullptr, localTurn);
  // Two hits from the first battle and two from the second.
  EXPECT_EQ(battle.damage.size(), 4u);
}

TEST_F(BattleBanesTest, DeadCardsJoinEveryDeckAndDrawPileAtEachMatchStart) {
  std::vector<std::string> asked;
  auto dead = std::make_shared<CardAsset>();
  AssetServices::Get().CardFromID = [&](const std::string& id, bool) {
    asked.push_back(id);
    return dead;
  };
  for (int rank : {0, 2}) {
    SCOPED_TRACE(rank);
    // Fresh decks for each rank, so cards added in one round are not counted in the next.
    battle.decks.assign(3, FakeDeck{});
    auto bane = Bane(ID::AddDeadCardsToPartysDeck, 1, rank);
    bane->Activate();
    EventMatchStarted::Trigger(nullptr, EventMatchStarted{});
    // The start is triggered twice because the cards are added at every match: rank 2 gives four
    // cards in each deck and draw pile, rank 0 none.
    EventMatchStarted::Trigger(nullptr, EventMatchStarted{});
    for (auto& d : battle.decks) {
      EXPECT_EQ(d.cards.size(), 2u * rank);
      EXPECT_EQ(d.drawPile.size(), 2u * rank);
    }
    bane->Deactivate();
  }
  // Asserted first so that reading element 0 below is valid.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0], "3a75e556-22a6-4b75-97be-2bd2521dee38");
}

TEST_F(BattleBanesTest, MutationsCountOncePerActivationAndNeverBelowZero) {
  int count = 0;
  auto& s = BaneServices::Get();
  s.GetMutationCount = [&] { return count; };
  s.SetMutationCount = [&](int n) { count = n; };
  // The count lives outside the script, behind the two service hooks, so others can change it
  // while the bane is on.
  auto bane = Bane(ID::EnemyMutations, 1, 1);
  bane->Activate();
  bane->Activate();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(boss->mutations, 1);
  EXPECT_EQ(ally->mutations, 0);
  // Sets the outside count to zero while the bane is on. Deactivating must then stop at 0 instead
  // of writing -1.
  count = 0;
  bane->Deactivate();
  EXPECT_EQ(count, 0);
  EXPECT_EQ(boss->mutations, 0);
  // Reset clears the count whatever it holds, not just this bane's own share.
  count = 3;
  bane->Reset();
  EXPECT_EQ(count, 0);
}

TEST_F(BattleBanesTest, NoElusivesSetsTheRunManagersFlagWhileOn) {
  std::vector<bool> writes;
  BaneServices::Get().SetNoElusives = [&](bool on) { writes.push_back(on); };
  auto bane = Bane(ID::NoElusives, 1, 1, 1);
  bane->Activate();
  bane->Activate();
  bane->Deactivate();
  bane->Deactivate();
  // One write each way, although both calls were made twice; repeated calls must not write the
  // flag again.
  EXPECT_EQ(writes, (std::vector<bool>{true, false}));
}

TEST_F(BattleBanesTest, FlagScriptsSwitchWithoutGuards) {
  for (ID id : {ID::WrathofUmbra, ID::WrathOfUmbraSuperElitesAndBosses, ID::NormalEnemiesGetEliteCard,
                ID::NormalEnemiesGetEliteCardSuperElitesBossesUltMore, ID::NormalEnemiesGetEliteCardPassive,
                ID::HeroesReviveHealth, ID::SuperElitesBossesUltMore, ID::NormalEnemiesGetPassive,
                ID::EnemiesReceiveResistances}) {
    auto bane = Bane(id, 1, 1);
    bane->Activate();
    bane->Reset();
    // Reset leaves these switches on, with EnemiesReceiveResistances as the exception. For the
    // others Deactivate is what ends the effect.
    EXPECT_EQ(bane->Script()->Activated, id != ID::EnemiesReceiveResistances) << BaneAsset::IDName(id);
    bane->Activate();
    bane->Deactivate();
    EXPECT_FALSE(bane->Script()->Activated) << BaneAsset::IDName(id);
  }
}

// Texts are compared letter by letter, and each script has its own rule for its number. From the
// same 10 per rank at rank 2, EliteHealth shows 20% and HerosLessHealth shows -10%; NoElusives
// reads True at rank 2 of 2 and False at rank 1.
TEST_F(BattleBanesTest, TextsFillInTheirNumbers) {
  // clang-format off
  struct Case { ID id; int valuePerRank, rank, maxRanks; const char* text; } cases[] = {
      {ID::AllEnemiesMoreHealthDamage, 10, 2, 3, "All Enemies and their Minions do 15% more damage and have 10% more health"},
      {ID::HerosLessHealth, 10, 2, 3, "Heroes have -10% Max Health"},
      {ID::EliteHealth, 10, 2, 3, "Elite enemies have 20% more health"},
      {ID::EliteDamage, 10, 2, 3, "Elite enemies do 20% damage"},
      {ID::SuperEliteBossDamage, 10, 2, 3, "Super Elite and Boss enemies do 10% damage"},
      {ID::SuperEliteBossHealth, 10, 2, 3, "Super Elite and Boss Enemies have 10% more Health"},
      {ID::NormalHealth, 10, 2, 3, "Normal enemies have 20% more health"},
      {ID::NormalDamage, 10, 2, 3, "Normal enemies do 10% damage"},
      {ID::NormalEliteMinionHealth, 10, 2, 3, "Normal and Elite Enemies and their Minions have 10% more health"},
      {ID::NormalEliteMinionDamage, 10, 2, 3, "Normal and Elite Enemies and their Minions do 10% more damage"},
      {ID::AllEnemiesMoreHealth, 10, 2, 3, "All Enemies and their Minions have 10% more health"},
      {ID::AllEnemiesMoreDamage, 10, 2, 3, "All Enemies and their Minions do 10% more damage"},
      {ID::AllEnemiesLessHealth, 10, 2, 3, "All Enemies and their Minions have 10% less health"},
      {ID::Arena_NormalEliteEnemiesINT, 10, 2, 3, "Arena %20 Int for Normal and Elite Enemies"},
      {ID::Arena_SuperEliteBossEnemiesINT, 10, 2, 3, "Arena %20 Int for Super Elite and Boss Enemies"},
      {ID::EnemyMinionsAttackHPBuff, 10, 2, 3, "Enemy Minions Attack and HP increased by 20%"},
      {ID::LessHealthShrineLootCacheCamps, 10, 2, 3,
       "Hero have -10% Max Health, Less Campsites, Loot Caches, and Shrines"},
      {ID::HerosMoreHealth, 10, 2, 3, "Heroes have +10% Max Health"},
      {ID::HeroesReviveHealth, 1, 1, 1, "Heroes Revive with 1hp: False"},  // in force, shown False
      {ID::HeroesReviveHealth, 2, 1, 1, "Heroes Revive with 1hp: True"},
      {ID::HeroesReviveHealth, 1, 0, 1, "Heroes Revive with 1hp: False"},
      {ID::ElitesUltSuperElitesBossesUltMore, 1, 2, 3, "Elites, Super Elites, and Bosses Ult's Cost 1 Less Fury"},
      {ID::HeroUltsCostMore, 1, 2, 3, "Heroes Ultimates cost 2 extra Fury"},
      {ID::TakeDamageAtBattleStart, 5, 2, 3, "Take 10 Damage At Battle Start"},
      {ID::AddDeadCardsToPartysDeck, 1, 2, 3, "Add 2 dead cards to each hero's deck"},
      {ID::EnemyMutations, 1, 1, 1,
       "Enemies have a chance to gain a random Mutation. Normal 25%, Elite 50%, Super Elite 100% chance"},
      {ID::WrathofUmbra, 5, 2, 3, "Wrath of Umbra adds +5% damage per turn"},
      {ID::WrathOfUmbraSuperElitesAndBosses, 1, 1, 1, "Wrath of Umbra appears on Super Elites and Bosses"},
      {ID::NoElusives, 1, 1, 2, "No Elusives False"},
      {ID::NoElusives, 1, 2, 2, "No Elusives True"},
      {ID::NormalEnemiesGetEliteCard, 1, 1, 1, "Normal Enemies Get Elite Card True"},
      {ID::NormalEnemiesGetEliteCardSuperElitesBossesUltMore, 1, 2, 3,
       "Enemies have access to their special Elite only card. Super Elites and Bosses Ult's Cost 2 Less Fury"},
      {ID::NormalEnemiesGetEliteCardPassive, 1, 1, 1,
       "Enemies have access to their special Elite only card, and Passive"},
      {ID::EnemiesReceiveResistances, 10, 2, 3, "Enemies receive 20% Resistances to their Colors"},
      {ID::SuperElitesBossesUltMore, 1, 2, 3, "Super Elites and Bosses Ult's Cost 2 Less Fury"},
      {ID::NormalEnemiesGetPassive, 1, 1, 1, "Normal Enemies have a their passive"},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(Bane(c.id, c.valuePerRank, c.rank, c.maxRanks)->ToString(), c.text) << BaneAsset::IDName(c.id);
}

// A run's course: the difficulty fills the list with clones at rank 1 and switches them on and off
// once in the run scene; every wave switches them on, every battle's end off; the run's end resets
// them and leaving the scene clears the list.
TEST_F(BattleBanesTest, TuningLastsTheRunWhileBattleChangesLastOneBattle) {
  // One bane changes prices and the other enemy health, so a single run shows both lifetimes side
  // by side.
  Write("Banes/Dear", R"({"type": "BaneAsset", "_maxRanks": 2, "_valuePerRank": 10, "_effect": 24})");
  Write("Banes/Tough", R"({"type": "BaneAsset", "_maxRanks": 2, "_valuePerRank": 10, "_effect": 42})");
  for (const char* path : {"Banes/Dear", "Banes/Tough"}) {
    // The list gets clones, so ranks and switches set during the run stay off the loaded assets.
    auto clone = engine::Resources::Load<BaneAsset>(path)->Clone();
    clone->CurrentRank(1);
    BaneAsset::ActiveBanes.push_back(clone);
  }
  // Calls the given member function on each active bane in list order.
  auto each = [](void (BaneAsset::*op)()) {
    for (auto& b : BaneAsset::ActiveBanes) ((*b).*op)();
  };
  auto economy = EconomyAsset::Get();

  BaneBattle::Set(nullptr);  // the run scene, before any battle
  each(&BaneAsset::Activate);
  // The price change survives being switched off, while the health script had no battle to act on.
  each(&BaneAsset::Deactivate);
  EXPECT_EQ(economy->ABILITY_COMMON_COST, 137);  // 125 + 12.5, to the even 12
  // A bane counts as active by its rank in the list, so this holds even though the script has just
  // been switched off.
  EXPECT_TRUE(BaneAsset::IsBaneActive(ID::AllEnemiesMoreHealth));

  BaneBattle::Set(&battle);
  each(&BaneAsset::Activate);  // the wave is loaded
  EXPECT_NEAR(boss->stats[Stat::HealthPercent], 0.3f, 1e-5f);
  each(&BaneAsset::Deactivate);  // the battle is over
  EXPECT_NEAR(boss->stats[Stat::HealthPercent], 0.2f, 1e-5f);
  // Switching the price bane on a second time did not raise the price again; its change is applied
  // once and lasts until Reset.
  EXPECT_EQ(economy->ABILITY_COMMON_COST, 137);

  each(&BaneAsset::Reset);  // the run is over
  EXPECT_EQ(economy->ABILITY_COMMON_COST, 125);
  // Clearing empties the list, and only then do queries stop finding the bane; Reset alone leaves
  // it there with its rank.
  BaneAsset::ClearBanes();
  EXPECT_TRUE(BaneAsset::ActiveBanes.empty());
  EXPECT_FALSE(BaneAsset::IsBaneActive(ID::AllEnemiesMoreHealth));
  // The loaded assets were never switched on themselves.
  EXPECT_FALSE(engine::Resources::Load<BaneAsset>("Banes/Tough")->Script()->Activated);
}
