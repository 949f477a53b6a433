/*
 * Runs the battle's challenges on events alone. Each one subscribes in its constructor, keeps its
 * verdict in the Completed and Failed flags, and settles when the battle ends unless a hero's move
 * or death settled it earlier. The factory at the end picks the class from the asset's type, and
 * Dispose drops the subscriptions again.
 */
#include "battle/challenges/battle_challenges.h"

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "foundation/events/all_event_records.h"

// ---- base ----

void BaseActiveBattleChallenge::RaiseCompleted() {
  if (_triggered) return;
  // Set before the event goes out, so a listener that raises an outcome from inside its handler
  // finds the challenge already settled.
  _triggered = true;
  EventBattleChallengeCompleted record(_challenge.get());
  EventBattleChallengeCompleted::Trigger(this, record);
}

void BaseActiveBattleChallenge::RaiseFailed() {
  // Shares its flag with RaiseCompleted: a no-swap challenge that failed in mid-battle sends
  // nothing more when the battle's end calls RaiseOutcome.
  if (_triggered) return;
  _triggered = true;
  EventBattleChallengeFailed record(_challenge.get());
  EventBattleChallengeFailed::Trigger(this, record);
}

void BaseActiveBattleChallenge::RaiseOutcome() {
  // Completed alone decides; Failed is neither read nor set here.
  if (Completed) RaiseCompleted();
  else RaiseFailed();
}

std::string BaseActiveBattleChallenge::GetName() const { return _challenge ? _challenge->Title() : std::string(); }

bool BaseActiveBattleChallenge::LocalHeroInPlay(const HeroVisual* hero) {
  // Moves and deaths outside the running battle must not count against a challenge, so these cases
  // answer false before the sides are compared.
  if (!hero || BattleContext::IsPreGame() || BattleContext::GameOver()) return false;
  Player* local = BattleContext::LocalSide();
  // The null test keeps a hero without an owner from matching a missing local side.
  return local && hero->Owner() == local;
}

// ---- no swap ----

BattleChallengeNoSwap::BattleChallengeNoSwap(std::shared_ptr<BattleChallengeAsset> challenge)
    : BaseActiveBattleChallenge(std::move(challenge)) {
  // Starts out as met. Only a counted hero move clears it, so a battle without one ends in success
  // through RaiseOutcome.
  Completed = true;
  _onHeroMoved.Keep(this, &BattleChallengeNoSwap::OnHeroMoved);
  _onBattleCompleted.Keep(this, &BattleChallengeNoSwap::OnBattleCompleted);
}

void BattleChallengeNoSwap::Dispose() {
  _onHeroMoved.Drop();
  _onBattleCompleted.Drop();
}

void BattleChallengeNoSwap::OnHeroMoved(void*, EventHeroMoved& e) {
  if (!LocalHeroInPlay(e.MovingHero)) return;
  // Both flags change before the raise, so listeners to the failure already read the final state.
  Completed = false;
  Failed = true;
  RaiseFailed();
}

void BattleChallengeNoSwap::OnBattleCompleted(void*, EventGauntletBattleCompleted&) { RaiseOutcome(); }

// ---- no hero deaths ----

BattleChallengeNoHeroDeaths::BattleChallengeNoHeroDeaths(std::shared_ptr<BattleChallengeAsset> challenge)
    : BaseActiveBattleChallenge(std::move(challenge)) {
  // Met until a local hero dies, on the same plan as the no-swap challenge.
  Completed = true;
  _onHeroDied.Keep(this, &BattleChallengeNoHeroDeaths::OnHeroDied);
  _onBattleCompleted.Keep(this, &BattleChallengeNoHeroDeaths::OnBattleCompleted);
}

void BattleChallengeNoHeroDeaths::Dispose() {
  _onHeroDied.Drop();
  _onBattleCompleted.Drop();
}

void BattleChallengeNoHeroDeaths::OnHeroDied(void*, EventHeroDied& e) {
  if (!LocalHeroInPlay(e.HeroKilled)) return;
  Completed = false;
  Failed = true;
  RaiseFailed();
}

void BattleChallengeNoHeroDeaths::OnBattleCompleted(void*, EventGauntletBattleCompleted&) { RaiseOutcome(); }

// ---- combo goal ----

BattleChallengeComboGoal::BattleChallengeComboGoal(std::shared_ptr<BattleChallengeAsset> challenge)
    : BaseActiveBattleChallenge(std::move(challenge)) {
  _onComboLanded.Keep(this, &BattleChallengeComboGoal::OnComboLanded);
  _onBattleCompleted.Keep(this, &BattleChallengeComboGoal::OnBattleCompleted);
}

void BattleChallengeComboGoal::Dispose() {
  _onComboLanded.Drop();
  _onBattleCompleted.Drop();
}

// Which combos count toward the goal is not settled yet, so none is counted.
void BattleChallengeComboGoal::OnComboLanded(void*, EventComboLanded&) {}

void BattleChallengeComboGoal::OnBattleCompleted(void*, EventGauntletBattleCompleted&) { RaiseOutcome(); }

// ---- match time ----

BattleChallengeMatchTime::BattleChallengeMatchTime(std::shared_ptr<BattleChallengeAsset> challenge)
    : BaseActiveBattleChallenge(std::move(challenge)) {
  _onMatchStarted.Keep(this, &BattleChallengeMatchTime::OnMatchStarted);
  _onBattleCompleted.Keep(this, &BattleChallengeMatchTime::OnBattleCompleted);
}

void BattleChallengeMatchTime::Dispose() {
  _onMatchStarted.Drop();
  _onBattleCompleted.Drop();
}

void BattleChallengeMatchTime::OnMatchStarted(void*, EventMatchStarted& e) { _startTime = e.Timestamp; }

void BattleChallengeMatchTime::OnBattleCompleted(void*, EventGauntletBattleCompleted& e) {
  // Both times come from the event records: a start at 12.5 and an end at 100 give 87.5 seconds,
  // which meets a goal of 90.
  const float elapsed = e.Timestamp - _startTime;
  const float goal = _challenge ? static_cast<float>(_challenge->Goal()) : 0.0f;
  // Ending exactly on the goal still counts. Without an asset the goal is 0.
  if (elapsed <= goal) {
    Completed = true;
    RaiseCompleted();
  } else {
    Failed = true;
    RaiseFailed();
  }
}

// ---- factory ----

std::unique_ptr<BaseActiveBattleChallenge> MakeActiveBattleChallenge(std::shared_ptr<BattleChallengeAsset> challenge) {
  if (!challenge) return nullptr;
  // The type is read here, before a case moves the pointer into the new challenge.
  switch (challenge->Type()) {
    case BattleChallengeID::NoHeroSwap: return std::make_unique<BattleChallengeNoSwap>(std::move(challenge));
    case BattleChallengeID::NoHeroDeaths: return std::make_unique<BattleChallengeNoHeroDeaths>(std::move(challenge));
    case BattleChallengeID::ComboGoal: return std::make_unique<BattleChallengeComboGoal>(std::move(challenge));
    case BattleChallengeID::MatchTimeGoal: return std::make_unique<BattleChallengeMatchTime>(std::move(challenge));
  }
  // The cases cover every enumerator, so only a value outside the enum gets here.
  return nullptr;
}
