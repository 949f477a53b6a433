#pragma once
// The single controller of the campaign map in the run scene: the provinces, the counter that
// numbers every map node, and the squad's current, previous and next node. At scene start it
// loads the provinces in a fixed order (so a node gets the same id every time) and either opens
// the start-province choice (new run) or puts the squad back on its saved node (continued run);
// it enters provinces and sends the squad's marker from node to node.
//
// Content: one ProvinceMapAsset per province at PROVINCE_PATHS; a province without a map is
// logged once and left out of the world.

#include <array>
#include <string>
#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/types/campaign_types.h"

enum class SFXList : int;
class UIGauntletNode;
class UIGauntletProvince;
class RunProvincePage;

// The squad's marker on the map. Its move finishes at once (the travel time is not waited for):
// it activates the end node, clears the world map's Traveling and raises EventTravelerArrived.
class UIGauntletTravelingIcon : public engine::Component {
 public:
  engine::Ref<class UIGauntletWorldMap> World;
  engine::Vector3 Position{};
  // The marker's moving model shows (only while a move is under way).
  bool Shown = false;
  // Placed at position, its model hidden.
  void SetTraveler(const engine::Vector3& position);
  // The model shows and the end node becomes the one to activate on arrival; then the arrival.
  void MoveTraveler(UIGauntletNode* endNode, float travelTime);
  // The arrival: the node to activate is activated once per move (a second call for the same
  // move raises the arrival again but does not activate again), Traveling clears, the model
  // hides and EventTravelerArrived is raised with the node. Public for a model's animation.
  void FinishGeoAnim();
  // The threat ring around the marker keeps its size: nothing to do.
  void ShrinkThreatRing() {}

  engine::Ref<UIGauntletNode> _activateThisNode;
  bool _nodeActivated = false;
};

class UIGauntletWorldMap : public engine::Component {
 public:
  // Load order of the campaign's provinces, and the map resource of each.
  struct ProvinceSource {
    ::Province province;
    const char* path;
  };
  static constexpr std::array<ProvinceSource, 4> PROVINCE_PATHS{{
      {::Province::Vaviru, "Provinces/Vaviru Map"},
      {::Province::Scorched_Lands, "Provinces/Scorched Lands Map"},
      {::Province::Uzir, "Provinces/Uzir Map"},
      {::Province::Boss, "Provinces/Final Island Map"},
  }};

  static int _nodeID;
  static int NextNodeID() { return _nodeID++; }

  // The tutorial island's map, the only province of the tutorial's world.
  static constexpr const char* TUTORIAL_PATH = "Provinces/Tutorial Map";

  // Makes the world map object under parent with its marker and the provinces whose maps load:
  // the campaign's (the Arena's island alone in the Arena), or the tutorial island alone.
  static UIGauntletWorldMap* Build(engine::Transform* parent, bool tutorial = false);

  engine::Ref<UIGauntletTravelingIcon> _traveler;
  engine::Ref<UIGauntletProvince> _vaviru, _uzir, _scorched, _finalIsland, _tutorialIsland;
  bool Traveling = false;
  bool MapInteractionON = true;
  bool _firstProvince = true;
  std::string audio_prevProvince = "none";
  // The world-map view is open: the start-province choice before the first province is entered,
  // then the page of a province.
  bool ViewOpen = false;
  // The information windows of the provinces that have one (province_popup.h), made by the view.
  ScreenRef<RunProvincePage> _popupVaviru, _popupUzir, _popupScorched;
  RunProvincePage* ProvincePopup(::Province p) const;
  // The province whose window the view shows (None: none).
  ::Province PageShown() const;
  // Set once the scene start has run (provinces loaded, the squad placed or the choice opened).
  bool Started = false;

  UIGauntletProvince* Vaviru() const;
  UIGauntletProvince* Uzir() const;
  UIGauntletProvince* Scorched() const;
  UIGauntletProvince* VekorsIsland() const;
  UIGauntletProvince* TutorialIsland() const;
  UIGauntletProvince* ProvinceOf(::Province p) const;

  UIGauntletNode* CurrentNode() const;
  // The old current node becomes PreviousNode and redraws itself; the new one's province stage
  // becomes the run's current stage.
  void SetCurrentNodeRef(UIGauntletNode* node);
  UIGauntletNode* PreviousNode() const;
  UIGauntletNode* NextNode() const;
  void SetNextNode(UIGauntletNode* node);

  // Outside Arena: Vaviru, Uzir, Scorched Lands; then the final island and the tutorial island.
  std::vector<UIGauntletNode*> AllNodes() const;
  std::vector<UIGauntletProvince*> AllProvinces() const;
  UIGauntletNode* BossNode() const;
  UIGauntletNode* GetBossNode() const { return BossNode(); }
  // The first shard-battle node of AllNodes, or null.
  UIGauntletNode* GetShardNode() const;
  UIGauntletNode* NodeByID(int id) const;
  // The province of the live run's current node; None without a run, a map or a current node.
  static ::Province RunProvince();
  static std::vector<GauntletNodeType> ProvinceHazards_All(::Province province);
  static GauntletNodeType ProvinceHazards_Random(::Province province);

  // The scene start (once): ids from 0, the provinces loaded, then the choice or the saved node.
  // The run scene calls it once the run manager is active.
  void StartMap();
  void SetStartProvince(UIGauntletProvince* province);
  void SetProvince(UIGauntletNode* node);
  void SetCurrentNode(UIGauntletNode* node, bool revealSurroundingNodes);
  // The map's view moves to the node's province (the pan limits of its nodes) and centres the node.
  void ViewProvince(UIGauntletNode* node);
  void OpenWorldMap();
  void CloseWorldMap();
  void OnClick_Cancel();
  // The province pages of the view: each shows its province's window alone, on its lore page,
  // with or without its travel and close-map buttons. Everia and the final island have none.
  void OnClick_MapVaviru(bool showTravelButtons);
  void OnClick_MapUzir(bool showTravelButtons);
  void OnClick_MapScorched(bool showTravelButtons);
  void OnClick_MapEveria();
  void OnClick_MapBoss();
  // A window's back button: the window goes; once the run has entered a province the view closes
  // too (it has nothing else to show then; before, the start choice shows again).
  void OnClick_PageBack();
  void InitTravelingIcon(const engine::Vector3& position);
  void MoveTravelingIcon(UIGauntletNode* endNode, float travelTime);
  void TogglePreviewNodeFX(bool on, bool useCurrentNode);
  void CompleteProvince();
  // The start-province buttons of the view (a boss page's start button too: it hides its page).
  void OnVaviruStart_Clicked();
  void OnUzirStart_Clicked();
  void OnScorchedStart_Clicked();
  // The start choice opens on the welcome panel; closing it shrinks it away (half size over
  // WELCOME_CLOSE_SECONDS, then hidden) and lets the province buttons show (WorldMapStart).
  static constexpr float WELCOME_CLOSE_SECONDS = 0.5f;
  void OnClick_CloseWelcome();
  bool WorldMapStart = false;
  engine::Ref<engine::GameObject> _popupWelcome;
  // The pages of the three province bosses of the start choice (Aranax of Vaviru, Noctus of the
  // Scorched Lands, Ra'Khzar of Uzir), each with a start button for its province; the back
  // button hides them all.
  engine::Ref<engine::GameObject> _popupAranax, _popupNoctus, _popupRakhzar;
  void OnClick_Aranax();
  void OnClick_Noctus();
  void OnClick_Rakhzar();
  void OnClick_BossBackButton();
  // The boon-pick panel (the boon manager's picker); nothing without a boon manager.
  void ShowBoonPicker();
  // Stops the loops of the five map ambiences (Vaviru, Everia, Uzir, Scorched Lands, the final
  // island) but the one of the province being entered; nothing else.
  void StopPreviousProvinceAmbience(SFXList entering);

  // The squad's node on a continued run could not be found; the map opened the start choice.
  bool RestoreFailed = false;

  // Shards falling on a province (shard_nodes.cpp): total of its monster nodes (or targetNode each
  // time, when given) become shard events, one after another 0.2 s apart, each with a story of the
  // act for the province, the difficulty and a drawn reward. Nodes in preview, the capital, the
  // node the squad is heading for and nodes under a lasting hazard are left alone.
  void AssignNewShardNodes(::Province targetProvince, Milestone difficulty, UIGauntletNode* targetNode, int total);
  // The province's shard nodes grow: each takes a new story, the difficulty and a new reward. At the
  // boss milestone the province's boss is placed instead (on its shard node when it has one).
  void ReplaceExistingShards(::Province targetProvince, Milestone difficulty);
  // One node becomes a shard event at once: a story of the act for the province, the difficulty,
  // a drawn reward, discovered; the province's own shard node stays what it was. Nothing for no
  // node, or when the act has no story for the province.
  void AssignSpecificShardNode(::Province targetProvince, Milestone difficulty, UIGauntletNode* node);
  // The shards of Vaviru, Uzir and the Scorched Lands burst: each province's shard node and its
  // neighbours (capitals spared) are used up and left empty; those beside the squad can be stepped
  // on. A province without a shard node is left alone.
  void ExplodeCurrentShards();

 private:
  // The start province's opening bonus: Vaviru's heroes 10 more health (and full health), Uzir
  // 250 gold, Scorched Lands an ability pick.
  void GrantStartBonus(::Province province);
  // SetProvince's steps; welcomeLine false leaves the squad's welcome line to a banner's close.
  void EnterProvince(UIGauntletNode* node, bool welcomeLine);
  void RevealShardsRaise();
  // The province's window alone, on its lore page, with or without its travel buttons.
  void ShowProvincePage(::Province province, bool showTravelButtons);
  engine::Routine AssignNewShardNodesCO(::Province targetProvince, Milestone difficulty,
                                        engine::Ref<UIGauntletNode> targetNode, int total);
  engine::Routine ReplaceExistingShardsCO(::Province targetProvince, Milestone difficulty);
  engine::Ref<UIGauntletNode> _currentNode, _previousNode, _nextNode;
};
