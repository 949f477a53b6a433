/*
 * Holds the run's values behind setters that bring a request into range where the value has one,
 * store it, and then tell the menu bar, the fury bar or event listeners. Listeners therefore find
 * the new value already stored. The threat clock is the base for the act, the milestone and the
 * act's progress, which are computed on each call and not stored. Some setters do more than store:
 * low hearts end the run, gold can earn a bonus, and enough fragments open a picker. Card-slot
 * unlocks are kept per hero in a map, and the live instance is released on destroy.
 */
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/kept_ref.h"

#include "campaign/core/difficulty.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/core/xp_manager.h"
#include "campaign/map/world_map.h"
#include "campaign/run/guarded_call.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/run_history.h"

namespace {

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// ---- state: threat clock, acts and milestones ----

void GameManager_Gauntlet::SetTurns(int value) {
  const int old = _turns;
  // With MaxTurns 60 and 58 stored, a request for 63 stores 60, while the event carries 60 and a
  // difference of 5.
  _turns = value >= MaxTurns ? MaxTurns : std::max(0, value);
  MenuBarRefresh("UpdateTurnsText", &RunMenuBar::UpdateTurnsText);
  MenuBarRefresh("UpdateThreatBar", &RunMenuBar::UpdateThreatBar);
  // Taken from the request, so it may be as far from the old count as an int reaches: held there.
  const int64_t difference = static_cast<int64_t>(value) - old;
  EventStepsChanged::Trigger(
      this, EventStepsChanged(_turns, static_cast<int>(std::clamp<int64_t>(difference, std::numeric_limits<int>::min(),
                                                                           std::numeric_limits<int>::max()))));
}

float GameManager_Gauntlet::TurnPercent() const {
  // A clock without length counts as full only once a step was taken; no division by zero.
  if (MaxTurns <= 0) return _turns > 0 ? 1.0f : 0.0f;
  // Both sides are cast first, since an integer division would give 0 for every step before the
  // clock is full.
  const float p = static_cast<float>(_turns) / static_cast<float>(MaxTurns);
  return std::clamp(p, 0.0f, 1.0f);
}

RunPlace GameManager_Gauntlet::Place() const {
  RunPlace place;
  place.Province = UIGauntletWorldMap::RunProvince();
  place.Act = CurrentAct();
  place.Milestone = CurrentMilestone();
  place.Steps = Turns();
  return place;
}

// Static, so it can be called without a run: the XP total is then filled in and Run is left as it
// was constructed. To record the run's part, call it before OnDestroy clears Instance.
RunClose GameManager_Gauntlet::HistoryClose() {
  RunClose close;
  close.TotalXP = XPManager::Instance().RunTotal;
  if (const GameManager_Gauntlet* run = Instance)
    close.Run = RunClose::Played{run->GameTime, run->Place(), run->BackpackArtifacts};
  return close;
}

// On a clock of 60, steps 0 to 19 are act One, 20 to 39 Two, 40 to 59 Three, and only a full clock
// gives Four (20 / 60 = 0.333 passes 0.33, 39 / 60 = 0.65 stays under 0.66).
ActID GameManager_Gauntlet::CurrentAct() const {
  const float p = TurnPercent();
  if (p < MILESTONE_ONE_PERCENT) return ActID::One;
  if (p < MILESTONE_TWO_PERCENT) return ActID::Two;
  if (p < MILESTONE_THREE_PERCENT) return ActID::Three;
  return ActID::Four;
}

// Repeats the thresholds of CurrentAct; change both together, or act and milestone drift apart.
Milestone GameManager_Gauntlet::CurrentMilestone() const {
  const float p = TurnPercent();
  if (p < MILESTONE_ONE_PERCENT) return Milestone::Easy;
  if (p < MILESTONE_TWO_PERCENT) return Milestone::Normal;
  if (p < MILESTONE_THREE_PERCENT) return Milestone::Hard;
  return Milestone::Cataclysm;
}

int GameManager_Gauntlet::CurrentActTurns() const {
  const int before = static_cast<int>(CurrentAct()) - 1;
  // With TurnsPerAct 10, step 45 of 60 is act Three and gives 45 - 2 * 2 * 10 = 5. At step 60 act
  // Four would give 60 - 90, which is held at 0.
  return std::max(0, _turns - before * before * TurnsPerAct);
}

float GameManager_Gauntlet::ActTurnPercent() const {
  if (TurnsPerAct <= 0) return 0.0f;
  const float p = static_cast<float>(CurrentActTurns()) / static_cast<float>(TurnsPerAct);
  return std::clamp(p, 0.0f, 1.0f);
}

int GameManager_Gauntlet::CurrentActMaxTurns() const { return TurnsPerAct * (static_cast<int>(CurrentAct()) - 1); }

// ---- state: hearts, gold, fragments, fury ----

void GameManager_Gauntlet::SetHearts(float value) {
  const float old = _hearts;
  // The inner max keeps the upper bound from falling below the lower one, for which std::clamp has
  // no defined result.
  _hearts = std::clamp(value, 0.0f, static_cast<float>(std::max(0, MaxHearts)));
  EventHeartsChanged::Trigger(this, _hearts, old);
  // A fraction of a heart does not keep the run alive: 0.5 is a loss, 1.0 is not. The test looks
  // at the stored value and not at a crossing, and it comes after the event, so listeners hear of
  // the change before the defeat starts.
  if (_hearts >= 1.0f) return;
  GameManager* gm = _gm ? _gm : GameManager::Instance.get();
  if (!gm) return;
  if (gm->InBattle) {
    BattleComplete(BattleCompleteReason::Defeat);
  } else {
    gm->ShowDefeatPanel(true, false);
    Music::Play(MusicTracks::Stinger_BattleDefeat);
  }
}

void GameManager_Gauntlet::SetTotalGold(int value) {
  // Callers pass the new total, not the amount gained. From 100 to a request of 150, the boon is
  // asked about 50; if it pays 5, then 155 is stored and the event carries 155 and 100. A restore
  // turns _wealthPays off so that a loaded balance earns nothing.
  const int old = _totalGold;
  // The wealth boon pays its share of what was gained, not of the whole purse.
  if (value > old && _wealthPays) value += BoonManager::WealthBonusGold(value - old);
  _totalGold = std::max(0, value);
  GameManager* gm = _gm ? _gm : GameManager::Instance.get();
  EventPlayerGoldChanged::Trigger(this, EventPlayerGoldChanged(_totalGold, old, gm ? gm->LocalPlayer() : nullptr));
}

void GameManager_Gauntlet::SetFragments(int value) {
  const int old = _fragments;
  _fragments = std::max(0, value);
  // The menu bar is shown the requested change before any threshold is taken off. With a threshold
  // of 10 and 8 stored, a request for 12 shows 4, opens a picker, leaves 2 and raises the event
  // with 2 and 4.
  MenuBarRefresh("ShowChanges", &RunMenuBar::ShowChanges, GauntletChanges::Essence, value - old);
  int threshold = 0;
  if (auto economy = EconomyAsset::Get())
    threshold = Settings::GameMode == GameModeID::Arena ? economy->Fragment_Reward_Arena : economy->Fragment_Reward;
  // A threshold of 0 or less would hand out a picker on every change; content without one
  // gives no pickers.
  if (threshold > 0 && _fragments >= threshold) {
    if (auto* popups = RunPopupQueue::On(_popupManager)) popups->OpenFragmentPicker();
    else GameLog::Error("Fragments: the run has no popup queue to show the fragment picker on");
    // Taken once per call: with a threshold of 10, a request for 25 leaves 15, and the next picker
    // waits for the next call.
    _fragments -= threshold;
  }
  EventFragmentsChanged::Trigger(this, EventFragmentsChanged(_fragments, value - old));
}

void GameManager_Gauntlet::SetCurrentFury(int value) {
  // Must come before the new value is stored. It is overwritten even when the fury stays the same,
  // so PreviousFury then equals CurrentFury.
  _prevFury = _currentFury;
  _currentFury = ClampInt(value, 0, std::max(0, _maxFury));
  if (RunFuryBar* bar = RunFuryBar::Instance()) {
    // A failing redraw is caught here so that the event below is still raised.
    try {
      bar->UpdateFuryBar();
    } catch (const std::exception& e) {
      GameLog::Error(std::string("The fury bar could not be redrawn: ") + e.what());
    }
  }
  EventFuryChanged::Trigger(this, EventFuryChanged(_prevFury, _currentFury));
}

// ---- state: essence, boss stones, charges, super-elites ----

void GameManager_Gauntlet::SetEssence(int value) {
  _essence = ClampInt(value, 0, 3);
  EventEssenceChanged::Trigger(this, _essence);
}

void GameManager_Gauntlet::SetEssenceCommon(bool value) {
  _essenceCommon = value;
  // The 0 is not the charge count. A listener has to read the flags or Essence() from the run to
  // learn what changed; the same holds for the rare and epic setters.
  EventEssenceChanged::Trigger(this, 0);
}

void GameManager_Gauntlet::SetEssenceRare(bool value) {
  _essenceRare = value;
  EventEssenceChanged::Trigger(this, 0);
}

void GameManager_Gauntlet::SetEssenceEpic(bool value) {
  _essenceEpic = value;
  EventEssenceChanged::Trigger(this, 0);
}

void GameManager_Gauntlet::SetBossEssence(int value) {
  _bossEssence = ClampInt(value, 0, 1);
  EventBossEssenceChanged::Trigger(this, _bossEssence);
}

void GameManager_Gauntlet::SetBossStones(int value) {
  // The stored value feeds BossLevel directly: 2 stones give 2 * 10 + 10 = 30.
  _bossStones = value;
  EventBossStonesChanged::Trigger(this, EventBossStonesChanged(value, MAX_BOSS_STONES));
}

void GameManager_Gauntlet::SetTeleportCharges(int value) {
  _teleportCharges = ClampInt(value, 0, 3);
  MenuBarRefresh("UpdateFastTravelButton", &RunMenuBar::UpdateFastTravelButton);
}

void GameManager_Gauntlet::SetCampCharges(int value) {
  _campCharges = std::max(0, value);
  MenuBarRefresh("UpdateCampCharges", &RunMenuBar::UpdateCampCharges);
}

void GameManager_Gauntlet::SetCompletedShardBattles(int value) {
  _completedShardBattles = value;
  MenuBarRefresh("UpdateCompletedShardBattles", &RunMenuBar::UpdateCompletedShardBattles);
}

void GameManager_Gauntlet::SetCataclysmDamage(int value) {
  _cataclysmDamage = value;
  // No refresh of its own: the cataclysm damage goes through the same menu bar update as the
  // turns.
  MenuBarRefresh("UpdateTurnsText", &RunMenuBar::UpdateTurnsText);
}

namespace {
// The portraits may not be ready (the menu bar comes up after a restore has set the ids): the id
// is stored either way and a failing refresh is logged.
void RefreshSuperElitePortraits() {
  MenuBarRefresh("UpdateSuperElitePortraits", &RunMenuBar::UpdateSuperElitePortraits);
}
}  // namespace

void GameManager_Gauntlet::SetAct1SuperEliteID(const std::string& id) {
  _act1SuperEliteID = id;
  RefreshSuperElitePortraits();
}

void GameManager_Gauntlet::SetAct2SuperEliteID(const std::string& id) {
  _act2SuperEliteID = id;
  RefreshSuperElitePortraits();
}

void GameManager_Gauntlet::SetAct3SuperEliteID(const std::string& id) {
  _act3SuperEliteID = id;
  RefreshSuperElitePortraits();
}

void GameManager_Gauntlet::SetAct4SuperEliteID(const std::string& id) {
  _act4SuperEliteID = id;
  RefreshSuperElitePortraits();
}

// ---- state: card-slot unlocks ----

GameManager_Gauntlet::UnlockAbilitiySlots GameManager_Gauntlet::UnlockedAbilitiySlot(HeroVisual* hero) const {
  // Uses find and not operator[], which would add an entry for a hero outside the squad.
  auto it = _unlockedSlots.find(hero);
  if (it == _unlockedSlots.end()) {
    GameLog::Error("Unlocked slots asked for a hero that is not in the run's squad");
    return UnlockAbilitiySlots::None;
  }
  return it->second;
}

void GameManager_Gauntlet::UnlockNextSlot(HeroVisual* hero) {
  auto it = _unlockedSlots.find(hero);
  if (it == _unlockedSlots.end()) {
    GameLog::Error("Slot unlock asked for a hero that is not in the run's squad");
    return;
  }
  // The cast relies on the enumerators being consecutive. Gold is neither checked nor taken here,
  // and GetUnlockCost prices the next slot, so ask it before unlocking: from None it answers 400,
  // after this call 800.
  if (it->second != UnlockAbilitiySlots::Three)
    it->second = static_cast<UnlockAbilitiySlots>(static_cast<int>(it->second) + 1);
}

int GameManager_Gauntlet::GetUnlockCost(HeroVisual* hero) const {
  auto it = _unlockedSlots.find(hero);
  if (it == _unlockedSlots.end()) {
    GameLog::Error("Slot unlock cost asked for a hero that is not in the run's squad");
    // The same answer as for a hero with every slot open, so 0 does not mean that a free slot is
    // on offer.
    return 0;
  }
  switch (it->second) {
    case UnlockAbilitiySlots::None: return UNLOCK_ONE_COST;
    case UnlockAbilitiySlots::One: return UNLOCK_TWO_COST;
    case UnlockAbilitiySlots::Two: return UNLOCK_THREE_COST;
    case UnlockAbilitiySlots::Three: return 0;
  }
  return 0;
}

engine::KeptRef<GameManager_Gauntlet> GameManager_Gauntlet::Instance;

void GameManager_Gauntlet::OnDestroy() {
  // Teardown runs first, while Instance still names this run and can be used to reach it. Instance
  // is then cleared only if it is this object, so a run manager that has already taken its place
  // stays live.
  Teardown();
  if (Instance == this) Instance = nullptr;
  UnsubscribeReviveHandlers();
}
