#pragma once
// The base of the artifact scripts a battle hero carries. A script is made by class name for one
// hero and one artifact record and keeps both; its constructor reads its parameters, sets its hero
// flags, subscribes its handlers and makes its immediate changes, and Deactivate() takes all of
// that back again. A hero flag set by a script can carry the script, so the rule that tests the
// flag reads the script's numbers (HeroStatus::Get<T>).
//
// Parameters: the artifact's PassiveBonuses entry 0 names the class; entries 1, 2 and 3 are its
// parameters, read by position once, in the constructor. ToInt(i) reads a whole number and
// ToPercent01(i) a percentage as a fraction clamped to -1..1 ("25" is 0.25). A missing entry or a
// text that is not a number is logged as an error and reads 0, so the script works on with 0.
//
// End of life: a script destroyed while still active is deactivated first, by its most derived
// Deactivate(), so no handler, flag or change outlives it. The registry's factories guarantee this
// for every script they make; a script made directly (a test, say) gets it from the destructor of
// its own class, which calls EndOfLife() when the class lets go of anything in Deactivate().
//
// Everything runs on the main thread; handlers run inside the raise of their event.

class ArtifactAsset;
class HeroStatus;
class HeroVisual;
class Player;
enum class HeroEffects : int;

class BaseArtifactScript {
 public:
  BaseArtifactScript(HeroVisual* owner, ArtifactAsset* artifact) : Owner(owner), Artifact(artifact) {}
  BaseArtifactScript(const BaseArtifactScript&) = delete;
  BaseArtifactScript& operator=(const BaseArtifactScript&) = delete;
  virtual ~BaseArtifactScript();

  // Marks the script deactivated; a derived Deactivate lets go of what it holds, then calls this.
  // A script whose Deactivate takes back a change tests Deactivated() first, so a second call
  // changes nothing.
  virtual void Deactivate();
  bool Deactivated() const { return _deactivated; }

  // The hero that carries the artifact, and the artifact record the script was made for. The
  // script belongs to the hero's HeroArtifacts, on the hero's own object: it goes with the hero.
  HeroVisual* Owner = nullptr;
  ArtifactAsset* Artifact = nullptr;

  // ---- parameters (logged and 0 when missing or not a number) ----
  int ToInt(int index) const;
  float ToPercent01(int index) const;

  // ---- the owner ----
  // The owner's flag sheet (its Effects); null without an owner or sheet.
  HeroStatus* OwnerEffects() const;
  // The owner's side (the hero's Owner); null without an owner.
  Player* OwnerSide() const;
  // Owner's turn start / turn end filter: the record's side is the owner's side.
  bool IsOwnerSide(const Player* side) const;
  // The owner's battle id; 0 without an owner.
  int OwnerID() const;

  // ---- hero flags on the owner's sheet (nothing without a sheet) ----
  // Sets the flag, recording this script as its script when recordSelf is set.
  void SetFlag(HeroEffects flag, bool recordSelf = true) const;
  void UnsetFlag(HeroEffects flag) const;

  // ---- the artifact events, raised with this script as sender ----
  // EventArtifactTriggered with this artifact and, when withOwner is set, the owner hero.
  void RaiseTriggered(bool withOwner = true);
  // EventArtifactUsed / EventArtifactReset with this artifact.
  void RaiseUsed();
  void RaiseReset();

 protected:
  // For destructors: runs the most derived Deactivate when the script is still active; a failure
  // is logged, never thrown out of a destructor.
  void EndOfLife();

 private:
  bool _deactivated = false;
};

// The per-turn use count of a limited artifact. An occasion is ignored while the count is at the
// limit; otherwise the count rises, EventArtifactTriggered is raised (when asked for), the effect
// runs, and EventArtifactUsed follows once the limit is reached. The owner's turn start calls
// TurnReset, which zeroes the count and raises EventArtifactReset whether or not it was used. A
// once-per-turn artifact is a limit of 1. A limit of 0 (a missing parameter) never fires.
class ArtifactTurnLimit {
 public:
  ArtifactTurnLimit(BaseArtifactScript* script, int limit) : _script(script), _limit(limit) {}

  // True when the effect ran.
  template <class F>
  bool TryUse(F&& effect, bool raiseTriggered = true) {
    if (!Spend(raiseTriggered)) return false;
    effect();
    FinishUse();
    return true;
  }
  void TurnReset();

  int Count() const { return _count; }
  int Limit() const { return _limit; }
  bool Spent() const { return _count >= _limit; }

 private:
  bool Spend(bool raiseTriggered);
  void FinishUse();

  BaseArtifactScript* _script = nullptr;
  int _limit = 0;
  int _count = 0;
};
