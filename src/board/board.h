#pragma once
// The single shared board of the battle scene: both sides' areas and their twelve slots in a
// fixed order (the local side's six by board position, then the remote side's six), and the
// lookups from an object or a character to the slot it stands in. Every lookup walks the list in
// that order, so for equal matches the local side wins. Twelve slots: linear searches, nothing
// cached.

#include <vector>

#include "engine/core/object.h"

class BoardSlot;
class ICharacter;
class PlayerArea;

class BoardManager : public engine::Component {
 public:
  // Set when the first board wakes, cleared when that board goes.
  static BoardManager* instance;

  PlayerArea* RemotePlayer = nullptr;
  PlayerArea* LocalPlayer = nullptr;
  // Player interaction with the board; turned off while something covers the board.
  bool BoardInteractionON = true;

  // The first slot whose occupant is that object; null when none, silently.
  BoardSlot* FindWhichSlot(const engine::GameObject* target) const;
  // The same search; finding nothing is logged as a warning naming the object.
  BoardSlot* GetItemsBoardSlot(const engine::GameObject* item) const;
  // The first slot whose occupant has the id of that character; finding nothing is logged as a
  // warning naming the id, a failing search as an error. Null in both cases.
  BoardSlot* GetSlot(const ICharacter* entity) const;

  // The slot whose marker is that object; null when none. Turns the marker under the pointer
  // into a slot.
  BoardSlot* ConvertTargetLocationToEnemy(const engine::GameObject* targetLoc) const;

  // While a card is dragged this does nothing; otherwise it turns every slot's highlight off and
  // empties the offered targets.
  void ResetTargetingLocations();
  // Every slot's affected-area display off.
  void ResetAllTargetingOptions();
  void SetCardDragging(bool dragging) { _cardDragging = dragging; }
  bool CardDragging() const { return _cardDragging; }

  const std::vector<BoardSlot*>& TargetingLocations() const { return _targetingLocations; }
  std::vector<BoardSlot*> _activeTargetingLocations;

  // Fills the twelve-slot list from the two areas; run once before the board's first frame, and
  // again by whoever swaps an area in later.
  void CollectSlots();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<BoardSlot*> _targetingLocations;
  bool _cardDragging = false;
};
