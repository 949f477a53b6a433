/*
 * Registers a scene whose root object carries a canvas, a progress bar and a loader component. The
 * builder runs when the scene is loaded, and the loader's Start then begins a timed coroutine.
 * That coroutine sets the bar to zero, waits, creates two shared catalogues, waits again and
 * unloads the scene by name. RegisterScene therefore has to run before the scene is asked for.
 */
#include "ui/front/loading_scene.h"

#include "campaign/quests/quest_collection.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/roll_table.h"

using namespace engine;

namespace {

// Holds the loader as a Ref because the coroutine suspends several times and the component may be
// destroyed meanwhile.
Routine LoaderSequence(Ref<PreloadAssets> loader) {
  if (loader && loader->ProgressSld) {
    loader->ProgressSld->minValue = 0;
    loader->ProgressSld->maxValue = 1;
    loader->ProgressSld->SetValue(0);
  }
  // These waits give the bar frames to be drawn in before the two Instance calls, which run with
  // no suspension between them.
  co_await Seconds{1};
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  // Both exist before the profile list loads a profile.
  QuestCollection::Instance();
  RollTable::Instance();
  co_await Seconds{1};
  if (!loader) co_return;
  // The unload is asynchronous, so the roots are hidden first; otherwise the bar could stay
  // visible until it completes.
  if (Scene* scene = SceneManager::GetSceneByName(PreloadAssets::SCENE))
    for (GameObject* root : scene->GetRootGameObjects()) root->SetActive(false);
  SceneManager::UnloadSceneAsync(PreloadAssets::SCENE);
}

// Anchors on the parent's corners with a zero size delta make the rectangle follow the parent's
// size exactly.
RectTransform* Stretch(GameObject* go) {
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

}  // namespace

void PreloadAssets::Start() {
  Ref<PreloadAssets> self = this;
  StartCoroutine(LoaderSequence(self));
}

void PreloadAssets::RegisterScene() {
  SceneManager::Register(SCENE, [](Scene&) {
    GameObject* root = GameObject::Create("Loading");
    // Under the title that loads it (whose backdrop is at 0): the title's own caption and bar
    // show the load, and the loader's bar never lies over the title's screens.
    root->AddComponent<Canvas>()->SetSortingOrder(-10);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    RectTransform* rootRect = RectTransform::Of(root);
    rootRect->SetSizeDelta({1280, 720});
    // The progress bar across the lower part of the screen.
    GameObject* bar = GameObject::Create("ProgressBar", root->transform());
    RectTransform* barRect = RectTransform::Of(bar);
    barRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    barRect->SetSizeDelta({640, 18});
    barRect->SetAnchoredPosition({0, -250});
    bar->AddComponent<Image>()->SetColor(Color(0.24f, 0.26f, 0.33f, 1));
    GameObject* fill = GameObject::Create("Fill", bar->transform());
    Stretch(fill);
    Image* fillImage = fill->AddComponent<Image>();
    fillImage->SetColor(Color(0.86f, 0.68f, 0.26f, 1));
    fillImage->raycastTarget = false;
    Slider* slider = bar->AddComponent<Slider>();
    slider->fillRect = RectTransform::Of(fill);
    slider->interactable = false;
    PreloadAssets* loader = root->AddComponent<PreloadAssets>();
    loader->ProgressSld = slider;
  });
}
