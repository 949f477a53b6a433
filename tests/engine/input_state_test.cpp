#include <gtest/gtest.h>

#include "ui_support.h"

namespace uitest {
namespace {

using InputState = Fixture;

TEST_F(InputState, DownAndUpLastOneFrameHeldLastsUntilReleased) {
  ScriptedInput::KeyDown(KeyCode::W);
  ScriptedInput::Press({10, 20}, 1);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);

  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButton(1));

  ScriptedInput::KeyUp(KeyCode::W);
  ScriptedInput::KeyDown(KeyCode::DownArrow);
  ScriptedInput::Release({12, 22}, 1);
  ScriptedInput::Scroll(2);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1);
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);

  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Nonexistent"), 0);

  // A press and release inside one frame is still seen as both.
  ScriptedInput::Press({0, 0});
  ScriptedInput::Release({0, 0});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Statics reset with the world kept: input starts over and still advances once a frame.
  ScriptedInput::KeyDown(KeyCode::Space);
  app_->ResetStatics();
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  ScriptedInput::KeyDown(KeyCode::Space);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputState, TouchesGoThroughTheirPhases) {
  ScriptedInput::TouchDown(7, {100, 100});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  ScriptedInput::TouchDown(9, {300, 300});
  ScriptedInput::TouchMove(7, {110, 105});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 5));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  ScriptedInput::TouchUp(7, {110, 105});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  ScriptedInput::TouchDown(11, {5, 5});  // the freed id is given again
  Step();
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputState, KeyAxesEaseInAndOut) {
  // Steps of 1/60 s: 3 per second is 0.05 a frame.
  ScriptedInput::KeyDown(KeyCode::RightArrow);
  Step();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5f);
  Step(9);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  Step(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);  // held at full
  ScriptedInput::KeyUp(KeyCode::RightArrow);
  Step(4);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.8f, 1e-4f);
  ScriptedInput::KeyDown(KeyCode::A);  // the other way starts from rest
  Step();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
}

// The event system passes a frame by while the input stands, so the count of changes must move
// with every event and with the frame that clears what an event left, and stand otherwise.
TEST_F(InputState, ChangesCountMovesWithEveryEventAndStandsWhenIdle) {
  struct Case {
    const char* what;
    void (*feed)();
    int busyFrames;  // frames after the event's own in which the state changes (at most, when easing)
    bool easing;
  };
  const Case cases[] = {
      {"move",
       [] {
         ScriptedInput::Move({30, 40});
       },
       1, false},
      {"press",
       [] {
         ScriptedInput::Press({30, 40});
       },
       1, false},
      {"release",
       [] {
         ScriptedInput::Release({30, 40});
       },
       1, false},
      {"scroll", [] { ScriptedInput::Scroll(1); }, 1, false},
      {"text", [] { ScriptedInput::Type("a"); }, 1, false},
      {"key down", [] { ScriptedInput::KeyDown(KeyCode::RightArrow); }, 25, true},  // the axis eases in
      {"key up", [] { ScriptedInput::KeyUp(KeyCode::RightArrow); }, 25, true},      // and out
      {"touch",
       [] {
         ScriptedInput::TouchDown(0, {5, 5});
         ScriptedInput::TouchUp(0, {5, 5});
       },
       1, false},
  };
  Step(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t idle = Input::stateChanges();
    Step();
    EXPECT_EQ(Input::stateChanges(), idle);
    c.feed();
    Step();
    uint64_t last = Input::stateChanges();
    EXPECT_NE(last, idle);
    for (int i = 0; i < c.busyFrames; ++i) {
      Step();
      if (!c.easing) {
        EXPECT_NE(Input::stateChanges(), last) << "frame " << i;
      }
      last = Input::stateChanges();
    }
    if (c.easing) {
      EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), Input::GetAxisRaw("Horizontal"));
    }
    Step(2);
    EXPECT_EQ(Input::stateChanges(), last);
  }
  // A touch held still keeps its phase moving on (Began, then Stationary) and stays seen.
  ScriptedInput::TouchDown(0, {5, 5});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step(3);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  ScriptedInput::TouchUp(0, {5, 5});
  Step(2);
  EXPECT_EQ(Input::touchCount(), 0);
  // Forgetting the held keys is a change too, whatever the frames did.
  ScriptedInput::KeyDown(KeyCode::W);
  Step(3);
  const uint64_t held = Input::stateChanges();
  Input::ResetInputAxes();
  EXPECT_NE(Input::stateChanges(), held);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
}  // namespace uitest
