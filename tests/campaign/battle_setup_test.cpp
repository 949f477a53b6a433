// Wave loading: the chosen battle's heroes onto the enemy side, elite marks and upgraded decks by
// node type, the objectives, the board resets and the final boss's forms.

#include <gtest/gtest.h>

#include <set>

#include "battle/battle_objectives.h"
#include "campaign/runflow_support.h"
#include "foundation/events/records_match.h"
#include "persistence/hero_collection.h"
#include "support/one_node_map.h"

namespace runflow_test {
namespace {

using Names = std::vector<std::string>;

// These tests drive the run manager's wave loading and check what it leaves on the board. Each
// test calls Build() for a scene, hands over a wave through LoadWave or lets the stage choose one
// through SetNextBattle, then reads the enemy heroes, their decks and the components on the run
// manager. Lanes are matched by index, so slot 0 of a wave lands on enemy hero 0 and enemy deck 0.
// The fixture adds nothing of its own to RunflowTest; it is the shared base for the plain and the
// parameterized tests.
class BattleSetupTest : public RunflowTest {};

TEST_F(BattleSetupTest, WaveLoadsOntoTheEnemySideAndAttachesItsObjective) {
  Build();
  auto lurker = MakeMonster(0, "Lurker", {"Bite", "Claw"}, {"Frenzy"});
  auto brute = MakeMonster(1, "Brute", {"Slam"}, {});
  // Leftovers of an earlier battle: a hurt enemy, cards in every deck.
  scene.enemy.hero[0]->SetHealth(3);
  // Gives the later check for empty party decks something to catch: LoadWave has to remove this
  // card, not merely refrain from adding any.
  scene.local.deck[0]->AddCard(MakeCard("Leftover"));
  int raised = 0;
  EventWaveLoaded::Handler handler([&](void*, EventWaveLoaded&) { ++raised; });
  EventWaveLoaded::Subcribe(handler);

  // The null third slot is deliberate. It is behind both the hidden lane and the counts of 2
  // checked below.
  auto wave = GauntletWave::Of({lurker, brute, nullptr}, GauntletNodeType::Monster, NodeBattleID::Assault);
  // This test attaches no map, so province, battle type and node type are given directly. The
  // objective test further down uses a one-node map instead.
  run()->_mapFreeBattle =
      GameManager_Gauntlet::MapFreeBattle{Province::Vaviru, NodeBattleID::Assault, GauntletNodeType::Monster};
  run()->LoadWave(wave);
  // The handler holds a reference to the local counter, so it has to come off the event before the
  // test returns.
  EventWaveLoaded::Unsubcribe(handler);

  EXPECT_EQ(raised, 1);
  EXPECT_EQ(run()->GetCurrentBattle(), wave);
  EXPECT_EQ(scene.enemy.hero[0]->heroAsset, lurker);
  EXPECT_EQ(scene.enemy.hero[1]->heroAsset, brute);
  EXPECT_TRUE(scene.enemy.hero[0]->gameObject()->activeSelf());
  EXPECT_FALSE(scene.enemy.hero[2]->gameObject()->activeSelf()) << "a lane without a hero stays hidden";
  EXPECT_EQ(scene.enemy.hero[0]->Health(), scene.enemy.hero[0]->MaxHealth());
  // A plain monster battle fights with the normal cards only, unupgraded.
  EXPECT_EQ(DeckNames(scene.enemy.deck[0]), (Names{"Bite", "Claw"}));
  EXPECT_EQ(DeckNames(scene.enemy.deck[1]), (Names{"Slam"}));
  EXPECT_FALSE(scene.enemy.hero[0]->IsEliteMonster);
  // The party's decks are loaded by the preparation, not here.
  for (HeroDeck* deck : scene.local.deck) EXPECT_EQ(deck->CardCount(), 0);
  EXPECT_EQ(run()->_waveEnemies.size(), 2u);
  auto* assault = run()->GetComponent<Battle_Assault>();
  ASSERT_NE(assault, nullptr);
  EXPECT_NE(run()->GetComponent<Defeat_Default>(), nullptr);
  // The kill target is read after a frame has run, not straight after LoadWave. It is 2 for Lurker
  // and Brute; the empty lane does not count.
  Frame();
  EXPECT_EQ(assault->KillTarget(), 2) << "the objective counts the enemies the wave has";
}

// By node type: which lanes are elite, super-elite or corrupted, and which decks are upgraded
// (plain cards and the elite monster cards, both as "+" forms). Each wave is loaded twice: the
// second load starts from cleared decks, so nothing is upgraded twice.
struct EliteCase {
  GauntletNodeType node;
  // This array and the three after it are indexed by lane: 0 is left, 1 middle, 2 right.
  bool elite[3];
  bool superElite[3];
  bool corrupted[3];
  // Covers two things at once: true expects the elite card in the deck and both cards in their "+"
  // form, false expects the plain normal card alone.
  bool upgraded[3];
};

// WithParamInterface adds GetParam() to the shared fixture, and every EliteCase instantiated below
// runs the body once on a new fixture object.
class EliteMarkingTest : public BattleSetupTest, public ::testing::WithParamInterface<EliteCase> {};

TEST_P(EliteMarkingTest, MarksAndUpgradesByNodeType) {
  const EliteCase& c = GetParam();
  Build();
  std::vector<std::shared_ptr<HeroAsset>> monsters;
  for (int i = 0; i < 3; ++i) {
    const std::string tag = std::to_string(i);
    // Card names carry the lane index, so a deck loaded into the wrong lane fails the comparison.
    monsters.push_back(MakeMonster(i, "M" + tag, {"Hit" + tag}, {"Elite" + tag}));
  }
  auto wave = GauntletWave::Of(monsters, c.node);
  run()->LoadWave(wave);
  // If the decks were not cleared first, lane 0 of an elite wave would now hold four cards instead
  // of Hit0+ and Elite0+.
  run()->LoadWave(wave);
  for (int i = 0; i < 3; ++i) {
    // The trace counts lanes from 1 but the card names count from 0, so a failure in "lane 2" is
    // about Hit1 and Elite1.
    SCOPED_TRACE("lane " + std::to_string(i + 1));
    HeroVisual* hero = scene.enemy.hero[i];
    const std::string tag = std::to_string(i);
    EXPECT_EQ(hero->IsEliteMonster, c.elite[i]);
    EXPECT_EQ(hero->IsSuperEliteMonster, c.superElite[i]);
    EXPECT_EQ(hero->IsCorruptedHero, c.corrupted[i]);
    // For the middle lane, MonsterSuperElite expects just Hit1, while HeroBattle expects Hit1+ and
    // Elite1+.
    const Names expected = c.upgraded[i] ? Names{"Hit" + tag + "+", "Elite" + tag + "+"} : Names{"Hit" + tag};
    EXPECT_EQ(DeckNames(scene.enemy.deck[i]), expected);
  }
}

// The four arrays are filled by position: elite, super-elite, corrupted, upgraded. All have the
// same type, so reordering the fields of EliteCase would still compile and silently change what
// each row means.
INSTANTIATE_TEST_SUITE_P(
    NodeTypes, EliteMarkingTest,
    ::testing::Values(EliteCase{GauntletNodeType::Monster,
                                {false, false, false},
                                {false, false, false},
                                {false, false, false},
                                {false, false, false}},
                      EliteCase{GauntletNodeType::MonsterElite,
                                {true, true, true},
                                {false, false, false},
                                {false, false, false},
                                {true, true, true}},
                      // The middle enemy is the super-elite and keeps its plain deck.
                      EliteCase{GauntletNodeType::MonsterSuperElite,
                                {true, false, true},
                                {false, true, false},
                                {false, false, false},
                                {true, false, true}},
                      // The middle enemy is a corrupted hero, upgraded like the others but neither elite kind.
                      EliteCase{GauntletNodeType::HeroBattle,
                                {true, false, true},
                                {false, false, false},
                                {false, true, false},
                                {true, true, true}}));

TEST_F(BattleSetupTest, MonsterBattleTakesEliteCardsUnupgradedOnlyUnderItsBanes) {
  Build();
  auto m = MakeMonster(0, "M", {"Hit"}, {"Elite"});
  auto wave = GauntletWave::Of({m}, GauntletNodeType::Monster);
  run()->LoadWave(wave);
  EXPECT_EQ(DeckNames(scene.enemy.deck[0]), (Names{"Hit"}));

  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::NormalEnemiesGetEliteCard;
  bane->CurrentRank(1);
  // The wave itself stays the same; the bane shows its effect at the next LoadWave, which rebuilds
  // the deck.
  BaneAsset::ActiveBanes.push_back(bane);
  run()->LoadWave(wave);
  // The elite card follows the normal one and neither has a "+"; an elite node would give Hit+ and
  // Elite+.
  EXPECT_EQ(DeckNames(scene.enemy.deck[0]), (Names{"Hit", "Elite"}));
}

TEST_F(BattleSetupTest, EliteCardWithoutUpgradeKeepsItsPlainForm) {
  Build();
  // "Odd!" has no upgraded form in the catalogue.
  auto m = MakeMonster(0, "M", {"Hit", "Odd!"}, {});
  run()->LoadWave(GauntletWave::Of({m}, GauntletNodeType::MonsterElite));
  // A missing upgrade neither drops the card nor stops its neighbour from being upgraded.
  EXPECT_EQ(DeckNames(scene.enemy.deck[0]), (Names{"Hit+", "Odd!"}));
}

TEST_F(BattleSetupTest, ObjectiveFollowsTheNodesBattleTypeWithDefeatAlways) {
  struct Case {
    NodeBattleID type;
    bool assault, defense, breach;
  };
  for (const Case& c :
       {Case{NodeBattleID::Assault, true, false, false}, Case{NodeBattleID::Defense, false, true, false},
        Case{NodeBattleID::Breach, false, false, true}, Case{NodeBattleID::WorldEvent, false, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each case gets its own scene, so an objective attached for one case cannot satisfy or break
    // the checks of the next.
    Build();
    test_support::AttachOneNodeMap(run(), scene.root->transform(), GauntletNodeType::Monster, c.type);
    // The wave is given no battle type here, so the objective has to come from the map's node.
    // WorldEvent attaches none of the three, yet the defeat condition is still there.
    run()->LoadWave(GauntletWave::Of({monsterAssets[0]}));
    EXPECT_EQ(run()->GetComponent<Battle_Assault>() != nullptr, c.assault);
    EXPECT_EQ(run()->GetComponent<Battle_Defense>() != nullptr, c.defense);
    EXPECT_EQ(run()->GetComponent<Battle_Breach>() != nullptr, c.breach);
    EXPECT_NE(run()->GetComponent<Defeat_Default>(), nullptr);
    engine::Destroy(scene.root);
    Frame();
    // Drops the pointers into the destroyed scene before the next Build(), and leaves the fixture
    // with an empty scene after the last case.
    scene = {};
  }
}

TEST_F(BattleSetupTest, NextBattleIsChosenByNodeType) {
  Build();
  auto stage = std::make_shared<GauntletStage>();
  stage->_monsters = monsterAssets;
  // A single entry, so one pick is enough to empty the list, as checked after the loop.
  stage->_superElitesEasy = {monsterAssets[1]};
  stage->_bosses = {GauntletWave::Of(monsterAssets, GauntletNodeType::WorldEvent_MonsterBoss)};
  stage->_vekorArcanaBattle = GauntletWave::Of({nullptr, monsterAssets[1]}, GauntletNodeType::Vekor);
  run()->SetNextStage(stage);
  EXPECT_EQ(run()->GetCurrentStage(), stage);

  struct Case {
    GauntletNodeType node;
    BattleTypeID type;
    WorldEventID event;
    GauntletNodeType fought;  // the node type of the wave the stage composed
  };
  for (const Case& c :
       {Case{GauntletNodeType::Monster, BattleTypeID::Normal, WorldEventID::None, GauntletNodeType::Monster},
        Case{GauntletNodeType::MonsterElite, BattleTypeID::Elite, WorldEventID::None, GauntletNodeType::MonsterElite},
        Case{GauntletNodeType::WorldEvent_MonsterBoss, BattleTypeID::ActBoss, WorldEventID::BossBattle,
             GauntletNodeType::WorldEvent_MonsterBoss},
        Case{GauntletNodeType::HeroBattle, BattleTypeID::Hero, WorldEventID::None, GauntletNodeType::HeroBattle},
        Case{GauntletNodeType::MonsterSuperElite, BattleTypeID::SuperElite, WorldEventID::None,
             GauntletNodeType::MonsterSuperElite},
        Case{GauntletNodeType::Vekor, BattleTypeID::FinalBoss, WorldEventID::None, GauntletNodeType::Vekor},
        Case{GauntletNodeType::WorldEvent_SuperElite, BattleTypeID::Shard, WorldEventID::SuperElite,
             GauntletNodeType::MonsterSuperElite}}) {
    SCOPED_TRACE(static_cast<int>(c.node));
    run()->SetNextBattle(c.node, nullptr, false);
    EXPECT_EQ(stage->BattleType, c.type);
    EXPECT_EQ(run()->_battleWorldEvent, c.event);
    ASSERT_NE(run()->GetCurrentBattle(), nullptr);
    // Six cases fight a wave of the node's own type. WorldEvent_SuperElite is fought as
    // MonsterSuperElite, and the Shard battle type and the world event tell the two apart.
    EXPECT_EQ(run()->GetCurrentBattle()->NodeType, c.fought);
  }
  EXPECT_TRUE(stage->_superElitesEasy.empty()) << "a super elite, once picked, is not offered again";

  // A node without a battle keeps the previous choice (and clears the world event); loading
  // fights that battle again.
  run()->SetNextBattle(GauntletNodeType::WorldEvent_SuperElite, nullptr, false);
  auto previous = run()->GetCurrentBattle();
  // Passing true also loads the battle at once, which is why enemy hero 0 can be checked below
  // without a LoadWave call.
  run()->SetNextBattle(GauntletNodeType::Village, nullptr, true);
  EXPECT_EQ(run()->GetCurrentBattle(), previous);
  EXPECT_EQ(stage->BattleType, BattleTypeID::Shard);
  EXPECT_EQ(run()->_battleWorldEvent, WorldEventID::None);
  EXPECT_EQ(scene.enemy.hero[0]->heroAsset, previous->Left);

  // A specific battle keeps the world event unless it is a super-elite one.
  run()->_battleWorldEvent = WorldEventID::BossBattle;
  // BossBattle was set by hand because the Village node had cleared the event; a value other than
  // None and SuperElite shows whether it is kept or overwritten.
  run()->SetSpecificBattle(GauntletWave::Of({monsterAssets[1]}), false);
  EXPECT_EQ(run()->_battleWorldEvent, WorldEventID::BossBattle);
  run()->SetSpecificBattle(GauntletWave::Of({monsterAssets[1]}), true);
  EXPECT_EQ(run()->_battleWorldEvent, WorldEventID::SuperElite);
}

TEST_F(BattleSetupTest, FinalBossFormsAreTwoDifferentSchools) {
  Build();
  std::map<std::string, std::shared_ptr<HeroAsset>> byName;
  for (const char* n :
       {"Vekor the Destroyer", "Vekor the Evolved", "Vekor the Devourer", "Vekor the Ascended", "Vekor the Deceiver"}) {
    // Each form needs its own copy, since naming a shared asset would rename all five.
    auto h = monsterAssets[0]->Clone();
    h->name = n;
    byName[n] = h;
  }
  // The final boss's five forms join the roster.
  for (const auto& [name, hero] : byName) HeroCollection::Instance().Unlock(hero);
  // Until battle types are drawn, both slots give the same form; they have to differ only after
  // SetVekorBattleType.
  EXPECT_EQ(run()->GetVekorForm(true)->name, "Vekor the Deceiver");
  EXPECT_EQ(run()->GetVekorForm(false)->name, "Vekor the Deceiver");

  std::set<std::string> seen;
  // If the draws are even, a given form misses all 60 with a chance of 0.8 to the 60th, so the
  // chance of any form missing is below 1 in 100,000.
  for (int i = 0; i < 60; ++i) {
    run()->SetVekorBattleType();
    const std::string a = run()->GetVekorForm(true)->name, b = run()->GetVekorForm(false)->name;
    EXPECT_NE(a, b);
    // Only the primary form is collected, so a form seen just as the secondary does not count
    // towards the five.
    seen.insert(a);
  }
  EXPECT_EQ(seen.size(), 5u) << "every school can be the primary form";

  // Setting the types by hand pins the mapping without chance: Void gives the Devourer, Light the
  // Ascended, and the flag picks primary or secondary.
  run()->_vekorsPrimaryType = ComboType::Void;
  run()->_vekorsSecondaryType = ComboType::Light;
  EXPECT_EQ(run()->GetVekorForm(true)->name, "Vekor the Devourer");
  EXPECT_EQ(run()->GetVekorForm(false)->name, "Vekor the Ascended");
}

}  // namespace
}  // namespace runflow_test
