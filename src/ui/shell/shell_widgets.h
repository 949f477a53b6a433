#pragma once
// The front end shell's bars and small widgets: the header (title, clock, back, settings and quit),
// the sidebar beside the stack (clock, home, collection, feedback, settings), the footer with the
// build, the home screen's mastery badge, the numeric up-down field of the developer panels and
// the squad-name field.
//
// Header and sidebar each run their own clock: the local time as "h:mm tt" when shown, again
// every minute, stopped while hidden.

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class UIController;
namespace engine {
class Button;
class InputField;
class Slider;
class Text;
class Transform;
}  // namespace engine

// A slider: a track box of that size centred on its parent's middle plus at, its fill stretched
// from the start up to the value and a handle at the value.
engine::Slider* ShellSlider(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size, const engine::Color& track, const engine::Color& fill);

// "h:mm tt" of a local time: the hour without a leading zero, two-digit minutes, AM or PM.
std::string ShellClockText(std::chrono::system_clock::time_point t);

// A label that shows the local time while its object is enabled (the header's and the sidebar's).
class UIShellClock : public engine::Component {
 public:
  engine::Text* _clockLbl = nullptr;
  void ShowTime();

 protected:
  void OnEnable() override;

 private:
  engine::Routine Tick();
};

class UIHeader : public UIShellClock {
 public:
  static constexpr float HEIGHT = 64;
  // Builds the header bar at the top of the shell's canvas, serving controller.
  static UIHeader* Build(engine::Transform* parent, UIController* controller);

  engine::Text* _titleLbl = nullptr;
  engine::Button *_backBtn = nullptr, *_settingsBtn = nullptr, *_quitBtn = nullptr;

  // Back pops the top window; Settings clears the stack first; Quit opens the quit window.
  void OnBack_Clicked();
  void OnSettings_Clicked();
  void OnQuit_Clicked();

 private:
  engine::Ref<UIController> _controller;
};

class UISidebar : public UIShellClock {
 public:
  static constexpr float WIDTH = 120;
  // Builds the sidebar down the shell's left edge, between header and footer.
  static UISidebar* Build(engine::Transform* parent, UIController* controller);

  engine::Button *_homeBtn = nullptr, *_collectionBtn = nullptr, *_feedbackBtn = nullptr, *_settingsBtn = nullptr;

  // Home and Collection stand alone on the stack (cleared first); Settings stacks on the top
  // window; Feedback opens the feedback form.
  void OnHome_Clicked();
  void OnCollection_Clicked();
  void OnFeedback_Clicked();
  void OnSettings_Clicked();

 private:
  engine::Ref<UIController> _controller;
};

// The footer: the full version text of the build, written when it is made.
class UIFooter : public engine::Component {
 public:
  static constexpr float HEIGHT = 32;
  static UIFooter* Build(engine::Transform* parent);
  engine::Text* _buildLbl = nullptr;
};

// The home screen's mastery badge: the current profile's mastery level; a click opens the
// unlock-progress overview (full screen, closed by its own Close button). Without a profile the
// badge hides.
class UIPlayerInfo : public engine::Component {
 public:
  static constexpr const char* WINDOW_NAME = "Unlock Progress";
  static UIPlayerInfo* Build(engine::Transform* parent, engine::Vector2 at);
  engine::Text* _lbl = nullptr;
  void OnClicked();

 protected:
  void OnEnable() override;
};

// A number typed into an input field, read by its type: a whole number, a number, or a share
// clamped to 0..1. Text that is no number (or no finite one) reads 0.
class UINumericUpDown : public engine::Component {
 public:
  enum class TypeID : int { Int = 0, Float = 1, Percent = 2 };
  static UINumericUpDown* Build(engine::Transform* parent, engine::Vector2 at, TypeID type);

  engine::InputField* _input = nullptr;
  TypeID NumberType = TypeID::Float;
  // Raised whenever the field's text changes (typed or set through Value).
  std::function<void()> OnValueChanged;

  // What a text reads as under a type.
  static float Parse(const std::string& text, TypeID type);
  float Value() const;
  // Writes the number's shortest text into the field.
  void SetValue(float v);
  void OnUp_Clicked() { SetValue(Value() + 1); }
  void OnDown_Clicked() { SetValue(Value() - 1); }
  void OnInputChanged(const std::string& text);
};

// The squad's name: a label that, clicked, gives way to the input field in its place.
class UINameSquad : public engine::Component {
 public:
  static UINameSquad* Build(engine::Transform* parent, engine::Vector2 at, engine::Vector2 size);
  engine::Text* _lbl = nullptr;
  engine::InputField* _input = nullptr;
  void OnClicked();
};
