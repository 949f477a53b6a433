/*
 * Builds the message box and the toast column in code, each on its own canvas, and runs them. Show
 * stores a callback and turns on one button set; a click or a key then goes through Answer, which
 * hides the box and calls back. The toaster keeps no list of its own: the active children of its
 * list root are the toasts, and Add trims and lays out the column from them. A toast looks after
 * itself in one coroutine, which grows it, waits, fades it and destroys it.
 */
#include "ui/shell/message_box.h"

#include <algorithm>
#include <vector>

#include "campaign/achievements/achievements.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "ui/achievements/achievement_screens.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::MakeScreenCanvas;
using screen::Place;
using screen::TextButton;

namespace {

constexpr Vector2 BOX_SIZE{620, 300};
constexpr Vector2 BUTTON_SIZE{200, 56};
constexpr float BUTTON_Y = -100;

// An empty holder of one button set, filling the box.
GameObject* ButtonSet(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  // As large as the panel and centered on it, so button offsets count from the panel's center.
  Place(go, {0.5f, 0.5f}, {0, 0}, BOX_SIZE);
  return go;
}

// The key is turned into text once, while the box is built; Show only switches whole sets on and
// off.
Button* SetButton(GameObject* set, const std::string& name, float x, const std::string& key) {
  return TextButton(set->transform(), name, {0.5f, 0.5f}, {x, BUTTON_Y}, BUTTON_SIZE, Localizer::Get(key), 22);
}

}  // namespace

// ---------------------------------------------------------------- UIMessageBox

UIMessageBox* UIMessageBox::Create(Transform* parent) {
  GameObject* root = GameObject::Create("MessageBox", parent);
  root->SetActive(false);
  MakeScreenCanvas(root, 400, false);
  // The box is modal: a dim backdrop over the whole screen takes every click around it.
  Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.6f));
  Image* panel = Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, BOX_SIZE, Color(0.08f, 0.09f, 0.13f, 1));
  UIMessageBox* box = root->AddComponent<UIMessageBox>();
  // The text spans y -54 to 126 and the buttons -128 to -72, so they do not overlap; 620 - 48
  // leaves a margin of 24 on each side.
  box->_lbl = Label(panel->transform(), "Message", 22, {0, 36}, {BOX_SIZE.x - 48, 180});
  Ref<UIMessageBox> self = box;
  box->_closeBtn = ButtonSet(panel->transform(), "CloseButtons");
  SetButton(box->_closeBtn, "CloseButton", 0, "MessageBox_Close")->onClick.AddListener([self] {
    if (self) self->OnClose_Clicked();
  });
  box->_yesNoBtns = ButtonSet(panel->transform(), "YesNoButtons");
  SetButton(box->_yesNoBtns, "YesButton", -120, "MessageBox_Yes")->onClick.AddListener([self] {
    if (self) self->OnYes_Clicked();
  });
  SetButton(box->_yesNoBtns, "NoButton", 120, "MessageBox_No")->onClick.AddListener([self] {
    if (self) self->OnNo_Clicked();
  });
  box->_yesBtn = ButtonSet(panel->transform(), "YesButtons");
  SetButton(box->_yesBtn, "YesButton", 0, "MessageBox_Yes")->onClick.AddListener([self] {
    if (self) self->OnYes_Clicked();
  });
  box->HideAllBtns();
  return box;
}

// May be called while the box is already up: text, buttons and callback are replaced, and the
// earlier callback is dropped without an answer.
void UIMessageBox::Show(const std::string& msg, MessageBoxBtns btns,
                        std::function<void(MessageBoxResult)> resultCallback) {
  gameObject()->SetActive(true);
  _text = msg;
  if (_lbl) _lbl->SetText(msg);
  _resultCallback = std::move(resultCallback);
  HideAllBtns();
  switch (btns) {
    case MessageBoxBtns::Yes:
      if (_yesBtn) _yesBtn->SetActive(true);
      break;
    case MessageBoxBtns::YesNo:
      if (_yesNoBtns) _yesNoBtns->SetActive(true);
      break;
    case MessageBoxBtns::Close:
      if (_closeBtn) _closeBtn->SetActive(true);
      break;
    // With no set on, Update finds nothing to answer either, so the box stays until the caller
    // hides it or shows it anew.
    case MessageBoxBtns::None: break;
  }
}

void UIMessageBox::Answer(MessageBoxResult result) {
  // Hiding comes first; after the call it would close a box that the callback had just opened
  // again.
  Hide();
  // A copy: the callback may show the box again with a callback of its own.
  std::function<void(MessageBoxResult)> callback = _resultCallback;
  if (callback) callback(result);
}

void UIMessageBox::OnClose_Clicked() { Answer(MessageBoxResult::Close); }
void UIMessageBox::OnYes_Clicked() { Answer(MessageBoxResult::Yes); }
void UIMessageBox::OnNo_Clicked() { Answer(MessageBoxResult::No); }

void UIMessageBox::Hide() { gameObject()->SetActive(false); }

void UIMessageBox::HideAllBtns() {
  for (GameObject* set : {_closeBtn, _yesNoBtns, _yesBtn})
    if (set) set->SetActive(false);
}

// Reads the box's own flag only; an inactive parent makes no difference.
bool UIMessageBox::Shown() const { return gameObject()->activeSelf(); }

void UIMessageBox::Update() {
  // The keys answer the button set on show: Enter the default button, Escape the way out.
  const bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
  const bool escape = Input::GetKeyDown(KeyCode::Escape);
  if (!enter && !escape) return;
  // Escape wins when both keys go down in one frame, so the answer is then No.
  if (_yesNoBtns && _yesNoBtns->activeSelf()) return escape ? OnNo_Clicked() : OnYes_Clicked();
  // Yes alone offers no way to refuse, so Escape is ignored here.
  if (_yesBtn && _yesBtn->activeSelf()) {
    if (enter) OnYes_Clicked();
    return;
  }
  if (_closeBtn && _closeBtn->activeSelf()) OnClose_Clicked();
}

// ---------------------------------------------------------------- toasts

UIToaster* UIToaster::Create(Transform* parent) {
  GameObject* root = GameObject::Create("Toaster", parent);
  MakeScreenCanvas(root, 450, false);
  UIToaster* toaster = root->AddComponent<UIToaster>();
  GameObject* list = GameObject::Create("List", root->transform());
  // Hangs from the top right corner: 360 wide and centered 190 in, the column ends 10 short of the
  // edge.
  Place(list, {1, 1}, {-190, -60}, {360, 0});
  toaster->_listRoot = list->transform();
  return toaster;
}

namespace {
// The toasts on show, oldest first (a toast that has gone is hidden until the frame ends).
std::vector<GameObject*> Toasts(Transform* list) {
  std::vector<GameObject*> out;
  // A null list gives no toasts, so Count is then 0.
  if (list)
    for (Transform* t : list->children())
      if (t->gameObject()->activeSelf()) out.push_back(t->gameObject());
  return out;
}
}  // namespace

int UIToaster::Count() const { return static_cast<int>(Toasts(_listRoot).size()); }

void UIToaster::Add(const std::string& msg, float waitForSec, float fadeTime, TipType tipType,
                    std::shared_ptr<AchievementAsset> achievement) {
  if (!Settings::ShowTips() || !_listRoot) return;
  // The oldest goes first: the column never holds more than five.
  if (std::vector<GameObject*> shown = Toasts(_listRoot); static_cast<int>(shown.size()) >= MAX_TOASTS)
    Destroy(shown.front());
  // One row takes 64 + 8, so five toasts stand at 0, -72, -144, -216 and -288.
  constexpr float H = 64, GAP = 8;
  GameObject* go = GameObject::Create("Toast", _listRoot);
  Place(go, {0.5f, 1}, {0, 0}, {360, H});
  go->AddComponent<Image>()->SetColor(Color(0.1f, 0.12f, 0.17f, 0.95f));
  go->AddComponent<CanvasGroup>();
  UIToast* toast = go->AddComponent<UIToast>();
  toast->WaitForSec = waitForSec;
  toast->FadeTime = fadeTime;
  toast->TipType = tipType;
  toast->Achievement = std::move(achievement);
  toast->Label = Label(go->transform(), "Label", 17, {-16, 0}, {310, H - 8});
  toast->Label->SetText(msg);
  Ref<UIToast> self = toast;
  // The whole toast is a button; the small x on its right only dismisses it.
  go->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->OnToastBtn_Clicked();
  });
  TextButton(go->transform(), "CloseButton", {1, 0.5f}, {-18, 0}, {28, 28}, "x", 16)->onClick.AddListener([self] {
    if (self) self->OnCloseBtn_Clicked();
  });
  // The column: newest at the bottom, each toast below the one before it.
  const std::vector<GameObject*> shown = Toasts(_listRoot);
  for (size_t i = 0; i < shown.size(); ++i)
    RectTransform::Of(shown[i])->SetAnchoredPosition({0, -(H + GAP) * static_cast<float>(i)});
}

void UIToast::Start() { StartCoroutine(Fade()); }

Routine UIToast::Fade() {
  transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  for (float t = 0; t < 0.5f; t += Time::deltaTime()) {
    // Eases out: halfway, at t 0.25, k is 0.5 and the scale is already 0.9875.
    const float k = 1 - t / 0.5f;
    const float s = 0.8f + 0.2f * (1 - k * k * k * k);
    transform()->SetLocalScale({s, s, s});
    co_await NextFrame{};
  }
  // The loop stops just short of full size, so the end value is set exactly.
  transform()->SetLocalScale({1, 1, 1});
  co_await Seconds{WaitForSec};
  CanvasGroup* group = GetComponent<CanvasGroup>();
  // With a FadeTime of 5 the alpha is 0.6 after 2 seconds. A FadeTime of 0 skips the loop, and
  // with it the division.
  for (float t = 0; t < FadeTime; t += Time::deltaTime()) {
    if (group) group->SetAlpha(1 - t / FadeTime);
    co_await NextFrame{};
  }
  Destroy(gameObject());
}

void UIToast::OnCloseBtn_Clicked() { Destroy(gameObject()); }

void UIToast::OnToastBtn_Clicked() {
  // Inside the class the plain name is the toast's field, so the enum needs the leading colons.
  if (TipType != ::TipType::Achievement) return;
  if (Achievement) UIAchievementReward::ShowFor(*Achievement);
  Destroy(gameObject());
}
