/*
 * Offers a journey to another province and carries it out behind a fade to black. Init takes the
 * target from the node and fills the texts, the crest and the button; OnBtnAClick locks both
 * buttons, takes the harbour fee and starts the Travel coroutine, which moves the squad while the
 * screen is black. The two fades share _timer, so they must run one after the other, as Travel
 * does. _travelling stays set from the click on and blocks both a second journey and a cancel.
 */
#include "ui/popups/waypoint_popup.h"

#include <algorithm>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_support.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/popup_panel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using T = GauntletNodeType;

namespace {

constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
constexpr Vector2 PANEL{660, 440};
constexpr float CREST = 76;

constexpr const char* HARBOR_TITLE = "Set Sail to {0}?";
// Here {0} is the fee and {1} the province, while in the titles {0} is the province; the arguments
// of Format in Init follow that order.
constexpr const char* HARBOR_BODY =
    "All Aboard! Harbors are special nodes that allow you to travel to distant Provinces that are not connected to "
    "your current Province. Traveling by boat is not free however, you'll have to pay for a passage.\n\nPay "
    "<color=red>{0}</color> Gold to Travel to {1}?";
constexpr const char* WAYPOINT_TITLE = "Travel to {0}?";
constexpr const char* WAYPOINT_BODY =
    "Waypoints allows you to travel to a nearby Province to continue exploring and discovering cards from that "
    "Province!";

// The clamp absorbs the fades' overshoot: a timer of 0.99 plus a frame of 0.02 gives 1.01, which
// becomes 1.
Color WithAlpha(Color c, float a) {
  c.a = std::clamp(a, 0.0f, 1.0f);
  return c;
}

}  // namespace

UIGauntletWaypointPopup* UIGauntletWaypointPopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletWaypointPopup>(parent, name, PANEL, std::nullopt);
  engine::Transform* root = popup->transform();
  // The visible panel is a child and not the root, so Travel can hide it while the blackout and
  // the crest, also children of the root, stay on screen.
  engine::Image* window = screen::Box(root, "Window", {0.5f, 0.5f}, {0, 0}, PANEL, popup_panel::PANEL_COLOR);
  popup->_hideWhenSwitchingProvinces = window->gameObject();
  engine::Transform* t = window->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL);
  // With top at 220 the crest is centred at 170 and covers 132 to 208, and the title at 108 covers
  // 86 to 130, so the two do not touch.
  const float top = PANEL.y / 2;
  popup->_titleText = popup->TitleText = screen::Label(t, "Title", 30, {0, top - 112}, {PANEL.x - 60, 44});
  popup->_titleText->SetFont(engine::text::kSerifFont);
  popup->_bodyText = popup->BodyText =
      screen::Label(t, "Body", 18, {0, -12}, {PANEL.x - 70, 196}, engine::TextAnchor::MiddleCenter);
  engine::Ref<UIGauntletWaypointPopup> self = popup;
  const float bottom = -top + 40;
  popup->LeaveButton = screen::TextButton(t, "CancelButton", {0.5f, 0.5f}, {-120, bottom}, {200, 52},
                                          Localizer::Get("Waypoint_Popup_Cancel"), 20);
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnBtnBClick();
  });
  // The label's address is passed along so that InitButton can reword and recolour the text later.
  popup->_travelButton = screen::TextButton(t, "TravelButton", {0.5f, 0.5f}, {120, bottom}, {200, 52},
                                            Localizer::Get("Waypoint_Popup_Travel"), 20, &popup->_travelButtonText);
  popup->_travelButton->onClick.AddListener([self] {
    if (self) self->OnBtnAClick();
  });
  // Over the window: the black of the journey, and the target's crest, which stays on the black.
  popup->_travelingBlackout =
      screen::Box(root, "TravelingBlackout", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0));
  // The blackout lies over the buttons from the start, merely transparent, so it must not catch
  // the pointer or neither button could be clicked.
  popup->_travelingBlackout->raycastTarget = false;
  popup->_provinceIcon =
      screen::Box(root, "ProvinceIcon", {0.5f, 0.5f}, {0, top - 50}, {CREST, CREST}, Color(1, 1, 1, 1));
  popup->_provinceIcon->SetPreserveAspect(true);
  popup->_provinceIcon->raycastTarget = false;
  return popup;
}

void UIGauntletWaypointPopup::OnShown() {
  // An Init made before the first show is kept; otherwise the kind and node given by the queue
  // fill the popup.
  if (!_initialised) Init(Kind, Node.get());
  popup_panel::PopIn(transform(), 1.0f);
}

void UIGauntletWaypointPopup::Init(GauntletNodeType nodeType, UIGauntletNode* currentNode) {
  _initialised = true;
  _gm = GameManager_Gauntlet::Instance;
  _nodeType = nodeType;
  _gotoProvince = currentNode ? currentNode->_waypointEndProvince : ::Province::None;
  _gotoNode = currentNode ? currentNode->_waypointEndNode.get() : nullptr;
  UIGauntletNode* target = _gotoNode.get();
  // A node may name only its target node; the province is then read from that target, so the crest
  // and the texts still have a name to show.
  if (_gotoProvince == ::Province::None && target && target->Province) _gotoProvince = target->Province->Map();
  if (!target)
    GameLog::Error(
        "Waypoint popup: the node " +
        (currentNode ? currentNode->Key + " (" + std::to_string(currentNode->ID) + ")" : std::string("(none)")) +
        " has no target node; travel is not offered");

  GlobalSettings* gs = GlobalSettings::Instance();
  GameManager_Gauntlet* run = _gm.get();
  popup_panel::ProvinceFrame(_popupBG, run ? run->CurrentMapNode() : nullptr);
  // The window and the crest's opacity are what a journey changes, so filling the popup puts both
  // back.
  if (_hideWhenSwitchingProvinces) _hideWhenSwitchingProvinces->SetActive(true);
  if (_provinceIcon) {
    if (gs) _provinceIcon->SetSprite(gs->GetProvinceIcon(_gotoProvince));
    _provinceIcon->SetColor(Color(1, 1, 1, 1));
  }
  // The province as the enumeration names it, in both texts.
  const std::string name = EnumName(_gotoProvince, ProvinceInfo());
  if (_nodeType == T::Harbor) {
    _titleText->SetText(engine::Format(HARBOR_TITLE, name));
    _bodyText->SetText(engine::Format(HARBOR_BODY, _harborCost, name));
  } else {
    _titleText->SetText(engine::Format(WAYPOINT_TITLE, name));
    _bodyText->SetText(WAYPOINT_BODY);
  }
  // Comes last because it reads the node kind, the run and the target node set above.
  InitButton();
  // The open sound is the base's, played as the popup shows.
}

void UIGauntletWaypointPopup::InitButton() {
  if (!_travelButton) return;
  // The harbour alone changes the label and checks the gold; a waypoint keeps the button as Build
  // made it. With a fee of 400, a total of 400 is enough and 399 is not, and without a run the
  // passage counts as not affordable.
  if (_nodeType == T::Harbor) {
    if (_travelButtonText) _travelButtonText->SetText("Set Sail");
    GameManager_Gauntlet* run = _gm.get();
    const bool affordable = run && run->TotalGold() >= _harborCost;
    _travelButton->interactable = affordable;
    if (GlobalSettings* gs = GlobalSettings::Instance(); gs && _travelButtonText)
      _travelButtonText->SetColor(affordable ? gs->EnabledColor : gs->DisabledColor);
  }
  // Nowhere to go: the button is off whatever the node is.
  if (!_gotoNode) _travelButton->interactable = false;
}

bool UIGauntletWaypointPopup::TravelEnabled() const {
  return _travelButton && _travelButton->interactable && !_travelling;
}

void UIGauntletWaypointPopup::OnBtnAClick() {
  // Also stops a second click, since _travelling is set right below; the fee is thus taken once
  // per journey.
  if (!TravelEnabled()) return;
  _travelling = true;
  _travelButton->interactable = false;
  if (LeaveButton) LeaveButton->interactable = false;
  engine::Audio::PlayOneShot(CLICK_SOUND);
  if (_nodeType == T::Harbor)
    if (GameManager_Gauntlet* run = _gm.get()) run->SetTotalGold(run->TotalGold() - _harborCost);
  StartCoroutine(Travel());
}

void UIGauntletWaypointPopup::OnBtnBClick() {
  // Cancelling during the journey would close the popup under the running fade.
  if (_travelling) return;
  Close();
  engine::Audio::PlayOneShot(BACK_SOUND);
}

// Runs the journey in three steps: fade out, move the squad, fade in. The popup closes at the end
// of the last fade, not here.
engine::Routine UIGauntletWaypointPopup::Travel() {
  engine::Ref<UIGauntletWaypointPopup> self = this;
  co_await FadeToBlack();
  // The popup can be destroyed while the coroutine waits, so the Ref is tested before the members
  // are touched again.
  if (!self) co_return;
  // Behind the black: the window goes and the squad stands on the target node of its province.
  if (_hideWhenSwitchingProvinces) _hideWhenSwitchingProvinces->SetActive(false);
  GameManager_Gauntlet* run = _gm.get();
  UIGauntletWorldMap* world = run ? run->WorldMapController() : nullptr;
  // When the move is not possible the journey still goes on to the second fade; stopping here
  // would leave the screen black with both buttons off.
  if (UIGauntletNode* target = _gotoNode.get(); target && world) world->SetProvince(target);
  else GameLog::Error("Waypoint popup: the target node or the world map is gone; the squad stays where it is");
  co_await FadeToProvince();
}

engine::Routine UIGauntletWaypointPopup::FadeToBlack() {
  engine::Ref<UIGauntletWaypointPopup> self = this;
  _timer = 0;
  // The Ref is tested first in the condition because _timer is itself a member of the popup. The
  // timer adds up seconds, so the fade takes about one second at any frame rate: some 60 frames at
  // 60 per second.
  while (self && _timer < 1) {
    _timer += engine::Time::deltaTime();
    if (_travelingBlackout) _travelingBlackout->SetColor(WithAlpha(Color(0, 0, 0, 1), _timer));
    co_await engine::NextFrame{};
  }
}

// Runs the timer from 1 back to 0 and gives the black and the crest the same opacity, so they
// vanish together and uncover the new province.
engine::Routine UIGauntletWaypointPopup::FadeToProvince() {
  engine::Ref<UIGauntletWaypointPopup> self = this;
  _timer = 1;
  while (self && _timer > 0) {
    _timer -= engine::Time::deltaTime();
    if (_travelingBlackout) _travelingBlackout->SetColor(WithAlpha(Color(0, 0, 0, 1), _timer));
    if (_provinceIcon) _provinceIcon->SetColor(WithAlpha(Color(1, 1, 1, 1), _timer));
    co_await engine::NextFrame{};
  }
  // Reached when the fade is done or the popup is gone; only in the first case is there something
  // to close.
  if (self) Close();
}
