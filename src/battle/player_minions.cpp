/*
 * Walks the side's summon row from slot to occupant and keeps the occupants that are minions;
 * without an owner or board the list is empty.
 */
#include "battle/player_minions.h"

#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/player_area.h"
#include "foundation/characters/character.h"

std::vector<Minion*> PlayerMinions::GetMinions() const {
  std::vector<Minion*> out;
  if (!_owner || !_owner->Board) return out;
  for (BoardSlot* slot : _owner->Board->SummonPositions()) {
    if (!slot) continue;
    ICharacter* c = slot->Character();
    if (!c) continue;
    if (auto* m = CharacterAs<Minion>(c)) out.push_back(m);
  }
  return out;
}
