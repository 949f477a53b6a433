#include "ui/start_up.h"

#include <exception>
#include <memory>

#include "battle/game_manager.h"
#include "campaign/achievements/achievement_answers.h"
#include "campaign/achievements/achievements.h"
#include "campaign/console_answers.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/clear_all_event_subcribers.h"
#include "foundation/localization/localization_components.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/store_answers.h"
#include "sdk/ludavox_bridge.h"
#include "sdk/ludavox_sdk.h"
#include "sdk/sdk_test_panels.h"
#include "ui/achievements/achievement_screens.h"
#include "ui/battle/first_battle.h"
#include "ui/battle/tutorial_scenario.h"
#include "ui/battle/tutorial_scene.h"
#include "ui/front/loading_scene.h"
#include "ui/front/profile_screens.h"
#include "ui/front/team_builder.h"
#include "ui/front/training_ground.h"
#include "ui/logo_scene.h"
#include "ui/map/run_scene.h"
#include "ui/shell/settings_screen.h"
#include "ui/shell/ui_controller.h"
#include "ui/tutorial/scenario_scenes.h"
#include "ui/tutorial/tutorial_codex.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::MakeScreenCanvas;
using screen::Place;
using screen::TextButton;

namespace {

constexpr const char* PROFILE_ERROR_KEY = "Profile_LoadError";

// The "Loading" scene is loaded once per application run, however often the start scene comes.
bool& LoadingDone() {
  static bool loaded = (Application::AddResetHook([] { LoadingDone() = false; }), false);
  return loaded;
}

bool LoaderRunning() {
  Scene* loading = SceneManager::GetSceneByName(PreloadAssets::SCENE);
  return loading && loading->isLoaded();
}

GameObject* BuildProfileError(Transform* parent) {
  GameObject* root = GameObject::Create("ProfileError", parent);
  root->SetActive(false);
  MakeScreenCanvas(root, 300, false);
  Image* panel = Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {560, 160}, Color(0.3f, 0.08f, 0.07f, 0.95f));
  Label(panel->transform(), "Label", 22, {0, 0}, {520, 140})->SetText(Localizer::Get(PROFILE_ERROR_KEY));
  return root;
}

// The language picker of a first start: the languages in a list and a button that takes one.
GameObject* BuildLanguagePicker(Transform* parent) {
  GameObject* root = GameObject::Create("LanguagePicker", parent);
  MakeScreenCanvas(root, 350, false);
  Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.8f));
  Image* panel = Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {520, 300}, Color(0.08f, 0.09f, 0.13f, 1));
  Label(panel->transform(), "Title", 28, {0, 100}, {480, 50})->SetText(Localizer::Get("Settings_Language"));
  Image* box = Box(panel->transform(), "Dropdown", {0.5f, 0.5f}, {0, 20}, {320, 44}, Color(0.2f, 0.22f, 0.28f, 1));
  Dropdown* list = box->gameObject()->AddComponent<Dropdown>();
  list->captionText = Label(box->transform(), "Caption", 20, {0, 0}, {300, 40});
  list->itemHeight = 38;
  list->itemFontSize = 20;
  UISelectLanguage* picker = root->AddComponent<UISelectLanguage>();
  picker->_dropdown = list;
  Ref<UISelectLanguage> ref = picker;
  TextButton(panel->transform(), "OKButton", {0.5f, 0.5f}, {0, -90}, {200, 56}, Localizer::Get("Settings_OK"), 22)
      ->onClick.AddListener([ref] {
        if (ref) ref->OnOK_Clicked();
      });
  root->SetActive(false);
  return root;
}

// The loading caption with its progress bar, shown while a scene loads.
GameObject* BuildLoadingLabel(Transform* parent, Image** fill) {
  GameObject* root = GameObject::Create("Loading", parent);
  MakeScreenCanvas(root, 20, false);
  Label(root->transform(), "Caption", 26, {0, -240}, {600, 50})->SetText(Localizer::Get("Shell_Loading"));
  Box(root->transform(), "Bar", {0.5f, 0.5f}, {0, -285}, {600, 16}, Color(0.2f, 0.22f, 0.28f, 1));
  *fill = Box(root->transform(), "Fill", {0.5f, 0.5f}, {0, -285}, {600, 16}, Color(0.86f, 0.68f, 0.26f, 1));
  (*fill)->SetType(Image::Type::Filled);
  (*fill)->SetFillAmount(0);
  root->SetActive(false);
  return root;
}

void BuildStartScene() {
  GameObject* root = GameObject::Create("Start");
  // The start screen first: its waking empties the event channels before anything subscribes.
  UIStart* start = root->AddComponent<UIStart>();
  MakeScreenCanvas(root, 0);
  Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.03f, 0.035f, 0.05f, 1));
  UIProfiles* profiles = UIProfiles::Create(root->transform());
  UIController* shell = UIController::Create(root->transform(), profiles);
  shell->SetVisable(false);
  UIGauntletTeamBuilder::Build(shell->transform());
  start->_profiles = profiles;
  start->_langugeSelect = BuildLanguagePicker(root->transform());
  start->_loadingLbl = BuildLoadingLabel(root->transform(), &start->_progressSld);
  // The achievements' manager: the first one becomes live and stays across loads; the copies later
  // loads of this scene make give way to it.
  UIAchievementToasts::CreateManager();
}

RunScene BuildRunSceneWithMenu(bool tutorial = false) {
  RunScene run = BuildRunScene(tutorial);
  // The pause menu of the run: the battle manager shows it when Escape goes down.
  UIInGameMenu* menu = UIInGameMenu::Build(run.battle.root ? run.battle.root->transform() : nullptr);
  if (GameManager* gm = run.battle.manager) {
    gm->_menuScreen = menu->gameObject();
    gm->_settingsWindow = menu->_settingsWindow;
  }
  return run;
}

// The tutorial's scenario first: its selections and squad are those the run scene then loads.
void BuildTutorialScene() {
  Tutorial_Scenario* scenario = CreateTutorialScenario();
  const RunScene run = BuildRunSceneWithMenu(true);
  AuthorTutorialChain(*scenario, run);
}

}  // namespace

// ---------------------------------------------------------------- StartUp

void StartUp::RegisterScenes() {
  PreloadAssets::RegisterScene();
  SceneManager::Register(Settings::Scenes::LOGO_SCENE, [](Scene&) { LogoFadeVisual::Build(); });
  SceneManager::Register(Settings::Scenes::MATCH_ENDED_SCENE, [](Scene&) { BuildStartScene(); });
  SceneManager::Register(FIRST_BATTLE_SCENE, [](Scene&) { BuildFirstBattle(); });
  // The run scene, or in the training mode the training ground in its place.
  SceneManager::Register(Settings::Scenes::MATCH_READY_SCENE, [](Scene&) {
    if (Settings::GameMode == GameModeID::Training) BuildTrainingGround();
    else BuildRunSceneWithMenu();
  });
  // The Arena is fought in the run scene too; the mode it was entered in shapes it.
  SceneManager::Register(Settings::Scenes::ARENA_SCENE, [](Scene&) { BuildRunSceneWithMenu(); });
  SceneManager::Register(Settings::Scenes::TUTORIAL_SCENE, [](Scene&) { BuildTutorialScene(); });
  RegisterScenarioScenes();
  SceneManager::Register(Tutorial_Controller::SCENE, [](Scene&) { Tutorial_Controller::Build(); });
  // The developer scene of the publisher-library test panels.
  SdkTester::RegisterScene();
}

LudavoxHandler* StartUp::CreateSdkBridge() { return CreateLudavoxBridge(BuildProfileError); }

void StartUp::Boot() {
  // The stores answer the foundation for the whole application: the title loads the profile and
  // writes its options (the application's reset takes the answers back).
  store_answers::Install();
  achievement_answers::Install();
  // The console's commands about the profile answer from the loaded one, in every scene.
  console_answers::Install();
  // The logos first; they hand over to the rest of the start (AfterLogos).
  SceneManager::LoadScene(Settings::Scenes::LOGO_SCENE);
}

void StartUp::AfterLogos() {
  CreateSdkBridge();
  SceneManager::LoadScene(Settings::Scenes::MATCH_ENDED_SCENE);
}

StartUp::DeviceLevel StartUp::LevelForMemory(int mb) {
  if (mb <= 2200) return {0, 30};
  if (mb <= 3200) return {1, 30};
  if (mb <= 5200) return {2, 30};
  if (mb <= 7200) return {3, 60};
  if (mb <= 10400) return {4, 60};
  return {5, 60};
}

// ---------------------------------------------------------------- UIStart

bool UIStart::Loaded() { return LoadingDone(); }

void UIStart::Awake() { ClearAllEventSubcribers::Execute(); }

void UIStart::Start() { StartCoroutine(StartSequence()); }

Routine UIStart::StartSequence() {
  Ludavox::LudavoxSdk::HideLudavoxMenu();
  if (Settings::FPSModeUserSet()) Application::SetTargetFrameRate(Settings::FPSMode30() ? 30 : 60);
  ApplyStoredDisplayMode();
  StartCoroutine(SetVolumesCO());
  const StartUp::DeviceLevel level = StartUp::LevelForMemory(Application::systemMemorySize());
  Application::SetQualityLevel(level.quality);
  if (!Settings::FPSModeUserSet()) {
    Settings::SetFPSMode30(level.frameRate == 30);
    Application::SetTargetFrameRate(level.frameRate);
  }
  if (Settings::Language() == Localizer::Languages::None && _langugeSelect) _langugeSelect->SetActive(true);
  if (_loadingLbl) _loadingLbl->SetActive(true);
  co_await Seconds{1};
  if (!LoadingDone()) {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(PreloadAssets::SCENE, LoadSceneMode::Additive);
    while (load && !load->isDone()) {
      co_await EndOfFrame{};
      if (_progressSld) _progressSld->SetFillAmount(load->progress());
    }
    // The load is done once the loader has made what a profile load needs (the quest collection,
    // the roll table) and taken its scene away: the profile list comes after it, and nothing of
    // the loader is left over the home screen.
    while (LoaderRunning()) co_await EndOfFrame{};
    LoadingDone() = true;
  }
  if (_profiles) _profiles->Show();
  if (_loadingLbl) _loadingLbl->SetActive(false);
  if (!_audioStarted) {
    Music::Play(MusicTracks::MainMenu);
    SFX::Play(SFXList::amb_menu);
    _audioStarted = true;
  }
  _done = true;
}

Routine UIStart::SetVolumesCO() {
  for (int i = 0; i < 3; ++i) co_await EndOfFrame{};
  MasterVolume = Settings::Audio::MasterVolume();
  SFXVolume = Settings::Audio::FXVolume();
  MusicVolume = Settings::Audio::MusicVolume();
  AmbienceVolume = Settings::Audio::AmbienceVolume();
  try {
    ApplyStoredVolumes();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void UIStart::LoadScene(const std::string& sceneName) { StartCoroutine(LoadingScene(sceneName)); }

Routine UIStart::LoadingScene(std::string sceneName) {
  if (_loadingLbl) _loadingLbl->SetActive(true);
  co_await Seconds{1};
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Single);
  while (load && !load->isDone()) {
    if (_progressSld) _progressSld->SetFillAmount(load->progress());
    co_await EndOfFrame{};
  }
}
