#pragma once
// The drag of a power orb: released over a slot marker whose slot holds a hero, the orb gives that
// hero its boost; the orb always goes back to where it stood and the slot markers are reset.

#include "commands/draggable.h"

enum class TargetingOptions : int;

class DragUpgradeOnHero : public DraggableActions {
 public:
  static constexpr float RAY_LENGTH = 30.0f;
  TargetingOptions Targets;

  DragUpgradeOnHero();
  void OnStartDrag() override {}
  void OnEndDrag() override;
  void OnDraggingInUpdate() override {}
  void ReturnCardToHand() override {}
  bool DragSuccessful() override { return true; }
};
