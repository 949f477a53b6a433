/*
 * Spaces the slots of a hand evenly between the first slot, which stays put, and an end x looked
 * up from the card count.
 */
#include "board/hand_visual_slots.h"

float SameDistanceChildren::DistanceFor(int totalCards) const {
  // The names count the gaps between the cards: four cards, three gaps.
  if (totalCards >= 0 && totalCards <= 3) return _cards2Dist;
  if (totalCards == 4) return _cards3Dist;
  if (totalCards == 5) return _cards4Dist;
  if (totalCards == 6) return _cards5Dist;
  // Seven or more cards end here, and so does a negative count.
  return _cardsDefaultDist;
}

void SameDistanceChildren::RefreshHandCardDistance(int totalCards) {
  const int n = static_cast<int>(Children.size());
  if (n < 2) return;
  for (engine::Transform* t : Children)
    if (!t) return;
  const float d = DistanceFor(totalCards);
  const float x0 = Children[0]->localPosition().x;
  // The early return for n < 2 keeps this divisor at 1 or more.
  const float step = (d - x0) / static_cast<float>(n - 1);
  for (int k = 1; k < n; ++k) {
    const float x = Children[static_cast<size_t>(k - 1)]->localPosition().x + step;
    Children[static_cast<size_t>(k)]->SetLocalPosition(engine::Vector3(x, 0, 0.05f * static_cast<float>(k)));
  }
}
