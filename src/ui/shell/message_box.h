#pragma once
// Two small notices many screens share.
//
// The message box: a modal box with a text and one of three button sets (Close; Yes and No; Yes)
// or none, reporting the button pressed to the caller's callback. A press hides the box first and
// then calls back, so a callback may show it again; Enter answers the default button (Yes, else
// Close) and Escape answers No or Close. The front end's screen stack makes one on first use.
//
// The toaster: a short column of notices that fade out by themselves: each stays fully visible
// for its wait, then fades over its fade time and goes; at most five stand at once (the oldest
// goes first); with tips switched off in the settings nothing is shown.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/boundary/front_end_shell.h"
#include "foundation/types/tip_type.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class AchievementAsset;

class UIMessageBox : public engine::Component {
 public:
  // Builds a hidden box (its own canvas, drawn over the screens) under parent.
  static UIMessageBox* Create(engine::Transform* parent);

  engine::Text* _lbl = nullptr;
  engine::GameObject* _closeBtn = nullptr;
  engine::GameObject* _yesNoBtns = nullptr;
  engine::GameObject* _yesBtn = nullptr;

  // Shows the already localized text with that button set; the callback (which may be empty)
  // replaces the previous one.
  void Show(const std::string& msg, MessageBoxBtns btns, std::function<void(MessageBoxResult)> resultCallback);
  void OnClose_Clicked();
  void OnYes_Clicked();
  void OnNo_Clicked();
  // Hides the box without calling back.
  void Hide();
  void HideAllBtns();
  bool Shown() const;
  const std::string& Text() const { return _text; }

 protected:
  void Update() override;

 private:
  void Answer(MessageBoxResult result);
  std::function<void(MessageBoxResult)> _resultCallback;
  std::string _text;
};

class UIToast : public engine::Component {
 public:
  float WaitForSec = 1;
  float FadeTime = 5;
  ::TipType TipType = ::TipType::None;
  engine::Text* Label = nullptr;

  // The achievement an achievement's toast announces (null for other toasts).
  std::shared_ptr<AchievementAsset> Achievement;

  void OnCloseBtn_Clicked();
  // An achievement's toast opens the achievement's reward panel and closes; any other ignores the
  // tap.
  void OnToastBtn_Clicked();

 protected:
  void Start() override;

 private:
  engine::Routine Fade();
};

class UIToaster : public engine::Component {
 public:
  static constexpr int MAX_TOASTS = 5;
  // Builds the toaster (its own canvas, a column at the top right of the screen) under parent.
  static UIToaster* Create(engine::Transform* parent);

  engine::Transform* _listRoot = nullptr;

  // Adds a notice (an already localized text); nothing when tips are switched off. An
  // achievement's toast carries the achievement, whose panel a tap opens.
  void Add(const std::string& msg, float waitForSec, float fadeTime, TipType tipType,
           std::shared_ptr<AchievementAsset> achievement = nullptr);
  int Count() const;
};
