/*
 * Keeps the name-to-builder registries for scenes and templates, and forwards the static scene
 * calls to the current `World`. Registration needs no world, since the registries are
 * process-wide. Loading, unloading and instantiating do need one: without it they log an error and
 * return null or do nothing. The `detail` lookups give access to the registered builders by name.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// The map is built on first use, so registering from another file's static initializer works
// whatever the initialization order. `std::less<>` lets `find` take a `string_view` without
// building a string.
std::map<std::string, SceneManager::Builder, std::less<>>& SceneBuilders() {
  static std::map<std::string, SceneManager::Builder, std::less<>> m;
  return m;
}

std::map<std::string, Templates::Builder, std::less<>>& TemplateBuilders() {
  static std::map<std::string, Templates::Builder, std::less<>> m;
  return m;
}

// For calls that cannot be met without a world: logs under the caller's name, and the caller must
// still handle the null. Plain queries use `World::Current()` and stay silent.
World* NeedWorld(const char* what) {
  World* w = World::Current();
  if (!w) Debug::LogError(std::string(what) + ": no Application exists");
  return w;
}

}  // namespace

namespace detail {
// The pointer refers into the map. Adding other names leaves it valid, registering the same name
// again replaces the builder behind it, and `ClearBuilderRegistries` leaves it dangling.
const SceneManager::Builder* FindSceneBuilder(std::string_view name) {
  auto it = SceneBuilders().find(name);
  return it == SceneBuilders().end() ? nullptr : &it->second;
}
const Templates::Builder* FindTemplateBuilder(std::string_view name) {
  auto it = TemplateBuilders().find(name);
  return it == TemplateBuilders().end() ? nullptr : &it->second;
}
void ClearBuilderRegistries() {
  SceneBuilders().clear();
  TemplateBuilders().clear();
}
}  // namespace detail

// Returns a copy in hierarchy order, so callers may change the hierarchy while walking it. Roots
// already being destroyed are still in `roots_` and are left out here.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* go : roots_)
    if (!go->destroying()) out.push_back(go);
  return out;
}

// Registering a name twice replaces the earlier builder.
void SceneManager::Register(std::string name, Builder build) { SceneBuilders()[std::move(name)] = std::move(build); }
bool SceneManager::IsRegistered(std::string_view name) { return detail::FindSceneBuilder(name) != nullptr; }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (World* w = NeedWorld("LoadScene")) w->LoadSceneNow(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  World* w = NeedWorld("LoadSceneAsync");
  return w ? w->LoadSceneAsync(name, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  World* w = NeedWorld("UnloadSceneAsync");
  return w ? w->UnloadScene(name) : nullptr;
}

Scene* SceneManager::GetActiveScene() {
  World* w = World::Current();
  return w ? w->activeScene() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  World* w = World::Current();
  return w ? w->sceneByName(name) : nullptr;
}

int SceneManager::sceneCount() {
  World* w = World::Current();
  return w ? w->sceneCount() : 0;
}

// Answers 0 when there is no world and the handler was not added.
int SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler) {
  World* w = NeedWorld("AddSceneLoaded");
  return w ? w->AddSceneLoaded(std::move(handler)) : 0;
}

void SceneManager::RemoveSceneLoaded(int id) {
  if (World* w = World::Current()) w->RemoveSceneLoaded(id);
}

void Templates::Register(std::string name, Builder build) { TemplateBuilders()[std::move(name)] = std::move(build); }
bool Templates::IsRegistered(std::string_view name) { return detail::FindTemplateBuilder(name) != nullptr; }

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
  World* w = NeedWorld("Instantiate");
  return w ? w->InstantiateTemplate(templateName, parent) : nullptr;
}

}  // namespace engine
