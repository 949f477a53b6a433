#pragma once
// The marker on a board slot that can be targeted. It starts hidden and shows only while its slot
// is offered as a target, or refused with an icon saying why (blocked, stealthed).

#include <string>

#include "engine/core/object.h"

class BoardSlot;
class CardAsset;
class Player;
namespace engine {
class Image;
}

class BoardTargetLocation : public engine::Component {
 public:
  // The tag (or part of it) by which ray casts of the drag input tell a marker from other hits.
  static constexpr const char* TAG = "TargetingLocation";

  // The slot whose child the marker is: the marker goes with it.
  BoardSlot* _boardSlot = nullptr;
  // The icon shown when the slot is refused as a target (a scene reference).
  engine::Image* _slotIcon = nullptr;

  // Shows or hides the marker object.
  void Highlight(bool highlight);
  // Puts the sprite into the icon, shows the icon and shows the marker.
  void ShowIcon(const std::string& icon);
  // Hides the icon.
  void ClearIcon();
  bool IconShown() const;
  // The slot this marker stands for; turns the marker under the pointer (or picked by the AI)
  // into its slot.
  BoardSlot* GetTarget(Player* owner, const CardAsset* card) const;

 protected:
  // Gives the marker its hit box and tag when authored without them, and hides it, unless it
  // wakes because it is being shown (a marker authored inactive wakes on its first
  // Highlight(true)).
  void Awake() override;

 private:
  bool _shown = false;
};
