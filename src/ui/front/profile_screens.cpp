/*
 * Builds the list of five profile rows and turns clicks on them into profile loads, deletions and
 * scene changes. Create assembles the hidden canvas and its rows once. Show activates it, and
 * OnEnable then either loads the remembered profile and hides the list again, or refreshes the
 * rows. A row keeps only its slot number and widgets: Refresh reads the profile from
 * ProfilesManager each time, so it has to run again after a change. The front end is reached
 * through FrontEndShell's hooks, which are tested before they are called.
 */
#include "ui/front/profile_screens.h"

#include <ctime>

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/boundary/front_end_shell.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"

using namespace engine;
using screen::Label;
using screen::MakeScreenCanvas;
using screen::Place;

namespace {

// Laid out for 1280 x 720 and scaled with the window by the smaller ratio, as the battle's HUD is.
constexpr Vector2 ROW_SIZE{760, 104};
// Rows are 104 high, so a step of 120 leaves 16 between them.
constexpr float ROW_STEP = 120;
const Color ROW_COLOR(0.1f, 0.11f, 0.15f, 0.95f);
const Color CURRENT_COLOR(0.86f, 0.68f, 0.26f, 1);
const Color SELECTED_COLOR(0.9f, 0.92f, 0.96f, 1);

// An outline of four bars around a box of the given size.
GameObject* Outline(Transform* parent, const std::string& name, Vector2 size, float thickness, const Color& color) {
  // The bars hang under one parent object, so a caller shows or hides the whole outline with a
  // single SetActive on the returned object.
  GameObject* go = GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, {0, 0}, size);
  // Each bar's centre is moved inward by half the thickness, so the outline stays inside the box:
  // for a height of 104 and a thickness of 4 the top bar is centred at 50 and covers 48 to 52.
  const Vector2 bars[4][2] = {{{0, size.y / 2 - thickness / 2}, {size.x, thickness}},
                              {{0, -size.y / 2 + thickness / 2}, {size.x, thickness}},
                              {{-size.x / 2 + thickness / 2, 0}, {thickness, size.y}},
                              {{size.x / 2 - thickness / 2, 0}, {thickness, size.y}}};
  for (const auto& bar : bars) {
    GameObject* b = GameObject::Create("Bar", go->transform());
    Place(b, {0.5f, 0.5f}, bar[0], bar[1]);
    Image* image = b->AddComponent<Image>();
    image->SetColor(color);
    // The outline lies over the row, and without this its bars could take clicks meant for the
    // row's button.
    image->raycastTarget = false;
  }
  return go;
}

UIProfileEntry* BuildEntry(Transform* parent, ProfileSlotID slot, float y) {
  GameObject* row = GameObject::Create("Profile" + store_paths::SlotName(slot), parent);
  Place(row, {0.5f, 0.5f}, {0, y}, ROW_SIZE);
  row->AddComponent<Image>()->SetColor(ROW_COLOR);
  Button* rowButton = row->AddComponent<Button>();
  UIProfileEntry* entry = row->AddComponent<UIProfileEntry>();
  entry->_slot = slot;
  entry->_currentProfileBorder = Outline(row->transform(), "CurrentProfileBorder", ROW_SIZE, 4, CURRENT_COLOR);
  // Twelve units smaller than the row puts this outline 6 inside each edge. The current-profile
  // border takes the outer 4, so both can be seen at once with 2 between them.
  entry->_selectedBorder =
      Outline(row->transform(), "SelectedBorder", {ROW_SIZE.x - 12, ROW_SIZE.y - 12}, 2, SELECTED_COLOR);
  // Columns are placed from the row's left edge at -380: the date label, centred at -180 and 200
  // wide, ends at -80, and the details, centred at 60 and 260 wide, run from -70 to 190, clear of
  // the delete button that begins at 230.
  const float left = -ROW_SIZE.x / 2;
  entry->_slotLbl = Label(row->transform(), "SlotLabel", 44, {left + 50, 0}, {70, 70}, TextAnchor::MiddleCenter);
  entry->_dateTimeLbl =
      Label(row->transform(), "DateTimeLabel", 19, {left + 200, 0}, {200, 80}, TextAnchor::MiddleLeft);
  // Its two lines end in a line break each: half a line lower, they stand level with the date's.
  entry->_detialsLbl =
      Label(row->transform(), "DetailsLabel", 19, {left + 440, -11}, {260, 80}, TextAnchor::MiddleLeft);
  GameObject* del = GameObject::Create("DeleteButton", row->transform());
  Place(del, {0.5f, 0.5f}, {ROW_SIZE.x / 2 - 84, 0}, {132, 48});
  del->AddComponent<Image>()->SetColor(Color(0.55f, 0.16f, 0.14f, 1));
  entry->_deleteBtn = del->AddComponent<Button>();
  Text* caption = Label(del->transform(), "Label", 18, {0, 0}, {124, 44}, TextAnchor::MiddleCenter);
  caption->SetText(Localizer::Get(UIProfileEntry::DELETE_KEY));
  // Both listeners hold this Ref and test it before the call, so a click that arrives after the
  // row is gone does nothing.
  Ref<UIProfileEntry> self = entry;
  rowButton->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
  entry->_deleteBtn->onClick.AddListener([self] {
    if (self) self->OnDelete_Clicked();
  });
  return entry;
}

}  // namespace

// ---------------------------------------------------------------- UIProfileEntry

std::string UIProfileEntry::FormatLastPlayed(std::chrono::sys_seconds t) {
  std::time_t tt = static_cast<std::time_t>(t.time_since_epoch().count());
  std::tm local{};
  // A time that cannot be converted gives an empty string, which leaves the date label blank.
  if (!localtime_r(&tt, &local)) return "";
  char date[16];
  std::strftime(date, sizeof date, "%m/%d/%Y", &local);
  // Twelve-hour clock: hours 0 and 12 both show as 12, and 13 shows as 1. AM or PM is chosen from
  // the 24-hour value, so 0:05 becomes "12:05 AM".
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char time[16];
  std::snprintf(time, sizeof time, "%d:%02d %s", hour, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
  return engine::Format("{0}\n{1}", std::string(date), std::string(time));
}

void UIProfileEntry::Refresh() {
  const int n = static_cast<int>(_slot);
  // A slot outside 1 to 5, such as None, leaves the label's text as it is.
  if (_slotLbl && n >= 1 && n <= 5) _slotLbl->SetText(std::to_string(n));
  std::optional<Profile> profile = ProfilesManager::Get(_slot);
  const bool current = _slot == ProfilesManager::CurrentProfileID();
  if (profile) {
    if (_dateTimeLbl) _dateTimeLbl->SetText(FormatLastPlayed(profile->LastPlayed));
    if (_detialsLbl)
      _detialsLbl->SetText(Localizer::Get(MASTERY_KEY) + engine::Format(" {0}", profile->MasteryLevel) + "\n" +
                           Localizer::Get(RUNS_KEY) + engine::Format(" {0}", profile->RunsCompleted) + "\n");
    // The current profile offers no delete button, so from this row only a profile that is not in
    // use can be deleted.
    if (_deleteBtn) _deleteBtn->gameObject()->SetActive(!current);
    if (_currentProfileBorder) _currentProfileBorder->SetActive(current);
  } else {
    if (_dateTimeLbl) _dateTimeLbl->SetText(Localizer::Get(EMPTY_KEY));
    if (_detialsLbl) _detialsLbl->SetText("");
    if (_deleteBtn) _deleteBtn->gameObject()->SetActive(false);
    if (_currentProfileBorder) _currentProfileBorder->SetActive(false);
  }
  // Selection follows the current slot even when no profile is stored there: such a row shows the
  // selected outline but not the current-profile border.
  ToggleSelected(current);
}

void UIProfileEntry::ToggleSelected(bool on) {
  if (_selectedBorder) _selectedBorder->SetActive(on);
}

void UIProfileEntry::OnClicked() {
  if (_slot != ProfilesManager::CurrentProfileID()) {
    // A null result skips the save, but the sound and the scene change still follow. The load
    // comes before the scene change, so the new slot is already chosen when the start scene opens.
    if (Profile* profile = ProfilesManager::LoadProfile(_slot)) profile->Save();
  }
  Audio::PlayOneShot(CLICK_SOUND);
  Settings::Scenes::GoToMatchEnded();
}

void UIProfileEntry::OnDelete_Clicked() {
  if (!FrontEndShell::MessageBox) {
    // Without the message box nothing can confirm the deletion, so nothing is deleted.
    GameLog::Normal("Profiles: no message box to confirm deleting profile slot " + store_paths::SlotName(_slot) +
                    "; nothing is deleted");
    return;
  }
  Ref<UIProfileEntry> self = this;
  FrontEndShell::MessageBox(Localizer::Get(CONFIRM_DELETE_KEY), MessageBoxBtns::YesNo, [self](MessageBoxResult result) {
    // The answer arrives later, when the row may already be gone, so the Ref is tested before the
    // slot is read.
    if (result != MessageBoxResult::Yes || !self) return;
    // Only a deletion that reports success redraws the row; otherwise it keeps showing the stored
    // profile.
    if (ProfilesManager::Delete(self->_slot)) self->Refresh();
  });
}

// ---------------------------------------------------------------- UIProfiles

UIProfiles* UIProfiles::Create(Transform* parent) {
  GameObject* root = GameObject::Create("UIProfiles", parent);
  // Inactive while it is built, so that OnEnable waits for Show. Run earlier, it would use up the
  // first activation before the rows exist.
  root->SetActive(false);
  MakeScreenCanvas(root, 50);
  GameObject* backdrop = GameObject::Create("Backdrop", root->transform());
  Place(backdrop, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  backdrop->AddComponent<Image>()->SetColor(Color(0.03f, 0.035f, 0.05f, 1));
  UIProfiles* list = root->AddComponent<UIProfiles>();
  // Slot values start at 1: index 0 is slot 1 at y 240, index 4 is slot 5 at y -240.
  for (int i = 0; i < 5; ++i)
    list->_entries[i] = BuildEntry(root->transform(), static_cast<ProfileSlotID>(i + 1), 2 * ROW_STEP - i * ROW_STEP);
  return list;
}

void UIProfiles::Show() {
  // The front end hides first: the list's first showing may load the remembered profile and hand
  // over to the home screen at once, which shows the front end again.
  if (FrontEndShell::SetVisible) FrontEndShell::SetVisible(false);
  gameObject()->SetActive(true);
}

void UIProfiles::Hide() {
  gameObject()->SetActive(false);
  if (FrontEndShell::SetVisible) FrontEndShell::SetVisible(true);
  if (FrontEndShell::ShowHome) FrontEndShell::ShowHome();
}

void UIProfiles::OnEnable() {
  if (_firstActivation) {
    // Cleared before anything else, so that later showings go straight to the rows even when this
    // one hands over to the home screen.
    _firstActivation = false;
    if (ProfilesManager::CurrentProfileID() != ProfileSlotID::None) {
      ProfilesManager::LoadProfile(ProfilesManager::CurrentProfileID());
      // The list switches itself off during its own activation. Its rows are not filled yet; the
      // next Show does that.
      Hide();
      return;
    }
  }
  // Refreshed on each showing that stays open, since profiles may have changed while the list was
  // hidden.
  for (auto& entry : _entries)
    if (entry) entry->Refresh();
}
