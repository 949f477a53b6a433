/*
 * Builds the bug-report window in code and turns what the player typed into a text file. Create
 * lays out the controls, ties them to the handlers and leaves the window hidden; Show and Hide
 * then go through SetOpen, which keeps the window and the run's BugReportOpen flag in step. Send
 * runs a chain: ReportFolder finds the folder, ReportText gathers the text and the game's state,
 * and Save writes them. A step that fails hands its reason back through an error string, and the
 * window closes only after the file is written.
 */
#include "ui/map/bug_report_window.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "persistence/store_paths.h"

namespace fs = std::filesystem;
using engine::Color;
using engine::Text;
using screen::Box;
using screen::Label;

namespace {

constexpr engine::Vector2 WINDOW_SIZE{640, 420};
const Color SHADE_COLOR(0, 0, 0, 0.6f);
const Color WINDOW_COLOR(0.06f, 0.07f, 0.1f, 0.98f);
const Color FIELD_COLOR(0.13f, 0.14f, 0.18f, 1);
const Color HINT_COLOR(0.6f, 0.62f, 0.66f, 1);
const Color ERROR_COLOR(1, 0.45f, 0.4f, 1);

// The UTC time as "yyyyMMdd-HHmmss" (for the file name) or "yyyy-MM-dd HH:mm:ss" (in the report).
std::string UtcStamp(bool forFileName) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The longer form, such as "2031-04-05 06:07:08", takes 19 characters and a terminator, so 32
  // bytes hold either one.
  char out[32];
  std::strftime(out, sizeof out, forFileName ? "%Y%m%d-%H%M%S" : "%Y-%m-%d %H:%M:%S", &utc);
  return out;
}

}  // namespace

UIBugReportWindow* UIBugReportWindow::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("BugReportWindow", parent);
  screen::MakeScreenCanvas(root, SORTING_ORDER, false);
  auto* self = root->AddComponent<UIBugReportWindow>();
  // A shade over the screen takes the clicks meant for what lies under the window.
  engine::Image* shade = Box(root->transform(), "Shade", {0.5f, 0.5f}, {0, 0}, screen::REFERENCE, SHADE_COLOR);
  // The shade, not the root, is what gets shown and hidden. Everything drawn hangs below it, while
  // the root with this component stays active.
  self->_window = shade->gameObject();
  engine::Transform* w =
      Box(shade->transform(), "Window", {0.5f, 0.5f}, {0, 0}, WINDOW_SIZE, WINDOW_COLOR)->transform();
  Text* title = Label(w, "Title", 26, {0, 170}, {600, 40});
  title->SetFont(engine::text::kSerifFont);
  title->SetText(Localizer::Get("BugReport_Title"));
  Text* hint = Label(w, "Hint", 15, {0, 128}, {600, 40});
  hint->SetColor(HINT_COLOR);
  hint->SetText(Localizer::Get("BugReport_Info"));
  engine::Image* field = Box(w, "DescriptionInput", {0.5f, 0.5f}, {0, 10}, {600, 180}, FIELD_COLOR);
  self->_inputDescription = field->gameObject()->AddComponent<engine::InputField>();
  Text* typed = Label(field->transform(), "Text", 16, {0, 0}, {584, 168}, engine::TextAnchor::UpperLeft);
  self->_inputDescription->textComponent = typed;
  // The placeholder has the same rectangle, size and alignment as the typed text, so the hint
  // stands where the first letters will appear. 584 by 168 inside the field's 600 by 180 leaves 8
  // units at the sides and 6 above and below.
  Text* placeholder = Label(field->transform(), "Placeholder", 16, {0, 0}, {584, 168}, engine::TextAnchor::UpperLeft);
  placeholder->SetColor(HINT_COLOR);
  placeholder->SetText(Localizer::Get("BugReport_Placeholder"));
  self->_inputDescription->placeholder = placeholder;
  self->_inputDescription->characterLimit = MAX_CHARS;
  self->_statusText = Label(w, "Status", 15, {0, -102}, {600, 24});
  self->_statusText->SetColor(ERROR_COLOR);
  self->_cancelBtn = screen::TextButton(w, "CancelButton", {0.5f, 0.5f}, {-120, -160}, {180, 48},
                                        Localizer::Get("BugReport_Cancel"), 20);
  self->_sendBtn =
      screen::TextButton(w, "SendButton", {0.5f, 0.5f}, {120, -160}, {180, 48}, Localizer::Get("BugReport_Send"), 20);
  // The listeners hold a Ref and test it before use, so a callback that comes after the component
  // is gone does nothing.
  engine::Ref<UIBugReportWindow> ref = self;
  // A refusal or failure line stands until the text changes.
  self->_inputDescription->onValueChanged.AddListener([ref](const std::string&) {
    if (ref && ref->_statusText) ref->_statusText->SetText("");
  });
  self->_cancelBtn->onClick.AddListener([ref] {
    if (ref) ref->OnCancel_Clicked();
  });
  self->_sendBtn->onClick.AddListener([ref] {
    if (ref) ref->OnSend_Clicked();
  });
  // Hidden directly and not through SetOpen, so building the window leaves the run's BugReportOpen
  // flag as it is.
  self->_window->SetActive(false);
  return self;
}

// A window destroyed while open must still clear the run's BugReportOpen, or the run would go on
// believing that it is open.
void UIBugReportWindow::OnDestroy() {
  if (Shown()) SetOpen(false);
}

bool UIBugReportWindow::Shown() const { return _window && _window->activeSelf(); }

// The one place that changes the window's visibility after Create. Outside a run there is no flag
// to set, and the window opens and closes all the same.
void UIBugReportWindow::SetOpen(bool open) {
  if (_window) _window->SetActive(open);
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->BugReportOpen = open;
}

// Clears the old status line but not the typed text: a draft left by Hide is there again on the
// next Show, while OnCancel_Clicked empties the box.
void UIBugReportWindow::Show() {
  if (_statusText) _statusText->SetText("");
  SetOpen(true);
  if (_inputDescription) _inputDescription->ActivateInputField();
}

void UIBugReportWindow::Hide() { SetOpen(false); }

void UIBugReportWindow::OnCancel_Clicked() {
  Hide();
  if (_inputDescription) _inputDescription->SetText("");
}

void UIBugReportWindow::OnSend_Clicked() {
  const std::string description = _inputDescription ? _inputDescription->text() : std::string();
  // Spaces and tabs alone count as empty. The window stays open, and the status line asks for a
  // text.
  if (description.find_first_not_of(" \t") == std::string::npos) {
    if (_statusText) _statusText->SetText(Localizer::Get("BugReport_Empty"));
    return;
  }
  std::string why;
  std::optional<fs::path> saved;
  // The report is put together only once a folder is known. Whichever step fails leaves saved
  // empty and its reason in why, so one branch below handles both.
  if (std::optional<fs::path> folder = ReportFolder(&why)) saved = Save(*folder, ReportText(description), &why);
  if (!saved) {
    GameLog::Error("Bug report not saved: " + why);
    if (_statusText) _statusText->SetText(Localizer::Get("BugReport_NotSaved"));
    return;
  }
  _lastSaved = *saved;
  GameLog::Normal("Bug report saved to " + store_paths::Describe(*saved));
  // A saved report ends like a cancelled one: the window closes and the box is emptied, so the
  // next report starts blank. _lastSaved is set only on this path and keeps its earlier value
  // after a failure.
  OnCancel_Clicked();
}

// Only works out the path; the folder itself is made in Save. SlotFolder gets the same error
// pointer and gives its own reason when it returns none.
std::optional<fs::path> UIBugReportWindow::ReportFolder(std::string* error) {
  Profile* profile = ProfilesManager::CurrentProfile();
  if (!profile) {
    if (error) *error = "no profile is signed in";
    return std::nullopt;
  }
  std::optional<fs::path> slot = store_paths::SlotFolder(Settings::Ludavox_ProfileID(), profile->Slot, error);
  if (!slot) return std::nullopt;
  return *slot / FOLDER;
}

std::optional<fs::path> UIBugReportWindow::Save(const fs::path& folder, const std::string& text, std::string* error) {
  // Stores the reason if the caller wants it and returns nullopt, which converts to the empty
  // optional, so a failing step is a single return.
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code ec;
  // With an error_code this call reports failure instead of throwing, and a folder that already
  // exists is no error.
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot make the folder " + store_paths::Describe(folder) + ": " + ec.message());
  const std::string stem = "bugreport-" + UtcStamp(true);
  fs::path file = folder / (stem + ".txt");
  // Two reports in the same second would share a name. If "bugreport-X.txt" exists the loop tries
  // "bugreport-X-2.txt", then "-3" and so on up to "-999". The loop can also end on a taken name,
  // so the check after it must stay, or that file would be overwritten.
  for (int n = 2; fs::exists(file, ec) && n < 1000; ++n) file = folder / (stem + "-" + std::to_string(n) + ".txt");
  if (fs::exists(file, ec)) return fail("no free file name in " + store_paths::Describe(folder));
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing flushes the buffered text, so a write error such as a full disk may show only now. The
  // stream is therefore tested after the close; that test also catches a file that could not be
  // opened.
  out.close();
  if (!out) return fail("cannot write " + store_paths::Describe(file));
  return file;
}

// Reads the live game at the moment of the call. Parts whose source is missing are left out, so a
// report made outside a run has no province, act, day or threat line.
std::string UIBugReportWindow::ReportText(const std::string& description) {
  std::ostringstream out;
  out << "Bug report, " << UtcStamp(false) << " UTC\n\n" << description << "\n\n";
  out << "Mode: " << (Settings::GameMode == GameModeID::Arena ? "Arena" : "Campaign") << "\n";
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) {
    out << "Province: " << EnumName(run->CurrentNodeProvince(), ProvinceInfo()) << "\n";
    out << "Act: " << static_cast<int>(run->CurrentAct()) << "\n";
    out << "Day: " << run->DayCounter() << "\n";
    out << "Threat: " << run->Turns() << "/" << run->MaxTurns << "\n";
  }
  GameManager* battle = GameManager::Instance;
  const bool inBattle = battle && battle->InBattle;
  out << "In battle: " << (inBattle ? "yes" : "no") << "\n";
  if (inBattle)
    if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
      out << "Battle node: " << EnumName(run->CurrentNodeType(), GauntletNodeTypeInfo()) << "\n";
  // Depends on a local player with a hero list, not on inBattle. A hero at 12 of 30 health is
  // written as its asset name and "(12/30)"; empty entries and heroes without an asset are
  // skipped.
  if (Player* local = battle ? battle->LocalPlayer() : nullptr; local && local->heroes) {
    out << "Squad:";
    for (HeroVisual* hero : local->heroes->List())
      if (hero && hero->heroAsset)
        out << " " << hero->heroAsset->name << " (" << hero->Health() << "/" << hero->MaxHealth() << ")";
    out << "\n";
  }
  return out.str();
}
