/*
 * Shows a fixed list of status kinds as a grid of icons with text. Create builds the hidden window
 * with an empty holder, and the first Show copies Kinds into _icons and makes one entry for each.
 * Later showings only reactivate the panel, because a filled _icons marks the entries as made.
 */
#include "ui/map/learn_popup.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/rewards/battle_won.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr int SORTING_ORDER = 265;
// The grid has 3 * 10 = 30 places and Kinds lists 30 kinds, so it is full. A 31st would start a
// fourth column at x = 800, outside the 1250-wide window; a longer list needs these numbers and
// the window changed together.
constexpr int COLUMNS = 3, ROWS = 10;
constexpr Vector2 ENTRY{400, 56};

}  // namespace

// The order fills the grid downwards, not along the source lines: the first ten, Direct_Physical
// to Power, form the left column, and Shield heads the middle one.
const std::vector<StatusType>& UIGauntletLearnPopup::Kinds() {
  using T = StatusType;
  // clang-format off
  static const std::vector<StatusType> kinds = {
      T::Direct_Physical, T::DOT_Physical, T::Direct_Healing, T::Regen,   T::Backlash,   T::Cleanse,
      T::Haste,           T::Immune,       T::Lifesteal,      T::Power,   T::Shield,     T::Teleport,
      T::Blind,           T::Immobilize,   T::Interrupt,      T::Nullify, T::Shock,      T::Silence,
      T::Slow,            T::Stun,         T::Vulnerable,     T::Weak,    T::Wound,      T::Stealth,
      T::Expire,          T::Summon,       T::Utility_Negative, T::Utility_Positive, T::CardDraw, T::CardDrawBad};
  // clang-format on
  return kinds;
}

UIGauntletLearnPopup* UIGauntletLearnPopup::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("LearnPopup", parent);
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* p = root->AddComponent<UIGauntletLearnPopup>();
  engine::Transform* w =
      screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, {1250, 700}, Color(0.08f, 0.09f, 0.12f, 0.97f))
          ->transform();
  screen::Label(w, "Title", 28, {0, 318}, {900, 40})->SetText(Localizer::Get("LearnPopup_Title"));
  p->_iconHolder = GameObject::Create("Icons", w);
  screen::Place(p->_iconHolder, {0.5f, 0.5f}, {0, -14}, {ENTRY.x * COLUMNS, ENTRY.y * ROWS});
  engine::Ref<UIGauntletLearnPopup> self = p;
  engine::Button* close =
      screen::TextButton(w, "CloseButton", {0.5f, 0.5f}, {540, 318}, {140, 40}, Localizer::Get("Backpack_Close"), 18);
  close->onClick.AddListener([self] {
    if (self) self->OnClose_Clicked();
  });
  return p;
}

// The text and icons are looked up on the first showing only; later ones keep what was loaded
// then.
void UIGauntletLearnPopup::Show() {
  gameObject()->SetActive(true);
  if (!_icons.empty()) return;
  _icons = Kinds();
  // The entries, column by column: the kind's icon beside its name and what it does.
  GlobalSettings* gs = GlobalSettings::Instance();
  engine::Transform* holder = _iconHolder->transform();
  for (size_t i = 0; i < _icons.size(); ++i) {
    const StatusType kind = _icons[i];
    // The enum's name is also the tail of the localization key below, so renaming a kind changes
    // the key it looks up.
    const std::string name = EnumName(kind, StatusTypeInfo());
    // The integer division picks the column and the remainder the row, both centred on the holder.
    // Entry 0 goes to (-400, 252); entry 12 is in column 1, row 2, and goes to x = 0, y = (4.5 -
    // 2) * 56 = 140.
    const float x = (static_cast<float>(i / ROWS) - (COLUMNS - 1) / 2.0f) * ENTRY.x;
    const float y = ((ROWS - 1) / 2.0f - static_cast<float>(i % ROWS)) * ENTRY.y;
    GameObject* entry = GameObject::Create("Entry " + name, holder);
    screen::Place(entry, {0.5f, 0.5f}, {x, y}, ENTRY);
    engine::Image* icon =
        screen::Box(entry->transform(), "Icon", {0.5f, 0.5f}, {-ENTRY.x / 2 + 26, 0}, {40, 40}, Color(1, 1, 1, 1));
    icon->SetPreserveAspect(true);
    icon->raycastTarget = false;
    // Without the global settings the entry is still made, with its text but no icon.
    if (gs) icon->SetSprite(gs->GetIcon(kind));
    engine::Text* text = screen::Label(entry->transform(), "Text", 15, {28, 0}, {ENTRY.x - 70, ENTRY.y - 4},
                                       engine::TextAnchor::MiddleLeft);
    text->SetText(Localizer::Get("StatusLegend_" + name));
  }
}

void UIGauntletLearnPopup::OnClose_Clicked() { gameObject()->SetActive(false); }
