/*
 * Draws challenges from the authored list through a no-repeat picker of indexes, starts them and
 * reports how they stand. Start makes the picker, so Random has nothing to draw from until Start
 * has run with a filled list.
 */
#include "campaign/core/battle_challenges_list.h"

#include <stdexcept>
#include <string>

#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"

namespace {

std::string KindName(BattleChallengeID id) {
  switch (id) {
    case BattleChallengeID::NoHeroSwap: return "NoHeroSwap";
    case BattleChallengeID::NoHeroDeaths: return "NoHeroDeaths";
    case BattleChallengeID::ComboGoal: return "ComboGoal";
    case BattleChallengeID::MatchTimeGoal: return "MatchTimeGoal";
  }
  // Reached by a value outside the enum's names; the number then stands in the error text.
  return std::to_string(static_cast<int>(id));
}

}  // namespace

void GauntletBattleChallenges::Start() {
  // The campaign authors no challenges: with none there is nothing to draw and nothing to listen
  // for (a draw then reports the missing list).
  if (_challenges.empty()) return;
  // The range is fixed here from the list's present size. The list must not shrink afterwards,
  // since Random uses the drawn number as an index.
  _random.emplace(0, static_cast<int>(_challenges.size()));
  _onChallengeCompleted.Keep(this, &GauntletBattleChallenges::OnChallengeCompleted);
  _onChallengeFailed.Keep(this, &GauntletBattleChallenges::OnChallengeFailed);
}

void GauntletBattleChallenges::OnDestroy() {
  _onChallengeCompleted.Drop();
  _onChallengeFailed.Drop();
  ResetChallenges();
}

std::shared_ptr<BattleChallengeAsset> GauntletBattleChallenges::Random() {
  if (!_random) {
    GameLog::Error("GauntletBattleChallenges::Random - there are no challenges to draw from");
    return nullptr;
  }
  std::shared_ptr<BattleChallengeAsset> asset = _challenges[static_cast<size_t>(_random->Next())];
  // An empty slot has used up its draw all the same, so the next call moves on to another one.
  if (!asset) {
    GameLog::Error("GauntletBattleChallenges::Random - the drawn challenge is empty");
    return nullptr;
  }
  std::unique_ptr<BaseActiveBattleChallenge> active = MakeActiveBattleChallenge(asset);
  // Thrown before the push, so the active list never holds a null; the counting and the text below
  // use its entries untested.
  if (!active) throw std::logic_error(KindName(asset->Type()));
  _activeChallenges.push_back(std::move(active));
  return asset;
}

int GauntletBattleChallenges::NumberCompleted() const {
  int n = 0;
  for (const auto& c : _activeChallenges)
    if (c->Completed) ++n;
  return n;
}

std::string GauntletBattleChallenges::DisplayActiveChallenges() const {
  std::string text;
  for (size_t i = 0; i < _activeChallenges.size(); ++i) {
    const BaseActiveBattleChallenge& c = *_activeChallenges[i];
    text += c.Failed ? "<color=red>" : c.Completed ? "<color=green>" : "<color=white>";
    text += "Challenge " + std::to_string(i + 1) + ": " + c.GetName() + "\n";
  }
  return text;
}

void GauntletBattleChallenges::ResetChallenges() {
  if (_random) _random->Reset();
  // Disposed while they still exist, then dropped.
  for (auto& c : _activeChallenges) c->Dispose();
  _activeChallenges.clear();
}
