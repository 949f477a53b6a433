/*
 * Builds the board-order slot list from the two rows and answers slot lookups from it. Awake joins
 * the rows and writes owner, id and lane into the slots; the lookups by position, lane, character
 * or item then read the lists and give null when nothing fits. Lookups on the opposing side go
 * through EnemyBoard and read that area's own lists.
 */
#include "board/player_area.h"

#include <algorithm>

#include "battle/id_factory.h"
#include "board/board_slot.h"

namespace {

void SetUpSlot(BoardSlot* slot, PlayerArea* owner, int id, int lane) {
  if (!slot) return;
  slot->Owner = owner;
  slot->ID = id;
  slot->Lane = lane;
}

BoardSlot* At(const std::vector<BoardSlot*>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index];
}

// A lane past either end gives the nearest slot: in a row of three, lane 5 reads index 2 and lane
// -1 reads index 0.
BoardSlot* Clamped(const std::vector<BoardSlot*>& list, int lane) {
  if (list.empty()) return nullptr;
  return list[std::clamp(lane, 0, static_cast<int>(list.size()) - 1)];
}

}  // namespace

// Runs before any other object uses the area, so every slot already knows its area, id and lane
// when the first lookup arrives. A slot's id is its index in the board-order list.
void PlayerArea::Awake() {
  _allPositions.clear();
  const int heroCount = static_cast<int>(_heroPositions.size());
  for (int i = 0; i < heroCount; ++i) {
    BoardSlot* slot = _heroPositions[i];
    SetUpSlot(slot, this, i, i);
    // A null slot is still added, so the entries after it keep an index equal to their id.
    _allPositions.push_back(slot);
  }
  for (int j = 0; j < static_cast<int>(_summonPositions.size()); ++j) {
    BoardSlot* slot = _summonPositions[j];
    // With three heroes, summon lane 1 gets id 3 + 1 = 4, the same number as its lane plus
    // ROW_OFFSET. The two agree only while the hero row holds ROW_OFFSET slots.
    SetUpSlot(slot, this, heroCount + j, j);
    _allPositions.push_back(slot);
  }
}

void PlayerArea::OnDestroy() { _allPositions.clear(); }

BoardSlot* PlayerArea::GetSlot(int position) const { return At(_allPositions, position); }

BoardSlot* PlayerArea::GetHeroSlot(int position) const { return At(_heroPositions, position); }

BoardSlot* PlayerArea::GetSummonSlot(int position) const { return At(_summonPositions, position - ROW_OFFSET); }

BoardSlot* PlayerArea::GetHeroByLane(int lane) const { return Clamped(_heroPositions, lane); }

BoardSlot* PlayerArea::GetSummonByLane(int lane) const { return Clamped(_summonPositions, lane); }

BoardSlot* PlayerArea::GetEnemySlot(int position) const {
  return EnemyBoard ? At(EnemyBoard->_allPositions, position) : nullptr;
}

BoardSlot* PlayerArea::GetEnemyHeroSlot(int position) const {
  if (!EnemyBoard) return nullptr;
  // Position 1 stays lane 1, and position 4 becomes 4 - 3 = lane 1 as well.
  int lane = position < static_cast<int>(_heroPositions.size()) ? position : position - ROW_OFFSET;
  return At(EnemyBoard->_heroPositions, lane);
}

BoardSlot* PlayerArea::GetSlot(const ICharacter* character) const {
  // An empty slot reads as holding no character; asking for no character finds nothing.
  if (!character) return nullptr;
  for (BoardSlot* slot : _allPositions)
    if (slot && slot->Character() == character) return slot;
  return nullptr;
}

BoardSlot* PlayerArea::GetSlot(const engine::GameObject* item) const {
  for (BoardSlot* slot : _allPositions)
    if (slot && slot->Item() == item) return slot;
  return nullptr;
}

void PlayerArea::SetSlotEmptyID(int playerID) {
  for (BoardSlot* slot : _allPositions) {
    if (!slot) continue;
    slot->SetEmptyID(IDFactory::Next(playerID));
  }
}
