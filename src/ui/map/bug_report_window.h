#pragma once
// The bug-report window the menu bar opens: a text box for what went wrong, Send and Cancel. The
// game sends nothing anywhere: Send writes the report as a text file into the current profile's
// folder ("bugreports/bugreport-<yyyyMMdd-HHmmss>.txt", a counter added when that name is taken)
// and logs where (the path without the account's folder). The report holds the player's text and
// what the game was doing (mode, province, act, day, the battle, the squad's heroes); no account,
// profile name or other personal data. While the window is open the run knows it (BugReportOpen),
// so Escape does not open the main menu over it.
//
// A report that cannot be written (no profile, a folder or file error) is logged with the reason
// and the window stays open with its text and a line saying it was not saved.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/object.h"

namespace engine {
class Button;
class InputField;
class Text;
class Transform;
}  // namespace engine

class UIBugReportWindow : public engine::Component {
 public:
  static constexpr int SORTING_ORDER = 420;
  static constexpr const char* FOLDER = "bugreports";
  // The most characters the text box takes.
  static constexpr int MAX_CHARS = 2000;

  // Builds the window, hidden, on its own canvas under parent.
  static UIBugReportWindow* Create(engine::Transform* parent);

  void Show();
  void Hide();
  bool Shown() const;
  // Writes the report into the profile's folder and closes; an empty text box saves nothing.
  void OnSend_Clicked();
  // Closes and empties the text box.
  void OnCancel_Clicked();

  // The report: the player's text, then what the game was doing.
  static std::string ReportText(const std::string& description);
  // Writes the text into folder (made when missing) under a new file name; the file, or none with
  // the reason.
  static std::optional<std::filesystem::path> Save(const std::filesystem::path& folder, const std::string& text,
                                                   std::string* error);
  // Where the current profile's reports go; none (with the reason) without a profile.
  static std::optional<std::filesystem::path> ReportFolder(std::string* error);

  // The file the last report went to (empty before one is saved).
  const std::filesystem::path& LastSaved() const { return _lastSaved; }

  engine::GameObject* _window = nullptr;
  engine::InputField* _inputDescription = nullptr;
  engine::Text* _statusText = nullptr;
  engine::Button* _sendBtn = nullptr;
  engine::Button* _cancelBtn = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void SetOpen(bool open);
  std::filesystem::path _lastSaved;
};
