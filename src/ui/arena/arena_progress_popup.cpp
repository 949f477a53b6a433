/*
 * Builds and runs the arena popup shown between battles: a timeline of the levels, two offer
 * buttons, the shop and the loan shark's panel. SuperEliteRound, BossRound or LootCache sets the
 * offer, and the _set flag keeps the first one unless the caller overrides it. Start reads
 * GauntletArena for the level, the timeline, the challenge picker and the debt. A click on a
 * battle hands the button's copy of the BattleInfo to the arena, then Requeue puts this same popup
 * back in the popup manager's queue and hides it, so it can return later.
 */
#include "ui/arena/arena_progress_popup.h"

#include "ui/arena/arena_shop.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "board/battle_map_widgets.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/dialogue_manager.h"
#include "ui/popups/popup_panel.h"
#include "ui/rewards/battle_won_pick.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using BattleType = GauntletArena::BattleType;
using T = GauntletNodeType;

constexpr Color BUTTON_BG{0.16f, 0.18f, 0.24f, 1};
constexpr Color HAZARD_COLOR{0.9f, 0.45f, 0.15f, 1};
constexpr Color BAR_BACK{0.2f, 0.2f, 0.25f, 1};
constexpr Color BAR_FILL{0.85f, 0.7f, 0.2f, 1};
// The ten levels' kinds, as the timeline shows them.
constexpr std::array<T, UIArenaProgressPopup::TIMELINE_NODES> TIMELINE{
    T::WorldEvent_SuperElite, T::WorldEvent_SuperElite, T::LootCache,
    T::WorldEvent_SuperElite, T::WorldEvent_SuperElite, T::LootCache,
    T::WorldEvent_SuperElite, T::WorldEvent_SuperElite, T::LootCache,
    T::WorldEvent_MonsterBoss};
// Distance between neighbouring node centres in this popup; BuildArenaTimeline takes the spacing
// as a parameter, so another caller can choose its own.
constexpr float NODE_SPACING = 96;

// Icons start inactive, so whoever owns them switches on the one that applies.
GameObject* Icon(Transform* parent, const char* name, const Color& color, Vector2 size = {44, 44}) {
  engine::Image* box = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, size, color);
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

void Say(QuatermasterDialogueType line) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The dialogue manager is looked up only during a gauntlet run. Without a run or a manager the
  // line is silently dropped.
  if (UIGauntletDialogueManager* d = run ? UIGauntletDialogueManager::Instance() : nullptr) d->ShowQMDialog(line);
}

ArenaTimelineNodeVisual* TimelineNode(Transform* parent, int i, float x, float spacing) {
  GameObject* go = GameObject::Create("TimelineNode" + std::to_string(i + 1), parent);
  screen::Place(go, {0.5f, 0.5f}, {x, 0}, {spacing, 100});
  auto* node = go->AddComponent<ArenaTimelineNodeVisual>();
  Transform* t = go->transform();
  // The highlight is made before the icons and so lies behind them. At 62 against their 44 it
  // shows as a rim 9 wide on each side.
  node->_fxIcon = screen::Box(t, "Highlight", {0.5f, 0.5f}, {0, 14}, {62, 62}, BAR_FILL)->gameObject();
  node->_fxIcon->SetActive(false);
  node->_iconGroup = GameObject::Create("Icons", t);
  screen::Place(node->_iconGroup, {0.5f, 0.5f}, {0, 14}, {44, 44});
  Transform* icons = node->_iconGroup->transform();
  node->_battleIcon = Icon(icons, "BattleIcon", Color(0.6f, 0.6f, 0.65f, 1));
  node->_superIcon = Icon(icons, "SuperEliteIcon", Color(0.55f, 0.35f, 0.8f, 1));
  node->_chestIcon = Icon(icons, "ChestIcon", Color(0.85f, 0.65f, 0.2f, 1));
  node->_bossIcon = Icon(icons, "BossIcon", Color(0.8f, 0.2f, 0.2f, 1));
  // The label is slightly narrower than the spacing, which keeps the texts of neighbouring nodes
  // apart.
  node->_text = screen::Label(t, "Label", 15, {0, -34}, {spacing - 4, 40});
  return node;
}

}  // namespace

// Makes the bar and the nodes but sets no progress: the bar starts empty, and the caller gives the
// nodes their kinds and state.
ArenaTimeline BuildArenaTimeline(Transform* parent, Vector2 at, float spacing) {
  constexpr int N = UIArenaProgressPopup::TIMELINE_NODES;
  ArenaTimeline out;
  out.root = GameObject::Create("Timeline", parent);
  screen::Place(out.root, {0.5f, 0.5f}, at, {spacing * N, 100});
  // N nodes have N - 1 gaps between them. Ten nodes at a spacing of 96 span 864, so they run from
  // -432 to 432 and the bar ends exactly at the outer node centres.
  const float span = spacing * (N - 1);
  // Both bars are made before the nodes so that the nodes are drawn over them, and the filled bar
  // comes after its background for the same reason.
  screen::Box(out.root->transform(), "TimelineBarBack", {0.5f, 0.5f}, {0, 14}, {span, 10}, BAR_BACK);
  out.bar = screen::Box(out.root->transform(), "TimelineBar", {0.5f, 0.5f}, {0, 14}, {span, 10}, BAR_FILL);
  out.bar->SetType(engine::Image::Type::Filled);
  out.bar->SetFillMethod(engine::FillMethod::Horizontal);
  out.bar->SetFillAmount(0);
  for (int i = 0; i < N; ++i)
    out.nodes.push_back(TimelineNode(out.root->transform(), i, -span / 2 + spacing * static_cast<float>(i), spacing));
  return out;
}

GauntletNodeType ArenaTimelineKind(int node) {
  // Index 2 gives LootCache and index 9 the boss. Anything outside the table, such as -1 or 10,
  // gives None instead of reading past the array.
  return node >= 0 && node < UIArenaProgressPopup::TIMELINE_NODES ? TIMELINE[static_cast<size_t>(node)]
                                                                  : GauntletNodeType::None;
}

// ---------------------------------------------------------------- battle button

UIArenaBattleBtn* UIArenaBattleBtn::Create(Transform* parent, const std::string& name, Vector2 at) {
  engine::Image* bg = screen::Box(parent, name, {0.5f, 0.5f}, at, SIZE, BUTTON_BG);
  GameObject* go = bg->gameObject();
  auto* btn = go->AddComponent<UIArenaBattleBtn>();
  btn->_button = go->AddComponent<engine::Button>();
  Transform* t = go->transform();
  btn->_normalBattle = Icon(t, "NormalIcon", Color(0.6f, 0.6f, 0.65f, 1), {150, 150});
  btn->_eliteBattle = Icon(t, "EliteIcon", Color(0.4f, 0.5f, 0.8f, 1), {150, 150});
  btn->_bossBattle = Icon(t, "BossIcon", Color(0.3f, 0.12f, 0.16f, 1), {150, 150});
  btn->_lootCache = Icon(t, "LootCacheIcon", Color(0.85f, 0.65f, 0.2f, 1), {150, 150});
  // Icon places its box in the centre, so the four pictures are moved up here to leave room for
  // the labels below.
  for (GameObject* icon : {btn->_normalBattle, btn->_eliteBattle, btn->_bossBattle, btn->_lootCache})
    engine::RectTransform::Of(icon)->SetAnchoredPosition({0, 25});
  // The portrait is a child of the boss icon, so it appears and disappears with it.
  btn->_bossPortait =
      screen::Box(btn->_bossBattle->transform(), "Portrait", {0.5f, 0.5f}, {0, 0}, {140, 140}, Color::white());
  btn->_heroLbl = screen::Label(t, "HeroLabel", 24, {0, -72}, {SIZE.x - 20, 34});
  btn->_mutationImage = screen::Box(t, "HazardImage", {0.5f, 0.5f}, {-150, -100}, {22, 22}, HAZARD_COLOR);
  btn->_mutationLbl = screen::Label(t, "HazardLabel", 18, {10, -100}, {SIZE.x - 80, 26});
  btn->_mutationLbl->SetColor(HAZARD_COLOR);
  // Has to come last: Set uses the icons, labels and portrait made above. It leaves a new button
  // hidden until an offer is set.
  btn->Set(BattleType::None, nullptr);
  return btn;
}

void UIArenaBattleBtn::HideIcons() {
  for (GameObject* icon : {_normalBattle, _eliteBattle, _bossBattle, _lootCache})
    if (icon) icon->SetActive(false);
}

// Eight hazards have a localized caption of their own; any other value falls back to the arena's
// name for it.
std::string UIArenaBattleBtn::HazardCaption(NodeMutations hazard) {
  switch (hazard) {
    case NodeMutations::PoisonousCloud: return Localizer::Get("NodeText_HazardPoisonCloud");
    case NodeMutations::SandStorm: return Localizer::Get("NodeText_SandStorm");
    case NodeMutations::ElectricTempest: return Localizer::Get("NodeText_ElectricTempest");
    case NodeMutations::ArcaneWinds: return Localizer::Get("NodeText_ArcaneWinds");
    case NodeMutations::LavaPit: return Localizer::Get("NodeText_LavaPit");
    case NodeMutations::VolatileRift: return Localizer::Get("NodeText_VolatileRift");
    case NodeMutations::SolarZenith: return Localizer::Get("NodeText_SolarZenith");
    case NodeMutations::SpikedTraps: return Localizer::Get("NodeText_SpikedTraps");
    default: return GauntletArena::HazardName(hazard);
  }
}

void UIArenaBattleBtn::Set(BattleType mode, const BattleInfo* info) {
  _type = mode;
  // The battle is copied because Round passes a pointer into the caller's vector, while the button
  // needs the data later, when it is clicked.
  _battle = info ? std::optional<BattleInfo>(*info) : std::nullopt;
  HideIcons();
  // None is the way to clear a button: it drops the stored battle and hides the whole object.
  gameObject()->SetActive(mode != BattleType::None);
  // Switches the hazard's label and picture together, so neither shows without the other.
  auto hazard = [this](bool on, const std::string& text) {
    _mutationLbl->gameObject()->SetActive(on);
    _mutationImage->gameObject()->SetActive(on);
    _mutationLbl->SetText(text);
  };
  if (mode == BattleType::LootCache) {
    _lootCache->SetActive(true);
    _heroLbl->SetText(Localizer::Get("NodeText_LootCache"));
    hazard(false, "");
    return;
  }
  // Cleared before the early return below, so a reused button never keeps the hero or hazard of an
  // earlier offer.
  _heroLbl->SetText("");
  hazard(false, "");
  if (!info || !info->Wave) return;
  // Super elite and boss offers both use this icon; what sets them apart on screen is the portrait
  // and name of the hero in the middle of the wave.
  _bossBattle->SetActive(true);
  std::shared_ptr<HeroAsset> middle = info->Wave->Middle;
  std::shared_ptr<HeroSkinAsset> skin = middle ? middle->Skin() : nullptr;
  _bossPortait->SetSprite(skin ? skin->PortraitImage : std::string());
  // Without a sprite the portrait would be a plain white square, so it is disabled when there is
  // no hero, skin or image name.
  _bossPortait->SetEnabled(!_bossPortait->sprite().empty());
  _heroLbl->SetText(middle ? middle->Localized_Name() : std::string());
  if (info->HasHazard()) hazard(true, HazardCaption(info->NodeMuation));
}

// ---------------------------------------------------------------- the popup

UIArenaProgressPopup* UIArenaProgressPopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIArenaProgressPopup>(parent, name, PANEL);
  popup_panel::Frame(popup, PANEL, false);
  popup->BodyText->SetText("");
  // The frame's title doubles as the level label, which Start fills in.
  popup->_battleLbl = popup->TitleText;
  engine::Ref<UIArenaProgressPopup> self = popup;
  Transform* t = popup->transform();

  // The timeline: a bar behind ten nodes.
  const ArenaTimeline timeline = BuildArenaTimeline(t, {0, 150}, NODE_SPACING);
  popup->_timelineBar = timeline.bar;
  popup->_timelineNodes = timeline.nodes;

  for (size_t i = 0; i < popup->_battleBtns.size(); ++i) {
    UIArenaBattleBtn* btn =
        UIArenaBattleBtn::Create(t, "BattleButton" + std::to_string(i + 1), {i == 0 ? -210.0f : 210.0f, -60});
    // The listener tests both the popup and the button before use, as either may be gone by the
    // time of a click.
    engine::Ref<UIArenaBattleBtn> ref = btn;
    btn->_button->onClick.AddListener([self, ref] {
      if (self && ref) self->OnBattle_Clicked(ref.get());
    });
    popup->_battleBtns[i] = btn;
  }
  popup->_shopBtn = screen::TextButton(t, "ShopButton", {0.5f, 0.5f}, {0, -240}, {260, 56},
                                       Localizer::Get("Village_Popup_Quartermaster"), 22);
  popup->_shopBtn->onClick.AddListener([self] {
    if (self) self->OnShop_Clicked();
  });
  // Stays hidden until Round turns it on; a loot cache offer hides it again through HideAll.
  popup->_shopBtn->gameObject()->SetActive(false);
  popup->_shop = UIArenaShop::Build(t, "ArenaShop")->gameObject();

  // The loan shark's panel over the offers.
  popup->_loanSharkPopup =
      screen::Box(t, "LoanSharkPanel", {0.5f, 0.5f}, {0, -60}, {700, 260}, popup_panel::PANEL_COLOR)->gameObject();
  // The panel was made after the offer buttons, so it covers them while it is open.
  Transform* shark = popup->_loanSharkPopup->transform();
  screen::Label(shark, "LoanSharkText", 20, {0, 50}, {640, 90})
      ->SetText(Localizer::Get("ArenaProgress_LoanShark_Text"));
  popup->_loanSharkBtn_PayUp = screen::TextButton(shark, "PayUpButton", {0.5f, 0.5f}, {-150, -70}, {240, 56},
                                                  Localizer::Get("ArenaProgress_LoanShark_PayUp"), 22);
  popup->_loanSharkBtn_Injury = screen::TextButton(shark, "InjuryButton", {0.5f, 0.5f}, {150, -70}, {240, 56},
                                                   Localizer::Get("ArenaProgress_LoanShark_Injury"), 22);
  popup->_loanSharkBtn_PayUp->onClick.AddListener([self] {
    if (self) self->LoanShark_OnPayUp_Clicked();
  });
  popup->_loanSharkBtn_Injury->onClick.AddListener([self] {
    if (self) self->LoanShark_OnTakeInjury_Clicked();
  });
  popup->_loanSharkPopup->SetActive(false);

  // The subscription points at this popup, so OnDestroy has to drop it; otherwise a later event
  // could reach a destroyed object.
  popup->_onFragmentsQueued.Keep(popup, &UIArenaProgressPopup::OnFragmentsQueued);
  return popup;
}

void UIArenaProgressPopup::OnDestroy() { _onFragmentsQueued.Drop(); }

// Clears only what belongs to an offer. The timeline, the shop panel and the loan shark's panel
// are left as they are.
void UIArenaProgressPopup::HideAll() {
  for (UIArenaBattleBtn* btn : _battleBtns) btn->Set(BattleType::None, nullptr);
  _shopBtn->gameObject()->SetActive(false);
}

void UIArenaProgressPopup::Round(BattleType kind, const std::vector<BattleInfo>& info, bool ignoreSet) {
  // The first offer wins: once _set is true, later calls change nothing unless ignoreSet is
  // passed.
  if (_set && !ignoreSet) return;
  _set = true;
  HideAll();
  _shopBtn->gameObject()->SetActive(true);
  // A button with no matching entry gets null: with one battle in the list, the second button
  // holds none and a click on it is ignored.
  for (size_t i = 0; i < _battleBtns.size(); ++i) _battleBtns[i]->Set(kind, i < info.size() ? &info[i] : nullptr);
}

void UIArenaProgressPopup::SuperEliteRound(const std::vector<BattleInfo>& info, bool ignoreSet) {
  Round(BattleType::SuperElite, info, ignoreSet);
}

void UIArenaProgressPopup::BossRound(const std::vector<BattleInfo>& info, bool ignoreSet) {
  // Repeats the test in Round because Round does not report a refusal; without it the boss line
  // would be spoken even though the offer stayed the same.
  if (_set && !ignoreSet) return;
  Round(BattleType::ProvinceBoss, info, ignoreSet);
  Say(QuatermasterDialogueType::Boss);
}

void UIArenaProgressPopup::LootCache(bool ignoreSet) {
  if (_set && !ignoreSet) return;
  _set = true;
  HideAll();
  // There is no battle to choose here, so Start must not open the bane picker. This works only if
  // the offer is set before Start runs.
  ShowChallengePicker = false;
  // A loot cache takes the first button alone; HideAll has already cleared the second one.
  _battleBtns[0]->Set(BattleType::LootCache, nullptr);
  Say(QuatermasterDialogueType::LootCache);
}

// With 3 battles completed, nodes 0 to 3 are toggled on, node 3 alone is activated, and the bar
// fills to 3 / 9. That is a third of the span, which ends at node 3. Without an arena the count is
// 0.
void UIArenaProgressPopup::UpdateTimeline() {
  GauntletArena* arena = GauntletArena::Instance;
  const int t = arena ? arena->TotalBattlesCompleted() : 0;
  for (int i = 0; i < static_cast<int>(_timelineNodes.size()); ++i) {
    ArenaTimelineNodeVisual* node = _timelineNodes[static_cast<size_t>(i)];
    node->ActivateIcon(i == t);
    node->ToggleIcon(i <= t);
  }
  _timelineBar->SetFillAmount(static_cast<float>(t) / static_cast<float>(TIMELINE_NODES - 1));
}

void UIArenaProgressPopup::Start() {
  transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
  GauntletArena* arena = GauntletArena::Instance;
  const int t = arena ? arena->TotalBattlesCompleted() : 0;
  // The completed count starts at zero and the shown level at one, so no completed battles reads
  // as level 1.
  _battleLbl->SetText(engine::Format("{0} {1}", Localizer::Get("Level"), t + 1));
  for (size_t i = 0; i < _timelineNodes.size(); ++i) _timelineNodes[i]->SetIcon(ArenaTimelineKind(static_cast<int>(i)));
  UpdateTimeline();
  // A missing arena is treated as the start, which also skips the picker below.
  const bool start = !arena || arena->StartBattle();
  if (ShowChallengePicker && !start && arena) {
    arena->ShowBanePick3();
    // Cleared once used, so the picker is opened a single time for this request.
    ShowChallengePicker = false;
  }
  if (start) {
    // An offer set before Start may have switched the shop button on, so it is hidden again for
    // the opening battle.
    _shopBtn->gameObject()->SetActive(false);
    Say(QuatermasterDialogueType::StartOfArena);
  } else {
    Say(QuatermasterDialogueType::Challenges);
  }
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The panel needs a run with negative gold and a debt still marked in OweMoney. ShownLoanShark
  // is set afterwards so that it does not come up again.
  if (run && arena && run->TotalGold() < 0 && arena->OweMoney && !ShownLoanShark) {
    _loanSharkPopup->SetActive(true);
    _loanSharkBtn_PayUp->gameObject()->SetActive(run->TotalGold() >= 0);
    _loanSharkBtn_Injury->gameObject()->SetActive(run->TotalGold() < 0);
    ShownLoanShark = true;
  }
}

// Brings back the bane picker that OnFragmentsQueued hid when this popup made way for another.
void UIArenaProgressPopup::OnShown() {
  if (GauntletArena* arena = GauntletArena::Instance)
    if (engine::Component* picker = arena->BanePicker.get()) picker->gameObject()->SetActive(true);
}

void UIArenaProgressPopup::OnBattle_Clicked(UIArenaBattleBtn* btn) {
  GauntletArena* arena = GauntletArena::Instance;
  if (!btn || !arena) return;
  switch (btn->Type()) {
    case BattleType::SuperElite:
    case BattleType::ProvinceBoss:
      // The stored battle is optional and is dereferenced below, so a button without one must stop
      // here.
      if (!btn->Battle()) return;
      if (btn->Type() == BattleType::SuperElite) arena->LoadBattle_SuperElite(*btn->Battle());
      else arena->LoadBattle_ProvinceBoss(*btn->Battle());
      Requeue();
      break;
    case BattleType::LootCache: {
      UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
      // Returns before anything changes, so without a popup manager the loot cache stays on offer.
      if (!pm) return;
      // The loot popup is queued before this one closes, so it is already waiting when the manager
      // looks for the next.
      pm->Queue(T::LootCache, nullptr, nullptr);
      if (pm->CurrentPopup() == this) pm->CloseCurrent(true);
      // Clearing the button sets its type to None, so the same cache cannot be claimed from it a
      // second time.
      btn->Set(BattleType::None, nullptr);
      arena->UpdateArenaAfterLootCache();
      break;
    }
    default: break;
  }
}

void UIArenaProgressPopup::Requeue() {
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  // Only the popup on display may queue itself. A call made while another popup is current does
  // nothing, so this one is not hidden or queued out of turn.
  if (!pm || pm->CurrentPopup() != this) return;
  // Queues the existing object instead of building a new one, so its offer and flags are kept for
  // its return.
  pm->QueueExistingPopup(this);
  Hide();
}

RunArenaShop* UIArenaProgressPopup::ArenaShop() const { return Shop(); }

// Gives null when the shop object is gone or lacks the component, so callers have to check the
// result.
UIArenaShop* UIArenaProgressPopup::Shop() const {
  GameObject* shop = _shop.get();
  return shop ? shop->GetComponent<UIArenaShop>() : nullptr;
}

void UIArenaProgressPopup::OnShop_Clicked() {
  if (GameObject* shop = _shop.get()) shop->SetActive(true);
  Say(QuatermasterDialogueType::Shop);
}

void UIArenaProgressPopup::OnShopBack_Clicked() {
  // The shop is hidden, not destroyed, so the next opening shows the same object with its state.
  if (GameObject* shop = _shop.get()) shop->SetActive(false);
}

void UIArenaProgressPopup::LoanShark_OnPayUp_Clicked() {
  // Start tests this flag as well, so clearing it also keeps the panel from opening for this debt
  // again.
  if (GauntletArena* arena = GauntletArena::Instance) arena->OweMoney = false;
  _loanSharkPopup->SetActive(false);
}

void UIArenaProgressPopup::LoanShark_OnTakeInjury_Clicked() {
  GauntletArena* arena = GauntletArena::Instance;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (arena && run) {
    std::vector<HeroVisual*> eligible;
    for (HeroVisual* hero : run->AllyHeroes())
      if (hero && hero->heroAsset && hero->heroAsset->ID != GauntletArena::EXEMPT_HERO_ID) eligible.push_back(hero);
    // With nobody eligible no condition is given and the panel simply closes. The check also keeps
    // the random pick from indexing an empty list.
    if (!eligible.empty())
      arena->GiveRandomCondition(
          eligible[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())))]);
  }
  _loanSharkPopup->SetActive(false);
}

void UIArenaProgressPopup::OnFragmentsQueued(void*, EventFragmentsPopupQueued&) {
  // Steps aside for the fragments popup. The picker is hidden even when Requeue returns early,
  // because it is an object of its own and would otherwise stay on screen.
  Requeue();
  if (GauntletArena* arena = GauntletArena::Instance)
    if (engine::Component* picker = arena->BanePicker.get()) picker->gameObject()->SetActive(false);
}
