#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/types/campaign_types.h"

void GameManager_Gauntlet::BattleComplete(BattleCompleteReason reason) {
  _battleCompleteReason = static_cast<int>(reason);
  if (_gm) {
    if (Player* local = _gm->LocalPlayer()) {
      if (local->Board) local->Board->ControlsON = false;
      local->ToggleMinions(false);
    }
    if (Player* enemy = _gm->RemotePlayer()) enemy->ToggleMinions(false);
    _gm->StartAI = false;
    _gm->InBattle = false;
  }
  StartCoroutine(BattleCompleteCO(reason));
}

engine::Routine GameManager_Gauntlet::BattleCompleteCO(BattleCompleteReason reason) {
  engine::Ref<GameManager> manager = _gm;
  co_await engine::NextFrame{};
  try {
    EventGauntletBattleCompleted::Trigger(this, EventGauntletBattleCompleted(reason, nullptr));
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  if (reason == BattleCompleteReason::Defeat || !manager) co_return;
  Player* local = manager->LocalPlayer();
  if (!local || !local->heroes) co_return;
  const int flat = BaneAsset::IsBaneActive(BaneAsset::ID::HeroesReviveHealth) ? 1 : REVIVE_FLAT_HP;
  for (HeroVisual* hero : local->heroes->List())
    if (hero && hero->State() != HeroState::Alive) hero->Revive(0.1f, hero->ID(), false, true, flat, true);
}

void GameManager_Gauntlet::EndBattleGracefully() {}
void GameManager_Gauntlet::Flee() {}
void GameManager_Gauntlet::FleeBattle(bool) {}
void GameManager_Gauntlet::EnemeyFleeBattle() {}
void GameManager_Gauntlet::BattleCameraDestroyShard() {}
engine::Routine GameManager_Gauntlet::DelayedVictoryScreen(float) { co_return; }
void GameManager_Gauntlet::GoToMap() {}
void GameManager_Gauntlet::OnClick_EndBattleGoToMap() {}
void GameManager_Gauntlet::OnClick_ContinueToRewardsScreen() {}
void GameManager_Gauntlet::OnClick_RewardsShowLootWindow() {}
void GameManager_Gauntlet::OnClick_ContinueToMap() {}
void GameManager_Gauntlet::StopAllMusic() {}
void GameManager_Gauntlet::StopAllBattleMusic() {}
void GameManager_Gauntlet::StopAllEnvironmentMusic() {}
void GameManager_Gauntlet::StopAllVillageMusic() {}
