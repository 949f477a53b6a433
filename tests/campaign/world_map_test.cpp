// The world map through the game's own path: the run scene built from the shipped provinces, a new
// run's start-province choice, a move of the squad with its threat, popup chain and autosave, and
// the continued run that puts the same nodes back by id.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/map/corruption_manager.h"
#include "campaign/map/shard_fall_schedule.h"
#include "campaign/run/run_save.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_popups.h"
#include "campaign/run/run_screens_rewards.h"
#include "campaign/world_map_support.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "persistence/save_game.h"
#include "ui/arena/arena_progress_popup.h"
#include "ui/campaign/game_over_screen.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/milestone_popup.h"
#include "ui/popups/popup_queue.h"
#include "ui/popups/province_popup.h"
#include "ui/popups/shrine_popup.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/card_picker.h"

namespace world_map_test {
namespace {

using T = GauntletNodeType;
using world_map_support::RunSceneFixture;

class WorldMapTest : public RunSceneFixture {};

// The run's rules reach the run scene's map view, popup queue and character dialogue through the
// interfaces those screens implement: the ones the scene builds are the ones the rules find.
TEST_F(WorldMapTest, TheRunsRulesFindTheViewAndThePopupQueueTheRunSceneBuilds) {
  StartInVaviru();
  ASSERT_TRUE(MapCameraController::Instance());
  EXPECT_EQ(RunMapCamera::Instance(), static_cast<RunMapCamera*>(MapCameraController::Instance()));
  ASSERT_TRUE(UIGauntletPopupManager::Instance());
  EXPECT_EQ(RunPopupQueue::Instance(), static_cast<RunPopupQueue*>(UIGauntletPopupManager::Instance()));
  const std::vector<UIGauntletDialogueManager*> dialogues =
      engine::GameObject::FindObjectsOfType<UIGauntletDialogueManager>(true);
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(RunDialogue::Instance(), static_cast<RunDialogue*>(dialogues.front()));

  // The story encounter's pick panel and card list are the ones its rewards find on it.
  auto* encounter = dynamic_cast<UIGauntletEventPopup*>(
      UIGauntletPopupManager::Instance()->Queue(GauntletNodeType::Event, nullptr, nullptr));
  ASSERT_TRUE(encounter);
  ASSERT_TRUE(encounter->Pick3() && encounter->CardPicker());
  EXPECT_EQ(RunPickPanel::Under(encounter->gameObject()), static_cast<RunPickPanel*>(encounter->Pick3()));
  EXPECT_EQ(RunCardPicker::Under(encounter->gameObject()), static_cast<RunCardPicker*>(encounter->CardPicker()));

  // The screens the scene makes once: registered as they are made, or on the run's objects.
  const auto panels = engine::GameObject::FindObjectsOfType<UIGauntletMilestonePopup>(true);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(RunChapterPanel::Instance(), static_cast<RunChapterPanel*>(panels[0]));
  const auto endings = engine::GameObject::FindObjectsOfType<UIGauntletGameOverScreen>(true);
  ASSERT_EQ(endings.size(), 1u);
  EXPECT_EQ(RunGameOverScreen::Instance(), static_cast<RunGameOverScreen*>(endings[0]));
  GameManager_Gauntlet* g = run.battle.gauntlet;
  ASSERT_TRUE(g->_welcomeMessage && g->_nodeLabelPreview);
  EXPECT_TRUE(RunWelcomeBanner::On(g->_welcomeMessage));
  EXPECT_TRUE(RunNodePreview::On(g->_nodeLabelPreview));
  for (::Province p : {::Province::Vaviru, ::Province::Uzir, ::Province::Scorched_Lands})
    EXPECT_TRUE(dynamic_cast<UIGauntletProvincePopup*>(run.world->ProvincePopup(p))) << EnumExtensions::Localize(p);

  // The popups the rules write in, as the queue makes them: the story encounter, and the town a
  // node keeps.
  RunPopupQueue* queue = RunPopupQueue::Instance();
  EXPECT_TRUE(dynamic_cast<RunStoryEncounter*>(queue->Open(T::Event, nullptr, nullptr)));
  EXPECT_TRUE(ShownPopup<RunStoryEncounter>(queue));
  UIGauntletNode* here = run.world->CurrentNode();
  ASSERT_TRUE(here);
  here->ShopUnlocked = true;
  queue->Open(T::Village, nullptr, here);
  EXPECT_TRUE(RunNodeTown::Of(here));
}

int Count(UIGauntletProvince* p, T kind) {
  const auto nodes = p->Nodes();
  return static_cast<int>(
      std::count_if(nodes.begin(), nodes.end(), [&](UIGauntletNode* n) { return n->NodeType() == kind; }));
}

TEST_F(WorldMapTest, ProvincesLoadWithStableIdsAndTheStartingCounts) {
  BuildRun(false);
  UIGauntletWorldMap* world = run.world;
  ASSERT_TRUE(world->Vaviru() && world->Uzir());
  EXPECT_TRUE(world->ViewOpen) << "a new run opens the start-province choice";
  EXPECT_EQ(world->CurrentNode(), nullptr);

  // Ids: Vaviru's nodes in authored order, its capital last, then Uzir's.
  const auto vaviru = world->Vaviru()->Nodes();
  for (size_t i = 0; i < vaviru.size(); ++i) EXPECT_EQ(vaviru[i]->ID, static_cast<int>(i));
  EXPECT_EQ(vaviru.back(), world->Vaviru()->CapitalNode());
  EXPECT_EQ(world->Uzir()->Nodes().front()->ID, static_cast<int>(vaviru.size()));

  auto e = EconomyAsset::Get();
  ASSERT_TRUE(e);
  for (UIGauntletProvince* p : {world->Vaviru(), world->Uzir()}) {
    SCOPED_TRACE(EnumExtensions::Localize(p->Map()));
    const struct {
      T kind;
      int count;
    } expected[] = {{T::Forge, e->StartingForges},
                    {T::Trainer, e->StartingTrainers},
                    {T::Alchemist, e->StartingAlchemist},
                    {T::Outpost, e->StartingOutposts},
                    {T::LootCache, e->StartingLootCaches},
                    {T::Camp, e->StartingCampsites},
                    {T::Shrine, e->StartingShrines},
                    {T::Oracle, e->StartingOracles},
                    {T::Event, e->StartingEvents},
                    {T::Empty, e->StartingUsed},
                    {T::Pick3, e->StartingPick3},
                    {T::FreeCards, e->StartingFreeCards},
                    {T::MonsterElite, e->StartingEliteBattles},
                    {T::Capital, 1},
                    {T::Town, e->StartingTowns},
                    {T::Trader, e->StartingTraders},
                    {T::Village, e->StartingVillages},
                    {T::Mentor, e->StartingMentors},
                    {T::Explore, e->StartingExplores},
                    {T::EssenceUnlock, e->StartingEssences},
                    {T::CleanseNode, e->StartingCleanses},
                    {T::Event_HeroQuest, e->StartingHeroQuests},
                    // Authored on the map: its three landmarks and its two ways to the other province.
                    {T::Landmark, 3},
                    {T::Waypoint, 1},
                    {T::Harbor, 1}};
    int typed = 0;
    for (const auto& x : expected) {
      EXPECT_EQ(Count(p, x.kind), x.count) << EnumExtensions::Localize(x.kind);
      typed += x.count;
    }
    int hazards = 0, monsters = 0;
    std::set<NodeBattleID> eliteTypes;
    for (UIGauntletNode* n : p->Nodes()) {
      if (n->IsHazard()) ++hazards;
      if (n->NodeType() == T::Monster) {
        ++monsters;
        EXPECT_EQ(n->BattleType, NodeBattleID::Assault);
      }
      if (n->NodeType() == T::MonsterElite) eliteTypes.insert(n->BattleType);
      if (n->NodeType() == T::Shrine) {
        EXPECT_NE(n->ComboColor, ComboType::None);
      }
    }
    EXPECT_EQ(hazards, e->StartingHazards);
    EXPECT_EQ(static_cast<int>(eliteTypes.size()), std::min(3, e->StartingEliteBattles));
    EXPECT_EQ(typed + hazards + monsters, static_cast<int>(p->Nodes().size()));
    EXPECT_GE(monsters, 8) << "a province is mostly battles still";
    // The landmarks are the province's LandmarkA to C; each way out names the other province and
    // leads to that province's node of the same kind, which leads back.
    for (UIGauntletNode* landmark : {p->LandmarkA.get(), p->LandmarkB.get(), p->LandmarkC.get()})
      EXPECT_TRUE(landmark && landmark->NodeType() == T::Landmark);
    const ::Province other = p == world->Vaviru() ? ::Province::Uzir : ::Province::Vaviru;
    for (UIGauntletNode* n : p->Nodes()) {
      if (n->NodeType() != T::Waypoint && n->NodeType() != T::Harbor) continue;
      SCOPED_TRACE(n->Key);
      EXPECT_EQ(n->_waypointEndProvince, other);
      UIGauntletNode* to = n->_waypointEndNode.get();
      ASSERT_TRUE(to && to->Province);
      EXPECT_EQ(to->Province->Map(), other);
      EXPECT_EQ(to->NodeType(), n->NodeType());
      EXPECT_EQ(to->_waypointEndNode.get(), n);
    }
  }

  // The same scene again gives every authored node the same id.
  std::map<std::string, int> ids;
  for (UIGauntletNode* n : world->AllNodes()) ids[n->Key] = n->ID;
  BuildRun(false);
  for (UIGauntletNode* n : run.world->AllNodes()) EXPECT_EQ(ids.at(n->Key), n->ID) << n->Key;
  // A second load of a province issues no ids and changes nothing.
  const int next = UIGauntletWorldMap::_nodeID;
  const auto before = Snapshot();
  run.world->Vaviru()->Load();
  EXPECT_EQ(UIGauntletWorldMap::_nodeID, next);
  EXPECT_EQ(Snapshot(), before);
}

// The squad's marker arrives in the frame of the move: its node is activated once, the map's
// Traveling is over and the arrival is raised with the node. Finishing the same move again (as a
// model's animation may) raises the arrival again but does not activate the node a second time.
TEST_F(WorldMapTest, TheMarkerArrivesInTheMovesFrameAndActivatesItsNodeOnce) {
  StartInVaviru();
  std::vector<UIGauntletNode*> arrivals;
  EventTravelerArrived::Handler onArrived([&](void*, EventTravelerArrived& e) { arrivals.push_back(e.ActivatedNode); });
  EventTravelerArrived::Subcribe(onArrived);
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  UIGauntletTravelingIcon* marker = run.world->_traveler.get();
  ASSERT_TRUE(marker);
  const std::string activating = "Activating Node " + EnumName(target->NodeType(), GauntletNodeTypeInfo());
  const int before = Logged(engine::LogType::Log, activating);
  target->MoveToNode();
  ASSERT_EQ(arrivals, std::vector<UIGauntletNode*>{target}) << "arrived in the same frame";
  EXPECT_FALSE(run.world->Traveling);
  EXPECT_FALSE(marker->Shown) << "the model is put away on arrival";
  EXPECT_EQ(Current(), target);
  const int activated = Logged(engine::LogType::Log, activating) - before;
  EXPECT_GE(activated, 1);
  marker->FinishGeoAnim();
  EXPECT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals.back(), target);
  Frames(5);
  EXPECT_EQ(Logged(engine::LogType::Log, activating) - before, activated) << "no second activation";
  marker->ShrinkThreatRing();
  EXPECT_EQ(arrivals.size(), 2u);
  EventTravelerArrived::Unsubcribe(onArrived);
}

TEST_F(WorldMapTest, AMoveAddsItsStepCostThenChainsItsPopupsAndAutosavesAtTheEnd) {
  BuildRun();
  int ready = 0, saves = 0;
  EventExplorationReady::Handler onReady([&](void*, EventExplorationReady& e) { ready += e.FromClosedPopups; });
  EventExplorationReady::Subcribe(onReady);
  run.world->OnVaviruStart_Clicked();
  EXPECT_FALSE(run.world->ViewOpen);
  UIGauntletNode* start = Current();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->Province->Map(), ::Province::Vaviru);
  EXPECT_EQ(start->NodeType(), T::Empty) << "the start node is a battle node used up";
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); })) << "the pop-in never gave the map back";

  // A reachable node that is no battle: its popup is the node popup, closed by its button (an
  // event's story is answered first: its button shows once a choice is taken).
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target) << "no reachable non-battle node beside the start";
  const int id = target->ID;
  const T kind = target->NodeType();
  const int cost = target->ThisNodeCorruption();
  const int threat = scene.gauntlet->Turns();
  target->MoveToNode();
  EXPECT_EQ(scene.gauntlet->Turns(), threat + cost);
  EXPECT_EQ(Current(), target);
  EXPECT_TRUE(start->Used()) << "the node left behind is consumed";

  // The activate-node pause first, then the node's own popup, one at a time.
  ASSERT_TRUE(Popup());
  EXPECT_EQ(Popup()->Kind, T::ActivateNodeDelay);
  EXPECT_EQ(run.popups->Waiting(), 1u);
  EXPECT_FALSE(run.world->MapInteractionON);
  const int autosaves = run.popups->AutosavesWritten;
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == kind; }, 120)) << "the node's popup never showed";
  EXPECT_EQ(run.popups->Waiting(), 0u);
  EXPECT_EQ(run.popups->AutosavesWritten, autosaves) << "the activate-node popup's close is no end of chain";
  EXPECT_TRUE(run.world->MapInteractionON);
  if (auto* story = dynamic_cast<UIGauntletEventPopup*>(Popup())) {
    for (const auto& b : story->ChoiceButtons())
      if (b.button && b.button->interactable) {
        story->OnChoice_Clicked(b.choice);
        break;
      }
    // An outcome that takes a while (upgrades, one after another) shows the leave button at its end.
    ASSERT_TRUE(Until([&] { return story->LeaveActive() && story->LeaveButton->gameObject()->activeSelf(); }))
        << "the story's outcome never let the squad leave";
  }
  ASSERT_TRUE(Popup()->LeaveButton);
  Popup()->LeaveButton->onClick.Invoke();
  Frame();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(run.popups->AutosavesWritten, autosaves + 1);
  EXPECT_GE(ready, 1);
  (void)saves;

  // The save in the store puts the squad back on the same node, with the same nodes by id (the
  // node the squad stands on was visited: it comes back consumed).
  auto before = Snapshot();
  before[id] = {T::Empty, false};
  SaveGame::Clear();
  Settings::LoadSavedGame = true;
  BuildRun(false);
  ASSERT_TRUE(Current()) << "the continued run put the squad nowhere";
  EXPECT_EQ(Current()->ID, id);
  EXPECT_EQ(Snapshot(), before);
  EventExplorationReady::Unsubcribe(onReady);
}

TEST_F(WorldMapTest, ABattleNodeOpensTheBattleAndItsEndLeadsBackToTheMap) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return n->NodeType() == T::Monster; });
  ASSERT_TRUE(target) << "no reachable battle beside the start";
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == T::Monster; }, 120));
  auto* battle = dynamic_cast<UIGauntletBattlePopup*>(Popup());
  ASSERT_TRUE(battle);
  ASSERT_TRUE(battle->Battle()) << "the popup's set-up drew no battle from the province's stage";
  const int autosaves = run.popups->AutosavesWritten;
  battle->OnFight_Clicked();
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle; }, 60 * 10)) << "the battle never began";
  EXPECT_FALSE(run.view->Showing());
  scene.gauntlet->BattleComplete(BattleCompleteReason::Victory);
  ASSERT_TRUE(Until([&] { return !scene.manager->InBattle; }, 60 * 30)) << "the battle never ended";
  Frames(60 * 3);
  // The victory panel's button leads back to the map.
  scene.gauntlet->OnClick_EndBattleGoToMap();
  Frame();
  EXPECT_TRUE(run.view->Showing());
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(run.popups->AutosavesWritten, autosaves) << "a battle popup's close is no end of chain";
  EXPECT_TRUE(run.world->MapInteractionON);
}

TEST_F(WorldMapTest, TheQueueShowsOneAtATimeAndSavesOnlyAtTheEndOfAPlainChain) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletPopupManager* q = run.popups;
  // A boss popup at the head of a longer queue goes behind the others, once.
  BasePopup* first = q->Queue(T::Camp, nullptr, nullptr);
  EXPECT_EQ(q->CurrentPopup(), first);
  BasePopup* boss = q->Queue(T::WorldEvent_MonsterBoss, nullptr, nullptr);
  BasePopup* shrine = q->Queue(T::Shrine, nullptr, nullptr);
  EXPECT_EQ(q->CurrentPopup(), first) << "queueing while a popup shows only appends";
  const int saves = q->AutosavesWritten;
  first->Close();
  EXPECT_EQ(q->CurrentPopup(), shrine);
  shrine->Close();
  EXPECT_EQ(q->CurrentPopup(), boss);
  EXPECT_EQ(q->AutosavesWritten, saves);
  boss->Close();
  EXPECT_EQ(q->AutosavesWritten, saves) << "a boss popup closing the chain saves nothing";
  // A kind without a popup queues nothing and says so.
  EXPECT_EQ(q->Queue(T::Empty, nullptr, nullptr), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "No popup for Empty"), 1);
  // On a corrupted node the chain's end saves nothing.
  Current()->IsCorrupted = true;
  q->Queue(T::Camp, nullptr, nullptr)->Close();
  EXPECT_EQ(q->AutosavesWritten, saves);
  Current()->IsCorrupted = false;
  q->Queue(T::Camp, nullptr, nullptr)->Close();
  EXPECT_EQ(q->AutosavesWritten, saves + 1);
}

// A node's popup is titled by the kind it serves as the node is now, not by the labels the node
// cached under the kind it had when they were revealed; a popup of another kind than its node
// names its own kind.
TEST_F(WorldMapTest, ANodesPopupIsTitledByTheKindItServes) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletNode* here = Current();
  ASSERT_TRUE(here);
  here->SetNodeType(T::Camp, nullptr);
  here->RefreshNodeLabels(true);
  here->SetNodeTypeField(T::Shrine);
  here->ComboColor = ComboType::Light;
  // The shrine the node now is opens the shrine's own popup.
  {
    auto* shrine = dynamic_cast<UIGauntletShrinePopup*>(run.popups->Queue(T::Shrine, nullptr, here));
    ASSERT_TRUE(shrine);
    EXPECT_EQ(shrine->TitleText->text(), Localizer::Get("Shrine_Popup_Title"));
    EXPECT_EQ(here->Title(), Localizer::Get("NodeText_CurrentNode")) << "the node's own label changed";
    shrine->Close();
  }
  // The Arena's level opens the Arena's progress popup, whose title is the level.
  auto* popup = dynamic_cast<UIArenaProgressPopup*>(run.popups->Queue(T::ArenaProgress, nullptr, here));
  ASSERT_TRUE(popup);
  EXPECT_EQ(here->Title(), Localizer::Get("NodeText_CurrentNode")) << "the node's own label changed";
  popup->Close();
}

TEST_F(WorldMapTest, TheThreatClockRevealsShardsPerActAndTheCataclysmOnce) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CorruptionManager* corruption = CorruptionManager::Instance();
  ASSERT_TRUE(corruption);
  int reveals = 0, cataclysms = 0;
  EventRevealNextShards::Handler onReveal([&](void*, EventRevealNextShards&) { ++reveals; });
  EventCataclysmTriggered::Handler onCataclysm([&](void*, EventCataclysmTriggered&) { ++cataclysms; });
  EventRevealNextShards::Subcribe(onReveal);
  EventCataclysmTriggered::Subcribe(onCataclysm);
  GameManager_Gauntlet* g = scene.gauntlet;
  const int max = g->MaxTurns;
  const struct {
    float fraction;
    int reveals, cataclysms;
  } steps[] = {
      {0.20f, 0, 0},                 // act One
      {0.40f, 1, 0},                 // act Two: one reveal
      {0.50f, 1, 0}, {0.30f, 1, 0},  // down again: nothing
      {0.45f, 1, 0},                 // Two again: no second reveal
      {0.70f, 2, 0},                 // act Three
      {1.00f, 2, 1},                 // full threat: the cataclysm
      {0.90f, 2, 1}, {1.00f, 2, 1},  // never twice
  };
  for (const auto& s : steps) {
    g->SetTurns(static_cast<int>(s.fraction * static_cast<float>(max) + 0.5f));
    EXPECT_EQ(reveals, s.reveals) << s.fraction;
    EXPECT_EQ(cataclysms, s.cataclysms) << s.fraction;
  }
  EXPECT_TRUE(corruption->CataclysmTriggered);
  EventRevealNextShards::Unsubcribe(onReveal);
  EventCataclysmTriggered::Unsubcribe(onCataclysm);
}

// The road to the run's end: full threat brings the cataclysm and its rift spread, whose rifts are
// province bosses on the map (the close shortcut is refused while the show runs); a beaten boss's
// portal takes the squad to the final island's start, and a battle won there ends the run as a
// victory whose game-over panel leaves the finished run in the store, marked over.
TEST_F(WorldMapTest, TheCataclysmsRiftsAreBossesAndTheFinalIslandEndsTheRun) {
  engine::SceneManager::Register(Settings::Scenes::MATCH_ENDED_SCENE, [](engine::Scene&) {});
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  GameManager_Gauntlet* g = scene.gauntlet;
  g->SetTurns(g->MaxTurns);
  ASSERT_TRUE(CorruptionManager::Instance()->CataclysmTriggered);
  ASSERT_TRUE(Popup());
  Popup()->LeaveButton->onClick.Invoke();  // the cataclysm's notice
  Frame();
  auto* rifts = dynamic_cast<UIShardsFallingPopup*>(Popup());
  ASSERT_TRUE(rifts) << "the cataclysm queued no rift spread";
  Frames(5);
  rifts->KeyboardCommand(KeyboardShortcuts::Commands::Close_Window);
  EXPECT_FALSE(rifts->Closing()) << "the close shortcut ended the show while it ran";
  ASSERT_TRUE(Until([&] { return !Popup(); }, 60 * 10)) << "the rift spread never closed";
  EXPECT_TRUE(run.world->MapInteractionON);
  for (UIGauntletProvince* p : {run.world->Vaviru(), run.world->Uzir()}) {
    const int bosses = Count(p, T::WorldEvent_MonsterBoss);
    EXPECT_GE(bosses, 1) << EnumExtensions::Localize(p->Map());
    EXPECT_LE(bosses, 7) << EnumExtensions::Localize(p->Map());
    EXPECT_EQ(p->CapitalNode()->NodeType(), T::Capital);
  }
  ASSERT_TRUE(run.world->BossNode());
  EXPECT_TRUE(run.world->BossNode()->Discovered());

  // A beaten province boss opens the portal; its Travel enters the final island at its start.
  auto* portal = dynamic_cast<UIGauntletVekorPortalPopup*>(run.popups->Queue(T::VekorPortal, nullptr, nullptr));
  ASSERT_TRUE(portal && Popup() == portal);
  portal->OnClick_Teleport();
  ASSERT_TRUE(Current());
  ASSERT_TRUE(Current()->Province && Current()->Province->Map() == ::Province::Boss);
  EXPECT_EQ(Current()->Key, "Start");
  EXPECT_TRUE(Count(run.world->VekorsIsland(), T::Vekor) == 1) << "the final island has its final battle";

  // A battle won there ends the run: the game-over panel, then the finished save and the title.
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON; }));
  g->LeaveVictoryScreen();
  EXPECT_EQ(g->_gameOverReason, static_cast<int>(GameOverReason::Victory));
  if (UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance()) {
    ASSERT_TRUE(screen->Shown());
    EXPECT_EQ(screen->_mainText->text(), Localizer::Get("GameOverReason_Victory_Main"));
    screen->OnMainMenu_Clicked();
    Frames(60);  // the loading panel's half second, then the title scene
  }
  // The title scene has taken the run scene's place.
  scene = {};
  run = {};
  SaveGame::Clear();
  auto save = SaveGame::Get(Settings::CurrentSaveSlot);
  ASSERT_TRUE(save && save->Exists());
  EXPECT_TRUE(save->Entry().GameOver);
}

TEST_F(WorldMapTest, EachStartProvinceGivesItsOpeningBonus) {
  struct Case {
    ::Province province;
    int gold, health;
  } cases[] = {{::Province::Vaviru, 0, 10}, {::Province::Uzir, 250, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumExtensions::Localize(c.province));
    BuildRun();
    GameManager_Gauntlet* g = scene.gauntlet;
    const int gold = g->TotalGold();
    std::vector<int> maxHealth, flatHealth;
    for (HeroVisual* h : g->AllyHeroes()) {
      maxHealth.push_back(h->MaxHealth());
      flatHealth.push_back(h->Effects()->HealthFlat);
    }
    if (c.province == ::Province::Vaviru) run.world->OnVaviruStart_Clicked();
    else run.world->OnUzirStart_Clicked();
    EXPECT_EQ(Current()->Province->Map(), c.province);
    EXPECT_EQ(g->TotalGold(), gold + c.gold);
    const auto heroes = g->AllyHeroes();
    for (size_t i = 0; i < heroes.size(); ++i) {
      // The province's flat health; a percent health bonus of the hero's deck raises it further.
      EXPECT_EQ(heroes[i]->Effects()->HealthFlat, flatHealth[i] + c.health);
      if (heroes[i]->Effects()->HealthPercent() == 0) EXPECT_EQ(heroes[i]->MaxHealth(), maxHealth[i] + c.health);
      else
        EXPECT_NEAR(heroes[i]->MaxHealth() - maxHealth[i], c.health * (1 + heroes[i]->Effects()->HealthPercent()), 1);
      EXPECT_EQ(heroes[i]->Health(), heroes[i]->MaxHealth());
    }
  }
}

// A new run is welcomed to its start province; closing the banner starts the clock and pops the
// province in once, however often it is pressed. The start choice has queued the first shards'
// fall already, so the close lets no second fall follow (it would skip to the next milestone's shards);
// a banner closed before any shard fell lets them fall, and a continued run's never does. The
// Scorched Lands have no banner.
TEST_F(WorldMapTest, ANewRunIsWelcomedToItsProvinceAndTheFirstShardsFallOnce) {
  BuildRun();
  int reveals = 0;
  EventRevealNextShards::Handler onReveal([&](void*, EventRevealNextShards&) { ++reveals; });
  EventRevealNextShards::Subcribe(onReveal);
  run.world->OnVaviruStart_Clicked();
  EXPECT_EQ(reveals, 1) << "the start choice";
  auto* welcome = scene.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
  ASSERT_TRUE(welcome);
  EXPECT_TRUE(welcome->Shown());
  EXPECT_TRUE(welcome->_welcomeVaviru->activeSelf());
  EXPECT_FALSE(welcome->_welcomeUzir->activeSelf());
  welcome->_closeButtons[0]->onClick.Invoke();
  welcome->_closeButtons[1]->onClick.Invoke();
  Frames(40);
  EXPECT_FALSE(welcome->Shown());
  EXPECT_EQ(reveals, 1) << "no second fall after the start choice's";
  EXPECT_FALSE(ShardFallSchedule::Instance()->_normalActivated);

  struct Case {
    bool loaded, firstShardsFell;
    int reveals;
  } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
  for (const Case& c : cases) {
    reveals = 0;
    Settings::LoadSavedGame = c.loaded;
    ShardFallSchedule::Instance()->_easyActivated = c.firstShardsFell;
    welcome->ShowWelcomeMessage(::Province::Uzir);
    EXPECT_TRUE(welcome->_welcomeUzir->activeSelf());
    welcome->CloseMessage();
    welcome->CloseMessage();
    EXPECT_EQ(reveals, c.reveals) << "loaded " << c.loaded << ", first shards fell " << c.firstShardsFell;
  }
  Settings::LoadSavedGame = false;
  EventRevealNextShards::Unsubcribe(onReveal);
  Frames(40);
  welcome->ShowWelcomeMessage(::Province::Scorched_Lands);
  EXPECT_FALSE(welcome->Shown());
  for (engine::Button* b : welcome->_closeButtons) EXPECT_TRUE(b->interactable);
}

// The squad's welcome line and a province's welcome banner never share the screen: a new run's
// start province keeps the line until its banner is closed; a continued run, which has no
// banner, hears the line as the squad is put back on the map.
TEST_F(WorldMapTest, TheWelcomeLineWaitsForTheProvincesBannerToClose) {
  const auto speak = [] {
    Settings::SetHideCharacterDialogues(false);
    if (Profile* profile = Profile::Current()) profile->HideCharacterDialogues = false;
  };
  for (::Province province : {::Province::Vaviru, ::Province::Uzir}) {
    SCOPED_TRACE(EnumExtensions::Localize(province));
    speak();
    BuildRun();
    UIGauntletDialogueManager* dialogue = UIGauntletDialogueManager::Instance();
    auto* welcome = scene.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
    ASSERT_TRUE(dialogue && welcome);
    if (province == ::Province::Vaviru) run.world->OnVaviruStart_Clicked();
    else run.world->OnUzirStart_Clicked();
    // The banner waits for its button however long the player reads it (the first shards' fall
    // waits behind it); the line waits with it.
    for (int i = 0; i < 240; ++i) {
      Frame();
      ASSERT_TRUE(welcome->Shown()) << "frame " << i;
      ASSERT_FALSE(dialogue->DialogueOpen()) << "a line over the banner on frame " << i;
    }
    welcome->_closeButtons[0]->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return !welcome->Shown(); }));
    EXPECT_TRUE(dialogue->DialogueOpen()) << "no welcome line once the banner closed";
    EXPECT_EQ(dialogue->CurrentDialogueType(), DialogueType::Welcome);
  }

  ASSERT_TRUE(RunSave::SaveCampaign(false));
  SaveGame::Clear();
  Settings::LoadSavedGame = true;
  speak();
  BuildRun(false);
  ASSERT_TRUE(Current()) << "the continued run put the squad nowhere";
  UIGauntletDialogueManager* dialogue = UIGauntletDialogueManager::Instance();
  ASSERT_TRUE(dialogue);
  EXPECT_FALSE(scene.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>()->Shown());
  EXPECT_TRUE(dialogue->DialogueOpen()) << "a continued run is not welcomed back";
  EXPECT_EQ(dialogue->CurrentDialogueType(), DialogueType::Welcome);
  Settings::LoadSavedGame = false;
}

// A continued run whose saved node is gone (the map changed under the save) opens the start
// choice on the restored map instead of leaving the player on an empty screen.
TEST_F(WorldMapTest, AContinuedRunWithoutItsNodeOpensTheStartChoice) {
  // Saved before the squad stood anywhere: no record names the squad's node.
  BuildRun();
  ASSERT_TRUE(RunSave::SaveCampaign(false));
  SaveGame::Clear();
  Settings::LoadSavedGame = true;
  BuildRun(false);
  EXPECT_TRUE(run.world->RestoreFailed);
  EXPECT_TRUE(run.world->ViewOpen);
  EXPECT_EQ(Logged(engine::LogType::Error, "names no node the squad stands on"), 1);
  run.world->OnUzirStart_Clicked();
  EXPECT_EQ(Current()->Province->Map(), ::Province::Uzir) << "the run goes on";
}

// Discovery XP is paid once per node: a shop is never marked used, so its store's visit counts.
// A hazard never drops on the node the squad stands on or moves to.
TEST_F(WorldMapTest, DiscoveryPaysOncePerNodeAndHazardsSpareTheSquadsNode) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  int discoveries = 0;
  EventXP::Handler onXP{[&](void*, EventXP& e) { discoveries += e.XPSource == XPSource::NodeDiscovered; }};
  EventXP::Subcribe(onXP);
  UIGauntletNode* shop = Reachable([](UIGauntletNode*) { return true; });
  ASSERT_TRUE(shop);
  shop->SetNodeType(T::Forge, nullptr);
  shop->PreviewNode(true);
  for (int visit = 0; visit < 2; ++visit) {
    shop->ActivateNode(false, false);
    Frames(2);
    while (Popup()) Popup()->Close();
  }
  EventXP::Unsubcribe(onXP);
  EXPECT_EQ(discoveries, 1);
  EXPECT_TRUE(shop->StoreUsed());
  EXPECT_FALSE(shop->Used()) << "a shop stays";

  // Every used node but the squad's own is a candidate; the squad's node never becomes a hazard.
  CorruptionManager* corruption = CorruptionManager::Instance();
  ASSERT_TRUE(corruption);
  UIGauntletProvince* vaviru = run.world->Vaviru();
  for (UIGauntletNode* n : vaviru->Nodes())
    if (n != Current() && n->NodeType() == T::Monster) n->UseNode();
  Current()->UseNode();
  for (int i = 0; i < 40; ++i) corruption->PickHazard(vaviru, T::Hazard_Vaviru_SnakePit);
  EXPECT_NE(Current()->NodeType(), T::Hazard_Vaviru_SnakePit);
}

// Save & Exit, then Continue: every node the squad had revealed reads as it did (its kind's
// title and text, or "you are here"), not "Unexplored" again.
TEST_F(WorldMapTest, RevealedNodesReadAsBeforeAfterAContinue) {
  StartInVaviru();
  const std::string hidden = Localizer::Get("NodeText_Undiscovered");
  std::map<int, std::pair<std::string, std::string>> revealed;
  for (UIGauntletNode* n : run.world->AllNodes())
    if (n->Discovered() && !n->Used()) revealed[n->ID] = {n->Title(), n->Body()};
  const auto kinds =
      std::count_if(revealed.begin(), revealed.end(), [&](const auto& r) { return r.second.first != hidden; });
  ASSERT_GE(kinds, 2) << "the start shows the squad's node and its neighbours";
  ASSERT_TRUE(RunSave::SaveCampaign(false));
  ContinueSavedRun();
  int compared = 0;
  for (UIGauntletNode* n : run.world->AllNodes()) {
    auto it = revealed.find(n->ID);
    if (it == revealed.end()) continue;
    ++compared;
    EXPECT_TRUE(n->Discovered()) << n->Key;
    EXPECT_EQ(n->Title(), it->second.first) << n->Key;
    EXPECT_EQ(n->Body(), it->second.second) << n->Key;
  }
  EXPECT_EQ(compared, static_cast<int>(revealed.size()));
}

}  // namespace
}  // namespace world_map_test
