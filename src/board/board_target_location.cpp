#include "board/board_target_location.h"

void BoardTargetLocation::Highlight(bool highlight) {
  _shown = highlight;
  gameObject()->SetActive(highlight);
}

void BoardTargetLocation::Awake() {
  if (!_shown) gameObject()->SetActive(false);
}
