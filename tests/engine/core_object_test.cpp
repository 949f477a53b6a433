#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core_fixture.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace coretest;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

class Other : public engine::Component {};

TEST_F(CoreTest, LifecycleOrderAcrossFrames) {
  GameObject* go = GameObject::Create("A");
  Rec* a = go->AddComponent<Rec>("a");
  // Awake and OnEnable run inside AddComponent, so the component is usable at once.
  EXPECT_EQ(Take(), (Events{"a:Awake", "a:OnEnable"}));

  a->onUpdate = [](Rec* self) {
    if (self->updates == 1) self->gameObject()->AddComponent<Rec>("b");
  };
  Step();
  // b was added during frame 1: it wakes at once but starts and updates only in frame 2.
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Events{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Events{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(CoreTest, ActivationAndEnablingDriveOnEnableAndOnDisable) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  parent->SetActive(false);
  parent->AddComponent<Rec>("p");
  Rec* c = child->AddComponent<Rec>("c");
  Step();
  EXPECT_TRUE(Take().empty()) << "nothing wakes on an inactive object";
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Events{"p:Start", "c:Start", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"}));

  c->SetEnabled(false);
  EXPECT_EQ(Take(), (Events{"c:OnDisable"}));
  Step();
  EXPECT_EQ(Take(), (Events{"p:Update", "p:LateUpdate"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Events{"p:OnDisable"})) << "a disabled component gets no second OnDisable";
  c->SetEnabled(true);
  EXPECT_TRUE(Take().empty()) << "enabling under an inactive parent waits for activation";
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"p:OnEnable", "c:OnEnable"}));

  // Moving under an inactive parent disables too.
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetActive(false);
  child->transform()->SetParent(shelf->transform());
  EXPECT_EQ(Take(), (Events{"c:OnDisable"}));
  GameObject* grandchild = GameObject::Create("G", child->transform());
  EXPECT_FALSE(grandchild->activeInHierarchy());
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(Take(), (Events{"c:OnEnable"}));
  EXPECT_TRUE(grandchild->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("C/G"), grandchild);
}

TEST_F(CoreTest, DestroyMarksAtOnceAndReleasesAtEndOfFrame) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  Rec* p = parent->AddComponent<Rec>("p");
  Rec* c = child->AddComponent<Rec>("c");
  Ref<GameObject> parentRef = parent;
  Ref<Rec> childRec = c;
  Step();
  Take();

  engine::Destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRec) << "children go with their parent";
  EXPECT_TRUE(p->destroying());  // memory still there within the frame
  EXPECT_EQ(GameObject::Find("P"), nullptr);
  EXPECT_TRUE(Take().empty()) << "callbacks come at the end of the frame";
  Step();
  EXPECT_EQ(Take(), (Events{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
  EXPECT_EQ(app->world().liveObjectCount(), 0u);

  // A component alone; in its OnDestroy its handle reads false but still compares equal to it.
  GameObject* host = GameObject::Create("Host");
  Rec* r = host->AddComponent<Rec>("r");
  Ref<Rec> live = r;
  bool sameInOnDestroy = false, falseInOnDestroy = false;
  r->onDestroy = [&](Rec* self) {
    sameInOnDestroy = live == Ref<Rec>(self);
    falseInOnDestroy = !live;
  };
  Take();
  engine::Destroy(r);
  EXPECT_EQ(host->GetComponent<Rec>(), nullptr);
  Step();
  EXPECT_EQ(Take(), (Events{"r:OnDisable", "r:OnDestroy"}));
  EXPECT_TRUE(sameInOnDestroy && falseInOnDestroy);
  EXPECT_TRUE(host->components().empty());

  // DestroyImmediate frees now; OnDestroy only for what woke.
  GameObject* sleeping = GameObject::Create("Sleeping");
  sleeping->SetActive(false);
  sleeping->AddComponent<Rec>("s");
  GameObject* awake = GameObject::Create("Awake");
  awake->AddComponent<Rec>("w");
  Take();
  Ref<GameObject> s = sleeping;
  engine::DestroyImmediate(sleeping);
  engine::DestroyImmediate(awake);
  EXPECT_FALSE(s);
  EXPECT_EQ(Take(), (Events{"w:OnDisable", "w:OnDestroy"}));
}

TEST_F(CoreTest, ObjectDestroyedInsideItsOwnUpdateAndItsHandleAfterSlotReuse) {
  GameObject* go = GameObject::Create("Doomed");
  Rec* r = go->AddComponent<Rec>("d");
  Ref<GameObject> handle = go;
  Ref<Rec> recHandle = r;
  const uint32_t oldSlot = go->slot();
  bool sawFalseInside = false;
  r->onUpdate = [&](Rec* self) {
    engine::Destroy(self->gameObject());
    engine::Destroy(self->gameObject());  // twice is harmless
    sawFalseInside = !handle && !recHandle;
    self->label = "d";  // the component's memory is still valid for the rest of the call
  };
  GameObject* other = GameObject::Create("Other");
  Rec* o = other->AddComponent<Rec>("o");
  o->onUpdate = [&](Rec*) { EXPECT_FALSE(handle); };
  Take();
  Step();
  EXPECT_TRUE(sawFalseInside);
  Events ev = Take();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "d:OnDestroy"), 1);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "d:LateUpdate"), 0) << "a destroyed object leaves the frame at once";
  EXPECT_FALSE(handle);

  // The slot is reused by a later object; the old handle stays false, the new one reads true.
  GameObject* reused = nullptr;
  for (int i = 0; i < 8 && !reused; ++i) {
    GameObject* n = GameObject::Create("New");
    if (n->slot() == oldSlot) reused = n;
  }
  ASSERT_NE(reused, nullptr);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(handle == Ref<GameObject>(reused));
  EXPECT_EQ(Ref<GameObject>(reused).get(), reused);
}

TEST_F(CoreTest, DestroyWithDelayFollowsScaledTime) {
  struct Case {
    float scale;
    int framesAlive;  // at dt 0.1; -1: still alive after 20 frames
  };
  for (Case k : {Case{1.0f, 2}, Case{0.5f, 4}, Case{0.0f, -1}}) {
    engine::Time::SetTimeScale(k.scale);
    Ref<GameObject> go = GameObject::Create("Later");
    engine::Destroy(go.get(), 0.25f);
    int frames = 0;
    while (go && frames < 20) {
      Step();
      if (go) ++frames;
    }
    EXPECT_EQ(go ? -1 : frames, k.framesAlive) << "time scale " << k.scale;
    if (go) engine::DestroyImmediate(go.get());
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(CoreTest, DelayedDestroysEachGoWhenTheirOwnDelayIsUp) {
  // Asked out of the order they fall due, some after the others have waited: each goes on the
  // frame its own delay is up (at dt 0.1), whatever was asked before or after it.
  struct Case {
    const char* name;
    int askedAfter;  // frames stepped before it is asked
    float delay;
    int goneAfter;  // the frame after which it is gone
  };
  const std::vector<Case> cases = {
      {"late", 0, 0.55f, 6},
      {"early", 0, 0.15f, 2},
      {"middle", 0, 0.35f, 4},
      {"asked later, due with the early one", 1, 0.05f, 2},
      {"asked later, due last", 1, 0.75f, 9},
      {"asked once the early ones went", 3, 0.15f, 5},
  };
  std::vector<Ref<GameObject>> objects(cases.size());
  std::vector<int> goneAfter(cases.size(), -1);
  for (int frame = 0; frame < 12; ++frame) {
    for (size_t i = 0; i < cases.size(); ++i)
      if (cases[i].askedAfter == frame) {
        objects[i] = GameObject::Create(cases[i].name);
        engine::Destroy(objects[i].get(), cases[i].delay);
      }
    Step();
    for (size_t i = 0; i < cases.size(); ++i)
      if (goneAfter[i] < 0 && cases[i].askedAfter <= frame && !objects[i]) goneAfter[i] = frame + 1;
  }
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(goneAfter[i], cases[i].goneAfter) << cases[i].name;
}

TEST_F(CoreTest, ADelayedDestroyAskedByAnOnDestroyGoesWhenItsDelayIsUp) {
  // The OnDestroy of an object going at the end of a frame asks for another's destroy 0.25 s
  // later (at dt 0.1): whether the first went on its own delay or at once, the second goes on
  // the frame its delay is up, though it was asked after the frame had looked at its delays.
  struct Case {
    const char* label;
    float firstDelay;
    int secondGoneAfter;  // frames stepped until the second is gone
  };
  for (const Case& k : {Case{"the first went on a delay", 0.15f, 5}, Case{"the first went at once", 0.0f, 4}}) {
    Ref<GameObject> second = GameObject::Create("Second");
    GameObject* first = GameObject::Create("First");
    first->AddComponent<Rec>("first")->onDestroy = [second](Rec*) { engine::Destroy(second.get(), 0.25f); };
    engine::Destroy(first, k.firstDelay);
    int frames = 0;
    while (second && frames < 20) {
      Step();
      ++frames;
    }
    EXPECT_EQ(frames, k.secondGoneAfter) << k.label;
  }
}

TEST_F(CoreTest, ExceptionsFromGameCodeAreReportedWithTheObjectName) {
  GameObject* bad = GameObject::Create("Thrower");
  Rec* r = bad->AddComponent<Rec>("t");
  r->onUpdate = [](Rec*) { throw std::runtime_error("boom"); };
  r->onDestroy = [](Rec*) { throw std::runtime_error("late boom"); };
  GameObject* good = GameObject::Create("Good");
  Rec* g = good->AddComponent<Rec>("g");
  Step(2);
  EXPECT_EQ(r->updates, 2);
  EXPECT_EQ(g->updates, 2) << "the frame carries on after a throwing handler";
  EXPECT_TRUE(ErrorContains("Update", "Thrower"));
  EXPECT_TRUE(ErrorContains("boom"));
  engine::Destroy(bad);
  Step();
  EXPECT_TRUE(ErrorContains("OnDestroy", "late boom"));
}

TEST_F(CoreTest, HierarchyQueries) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", mid->transform());
  leaf->tag = "Player";
  leaf->AddComponent<Other>();
  Rec* top = root->AddComponent<Rec>("top");

  struct FindCase {
    const char* query;
    GameObject* want;
  };
  for (FindCase f :
       {FindCase{"Leaf", leaf}, FindCase{"Root/Mid/Leaf", leaf}, FindCase{"Mid/Leaf", leaf}, FindCase{"/Root/Mid", mid},
        FindCase{"/Mid/Leaf", nullptr}, FindCase{"Nope", nullptr}, FindCase{"Root/Leaf", nullptr}})
    EXPECT_EQ(GameObject::Find(f.query), f.want) << f.query;
  EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
  EXPECT_EQ(root->transform()->Find(""), root->transform());
  EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
  EXPECT_NE(root->GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(leaf->GetComponentInParent<Rec>(), top);
  EXPECT_EQ(GameObject::FindObjectOfType<Other>(), leaf->GetComponent<Other>());
  EXPECT_TRUE(leaf->transform()->IsChildOf(root->transform()));

  mid->SetActive(false);
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Other>(true), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Other>(), nullptr);
  EXPECT_NE(GameObject::FindObjectOfType<Other>(true), nullptr);
  EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform()) << "transform paths include inactive";

  // Sibling order.
  GameObject* second = GameObject::Create("Second", root->transform());
  EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), second->transform());
  EXPECT_EQ(mid->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(root->transform()->GetChild(5), nullptr);
  EXPECT_TRUE(ErrorContains("GetChild"));

  // A parent cannot move under its own child.
  root->transform()->SetParent(leaf->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_TRUE(ErrorContains("SetParent"));
}

// Lookups pass by components whose class is known not to match without reading them: the
// answers stay those of a cast of every component, as components come, go and shift places, and
// past the first few components of an object.
template <int N>
class Numbered : public engine::Component {};
class Shape : public engine::Component {};
class Square : public Shape {};
class Circle final : public Shape {};

TEST_F(CoreTest, SiblingIndexFollowsEveryChangeOfOrder) {
  // Every place is read before each change, so a place remembered from before it shows.
  GameObject* p = GameObject::Create("P");
  GameObject* q = GameObject::Create("Q");
  std::vector<GameObject*> c;
  for (const char* name : {"c0", "c1", "c2", "c3", "c4"}) c.push_back(GameObject::Create(name, p->transform()));
  GameObject* r = GameObject::Create("R");
  engine::Scene* scene = p->scene();
  const auto placesRight = [&](const char* after) {
    for (GameObject* parent : {p, q}) {
      const auto& kids = parent->transform()->children();
      for (size_t i = 0; i < kids.size(); ++i)
        EXPECT_EQ(kids[i]->GetSiblingIndex(), static_cast<int>(i)) << kids[i]->gameObject()->name << " after " << after;
    }
    const std::vector<GameObject*> roots = scene->GetRootGameObjects();
    for (size_t i = 0; i < roots.size(); ++i)
      EXPECT_EQ(roots[i]->transform()->GetSiblingIndex(), static_cast<int>(i)) << roots[i]->name << " after " << after;
  };
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"a middle child to the front", [&] { c[2]->transform()->SetSiblingIndex(0); }},
      {"the first child to the end", [&] { c[2]->transform()->SetAsLastSibling(); }},
      {"the last child to the front", [&] { c[2]->transform()->SetAsFirstSibling(); }},
      {"a child to another parent", [&] { c[1]->transform()->SetParent(q->transform()); }},
      {"back under its first parent", [&] { c[1]->transform()->SetParent(p->transform()); }},
      {"a child made", [&] { c.push_back(GameObject::Create("c5", p->transform())); }},
      {"the first child destroyed at once", [&] { engine::DestroyImmediate(c[2]); }},
      {"a child destroyed at the end of the frame",
       [&] {
         engine::Destroy(c[3]);
         Step();
       }},
      {"a child out to the roots", [&] { c[0]->transform()->SetParent(nullptr); }},
      {"a root moved to the front", [&] { r->transform()->SetSiblingIndex(0); }},
      {"the first root destroyed at once", [&] { engine::DestroyImmediate(r); }},
      {"a root made", [&] { GameObject::Create("S"); }},
      {"a root under a parent", [&] { q->transform()->SetParent(p->transform()); }},
  };
  placesRight("being made");
  for (const auto& change : changes) {
    change.apply();
    placesRight(change.change);
  }
  EXPECT_EQ(p->transform()->childCount(), 4);
}

TEST_F(CoreTest, ComponentLookupsFollowComponentsComingAndGoing) {
  GameObject* go = GameObject::Create("Many");
  go->AddComponent<Numbered<1>>();
  go->AddComponent<Numbered<2>>();
  auto* n3 = go->AddComponent<Numbered<3>>();
  go->AddComponent<Numbered<4>>();
  go->AddComponent<Numbered<5>>();
  go->AddComponent<Numbered<6>>();
  auto* square = go->AddComponent<Square>();  // past the kept class ids
  auto* n8 = go->AddComponent<Numbered<8>>();
  // Ask each class everything once, so that every "no" is known.
  EXPECT_EQ(go->GetComponent<Shape>(), square);
  EXPECT_EQ(go->GetComponent<Circle>(), nullptr);
  EXPECT_EQ(go->GetComponent<Numbered<3>>(), n3);
  EXPECT_EQ(go->GetComponent<Numbered<8>>(), n8);

  auto* circle = go->AddComponent<Circle>();
  EXPECT_EQ(go->GetComponent<Circle>(), circle);
  EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{square, circle}));
  // Removing one shifts the others a place: the lookups follow.
  engine::DestroyImmediate(n3);
  EXPECT_EQ(go->GetComponent<Numbered<3>>(), nullptr);
  EXPECT_EQ(go->GetComponent<Numbered<8>>(), n8);
  EXPECT_EQ(go->GetComponent<Shape>(), square);
  engine::DestroyImmediate(go->GetComponent<Numbered<1>>());
  engine::DestroyImmediate(go->GetComponent<Numbered<2>>());
  EXPECT_EQ(go->GetComponent<Shape>(), square) << "now among the kept ids";
  EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{square, circle}));
  // One being destroyed is passed by at once, before its memory goes.
  engine::Destroy(square);
  EXPECT_EQ(go->GetComponent<Shape>(), circle);
  Step();
  EXPECT_EQ(go->GetComponent<Square>(), nullptr);
  EXPECT_EQ(go->GetComponentInParent<Circle>(), circle);
}

TEST_F(CoreTest, TransformSpacesAndSetParent) {
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetLocalPosition({10, 0, 0});
  root->transform()->SetLocalScale({2, 2, 2});
  root->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
  GameObject* item = GameObject::Create("Item");
  item->transform()->SetLocalPosition({10, 4, 0});

  item->transform()->SetParent(root->transform(), true);
  Vector3 p = item->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  Vector3 lp = item->transform()->localPosition();  // (0,4) in the root's rotated, doubled frame
  EXPECT_NEAR(lp.x, 2, 1e-4);
  EXPECT_NEAR(lp.y, 0, 1e-4);
  EXPECT_NEAR(item->transform()->lossyScale().x, 1, 1e-5);
  EXPECT_NEAR(std::fabs(item->transform()->rotation().w), 1, 1e-5);

  item->transform()->SetParent(nullptr, false);  // keeps the local values
  EXPECT_NEAR(item->transform()->position().x, 2, 1e-4);
  item->transform()->SetParent(root->transform(), false);
  Vector3 w = item->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 4, 1e-4);
  Vector3 back = root->transform()->InverseTransformPoint(w);
  EXPECT_NEAR(back.x, 2, 1e-4);

  Vector3 e = engine::Quaternion::Euler(30, 60, 45).eulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-2);
  EXPECT_NEAR(e.y, 60, 1e-2);
  EXPECT_NEAR(e.z, 45, 1e-2);
  EXPECT_EQ(engine::Mathf::Round(2.5f), 2.0f);
  EXPECT_EQ(engine::Mathf::RoundToInt(3.5f), 4);
}

TEST_F(CoreTest, ATransformSetterSkipsOnlyTheValueItAlreadyHolds) {
  // A zero that changes sign is a change (an angle read back from it can flip from 180 to -180),
  // and a NaN is never the same value, so no real change is taken for none.
  const float nan = std::nanf("");
  struct Row {
    Vector3 held, set;
    bool same;
    const char* what;
  };
  const Row rows[] = {
      {{1, 2, 3}, {1, 2, 3}, true, "the same numbers"},
      {{1, 2, 3}, {1, 2, 3.5f}, false, "another number"},
      {{0, 0, 0}, {0, -0.0f, 0}, false, "a zero of the other sign"},
      {{nan, 0, 0}, {nan, 0, 0}, false, "a NaN, even one of the same bits"},
  };
  for (const Row& r : rows) EXPECT_EQ(engine::Identical(r.set, r.held), r.same) << r.what;
  using engine::Quaternion;
  EXPECT_TRUE(engine::Identical(Quaternion::Euler(0, 0, 30), Quaternion::Euler(0, 0, 30)));
  EXPECT_FALSE(engine::Identical(Quaternion(0, 0, 0, 1), Quaternion(0, 0, -0.0f, 1)));
  EXPECT_FALSE(engine::Identical(Quaternion(0, 0, 0, nan), Quaternion(0, 0, 0, nan)));

  // Each setter stores a zero of the other sign over the zero it holds.
  engine::Transform* t = GameObject::Create("Item")->transform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalPosition({0, -0.0f, 0});
  EXPECT_TRUE(std::signbit(t->localPosition().y));
  t->SetLocalRotation({0, 0, 0, -1});
  t->SetLocalRotation({0, 0, -0.0f, -1});
  EXPECT_TRUE(std::signbit(t->localRotation().z));
  t->SetLocalScale({1, 0, 1});
  t->SetLocalScale({1, -0.0f, 1});
  EXPECT_TRUE(std::signbit(t->localScale().y));
}

TEST_F(CoreTest, TemplatesInstantiateClones) {
  engine::Templates::Register("Card", [] {
    GameObject* root = GameObject::Create("Card");
    GameObject* art = GameObject::Create("Art", root->transform());
    art->AddComponent<Rec>("art");
    return root;
  });
  GameObject* hand = GameObject::Create("Hand");
  GameObject* card = engine::Instantiate("Card", hand->transform());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->name, "Card(Clone)");
  EXPECT_EQ(card->transform()->parent(), hand->transform());
  EXPECT_EQ(GameObject::Find("Hand/Card(Clone)/Art"), card->transform()->Find("Art")->gameObject());
  EXPECT_EQ(Take(), (Events{"art:Awake", "art:OnEnable"}));

  // Under an inactive parent the clone wakes only when the parent activates.
  hand->SetActive(false);
  EXPECT_EQ(Take(), (Events{"art:OnDisable"}));
  GameObject* hidden = engine::Instantiate("Card", hand->transform());
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(Take().empty());
  hand->SetActive(true);
  EXPECT_EQ(Take(), (Events{"art:OnEnable", "art:Awake", "art:OnEnable"}));

  EXPECT_EQ(engine::Instantiate("NoSuchTemplate"), nullptr);
  EXPECT_TRUE(ErrorContains("NoSuchTemplate"));
  engine::Templates::Register("Broken", []() -> GameObject* { throw std::runtime_error("bad layout"); });
  EXPECT_EQ(engine::Instantiate("Broken"), nullptr);
  EXPECT_TRUE(ErrorContains("Broken", "bad layout"));
}

// Reads what its builder set, as authored content does.
class Configured : public engine::Component {
 public:
  int power = 0;
  bool Awakened() const { return awakePower >= 0; }
  int awakePower = -1;
  std::string awakeName;

 protected:
  void Awake() override {
    awakePower = power;
    awakeName = gameObject()->name;
    Note("configured:Awake");
  }
  void OnEnable() override { Note("configured:OnEnable"); }
};

TEST_F(CoreTest, BuildersSetFieldsBeforeAwake) {
  engine::Templates::Register("Spell", [] {
    GameObject* root = GameObject::Create("Spell");
    auto* c = root->AddComponent<Configured>();
    EXPECT_FALSE(c->Awakened()) << "inside a builder Awake waits for the builder to return";
    c->power = 7;
    GameObject* off = GameObject::Create("Off", root->transform());
    off->AddComponent<Configured>()->power = 1;
    off->SetActive(false);
    auto* quiet = GameObject::Create("Quiet", root->transform())->AddComponent<Configured>();
    quiet->SetEnabled(false);
    return root;
  });
  GameObject* spell = engine::Instantiate("Spell");
  ASSERT_NE(spell, nullptr);
  auto* c = spell->GetComponent<Configured>();
  EXPECT_EQ(c->awakePower, 7);
  EXPECT_EQ(c->awakeName, "Spell(Clone)");
  EXPECT_EQ(Take(), (Events{"configured:Awake", "configured:OnEnable", "configured:Awake"}))
      << "the inactive child sleeps; the disabled one wakes without OnEnable";
  GameObject* off = spell->transform()->Find("Off")->gameObject();
  off->SetActive(true);
  EXPECT_EQ(off->GetComponent<Configured>()->awakePower, 1);

  // Outside builders a component is awake right after AddComponent.
  auto* direct = GameObject::Create("Direct")->AddComponent<Configured>();
  EXPECT_TRUE(direct->Awakened());

  // Scenes likewise, and sceneLoaded comes after the scene has woken.
  engine::SceneManager::Register(
      "Arena", [](engine::Scene&) { GameObject::Create("Board")->AddComponent<Configured>()->power = 3; });
  int seenPower = -1;
  engine::SceneManager::AddSceneLoaded([&](engine::Scene&, engine::LoadSceneMode) {
    seenPower = GameObject::Find("Board")->GetComponent<Configured>()->awakePower;
  });
  engine::SceneManager::LoadScene("Arena");
  EXPECT_EQ(seenPower, 3);
}

TEST_F(CoreTest, OnlyOneApplicationAtATime) {
  engine::ApplicationOptions o;
  o.dataPath = dir.string();
  EXPECT_THROW(engine::Application second(o), std::logic_error);
  EXPECT_EQ(engine::Application::Instance(), app.get());
}

}  // namespace

namespace {

// A child of a destroyed object goes with it even when it is moved out from under it before the
// end of the frame: its callbacks come in that frame and its memory goes.
TEST_F(CoreTest, ChildMovedOutOfADestroyedParentStillGoesAtTheEndOfTheFrame) {
  struct Case {
    const char* how;
    bool toRoot;
  };
  for (Case k : {Case{"to the root", true}, Case{"under a live object", false}}) {
    GameObject* shelf = GameObject::Create("Shelf");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->AddComponent<Rec>("c");
    Step();
    Take();
    const size_t before = app->world().liveObjectCount();
    engine::Destroy(parent);
    child->transform()->SetParent(k.toRoot ? nullptr : shelf->transform());
    Step();
    EXPECT_EQ(Take(), (Events{"c:OnDisable", "c:OnDestroy"})) << k.how;
    EXPECT_EQ(app->world().liveObjectCount(), before - 3) << k.how << ": parent, child and its component freed";
    EXPECT_EQ(shelf->transform()->childCount(), 0) << k.how;
    engine::DestroyImmediate(shelf);
  }
}

// A deep tree goes with one OnDisable and one OnDestroy per component; an object moved into it
// while its callbacks run (here, under a grandchild, from the root's OnDestroy) still gets its
// own before it goes, while the rest of the tree, already called, is freed without more calls.
TEST_F(CoreTest, ObjectMovedIntoADyingTreeDuringItsCallbacksGetsItsOwn) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", mid->transform());
  GameObject* side = GameObject::Create("Side", root->transform());
  Rec* r = root->AddComponent<Rec>("r");
  mid->AddComponent<Rec>("m");
  leaf->AddComponent<Rec>("l");
  side->AddComponent<Rec>("s");
  GameObject* stray = GameObject::Create("Stray");
  stray->AddComponent<Rec>("x");
  r->onDestroy = [stray, leaf](Rec*) { stray->transform()->SetParent(leaf->transform()); };
  Step();
  Take();
  const size_t before = app->world().liveObjectCount();
  engine::Destroy(root);
  Step();
  EXPECT_EQ(Take(), (Events{"x:Update", "x:LateUpdate", "r:OnDisable", "m:OnDisable", "l:OnDisable", "s:OnDisable",
                            "r:OnDestroy", "m:OnDestroy", "l:OnDestroy", "s:OnDestroy", "x:OnDisable", "x:OnDestroy"}));
  EXPECT_EQ(app->world().liveObjectCount(), before - 10) << "five objects and their five components freed";
}

}  // namespace
