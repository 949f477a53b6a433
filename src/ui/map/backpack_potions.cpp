// The backpack's consumables tab: one tile per consumable kind the squad owns, each with the count
// of its free copies; a click equips a free copy on a quick slot of the menu bar, or, when every
// copy is equipped, takes one off again. Equipping and unequipping happen only on the map.

#include <algorithm>

#include "battle/game_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/widgets/consumable_card.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"

using namespace engine;
using Potion = std::shared_ptr<GauntletItem>;

namespace {

bool OnMap() {
  GameManager* gm = GameManager::Instance;
  return !gm || gm->OnMap;
}

}  // namespace

// ---------------------------------------------------------------- a tile

UIBackpackPotionHolder* UIBackpackPotionHolder::Create(Transform* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, UIGauntletConsumableCard::SIZE);
  auto* tile = root->AddComponent<UIBackpackPotionHolder>();
  tile->_card = UIGauntletConsumableCard::Create(root->transform(), "Card");
  Image* chip = screen::Box(root->transform(), "Count", {0.5f, 0.5f},
                            {UIGauntletConsumableCard::SIZE.x / 2 - 18, UIGauntletConsumableCard::SIZE.y / 2 - 4}, {44, 30},
                            Color(0.05f, 0.06f, 0.09f, 0.92f));
  chip->raycastTarget = false;
  tile->_countLbl = screen::Label(chip->transform(), "CountLabel", 18, {0, 0}, {44, 30});
  Ref<UIBackpackPotionHolder> self = tile;
  tile->_card->OnSelected = [self] {
    if (self) self->OnClicked();
  };
  return tile;
}

UIGauntletConsumableCard* UIBackpackPotionHolder::Card() const { return _card.get(); }

void UIBackpackPotionHolder::Load(const Potion& item) {
  if (!item) return;
  if (UIGauntletConsumableCard* card = _card.get()) {
    card->Show(static_cast<int>(item->ConsumableType), item, false, false, false);
    card->DraggingEnabled = false;
    card->ToggleEquipButton(false);
  }
  Add(item);
}

void UIBackpackPotionHolder::Add(const Potion& item) {
  if (item && std::find(_list.begin(), _list.end(), item) == _list.end()) {
    _list.push_back(item);
    _unused.push_back(item);
    if (const UIGauntletInventory* inventory = UIGauntletInventory::Current(); inventory && inventory->IsNew(item.get()))
      IsNew = true;
  }
  UpdateStatus();
}

void UIBackpackPotionHolder::Remove(const Potion& item) {
  _list.erase(std::remove(_list.begin(), _list.end(), item), _list.end());
  _unused.erase(std::remove(_unused.begin(), _unused.end(), item), _unused.end());
  UpdateStatus();
}

bool UIBackpackPotionHolder::Use(const Potion& item) {
  auto it = std::find(_unused.begin(), _unused.end(), item);
  UIGauntletInventory* inventory = UIGauntletInventory::Current();
  if (it == _unused.end() || !inventory || !inventory->Equip(item)) return false;
  // The free copies follow the inventory's quick slots (the equip may already have redrawn this).
  UpdateStatus();
  return true;
}

void UIBackpackPotionHolder::Unuse(const Potion& item) {
  if (std::find(_list.begin(), _list.end(), item) == _list.end()) return;
  if (UIGauntletInventory* inventory = UIGauntletInventory::Current(); inventory && inventory->IsEquipped(item.get()))
    inventory->Unequip(item);
  if (std::find(_unused.begin(), _unused.end(), item) == _unused.end()) _unused.push_back(item);
  UpdateStatus();
}

void UIBackpackPotionHolder::UpdateStatus() {
  // A copy on a quick slot is in use, whoever equipped it.
  if (const UIGauntletInventory* inventory = UIGauntletInventory::Current()) {
    _unused.clear();
    for (const Potion& p : _list)
      if (!inventory->IsEquipped(p.get())) _unused.push_back(p);
  }
  Refresh();
}

void UIBackpackPotionHolder::Refresh() {
  if (_countLbl) _countLbl->SetText(std::to_string(_unused.size()) + "/" + std::to_string(_list.size()));
  if (UIGauntletConsumableCard* card = _card.get()) {
    if (_unused.empty()) card->DarkenCard();
    else card->BrightenCard();
    card->ShowEquipped(_unused.size() < _list.size());
  }
}

void UIBackpackPotionHolder::OnClicked() {
  if (!OnMap()) return;
  // Copies, not references: the lists change while the copy is equipped or taken off.
  if (!_unused.empty()) {
    const Potion free = _unused.front();
    if (UIGauntletBackpack* backpack = Backpack.get()) backpack->AssignPotion(free);
    return;
  }
  if (!_list.empty()) {
    const Potion last = _list.back();
    Unuse(last);
  }
  if (UIGauntletBackpack* backpack = Backpack.get()) backpack->LoadBackpackPotions();
}

// ---------------------------------------------------------------- the tab

UIBackpackPotionHolder* UIGauntletBackpack::PotionHolderFor(const Potion& potion) {
  if (!potion || !_tilesHolder) return nullptr;
  const int type = static_cast<int>(potion->ConsumableType);
  auto it = _potionHolders.find(type);
  UIBackpackPotionHolder* tile = it != _potionHolders.end() ? it->second.get() : nullptr;
  if (!tile) {
    tile = UIBackpackPotionHolder::Create(_tilesHolder->transform(), potion->name);
    tile->Backpack = this;
    tile->gameObject()->SetActive(false);
    _potionHolders[type] = tile;
    tile->Load(potion);
  } else {
    tile->Add(potion);
  }
  return tile;
}

bool UIGauntletBackpack::AssignPotion(const Potion& potion) {
  const UIGauntletInventory* inventory = UIGauntletInventory::Current();
  if (!potion || !inventory) return false;
  const auto& owned = inventory->BackpackConsumables();
  if (std::find(owned.begin(), owned.end(), potion) == owned.end()) {
    GameLog::Warning("Backpack: " + potion->name + " is not in the squad's consumables; it is not equipped");
    return false;
  }
  UIBackpackPotionHolder* tile = PotionHolderFor(potion);
  if (!tile || !tile->Use(potion)) return false;
  if (_tab == Tab::Consumables && Shown()) LoadBackpackPotions();
  return true;
}

void UIGauntletBackpack::RemovePotion(const Potion& potion, bool removeFromHolder) {
  UIGauntletInventory* inventory = UIGauntletInventory::Current();
  if (!potion || !inventory) return;
  if (removeFromHolder) {
    inventory->Remove(potion.get());
    if (auto it = _potionHolders.find(static_cast<int>(potion->ConsumableType)); it != _potionHolders.end() && it->second)
      it->second->Remove(potion);
  } else if (UIBackpackPotionHolder* tile = PotionHolderFor(potion)) {
    tile->Unuse(potion);
  }
  if (_tab == Tab::Consumables && Shown()) LoadBackpackPotions();
}

void UIGauntletBackpack::LoadBackpackPotions() {
  for (const auto& ref : _tileOrder)
    if (UIBackpackArtifactHolder* tile = ref.get()) tile->gameObject()->SetActive(false);
  const UIGauntletInventory* inventory = UIGauntletInventory::Current();
  // The tiles follow the inventory: a copy it no longer owns leaves its tile, an empty tile goes.
  const std::vector<Potion> owned = inventory ? inventory->BackpackConsumables() : std::vector<Potion>{};
  for (auto it = _potionHolders.begin(); it != _potionHolders.end();) {
    UIBackpackPotionHolder* tile = it->second.get();
    if (tile) {
      tile->gameObject()->SetActive(false);
      for (const Potion& copy : std::vector<Potion>(tile->Copies()))
        if (std::find(owned.begin(), owned.end(), copy) == owned.end()) tile->Remove(copy);
    }
    if (!tile || tile->Count() == 0) {
      if (tile) Destroy(tile->gameObject());
      it = _potionHolders.erase(it);
    } else {
      ++it;
    }
  }
  for (const Potion& p : owned) PotionHolderFor(p);
  _potionsShown.clear();
  std::vector<GameObject*> visible;
  for (auto& [type, ref] : _potionHolders)
    if (UIBackpackPotionHolder* tile = ref.get()) {
      tile->UpdateStatus();
      _potionsShown.emplace_back(tile);
      visible.push_back(tile->gameObject());
    }
  UpdateNewCount();
  if (GameManager_Gauntlet* run = Run())
    if (run->MenuBar())
      if (auto* bar = run->MenuBar()->GetComponent<UIGauntletMenuBar>()) bar->UpdateBackpackBadge();
  if (_tab == Tab::Consumables) ShowPage(visible);
}

std::vector<UIBackpackPotionHolder*> UIGauntletBackpack::VisiblePotionTiles() const {
  std::vector<UIBackpackPotionHolder*> out;
  for (const auto& ref : _potionsShown)
    if (UIBackpackPotionHolder* tile = ref.get(); tile && tile->gameObject()->activeSelf()) out.push_back(tile);
  return out;
}

UIBackpackPotionHolder* UIGauntletBackpack::PotionTileOf(int consumableType) const {
  auto it = _potionHolders.find(consumableType);
  return it != _potionHolders.end() ? it->second.get() : nullptr;
}
