/*
 * Offers the corruption wheel and closes once the wheel's result is in, or earlier if the player
 * may decline. The corrupt button hands control to the wheel, and the wheel's own close button
 * brings it back here. The wheel's count of applied results is the state that matters: together
 * with MustSpin it decides whether the popup may be left. MustSpin is not a Build argument, so it
 * has to be set before the popup is shown for the leave button to be hidden.
 */
#include "ui/popups/corruption_popup.h"

#include "campaign/map/map_node.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/popup_panel.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr Vector2 PANEL{600, 340};
// The wheel stands over the popup, larger than it.
constexpr Vector2 WHEEL{760, 600};

}  // namespace

const std::vector<WheelItem>& UIGauntletCorruptionPopup::WheelSlots() {
  using W = WheelItem;
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. Corrupt and safe slots alternate, four of each in eight.
  static const std::vector<WheelItem> slots{W::Corruption, W::CorruptionSafe, W::Corruption, W::CorruptionSafe,
                                            W::Corruption, W::CorruptionSafe, W::Corruption, W::CorruptionSafe};
  return slots;
}

UIGauntletCorruptionPopup* UIGauntletCorruptionPopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletCorruptionPopup>(parent, name, PANEL);
  engine::Transform* t = popup->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL, 0.1f);
  popup_panel::Frame(popup, PANEL);
  popup->TitleText->SetText(Localizer::Get("CorruptionPopup_Title"));
  popup->BodyText->SetText(Localizer::Get("CorruptionPopup_Text"));
  popup->_corruptionImg = screen::Box(t, "CorruptionImage", {0.5f, 0.5f}, {0, 6}, {90, 90}, Color(1, 1, 1, 1));
  popup->_corruptionImg->SetPreserveAspect(true);
  popup->_corruptionImg->raycastTarget = false;
  if (GlobalSettings* gs = GlobalSettings::Instance())
    popup->_corruptionImg->SetSprite(gs->GetWheelItemImg(WheelItem::Corruption));

  engine::Ref<UIGauntletCorruptionPopup> self = popup;
  // Leaving turns the wheel down: the button says so rather than the popups' usual Continue.
  if (engine::Text* label = popup->LeaveButton->GetComponentInChildren<engine::Text>(true))
    label->SetText(Localizer::Get("Popup_Back"));
  engine::RectTransform* leave = engine::RectTransform::Of(popup->LeaveButton->gameObject());
  // Only x changes: the leave button moves left to -120 and the corrupt button takes +120 at the
  // same height, so the two form a row.
  leave->SetAnchoredPosition({-120, leave->anchoredPosition().y});
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnClose_Clicked();
  });
  popup->_corruptionButton = screen::TextButton(t, "CorruptButton", {0.5f, 0.5f}, {120, leave->anchoredPosition().y},
                                                {200, 44}, Localizer::Get("CorruptionPopup_Corrupt"), 18);
  popup->_corruptionButton->onClick.AddListener([self] {
    if (self) self->OnCorrupt_Clicked();
  });

  popup->_wheel = UI_RandomWheel::Build(t, "Wheel", WHEEL, WheelSlots());
  popup->_wheel->CurrentPopup = popup;
  // The wheel's Continue applies its result (its own listener, first) and then ends the popup.
  popup->_wheel->_closeButton->onClick.AddListener([self] {
    // The count is tested because a click with no result applied must not end the popup.
    if (self && self->_wheel && self->_wheel->ResultsApplied() > 0) self->OnClose_Clicked();
  });
  return popup;
}

void UIGauntletCorruptionPopup::OnShown() {
  // Stands before the _shownOnce test, so it is decided anew at each showing, while the pop-in and
  // the frame below happen once.
  if (MustSpin && !(_wheel && _wheel->ResultsApplied() > 0)) LeaveButton->gameObject()->SetActive(false);
  if (_shownOnce) return;
  _shownOnce = true;
  popup_panel::PopIn(transform(), 1.0f);
  popup_panel::ProvinceFrame(_popupBG, Node.get());
}

void UIGauntletCorruptionPopup::OnCorrupt_Clicked() {
  // An active wheel means a spin has been started, so a second call cannot start another.
  if (!_wheel || _wheel->gameObject()->activeSelf()) return;
  // From here the wheel decides: the popup's own buttons go with the spin.
  ToggleLeaveButton(false);
  _corruptionButton->interactable = false;
  _wheel->gameObject()->SetActive(true);
  _wheel->SetAndSpin(WheelType::Corruption, WheelItem::Nothing);
}

void UIGauntletCorruptionPopup::OnClose_Clicked() {
  // The leave button and the wheel's close button both end here. With MustSpin set and 0 results
  // the call does nothing; with 1 result, or without MustSpin, the popup closes.
  if (MustSpin && !(_wheel && _wheel->ResultsApplied() > 0)) return;
  engine::Audio::PlayOneShot(BACK_SOUND);
  Close();
}
