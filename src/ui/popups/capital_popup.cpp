/*
 * Shows the choice a province's capital offers: enter its town, travel fast, or leave. Show
 * decides from the squad's position whether the town will be visited or only browsed, and
 * OnCapital_Clicked hands that decision to the town popup it queues. The town replaces this popup,
 * whereas the fast-travel screen opens on top of it, so the keyboard handler has to check for that
 * screen before it acts.
 */
#include "ui/popups/capital_popup.h"

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/fast_travel_popup.h"
#include "ui/popups/popup_panel.h"
#include "ui/shop/town_popup.h"

using namespace engine;
using Cmd = KeyboardShortcuts::Commands;

namespace {
constexpr Vector2 SIZE{600, 320};
// The province frame's picture has a border of a sixteenth of its size on each side; the buttons
// stand on its inner panel, clear of the border: the capital's, fast travel and leave in one row.
constexpr float INNER_W = SIZE.x * 14 / 16, BUTTON_GAP = 15, BUTTON_H = 44;
// 70 above the panel's lower edge: -320 / 2 + 70 = -90 from the centre.
constexpr float BUTTON_Y = -SIZE.y / 2 + 70;
constexpr float CAPITAL_W = 180, FAST_TRAVEL_W = 140, LEAVE_W = 160;
// The widths add up to 480 and three gaps to 45, which is exactly the 525 of the inner panel (600
// * 14 / 16). Two gaps lie between the buttons and the third is shared by the two ends, so
// widening any button stops the build.
static_assert(CAPITAL_W + FAST_TRAVEL_W + LEAVE_W + 3 * BUTTON_GAP <= INNER_W, "the row fits the inner panel");
// The row is 480 + 30 = 510 wide and centred, so it starts at -255. Positions are button centres,
// hence the half widths added in Build: -165, 10 and 175.
constexpr float ROW_LEFT = -(CAPITAL_W + FAST_TRAVEL_W + LEAVE_W + 2 * BUTTON_GAP) / 2;
constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";

// Null without a run or when the run has no such screen; both callers handle that.
GameObject* FastTravelScreen() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->FastTravel() : nullptr;
}
}  // namespace

UICapitalPopup* UICapitalPopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UICapitalPopup>(parent, name, SIZE);
  Transform* t = popup->transform();
  popup->_provinceBG = popup_panel::FrameBackground(t, SIZE);
  popup_panel::Frame(popup, SIZE, true, "Popup_Leave", 80);
  Ref<UICapitalPopup> self = popup;
  // The shared frame puts the leave button in its own place and size; here it is moved to the
  // right end of the row and made as high as its neighbours.
  RectTransform::Of(popup->LeaveButton->gameObject())
      ->SetAnchoredPosition({ROW_LEFT + CAPITAL_W + FAST_TRAVEL_W + 2 * BUTTON_GAP + LEAVE_W / 2, BUTTON_Y});
  RectTransform::Of(popup->LeaveButton->gameObject())->SetSizeDelta({LEAVE_W, BUTTON_H});
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnExit_Clicked();
  });
  popup->_capitalBtn = screen::TextButton(t, "CapitalButton", {0.5f, 0.5f}, {ROW_LEFT + CAPITAL_W / 2, BUTTON_Y},
                                          {CAPITAL_W, BUTTON_H}, std::string(), 18, &popup->_capitalLbl);
  popup->_capitalBtn->onClick.AddListener([self] {
    if (self) self->OnCapital_Clicked();
  });
  popup->_fastTravelBtn = screen::TextButton(t, "FastTravelButton", {0.5f, 0.5f},
                                             {ROW_LEFT + CAPITAL_W + BUTTON_GAP + FAST_TRAVEL_W / 2, BUTTON_Y},
                                             {FAST_TRAVEL_W, BUTTON_H}, Localizer::Get("Capital_Popup_FastTravel"), 18);
  popup->_fastTravelBtn->onClick.AddListener([self] {
    if (self) self->OnFastTravel_Clicked();
  });
  return popup;
}

void UICapitalPopup::Show() {
  UIGauntletNode* node = Node.get();
  UIGauntletProvince* province = node ? node->Province.get() : nullptr;
  // A missing province is only logged: the popup still shows, with the generic capital title and
  // the town in browse mode.
  if (province) popup_panel::ProvinceFrame(_provinceBG, node);
  else GameLog::Normal("Can't find the current province");
  if (TitleText)
    TitleText->SetText(province ? EnumExtensions::Localize(province->Map()) : Localizer::Get("NodeText_CapitalTitle"));
  if (BodyText) BodyText->SetText(Localizer::Get("NodeText_CapitalText"));
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const UIGauntletNode* here = run ? run->CurrentMapNode() : nullptr;
  // Worked out anew on each showing, because the squad may have moved. Visiting needs all of it: a
  // province, a current node, and that node being this province's capital; anything unknown counts
  // as browsing.
  _capitalBrowse = !(province && here && here == province->CapitalNode());
  if (_capitalLbl)
    _capitalLbl->SetText(Localizer::Get(_capitalBrowse ? "Capital_Popup_Browse" : "Capital_Popup_Visit"));
  BasePopup::Show();
  popup_panel::PopIn(transform());
}

void UICapitalPopup::OnCapital_Clicked() {
  Audio::PlayOneShot(CLICK_SOUND);
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
  // The town is queued behind this popup, so it shows as this one closes.
  auto* town = popups
                   ? dynamic_cast<UIGauntletVillagePopup*>(popups->Queue(GauntletNodeType::Town, nullptr, Node.get()))
                   : nullptr;
  // The mode has to be set between Queue and Close, since closing this popup is what brings the
  // town up. The cast gives null when nothing was queued or the popup is of another type, and then
  // this popup still closes, with an error logged.
  if (town) town->BrowseMode = _capitalBrowse;
  else GameLog::Error("Capital popup: no town popup for the capital");
  Close();
}

void UICapitalPopup::OnFastTravel_Clicked() {
  Audio::PlayOneShot(CLICK_SOUND);
  // The popup is not closed here, so it is there again when the travel screen goes away.
  if (GameObject* travel = FastTravelScreen()) travel->SetActive(true);
  else GameLog::Error("Capital popup: the run has no fast-travel screen");
}

void UICapitalPopup::OnExit_Clicked() {
  Audio::PlayOneShot(BACK_SOUND);
  Close();
}

void UICapitalPopup::KeyboardCommand(Cmd cmd) {
  // The popup stays on show beneath the travel screen and could still receive keys; without this
  // test Choice1 would queue the town and close the popup under the open screen.
  if (GameObject* travel = FastTravelScreen(); travel && travel->activeSelf()) return;
  switch (cmd) {
    case Cmd::Choice1: OnCapital_Clicked(); break;
    case Cmd::Choice2: OnFastTravel_Clicked(); break;
    case Cmd::Choice3:
    case Cmd::Close_Window: Close(); break;
    default: break;
  }
}
