#pragma once
// The card of one consumable: its picture, name, text, rarity and the charges it has per battle,
// with its shop price. It shows in the backpack's consumables tab, in reward rows and picks, in
// the town's alchemist and in the item details. A right click in a run opens the run's item
// details on it (the shell's item details in the front end); so does a press held with the first
// touch or the middle button until the hold ring is full. Where its owner enables dragging, the
// card can be carried, off the map's battles only, onto the backpack's quick slots ("Potions"),
// which equips its item.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_data.h"

class GauntletItem;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UIGauntletConsumableCard : public engine::Component,
                                 public engine::IPointerClickHandler,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler {
 public:
  // The same size as the game's ability card at scale 1.
  static constexpr engine::Vector2 SIZE{180, 252};
  static UIGauntletConsumableCard* Create(engine::Transform* parent, const std::string& name);
  // A reward's card: the consumable's card under parent at the scale, face up (no equip group, no
  // dragging); a copy of the consumable is raised as gained, which puts it into the run's
  // consumables. Null for no consumable or no parent.
  static UIGauntletConsumableCard* Grant(const std::shared_ptr<GauntletItem>& item, engine::Transform* parent,
                                         float scale);

  // Shows the item; upgraded changes nothing (a consumable has no upgraded form). The price is the
  // run's consumable price of its rarity, a fifth off under the charisma blessing.
  void Show(int itemType, const std::shared_ptr<GauntletItem>& item, bool upgraded, bool showSecondaryCard,
            bool showUnlockedLbl);
  // Hides the equip group, whatever on says (the backpack's tile equips instead).
  void ToggleEquipButton(bool on);
  // The equip group under the card, or above it when flip (nothing in the game flips it).
  void FlipEquipPosition(bool flip);
  void ToggleCardGlows(bool on);
  void BrightenCard();
  void DarkenCard();
  bool Darkened() const { return _darkened; }
  // The ring that marks a copy equipped on a quick slot.
  void ShowEquipped(bool on);
  void ShowCardPreview();
  // The shell's item details on the item (the front end's screens).
  void ShowCollectionCard();
  // The quick slots' drop area of the backpack carries this tag.
  static constexpr const char* POTIONS_DROP_TAG = "Potions";
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPressHold(engine::PointerEventData& e);
  void OnReleaseHold(engine::PointerEventData& e);
  void OnStartDrag(engine::PointerEventData& e);
  void OnPointerDown(engine::PointerEventData& e) override { OnPressHold(e); }
  void OnPointerUp(engine::PointerEventData& e) override { OnReleaseHold(e); }
  void OnBeginDrag(engine::PointerEventData& e) override { OnStartDrag(e); }
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  bool Dragging() const { return _dragging; }
  bool HoldingTouch() const { return _holdingTouch; }

  // Called on a left click (the backpack's tile equips through it).
  std::function<void()> OnSelected;
  std::shared_ptr<GauntletItem> Item;
  int ItemType = 0;
  int Cost = 0;
  bool DraggingEnabled = false, ShowPreview = true, IsBuyable = false, Sale = false;

  engine::Image *_consumableImg = nullptr, *_rarityImg = nullptr, *_rarityGlow = nullptr, *_border = nullptr,
                *_equippedRingImg = nullptr;
  engine::Text *_cardTitle = nullptr, *_cardBody = nullptr, *_chargesLbl = nullptr, *_upgradedLbl = nullptr,
               *_unlockedLbl = nullptr;
  engine::GameObject* _equipGroup = nullptr;
  // The equip group's two heights: under the card and above it.
  float _heroPortraitsNormalYPos = -227, _heroPortraitsFlippedYPos = 240;
  std::vector<engine::Image*> _darkenImagesGroup;
  std::vector<engine::Text*> _darkenTextGroup;

 protected:
  void OnDisable() override;

 private:
  engine::Routine HoldCO();
  bool _darkened = false;
  bool _holdingTouch = false, _dragging = false;
  engine::Ref<engine::GameObject> _oldParent, _tempGO;
  int _childIndex = 0;
  engine::Vector2 _dragStartAt;
  engine::RoutineHandle _holdCO;
};
