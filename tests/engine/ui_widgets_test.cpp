#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "ui_support.h"

namespace uitest {
namespace {

class UiWidgets : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas("Canvas");
  }
  GameObject* canvas = nullptr;
};

TEST_F(UiWidgets, SliderFollowsPressAndDragInWholeNumbers) {
  GameObject* go = MakeImage("Slider", canvas, 100, 100, 200, 20);
  auto* slider = go->AddComponent<Slider>();
  GameObject* fill = MakeImage("Fill", go, 0, 0, 0, 0);
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Step();

  ScriptedInput::Press({168, 110});   // 34% along: 3.4
  Step();
  ScriptedInput::Move({252, 110});    // 76%: 7.6, no drag threshold for a slider
  Step();
  ScriptedInput::Move({400, 110});    // past the end
  Step();
  ScriptedInput::Release({400, 110});
  Step();
  EXPECT_EQ(seen, (std::vector<float>{3, 8, 10}));
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 1);

  slider->SetValue(2.5f);  // rounds half to even
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.2f);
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
    if (i > 0) t->SetIsOnWithoutNotify(false);
    t->SetGroup(group);
    t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Step();
  ASSERT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));

  Click({225, 125});  // T1
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  EXPECT_TRUE(toggles[1]->graphic->enabled());

  log.clear();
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
  ScriptedInput::Type("-12a3");  // a letter is refused in a number
  Step();
  EXPECT_EQ(field->text(), "-123");
  ScriptedInput::Type("456");    // five characters at most
  Step();
  EXPECT_EQ(field->text(), "-1234");
  key(KeyCode::Backspace);
  EXPECT_EQ(label->text(), "-123");
  key(KeyCode::Escape);          // back to the text before the edit
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(field->isFocused());

  Click({150, 115});
  ScriptedInput::Type("42");
  Step();
  key(KeyCode::Return);
  Click({150, 115});
  ScriptedInput::Type("7");
  Step();
  Click({420, 420});             // pressing elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"", "42", "427"}));
}

}  // namespace
}  // namespace uitest
