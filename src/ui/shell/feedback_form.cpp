/*
 * Builds a hidden form with two input fields and writes their texts to a new file on submission.
 * Submitting goes through SaveOffline, which reuses OnCancel_Clicked to hide and empty the form
 * once the file is written. Build must run first, since it sets the folder and the fields that the
 * other methods use.
 */
#include "ui/shell/feedback_form.h"

#include <filesystem>
#include <fstream>

#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000LL;
constexpr int64_t UTC_KIND = int64_t{1} << 62;

InputField* FormField(Transform* parent, const char* name, Vector2 at, Vector2 size, TextAnchor align) {
  Image* box = Box(parent, name, {0.5f, 0.5f}, at, size, Color(0.15f, 0.16f, 0.2f, 1));
  InputField* field = box->gameObject()->AddComponent<InputField>();
  // The text sits 8 units inside the box on each side: a 480 by 40 field gets a text area of 464
  // by 32.
  field->textComponent = Label(box->transform(), "Text", 18, {0, 0}, {size.x - 16, size.y - 8}, align);
  return field;
}

}  // namespace

int64_t UIFeedback::BinaryDate(std::chrono::system_clock::time_point t) {
  // Nanoseconds divided by 100 give ticks, so one second after the Unix epoch adds 10,000,000 to
  // UNIX_EPOCH_TICKS.
  const int64_t ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() / 100 + UNIX_EPOCH_TICKS;
  // The mask keeps the low 62 bits for the ticks, so the kind bit cannot mix with them. The Unix
  // epoch itself gives 5233041986427387904.
  return (ticks & ((int64_t{1} << 62) - 1)) | UTC_KIND;
}

UIFeedback* UIFeedback::Build(Transform* parent, std::string folder) {
  GameObject* go = Box(parent, "Feedback", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.75f))->gameObject();
  go->SetActive(false);
  UIFeedback* form = go->AddComponent<UIFeedback>();
  form->_path = std::move(folder);
  Image* panel = Box(go->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {720, 480}, Color(0.08f, 0.09f, 0.13f, 1));
  Transform* p = panel->transform();
  Label(p, "Title", 30, {0, 200}, {660, 50})->SetText(Localizer::Get("Feedback_Title"));
  Label(p, "EmailCaption", 18, {-250, 140}, {160, 36}, TextAnchor::MiddleLeft)
      ->SetText(Localizer::Get("Feedback_Email"));
  form->_inputEmail = FormField(p, "Email", {80, 140}, {480, 40}, TextAnchor::MiddleLeft);
  Label(p, "FeedbackCaption", 18, {0, 95}, {660, 30}, TextAnchor::MiddleLeft)->SetText(Localizer::Get("Feedback_Text"));
  form->_inputFeedback = FormField(p, "FeedbackText", {0, -30}, {660, 200}, TextAnchor::UpperLeft);
  // The buttons hold a Ref and test it, so a click does nothing once the form is gone.
  Ref<UIFeedback> self = form;
  TextButton(p, "CancelButton", {0.5f, 0.5f}, {-130, -190}, {220, 52}, Localizer::Get("Shell_Cancel"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnCancel_Clicked();
      });
  TextButton(p, "SubmitButton", {0.5f, 0.5f}, {130, -190}, {220, 52}, Localizer::Get("Feedback_Submit"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnSubmit_Clicked();
      });
  return form;
}

void UIFeedback::Show() {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
}

std::string UIFeedback::SaveOffline() {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(_path) / (std::to_string(BinaryDate(std::chrono::system_clock::now())) + ".txt");
  try {
    fs::create_directories(_path);
    // Binary mode keeps each line break a single byte on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("it could not be opened");
    out << (_inputEmail ? _inputEmail->text() : "") << '\n' << (_inputFeedback ? _inputFeedback->text() : "") << '\n';
    // Closing flushes the buffered text, so the test after it also catches a write that fails only
    // at that point.
    out.close();
    if (!out) throw std::runtime_error("it could not be written");
  } catch (const std::exception& e) {
    GameLog::Error("Feedback: \"" + file.string() + "\" was not saved: " + e.what());
    return "";
  }
  // Runs only after a successful write, because it empties the fields; the message box opens once
  // the form is hidden.
  OnCancel_Clicked();
  if (UIController* c = UIController::Instance()) c->MessageBox(Localizer::Get(THANKS), MessageBoxBtns::Close, nullptr);
  return file.string();
}

void UIFeedback::OnCancel_Clicked() {
  gameObject()->SetActive(false);
  if (_inputEmail) _inputEmail->SetText("");
  if (_inputFeedback) _inputFeedback->SetText("");
}
