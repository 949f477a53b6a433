/*
 * Runs small sound and visual effects from engine callbacks, each component working alone with no
 * state shared between them. Sounds go out as one-shots or as a kept instance that is panned once
 * started. The rotator adds to angles it keeps itself, while the camera reads its transform afresh
 * each frame before writing it back. Two components end an animation by setting the trigger
 * "Finished", one after a delay and one when called with an animator's index.
 */
#include "spells/effect_sound_components.h"

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/world/animator.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/log/game_log.h"

void ProvinceAppearSound::PlaySound() {
  overworldIcons = engine::Audio::CreateInstance(EVENT);
  static constexpr float kPans[] = {0.5f, 1.0f, 0.0f, 0.75f};
  // timesPlayed is the index of the next pan: 0 gives 0.5, and 3 gives 0.75 and wraps to 0. A
  // value outside 0 to 3 plays centred and restarts the round, so the call after it plays 0.5
  // again.
  if (timesPlayed >= 0 && timesPlayed < 4) {
    panFloat = kPans[timesPlayed];
    timesPlayed = (timesPlayed + 1) % 4;
  } else {
    panFloat = 0.5f;
    timesPlayed = 0;
  }
  overworldIcons.Start();
  overworldIcons.SetParameter(PAN, panFloat);
}

void PlayRandomSound::OnEnable() {
  if (clips.empty()) return;
  // The upper bound has to be exclusive: with three clips the index is 0, 1 or 2. Earlier draws
  // are not considered, so a clip can repeat.
  _last = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
  engine::Audio::PlayOneShot(_last, transform()->position());
}

void FX_Anim_BurnedHero::Awake() {
  anim = GetComponent<engine::Animator>();
  StartCoroutine(BurnForSeconds());
}

engine::Routine FX_Anim_BurnedHero::BurnForSeconds() {
  co_await engine::Seconds{BurnDuration};
  if (anim) anim->SetTrigger("Finished");
}

// Disabling is final because the burn is started in Awake alone; a reactivated object would not
// get a second one.
void FX_Anim_BurnedHero::OnDisable() { engine::Destroy(gameObject()); }

void FX_RotateMe::Start() {
  // Without useLocal the angles keep their field values, 0 by default, so the first rotation
  // written replaces the one the object was placed with.
  if (useLocal) {
    const engine::Vector3 e = transform()->localRotation().eulerAngles();
    _rotX = e.x;
    _rotY = e.y;
    _rotZ = e.z;
  }
  // The references tie each row to the component's members, so the loops below change the very
  // speeds and angles that Update uses.
  struct Axis {
    bool randomize;
    float& speed;
    float min;
    float& angle;
  };
  Axis axes[] = {{RandomizeX, RotateSpeedX, RotateSpeedMinX, _rotX},
                 {RandomizeY, RotateSpeedY, RotateSpeedMinY, _rotY},
                 {RandomizeZ, RotateSpeedZ, RotateSpeedMinZ, _rotZ}};
  // The speed is the maximum going in and the drawn value coming out. With a minimum of 10 and a
  // speed of 30 the draw may leave 20, and the start angle below is then drawn between 10 and 20.
  for (Axis& a : axes)
    if (a.randomize) a.speed = engine::Random::Range(a.min, a.speed);
  if (SetRotationAtAStart) {
    for (Axis& a : axes)
      if (a.randomize) a.angle += engine::Random::Range(a.min, a.speed);
    transform()->SetLocalRotation(engine::Quaternion::Euler(_rotX, _rotY, _rotZ));
  }
}

void FX_RotateMe::Update() {
  if (!RotateInUpdate) return;
  const float dt = engine::Time::deltaTime();
  if (RotateX) _rotX += dt * RotateSpeedX;
  if (RotateY) _rotY += dt * RotateSpeedY;
  if (RotateZ) _rotZ += dt * RotateSpeedZ;
  // The angles are not read back from the transform, so a local rotation set by other code lasts
  // only until the next Update.
  transform()->SetLocalRotation(engine::Quaternion::Euler(_rotX, _rotY, _rotZ));
}

void FX_Script_FinishedAnimationEvent::FinishAnimationEvent(int i) {
  // An empty entry is reported just like an index outside the list, and no trigger is set.
  if (i < 0 || i >= static_cast<int>(animators.size()) || !animators[static_cast<size_t>(i)]) {
    GameLog::Error("FX_Script_FinishedAnimationEvent: no animator at " + std::to_string(i) + " of " +
                   std::to_string(animators.size()) + " on " + gameObject()->name);
    return;
  }
  animators[static_cast<size_t>(i)]->SetTrigger("Finished");
}

void FlyCam::StartLooking() {
  looking = true;
  engine::Cursor::SetLocked(true);
}

void FlyCam::StopLooking() {
  looking = false;
  engine::Cursor::SetLocked(false);
}

void FlyCam::Update() {
  using engine::Input;
  using engine::KeyCode;
  const bool fast = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  // Scaling by frame time keeps the pace independent of frame rate: at speed 10 a frame of 0.02
  // seconds moves 0.2 units.
  const float speed = (fast ? fastMovementSpeed : movementSpeed) * engine::Time::deltaTime();
  engine::Transform* t = transform();
  const engine::Quaternion r = t->rotation();
  const engine::Vector3 right = r * engine::Vector3(1, 0, 0), up = r * engine::Vector3(0, 1, 0),
                        forward = r * engine::Vector3(0, 0, 1);
  engine::Vector3 p = t->position();
  auto held = [](KeyCode a, KeyCode b = KeyCode::None) {
    return Input::GetKey(a) || (b != KeyCode::None && Input::GetKey(b));
  };
  if (held(KeyCode::A, KeyCode::LeftArrow)) p -= right * speed;
  if (held(KeyCode::D, KeyCode::RightArrow)) p += right * speed;
  if (held(KeyCode::W, KeyCode::UpArrow)) p += forward * speed;
  if (held(KeyCode::S, KeyCode::DownArrow)) p -= forward * speed;
  if (held(KeyCode::Q)) p += up * speed;
  if (held(KeyCode::E)) p -= up * speed;
  // These keys follow the world's vertical, whereas Q and E follow the camera's own, which tilts
  // with it.
  if (held(KeyCode::R, KeyCode::PageUp)) p += engine::Vector3(0, 1, 0) * speed;
  if (held(KeyCode::F, KeyCode::PageDown)) p -= engine::Vector3(0, 1, 0) * speed;
  const float wheel = Input::mouseScrollDelta().y;
  // The wheel reports a movement already made this frame, so it is not scaled by frame time.
  if (wheel != 0) p += forward * (wheel * (fast ? fastZoomSensitivity : zoomSensitivity));
  t->SetPosition(p);
  // Tested before the turn below, so the frame of the press already turns the camera and the frame
  // of the release does not.
  if (Input::GetMouseButtonDown(1)) StartLooking();
  else if (Input::GetMouseButtonUp(1)) StopLooking();
  // The mouse's movement this frame, a tenth of a unit per pixel (y up the screen). It is read as
  // motion, not from positions: the locked cursor stands still while the mouse moves.
  const engine::Vector2 move = Input::mouseDelta() * 0.1f;
  if (looking) {
    engine::Vector3 e = t->localRotation().eulerAngles();
    // Ten pixels to the right make a move of 1, which at sensitivity 3 turns the camera 3 degrees.
    // Roll is cleared to keep the horizon level.
    e.x -= move.y * freeLookSensitivity;
    e.y += move.x * freeLookSensitivity;
    e.z = 0;
    t->SetLocalRotation(engine::Quaternion::Euler(e));
  }
}

// ---- scrolling picture ----

void UW::Update() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    const float t = engine::Time::time();
    // Computed from total game time, not added up per frame: at 3 seconds a scroll of 0.5 gives an
    // offset of 1.5.
    sprite->mainTextureOffset = {t * ScrollX, t * ScrollY};
  }
}
