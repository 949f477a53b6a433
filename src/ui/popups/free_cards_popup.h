#pragma once
// The free cards: the player chooses one hero of the squad and gets three of that hero's ability
// cards for nothing (the hero's own unlocked cards and the neutral ones of its schools, drawn at
// the odds of a chest of the rarity rolled when the popup first shows). The cards go into the
// backpack at once and lie face up on the popup; leaving sends them flying to the menu bar's
// backpack. A hero is chosen once; the leave button shows only after that.
//
// When the catalogue has fewer than three cards for the hero the popup shows those it has (none
// at all: an empty row) and the leave button still shows.

#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/roll_table.h"
#include "ui/popups/hero_choice_popup.h"

class ArtifactAsset;
class UIBattleWonFlip;
class UICard;
namespace Artifact {
enum class Rarity : int;
}

class UIGauntletFreeCardsPopup : public UIHeroChoicePopup {
 public:
  static constexpr int CARDS = 3;
  static constexpr float CHEST_SCALE = 1.2f;

  static UIGauntletFreeCardsPopup* Build(engine::Transform* parent, const std::string& name);

  GauntletNodeType NodeType = GauntletNodeType::FreeCards;
  // Where the cards are laid (the root under its holder).
  engine::GameObject *_listRoot = nullptr, *_listHolder = nullptr;

  void OnHeroChosen(UIGauntletHeroMini* h) override { OnClick_GainCards(h); }
  void OnClick_GainCards(UIGauntletHeroMini* h);
  // The three cards of the panel's hero: each laid face up on its card and put into the backpack.
  void AddFlip_Abilities_OnePerHero(UIGauntletHeroMini* h);
  // The card of an ability artifact under parent, at the popup's card scale; the two flags do not
  // change it.
  UICard* CreateArtifactGO(const std::shared_ptr<ArtifactAsset>& artifact, engine::Transform* parent, bool selectable,
                           bool showAllPortraits);
  // The cards fly to the backpack (one that cannot fly is logged and the others still go), then
  // the back sound and Close.
  void OnClose_Clicked() override;

  // What shows, for screens and tests.
  Artifact::Rarity ChestRarity() const { return _rarity; }
  const RollTableAsset::Entry* Odds() const { return _odds; }
  std::vector<UIBattleWonFlip*> Flips() const;
  // The chest odds of a rolled rarity: rare, epic and legendary their own, any other the common.
  static const RollTableAsset::Entry& OddsFor(Artifact::Rarity rarity);

 protected:
  void OnShown() override;

 private:
  bool _setUp = false;
  Artifact::Rarity _rarity{};
  const RollTableAsset::Entry* _odds = nullptr;
};
