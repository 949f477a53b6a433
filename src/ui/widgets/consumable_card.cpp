/*
 * Builds a consumable's card, fills it from an item, and turns pointer events into selecting,
 * showing details and dragging. Create lays out a blank card; Show then sets the Item that the
 * details and the drop read, and both do nothing while it is null. Press and release share
 * _holdingTouch and one coroutine that watches the hold ring. The drag handlers share _dragging:
 * the start records the parent, sibling index and position, and the end puts the card back there
 * before it looks for a drop target.
 */
#include "ui/widgets/consumable_card.h"

#include <exception>

#include "battle/game_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/details/item_details_panel.h"
#include "ui/map/backpack.h"
#include "ui/widgets/hold_ring.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

namespace {

using screen::FacePart;

// Half-grey tint for a darkened card's images; BrightenCard undoes it with a white tint.
const Color DARK(0.5f, 0.5f, 0.5f, 1);

// Falls back to the same grey that Create gives the border, both for a rarity without its own
// colour and when no global settings are loaded, so callers need no null check.
Color RarityColour(Artifact::Rarity r) {
  if (const GlobalSettings* gs = GlobalSettings::Instance()) switch (r) {
      case Artifact::Rarity::Rare: return gs->RarityColor_Rare;
      case Artifact::Rarity::Epic: return gs->RarityColor_Epic;
      case Artifact::Rarity::Legendary: return gs->RarityColor_Legendary;
      default: break;  // a common card keeps the plain frame of the game's cards
    }
  return Color(0.45f, 0.45f, 0.5f, 1);
}

}  // namespace

UIGauntletConsumableCard* UIGauntletConsumableCard::Create(Transform* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, SIZE);
  // The card takes the pointer through this transparent face.
  root->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  auto* card = root->AddComponent<UIGauntletConsumableCard>();
  Transform* t = root->transform();
  // The parts go in from back to front, and their sizes make the frame: the 180 x 252 border lies
  // on a 188 x 260 glow, which shows 4 units beyond each edge, and under a 170 x 242 panel, which
  // leaves a 5 unit rim of rarity colour.
  card->_rarityGlow = FacePart(t, "Glow", {0, 0}, {SIZE.x + 8, SIZE.y + 8}, Color(1, 1, 1, 0.35f));
  card->_border = FacePart(t, "Border", {0, 0}, SIZE, Color(0.45f, 0.45f, 0.5f, 1));
  Image* panel = FacePart(t, "Panel", {0, 0}, {SIZE.x - 10, SIZE.y - 10}, Color(0.11f, 0.1f, 0.09f, 1));
  // The title stands under the card's top corner, where a backpack tile puts its count.
  card->_cardTitle = screen::Label(t, "Title", 16, {0, SIZE.y / 2 - 32}, {SIZE.x - 24, 30});
  card->_cardTitle->SetFont(engine::text::kSerifFont);
  card->_consumableImg = FacePart(t, "Picture", {0, 36}, {100, 100}, Color(1, 1, 1, 1));
  card->_consumableImg->SetPreserveAspect(true);
  card->_rarityImg = FacePart(t, "RarityIcon", {SIZE.x / 2 - 24, 36}, {18, 18}, Color(1, 1, 1, 1));
  card->_cardBody = screen::Label(t, "Body", 14, {0, -54}, {SIZE.x - 22, 76}, TextAnchor::UpperCenter);
  // The charges per battle, along the bottom.
  card->_chargesLbl = screen::Label(t, "Charges", 14, {0, -SIZE.y / 2 + 20}, {SIZE.x - 22, 20});
  card->_chargesLbl->SetColor(Color(0.55f, 0.75f, 1, 1));
  card->_upgradedLbl = screen::Label(t, "Upgraded", 14, {0, SIZE.y / 2 - 46}, {SIZE.x, 18});
  card->_upgradedLbl->gameObject()->SetActive(false);
  card->_unlockedLbl = screen::Label(t, "Unlocked", 14, {0, -SIZE.y / 2 - 12}, {SIZE.x, 20});
  card->_unlockedLbl->SetText(Localizer::Get("Consumable_Unlocked"));
  card->_unlockedLbl->gameObject()->SetActive(false);
  card->_equipGroup = GameObject::Create("EquipGroup", t);
  // The card's bottom edge is at -126 (half of 252). Centred at -227 and 36 high, the group has
  // its top at -209, so it stands clear below the card.
  screen::Place(card->_equipGroup, {0.5f, 0.5f}, {0, card->_heroPortraitsNormalYPos}, {120, 36});
  card->_equipGroup->SetActive(false);
  card->_equippedRingImg =
      FacePart(t, "EquippedRing", {-SIZE.x / 2 + 18, SIZE.y / 2 - 18}, {20, 20}, Color(0.58f, 0.82f, 0.23f, 1));
  card->_equippedRingImg->gameObject()->SetActive(false);
  // These groups are what DarkenCard and BrightenCard walk. The glow is left out because
  // ToggleCardGlows switches it off whole instead of dimming it; a new part that should dim with
  // the card has to be added here.
  card->_darkenImagesGroup = {card->_border, panel, card->_consumableImg, card->_rarityImg};
  card->_darkenTextGroup = {card->_cardTitle, card->_cardBody, card->_chargesLbl};
  return card;
}

UIGauntletConsumableCard* UIGauntletConsumableCard::Grant(const std::shared_ptr<GauntletItem>& item,
                                                          engine::Transform* parent, float scale) {
  if (!item || !parent) return nullptr;
  UIGauntletConsumableCard* card = Create(parent, "ConsumableCard");
  card->Show(static_cast<int>(item->ConsumableType), item, false, false, false);
  card->ToggleEquipButton(false);
  card->DraggingEnabled = false;
  card->transform()->SetLocalScale({scale, scale, 1});
  // The event gets a clone, so the item that is gained and the one this card shows are separate
  // objects. It is passed as a raw pointer that this function owns until it returns.
  const std::shared_ptr<GauntletItem> copy = item->Clone();
  EventGauntletItemPurchased::Trigger(card, EventGauntletItemPurchased(copy.get()));
  return card;
}

// A null item is stored and nothing is redrawn: the face and Cost stay as they were, while the
// details and the drop stop working because they test Item.
void UIGauntletConsumableCard::Show(int itemType, const std::shared_ptr<GauntletItem>& item, bool /*upgraded*/,
                                    bool /*showSecondaryCard*/, bool showUnlockedLbl) {
  Item = item;
  ItemType = itemType;
  if (!item) return;
  if (_consumableImg) _consumableImg->SetSprite(item->Image());
  if (_cardTitle) _cardTitle->SetText(item->Localized_Name());
  if (_cardBody) _cardBody->SetText(item->Localized_Desctripion());
  if (_chargesLbl) _chargesLbl->SetText(engine::Format(Localizer::Get("Consumable_Charges"), item->Charges));
  if (const GlobalSettings* gs = GlobalSettings::Instance())
    if (_rarityImg) _rarityImg->SetSprite(gs->GetConsumableRarityIcon(item->Rarity));
  // The rarity gem and the frame take the rarity's colour.
  if (_rarityImg) _rarityImg->SetColor(RarityColour(item->Rarity));
  if (_border) _border->SetColor(RarityColour(item->Rarity));
  if (_rarityGlow) {
    Color glow = RarityColour(item->Rarity);
    glow.a = 0.35f;
    _rarityGlow->SetColor(glow);
  }
  // The four shop rarities have the economy's prices; others keep the card's price.
  const auto e = EconomyAsset::Get();
  // The test compares enum values, so the four shop rarities must stay next to each other in
  // Artifact::Rarity, from Common to Legendary.
  const bool priced = item->Rarity >= Artifact::Rarity::Common && item->Rarity <= Artifact::Rarity::Legendary;
  if (e && priced)
    Cost = UICard::RunPrice(UICard::PriceOf(
        item->Rarity,
        {e->CONSUMABLE_COMMON_COST, e->CONSUMABLE_RARE_COST, e->CONSUMABLE_EPIC_COST, e->CONSUMABLE_LEGENDARY_COST},
        Cost, false));
  else Cost = UICard::RunPrice(Cost);
  if (_upgradedLbl) _upgradedLbl->gameObject()->SetActive(false);
  if (_unlockedLbl) _unlockedLbl->gameObject()->SetActive(showUnlockedLbl);
}

void UIGauntletConsumableCard::ToggleEquipButton(bool) {
  if (_equipGroup) _equipGroup->SetActive(false);
}

// Moves the group vertically and keeps its x. With the default heights, flipping takes it from
// -227 to 240, above the card's top edge at 126.
void UIGauntletConsumableCard::FlipEquipPosition(bool flip) {
  if (!_equipGroup) return;
  engine::RectTransform* rt = engine::RectTransform::Of(_equipGroup);
  rt->SetAnchoredPosition({rt->anchoredPosition().x, flip ? _heroPortraitsFlippedYPos : _heroPortraitsNormalYPos});
}

// Show recolours the glow without turning it on, so a darkened card that is filled again keeps its
// glow off until BrightenCard or this method turns it on.
void UIGauntletConsumableCard::ToggleCardGlows(bool on) {
  if (_rarityGlow) _rarityGlow->gameObject()->SetActive(on);
}

// Works through the tint instead of the colour, so the rarity colours that Show gave the border
// and the gem come back once the tint is white.
void UIGauntletConsumableCard::BrightenCard() {
  _darkened = false;
  for (Image* i : _darkenImagesGroup)
    if (i) i->SetTintColor(Color(1, 1, 1, 1));
  for (Text* t : _darkenTextGroup)
    if (t) t->SetAlpha(1);
  ToggleCardGlows(true);
}

void UIGauntletConsumableCard::DarkenCard() {
  _darkened = true;
  for (Image* i : _darkenImagesGroup)
    if (i) i->SetTintColor(DARK);
  for (Text* t : _darkenTextGroup)
    if (t) t->SetAlpha(0.5f);
  ToggleCardGlows(false);
}

void UIGauntletConsumableCard::ShowEquipped(bool on) {
  if (_equippedRingImg) _equippedRingImg->gameObject()->SetActive(on);
}

// The details panel is asked for only while a run exists; in the front end this does nothing and
// ShowCollectionCard takes its place.
void UIGauntletConsumableCard::ShowCardPreview() {
  UIGauntletArtifactDetails* details = GameManager_Gauntlet::Instance ? UIGauntletArtifactDetails::Instance() : nullptr;
  if (details && Item) details->ShowConsumable(Item, nullptr);
}

// An exception from the details panel is logged with the item's name and goes no further, so a
// click or the hold coroutine that opened it carries on.
void UIGauntletConsumableCard::ShowCollectionCard() {
  UIController* shell = UIController::Instance();
  if (!shell || !Item) return;
  try {
    shell->ItemDetails()->Show(Item, nullptr);
  } catch (const std::exception& ex) {
    GameLog::Error("The details of the consumable " + Item->name + " could not show: " + ex.what());
  }
}

namespace {
// A game scene holds the battle manager; the front end's screens do not.
bool InGameScene() { return GameManager::Instance != nullptr; }
// False in the front end too, where there is no battle manager; dragging there depends on
// DraggingEnabled alone.
bool InBattle() { return GameManager::Instance && !GameManager::Instance->OnMap; }
}  // namespace

void UIGauntletConsumableCard::OnPointerClick(PointerEventData& eventData) {
  // The right button (-2) opens the details; any other click selects, unless it ends a press held
  // until its ring filled (that opened the details).
  if (eventData.pointerId == -2) {
    // ShowPreview matters in a game scene only. With it off, a right click there opens nothing,
    // and it still returns without calling OnSelected.
    if (!InGameScene()) ShowCollectionCard();
    else if (ShowPreview) ShowCardPreview();
    return;
  }
  // A pointer that cannot start a hold skips the ring test, so its click selects whatever state
  // the ring is in.
  if (hold_ring::HoldPointer(eventData.pointerId)) {
    TouchHoldRingVisual* ring = hold_ring::Of(InGameScene());
    if (ring && ring->HoldReady()) return;
  }
  if (OnSelected) OnSelected();
}

void UIGauntletConsumableCard::OnPressHold(PointerEventData& e) {
  if (!hold_ring::HoldPointer(e.pointerId)) return;
  if (!hold_ring::StartAt(e, InGameScene(), ShowPreview)) return;
  // A second press may come before the first one's release; stopping the old coroutine keeps two
  // loops from watching the ring and opening the details twice.
  _holdCO.Stop();
  _holdCO = StartCoroutine(HoldCO());
}

// Looks at the rings once a frame until one is full or the press ends. The run's ring is tried
// first, and the shell's when that one is missing or not yet full.
Routine UIGauntletConsumableCard::HoldCO() {
  _holdingTouch = true;
  while (_holdingTouch) {
    co_await EndOfFrame{};
    // The release or OnDisable can clear the flag while the coroutine waits, so it is read again
    // before a full ring may open anything.
    if (!_holdingTouch) break;
    if (TouchHoldRingVisual* ring = hold_ring::Run(); ring && ring->HoldReady()) {
      ShowCardPreview();
      // Clearing the flag ends the loop, so one press opens the details once even if the pointer
      // stays down.
      _holdingTouch = false;
      ring->StopRing();
    } else if (TouchHoldRingVisual* shell = hold_ring::Shell(); shell && shell->HoldReady()) {
      ShowCollectionCard();
      _holdingTouch = false;
      shell->StopRing();
    }
  }
}

void UIGauntletConsumableCard::OnReleaseHold(PointerEventData& e) {
  if (!hold_ring::HoldPointer(e.pointerId)) return;
  if (TouchHoldRingVisual* ring = hold_ring::Of(InGameScene())) ring->StopRing();
  _holdingTouch = false;
  _holdCO.Stop();
}

// A card hidden in mid-press may get no release; clearing the flag here lets the hold loop end
// without opening details.
void UIGauntletConsumableCard::OnDisable() { _holdingTouch = false; }

void UIGauntletConsumableCard::OnStartDrag(PointerEventData&) {
  // A refused drag leaves _dragging false, which makes OnDrag and OnEndDrag ignore the rest of the
  // gesture.
  if (InBattle() || !DraggingEnabled || _dragging) return;
  Transform* parent = transform()->parent();
  // The carried card stays under the pointer, so its face stops taking raycasts until OnEndDrag
  // turns it on again.
  if (auto* face = GetComponent<Image>()) face->raycastTarget = false;
  _oldParent = parent ? parent->gameObject() : nullptr;
  // The index and the anchored position have to be read before SetParent below, which changes
  // both.
  _childIndex = transform()->GetSiblingIndex();
  if (auto* rt = RectTransform::Of(gameObject())) _dragStartAt = rt->anchoredPosition();
  if (parent && parent->parent()) transform()->SetParent(parent->parent(), true);
  // A placeholder keeps the card's place in its row, as wide and high as the card is wide.
  if (parent) {
    GameObject* temp = GameObject::Create(
        "temp " + EnumName(static_cast<GauntletItem::ConsumableTypeID>(ItemType), GauntletItem::ConsumableTypeInfo()),
        parent);
    // The placeholder takes the index the card has just left: when card 2 of five is lifted out,
    // the placeholder becomes child 2 and the later cards keep their places.
    temp->transform()->SetSiblingIndex(_childIndex);
    auto* layout = temp->AddComponent<LayoutElement>();
    const float w = LayoutUtility::GetPreferredWidth(RectTransform::Of(gameObject()));
    layout->SetPreferredWidth(w);
    layout->SetMinWidth(w);
    layout->SetPreferredHeight(w);
    layout->SetMinHeight(w);
    _tempGO = temp;
  }
  transform()->SetLocalScale({1.15f, 1.15f, 1.15f});
  _dragging = true;
}

void UIGauntletConsumableCard::OnDrag(PointerEventData& e) {
  if (!_dragging) return;
  // A screen canvas's world is the screen's pixels: the card follows the pointer, keeping its depth.
  const Vector3 at = transform()->position();
  transform()->SetPosition({e.position.x, e.position.y, at.z});
}

void UIGauntletConsumableCard::OnEndDrag(PointerEventData& e) {
  if (!_dragging) return;
  _dragging = false;
  if (_tempGO) Destroy(_tempGO.get());
  _tempGO = nullptr;
  // If the old row was destroyed during the drag, the card stays under its present parent, but its
  // raycasts and scale are still restored below.
  if (GameObject* parent = _oldParent.get()) {
    transform()->SetParent(parent->transform(), false);
    transform()->SetSiblingIndex(_childIndex);
    if (auto* rt = RectTransform::Of(gameObject())) rt->SetAnchoredPosition(_dragStartAt);
  }
  if (auto* face = GetComponent<Image>()) face->raycastTarget = true;
  transform()->SetLocalScale({1, 1, 1});
  // Dropped on the backpack's quick slots, the item is equipped there.
  if (EventSystem* events = EventSystem::current(); events && Item)
    for (const RaycastResult& hit : events->RaycastAll(e.position))
      if (GameObject* go = hit.gameObject.get(); go && go->CompareTag(POTIONS_DROP_TAG))
        if (auto* backpack = go->GetComponentInParent<UIGauntletBackpack>()) {
          // The search ends at the first tagged hit with a backpack above it, so overlapping drop
          // areas assign the item once. A tagged hit without a backpack is passed over.
          backpack->AssignPotion(Item);
          break;
        }
}
