#pragma once
// One line of an item list (a "slide"): an artifact, an ability or a consumable drawn as a row
// with its picture, its name, an ability's AP cost with its overload and ultimate marks, and a
// count of the copies stacked on it. The backpack's deck lists are made of slides, and so are the
// merchant's buy and sell carts: a slide carries what the merchant charges for its artifact
// (Cost) and what it pays for it (Price), both by the artifact's rarity.
//
// A right click shows the row's details; in the backpack a left click (or a tap that completed no
// hold) takes the row's item off its hero while the squad is on the map, and the row goes with
// it. Resting the pointer on an ability's row shows its card in the run's preview.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_data.h"

class ArtifactAsset;
class CardAsset;
class GauntletItem;
class HeroVisual;
class UIGauntletBackpack;
class UIGauntletMerchantPopup;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletSlide : public engine::Component,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  // The merchant's prices by rarity, Common 0 to Hero 5: what it charges, what it pays.
  static constexpr std::array<int, 6> MERCHANT_COST{50, 125, 250, 400, 400, 50};
  static constexpr std::array<int, 6> MERCHANT_PRICE{50, 100, 200, 400, 400, 50};
  // The row's size when none is given: a deck list's row.
  static constexpr engine::Vector2 SIZE{206, 28};

  // Builds an empty row of that size under parent.
  static UIGauntletSlide* Create(engine::Transform* parent, const std::string& name, engine::Vector2 size = SIZE);
  // The merchant's charge and pay for a rarity; none for the rarities it does not trade by
  // (None, Shard, Boon, Grey).
  static std::optional<int> MerchantCost(Artifact::Rarity rarity);
  static std::optional<int> MerchantPrice(Artifact::Rarity rarity);

  // The row of an artifact or ability: in a backpack list (backpack), or a merchant's cart
  // (isMerchant, merchant), for the hero whose list it is (or none).
  void Load(const std::shared_ptr<ArtifactAsset>& artifact, UIGauntletBackpack* backpack, bool isMerchant,
            UIGauntletMerchantPopup* merchant, HeroVisual* hero);
  // The row of a consumable; a merchant given makes it a merchant's row. Its Cost is the item's.
  void LoadItem(const std::shared_ptr<GauntletItem>& item, UIGauntletBackpack* backpack,
                UIGauntletMerchantPopup* merchant);
  // Stacks another copy on the row: the count shows how many.
  void Add(const std::shared_ptr<ArtifactAsset>& a);
  // A card whose effects pay per AP spent shows "X" as its AP cost.
  void APCostX(const CardAsset& card);
  // The backpack takes the row's artifact off its hero; the hover preview goes.
  void RemoveArtifact();
  // The backpack takes the row's consumable off its quick slot; the hover preview goes.
  void RemovePotion();
  // Rows are never locked.
  void LockSlide() {}

  void OnClick_ShowDetails(engine::PointerEventData& e);
  void OnPressHold(engine::PointerEventData& e);
  void OnReleaseHold(engine::PointerEventData& e);
  void OnHover(bool on);
  void OnPointerClick(engine::PointerEventData& e) override { OnClick_ShowDetails(e); }
  void OnPointerDown(engine::PointerEventData& e) override { OnPressHold(e); }
  void OnPointerUp(engine::PointerEventData& e) override { OnReleaseHold(e); }
  void OnPointerEnter(engine::PointerEventData&) override { OnHover(true); }
  void OnPointerExit(engine::PointerEventData&) override { OnHover(false); }

  // ---- state ----
  int Cost = 0;   // what the merchant charges for the row
  int Price = 0;  // what the merchant pays for it
  bool Sale = false;
  bool DraggingEnabled = false;
  // Kept when its content is taken off.
  bool DontDestroy = false;

  const std::shared_ptr<ArtifactAsset>& Artifact() const { return _artifact; }
  const std::shared_ptr<GauntletItem>& Item() const { return _item; }
  const std::vector<std::shared_ptr<ArtifactAsset>>& Abilities() const { return _abilities; }
  bool IsMerchant() const { return _isMerchant; }
  bool HoldingTouch() const { return _holdingTouch; }
  bool Highlighted() const;

  // ---- parts ----
  engine::Image *_artifactImg = nullptr, *_overloadAPImg = nullptr, *_ultAPImg = nullptr, *_rarityColor = nullptr,
                *_schoolIcon = nullptr, *_neutralCardFrame = nullptr, *_background = nullptr;
  engine::Text *_artifactName = nullptr, *_artifactCount = nullptr, *_apCost = nullptr, *_costText = nullptr;
  engine::GameObject *_apGroup = nullptr, *_highlightFrame = nullptr;

 private:
  // The details of the row for the local player: its ability card, its artifact or its consumable.
  void ShowDetails();
  // The row's picture, rarity colour and name; no count.
  void ShowItem(const std::string& picture, Artifact::Rarity rarity, const std::string& text,
                const std::string& assetName);
  engine::Routine HoldCO();

  std::shared_ptr<ArtifactAsset> _artifact;
  std::shared_ptr<GauntletItem> _item;
  std::vector<std::shared_ptr<ArtifactAsset>> _abilities;
  engine::Ref<UIGauntletBackpack> _backpack;
  engine::Ref<UIGauntletMerchantPopup> _merchant;
  engine::Ref<HeroVisual> _currentHero;
  bool _isMerchant = false;
  bool _holdingTouch = false;
  engine::RoutineHandle _holdCO;
};
