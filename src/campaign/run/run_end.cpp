// How a run leaves the run scene: save and quit, game over, and the victory after the final island.

#include <string>

#include "battle/game_manager.h"
#include "campaign/battle/battle_hud.h"
#include "campaign/core/difficulty.h"
#include "campaign/map/map_node.h"
#include "campaign/map/popup_queue.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/placeholders/battle_screens_placeholder.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/arena_save_game.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"

namespace {

// The game-over screen's texts by reason: a localization key, or a text of its own.
struct GameOverText {
  const char* main;
  const char* sub;
  bool keys;
};

GameOverText TextsFor(GameOverReason reason) {
  switch (reason) {
    case GameOverReason::Hearts:
      return {"One of your Heroes has fallen to the Corruption... Let's regroup and try again!",
              "You've discovered many Artifacts you'll see on your next run!", false};
    case GameOverReason::QuitMap:
      return {"Your party hunkers down and awaits your return.",
              "You've discovered many Artifacts you'll see on your next run!", false};
    case GameOverReason::Victory:
      return {"GameOverReason_Victory_Main", "GameOverReason_Victory_Sub", true};
    case GameOverReason::Battle:
    case GameOverReason::QuitBattle:
    default:
      return {"GameOverReason_Battle_Main", "GameOverReason_Battle_Sub", true};
  }
}

}  // namespace

void GameManager_Gauntlet::SaveAndGotoMainMenu() {
  const bool lost = _lastBattleCompleteReason == BattleCompleteReason::Defeat;
  const bool inBattle = _gm && _gm->InBattle;
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
  UIGauntletNode* node = CurrentMapNode();
  const bool onTutorialIsland = node && node->Province && node->Province->Map() == ::Province::Tutorial;
  if (!inBattle && !(popups && popups->CurrentPopup()) && node && !onTutorialIsland) SaveGame::Save(lost);
  if (Settings::GameMode == GameModeID::Arena && !inBattle) ArenaSaveGame::Save(lost);
  EndBattleGracefully();
  StopAllMusic();
  RunHistory::Instance().End(_matchTime, GameOverReason::QuitMap, TurnPercent());
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) difficulty->Reset();
  Settings::Scenes::GoToMatchEnded();
}

void GameManager_Gauntlet::GameOver(GameOverReason reason) {
  _gameOverReason = static_cast<int>(reason);
  GameLog::Normal("Run over: reason " + std::to_string(_gameOverReason));
  RunHistory::Instance().End(_matchTime, reason, TurnPercent());
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) difficulty->Reset();
  ShowGameOverScreen(reason);
}

void GameManager_Gauntlet::OnClick_GameOver_CompletedDemo() {
  _gameOverReason = static_cast<int>(GameOverReason::Victory);
  GameLog::Normal("Run over: the final island is completed");
  RunHistory::Instance().End(_matchTime, GameOverReason::Victory, TurnPercent());
  StopAllMusic();
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) difficulty->Reset();
  ShowGameOverScreen(GameOverReason::Victory);
}

void GameManager_Gauntlet::ShowGameOverScreen(GameOverReason gor) {
  if (BattleScreensPlaceholder::ShowGameOver) {
    BattleScreensPlaceholder::ShowGameOver(gor);
    return;
  }
  BattleHud* hud = BattleHud::Instance();
  if (!hud) {
    // Without a screen to show the end on (a headless run), the run leaves at once.
    GameOverScreenMainMenu(gor);
    return;
  }
  const GameOverText t = TextsFor(gor);
  hud->ShowResult(gor == GameOverReason::Victory, t.keys ? Localizer::Get(t.main) : t.main,
                  t.keys ? Localizer::Get(t.sub) : t.sub);
  engine::Audio::PlayOneShot("event:/SFX/ui/combat/ui_defeat");
  engine::Ref<GameManager_Gauntlet> self = this;
  hud->OnContinue = [self, gor] {
    if (self) self->GameOverScreenMainMenu(gor);
  };
}

void GameManager_Gauntlet::GameOverScreenMainMenu(GameOverReason gor) {
  const bool over = gor != GameOverReason::QuitMap;
  if (Settings::GameMode == GameModeID::Arena) ArenaSaveGame::Save(over);
  else SaveGame::Save(over);
  engine::Audio::PlayOneShot(MENU_CLICK_SOUND);
  Settings::Scenes::GoToMatchEnded();
}
