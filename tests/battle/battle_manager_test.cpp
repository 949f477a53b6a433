// The battle manager: a battle scene set up from the fixture content, the ids and lookups it
// answers, the services it installs and clears, mode selection, the end of a battle, the
// battleground pick, random heroes and squad loading.

#include <map>
#include <set>

#include "battle/ai_controller.h"
#include "battle/battle_context.h"
#include "battle/battle_objectives.h"
#include "battle/battle_run_hooks.h"
#include "battle/game_character.h"
#include "battle/game_mode.h"
#include "battle/hand.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle_scene_support.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/player_area.h"
#include "campaign/map/map_settings.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_battle_hooks.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/banes/bane_battle.h"
#include "foundation/console/console.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "foundation/histories/history_services.h"
#include "foundation/localization/localizer.h"
#include "foundation/types/campaign_types.h"
#include "status/base_status_effect.h"

namespace battlescene_test {
namespace {

using BattleManagerTest = BattleSceneTest;

// Flattens a deck to its card names in deck order, so one vector comparison checks content, order
// and count together. An empty deck gives an empty vector.
std::vector<std::string> DeckNames(HeroDeck* deck) {
  std::vector<std::string> out;
  for (auto& c : deck->Cards()) out.push_back(c->name);
  return out;
}

// Checks a scene built with the default setup. The order of checks matters in one place: the
// failed lookup of player 7 is counted from the log right after it is made.
TEST_F(BattleManagerTest, SceneFromFixtureHasItsIdsLookupsAndDecks) {
  Build();
  ASSERT_EQ(GameManager::Instance, gm());

  // The battle-wide character: id 0, named, unhurt by anything.
  ICharacter* game = gm()->TheGame();
  // An ASSERT rather than an EXPECT, because the lines below call through this pointer and a null
  // would crash the run instead of failing the test.
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(IDHolder::GetICharacter(0), game);
  EXPECT_EQ(dynamic_cast<GameCharacter*>(game)->ID(), 0);
  EXPECT_EQ(game->Name(), "Vekor");
  EXPECT_EQ(game->Health(), 9001);
  EXPECT_EQ(game->Armor(), 9001);
  EXPECT_FLOAT_EQ(game->ResistVoid(), 9001.0f);
  EXPECT_FLOAT_EQ(game->HealthPercent(), 1.0f);
  // Both the returned amount and the health afterwards are checked, so a hit that reported 0 but
  // still lowered the health would be caught.
  EXPECT_EQ(game->Damage(DamageSource::Direct, ComboType::None, 50, 3, true, true), 0);
  EXPECT_EQ(game->Health(), 9001);
  EXPECT_EQ(game->Owner(), nullptr);
  EXPECT_NE(game->Combo(), nullptr);
  EXPECT_NE(game->DamageHistory(), nullptr);

  // The sides: ids, registry, lookups.
  EXPECT_EQ(local()->ID(), 3);
  EXPECT_EQ(enemy()->ID(), 2);
  EXPECT_EQ(IDHolder::GetObjectWithID(3), local()->gameObject());
  EXPECT_EQ(IDHolder::GetObjectWithID(2), enemy()->gameObject());
  EXPECT_EQ(gm()->GetPlayer(3), local());
  EXPECT_EQ(gm()->GetPlayer(2), enemy());
  // An id that belongs to no side yields null and logs one error, which the next line counts by
  // its text.
  EXPECT_EQ(gm()->GetPlayer(7), nullptr);
  EXPECT_EQ(Errors("Player NOT found: 7"), 1);

  // Heroes and empty slots draw their ids from their side's block; each is registered.
  for (auto [side, block] : {std::pair{&scene.local, 3}, std::pair{&scene.enemy, 2}}) {
    // Each side's block is a half-open id range: for side 3 it runs from 3 * OFFSET up to, but not
    // including, 4 * OFFSET. Indices k count from 0 while lanes count from 1, so GetInLane is
    // asked for k + 1 and the hand for plain k.
    for (int k = 0; k < 3; ++k) {
      HeroVisual* hero = side->hero[k];
      EXPECT_GE(hero->ID(), block * IDFactory::OFFSET);
      EXPECT_LT(hero->ID(), (block + 1) * IDFactory::OFFSET);
      // The hero has to be reachable by the same id through the global registry and through its
      // side's own lookup, and by its asset as well. Every route must end at the same object.
      EXPECT_EQ(IDHolder::GetICharacter(hero->ID()), hero);
      EXPECT_EQ(hero->Owner(), side->player);
      EXPECT_EQ(side->heroes->GetInLane(k + 1), hero);
      EXPECT_EQ(side->heroes->Get(hero->ID()), hero);
      EXPECT_EQ(side->heroes->Get(*hero->heroAsset), hero);
      EXPECT_EQ(side->decks->Get(hero), side->deck[k]);
      EXPECT_EQ(side->hand->Get(hero), side->heroHand[k]);
      // Addresses are compared, not contents: a copy holding equal cards would fail here, since a
      // change to the hero's list has to show in the hand without any syncing.
      EXPECT_EQ(&side->hand->Get(k)->Cards(), &hero->heroCards) << "the hand is the hero's own card list";
      EXPECT_EQ(side->slots[k]->Character(), hero);
    }
    // A slot has an id of its own for when it stands empty, apart from the id of the hero on it,
    // and it is drawn from the same block.
    for (BoardSlot* slot : side->slots) {
      EXPECT_GE(slot->EmptyID(), block * IDFactory::OFFSET);
      EXPECT_LT(slot->EmptyID(), (block + 1) * IDFactory::OFFSET);
    }
  }
  EXPECT_EQ(scene.local.area->owner, AreaPosition::Bottom);
  EXPECT_EQ(scene.enemy.area->owner, AreaPosition::Top);
  EXPECT_EQ(scene.board->LocalPlayer, scene.local.area);

  // Decks hold the assets' cards; a hero's ultimate stays with its asset.
  EXPECT_EQ(DeckNames(scene.local.deck[0]), (std::vector<std::string>{"Stone Guard", "Shield Bash", "Second Wind"}));
  EXPECT_EQ(DeckNames(scene.local.deck[1]), (std::vector<std::string>{"Ember Bolt", "Frost Lance", "Second Wind"}));
  EXPECT_EQ(DeckNames(scene.enemy.deck[0]), (std::vector<std::string>{"Lurker Bite", "Hardened Hide"}));
  // The ultimate is still reachable through the deck even though it is absent from the three names
  // compared above.
  EXPECT_EQ(scene.local.deck[0]->Ultimate()->name, "Bulwark");
  EXPECT_EQ(scene.local.hero[0]->Health(), 70);

  // Economy values come from the same content.
  EXPECT_EQ(EconomyAsset::Get()->MAX_CORRUPTION, 120);

  // A bare start: not yet in battle, on the map, before the pre-game ends.
  EXPECT_TRUE(gm()->IsPreGame);
  EXPECT_FALSE(gm()->InBattle);
  EXPECT_TRUE(gm()->OnMap);
  EXPECT_FALSE(gm()->StartAI);
  EXPECT_FALSE(gm()->GameOver());
  EXPECT_FALSE(scene.local.area->ControlsON) << "the first update switches the local board's input off";
  EXPECT_NE(gm()->GetComponent<CommandQueueProcessor>(), nullptr);
}

// Asks the same global services twice, with the manager alive and after its scene is destroyed.
// These services are reached through statics, so whatever a dead manager left in them would carry
// over into the next battle.
TEST_F(BattleManagerTest, ServicesAnswerWhileTheManagerLivesAndAreClearedAfter) {
  Build();
  // The battle-wide questions are answered from the manager.
  EXPECT_EQ(BattleContext::Manager(), gm());
  EXPECT_EQ(BattleContext::Side(2), enemy());
  EXPECT_TRUE(BattleContext::IsLocalSide(local()));
  EXPECT_FALSE(BattleContext::IsLocalSide(enemy()));
  EXPECT_TRUE(BattleContext::IsRemoteSide(enemy()));
  EXPECT_EQ(BattleContext::LocalHeroes().size(), 3u);
  EXPECT_TRUE(scene.local.hero[0]->IsPlayer());
  EXPECT_FLOAT_EQ(scene.local.hero[0]->RedrawWaitTimeSeconds(), 4.0f);

  EXPECT_EQ(HistoryServices::Get().remotePlayer(), enemy());
  // battleTime is a stored callable. Here it is called; after the teardown the same member is
  // tested without parentheses, which asks whether a callable is installed at all. The same goes
  // for battleManagerExists.
  EXPECT_FLOAT_EQ(EventRecordServices::Get().battleTime(), 0.0f);
  EXPECT_TRUE(KeyboardShortcuts::Escape.battleManagerExists());
  BaneBattle* banes = BaneBattle::Current();
  ASSERT_NE(banes, nullptr);
  EXPECT_EQ(banes->LocalSide(), local());
  EXPECT_EQ(banes->EnemySide(), enemy());
  EXPECT_EQ(banes->Heroes(enemy()).size(), 3u);
  EXPECT_EQ(banes->Decks(local()).size(), 3u);
  // Written through the bane interface and read back through the hero's own effects, which shows
  // that both work on the same value.
  banes->SetStat(scene.enemy.hero[0], BaneBattle::Stat::PowerPercent, 0.25f);
  EXPECT_FLOAT_EQ(scene.enemy.hero[0]->Effects()->PowerPercent(), 0.25f);

  // A card made now takes its id from its side's block.
  auto card = CardLogic::Create(Card("Card Importer/Tank/Shield Bash/Card/Shield Bash"), local(), scene.local.hero[0]);
  ASSERT_TRUE(card);
  EXPECT_GE(card->ID, 3 * IDFactory::OFFSET);
  // The id is copied out because the card is released on the next line, while the check that the
  // id is forgotten comes after the teardown.
  const int cardID = card->ID;
  card.reset();

  // The teardown is checked after a frame has run. Resetting scene drops its raw pointers, which
  // would otherwise refer to destroyed objects.
  engine::Destroy(scene.root);
  Frame();
  scene = {};
  EXPECT_EQ(GameManager::Instance, nullptr);
  EXPECT_FALSE(BattleContext::Exists());
  EXPECT_EQ(BattleContext::LocalSide(), nullptr);
  EXPECT_FALSE(EventRecordServices::Get().battleTime);
  EXPECT_EQ(BaneBattle::Current(), nullptr);
  EXPECT_FALSE(KeyboardShortcuts::Escape.battleManagerExists);
  EXPECT_FALSE(IDHolder::Contains(3));
  EXPECT_FALSE(IDHolder::Contains(0));
  EXPECT_FALSE(CardLogic::CardCreated(cardID));
  // With the counters reset, the first id of block 3 is 3 * OFFSET + 0 again. Had they kept
  // running, the heroes, slots and card made above would have pushed it higher.
  EXPECT_EQ(IDFactory::Next(3), 3 * IDFactory::OFFSET) << "the id counters start again";
}

// Which mode object the first update activates, and what BattleTime and Gauntlet read then.
TEST_F(BattleManagerTest, ModeSelectionFollowsSettings) {
  // The mode is a plain int so that the table can also hold 7, a value the manager does not know.
  struct Case {
    int mode;
    int activated;  // 0 SP, 1 MP, 2 training, 3 run manager, -1 none
    int battleTime;
  };
  // The four mode objects are given match times 10 to 13, so the number BattleTime returns tells
  // which object it read. Mode 4 activates the run manager just as mode 3 does, yet BattleTime
  // gives 0 there although the run manager holds 13. Mode 7 activates none and also gives 0.
  const Case cases[] = {{0, 0, 10}, {1, 1, 11}, {2, 2, 12}, {3, 3, 13}, {4, 3, 0}, {7, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("game mode " + std::to_string(c.mode));
    Settings::GameMode = static_cast<GameModeID>(c.mode);
    // The log is emptied for each case; otherwise errors from an earlier mode would be counted
    // again below.
    logs.clear();
    // Building with false leaves the first update to the Frame call below, which gives room to set
    // the match times before a mode is activated.
    Build(false);
    scene.singleplayer->_matchTime = 10;
    scene.multiplayer->_matchTime = 11;
    scene.training->_matchTime = 12;
    scene.gauntlet->_matchTime = 13;
    Frame();
    // Activating the run manager starts the run's match time at 0.
    if (c.activated == 3) scene.gauntlet->_matchTime = 13;
    const bool active[] = {scene.singleplayer->_gm != nullptr, scene.multiplayer->_gm != nullptr,
                           scene.training->_gm != nullptr, scene.gauntlet->_gm != nullptr};
    // A mode object counts as active once its _gm is set. When activated is -1 no index matches,
    // so all four have to be inactive.
    for (int m = 0; m < 4; ++m) EXPECT_EQ(active[m], m == c.activated) << "mode object " << m;
    EXPECT_EQ(gm()->BattleTime(), c.battleTime);
    EXPECT_EQ(gm()->Gauntlet() != nullptr, c.activated == 3);
    EXPECT_EQ(Errors("Unknown game mode: 7"), c.mode == 7 ? 1 : 0);
    if (c.activated >= 0) {
      EXPECT_EQ(enemy()->ID(), 2);
      EXPECT_EQ(local()->ID(), 3);
      EXPECT_EQ(Errors("Tried to change ID"), 0) << "the mode sets the ids the scene already has";
    }
    // The scene is torn down inside the loop because the next case needs a fresh manager whose
    // first update has not yet run.
    engine::Destroy(scene.root);
    Frame();
    scene = {};
  }
}

// Singleplayer and training both mark the enemy as AI, but only singleplayer gives it an
// AIController; multiplayer marks it remote instead. The flag and the component are therefore
// checked separately.
TEST_F(BattleManagerTest, RealTimeModesSetUpTheEnemySide) {
  struct Case {
    GameModeID mode;
    bool ai, remote;
  };
  for (const Case& c : {Case{GameModeID::Singleplayer, true, false}, Case{GameModeID::Multiplayer, false, true},
                        Case{GameModeID::Training, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Settings::GameMode = c.mode;
    Build();
    EXPECT_EQ(enemy()->IsAI, c.ai);
    EXPECT_EQ(enemy()->IsRemote, c.remote);
    EXPECT_FALSE(scene.enemy.area->ControlsON);
    EXPECT_EQ(enemy()->GetComponent<AIController>() != nullptr, c.mode == GameModeID::Singleplayer);
    EXPECT_EQ(local()->GetComponent<AIController>(), nullptr);
    engine::Destroy(scene.root);
    Frame();
    scene = {};
  }
}

// With a scenario set, the first update must neither activate a mode object nor touch the local
// board's input.
TEST_F(BattleManagerTest, TutorialScenarioSkipsActivation) {
  int token = 0;
  Build(false);
  // Only the pointer being non-null may matter in this frame. It points at a plain int, so nothing
  // may read through it.
  gm()->Scenario = reinterpret_cast<BaseScenario*>(&token);
  // Switched on by hand first, so that a switch-off during the update would be visible.
  scene.local.area->ControlsON = true;
  Frame();
  EXPECT_EQ(scene.gauntlet->_gm, nullptr);
  EXPECT_TRUE(scene.local.area->ControlsON) << "no input switch-off either";
}

// The same winning call ends up in two places. In Gauntlet the run manager receives the reason and
// _localWon stays false despite the win; in Arena the manager records the win itself and the run
// manager's reason stays at -1.
TEST_F(BattleManagerTest, EndGameActsOnceAndRoutesByMode) {
  for (GameModeID mode : {GameModeID::Gauntlet, GameModeID::Arena}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Settings::GameMode = mode;
    Build();
    // Both boards are switched on first. The first update has already turned the local one off, so
    // without this the checks below would pass even if EndGame did nothing.
    scene.local.area->ControlsON = true;
    scene.enemy.area->ControlsON = true;
    gm()->EndGame(true, GameOverReason::Victory);
    EXPECT_TRUE(gm()->GameOver());
    EXPECT_FALSE(scene.local.area->ControlsON);
    EXPECT_FALSE(scene.enemy.area->ControlsON);
    EXPECT_FALSE(local()->MinionsAttack());
    EXPECT_FALSE(enemy()->MinionsAttack());
    if (mode == GameModeID::Gauntlet) {
      EXPECT_EQ(scene.gauntlet->_gameOverReason, static_cast<int>(GameOverReason::Victory));
      EXPECT_FALSE(gm()->_localWon);
    } else {
      EXPECT_EQ(scene.gauntlet->_gameOverReason, -1);
      EXPECT_TRUE(gm()->_localWon);
    }
    // A second end changes nothing.
    local()->ToggleMinions(true);
    gm()->EndGame(false, GameOverReason::Hearts);
    EXPECT_TRUE(local()->MinionsAttack());
    // The second call reports a loss. In Arena the flag has to keep the true of the first call,
    // and in Gauntlet it stays false as before.
    EXPECT_EQ(gm()->_localWon, mode == GameModeID::Arena);
    engine::Destroy(scene.root);
    Frame();
    scene = {};
  }
}

// Follows the flag, the engine's time scale and the raised records together through four calls: a
// pause with the console open, a pause with it closed, then two pause clicks.
TEST_F(BattleManagerTest, PauseStopsTimeUnlessTheConsoleIsOpen) {
  Build();
  std::vector<bool> raised;
  auto handler = [&raised](void*, EventGamePaused& e) { raised.push_back(e.GamePaused); };
  EventGamePaused::Subcribe(EventGamePaused::Handler(handler));
  Console::Instance()->Showing = true;
  gm()->GamePause();
  EXPECT_FALSE(gm()->GamePaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Console::Instance()->Showing = false;
  gm()->GamePause();
  EXPECT_TRUE(gm()->GamePaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // Without a shown pause button the pause click always unpauses.
  gm()->OnPause_Clicked();
  EXPECT_FALSE(gm()->GamePaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  gm()->OnPause_Clicked();
  EXPECT_FALSE(gm()->GamePaused);
  // Three records for four calls: the pause under the open console raises none, the real pause
  // raises true, and the two clicks raise false each, the second although the game is already
  // running.
  EXPECT_EQ(raised, (std::vector<bool>{true, false, false}));
  // The subscriber list belongs to the event class and outlives this test, while the handler
  // refers to the local vector. Left in place, it would write to a dead object at the next pause.
  EventGamePaused::ClearSubcribers();
}

// Swaps the same two heroes three times to compare the energy cost under different effects. The
// queue flags and the move records are checked on the first swap alone.
TEST_F(BattleManagerTest, QueuedSwapSpendsEnergyAndRaisesBothMoves) {
  Build();
  HeroVisual* a = scene.local.hero[0];
  HeroVisual* b = scene.local.hero[1];
  BoardSlot* slotA = a->boardSlot();
  BoardSlot* slotB = b->boardSlot();
  ASSERT_TRUE(slotA && slotB);
  std::vector<float> energy;
  // Notes what the last swap cost and refills the hero, so each reading starts from full energy.
  // With a cost of 1 it stores max - (max - 1) = 1.
  auto spent = [&energy, a] {
    const float before = a->MaxEnergy();
    energy.push_back(before - a->Energy());
    a->SetEnergy(before);
  };
  // The first reading is measured against the maximum, so the hero has to start full.
  a->SetEnergy(a->MaxEnergy());
  std::vector<std::tuple<bool, bool, bool>> records;
  EventHeroMoved::Subcribe(
      EventHeroMoved::Handler([&](void*, EventHeroMoved& e) { records.emplace_back(e.IsPremove, e.IsSwap, e.Mover); }));

  // Queuing sets a flag on the manager and on both heroes. UnpauseMoveHeroes then carries the swap
  // out and clears the manager's flag and that of the swapping hero.
  gm()->PauseMoveHeroesQueue(a, b, 1, 0);
  EXPECT_TRUE(gm()->SwapQueued());
  EXPECT_TRUE(a->MoveQueued());
  EXPECT_TRUE(b->MoveQueued());
  // The ids name the slots the heroes go to, first hero a's, then hero b's. As the two change
  // places with every swap, the later calls give the ids in turn: slotA and slotB, then slotB and
  // slotA again.
  gm()->UnpauseMoveHeroes(a, b, slotB->ID, slotA->ID);
  spent();
  EXPECT_FALSE(gm()->SwapQueued());
  EXPECT_FALSE(a->MoveQueued());
  EXPECT_EQ(a->boardSlot(), slotB);
  EXPECT_EQ(b->boardSlot(), slotA);
  // The queue's pre-move, each hero's own move (the swapping hero first), then the queue's move.
  EXPECT_EQ(records, (std::vector<std::tuple<bool, bool, bool>>{
                         {true, false, true}, {false, true, true}, {false, true, false}, {false, false, false}}));

  // The records had to be compared before this point, since the handler is still subscribed and
  // the next two swaps append to the same list.
  a->Effects()->Set(HeroEffects::LightechSuit);
  gm()->UnpauseMoveHeroes(a, b, slotA->ID, slotB->ID);
  spent();
  // The suit's effect set above is not cleared by the test, so the cost of 0 is read with both
  // effects set: infinite stamina has to win over the half cost.
  a->Effects()->Set(HeroEffects::InfinitieStamina);
  gm()->UnpauseMoveHeroes(a, b, slotB->ID, slotA->ID);
  spent();
  EXPECT_EQ(energy, (std::vector<float>{1.0f, 0.5f, 0.0f})) << "infinite stamina spends none";
  EventHeroMoved::ClearSubcribers();
}

// ---- the battleground pick ----

TEST_F(BattleManagerTest, MapPickReachesEveryEntry) {
  auto db = engine::Resources::Load<MapDatabase>("Battlegrounds");
  ASSERT_TRUE(db);
  // A fixed seed makes the draws repeatable, so the outcome does not change from run to run.
  engine::Random::InitState(12345);
  struct Case {
    Province province;
    std::set<std::string> expected;
  };
  // Vaviru and Tutorial share one list, and None has no battleground, so its sole result is the
  // empty name.
  const Case cases[] = {
      {Province::Vaviru, {"Marsh Clearing", "Reed Ford"}},
      {Province::Tutorial, {"Marsh Clearing", "Reed Ford"}},
      {Province::Scorched_Lands, {"Ash Field"}},
      {Province::Uzir, {"Dune Gate", "Salt Flat"}},
      {Province::Boss, {"Throne Hall", "Broken Spire"}},
      {Province::Arena, {"Pit", "Ring", "Sands"}},
      {Province::Everia, {"Glass Steppe"}},
      {Province::None, {""}},
  };
  for (const Case& c : cases) {
    // Comparing sets works both ways: a listed map that is not drawn in 200 tries fails, and so
    // does a name from another province. Were the pick even, one of three maps would be missed
    // with a chance of (2/3)^200, which is practically nil.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(db->GetMap(c.province));
    EXPECT_EQ(seen, c.expected) << "province " << static_cast<int>(c.province);
  }
  // A database without entries has to answer with an empty name rather than index into an empty
  // list; with a single entry the pick has just one possible result.
  MapDatabase empty;
  EXPECT_EQ(empty.GetMap(Province::Boss), "");
  empty.Boss_Battlegrounds = {"Only"};
  EXPECT_EQ(empty.GetMap(Province::Boss), "Only");
}

// ---- random heroes and decks ----

// The run's answers with catalogues that hold what a case needs.
class StagedCatalogues : public RunBattleHooks {
 public:
  // Public, so a test can change the catalogues after installing the object: the installed hooks
  // and the test share it through one shared_ptr, and the next query sees the new lists.
  std::vector<std::shared_ptr<HeroAsset>> heroes;
  std::vector<std::shared_ptr<ArtifactAsset>> artifacts;
  std::vector<std::shared_ptr<HeroAsset>> AllHeroes() const override { return heroes; }
  std::vector<std::shared_ptr<ArtifactAsset>> AllArtifacts() const override { return artifacts; }
};

// The pick either fills all three lanes with different heroes or leaves the side as it was and
// logs one error. No case may end half filled.
TEST_F(BattleManagerTest, RandomHeroNeedsThreeDifferentHeroes) {
  Build();
  auto staged = std::make_shared<StagedCatalogues>();
  // Installed after Build, as the active run manager brings run hooks of its own and these
  // catalogues have to be the ones that answer.
  BattleRunHooks::Install(staged);
  engine::Random::InitState(7);
  struct Case {
    std::vector<int> collection;  // indices into the fixture's heroes
    bool fills;
  };
  // What counts is the number of different heroes, not of entries: {0, 1, 1, 0} has four entries
  // but two heroes and fails, while {2, 2, 1, 0, 1} has five entries and three heroes and fills
  // the side.
  const Case cases[] = {{{}, false},           {{0}, false},      {{0, 1}, false},
                        {{0, 1, 1, 0}, false}, {{0, 1, 2}, true}, {{2, 2, 1, 0, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.collection));
    // Put back before each case, so that heroes from an earlier fill cannot pass for this one's
    // result and the unchanged check has a known starting point.
    for (int k = 0; k < 3; ++k) scene.enemy.hero[k]->heroAsset = monsterAssets[k];
    staged->heroes.clear();
    for (int i : c.collection) staged->heroes.push_back(heroAssets[i]);
    logs.clear();
    gm()->RandomHero(enemy());
    // A set drops duplicates, so three ids in it mean that no hero was placed twice.
    std::set<std::string> ids;
    for (int k = 0; k < 3; ++k) ids.insert(scene.enemy.hero[k]->heroAsset->ID);
    if (c.fills) {
      EXPECT_EQ(ids.size(), 3u);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(scene.enemy.hero[k]->heroAsset->Type, HeroType::Hero);
      ASSERT_NE(enemy()->Squad, nullptr);
      EXPECT_EQ(enemy()->Squad->Name, "RemotePlayer");
      // The squad has to name the same hero as the lane it belongs to, not merely the same three
      // heroes in some order.
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(SquadHeroIDs(*enemy()->Squad)[static_cast<size_t>(k)], scene.enemy.hero[k]->heroAsset->ID);
      EXPECT_EQ(Errors("RandomHero"), 0);
    } else {
      for (int k = 0; k < 3; ++k) EXPECT_EQ(scene.enemy.hero[k]->heroAsset, monsterAssets[k]) << "unchanged";
      EXPECT_EQ(Errors("three are needed"), 1);
    }
  }
  // The hooks are held globally, so they are taken out here; otherwise the staged catalogues would
  // go on answering after this test.
  BattleRunHooks::Uninstall(staged.get());
}

// Checks that one call fills four places in step: the decks, the squad's card lists, the artifacts
// of both, and the artifact components on the heroes.
TEST_F(BattleManagerTest, RandomDeckFillsDecksSquadAndArtifacts) {
  auto artifact = std::make_shared<ArtifactAsset>();
  artifact->name = "Charm";
  artifact->ID = "charm";
  Build();
  auto staged = std::make_shared<StagedCatalogues>();
  // With a single artifact in the catalogue the random pick is certain, so the test can name the
  // result without fixing a seed.
  staged->artifacts = {artifact};
  BattleRunHooks::Install(staged);
  // Emptied first, so the counts below come from RandomDeck alone. For lane 1 that is Stone Guard,
  // Shield Bash and Second Wind plus the ultimate Bulwark, 3 + 1 = 4.
  for (HeroDeck* d : scene.local.deck) d->Clear();
  gm()->RandomDeck(local());
  // A borrowed pointer into the player's squad, taken after RandomDeck has set it. It holds as
  // long as the player keeps that squad.
  Squad* squad = local()->Squad.get();
  ASSERT_NE(squad, nullptr);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(scene.local.deck[k]->CardCount(), 4) << "every card of the asset, its ultimate too";
    ASSERT_TRUE(squad->Slot(k)->Cards);
    EXPECT_EQ(squad->Slot(k)->Cards->size(), 4u);
    // Three artifacts from a catalogue of one: the same artifact may be given more than once.
    // Index 2 below is the last of the three places.
    EXPECT_EQ(scene.local.deck[k]->Artifacts().size(), 3u);
    EXPECT_EQ(squad->Slot(k)->ArtifactAt(2), artifact);
    auto* worn = scene.local.hero[k]->GetComponent<HeroArtifacts>();
    ASSERT_NE(worn, nullptr);
    EXPECT_TRUE(worn->IsActivated(artifact.get())) << "the side's artifacts are loaded and activated";
  }
  BattleRunHooks::Uninstall(staged.get());
}

// Loads one squad with a gap in the middle lane into both sides, because the two sides treat their
// decks differently.
TEST_F(BattleManagerTest, LoadCustomDeckHidesMissingHeroesAndFillsOnlyEnemyDecks) {
  Build();
  auto squad = MakeSquad("custom", {heroAssets[2], nullptr, heroAssets[1]},
                         {heroAssets[2]->AllCards(), {}, heroAssets[1]->AllCards()});

  // Taken before the load. Lane 1 changes from one hero asset to another below, so a refilled deck
  // would hold other cards, and a cleared or extended one would show in the count.
  const int localBefore = scene.local.deck[0]->CardCount();
  gm()->LoadCustomDeck(local(), squad, true);
  EXPECT_EQ(local()->Squad, squad);
  EXPECT_EQ(scene.local.hero[0]->heroAsset, heroAssets[2]);
  EXPECT_FALSE(scene.local.hero[1]->gameObject()->activeSelf());
  // Hiding the hero is not enough: the slot has to let go of it too, or the hidden hero would
  // still occupy the lane.
  EXPECT_NE(scene.local.slots[1]->Item(), scene.local.hero[1]->gameObject()) << "the slot is emptied";
  EXPECT_EQ(scene.local.deck[0]->CardCount(), localBefore) << "the local decks keep what they hold";

  // The enemy decks are emptied so that the names and counts below come from the load itself:
  // three cards in lanes 1 and 3, none in lane 2, which has no hero.
  for (HeroDeck* d : scene.enemy.deck) d->Clear();
  gm()->LoadCustomDeck(enemy(), squad, true);
  EXPECT_EQ(DeckNames(scene.enemy.deck[0]), (std::vector<std::string>{"Quick Shot", "Volley", "Second Wind"}))
      << "no ultimate";
  EXPECT_EQ(scene.enemy.deck[1]->CardCount(), 0);
  EXPECT_EQ(scene.enemy.deck[2]->CardCount(), 3);
}

// Covers the hand-over between the manager and the run manager: the team is loaded at the start,
// and the defeat and advance buttons are passed on.
TEST_F(BattleManagerTest, RunManagerStandInLoadsTheCurrentTeam) {
  auto team = MakeSquad("team", {heroAssets[1], heroAssets[0], heroAssets[2]});
  // Set before Build, because the team is loaded during the build and its first update. The team
  // lists heroes 1, 0, 2, so the first two lanes differ from the fixture's order.
  Settings::SetCurrentTeam(team);
  Build();
  EXPECT_EQ(scene.local.hero[0]->heroAsset, heroAssets[1]);
  EXPECT_EQ(scene.local.hero[1]->heroAsset, heroAssets[0]);
  // Compares pointers: the player has to hold the very squad that was set as the current team, not
  // a copy of it.
  EXPECT_EQ(local()->Squad, team);
  EXPECT_EQ(GameManager_Gauntlet::Instance, scene.gauntlet);
  gm()->OnDefeatContinue_Clicked();
  EXPECT_EQ(scene.gauntlet->_gameOverReason, static_cast<int>(GameOverReason::Battle));
  // The manager is still in pre-game here, so the first click ends no turn. Before the second
  // click both conditions change, the hold is on and the pre-game over, and one turn is counted.
  gm()->TurnHold = false;
  gm()->OnAdvance_Clicked();
  EXPECT_EQ(scene.gauntlet->_turnsEnded, 0);
  gm()->TurnHold = true;
  gm()->IsPreGame = false;
  gm()->OnAdvance_Clicked();
  EXPECT_EQ(scene.gauntlet->_turnsEnded, 1);
}

}  // namespace
}  // namespace battlescene_test

namespace battlescene_test {
namespace {

// The singleplayer countdown on the clock: the pre-game record at once, the board opening after
// the first countdown, the match starting a second after the arrange countdown, then one
// match-time record per second.
TEST_F(BattleManagerTest, SingleplayerPreGameRunsOnTheClock) {
  // The handlers are subscribed before Build because the pre-game record is raised in the very
  // first update and would otherwise be missed.
  Settings::GameMode = GameModeID::Singleplayer;
  std::vector<std::pair<std::string, float>> timeline;
  EventMatchPregame::Subcribe(EventMatchPregame::Handler(
      [&](void*, EventMatchPregame&) { timeline.emplace_back("pregame", engine::Time::time()); }));
  EventMatchStarted::Subcribe(EventMatchStarted::Handler(
      [&](void*, EventMatchStarted&) { timeline.emplace_back("started", engine::Time::time()); }));
  std::vector<int> seconds;
  EventMatchTime::Subcribe(EventMatchTime::Handler([&](void*, EventMatchTime& e) { seconds.push_back(e.Seconds()); }));
  Build(false);
  // Shortened before the first update starts the countdown from it.
  scene.singleplayer->_pregameTime = 2;
  Frame();
  const float start = engine::Time::time();
  EXPECT_TRUE(gm()->IsPreGame);
  EXPECT_FALSE(scene.local.area->ControlsON);
  // The board opens at 2 + 0.3 = 2.3 s. The two checks sit on either side of that: still off at
  // 2.2 s, on at 2.4 s.
  Seconds(2.2f);
  EXPECT_FALSE(scene.local.area->ControlsON);
  Seconds(0.2f);
  EXPECT_TRUE(scene.local.area->ControlsON) << "the board opens 0.3 s after the countdown";
  // Now at 7.4 s, just past the end of the arrange countdown at 2 + 0.3 + 5 = 7.3 s. The pre-game
  // flag is already down although the started record is not due until 8.3 s.
  Seconds(5.0f);
  EXPECT_FALSE(gm()->IsPreGame);
  // Now at 10.4 s, 2.1 s after the start. Three match-time records are expected by then, so the
  // first has to come about with the start itself, not a full second later.
  Seconds(3.0f);
  ASSERT_EQ(timeline.size(), 2u);
  EXPECT_EQ(timeline[0].first, "pregame");
  EXPECT_NEAR(timeline[0].second, start, 0.02f);
  EXPECT_EQ(timeline[1].first, "started");
  EXPECT_NEAR(timeline[1].second - start, 2 + 0.3f + 5 + 1, 0.05f);
  EXPECT_GE(seconds.size(), 3u);
  // The records have to count 1, 2, 3 and so on without a gap or a repeat, and the battle time
  // below has to agree with the last of them.
  for (size_t i = 0; i < seconds.size(); ++i) EXPECT_EQ(seconds[i], static_cast<int>(i) + 1);
  EXPECT_EQ(gm()->BattleTime(), static_cast<int>(seconds.size()));
  // All three handlers capture locals of this test by reference, so they must be gone before it
  // returns.
  EventMatchPregame::ClearSubcribers();
  EventMatchStarted::ClearSubcribers();
  EventMatchTime::ClearSubcribers();
}

}  // namespace
}  // namespace battlescene_test

namespace battlescene_test {
namespace {

// The objectives reach the run manager's battle completion while the run manager is active.
TEST_F(BattleManagerTest, ObjectivesCompleteTheBattleThroughTheRunManager) {
  Build();
  // These flags are raised by hand so that the completion has something to lower; the bare start
  // leaves all three off.
  gm()->InBattle = true;
  gm()->StartAI = true;
  scene.local.area->ControlsON = true;
  ASSERT_TRUE(BattleRunHooks::RunInstalled());
  EXPECT_TRUE(BattleRunHooks::Current().RunExists());
  // Called through the hooks and not on the run manager itself, since this is the route by which
  // the battle side reaches the run.
  BattleRunHooks::Current().BattleComplete(BattleCompleteReason::Defeat);
  EXPECT_EQ(scene.gauntlet->_battleCompleteReason, static_cast<int>(BattleCompleteReason::Defeat));
  EXPECT_FALSE(gm()->InBattle);
  EXPECT_FALSE(gm()->StartAI);
  EXPECT_FALSE(scene.local.area->ControlsON);
  EXPECT_FALSE(local()->MinionsAttack());
  EXPECT_FALSE(enemy()->MinionsAttack());
  engine::Destroy(scene.root);
  Frame();
  scene = {};
  EXPECT_FALSE(BattleRunHooks::RunInstalled());
}

}  // namespace
}  // namespace battlescene_test

namespace battlescene_test {
namespace {

// LoadPlayerDecks takes one of two routes by UseAssignedCards. Both are run on the same scene, so
// the decks are emptied before each and the counts belong to one call.
TEST_F(BattleManagerTest, RealTimeDeckLoading) {
  Build();
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroDeck* d : side->deck) d->Clear();

  // Assigned cards: both sides' heroes from their assets, every card of each asset in its deck.
  auto* settings = scene.root->AddComponent<MapSettings>();
  settings->UseAssignedCards = true;
  // An empty squad put in beforehand shows two things below: the player keeps the same object, and
  // that object is filled in place with the ids of the scene's heroes.
  auto kept = Squad::CreateEmpty("kept");
  local()->Squad = kept;
  gm()->LoadPlayerDecks();
  EXPECT_EQ(enemy()->Squad->Name, "remote player");
  EXPECT_EQ(SquadHeroIDs(*enemy()->Squad)[1], monsterAssets[1]->ID);
  EXPECT_EQ(local()->Squad, kept) << "a local squad is kept";
  EXPECT_EQ(SquadHeroIDs(*kept)[0], heroAssets[0]->ID);
  EXPECT_EQ(scene.local.deck[0]->CardCount(), 4) << "the ultimate too";
  EXPECT_EQ(scene.enemy.deck[0]->CardCount(), 2);
  EXPECT_EQ(Logged(engine::LogType::Log, "Loading player decks"), 1);

  // Otherwise: a training enemy is reloaded with its cards; the local side takes the current team.
  settings->UseAssignedCards = false;
  // Set by hand, as the scene was not built in training mode. It is what makes this route reload
  // the enemy.
  gm()->Training = true;
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroDeck* d : side->deck) d->Clear();
  auto team = MakeSquad("team", {heroAssets[2], heroAssets[1], heroAssets[0]});
  // Heroes 2, 1, 0 reverse the fixture's order, so lane 1 shows whether the team or the earlier
  // assignment is in force.
  Settings::SetCurrentTeam(team);
  gm()->LoadPlayerDecks();
  EXPECT_EQ(enemy()->Squad->Name, "remote");
  EXPECT_EQ(scene.enemy.deck[2]->CardCount(), 1);
  EXPECT_EQ(local()->Squad, team);
  EXPECT_EQ(scene.local.hero[0]->heroAsset, heroAssets[2]);
  EXPECT_EQ(scene.local.deck[0]->CardCount(), 0) << "the local decks are not filled from the team";
}

}  // namespace
}  // namespace battlescene_test

namespace battlescene_test {
namespace {

// A click anywhere closes an open artifact preview, unless the developer console is showing.
// The slow motion of a kill lasts half a second of scaled time; a manager that goes meanwhile
// puts the clock back to full speed rather than leaving the game slowed.
TEST_F(BattleManagerTest, KillSlowMotionAndPauseNeverOutliveTheManager) {
  Build();
  // At a speed of 0.3 the half second of scaled time takes 0.5 / 0.3, about 1.67 s of real time,
  // so the 2 s below are enough to see it end.
  gm()->TimedKilledMsg("Warden", true, 2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
  Seconds(2.0f);  // 0.6 s of slowed time
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  // Started again and left after one frame, so the teardown falls in the middle of the slow
  // motion. The assertion makes sure of that; otherwise the final check could pass with nothing to
  // restore.
  gm()->TimedKilledMsg("Warden", true, 2);
  Frame();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
  engine::Destroy(scene.root);
  Frame();
  scene = {};
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  // A battle left while paused does not leave the game stopped either.
  Build();
  gm()->GamePause();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  engine::Destroy(scene.root);
  Frame();
  scene = {};
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// Which board accepts input, by side and by board position; and the centre message, shown with
// its text and hidden again after its seconds.
TEST_F(BattleManagerTest, BoardControlAndTimedCentreMessage) {
  Build();
  // The two sides are given opposite values, so an answer read from the wrong board would fail.
  // Asking by position has to agree with asking by player: Bottom is the local board, Top the
  // enemy's.
  local()->Board->ControlsON = true;
  enemy()->Board->ControlsON = false;
  EXPECT_TRUE(gm()->CanControlThisPlayer(local()));
  EXPECT_FALSE(gm()->CanControlThisPlayer(enemy()));
  EXPECT_TRUE(gm()->CanControlThisPlayer(AreaPosition::Bottom));
  EXPECT_FALSE(gm()->CanControlThisPlayer(AreaPosition::Top));
  // A null player gets a plain no instead of being read through.
  EXPECT_FALSE(gm()->CanControlThisPlayer(static_cast<Player*>(nullptr)));

  engine::GameObject* message = engine::GameObject::Create("CentreMessage", gm()->transform());
  gm()->_statusTxt = message->AddComponent<engine::Text>();
  gm()->ShowCenterMessage(true, "Hold the line", 1.0f);
  EXPECT_EQ(gm()->_statusTxt->text(), "Hold the line");
  EXPECT_TRUE(message->activeSelf());
  // The message is due to go at 1.0 s; the checks fall at 0.9 s and 1.1 s.
  Seconds(0.9f);
  EXPECT_TRUE(message->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(message->activeSelf()) << "hidden once its seconds are up";
  // The earlier message's hide has already run by now, so nothing left over from it can hide this
  // one during the 2 s wait.
  gm()->ShowCenterMessage(true, "Stay", 0);
  Seconds(2.0f);
  EXPECT_TRUE(message->activeSelf()) << "no seconds, no timed hide";
  gm()->ShowCenterMessage(false, "", 0);
  EXPECT_FALSE(message->activeSelf());
}

// The same click is made twice, first with the console showing, where it has to be ignored, then
// with it closed.
TEST_F(BattleManagerTest, ClickClosesTheArtifactPreview) {
  Build();
  Console::Instance()->Showing = true;
  gm()->HeroArtifactPreviewOn = true;
  engine::ScriptedInput::Press({10, 10});
  Frame();
  EXPECT_TRUE(gm()->HeroArtifactPreviewOn);
  // The button is released and a frame run before the second press, so that press counts as a new
  // click and not as the first one still held. The console is still showing at that point, so the
  // release cannot close the preview either.
  engine::ScriptedInput::Release({10, 10});
  Frame();
  Console::Instance()->Showing = false;
  engine::ScriptedInput::Press({10, 10});
  Frame();
  EXPECT_FALSE(gm()->HeroArtifactPreviewOn);
}

// The fly-in brings every enemy hero, and each local hero of the current team, from its side's
// start point to its slot, lane by lane.
TEST_F(BattleManagerTest, HeroFlyInLandsHeroesOnTheirSlots) {
  // Lane 2 has no team hero: it stays where it is.
  Settings::SetCurrentTeam(MakeSquad("team", {heroAssets[0], nullptr, heroAssets[2]}));
  BattleSceneSetup setup;
  setup.localHeroes = heroAssets;
  setup.enemyHeroes = monsterAssets;
  // With testing off the first update runs the fly-in by itself. Hence the build without a first
  // frame: the slots and flight points have to be in place before that update.
  setup.testing = false;
  Build(setup, false);
  // Slots stand 2 units apart, giving lanes at x = 0, 2 and 4, the local row at y = -3 and the
  // enemy row at y = 3. Each landing place is distinct.
  for (int k = 0; k < 3; ++k) {
    scene.local.slots[k]->transform()->SetPosition({static_cast<float>(k) * 2, -3, 0});
    scene.enemy.slots[k]->transform()->SetPosition({static_cast<float>(k) * 2, 3, 0});
  }
  auto point = [&](const char* name, engine::Vector3 at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->transform();
  };
  gm()->LocalHeroStartingPos = point("LocalStart", {-10, -10, 0});
  gm()->LocalHeroMidPos = point("LocalMid", {-5, -8, 0});
  gm()->RemoteHeroStartingPos = point("RemoteStart", {10, 10, 0});
  gm()->RemoteHeroMidPos = point("RemoteMid", {5, 8, 0});
  Frame();  // the first update starts the fly-in
  // Checked on the last lane, which shows that heroes waiting for their turn are already moved to
  // the start point in the first frame.
  EXPECT_NEAR(scene.enemy.hero[2]->transform()->position().x, 10, 1e-3)
      << "every flying hero starts at its side's point";
  EXPECT_NEAR(scene.local.hero[2]->transform()->position().x, -10, 1e-3);
  Seconds(2.0f);
  for (int k = 0; k < 3; ++k) {
    const engine::Vector3 e = scene.enemy.hero[k]->transform()->position();
    EXPECT_NEAR(e.x, k * 2.0f, 1e-3) << "enemy lane " << k;
    EXPECT_NEAR(e.y, 3, 1e-3);
  }
  EXPECT_NEAR(scene.local.hero[0]->transform()->position().y, -3, 1e-3);
  EXPECT_NEAR(scene.local.hero[2]->transform()->position().x, 4, 1e-3);
  EXPECT_NEAR(scene.local.hero[1]->transform()->position().x, 2, 1e-3) << "never sent off to the start point";
  EXPECT_NEAR(scene.local.hero[1]->transform()->position().y, -3, 1e-3);
}

// A flight keeps an even pace along its arc: a start point close to the middle one does not make
// the hero dawdle over the short leg and race the long one.
TEST_F(BattleManagerTest, AHeroFliesItsArcAtAnEvenPace) {
  Settings::SetCurrentTeam(MakeSquad("team", heroAssets));
  BattleSceneSetup setup;
  setup.localHeroes = heroAssets;
  setup.enemyHeroes = monsterAssets;
  Build(setup);
  scene.local.slots[0]->transform()->SetPosition({0, 0, 0});
  auto point = [&](const char* name, engine::Vector3 at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->transform();
  };
  // All on one line: 12 units from the start to the slot, the middle 2 units from the start.
  gm()->LocalHeroStartingPos = point("LocalStart", {0, -12, 0});
  gm()->LocalHeroMidPos = point("LocalMid", {0, -10, 0});
  gm()->StartHeroFlyInSequence();
  HeroVisual* hero = scene.local.hero[0];
  float elapsed = 0;
  // Seconds runs a further stretch of time, so each pass waits for the difference to the last
  // mark: 0.25 s three times.
  for (float at : {0.25f, 0.5f, 0.75f}) {
    Seconds(at - elapsed);
    elapsed = at;
    // An even pace gives y = -9, -6 and -3 at the three marks. If each leg took half of the time
    // instead, the hero would be at the middle point, y = -10, after 0.5 s, 4 units off and far
    // outside the 0.35 allowed.
    EXPECT_NEAR(hero->transform()->position().y, -12 + 12 * at, 0.35f) << at << " s in";
  }
  Seconds(0.3f);
  EXPECT_NEAR(hero->transform()->position().y, 0, 1e-4) << "on its slot once the second is up";
}

// A cast's darkening fades in at 2.5 a second, holds its casting time less 0.3 s (never under
// 0.01 s) and fades out at 6 a second; a new one replaces it where it stands, from its opacity.
TEST_F(BattleManagerTest, TheCastDarkeningFadesHoldsAndGivesWayToTheNextOne) {
  Build();
  // The scene without views has no overlay of its own: a plain one stands in.
  if (!gm()->_screenDarkenFocus)
    gm()->_screenDarkenFocus =
        engine::GameObject::Create("ScreenDarkenFocus", gm()->transform())->AddComponent<engine::CanvasGroup>();
  engine::CanvasGroup* dark = gm()->_screenDarkenFocus;
  // The times count from the cast. For 0.2 s the hold would be 0.2 - 0.3 = -0.1 s and is raised to
  // 0.01, so it is dark until 0.41 and gone at about 0.58. For 1.3 s the hold is 1.0, dark until
  // 1.4 and gone at about 1.57.
  struct Case {
    float castingTime;
    float shownAt;  // still fully dark then
    float goneBy;   // faded out by then
  };
  // In 0.4 s, a hold, out in about 0.17 s.
  const Case cases[] = {{0.2f, 0.41f, 0.62f}, {1.3f, 1.35f, 1.66f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.castingTime);
    // The fade starts from the opacity it finds, so a fixed start is needed for 0.2 s * 2.5 = 0.5
    // to hold.
    dark->SetAlpha(0);
    gm()->ActivateScreenDarkenFocus({3, 1, 0}, c.castingTime);
    EXPECT_NEAR(dark->transform()->position().x, 3, 1e-4) << "over the caster";
    Seconds(0.2f);
    EXPECT_NEAR(dark->alpha(), 0.5f, 0.05f) << "half way in";
    Seconds(c.shownAt - 0.2f);
    EXPECT_FLOAT_EQ(dark->alpha(), 1.0f);
    Seconds(c.goneBy - c.shownAt);
    EXPECT_FLOAT_EQ(dark->alpha(), 0.0f);
  }

  // The second cast comes while the first is still fading in, at about half opacity. Its place is
  // checked before a frame runs, so the overlay has to jump at once and not with the next update.
  gm()->ActivateScreenDarkenFocus({3, 1, 0}, 2.0f);
  Seconds(0.2f);
  const float midway = dark->alpha();
  gm()->ActivateScreenDarkenFocus({-4, 2, 0}, 2.0f);
  EXPECT_NEAR(dark->transform()->position().x, -4, 1e-4) << "the new cast's place";
  Frame();
  EXPECT_GT(dark->alpha(), midway) << "it goes on from where the last one stood";
  // Bounds the step of a single frame from above: an overlay that jumped straight to full would
  // pass the check before this one but not this.
  EXPECT_LT(dark->alpha(), midway + 0.1f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(dark->alpha(), 1.0f);
  // From half opacity the second darkening needs about 0.2 s in, 2.0 - 0.3 = 1.7 s of hold and
  // 0.17 s out, roughly 2.07 s. The 2.4 s run since it began cover that.
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(dark->alpha(), 0.0f) << "one darkening only, not two overlapping";
}

// The landing brings each lane's two heroes home 0.2 s after the lane before; the older fly-in
// pairs the local side's last lane with the enemy's first and sends each to (0, -1, -2) over 2 s.
TEST_F(BattleManagerTest, TheLandingAndTheOlderFlyInMoveTheLanesInTurn) {
  Build();
  const engine::Vector3 away{0, 4, 0};
  // Puts all six heroes at the same offset from their slots. Tweens still running are killed
  // first, or they would pull a hero away again and make it look as if the sequence had moved it.
  auto place = [&] {
    for (int k = 0; k < 3; ++k)
      for (HeroVisual* h : {scene.local.hero[k], scene.enemy.hero[k]}) {
        engine::tween::Kill(h->transform());
        h->transform()->SetLocalPosition(away);
      }
  };
  // Exact comparison is intended: the heroes were set to this very value, so the slightest
  // movement counts.
  auto moved = [&](HeroVisual* h) { return !(h->transform()->localPosition() == away); };

  place();
  gm()->StartHeroLandSequence();
  Seconds(0.1f);
  EXPECT_TRUE(moved(scene.local.hero[0]) && moved(scene.enemy.hero[0])) << "lane 1 at once";
  EXPECT_FALSE(moved(scene.local.hero[1]) || moved(scene.enemy.hero[1])) << "lane 2 after 0.2 s";
  // At 0.7 s the first lane is still under way.
  Seconds(0.6f);
  EXPECT_GT(scene.local.hero[0]->transform()->localPosition().y, 0) << "a second's glide, slow at both ends";
  // Now at 1.7 s. The last lane starts at 0.4 s and glides for a second, so all are home by 1.4 s;
  // local position 0 is the slot itself.
  Seconds(1.0f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(scene.local.hero[k]->transform()->localPosition().y, 0, 1e-4) << k;
    EXPECT_NEAR(scene.enemy.hero[k]->transform()->localPosition().y, 0, 1e-4) << k;
  }

  place();
  gm()->StartCoroutine(gm()->HeroFlyInSequence());
  // The pairs run in opposite directions: local 3 with enemy 1, then the two middle lanes, then
  // local 1 with enemy 3. At 0.1 s one pair has moved, at 0.3 s two, and the third is still
  // waiting.
  Seconds(0.1f);
  EXPECT_TRUE(moved(scene.local.hero[2]) && moved(scene.enemy.hero[0])) << "local 3 with enemy 1 first";
  EXPECT_FALSE(moved(scene.local.hero[0]) || moved(scene.enemy.hero[2]) || moved(scene.local.hero[1]));
  Seconds(0.2f);
  EXPECT_TRUE(moved(scene.local.hero[1]) && moved(scene.enemy.hero[1]));
  EXPECT_FALSE(moved(scene.local.hero[0]) || moved(scene.enemy.hero[2]));
  Seconds(2.5f);
  for (int k = 0; k < 3; ++k)
    for (HeroVisual* h : {scene.local.hero[k], scene.enemy.hero[k]}) {
      const engine::Vector3 at = h->transform()->localPosition();
      EXPECT_NEAR(at.y, -1, 1e-4);
      EXPECT_NEAR(at.z, -2, 1e-4);
    }
}

// The timed texts: the pause message shows and hides its panel; the pre-game message and the
// two-line game-state message do nothing without their text objects; the game-state lines are
// localized, shown for their seconds and hidden together.
TEST_F(BattleManagerTest, TimedTextsShowForTheirSecondsAndNeedTheirTextObjects) {
  Build();
  engine::GameObject* panel = engine::GameObject::Create("PausePanel", gm()->transform());
  // The text is placed under a panel of its own because the message switches the text's parent on
  // and off, not the text alone.
  gm()->_pauseText = engine::GameObject::Create("PauseText", panel->transform())->AddComponent<engine::Text>();
  gm()->ShowPauseMessage(true, "Paused", 0.5f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(gm()->_pauseText->text(), "Paused");
  Seconds(0.6f);
  EXPECT_FALSE(panel->activeSelf()) << "the panel, not only its text";

  // There is no result to compare here: the call passes by returning without reading through the
  // null text.
  gm()->_preGameMsgTxt = nullptr;
  gm()->ShowPregameMessage(true, "3", 1.0f);  // nothing to show it on

  auto line = [&](const char* name) {
    return engine::GameObject::Create(name, gm()->transform())->AddComponent<engine::Text>();
  };
  engine::Text* first = line("GameState");
  gm()->_gameStateMessage = first;
  gm()->_gameStateMessageInfo = nullptr;
  // Hidden first, so that a message which wrongly showed the lone line would be noticed.
  first->gameObject()->SetActive(false);
  gm()->TimedGameStateMessage("GameManager_Paused", "", 1.0f);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "one line alone shows nothing";
  EXPECT_EQ(first->text(), "");

  engine::Text* second = line("GameStateInfo");
  gm()->_gameStateMessageInfo = second;
  // The same call as before, now with both text objects in place. The first line goes through the
  // localizer, while the empty second one stays empty but is still shown, as the two objects are
  // switched together.
  gm()->TimedGameStateMessage("GameManager_Paused", "", 1.0f);
  EXPECT_TRUE(first->gameObject()->activeSelf() && second->gameObject()->activeSelf());
  EXPECT_EQ(first->text(), Localizer::Get("GameManager_Paused"));
  EXPECT_EQ(second->text(), "");
  Seconds(0.9f);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(first->gameObject()->activeSelf() || second->gameObject()->activeSelf());
}

}  // namespace
}  // namespace battlescene_test
