#pragma once
// What the enchantments' handlers share: the characters of a row group, and the third amount of
// the card slot that laid an enchantment. Main thread only.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/characters/character.h"

class CardLogic;
class HeroVisual;

namespace enchant_support {

// The heroes and minions standing in the row group of the character with that id (the slot to its
// left, its own, the slot to its right: BoardManager::GetAOETargets), in that order. Empty slots
// are left out: heals, shields and stacks change nothing on them. Empty without a board.
std::vector<ICharacter*> RowGroup(int characterID);

// The third amount of the card's effect slot that names the applier class (the first slot that
// does); 0 without a card or when no slot names it.
int SlotAmount3(const CardLogic* card, const std::string& applier);

// The live (not ended) status of class T on the character; null without one.
template <class T>
T* LiveOn(ICharacter* c) {
  engine::GameObject* go = c ? c->gameObject() : nullptr;
  if (!go) return nullptr;
  for (T* t : go->GetComponents<T>())
    if (!t->Ended()) return t;
  return nullptr;
}

// One card taken from a hero's turn draw for as long as a status lasts: Take lowers the hero's
// StartAbilityCards by one, GiveBack raises it again, once; a minion draws nothing and is left be.
class TurnDrawTaken {
 public:
  void Take(HeroVisual* hero);
  void GiveBack(HeroVisual* hero);

 private:
  bool _taken = false;
};

// Rounds half to even, as every amount the enchantments compute from a fraction.
int Round(float value);

}  // namespace enchant_support
