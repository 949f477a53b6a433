#pragma once
// The artifacts a battle hero has equipped and the effect each has while it is active.
//
// Activating an artifact puts its active card (unless that card is an ultimate) into the hero's
// deck, applies its passive bonus entries to the hero's sheet, combos, deck and hero values, and
// makes the behaviour object named by a Custom/Script entry. Deactivating undoes all three.
// Activation and deactivation are idempotent per artifact: a second activation of an active
// artifact changes nothing, and so does deactivating an inactive one.
//
// Every bonus entry is applied by its stat and boost type, through one table used with +1 to
// apply and -1 to take back, so the undo is the exact mirror of what was added (up to the
// sheet's clamps, which can make an add followed by the same subtract lossy). A combination the
// table does not support logs "Unsupported Type: " with the type's name and changes nothing.
//
// Undoing is guarded entry by entry: a step that fails is logged and the remaining steps still
// run, so one failing card removal or bonus reversal neither leaves the artifact listed as
// active nor leaves the bonuses after it applied. Activation is guarded the same way, so a
// failing entry does not stop the rest of the artifact from taking effect.
//
// The artifacts change their hero directly (its sheet, deck, combos, health and values); a boon's
// display on the hero's portrait, the portraits' refresh and the hero's heirloom in the run's
// squad are the run's, asked through BattleRunHooks.
//
// Artifacts are told apart by identity (the same asset object), as the catalogue hands them out.

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "foundation/assets/asset_enums.h"

class ArtifactAsset;
class ArtifactScriptRegistry;
class BaseArtifactScript;
class CardAsset;
class HeroAsset;
class HeroStatus;
class HeroVisual;

class HeroArtifacts : public engine::Component {
 public:
  HeroArtifacts();
  ~HeroArtifacts() override;

  // The hero; set by the hero when it is created.
  HeroVisual* Owner = nullptr;
  // The hero's artifacts, active or not.
  std::vector<std::shared_ptr<ArtifactAsset>> List;
  int TotalArcana = 0;
  // Where Custom/Script entries find their classes; the game's table unless set.
  const ArtifactScriptRegistry* Scripts = nullptr;

  // Adds the active card, applies the bonuses, makes the script, lists the artifact (in List
  // too when it is not there) and raises EventArtifactActivated. Nothing for an active artifact.
  void Activate(std::shared_ptr<ArtifactAsset> artifact);
  // Removes the active card (ultimates included), takes the bonuses back, deactivates and drops
  // the script, removes the artifact from both lists and raises EventArtifactDeactivated.
  // Nothing for an artifact that is not active. Both take the artifact by value, so a caller may
  // pass an element of List itself.
  void Deactivate(std::shared_ptr<ArtifactAsset> artifact);
  // Every artifact of List, in list order.
  void ActivateAll();
  // The hero's heirloom first, then every other active artifact in activation order.
  void DeactivateAll();
  // Empties List and the active list; bonuses and scripts are not touched (DeactivateAll first).
  void ClearActivatedList();
  // Every artifact of List whose tier is One.
  void ActiavetTierOne();
  bool IsActivated(const ArtifactAsset* artifact) const;

  // The active artifacts, in activation order.
  const std::vector<std::shared_ptr<ArtifactAsset>>& ActivatedList() const { return _activatedList; }
  // The live script of an active artifact, or null.
  BaseArtifactScript* ScriptOf(const ArtifactAsset* artifact) const;

 protected:
  void OnDestroy() override;

 private:
  // Applies (sign +1) or takes back (sign -1) the artifact's bonus entry at the index.
  void ApplyEntry(const std::shared_ptr<ArtifactAsset>& artifact, size_t index, int sign);
  void ApplyStat(const ArtifactAsset& artifact, size_t index, int sign);
  void ApplyHealth(const ArtifactAsset& artifact, size_t index, int sign);
  void CreateScript(const std::shared_ptr<ArtifactAsset>& artifact, const std::string& className);
  void EndScript(const std::shared_ptr<ArtifactAsset>& artifact);
  // The passive part of an activation (+1) or deactivation (-1), each step guarded.
  void ApplyPassives(const std::shared_ptr<ArtifactAsset>& artifact, int sign);
  HeroStatus& Sheet() const;

  // Activate with listed true skips the look-up in List (ActivateAll's artifacts come from it), so
  // activating a whole list stays linear.
  void Activate(std::shared_ptr<ArtifactAsset> artifact, bool listed);

  std::vector<std::shared_ptr<ArtifactAsset>> _activatedList;
  // The same artifacts, for IsActivated in constant time.
  std::unordered_set<const ArtifactAsset*> _activatedSet;
  std::map<std::shared_ptr<ArtifactAsset>, std::unique_ptr<BaseArtifactScript>> _customArtifactScripts;
  // Scripts already deactivated, kept until the component goes: a script whose own handler ends
  // its artifact must not be freed while that handler runs.
  std::vector<std::unique_ptr<BaseArtifactScript>> _endedScripts;
  // Set while the component is being destroyed: the hero's sheet may already be gone then, and
  // there is nothing left on it to take back.
  bool _destroying = false;
};
