/*
 * Builds the run's world map from the province assets and drives the squad across it. Build makes
 * the provinces and the travel marker; StartMap then starts a new run on the open map or puts a
 * continued one back on its saved node. Every entry into a province goes through EnterProvince,
 * which moves the current node, camera, sound and dialogue together. The current and previous node
 * are the shared state: SetCurrentNodeRef changes them and keeps the run's stage in step. The
 * province pages and start popups sit on top, with ViewOpen, the run's MapIsOpen and the board's
 * interaction switched together as the map opens and closes.
 */
#include "campaign/map/world_map.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "campaign/run/run_screens_popups.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/tween/tween.h"
#include "foundation/assets/asset_support.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"

// Static, so it outlives any one map; StartMap sets it back to 0.
int UIGauntletWorldMap::_nodeID = 0;

namespace {
using T = GauntletNodeType;
}

// ---------------------------------------------------------------- the marker

void UIGauntletTravelingIcon::SetTraveler(const engine::Vector3& position) {
  Position = position;
  Shown = false;
}

// The travel time is not used: the marker is put on the end node and the arrival runs within this
// same call, so the node is already activated when it returns. Clearing _nodeActivated first is
// what lets a second trip to the same node activate it again.
void UIGauntletTravelingIcon::MoveTraveler(UIGauntletNode* endNode, float) {
  Shown = true;
  _activateThisNode = endNode;
  _nodeActivated = false;
  if (endNode) Position = endNode->transform()->position();
  FinishGeoAnim();
}

// Ends a trip: the node is activated first, while the map still counts as traveling, then the flag
// drops and the arrival is announced. A second call for the same trip does not activate the node
// again, but it does raise the arrival event again. A null end node still ends the trip, and the
// event then carries null.
void UIGauntletTravelingIcon::FinishGeoAnim() {
  UIGauntletNode* end = _activateThisNode.get();
  if (end && !_nodeActivated) {
    _nodeActivated = true;
    end->ActivateNode(false, true);
  }
  // World has to be the map that set Traveling, or that flag would stay up. StartMap and
  // InitTravelingIcon both set it before a trip can begin from a current node.
  if (World) World->Traveling = false;
  Shown = false;
  EventTravelerArrived arrived(_activateThisNode.get());
  EventTravelerArrived::Trigger(this, &arrived);
}

// ---------------------------------------------------------------- building

UIGauntletWorldMap* UIGauntletWorldMap::Build(engine::Transform* parent, bool tutorial) {
  // The map type is registered before the first province asset is loaded. The provinces are then
  // built one by one, and a province whose map is absent or does not load leaves its pointer
  // empty, which is why the rest of the class checks each province for null.
  RegisterProvinceMapType();
  engine::GameObject* go = engine::GameObject::Create("WorldMap", parent);
  UIGauntletWorldMap* world = go->AddComponent<UIGauntletWorldMap>();
  engine::GameObject* marker = engine::GameObject::Create("Traveler", go->transform());
  world->_traveler = marker->AddComponent<UIGauntletTravelingIcon>();
  // The choice of provinces: a tutorial world holds the tutorial island alone, whatever the game
  // mode; an Arena world takes only the Boss entry of PROVINCE_PATHS; any other world takes all
  // its entries.
  const bool arena = Settings::GameMode == GameModeID::Arena;
  std::vector<ProvinceSource> sources;
  if (tutorial) sources.push_back({::Province::Tutorial, TUTORIAL_PATH});
  else
    for (const ProvinceSource& src : PROVINCE_PATHS)
      if (!arena || src.province == ::Province::Boss) sources.push_back(src);
  std::vector<std::pair<UIGauntletProvince*, std::shared_ptr<ProvinceMapAsset>>> built;
  for (const ProvinceSource& src : sources) {
    if (!engine::Resources::Exists(src.path)) {
      GameLog::Warning(std::string("World map: no map for the province ") + EnumName(src.province, ProvinceInfo()) +
                       " at \"" + src.path + "\"; the world goes without it");
      continue;
    }
    auto map = engine::Resources::Load<ProvinceMapAsset>(src.path);
    if (!map) continue;  // the resources have said why
    if (map->Province != src.province) {
      GameLog::Error(std::string("World map: \"") + src.path + "\": Province: the map is of " +
                     EnumName(map->Province, ProvinceInfo()) + ", expected " + EnumName(src.province, ProvinceInfo()) +
                     "; it is read as the expected one");
      // The slot the path was listed under wins over what the asset says, so the province built
      // below and the pointer it is stored in agree on which province it is.
      map->Province = src.province;
    }
    UIGauntletProvince* p = UIGauntletProvince::Build(*map, go->transform());
    p->World = world;
    switch (src.province) {
      case ::Province::Vaviru: world->_vaviru = p; break;
      case ::Province::Scorched_Lands: world->_scorched = p; break;
      case ::Province::Uzir: world->_uzir = p; break;
      case ::Province::Boss: world->_finalIsland = p; break;
      case ::Province::Tutorial: world->_tutorialIsland = p; break;
      default: break;
    }
    // The asset is kept beside its province because LinkTravelNodes reads it again once the loop
    // is done.
    built.emplace_back(p, map);
  }
  // The waypoints and harbours lead into other provinces: joined once every province stands.
  for (const auto& [province, map] : built) province->LinkTravelNodes(*map, *world);
  return world;
}

UIGauntletProvince* UIGauntletWorldMap::Vaviru() const { return _vaviru.get(); }
UIGauntletProvince* UIGauntletWorldMap::Uzir() const { return _uzir.get(); }
UIGauntletProvince* UIGauntletWorldMap::Scorched() const { return _scorched.get(); }
UIGauntletProvince* UIGauntletWorldMap::VekorsIsland() const { return _finalIsland.get(); }
UIGauntletProvince* UIGauntletWorldMap::TutorialIsland() const { return _tutorialIsland.get(); }
UIGauntletNode* UIGauntletWorldMap::CurrentNode() const { return _currentNode.get(); }
UIGauntletNode* UIGauntletWorldMap::PreviousNode() const { return _previousNode.get(); }
UIGauntletNode* UIGauntletWorldMap::NextNode() const { return _nextNode.get(); }
void UIGauntletWorldMap::SetNextNode(UIGauntletNode* node) { _nextNode = node; }

UIGauntletProvince* UIGauntletWorldMap::ProvinceOf(::Province p) const {
  switch (p) {
    case ::Province::Vaviru: return Vaviru();
    case ::Province::Uzir: return Uzir();
    case ::Province::Scorched_Lands: return Scorched();
    case ::Province::Boss: return VekorsIsland();
    case ::Province::Tutorial: return TutorialIsland();
    default: return nullptr;
  }
}

// ---------------------------------------------------------------- queries

void UIGauntletWorldMap::SetCurrentNodeRef(UIGauntletNode* node) {
  // Setting the node that is already current changes nothing, so the previous node is not
  // overwritten with the current one. Otherwise both references move before the old node is reset,
  // so a reset that asks the map for its current node already gets the new one.
  if (_currentNode.get() == node) return;
  UIGauntletNode* old = _currentNode.get();
  _previousNode = old;
  _currentNode = node;
  if (old) old->ResetNode();
  // The stage of the node's province is the run's current stage: its battles are the node's.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // A node without a province, or a province without a stage, leaves the run's stage as it was.
  if (run && node && node->Province && node->Province->Stage()) run->SetNextStage(node->Province->Stage());
}

// The order is fixed: Vaviru, Uzir, Scorched Lands, the final island, the tutorial island.
// BossNode, GetShardNode and NodeByID return the first match in it, so changing the order can
// change which node they find. In the Arena the three start provinces are left out.
std::vector<UIGauntletNode*> UIGauntletWorldMap::AllNodes() const {
  std::vector<UIGauntletNode*> out;
  auto add = [&](UIGauntletProvince* p) {
    if (!p) return;
    for (UIGauntletNode* n : p->Nodes()) out.push_back(n);
  };
  if (Settings::GameMode != GameModeID::Arena) {
    add(Vaviru());
    add(Uzir());
    add(Scorched());
  }
  add(VekorsIsland());
  add(TutorialIsland());
  return out;
}

// Only the three provinces a run can start in; the final island and the tutorial island are not
// among them, unlike in AllNodes.
std::vector<UIGauntletProvince*> UIGauntletWorldMap::AllProvinces() const {
  std::vector<UIGauntletProvince*> out;
  for (UIGauntletProvince* p : {Vaviru(), Uzir(), Scorched()})
    if (p) out.push_back(p);
  return out;
}

UIGauntletNode* UIGauntletWorldMap::BossNode() const {
  for (UIGauntletNode* n : AllNodes())
    if (n->NodeType() == T::WorldEvent_MonsterBoss) return n;
  return nullptr;
}

UIGauntletNode* UIGauntletWorldMap::GetShardNode() const {
  for (UIGauntletNode* n : AllNodes())
    if (n->NodeType() == T::ShardEvent) return n;
  return nullptr;
}

UIGauntletNode* UIGauntletWorldMap::NodeByID(int id) const {
  for (UIGauntletNode* n : AllNodes())
    if (n->ID == id) return n;
  return nullptr;
}

::Province UIGauntletWorldMap::RunProvince() {
  // None stands for no run, no current map node, or a node that belongs to no province. The node
  // asked is the run's, not this map's _currentNode.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  return node && node->Province ? node->Province->Map() : ::Province::None;
}

// The Scorched Lands fall to the default and have no hazards here, so a random pick for them logs
// the error and gives Empty.
std::vector<GauntletNodeType> UIGauntletWorldMap::ProvinceHazards_All(::Province province) {
  switch (province) {
    case ::Province::Vaviru:
      return {T::Hazard_Vaviru_SnakePit, T::Hazard_Vaviru_WanderingSpirits, T::Hazard_Vaviru_SpiderWebs};
    case ::Province::Uzir: return {T::Hazard_Uzir_BandofTheives, T::Hazard_Uzir_QuickSand, T::Hazard_Uzir_SandStorm};
    default: return {};
  }
}

GauntletNodeType UIGauntletWorldMap::ProvinceHazards_Random(::Province province) {
  const auto list = ProvinceHazards_All(province);
  if (list.empty()) {
    GameLog::Error("No province hazards for " + EnumName(province, ProvinceInfo()));
    return T::Empty;
  }
  // The pick relies on Range leaving out its upper end: with three hazards the index has to be 0,
  // 1 or 2.
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// ---------------------------------------------------------------- scene start

void UIGauntletWorldMap::StartMap() {
  // The start runs once per map; later calls return here, so a run under way is not sent back to
  // its beginning.
  if (Started) return;
  Started = true;
  _nodeID = 0;
  // This matches no province's tag, so the first province entered counts as a change and stops the
  // other ambiences.
  audio_prevProvince = "none";
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!Settings::LoadSavedGame && run) run->SetDaytime(0, true);
  Music::Stop(MusicTracks::MainMenu);
  Music::Play(MusicTracks::WorldMap);
  SFX::Play(SFXList::amb_overworld);
  SFX::Stop(SFXList::amb_menu);
  if (_traveler) _traveler->World = this;
  // A tutorial island decides the start alone: nothing else is loaded, no choice of province is
  // offered and a saved run is not read.
  if (TutorialIsland()) {
    TutorialIsland()->Load();
    SetStartProvince(TutorialIsland());
    return;
  }
  if (Settings::GameMode != GameModeID::Arena)
    for (UIGauntletProvince* p : {Vaviru(), Scorched(), Uzir()})
      if (p) p->Load();
  if (VekorsIsland()) VekorsIsland()->Load();
  if (!Settings::LoadSavedGame) {
    OpenWorldMap();
    return;
  }
  // The squad's place is the first saved node flagged as the start node, found by its id among the
  // nodes of this map. Without a save, or with an id that matches no node, start stays null and
  // the start choice opens below; the difficulty and shard values read here are then not used.
  UIGauntletNode* start = nullptr;
  Milestone shardDifficulty = Milestone::VeryEasy;
  bool firstShardsFell = true;
  if (auto save = SaveGame::Get(Settings::CurrentSaveSlot)) {
    shardDifficulty = save->Entry().ShardDifficulty;
    firstShardsFell = save->Entry().EasyShardsSpawned;
    for (const SaveNode& r : save->NodeStates())
      if (r.IsStartNode) {
        start = NodeByID(r.ID);
        break;
      }
  }
  if (!start) {
    // A continued run whose saved node cannot be found would otherwise enter no province and
    // leave the player on an empty screen: the start choice opens instead, on the restored map.
    GameLog::Error(
        "World map: the saved run names no node the squad stands on that this map holds; "
        "the start-province choice opens");
    RestoreFailed = true;
    OpenWorldMap();
    return;
  }
  // Cleared before the province is entered, as the start choice is over for a continued run.
  // OnClick_Cancel then hides the pages and closes the map view, which also gives the board its
  // interaction back.
  _firstProvince = false;
  SetProvince(start);
  OnClick_Cancel();
  if (start->Province) {
    // The saved difficulty is written before the labels are refreshed, so that the refresh can
    // show the restored value.
    start->Province->CurrentShardDifficulty = shardDifficulty;
    start->Province->UpdateShardEventLabels();
  }
  // A run saved before its first shards landed (left while its province's welcome still showed)
  // lets them fall now: nothing else would, and the run would go on without them.
  if (!firstShardsFell) RevealShardsRaise();
}

// Starts the run in the chosen province. The steps follow each other for a reason: the squad must
// stand in the province before its banner, bonus, shards and quest pick come up, and the map view
// closes last. A null province does nothing, so a start button for a province this world lacks
// only hides its popup.
void UIGauntletWorldMap::SetStartProvince(UIGauntletProvince* province) {
  if (!province) return;
  UIGauntletNode* start = nullptr;
  if (province == TutorialIsland()) {
    // The type the node had before is compared, not its present one; if several nodes match, the
    // last one is taken.
    for (UIGauntletNode* n : province->Nodes())
      if (n->PrevType() == T::Start) start = n;
  } else {
    std::vector<UIGauntletNode*> monsters;
    for (UIGauntletNode* n : province->Nodes())
      if (n->NodeType() == T::Monster) monsters.push_back(n);
    if (!monsters.empty()) {
      // A random battle node becomes the starting place and is used up at once, so the squad
      // stands on it without fighting there first.
      start = monsters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(monsters.size())))];
      start->UseNode();
    }
  }
  if (!start) {
    // Without a battle node to stand on the squad starts on the capital, so the run can begin.
    GameLog::Error("World map: " + EnumName(province->Map(), ProvinceInfo()) +
                   " has no node to start on; the squad starts on its capital");
    start = province->CapitalNode();
    if (!start) return;
  }
  // A province with a welcome banner speaks its welcome line once the banner is closed (the
  // banner's close asks for it): shown now as well, the line would sit over the banner's middle
  // and neither would read.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  RunWelcomeBanner* welcome = run ? RunWelcomeBanner::On(run->_welcomeMessage) : nullptr;
  const bool banner = welcome && welcome->HasBanner(province->Map());
  EnterProvince(start, !banner);
  // A new run is welcomed to its province (the banner shows for the provinces that have one).
  // It shows before the first shards fall: the popup queue holds their fall, and the quest pick,
  // until the banner is closed, so no popup stands over its text.
  if (banner) welcome->ShowWelcomeMessage(province->Map());
  GrantStartBonus(province->Map());
  RevealShardsRaise();
  // A new run begins with its first quests to pick (not the tutorial's, nor a continued run's).
  GameManager* gm = GameManager::Instance;
  if (!(gm && gm->Tutorial) && !Settings::LoadSavedGame)
    if (RunPopupQueue* popups = RunPopupQueue::Instance()) popups->OpenQuestPicker();
  CloseWorldMap();
}

void UIGauntletWorldMap::GrantStartBonus(::Province province) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  // Each start province gives its blessing (count 3), then the rest of its bonus.
  if (GauntletTeamEffects* effects = run->TeamEffects.get()) {
    // Provinces other than these three, such as the tutorial island, match no branch here and no
    // case below, so they give no start bonus.
    if (province == ::Province::Vaviru) effects->Add(BlessingID::Blessing_of_Vaviru, 3);
    else if (province == ::Province::Uzir) effects->Add(BlessingID::Blessing_of_Uzir, 3);
    else if (province == ::Province::Scorched_Lands) effects->Add(BlessingID::Blessing_of_ScorchedLands, 3);
  }
  switch (province) {
    case ::Province::Vaviru:
      for (HeroVisual* hero : run->AllyHeroes())
        if (hero && hero->Effects()) {
          // The flat bonus goes in before MaxHealth is read, so the heal aims at the maximum as it
          // stands after the bonus. The other way round could leave a hero short of its new
          // maximum.
          hero->Effects()->HealthFlat += 10;
          hero->HealToValue(hero->MaxHealth());
        }
      break;
    // Added to what the run already holds: 100 gold becomes 350.
    case ::Province::Uzir: run->SetTotalGold(run->TotalGold() + 250); break;
    case ::Province::Scorched_Lands: {
      // An ability pick of three offered with a much raised upgrade chance, put back at once.
      ArtifactCollection& catalogue = ArtifactCollection::Instance();
      // The raise covers only what reads the chance during the OfferCards call: a chance of 0.5 is
      // 2.5 inside it and 0.5 again afterwards. Cards drawn later than that call would not
      // benefit. Without the reward screens the chance goes up and straight back down, and no pick
      // is offered.
      catalogue.AbilityUpgradeChance += 2.0f;
      if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->OfferCards(true, Artifact::Rarity::None);
      catalogue.AbilityUpgradeChance -= 2.0f;
      break;
    }
    default: break;
  }
}

// Used both by a fresh start and by a continued run whose first shards had not fallen yet. The
// event is raised with None rather than with the squad's province.
void UIGauntletWorldMap::RevealShardsRaise() {
  EventRevealNextShards e(::Province::None);
  EventRevealNextShards::Trigger(this, &e);
}

void UIGauntletWorldMap::SetProvince(UIGauntletNode* node) { EnterProvince(node, true); }

// Moves the squad into the node's province and switches everything that depends on it. The current
// node is set first because the camera, the run and the listeners of EventProvinceChanged may look
// at it. welcomeLine is false when a banner is about to open, so that the line can wait for its
// close.
void UIGauntletWorldMap::EnterProvince(UIGauntletNode* node, bool welcomeLine) {
  if (!node) return;
  GameLog::Write("SetProvince has run", Log::EntryType::Normal);
  Music::Stop(MusicTracks::WorldMap);
  SFX::Stop(SFXList::amb_overworld);
  SetCurrentNode(node, true);
  const ::Province p = node->Province ? node->Province->Map() : ::Province::None;
  struct Sound {
    ::Province province;
    const char* tag;
    MusicTracks music;
    SFXList ambience;
  };
  // Tutorial, Everia and Arena share the tag "everia" as well as their music and ambience, so
  // going from one to another does not count as a change and stops no ambience. A province without
  // a row, None included, starts no sound.
  static constexpr Sound kSounds[] = {
      {::Province::Vaviru, "vaviru", MusicTracks::VaviruMap, SFXList::amb_vaviru},
      {::Province::Uzir, "uzir", MusicTracks::UzirMap, SFXList::amb_uzir},
      {::Province::Scorched_Lands, "scorchedLands", MusicTracks::ScorchedLandsMap, SFXList::amb_scorchedLands},
      {::Province::Boss, "boss", MusicTracks::BossMap, SFXList::amb_boss},
      {::Province::Tutorial, "everia", MusicTracks::EveriaMap, SFXList::amb_everia},
      {::Province::Everia, "everia", MusicTracks::EveriaMap, SFXList::amb_everia},
      {::Province::Arena, "everia", MusicTracks::EveriaMap, SFXList::amb_everia},
  };
  if (p == ::Province::Boss) GameLog::Write("Boss Map", Log::EntryType::Normal);
  ViewProvince(node);
  for (const Sound& s : kSounds) {
    if (s.province != p) continue;
    // Going from Vaviru to Uzir, the tag "vaviru" differs from "uzir", so all the listed ambiences
    // but Uzir's stop. Entering the same province again skips that step, yet its music and
    // ambience are still asked to play.
    if (audio_prevProvince != s.tag) {
      StopPreviousProvinceAmbience(s.ambience);
      audio_prevProvince = s.tag;
    }
    Music::Play(s.music);
    SFX::Play(s.ambience);
  }
  _firstProvince = false;
  ViewOpen = false;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  RunDialogue* dialogue = run ? RunDialogue::Instance() : nullptr;
  // A province entered is the squad's to talk about again (a tutorial may have silenced it).
  if (dialogue) dialogue->SetDialogueEnabled(true);
  // The run is told to go to the map before the province change is announced, so listeners find it
  // there already.
  if (run) {
    run->GoToMap();
    run->StartGameTime();
  }
  EventProvinceChanged::Trigger(this, node->Province.get());
  if (node->Province) node->Province->StartCoroutine(node->Province->PopScaleNodes());
  if (dialogue && welcomeLine) dialogue->CheckForWelcomeDialogue();
}

void UIGauntletWorldMap::StopPreviousProvinceAmbience(SFXList entering) {
  GameLog::Write("Stop Previous Province has run", Log::EntryType::Normal);
  // It does not look up which province was left: it stops the whole list except the ambience being
  // entered. A new province's ambience has to be added here as well as to the sound table, or it
  // would play on after the squad leaves.
  for (SFXList a :
       {SFXList::amb_vaviru, SFXList::amb_everia, SFXList::amb_uzir, SFXList::amb_scorchedLands, SFXList::amb_boss})
    if (a != entering) SFX::Stop(a);
}

// The limits come first, then the province's own view, and the centring on the node last, so the
// camera ends on the node. A node without a province is only centred on, within the limits set
// before.
void UIGauntletWorldMap::ViewProvince(UIGauntletNode* node) {
  if (!node) return;
  if (RunMapCamera* cam = RunMapCamera::Instance()) {
    if (UIGauntletProvince* province = node->Province.get()) {
      // The view stays over the province: its nodes' box (the view adds their tiles).
      float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
      for (UIGauntletNode* n : province->Nodes()) {
        const engine::Vector3 at = n->transform()->position();
        x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
      }
      cam->SetLimits(x0, x1, y0, y1);
      // Each province's own view: the islands start locked, the provinces scroll.
      switch (province->Map()) {
        case ::Province::Vaviru: cam->WorldMapToVaviru(); break;
        case ::Province::Uzir: cam->WorldMapToUzir(); break;
        case ::Province::Scorched_Lands: cam->WorldMapToScorchedLands(); break;
        case ::Province::Boss:
        case ::Province::Arena: cam->WorldMapToFinalBoss(); break;
        case ::Province::Tutorial: cam->WorldMapToTutorial(); break;
        default: break;
      }
    }
    cam->CenterOn(node, 0);
  }
}

// Places the squad on a node without a trip. The neighbours are previewed last: a previous node
// that is also a neighbour is reset first and then previewed, and so ends up previewed.
void UIGauntletWorldMap::SetCurrentNode(UIGauntletNode* node, bool revealSurroundingNodes) {
  if (!node) return;
  node->SetNodeAsWaypointInsert(revealSurroundingNodes ? 1 : 0);
  SetCurrentNodeRef(node);
  // SetCurrentNodeRef returns early when the node is already current, so the previous node is
  // reset here for that case too.
  if (UIGauntletNode* prev = PreviousNode()) prev->ResetNode();
  InitTravelingIcon(node->transform()->position());
  node->SetHereNode();
  for (UIGauntletNode* n : node->NeighborNodes()) n->PreviewNode(true);
}

void UIGauntletWorldMap::InitTravelingIcon(const engine::Vector3& position) {
  if (!_traveler) return;
  _traveler->World = this;
  _traveler->SetTraveler(position);
}

// The marker finishes its trip inside MoveTraveler, which drops Traveling again before this
// returns. Without a marker the flag is dropped here, and the end node is not activated.
void UIGauntletWorldMap::MoveTravelingIcon(UIGauntletNode* endNode, float travelTime) {
  Traveling = true;
  if (_traveler) _traveler->MoveTraveler(endNode, travelTime);
  else Traveling = false;
}

void UIGauntletWorldMap::TogglePreviewNodeFX(bool on, bool useCurrentNode) {
  if (useCurrentNode) {
    if (UIGauntletNode* c = CurrentNode())
      for (UIGauntletNode* n : c->NeighborNodes()) n->TogglePreviewFX(on);
  } else {
    for (UIGauntletNode* n : AllNodes()) n->TogglePreviewFX(on);
  }
}

void UIGauntletWorldMap::OpenWorldMap() {
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->MapIsOpen = true;
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = false;
  ViewOpen = true;
  if (RunMapCamera* cam = RunMapCamera::Instance()) cam->ArrivedAtWorldMap();
  // Before any province is entered the map stays without a page, since the player has yet to
  // choose where to start.
  if (_firstProvince) return;
  // Once the run has entered a province the view opens on that province's page, to read only.
  UIGauntletNode* current = CurrentNode();
  const ::Province here = current && current->Province ? current->Province->Map() : ::Province::None;
  if (here == ::Province::Scorched_Lands) OnClick_MapScorched(false);
  else if (here == ::Province::Uzir) OnClick_MapUzir(false);
  else OnClick_MapVaviru(false);
}

namespace {
constexpr const char* PAGE_SOUND = "event:/SFX/ui/map/ui_event_popup";
}  // namespace

RunProvincePage* UIGauntletWorldMap::ProvincePopup(::Province p) const {
  switch (p) {
    case ::Province::Vaviru: return _popupVaviru.get();
    case ::Province::Uzir: return _popupUzir.get();
    case ::Province::Scorched_Lands: return _popupScorched.get();
    default: return nullptr;
  }
}

::Province UIGauntletWorldMap::PageShown() const {
  for (::Province p : {::Province::Vaviru, ::Province::Uzir, ::Province::Scorched_Lands})
    if (RunProvincePage* page = ProvincePopup(p); page && page->Shown()) return p;
  return ::Province::None;
}

// At most one page is left showing, which PageShown relies on when it returns the first one it
// finds. The sound plays even when the province has no page; the others are still hidden then.
void UIGauntletWorldMap::ShowProvincePage(::Province province, bool showTravelButtons) {
  engine::Audio::PlayOneShot(PAGE_SOUND);
  for (::Province p : {::Province::Vaviru, ::Province::Uzir, ::Province::Scorched_Lands})
    if (RunProvincePage* page = ProvincePopup(p)) {
      page->SetShown(p == province);
      if (p != province) continue;
      page->ShowLore();
      page->ToggleTravelButton(showTravelButtons);
    }
}

void UIGauntletWorldMap::OnClick_MapVaviru(bool showTravelButtons) {
  ShowProvincePage(::Province::Vaviru, showTravelButtons);
}
void UIGauntletWorldMap::OnClick_MapUzir(bool showTravelButtons) {
  ShowProvincePage(::Province::Uzir, showTravelButtons);
}
void UIGauntletWorldMap::OnClick_MapScorched(bool showTravelButtons) {
  ShowProvincePage(::Province::Scorched_Lands, showTravelButtons);
}

// Everia and the boss island have no page, so a click on them gives the sound and changes nothing
// else.
void UIGauntletWorldMap::OnClick_MapEveria() { engine::Audio::PlayOneShot(PAGE_SOUND); }
void UIGauntletWorldMap::OnClick_MapBoss() { engine::Audio::PlayOneShot(PAGE_SOUND); }

// The counterpart of OpenWorldMap: the same three flags go back. It leaves the pages alone;
// OnClick_Cancel hides those before calling it.
void UIGauntletWorldMap::CloseWorldMap() {
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->MapIsOpen = false;
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = true;
  ViewOpen = false;
}

void UIGauntletWorldMap::OnClick_Cancel() {
  for (::Province p : {::Province::Vaviru, ::Province::Uzir, ::Province::Scorched_Lands})
    if (RunProvincePage* page = ProvincePopup(p)) {
      page->ToggleTravelButton(false);
      page->SetShown(false);
    }
  CloseWorldMap();
  engine::Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_back");
}

// With no page showing, PageShown gives None, ProvincePopup gives null and the first step is
// skipped. Once a province has been entered the pages are only there to read, so going back closes
// the whole map; before that the map stays open for the start choice.
void UIGauntletWorldMap::OnClick_PageBack() {
  if (RunProvincePage* page = ProvincePopup(PageShown())) page->OnClick_Back();
  if (!_firstProvince) OnClick_Cancel();
}

namespace {
void ShowPage(const engine::Ref<engine::GameObject>& page, bool on) {
  if (page) page->SetActive(on);
}
}  // namespace

// The three start handlers take their popup down before starting, so it does not stay over the
// province being entered.
void UIGauntletWorldMap::OnVaviruStart_Clicked() {
  ShowPage(_popupAranax, false);
  SetStartProvince(Vaviru());
}
void UIGauntletWorldMap::OnUzirStart_Clicked() {
  ShowPage(_popupRakhzar, false);
  SetStartProvince(Uzir());
}
void UIGauntletWorldMap::OnScorchedStart_Clicked() {
  ShowPage(_popupNoctus, false);
  SetStartProvince(Scorched());
}

void UIGauntletWorldMap::OnClick_CloseWelcome() {
  if (engine::GameObject* welcome = _popupWelcome.get()) {
    // The completion runs after this function has returned, so it holds a Ref and checks it
    // instead of keeping the raw pointer. The popup shrinks to half its size and is then switched
    // off.
    engine::Ref<engine::GameObject> w = welcome;
    engine::tween::Scale(welcome->transform(), 0.5f, WELCOME_CLOSE_SECONDS)
        .SetEase(engine::Ease::InQuad)
        .SetLink(welcome)
        .OnComplete([w] {
          if (w) w->SetActive(false);
        });
  }
  engine::Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_click");
  // Set at once, without waiting for the popup to finish closing, and also when there is no popup.
  WorldMapStart = true;
}

void UIGauntletWorldMap::OnClick_Aranax() { ShowPage(_popupAranax, true); }
void UIGauntletWorldMap::OnClick_Noctus() { ShowPage(_popupNoctus, true); }
void UIGauntletWorldMap::OnClick_Rakhzar() { ShowPage(_popupRakhzar, true); }
void UIGauntletWorldMap::OnClick_BossBackButton() {
  for (const engine::Ref<engine::GameObject>* page : {&_popupAranax, &_popupNoctus, &_popupRakhzar})
    ShowPage(*page, false);
}

void UIGauntletWorldMap::ShowBoonPicker() {
  if (BoonManager* boons = BoonManager::Instance) boons->ShowPicker();
  else GameLog::Warning("World map: no boon manager to show the boon pick");
}

// Called when a province is finished. On the final island that ends the run; from any other place
// the squad moves on to the island's start node. The world map music started here is stopped again
// by EnterProvince when that move succeeds.
void UIGauntletWorldMap::CompleteProvince() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (run) {
    run->SetDaytime(0, true);
    run->StopAllEnvironmentMusic();
  }
  Music::Play(MusicTracks::WorldMap);
  UIGauntletNode* current = CurrentNode();
  if (current && current->Province && current->Province->Map() == ::Province::Boss) {
    if (run) run->OnClick_GameOver_CompletedDemo();
    return;
  }
  // The battle type is set before SetProvince, whose change of current node hands the island's
  // stage to the run.
  if (run) run->SetVekorBattleType();
  if (UIGauntletProvince* island = VekorsIsland())
    for (UIGauntletNode* n : island->Nodes())
      // The node authored under the name "Start" (its object takes its kind's name once typed).
      if (n->NodeType() == T::Start || n->Key == "Start") {
        SetProvince(n);
        return;
      }
  // Without the final island (or its start node) the run could go nowhere after its province
  // boss: the content is at fault, and the log says so.
  GameLog::Error(std::string("World map: \"") + PROVINCE_PATHS.back().path +
                 "\" has no node of type Start; the squad stays where it is");
}
