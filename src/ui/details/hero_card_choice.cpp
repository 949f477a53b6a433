/*
 * Builds a hero's card tile and keeps its widgets in step with the hero and card it is given.
 * Create makes the child widgets once, with the assign panel hidden; Load then fills them and
 * works out from the hero's level whether the card is unlocked. That result and the in-use flag
 * gate both dragging and the assign panel that OnClick opens. When the pointer leaves, the hover
 * scale is undone and the assign panel closes with it.
 */
#include "ui/details/hero_card_choice.h"

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/collection/entry_drag.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Transform;

namespace {

const Color TILE_COLOR(0.12f, 0.13f, 0.17f, 1), PICTURE_COLOR(0.3f, 0.32f, 0.4f, 1), GREY(0.45f, 0.45f, 0.45f, 1);

}  // namespace

UIHeroCardChoice* UIHeroCardChoice::Create(Transform* parent) {
  Image* bg = screen::Box(parent, "UIHeroCardChoice", {0.5f, 0.5f}, {0, 0}, SIZE, TILE_COLOR);
  auto* c = bg->gameObject()->AddComponent<UIHeroCardChoice>();
  c->DraggingEnabled = true;
  Transform* t = bg->transform();
  c->_cardImg = EntryPicture(t, "Picture", {0, 22}, 120, PICTURE_COLOR);
  c->_cardLbl = screen::Label(t, "Name", 16, {0, -60}, {SIZE.x - 10, 24});
  c->_cardLbl->SetOverflow(engine::TextOverflow::Ellipsis);
  c->_selected =
      screen::Box(t, "InUse", {0.5f, 0.5f}, {0, 0}, {SIZE.x + 8, SIZE.y + 8}, Color(0.4f, 0.8f, 0.35f, 0.35f))
          ->gameObject();
  // The mark is 8 units larger than the tile each way, 158 by 198, so a rim of 4 shows on every
  // side. It takes no raycasts, so it doesn't catch clicks meant for the tile.
  c->_selected->GetComponent<Image>()->raycastTarget = false;
  // As first sibling it draws under the picture and the name, though it was made after them.
  c->_selected->transform()->SetAsFirstSibling();
  c->_lock = screen::Box(t, "Lock", {0.5f, 0.5f}, {0, 22}, {120, 120}, Color(0, 0, 0, 0.55f))->gameObject();
  c->_lock->GetComponent<Image>()->raycastTarget = false;
  screen::Label(c->_lock->transform(), "Text", 18, {0, 0}, {116, 26})->SetText(Localizer::Get("Locked"));
  c->_cardUnlockAtLbl = screen::Label(t, "UnlockAt", 14, {0, -82}, {SIZE.x - 8, 20});
  c->_cardUnlockAtLbl->SetColor(Color(0.85f, 0.72f, 0.45f, 1));

  // The assign panel covers the tile: one button per card slot and Cancel.
  Image* panel = screen::Box(t, "AssignPanel", {0.5f, 0.5f}, {0, 0}, SIZE, Color(0.05f, 0.06f, 0.09f, 0.94f));
  c->_assignPanel = panel->gameObject();
  // The listeners keep this Ref and test it on each click, so a click after the tile is gone calls
  // nothing.
  engine::Ref<UIHeroCardChoice> self = c;
  struct Choice {
    const char* name;
    std::string text;
    void (UIHeroCardChoice::*onClick)();
    engine::Vector2 at;
  };
  const Choice choices[] = {
      {"AssignA", "A", &UIHeroCardChoice::OnAssignA, {-46, 40}},
      {"AssignB", "B", &UIHeroCardChoice::OnAssignB, {0, 40}},
      {"AssignC", "C", &UIHeroCardChoice::OnAssignC, {46, 40}},
      {"AssignCancel", Localizer::Get("Shell_Cancel"), &UIHeroCardChoice::OnAssignCancel, {0, -40}}};
  for (const Choice& ch : choices) {
    // Cancel is told apart by its handler and gets a wide button. The letters are 40 wide at x
    // -46, 0 and 46, which leaves gaps of 6.
    const engine::Vector2 size =
        ch.onClick == &UIHeroCardChoice::OnAssignCancel ? engine::Vector2{128, 40} : engine::Vector2{40, 40};
    auto member = ch.onClick;
    screen::TextButton(panel->transform(), ch.name, {0.5f, 0.5f}, ch.at, size, ch.text, 18)
        ->onClick.AddListener([self, member] {
          if (UIHeroCardChoice* tile = self.get()) (tile->*member)();
        });
  }
  c->_assignPanel->SetActive(false);
  return c;
}

void UIHeroCardChoice::Load(const std::shared_ptr<HeroAsset>& hero, const std::shared_ptr<CardAsset>& card,
                            HERO_LEVEL unlockLevel, bool used) {
  _hero = hero;
  _card = card;
  _unlockLevel = unlockLevel;
  _used = used;
  // The unlock level itself counts: for level 5, a hero at 5 has the card and one at 4 doesn't.
  // Without a hero the card is locked.
  _unlocked = hero && static_cast<int>(hero->Level()) >= static_cast<int>(unlockLevel);
  if (_cardLbl) _cardLbl->SetText(card ? card->name : std::string());
  if (_cardImg && card) _cardImg->SetSprite(Art::CardPictureOf(*card));
  if (_selected) _selected->SetActive(used);
  if (_lock) _lock->SetActive(!_unlocked);
  if (_cardUnlockAtLbl) {
    _cardUnlockAtLbl->SetText(Localizer::Get("Unlocked_At_Level") + " " +
                              std::to_string(static_cast<int>(unlockLevel)));
    _cardUnlockAtLbl->gameObject()->SetActive(!_unlocked);
  }
  // White leaves the sprite's own colours; GREY dims them.
  if (_cardImg) _cardImg->SetColor(_unlocked ? Color(1, 1, 1, 1) : GREY);
}

void UIHeroCardChoice::OnClick(engine::PointerEventData& e) {
  // These pointers return even when no card is loaded, so they don't reach the assign panel below.
  if (e.pointerId == 0 || e.pointerId == -2) {
    if (_card) entry_details::ShowCard(_card);
    return;
  }
  if (_unlocked && !_used && _assignPanel) {
    _assignPanel->SetActive(true);
    _assignPanel->transform()->SetAsLastSibling();
  }
}

void UIHeroCardChoice::OnRollToggle(bool on) {
  if (on) {
    engine::tween::Scale(transform(), {ROLL_SCALE, ROLL_SCALE, 1}, ROLL_SECS);
    return;
  }
  // The pointer can leave before ROLL_SECS is over. The tween is stopped first, or its next step
  // would overwrite the scale of 1.
  engine::tween::Kill(transform());
  transform()->SetLocalScale({1, 1, 1});
  CloseAssignPanel();
}

bool UIHeroCardChoice::AssignPanelShown() const { return _assignPanel && _assignPanel->activeSelf(); }

std::string UIHeroCardChoice::DragName() const { return _card ? _card->name : std::string(); }

// The tile goes back to its list as it was: the card slots ("CardA" to "CardC") take no card from
// a drop.
void UIHeroCardChoice::Dropped(engine::PointerEventData&) {}

void UIHeroCardChoice::CloseAssignPanel() {
  if (_assignPanel) _assignPanel->SetActive(false);
}
