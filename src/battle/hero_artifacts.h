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
// Artifacts are told apart by identity (the same asset object), as the catalogue hands them out.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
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

// What the artifacts ask of their hero and of the screens around it. The battle hero and the run
// screens install these; an unset link answers as for a hero outside a battle: no deck, combos,
// portrait or squad entry, health 0, and nothing to refresh. The hero's max health is the sheet's
// link (HeroStatusLinks::MaxHealth).
struct HeroArtifactsLinks {
  // The hero's sheet (its Effects). Unset: the HeroStatus on the artifacts' own object.
  static std::function<HeroStatus*(HeroVisual*)> Sheet;

  // The hero's deck: AddCard, RemoveCard and its UseUltimatePlus switch.
  static std::function<void(HeroVisual*, const std::shared_ptr<CardAsset>&)> AddCardToDeck;
  static std::function<void(HeroVisual*, const std::shared_ptr<CardAsset>&)> RemoveCardFromDeck;
  static std::function<void(HeroVisual*, bool on)> SetUseUltimatePlus;

  // Adds to one combo amount of the hero's combos: stat AnyComboAddAmount is Any_AddAmount, the
  // stats Arcana_AddAmount .. Void_AddAmount are the amounts of the same name.
  static std::function<void(HeroVisual*, Artifact::Stat amount, int delta)> AddComboAmount;
  // Adds to the hero's starting card draw (startAbilityCards) and to its RefreshAP.
  static std::function<void(HeroVisual*, int delta)> AddStartAbilityCards;
  static std::function<void(HeroVisual*, int delta)> AddRefreshAP;

  // The hero's current health, ChangeHealth (adds the amount), the redraw of its health bars and
  // health display, and the redraw of its resistance icons.
  static std::function<int(HeroVisual*)> Health;
  static std::function<void(HeroVisual*, int amount)> ChangeHealth;
  static std::function<void(HeroVisual*)> RefreshHealth;
  static std::function<void(HeroVisual*)> UpdateResistances;
  // The run menu bar's hero portraits: their refresh, and a boon shown on or removed from the
  // hero's portrait (nothing when the hero has no portrait).
  static std::function<void()> UpdateHeroMiniPortraits;
  static std::function<void(HeroVisual*, ArtifactAsset*)> AddBoonDisplay;
  static std::function<void(HeroVisual*, ArtifactAsset*)> RemoveBoonDisplay;

  // The hero's entry in the current squad: nullopt when the squad has no entry for the hero's
  // asset, else the entry's heirloom (null when it has none).
  static std::function<std::optional<std::shared_ptr<ArtifactAsset>>(HeroVisual*)> SquadHeirloom;
  // The hero's asset.
  static std::function<HeroAsset*(HeroVisual*)> HeroAssetOf;
};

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

  std::vector<std::shared_ptr<ArtifactAsset>> _activatedList;
  std::map<std::shared_ptr<ArtifactAsset>, std::unique_ptr<BaseArtifactScript>> _customArtifactScripts;
  // Scripts already deactivated, kept until the component goes: a script whose own handler ends
  // its artifact must not be freed while that handler runs.
  std::vector<std::unique_ptr<BaseArtifactScript>> _endedScripts;
  // Set while the component is being destroyed: the hero's sheet may already be gone then, and
  // there is nothing left on it to take back.
  bool _destroying = false;
};
