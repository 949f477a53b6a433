#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "ui_support.h"

namespace uitest {
namespace {

class UiEvents : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    eventSystem = GameObject::Create("EventSystem");
    eventSystem->AddComponent<EventSystem>();
    // Front is made first, so only its sorting order puts it on top.
    front = MakeCanvas("Front", 10);
    back = MakeCanvas("Back", 0);
  }

  GameObject* Recorded(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* go = MakeImage(name, parent, x, y, w, h);
    go->AddComponent<Recorder>(&log);
    return go;
  }

  std::vector<std::string> Hits(const Vector2& p) {
    std::vector<std::string> names;
    for (const auto& r : EventSystem::current()->RaycastAll(p)) names.push_back(r.gameObject->name);
    return names;
  }

  GameObject* eventSystem = nullptr;
  GameObject* front = nullptr;
  GameObject* back = nullptr;
  std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(UiEvents, HitsFollowCanvasSortingThenHierarchyThenTheWorld) {
  Recorded("Under", back, 100, 100, 200, 200);
  Recorded("Over", front, 150, 150, 100, 100);
  MakeImage("Sibling1", back, 0, 0, 50, 50);
  MakeImage("Sibling2", back, 25, 25, 50, 50);
  // An orthographic camera whose world units are screen pixels, looking at two colliders.
  GameObject* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetLocalPosition({400, 300, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 300;
  cam->AddComponent<PhysicsRaycaster>();
  for (auto [name, x, y] : {std::tuple{"Hero", 175.0f, 175.0f}, std::tuple{"Card", 600.0f, 500.0f}}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition({x, y, 0});
    go->AddComponent<BoxCollider>()->size = {20, 20, 1};
    go->AddComponent<Recorder>(&log);
  }
  Step();

  EXPECT_EQ(Hits({175, 175}), (Names{"Over", "Under", "Hero"}));
  EXPECT_EQ(Hits({40, 40}), (Names{"Sibling2", "Sibling1"}));  // later sibling on top
  EXPECT_EQ(Hits({600, 500}), (Names{"Card"}));
  EXPECT_EQ(Hits({700, 100}), Names{});

  front->GetComponent<Canvas>()->SetSortingOrder(-1);
  Step();
  EXPECT_EQ(Hits({175, 175}), (Names{"Under", "Over", "Hero"}));
  // A higher sorting layer beats any order in a lower one.
  front->GetComponent<Canvas>()->SetSortingLayerName("AboveEverything");
  back->GetComponent<Canvas>()->SetSortingOrder(500);
  Step();
  EXPECT_EQ(Hits({175, 175}), (Names{"Over", "Under", "Hero"}));

  // The pointer over the UI reaches it first; off the UI it reaches the collider.
  ScriptedInput::Move({175, 175});
  Step();
  EXPECT_EQ(log, (Names{"Over:Enter"}));
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  ScriptedInput::Move({700, 100});
  Step();
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
  log.clear();
  Click({600, 500});  // a board object, picked by its collider
  EXPECT_EQ(log, (Names{"Card:Enter", "Card:Down", "Card:Up", "Card:Click"}));
}

TEST_F(UiEvents, CanvasGroupsAndRaycastTargetsLetThePointerThrough) {
  Recorded("Under", back, 100, 100, 200, 200);
  GameObject* over = Recorded("Over", front, 150, 150, 100, 100);
  GameObject* child = MakeImage("OverChild", over, 0, 0, 20, 20);  // covers 150..170
  Step();
  ASSERT_EQ(Hits({175, 175}).front(), "Over");

  auto* group = over->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Step();
  EXPECT_EQ(Hits({175, 175}), (Names{"Under"}));
  EXPECT_EQ(Hits({160, 160}), (Names{"Under"}));  // the group covers the child too
  auto* own = child->AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  Step();
  EXPECT_EQ(Hits({160, 160}), (Names{"OverChild", "Under"}));

  group->blocksRaycasts = true;
  over->GetComponent<Image>()->raycastTarget = false;
  Step();
  EXPECT_EQ(Hits({175, 175}), (Names{"Under"}));
}

TEST_F(UiEvents, NonInteractableButtonTakesThePressAndDoesNothing) {
  GameObject* catcher = Recorded("Catcher", back, 380, 380, 200, 100);
  GameObject* buttonGo = MakeImage("Button", front, 400, 400, 100, 50);
  auto* button = buttonGo->AddComponent<Button>();
  GameObject* label = MakeRect("Label", buttonGo, 0, 0, 100, 50);
  label->AddComponent<Text>()->SetText("Play");
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Step();

  const Vector2 onLabel{420, 420};
  button->interactable = false;
  Click(onLabel);
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  auto* group = buttonGo->AddComponent<CanvasGroup>();
  group->interactable = false;
  Click(onLabel);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button->targetGraphic->tintColor() == button->colors.disabledColor);
  group->interactable = true;
  Click(onLabel);  // the label has no handler: the click goes up to the button
  EXPECT_EQ(clicks, 1);
  for (const auto& entry : log) EXPECT_EQ(entry.rfind("Catcher:Click", 0), std::string::npos) << entry;
  Click({560, 460});  // the catcher's own part
  EXPECT_EQ(log.back(), "Catcher:Click");
  (void)catcher;
}

TEST_F(UiEvents, APointerStandingStillSendsNothingUntilWhatIsUnderItMoves) {
  GameObject* widget = Recorded("Widget", front, 100, 400, 80, 80);
  Step();
  ScriptedInput::Move({140, 440});
  Step();
  ScriptedInput::Press({140, 440});
  Step();
  EXPECT_EQ(log, (Names{"Widget:Enter", "Widget:Down"}));
  log.clear();

  for (int i = 0; i < 3; ++i) Step();  // held, standing still: no second enter, press or drag
  EXPECT_TRUE(log.empty());
  ScriptedInput::Release({140, 440});
  Step();
  EXPECT_EQ(log, (Names{"Widget:Up", "Widget:Click"}));
  log.clear();

  // The widget moves away from under the pointer, which stands still: it is left, and every
  // button's pointer knows it is over nothing.
  widget->GetComponent<RectTransform>()->SetAnchoredPosition({600, 100});
  Step();
  EXPECT_EQ(log, (Names{"Widget:Exit"}));
  for (int id : {-1, -2, -3}) {
    const PointerEventData* d = EventSystem::current()->GetPointerData(id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_FALSE(d->pointerCurrentRaycast.gameObject) << id;
    EXPECT_EQ(d->position, (Vector2{140, 440})) << id;
  }
  // Back under the standing pointer, it is met by the next press: a right click reaches it.
  log.clear();
  widget->GetComponent<RectTransform>()->SetAnchoredPosition({100, 400});
  Step();
  ScriptedInput::Press({140, 440}, 1);
  Step();
  ScriptedInput::Release({140, 440}, 1);
  Step();
  EXPECT_EQ(log, (Names{"Widget:Enter", "Widget:Down", "Widget:Up", "Widget:Click"}));
}

TEST_F(UiEvents, DragFromOneWidgetDropsOnAnother) {
  Recorded("Source", front, 100, 400, 80, 80);
  Recorded("Target", back, 500, 400, 80, 80);
  Step();

  ScriptedInput::Move({140, 440});
  Step();
  ScriptedInput::Press({140, 440});
  Step();
  EXPECT_EQ(log, (Names{"Source:Enter", "Source:Down"}));
  log.clear();

  ScriptedInput::Move({145, 440});  // under the drag threshold
  Step();
  EXPECT_TRUE(log.empty());
  ScriptedInput::Move({540, 440});
  Step();
  EXPECT_EQ(log, (Names{"Source:Exit", "Target:Enter", "Source:BeginDrag", "Source:Drag"}));
  log.clear();
  ScriptedInput::Move({545, 445});
  Step();
  EXPECT_EQ(log, (Names{"Source:Drag"}));
  log.clear();

  ScriptedInput::Release({545, 445});
  Step();
  // No click: the press became a drag.
  EXPECT_EQ(log, (Names{"Source:Up", "Target:Drop(Source)", "Source:EndDrag"}));
  const PointerEventData* d = EventSystem::current()->GetPointerData(-1);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->dragging);
  EXPECT_FALSE(d->pointerDrag);
  EXPECT_EQ(d->pointerEnter->name, "Target");
}

TEST_F(UiEvents, AClickThatSwitchesTheEventSystemOffEndsCleanly) {
  // As a button that loads another scene does: the event system goes while it delivers.
  GameObject* go = MakeImage("Leave", front, 100, 100, 100, 50);
  go->AddComponent<Recorder>(&log);
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] {
    ++clicks;
    eventSystem->SetActive(false);
  });
  Step();
  ScriptedInput::Move({120, 120});
  Step();
  Click({120, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::current(), nullptr);
  EXPECT_EQ(log, (Names{"Leave:Enter", "Leave:Down", "Leave:Up", "Leave:Click", "Leave:Exit"}));
}

// Frames with the input as it was pass a pointer standing over nothing by; an event system
// switched off and on again in between starts its pointers afresh all the same, and what comes
// under the standing pointer then is met by the next press.
TEST_F(UiEvents, APointerIdleOverNothingComesBackWithTheEventSystem) {
  GameObject* widget = Recorded("Widget", front, 100, 400, 80, 80);
  ScriptedInput::Move({300, 300});
  Step(4);
  ASSERT_NE(EventSystem::current()->GetPointerData(kPointerIdMouseLeft), nullptr);
  eventSystem->SetActive(false);
  Step();
  eventSystem->SetActive(true);
  Step();
  for (int id : {kPointerIdMouseLeft, kPointerIdMouseRight, kPointerIdMouseMiddle}) {
    const PointerEventData* d = EventSystem::current()->GetPointerData(id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_EQ(d->position, (Vector2{300, 300})) << id;
    EXPECT_FALSE(d->pointerCurrentRaycast.gameObject) << id;
  }
  widget->GetComponent<RectTransform>()->SetAnchoredPosition({260, 260});
  Step(3);
  EXPECT_TRUE(log.empty());
  ScriptedInput::Press({300, 300});
  Step();
  EXPECT_EQ(log, (Names{"Widget:Enter", "Widget:Down"}));
}

}  // namespace
}  // namespace uitest
