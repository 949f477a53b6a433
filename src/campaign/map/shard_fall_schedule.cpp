/*
 * Moves a run from one shard milestone to the next, with five flags as the record of where it
 * stands. A reveal event goes through OnRevealNextShards to RevelNextShard, which picks the first
 * flag still unset and passes it to RevealShards; that has the screen show the fall and then sets
 * the flag. ResumeSaved has to merge the saved flags before the next reveal event, or a continued
 * run would start again from the easy shards.
 */
#include "campaign/map/shard_fall_schedule.h"

#include <string>

#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/save_game.h"

ShardFallSchedule* ShardFallSchedule::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->GetComponent<ShardFallSchedule>() : nullptr;
}

ShardFallSchedule* ShardFallSchedule::Ensure() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return nullptr;
  if (auto* schedule = run->GetComponent<ShardFallSchedule>()) return schedule;
  return run->gameObject()->AddComponent<ShardFallSchedule>();
}

void ShardFallSchedule::ResumeSaved() {
  if (!Settings::LoadSavedGame) return;
  if (auto save = SaveGame::Get(Settings::CurrentSaveSlot)) {
    const SaveEntry& e = save->Entry();
    // Flags are merged with OR, so loading can set a milestone but not clear one. With easy alone
    // true here and all five false in the save, easy stays true and the next reveal goes on to
    // normal.
    _easyActivated = _easyActivated || e.EasyShardsSpawned;
    _normalActivated = _normalActivated || e.NormalShardsSpawned;
    _hardActivated = _hardActivated || e.HardShardsSpawned;
    _bossActivated = _bossActivated || e.BossShardsSpawned;
    _cataclysmActivated = _cataclysmActivated || e.CataclysmShardsSpawned;
  }
}

void ShardFallSchedule::OnEnable() { _onReveal.Keep(this, &ShardFallSchedule::OnRevealNextShards); }

void ShardFallSchedule::OnDisable() { _onReveal.Drop(); }

void ShardFallSchedule::OnDestroy() { OnDisable(); }

void ShardFallSchedule::OnRevealNextShards(void*, EventRevealNextShards&) {
  // A reveal announced while no screen exists is dropped, not queued, and leaves the flags as they
  // were.
  if (RunShardFallScreen::Instance()) RevelNextShard();
}

bool ShardFallSchedule::EasyFallWaiting() const {
  const RunShardFallScreen* screen = RunShardFallScreen::Instance();
  return _easyActivated && screen && screen->EasyFallWaiting();
}

void ShardFallSchedule::RevelNextShard() {
  if (Settings::GameMode == GameModeID::Arena) return;
  auto everyProvince = [this](Milestone m) {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    UIGauntletWorldMap* world = run ? run->WorldMapController() : nullptr;
    if (!world) {
      GameLog::Warning("Shard fall: no world map for the " + std::string(m == Milestone::Boss ? "boss" : "cataclysm") +
                       " shards; the milestone stays open");
      return;
    }
    // The first province already sets the shared flag, but RevelNextShard tested it before this
    // loop, so the remaining provinces still get their fall.
    for (UIGauntletProvince* p : world->AllProvinces()) RevealShards(m, p->Map());
  };
  if (!_easyActivated) RevealShards(Milestone::Easy, ::Province::None);
  else if (!_normalActivated) RevealShards(Milestone::Normal, ::Province::None);
  else if (!_hardActivated) RevealShards(Milestone::Hard, ::Province::None);
  else if (!_bossActivated) everyProvince(Milestone::Boss);
  else if (!_cataclysmActivated) everyProvince(Milestone::Cataclysm);
}

void ShardFallSchedule::RevealShards(Milestone difficulty, ::Province province) {
  if (RunShardFallScreen* screen = RunShardFallScreen::Instance()) screen->ShowShardFall(difficulty, province);
  switch (difficulty) {
    // VeryEasy has no flag of its own and counts as easy.
    case Milestone::VeryEasy:
    case Milestone::Easy: _easyActivated = true; break;
    case Milestone::Normal: _normalActivated = true; break;
    case Milestone::Hard: _hardActivated = true; break;
    case Milestone::Cataclysm: _cataclysmActivated = true; break;
    case Milestone::Boss: _bossActivated = true; break;
  }
}
