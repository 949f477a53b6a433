#pragma once
// The artifact collection (every artifact, and the pool the run draws rewards from) is not in the
// game yet. Until it is, the run hands its calls to these answers, which nothing installs: the
// collection is empty and the pool is left as it is. This file goes when the collection is built
// and the run calls it directly.

#include <memory>
#include <string>
#include <vector>

#include "foundation/boundary/boundary_answer.h"

class ArtifactAsset;
class HeroAsset;

struct ArtifactCollectionPlaceholder {
  // Every artifact of the collection.
  static inline BoundaryAnswer<std::vector<std::shared_ptr<ArtifactAsset>>()> All{"ArtifactCollection.All"};
  // Takes the hero's card lists out of the reward pool.
  static inline BoundaryAnswer<void(const HeroAsset& hero)> RemoveHeroCardsFromPool{
      "ArtifactCollection.RemoveHeroCardsFromPool"};
  // The artifacts used in this run, which the pool does not offer again.
  static inline BoundaryAnswer<void()> ClearUsedArtifacts{"ArtifactCollection.ClearUsedArtifacts"};
  static inline BoundaryAnswer<void(const std::vector<std::string>& ids)> SetUsedArtifactIDs{
      "ArtifactCollection.SetUsedArtifactIDs"};
};
