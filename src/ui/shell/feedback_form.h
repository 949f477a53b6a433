#pragma once
// The feedback form of the front end (the sidebar opens it): an e-mail line and the feedback text,
// kept on this machine as a text file in the data folder's "feedback" folder. Nothing is sent.
//
// The file is named after the UTC time of the submission in the 64-bit binary date form (the
// 100-nanosecond ticks since 0001-01-01 with the UTC bit 62 set, as a decimal number) plus
// ".txt", and holds the e-mail line and the feedback, each ended by a line break. A submission
// that cannot be written is logged and leaves the form open with its texts.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/object.h"

namespace engine {
class InputField;
class Transform;
}  // namespace engine

class UIFeedback : public engine::Component {
 public:
  static constexpr const char* FOLDER = "feedback";
  static constexpr const char* THANKS = "Feedback sent. Thank you!";
  // Builds the hidden form under parent, writing into folder.
  static UIFeedback* Build(engine::Transform* parent, std::string folder);
  // The binary date form of a UTC time.
  static int64_t BinaryDate(std::chrono::system_clock::time_point t);

  engine::InputField* _inputEmail = nullptr;
  engine::InputField* _inputFeedback = nullptr;
  std::string _path;

  void Show();
  void OnSubmit_Clicked() { SaveOffline(); }
  // Writes the file, closes the form and thanks the player through the shell's message box. The
  // written file's path, or "" when it could not be written.
  std::string SaveOffline();
  // Hides the form and empties both fields.
  void OnCancel_Clicked();
};
