#pragma once
// The run's consumables: which copies the squad owns, which of them are new (not yet looked at in
// the backpack), and which are equipped on the menu bar as quick slots (at most three), from which
// they are dragged onto targets in battle. The quick slots are a screen of their own
// (RunQuickSlots, on the object _itemHolder names): the inventory keeps which copies are equipped
// and tells the screen, when the scene has one, which slot to add or take away. The run manager holds the one
// inventory as its Consumables object; the campaign save stores its three lists as consumable-type
// numbers, and a continued run adds the owned ones back unequipped, restores the new list and
// equips the equipped ones again through the backpack.
//
// Copies are compared as objects, not by kind: two potions of one kind are two entries, and
// removing one leaves the other. Every equipped copy is also owned.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class EventGauntletItemPurchased;
class EventGauntletItemUsed;
class GameManager_Gauntlet;
class GauntletItem;
class RunQuickSlots;

class UIGauntletInventory : public engine::Component {
 public:
  using Item = std::shared_ptr<GauntletItem>;

  // Makes the inventory on an object of its own under parent; itemHolder carries its quick slots.
  static UIGauntletInventory* Create(engine::Transform* parent, engine::Transform* itemHolder);
  // The run's inventory, or none.
  static UIGauntletInventory* Of(const GameManager_Gauntlet* run);
  static UIGauntletInventory* Current();

  int TotalConsumables() const { return static_cast<int>(_equipped.size()); }
  const std::vector<Item>& BackpackConsumables() const { return _backpackConsumables; }
  const std::vector<Item>& NewBackpackConsumables() const { return _newBackpack; }
  // The copies equipped as quick slots, in the order they were equipped.
  std::vector<Item> MenuConsumables() const { return _equipped; }
  bool IsEquipped(const GauntletItem* item) const;
  bool IsNew(const GauntletItem* item) const;

  // Owns the copy and marks it new; with equip, the backpack equips it when a quick slot is free.
  void Add(const Item& item, bool equip);
  // Equips the copy as a quick slot; false when all are taken or it is equipped already.
  bool Equip(const Item& item);
  // Takes the copy off the menu bar; it stays owned, in its place, and is marked new again.
  void Unequip(const Item& item);
  // The copy leaves the menu bar, the owned list and the new list.
  void Remove(const GauntletItem* item);
  // The copy's quick slot goes; the copy stays owned.
  void RemoveSlot(const GauntletItem* item);
  // Loses up to total equipped copies, each chosen at random.
  void RemoveRandom(int total);
  // Adds total random copies of the shipped kinds, equipped where a slot is free; the last one, or
  // none for total < 1.
  Item AddRandom(int total);
  // The new list as the save has it: copies of those kinds, matched to owned copies once each.
  void SetNewPotions(const std::vector<int>& consumableTypes);
  void MarkAllSeen();
  // Every new copy with that name is seen.
  void MarkSeen(const std::string& itemName);
  // The consumable-type numbers of a list, for the save.
  enum class List { Backpack, Equipped, New };
  std::vector<int> PotionTypes(List list) const;

  static constexpr int TOTAL_POTIONS_IN_MENU = 3;
  int _totalPotionsInMenu = TOTAL_POTIONS_IN_MENU;
  engine::Ref<engine::GameObject> _itemHolder;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnItemPurchased(void*, EventGauntletItemPurchased& e);
  void OnItemUsed(void*, EventGauntletItemUsed&) {}
  void RefreshViews();
  // The scene's quick slots, or null.
  RunQuickSlots* QuickSlots() const;
  // Takes the copy off the equipped list and its slot off the screen; whether it was equipped.
  bool TakeOffMenu(const GauntletItem* item);

  std::vector<Item> _backpackConsumables, _newBackpack;
  // The copies equipped, from Equip until they are taken off.
  std::vector<Item> _equipped;
  EventSubscription<EventGauntletItemPurchased> _onItemPurchased;
  EventSubscription<EventGauntletItemUsed> _onItemUsed;
};
