#pragma once
// The world behind the static facades: the object table, the scene graph, the frame clock and the
// routine scheduler. Application owns exactly one; engine services reach it through
// Application::world(). Game code uses the facades (GameObject, Time, SceneManager, ...) instead.

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class World;
namespace detail {
// The one world there is, or null; read on every routine wait and object made.
inline World* currentWorld = nullptr;
}  // namespace detail

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current() { return detail::currentWorld; }

  // ---- object table ----
  void Register(Object* o);
  void Unregister(Object* o);
  // The live object in slot/generation; nullptr once it is being destroyed.
  Object* Lookup(uint32_t slot, uint32_t generation) const {
    if (slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[slot];
    if (e.generation != generation || !e.obj || e.obj->destroying_) return nullptr;
    return e.obj;
  }
  // The same, but also answering objects that are being destroyed (memory not yet released).
  Object* LookupAny(uint32_t slot, uint32_t generation) const {
    if (slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[slot];
    return e.generation == generation ? e.obj : nullptr;
  }
  std::size_t liveObjectCount() const { return entries_.size() - 1 - free_.size(); }

  // Counts changes to the shape of the scene: objects made, destroyed, moved to another parent or
  // place among their siblings, switched on or off; components added, destroyed, enabled or
  // disabled. What is worked out from that shape (which canvas is whose, the order of the canvas
  // batches and of the layout groups) is kept while the count stands.
  uint64_t structureVersion() const { return structureVersion_; }
  void NoteStructureChange() { ++structureVersion_; }
  // The part of that about the arrangement of the objects that are there: objects moved to
  // another parent, scene or place among their siblings. An object made goes after its siblings
  // and one destroyed leaves the others in their order, so neither counts here: what is worked
  // out from who is above whom and in what order (a canvas's canvases above, the order of the
  // canvas batches and of the layout groups) stands.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChange() {
    ++hierarchyVersion_;
    ++structureVersion_;
  }

  // ---- clock ----
  uint64_t frameCount() const { return clock_.frame; }
  float deltaTime() const { return clock_.deltaTime; }
  float unscaledDeltaTime() const { return clock_.unscaledDeltaTime; }
  double time() const { return clock_.time; }
  double unscaledTime() const { return clock_.unscaledTime; }
  double realtime() const { return clock_.realtime; }
  float timeScale() const { return clock_.timeScale; }
  void SetTimeScale(float s);

  // ---- the frame, phase by phase (Application::Step calls them in order) ----
  void BeginFrame(float dt);
  void ProcessSceneOperations();
  void StartPhase();
  void UpdatePhase();
  void RoutinePhase();
  void LateUpdatePhase();
  // The last two ask inline whether there is anything to do: most frames have no end-of-frame
  // wait, and many nothing to destroy and no list to close.
  void EndOfFramePhase() {
    if (!endOfFrameWaits_.empty()) ResumeEndOfFrameWaits();
  }
  void DestructionPhase() {
    if (DestroysDue()) DestroyDue();
  }

  // ---- objects ----
  GameObject* CreateObject(std::string name, Transform* parent);
  void OnComponentAdded(Component* c);
  void Activate(GameObject* go);    // go became active in the hierarchy
  void Deactivate(GameObject* go);  // go stopped being active in the hierarchy
  void SetComponentEnabled(Component* c, bool on);
  // Takes a component out of the Update walk (held) or puts it back in its place in the order: for
  // a component whose Update has nothing to do until something is asked of it, which then costs
  // a frame nothing. Enabling, disabling and waking it keep the hold.
  static void HoldUpdates(Component* c, bool held) {
    if (UpdatesHeld(c) != held && Current()) Current()->SetUpdatesHeld(c, held);
  }
  static bool UpdatesHeld(const Component* c) { return c->listed_ & kUpdateHeld; }
  void Destroy(Object* o, float delaySeconds);
  void DestroyImmediate(Object* o);
  void DontDestroyOnLoad(GameObject* go);
  void Reparent(GameObject* go, Transform* parent);  // no transform maths, hierarchy only
  std::vector<GameObject*> AllObjects(bool includeInactive) const;
  std::vector<Scene*> loadedScenes() const;  // the kept-across-loads scene last

  // ---- routines ----
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineState* s);
  void StopRoutinesOf(Component* c);
  std::size_t runningRoutineCount() const;
  // A frame of a routine begins a wait (every routine does, every time it yields).
  void NoteWait(Routine::promise_type& p, Wait::Kind kind, float seconds) {
    RoutineState* s = p.state.get();
    if (!s) return;
    if (kind == Wait::Kind::EndOfFrame) NoteEndOfFrameWait(p);
    s->current = Routine::Handle::from_promise(p);
    s->waitFrame = clock_.frame;
    s->waitKind = kind;
    s->waitSeconds = seconds;
  }
  static std::string OwnerName(const RoutineState* s);

  // ---- frames passed over (the headless clock's jump, Application::Advance) ----
  // How many of the coming frames (at most coming.frames) would only count time down here: no
  // scene to load, no component waiting for its Start, none in the Update or LateUpdate walk with
  // something to do (Component::QuietFrames), no routine waiting on a frame, a condition or the
  // frame's end, none whose timed wait is over or whose owner has gone, nothing to destroy. 0:
  // the next frame has work.
  uint64_t QuietFrames(const FrameSpan& coming) const;
  // Those frames pass as stepping them would have passed them: the clock (frame count, times)
  // at the last of them, every routine's timed wait counted down by each, and each component in
  // the walks told (Component::PassFrames).
  void PassFrames(const FrameSpan& passed);
  // Whether an UntilSet wait's condition holds now (asked between frames; one that throws counts
  // as holding, and the next frame reports it).
  static bool ConditionHolds(const RoutineState* s);

  // ---- scenes and templates ----
  void LoadSceneNow(std::string_view name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> UnloadScene(std::string_view name);
  Scene* activeScene() const { return active_; }
  Scene* sceneByName(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler);
  void RemoveSceneLoaded(int id);
  GameObject* InstantiateTemplate(std::string_view name, Transform* parent);

  // Calls one lifecycle method, reporting an exception with the object's name instead of letting
  // it unwind through the frame loop.
  static void Call(Component* c, void (Component::*fn)(), const char* what);

 private:
  static void ReportThrow(Component* c, const char* what);
  void ResumeEndOfFrameWaits();
  // The delayed destroys that are due, the objects marked, the phase lists' holes closed and the
  // ended routines let go.
  void DestroyDue();
  // Whether DestroyDue has any of that to do, asked of its parts as DestroyDue asks them.
  bool DestroysDue() const {
    return DelayedDue() || !pending_.empty() || starts_.holes || updates_.holes || lateUpdates_.holes || routinesGone_;
  }
  // Whether a delayed destroy has come due: the earliest deadline is kept, so that frames with
  // destroys waiting for later look at none of them.
  bool DelayedDue() const { return clock_.time + kTimeEpsilon >= earliestDeadline_; }
  // A wait or a delay is over once what is left of it is within this of zero, so 0.1 s waits at
  // dt 0.1 end after one frame despite float rounding.
  static constexpr float kTimeEpsilon = 1e-5f;
  // Call for one of Awake, OnEnable, OnDisable and OnDestroy (call is its detail::LifecycleCall
  // bit): a class that has not overridden it has the base's empty one, which is not called.
  static void CallOwn(Component* c, uint8_t call, void (Component::*fn)(), const char* what) {
    if (c->class_.calls & call) Call(c, fn, what);
  }
  friend void detail::ReportPhaseThrow(Component* c, int which);
  // Out of line, so that the waits made on every step of a routine (frames and time) stay cheap.
  [[gnu::noinline]] void NoteEndOfFrameWait(Routine::promise_type& p);
  using Entry = detail::ObjectEntry;
  void Publish() { detail::objectTable = {entries_.data(), entries_.size()}; }
  struct ComponentRef {
    Component* c;
    uint32_t slot;
    uint32_t generation;
  };
  // The components one phase visits, in the order they were added. The Start queue holds the
  // components waiting for their Start that are active and enabled (of classes with any of the
  // three methods: Start also marks them started, for the other two); the Update and LateUpdate
  // lists hold the started, active and enabled components of classes with that method. A
  // component comes in and goes out the moment that changes (SyncLists). Going out leaves a hole,
  // filled again should it come back, and closed at the end of the frame; coming in while the
  // phase runs puts it in its place in the order and moves the place being called with it, so
  // what comes in later in the order is called in this pass, as a walk over every component would.
  // The walks read only the components, so their orders are kept apart, in a list of their own.
  struct PhaseList {
    // Where a component left: a stand-in whose methods do nothing (a hole), keeping its order.
    std::vector<Component*> comps;
    std::vector<uint64_t> orders;  // orders[i]: the order_ of the component at comps[i]
    // While idsKept, ids[i] is the class id of the component at comps[i], 0 for a hole, and a
    // 0 follows the last place: the walks find long stretches of places of one class, which they
    // call together (detail::RunClass), without reading ahead in the components.
    std::vector<uint32_t> ids = std::vector<uint32_t>(1, 0);
    bool idsKept = false;
    // How many listed components each class has (by class id), and how many classes have at
    // least kLongStretch: while none has, no long stretch can be there to look for.
    std::vector<uint32_t> perClass;
    uint32_t crowdedClasses = 0;
    bool byClass = false;  // keeps perClass, and ids when asked (the Update and LateUpdate lists)
    // While the Start walk runs: the index being called, moved with insertions.
    size_t at = 0;
    // While an Update or LateUpdate walk runs: where components came in during the call being
    // made, in turn, from which the walk works out where its place went.
    std::vector<size_t> insertedAt;
    bool grew = false;  // an insertion since the running phase last looked, which must look again
    bool running = false;
    bool keepsAt = false;  // the running walk is the Start walk, which reads at
    bool holes = false;
    uint8_t bit = 0;
    void Set(Component* c, bool in);
    void Close();
    void Count(uint32_t id, bool in);
    void KeepIds(bool keep);  // starts keeping ids (filling them in) or stops
  };
  // The fewest places of one class in a row that the walks call through the class's own walk,
  // and so the fewest components of one class a list needs before its walk looks for stretches
  // at all: looking costs every place a little, which only long stretches repay.
  static constexpr size_t kLongStretch = 64;
  // Kept with a component's phase bits (listed_): its Update is held back (HoldUpdates).
  static constexpr uint8_t kUpdateHeld = 8;
  void SetUpdatesHeld(Component* c, bool held);
  void SyncListsOf(GameObject* go);  // SyncLists for each of go's components
  // Awake and OnEnable for go's components, in order; false when a handler turned go off again
  // (or destroyed it) before the last.
  bool WakeComponents(GameObject* go);
  // Awake (once) and then OnEnable (while it is enabled and its object go still active) for one
  // component that is not going, on an active object: what a component added, a component of an
  // object waking and a component of a finished build each get.
  void Wake(Component* c, GameObject* go);
  template <class CallFn>
  void RunPhase(PhaseList& list, CallFn call, int which, const char* what);
  template <class CallFn>
  [[gnu::noinline]] void RunPhaseByClass(PhaseList& list, CallFn call, int which, const char* what);
  struct ObjectKey {
    uint32_t slot;
    uint32_t generation;
  };
  struct DelayedDestroy {
    ObjectKey key;
    double deadline;  // scaled time
  };
  struct SceneOperation {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode;
    uint64_t requestFrame;
    int steps = 0;
  };

  bool Alive(const ComponentRef& r) const {
    return r.slot < entries_.size() && entries_[r.slot].generation == r.generation && entries_[r.slot].obj;
  }
  Object* Resolve(const ObjectKey& k) const { return LookupAny(k.slot, k.generation); }
  void MarkTree(GameObject* go);
  void MarkComponent(Component* c);
  void Mark(Object* o);  // marks and queues for release at the end of the frame
  void DestroyCallbacks(Object* o);
  void Release(Object* o);
  // callbacksDone: no object of the tree waits for OnDisable or OnDestroy any more, so none
  // needs looking at again on the way down.
  void ReleaseTree(GameObject* go, bool callbacksDone = false);
  // Whether an object of the tree is not yet marked, or one of its components still waits for
  // its OnDisable or OnDestroy.
  static bool CallbacksPending(const GameObject* go);
  void FreeObject(GameObject* go);
  void KillScene(Scene* s);  // marks every root and runs their destroy callbacks now
  void Resume(RoutineState* s);
  // Resume for a routine known to be waiting; inline in the frame loop, which resumes most.
  [[gnu::always_inline]] inline void Run(RoutineState* s);
  void DestroyFrames(RoutineState* s);
  void Compact();
  void TearDown();
  Scene* SceneNamed(const std::string& name);
  Scene* TargetScene();
  // Scene and template builders stand in for authored content: the components they add wake
  // (Awake, OnEnable) when the builder has finished, so the fields it sets are in place.
  void BeginBuild();
  void EndBuild();
  void CollectComponents(GameObject* go, std::vector<ComponentRef>& out) const;
  static void Walk(GameObject* go, bool includeInactive, std::vector<GameObject*>& out);

 public:
  // Puts the component in, or takes it out of, each phase list as its state now asks.
  void SyncLists(Component* c);
  // The object became active or inactive in the hierarchy. Asked of every object of a subtree
  // switched on or off, so the usual answer (none of its components is or could be in a list)
  // is given here.
  void OnActiveChanged(GameObject* go) {
    ++structureVersion_;
    if (go->phasedParts_ != 0) SyncListsOf(go);
  }
  // The component's memory goes.
  void OnComponentFreed(Component* c);

 private:
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;

  detail::Clock clock_;  // read by the Time facade and the routines' waits through detail::worldClock

  PhaseList starts_, updates_, lateUpdates_;
  uint64_t nextOrder_ = 1;
  uint64_t structureVersion_ = 1;
  uint64_t hierarchyVersion_ = 1;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<ObjectKey> pending_;
  std::vector<ObjectKey> destroyBatch_;  // the round of pending_ DestructionPhase is working through
  std::vector<DelayedDestroy> delayed_;
  double earliestDeadline_ = std::numeric_limits<double>::infinity();  // of delayed_; infinity when empty

  std::vector<std::unique_ptr<Scene>> scenes_;  // every scene ever made, by name; never freed
  std::vector<Scene*> loaded_;
  Scene* active_ = nullptr;
  Scene* kept_ = nullptr;  // objects kept across single loads
  std::vector<Scene*> buildScenes_;
  std::vector<Transform*> buildParents_;
  std::vector<std::vector<ComponentRef>> wakeBatches_;
  std::vector<std::vector<ComponentRef>> spareWakeBatches_;  // emptied lists of finished builds, for the next
  std::vector<Transform*> childCopies_;     // the child lists Activate and Deactivate walk, as they stood
  std::vector<ComponentRef> destroyCalls_;  // the components DestroyCallbacks calls, as they stood
  std::deque<SceneOperation> sceneOps_;
  std::vector<std::pair<std::string, LoadSceneMode>> deferredLoads_;  // asked for while a scene was being built
  std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> sceneLoaded_;
  int nextSceneLoadedId_ = 1;
  bool tearingDown_ = false;
  bool routinesGone_ = false;  // a routine ended since the last Compact()
  uint64_t nextRoutineSequence_ = 1;
  // The routines that began an EndOfFrame wait since the last end of a frame, and the ones the
  // end of this frame resumes.
  std::vector<std::shared_ptr<RoutineState>> endOfFrameWaits_, endOfFrameDue_;
};

// Registries of scene and template builders; cleared when the Application goes.
namespace detail {
const SceneManager::Builder* FindSceneBuilder(std::string_view name);
const Templates::Builder* FindTemplateBuilder(std::string_view name);
void ClearBuilderRegistries();
}  // namespace detail

}  // namespace engine
