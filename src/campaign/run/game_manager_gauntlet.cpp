#include "campaign/run/game_manager_gauntlet.h"

#include "battle/battle_objectives.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/board_slot.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "board/player_area.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"

GameManager_Gauntlet* GameManager_Gauntlet::Instance = nullptr;

void GameManager_Gauntlet::GameOver(GameOverReason reason) {
  _gameOverReason = static_cast<int>(reason);
  GameLog::Normal("Run over: reason " + std::to_string(_gameOverReason));
}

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
  // The record comes in the frame after the one that ended the battle, so every record of that
  // frame (the last death and its death blow) comes before it.
  engine::Ref<GameManager> manager = _gm;
  co_await engine::NextFrame{};
  // A failing listener must not keep the squad down.
  try {
    EventGauntletBattleCompleted::Trigger(this, EventGauntletBattleCompleted(reason, nullptr));
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  // The battle manager may have gone with its scene in the meantime.
  if (reason == BattleCompleteReason::Defeat || !manager) co_return;
  Player* local = manager->LocalPlayer();
  if (!local || !local->heroes) co_return;
  const int flat = BaneAsset::IsBaneActive(BaneAsset::ID::HeroesReviveHealth) ? 1 : REVIVE_FLAT_HP;
  for (HeroVisual* hero : local->heroes->List())
    if (hero && hero->State() != HeroState::Alive) hero->Revive(0.1f, hero->ID(), false, true, flat, true);
}

void GameManager_Gauntlet::EndTurn() {
  if (_gm && _gm->IsPreGame) return;
  ++_turnsEnded;
}

engine::Routine GameManager_Gauntlet::DrawTurnCards(Player* side) {
  if (!side || !side->heroes) co_return;
  engine::Ref<Player> keep = side;
  const bool spaced = _gm && side == _gm->LocalPlayer();
  bool first = true;
  for (int lane = 1; lane <= 3; ++lane) {
    if (!keep) co_return;
    HeroVisual* hero = side->heroes->GetInLane(lane);
    if (!hero || hero->IsDead()) continue;
    const int count = hero->RefreshAbilityCards() + hero->BonusCardDraw;
    for (int i = 0; i < count; ++i) {
      if (!keep) co_return;
      if (spaced && !first) co_await engine::Seconds{LOCAL_DRAW_SPACING_SECS};
      if (!keep) co_return;
      first = false;
      side->DrawACard(lane, true, false, 0, true, nullptr, false);
    }
  }
}

void GameManager_Gauntlet::OnDestroy() {
  Teardown();
  if (Instance == this) Instance = nullptr;
  if (_objectiveLinks) {
    ObjectiveLinks::RunManagerExists = nullptr;
    ObjectiveLinks::BattleComplete = nullptr;
    _objectiveLinks = false;
  }
}
