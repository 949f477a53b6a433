/*
 * Builds the front end's bars and small widgets in code and sends their clicks on to the
 * UIController's screen stack. A component is added to its object before its labels and buttons
 * are made, and adding it can already run OnEnable, so code that runs on enabling has to cope with
 * a label that is still null. Click listeners hold a Ref to their component and check it, so a
 * click that comes after the component is gone does nothing. The numeric field keeps no number of
 * its own: the text in its input field is the value, parsed again on each read.
 */
#include "ui/shell/shell_widgets.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/version.h"
#include "persistence/profiles.h"
#include "ui/history/unlock_progress.h"
#include "ui/shell/stand_in_window.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

// The Slider component sits on the track box, and fill and handle are children it is given to
// move. The order of the children matters too: the handle is made after the fill so that it draws
// over it.
Slider* ShellSlider(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const Color& track,
                    const Color& fill) {
  Image* box = Box(parent, name, {0.5f, 0.5f}, at, size, track);
  GameObject* fillGo = GameObject::Create("Fill", box->transform());
  RectTransform* frt = RectTransform::Of(fillGo);
  // Anchors at both corners with no size delta make the fill exactly as large as the track until
  // the slider sets it.
  frt->SetAnchorMin({0, 0});
  frt->SetAnchorMax({1, 1});
  frt->SetSizeDelta({0, 0});
  Image* fillImage = fillGo->AddComponent<Image>();
  fillImage->SetColor(fill);
  // The fill is decoration only: pointer hits pass through it to the track, which carries the
  // slider.
  fillImage->raycastTarget = false;
  GameObject* handle = GameObject::Create("Handle", box->transform());
  // 16 taller than the track, so the handle stands out 8 above and 8 below it.
  screen::Place(handle, {0, 0.5f}, {0, 0}, {22, size.y + 16});
  handle->AddComponent<Image>()->SetColor(Color(0.95f, 0.95f, 0.97f, 1));
  Slider* s = box->gameObject()->AddComponent<Slider>();
  s->fillRect = frt;
  s->handleRect = RectTransform::Of(handle);
  return s;
}

namespace {

const Color BAR_COLOR(0.06f, 0.07f, 0.1f, 0.96f);
const Color FIELD_COLOR(0.15f, 0.16f, 0.2f, 1);

// Makes a bar button whose click calls a member function of the bar that owns it. The text for the
// key is looked up once, while building.
template <class W, class F>
Button* BarButton(Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, const char* key,
                  Ref<W> self, F onClick) {
  Button* b = TextButton(parent, name, anchor, at, size, Localizer::Get(key), 18);
  b->onClick.AddListener([self, onClick] {
    if (W* w = self.get()) (w->*onClick)();
  });
  return b;
}

void Click() { Audio::PlayOneShot(UIController::CLICK_SOUND); }

// A screen on top of the stack, or (alone) standing by itself on a cleared stack.
void Open(UIController* c, UIController::ScreenID id, bool alone) {
  // Without a controller nothing opens and no click is heard.
  if (!c) return;
  // Clearing has to come before the new screen is shown, or it would take that screen off the
  // stack as well.
  if (alone) c->Clear();
  c->ShowContent(id);
  Click();
}

// An input field in the middle of its parent. Its text box is 12 narrower and 4 lower than the
// field, which leaves a margin of 6 at the sides and 2 above and below.
InputField* Field(Transform* parent, const char* name, Vector2 at, Vector2 size) {
  Image* box = Box(parent, name, {0.5f, 0.5f}, at, size, FIELD_COLOR);
  InputField* field = box->gameObject()->AddComponent<InputField>();
  field->textComponent = Label(box->transform(), "Text", 18, {0, 0}, {size.x - 12, size.y - 4});
  return field;
}

}  // namespace

std::string ShellClockText(std::chrono::system_clock::time_point t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  // A time that cannot be turned into local time gives an empty text.
  if (!localtime_r(&tt, &local)) return "";
  // Hours 0 and 12 both leave no remainder and read 12: 00:05 gives "12:05 AM", 12:05 gives "12:05
  // PM" and 13:30 gives "1:30 PM".
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  return Format("{0}:{1} {2}", hour, (local.tm_min < 10 ? "0" : "") + std::to_string(local.tm_min),
                std::string(local.tm_hour < 12 ? "AM" : "PM"));
}

// ---------------------------------------------------------------- clock

void UIShellClock::OnEnable() { StartCoroutine(Tick()); }

// The label is checked because the first enabling comes while Build has not made it yet.
void UIShellClock::ShowTime() {
  if (_clockLbl) _clockLbl->SetText(ShellClockText(std::chrono::system_clock::now()));
}

Routine UIShellClock::Tick() {
  // A disabled component's routines stop, so the clock runs exactly while it is shown.
  for (;;) {
    // Written before the wait, so a clock that is shown again is right at once instead of a minute
    // later.
    ShowTime();
    co_await SecondsRealtime{60};
  }
}

// ---------------------------------------------------------------- header

UIHeader* UIHeader::Build(Transform* parent, UIController* controller) {
  // The bar hangs from the top edge: its middle lies half its height (32) below it.
  Image* bar = Box(parent, "Header", {0.5f, 1}, {0, -HEIGHT / 2}, {screen::REFERENCE.x, HEIGHT}, BAR_COLOR);
  UIHeader* h = bar->gameObject()->AddComponent<UIHeader>();
  h->_controller = controller;
  Ref<UIHeader> self = h;
  Transform* t = bar->transform();
  h->_titleLbl = Label(t, "Title", 30, {0, 0}, {640, HEIGHT - 8});
  h->_backBtn =
      BarButton(t, "BackButton", {0, 0.5f}, {90, 0}, {150, 48}, "Shell_Back", self, &UIHeader::OnBack_Clicked);
  h->_clockLbl = Label(t, "Clock", 20, {245, 0}, {140, HEIGHT - 16});
  // Moves the anchor from the bar's middle to its left end, so the 245 counts from there. The
  // clock then covers 175 to 315, just right of the back button, which ends at 165.
  h->_clockLbl->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
  h->_settingsBtn = BarButton(t, "SettingsButton", {1, 0.5f}, {-250, 0}, {150, 48}, "Shell_Settings", self,
                              &UIHeader::OnSettings_Clicked);
  h->_quitBtn =
      BarButton(t, "QuitButton", {1, 0.5f}, {-88, 0}, {150, 48}, "Shell_Quit", self, &UIHeader::OnQuit_Clicked);
  h->ShowTime();  // enabled before its label existed
  return h;
}

void UIHeader::OnBack_Clicked() {
  if (_controller) _controller->Pop();
}

void UIHeader::OnSettings_Clicked() { Open(_controller.get(), UIController::ScreenID::Settings, true); }

void UIHeader::OnQuit_Clicked() { Open(_controller.get(), UIController::ScreenID::Quit, false); }

// ---------------------------------------------------------------- sidebar

UISidebar* UISidebar::Build(Transform* parent, UIController* controller) {
  const float height = screen::REFERENCE.y - UIHeader::HEIGHT - UIFooter::HEIGHT;
  // The header is taller than the footer (64 against 32), so the middle of the space between them
  // lies 16 below the middle of the canvas.
  Image* bar = Box(parent, "Sidebar", {0, 0.5f}, {WIDTH / 2, (UIFooter::HEIGHT - UIHeader::HEIGHT) / 2},
                   {WIDTH, height}, BAR_COLOR);
  // From here the bar stretches with its parent instead of keeping the reference height. The size
  // delta takes the 96 of header and footer off the parent's height: in a parent 1000 high the bar
  // is 904 high and, with its middle 16 lower, runs from 32 to 936 above the bottom.
  bar->rectTransform()->SetAnchorMin({0, 0});
  bar->rectTransform()->SetAnchorMax({0, 1});
  bar->rectTransform()->SetSizeDelta({WIDTH, -(UIHeader::HEIGHT + UIFooter::HEIGHT)});
  UISidebar* s = bar->gameObject()->AddComponent<UISidebar>();
  s->_controller = controller;
  Ref<UISidebar> self = s;
  Transform* t = bar->transform();
  s->_clockLbl = Label(t, "Clock", 18, {0, -24}, {WIDTH - 8, 32});
  // Anchored to the top like the buttons, so clock and buttons keep their distances when the bar's
  // height changes.
  s->_clockLbl->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  const Vector2 size{WIDTH - 12, 48};
  // The buttons are 48 high and 56 apart, which leaves gaps of 8. A button added below follows the
  // same step.
  s->_homeBtn = BarButton(t, "HomeButton", {0.5f, 1}, {0, -84}, size, "Shell_Home", self, &UISidebar::OnHome_Clicked);
  s->_collectionBtn = BarButton(t, "CollectionButton", {0.5f, 1}, {0, -140}, size, "Home_Collection", self,
                                &UISidebar::OnCollection_Clicked);
  s->_feedbackBtn =
      BarButton(t, "FeedbackButton", {0.5f, 1}, {0, -196}, size, "Home_Feedback", self, &UISidebar::OnFeedback_Clicked);
  s->_settingsBtn = BarButton(t, "SettingsButton", {0.5f, 1}, {0, -252}, size, "Shell_Settings", self,
                              &UISidebar::OnSettings_Clicked);
  s->ShowTime();  // enabled before its label existed
  return s;
}

void UISidebar::OnHome_Clicked() { Open(_controller.get(), UIController::ScreenID::Home, true); }

// The controller has its own call for this screen, so Open is not used; the click sound is played
// here instead.
void UISidebar::OnCollection_Clicked() {
  if (!_controller) return;
  _controller->ShowCollection();
  Click();
}

void UISidebar::OnFeedback_Clicked() {
  if (!_controller) return;
  _controller->ShowFeedback();
  Click();
}

void UISidebar::OnSettings_Clicked() { Open(_controller.get(), UIController::ScreenID::Settings, false); }

// ---------------------------------------------------------------- footer

UIFooter* UIFooter::Build(Transform* parent) {
  Image* bar = Box(parent, "Footer", {0.5f, 0}, {0, HEIGHT / 2}, {screen::REFERENCE.x, HEIGHT}, BAR_COLOR);
  UIFooter* f = bar->gameObject()->AddComponent<UIFooter>();
  f->_buildLbl = Label(bar->transform(), "Build", 16, {0, 0}, {1200, HEIGHT - 4}, TextAnchor::MiddleRight);
  f->_buildLbl->SetText(Version().Full());
  return f;
}

// ---------------------------------------------------------------- mastery badge

UIPlayerInfo* UIPlayerInfo::Build(Transform* parent, Vector2 at) {
  Text* caption = nullptr;
  Button* badge = TextButton(parent, "PlayerInfo", {0.5f, 0.5f}, at, {250, 44}, Localizer::Get("Profile_MasteryLevel"),
                             20, &caption);
  badge->GetComponent<Image>()->SetColor(Color(0.2f, 0.17f, 0.3f, 1));
  // The button's own label is the caption; the number stands at its right end.
  caption->SetAlignment(TextAnchor::MiddleLeft);
  // The caption covers -115 to 55 around the badge's middle and the level 60 to 120, so the two do
  // not overlap.
  caption->rectTransform()->SetSizeDelta({170, 36});
  caption->rectTransform()->SetAnchoredPosition({-30, 0});
  UIPlayerInfo* info = badge->gameObject()->AddComponent<UIPlayerInfo>();
  info->_lbl = Label(badge->transform(), "Level", 22, {90, 0}, {60, 36});
  Ref<UIPlayerInfo> self = info;
  badge->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
  return info;
}

// Reads the level anew on each enabling, but does not follow a change while the badge stays shown.
void UIPlayerInfo::OnEnable() {
  const Profile* profile = Profile::Current();
  if (!profile) {
    // The badge switches its own object off, so it does not come back by itself once a profile
    // exists: something else has to activate it again.
    gameObject()->SetActive(false);
    return;
  }
  if (_lbl) _lbl->SetText(Format("{0}", profile->MasteryLevel));
}

void UIPlayerInfo::OnClicked() {
  UIController* c = UIController::Instance();
  if (!c) return;
  // A new overview each time, closed by its own button.
  GameObject* window = UIAllUnlockProgress::Build(c->transform())->gameObject();
  c->ShowContent(UIController::ContentItem{WINDOW_NAME, window, false, true});
  Click();
}

// ---------------------------------------------------------------- numeric field

UINumericUpDown* UINumericUpDown::Build(Transform* parent, Vector2 at, TypeID type) {
  GameObject* go = GameObject::Create("NumericUpDown", parent);
  screen::Place(go, {0.5f, 0.5f}, at, {220, 40});
  UINumericUpDown* n = go->AddComponent<UINumericUpDown>();
  n->NumberType = type;
  n->_input = Field(go->transform(), "Input", {-20, 0}, {140, 40});
  Ref<UINumericUpDown> self = n;
  // Both typing and SetValue end here through the field's change event, so listeners are told in
  // one place.
  n->_input->onValueChanged.AddListener([self](const std::string& text) {
    if (self) self->OnInputChanged(text);
  });
  TextButton(go->transform(), "UpButton", {0.5f, 0.5f}, {80, 0}, {36, 40}, "+")->onClick.AddListener([self] {
    if (self) self->OnUp_Clicked();
  });
  TextButton(go->transform(), "DownButton", {0.5f, 0.5f}, {-110, 0}, {36, 40}, "-")->onClick.AddListener([self] {
    if (self) self->OnDown_Clicked();
  });
  return n;
}

// Percent is read as a share, not as hundredths: "0.25" reads 0.25, "1.7" reads 1 and "-0.2" reads
// 0. Int and Float have no range.
float UINumericUpDown::Parse(const std::string& text, TypeID type) {
  float v = 0;
  if (type == TypeID::Int) {
    int i = 0;
    if (!TryParseInt(text, i)) return 0;
    v = static_cast<float>(i);
  } else if (!TryParseFloat(text, v) || !std::isfinite(v)) {
    // "nan" and "inf" parse as floats but are no number a field can step or clamp.
    return 0;
  }
  return type == TypeID::Percent ? std::clamp(v, 0.0f, 1.0f) : v;
}

float UINumericUpDown::Value() const { return _input ? Parse(_input->text(), NumberType) : 0; }

void UINumericUpDown::SetValue(float v) {
  if (_input) _input->SetText(ToString(v));
}

// The new text is not passed on: a listener calls Value() to get the number under the field's
// type.
void UINumericUpDown::OnInputChanged(const std::string&) {
  if (OnValueChanged) OnValueChanged();
}

// ---------------------------------------------------------------- squad name

UINameSquad* UINameSquad::Build(Transform* parent, Vector2 at, Vector2 size) {
  GameObject* go = GameObject::Create("NameSquad", parent);
  screen::Place(go, {0.5f, 0.5f}, at, size);
  UINameSquad* n = go->AddComponent<UINameSquad>();
  Text* label = nullptr;
  Button* b = TextButton(go->transform(), "NameLabel", {0.5f, 0.5f}, {0, 0}, size, "", 20, &label);
  n->_lbl = label;
  Ref<UINameSquad> self = n;
  b->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
  // The field has the same place and size as the label button, so only one of them may be active
  // at a time; the field starts hidden.
  n->_input = Field(go->transform(), "NameInput", {0, 0}, size);
  n->_input->gameObject()->SetActive(false);
  return n;
}

void UINameSquad::OnClicked() {
  // The label is a child of its button, so the parent is hidden: hiding the text alone would leave
  // the button's box in place.
  if (_lbl) _lbl->transform()->parent()->gameObject()->SetActive(false);
  if (_input) {
    // The object has to be active before its field can take the focus.
    _input->gameObject()->SetActive(true);
    _input->ActivateInputField();
  }
}
