#pragma once
// The marker on a board slot that can be targeted. It starts hidden and shows only while its slot
// is offered as a target.

#include "engine/core/object.h"

class BoardSlot;

class BoardTargetLocation : public engine::Component {
 public:
  BoardSlot* _boardSlot = nullptr;

  // Shows or hides the marker object.
  void Highlight(bool highlight);

 protected:
  // Hides the marker, unless it wakes because it is being shown (a marker authored inactive
  // wakes on its first Highlight(true)).
  void Awake() override;

 private:
  bool _shown = false;
};
