#pragma once
// The running state of a battle challenge: it listens to battle events from its construction,
// decides whether its goal was met and raises the outcome once, as EventBattleChallengeCompleted
// or EventBattleChallengeFailed. Whichever outcome comes first wins; later raises do nothing,
// while Completed and Failed keep their last values for the challenge list to show.
//
// A running challenge must be disposed (or destroyed, which disposes it) before the events it
// listens to outlive it.

#include <memory>
#include <string>

#include "battle/challenges/battle_challenge_asset.h"
#include "foundation/events/event_subscription.h"

class HeroVisual;
class EventHeroMoved;
class EventHeroDied;
class EventComboLanded;
class EventMatchStarted;
class EventGauntletBattleCompleted;

class BaseActiveBattleChallenge {
 public:
  explicit BaseActiveBattleChallenge(std::shared_ptr<BattleChallengeAsset> challenge)
      : _challenge(std::move(challenge)) {}
  virtual ~BaseActiveBattleChallenge() = default;
  BaseActiveBattleChallenge(const BaseActiveBattleChallenge&) = delete;
  BaseActiveBattleChallenge& operator=(const BaseActiveBattleChallenge&) = delete;

  // Stops listening; safe to call more than once.
  virtual void Dispose() = 0;

  void RaiseCompleted();
  void RaiseFailed();
  std::string GetName() const;
  const std::shared_ptr<BattleChallengeAsset>& Challenge() const { return _challenge; }
  bool Triggered() const { return _triggered; }

  bool Completed = false;
  bool Failed = false;

 protected:
  // Raises success when Completed holds, failure otherwise.
  void RaiseOutcome();
  // True for a hero of the local side while the battle is running (not pre-game, not over).
  static bool LocalHeroInPlay(const HeroVisual* hero);

  std::shared_ptr<BattleChallengeAsset> _challenge;
  bool _triggered = false;
};

// Fails as soon as a hero of the local side moves during the battle.
class BattleChallengeNoSwap : public BaseActiveBattleChallenge {
 public:
  explicit BattleChallengeNoSwap(std::shared_ptr<BattleChallengeAsset> challenge);
  void Dispose() override;

 private:
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  EventSubscription<EventHeroMoved> _onHeroMoved;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};

// Fails as soon as a hero of the local side dies during the battle.
class BattleChallengeNoHeroDeaths : public BaseActiveBattleChallenge {
 public:
  explicit BattleChallengeNoHeroDeaths(std::shared_ptr<BattleChallengeAsset> challenge);
  void Dispose() override;

 private:
  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};

// Hears every landed combo but counts none yet, so it fails at the end of every battle.
class BattleChallengeComboGoal : public BaseActiveBattleChallenge {
 public:
  explicit BattleChallengeComboGoal(std::shared_ptr<BattleChallengeAsset> challenge);
  void Dispose() override;

 private:
  void OnComboLanded(void* sender, EventComboLanded& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  EventSubscription<EventComboLanded> _onComboLanded;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};

// Completes when the battle ends within Goal seconds of the match's start.
class BattleChallengeMatchTime : public BaseActiveBattleChallenge {
 public:
  explicit BattleChallengeMatchTime(std::shared_ptr<BattleChallengeAsset> challenge);
  void Dispose() override;
  float StartTime() const { return _startTime; }

 private:
  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);

  // Timestamp of the match start; 0 until one is heard, so a challenge made after its match
  // started measures from time 0.
  float _startTime = 0.0f;
  EventSubscription<EventMatchStarted> _onMatchStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};

// The running challenge of the asset's type; null for a null asset or an unknown type.
std::unique_ptr<BaseActiveBattleChallenge> MakeActiveBattleChallenge(std::shared_ptr<BattleChallengeAsset> challenge);
