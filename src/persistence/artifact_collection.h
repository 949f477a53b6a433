#pragma once
// The catalogue of every artifact and ability that can be found, bought or offered, with whether
// the current profile has unlocked it, the run's used list (ids never offered again in this run),
// the ability upgrade chance and the loot rolls. Its entries come from the content's artifact
// collection: the starters every profile owns and, per province, starter and unlockable artifacts
// and abilities whose unlock follows the profile's progress; the hero roster adds the heroes'
// heirlooms. One catalogue per profile: a profile change drops it and the next use rebuilds it.
//
// Lookups hand out the shared authored artifacts, which callers only read; Random and the rolls
// hand out copies.

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/assets/collection_assets.h"
#include "foundation/assets/roll_table.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class Squad;

class ArtifactCollection {
 public:
  using Source = CollectionAsset::Source;
  using Entry = ProvinceUnlocksAsset::ArtifactEntry;

  static constexpr const char* ARTIFACT_COLLECTION_PATH = "Collections/Artifacts";
  // Never offered by an artifact roll: put back into the used list at every fresh run.
  static const std::vector<std::string>& AlwaysUsed();

  static ArtifactCollection& Instance();
  static ArtifactCollection* Existing();
  // Removes the console command and drops the shared catalogue.
  static void ChangeProfile();
  ~ArtifactCollection();

  float AbilityUpgradeChance = 0.05f;
  float ReduceUpdgradeChance = 0;
  float TotalUpgradeChance() const { return AbilityUpgradeChance - AbilityUpgradeChance * ReduceUpdgradeChance; }

  void LoadArtifacts();
  void Add(const std::shared_ptr<ArtifactAsset>& artifact);
  void Remove(const ArtifactAsset& artifact) { RemoveByID(artifact.ID); }
  void RemoveByID(const std::string& id);
  void UpdateLocked();
  bool Owned(const ArtifactAsset& artifact) const;
  std::shared_ptr<ProvinceUnlocksAsset> GetProvince(Province p) const;
  // The province unlock assets in the content's order.
  const std::vector<std::shared_ptr<ProvinceUnlocksAsset>>& Provinces() const { return _provinces; }
  int UnlockLevel(const ArtifactAsset& artifact) const;
  float UnlockPercent(const ArtifactAsset& artifact) const;
  std::vector<std::shared_ptr<ArtifactAsset>> All(Source source) const;
  std::vector<std::shared_ptr<ArtifactAsset>> FindAll(const std::function<bool(const ArtifactAsset&)>& search,
                                                      Source source) const;
  // A copy of a uniformly drawn artifact of the selection; null for an empty selection.
  std::shared_ptr<ArtifactAsset> Random(Source source) const;
  // A copy keeping the asset name and ID.
  static std::shared_ptr<ArtifactAsset> Instantiate(const ArtifactAsset& artifact);
  std::shared_ptr<ArtifactAsset> FromID(const std::string& id) const;
  std::shared_ptr<ArtifactAsset> FromName(const std::string& name) const;

  std::vector<std::string> UsedArtifactIDs() const { return {_usedArtifacts.begin(), _usedArtifacts.end()}; }
  // Adds the ids to the used list (restoring a run) without clearing it first.
  void SetUsedArtifactIDs(const std::vector<std::string>& ids) { _usedArtifacts.insert(ids.begin(), ids.end()); }
  void ClearUsedList();
  void AddToUsedList(const std::string& artifactID);
  void AddToUsedList(const ArtifactAsset& artifact);

  // ---- loot rolls ----
  // odds may be null (the general odds of the run's stage); specificHero may be null.
  std::vector<std::shared_ptr<ArtifactAsset>> Pick3(std::vector<std::shared_ptr<ArtifactAsset>>& upgradedList,
                                                    const Squad& squad, Province province, Artifact::Rarity rarity,
                                                    bool abilityOnly, int bonusCards, const RollTableAsset::Entry* odds,
                                                    const HeroAsset* specificHero);
  std::vector<std::shared_ptr<ArtifactAsset>> Roll_NoRepeats(std::vector<std::shared_ptr<ArtifactAsset>>& upgradedList,
                                                             const Squad& squad, Province province,
                                                             Artifact::Rarity rarity, int pickCount, bool abilityOnly,
                                                             const RollTableAsset::Entry* odds,
                                                             const HeroAsset* specificHero);
  // The eligible pool: no artifact twice, in the order the members were added.
  std::vector<std::shared_ptr<ArtifactAsset>> CreatePickPool(const Squad& squad, Province province,
                                                             Artifact::Rarity rarity, bool abilityOnly,
                                                             const RollTableAsset::Entry* odds,
                                                             const HeroAsset* specificHero) const;
  std::vector<Artifact::Rarity> CreateRarityPool(Artifact::Rarity rarity, const RollTableAsset::Entry* odds) const;
  int MaxNumberOfThisCard(const Squad* squad, CardAsset& card, const HeroAsset* specificHero) const;
  std::vector<std::shared_ptr<ArtifactAsset>> PickForHero(HeroAsset& hero, Artifact::Rarity rarity,
                                                          const RollTableAsset::Entry* odds, int pickCount,
                                                          bool includeNeutrals);

 private:
  ArtifactCollection();
  std::vector<const Entry*> Selection(Source source) const;

  std::vector<Entry*> _all;
  std::deque<Entry> _own;  // entries made by Add; the others are the province assets' own
  std::vector<std::shared_ptr<ProvinceUnlocksAsset>> _provinces;
  std::set<std::string> _usedArtifacts;
};
