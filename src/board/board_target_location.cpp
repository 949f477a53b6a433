#include "board/board_target_location.h"

#include "engine/physics/box_collider.h"
#include "engine/ui/graphic.h"

void BoardTargetLocation::Highlight(bool highlight) {
  _shown = highlight;
  gameObject()->SetActive(highlight);
}

void BoardTargetLocation::ShowIcon(const std::string& icon) {
  if (_slotIcon) {
    _slotIcon->SetSprite(icon);
    _slotIcon->gameObject()->SetActive(true);
  }
  Highlight(true);
}

void BoardTargetLocation::ClearIcon() {
  if (_slotIcon) _slotIcon->gameObject()->SetActive(false);
}

bool BoardTargetLocation::IconShown() const { return _slotIcon && _slotIcon->gameObject()->activeSelf(); }

BoardSlot* BoardTargetLocation::GetTarget(Player*, const CardAsset*) const { return _boardSlot; }

void BoardTargetLocation::Awake() {
  // The drag input finds the marker under the pointer by a ray cast against its box, among the
  // hits tagged as targeting locations. A marker authored without either gets both; an authored
  // tag is kept.
  if (!GetComponent<engine::BoxCollider>()) gameObject()->AddComponent<engine::BoxCollider>();
  if (gameObject()->tag == "Untagged") gameObject()->tag = TAG;
  if (!_shown) gameObject()->SetActive(false);
}
