#pragma once
// Clears a hero's damage preview from a list of board slots and resets the board's targeting
// highlights; bound to a control of the hero object.

#include <vector>

#include "engine/core/object.h"

class BoardSlot;
class CardLogic;
class HeroVisual;

// Removes the caster's damage preview of a card from a slot (the slot's damage preview). Unset:
// there is no preview to remove. Installed by the damage preview's owner.

class PreviewHeroCardDamage : public engine::Component {
 public:
  // The hero whose preview is cleared; taken from the same object at start when not set.
  HeroVisual* _hero = nullptr;
  // The slots to clear; empty unless the scene fills it.
  std::vector<BoardSlot*> _list;

  // With at least one card in the hero's hand list, removes the preview of its first card from
  // every slot of the list (failures are logged and skipped); then, in every case, resets all
  // targeting options and locations of the board.
  void ClearHero();

 protected:
  void Start() override;
};
