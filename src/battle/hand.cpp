/*
 * Resolves a hand to one card list, the shared hero's while that hero exists and its own
 * otherwise, and finds hands by owner or index.
 */
#include "battle/hand.h"

#include "board/hero_visual.h"

HeroVisual* HeroHand::Owner() const { return _owner.get(); }

std::vector<CardLogic*>& HeroHand::Cards() {
  if (HeroVisual* h = _sharedWith.get()) return h->heroCards;
  return _ownCards;
}

const std::vector<CardLogic*>& HeroHand::Cards() const {
  if (HeroVisual* h = _sharedWith.get()) return h->heroCards;
  return _ownCards;
}

void HeroHand::ShareWith(HeroVisual* hero) {
  // Taking the cards out before the switch means that sharing again with the same hero puts them
  // back once, not twice.
  std::vector<CardLogic*> held = std::move(Cards());
  _sharedWith = hero;
  std::vector<CardLogic*>& list = Cards();
  list.insert(list.end(), held.begin(), held.end());
}

void Hand::Awake() { _hands = {CardsInHand1, CardsInHand2, CardsInHand3}; }

HeroHand* Hand::Get(const HeroVisual* owner) const {
  // A null owner matches nothing, not even a hand whose own owner is null.
  for (HeroHand* h : _hands)
    if (h && owner && h->Owner() == owner) return h;
  return nullptr;
}

HeroHand* Hand::Get(int heroIndex) const {
  if (heroIndex < 0 || heroIndex >= static_cast<int>(_hands.size())) return nullptr;
  return _hands[static_cast<size_t>(heroIndex)];
}
