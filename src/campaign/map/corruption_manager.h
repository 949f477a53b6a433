#pragma once
// Turns the campaign's threat clock into consequences on the world map: the next tier of shards is
// revealed when the run enters act Two and act Three (and the chapter panel of milestone_popup.h
// announces the act), the one-time cataclysm comes when act Four reaches full threat, and while
// the bane HazardsAppearOnMap is active hazards drop on used nodes of Vaviru and Uzir each time
// the moves' step costs add up to the economy's Hazard_Drop_Steps.
// It also picks the nodes that corruption and rifts spread to, and holds the cataclysm flag that
// node activation and battles read. One per run scene, on the run manager's object.

#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"

class EventGauntletTeamMoved;
class EventStepsChanged;
class UIGauntletNode;
class UIGauntletProvince;

class CorruptionManager : public engine::Component {
 public:
  // The run's manager (on the live run manager's object), or null.
  static CorruptionManager* Instance();

  bool CataclysmTriggered = false;
  bool _act2Triggered = false, _act3Triggered = false;
  int NextCorruptedNodeMilestone = 10;
  int _hazardStepCount = 0;

  void CorruptedRandomUsedNode(bool showCorruptionPopup, ::Province prov);
  bool RiftRandomNode(::Province prov);
  void CorruptRandomNode(bool showCorruptionPopup, bool dayCycleSpread, bool nightCycleSpread);
  // Turns one used node of the province into the hazard; never the node the squad stands on or
  // is moving to.
  void PickHazard(UIGauntletProvince* province, GauntletNodeType pickedHazard);
  void CorruptPreviousNode(bool showCorruptionPopup);
  void ResetCataclysm();
  std::vector<UIGauntletNode*> GetRandomNodesToCorrupt() const;
  std::vector<UIGauntletNode*> GetRandomNodesToRift(::Province prov) const;
  static void RemoveNonCorruptable(std::vector<UIGauntletNode*>& list);
  static void RemoveNonRiftable(std::vector<UIGauntletNode*>& list);
  void RemoveAllButBattles(std::vector<UIGauntletNode*>& list) const;
  void RemoveAllButUsed(std::vector<UIGauntletNode*>& list) const;

  void OnStepsChanged(void* sender, EventStepsChanged& e);
  void OnMove(void* sender, EventGauntletTeamMoved& e);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<UIGauntletNode*> ProvinceNodes(::Province prov) const;
  EventSubscription<EventStepsChanged> _onStepsChanged;
  EventSubscription<EventGauntletTeamMoved> _onMove;
};
