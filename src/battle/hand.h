#pragma once
// The hands of a side's three heroes. Each HeroHand is the list of battle cards one hero holds;
// that list is the hero's own card list (HeroVisual::heroCards), so the side, the hero and the
// hand always see the same cards. A hand that has no hero keeps a list of its own.

#include <vector>

#include "engine/core/object.h"

class CardLogic;
class HeroVisual;

class HeroHand : public engine::Component {
 public:
  // The hero whose hand this is (scene reference).
  engine::Ref<HeroVisual> _owner;

  HeroVisual* Owner() const;
  // The cards in the hand: the card list of the hero the hand is shared with while that hero
  // lives, else the hand's own list.
  std::vector<CardLogic*>& Cards();
  const std::vector<CardLogic*>& Cards() const;
  // Makes this hand's list the hero's card list (the side does this for its three heroes when it
  // is created); cards the hand held before join the hero's list.
  void ShareWith(HeroVisual* hero);

 private:
  engine::Ref<HeroVisual> _sharedWith;
  std::vector<CardLogic*> _ownCards;
};

class Hand : public engine::Component {
 public:
  // Each hand is a child of the side's object, as this group is a component of it.
  HeroHand* CardsInHand1 = nullptr;
  HeroHand* CardsInHand2 = nullptr;
  HeroHand* CardsInHand3 = nullptr;

  // The three hands as they were when the component was created.
  const std::vector<HeroHand*>& List() const { return _hands; }
  // The first hand whose owner is that hero; null when none.
  HeroHand* Get(const HeroVisual* owner) const;
  // The hand at 0..2; null for any other index.
  HeroHand* Get(int heroIndex) const;

 protected:
  void Awake() override;

 private:
  std::vector<HeroHand*> _hands;
};
