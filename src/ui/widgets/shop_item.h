#pragma once
// One consumable as a small widget: on the menu bar a quick slot of the inventory, which the
// player drags onto a hero, a minion or an empty minion slot during the party's turn to use the
// consumable there and spend one charge (the charges refill after every battle; at 0 the slot
// greys and cannot be dragged); in a shop list the same widget shows the consumable for sale with
// its price and text.

#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "foundation/events/event_subscription.h"

class EventGauntletBattleCompleted;
class GauntletItem;
class ICharacter;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UIGauntletShopItem : public engine::Component,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  static constexpr engine::Vector2 SIZE{64, 64};
  static constexpr float NAME_WIDTH = 132;
  static UIGauntletShopItem* Create(engine::Transform* parent, const std::string& name);

  // A quick slot (inventory) or a reward (award) hides the price; a quick slot hides the text too.
  void Load(const std::shared_ptr<GauntletItem>& item, bool inventory, bool award);
  void UpdateChargeLabel();
  const std::shared_ptr<GauntletItem>& Item() const { return _item; }
  bool InInventory() const { return _inInventory; }
  int RemainingCharges() const { return _remainingCharges; }
  void SetRemainingCharges(int value);
  bool DraggingEnabled = false;
  // Where the widget stands, and returns to after a drag.
  void SetHomePosition(engine::Vector2 at);

  // The first object under the screen point whose tag fits the item's targeting, or none.
  engine::GameObject* GetTarget(engine::Vector2 screenPosition) const;
  // Whether an object with this tag fits the item's side and its heroes-only or minions-only mark.
  bool Fits(const std::string& tag) const;
  // The end of a drag on what is under the pointer: uses the item there when it is a quick slot
  // with charges and the object fits; true when it was used.
  bool DropOn(engine::GameObject* target);
  // The party may act: its board takes input and it is the party's turn.
  static bool PartyMayAct();

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  engine::Text *_itemNameLbl = nullptr, *_itemCostLbl = nullptr, *_descLbl = nullptr, *_chargesLbl = nullptr;
  engine::Image* _itemImage = nullptr;
  engine::GameObject* _description = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBattleCompleted(void*, EventGauntletBattleCompleted&);
  void SnapBack();

  std::shared_ptr<GauntletItem> _item;
  bool _inInventory = false;
  int _remainingCharges = 0;
  bool _dragging = false;
  engine::Vector2 _homePosition{};
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};

// The menu bar's column of quick slots, at the screen's right edge beside the party's hand: one
// slot per copy the inventory equips, one under the other in the order they were equipped.
class UIGauntletQuickSlots : public engine::Component, public RunQuickSlots {
 public:
  // A slot and its name under it.
  static constexpr float SLOT_STEP = 104;

  // Builds the column under the menu bar.
  static UIGauntletQuickSlots* Build(engine::Transform* menuBar);
  // The live run's column (its inventory's item holder), or null.
  static UIGauntletQuickSlots* Current();

  void AddSlot(const std::shared_ptr<GauntletItem>& item) override;
  void RemoveSlot(const GauntletItem* item) override;
  // The slots on show, in order.
  std::vector<UIGauntletShopItem*> Slots() const;
  // The slot of the copy, or null.
  UIGauntletShopItem* SlotOf(const GauntletItem* item) const;

 private:
  void LayOut();

  std::vector<engine::Ref<UIGauntletShopItem>> _slots;
};
