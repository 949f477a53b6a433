/*
 * Each lookup loads the collections again and walks them in a fixed order: starter heroes,
 * unlockable heroes, then monsters. FromID and FromName hand Find their test, return the first
 * match and log an error when nothing matches.
 */
#include "campaign/hero_collection.h"

#include "engine/core/resources.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"

namespace {

constexpr const char* HERO_COLLECTION_PATH = "Collections/Heroes";
constexpr const char* MONSTER_COLLECTION_PATH = "Collections/Monsters";

std::vector<std::shared_ptr<HeroAsset>> Monsters() {
  auto collection = engine::Resources::Load<CollectionAsset>(MONSTER_COLLECTION_PATH);
  return collection ? collection->Hero_Starters() : std::vector<std::shared_ptr<HeroAsset>>{};
}

// Null entries are skipped, and heroes are searched before monsters, so an id present in both
// collections yields the hero.
template <class Match>
std::shared_ptr<HeroAsset> Find(Match match) {
  for (auto& h : hero_collection::All())
    if (h && match(*h)) return h;
  for (auto& m : Monsters())
    if (m && match(*m)) return m;
  return nullptr;
}

}  // namespace

namespace hero_collection {

std::vector<std::shared_ptr<HeroAsset>> All() {
  std::vector<std::shared_ptr<HeroAsset>> heroes;
  if (auto collection = engine::Resources::Load<CollectionAsset>(HERO_COLLECTION_PATH)) {
    heroes = collection->Hero_Starters();
    for (auto& h : collection->Hero_Unlockables()) heroes.push_back(h);
  }
  return heroes;
}

// An empty id returns before the search, so it logs no error, unlike an id that matches nothing.
std::shared_ptr<HeroAsset> FromID(const std::string& id) {
  if (id.empty()) return nullptr;
  if (auto hero = Find([&](const HeroAsset& h) { return h.ID == id; })) return hero;
  GameLog::Error("Couldn't find hero with id " + id);
  return nullptr;
}

std::shared_ptr<HeroAsset> FromName(const std::string& name) {
  // One pass tests both fields, so an earlier hero matching by ID wins over a later one matching
  // by name.
  if (auto hero = Find([&](const HeroAsset& h) { return h.name == name || h.ID == name; })) return hero;
  GameLog::Error("Couldn't find hero named " + name);
  return nullptr;
}

}  // namespace hero_collection
