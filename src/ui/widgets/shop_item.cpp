/*
 * Builds the consumable widget, runs its drag onto the battle board, and keeps the menu bar's
 * column of such widgets. A drag raises target markers and locks the board's own input; while it
 * moves, a physics ray finds what lies under the pointer and the effect is previewed there; on
 * release the target is looked up once more, markers and lock are cleared, the widget goes home
 * and the item is used. The count of charges lives in the widget and decides both its grey tint
 * and whether a drag may start. The column creates, removes and stacks the widgets, and its layout
 * sets the home position they return to.
 */
#include "ui/widgets/shop_item.h"

#include <algorithm>

#include "battle/battle_context.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "spells/game_fx_manager.h"
#include "spells/item_hit_poof.h"
#include "ui/map/preview_card.h"

using namespace engine;

namespace {
const Color GREYED(0.3f, 0.3f, 0.3f, 1);
constexpr float CHARGES_SIZE = 28;

// Null outside a run, so the hover handlers below do nothing to the preview there.
UIGauntletPreviewCard* RunPreview() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? UIGauntletPreviewCard::Instance() : nullptr;
}

// The slots a consumable may land on light up on its side of the board: the heroes, the minion
// slots, or both, as its heroes-only or minions-only mark says.
void RaiseTargetMarkers(const GauntletItem& item) {
  BoardManager* board = BoardManager::instance;
  Player* local = BattleContext::LocalSide();
  if (!board || !local || !local->Board) return;
  // The side comes from the item's target type: Monster lights the enemy's area, Hero the local
  // one. Any other type gives no area and raises no markers, in step with Fits, which then accepts
  // no tag.
  PlayerArea* area = item.TargetType == HeroType::Monster ? local->Board->EnemyBoard.get()
                     : item.TargetType == HeroType::Hero  ? local->Board
                                                          : nullptr;
  if (!area) return;
  const std::vector<HeroVisual*> party = local->heroes ? local->heroes->List() : std::vector<HeroVisual*>{};
  // The first hero of the party stands as caster; with no heroes the board is handed null.
  HeroVisual* caster = party.empty() ? nullptr : party.front();
  if (item.HeroesOnly) board->CreateTargetingLocationsAllAllies(area, caster);
  else if (item.MinionsOnly) board->CreateTargetingLocationsAllMinions(area, caster);
  else board->CreateTargetingLocationsAllAlliesAndMinions(area, caster);
}

// The markers go out and the board takes its own input again.
void LowerTargetMarkers() {
  BoardManager* board = BoardManager::instance;
  if (!board) return;
  board->ResetAllTargetingOptions();
  board->ResetTargetingLocations();
  // Set to true outright rather than to an earlier value, so each path that ends a started drag
  // has to come through here to undo the lock from OnBeginDrag.
  board->BoardInteractionON = true;
}
}  // namespace

UIGauntletShopItem* UIGauntletShopItem::Create(Transform* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, SIZE);
  root->AddComponent<Image>()->SetColor(Color(0.09f, 0.1f, 0.13f, 0.92f));
  auto* w = root->AddComponent<UIGauntletShopItem>();
  Transform* t = root->transform();
  w->_itemImage = screen::Box(t, "Picture", {0.5f, 0.5f}, {0, 0}, {48, 48}, Color(1, 1, 1, 1));
  w->_itemImage->SetPreserveAspect(true);
  // The picture and the charge badge let the pointer through to the root's image, which is the one
  // OnBeginDrag switches off and SnapBack switches on again.
  w->_itemImage->raycastTarget = false;
  // Under the slot, on two lines where the name needs them.
  w->_itemNameLbl = screen::Label(t, "Name", 14, {0, -SIZE.y / 2 - 19}, {NAME_WIDTH, 36});
  // With a slot 64 high the offsets come to -51 for the name, -80 for the price and -122 for the
  // text, so each stands below the one before.
  w->_itemCostLbl = screen::Label(t, "Cost", 14, {0, -SIZE.y / 2 - 48}, {SIZE.x + 20, 18});
  w->_itemCostLbl->SetColor(Color(1, 0.85f, 0.3f, 1));
  // An object of its own, so that Load can hide the text in a quick slot by switching one object
  // off.
  w->_description = GameObject::Create("Description", t);
  screen::Place(w->_description, {0.5f, 0.5f}, {0, -SIZE.y / 2 - 90}, {180, 60});
  w->_descLbl = screen::Label(w->_description->transform(), "Text", 14, {0, 0}, {180, 60});
  // The charges left, large enough to read at a glance over the slot's corner.
  Image* charges = screen::Box(t, "Charges", {0.5f, 0.5f}, {SIZE.x / 2 - 10, SIZE.y / 2 - 10},
                               {CHARGES_SIZE, CHARGES_SIZE}, Color(0.2f, 0.4f, 0.85f, 1));
  charges->raycastTarget = false;
  w->_chargesLbl = screen::Label(charges->transform(), "Count", 18, {0, 0}, {CHARGES_SIZE, CHARGES_SIZE});
  return w;
}

// Price and text are switched off here and not on again, so a widget keeps the look of its first
// role. With no item the method stops after storing the null and the role; labels, picture and
// charges stay as they were.
void UIGauntletShopItem::Load(const std::shared_ptr<GauntletItem>& item, bool inventory, bool award) {
  if (inventory || award) {
    if (_itemCostLbl) _itemCostLbl->gameObject()->SetActive(false);
    if (_itemNameLbl) _itemNameLbl->SetColor(Color(1, 1, 1, 1));
  }
  if (inventory && _description) _description->SetActive(false);
  _item = item;
  _inInventory = inventory;
  if (!item) return;
  if (_itemNameLbl) _itemNameLbl->SetText(item->Localized_Name());
  if (_itemImage) _itemImage->SetSprite(item->Image());
  if (_itemCostLbl) _itemCostLbl->SetText(std::to_string(item->Cost) + "GP");
  if (_descLbl) _descLbl->SetText(item->Localized_Desctripion());
  _remainingCharges = std::max(0, item->Charges);
  UpdateChargeLabel();
  // Takes the present position as home; in the column, LayOut replaces it right after AddSlot has
  // loaded the widget.
  if (auto* rt = RectTransform::Of(gameObject())) _homePosition = rt->anchoredPosition();
}

void UIGauntletShopItem::SetHomePosition(Vector2 at) {
  _homePosition = at;
  if (auto* rt = RectTransform::Of(gameObject())) rt->SetAnchoredPosition(at);
}

// Negative values become 0. The label, the tint and DraggingEnabled follow in the same call, so
// change the count through here.
void UIGauntletShopItem::SetRemainingCharges(int value) {
  _remainingCharges = std::max(0, value);
  UpdateChargeLabel();
}

void UIGauntletShopItem::UpdateChargeLabel() {
  // Recomputed with each label update, so a value set from outside lasts only until the next one.
  // It is read when a drag begins; DropOn checks the charges again for itself.
  DraggingEnabled = _remainingCharges > 0;
  if (_chargesLbl) _chargesLbl->SetText(std::to_string(_remainingCharges));
  if (_itemImage) _itemImage->SetTintColor(_remainingCharges > 0 ? Color(1, 1, 1, 1) : GREYED);
}

// The subscription holds this widget's address, so OnDestroy drops it before the widget goes.
void UIGauntletShopItem::Start() { _onBattleCompleted.Keep(this, &UIGauntletShopItem::OnBattleCompleted); }

void UIGauntletShopItem::OnDestroy() { _onBattleCompleted.Drop(); }

void UIGauntletShopItem::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  // Back to the item's full count whatever was left: an item with 2 charges and 0 remaining shows
  // 2 again, loses its grey and can be dragged.
  if (_item) SetRemainingCharges(_item->Charges);
}

// Checked when a drag begins and again on each move, since the turn can end while the widget is
// held. A missing side, board or run counts as no.
bool UIGauntletShopItem::PartyMayAct() {
  Player* local = BattleContext::LocalSide();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const bool controls = local && local->Board && local->Board->ControlsON;
  return controls && run && run->PlayerTurn && run->PlayerReady;
}

// Tags are the side joined with the kind. A minions-only item for Monster fits "TopSummon" and
// "TopBoard" but not "TopHero"; an unmarked item for Hero fits "BottomHero" and "BottomSummon". If
// both marks are set, heroes-only wins.
bool UIGauntletShopItem::Fits(const std::string& tag) const {
  if (!_item) return false;
  const char* side = _item->TargetType == HeroType::Hero      ? "Bottom"
                     : _item->TargetType == HeroType::Monster ? "Top"
                                                              : nullptr;
  if (!side) return false;
  const std::string s(side);
  if (_item->HeroesOnly) return tag == s + "Hero";
  if (_item->MinionsOnly) return tag == s + "Summon" || tag == s + "Board";
  return tag == s + "Hero" || tag == s + "Summon";
}

GameObject* UIGauntletShopItem::GetTarget(Vector2 screenPosition) const {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  for (const RaycastHit& hit : Physics::RaycastAll(cam->ScreenPointToRay({screenPosition.x, screenPosition.y, 0}))) {
    GameObject* go = hit.gameObject();
    // The hit object may be a child of the tagged one, so the search climbs through its parents.
    // The first fit ends the search, and hits are taken in the order the raycast returns them.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      if (Fits(t->gameObject()->tag)) return t->gameObject();
    // A raised marker stands for its slot's occupant: an empty minion slot has no hit box of its
    // own, so its marker is what the pointer finds there.
    auto* marker = go ? go->GetComponent<BoardTargetLocation>() : nullptr;
    GameObject* occupant = marker && marker->_boardSlot ? marker->_boardSlot->Item() : nullptr;
    if (occupant && Fits(occupant->tag)) return occupant;
  }
  return nullptr;
}

// Repeats the checks for role, charges and tag itself, so it does not rely on a drag having come
// before. Each false return leaves the charge unspent.
bool UIGauntletShopItem::DropOn(GameObject* target) {
  if (!_inInventory || _remainingCharges <= 0 || !target || !_item || !Fits(target->tag)) return false;
  ICharacter* character = nullptr;
  if (auto* hero = target->GetComponent<HeroVisual>()) {
    GameLog::Normal("Found Hero - " + (hero->heroAsset ? hero->heroAsset->name : std::string()));
    character = hero;
  } else if (auto* minion = target->GetComponent<Minion>()) {
    GameLog::Normal("Found Minion");
    character = minion;
  } else if (auto* empty = target->GetComponent<EmptySlot>()) {
    GameLog::Normal("Found Empty Minion");
    character = empty;
  }
  if (!character) return false;
  // Asked before Use, because a charge is taken for every use that gets past this point.
  if (!_item->ActsOn(character)) {
    GameLog::Warning("Item " + _item->ConsumableTypeName() + " has no effect on " + target->name +
                     "; it is not used and keeps its charge");
    return false;
  }
  _item->Use(character);
  Audio::PlayOneShot("event:/SFX/ui/map/ui_drinkPotion");
  // Spending the last charge, 1 to 0, greys the slot and bars the next drag at once.
  SetRemainingCharges(_remainingCharges - 1);
  GameFXManager::Place(ItemHitPoofTemplate(), target->transform()->position(), Quaternion::identity());
  return true;
}

void UIGauntletShopItem::OnPointerEnter(PointerEventData&) {
  // No card preview opens while this widget is being dragged; the sound below plays either way.
  if (!_dragging && _item)
    if (UIGauntletPreviewCard* preview = RunPreview()) {
      preview->SetPreviewItemCard(_item);
      preview->TogglePreviewItemCard(true, true, true);
    }
  Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_click");
}

void UIGauntletShopItem::OnPointerExit(PointerEventData&) {
  if (UIGauntletPreviewCard* preview = RunPreview()) preview->ResetPreviewItemCard();
}

void UIGauntletShopItem::OnBeginDrag(PointerEventData&) {
  // Cleared first, so a refused drag leaves it false and the OnDrag and OnEndDrag that follow
  // return at once.
  _dragging = false;
  if (!_inInventory || !DraggingEnabled || !PartyMayAct()) return;
  if (auto* rt = RectTransform::Of(gameObject())) _homePosition = rt->anchoredPosition();
  _dragging = true;
  // Otherwise the widget, which follows the pointer, would itself keep catching it.
  if (auto* image = GetComponent<Image>()) image->raycastTarget = false;
  RaiseTargetMarkers(*_item);
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = false;
}

void UIGauntletShopItem::OnDrag(PointerEventData& eventData) {
  if (!_dragging) return;
  if (!PartyMayAct()) {
    // The turn moved on under the drag: nothing may stay lit or locked for the next one.
    _dragging = false;
    LowerTargetMarkers();
    PreviewDamage::RemovePotion();
    SnapBack();
    return;
  }
  auto* parent = transform()->parent() ? RectTransform::Of(transform()->parent()->gameObject()) : nullptr;
  Vector2 local;
  // The pointer is in screen coordinates and the widget is placed within its parent, hence the
  // conversion; if it fails the widget stays put for this event.
  if (parent && RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, eventData.position, local))
    if (auto* rt = RectTransform::Of(gameObject())) rt->SetAnchoredPosition(local);
  GameObject* target = GetTarget(eventData.position);
  ICharacter* c = nullptr;
  if (target) {
    if (auto* hero = target->GetComponent<HeroVisual>()) c = hero;
    else if (auto* minion = target->GetComponent<Minion>()) c = minion;
  }
  // An empty slot leaves c null, so hovering over one clears the damage preview although a drop
  // there can still use the item.
  if (c) PreviewDamage::AddPotion(_item, c);
  else PreviewDamage::RemovePotion();
}

void UIGauntletShopItem::OnEndDrag(PointerEventData& eventData) {
  if (!_dragging) return;
  _dragging = false;
  // Found while the markers still stand: an empty slot is found through its marker.
  GameObject* target = GetTarget(eventData.position);
  // Board input is back and the widget is home before the item is used, so this holds whether
  // DropOn succeeds or refuses.
  LowerTargetMarkers();
  SnapBack();
  DropOn(target);
  PreviewDamage::RemovePotion();
}

void UIGauntletShopItem::SnapBack() {
  if (auto* image = GetComponent<Image>()) image->raycastTarget = true;
  if (auto* rt = RectTransform::Of(gameObject())) rt->SetAnchoredPosition(_homePosition);
}

// ---------------------------------------------------------------- the quick slots

UIGauntletQuickSlots* UIGauntletQuickSlots::Build(Transform* menuBar) {
  GameObject* holder = GameObject::Create("QuickSlots", menuBar);
  // Right of the party's hand, under the battle's discard zone (whose box ends 322 pixels above
  // the bottom): the first slot's icon starts 8 pixels below it, so a card dropped on the zone
  // meets the zone, and the last slot's name still ends above the screen's bottom edge.
  screen::Place(holder, {1, 0.5f}, {-(UIGauntletShopItem::NAME_WIDTH / 2 + 6), -182},
                {UIGauntletShopItem::SIZE.x, SLOT_STEP * UIGauntletInventory::TOTAL_POTIONS_IN_MENU});
  return holder->AddComponent<UIGauntletQuickSlots>();
}

// Build does not register the column anywhere; it is found through the current inventory's item
// holder, and the result is null until that holder is the object Build made.
UIGauntletQuickSlots* UIGauntletQuickSlots::Current() {
  const UIGauntletInventory* inventory = UIGauntletInventory::Current();
  GameObject* holder = inventory ? inventory->_itemHolder.get() : nullptr;
  return holder ? holder->GetComponent<UIGauntletQuickSlots>() : nullptr;
}

void UIGauntletQuickSlots::AddSlot(const std::shared_ptr<GauntletItem>& item) {
  if (!item) return;
  UIGauntletShopItem* widget = UIGauntletShopItem::Create(transform(), "QuickSlot_" + item->name);
  widget->Load(item, true, false);
  _slots.emplace_back(widget);
  LayOut();
}

void UIGauntletQuickSlots::RemoveSlot(const GauntletItem* item) {
  // Matched by address, not by name, so of two copies of one consumable the slot of the given copy
  // goes.
  UIGauntletShopItem* widget = SlotOf(item);
  if (!widget) return;
  _slots.erase(std::find_if(_slots.begin(), _slots.end(), [&](const auto& w) { return w.get() == widget; }));
  // Detached first, so the widget has left the column whenever its destruction takes effect; the
  // entry is already erased, so LayOut closes the gap.
  widget->transform()->SetParent(nullptr);
  Destroy(widget->gameObject());
  LayOut();
}

std::vector<UIGauntletShopItem*> UIGauntletQuickSlots::Slots() const {
  std::vector<UIGauntletShopItem*> out;
  for (const auto& w : _slots)
    if (w) out.push_back(w.get());
  return out;
}

UIGauntletShopItem* UIGauntletQuickSlots::SlotOf(const GauntletItem* item) const {
  if (!item) return nullptr;
  for (const auto& w : _slots)
    if (w && w->Item().get() == item) return w.get();
  return nullptr;
}

void UIGauntletQuickSlots::LayOut() {
  // The start depends on the column's capacity, not on how many slots are filled, so the first
  // slot keeps its place as others come and go. With room for three, the slots stand at 104, 0 and
  // -104; removing the first moves the second from 0 up to 104.
  float y = SLOT_STEP * (UIGauntletInventory::TOTAL_POTIONS_IN_MENU - 1) / 2;
  for (const auto& w : _slots)
    if (w) {
      w->SetHomePosition({0, y});
      y -= SLOT_STEP;
    }
}
