/*
 * Checks how scenes are loaded, swapped and unloaded. Each test loads by name a scene whose
 * builder was registered earlier, then looks at the result through object lookup by name, the
 * recorded component events, the list of finished loads and the world's count of live objects. The
 * builders run at load time, not at registration. Most counts follow a Step, because a destroyed
 * object's memory lasts until its frame ends.
 */
#include "core_fixture.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

using namespace coretest;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::SceneManager;

namespace {

class SceneTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Each scene builds one root named after it, with a child and a recorder.
    for (const char* name : {"Start", "MainGame", "Overlay"}) {
      // The name is captured by value because the builder runs long after this loop has ended; the
      // pointer stays good since it points to a string literal.
      SceneManager::Register(name, [name](engine::Scene&) {
        GameObject* root = GameObject::Create(std::string(name) + "Root");
        GameObject::Create("Child", root->transform());
        root->AddComponent<Rec>(name);
      });
    }
    SceneManager::Register("Boot", [](engine::Scene&) {
      GameObject* keeper = GameObject::Create("Keeper");
      keeper->AddComponent<Rec>("keeper");
      engine::DontDestroyOnLoad(keeper);
    });
    // Adds one entry per finished load, such as "Overlay:additive", so tests can check both the
    // order and the mode.
    SceneManager::AddSceneLoaded([this](engine::Scene& s, LoadSceneMode m) {
      loads.push_back(s.name() + (m == LoadSceneMode::Single ? ":single" : ":additive"));
    });
  }
  std::vector<std::string> loads;
};

TEST_F(SceneTest, SingleLoadReplacesObjectsButKeepsThoseKeptAcrossLoads) {
  SceneManager::LoadScene("Boot");
  SceneManager::LoadScene("Start");
  // These are Refs, not raw pointers, because they are tested after the next load: a Ref turns
  // false once its object is destroyed.
  Ref<GameObject> keeper = GameObject::Find("Keeper");
  Ref<GameObject> startRoot = GameObject::Find("StartRoot");
  ASSERT_TRUE(keeper && startRoot);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Start");
  Step();
  // Drops the events so far, so that the next Take holds only what loading MainGame causes. The
  // keeper has a recorder too, and its absence from that list shows it was not disturbed.
  Take();

  SceneManager::LoadScene("MainGame");
  // The old scene's objects go first, then the new scene wakes.
  EXPECT_EQ(Take(), (Events{"Start:OnDisable", "Start:OnDestroy", "MainGame:Awake", "MainGame:OnEnable"}));
  EXPECT_FALSE(startRoot);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);
  EXPECT_NE(GameObject::Find("MainGameRoot/Child"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainGame");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // Neither the child, which has a parent, nor the keeper, which was moved out of its scene,
  // counts as a root here.
  ASSERT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().size(), 1u);

  SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainGame");
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_NE(SceneManager::GetSceneByName("Overlay"), nullptr);
  Step();
  EXPECT_EQ(app->world().liveObjectCount(), 2u * 3u + 2u)
      << "two scenes of a root, a child and a recorder, and the keeper";

  // Unloading an additive scene, then a single load of a scene already seen.
  ASSERT_NE(SceneManager::UnloadSceneAsync("Overlay"), nullptr);
  // The objects are gone as soon as the unload call returns, with no Step between.
  EXPECT_EQ(GameObject::Find("OverlayRoot"), nullptr);
  SceneManager::LoadScene("Start");
  Step();
  // Start's root, child and recorder make 3, the keeper and its recorder 2; anything left of
  // MainGame or Overlay would raise the 5.
  EXPECT_EQ(app->world().liveObjectCount(), 3u + 2u);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(loads, (std::vector<std::string>{"Boot:single", "Start:single", "MainGame:single", "Overlay:additive",
                                             "Start:single"}));

  // An unknown name loads nothing and keeps what is there.
  SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(ErrorContains("Nowhere"));
  EXPECT_NE(GameObject::Find("StartRoot"), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  SceneManager::LoadScene("Start");
  auto op = SceneManager::LoadSceneAsync("MainGame");
  ASSERT_NE(op, nullptr);
  // Set before the first Step, so that no frame can activate the scene early.
  op->allowSceneActivation = false;
  EXPECT_EQ(op->progress(), 0.0f);
  EXPECT_FALSE(op->isDone()) << "an asynchronous load completes on a later frame";

  float last = 0;
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "held at 0.9 while activation is not allowed";
  EXPECT_FALSE(op->isDone());
  // While activation is held, the old scene stays whole and nothing of the new one can be found.
  EXPECT_NE(GameObject::Find("StartRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("MainGameRoot"), nullptr);

  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);
  EXPECT_NE(GameObject::Find("MainGameRoot"), nullptr);
  EXPECT_EQ(loads.back(), "MainGame:single");

  // Additive, allowed from the start: done within a few frames, the active scene unchanged.
  auto add = SceneManager::LoadSceneAsync("Overlay", LoadSceneMode::Additive);
  EXPECT_TRUE(app->RunUntil([&] { return add->isDone(); }, 1.0f, 0.1f));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainGame");
  EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr);
}

TEST_F(SceneTest, SceneLoadedFromInsideAHandlerIsSafe) {
  SceneManager::LoadScene("Start");
  Rec* r = GameObject::Find("StartRoot")->GetComponent<Rec>();
  r->onUpdate = [](Rec* self) {
    SceneManager::LoadScene("MainGame");  // destroys the caller's own object
    self->label = "still-here";           // its memory lasts until the end of the frame
  };
  // An object made by an OnDestroy while its scene goes does not outlive the scene.
  r->onDestroy = [](Rec*) { GameObject::Create("Spawned")->AddComponent<Rec>("spawned"); };
  // The load runs inside this call and destroys the recorder, so r must not be used afterwards.
  Step(2);
  EXPECT_NE(GameObject::Find("MainGameRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("Spawned"), nullptr);
  // MainGame's root, child and recorder; a surviving Spawned with its recorder would make it 5.
  EXPECT_EQ(app->world().liveObjectCount(), 3u);
}

// Asks for another scene from Awake, which runs inside AddComponent and so in the middle of the
// Logo builder.
class Forwarder : public engine::Component {
 protected:
  void Awake() override { SceneManager::LoadScene("MainGame"); }
};

TEST_F(SceneTest, LoadAskedForWhileASceneIsBuiltWaitsForTheBuildToFinish) {
  SceneManager::Register("Logo", [](engine::Scene&) {
    GameObject::Create("Logo")->AddComponent<Forwarder>();
    GameObject::Create("LogoTail");  // made after the Awake that asked for the next scene
  });
  SceneManager::LoadScene("Logo");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainGame");
  EXPECT_EQ(GameObject::Find("Logo"), nullptr);
  // LogoTail is made after the request, so it is gone only if the swap waits for the builder to
  // return.
  EXPECT_EQ(GameObject::Find("LogoTail"), nullptr);
  EXPECT_NE(GameObject::Find("MainGameRoot"), nullptr);
  // Logo is reported first, although MainGame was asked for before Logo was complete; both loads
  // finish within the one outer LoadScene call.
  EXPECT_EQ(loads, (std::vector<std::string>{"Logo:single", "MainGame:single"}));
  Step();
  EXPECT_EQ(app->world().liveObjectCount(), 3u);
}

}  // namespace
