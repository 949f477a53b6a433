#pragma once
// The profile list: the five profile slots of the account, each with its last-played time, mastery
// and completed runs. The first time the list is made active it loads the remembered slot and hands
// over to the home screen; choosing another slot loads that one and returns to the start scene; a
// profile that is not the current one can be deleted after a confirmation.
//
// Keys: "Profile_MasteryLevel", "Profile_RunsCompleted", "Profile_Empty", "Profile_ConfirmDelete"
// and "Profile_Delete" (the delete button's caption).

#include <array>
#include <chrono>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "persistence/store_paths.h"

class UIProfileEntry : public engine::Component {
 public:
  static constexpr const char* MASTERY_KEY = "Profile_MasteryLevel";
  static constexpr const char* RUNS_KEY = "Profile_RunsCompleted";
  static constexpr const char* EMPTY_KEY = "Profile_Empty";
  static constexpr const char* CONFIRM_DELETE_KEY = "Profile_ConfirmDelete";
  static constexpr const char* DELETE_KEY = "Profile_Delete";
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";

  ProfileSlotID _slot = ProfileSlotID::None;
  engine::Ref<engine::Text> _slotLbl;
  engine::Ref<engine::Text> _dateTimeLbl;
  engine::Ref<engine::Text> _detialsLbl;
  engine::Ref<engine::Button> _deleteBtn;
  engine::Ref<engine::GameObject> _currentProfileBorder;
  engine::Ref<engine::GameObject> _selectedBorder;

  // Redraws the row from the slot's stored profile.
  void Refresh();
  void ToggleSelected(bool on);
  // The row: loads its slot when it is not the current one, then returns to the start scene.
  void OnClicked();
  // The delete button: asks for a confirmation, then deletes the slot's profile and its files.
  void OnDelete_Clicked();

  // "MM/dd/yyyy" then "h:mm tt" of a local time.
  static std::string FormatLastPlayed(std::chrono::sys_seconds t);
};

class UIProfiles : public engine::Component {
 public:
  std::array<engine::Ref<UIProfileEntry>, 5> _entries;

  // Builds the list (a screen canvas with one row per slot, hidden) under parent.
  static UIProfiles* Create(engine::Transform* parent);

  // Shows the list and hides the front end's screens.
  void Show();
  // Hides the list, shows the front end's screens and its home screen.
  void Hide();

 protected:
  void OnEnable() override;

 private:
  bool _firstActivation = true;
};
