#pragma once
// The screens around the battle lessons: the lesson picker of the front end (a
// window of the screen stack, one button per lesson letter), the menu inside a
// lesson (leave the lesson, open the settings or quit the game) and the end
// panel that tells the player a lesson is cleared and goes back to the title.
// The end panel's texts are fixed English texts, and it grants nothing: the
// coins it names are only text.

#include <map>
#include <string>

#include "engine/core/object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class UITutorials : public engine::Component {
 public:
  static constexpr const char* NOT_READY = "Not Ready";
  // The letters the picker offers, in button order.
  static constexpr const char* LETTERS[] = {"A", "B", "C", "D", "E"};

  // Letter to scene name.
  std::map<std::string, std::string> _scenes = {
      {"A", "Scenario A"}, {"B", "Scenario B"}, {"C", "Scenario C"}, {"D", "Scenario D"}, {"E", "Scenario E"}};
  engine::Ref<engine::GameObject> _loadingPanel;

  // The picker's window (inactive), with a button per letter and one that opens
  // the tutorial codex.
  static engine::GameObject* Build(engine::Transform* parent);

  // A letter of the table: the loading panel shown and its scene loaded in
  // place of this one. Any other letter: the shell's message box says "Not
  // Ready" and nothing is loaded.
  void OnBtn_Clicked(const std::string& letter);
  // The tutorial codex's scene, loaded behind the shell's loading panel.
  void OnCodex_Clicked();
};

class UIScenario : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _menu;
  engine::Ref<engine::GameObject> _settings;

  // The menu button (top right) with its menu window and the run's settings
  // window, under parent.
  static UIScenario* Build(engine::Transform* parent);

  void OnMenu_Clicked();
  void OnClose_Clicked();
  void OnSettings_Clicked();
  // Back to the title, which starts afresh.
  void OnQuitScenario_Clicked();
  void OnQuitGame_Clicked();
};

class UITutorialEnd : public engine::Component {
 public:
  engine::Text* _titleLbl = nullptr;

  // The panel (inactive) with its label and Continue button, under parent.
  static UITutorialEnd* Build(engine::Transform* parent);

  void ShowReward(int coins);
  void ShowAlreadyCompleted();
  // Back to the title.
  void OnContinue_Clicked();
};
