#pragma once
// The profile's hero collection (what the player has unlocked, with the monsters of the roster)
// is not in the game yet. Until it is, the run's links install the content's collection as its
// stand-in (campaign/hero_collection.h); unset, the collection is empty and knows no hero. This
// file goes when the hero collection is built and its askers call it directly.

#include <memory>
#include <string>
#include <vector>

#include "foundation/boundary/boundary_answer.h"

class HeroAsset;

struct HeroCollectionPlaceholder {
  // Every hero the player may field.
  static inline BoundaryAnswer<std::vector<std::shared_ptr<HeroAsset>>()> All{"HeroCollection.All"};
  // The hero or monster with that id, or that asset name; null when there is none.
  static inline BoundaryAnswer<std::shared_ptr<HeroAsset>(const std::string& id)> FromID{"HeroCollection.FromID"};
  static inline BoundaryAnswer<std::shared_ptr<HeroAsset>(const std::string& name)> FromName{
      "HeroCollection.FromName"};
  // The id of the slate the player chose for the hero; "" for none (the stand-in chooses none).
  static inline BoundaryAnswer<std::string(const HeroAsset& hero)> ChosenSlate{"HeroCollection.ChosenSlate"};
};
