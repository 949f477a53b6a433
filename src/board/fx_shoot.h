#pragma once
// One visual effect of a cast: a projectile, a charge-up or a burst, made from an effect
// template. The creator places the object at the source, sets `caster` and `target` and the
// OnStart / OnFinished (and, for custom travel, OnCustom) handlers. Before its first frame the
// effect takes both positions once, picks its travel style and moves or grows; OnStart is raised
// when the motion begins. When the motion ends the ending runs once: the burst at the target,
// OnFinished, a wait, the particles stopped, the object destroyed. The spell pipeline times the
// phases of a cast by those two events, so every path through an effect ends in OnFinished.
//
// `speed` is the travel time in seconds, not a velocity: an effect with speed 0.5 arrives after
// half a second whatever the distance. Everything runs on the engine clock (tweens and routines),
// so a headless test steps through a flight frame by frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

class CardAsset;
enum class StatusType : int;

enum class TravelStyleID : int {
  None = 0,
  Line = 1,
  Mortar = 2,
  Instant = 3,
  Charging = 4,
  Custom = 5,
  Line_LookAtTarget = 6,
};

class FXShoot : public engine::Component {
 public:
  // Handlers get the effect as sender; assigning replaces the previous handler.
  using Handler = std::function<void(FXShoot* sender)>;
  Handler OnFinished;
  Handler OnCustom;
  Handler OnStart;

  // Set by the creator; their positions are taken once, at the start.
  engine::Ref<engine::GameObject> caster;
  engine::Ref<engine::GameObject> target;
  // The card: read by the charging style and by the effect-duration wait.
  std::shared_ptr<CardAsset> ca;
  // Carried for the creator; the effect itself does not read them.
  StatusType st{};
  int amount = 0;
  // Travel time in seconds.
  float speed = 1;
  // Seconds between OnFinished and the particle stop.
  float waitAfterArrived = 1;
  // Wait the card's effect duration instead of waitAfterArrived.
  bool useEffectDuration = false;
  TravelStyleID TravelStyle = TravelStyleID::None;
  // Spawn ExplodeFX at the target when finished.
  bool explode = true;
  // Spawn ExplodeSelfFX at the caster when finished.
  bool explodeSelf = false;
  // Finish at once.
  bool instant = false;
  // The charging style whatever TravelStyle says.
  bool charging = false;
  bool faceTarget = false;
  // Destroy right after the particle stop instead of 3 s later.
  bool dieInstantly = false;
  // Snap back to the parent's origin when finished (some self-cast spells).
  bool selfCast = false;
  bool dtHeal = false;
  bool dtDamage = false;
  bool dtArmor = false;
  // The moving part (a child of the effect). When the template has none the effect object
  // itself moves, so a travelling effect always arrives and finishes.
  engine::GameObject* TravelingFX = nullptr;
  // Burst templates, by template name ("" for none). The charging style grows the burst of
  // this effect (ExplodeScale), never the shared template.
  std::string ExplodeFX;
  std::string ExplodeSelfFX;
  engine::GameObject* OverTimeFX = nullptr;
  engine::GameObject* ChannelFX = nullptr;
  // Taken at the start.
  engine::Vector3 targetLoc;
  engine::Vector3 casterLoc;
  // Hidden at the start.
  std::vector<engine::GameObject*> DistortionFX;
  float chargeSizeBoost = 0;

  // Begins the ending, once. Called by the effect's own motion and by spell effects that move
  // the effect themselves. On an object that is not active in the scene it only marks the
  // effect finished.
  void Finished();
  // Pause or resume the travel tween, if there is one.
  void Pause();
  void Resume();
  // Plays every particle system of the effect's children and their children.
  void ForcePlay();
  // Hides every object of DistortionFX.
  void DisableDistortionFX();
  // The travel tween (an invalid handle when the style makes none); spell effects change its
  // speed through it.
  engine::Tween CurrentTween() const { return _currentTween; }
  bool IsFinished() const { return _finished; }
  // The uniform scale of the burst copy made at the end; the charging style tweens it to 2.
  float ExplodeScale() const { return _explodeScale; }
  float TravelProgress() const { return _travelProgress; }
  // The motion the effect chose at its start (instant and charging override TravelStyle).
  TravelStyleID ChosenStyle() const { return _chosen; }

  // The Catmull-Rom point of the mortar arc at progress t in [0, 1]: through casterLoc, the
  // point halfway in x and y raised to z = casterLoc z - 4, and targetLoc.
  static engine::Vector3 MortarPoint(const engine::Vector3& from, const engine::Vector3& to, float t);

 protected:
  void Start() override;
  void Update() override;
  // A disabled effect destroys itself.
  void OnDisable() override;

 private:
  engine::GameObject* MovingPart();
  void LookAtTargetStep();
  void Raise(const Handler& handler);
  engine::Routine Ending();
  void SpawnBurst(const std::string& templ, const engine::Vector3& at);
  float ChargingDuration() const;
  float EffectDurationWait() const;

  bool _started = false;
  bool _finished = false;
  TravelStyleID _chosen = TravelStyleID::None;
  engine::Tween _currentTween;
  float _travelProgress = 0;
  float _explodeScale = 1;
};
