#pragma once
// The item-details panel's pages for one card, artifact, consumable or rune. Each page is made
// hidden under its panel (Create) and refilled by every show; every show ends with the page
// active.
//
// The card page reads a card as the player needs it: its face drawn large by the card widget, and
// beside it the name, the type, the AP cost (an "X" for a card that pays per AP, the ultimate cost
// for an ultimate), the cast time (not for an instant or a channelled card), its range, its area,
// its text with the owner's values and the keyword tips. A card with an upgraded form switches
// between the two on the upgrade button; so does an artifact's ability card on the artifact page.

#include <array>
#include <memory>
#include <string>

#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class GauntletItem;
class Player;
class RuneAsset;
class TooltipVisual;
class UICard;
class UIGauntletConsumableCard;
// clang-format off
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// The upgrade toggle's label: what a press would show.
std::string UpgradeButtonText(bool showingPlus);

class UIItemDetailsCard : public engine::Component {
 public:
  static constexpr float CARD_SCALE = 1.75f;
  // Self, Melee, Ranged, Adjacent, Support, Minion: the range images in their order.
  enum RangeImage : int { RangeSelf = 0, RangeMelee, RangeRanged, RangeAdjacent, RangeSupport, RangeMinion, RANGE_IMAGES };
  // clang-format on

  static UIItemDetailsCard* Create(engine::Transform* parent);

  // Fills the page with the card, its texts computed for owner (none outside a battle), and shows it.
  void Show(const std::shared_ptr<CardAsset>& card, Player* owner);
  // An artifact on the card page: its name, text, type and tips; no cost or cast time.
  void ShowArtifact(const std::shared_ptr<ArtifactAsset>& artifact, Player* owner);
  void OnOverview_Clicked();
  void OnSkins_Clicked();
  void LoadCardSkins() {}
  // Between the regular and the upgraded form of the shown card.
  void OnUpgradeButton_Clicked();
  // "X" into the cost label (in white) when an effect class of the card pays per AP.
  void APCostX(const CardAsset& card);

  // The range image a range type lights, or -1 for none.
  static int RangeImageOf(int rangeType);

  // ---- what shows ----
  const std::shared_ptr<CardAsset>& ShownCard() const { return _card; }
  bool ShowingPlus() const { return _showingPlus; }
  int LitRangeImage() const;

  // ---- widgets (made by Create) ----
  engine::GameObject *_overview = nullptr, *_skins = nullptr;
  engine::Transform* _cardHolder = nullptr;
  engine::Text *_nameLlb = nullptr, *_descLbl = nullptr, *_cardTypeLbl = nullptr, *_apCostText = nullptr,
               *_castingTimeText = nullptr, *MinionAttackText = nullptr, *MinionHealthText = nullptr,
               *_skinDescLbl = nullptr, *_upgradeButtonLbl = nullptr;
  engine::GameObject *MinionAttackGroup = nullptr, *MinionHealthGroup = nullptr, *_apGroup = nullptr;
  engine::Image *_castTimeImage = nullptr, *_aoeIcon = nullptr;
  std::array<engine::Image*, RANGE_IMAGES> _rangeImages{};
  engine::Transform* _secondaryCardLocation = nullptr;
  engine::Button* _upgradeButton = nullptr;
  TooltipVisual* _tooltipVis = nullptr;

 private:
  void LoadFace(const std::shared_ptr<CardAsset>& card, const std::shared_ptr<ArtifactAsset>& artifact);
  void SetRange(int image);
  std::shared_ptr<CardAsset> _card, _regularCard;
  std::shared_ptr<ArtifactAsset> _artifact;
  engine::Ref<Player> _owner;
  engine::Ref<UICard> _face;
  bool _showingPlus = false;
};

class UIItemDetailsArtifact : public engine::Component {
 public:
  static constexpr float CARD_SCALE = 1.75f;
  static UIItemDetailsArtifact* Create(engine::Transform* parent);

  // A plain artifact card for an artifact without an active card or of Hero or Boon rarity, else
  // the artifact's ability card with its upgrade toggle.
  void Show(const std::shared_ptr<ArtifactAsset>& artifact, Player* owner);
  // The tips of the given card (the active card when none), then of the secondary active card; an
  // artifact without an active card and no card given shows its own tip.
  void UpdateToolTips(const std::shared_ptr<ArtifactAsset>& artifact, const std::shared_ptr<CardAsset>& card);
  void OnUpgradeButton_Clicked();

  // ---- what shows ----
  UICard* CardView() const;
  bool ShowingPlus() const { return _showingPlus; }

  engine::GameObject* _cardHolderGO = nullptr;
  engine::Text *_nameLbl = nullptr, *_descLbl = nullptr, *_upgradeButtonLbl = nullptr;
  engine::Button* _upgradeButton = nullptr;
  TooltipVisual* _tooltipVis = nullptr;

 private:
  std::shared_ptr<ArtifactAsset> _artifact;
  engine::Ref<Player> _owner;
  engine::Ref<UICard> _cardView;
  bool _showingPlus = false;
};

class UIItemDetailsConsumable : public engine::Component {
 public:
  static constexpr float CARD_SCALE = 1.5f;
  static constexpr const char* SHOW_SOUND = "event:/SFX/ui/map/ui_equip_ability";
  static UIItemDetailsConsumable* Create(engine::Transform* parent);

  void ShowConsumable(const std::shared_ptr<GauntletItem>& item, Player* owner);

  UIGauntletConsumableCard* CardView() const;
  const std::shared_ptr<GauntletItem>& Item() const { return _item; }

  engine::GameObject* _cardHolderGO = nullptr;
  engine::Text *_nameLbl = nullptr, *_descLbl = nullptr;
  TooltipVisual* _tooltipVis = nullptr;

 private:
  std::shared_ptr<GauntletItem> _item;
  engine::Ref<UIGauntletConsumableCard> _consumableCard;
  engine::Ref<Player> _owner;
};

class UIItemDetailsRune : public engine::Component {
 public:
  static UIItemDetailsRune* Create(engine::Transform* parent);

  // The rune's asset name, its stored description and its path's name, as authored.
  void Show(const std::shared_ptr<RuneAsset>& rune);
  const std::shared_ptr<RuneAsset>& Rune() const { return _rune; }

  engine::Text *_nameLbl = nullptr, *_descLbl = nullptr, *_pathLbl = nullptr;
  engine::Image* _runeImg = nullptr;

 private:
  std::shared_ptr<RuneAsset> _rune;
};
