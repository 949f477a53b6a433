#pragma once
// The slot container of a hand: its children are the places of the hand's cards, slot k being
// the place of the card at index k. The spread between the first and the last slot narrows as
// the hand fills, so a full hand still fits its row.

#include <vector>

#include "engine/core/object.h"

class SameDistanceChildren : public engine::Component {
 public:
  std::vector<engine::Transform*> Children;
  float _cards2Dist = -4.6f;
  float _cards3Dist = -3.9f;
  float _cards4Dist = -3.3f;
  float _cards5Dist = -2.8f;
  float _cardsDefaultDist = -2.5f;

  // Spreads the slots for that many cards: the first slot stays, the last lands at the spread's
  // x, the ones between evenly, each further slot 0.05 deeper.
  void RefreshHandCardDistance(int totalCards);
  // The spread the slots take for that many cards.
  float DistanceFor(int totalCards) const;

 protected:
  void Awake() override { RefreshHandCardDistance(3); }
};
