#include "engine/core/world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/component_flags.h"
#include "engine/core/object_pool.h"
#include "engine/core/time.h"

namespace engine {

namespace {

World*& g_world = detail::currentWorld;
// Generations come from one counter that never restarts, so a handle kept from an earlier
// Application (or an earlier occupant of a slot) can never match a new object.
uint32_t g_nextGeneration = 0;

// What a phase list's place holds once its component has left: a component of no class, whose
// methods are the base's empty ones, so a walk calls it like any other instead of testing every
// place for a hole. Made before main, when there is no world to register it in, and never in one.
class Vacancy final : public Component {};
Vacancy g_vacancy;

// A routine's flags kick, running, done and stopped, side by side, read as one word, and the
// bits of each in it.
uint32_t Flags(const RoutineState* s) {
  static_assert(offsetof(RoutineState, running) == offsetof(RoutineState, kick) + 1 &&
                offsetof(RoutineState, done) == offsetof(RoutineState, kick) + 2 &&
                offsetof(RoutineState, stopped) == offsetof(RoutineState, kick) + 3);
  uint32_t word;
  std::memcpy(&word, reinterpret_cast<const char*>(s) + offsetof(RoutineState, kick), sizeof word);
  return word;
}
constexpr uint32_t FlagBits(int k) {
  return std::endian::native == std::endian::little ? 0xFFu << (8 * k) : 0xFF000000u >> (8 * k);
}
constexpr uint32_t kKickBits = FlagBits(0), kRunningBits = FlagBits(1), kDoneBits = FlagBits(2),
                   kStoppedBits = FlagBits(3);
// The word of a routine that is running, not kicked, not done and not stopped: what a step
// starts from. Written as one word, so that the read of the word after the step takes what was
// written as a whole; after separate writes of its bytes the read would wait for them to reach
// the cache, at every step of every routine.
void SetRunningOnly(RoutineState* s) {
  constexpr uint32_t word = kRunningBits & 0x01010101u;
  std::memcpy(reinterpret_cast<char*>(s) + offsetof(RoutineState, kick), &word, sizeof word);
}

// Whether the routine is running, done or stopped, in one read: the frame loop asks it of every
// routine.
bool Busy(const RoutineState* s) { return (Flags(s) & (kRunningBits | kDoneBits | kStoppedBits)) != 0; }

// A copy of an object's children, for the walks whose handlers may change the list under them;
// on the stack when there are few (the usual case), so freeing a tree allocates nothing per
// object.
class ChildrenSnapshot {
 public:
  explicit ChildrenSnapshot(const std::vector<Transform*>& children) : n_(children.size()) {
    if (n_ <= kInline) std::copy(children.begin(), children.end(), inline_);
    else heap_.assign(children.begin(), children.end());
  }
  Transform* const* begin() const { return n_ <= kInline ? inline_ : heap_.data(); }
  Transform* const* end() const { return begin() + n_; }

 private:
  static constexpr size_t kInline = 16;
  size_t n_;
  Transform* inline_[kInline];
  std::vector<Transform*> heap_;
};

// Calls visit on each of the children as the list stood when the walk began (a call may move or
// add children); visit answers false to stop the walk. Most objects are leaves or have one child,
// which is read before the call that may move it: only longer lists are copied first, onto the
// end of copies (kept by the world and shared by the levels of a walk, each taking the stretch
// after its parent's), so a wide object costs no allocation either once copies has grown. The
// visits of Activate and Deactivate are inlined: a call per child for its few checks cost more
// than the checks.
template <class Visit>
void ForEachChildAsItWas(const std::vector<Transform*>& children, std::vector<Transform*>& copies, Visit visit) {
  const size_t n = children.size();
  if (n == 0) return;
  const size_t from = copies.size();
  if (n > 1) copies.insert(copies.end(), children.begin(), children.end());
  for (size_t k = 0; k < n; ++k)
    if (!visit(n == 1 ? children[0] : copies[from + k])) break;  // by index: a deeper level may grow copies
  if (n > 1) copies.resize(from);
}

std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

// The list grew under the call at `place`: that component's place (which it keeps, as a hole if
// it left) moved on by each insertion at or before it. Answers its place now, and clears the
// record of the growth for the walk to go on after it.
size_t PlaceAfterGrowth(std::vector<size_t>& insertedAt, bool& grew, size_t place) {
  for (const size_t at : insertedAt)
    if (at <= place) ++place;
  insertedAt.clear();
  grew = false;
  return place;
}

}  // namespace

World::World() {
  if (g_world) throw std::logic_error("World: only one world may exist at a time");
  g_world = this;
  detail::worldClock = &clock_;
  starts_.bit = detail::kPhaseStart;
  updates_.bit = detail::kPhaseUpdate;
  lateUpdates_.bit = detail::kPhaseLateUpdate;
  updates_.byClass = true;
  lateUpdates_.byClass = true;
  entries_.emplace_back();  // slot 0 is never used
  Publish();
  scenes_.push_back(std::make_unique<Scene>("Untitled"));
  active_ = scenes_.back().get();
  active_->loaded_ = true;
  loaded_.push_back(active_);
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
  kept_ = scenes_.back().get();
  kept_->loaded_ = true;
}

World::~World() {
  TearDown();
  g_world = nullptr;
  detail::worldClock = nullptr;
  detail::objectTable = {};
}

void World::TearDown() {
  tearingDown_ = true;
  for (size_t i = 0; i < routines_.size(); ++i) StopRoutine(routines_[i].get());
  // Destroy everything through the usual path so OnDisable/OnDestroy run, then free whatever
  // those handlers made.
  for (Scene* s : loadedScenes())
    for (GameObject* go : std::vector<GameObject*>(s->roots_)) Mark(go);
  DestroyDue();  // every delayed destroy is due now
  for (int pass = 0; pass < 8 && liveObjectCount() > 0; ++pass) {
    std::vector<ObjectKey> roots;
    for (auto& e : entries_)
      if (e.owned && !e.owned->transform_.parent_) roots.push_back({e.owned->slot_, e.owned->generation_});
    if (roots.empty()) break;
    for (const ObjectKey& k : roots) {
      auto* go = static_cast<GameObject*>(Resolve(k));
      if (!go) continue;
      MarkTree(go);
      DestroyCallbacks(go);
      ReleaseTree(go);
    }
  }
  for (size_t i = 0; i < routines_.size(); ++i) StopRoutine(routines_[i].get());
  for (auto& s : routines_) DestroyFrames(s.get());
  routines_.clear();
  // Whatever is left is freed without callbacks, cut loose first so no destructor walks the
  // scene graph while it goes.
  for (auto& e : entries_) {
    if (!e.owned) continue;
    e.owned->scene_ = nullptr;
    e.owned->transform_.parent_ = nullptr;
    e.owned->transform_.children_.clear();
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<GameObject> doomed = std::move(entries_[i].owned);
    doomed.reset();
  }
  for (auto& sc : scenes_) sc->roots_.clear();
}

// ---- object table ----

void World::Register(Object* o) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
    Publish();
  }
  if (++g_nextGeneration == 0) ++g_nextGeneration;
  Entry& e = entries_[slot];
  e.obj = o;
  e.generation = g_nextGeneration;
  o->slot_ = slot;
  o->generation_ = e.generation;
}

void World::Unregister(Object* o) {
  uint32_t slot = o->slot_;
  if (slot == 0 || slot >= entries_.size()) return;
  Entry& e = entries_[slot];
  if (e.obj != o || e.generation != o->generation_) return;
  e.obj = nullptr;
  e.generation = 0;
  free_.push_back(slot);
  ++structureVersion_;
}

// ---- clock ----

void World::SetTimeScale(float s) { clock_.timeScale = (s >= 0.0f && std::isfinite(s)) ? s : 0.0f; }

void World::BeginFrame(float dt) {
  ++clock_.frame;
  clock_.unscaledDeltaTime = dt;
  clock_.deltaTime = dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += dt;
  clock_.realtime += dt;
}

// ---- lifecycle ----

void World::ReportThrow(Component* c, const char* what) {
  GameObject* go = c->gameObject();
  Debug::LogError(std::string(what) + " of a component on '" + (go ? go->name : std::string("?")) +
                  "' threw: " + Describe(std::current_exception()));
}

void detail::ReportPhaseThrow(Component* c, int which) { World::ReportThrow(c, which == 0 ? "Update" : "LateUpdate"); }

void World::Call(Component* c, void (Component::*fn)(), const char* what) {
  try {
    (c->*fn)();
  } catch (...) {
    ReportThrow(c, what);
  }
}

// ---- phase lists ----

// Only the Update and LateUpdate lists (byClass) count their components by class, and they keep
// the class of each place (idsKept) only while some class is crowded: the Start walk, and the
// others while no class is, call every place the plain way.
inline void World::PhaseList::Count(uint32_t id, bool in) {
  if (id == 0) return;
  if (id >= perClass.size()) perClass.resize(id + 1, 0);
  uint32_t& n = perClass[id];
  if (in) {
    if (++n == kLongStretch) ++crowdedClasses;
  } else if (n > 0) {
    if (n-- == kLongStretch) --crowdedClasses;
  }
}

void World::PhaseList::Set(Component* c, bool in) {
  const bool listed = c->listed_ & bit;
  if (listed == in) return;
  const auto place = std::lower_bound(orders.begin(), orders.end(), c->order_);
  const size_t index = static_cast<size_t>(place - orders.begin());
  const bool found = place != orders.end() && *place == c->order_;
  const uint32_t id = c->class_.id;
  if (!in) {
    c->listed_ &= static_cast<uint8_t>(~bit);
    if (byClass) Count(id, false);
    if (found && comps[index] == c) {
      comps[index] = &g_vacancy;
      if (idsKept) ids[index] = 0;
      holes = true;
    }
    return;
  }
  c->listed_ |= bit;
  if (byClass) Count(id, true);
  if (found) {  // its own hole
    comps[index] = c;
    if (idsKept) ids[index] = id;
    return;
  }
  orders.insert(place, c->order_);
  comps.insert(comps.begin() + static_cast<std::ptrdiff_t>(index), c);
  if (idsKept) ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(index), id);
  grew = true;
  if (!running) return;
  if (keepsAt) {
    if (index <= at) ++at;
  } else {
    insertedAt.push_back(index);
  }
}

void World::PhaseList::KeepIds(bool keep) {
  if (keep == idsKept) return;
  idsKept = keep;
  if (!keep) return;
  ids.resize(comps.size() + 1);
  for (size_t i = 0; i < comps.size(); ++i) ids[i] = comps[i]->class_.id;  // a hole's is 0
  ids.back() = 0;
}

void World::PhaseList::Close() {
  if (!holes || running) return;
  size_t kept = 0;
  for (size_t i = 0; i < comps.size(); ++i) {
    if (comps[i] == &g_vacancy) continue;
    comps[kept] = comps[i];
    orders[kept] = orders[i];
    if (idsKept) ids[kept] = ids[i];
    ++kept;
  }
  comps.resize(kept);
  orders.resize(kept);
  if (idsKept) {
    ids[kept] = 0;
    ids.resize(kept + 1);
  }
  holes = false;
}

void World::SyncLists(Component* c) {
  const uint8_t phases = c->class_.phases;
  if (phases == 0) return;
  const bool live = c->enabled_ && !c->destroying_ && c->gameObject_ && c->gameObject_->activeInHierarchy_;
  // The lists it belongs in now, against the ones it is in: most calls (for the components of
  // an object woken or put to sleep, say, that were already where they belong) change nothing,
  // and then make no call at all; the others tell only the lists whose answer changed.
  const uint8_t mine = detail::kPhaseStart | (phases & (detail::kPhaseUpdate | detail::kPhaseLateUpdate));
  // A component on its way out is held back no more (nothing would put it back), so that its
  // freeing finds it in no list at all.
  if (c->destroying_) c->listed_ &= static_cast<uint8_t>(~kUpdateHeld);
  const uint8_t held = (c->listed_ & kUpdateHeld) ? detail::kPhaseUpdate : 0;
  const uint8_t want = !live         ? 0
                       : c->started_ ? static_cast<uint8_t>(mine & ~(detail::kPhaseStart | held))
                                     : static_cast<uint8_t>(detail::kPhaseStart);
  const uint8_t change = static_cast<uint8_t>((c->listed_ & mine) ^ want);
  if (change == 0) return;
  if (change & detail::kPhaseStart) starts_.Set(c, want & detail::kPhaseStart);
  if (change & detail::kPhaseUpdate) updates_.Set(c, want & detail::kPhaseUpdate);
  if (change & detail::kPhaseLateUpdate) lateUpdates_.Set(c, want & detail::kPhaseLateUpdate);
}

void World::SetUpdatesHeld(Component* c, bool held) {
  if (held) c->listed_ |= kUpdateHeld;
  else c->listed_ &= static_cast<uint8_t>(~kUpdateHeld);
  SyncLists(c);
}

void World::OnComponentFreed(Component* c) {
  if (!c->destroying_) detail::NoteComponentFlagChange(c->class_.id);
  c->destroying_ = true;
  ++structureVersion_;
  SyncLists(c);
}

void World::SyncListsOf(GameObject* go) {
  for (auto& c : go->components_) SyncLists(c.get());
}

// A listed component's class overrides the phase's method, so guessing at the base class's empty
// one (as the compiler would, at every call) always guesses wrong: the walks make the plain call.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("no-devirtualize-speculatively")
#endif
template <class CallFn>
void World::RunPhase(PhaseList& list, CallFn call, int which, const char* what) {
  if (list.crowdedClasses > 0) {
    RunPhaseByClass(list, call, which, what);
    return;
  }
  if (list.idsKept) list.KeepIds(false);
  // The walk takes four places a round, checking its bound once for the four, and the last few
  // places apart. (Asking for the components a few places ahead cost more than it saved, in the
  // engine bench and in a whole battle alike: the lists are short enough to stay in the cache.)
  constexpr std::ptrdiff_t kRound = 4;
  list.running = true;
  list.keepsAt = false;
  list.grew = false;
  list.insertedAt.clear();
  Component* const* base = list.comps.data();
  Component* const* p = base;
  Component* const* end = p + list.comps.size();
  // Calls the component at item; answers whether the list grew under the call.
  auto visit = [&](Component* const* item) {
    Component* c = *item;
    try {
      call(c);
    } catch (...) {
      ReportThrow(c, what);
    }
    if (!list.grew) return false;
    p = item;
    return true;
  };
  for (;;) {
    bool grown = false;
    // While p is before fastEnd, the places up to p[kRound - 1] are in the list.
    Component* const* fastEnd = end - p > kRound - 1 ? end - (kRound - 1) : p;
    for (; p < fastEnd; p += kRound) {
      if (visit(p) || visit(p + 1) || visit(p + 2) || visit(p + 3)) {
        grown = true;
        break;
      }
    }
    if (!grown)
      for (; p < end; ++p)
        if (visit(p)) {
          grown = true;
          break;
        }
    if (!grown) break;
    // The list grew under the call: the walk goes on after the component called.
    const size_t place = PlaceAfterGrowth(list.insertedAt, list.grew, static_cast<size_t>(p - base));
    base = list.comps.data();
    p = base + place + 1;
    end = base + list.comps.size();
  }
  list.running = false;
}

template <class CallFn>
void World::RunPhaseByClass(PhaseList& list, CallFn call, int which, const char* what) {
  // The walk of a list where some class has many components: a long stretch of places of one
  // class is called by the class's own walk (detail::RunClass), without a virtual call per
  // component; the other places one by one, as RunPhase calls them.
  list.KeepIds(true);
  list.running = true;
  list.keepsAt = false;
  list.grew = false;
  list.insertedAt.clear();
  Component* const* comps = list.comps.data();
  const uint32_t* ids = list.ids.data();
  size_t i = 0;
  size_t end = list.comps.size();
  // Places before plainUntil are called one by one: they were looked at for a long stretch.
  size_t plainUntil = 0;
  // The list grew under the call at place last: its place (which it keeps, as a hole if it left)
  // moved on by each insertion at or before it; the walk goes on after it.
  auto regrow = [&](size_t last) {
    i = PlaceAfterGrowth(list.insertedAt, list.grew, last) + 1;
    comps = list.comps.data();
    ids = list.ids.data();
    end = list.comps.size();
    plainUntil = 0;
  };
  while (i < end) {
    const uint32_t id = ids[i];
    if (i >= plainUntil && id != 0 && ids[i + 1] == id) {
      size_t n = 2;  // the 0 after the last place ends the count
      while (n < kLongStretch && ids[i + n] == id) ++n;
      detail::PhaseRun run = nullptr;
      if (n == kLongStretch && id < detail::classRuns.size()) run = detail::classRuns[id].run[which];
      if (run) {
        i = run(comps, ids, i, end, list.grew);
        if (list.grew) regrow(i - 1);
        continue;
      }
      plainUntil = i + n;
    }
    Component* c = comps[i];
    try {
      call(c);
    } catch (...) {
      ReportThrow(c, what);
    }
    if (list.grew) regrow(i);
    else ++i;
  }
  list.running = false;
}

inline void World::Wake(Component* c, GameObject* go) {
  if (!c->awoken_) {
    c->awoken_ = true;
    CallOwn(c, detail::kCallAwake, &Component::Awake, "Awake");
  }
  // Awake may have disabled or destroyed it, or switched its object off.
  if (c->enabled_ && !c->enabledCalled_ && !c->destroying_ && go->activeInHierarchy()) {
    c->enabledCalled_ = true;
    CallOwn(c, detail::kCallOnEnable, &Component::OnEnable, "OnEnable");
  }
}

void World::OnComponentAdded(Component* c) {
  c->createdFrame_ = clock_.frame;
  c->order_ = nextOrder_++;
  ++structureVersion_;
  GameObject* go = c->gameObject_;  // whose list the add has brought up to date
  if (go->destroying_) {
    // Added to an object on its way out: it goes with it, without a lifecycle.
    c->destroying_ = true;
    return;
  }
  SyncLists(c);
  if (!wakeBatches_.empty()) {
    c->wakePending_ = true;
    wakeBatches_.back().push_back({c, c->slot_, c->generation_});
    return;
  }
  if (!go->activeInHierarchy()) return;
  Wake(c, go);
}

void World::Activate(GameObject* go) {
  ++structureVersion_;
  if (!(go->calledParts_ & (detail::kCallAwake | detail::kCallOnEnable))) {
    // No call is made, so nothing changes under the walk: each component is left as
    // WakeComponents would leave it, without asking after each one whether the object still wakes.
    if (!go->components_.empty() && (!go->activeInHierarchy() || go->destroying_)) return;
    for (const auto& owned : go->components_) {
      Component* c = owned.get();
      if (c->destroying_ || c->wakePending_) continue;
      c->awoken_ = true;
      if (c->enabled_) c->enabledCalled_ = true;
    }
  } else if (!WakeComponents(go)) {
    return;  // a handler turned it off again
  }
  // Each child still under go and switched on wakes, while go stays active and is not going.
  // A child a handler moved away before its turn wakes where it went if that place is awake:
  // it counted as active from the start of this wake, so its move woke nothing, and its new
  // parent's own wake may be over.
  struct Wake {
    World& world;
    GameObject* go;
    [[gnu::always_inline]] bool operator()(Transform* t) const {
      if (!go->activeInHierarchy() || go->destroying_) return false;
      GameObject* child = t->owner_;
      if (child->activeSelf_ && !child->destroying_ && (t->parent_ == &go->transform_ || child->activeInHierarchy()))
        world.Activate(child);
      return true;
    }
  };
  ForEachChildAsItWas(go->transform_.children_, childCopies_, Wake{*this, go});
}

bool World::WakeComponents(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!go->activeInHierarchy() || go->destroying_) return false;
    Component* c = go->components_[i].get();
    if (c->destroying_ || c->wakePending_) continue;
    Wake(c, go);
  }
  return true;
}

void World::Deactivate(GameObject* go) {
  ++structureVersion_;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (!c->enabledCalled_) continue;
    c->enabledCalled_ = false;
    StopRoutinesOf(c);
    CallOwn(c, detail::kCallOnDisable, &Component::OnDisable, "OnDisable");
  }
  // Likewise a child moved away before its turn sleeps where it went if that place sleeps.
  struct Sleep {
    World& world;
    GameObject* go;
    [[gnu::always_inline]] bool operator()(Transform* t) const {
      GameObject* child = t->owner_;
      if (child->activeSelf_ && (t->parent_ == &go->transform_ || !child->activeInHierarchy())) world.Deactivate(child);
      return true;
    }
  };
  ForEachChildAsItWas(go->transform_.children_, childCopies_, Sleep{*this, go});
}

void World::SetComponentEnabled(Component* c, bool on) {
  GameObject* go = c->gameObject_;
  ++structureVersion_;
  if (!go || c->destroying_ || c->wakePending_ || !go->activeInHierarchy()) return;
  if (on) {
    if (!c->awoken_) {
      c->awoken_ = true;
      CallOwn(c, detail::kCallAwake, &Component::Awake, "Awake");
    }
    if (c->enabled_ && !c->enabledCalled_ && !c->destroying_) {
      c->enabledCalled_ = true;
      CallOwn(c, detail::kCallOnEnable, &Component::OnEnable, "OnEnable");
    }
  } else if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    StopRoutinesOf(c);
    CallOwn(c, detail::kCallOnDisable, &Component::OnDisable, "OnDisable");
  }
}

// ---- the frame ----

void World::StartPhase() {
  // Every component waiting for its Start that is active and enabled and was made before this
  // frame began, in the order they were added.
  PhaseList& list = starts_;
  list.running = true;
  list.keepsAt = true;
  for (size_t i = 0; i < list.comps.size(); i = list.at + 1) {
    list.at = i;
    Component* c = list.comps[i];
    if (c == &g_vacancy || c->createdFrame_ >= clock_.frame) continue;
    c->started_ = true;
    SyncLists(c);
    if (c->class_.phases & detail::kPhaseStart) {
      try {
        c->Start();
      } catch (...) {
        ReportThrow(c, "Start");
      }
    }
  }
  list.running = false;
}

void World::UpdatePhase() {
  auto update = [](Component* c) { c->Update(); };
  RunPhase(updates_, update, 0, "Update");
}

void World::LateUpdatePhase() {
  auto lateUpdate = [](Component* c) { c->LateUpdate(); };
  RunPhase(lateUpdates_, lateUpdate, 1, "LateUpdate");
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

void World::Run(RoutineState* s) {
  // Neither done nor stopped on the way in (the callers checked), nor on a round again.
  uint32_t flags;
  do {
    Routine::Handle h = s->current;
    SetRunningOnly(s);  // running, and the kick taken
    h.resume();
    flags = Flags(s);  // a child awaiting its first step (kick) goes on, unless the routine ended
  } while ((flags & (kDoneBits | kStoppedBits)) == 0 && (flags & kKickBits) != 0);
  s->running = false;
  if (flags & (kDoneBits | kStoppedBits)) {
    routinesGone_ = true;
    DestroyFrames(s);
  }
}

void World::RoutinePhase() {
  // Routines started meanwhile (the list may grow and move) wait for the next frame. The list is
  // read again only after a call that may start one: a resume, a wait condition, a stop.
  const size_t n = routines_.size();
  const std::shared_ptr<RoutineState>* list = routines_.data();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = list[i].get();  // kept alive by routines_ until Compact()
    if (Busy(s) || !s->current) continue;
    if (s->ownerLiveAt != structureVersion_) {
      if (!Lookup(s->ownerSlot, s->ownerGeneration) || !s->owner->isActiveAndEnabled()) {
        StopRoutine(s);
        list = routines_.data();
        continue;
      }
      s->ownerLiveAt = structureVersion_;
    }
    if (s->waitFrame >= clock_.frame) continue;  // began waiting during this frame (or counts more)
    bool resume = false;
    const Wait::Kind kind = s->waitKind;
    // The waits on frames and time first: nearly every routine waits on one.
    if (kind == Wait::Kind::NextFrame) {
      resume = true;
    } else if (kind == Wait::Kind::Seconds) {
      s->waitSeconds -= clock_.deltaTime;
      resume = s->waitSeconds <= kTimeEpsilon;
    } else if (kind == Wait::Kind::SecondsRealtime) {
      s->waitSeconds -= clock_.unscaledDeltaTime;
      resume = s->waitSeconds <= kTimeEpsilon;
    } else if (kind == Wait::Kind::Until || kind == Wait::Kind::While || kind == Wait::Kind::UntilSet) {
      // The condition may end its own routine (stop it, disable or destroy its component); its
      // frame, which holds the condition, must outlive the call, so it counts as running
      // meanwhile.
      const std::function<bool()>& predicate = s->current.promise().predicate;
      bool timedOut = false;
      if (kind == Wait::Kind::UntilSet && s->waitSeconds >= 0) {
        s->waitSeconds -= clock_.deltaTime;
        timedOut = s->waitSeconds <= kTimeEpsilon;
      }
      s->running = true;
      try {
        resume = !predicate || (predicate() == (kind != Wait::Kind::While)) || timedOut;
      } catch (...) {
        Debug::LogError("A routine's wait condition on '" + OwnerName(s) +
                        "' threw: " + Describe(std::current_exception()) + "; the routine is stopped");
        StopRoutine(s);
      }
      s->running = false;
      list = routines_.data();
      if (s->done || s->stopped) {
        DestroyFrames(s);
        list = routines_.data();
        continue;
      }
    }
    // EndOfFrame and Child waits end elsewhere.
    if (resume) {
      Run(s);  // not running, done nor stopped, and with a frame: checked above
      list = routines_.data();
    }
  }
}

// ---- frames passed over ----

namespace {
// In how many frames a timed wait with `left` seconds is over when each frame takes `step` from
// it, counted as the routine phase counts it (in float, one frame at a time, over once within
// epsilon of zero); upTo + 1 when not within upTo frames.
uint64_t FramesUntilOver(float left, float step, float epsilon, uint64_t upTo) {
  if (!(step > 0.0f)) return left <= epsilon ? 1 : upTo + 1;
  // Far from over within upTo frames even if each step's rounding took its most (half a unit
  // in the last place of what is left, which only shrinks): not counted out one by one.
  const double ulp = static_cast<double>(std::nextafter(left, INFINITY) - left);
  if (static_cast<double>(left) - static_cast<double>(upTo) * (static_cast<double>(step) + ulp) > epsilon)
    return upTo + 1;
  for (uint64_t j = 1; j <= upTo; ++j) {
    left -= step;
    if (left <= epsilon) return j;
  }
  return upTo + 1;
}
}  // namespace

bool World::ConditionHolds(const RoutineState* s) {
  const std::function<bool()>& predicate = s->current.promise().predicate;
  try {
    return !predicate || predicate();
  } catch (...) {
    return true;  // the next frame asks it again, and reports it
  }
}

uint64_t World::QuietFrames(const FrameSpan& coming) const {
  uint64_t n = coming.frames;
  if (n == 0 || tearingDown_) return 0;
  // A scene loading goes on every frame, unless it waits to be let in.
  if (!sceneOps_.empty()) {
    const SceneOperation& head = sceneOps_.front();
    if (head.steps < 3 || head.op->allowSceneActivation) return 0;
  }
  if (!deferredLoads_.empty() || !pending_.empty() || !endOfFrameWaits_.empty()) return 0;
  for (const Component* c : starts_.comps)
    if (c != &g_vacancy) return 0;
  // The routines and the delayed destroys first: they are cheap to ask, and most often what
  // wakes the next frames, so the components' walk after them is asked about fewer frames.
  for (const std::shared_ptr<RoutineState>& held : routines_) {
    const RoutineState* s = held.get();
    if (Busy(s) || !s->current) continue;
    // An owner gone or switched off since it was last seen stops the routine on the next frame.
    if (s->ownerLiveAt != structureVersion_ &&
        (!Lookup(s->ownerSlot, s->ownerGeneration) || !s->owner->isActiveAndEnabled()))
      return 0;
    float step = 0;
    if (s->waitKind == Wait::Kind::Seconds) step = coming.deltaTime;
    else if (s->waitKind == Wait::Kind::SecondsRealtime) step = coming.unscaledDeltaTime;
    else if (s->waitKind == Wait::Kind::EndOfFrame || s->waitKind == Wait::Kind::Child) continue;  // ended elsewhere
    else if (s->waitKind == Wait::Kind::NextFrame) {
      // A wait of a count of frames (Frames) holds through waitFrame and resumes in the one after.
      if (s->waitFrame <= clock_.frame) return 0;
      n = std::min(n, s->waitFrame - clock_.frame);
      continue;
    } else if (s->waitKind == Wait::Kind::UntilSet) {
      // Its condition holds now: the next frame resumes it. Else no frame without code makes it
      // hold, and only its time limit counts.
      if (ConditionHolds(s)) return 0;
      if (s->waitSeconds < 0) continue;
      step = coming.deltaTime;
    } else return 0;  // the next frame, or a condition asked every frame
    n = std::min(n, FramesUntilOver(s->waitSeconds, step, kTimeEpsilon, n) - 1);
    if (n == 0) return 0;
  }
  // A delayed destroy comes due in the first frame whose time reaches its deadline.
  if (earliestDeadline_ != std::numeric_limits<double>::infinity()) {
    double t = clock_.time;
    for (uint64_t j = 1; j <= n; ++j) {
      t += coming.deltaTime;
      if (t + kTimeEpsilon >= earliestDeadline_) {
        n = j - 1;
        break;
      }
    }
    if (n == 0) return 0;
  }
  // Each component once, whether it is in one walk or both.
  FrameSpan span = coming;
  auto ask = [&](const Component* c) {
    span.frames = n;
    n = std::min(n, c->QuietFrames(span));
    return n > 0;
  };
  for (const Component* c : updates_.comps)
    if (c != &g_vacancy && !ask(c)) return 0;
  for (const Component* c : lateUpdates_.comps)
    if (c != &g_vacancy && !(c->listed_ & detail::kPhaseUpdate) && !ask(c)) return 0;
  return n;
}

void World::PassFrames(const FrameSpan& passed) {
  const uint64_t n = passed.frames;
  if (n == 0) return;
  for (uint64_t j = 0; j < n; ++j) BeginFrame(passed.unscaledDeltaTime);
  for (const std::shared_ptr<RoutineState>& held : routines_) {
    RoutineState* s = held.get();
    if (Busy(s) || !s->current) continue;
    float step = 0;
    if (s->waitKind == Wait::Kind::Seconds) step = passed.deltaTime;
    else if (s->waitKind == Wait::Kind::SecondsRealtime) step = passed.unscaledDeltaTime;
    else if (s->waitKind == Wait::Kind::UntilSet && s->waitSeconds >= 0) step = passed.deltaTime;
    else continue;
    for (uint64_t j = 0; j < n; ++j) s->waitSeconds -= step;
  }
  // The walks as they stand (a pass adds no component, but one may hold its Update back).
  auto pass = [&](Component* c) {
    try {
      c->PassFrames(passed);
    } catch (...) {
      ReportThrow(c, "PassFrames");
    }
  };
  // Those only in the LateUpdate walk first: a pass may hold a component's Update back, which
  // takes it out of the Update walk, never out of the other.
  for (size_t i = 0; i < lateUpdates_.comps.size(); ++i)
    if (Component* c = lateUpdates_.comps[i]; c != &g_vacancy && !(c->listed_ & detail::kPhaseUpdate)) pass(c);
  for (size_t i = 0; i < updates_.comps.size(); ++i)
    if (Component* c = updates_.comps[i]; c != &g_vacancy) pass(c);
}

void World::NoteEndOfFrameWait(Routine::promise_type& p) { endOfFrameWaits_.push_back(p.state); }

void World::ResumeEndOfFrameWaits() {
  // The routines waiting on the end of the frame when it came, in the order they were started.
  std::vector<std::shared_ptr<RoutineState>>& due = endOfFrameDue_;
  due.clear();
  due.swap(endOfFrameWaits_);
  // Usually they began their waits in the order they were started (often there is one): the
  // sort runs only when they did not.
  auto started = [](const auto& a, const auto& b) { return a->sequence < b->sequence; };
  if (!std::is_sorted(due.begin(), due.end(), started)) std::sort(due.begin(), due.end(), started);
  for (auto& held : due) {
    RoutineState* s = held.get();
    if (s->done || s->stopped || s->running || !s->current) continue;
    if (s->waitKind != Wait::Kind::EndOfFrame) continue;
    if (!Lookup(s->ownerSlot, s->ownerGeneration) || !s->owner->isActiveAndEnabled()) {
      StopRoutine(s);
      continue;
    }
    Resume(s);
  }
  due.clear();
}

void World::DestroyDue() {
  if (DelayedDue() || tearingDown_) {
    // The earliest deadline of those left, counting any a destroy adds meanwhile (at the end).
    double earliest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < delayed_.size();) {
      if (clock_.time + kTimeEpsilon >= delayed_[i].deadline || tearingDown_) {
        ObjectKey k = delayed_[i].key;
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        if (Object* o = Resolve(k)) Mark(o);
      } else {
        earliest = std::min(earliest, delayed_[i].deadline);
        ++i;
      }
    }
    earliestDeadline_ = earliest;
  }
  // OnDestroy may destroy more; each round runs every callback of the round before freeing
  // anything, so handlers of one round may still look at each other.
  for (int round = 0; !pending_.empty(); ++round) {
    if (round == 64) {
      Debug::LogError("Destroy: handlers keep destroying objects after 64 rounds; the rest is freed without callbacks");
    }
    // The round's batch and the queue trade their buffers, which both keep: a frame that
    // destroys something allocates nothing for it once they have grown.
    std::vector<ObjectKey>& batch = destroyBatch_;
    batch.clear();
    batch.swap(pending_);
    if (round < 64)
      for (const ObjectKey& k : batch)
        if (Object* o = Resolve(k)) DestroyCallbacks(o);
    for (const ObjectKey& k : batch)
      if (Object* o = Resolve(k)) Release(o);
    if (round > 64) {
      pending_.clear();
      break;
    }
  }
  destroyBatch_.clear();
  Compact();
}

void World::Compact() {
  for (PhaseList* list : {&starts_, &updates_, &lateUpdates_}) list->Close();
  if (!routinesGone_) return;
  routinesGone_ = false;
  for (auto& s : routines_)
    if ((s->done || s->stopped) && !s->running) DestroyFrames(s.get());
  std::erase_if(routines_,
                [](const std::shared_ptr<RoutineState>& s) { return (s->done || s->stopped) && !s->running; });
}

// ---- objects ----

Scene* World::TargetScene() { return buildScenes_.empty() ? active_ : buildScenes_.back(); }

GameObject* World::CreateObject(std::string name, Transform* parent) {
  NoteStructureChange();
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* go = owned.get();
  entries_[go->slot_].owned = std::move(owned);
  if (!parent && !buildParents_.empty()) parent = buildParents_.back();
  if (parent) {
    go->transform_.parent_ = parent;
    // A parent made in a build is given its children one by one: room for a few at the first.
    if (parent->children_.empty()) parent->children_.reserve(4);
    parent->children_.push_back(&go->transform_);
    go->scene_ = parent->owner_->scene_;
    go->activeInHierarchy_ = parent->owner_->activeInHierarchy_;
    if (parent->owner_->destroying_) go->destroying_ = true;  // freed with its parent
  } else {
    go->scene_ = TargetScene();
    go->scene_->roots_.push_back(go);
  }
  return go;
}

void World::Reparent(GameObject* go, Transform* parent) {
  NoteHierarchyChange();
  // A destroyed object usually goes with the ancestor that was destroyed; moved out from under
  // it, it would be left behind, marked but never freed, so it is queued on its own.
  if (go->destroying_) [[unlikely]]
    pending_.push_back({go->slot_, go->generation_});
  Transform& t = go->transform_;
  if (t.parent_) std::erase(t.parent_->children_, &t);
  else if (go->scene_) std::erase(go->scene_->roots_, go);
  t.parent_ = parent;
  Scene* scene = go->scene_;
  if (parent) {
    parent->children_.push_back(&t);
    scene = parent->owner_->scene_;
    if (parent->owner_->destroying_ && !go->destroying_) [[unlikely]]
      Mark(go);
  } else {
    if (!scene) scene = TargetScene();
    scene->roots_.push_back(go);
  }
  go->RefreshActiveInHierarchy();
  if (scene != go->scene_) [[unlikely]] {
    std::vector<GameObject*> tree;
    Walk(go, true, tree);
    for (GameObject* g : tree) g->scene_ = scene;
  }
}

void World::Walk(GameObject* go, bool includeInactive, std::vector<GameObject*>& out) {
  if (go->destroying_ || (!includeInactive && !go->activeSelf_)) return;
  out.push_back(go);
  for (Transform* c : go->transform_.children_) Walk(c->owner_, includeInactive, out);
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out = loaded_;
  out.push_back(kept_);
  return out;
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  for (Scene* s : loadedScenes())
    for (GameObject* go : s->roots_) Walk(go, includeInactive, out);
  return out;
}

void World::MarkComponent(Component* c) {
  if (c->destroying_) return;
  c->destroying_ = true;
  detail::NoteComponentFlagChange(c->class_.id);
  ++structureVersion_;
  SyncLists(c);
  if (c->gameObject_) c->gameObject_->ComponentsChanged();
  StopRoutinesOf(c);
}

void World::MarkTree(GameObject* go) {
  go->destroying_ = true;
  NoteStructureChange();
  for (size_t i = 0; i < go->components_.size(); ++i) MarkComponent(go->components_[i].get());
  for (size_t i = 0; i < go->transform_.children_.size(); ++i) MarkTree(go->transform_.children_[i]->owner_);
}

void World::Mark(Object* o) {
  if (!o || o->slot_ == 0 || o->destroying_) return;
  if (auto* go = o->AsGameObjectOrNull()) MarkTree(go);
  else if (auto* c = o->AsComponentOrNull()) MarkComponent(c);
  else o->destroying_ = true;
  pending_.push_back({o->slot_, o->generation_});
}

void World::Destroy(Object* o, float delaySeconds) {
  if (!o || o->slot_ == 0 || o->destroying_) return;
  if (delaySeconds > 0.0f && std::isfinite(delaySeconds)) {
    const double deadline = clock_.time + delaySeconds;
    delayed_.push_back({{o->slot_, o->generation_}, deadline});
    earliestDeadline_ = std::min(earliestDeadline_, deadline);
    return;
  }
  Mark(o);
}

void World::DestroyImmediate(Object* o) {
  if (!o || o->slot_ == 0) return;
  if (!o->destroying_) {
    Mark(o);
    pending_.pop_back();  // released here, not at the end of the frame
  }
  DestroyCallbacks(o);
  Release(o);
}

void World::BeginBuild() {
  // A build's list of components to wake takes the room an earlier build's left: the builds of
  // a battle's first frame each add some hundred components, one by one.
  if (spareWakeBatches_.empty()) {
    wakeBatches_.emplace_back();
  } else {
    wakeBatches_.push_back(std::move(spareWakeBatches_.back()));
    spareWakeBatches_.pop_back();
  }
}

void World::EndBuild() {
  std::vector<ComponentRef> batch = std::move(wakeBatches_.back());
  wakeBatches_.pop_back();
  for (const ComponentRef& r : batch) {
    if (!Alive(r)) continue;
    Component* c = r.c;
    c->wakePending_ = false;
    GameObject* go = c->gameObject_;
    if (c->destroying_ || !go->activeInHierarchy()) continue;  // wakes when its object activates
    Wake(c, go);
  }
  // Its room goes to the next build (a handler above may have built meanwhile, with another).
  batch.clear();
  spareWakeBatches_.push_back(std::move(batch));
}

void World::CollectComponents(GameObject* go, std::vector<ComponentRef>& out) const {
  for (auto& c : go->components_) out.push_back({c.get(), c->slot_, c->generation_});
  for (Transform* t : go->transform_.children_) CollectComponents(t->owner_, out);
}

void World::DestroyCallbacks(Object* o) {
  // The components go on the end of destroyCalls_, kept by the world: a handler that destroys
  // at once (DestroyImmediate) puts its own after them, and takes them off again, so the list
  // allocates nothing once it has grown. It is read by index, since it may move meanwhile.
  std::vector<ComponentRef>& list = destroyCalls_;
  const size_t from = list.size();
  if (auto* go = o->AsGameObjectOrNull()) CollectComponents(go, list);
  else if (auto* c = o->AsComponentOrNull()) list.push_back({c, c->slot_, c->generation_});
  const size_t to = list.size();
  // Every OnDisable first, then every OnDestroy; each is delivered at most once.
  for (size_t k = from; k < to; ++k) {
    const ComponentRef r = list[k];
    if (!Alive(r) || !r.c->enabledCalled_) continue;
    r.c->enabledCalled_ = false;
    CallOwn(r.c, detail::kCallOnDisable, &Component::OnDisable, "OnDisable");
  }
  for (size_t k = from; k < to; ++k) {
    const ComponentRef r = list[k];
    if (!Alive(r) || !r.c->awoken_) continue;
    r.c->awoken_ = false;
    CallOwn(r.c, detail::kCallOnDestroy, &Component::OnDestroy, "OnDestroy");
  }
  list.resize(from);
}

void World::Release(Object* o) {
  if (auto* go = o->AsGameObjectOrNull()) {
    ReleaseTree(go);
  } else if (auto* c = o->AsComponentOrNull()) {
    GameObject* go2 = c->gameObject_;
    if (!go2) return;
    auto& list = go2->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
    go2->ComponentsChanged();
    ++structureVersion_;
    doomed.reset();
  }
}

bool World::CallbacksPending(const GameObject* go) {
  if (!go->destroying_) return true;
  for (const auto& c : go->components_)
    if (c->enabledCalled_ || c->awoken_) return true;
  for (const Transform* t : go->transform_.children_)
    if (CallbacksPending(t->owner_)) return true;
  return false;
}

void World::ReleaseTree(GameObject* go, bool callbacksDone) {
  // Children first, each through its own callbacks if a late arrival has not had them yet. A
  // subtree where nothing waits for a callback runs none on the way down (nothing can come to
  // wait while no handler runs), so it is looked at once, not again at every level.
  const ChildrenSnapshot children(go->transform_.children_);
  for (Transform* t : children) {
    GameObject* child = t->owner_;
    if (!LookupAny(child->slot_, child->generation_)) continue;
    if (!callbacksDone && CallbacksPending(child)) {
      if (!child->destroying_) MarkTree(child);
      DestroyCallbacks(child);
      ReleaseTree(child);
    } else {
      ReleaseTree(child, true);
    }
  }
  FreeObject(go);
}

void World::FreeObject(GameObject* go) {
  NoteStructureChange();
  Transform& t = go->transform_;
  if (t.parent_) std::erase(t.parent_->children_, &t);
  else if (go->scene_) std::erase(go->scene_->roots_, go);
  t.parent_ = nullptr;
  go->scene_ = nullptr;
  for (Transform* c : t.children_) c->parent_ = nullptr;
  t.children_.clear();
  uint32_t slot = go->slot_;
  if (slot < entries_.size() && entries_[slot].obj == go && entries_[slot].owned) {
    std::unique_ptr<GameObject> doomed = std::move(entries_[slot].owned);
    doomed.reset();
  }
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->destroying_) return;
  if (go->transform_.parent_) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + go->name + "' has a parent");
    return;
  }
  if (go->scene_ == kept_) return;
  NoteHierarchyChange();
  if (go->scene_) std::erase(go->scene_->roots_, go);
  kept_->roots_.push_back(go);
  std::vector<GameObject*> tree;
  Walk(go, true, tree);
  for (GameObject* g : tree) g->scene_ = kept_;
}

// ---- routines ----

std::string World::OwnerName(const RoutineState* s) {
  if (!s || !g_world) return "?";
  Object* o = g_world->LookupAny(s->ownerSlot, s->ownerGeneration);
  auto* c = static_cast<Component*>(o);
  return c && c->gameObject() ? std::string(c->gameObject()->name) : "?";
}

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner->isActiveAndEnabled()) {
    std::string name = owner->gameObject() ? owner->gameObject()->name : std::string("?");
    Debug::LogError("Coroutine couldn't be started because the game object '" + name +
                    "' is inactive, disabled or being destroyed");
    return {};  // the Routine's destructor frees the frame, which never ran
  }
  auto s = std::allocate_shared<RoutineState>(detail::ObjectMemoryAllocator<RoutineState>{});
  owner->hasRoutines_ = true;
  s->sequence = nextRoutineSequence_++;
  s->root = routine.release();
  s->current = s->root;
  s->owner = owner;
  s->ownerSlot = owner->slot_;
  s->ownerGeneration = owner->generation_;
  s->waitFrame = clock_.frame;
  s->root.promise().state = s;
  RoutineState* raw = s.get();
  RoutineHandle handle(s);
  routines_.push_back(std::move(s));
  Resume(raw);  // held by handle meanwhile, whatever the step does to routines_
  return handle;
}

void World::Resume(RoutineState* s) {
  if (s->running || s->done || s->stopped || !s->current) return;
  Run(s);
}

void World::DestroyFrames(RoutineState* s) {
  if (s->running || !s->root) return;
  Routine::Handle root = s->root;
  s->root = {};
  s->current = {};
  root.destroy();  // child frames go with the Routine objects their parents hold
}

void World::StopRoutine(RoutineState* s) {
  if (!s || s->done || s->stopped) return;
  s->stopped = true;
  routinesGone_ = true;
  DestroyFrames(s);  // deferred to the end of the step when the routine is executing right now
}

void World::StopRoutinesOf(Component* c) {
  if (!c->hasRoutines_) return;
  c->hasRoutines_ = false;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* s = routines_[i].get();
    if (s->owner == c && s->ownerSlot == c->slot_ && !s->done && !s->stopped) StopRoutine(s);
  }
}

std::size_t World::runningRoutineCount() const {
  std::size_t n = 0;
  for (auto& s : routines_)
    if (!s->done && !s->stopped) ++n;
  return n;
}

// ---- scenes ----

Scene* World::SceneNamed(const std::string& name) {
  for (auto& s : scenes_)
    if (s.get() != kept_ && s->name_ == name) return s.get();
  scenes_.push_back(std::make_unique<Scene>(name));
  return scenes_.back().get();
}

Scene* World::sceneByName(std::string_view name) const {
  for (Scene* s : loaded_)
    if (s->name_ == name) return s;
  return nullptr;
}

void World::KillScene(Scene* s) {
  // A handler may make new objects in the scene while it goes; they go too.
  for (int pass = 0; pass < 8; ++pass) {
    bool any = false;
    for (GameObject* go : std::vector<GameObject*>(s->roots_)) {
      if (go->destroying_) continue;
      any = true;
      Mark(go);
      DestroyCallbacks(go);
    }
    if (!any) return;
  }
}

void World::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  const SceneManager::Builder* found = detail::FindSceneBuilder(name);
  if (!found) {
    Debug::LogError("LoadScene: no scene named '" + std::string(name) + "' is registered; nothing loaded");
    return;
  }
  if (!buildScenes_.empty()) {
    // Asked for by an Awake while a scene is being built: the scene is finished first.
    deferredLoads_.emplace_back(std::string(name), mode);
    return;
  }
  SceneManager::Builder build = *found;  // the builder may register scenes itself
  Scene* scene = SceneNamed(std::string(name));
  if (mode == LoadSceneMode::Single) {
    // Objects of the old scenes get their OnDisable/OnDestroy now, before the new scene wakes;
    // their memory goes at the end of the frame like any destroyed object.
    for (Scene* s : std::vector<Scene*>(loaded_)) {
      KillScene(s);
      s->loaded_ = false;
    }
    loaded_.clear();
  }
  scene->loaded_ = true;
  if (std::find(loaded_.begin(), loaded_.end(), scene) == loaded_.end()) loaded_.push_back(scene);
  if (mode == LoadSceneMode::Single || !active_ || !active_->loaded_) active_ = scene;

  buildScenes_.push_back(scene);
  std::vector<Transform*> savedParents;
  savedParents.swap(buildParents_);
  BeginBuild();
  try {
    build(*scene);
  } catch (...) {
    Debug::LogError("LoadScene: building the scene '" + std::string(name) +
                    "' threw: " + Describe(std::current_exception()));
  }
  EndBuild();  // still inside the build: a load asked for by an Awake waits for sceneLoaded
  buildParents_.swap(savedParents);
  buildScenes_.pop_back();

  auto handlers = sceneLoaded_;
  for (auto& [id, fn] : handlers) {
    bool present = std::any_of(sceneLoaded_.begin(), sceneLoaded_.end(), [id = id](auto& h) { return h.first == id; });
    if (!present) continue;
    try {
      fn(*scene, mode);
    } catch (...) {
      Debug::LogError("A sceneLoaded handler threw on '" + std::string(name) +
                      "': " + Describe(std::current_exception()));
    }
  }
  while (!deferredLoads_.empty() && buildScenes_.empty()) {
    auto [next, nextMode] = deferredLoads_.front();
    deferredLoads_.erase(deferredLoads_.begin());
    LoadSceneNow(next, nextMode);
  }
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!detail::FindSceneBuilder(name)) {
    Debug::LogError("LoadSceneAsync: no scene named '" + std::string(name) + "' is registered; nothing loaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  sceneOps_.push_back({op, std::string(name), mode, clock_.frame, 0});
  return op;
}

void World::ProcessSceneOperations() {
  // One operation at a time, in the order asked: three frames of loading up to 0.9, then the
  // scene is built on the first frame that allows activation.
  if (sceneOps_.empty()) return;
  SceneOperation& head = sceneOps_.front();
  if (head.requestFrame >= clock_.frame) return;
  if (head.steps < 3) {
    ++head.steps;
    head.op->progress_ = 0.3f * static_cast<float>(head.steps);
    if (head.steps == 3) head.op->progress_ = 0.9f;
    return;
  }
  if (!head.op->allowSceneActivation) return;
  SceneOperation op = std::move(head);
  sceneOps_.pop_front();
  LoadSceneNow(op.name, op.mode);
  op.op->progress_ = 1.0f;
  op.op->done_ = true;
}

std::shared_ptr<AsyncOperation> World::UnloadScene(std::string_view name) {
  Scene* s = sceneByName(name);
  if (!s) {
    Debug::LogError("UnloadSceneAsync: the scene '" + std::string(name) + "' is not loaded");
    return nullptr;
  }
  if (loaded_.size() == 1) {
    Debug::LogError("UnloadSceneAsync: '" + std::string(name) + "' is the only loaded scene and stays");
    return nullptr;
  }
  KillScene(s);
  s->loaded_ = false;
  std::erase(loaded_, s);
  if (active_ == s) active_ = loaded_.front();
  auto op = std::make_shared<AsyncOperation>();
  op->progress_ = 1.0f;
  op->done_ = true;
  return op;
}

int World::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler) {
  int id = nextSceneLoadedId_++;
  sceneLoaded_.emplace_back(id, std::move(handler));
  return id;
}

void World::RemoveSceneLoaded(int id) {
  std::erase_if(sceneLoaded_, [id](auto& h) { return h.first == id; });
}

GameObject* World::InstantiateTemplate(std::string_view name, Transform* parent) {
  const Templates::Builder* found = detail::FindTemplateBuilder(name);
  if (!found) {
    Debug::LogError("Instantiate: no template named '" + std::string(name) + "' is registered");
    return nullptr;
  }
  Templates::Builder build = *found;
  // Objects the builder makes without a parent go under the requested parent (or become roots
  // of the active scene), so they wake in the hierarchy they will live in.
  buildParents_.push_back(parent);
  BeginBuild();
  GameObject* root = nullptr;
  bool threw = false;
  try {
    root = build();
  } catch (...) {
    threw = true;
    Debug::LogError("Instantiate: the template '" + std::string(name) +
                    "' threw: " + Describe(std::current_exception()));
  }
  buildParents_.pop_back();
  if (root) {
    if (parent && root->transform_.parent_ != parent && !root->transform_.parent_)
      root->transform()->SetParent(parent, false);
    root->name += "(Clone)";
  }
  Ref<GameObject> rootRef = root;
  EndBuild();  // the clone wakes with its fields set and its name given
  if (!root) {
    if (!threw) Debug::LogError("Instantiate: the template '" + std::string(name) + "' built nothing");
    return nullptr;
  }
  return rootRef.get();  // an Awake may have destroyed it
}

// ---- Time facade ----

void Time::SetTimeScale(float scale) {
  if (g_world) g_world->SetTimeScale(scale);
}

}  // namespace engine
