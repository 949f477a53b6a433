// The frame visits only the components that have something to do in a phase, yet in the order
// and with the timing of a walk over every component: switched on, off or destroyed during a
// phase, a component is called or skipped as that walk would call or skip it. And component
// lookups answer through interfaces at their true place inside the object.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/world.h"

using namespace coretest;
using engine::GameObject;

namespace {

TEST_F(CoreTest, ComponentsSwitchedDuringAPhaseAreCalledAsAWalkInOrderWould) {
  GameObject* ga = GameObject::Create("A");
  GameObject* gb = GameObject::Create("B");
  GameObject* gc = GameObject::Create("C");
  Rec* a = ga->AddComponent<Rec>("a");
  Rec* b = gb->AddComponent<Rec>("b");
  Rec* c = gc->AddComponent<Rec>("c");
  Step();
  Take();

  // Switched off, then on again later in the order than the one switching it: called this frame.
  gb->SetActive(false);
  Step();
  Take();
  a->onUpdate = [gb](Rec*) { gb->SetActive(true); };
  Step();
  EXPECT_EQ(Take(),
            (Events{"a:Update", "b:OnEnable", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));

  // Earlier in the order than the one switching it on: from the next frame.
  a->onUpdate = nullptr;
  a->SetEnabled(false);
  Take();
  c->onUpdate = [a](Rec*) { a->SetEnabled(true); };
  Step();
  EXPECT_EQ(Take(), (Events{"b:Update", "c:Update", "a:OnEnable", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));
  c->onUpdate = nullptr;

  // Off and on again inside one phase: it keeps its place.
  a->onUpdate = [b](Rec*) {
    b->SetEnabled(false);
    b->SetEnabled(true);
  };
  Step();
  EXPECT_EQ(Take(), (Events{"a:Update", "b:OnDisable", "b:OnEnable", "b:Update", "c:Update", "a:LateUpdate",
                            "b:LateUpdate", "c:LateUpdate"}));

  // Destroyed by one before it: skipped, and gone at the end of the frame.
  a->onUpdate = [b](Rec*) { engine::Destroy(b->gameObject()); };
  Step();
  EXPECT_EQ(Take(), (Events{"a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
  a->onUpdate = nullptr;
  Step();
  EXPECT_EQ(Take(), (Events{"a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"}));
}

TEST_F(CoreTest, ALongWalkKeepsItsPlaceWhenComponentsComeInUnderIt) {
  // Enough components for the walk to look ahead of the one it calls, and components switched on
  // both far from the end and among the last few, before and after the one switching them.
  std::vector<Rec*> recs;
  for (int i = 0; i < 30; ++i)
    recs.push_back(GameObject::Create("G" + std::to_string(i))->AddComponent<Rec>("r" + std::to_string(i)));
  Step();
  for (int i : {1, 3, 20, 28}) recs[static_cast<size_t>(i)]->SetEnabled(false);
  Step();
  Take();
  recs[10]->onUpdate = [&recs](Rec*) {
    recs[3]->SetEnabled(true);
    recs[20]->SetEnabled(true);
  };
  recs[26]->onUpdate = [&recs](Rec*) {
    recs[28]->SetEnabled(true);
    recs[1]->SetEnabled(true);
  };
  auto updates = [this] {
    Events out;
    for (const std::string& e : Take())
      if (e.ends_with(":Update")) out.push_back(e.substr(0, e.find(':')));
    return out;
  };
  Step();
  Events expected;
  for (int i = 0; i < 30; ++i)
    if (i != 1 && i != 3) expected.push_back("r" + std::to_string(i));
  EXPECT_EQ(updates(), expected) << "later ones come in this frame, earlier ones the next, each once";
  recs[10]->onUpdate = nullptr;
  recs[26]->onUpdate = nullptr;
  Step();
  expected.clear();
  for (int i = 0; i < 30; ++i) expected.push_back("r" + std::to_string(i));
  EXPECT_EQ(updates(), expected);

  // One that switches itself off as it switches on one after it: the walk goes on from the place
  // it left, calling the rest once each.
  recs[27]->SetEnabled(false);
  Step();
  Take();
  recs[5]->onUpdate = [&recs](Rec* self) {
    self->SetEnabled(false);
    recs[27]->SetEnabled(true);
  };
  Step();
  EXPECT_EQ(updates(), expected);
  Step();
  expected.erase(expected.begin() + 5);
  EXPECT_EQ(updates(), expected) << "switched off, it is passed by from the next frame";
}

// A component whose Update has nothing to do can leave the Update walk until it is let go; it
// then comes back in its place, with the timing of a component switched on at that moment.
TEST_F(CoreTest, AHeldComponentMissesOnlyItsUpdatesAndComesBackInItsPlace) {
  using engine::World;
  GameObject* gb = GameObject::Create("B");
  Rec* a = GameObject::Create("A")->AddComponent<Rec>("a");
  Rec* b = gb->AddComponent<Rec>("b");
  Rec* c = GameObject::Create("C")->AddComponent<Rec>("c");
  Step();
  Take();
  auto updates = [this] {
    Events out;
    for (const std::string& e : Take())
      if (e.ends_with(":Update")) out.push_back(e.substr(0, e.find(':')));
    return out;
  };

  World::HoldUpdates(b, true);
  Step();
  EXPECT_EQ(Take(), (Events{"a:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));

  // Switched off and on, its object put to sleep and woken: still held.
  b->SetEnabled(false);
  b->SetEnabled(true);
  gb->SetActive(false);
  gb->SetActive(true);
  Take();
  Step();
  EXPECT_EQ(updates(), (Events{"a", "c"}));

  auto hold = [b] { World::HoldUpdates(b, true); };
  auto release = [b] { World::HoldUpdates(b, false); };
  auto releaseAndHold = [b] {
    World::HoldUpdates(b, false);
    World::HoldUpdates(b, true);
  };
  struct Case {
    const char* what;
    bool heldBefore;
    Rec* actor;  // runs act in its Update
    std::function<void()> act;
    Events calls;
  } const cases[] = {
      {"let go by one before it: called this frame", true, a, release, {"a", "b", "c"}},
      {"let go by one after it: back the next frame", true, c, release, {"a", "c"}},
      {"held by one before it: passed by this frame", false, a, hold, {"a", "c"}},
      {"holding itself: called this once", false, b, hold, {"a", "b", "c"}},
      {"let go and held again before its place: passed by", true, a, releaseAndHold, {"a", "c"}},
  };
  for (const Case& k : cases) {
    World::HoldUpdates(b, k.heldBefore);
    k.actor->onUpdate = [&k](Rec*) { k.act(); };
    Take();
    Step();
    EXPECT_EQ(updates(), k.calls) << k.what;
    a->onUpdate = b->onUpdate = c->onUpdate = nullptr;
    World::HoldUpdates(b, false);
    Step();
    EXPECT_EQ(updates(), (Events{"a", "b", "c"})) << k.what << ", then let go";
  }

  // Destroyed while held: it goes as any other does, and the walk goes on without it.
  World::HoldUpdates(b, true);
  engine::Destroy(gb);
  Step();
  EXPECT_EQ(Take(), (Events{"a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
  Step();
  EXPECT_EQ(updates(), (Events{"a", "c"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(CoreTest, StartWaitsForAComponentToBeSwitchedOnAndInheritedMethodsAreCalled) {
  // Start and LateUpdate come from the base, Update from the class itself.
  struct Base : engine::Component {
    void Start() override { Note("base:Start"); }
    void LateUpdate() override { Note("base:LateUpdate"); }
  };
  struct OnlyUpdate : Base {
   protected:
    void Update() override { Note("only:Update"); }
  };
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject::Create("C", parent->transform())->AddComponent<OnlyUpdate>();
  Step(3);
  EXPECT_TRUE(Take().empty()) << "nothing starts on an inactive object";
  parent->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Events{"base:Start", "only:Update", "base:LateUpdate"}));
  parent->SetActive(false);
  Step();
  parent->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Events{"only:Update", "base:LateUpdate"})) << "Start runs once";
}

// A component whose engine base is not its first base, with Update and LateUpdate from a base
// class: the walks call places of one class together, and each call must reach that class's
// method on its own object.
struct Tag {
  virtual ~Tag() = default;
  int pad[3] = {};
};
struct Counted : engine::Component {
  explicit Counted(std::string l) : label(std::move(l)) {}
  std::string label;
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    Note(label + ":Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note(label + ":LateUpdate"); }
};
struct Far : Tag, Counted {
  explicit Far(std::string l) : Counted(std::move(l)) {}
};

TEST_F(CoreTest, ALongRunOfOneClassIsCalledInOrderEachOnItsOwnObject) {
  // Enough of one class in a row for the walks to call the run through the class's own walk,
  // then one of another class, then a few more.
  std::vector<Far*> fars;
  constexpr int kFars = 70;
  for (int i = 0; i < kFars; ++i) {
    const std::string name = "f" + std::to_string(i);
    fars.push_back(GameObject::Create(name)->AddComponent<Far>(name));
    if (i == 65) GameObject::Create("R")->AddComponent<Rec>("r");
  }
  Step();
  fars[2]->SetEnabled(false);
  fars[20]->SetEnabled(false);
  Step();
  Take();

  fars[1]->onUpdate = [] { throw std::runtime_error("boom"); };
  fars[3]->onUpdate = [&fars] { engine::Destroy(fars[4]->gameObject()); };
  fars[5]->onUpdate = [&fars] { fars[6]->SetEnabled(false); };
  fars[8]->onUpdate = [&fars] { fars[20]->SetEnabled(true); };  // later: called this frame
  fars[60]->onUpdate = [&fars] { fars[2]->SetEnabled(true); };  // earlier: from LateUpdate on
  Step();
  Events expected;
  for (const char* phase : {":Update", ":LateUpdate"})
    for (int i = 0; i < kFars; ++i) {
      if (i == 4 || i == 6 || (i == 2 && std::string(phase) == ":Update")) continue;
      expected.push_back("f" + std::to_string(i) + phase);
      if (i == 65) expected.push_back(std::string("r") + phase);
    }
  EXPECT_EQ(Take(), expected);
  EXPECT_TRUE(ErrorContains("Update of a component on 'f1' threw", "boom"));
}

struct IFirst {
  virtual ~IFirst() = default;
  virtual std::string First() const = 0;
};
struct ISecond {
  virtual ~ISecond() = default;
  virtual std::string Second() const = 0;
};
struct Both : engine::Component, IFirst, ISecond {
  explicit Both(std::string n) : name(std::move(n)) {}
  std::string name;
  std::string First() const override { return name + ".first"; }
  std::string Second() const override { return name + ".second"; }
};
struct SecondOnly : engine::Component, ISecond {
  std::string Second() const override { return "only.second"; }
};

TEST_F(CoreTest, LookupsByInterfaceFindTheInterfaceInsideEachClass) {
  GameObject* go = GameObject::Create("G");
  go->AddComponent<SecondOnly>();
  go->AddComponent<Both>("x");
  GameObject* other = GameObject::Create("H");
  other->AddComponent<Both>("y");
  // Asked twice each (the second answer is the kept one), on objects of the same classes.
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(go->GetComponent<IFirst>(), nullptr);
    EXPECT_EQ(go->GetComponent<IFirst>()->First(), "x.first");
    EXPECT_EQ(go->GetComponent<ISecond>()->Second(), "only.second");
    auto seconds = go->GetComponents<ISecond>();
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_EQ(seconds[1]->Second(), "x.second");
    EXPECT_EQ(other->GetComponent<ISecond>()->Second(), "y.second");
    EXPECT_EQ(other->GetComponent<SecondOnly>(), nullptr);
    EXPECT_EQ(static_cast<Both*>(other->GetComponent<IFirst>())->name, "y");
  }
}

}  // namespace
