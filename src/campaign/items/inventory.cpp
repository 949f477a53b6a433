#include "campaign/items/inventory.h"

#include <algorithm>

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/widgets/shop_item.h"

using namespace engine;

namespace {

template <class L>
void Erase(L& list, const GauntletItem* item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.get() == item; });
  if (it != list.end()) list.erase(it);
}

template <class L>
bool Holds(const L& list, const GauntletItem* item) {
  return std::any_of(list.begin(), list.end(), [&](const auto& i) { return i.get() == item; });
}

// A slot and its name under it.
constexpr float SLOT_STEP = 104;

}  // namespace

UIGauntletInventory* UIGauntletInventory::Create(Transform* parent, Transform* itemHolder) {
  GameObject* go = GameObject::Create("InventoryConsumables", parent);
  auto* inventory = go->AddComponent<UIGauntletInventory>();
  inventory->_itemHolder = itemHolder ? itemHolder->gameObject() : nullptr;
  return inventory;
}

Transform* UIGauntletInventory::BuildQuickSlotHolder(Transform* menuBar) {
  GameObject* holder = GameObject::Create("QuickSlots", menuBar);
  // Right of the party's hand, under the battle's discard zone (whose box ends 322 pixels above
  // the bottom): the first slot's icon starts 8 pixels below it, so a card dropped on the zone
  // meets the zone, and the last slot's name still ends above the screen's bottom edge.
  screen::Place(holder, {1, 0.5f}, {-(UIGauntletShopItem::NAME_WIDTH / 2 + 6), -182},
                {UIGauntletShopItem::SIZE.x, SLOT_STEP * TOTAL_POTIONS_IN_MENU});
  return holder->transform();
}

UIGauntletInventory* UIGauntletInventory::Of(const GameManager_Gauntlet* run) {
  GameObject* go = run ? run->Consumables() : nullptr;
  return go ? go->GetComponent<UIGauntletInventory>() : nullptr;
}

UIGauntletInventory* UIGauntletInventory::Current() { return Of(GameManager_Gauntlet::Instance); }

std::vector<UIGauntletShopItem*> UIGauntletInventory::MenuConsumables() const {
  std::vector<UIGauntletShopItem*> out;
  for (const auto& w : _addedItems)
    if (w) out.push_back(w.get());
  return out;
}

bool UIGauntletInventory::IsEquipped(const GauntletItem* item) const {
  return item && std::any_of(_addedItems.begin(), _addedItems.end(),
                             [&](const auto& w) { return w && w->Item().get() == item; });
}

bool UIGauntletInventory::IsNew(const GauntletItem* item) const { return item && Holds(_newBackpack, item); }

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

UIGauntletShopItem* UIGauntletInventory::Equip(const Item& item) {
  _addedItems.erase(std::remove_if(_addedItems.begin(), _addedItems.end(), [](const auto& w) { return !w; }),
                    _addedItems.end());
  if (!item || static_cast<int>(_addedItems.size()) >= _totalPotionsInMenu) return nullptr;
  if (IsEquipped(item.get())) return nullptr;
  GameObject* holder = _itemHolder.get();
  UIGauntletShopItem* widget =
      UIGauntletShopItem::Create(holder ? holder->transform() : transform(), "QuickSlot_" + item->name);
  widget->Load(item, true, false);
  _addedItems.emplace_back(widget);
  LayOutSlots();
  RefreshViews();
  return widget;
}

void UIGauntletInventory::Unequip(const Item& item) {
  // The copy stays owned, in its place, and counts as new again.
  if (!item) return;
  auto it = std::find_if(_addedItems.begin(), _addedItems.end(), [&](const auto& w) { return w && w->Item() == item; });
  if (it != _addedItems.end()) Remove(it->get());
  if (Holds(_backpackConsumables, item.get()) && !Holds(_newBackpack, item.get())) _newBackpack.push_back(item);
  RefreshViews();
}

void UIGauntletInventory::Remove(const GauntletItem* item) {
  if (!item) return;
  auto it = std::find_if(_addedItems.begin(), _addedItems.end(), [&](const auto& w) { return w && w->Item().get() == item; });
  if (it != _addedItems.end()) {
    UIGauntletShopItem* widget = it->get();
    _addedItems.erase(it);
    widget->transform()->SetParent(nullptr);
    Destroy(widget->gameObject());
    LayOutSlots();
  }
  Erase(_backpackConsumables, item);
  Erase(_newBackpack, item);
  RefreshViews();
}

void UIGauntletInventory::Remove(UIGauntletShopItem* widget) {
  if (!widget) return;
  auto it = std::find_if(_addedItems.begin(), _addedItems.end(), [&](const auto& w) { return w.get() == widget; });
  if (it == _addedItems.end()) return;
  _addedItems.erase(it);
  widget->transform()->SetParent(nullptr);
  Destroy(widget->gameObject());
  LayOutSlots();
  RefreshViews();
}

void UIGauntletInventory::LayOutSlots() {
  float y = SLOT_STEP * (TOTAL_POTIONS_IN_MENU - 1) / 2;
  for (const auto& w : _addedItems)
    if (w) {
      w->SetHomePosition({0, y});
      y -= SLOT_STEP;
    }
}

void UIGauntletInventory::RemoveRandom(int total) {
  for (int i = 0; i < total; ++i) {
    std::vector<UIGauntletShopItem*> slots = MenuConsumables();
    if (slots.empty()) return;
    UIGauntletShopItem* lost = slots[static_cast<size_t>(Random::Range(0, static_cast<int>(slots.size())))];
    Remove(lost->Item().get());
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
    last = kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))]->Clone();
    GameLog::Normal("Adding Random Potion - " + last->Localized_Name());
    Add(last, true);
  }
  return last;
}

void UIGauntletInventory::SetNewPotions(const std::vector<int>& consumableTypes) {
  _newBackpack.clear();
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
  _newBackpack.erase(std::remove_if(_newBackpack.begin(), _newBackpack.end(),
                                    [&](const Item& i) { return i && i->name == itemName; }),
                     _newBackpack.end());
  if (_newBackpack.size() != before) RefreshViews();
}

std::vector<int> UIGauntletInventory::PotionTypes(List list) const {
  std::vector<int> out;
  auto add = [&](const GauntletItem* item) {
    if (item) out.push_back(static_cast<int>(item->ConsumableType));
  };
  switch (list) {
    case List::Backpack: for (const Item& i : _backpackConsumables) add(i.get()); break;
    case List::New: for (const Item& i : _newBackpack) add(i.get()); break;
    case List::Equipped:
      for (const auto& w : _addedItems)
        if (w) add(w->Item().get());
      break;
  }
  return out;
}

void UIGauntletInventory::RefreshViews() {
  if (RunBackpackScreen* backpack = RunBackpackScreen::Current()) backpack->ConsumablesChanged();
  if (RunMenuBar* bar = RunMenuBar::Instance()) bar->UpdateBackpackBadge();
}

void UIGauntletInventory::Start() {
  if (_subscribed) return;
  EventGauntletItemPurchased::Subcribe(this, &UIGauntletInventory::OnItemPurchased);
  EventGauntletItemUsed::Subcribe(this, &UIGauntletInventory::OnItemUsed);
  _subscribed = true;
}

void UIGauntletInventory::OnDestroy() {
  if (_subscribed) {
    EventGauntletItemPurchased::Unsubcribe(this, &UIGauntletInventory::OnItemPurchased);
    EventGauntletItemUsed::Unsubcribe(this, &UIGauntletInventory::OnItemUsed);
    _subscribed = false;
  }
  for (auto& w : _addedItems)
    if (w) Destroy(w->gameObject());
  _addedItems.clear();
}

void UIGauntletInventory::OnItemPurchased(void*, EventGauntletItemPurchased& e) {
  if (e.Item) Add(e.Item->Clone(), true);
}
