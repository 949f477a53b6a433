#include "board/board_target_location.h"

#include "engine/ui/graphic.h"

void BoardTargetLocation::Highlight(bool highlight) {
  _shown = highlight;
  gameObject()->SetActive(highlight);
}

void BoardTargetLocation::ShowIcon(const std::string& icon) {
  if (_slotIcon) {
    _slotIcon->sprite = icon;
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
  if (!_shown) gameObject()->SetActive(false);
}
