#pragma once
// Scenes and templates are C++ builder functions registered by name. A builder stands in for
// authored content: the components it adds wake (Awake, then OnEnable) once it has returned, in
// the order they were added, so a builder sets fields after AddComponent and Awake sees them.
// A scene's sceneLoaded handlers run after that; a template's clone is awake when Instantiate
// returns it, already named "<name>(Clone)".

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  friend class SceneManager;
  friend class Transform;
  friend class GameObject;
  std::string name_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;  // in hierarchy order
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load; the scene is built on a later frame and isDone turns true.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // While false, an asynchronous load stops at progress 0.9 and waits.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  friend class World;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(std::string name, Builder build);
  static bool IsRegistered(std::string_view name);

  // Single unloads every loaded scene (objects kept across loads stay), then builds the new one.
  // An unknown name is logged as an error and loads nothing.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static Scene* GetActiveScene();
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();

  // Called after a scene has been built, with the scene and the mode it was loaded in.
  // Returns an id for RemoveSceneLoaded.
  static int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler);
  static void RemoveSceneLoaded(int id);
};

// Templates ("prefabs"): a builder makes a fresh object tree; Instantiate names the clone
// "<name>(Clone)". An unknown template is logged as an error and answers nullptr.
class Templates {
 public:
  using Builder = std::function<GameObject*()>;
  static void Register(std::string name, Builder build);
  static bool IsRegistered(std::string_view name);
};

GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);

}  // namespace engine
