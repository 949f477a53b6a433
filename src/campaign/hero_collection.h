#pragma once
// The stand-in for the profile's hero collection until that is built: the content's collections,
// the heroes of "Collections/Heroes" (starters, then unlockables) and the monsters of
// "Collections/Monsters". The run's links install it as the hero collection's answers
// (HeroCollectionPlaceholder).

#include <memory>
#include <string>
#include <vector>

class HeroAsset;

namespace hero_collection {

// Copies of every hero the player may field; empty when the content has no collection.
std::vector<std::shared_ptr<HeroAsset>> All();
// A copy of the hero, else the monster, with that id; null for an empty id, and null, logged, for
// an id neither collection holds.
std::shared_ptr<HeroAsset> FromID(const std::string& id);
// A copy of the hero, else the monster, whose asset name (or id) is that name; null, logged, when
// there is none.
std::shared_ptr<HeroAsset> FromName(const std::string& name);

}  // namespace hero_collection
