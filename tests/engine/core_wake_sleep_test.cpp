// Waking and putting to sleep call only what a component's class has of Awake, OnEnable,
// OnDisable and OnDestroy, its own or a base's; the state behind those calls (whether it woke,
// whether it is enabled, its routines) follows every component, whatever its class has. Waking
// a wide tree while its handlers rearrange it visits the children as they stood; a child moved
// away before its turn ends as awake or asleep as the place it went to.

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

using namespace coretest;
using engine::GameObject;

namespace {

struct Bare : engine::Component {};
struct AwakeOnly : engine::Component {
 protected:
  void Awake() override { Note("Awake"); }
};
// OnDisable of its own, Awake from its base.
struct AwakeAndSleep : AwakeOnly {
 protected:
  void OnDisable() override { Note("OnDisable"); }
};
// No Awake: its OnDestroy still comes, for it woke all the same.
struct EnableAndDestroy : engine::Component {
 protected:
  void OnEnable() override { Note("OnEnable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};
struct Heir : EnableAndDestroy {};
// The engine base is not the first one, so the component sits inside the object at an offset.
struct Pad {
  virtual ~Pad() = default;
  int pad[5] = {};
};
struct PaddedHeir : Pad, EnableAndDestroy {};
// Neither Awake nor OnEnable: it wakes without a call, yet what it has comes as it would.
struct SleepOnly : engine::Component {
 protected:
  void OnDisable() override { Note("OnDisable"); }
};
struct DestroyOnly : engine::Component {
 protected:
  void OnDestroy() override { Note("OnDestroy"); }
};
struct Ticker : engine::Component {
 protected:
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
};

class WakeSleepTest : public CoreTest {
 public:
  // Wakes a T as added, sleeps and wakes it with its object, destroys it; then wakes one made by
  // a template builder and destroys that at once. Answers every call made, with a mark after
  // each step.
  template <class T>
  Events Run(const std::string& templateName) {
    Take();
    GameObject* go = GameObject::Create("Host");
    T* c = go->AddComponent<T>();
    Note("|added");
    go->SetActive(false);
    Note("|slept");
    go->SetActive(true);
    Note("|woke");
    engine::Destroy(static_cast<engine::Object*>(c));
    Step();
    Note("|destroyed");
    engine::Templates::Register(templateName, [] {
      GameObject* root = GameObject::Create("Built");
      root->AddComponent<T>();
      return root;
    });
    GameObject* clone = engine::Instantiate(templateName);
    Note("|built");
    engine::DestroyImmediate(clone);
    Note("|gone");
    return Take();
  }
  // Adds a T to a sleeping object that holds a Bare, wakes the object for a frame, puts it to
  // sleep for one, then wakes it and destroys the T in the same frame.
  template <class T>
  Events RunAsleep() {
    Take();
    GameObject* go = GameObject::Create("Host");
    go->AddComponent<Bare>();
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    Note("|added");
    go->SetActive(true);
    Step();
    Note("|woke");
    go->SetActive(false);
    Step();
    Note("|slept");
    go->SetActive(true);
    engine::Destroy(static_cast<engine::Object*>(c));
    Step();
    Note("|destroyed");
    return Take();
  }
};

TEST_F(WakeSleepTest, EachClassGetsTheCallsItOrItsBasesHave) {
  using Runner = Events (WakeSleepTest::*)(const std::string&);
  struct Case {
    const char* name;
    Runner run;
    Events expected;
  };
  const std::vector<Case> cases = {
      {"Bare", &WakeSleepTest::Run<Bare>, {"|added", "|slept", "|woke", "|destroyed", "|built", "|gone"}},
      {"AwakeOnly",
       &WakeSleepTest::Run<AwakeOnly>,
       {"Awake", "|added", "|slept", "|woke", "|destroyed", "Awake", "|built", "|gone"}},
      {"AwakeAndSleep",
       &WakeSleepTest::Run<AwakeAndSleep>,
       {"Awake", "|added", "OnDisable", "|slept", "|woke", "OnDisable", "|destroyed", "Awake", "|built", "OnDisable",
        "|gone"}},
      {"EnableAndDestroy",
       &WakeSleepTest::Run<EnableAndDestroy>,
       {"OnEnable", "|added", "|slept", "OnEnable", "|woke", "OnDestroy", "|destroyed", "OnEnable", "|built",
        "OnDestroy", "|gone"}},
      {"Heir",
       &WakeSleepTest::Run<Heir>,
       {"OnEnable", "|added", "|slept", "OnEnable", "|woke", "OnDestroy", "|destroyed", "OnEnable", "|built",
        "OnDestroy", "|gone"}},
      {"PaddedHeir",
       &WakeSleepTest::Run<PaddedHeir>,
       {"OnEnable", "|added", "|slept", "OnEnable", "|woke", "OnDestroy", "|destroyed", "OnEnable", "|built",
        "OnDestroy", "|gone"}},
      {"SleepOnly",
       &WakeSleepTest::Run<SleepOnly>,
       {"|added", "OnDisable", "|slept", "|woke", "OnDisable", "|destroyed", "|built", "OnDisable", "|gone"}},
  };
  for (const Case& c : cases) EXPECT_EQ((this->*c.run)(std::string("Wake") + c.name), c.expected) << c.name;
  EXPECT_TRUE(errors.empty());
}

// Added to a sleeping object whose other component has nothing to call or run, a component
// wakes with the object: it starts and updates, is put to sleep and destroyed with all it has.
TEST_F(WakeSleepTest, AComponentAddedToASleepingObjectWakesWithIt) {
  struct Case {
    const char* name;
    Events (WakeSleepTest::*run)();
    Events expected;
  };
  const std::vector<Case> cases = {
      {"Ticker", &WakeSleepTest::RunAsleep<Ticker>, {"|added", "Start", "Update", "|woke", "|slept", "|destroyed"}},
      {"SleepOnly",
       &WakeSleepTest::RunAsleep<SleepOnly>,
       {"|added", "|woke", "OnDisable", "|slept", "OnDisable", "|destroyed"}},
      {"DestroyOnly", &WakeSleepTest::RunAsleep<DestroyOnly>, {"|added", "|woke", "|slept", "OnDestroy", "|destroyed"}},
  };
  for (const Case& c : cases) EXPECT_EQ((this->*c.run)(), c.expected) << c.name;

  // Its neighbour destroyed, it still sleeps and wakes with the object.
  GameObject* go = GameObject::Create("Host");
  Bare* bare = go->AddComponent<Bare>();
  go->AddComponent<Ticker>();
  Step();
  engine::Destroy(static_cast<engine::Object*>(bare));
  Step();
  Take();
  go->SetActive(false);
  Step();
  EXPECT_TRUE(Take().empty()) << "asleep, it is not updated";
  go->SetActive(true);
  Step();
  EXPECT_EQ(Take(), Events{"Update"});
  EXPECT_TRUE(errors.empty());
}

engine::Routine Count(int* n) {
  while (true) {
    ++*n;
    co_await engine::NextFrame{};
  }
}

TEST_F(WakeSleepTest, RoutinesStopWhenTheObjectSleepsThoughTheClassHasNoOnDisable) {
  GameObject* go = GameObject::Create("Host");
  Bare* bare = go->AddComponent<Bare>();
  int n = 0;
  bare->StartCoroutine(Count(&n));
  Step(2);
  EXPECT_EQ(n, 3);
  go->SetActive(false);
  go->SetActive(true);
  Step(2);
  EXPECT_EQ(n, 3) << "the routine stopped as its object slept";
  EXPECT_EQ(app->world().runningRoutineCount(), 0u);
}

// Wakes with its object and, on the first wake, moves the sibling before it (awake already) onto
// the shelf and destroys the second after it.
struct Shuffler : engine::Component {
  std::string label;
  GameObject* shelf = nullptr;

 protected:
  void OnEnable() override {
    Note(label);
    if (!shelf) return;
    engine::Transform* parent = transform()->parent();
    const int at = transform()->GetSiblingIndex();
    engine::Transform* moved = parent->GetChild(at - 1);
    engine::Transform* doomed = parent->GetChild(at + 2);
    moved->SetParent(shelf->transform());
    engine::Destroy(doomed->gameObject());
    shelf = nullptr;
  }
};

TEST_F(WakeSleepTest, AWideTreeWakesItsChildrenAsTheyStoodWhileHandlersMoveThem) {
  // Wider than any small copy of a child list, each child with children of its own, so the walks
  // of the levels below run while a level's walk is under way.
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetActive(false);
  GameObject* root = GameObject::Create("Root");
  root->SetActive(false);
  constexpr int kWide = 40;
  std::vector<Shuffler*> children;
  for (int i = 0; i < kWide; ++i) {
    GameObject* child = GameObject::Create("C" + std::to_string(i), root->transform());
    Shuffler* s = child->AddComponent<Shuffler>();
    s->label = "c" + std::to_string(i);
    children.push_back(s);
    for (int j = 0; j < 3; ++j)
      GameObject::Create("G", child->transform())->AddComponent<Shuffler>()->label = s->label + "." + std::to_string(j);
  }
  children[10]->shelf = shelf;  // shelves c9, destroys c12
  children[30]->shelf = shelf;  // shelves c29, destroys c32
  auto woken = [](std::initializer_list<int> which) {
    Events out;
    for (int i : which) {
      out.push_back("c" + std::to_string(i));
      for (int j = 0; j < 3; ++j) out.push_back("c" + std::to_string(i) + "." + std::to_string(j));
    }
    return out;
  };
  Take();
  root->SetActive(true);
  Events expected;
  for (int i = 0; i < kWide; ++i)
    if (i != 12 && i != 32) {
      const Events one = woken({i});
      expected.insert(expected.end(), one.begin(), one.end());
    }
  EXPECT_EQ(Take(), expected)
      << "every child but the destroyed wakes once, in order, the list shortened under the walk";
  EXPECT_EQ(root->transform()->childCount(), kWide - 2);
  shelf->SetActive(true);
  EXPECT_EQ(Take(), woken({9, 29})) << "the shelved wake again on the shelf";
  Step();
  EXPECT_EQ(root->transform()->childCount(), kWide - 4) << "the destroyed ones are gone";
  EXPECT_TRUE(Take().empty()) << "nothing woke has an OnDisable or OnDestroy";
  EXPECT_TRUE(errors.empty());
}

// Wakes and sleeps with its object and, the first time after its stand is given, moves the
// sibling after it onto the stand.
struct Mover : engine::Component {
  std::string label;
  GameObject* stand = nullptr;

 protected:
  void OnEnable() override {
    Note(label + " on");
    MoveNext();
  }
  void OnDisable() override {
    Note(label + " off");
    MoveNext();
  }

 private:
  void MoveNext() {
    if (!stand) return;
    engine::Transform* parent = transform()->parent();
    parent->GetChild(transform()->GetSiblingIndex() + 1)->SetParent(stand->transform());
    stand = nullptr;
  }
};

// A handler that moves a sibling the wake (or the sleep) has not reached yet to a place already
// awake (or asleep) leaves the sibling as its new place is: woken there, or put to sleep there.
TEST_F(WakeSleepTest, ASiblingMovedBeforeItsTurnTakesTheStateOfWhereItWent) {
  GameObject* awake = GameObject::Create("Awake");
  GameObject* asleep = GameObject::Create("Asleep");
  asleep->SetActive(false);
  GameObject* root = GameObject::Create("Root");
  root->SetActive(false);
  std::vector<Mover*> movers;
  for (const char* name : {"a", "b", "c"}) {
    movers.push_back(GameObject::Create(name, root->transform())->AddComponent<Mover>());
    movers.back()->label = name;
  }
  Take();
  movers[0]->stand = awake;
  root->SetActive(true);
  EXPECT_EQ(Take(), (Events{"a on", "b on", "c on"})) << "b, moved into an awake place before its turn, wakes there";
  EXPECT_EQ(movers[1]->transform()->parent(), awake->transform());

  movers[0]->stand = asleep;
  root->SetActive(false);
  EXPECT_EQ(Take(), (Events{"a off", "c off"})) << "c, moved into a sleeping place before its turn, sleeps there";
  EXPECT_EQ(movers[2]->transform()->parent(), asleep->transform());

  awake->SetActive(false);
  asleep->SetActive(true);
  EXPECT_EQ(Take(), (Events{"b off", "c on"})) << "each follows its new place";
  EXPECT_TRUE(errors.empty());
}

}  // namespace
