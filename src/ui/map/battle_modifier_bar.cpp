/*
 * Keeps a row of icons for the modifiers in force, as child objects of one holder. Callers add,
 * refresh, count and remove icons by kind, curse or blessing, or by bane; an add first looks for
 * an icon already shown and makes a new one only when none is found. The holder's children are the
 * full list and give the display order, while _icons holds just the bane icons so that they can be
 * found by bane. Adding, removing or resetting ends in a new layout, which closes the gaps.
 */
#include "ui/map/battle_modifier_bar.h"

#include <algorithm>

#include "board/modifier_school_wheel_icons.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "ui/map/menu_bar.h"
#include "ui/map/menu_bar_widgets.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

const Color ICON_COLOR(0.32f, 0.2f, 0.42f, 1);
const Color DESC_COLOR(0.06f, 0.07f, 0.1f, 1);
// The hover box's size, from which MakeIcon works out its place. With 44-unit icons its centre is
// at x 170 - 22 = 148, so its left edge meets the icon's at -22; y is -22 - 24 - 75 = -121, so its
// top at -46 clears the count label, which ends at -42.
constexpr engine::Vector2 DESC_SIZE{340, 150};

// An icon being destroyed can still be among the holder's children, so both the component and its
// object are checked.
bool Live(const BattleModifierIcon* icon) { return icon && !icon->destroying() && !icon->gameObject()->destroying(); }

// The blessing's card in the presentation registry, when there is one for that blessing.
std::shared_ptr<ArtifactAsset> BlessingCard(BlessingID blessing) {
  if (blessing == BlessingID::None) return nullptr;
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetBlessingCard(blessing) : nullptr;
}

// The blessing card's picture: the art map's for its name, else its skin's.
std::string PictureOf(const ArtifactAsset& card) { return Art::CardPicture(card.name).value_or(card.Image()); }

}  // namespace

UIGauntletBattleModifierManager* UIGauntletBattleModifierManager::Create(Transform* parent) {
  GameObject* root = GameObject::Create("BattleModifiers", parent);
  screen::MakeScreenCanvas(root, SORTING_ORDER, false);
  auto* bar = root->AddComponent<UIGauntletBattleModifierManager>();
  // Under the menu bar's top row, right of the hero panels, growing to the right: the middle of
  // the screen below the bar holds the province boss's and super elite's boxes.
  bar->_iconHolder = GameObject::Create("IconHolder", root->transform());
  // Anchored to the screen's top left; LayOutForBattle uses the same offsets to bring the row
  // back, so the two places must change together.
  screen::Place(bar->_iconHolder, {0, 1}, {ROW_LEFT, -UIGauntletMenuBar::BAR_HEIGHT - 34}, {ICON_SIZE, ICON_SIZE});
  // Hidden until the first AddIcon shows it.
  bar->_iconHolder->SetActive(false);
  return bar;
}

UIGauntletBattleModifierManager* UIGauntletBattleModifierManager::Of(const GameManager_Gauntlet* run) {
  GameObject* go = run ? run->_battleModifiersManager : nullptr;
  return go ? go->GetComponent<UIGauntletBattleModifierManager>() : nullptr;
}

UIGauntletBattleModifierManager* UIGauntletBattleModifierManager::Current() {
  return Of(GameManager_Gauntlet::Instance);
}

void UIGauntletBattleModifierManager::AddModifierCount(BattleModifier bm, const std::string& customTitle, CurseID curse,
                                                       BlessingID blessing, int count) {
  // The count is written again after AddIcon because a refresh of an existing icon passes 0 there;
  // only a newly made icon takes the count directly.
  if (BattleModifierIcon* icon = AddIcon(bm, customTitle, {}, curse, blessing, {}, count)) icon->UpdateCount(count);
}

void UIGauntletBattleModifierManager::SetModifierCount(BattleModifier bm, CurseID curse, BlessingID blessing,
                                                       int count) {
  // Changes an icon already on show and never makes one; without a match nothing happens.
  if (BattleModifierIcon* icon = HasIcon(bm, curse, blessing)) icon->UpdateCount(count);
}

void UIGauntletBattleModifierManager::Start() {
  // A restored run may have shown its blessings, curses, boons and banes before the bar's first
  // frame; those stay on show.
  if (_iconHolder && Icons().empty()) _iconHolder->SetActive(false);
}

// Hides or shows the row as a whole; the icons stay in it, and the next AddIcon shows it again.
void UIGauntletBattleModifierManager::ToggleBattleModifier(bool on) {
  if (_iconHolder) _iconHolder->SetActive(on);
}

void UIGauntletBattleModifierManager::LayOutForBattle(bool battle) {
  engine::RectTransform* rt = _iconHolder ? engine::RectTransform::Of(_iconHolder) : nullptr;
  if (!rt) return;
  // Remembered for MakeIcon, so that icons added later get the same hover box order as those
  // updated here.
  _battleLayout = battle;
  for (BattleModifierIcon* icon : Icons())
    if (auto* canvas = icon->_hoverDesc ? icon->_hoverDesc->GetComponent<engine::Canvas>() : nullptr)
      canvas->SetSortingOrder(HoverBoxSortingOrder(battle));
  // The lanes stand about the screen's middle, the map's panels along its left edge.
  rt->SetAnchors(battle ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 1},
                 battle ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 1});
  // The offset counts from the anchors just set, so anchors and position have to change together.
  if (battle) rt->SetAnchoredPosition({BATTLE_ROW_X, -BATTLE_ROW_TOP});
  else rt->SetAnchoredPosition({ROW_LEFT, -UIGauntletMenuBar::BAR_HEIGHT - 34});
}

// One step above the row on the map, 156, and one step above the menu bar in a battle.
int UIGauntletBattleModifierManager::HoverBoxSortingOrder(bool battle) {
  return battle ? UIGauntletMenuBar::SORTING_ORDER + 1 : SORTING_ORDER + 1;
}

bool UIGauntletBattleModifierManager::HolderShown() const { return _iconHolder && _iconHolder->activeSelf(); }

// Reads the holder's children afresh on each call and returns a separate list, so callers can
// destroy icons while walking it.
std::vector<BattleModifierIcon*> UIGauntletBattleModifierManager::Icons() const {
  std::vector<BattleModifierIcon*> out;
  if (!_iconHolder) return out;
  Transform* holder = _iconHolder->transform();
  for (int i = 0; i < holder->childCount(); ++i) {
    auto* icon = holder->GetChild(i)->gameObject()->GetComponent<BattleModifierIcon>();
    if (Live(icon)) out.push_back(icon);
  }
  return out;
}

BattleModifierIcon* UIGauntletBattleModifierManager::MakeIcon() {
  GameObject* go = GameObject::Create("BattleModifierIcon", _iconHolder->transform());
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, {ICON_SIZE, ICON_SIZE});
  go->transform()->SetLocalScale({1, 1, 1});
  auto* icon = go->AddComponent<BattleModifierIcon>();
  icon->_icon = screen::Box(go->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {ICON_SIZE, ICON_SIZE}, ICON_COLOR);
  icon->_icon->SetPreserveAspect(true);
  icon->_iconText = screen::Label(go->transform(), "Count", 15, {0, -ICON_SIZE / 2 - 10}, {96, 20});
  // The description box hangs below the icon, from its left edge (so the row's first icon keeps
  // it on the screen at the screen's left edge), while the pointer is on it, over the next icons.
  engine::Image* desc =
      screen::Box(go->transform(), "HoverDesc", {0.5f, 0.5f},
                  {DESC_SIZE.x / 2 - ICON_SIZE / 2, -ICON_SIZE / 2 - 24 - DESC_SIZE.y / 2}, DESC_SIZE, DESC_COLOR);
  // The open box covers the neighbouring icons, so it must not catch the pointer meant for them.
  desc->raycastTarget = false;
  auto* descCanvas = desc->gameObject()->AddComponent<engine::Canvas>();
  // Gives the box a sorting order of its own; in the row's order, icons made later would draw over
  // it.
  descCanvas->SetOverrideSorting(true);
  descCanvas->SetSortingOrder(HoverBoxSortingOrder(_battleLayout));
  icon->_hoverDesc = desc->gameObject();
  icon->_hoverDescTitleText = screen::Label(desc->transform(), "Title", 20, {0, DESC_SIZE.y / 2 - 22}, {320, 28});
  icon->_hoverDescBodyText =
      screen::Label(desc->transform(), "Body", 16, {0, -16}, {316, DESC_SIZE.y - 52}, engine::TextAnchor::UpperLeft);
  icon->_hoverDesc->SetActive(false);
  // The hover callback tests a Ref, so it does nothing once the icon is gone.
  engine::Ref<BattleModifierIcon> self = icon;
  go->AddComponent<MenuBarHover>()->toggle = [self](bool on) {
    if (self) self->RollToggle_Desc(on);
  };
  return icon;
}

// Null and already dying icons are ignored, so callers can pass a failed lookup straight in. An
// open preview card is closed while the icon still exists, and the layout that follows skips the
// dying icon.
void UIGauntletBattleModifierManager::DestroyIcon(BattleModifierIcon* icon) {
  if (!Live(icon)) return;
  if (icon->CardLoaded()) icon->TogglePreviewCard(false);
  engine::Destroy(icon->gameObject());
  Relayout();
}

// Positions follow from the index alone: the icons stand at 0, 52, 104 and so on, which leaves 8
// units between them.
void UIGauntletBattleModifierManager::Relayout() {
  std::vector<BattleModifierIcon*> icons = Icons();
  for (size_t i = 0; i < icons.size(); ++i)
    if (auto* rt = icons[i]->gameObject()->GetComponent<engine::RectTransform>())
      rt->SetAnchoredPosition({ICON_SPACING * static_cast<float>(i), 0});
}

// Returns the icon shown or made, or null without a holder. A blessing's card, when found,
// replaces the title, message and picture given by the caller.
BattleModifierIcon* UIGauntletBattleModifierManager::AddIcon(BattleModifier bm, const std::string& customTitle,
                                                             const std::string& customMessage, CurseID curse,
                                                             BlessingID blessing, const std::string& icon, int count) {
  if (!_iconHolder) return nullptr;
  _iconHolder->SetActive(true);
  std::shared_ptr<ArtifactAsset> card = BlessingCard(blessing);
  // Boons skip the lookup, so two boons stand side by side instead of one overwriting the other.
  if (bm != BattleModifier::Boon) {
    if (BattleModifierIcon* shown = HasIcon(bm, curse, blessing)) {
      // A refresh takes the texts again but keeps the count the icon shows.
      if (card)
        shown->UpdateIcon(bm, card->Localized_Name(), card->GetDescription(true, false), curse, blessing,
                          PictureOf(*card), 0, card);
      else shown->UpdateIcon(bm, customTitle, customMessage, curse, blessing, {}, 0, nullptr);
      return shown;
    }
  }
  BattleModifierIcon* made = MakeIcon();
  if (card) {
    made->UpdateIcon(bm, card->Localized_Name(), card->GetDescription(true, false), curse, blessing, PictureOf(*card),
                     count, card);
    // A new icon with a card hides its count label; one without a card shows it only for a count
    // other than 0.
    made->ToggleIconText(false);
  } else {
    made->UpdateIcon(bm, customTitle, customMessage, curse, blessing, icon, count, nullptr);
    made->ToggleIconText(count != 0);
  }
  Relayout();
  return made;
}

// A curse takes precedence over a blessing when both are given. If the one asked for isn't shown
// the result is null; the last icon of the kind is returned only when neither is given.
BattleModifierIcon* UIGauntletBattleModifierManager::HasIcon(BattleModifier bm, CurseID curse,
                                                             BlessingID blessing) const {
  BattleModifierIcon* last = nullptr;
  for (BattleModifierIcon* icon : Icons()) {
    if (icon->ModifierType() != bm) continue;
    if (curse != CurseID::None) {
      if (icon->Curse() == curse) return icon;
    } else if (blessing != BlessingID::None) {
      if (icon->Blessing() == blessing) return icon;
    } else {
      last = icon;
    }
  }
  return last;
}

void UIGauntletBattleModifierManager::RemoveSpecificIcon(BattleModifier bm, CurseID curse, BlessingID blessing) {
  // With neither curse nor blessing this removes the last icon of that kind, one per call.
  DestroyIcon(HasIcon(bm, curse, blessing));
}

BattleModifierIcon* UIGauntletBattleModifierManager::AddIcon(const std::shared_ptr<BaneAsset>& bane) {
  if (!_iconHolder || !bane) return nullptr;
  _iconHolder->SetActive(true);
  if (BattleModifierIcon* shown = HasIcon(bane)) {
    shown->UpdateBane(bane);
    return shown;
  }
  BattleModifierIcon* made = MakeIcon();
  made->UpdateBane(bane);
  // Recorded here because the bane lookup searches this list and not the holder's children.
  _icons.emplace_back(made);
  Relayout();
  return made;
}

BattleModifierIcon* UIGauntletBattleModifierManager::HasIcon(const std::shared_ptr<BaneAsset>& bane) const {
  for (const engine::Ref<BattleModifierIcon>& icon : _icons)
    if (icon && icon->Bane == bane) return icon.get();
  return nullptr;
}

void UIGauntletBattleModifierManager::RemoveIcon(const std::shared_ptr<BaneAsset>& bane) {
  BattleModifierIcon* icon = HasIcon(bane);
  if (!icon) return;
  // Only this icon's entry is dropped, and before the icon is destroyed, so the list no longer
  // offers it to a lookup.
  std::erase_if(_icons, [icon](const engine::Ref<BattleModifierIcon>& r) { return r.get() == icon; });
  DestroyIcon(icon);
}

void UIGauntletBattleModifierManager::ResetIcons() {
  // The walk runs over a copied list, from the last icon to the first, and the row is laid out
  // once at the end.
  std::vector<BattleModifierIcon*> icons = Icons();
  for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
    const BattleModifier kind = (*it)->ModifierType();
    if (kind == BattleModifier::Blessing || kind == BattleModifier::Curse || kind == BattleModifier::Boon) continue;
    engine::Destroy((*it)->gameObject());
  }
  // A destroyed icon reads false at once, so the banes' list keeps only those still shown.
  std::erase_if(_icons, [](const engine::Ref<BattleModifierIcon>& r) { return !r; });
  Relayout();
}
