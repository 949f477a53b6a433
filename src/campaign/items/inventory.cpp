/*
 * Keeps three lists of shared item copies (owned, new and equipped) in step with each other and
 * with the quick-slot, backpack and menu-bar screens. Purchases and random gifts arrive as fresh
 * clones through Add, which records them and then tries to equip them. Equip and TakeOffMenu pair
 * each change of the equipped list with its quick slot. The changing methods end in RefreshViews,
 * and the screens are looked up at each use because a scene may have none.
 */
#include "campaign/items/inventory.h"

#include <algorithm>

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/random.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;

namespace {

// Removes one entry at most. That is enough because the methods that fill the lists check Holds or
// IsEquipped first, so no copy stands twice in one list.
template <class L>
void Erase(L& list, const GauntletItem* item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.get() == item; });
  if (it != list.end()) list.erase(it);
}

template <class L>
bool Holds(const L& list, const GauntletItem* item) {
  return std::any_of(list.begin(), list.end(), [&](const auto& i) { return i.get() == item; });
}

}  // namespace

UIGauntletInventory* UIGauntletInventory::Create(Transform* parent, Transform* itemHolder) {
  GameObject* go = GameObject::Create("InventoryConsumables", parent);
  auto* inventory = go->AddComponent<UIGauntletInventory>();
  inventory->_itemHolder = itemHolder ? itemHolder->gameObject() : nullptr;
  return inventory;
}

UIGauntletInventory* UIGauntletInventory::Of(const GameManager_Gauntlet* run) {
  GameObject* go = run ? run->Consumables() : nullptr;
  return go ? go->GetComponent<UIGauntletInventory>() : nullptr;
}

UIGauntletInventory* UIGauntletInventory::Current() { return Of(GameManager_Gauntlet::Instance); }

RunQuickSlots* UIGauntletInventory::QuickSlots() const { return RunQuickSlots::On(_itemHolder.get()); }

bool UIGauntletInventory::IsEquipped(const GauntletItem* item) const { return item && Holds(_equipped, item); }

bool UIGauntletInventory::IsNew(const GauntletItem* item) const { return item && Holds(_newBackpack, item); }

// Adding a copy that is already owned creates no second entry, though it does mark the copy as new
// again.
void UIGauntletInventory::Add(const Item& item, bool equip) {
  if (!item) return;
  if (!Holds(_newBackpack, item.get())) _newBackpack.push_back(item);
  if (!Holds(_backpackConsumables, item.get())) _backpackConsumables.push_back(item);
  RefreshViews();
  if (!equip) return;
  // The backpack's consumable tile equips it (a copy it already counts as in use is refused);
  // without a backpack screen the quick slot is made here.
  if (RunBackpackScreen* backpack = RunBackpackScreen::Current()) backpack->AssignPotion(item);
  else Equip(item);
}

// Does not touch the owned list, so the caller must pass a copy that is already owned. With three
// equipped under the default limit, a fourth is refused and nothing changes.
bool UIGauntletInventory::Equip(const Item& item) {
  if (!item || static_cast<int>(_equipped.size()) >= _totalPotionsInMenu) return false;
  if (IsEquipped(item.get())) return false;
  _equipped.push_back(item);
  if (RunQuickSlots* slots = QuickSlots()) slots->AddSlot(item);
  RefreshViews();
  return true;
}

bool UIGauntletInventory::TakeOffMenu(const GauntletItem* item) {
  auto it = std::find_if(_equipped.begin(), _equipped.end(), [&](const Item& i) { return i.get() == item; });
  if (!item || it == _equipped.end()) return false;
  _equipped.erase(it);
  if (RunQuickSlots* slots = QuickSlots()) slots->RemoveSlot(item);
  return true;
}

void UIGauntletInventory::Unequip(const Item& item) {
  // The copy stays owned, in its place, and counts as new again.
  if (!item) return;
  TakeOffMenu(item.get());
  if (Holds(_backpackConsumables, item.get()) && !Holds(_newBackpack, item.get())) _newBackpack.push_back(item);
  RefreshViews();
}

void UIGauntletInventory::Remove(const GauntletItem* item) {
  if (!item) return;
  // The slot goes first, while the owned list still keeps the item alive for the quick-slot
  // screen. The erasures after it only compare the address.
  TakeOffMenu(item);
  Erase(_backpackConsumables, item);
  Erase(_newBackpack, item);
  RefreshViews();
}

// Unlike Unequip, this does not mark the copy as new.
void UIGauntletInventory::RemoveSlot(const GauntletItem* item) {
  if (TakeOffMenu(item)) RefreshViews();
}

void UIGauntletInventory::RemoveRandom(int total) {
  for (int i = 0; i < total; ++i) {
    if (_equipped.empty()) return;
    // The shared pointer is copied so that the item outlives its removal from all three lists. The
    // list shrinks each round: a total of 5 with two equipped loses two and then stops.
    const Item lost = _equipped[static_cast<size_t>(Random::Range(0, static_cast<int>(_equipped.size())))];
    Remove(lost.get());
  }
}

UIGauntletInventory::Item UIGauntletInventory::AddRandom(int total) {
  if (total < 1) return nullptr;
  std::vector<Item> kinds = GauntletItem::ListAll();
  if (kinds.empty()) {
    GameLog::Error(std::string("No consumables under \"") + GauntletItem::FOLDER + "\"; none is added");
    return nullptr;
  }
  Item last;
  for (int i = 0; i < total; ++i) {
    // Each gift must be a clone, because copies are told apart by address. Adding the listed
    // object itself twice would leave one entry instead of two.
    last = kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))]->Clone();
    GameLog::Normal("Adding Random Potion - " + last->Localized_Name());
    Add(last, true);
  }
  return last;
}

void UIGauntletInventory::SetNewPotions(const std::vector<int>& consumableTypes) {
  _newBackpack.clear();
  // Each number marks the first owned copy of its type that is not yet marked. For types 4, 4 and
  // two owned copies of type 4, the first number takes one copy and the second the other; with one
  // copy, the second number finds nothing. The owned list must therefore be filled first.
  for (int type : consumableTypes)
    for (const Item& owned : _backpackConsumables)
      if (static_cast<int>(owned->ConsumableType) == type && !Holds(_newBackpack, owned.get())) {
        _newBackpack.push_back(owned);
        break;
      }
  RefreshViews();
}

void UIGauntletInventory::MarkAllSeen() {
  _newBackpack.clear();
  RefreshViews();
}

void UIGauntletInventory::MarkSeen(const std::string& itemName) {
  const size_t before = _newBackpack.size();
  _newBackpack.erase(
      std::remove_if(_newBackpack.begin(), _newBackpack.end(), [&](const Item& i) { return i && i->name == itemName; }),
      _newBackpack.end());
  if (_newBackpack.size() != before) RefreshViews();
}

// Gives one number per copy in list order, so two potions of one kind appear twice.
std::vector<int> UIGauntletInventory::PotionTypes(List list) const {
  std::vector<int> out;
  auto add = [&](const GauntletItem* item) {
    if (item) out.push_back(static_cast<int>(item->ConsumableType));
  };
  switch (list) {
    case List::Backpack:
      for (const Item& i : _backpackConsumables) add(i.get());
      break;
    case List::New:
      for (const Item& i : _newBackpack) add(i.get());
      break;
    case List::Equipped:
      for (const Item& i : _equipped) add(i.get());
      break;
  }
  return out;
}

void UIGauntletInventory::RefreshViews() {
  if (RunBackpackScreen* backpack = RunBackpackScreen::Current()) backpack->ConsumablesChanged();
  if (RunMenuBar* bar = RunMenuBar::Instance()) bar->UpdateBackpackBadge();
}

void UIGauntletInventory::Start() {
  _onItemPurchased.Keep(this, &UIGauntletInventory::OnItemPurchased);
  _onItemUsed.Keep(this, &UIGauntletInventory::OnItemUsed);
}

void UIGauntletInventory::OnDestroy() {
  _onItemPurchased.Drop();
  _onItemUsed.Drop();
  // The quick slots go with the inventory.
  if (RunQuickSlots* slots = QuickSlots())
    for (const Item& item : _equipped) slots->RemoveSlot(item.get());
  // Cleared only after the loop above, which walks this list itself; TakeOffMenu would erase from
  // it during the walk.
  _equipped.clear();
}

void UIGauntletInventory::OnItemPurchased(void*, EventGauntletItemPurchased& e) {
  // The squad gets its own clone of the purchased item, so buying the same item twice gives two
  // separate entries.
  if (e.Item) Add(e.Item->Clone(), true);
}
