/*
 * Shows a modal row of cards, artifacts or consumables, lets the player mark one and hands it to a
 * callback on OK. A Show method stores its callback and adds entries, then Open resets their look,
 * lays them out and reveals the panel. Clicking an entry records the selection and enables OK,
 * which passes the choice on and hides the panel. Entries, selection and callbacks stay until
 * Clear, so the Choose methods call it before they show a new list.
 */
#include "ui/rewards/card_picker.h"

#include "campaign/items/inventory.h"
#include "foundation/assets/gauntlet_item.h"
#include "ui/widgets/consumable_card.h"

#include <algorithm>

#include "board/hero_visual.h"
#include "campaign/rewards/card_upgrades.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The entries are drawn a quarter larger than the card widget's own size, so their texts read at
// 1280x720.
constexpr float ENTRY_SCALE = 1.25f;
// Local scale enlarges what is drawn but not the rect, so the row is spaced by this scaled size. A
// card 200 wide takes 250 here, and spacing by UICard::SIZE would make neighbours overlap.
constexpr Vector2 ENTRY{UICard::SIZE.x * ENTRY_SCALE, UICard::SIZE.y* ENTRY_SCALE};
constexpr Vector2 VIEW{1200, ENTRY.y + 16};
constexpr float GAP = 20;

}  // namespace

// Builds the panel hidden, with an empty row and no callbacks; Open is what makes it visible.
UICardPicker* UICardPicker::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("UICardPicker", parent);
  root->SetActive(false);
  MakeModalPanel(root, 320);
  UICardPicker* p = root->AddComponent<UICardPicker>();
  p->_titleLbl = screen::Label(root->transform(), "Title", 30, {0, 220}, {900, 44});
  p->_titleLbl->SetText(Localizer::Get("CardPicker_Title"));

  // The entries in one row, scrolled sideways when they are more than the view holds.
  p->_listRoot = screen::RowScrollView(root->transform(), "Scroll", {0.5f, 0.5f}, {0, 10}, VIEW, Color(1, 1, 1, 0.01f),
                                       VIEW.x, "List")
                     ->content->gameObject();

  // The button listeners hold this checked reference rather than a raw pointer, so a click does
  // nothing once the picker is gone.
  engine::Ref<UICardPicker> self = p;
  p->_okBtn = screen::TextButton(root->transform(), "OkButton", {0.5f, 0.5f}, {0, -220}, {200, 52},
                                 Localizer::Get("Pick3_OK"), 22, &p->_okLbl);
  p->_okBtn->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
  p->_cancelBtn = screen::TextButton(root->transform(), "CancelButton", {0.5f, 0.5f}, {-230, -220}, {200, 52},
                                     Localizer::Get("Shell_Cancel"), 22);
  p->_cancelBtn->onClick.AddListener([self] {
    if (self) self->OnCancel_Clicked();
  });
  // Cancelling is optional: the button stays hidden until SetCancel gets an action.
  p->_cancelBtn->gameObject()->SetActive(false);
  return p;
}

// Adds an unloaded card to the row and wires its click to OnCard_Clicked; the caller loads its
// content afterwards. It has no place in the row until LayOutEntries runs.
UICard* UICardPicker::AddEntry() {
  UICard* card = UICard::Create(_listRoot->transform());
  card->transform()->SetLocalScale({ENTRY_SCALE, ENTRY_SCALE, 1});
  engine::Ref<UICardPicker> self = this;
  engine::Ref<UICard> entry = card;
  card->OnSelected = [self, entry] {
    if (self && entry) self->OnCard_Clicked(entry.get());
  };
  _cards.push_back(entry);
  return card;
}

// Places the shown cards first and the shown consumables after them, each in a cell of the same
// ENTRY width. Hidden or destroyed entries leave no gap.
void UICardPicker::LayOutEntries() {
  // The row: left to right from the view's start, centred while it fits.
  std::vector<engine::Transform*> shown;
  // The entry's own active flag is tested because the panel itself may still be hidden while Open
  // lays out the row.
  for (const engine::Ref<UICard>& c : _cards)
    if (UICard* card = c.get(); card && card->gameObject()->activeSelf()) shown.push_back(card->transform());
  for (const engine::Ref<UIGauntletConsumableCard>& p : _potions)
    if (UIGauntletConsumableCard* card = p.get(); card && card->gameObject()->activeSelf())
      shown.push_back(card->transform());
  // One gap fewer than there are entries. With none the result is -20, which the maximum below
  // turns into a list as wide as the view.
  const float width = static_cast<float>(shown.size()) * (ENTRY.x + GAP) - GAP;
  RectTransform* list = RectTransform::Of(_listRoot);
  list->SetSizeDelta({std::max(width, VIEW.x), VIEW.y});
  // Puts the list back at its starting position, so an earlier sideways scroll does not carry
  // over.
  list->SetAnchoredPosition({0, 0});
  float x = std::max(0.0f, (VIEW.x - width) / 2);
  for (engine::Transform* entry : shown) {
    // Turns a distance from the list's left edge into an offset from its centre. If ENTRY.x were
    // 280, three entries would take 880 of the 1200, start at x = 160 and sit at -300, 0 and 300.
    RectTransform::Of(entry->gameObject())->SetAnchoredPosition({x + ENTRY.x / 2 - list->sizeDelta().x / 2, 0});
    x += ENTRY.x + GAP;
  }
}

// The last step of each Show method, run once the entries exist, since it changes and lays out
// only those already in the lists.
void UICardPicker::Open() {
  for (const engine::Ref<UICard>& c : _cards)
    if (UICard* card = c.get()) {
      // A list entry is picked, not equipped or dragged.
      card->ToggleEquipButtons(false);
      card->DraggingEnabled = false;
      card->ToggleCardGlows(false);
      // Undoes the dimming a click puts on the entries that were not chosen.
      card->BrightenCard(false);
    }
  for (const engine::Ref<UIGauntletConsumableCard>& p : _potions)
    if (UIGauntletConsumableCard* card = p.get()) {
      card->ToggleEquipButton(false);
      card->DraggingEnabled = false;
      card->ToggleCardGlows(false);
      card->BrightenCard();
    }
  LayOutEntries();
  gameObject()->SetActive(true);
  // An empty list can be confirmed at once; otherwise OK waits for a choice.
  if (_okBtn) _okBtn->interactable = (_cards.empty() && _potions.empty()) || _selectedArtifact || _selectedPotion;
}

// Offers the given cards, skipping null ones. If none remain, OK is clickable at once and the
// callback receives null.
void UICardPicker::ShowAbilities(const std::vector<std::shared_ptr<CardAsset>>& list,
                                 std::function<void(std::shared_ptr<CardAsset>)> callback) {
  _cardCallback = std::move(callback);
  for (const auto& c : list)
    if (c) AddEntry()->Load(c, _listRoot->transform(), true);
  Open();
}

// Offers the backpack artifacts that carry an active card, ultimates left out. The callback gets
// the artifact, not its card, because the list goes through ShowArtifacts.
void UICardPicker::ShowAbilities(std::function<void(std::shared_ptr<ArtifactAsset>)> callback) {
  std::vector<std::shared_ptr<ArtifactAsset>> list;
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    for (const auto& a : run->BackpackArtifacts) {
      std::shared_ptr<CardAsset> active = a ? a->ActiveCard.get() : nullptr;
      if (active && !active->Ultimate()) list.push_back(a);
    }
  ShowArtifacts(list, std::move(callback));
}

// Offers the backpack artifacts without an active card, except shards and boons. Artifacts with an
// ultimate card appear neither here nor in the backpack's ability list. Without a run the list is
// empty and can still be confirmed.
void UICardPicker::ShowArtifacts(std::function<void(std::shared_ptr<ArtifactAsset>)> callback) {
  std::vector<std::shared_ptr<ArtifactAsset>> list;
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    for (const auto& a : run->BackpackArtifacts)
      if (a && !a->ActiveCard.get() && a->Rarity != Artifact::Rarity::Shard && a->Rarity != Artifact::Rarity::Boon)
        list.push_back(a);
  ShowArtifacts(list, std::move(callback));
}

void UICardPicker::ShowArtifacts(const std::vector<std::shared_ptr<ArtifactAsset>>& list,
                                 std::function<void(std::shared_ptr<ArtifactAsset>)> callback) {
  _artifactCallback = std::move(callback);
  for (const auto& a : list)
    if (a) AddEntry()->LoadArtifactAsset(a, _listRoot->transform(), true);
  Open();
}

// Builds its own entries instead of using AddEntry, as consumables have another widget type, kept
// in _potions with a separate selection.
void UICardPicker::ShowConsumables(std::function<void(std::shared_ptr<GauntletItem>)> callback) {
  _potionCallback = std::move(callback);
  if (const UIGauntletInventory* consumables = UIGauntletInventory::Current())
    for (const std::shared_ptr<GauntletItem>& item : consumables->BackpackConsumables()) {
      UIGauntletConsumableCard* card = UIGauntletConsumableCard::Create(_listRoot->transform(), item->name);
      card->transform()->SetLocalScale({ENTRY_SCALE, ENTRY_SCALE, 1});
      card->Show(static_cast<int>(item->ConsumableType), item, false, false, false);
      engine::Ref<UICardPicker> self = this;
      engine::Ref<UIGauntletConsumableCard> entry = card;
      card->OnSelected = [self, entry] {
        if (self && entry) self->OnPotion_Clicked(entry.get());
      };
      _potions.push_back(entry);
    }
  Open();
}

// Keeps one consumable chosen: it is brightened and the others darkened. Clicking it again does
// not unselect it, so OK stays enabled.
void UICardPicker::OnPotion_Clicked(UIGauntletConsumableCard* chosen) {
  for (const engine::Ref<UIGauntletConsumableCard>& p : _potions)
    if (UIGauntletConsumableCard* card = p.get()) {
      if (card == chosen) {
        card->BrightenCard();
        _selectedPotion = p;
      } else {
        card->DarkenCard();
      }
    }
  if (_okBtn) _okBtn->interactable = true;
}

// The same single choice for cards and artifacts, which share _cards. The selection is the widget;
// OnClicked reads the card or artifact from it.
void UICardPicker::OnCard_Clicked(UICard* chosen) {
  for (const engine::Ref<UICard>& c : _cards) {
    UICard* card = c.get();
    if (!card) continue;
    if (card == chosen) {
      card->BrightenCard(false);
      _selectedArtifact = c;
    } else {
      card->DarkenCard();
    }
  }
  if (_okBtn) _okBtn->interactable = true;
}

UIGauntletConsumableCard* UICardPicker::SelectedPotion() const { return _selectedPotion.get(); }

UICard* UICardPicker::Selected() const { return _selectedArtifact.get(); }

bool UICardPicker::OkClickable() const { return _okBtn && _okBtn->interactable; }

// Calls one callback at most, tried in the order card, artifact, consumable. A card callback left
// from an earlier list would therefore win over a newer artifact one, which is why Clear resets
// all three. Null is passed when an empty list is confirmed.
void UICardPicker::OnClicked() {
  if (!OkClickable()) return;
  UICard* chosen = _selectedArtifact.get();
  if (_cardCallback) _cardCallback(chosen ? chosen->Card : nullptr);
  else if (_artifactCallback) _artifactCallback(chosen ? chosen->ArtifactCard : nullptr);
  else if (_potionCallback) _potionCallback(_selectedPotion ? _selectedPotion->Item : nullptr);
  gameObject()->SetActive(false);
}

// Sets the cancel action and shows the button only if there is one. Call it after a Choose method,
// because the Clear inside that method removes the action again.
void UICardPicker::SetCancel(std::function<void()> onCancel) {
  _cancelCallback = std::move(onCancel);
  if (_cancelBtn) _cancelBtn->gameObject()->SetActive(static_cast<bool>(_cancelCallback));
}

// Hides the panel without calling any of the choice callbacks.
void UICardPicker::OnCancel_Clicked() {
  gameObject()->SetActive(false);
  // The action may clear or destroy the list: it runs last, from a copy.
  if (std::function<void()> cancel = _cancelCallback) cancel();
}

void UICardPicker::SetOkLabel(const std::string& text) {
  if (_okLbl) _okLbl->SetText(text);
}

// Shows on each artifact entry the hero that carries it, and leaves entries with no carrier
// unmarked. It works on loaded entries, so it must follow the call that fills the list.
void UICardPicker::MarkEquippedHeroes() {
  for (const engine::Ref<UICard>& c : _cards)
    if (UICard* card = c.get(); card && card->ArtifactCard)
      if (HeroVisual* hero = CardUpgrades::CarrierOf(card->ArtifactCard).first; hero && hero->heroAsset)
        card->SetEquippedHero(*hero->heroAsset);
}

// Starts from a cleared picker, so no entry, selection or callback of a previous list can mix with
// the consumables.
void UICardPicker::ChooseConsumable(std::function<void(std::shared_ptr<GauntletItem>)> chosen) {
  Clear();
  ShowConsumables(std::move(chosen));
}

void UICardPicker::ChooseAbility(const std::vector<std::shared_ptr<CardAsset>>& cards,
                                 std::function<void(std::shared_ptr<CardAsset>)> chosen) {
  Clear();
  ShowAbilities(cards, std::move(chosen));
}

void UICardPicker::ChooseArtifact(std::function<void(std::shared_ptr<ArtifactAsset>)> chosen) {
  Clear();
  ShowArtifacts(std::move(chosen));
}

// Returns the picker to its state before any list was shown, apart from the OK label and the
// panel's visibility, which it leaves alone.
void UICardPicker::Clear() {
  SetCancel(nullptr);
  _cardCallback = nullptr;
  _artifactCallback = nullptr;
  _potionCallback = nullptr;
  for (const engine::Ref<UICard>& c : _cards)
    if (UICard* card = c.get()) engine::Destroy(card->gameObject());
  _cards.clear();
  // Dropped together with the entries: a selection that was kept would let Open enable OK before
  // the player has chosen from the new list.
  _selectedArtifact = nullptr;
  for (const engine::Ref<UIGauntletConsumableCard>& p : _potions)
    if (UIGauntletConsumableCard* card = p.get()) engine::Destroy(card->gameObject());
  _potions.clear();
  _selectedPotion = nullptr;
}
