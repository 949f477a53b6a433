#include "ui/start_up.h"

#include <memory>

#include "campaign/battle/first_battle.h"
#include "campaign/map/run_scene.h"
#include "campaign/placeholders/front_end_placeholder.h"
#include "campaign/squad.h"
#include "campaign/team_builder.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/loading_scene.h"
#include "persistence/profile_screens.h"
#include "persistence/save_game.h"
#include "sdk/ludavox_handler.h"

using namespace engine;

namespace {

constexpr const char* PROFILE_ERROR_KEY = "Profile_LoadError";

// The "Loading" scene is loaded once per application run, however often the start scene comes.
bool& LoadingDone() {
  static bool loaded = (Application::AddResetHook([] { LoadingDone() = false; }), false);
  return loaded;
}

Routine StartRoutine(Ref<StartSequence> self, Ref<UIProfiles> profiles) {
  Ludavox::LudavoxSdk::HideLudavoxMenu();
  co_await Seconds{1};
  if (!LoadingDone()) {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(PreloadAssets::SCENE, LoadSceneMode::Additive);
    while (load && !load->isDone()) co_await EndOfFrame{};
    LoadingDone() = true;
  }
  if (profiles) profiles->Show();
}

GameObject* BuildProfileError(Transform* parent) {
  GameObject* root = GameObject::Create("ProfileError", parent);
  root->SetActive(false);
  screen::MakeScreenCanvas(root, 300, false);
  Image* panel = screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {560, 160}, Color(0.3f, 0.08f, 0.07f, 0.95f));
  screen::Label(panel->transform(), "Label", 22, {0, 0}, {520, 140})->SetText(Localizer::Get(PROFILE_ERROR_KEY));
  return root;
}

}  // namespace

void StartUp::RegisterScenes() {
  PreloadAssets::RegisterScene();
  SceneManager::Register(Settings::Scenes::MATCH_ENDED_SCENE, [](Scene&) {
    GameObject* root = GameObject::Create("Start");
    UIProfiles* profiles = UIProfiles::Create(root->transform());
    UIGauntletTeamBuilder::Build(root->transform());
    StartSequence* sequence = root->AddComponent<StartSequence>();
    (void)sequence;
    (void)profiles;
  });
  SceneManager::Register(FIRST_BATTLE_SCENE, [](Scene&) { BuildFirstBattle(); });
  SceneManager::Register(Settings::Scenes::MATCH_READY_SCENE, [](Scene&) { BuildRunScene(); });
  // Until the home and save-slot screens exist the game's home is the campaign of the profile's
  // slot: its saved run continues (seeded again from the save, with the save's squad); a slot
  // without an unfinished run opens the team builder for a new one (a finished run's save goes
  // first, so the new run gets an id of its own).
  FrontEndPlaceholder::ShowHome = [] {
    Settings::GameMode = GameModeID::Gauntlet;
    auto save = SaveGame::Get(Settings::CurrentSaveSlot);
    Settings::LoadSavedGame = save && save->Exists() && !save->Entry().GameOver;
    if (Settings::LoadSavedGame) {
      Settings::LastSeed = save->Entry().Seed;
      engine::Random::InitState(Settings::LastSeed);
      Settings::SetCurrentTeam(Squad::FromJsonOrEmpty("the campaign save", save->Entry().SquadJSON.value_or("")));
      SceneManager::LoadSceneAsync(Settings::Scenes::MATCH_READY_SCENE);
      return;
    }
    if (save && save->Exists()) SaveGame::Delete(Settings::CurrentSaveSlot);
    if (UIGauntletTeamBuilder* builder = UIGauntletTeamBuilder::Instance()) builder->Show();
    else GameLog::Error("Home: the title scene has no team builder; no new run can start");
  };
}

LudavoxHandler* StartUp::CreateSdkBridge() {
  GameObject* bridge = GameObject::Create(BRIDGE_OBJECT);
  // The handler first: it registers as the notices' receiver before the bridge's first drain.
  LudavoxHandler* handler = bridge->AddComponent<LudavoxHandler>();
  handler->_profileError = BuildProfileError(bridge->transform());
  bridge->AddComponent<Ludavox::SdkProvider>();
  return handler;
}

void StartUp::Boot() {
  CreateSdkBridge();
  SceneManager::LoadScene(Settings::Scenes::MATCH_ENDED_SCENE);
}

void StartSequence::Start() {
  Ref<StartSequence> self = this;
  Ref<UIProfiles> profiles = gameObject()->GetComponentInChildren<UIProfiles>(true);
  StartCoroutine(StartRoutine(self, profiles));
}
