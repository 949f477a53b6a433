#pragma once
// The run's transmutation: one backpack card exchanged for a choice of cards a rarity higher. In
// its ability form the chosen ability card is replaced by the one the player picks out of up to
// three of its school (the hero that carried it carries the new one); in its artifact form the
// chosen artifact only sets the rarity of a pick of three artifacts and stays in the backpack.
//
// The list is the card picker: the eligible backpack cards (no ultimate, no boon), one chosen,
// Transmute. The exchange happens when the player takes a card in the pick panel that follows. A
// backpack with nothing to transmute closes the dialog as soon as it opens. One dialog serves the
// run (GameManager_Gauntlet::TransmuteAbility and TransmuteArtifact), its list made anew on every
// showing.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "foundation/assets/asset_enums.h"
#include "ui/rewards/card_picker.h"

class ArtifactAsset;
class HeroVisual;
class UIBattleWonPick;
namespace engine {
class Transform;
}

class UIAbilityTransmutation : public engine::Component {
 public:
  // Builds the hidden dialog under parent.
  static UIAbilityTransmutation* Create(engine::Transform* parent);

  // Opens the dialog over the backpack's artifacts (forArtifacts) or its ability cards.
  void Show(bool forArtifacts);
  // Transmute with the card chosen in the list (none changes nothing).
  void OnTransmute(const std::shared_ptr<ArtifactAsset>& chosen);

  // The rarity a card is exchanged for: grey to common, then one step up to legendary, and
  // legendary and what stands above it as they are.
  static Artifact::Rarity OneUp(Artifact::Rarity rarity);
  // What an ability card may become: the unlocked catalogue's abilities of its school (no minion),
  // with the cards of the hero carrying it at the hero's level, of the rarity, no boon, no
  // ultimate, never the card itself.
  static std::vector<std::shared_ptr<ArtifactAsset>> AbilityPool(const ArtifactAsset& old, HeroVisual* connectedHero,
                                                                 Artifact::Rarity rarity);
  // The local hero whose active artifacts hold the entry, or null.
  static HeroVisual* CarrierOf(const std::shared_ptr<ArtifactAsset>& entry);

  bool Shown() const;
  bool ForArtifacts() const { return _forArtifacts; }
  UICardPicker* List() const { return _list.get(); }

 private:
  UIBattleWonPick* Transmute_Ability(const std::shared_ptr<ArtifactAsset>& old, HeroVisual* connectedHero,
                                     Artifact::Rarity rarity);
  UIBattleWonPick* Transmute_Artifact(Artifact::Rarity rarity);

  engine::Ref<UICardPicker> _list;
  bool _forArtifacts = false;
};
