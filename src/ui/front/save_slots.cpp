#include "ui/front/save_slots.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/log/log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/save_game.h"
#include "persistence/slot_save.h"
#include "persistence/squad.h"
#include "ui/front/front_style.h"
#include "ui/front/profile_screens.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/stand_in_window.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

const Color DELETE_COLOR(0.5f, 0.15f, 0.13f, 1);
// Sized to fit the shell's content area (the screen may be pushed on the stack) as well as the
// whole screen.
constexpr Vector2 ROW_SIZE{900, 90};

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

UISaveSlot* BuildSlot(UISaveSlots* screen, SaveGameSlot slot, float y) {
  Transform* parent = screen->transform();
  Image* row =
      Box(parent, "Slot" + save_snapshot::SlotName(slot), {0.5f, 0.5f}, {-60, y}, ROW_SIZE, front_style::PANEL);
  UISaveSlot* s = row->gameObject()->AddComponent<UISaveSlot>();
  s->_slot = slot;
  s->_screen = screen;
  Transform* r = row->transform();
  s->_slotLbl = Label(r, "SlotLabel", 28, {-350, 0}, {180, 60});
  s->_dateTimeLbl = Label(r, "DateTime", 20, {-170, 0}, {170, 70});
  s->_detialsLbl = Label(r, "Details", 18, {190, 0}, {520, 86}, TextAnchor::MiddleLeft);
  Ref<UISaveSlot> self = s;
  row->gameObject()->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
  // Beside the row, not in it: a tap on it is not the row's.
  Button* del = TextButton(parent, "DeleteButton" + save_snapshot::SlotName(slot), {0.5f, 0.5f}, {470, y}, {140, 56},
                           Localizer::Get("SaveSelect_Delete"), 20);
  del->GetComponent<Image>()->SetColor(DELETE_COLOR);
  del->onClick.AddListener([self] {
    if (self) self->OnDelete_Clicked();
  });
  s->_deleteBtn = del->gameObject();
  return s;
}

}  // namespace

// ---------------------------------------------------------------- one slot

void UISaveSlot::Start() { Display(); }

bool UISaveSlot::Empty() const { return !_save || _save->Entry().RunSeconds == 0; }

void UISaveSlot::Display() {
  if (_slotLbl) _slotLbl->SetText(Upper(save_snapshot::SlotName(_slot)));
  // Read from the file, not from whatever save is cached for the slot in play.
  SaveGame::Clear();
  _save = SaveGame::Get(_slot);
  if (_save && _save->Entry().GameOver) {
    SaveGame::Delete(_slot);
    SaveGame::Clear();
    _save = SaveGame::Get(_slot);
  }
  if (_deleteBtn) _deleteBtn->SetActive(!Empty());
  if (Empty()) {
    if (_dateTimeLbl) _dateTimeLbl->SetText(Localizer::Get("Empty"));
    if (_detialsLbl) _detialsLbl->SetText("");
    return;
  }
  if (_dateTimeLbl) _dateTimeLbl->SetText(UIProfileEntry::FormatLastPlayed(_save->Entry().LastSave));
  if (_detialsLbl) _detialsLbl->SetText(DetailsText(_save->Entry(), _save->Team().get()));
}

std::string UISaveSlot::DetailsText(const SaveEntry& e, const Squad* team) {
  std::string names;
  if (team)
    for (const Squad::Hero* hero : team->Heroes()) {
      if (!names.empty()) names += ", ";
      names += hero->Asset ? hero->Asset->Localized_Name() : "";
    }
  std::string text = names + " - Time: " + Log::FormatSeconds(std::max(0, e.RunSeconds)) + "\n";
  if (e.SaveError)
    return text + "SAVE ERROR - Save will load but last state not guaranteed * Seed: " + std::to_string(e.Seed);
  // The counters by the names the menu bar gives them over the map.
  return text + Format("{0}: {1} * {2}: {3} * {4}: {5} * {6}: {7}\nSeed: {8}", Localizer::Get("MenuBar_Gold"), e.Gold,
                       Localizer::Get("MenuBar_Hearts"), e.Hearts, Localizer::Get("MenuBar_Fragments"), e.Essence,
                       Localizer::Get("MenuBar_BossStones"), e.BossStones, e.Seed);
}

void UISaveSlot::OnClicked() {
  if (!_save) Display();  // tapped before its first frame
  Settings::CurrentSaveSlot = _slot;
  Settings::GameMode = GameModeID::Gauntlet;
  Audio::PlayOneShot(UIController::CLICK_SOUND);
  if (!Empty()) {
    UIHome::ContinueRun(_save->Entry(), Settings::Scenes::MATCH_READY_SCENE, true);
    return;
  }
  Settings::LoadSavedGame = false;
  // A row without run time may still carry an old run's id: the new run must not take it over.
  if (_save && _save->Exists()) SaveGame::Delete(_slot);
  UIController* shell = UIController::Instance();
  if (!shell) {
    GameLog::Error("Save select: no screen stack to start a new run from");
    return;
  }
  // The new run is configured on the difficulty screen, which stands in front of this one.
  if (_screen) _screen->Close();
  shell->ShowContent(UIController::ScreenID::Difficulty);
}

void UISaveSlot::OnDelete_Clicked() {
  Audio::PlayOneShot(UIController::CLICK_SOUND);
  UIController* shell = UIController::Instance();
  if (!shell) {
    GameLog::Error("Save select: no message box to confirm the deletion of slot " + save_snapshot::SlotName(_slot));
    return;
  }
  Ref<UISaveSlot> self = this;
  shell->MessageBox(Format(Localizer::Get(UISaveSlots::DELETE_QUESTION), Upper(save_snapshot::SlotName(_slot))),
                    MessageBoxBtns::YesNo, [self](MessageBoxResult result) {
                      if (self && result == MessageBoxResult::Yes) self->DeleteSave();
                    });
}

void UISaveSlot::DeleteSave() {
  // Delete ends the slot's run in the run history too.
  SaveGame::Delete(_slot);
  Display();
}

// ---------------------------------------------------------------- the screen

UISaveSlots* UISaveSlots::Build(Transform* parent) {
  GameObject* go = PageWindow(parent, "SaveSelect");
  UISaveSlots* screen = go->AddComponent<UISaveSlots>();
  Label(go->transform(), "Title", 34, {0, 275}, {600, 50})->SetText(Localizer::Get("Shell_Screen_Save Select"));
  for (int i = 0; i < 5; ++i)
    screen->Slots[i] = BuildSlot(screen, static_cast<SaveGameSlot>(i), 200.0f - 100.0f * static_cast<float>(i));
  Ref<UISaveSlots> self = screen;
  TextButton(go->transform(), "BackButton", {0.5f, 0.5f}, {0, -275}, {220, 48}, Localizer::Get("Shell_Back"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnBack_Clicked();
      });
  return screen;
}

void UISaveSlots::OnBack_Clicked() {
  Audio::PlayOneShot(UIController::CLICK_SOUND);
  Close();
}

void UISaveSlots::Close() {
  UIController* shell = UIController::Instance();
  // Pushed on the stack it is popped; shown in front of it, it is destroyed.
  if (shell && !shell->activeWindows.empty() && shell->activeWindows.back().Window == gameObject()) shell->Pop();
  else Destroy(gameObject());
}
