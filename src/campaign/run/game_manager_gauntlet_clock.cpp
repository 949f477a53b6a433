// The run manager's threat clock, the map's day cycle and the two play clocks (match and run).
// Every wait is in game seconds, so slow motion stretches the clocks and a pause stops them.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/game_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "engine/audio/audio.h"
#include "engine/world/particle_system.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

namespace {

// The audio parameter of a cycle position: by day 0, 0.33, 0.66 over the three steps, by night
// 1, 0.66, 0.33, so the value rises towards night and falls back towards morning.
float CyclePosition(bool isDay, int counter) {
  if (isDay) return counter == 1 ? 0.33f : counter == 2 ? 0.66f : 0.0f;
  return counter == 1 ? 0.66f : counter == 2 ? 0.33f : 1.0f;
}

Daytime ToDaytime(int position) {
  return position >= 1 && position <= 5 ? static_cast<Daytime>(position) : Daytime::Morning;
}

}  // namespace

void GameManager_Gauntlet::SquadMoved(int corruptionAmountToAdd, bool used, bool storeUsed) {
  if (corruptionAmountToAdd != 0) UseTurn(corruptionAmountToAdd, true);
  EventGauntletTeamMoved::Trigger(this, EventGauntletTeamMoved(used, storeUsed, corruptionAmountToAdd));
}

namespace {
// Turn counts worked out in 64 bits and held within int: a step cost from content may be anything.
int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void GameManager_Gauntlet::UseTurn(int num, bool showChange) {
  SetTurns(std::min(MaxTurns, ClampToInt(static_cast<int64_t>(_turns) + num)));
  if (showChange) MenuBarRefresh("ShowChanges", &RunMenuBar::ShowChanges, GauntletChanges::Threat, num);
}

void GameManager_Gauntlet::DecreaseTurns(int num, bool showChange) {
  SetTurns(std::max(0, ClampToInt(static_cast<int64_t>(_turns) - num)));
  if (showChange)
    MenuBarRefresh("ShowChanges", &RunMenuBar::ShowChanges, GauntletChanges::Threat,
                   ClampToInt(-static_cast<int64_t>(num)));
}

void GameManager_Gauntlet::SetDaytime(int dayCount, bool isDay) {
  _dayCounter = dayCount;
  IsDay = isDay;
  MenuBarRefresh("UpdateDayText", &RunMenuBar::UpdateDayText);
}

void GameManager_Gauntlet::AdvanceDayNightCycle(int amount) {
  _dayCounter += amount;
  _consecutiveDayCounter += amount;
  if (_dayCounter >= 3) {
    _dayCounter = 0;
    IsDay = !IsDay;
    engine::Audio::SetGlobalParameter(DAY_NIGHT_PARAM, IsDay ? 0.0f : 1.0f);
    engine::Audio::PlayOneShot(IsDay ? MORNING_ALERT_EVENT : NIGHT_ALERT_EVENT);
  }
  engine::Audio::SetGlobalParameter(DAY_NIGHT_PARAM, CyclePosition(IsDay, _dayCounter));
  MenuBarRefresh("UpdateDayText", &RunMenuBar::UpdateDayText);
  ToggleDaytime();
  EventDayNight::Trigger(this, EventDayNight(IsDay));
  const int position = _dayCounter + (IsDay ? 0 : 3);
  EventTimePassed::Trigger(this, EventTimePassed(ToDaytime(position), IsDay, _consecutiveDayCounter / 6 + 1));
}

Daytime GameManager_Gauntlet::GetDaytime(int advanceBy) const {
  // Six positions, Morning to Twilight, then Morning again: the wrap comes after Twilight, so
  // looking ahead from Midnight finds Twilight as the day cycle itself reaches it.
  int position = _dayCounter + (IsDay ? 0 : 3);
  for (int i = 0; i < advanceBy; ++i) {
    ++position;
    if (position >= 6) position = 0;
  }
  return ToDaytime(position);
}

void GameManager_Gauntlet::ToggleDaytime() {
  if (Battle_Light_Daytime) Battle_Light_Daytime->SetActive(IsDay);
  if (Battle_Light_Nighttime) Battle_Light_Nighttime->SetActive(!IsDay);
  if (Battle_FX_Day) Battle_FX_Day->SetActive(IsDay);
  if (Battle_FX_Night) Battle_FX_Night->SetActive(!IsDay);
  if (!Map_FX_Night) return;
  for (engine::ParticleSystem* ps : Map_FX_Night->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (IsDay) ps->Stop();
    else ps->Play();
  }
}

engine::Routine GameManager_Gauntlet::MatchTimeCO() {
  // One chain per battle: it ticks while the battle lasts and ends by itself after it, or when
  // the battle manager has gone with its scene.
  engine::Ref<GameManager> manager = _gm ? _gm : GameManager::Instance.get();
  while (true) {
    co_await engine::Seconds{1.0f};
    ++_matchTime;
    EventMatchTime::Trigger(this, EventMatchTime(_matchTime));
    if (!manager || !manager->InBattle) co_return;
  }
}

void GameManager_Gauntlet::StartGameTime() {
  if (_gameTimeRunning) return;
  _gameTimeRunning = true;
  StartCoroutine(GameTimeCO());
}

engine::Routine GameManager_Gauntlet::GameTimeCO() {
  while (true) {
    co_await engine::Seconds{1.0f};
    ++GameTime;
    MenuBarRefresh("UpdateRunTimeDisplay", &RunMenuBar::UpdateRunTimeDisplay, GameTime);
  }
}
