// The content's small effect and sound components: which sound each button plays, the map icons'
// pan cycle, the random clip, the rotator's stored angles, the burn that ends itself and the free
// camera's speeds and its free look.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/world/animator.h"
#include "spells/effect_sound_components.h"
#include "support/app_fixture.h"

namespace {

constexpr float DT = 1.0f / 60;

class EffectSoundTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    dir = test_support::FreshContentDir("shardlane_fx_sound");
    std::string events;
    // The sounds have to be listed in the bank file before the application is created from this
    // folder. A comma goes in front of every entry but the first, because JSON allows none after
    // the last.
    for (const char* p : {UISoundButtons::HOVER, UISoundButtons::CLICK, UISoundButtons::MAP_TILE,
                          ProvinceAppearSound::EVENT, "event:/SFX/a", "event:/SFX/b"})
      events += std::string(events.empty() ? "" : ",") + "{\"path\": \"" + p + "\"}";
    test_support::WriteContentFile(dir, "Audio/banks.json", "{\"events\": [" + events + "]}");
    engine::ApplicationOptions o = test_support::ContentAppOptions(dir);
    o.isEditor = true;
    app = std::make_unique<engine::Application>(o);
    CaptureLogs();
  }
  void TearDown() override { CloseApp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(DT);
  }
  // Gives the paths of the voices the audio system holds, in its own order, so a test can check
  // which sounds were played and how often.
  static std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& v : engine::Audio::Voices()) out.push_back(v.path);
    return out;
  }
};

TEST_F(EffectSoundTest, ButtonsPlayTheirSoundsAndTheMapsTileSoundsTheSameForClickAndHover) {
  auto* buttons = engine::GameObject::Create("Buttons")->AddComponent<UISoundButtons>();
  buttons->PlayMapClickSound();
  buttons->PlayMapHoverSound();
  buttons->PlayGenericClickSound();
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{UISoundButtons::MAP_TILE, UISoundButtons::MAP_TILE, UISoundButtons::CLICK}));
}

TEST_F(EffectSoundTest, TheMapIconsSoundPansCentreRightLeftThreeQuartersAndCentreAgain) {
  auto* sound = engine::GameObject::Create("Icons")->AddComponent<ProvinceAppearSound>();
  std::vector<float> pans;
  for (int i = 0; i < 5; ++i) {
    sound->PlaySound();
    pans.push_back(sound->overworldIcons.GetParameter(ProvinceAppearSound::PAN));
  }
  // Five plays go once round the four steps and back to the first, so the last value shows that
  // the cycle closes.
  EXPECT_EQ(pans, (std::vector<float>{0.5f, 1, 0, 0.75f, 0.5f}));
  sound->timesPlayed = 9;  // a count from elsewhere starts the cycle again
  sound->PlaySound();
  EXPECT_FLOAT_EQ(sound->panFloat, 0.5f);
  EXPECT_EQ(sound->timesPlayed, 0);
}

TEST_F(EffectSoundTest, ARandomSoundPlaysOneOfItsClipsOnActivationAndNothingWithoutClips) {
  auto* none = engine::GameObject::Create("None");
  // The object is inactive while the component is added, so that activation is a separate step.
  // Here it happens with an empty clip list, which must be harmless.
  none->SetActive(false);
  none->AddComponent<PlayRandomSound>();
  none->SetActive(true);
  EXPECT_TRUE(Heard().empty());

  auto* go = engine::GameObject::Create("One");
  go->SetActive(false);
  auto* one = go->AddComponent<PlayRandomSound>();
  // The clip has to be set before activation, because that is when the sound plays. With a single
  // clip the random choice has one possible outcome, and three activations give three voices.
  one->clips = {"event:/SFX/b"};
  for (int i = 0; i < 3; ++i) {
    go->SetActive(true);
    go->SetActive(false);
  }
  EXPECT_EQ(Heard(), (std::vector<std::string>{"event:/SFX/b", "event:/SFX/b", "event:/SFX/b"}));
}

TEST_F(EffectSoundTest, ARotatorWithNoAxisKeepsItsStoredAnglesAndOneAxisTurnsAtItsSpeed) {
  auto* still = engine::GameObject::Create("Still")->AddComponent<FX_RotateMe>();
  still->_rotZ = 30;
  Frames(2);
  // The rotation is changed from outside to 90 degrees, and one frame later it is back at 30: the
  // component writes its stored angles to the transform, so a change made elsewhere does not last.
  still->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
  Frames(1);
  EXPECT_NEAR(still->transform()->localRotation().eulerAngles().z, 30, 1e-3f);

  auto* spin = engine::GameObject::Create("Spin")->AddComponent<FX_RotateMe>();
  spin->RotateZ = true;
  // At 60 degrees a second, 30 frames of 1/60 s turn it by 30 degrees.
  spin->RotateSpeedZ = 60;
  Frames(30);  // half a second: its first frame starts it and turns it too
  EXPECT_NEAR(spin->_rotZ, 30, 0.1f);
}

TEST_F(EffectSoundTest, ABurnFinishesItsAnimationAfterItsTimeAndADisabledBurnIsGone) {
  auto* go = engine::GameObject::Create("Burn");
  go->SetActive(false);
  auto* animator = go->AddComponent<engine::Animator>();
  // The duration is set while the object is still inactive, so the burn starts with 0.5 s and not
  // with its default.
  go->AddComponent<FX_Anim_BurnedHero>()->BurnDuration = 0.5f;
  go->SetActive(true);
  // 20 frames are about 0.33 s, short of the 0.5 s. The next 20 bring it to about 0.67 s, past the
  // end.
  Frames(20);
  EXPECT_FALSE(animator->GetTrigger("Finished"));
  Frames(20);
  EXPECT_TRUE(animator->GetTrigger("Finished"));
  // The reference reads as null once its object is destroyed, which the raw pointer could not
  // show. A frame runs before the check so that the destruction can take place.
  engine::Ref<engine::GameObject> ref = go;
  go->SetActive(false);
  Frames(1);
  EXPECT_FALSE(ref);

  auto* relay = engine::GameObject::Create("Relay")->AddComponent<FX_Script_FinishedAnimationEvent>();
  // The relay has no animators, so index 2 is out of range. It must log an error and not reach
  // into the empty list.
  relay->FinishAnimationEvent(2);
  EXPECT_EQ(Logged(engine::LogType::Error, "no animator at 2 of 0"), 1);
}

TEST_F(EffectSoundTest, TheFreeCameraMovesTenTimesFasterWithShiftAndZoomsFiveTimesMore) {
  auto* cam = engine::GameObject::Create("Cam")->AddComponent<FlyCam>();
  auto movedBy = [&](bool shift, engine::KeyCode key, float scroll) {
    // Starting from the origin makes the returned position equal to the distance moved.
    cam->transform()->SetPosition({0, 0, 0});
    if (shift) engine::ScriptedInput::KeyDown(engine::KeyCode::LeftShift);
    if (key != engine::KeyCode::None) engine::ScriptedInput::KeyDown(key);
    if (scroll != 0) engine::ScriptedInput::Scroll(scroll);
    Frames(1);
    if (key != engine::KeyCode::None) engine::ScriptedInput::KeyUp(key);
    if (shift) engine::ScriptedInput::KeyUp(engine::KeyCode::LeftShift);
    // This frame takes in the released keys, so the next measurement does not begin with one still
    // held.
    Frames(1);
    return cam->transform()->position();
  };
  const float slow = movedBy(false, engine::KeyCode::D, 0).x;
  const float fast = movedBy(true, engine::KeyCode::D, 0).x;
  // The ratio below would also hold for two negative distances, so the direction is checked on its
  // own: D moves towards positive x.
  EXPECT_GT(slow, 0);
  // Dividing the two distances cancels the frame time and the base speed, so only the factor for
  // shift is left.
  EXPECT_NEAR(fast / slow, 10, 1e-3f);
  EXPECT_NEAR(movedBy(true, engine::KeyCode::None, 1).z / movedBy(false, engine::KeyCode::None, 1).z, 5, 1e-3f);
}

TEST_F(EffectSoundTest, TheRightButtonLooksAroundWithTheCursorLockedAndDisablingLetsItGo) {
  auto* cam = engine::GameObject::Create("Cam")->AddComponent<FlyCam>();
  const engine::Vector2 at{300, 200};
  // The mouse is placed and a frame run first, so the move below is measured from a known
  // position.
  engine::ScriptedInput::Move(at);
  Frames(1);
  auto angles = [&] { return cam->transform()->localRotation().eulerAngles(); };
  // Unsigned degrees to signed: 357 reads -3.
  auto signedDeg = [](float a) { return a > 180 ? a - 360 : a; };

  // Without looking, moving the mouse turns nothing and the cursor stays free.
  engine::ScriptedInput::Move(at + engine::Vector2(40, 0));
  Frames(1);
  EXPECT_NEAR(signedDeg(angles().y), 0, 1e-3f);
  EXPECT_FALSE(cam->looking);
  EXPECT_TRUE(engine::Cursor::visible());

  engine::ScriptedInput::Press(at, 1);
  Frames(1);
  EXPECT_TRUE(cam->looking);
  EXPECT_TRUE(engine::Cursor::locked());
  EXPECT_FALSE(engine::Cursor::visible());
  // The locked cursor stands still; the camera turns by the reported motion: 10 pixels right and
  // 10 up, a tenth of a unit per pixel times the sensitivity of 3, turn it 3 degrees right and up.
  const engine::Vector3 before = angles();
  engine::InputFeed::MouseMotion(at, {10, 10});
  Frames(1);
  EXPECT_NEAR(signedDeg(angles().y - before.y), 3, 1e-2f);
  // Looking up lowers the angle about x. From 0 it reads 357, so the difference is brought back to
  // -3 before it is compared.
  EXPECT_NEAR(signedDeg(angles().x - before.x), -3, 1e-2f);

  engine::ScriptedInput::Release(at, 1);
  Frames(1);
  EXPECT_FALSE(cam->looking);
  EXPECT_FALSE(engine::Cursor::locked());
  EXPECT_TRUE(engine::Cursor::visible());

  // Called directly, both methods change the cursor at once, without a button or a frame.
  cam->StartLooking();
  EXPECT_TRUE(engine::Cursor::locked());
  cam->StopLooking();
  EXPECT_FALSE(engine::Cursor::locked());

  // Disabled while looking: looking stops and the cursor is given back.
  engine::ScriptedInput::Press(at, 1);
  Frames(1);
  ASSERT_TRUE(engine::Cursor::locked());
  // The button is still held and no frame follows before the checks, so disabling the component
  // must itself free the cursor and end the look.
  cam->SetEnabled(false);
  EXPECT_FALSE(cam->looking);
  EXPECT_FALSE(engine::Cursor::locked());
  engine::ScriptedInput::Release(at, 1);
  Frames(1);
}

}  // namespace
