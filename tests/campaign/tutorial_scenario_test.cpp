// The tutorial's step chain on objects of its own: entering and leaving steps (shown, hidden and
// flipped objects, moved objects, raised canvases), a held step that only its release moves on,
// the chain's end, the instruction popup's texts, and the tutorial scenario's one-shot waits.
// The whole tutorial run is played from the home screen in front_end_test.cpp.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/events/records_match.h"
#include "support/app_fixture.h"
#include "ui/battle/base_scenario.h"
#include "ui/battle/tutorial_scenario.h"

namespace {

using engine::GameObject;

class TutorialScenarioTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override { OpenLoggedApp("tutorial_scenario"); }
  void TearDown() override { CloseApp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(1.0f / 60);
  }
  ScenarioStep* Step(BaseScenario* scenario, const char* name) {
    return GameObject::Create(name, scenario->transform())->AddComponent<ScenarioStep>();
  }
};

TEST_F(TutorialScenarioTest, StepsChangeTheirObjectsOnEntryAndUndoThemOnLeavingAndAHeldStepWaits) {
  BaseScenario* scenario = GameObject::Create("Scenario")->AddComponent<BaseScenario>();
  UIInstructionPopup* popup = UIInstructionPopup::Build(nullptr);
  popup->Scenario = scenario;
  scenario->InstructionPopUp = popup;
  GameObject* shown = GameObject::Create("Shown");
  shown->SetActive(false);
  GameObject* hidden = GameObject::Create("Hidden");
  GameObject* flipped = GameObject::Create("Flipped");
  GameObject* home = GameObject::Create("Home");
  GameObject* away = GameObject::Create("Away");
  GameObject* moved = GameObject::Create("Moved", home->transform());

  ScenarioStep* first = Step(scenario, "First");
  first->Title = "Tutorial_Title_Welcome";
  first->Instructions = "Tutorial_Text_Welcome";
  first->StepNumber = 1;
  first->TotalSteps = 3;
  first->ShowObjects = {shown};
  first->HideObjects = {hidden};
  first->ToggleObjects = {flipped};
  first->ChangeParent = {moved};
  first->NewParent = away;
  int fired = 0;
  first->Execute.AddListener([&] { ++fired; });
  ScenarioStep* held = Step(scenario, "Held");
  held->ProceedToNextStep = false;
  held->ToggleObjects = {flipped};
  ScenarioStep* last = Step(scenario, "Last");
  first->NextStep = held;
  held->NextStep = last;
  scenario->FirstStep = first;

  Frames(2);
  ASSERT_EQ(scenario->CurrentStep(), first) << "the start routine entered no first step";
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(flipped->activeSelf());
  EXPECT_EQ(moved->transform()->parent(), away->transform());
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "the entered step's object is put away";
  ASSERT_TRUE(popup->Shown());
  EXPECT_EQ(popup->_countLbl->text(), "1 / 3");

  // The popup's continue leaves the first step (its changes undone) for the held one; the held
  // step has no instructions, so the popup keeps what it showed.
  popup->OnNext_Clicked();
  EXPECT_EQ(scenario->CurrentStep(), held);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_EQ(moved->transform()->parent(), home->transform());
  EXPECT_FALSE(flipped->activeSelf()) << "flipped back by the first step, again by the held one";
  EXPECT_TRUE(popup->Shown());
  EXPECT_EQ(popup->_countLbl->text(), "1 / 3");

  // Held: each continue undoes its flip again, and the chain stays.
  scenario->NextStep();
  scenario->NextStep();
  EXPECT_EQ(scenario->CurrentStep(), held);
  EXPECT_FALSE(flipped->activeSelf()) << "two leavings of the held step flip twice";
  held->ProceedToNextStep = true;
  scenario->NextStep();
  EXPECT_EQ(scenario->CurrentStep(), last);
  scenario->NextStep();
  EXPECT_EQ(scenario->CurrentStep(), nullptr) << "the chain ends after its last step";
  scenario->NextStep();
  EXPECT_EQ(scenario->CurrentStep(), nullptr);

  // A transform moved twice goes back under its parent from before the first move, each time.
  GameObject* third = GameObject::Create("Third");
  scenario->ChangeParent(moved->transform(), away->transform());
  scenario->ChangeParent(moved->transform(), third->transform());
  scenario->RestoreParent(moved->transform());
  EXPECT_EQ(moved->transform()->parent(), home->transform());
  scenario->ChangeParent(moved->transform(), third->transform());
  scenario->RestoreParent(moved->transform());
  EXPECT_EQ(moved->transform()->parent(), home->transform());
}

TEST_F(TutorialScenarioTest, ACanvasHighlightedTwiceGetsItsFirstLayerBackAndStrayCallsChangeNothing) {
  BaseScenario* scenario = GameObject::Create("Scenario")->AddComponent<BaseScenario>();
  engine::Canvas* canvas = GameObject::Create("Card")->AddComponent<engine::Canvas>();
  canvas->SetSortingLayerName("Cards");
  engine::Canvas* other = GameObject::Create("Other")->AddComponent<engine::Canvas>();
  other->SetSortingLayerName("Portraits");
  scenario->Highlight(canvas);
  scenario->Highlight(canvas);
  EXPECT_EQ(canvas->sortingLayerName(), BaseScenario::HIGHLIGHT_LAYER);
  scenario->Dehighlight(canvas);
  EXPECT_EQ(canvas->sortingLayerName(), "Cards");
  scenario->Dehighlight(other);
  EXPECT_EQ(other->sortingLayerName(), "Portraits");
  // Without a first step the scenario stays idle, and says so.
  Frames(2);
  EXPECT_EQ(scenario->CurrentStep(), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "FirstStep() - not overriden!"), 1);
  // The popup's continue without a scenario is an error, not a crash.
  UIInstructionPopup* popup = UIInstructionPopup::Build(nullptr);
  popup->OnNext_Clicked();
  EXPECT_EQ(Logged(engine::LogType::Error, "Scenario == null!"), 1);
}

// A wait fires once: a turn-start wait moves the chain on at the first turn start after it was
// armed, whichever side's, and at no later one; destroying the scenario disarms what is left.
TEST_F(TutorialScenarioTest, AWaitOfTheTutorialFiresOnceAndGoesWithTheScenario) {
  Tutorial_Scenario* scenario = GameObject::Create("Tutorial")->AddComponent<Tutorial_Scenario>();
  ScenarioStep* waiting = Step(scenario, "Waiting");
  waiting->ProceedToNextStep = false;
  waiting->Execute.AddListener([scenario] { scenario->Step_43(); });
  ScenarioStep* next = Step(scenario, "Next");
  ScenarioStep* after = Step(scenario, "After");
  waiting->NextStep = next;
  next->NextStep = after;
  scenario->FirstStep = waiting;
  Frames(2);
  ASSERT_EQ(scenario->CurrentStep(), waiting);
  EXPECT_EQ(scenario->ArmedWaits(), 1);
  EventTurnStarted turn(nullptr);
  EventTurnStarted::Trigger(nullptr, &turn);
  EXPECT_EQ(scenario->CurrentStep(), next);
  EXPECT_EQ(scenario->ArmedWaits(), 0);
  EventTurnStarted::Trigger(nullptr, &turn);
  EXPECT_EQ(scenario->CurrentStep(), next) << "a later turn start moved the chain again";

  scenario->Step_43();
  EXPECT_EQ(scenario->ArmedWaits(), 1);
  engine::Destroy(scenario->gameObject());
  Frames(1);
  EventTurnStarted::Trigger(nullptr, &turn);  // no handler of the gone scenario is left to call
}

}  // namespace
