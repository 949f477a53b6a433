/*
 * Builds a reference screen of tooltip boxes and narrows it by category. Create makes the window,
 * toggles and scroll area while hidden; Start then makes every box once through BuildEntries,
 * which files them in _helpEntries. Each toggle handler stores its flag and calls FilterUpdate,
 * which sets the boxes active or inactive and ends in Relayout. Relayout reads the active boxes
 * back from the content's children, so the order in which boxes are created is the order on
 * screen. Show and OnBack_Clicked open and close the screen and hold or release the board and map
 * with it.
 */
#include "ui/map/help_status_effects.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/board.h"
#include "board/tooltip_visual.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/map_camera_controller.h"
#include "ui/rewards/battle_won.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using Category = UIHelpStatusEffects::Category;
using ST = StatusType;
using TI = TooltipIcon;

namespace {

const Color WINDOW_COLOR(0.07f, 0.08f, 0.11f, 0.98f);
const Color BOX_COLOR(0.13f, 0.14f, 0.19f, 1);
const Color TOGGLE_COLOR(0.2f, 0.22f, 0.3f, 1);
const Color CHECK_COLOR(0.95f, 0.78f, 0.3f, 1);
// The vertical layout hangs on these sizes: half the window is 340, so the toggle row sits at 340
// - 104 = 236 and the scroll area centres at 236 - 18 - 14 - 250 = -46. Three boxes of 376 with
// two gaps of 8 take 1144, which fits the 1180 of CONTENT_SIZE.
constexpr engine::Vector2 WINDOW_SIZE{1220, 680};
constexpr engine::Vector2 CONTENT_SIZE{1180, 500};
constexpr float TOGGLE_W = 160, TOGGLE_H = 36;

// The status entries of the first six categories, in the order they are listed.
const std::vector<std::pair<Category, std::vector<ST>>>& StatusTable() {
  // The order here is the order on screen, across categories as well as within one, because
  // BuildEntries creates the boxes in this sequence. CardModifier is absent since its boxes come
  // from Keywords and load through a different tooltip call.
  static const std::vector<std::pair<Category, std::vector<ST>>> table = {
      {Category::MajorBuffs, {ST::Power, ST::Stealth, ST::Toughness, ST::Ward}},
      {Category::MajorDebuffs,
       {ST::Blind, ST::Interrupt, ST::Immobilize, ST::Slow, ST::Stasis, ST::Stun, ST::Sunder, ST::Vulnerable}},
      {Category::MinorBuffs, {ST::Backlash, ST::Haste, ST::Immune, ST::Might, ST::Regen, ST::Resilience, ST::Spirit}},
      {Category::MinorDebuffs, {ST::Burn, ST::Hex, ST::Leech, ST::Poison, ST::Shock, ST::Weak}},
      {Category::Instant,
       {ST::Combo, ST::Cleanse, ST::Execute, ST::Dash, ST::Lifesteal, ST::Nullify, ST::Pull, ST::Shieldsteal, ST::Taunt,
        ST::Teleport}},
      {Category::HeroSpecial, {ST::Chi, ST::Faith, ST::Hemorrhage, ST::Overload}},
  };
  return table;
}

// The card keywords, with the names they sort by.
std::vector<std::pair<std::string, TI>> Keywords() {
  // The string serves only as the sort key; the box's content is loaded from the TooltipIcon
  // value. The list is returned by value so that BuildEntries can sort its own copy.
  return {{"Ammo", TI::Ammo},
          {"Arrow", TI::Arrow},
          {"Blight", TI::Blight},
          {"Bolster", TI::Bolster},
          {"Combo", TI::Combo},
          {"Critical", TI::Critical},
          {"Echo", TI::Echo},
          {"Echoed", TI::Echoed},
          {"Enchant", TI::Enchant},
          {"Expend", TI::Expend},
          {"Expire", TI::Expire},
          {"Fixate", TI::Fixate},
          {"Focus", TI::Focus},
          {"Fury", TI::Fury},
          {"Instant", TI::Instant},
          {"Mark", TI::Mark},
          {"Melee", TI::Melee},
          {"Minion", TI::Minion},
          {"Multistrike", TI::Multistrike},
          {"Pierce", TI::Pierce},
          {"Promote", TI::Promote},
          {"Pulse", TI::Pulse},
          {"Ranged", TI::Ranged},
          {"RangedAlly", TI::RangedAlly},
          {"Retain", TI::Retain},
          {"SchoolArcana", TI::SchoolArcana},
          {"SchoolElemental", TI::SchoolElemental},
          {"SchoolLight", TI::SchoolLight},
          {"SchoolNature", TI::SchoolNature},
          {"SchoolVoid", TI::SchoolVoid},
          {"Self", TI::Self},
          {"Splash", TI::Splash},
          {"Ultimate", TI::Ultimate}};
}

}  // namespace

// Static, so it needs no screen instance. A missing board or map camera is skipped on its own, and
// the other is still held or released.
void UIHelpStatusEffects::HoldBoardAndMap(bool held) {
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = !held;
  if (MapCameraController* cam = MapCameraController::Instance()) cam->EnableScrolling(!held, true);
}

UIHelpStatusEffects* UIHelpStatusEffects::Create(Transform* parent) {
  GameObject* root = GameObject::Create("HelpStatusEffects", parent);
  // The root goes inactive before the component is added, which puts off Start, and with it the
  // making of the boxes, until Show first activates the screen.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* screenC = root->AddComponent<UIHelpStatusEffects>();
  engine::Image* window = screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, WINDOW_SIZE, WINDOW_COLOR);
  screenC->_window = window->gameObject();
  Transform* w = window->transform();
  screenC->_titleText = screen::Label(w, "Title", 30, {0, WINDOW_SIZE.y / 2 - 30}, {900, 40});
  screenC->_titleText->SetFont(engine::text::kSerifFont);
  screenC->_titleText->SetText(Localizer::Get("HelpStatusEffects_Title"));
  screenC->_subtitleText = screen::Label(w, "Subtitle", 17, {0, WINDOW_SIZE.y / 2 - 64}, {1000, 26});
  screenC->_subtitleText->SetText(Localizer::Get("HelpStatusEffects_Subtitle"));

  // The seven category toggles in one row, each with its check mark.
  engine::Ref<UIHelpStatusEffects> self = screenC;
  using Handler = void (UIHelpStatusEffects::*)(bool);
  // One row per toggle: the key is both the object's name and its localized label, and the handler
  // is the member called on a change. The order fixes the position in the row and the index in
  // _toggles, so it has to follow the categories' order.
  const std::pair<const char*, Handler> toggles[] = {
      {"HelpStatusEffects_MajorBuffs", &UIHelpStatusEffects::OnMajorBuffs_Toggled},
      {"HelpStatusEffects_MajorDebuffs", &UIHelpStatusEffects::OnMajorDebuffs_Toggled},
      {"HelpStatusEffects_MinorBuffs", &UIHelpStatusEffects::OnMinorBuffs_Toggled},
      {"HelpStatusEffects_MinorDebuffs", &UIHelpStatusEffects::OnMinorDebuffs_Toggled},
      {"HelpStatusEffects_Instant", &UIHelpStatusEffects::OnInstant_Toggled},
      {"HelpStatusEffects_HeroSpecial", &UIHelpStatusEffects::OnHeroSpecial_Toggled},
      {"HelpStatusEffects_CardModifiers", &UIHelpStatusEffects::OnCardModifers_Toggled},
  };
  const float toggleY = WINDOW_SIZE.y / 2 - 104;
  for (size_t i = 0; i < std::size(toggles); ++i) {
    // Index 3 is the middle of the seven, so it lands on x = 0. With a pitch of 160 + 8 = 168, the
    // first toggle is at -504 and the last at 504.
    const float x = (static_cast<float>(i) - 3) * (TOGGLE_W + 8);
    engine::Image* box =
        screen::Box(w, toggles[i].first, {0.5f, 0.5f}, {x, toggleY}, {TOGGLE_W, TOGGLE_H}, TOGGLE_COLOR);
    engine::Image* mark =
        screen::Box(box->transform(), "Check", {0.5f, 0.5f}, {-TOGGLE_W / 2 + 16, 0}, {16, 16}, CHECK_COLOR);
    // The mark and the label lie over the toggle's box; with raycasts off they leave the pointer
    // to the box that carries the Toggle.
    mark->raycastTarget = false;
    engine::Text* label = screen::Label(box->transform(), "Label", 15, {12, 0}, {TOGGLE_W - 36, TOGGLE_H});
    label->SetText(Localizer::Get(toggles[i].first));
    label->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = mark;
    // The toggle starts off to match the filter flags, which start false; setting it without
    // notifying keeps this from counting as a change.
    toggle->SetIsOnWithoutNotify(false);
    // The handler is copied out because the listener outlives the local toggles array. The
    // listener also checks its Ref first, so a change that arrives after the screen is destroyed
    // does nothing.
    const Handler handler = toggles[i].second;
    toggle->onValueChanged.AddListener([self, handler](bool on) {
      if (self) (self.get()->*handler)(on);
    });
    screenC->_toggles.push_back(toggle);
  }

  // The boxes scroll in the area below the toggles.
  screenC->_contentWindow =
      screen::ScrollView(w, "ContentView", {0.5f, 0.5f}, {0, toggleY - TOGGLE_H / 2 - 14 - CONTENT_SIZE.y / 2},
                         CONTENT_SIZE, Color(1, 1, 1, 0.01f))
          ->content->gameObject();

  screenC->_tooltipVisual = root->AddComponent<TooltipVisual>();
  engine::Button* back = screen::TextButton(w, "BackButton", {0.5f, 0.5f}, {0, -WINDOW_SIZE.y / 2 + 32}, {180, 44},
                                            Localizer::Get("Backpack_Close"), 20);
  back->onClick.AddListener([self] {
    if (self) self->OnBack_Clicked();
  });
  // The window is hidden as well as the root, so Show has to activate both, and Shown reports true
  // only when both are active.
  screenC->_window->SetActive(false);
  return screenC;
}

void UIHelpStatusEffects::Start() { BuildEntries(); }

// Makes an empty box as the content's last child; the caller fills it through _tooltipVisual, and
// Relayout gives it its real position.
TooltipBoxVisual* UIHelpStatusEffects::MakeBox() {
  engine::Image* bg =
      screen::Box(_contentWindow->transform(), "TooltipBox", {0.5f, 1}, {0, 0}, {BOX_WIDTH, BOX_HEIGHT}, BOX_COLOR);
  RectTransform* rt = RectTransform::Of(bg->gameObject());
  // With the anchor and the pivot both at the top centre, a box's anchored position is the middle
  // of its top edge, measured down from the content's top. Relayout's arithmetic depends on this.
  rt->SetPivot({0.5f, 1});
  auto* box = bg->gameObject()->AddComponent<TooltipBoxVisual>();
  box->_statusIcon = screen::Box(bg->transform(), "Icon", {0, 0.5f}, {30, 0}, {40, 40}, Color(1, 1, 1, 1));
  box->_statusIcon->raycastTarget = false;
  box->_statusIcon->SetPreserveAspect(true);
  box->_descText = screen::Label(bg->transform(), "Desc", 15, {30, 0}, {BOX_WIDTH - 80, BOX_HEIGHT - 12},
                                 engine::TextAnchor::MiddleLeft);
  return box;
}

void UIHelpStatusEffects::BuildEntries() {
  // _built is set only once the content and the tooltip loader exist, so a call made too early
  // leaves the way open for a later one. After that, a repeat call cannot add the boxes twice.
  if (_built || !_contentWindow || !_tooltipVisual) return;
  _built = true;
  for (const auto& [category, statuses] : StatusTable()) {
    // Held by reference, so the boxes pushed below land in the map itself; operator[] creates the
    // category's list on first use.
    std::vector<TooltipBoxVisual*>& list = _helpEntries[category];
    for (ST st : statuses) {
      TooltipBoxVisual* box = MakeBox();
      _tooltipVisual->LoadTipInfo(st, box);
      list.push_back(box);
    }
  }
  std::vector<std::pair<std::string, TI>> keywords = Keywords();
  // Plain string comparison puts a name before any longer one it begins, so "Echo" comes before
  // "Echoed" and "Ranged" before "RangedAlly". Sorting must come before the boxes are made, as
  // their creation order is their display order.
  std::sort(keywords.begin(), keywords.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TooltipBoxVisual*>& modifiers = _helpEntries[Category::CardModifier];
  for (const auto& [name, keyword] : keywords) {
    TooltipBoxVisual* box = MakeBox();
    _tooltipVisual->LoadCardDetailsTip(keyword, box);
    modifiers.push_back(box);
  }
  // With no filter set this shows everything and does the first layout: 39 statuses and 33
  // keywords make 72 boxes in 24 rows.
  FilterUpdate();
}

// The filters are left as they were at the last closing, since neither this method nor
// OnBack_Clicked resets them.
void UIHelpStatusEffects::Show() {
  gameObject()->SetActive(true);
  if (_window) _window->SetActive(true);
  HoldBoardAndMap(true);
}

// Undoes Show in full: the hold is released along with the hiding, as leaving it would keep the
// board without input and the map without scrolling.
void UIHelpStatusEffects::OnBack_Clicked() {
  HoldBoardAndMap(false);
  if (_window) _window->SetActive(false);
  gameObject()->SetActive(false);
}

bool UIHelpStatusEffects::Shown() const { return gameObject()->activeSelf() && _window && _window->activeSelf(); }

// The seven handlers share one pattern: store the toggle's new state, then let FilterUpdate work
// out the whole list again from all the flags. No handler touches boxes itself, so toggles can
// change in any order and in any combination.
void UIHelpStatusEffects::OnMajorBuffs_Toggled(bool value) {
  _filterMajorBuffs = value;
  FilterUpdate();
}
void UIHelpStatusEffects::OnMajorDebuffs_Toggled(bool value) {
  _filterMajorDebuffs = value;
  FilterUpdate();
}
void UIHelpStatusEffects::OnMinorBuffs_Toggled(bool value) {
  _filterMinorBuffs = value;
  FilterUpdate();
}
void UIHelpStatusEffects::OnMinorDebuffs_Toggled(bool value) {
  _filterMinorDebuffs = value;
  FilterUpdate();
}
void UIHelpStatusEffects::OnInstant_Toggled(bool value) {
  _filterInstant = value;
  FilterUpdate();
}
void UIHelpStatusEffects::OnHeroSpecial_Toggled(bool value) {
  _filterHeroSpecial = value;
  FilterUpdate();
}
void UIHelpStatusEffects::OnCardModifers_Toggled(bool value) {
  _filterCardModifers = value;
  FilterUpdate();
}

void UIHelpStatusEffects::FilterUpdate() {
  // Ties each category to its own flag. The order here has no effect on the display, but a
  // category left out could never be filtered for.
  const std::pair<Category, bool> flags[] = {
      {Category::MajorBuffs, _filterMajorBuffs},     {Category::MajorDebuffs, _filterMajorDebuffs},
      {Category::MinorBuffs, _filterMinorBuffs},     {Category::MinorDebuffs, _filterMinorDebuffs},
      {Category::CardModifier, _filterCardModifers}, {Category::HeroSpecial, _filterHeroSpecial},
      {Category::Instant, _filterInstant},
  };
  const bool any = std::any_of(std::begin(flags), std::end(flags), [](const auto& f) { return f.second; });
  // The first pass sets every box alike: all shown when no filter is on, all hidden otherwise. The
  // second pass then brings back the chosen categories, so the result does not depend on which
  // boxes were active before.
  for (const auto& [category, boxes] : _helpEntries)
    for (TooltipBoxVisual* box : boxes) box->gameObject()->SetActive(!any);
  if (any)
    for (const auto& [category, on] : flags)
      if (on)
        for (TooltipBoxVisual* box : _helpEntries[category]) box->gameObject()->SetActive(true);
  Relayout();
}

// Walks the content's children rather than _helpEntries, which gives the order of creation. It
// tests each box's own active flag, not its parents', so the answer is the same while the screen
// is hidden.
std::vector<TooltipBoxVisual*> UIHelpStatusEffects::ShownBoxes() const {
  std::vector<TooltipBoxVisual*> out;
  if (!_contentWindow) return out;
  Transform* content = _contentWindow->transform();
  for (int i = 0; i < content->childCount(); ++i) {
    GameObject* go = content->GetChild(i)->gameObject();
    if (go->activeSelf())
      if (auto* box = go->GetComponent<TooltipBoxVisual>()) out.push_back(box);
  }
  return out;
}

void UIHelpStatusEffects::Relayout() {
  std::vector<TooltipBoxVisual*> boxes = ShownBoxes();
  // Centres the columns on the content: the pitch is 376 + 8 = 384, so three columns stand at
  // -384, 0 and 384. Box 4 is in column 1 of row 1 and goes to (0, -128), as each row drops 112 +
  // 8 = 120 below the first at -8.
  const float left = -(BOX_WIDTH + BOX_GAP) * (COLUMNS - 1) / 2.0f;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const auto column = static_cast<float>(i % COLUMNS), row = static_cast<float>(i / COLUMNS);
    RectTransform::Of(boxes[i]->gameObject())
        ->SetAnchoredPosition({left + column * (BOX_WIDTH + BOX_GAP), -BOX_GAP - row * (BOX_HEIGHT + BOX_GAP)});
  }
  // Rounds up, so a part-filled row counts in full: the 7 MinorBuffs boxes need (7 + 2) / 3 = 3
  // rows and a content height of 8 + 3 * 120 = 368. No boxes give no rows and a height of 8.
  const size_t rows = (boxes.size() + COLUMNS - 1) / COLUMNS;
  RectTransform* c = RectTransform::Of(_contentWindow);
  c->SetSizeDelta({c->sizeDelta().x, BOX_GAP + static_cast<float>(rows) * (BOX_HEIGHT + BOX_GAP)});
}
