#include "battle/player_minions.h"

#include "battle/player.h"
#include "board/board_slot.h"
#include "board/player_area.h"

std::function<Minion*(ICharacter*)> PlayerMinionsLinks::MinionOf;

void PlayerMinionsLinks::Reset() { MinionOf = nullptr; }

std::vector<Minion*> PlayerMinions::GetMinions() const {
  std::vector<Minion*> out;
  if (!_owner || !_owner->Board || !PlayerMinionsLinks::MinionOf) return out;
  for (BoardSlot* slot : _owner->Board->SummonPositions()) {
    if (!slot) continue;
    ICharacter* c = slot->Character();
    if (!c) continue;
    if (Minion* m = PlayerMinionsLinks::MinionOf(c)) out.push_back(m);
  }
  return out;
}
