#pragma once
// Screens the popup queue would show that are not in the game yet (the fragment picker, the pick-3
// screens and the transmute screens). Until they are, the run hands its calls to these answers,
// which nothing installs: nothing is shown. This file goes when those screens are built and the
// queue shows them.

#include "foundation/boundary/boundary_answer.h"

class HeroVisual;

struct PopupQueuePlaceholder {
  static inline BoundaryAnswer<void()> QueueFragmentPicker{"PopupQueue.QueueFragmentPicker"};
  // Pick-3 screens: abilities or artifacts of a rarity (-1: rolled from the roll table), minion cards
  // and consumable items of a rolled rarity, three bundles of numCards for a hero.
  static inline BoundaryAnswer<void(bool abilities, int rarity)> Pick3{"PopupQueue.Pick3"};
  static inline BoundaryAnswer<void()> Pick3Minions{"PopupQueue.Pick3Minions"};
  static inline BoundaryAnswer<void()> Pick3Potions{"PopupQueue.Pick3Potions"};
  static inline BoundaryAnswer<void(HeroVisual* hero, int numCards)> Pick3HeroBundle{"PopupQueue.Pick3HeroBundle"};
  static inline BoundaryAnswer<void()> TransmuteAbility{"PopupQueue.TransmuteAbility"};
  static inline BoundaryAnswer<void()> TransmuteArtifact{"PopupQueue.TransmuteArtifact"};
};
