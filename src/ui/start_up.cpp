#include "ui/start_up.h"

#include <memory>

#include "campaign/battle/first_battle.h"
#include "campaign/map/run_scene.h"
#include "campaign/placeholders/front_end_placeholder.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/localization/localizer.h"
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
  root->AddComponent<Canvas>()->SetSortingOrder(300);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
  RectTransform::Of(root)->sizeDelta = {1280, 720};
  GameObject* panel = GameObject::Create("Panel", root->transform());
  RectTransform* rt = RectTransform::Of(panel);
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->sizeDelta = {560, 160};
  panel->AddComponent<Image>()->SetColor(Color(0.3f, 0.08f, 0.07f, 0.95f));
  GameObject* label = GameObject::Create("Label", panel->transform());
  RectTransform* lr = RectTransform::Of(label);
  lr->anchorMin = lr->anchorMax = {0.5f, 0.5f};
  lr->sizeDelta = {520, 140};
  Text* text = label->AddComponent<Text>();
  text->fontSize = 22;
  text->alignment = TextAnchor::MiddleCenter;
  text->SetColor(Color(1, 1, 1, 1));
  text->SetText(Localizer::Get(PROFILE_ERROR_KEY));
  return root;
}

}  // namespace

void StartUp::RegisterScenes() {
  PreloadAssets::RegisterScene();
  SceneManager::Register(Settings::Scenes::MATCH_ENDED_SCENE, [](Scene&) {
    GameObject* root = GameObject::Create("Start");
    UIProfiles* profiles = UIProfiles::Create(root->transform());
    StartSequence* sequence = root->AddComponent<StartSequence>();
    (void)sequence;
    (void)profiles;
  });
  SceneManager::Register(FIRST_BATTLE_SCENE, [](Scene&) { BuildFirstBattle(); });
  SceneManager::Register(Settings::Scenes::MATCH_READY_SCENE, [](Scene&) { BuildRunScene(); });
  // Until the home screen exists the game's home is the campaign: the saved run of the profile's
  // slot when there is one, else a new run on the world map.
  FrontEndPlaceholder::ShowHome = [] {
    auto save = SaveGame::Get(Settings::CurrentSaveSlot);
    Settings::LoadSavedGame = save && save->Exists() && !save->Entry().GameOver;
    Settings::GameMode = GameModeID::Gauntlet;
    if (!Settings::LoadSavedGame) engine::Random::InitState(Settings::GetSeed());
    SceneManager::LoadSceneAsync(Settings::Scenes::MATCH_READY_SCENE);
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
