/*
 * Drives the widgets as a user would, with scripted pointer, wheel and key input, and checks their
 * values, the events they raise and the objects they control. Input is queued through
 * ScriptedInput and handled in the following Step(), so each gesture is split over several frames.
 * Listeners append to local vectors, which lets a test check the order of notifications and also
 * their absence. Coordinates are pixels from the lower-left corner, equal to canvas units as the
 * canvas is not scaled.
 */
#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "ui_support.h"

namespace uitest {
namespace {

class UiWidgets : public Fixture {
 protected:
  void SetUp() override {
    // Must come first: the objects below are created in the application it starts.
    Fixture::SetUp();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas("Canvas");
  }
  // Created anew for each test and not deleted by the fixture.
  GameObject* canvas = nullptr;
};

TEST_F(UiWidgets, SliderFollowsPressAndDragInWholeNumbers) {
  GameObject* go = MakeImage("Slider", canvas, 100, 100, 200, 20);
  auto* slider = go->AddComponent<Slider>();
  GameObject* fill = MakeImage("Fill", go, 0, 0, 0, 0);
  // The slider drives this rectangle's right anchor with its normalized value, so 10 of 10 gives 1
  // and 2 of 10 gives 0.2.
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Step();

  ScriptedInput::Press({168, 110});  // 34% along: 3.4
  Step();
  ScriptedInput::Move({252, 110});  // 76%: 7.6, no drag threshold for a slider
  Step();
  ScriptedInput::Move({400, 110});  // past the end
  Step();
  ScriptedInput::Release({400, 110});
  Step();
  // The slider spans x 100..300, so 168 gives 68 / 200 * 10 = 3.4, rounded to 3; 400 is held at
  // the maximum. Releasing at the same place adds no fourth entry.
  EXPECT_EQ(seen, (std::vector<float>{3, 8, 10}));
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 1);

  slider->SetValue(2.5f);  // rounds half to even
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 0.2f);
  // Clamped to the minimum like any other value, but the listener is not called, so the last entry
  // stays the 2 from the call before.
  slider->SetValueWithoutNotify(-4);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(seen.back(), 2);
}

TEST_F(UiWidgets, ToggleGroupKeepsOneOn) {
  auto* group = GameObject::Create("Group", canvas->transform())->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = MakeImage("T" + std::to_string(i), canvas, 100.0f + 100 * i, 100, 50, 50);
    auto* t = go->AddComponent<Toggle>();
    t->graphic = MakeImage("Check", go, 10, 10, 30, 30)->GetComponent<Image>();
    // A new toggle starts on, so all but the first are switched off before they join the group;
    // the listener is added last and the set-up leaves no trace in the log.
    if (i > 0) t->SetIsOnWithoutNotify(false);
    t->SetGroup(group);
    // The index is captured by value because the loop variable changes, the log by reference
    // because all three share it.
    t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Step();
  ASSERT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));

  Click({225, 125});  // T1
  // The toggle that loses its place reports before the one that takes it.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  EXPECT_TRUE(toggles[1]->graphic->enabled());

  log.clear();
  // The check mark now shown covers x 210..240, y 110..140 and lies under the pointer, so the
  // click has to reach the toggle through its child.
  Click({225, 125});  // the one on cannot switch itself off
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(toggles[1]->isOn());

  group->allowSwitchOff = true;
  Click({225, 125});
  EXPECT_EQ(log, (std::vector<std::string>{"1-"}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiWidgets, InputFieldTakesTypedTextWithinItsRules) {
  GameObject* go = MakeImage("Field", canvas, 100, 100, 200, 30);
  auto* field = go->AddComponent<InputField>();
  auto* label = MakeRect("Text", go, 0, 0, 200, 30)->AddComponent<Text>();
  field->textComponent = label;
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 5;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  MakeImage("Elsewhere", canvas, 400, 400, 50, 50);
  Step();

  auto key = [&](KeyCode k) {
    ScriptedInput::KeyDown(k);
    Step();
    ScriptedInput::KeyUp(k);
    Step();
  };

  Click({150, 115});
  EXPECT_TRUE(field->isFocused());
  // Typed characters are checked one by one: the "a" is dropped and the rest still goes in.
  ScriptedInput::Type("-12a3");  // a letter is refused in a number
  Step();
  EXPECT_EQ(field->text(), "-123");
  ScriptedInput::Type("456");  // five characters at most
  Step();
  // Four characters were there, so only the "4" fits under the limit of 5.
  EXPECT_EQ(field->text(), "-1234");
  key(KeyCode::Backspace);
  EXPECT_EQ(label->text(), "-123");
  key(KeyCode::Escape);  // back to the text before the edit
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(field->isFocused());

  Click({150, 115});
  ScriptedInput::Type("42");
  Step();
  key(KeyCode::Return);
  Click({150, 115});
  ScriptedInput::Type("7");
  Step();
  Click({420, 420});  // pressing elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  // Escape ends an edit too and reports the restored empty text. The third entry is "427" because
  // refocusing keeps the "42" and the new digit goes after it.
  EXPECT_EQ(ended, (std::vector<std::string>{"", "42", "427"}));

  // Text set from code passes the same checks; broken UTF-8 and control characters stay out.
  field->contentType = InputField::ContentType::Standard;
  // Lifts the limit of 5; the expected text has six characters.
  field->characterLimit = 0;
  // The first C3 lacks its continuation byte and is dropped, while the 28 after it is an ordinary
  // "(" and stays. The lone 80 and the tab go; C3 A9 is a valid pair and is kept.
  field->SetText("ok\xC3\x28\x80 \t\xC3\xA9!");
  EXPECT_EQ(field->text(), "ok( \xC3\xA9!");
}

TEST_F(UiWidgets, ScrollRectScrollsWithinItsViewportAndClipsWhatIsOutside) {
  GameObject* view = MakeImage("View", canvas, 100, 100, 200, 100);
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  GameObject* content = GameObject::Create("Content", view->transform());
  auto* crt = RectTransform::Of(content);
  crt->SetAnchorMin({0, 1});
  crt->SetAnchorMax({1, 1});
  // Top pivot on top anchors: y = 0 lines up the upper edges of content and viewport, and a larger
  // y moves the content up. The range is 400 - 100 = 300.
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 400});
  crt->SetAnchoredPosition({0, 0});
  scroll->content = crt;
  MakeImage("Row", content, 0, 0, 200, 400);  // fills the content
  Step();

  ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
  // Only the part inside the viewport can be hit, and the drawing is clipped to it.
  EXPECT_EQ(EventSystem::current()->RaycastAll(Vector2{150, 150}).front().gameObject->name, "Row");
  // Row reaches down to y = 200 - 400 = -200, so this point is on it but below the viewport's edge
  // at 100.
  EXPECT_TRUE(EventSystem::current()->RaycastAll(Vector2{150, 50}).empty());
  bool clipped = false;
  for (const auto& c : RenderSystem::lastFrame().commands())
    if (c.kind == DrawCommand::Kind::PushClip)
      clipped = c.clip.x == 100 && c.clip.y == 400 && c.clip.width == 200 && c.clip.height == 100;
  EXPECT_TRUE(clipped);

  // The wheel acts on what is under the pointer, so the pointer is put over the view first.
  ScriptedInput::Move({150, 150});
  ScriptedInput::Scroll(-1);  // towards the user: further down the list
  Step();
  EXPECT_NEAR(crt->anchoredPosition().y, 20, 1e-4f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 20.0f / 300, 1e-4f);
  ScriptedInput::Scroll(5);  // past the top: held there
  Step();
  EXPECT_NEAR(crt->anchoredPosition().y, 0, 1e-4f);

  // Dragging up moves the content up, as far as its bottom.
  ScriptedInput::Press({150, 120});
  Step();
  ScriptedInput::Move({150, 170});
  Step();
  ScriptedInput::Move({150, 600});
  Step();
  ScriptedInput::Release({150, 600});
  Step();
  // The pointer travels 480 up and leaves the viewport, yet the drag goes on and stops at the
  // range of 300.
  EXPECT_NEAR(crt->anchoredPosition().y, 300, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

  scroll->SetVerticalNormalizedPosition(0.5f);
  // Half of the 300-unit range.
  EXPECT_NEAR(crt->anchoredPosition().y, 150, 1e-3f);
}

TEST_F(UiWidgets, DropdownOpensAListAndTakesTheChosenItem) {
  GameObject* go = MakeImage("Choice", canvas, 100, 300, 160, 30);
  auto* dropdown = go->AddComponent<Dropdown>();
  auto* caption = MakeRect("Label", go, 0, 0, 160, 30)->AddComponent<Text>();
  dropdown->captionText = caption;
  dropdown->AddOptions(std::vector<std::string>{"A", "B", "C"});
  std::vector<int> chosen;
  dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
  Step();
  EXPECT_EQ(caption->text(), "A");

  Click({150, 315});
  // Gives the newly opened list a further frame before its rows are clicked.
  Step();
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_EQ(dropdown->items().size(), 3u);
  // The list hangs under the dropdown, one 30-unit row per option.
  Click({150, 255});  // the second row
  // The dropdown's lower edge is at y = 300, so the rows cover 270..300, 240..270 and 210..240; y
  // = 255 is the middle of "B", index 1.
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(caption->text(), "B");
  EXPECT_EQ(chosen, std::vector<int>{1});

  Click({150, 315});
  Step();
  ASSERT_TRUE(dropdown->IsExpanded());
  Click({600, 100});  // outside the list: closes it, nothing chosen
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(chosen, std::vector<int>{1});
  Step();
  // Closing must also remove the list object, which is looked up under the canvas and not under
  // the dropdown; one more frame is run before the check.
  EXPECT_EQ(GameObject::Find("Canvas/Dropdown List"), nullptr);
}

}  // namespace
}  // namespace uitest
