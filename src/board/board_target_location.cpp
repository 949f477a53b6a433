#include "board/board_target_location.h"

void BoardTargetLocation::Highlight(bool highlight) { gameObject()->SetActive(highlight); }
