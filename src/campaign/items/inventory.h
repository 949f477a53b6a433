#pragma once
// The run's consumables: which copies the squad owns, which of them are new (not yet looked at in
// the backpack), and which are equipped on the menu bar as quick slots (at most three), from which
// they are dragged onto targets in battle (UIGauntletShopItem). The run manager holds the one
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

class EventGauntletItemPurchased;
class EventGauntletItemUsed;
class GameManager_Gauntlet;
class GauntletItem;
class UIGauntletShopItem;

class UIGauntletInventory : public engine::Component {
 public:
  using Item = std::shared_ptr<GauntletItem>;

  // Makes the inventory on an object of its own under parent; its quick slots go under itemHolder.
  static UIGauntletInventory* Create(engine::Transform* parent, engine::Transform* itemHolder);
  // The run's inventory, or none.
  static UIGauntletInventory* Of(const GameManager_Gauntlet* run);
  static UIGauntletInventory* Current();
  // The menu bar's column of quick slots, at the screen's right edge beside the party's hand.
  static engine::Transform* BuildQuickSlotHolder(engine::Transform* menuBar);

  int TotalConsumables() const { return static_cast<int>(_addedItems.size()); }
  const std::vector<Item>& BackpackConsumables() const { return _backpackConsumables; }
  const std::vector<Item>& NewBackpackConsumables() const { return _newBackpack; }
  // The quick slots on show, in the order they were equipped.
  std::vector<UIGauntletShopItem*> MenuConsumables() const;
  bool IsEquipped(const GauntletItem* item) const;
  bool IsNew(const GauntletItem* item) const;

  // Owns the copy and marks it new; with equip, the backpack equips it when a quick slot is free.
  void Add(const Item& item, bool equip);
  // A quick slot for the copy, or none when all are taken.
  UIGauntletShopItem* Equip(const Item& item);
  // Takes the copy off the menu bar; it stays owned, in its place, and is marked new again.
  void Unequip(const Item& item);
  // The copy leaves the menu bar, the owned list and the new list.
  void Remove(const GauntletItem* item);
  // The quick slot goes; its copy stays owned.
  void Remove(UIGauntletShopItem* widget);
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
  // The quick slots stand one under the other in the order they were equipped.
  void LayOutSlots();

  std::vector<Item> _backpackConsumables, _newBackpack;
  // The quick slots; a widget is here from Equip until it is removed.
  std::vector<engine::Ref<UIGauntletShopItem>> _addedItems;
  bool _subscribed = false;
};
