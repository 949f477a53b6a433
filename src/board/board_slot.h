#pragma once
// One position on the battle board. A slot always has an occupant object: a hero, a minion, or,
// when nothing else stands there, the slot's own empty-slot placeholder, so that cards, commands
// and effects can aim at an empty position like at any other character. The placeholder is made
// once and kept for the whole battle scene; whenever an occupant leaves or is destroyed it comes
// back.
//
// The side's area numbers its slots when it wakes: ids 0-2 are the hero row, 3-5 the summon row,
// the lane is the column in either row.

#include <cstdint>

#include "engine/core/object.h"

class BoardSlotBuffs;
class BoardTargetLocation;
class ICharacter;
class PlayerArea;

class BoardSlot : public engine::Component {
 public:
  // The template the placeholder is copied from when one is registered; without it the slot
  // makes a bare object carrying only the empty-slot character.
  static constexpr const char* EMPTY_SLOT_TEMPLATE = "EmptySlot";

  PlayerArea* Owner = nullptr;
  // The slot's targeting marker, placed by the scene.
  BoardTargetLocation* TargetLocation = nullptr;
  int32_t ID = -1;
  int32_t Lane = -1;
  // True while a blocking minion stands in the summon slot in front of this hero slot.
  bool Blocked = false;
  // The slot's buffs, taken when the slot starts without a hero.
  BoardSlotBuffs* Buffs = nullptr;

  // The occupant's object; never null: with no live occupant the placeholder is made if needed,
  // becomes the occupant and is returned.
  engine::GameObject* Item();
  // Null puts the placeholder back.
  void SetItem(engine::GameObject* item);
  // The character on the occupant's object; null when it carries none or the lookup fails.
  ICharacter* Character();

  int EmptyID() const { return _emptyID; }
  // Also renumbers the placeholder when it already exists.
  void SetEmptyID(int id);

  // Makes the placeholder once.
  void CreateEmptyItem();
  engine::GameObject* EmptyItem() const { return _emptyItem.get(); }

  // Shows or hides the slot's marker; the affected-area display goes off either way.
  void Highlight(bool highlight);
  void ResetAffectedTargets() { _highlightOn = false; }
  bool HighlightOn() const { return _highlightOn; }

  // Lets the areas set up, read and number their slots through this class. Call before the
  // areas wake; the slots also install it when they wake.
  static void InstallAreaLinks();

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool _highlightOn = false;
  int32_t _emptyID = 0;
  engine::Ref<engine::GameObject> _item;
  engine::Ref<engine::GameObject> _emptyItem;
};
