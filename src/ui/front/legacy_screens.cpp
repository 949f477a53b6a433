/*
 * Builds three small screens in code: a currency conversion panel, a solo campaign page and a
 * matchmaking page. Each Build creates the objects, stores what the component needs later and
 * returns the component; buttons are wired through Action. The two pages are left inactive, and
 * their OnEnable sets the starting state whenever they are shown. Matchmaking's progress is a
 * coroutine that Search starts and restarts, stepping the slider until it reaches its maximum.
 */
#include "ui/front/legacy_screens.h"

#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/front/front_style.h"
#include "ui/front/match_screens.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/stand_in_window.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

// key is a localization key, not the text shown. The listener goes through a Ref, so a click does
// nothing once the component is gone.
template <class C>
Button* Action(Transform* parent, const std::string& name, Vector2 at, const std::string& key, Ref<C> self,
               void (C::*onClick)()) {
  Button* b = TextButton(parent, name, {0.5f, 0.5f}, at, {180, 52}, Localizer::Get(key), 22);
  b->onClick.AddListener([self, onClick] {
    if (C* c = self.get()) (c->*onClick)();
  });
  return b;
}

}  // namespace

// ---------------------------------------------------------------- currency conversion

UICurrencyConversion* UICurrencyConversion::Build(Transform* parent, int premiumCost, int goldAmount) {
  Image* panel = Box(parent, "CurrencyConversion", {0.5f, 0.5f}, {0, 0}, {360, 220}, front_style::PANEL);
  UICurrencyConversion* c = panel->gameObject()->AddComponent<UICurrencyConversion>();
  // Both amounts are stored for Start, which writes them into the label.
  c->_premiumCost = premiumCost;
  c->_goldAmount = goldAmount;
  c->_lbl = Label(panel->transform(), "Label", 26, {0, 40}, {340, 100});
  Action(panel->transform(), "ConvertButton", {0, -60}, "Currency_Convert", Ref<UICurrencyConversion>(c),
         &UICurrencyConversion::OnConvert_Clicked);
  return c;
}

void UICurrencyConversion::Start() {
  // A cost of 100 and an amount of 500 read "100P to 500G" on the second line.
  if (_lbl) _lbl->SetText(Format("Convert\n{0}P to {1}G", _premiumCost, _goldAmount));
}

// ---------------------------------------------------------------- solo campaign

UISoloCampaign* UISoloCampaign::Build(Transform* parent) {
  GameObject* go = PageWindow(parent, "SoloCampaign");
  // Deactivated before the component is added, so that OnEnable waits until the page is shown and
  // finds the waypoints in place.
  go->SetActive(false);
  UISoloCampaign* s = go->AddComponent<UISoloCampaign>();
  Transform* t = go->transform();
  // Pointers to the four members let one loop create and store the waypoints, centred at -300,
  // -100, 100 and 300.
  Image** points[] = {&s->_tutorialWaypoint1, &s->_tutorialWaypoint2, &s->_tutorialWaypoint3, &s->_tutorialWaypoint4};
  for (int i = 0; i < 4; ++i)
    *points[i] = Box(t, "TutorialWaypoint" + std::to_string(i + 1), {0.5f, 0.5f},
                     {-300 + 200.0f * static_cast<float>(i), 0}, {80, 80}, front_style::TRACK);
  s->_tutorialsPanel = Box(t, "TutorialsPanel", {0.5f, 0.5f}, {0, -200}, {600, 120}, front_style::PANEL)->gameObject();
  return s;
}

// Puts the incomplete sprite on all four waypoints at each activation, replacing whatever they
// showed.
void UISoloCampaign::OnEnable() {
  for (Image* point : {_tutorialWaypoint1, _tutorialWaypoint2, _tutorialWaypoint3, _tutorialWaypoint4})
    if (point) point->SetSprite(_incompleteSprite);
}

// ---------------------------------------------------------------- matchmaking

UIMatchMaking* UIMatchMaking::Build(Transform* parent, UISelectTeamForMatch* picker, float maximum) {
  GameObject* go = PageWindow(parent, "MatchMaking");
  // The page must be inactive before the component is added: OnEnable starts a search, which needs
  // the slider made further down.
  go->SetActive(false);
  UIMatchMaking* m = go->AddComponent<UIMatchMaking>();
  Ref<UIMatchMaking> self = m;
  m->_picker = picker;
  Transform* t = go->transform();
  m->_lbl = Label(t, "Label", 28, {0, 80}, {800, 60});
  m->_lbl->SetText(Localizer::Get("MatchMaking_Searching"));
  m->_slider = ShellSlider(t, "Slider", {0, 0}, {600, 18}, front_style::TRACK, front_style::GOLD);
  // The search adds 1 per step, so maximum is also the number of steps to a full bar. The slider
  // takes no input from the player.
  m->_slider->wholeNumbers = true;
  m->_slider->maxValue = maximum;
  m->_slider->interactable = false;
  m->_cancelBtn =
      Action(t, "CancelButton", {0, -100}, "Shell_Back", self, &UIMatchMaking::OnCancel_Clicked)->gameObject();
  // The holder has the same centre as the Cancel button, so OnEnable and OnRetry_Clicked show the
  // one and hide the other.
  GameObject* holder = GameObject::Create("CloseRetry", t);
  screen::Place(holder, {0.5f, 0.5f}, {0, -100}, {420, 60});
  Action(holder->transform(), "CloseButton", {-110, 0}, "MatchMaking_Close", self, &UIMatchMaking::OnClose_Clicked);
  Action(holder->transform(), "RetryButton", {110, 0}, "MatchMaking_Retry", self, &UIMatchMaking::OnRetry_Clicked);
  holder->SetActive(false);
  m->_closeRetryHolder = holder;
  return m;
}

void UIMatchMaking::OnEnable() {
  if (_cancelBtn) _cancelBtn->SetActive(true);
  if (_closeRetryHolder) _closeRetryHolder->SetActive(false);
  Search();
}

void UIMatchMaking::Search() {
  // One search at a time: a second one running beside the first would fill the bar twice as fast.
  _search.Stop();
  // The handle is kept so that the next Search can stop this run.
  _search = StartCoroutine(LookForMatch());
}

// Starts from 0 and adds 1 every STEP_SECONDS: a maximum of 30 takes 30 waits, and a maximum of 0
// ends at once. The slider is tested again after each wait because it may be destroyed meanwhile.
Routine UIMatchMaking::LookForMatch() {
  if (!_slider) co_return;
  _slider->SetValue(0);
  while (_slider && _slider->value() < _slider->maxValue) {
    co_await Seconds{STEP_SECONDS};
    if (_slider) _slider->SetValue(_slider->value() + 1);
  }
}

// Hides the page without destroying it; showing it again runs OnEnable, which begins a new search
// from 0.
void UIMatchMaking::OnCancel_Clicked() { gameObject()->SetActive(false); }

// Restarts the bar and restores the buttons as OnEnable does, for a page that is already active.
void UIMatchMaking::OnRetry_Clicked() {
  Search();
  if (_cancelBtn) _cancelBtn->SetActive(true);
  if (_closeRetryHolder) _closeRetryHolder->SetActive(false);
}

void UIMatchMaking::OnClose_Clicked() { gameObject()->SetActive(false); }

// Overwrites the searching text that Build put in the label.
void UIMatchMaking::Log(const std::string& msg) {
  if (_lbl) _lbl->SetText(msg);
}

// Asks the picker for its loading screen, then holds the routine for one second. Without a picker
// the wait still takes place.
Routine UIMatchMaking::StartMatch() {
  if (UISelectTeamForMatch* picker = _picker.get()) picker->ShowLoadingScreen();
  co_await Seconds{1.0f};
}
