#pragma once
// The drag of a battle hero sideways within its row onto a neighbour: the two swap lanes, and
// outside the pre-battle reordering the dragged hero pays its move cost in AP.
//
// The hero's own press and release (its pointer handlers) start and end the drag. Past a small
// movement of the pointer the hero is lifted and slides along its row only, towards its
// neighbours (a hero of the left lane only to the right, of the right lane only to the left), at
// most _rightLimitX or _leftLimitX from its slot. Every dragged frame the heroes under it are
// looked at: one that is in stasis or immobilized is shown in red and gives no swap; any other is
// shown in yellow and a release swaps with it. Released over no free neighbour, the hero springs
// back into its slot.
//
// During the pre-game the local side's heroes can always be dragged (the reordering before the
// battle); in battle a hero can when its side accepts control, the board takes input and the
// hero can move. The remote side's heroes never can.

#include <string>

#include "commands/draggable.h"
#include "engine/core/math.h"

class HeroVisual;
class WhereIsTheCardOrSummon;

class DragHeroSwap : public DraggableActions {
 public:
  // Squared screen pixels the pointer must move before the hero is lifted.
  static constexpr float DRAG_THRESHOLD_SQR = 10.0f;
  static constexpr float RETURN_SECONDS = 0.1f;
  // Half the size of the box in which the heroes under the dragged one are looked for.
  static constexpr float OVERLAP_HALF_X = 1.3f, OVERLAP_HALF_Y = 1.0f, OVERLAP_HALF_Z = 2.0f;

  float startingYPos = 0;
  float startingYTrnsPos = 0;
  float _leftLimitX = -4, _rightLimitX = 4;
  float _liftedZPos = -0.5f;
  WhereIsTheCardOrSummon* w = nullptr;
  bool CursorOverSomeHero = false;
  engine::Ref<engine::GameObject> heroToSwapWith;  // the last other hero under the dragged one
  HeroVisual* heroOwner = nullptr;
  engine::Vector3 initialPosition, endPosition;
  bool dragging = false;

  bool CanDrag() const override;
  void OnStartDrag() override;
  void OnEndDrag() override;
  void OnDraggingInUpdate() override;
  void ReturnCardToHand() override {}
  bool DragSuccessful() override { return CursorOverSomeHero; }

  // The hero's press and release on its collider.
  void OnPressed();
  void OnReleased();

  // The AP a lane move costs the hero: 1 less its move-cost reduction, to the nearest whole
  // number (halves to the even one).
  static int MoveCost(const HeroVisual& hero);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindParts();
  HeroVisual* Other() const;
  void Highlight(engine::GameObject* heroObject, bool on, const std::string& colour) const;
  // The heroes under the dragged one: remembers the last, and whether a swap is possible.
  void LookForPartner();
  Draggable* _draggable = nullptr;
};

// Gives a battle hero its swap drag and the Draggable that drives it.
void AddHeroSwapDrag(engine::GameObject* hero);
