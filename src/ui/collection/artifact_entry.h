#pragma once
// The tile of an artifact, or of an ability card an artifact record carries: name, picture,
// rarity, province or unlock line, rules text, the classes it suits and, for an ability, its cost,
// school, range, delayed-cast marker and a minion's attack and health. A tile not owned is
// darkened; a tile that belongs to a hero's heirloom list says at which level it unlocks. The
// tile reloads itself in a new language. A click opens the artifact in the item-details panel.
//
// Dragged (when its list allows it) onto an heirloom slot ("Artifact1", or another artifact tile)
// of a hero's heirloom page (hero_cards.h), the tile's artifact becomes that hero's heirloom;
// dragged out of such a page onto nothing, the page's hero carries it no longer. Any other drop
// only puts the tile back.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/collection/roster_entries.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;

class UIArtifactEntry : public UIDraggableEntry {
 public:
  static constexpr engine::Vector2 SIZE{500, 104};
  static constexpr const char* DROP_TAG = "Artifact1";
  static UIArtifactEntry* Create(engine::Transform* parent);

  engine::Text *_artifactName = nullptr, *_description = nullptr, *_apLbl = nullptr, *_castTimeText = nullptr,
               *MinionAttackText = nullptr, *MinionHealthText = nullptr, *_lockedLbl = nullptr, *_provinceLbl = nullptr,
               *_offenseLbl = nullptr, *_defenseLbl = nullptr;
  engine::Image *_artifactBGImage = nullptr, *_artifactImage = nullptr, *_artifactRarityIcon = nullptr,
                *_schoolIcon = nullptr;
  // Melee, ranged, adjacent, support, self, minion: the card widget's range icons' order.
  std::array<engine::Image*, 6> _rangeImages{};
  // Assassin, mage, marksman, mercenary, support, tank.
  std::array<engine::Image*, 6> _classIcons{};
  engine::GameObject *_classIconHolder = nullptr, *_iconHolderLeft = nullptr, *_apHolder = nullptr,
                     *_apCostOrbBlue = nullptr, *_apCostOrbYellow = nullptr, *_apCostOrbOrange = nullptr,
                     *MinionAttackGroup = nullptr, *MinionHealthGroup = nullptr, *_lockedGO = nullptr;
  std::vector<engine::GameObject*> _darkenObjects;

  void Load(const std::shared_ptr<ArtifactAsset>& artifact, bool unlocked, const std::shared_ptr<HeroAsset>& hero,
            bool showProvinceLbl);
  void BrightenCard();
  void DarkenCard();
  // "X" in white for a card that pays per AP.
  void APCostX(const CardAsset& card);
  const std::shared_ptr<ArtifactAsset>& Artifact() const { return _artifactAsset; }
  bool Owned() const { return _owned; }
  bool Darkened() const { return _darkened; }

  void OnClick(engine::PointerEventData& e) override;

 protected:
  void Start() override;
  void OnDestroy() override;
  std::string DragName() const override;
  float DragScale() const override { return 0; }
  void Dropped(engine::PointerEventData& e) override;

 private:
  void Tint(const engine::Color& c);
  void LoadCard(const CardAsset& card);
  // The stone purchase of a hero's ability over the locked tile (owner: the card's hero).
  void LoadBuyButton(const std::shared_ptr<HeroAsset>& owner);
  std::shared_ptr<ArtifactAsset> _artifactAsset;
  std::shared_ptr<HeroAsset> _hero;
  bool _owned = false, _showProvinceLbl = false, _darkened = false;
  int _languageListener = 0;
};
