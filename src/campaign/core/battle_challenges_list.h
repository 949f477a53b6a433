#pragma once
// The run's optional battle challenges (win without swapping heroes, without losing one, reach a
// combo, finish in time): challenges are drawn from the authored list without repeats, the drawn
// ones run until the list is reset, and the challenges panel reads their text from here. It sits
// on the run manager's object, which keeps it as its BattleChallenge. The campaign's own flow
// draws none, so the panel's text stays empty there.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/challenges/battle_challenges.h"
#include "engine/core/object.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/event_subscription.h"

class EventBattleChallengeCompleted;
class EventBattleChallengeFailed;

class GauntletBattleChallenges : public engine::Component {
 public:
  // The content folder of the authored challenges.
  static constexpr const char* FOLDER = "Battle Challenges";

  // Draws the next authored challenge (no repeats until every one has been drawn), starts it and
  // keeps it among the active ones. Nothing to draw from answers none, with an error logged; a kind
  // the game does not know throws std::logic_error naming the kind.
  std::shared_ptr<BattleChallengeAsset> Random();
  int NumberCompleted() const;
  // One line per active challenge, in drawing order: a colour tag (red when failed, else green when
  // completed, else white), "Challenge <n>: <title>" and a line break. No closing tag.
  std::string DisplayActiveChallenges() const;
  // Every challenge can be drawn again; the active ones stop listening and are dropped.
  void ResetChallenges();

  const std::vector<std::unique_ptr<BaseActiveBattleChallenge>>& ActiveChallenges() const { return _activeChallenges; }

  std::vector<std::shared_ptr<BattleChallengeAsset>> _challenges;  // authored with the scene

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The outcomes are heard but change nothing here: the panel reads them from the challenges.
  void OnChallengeCompleted(void*, EventBattleChallengeCompleted&) {}
  void OnChallengeFailed(void*, EventBattleChallengeFailed&) {}

  std::vector<std::unique_ptr<BaseActiveBattleChallenge>> _activeChallenges;
  std::optional<RandomNoRepeat> _random;
  EventSubscription<EventBattleChallengeCompleted> _onChallengeCompleted;
  EventSubscription<EventBattleChallengeFailed> _onChallengeFailed;
};
