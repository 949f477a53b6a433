// The backpack's consumables tab: one tile per consumable kind the squad owns, each with the count
// of its free copies; a click equips a free copy on a quick slot of the menu bar, or, when every
// copy is equipped, takes one off again. Equipping and unequipping happen only on the map.

#include <algorithm>

#include "battle/game_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/hold_ring.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/shop_item.h"

using namespace engine;
using Potion = std::shared_ptr<GauntletItem>;

namespace {

// With no game manager running this counts as the map, so code that asks only here is not blocked;
// OnPointerClick also tests for the manager itself.
bool OnMap() {
  GameManager* gm = GameManager::Instance;
  return !gm || gm->OnMap;
}

}  // namespace

// ---------------------------------------------------------------- a tile

UIBackpackPotionHolder* UIBackpackPotionHolder::Create(Transform* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, UIGauntletConsumableCard::SIZE);
  // The tile takes the pointer through this transparent face; its card only shows.
  root->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  // The tile comes back empty: no copies, no Backpack. PotionHolderFor sets its Backpack and then
  // calls Load with the first copy.
  auto* tile = root->AddComponent<UIBackpackPotionHolder>();
  tile->_card = UIGauntletConsumableCard::Create(root->transform(), "Card");
  if (auto* face = tile->_card->GetComponent<Image>()) face->raycastTarget = false;
  Image* chip = screen::Box(root->transform(), "Count", {0.5f, 0.5f},
                            {UIGauntletConsumableCard::SIZE.x / 2 - 18, UIGauntletConsumableCard::SIZE.y / 2 - 4},
                            {44, 30}, Color(0.05f, 0.06f, 0.09f, 0.92f));
  chip->raycastTarget = false;
  tile->_countLbl = screen::Label(chip->transform(), "CountLabel", 18, {0, 0}, {44, 30});
  return tile;
}

UIGauntletConsumableCard* UIBackpackPotionHolder::Card() const { return _card.get(); }

// The first copy decides what the card shows, as every copy in a tile has the same ConsumableType.
// Later copies go through Add alone and leave the picture as it is.
void UIBackpackPotionHolder::Load(const Potion& item) {
  if (!item) return;
  if (UIGauntletConsumableCard* card = _card.get()) {
    card->Show(static_cast<int>(item->ConsumableType), item, false, false, false);
    // The tile handles dragging and clicks for the whole kind, so the card's own drag and equip
    // button are switched off.
    card->DraggingEnabled = false;
    card->ToggleEquipButton(false);
  }
  Add(item);
}

// Copies are told apart by pointer, not by kind: two potions of one type count as two, while
// adding the same copy again changes nothing. LoadBackpackPotions relies on this, because it
// passes every owned copy through here on each redraw.
void UIBackpackPotionHolder::Add(const Potion& item) {
  if (item && std::find(_list.begin(), _list.end(), item) == _list.end()) {
    _list.push_back(item);
    _unused.push_back(item);
    if (const UIGauntletInventory* inventory = UIGauntletInventory::Current();
        inventory && inventory->IsNew(item.get()))
      IsNew = true;
  }
  UpdateStatus();
}

// The copy must leave both lists. With an inventory UpdateStatus rebuilds _unused from _list
// anyway, but without one _unused stays as it is left here.
void UIBackpackPotionHolder::Remove(const Potion& item) {
  _list.erase(std::remove(_list.begin(), _list.end(), item), _list.end());
  _unused.erase(std::remove(_unused.begin(), _unused.end(), item), _unused.end());
  UpdateStatus();
}

// Returns true only when the inventory accepted the equip; a copy not among the free ones, a
// missing inventory or a refused Equip all give false.
bool UIBackpackPotionHolder::Use(const Potion& item) {
  auto it = std::find(_unused.begin(), _unused.end(), item);
  UIGauntletInventory* inventory = UIGauntletInventory::Current();
  // The iterator is tested before Equip and not touched afterwards, since a redraw during the
  // equip rebuilds _unused and would invalidate it.
  if (it == _unused.end() || !inventory || !inventory->Equip(item)) return false;
  // The free copies follow the inventory's quick slots (the equip may already have redrawn this).
  UpdateStatus();
  return true;
}

// A copy this tile does not hold is ignored. One that is held but not equipped skips the Unequip
// and simply ends up among the free copies.
void UIBackpackPotionHolder::Unuse(const Potion& item) {
  if (std::find(_list.begin(), _list.end(), item) == _list.end()) return;
  if (UIGauntletInventory* inventory = UIGauntletInventory::Current(); inventory && inventory->IsEquipped(item.get()))
    inventory->Unequip(item);
  // The search comes after Unequip because a redraw set off by it may have put the copy back
  // already, and a second entry would make the count too high.
  if (std::find(_unused.begin(), _unused.end(), item) == _unused.end()) _unused.push_back(item);
  UpdateStatus();
}

// Derives the free copies from the inventory, keeping the order of _list. With copies A, B and C
// and B equipped, _unused becomes A, C, and a click or a drop then takes A. Without an inventory
// the free list stays as Add, Remove and Unuse left it.
void UIBackpackPotionHolder::UpdateStatus() {
  // A copy on a quick slot is in use, whoever equipped it.
  if (const UIGauntletInventory* inventory = UIGauntletInventory::Current()) {
    _unused.clear();
    for (const Potion& p : _list)
      if (!inventory->IsEquipped(p.get())) _unused.push_back(p);
  }
  _draggingEnabled = !_unused.empty();
  Refresh();
}

// The label reads free/owned. Three copies with one equipped give "2/3", a bright card and the
// equipped mark; with all three equipped it is "0/3" and the card goes dark.
void UIBackpackPotionHolder::Refresh() {
  if (_countLbl) _countLbl->SetText(std::to_string(_unused.size()) + "/" + std::to_string(_list.size()));
  if (UIGauntletConsumableCard* card = _card.get()) {
    if (_unused.empty()) card->DarkenCard();
    else card->BrightenCard();
    card->ShowEquipped(_unused.size() < _list.size());
  }
}

// One click moves one copy. If A, B and C are all equipped, a click takes off C and the label goes
// from "0/3" to "1/3"; the next click finds C free and equips it again.
void UIBackpackPotionHolder::OnClicked() {
  if (!OnMap()) return;
  // Copies, not references: the lists change while the copy is equipped or taken off.
  if (!_unused.empty()) {
    const Potion free = _unused.front();
    if (UIGauntletBackpack* backpack = Backpack.get()) backpack->AssignPotion(free);
    // AssignPotion redraws the tab itself after a successful equip, so this path skips the reload
    // below.
    return;
  }
  if (!_list.empty()) {
    const Potion last = _list.back();
    Unuse(last);
  }
  if (UIGauntletBackpack* backpack = Backpack.get()) backpack->LoadBackpackPotions();
}

void UIBackpackPotionHolder::ShowDetails() {
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  const Potion item = Item();
  if (!details || !item) return;
  GameManager* gm = GameManager::Instance;
  details->ShowConsumable(item, gm ? gm->LocalPlayer() : nullptr);
}

// The flag is cleared before the inventory is told, so repeated hovers and clicks report the item
// once until Add finds a new copy again. The inventory is given the item's name, not the single
// copy.
void UIBackpackPotionHolder::MarkAsSeen() {
  const bool was = IsNew;
  IsNew = false;
  if (!was) return;
  if (UIGauntletInventory* inventory = UIGauntletInventory::Current(); inventory && Item())
    inventory->MarkSeen(Item()->name);
}

void UIBackpackPotionHolder::OnPointerClick(PointerEventData& e) {
  if (!GameManager::Instance || !OnMap()) return;
  // The release that ends a drag must not also equip or take off a copy.
  if (e.dragging) return;
  if (e.pointerId == -2) {
    ShowDetails();
  } else if (hold_ring::HoldPointer(e.pointerId)) {
    // A press held until the ring filled opened the details already.
    TouchHoldRingVisual* ring = hold_ring::Run();
    if (!(ring && ring->HoldReady())) OnClicked();
  } else if (e.pointerId == -1) {
    OnClicked();
  }
  MarkAsSeen();
}

void UIBackpackPotionHolder::OnPointerDown(PointerEventData& e) {
  // The first touch holds (the middle button clicks).
  if (e.pointerId != 0) return;
  // The ring stands on a screen canvas, whose world is the screen's pixels.
  if (TouchHoldRingVisual* ring = hold_ring::Run()) ring->StartRing({e.position.x, e.position.y, 0});
  // A coroutine left from an earlier press is stopped first, so that one press never has two loops
  // polling the ring.
  _holdCO.Stop();
  _holdCO = StartCoroutine(HoldCO());
}

// Checks the ring once a frame until it is full or the press ends. Clearing _holdingTouch after
// opening the details ends the loop, so one press opens them once.
Routine UIBackpackPotionHolder::HoldCO() {
  _holdingTouch = true;
  while (_holdingTouch) {
    co_await EndOfFrame{};
    // The press may have ended during the wait, so the flag is read again before the ring is
    // trusted.
    if (!_holdingTouch) break;
    if (TouchHoldRingVisual* ring = hold_ring::Run(); ring && ring->HoldReady()) {
      ShowDetails();
      _holdingTouch = false;
      ring->StopRing();
    }
  }
}

void UIBackpackPotionHolder::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != 0) return;
  if (TouchHoldRingVisual* ring = hold_ring::Run()) ring->StopRing();
  _holdingTouch = false;
  _holdCO.Stop();
}

void UIBackpackPotionHolder::OnPointerEnter(PointerEventData&) { MarkAsSeen(); }

void UIBackpackPotionHolder::OnDisable() {
  // A tile switched off in mid-press, as a redraw of the tab does, must not open its details
  // afterwards.
  _holdingTouch = false;
  if (_dragging) {
    _dragging = false;
    if (_tempGO) Destroy(_tempGO.get());
    _tempGO = nullptr;
  }
}

// A drag starts only on the map, with a free copy to give, and for pointer -1 or 0; a second
// pointer cannot start another while one is under way.
void UIBackpackPotionHolder::OnBeginDrag(PointerEventData& e) {
  if (!OnMap() || !_draggingEnabled || _dragging) return;
  if (e.pointerId != -1 && e.pointerId != 0) return;
  Transform* parent = transform()->parent();
  // While dragged, the face lets the pointer through to what lies beneath the tile. OnEndDrag
  // turns it back on.
  if (auto* face = GetComponent<Image>()) face->raycastTarget = false;
  _oldParent = parent ? parent->gameObject() : nullptr;
  // The place and position are read before the tile changes parent, because the placeholder and
  // OnEndDrag both need the old values.
  _childIndex = transform()->GetSiblingIndex();
  _dragStartAt = RectTransform::Of(gameObject())->anchoredPosition();
  // One level up, the tile is no longer arranged with its siblings and can follow the pointer.
  if (parent && parent->parent()) transform()->SetParent(parent->parent(), true);
  // A placeholder keeps the tile's place among the others, as wide and high as the tile is wide.
  if (parent) {
    GameObject* temp = GameObject::Create("temp " + (Item() ? Item()->name : std::string()), parent);
    temp->transform()->SetSiblingIndex(_childIndex);
    auto* layout = temp->AddComponent<LayoutElement>();
    const float w = LayoutUtility::GetPreferredWidth(RectTransform::Of(gameObject()));
    layout->SetPreferredWidth(w);
    layout->SetMinWidth(w);
    layout->SetPreferredHeight(w);
    layout->SetMinHeight(w);
    _tempGO = temp;
  }
  _dragging = true;
}

void UIBackpackPotionHolder::OnDrag(PointerEventData& e) {
  if (!_dragging || !OnMap()) return;
  // A screen canvas's world is the screen's pixels: the tile follows the pointer.
  const Vector3 at = transform()->position();
  transform()->SetPosition({e.position.x, e.position.y, at.z});
}

void UIBackpackPotionHolder::OnEndDrag(PointerEventData& e) {
  if (!_dragging) return;
  _dragging = false;
  if (_tempGO) Destroy(_tempGO.get());
  _tempGO = nullptr;
  // The tile goes back to its old parent, place and position whatever it was dropped on; only the
  // equip depends on the target.
  if (GameObject* parent = _oldParent.get()) {
    transform()->SetParent(parent->transform(), false);
    transform()->SetSiblingIndex(_childIndex);
    RectTransform::Of(gameObject())->SetAnchoredPosition(_dragStartAt);
  }
  if (auto* face = GetComponent<Image>()) face->raycastTarget = true;
  if (_unused.empty()) return;
  // Dropped on the backpack's quick slots, the first free copy is equipped there.
  if (EventSystem* events = EventSystem::current())
    for (const RaycastResult& hit : events->RaycastAll(e.position))
      if (GameObject* go = hit.gameObject.get(); go && go->CompareTag(UIGauntletConsumableCard::POTIONS_DROP_TAG))
        if (auto* backpack = go->GetComponentInParent<UIGauntletBackpack>()) {
          // Held by value, because AssignPotion changes _unused while the potion is still in use.
          const Potion free = _unused.front();
          backpack->AssignPotion(free);
          // The ray can hit several tagged objects of the slots at once; stopping at the first
          // makes one drop equip at most one copy.
          break;
        }
}

// ---------------------------------------------------------------- the tab

UIBackpackPotionHolder* UIGauntletBackpack::PotionHolderFor(const Potion& potion) {
  // Finds the tile for the potion's kind or makes it, and in both cases records the copy in it.
  // The key is ConsumableType, so owning two potions of one type and one of another gives two
  // tiles. An entry whose tile no longer exists is replaced by a new one.
  if (!potion || !_tilesHolder) return nullptr;
  const int type = static_cast<int>(potion->ConsumableType);
  auto it = _potionHolders.find(type);
  UIBackpackPotionHolder* tile = it != _potionHolders.end() ? it->second.get() : nullptr;
  if (!tile) {
    tile = UIBackpackPotionHolder::Create(_tilesHolder->transform(), potion->name);
    tile->Backpack = this;
    // A new tile stays hidden until LoadBackpackPotions has gathered the visible ones and passed
    // them to ShowPage.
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
  // Ownership is checked before PotionHolderFor, which would otherwise add a copy the squad does
  // not own to a tile and its count.
  if (std::find(owned.begin(), owned.end(), potion) == owned.end()) {
    GameLog::Warning("Backpack: " + potion->name + " is not in the squad's consumables; it is not equipped");
    return false;
  }
  UIBackpackPotionHolder* tile = PotionHolderFor(potion);
  if (!tile || !tile->Use(potion)) return false;
  if (_tab == Tab::Consumables && Shown()) LoadBackpackPotions();
  return true;
}

// The count of new items is refreshed on any tab. The tiles can wait while hidden, since
// LoadBackpackPotions brings them in line with the inventory whenever it runs.
void UIGauntletBackpack::ConsumablesChanged() {
  UpdateNewCount();
  if (_tab == Tab::Consumables && Shown()) LoadBackpackPotions();
}

// With removeFromHolder the copy leaves the inventory and its tile for good; without it the copy
// is only taken off its quick slot and stays owned. A tile emptied here is destroyed by the next
// LoadBackpackPotions.
void UIGauntletBackpack::RemovePotion(const Potion& potion, bool removeFromHolder) {
  UIGauntletInventory* inventory = UIGauntletInventory::Current();
  if (!potion || !inventory) return;
  if (removeFromHolder) {
    inventory->Remove(potion.get());
    if (auto it = _potionHolders.find(static_cast<int>(potion->ConsumableType));
        it != _potionHolders.end() && it->second)
      it->second->Remove(potion);
  } else if (UIBackpackPotionHolder* tile = PotionHolderFor(potion)) {
    tile->Unuse(potion);
  }
  if (_tab == Tab::Consumables && Shown()) LoadBackpackPotions();
}

// Redraws the tab in a fixed order: hide both kinds of tiles, drop copies no longer owned, add the
// new ones, then lay out the page. It can run after any change, as it starts from the inventory
// and not from what the tiles showed before.
void UIGauntletBackpack::LoadBackpackPotions() {
  for (const auto& ref : _tileOrder)
    if (UIBackpackArtifactHolder* tile = ref.get()) tile->gameObject()->SetActive(false);
  const UIGauntletInventory* inventory = UIGauntletInventory::Current();
  // The tiles follow the inventory: a copy it no longer owns leaves its tile, an empty tile goes.
  const std::vector<Potion> owned = inventory ? inventory->BackpackConsumables() : std::vector<Potion>{};
  // The loop header has no increment: erase returns the next entry, and stepping past an erased
  // one would be invalid. The inner loop walks a copy of the tile's list because Remove shortens
  // the original.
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
  // Called for its effect: missing tiles are made and new copies added, while copies already held
  // are not counted twice.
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
  UpdateQuickSlots();
  if (GameManager_Gauntlet* run = Run())
    if (run->MenuBar())
      if (auto* bar = run->MenuBar()->GetComponent<UIGauntletMenuBar>()) bar->UpdateBackpackBadge();
  if (_tab == Tab::Consumables) ShowPage(visible);
}

void UIGauntletBackpack::UpdateQuickSlots() {
  const UIGauntletInventory* inventory = UIGauntletInventory::Current();
  const std::vector<Potion> slots = inventory ? inventory->MenuConsumables() : std::vector<Potion>{};
  // Walks the labels, not the items: with two labels and one equipped item, the second shows the
  // empty text and its picture is disabled. The pictures are read by the same index, so
  // _quickSlotImgs must be at least as long as _quickSlotLbls.
  for (size_t i = 0; i < _quickSlotLbls.size(); ++i) {
    const Potion item = i < slots.size() ? slots[i] : nullptr;
    if (Text* label = _quickSlotLbls[i])
      label->SetText(item ? item->Localized_Name() : Localizer::Get("Backpack_QuickSlot_Empty"));
    if (Image* picture = _quickSlotImgs[i]) {
      picture->SetSprite(item ? item->Image() : std::string());
      picture->SetEnabled(item != nullptr);
    }
  }
}

// _potionsShown holds every tile of the last load, so tiles that are switched off are left out
// here, as are those destroyed since.
std::vector<UIBackpackPotionHolder*> UIGauntletBackpack::VisiblePotionTiles() const {
  std::vector<UIBackpackPotionHolder*> out;
  for (const auto& ref : _potionsShown)
    if (UIBackpackPotionHolder* tile = ref.get(); tile && tile->gameObject()->activeSelf()) out.push_back(tile);
  return out;
}

// Only looks up: unlike PotionHolderFor it never makes a tile, and it returns null for a kind that
// has none.
UIBackpackPotionHolder* UIGauntletBackpack::PotionTileOf(int consumableType) const {
  auto it = _potionHolders.find(consumableType);
  return it != _potionHolders.end() ? it->second.get() : nullptr;
}
