/*
 * Carries a casting visual from caster to target and plays out its arrival. Start fixes both end
 * points and picks a travel style, which then runs on a tween, from Update, or completes at once.
 * Tweened, instant and look-at flights meet in Finished, whose latch starts the Ending coroutine
 * once. Ending places the object, spawns the bursts, raises OnFinished, waits, and then puts the
 * effect out and destroys it.
 */
#include "board/fx_shoot.h"

#include <cmath>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/world/animator.h"
#include "engine/world/particle_system.h"
#include "engine/world/world_renderer.h"
#include "foundation/assets/card_asset.h"

namespace {

// The sorting layer every casting visual draws in, above the board.
constexpr const char* CASTING_LAYER = "Casting";
constexpr const char* FINISHED_FLAG = "Finished";

// The curve runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape how it enters and leaves.
engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                           const engine::Vector3& p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

// Sets the end flag on the object's own animator and on the first animator among its children.
// The flag is harmless on an animator whose states do not listen for it.
void FlagAnimatorsFinished(engine::GameObject* go) {
  engine::Animator* own = go->GetComponent<engine::Animator>();
  if (own) own->SetBool(FINISHED_FLAG, true);
  for (engine::Transform* child : go->transform()->children()) {
    if (auto* a = child->gameObject()->GetComponentInChildren<engine::Animator>(true)) {
      a->SetBool(FINISHED_FLAG, true);
      return;
    }
  }
}

}  // namespace

// The middle point sits halfway in x and y, with z 4 below the start's, and the path passes
// through it at t = 0.5. Values of t outside 0 to 1 are clamped, and t = 1 returns the target
// itself, free of rounding.
engine::Vector3 FXShoot::MortarPoint(const engine::Vector3& from, const engine::Vector3& to, float t) {
  const engine::Vector3 mid{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, from.z - 4.0f};
  const engine::Vector3 p[3] = {from, mid, to};
  t = engine::Mathf::Clamp01(t);
  if (t >= 1.0f) return to;
  // Two segments; the end points stand in for the missing outer control points.
  const float f = t * 2.0f;
  // For example t = 0.75 gives f = 1.5, so segment 1 (middle to target) at u = 0.5; its fourth
  // control point would be index 3 and is clamped to 2.
  const int i = f < 1.0f ? 0 : 1;
  const float u = f - static_cast<float>(i);
  auto at = [&](int k) { return p[k < 0 ? 0 : (k > 2 ? 2 : k)]; };
  return CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), u);
}

engine::GameObject* FXShoot::MovingPart() { return TravelingFX ? TravelingFX : gameObject(); }

void FXShoot::Raise(const Handler& handler) {
  if (handler) handler(this);
}

// The positions are copied here, so the flight heads for where the target stood at the start even
// if it moves or goes away. With no caster or target object, the location already stored is used.
void FXShoot::Start() {
  _started = true;
  DisableDistortionFX();
  if (caster) casterLoc = caster->transform()->position();
  if (target) targetLoc = target->transform()->position();
  for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->sortingLayerName = CASTING_LAYER;

  // `instant` wins over `charging`, and either one overrides the configured TravelStyle. Update
  // reads the result, so it has to be settled here.
  _chosen = instant ? TravelStyleID::Instant : charging ? TravelStyleID::Charging : TravelStyle;
  switch (_chosen) {
    case TravelStyleID::None: {
      engine::Sequence seq = engine::tween::NewSequence();
      seq.SetLink(gameObject()).OnStart([this] { Raise(OnStart); }).OnComplete([this] { Finished(); });
      _currentTween = seq;
      break;
    }
    case TravelStyleID::Line: {
      engine::Tween t = engine::tween::Move(MovingPart()->transform(), targetLoc, speed);
      t.SetEase(engine::Ease::Linear).SetLink(gameObject());
      t.OnStart([this] { Raise(OnStart); }).OnComplete([this] { Finished(); });
      _currentTween = t;
      break;
    }
    case TravelStyleID::Mortar: {
      engine::Transform* moving = MovingPart()->transform();
      const engine::Vector3 from = casterLoc, to = targetLoc;
      // The progress value is shared by both lambdas because the tween goes on using it after
      // Start has returned.
      auto progress = std::make_shared<float>(0.0f);
      engine::Tween t = engine::tween::To([progress] { return *progress; },
                                          [progress, moving, from, to](float v) {
                                            *progress = v;
                                            moving->SetPosition(MortarPoint(from, to, v));
                                          },
                                          1.0f, speed);
      t.SetEase(engine::Ease::Linear).SetTarget(moving->gameObject()).SetLink(gameObject());
      t.OnStart([this] { Raise(OnStart); }).OnComplete([this] { Finished(); });
      _currentTween = t;
      break;
    }
    case TravelStyleID::Instant:
      Raise(OnStart);
      Finished();
      break;
    // Nothing moves while charging: the tween raises _explodeScale towards 2 over the casting
    // time, and SpawnBurst multiplies the burst's size by it.
    case TravelStyleID::Charging: {
      engine::Tween t = engine::tween::To([this] { return _explodeScale; }, [this](float v) { _explodeScale = v; },
                                          2.0f, ChargingDuration());
      t.SetEase(engine::Ease::Linear).SetTarget(this);
      t.OnStart([this] { Raise(OnStart); }).OnComplete([this] { Finished(); });
      _currentTween = t;
      break;
    }
    case TravelStyleID::Custom: Raise(OnStart); break;
    case TravelStyleID::Line_LookAtTarget: LookAtTargetStep(); break;
  }
}

void FXShoot::Update() {
  if (!_started || _finished) return;
  if (_chosen == TravelStyleID::Line_LookAtTarget) LookAtTargetStep();
  else if (_chosen == TravelStyleID::Custom) Raise(OnCustom);
}

// `speed` is a travel time in seconds: at 0.5, a frame of 0.1 s adds 0.2 of the way. The position
// is set before progress advances, so the last step stops short and Ending puts the object exactly
// on the target.
void FXShoot::LookAtTargetStep() {
  engine::Transform* tr = transform();
  tr->SetPosition(casterLoc + (targetLoc - casterLoc) * engine::Mathf::Clamp01(_travelProgress));
  const engine::Vector3 d = targetLoc - casterLoc;
  // At 0.8 units or less the rotation is left as it was.
  if (engine::Vector3::Distance(casterLoc, targetLoc) > 0.8f)
    tr->SetRotation(engine::Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 90.0f));
  // A zero travel time arrives at once rather than dividing by zero.
  _travelProgress += speed > 0 ? engine::Time::deltaTime() / speed : 1.0f;
  if (_travelProgress >= 1.0f) Finished();
}

// The hero's status sheet, when there is one, adjusts the card's casting time; otherwise the
// card's own value counts. Without a card the charge takes no time.
float FXShoot::ChargingDuration() const {
  if (!ca) return 0.0f;
  if (caster)
    if (auto* hero = caster->GetComponent<HeroVisual>())
      if (HeroStatus* sheet = hero->Effects()) return sheet->CalcCastingTime(ca->CastingTime);
  return ca->CastingTime;
}

// The first positive amount is the wait in seconds: 0, 3, 5 gives 3. If none is positive the wait
// is 0, not waitAfterArrived.
float FXShoot::EffectDurationWait() const {
  if (!(ca && useEffectDuration)) return waitAfterArrived;
  for (int v : {ca->specialAbilityAmount2, ca->specialAbilityAmount2_Second, ca->specialAbilityAmount2_Third})
    if (v > 0) return static_cast<float>(v);
  return 0.0f;
}

// Set before Ending starts, the latch also stops Update from stepping the flight any further.
void FXShoot::Finished() {
  if (_finished) return;
  _finished = true;
  if (isActiveAndEnabled()) StartCoroutine(Ending());
}

// The burst is a child of this object and so is destroyed with it. Its position is set in world
// space after parenting, and a template that yields nothing is skipped.
void FXShoot::SpawnBurst(const std::string& templ, const engine::Vector3& at) {
  engine::GameObject* burst = engine::Instantiate(templ, transform());
  if (!burst) return;
  burst->transform()->SetPosition(at);
  burst->transform()->SetLocalScale(burst->transform()->localScale() * _explodeScale);
  for (auto* ps : burst->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
}

engine::Routine FXShoot::Ending() {
  engine::GameObject* go = gameObject();
  if (caster) {
    // A separate travelling part has moved away from the root; zeroing its offset lets it land on
    // the target when the root is moved there below.
    if (TravelingFX) TravelingFX->transform()->SetLocalPosition(engine::Vector3{});
  } else {
    // Nobody cast it any more: put it out now and let it go at the end of the frame.
    if (auto* ps = go->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Stop();
    if (auto* r = go->GetComponent<engine::WorldRenderer>()) r->SetEnabled(false);
    engine::Destroy(go);
  }
  transform()->SetPosition(targetLoc);
  // A self-cast effect sits on its parent instead, overriding the target position just set.
  if (selfCast) transform()->SetLocalPosition(engine::Vector3{});
  if (explode && !ExplodeFX.empty()) SpawnBurst(ExplodeFX, targetLoc);
  if (explodeSelf && !ExplodeSelfFX.empty()) SpawnBurst(ExplodeSelfFX, casterLoc);
  // Listeners hear of the arrival once the bursts exist, but before the effect's waiting time.
  Raise(OnFinished);

  co_await engine::Seconds{EffectDurationWait()};
  FlagAnimatorsFinished(go);

  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop();
  if (auto* r = go->GetComponent<engine::WorldRenderer>()) r->SetEnabled(false);
  // The stopped systems get three seconds for particles already in the air to fade, unless
  // dieInstantly is set.
  if (!dieInstantly) co_await engine::Seconds{3.0f};
  engine::Destroy(go);
}

// Acts on the styles that store a tween: None, Line, Mortar and Charging.
void FXShoot::Pause() {
  if (_currentTween.IsActive()) _currentTween.Pause();
}

void FXShoot::Resume() {
  if (_currentTween.IsActive()) _currentTween.Play();
}

void FXShoot::ForcePlay() {
  for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
}

void FXShoot::DisableDistortionFX() {
  for (engine::GameObject* go : DistortionFX)
    if (go) go->SetActive(false);
}

// Disabling ends the effect for good, so it can't be hidden and shown again. The check avoids a
// second Destroy when the disabling comes from destruction itself.
void FXShoot::OnDisable() {
  engine::GameObject* go = gameObject();
  if (go && !go->destroying()) engine::Destroy(go);
}
