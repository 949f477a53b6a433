/*
 * Builds the options window and the in-game menu in code and carries out their buttons. The window
 * comes in two forms, one popped from the front end's screen stack and one opened from the menu
 * during a run, and InRun tells them apart. Each showing copies the stored options into the
 * controls, partly in a coroutine at the end of the frame. Slider moves are heard at once but
 * stored only by SaveSettings, whereas a new language or display mode is applied and stored on the
 * spot. During a run both windows keep the board's input off while they are up and switch it on
 * again when the player returns to the game.
 */
#include "ui/shell/settings_screen.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "board/board.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/console/console.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "ui/shell/message_box.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

const Color PANEL_COLOR(0.07f, 0.08f, 0.12f, 0.98f);
const Color TRACK_COLOR(0.2f, 0.22f, 0.28f, 1);
const Color FILL_COLOR(0.86f, 0.68f, 0.26f, 1);
constexpr const char* OPEN_PANEL_SOUND = "event:/SFX/ui/pregame/ui_openHeroPanel";

// The buses the four volumes drive.
constexpr const char* BUS_MASTER = "bus:/";
constexpr const char* BUS_SFX = "bus:/SFX";
constexpr const char* BUS_MUSIC = "bus:/Music";
constexpr const char* BUS_AMBIENCE = "bus:/Ambience";

void SetBus(const char* path, float volume) { Audio::GetBus(path).SetVolume(volume); }

// Rounds before the cast, which alone would cut the fraction off: 0.578 shows as 58%, not 57%.
std::string Percent(float v) { return engine::Format("{0}%", static_cast<int>(std::nearbyint(v * 100))); }

// Does nothing when there is no board, so the front end's form of the window can call it too.
void SetBoardInput(bool on) {
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = on;
}

// A row's caption, on the left of the row at y.
void Caption(Transform* parent, const std::string& key, float x, float y) {
  // The key serves twice, as the label's object name and as the text to look up.
  Label(parent, key, 20, {x - 150, y}, {260, 40}, TextAnchor::MiddleLeft)->SetText(Localizer::Get(key));
}

// Lays out one row around x: at x -300 the caption runs from -580 to -320, the track from -300 to
// -80 and the percent from -75 to 5. The percent label is handed back through the pointer, which
// must not be null; the volume setters write its text.
Slider* MakeSlider(Transform* parent, const std::string& key, float x, float y, Text** percent) {
  Caption(parent, key, x, y);
  Slider* s = ShellSlider(parent, key + "Slider", {x + 110, y}, {220, 14}, TRACK_COLOR, FILL_COLOR);
  *percent = Label(parent, key + "Percent", 20, {x + 265, y}, {80, 40});
  return s;
}

Toggle* MakeToggle(Transform* parent, const std::string& key, float x, float y) {
  Caption(parent, key, x, y);
  Image* box = Box(parent, key + "Toggle", {0.5f, 0.5f}, {x + 150, y}, {34, 34}, TRACK_COLOR);
  Image* check = Box(box->transform(), "Check", {0.5f, 0.5f}, {0, 0}, {22, 22}, FILL_COLOR);
  // The check mark lies on top of the box that holds the Toggle, so it must let clicks through.
  check->raycastTarget = false;
  Toggle* t = box->gameObject()->AddComponent<Toggle>();
  t->graphic = check;
  return t;
}

Dropdown* MakeDropdown(Transform* parent, const std::string& key, float x, float y,
                       const std::vector<std::string>& options) {
  Caption(parent, key, x, y);
  Image* box = Box(parent, key + "Dropdown", {0.5f, 0.5f}, {x + 110, y}, {220, 40}, TRACK_COLOR);
  Dropdown* d = box->gameObject()->AddComponent<Dropdown>();
  d->captionText = Label(box->transform(), "Caption", 18, {0, 0}, {210, 36});
  d->itemHeight = 36;
  d->itemFontSize = 18;
  // The handlers receive only the position in this list, so the order of the options carries
  // meaning.
  d->AddOptions(options);
  return d;
}

// A template, so that the settings window and the in-game menu share it. The Ref is tested at each
// click, so a button does nothing once its component is gone. The label pointer is for callers
// that change the button's text later.
template <class C>
Button* ActionButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& key,
                     Ref<C> self, void (C::*onClick)(), Text** label = nullptr) {
  Button* b = TextButton(parent, name, {0.5f, 0.5f}, at, size, Localizer::Get(key), 20, label);
  b->onClick.AddListener([self, onClick] {
    if (C* c = self.get()) (c->*onClick)();
  });
  return b;
}

// The box is reached through a hook that may be unset. The callback is then never called, so a
// question that needs a Yes changes nothing.
void Message(const std::string& text, MessageBoxBtns btns, std::function<void(MessageBoxResult)> callback) {
  if (FrontEndShell::MessageBox) FrontEndShell::MessageBox(text, btns, std::move(callback));
  else GameLog::Warning("Settings: no message box to ask \"" + text + "\"; nothing is done");
}

}  // namespace

// Only the stored value for FullScreen gives full screen; every other number gives a window.
void ApplyStoredDisplayMode() {
  engine::Display::SetFullscreen(Settings::Display::FullscreenMode() ==
                                 static_cast<int>(UISettings::DisplayMode::FullScreen));
}

// Reads the settings and not the sliders, so it works without the settings screen having been
// built or shown.
void ApplyStoredVolumes() {
  SetBus(BUS_MASTER, Settings::Audio::MasterVolume());
  SetBus(BUS_SFX, Settings::Audio::FXVolume());
  SetBus(BUS_MUSIC, Settings::Audio::MusicVolume());
  SetBus(BUS_AMBIENCE, Settings::Audio::AmbienceVolume());
}

// ---------------------------------------------------------------- the settings screen

GameObject* UISettings::Build(Transform* parent, bool inRun) {
  GameObject* go = GameObject::Create(inRun ? "SettingsWindow" : "Settings", parent);
  // Made inactive: its first showing reads the stored options into controls that exist by then.
  go->SetActive(false);
  // Anchored to all four corners with no extra size, the window fills its parent whatever the
  // parent's size.
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  go->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
  Image* panel = Box(go->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 600}, PANEL_COLOR);
  Transform* p = panel->transform();
  UISettings* s = go->AddComponent<UISettings>();
  // OnCancel_Clicked reads this to choose between popping the shell's stack and merely hiding the
  // window.
  s->InRun = inRun;
  Ref<UISettings> self = s;

  // Left column: the sound, the language and the quality.
  const float lx = -300;
  s->_sldMaster = MakeSlider(p, "Settings_MasterVolume", lx, 230, &s->_masterVolumeText);
  s->_sldFX = MakeSlider(p, "Settings_FXVolume", lx, 175, &s->_fxVolumeText);
  s->_sldMusic = MakeSlider(p, "Settings_MusicVolume", lx, 120, &s->_musicVolumeText);
  s->_sldAmbience = MakeSlider(p, "Settings_AmbienceVolume", lx, 65, &s->_ambienceVolumeText);
  // The value passed in is ignored: the setter reads the slider itself, so VolumeLevels and
  // SaveSettings can call the same method without an event.
  s->_sldMaster->onValueChanged.AddListener([self](float) {
    if (self) self->SetMasterVolume();
  });
  s->_sldFX->onValueChanged.AddListener([self](float) {
    if (self) self->SetSFXVolume();
  });
  s->_sldMusic->onValueChanged.AddListener([self](float) {
    if (self) self->SetMusicVolume();
  });
  s->_sldAmbience->onValueChanged.AddListener([self](float) {
    if (self) self->SetAmbienceVolume();
  });
  std::vector<std::string> languages;
  // OnEnable uses the language's number as the position in this list, so the names must stand in
  // the order of those numbers.
  for (const auto& [name, lang] : Localizer::LanguageNames) languages.push_back(name);
  // The two test languages are offered only inside the editor, as the language picker offers them.
  if (!Application::isEditor() && languages.size() >= 2) languages.resize(languages.size() - 2);
  s->_languageDropdown = MakeDropdown(p, "Settings_Language", lx, -5, languages);
  // In the order of the stored modes (DisplayMode).
  s->_fullscreenDropdown = MakeDropdown(p, "Settings_DisplayMode", lx, -60,
                                        {Localizer::Get("Settings_Windowed"), Localizer::Get("Settings_FullScreen")});
  // The position in this list is the quality level itself; it is handed to the engine unchanged.
  s->_qualityDropdown = MakeDropdown(
      p, "Settings_Quality", lx, -115,
      {Localizer::Get("Settings_Quality0"), Localizer::Get("Settings_Quality1"), Localizer::Get("Settings_Quality2"),
       Localizer::Get("Settings_Quality3"), Localizer::Get("Settings_Quality4"), Localizer::Get("Settings_Quality5")});
  s->_currentMemoryText = Label(p, "Memory", 18, {lx + 20, -165}, {460, 36}, TextAnchor::MiddleLeft);

  // Right column: the toggles.
  const float rx = 300;
  s->_tglShowTips = MakeToggle(p, "Settings_ShowTips", rx, 230);
  s->_tglFPSMode = MakeToggle(p, "Settings_FPSMode", rx, 175);
  s->_tglSetHeroPositions = MakeToggle(p, "Settings_SetHeroPositions", rx, 120);
  s->_tglHideCharacterDialogues = MakeToggle(p, "Settings_HideCharacterDialogues", rx, 65);
  s->_tglSpeedUpEnemyTurnCycle = MakeToggle(p, "Settings_SpeedUpEnemyTurn", rx, 10);
  s->_tglLocalAI = MakeToggle(p, "Settings_LocalAI", rx, -45);

  // The buttons along the bottom.
  ActionButton(p, "OKButton", {400, -245}, {180, 56}, "Settings_OK", self, &UISettings::OnOK_Clicked);
  ActionButton(p, "CancelButton", {200, -245}, {180, 56}, "Shell_Cancel", self, &UISettings::OnCancel_Clicked);
  // During a run neither button exists, so the profile cannot be changed nor the collection reset
  // from this window.
  if (!inRun) {
    ActionButton(p, "ProfileButton", {-90, -245}, {240, 56}, "Home_ChangeProfile", self,
                 &UISettings::OnChangeProfile_Clicked);
    ActionButton(p, "ResetButton", {-370, -245}, {280, 56}, "Settings_ResetCollection", self,
                 &UISettings::OnResetAccount_Clicked);
  }
  // Without the console the button is not made at all, so _unlockAllBtn is assigned only here.
  if (Console::Enabled())
    s->_unlockAllBtn = ActionButton(p, "UnlockAllButton", {300, -150}, {280, 48}, "Settings_UnlockAll", self,
                                    &UISettings::OnUnlockAll_Clicked)
                           ->gameObject();
  // Connected after the dropdowns have their options, so filling them cannot reach the handlers.
  s->_qualityDropdown->onValueChanged.AddListener([self](int i) {
    if (self) self->OnQualityDropdown_Changed(i);
  });
  s->_languageDropdown->onValueChanged.AddListener([self](int i) {
    if (self) self->OnLanguage_Changed(i);
  });
  s->_fullscreenDropdown->onValueChanged.AddListener([self](int i) {
    if (self) self->OnFullscreenDropdown_Changed(i);
  });
  return go;
}

// Runs at each showing. Controls are set without notifying, because the dropdown handlers would
// play a sound and apply or store the value as if the player had chosen it.
void UISettings::OnEnable() {
  StartCoroutine(VolumeLevels());
  if (_tglShowTips) _tglShowTips->SetIsOnWithoutNotify(Settings::ShowTips());
  if (_tglFPSMode) _tglFPSMode->SetIsOnWithoutNotify(Settings::FPSMode30());
  if (_tglSetHeroPositions) _tglSetHeroPositions->SetIsOnWithoutNotify(Settings::SetHeroPositions());
  if (_tglHideCharacterDialogues) _tglHideCharacterDialogues->SetIsOnWithoutNotify(Settings::HideCharacterDialogues());
  if (_tglSpeedUpEnemyTurnCycle) _tglSpeedUpEnemyTurnCycle->SetIsOnWithoutNotify(Settings::SpeedUpEnemyTurnCycle());
  if (_qualityDropdown) _qualityDropdown->SetValueWithoutNotify(Application::qualityLevel());
  if (_languageDropdown) {
    const int lang = static_cast<int>(Settings::Language());
    const int count = static_cast<int>(_languageDropdown->options.size());
    // The stored language may lie past the end of the list, since the test languages can be left
    // out: with 10 entries, number 11 shows entry 0. The stored language itself is not changed.
    _languageDropdown->SetValueWithoutNotify(lang >= 0 && lang < count ? lang : 0);
  }
  SetBoardInput(false);
  if (_currentMemoryText)
    _currentMemoryText->SetText(engine::Format(Localizer::Get("Settings_Memory"), Application::systemMemorySize()));
}

// Fills the remaining controls once the frame has ended; until then they still show their previous
// values.
Routine UISettings::VolumeLevels() {
  co_await EndOfFrame{};
  if (_sldMaster) _sldMaster->SetValueWithoutNotify(Settings::Audio::MasterVolume());
  if (_sldFX) _sldFX->SetValueWithoutNotify(Settings::Audio::FXVolume());
  if (_sldAmbience) _sldAmbience->SetValueWithoutNotify(Settings::Audio::AmbienceVolume());
  if (_sldMusic) _sldMusic->SetValueWithoutNotify(Settings::Audio::MusicVolume());
  if (_tglLocalAI) _tglLocalAI->SetIsOnWithoutNotify(Settings::AI::LocalPlayerAI);
  if (_fullscreenDropdown) _fullscreenDropdown->SetValueWithoutNotify(Settings::Display::FullscreenMode());
  // Setting the sliders without notifying skips their listeners, so the setters are called by
  // hand. They read the sliders and therefore come after them, bringing the fields, the percents
  // and the buses into line.
  SetMasterVolume();
  SetSFXVolume();
  SetAmbienceVolume();
  SetMusicVolume();
}

// Carries the slider's value to the field, then to the percent label and the bus; nothing is
// stored. Without a slider the field keeps its last value and that one is applied. The other three
// setters work the same way on their own buses.
void UISettings::SetMasterVolume() {
  if (_sldMaster) MasterVolume = _sldMaster->value();
  if (_masterVolumeText) _masterVolumeText->SetText(Percent(MasterVolume));
  SetBus(BUS_MASTER, MasterVolume);
}

void UISettings::SetSFXVolume() {
  if (_sldFX) SFXVolume = _sldFX->value();
  if (_fxVolumeText) _fxVolumeText->SetText(Percent(SFXVolume));
  SetBus(BUS_SFX, SFXVolume);
}

void UISettings::SetAmbienceVolume() {
  if (_sldAmbience) AmbienceVolume = _sldAmbience->value();
  if (_ambienceVolumeText) _ambienceVolumeText->SetText(Percent(AmbienceVolume));
  SetBus(BUS_AMBIENCE, AmbienceVolume);
}

void UISettings::SetMusicVolume() {
  if (_sldMusic) MusicVolume = _sldMusic->value();
  if (_musicVolumeText) _musicVolumeText->SetText(Percent(MusicVolume));
  SetBus(BUS_MUSIC, MusicVolume);
}

// The only place where the volumes and the toggles are stored. The volumes come from the fields,
// which the setters have kept level with the sliders.
void UISettings::SaveSettings() {
  SetBoardInput(true);
  Settings::Audio::SetMasterVolume(MasterVolume);
  Settings::Audio::SetFXVolume(SFXVolume);
  Settings::Audio::SetAmbienceVolume(AmbienceVolume);
  Settings::Audio::SetMusicVolume(MusicVolume);
  SetMasterVolume();
  SetSFXVolume();
  SetAmbienceVolume();
  SetMusicVolume();
  if (_tglLocalAI) Settings::AI::LocalPlayerAI = _tglLocalAI->isOn();
  // Must run before SetFPSMode30 below: after it the stored mode would equal the toggle and no
  // change would ever be seen.
  if (_tglFPSMode) {
    // The choice is the player's once changed; saving it unchanged keeps whose choice it was.
    const bool changed = _tglFPSMode->isOn() != Settings::FPSMode30();
    Settings::SetFPSModeUserSet(Settings::FPSModeUserSet() || changed);
  }
  if (_tglShowTips) Settings::SetShowTips(_tglShowTips->isOn());
  if (_tglFPSMode) {
    Settings::SetFPSMode30(_tglFPSMode->isOn());
    // Applied together with the stored choice, so the new limit holds without a restart.
    Application::SetTargetFrameRate(_tglFPSMode->isOn() ? 30 : 60);
  }
  if (_tglSetHeroPositions) Settings::SetSetHeroPositions(_tglSetHeroPositions->isOn());
  if (_tglHideCharacterDialogues) Settings::SetHideCharacterDialogues(_tglHideCharacterDialogues->isOn());
  if (_tglSpeedUpEnemyTurnCycle) Settings::SetSpeedUpEnemyTurnCycle(_tglSpeedUpEnemyTurnCycle->isOn());
  Settings::Save();
}

// Saves, then leaves by the same route as Cancel, so both forms of the window close correctly from
// here.
void UISettings::OnOK_Clicked() {
  SaveSettings();
  OnCancel_Clicked();
}

// In the front end the shell's stack owns the showing, so the screen is popped. In a run, or with
// no shell, the window hides itself and gives the board its input back.
void UISettings::OnCancel_Clicked() {
  if (!InRun)
    if (UIController* shell = UIController::Instance()) {
      shell->Pop();
      return;
    }
  SetBoardInput(true);
  gameObject()->SetActive(false);
}

void UISettings::OnQuit_Clicked() { Application::Quit(); }

void UISettings::OnChangeProfile_Clicked() {
  SaveSettings();
  if (UIController* shell = UIController::Instance()) {
    // Popped first, so the profile screen takes this one's place instead of standing on top of it.
    shell->Pop();
    shell->ShowProfiles();
  }
}

void UISettings::OnLanguage_Changed(int index) {
  Audio::PlayOneShot(OPEN_PANEL_SOUND);
  if (!_languageDropdown || index < 0 || index >= static_cast<int>(_languageDropdown->options.size())) return;
  const std::string name = _languageDropdown->options[static_cast<size_t>(index)].text;
  // Found by name and not by position, so the lookup does not depend on how the list was cut.
  for (const auto& [picker, lang] : Localizer::LanguageNames)
    if (picker == name) {
      // The setting goes first, so whatever reacts to the language change already reads the new
      // language from it.
      Settings::SetLanguage(lang);
      Localizer::ChangeLanguage(lang);
      break;
    }
  Settings::Save();
}

void UISettings::OnFullscreenDropdown_Changed(int index) {
  Audio::PlayOneShot(OPEN_PANEL_SOUND);
  if (index < 0 || index >= DISPLAY_MODES) return;
  // Stored before it is applied, because ApplyStoredDisplayMode reads the mode back from the
  // settings.
  Settings::Display::SetFullscreenMode(index);
  Settings::Save();
  ApplyStoredDisplayMode();
}

void UISettings::OnQualityDropdown_Changed(int index) {
  Audio::PlayOneShot(OPEN_PANEL_SOUND);
  // Goes to the engine and not into the settings; OnEnable likewise reads the level back from the
  // engine.
  Application::SetQualityLevel(index);
}

void UISettings::OnResetAccount_Clicked() {
  // Nothing is cleared before a Yes. The callback captures nothing, so it does not need the screen
  // to be still there when the answer comes.
  Message(Localizer::Get("Settings_ResetQuestion"), MessageBoxBtns::YesNo, [](MessageBoxResult r) {
    if (r != MessageBoxResult::Yes) return;
    HeroCollection::Instance().ClearCollection();
    ArtifactCollection::ChangeProfile();
  });
}

void UISettings::OnUnlockAll_Clicked() {
  // Tested again here, so the rule holds however the method is reached and not just for the
  // button.
  if (!Console::Enabled()) return;
  HeroCollection::Instance().UnlockAll();
  Message(Localizer::Get("Settings_AllUnlocked"), MessageBoxBtns::Close, nullptr);
}

// ---------------------------------------------------------------- the in-game menu

UIInGameMenu* UIInGameMenu::Build(Transform* parent) {
  GameObject* root = GameObject::Create("InGameMenuScreen", parent);
  screen::MakeScreenCanvas(root, 300);
  // The component sits on this backdrop and not on the root. The root stays active, so the
  // settings window beside it can show while the menu is hidden.
  GameObject* menu =
      Box(root->transform(), "InGameMenu", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.65f))->gameObject();
  Image* panel = Box(menu->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {520, 480}, PANEL_COLOR);
  Transform* p = panel->transform();
  Label(p, "Title", 34, {0, 190}, {480, 56})->SetText(Localizer::Get("Menu_Title"));
  UIInGameMenu* m = menu->AddComponent<UIInGameMenu>();
  Ref<UIInGameMenu> self = m;
  ActionButton(p, "CloseButton", {0, 110}, {360, 60}, "Menu_Close", self, &UIInGameMenu::OnClose_Clicked);
  ActionButton(p, "SettingsButton", {0, 30}, {360, 60}, "Shell_Settings", self, &UIInGameMenu::OnSettings_Clicked);
  // The English text is itself the localization key; OnEnable looks up the same key. The label is
  // kept because its text depends on whether there is a run.
  ActionButton(p, "SaveExitButton", {0, -50}, {360, 60}, "Save & Exit to Menu", self, &UIInGameMenu::OnConcede_Clicked,
               &m->_saveBtnLbl);
  m->_subtext = Label(p, "Subtext", 16, {0, -100}, {460, 36});
  m->_subtext->SetText(Localizer::Get("Menu_SaveNote"));
  ActionButton(p, "QuitButton", {0, -170}, {360, 60}, "Shell_Quit", self, &UIInGameMenu::OnQuit_Clicked);
  menu->SetActive(false);
  // Built in its in-run form, so its Cancel hides it instead of popping a screen of the front end.
  GameObject* settings = UISettings::Build(root->transform(), true);
  settings->SetActive(false);
  m->_settingsWindow = settings;
  return m;
}

void UIInGameMenu::OnEnable() {
  // The Escape that closed the menu may reach the battle manager's menu key in the same frame.
  if (static_cast<int>(Time::frameCount()) == _closedFrame) {
    gameObject()->SetActive(false);
    // Leaves before the board's input is switched off, so it stays on as OnClose_Clicked left it.
    // A menu closed in frame 500 cannot open again before frame 501.
    return;
  }
  _openedFrame = static_cast<int>(Time::frameCount());
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Without a run (the training ground) there is nothing to save: the button only leaves.
  if (_saveBtnLbl) _saveBtnLbl->SetText(Localizer::Get(run ? "Save & Exit to Menu" : "Menu_ExitToTitle"));
  if (_subtext && !run) _subtext->gameObject()->SetActive(false);
  // The note about saving is hidden in the tutorial province and shown in the others. With a run
  // but no current node or province it is left as it was.
  if (UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr; node && node->Province && _subtext)
    _subtext->gameObject()->SetActive(node->Province->Map() != ::Province::Tutorial);
  SetBoardInput(false);
}

void UIInGameMenu::Update() {
  // The Escape that opened the menu does not close it again in the same frame.
  if (Input::GetKeyDown(KeyCode::Escape) && static_cast<int>(Time::frameCount()) != _openedFrame) OnClose_Clicked();
}

void UIInGameMenu::OnClose_Clicked() {
  // Noted for OnEnable, which refuses to open the menu again within this same frame.
  _closedFrame = static_cast<int>(Time::frameCount());
  SetBoardInput(true);
  gameObject()->SetActive(false);
}

void UIInGameMenu::OnSettings_Clicked() {
  if (_settingsWindow) _settingsWindow->SetActive(true);
  // Hidden directly and not through OnClose_Clicked, which would switch the board's input on under
  // the settings window. Leaving that window leads back to the game, not to this menu.
  gameObject()->SetActive(false);
}

// Despite the name nothing is given up: a run is saved before the main menu is loaded. Without a
// run, as on the training ground, the player just leaves.
void UIInGameMenu::OnConcede_Clicked() {
  SetBoardInput(true);
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->SaveAndGotoMainMenu();
  else Settings::Scenes::GoToMatchEnded();
}

void UIInGameMenu::OnQuit_Clicked() {
  // Comes before the quit, so that the run is saved first; without a run the program simply
  // closes.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->SaveAndGotoMainMenu();
  Application::Quit();
}
