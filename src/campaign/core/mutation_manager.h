#pragma once
// Turns the hazard flags of the node being fought into active battle hazards and switches them off
// again: the hazards of the current node start when its battle popup opens, and stop when a map
// battle completes, when the run ends a battle gracefully, and when the player leaves the battle
// popup without fighting. A hazard object is made the first time its flag starts and kept, and
// reused, while the manager lives. One per run, on the run manager's object.
//
// It also drops hazards on the map: a flag on a node and all its neighbours (or, for the Battle
// marker, turns them all into monster battles), from a story reward and the console commands
// "hazard.poison" and "hazard.battle".

#include <map>
#include <memory>

#include "campaign/core/battle_hazards.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class EventBattlePopupOpened;
class EventGauntletBattleCompleted;
class UIGauntletNode;

class MutationManager : public engine::Component {
 public:
  // The run's manager (on the live run manager's object), or null.
  static MutationManager* Instance();

  // The flags tested, in this order, which is also the order in which several hazards act within
  // one turn event.
  static const std::vector<NodeMutations>& ActivationOrder();

  void ActivateNodeMutation(UIGauntletNode* node);
  void ClearAllMutations();
  void Deactivate();
  // Marks a node of the current node's province (drawn at random, or the current node itself)
  // and its neighbours. The draw is made either way.
  void HazardDrop(NodeMutations mutation, bool useCurrentNode);

  void OnBattlePopupOpened(void* sender, EventBattlePopupOpened& e);
  void OnBattleEnded(void* sender, EventGauntletBattleCompleted& e);

  const std::map<NodeMutations, std::unique_ptr<IBattleMutation>>& BattleMutations() const { return _battleMutations; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<NodeMutations, std::unique_ptr<IBattleMutation>> _battleMutations;
  bool _subscribed = false;
  EventSubscription<EventGauntletBattleCompleted> _onBattleEnded;
  EventSubscription<EventBattlePopupOpened> _onBattlePopupOpened;
};
