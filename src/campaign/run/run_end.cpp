// How a run leaves the run scene: save and quit, game over, and the victory after the final island.

#include <string>

#include "battle/game_manager.h"
#include "campaign/core/difficulty.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_popups.h"
#include "engine/audio/audio.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/arena_save_game.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"

// Saves first, then ends the battle, closes the history and leaves the scene. The campaign is
// saved only from a quiet map: no battle, no popup on show, and a current node that is not on the
// tutorial island. In other cases this method writes no campaign save, and the slot keeps what it
// held.
void GameManager_Gauntlet::SaveAndGotoMainMenu() {
  const bool lost = _lastBattleCompleteReason == BattleCompleteReason::Defeat;
  const bool inBattle = _gm && _gm->InBattle;
  RunPopupQueue* popups = RunPopupQueue::Instance();
  UIGauntletNode* node = CurrentMapNode();
  const bool onTutorialIsland = node && node->Province && node->Province->Map() == ::Province::Tutorial;
  if (!inBattle && !(popups && popups->PopupShown()) && node && !onTutorialIsland) RunSave::SaveCampaign(lost);
  // SaveCampaign does nothing in the Arena, so at most one of these two lines writes. The Arena's
  // save needs no map node and does not mind an open popup.
  if (Settings::GameMode == GameModeID::Arena && !inBattle) RunSave::SaveArena(lost);
  EndBattleGracefully();
  StopAllMusic();
  RunHistory::Instance().End(_matchTime, GameOverReason::QuitMap, TurnPercent(), HistoryClose());
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) difficulty->Reset();
  Settings::Scenes::GoToMatchEnded();
}

// Closes the history entry and resets the difficulty before the screen is asked for, since without
// a screen ShowGameOverScreen leaves the scene straight away. The save itself waits for
// GameOverScreenMainMenu.
void GameManager_Gauntlet::GameOver(GameOverReason reason) {
  _gameOverReason = static_cast<int>(reason);
  GameLog::Normal("Run over: reason " + std::to_string(_gameOverReason));
  RunHistory::Instance().End(_matchTime, reason, TurnPercent(), HistoryClose());
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) difficulty->Reset();
  ShowGameOverScreen(reason);
}

void GameManager_Gauntlet::OnClick_GameOver_CompletedDemo() {
  _gameOverReason = static_cast<int>(GameOverReason::Victory);
  GameLog::Normal("Run over: the final island is completed");
  RunHistory::Instance().End(_matchTime, GameOverReason::Victory, TurnPercent(), HistoryClose());
  StopAllMusic();
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) difficulty->Reset();
  ShowGameOverScreen(GameOverReason::Victory);
}

void GameManager_Gauntlet::ShowGameOverScreen(GameOverReason gor) {
  if (RunGameOverScreen* screen = RunGameOverScreen::Instance()) {
    screen->ShowGameOver(gor);
    return;
  }
  // Without a screen to show the end on (a headless run), the run leaves at once.
  GameOverScreenMainMenu(gor);
}

// The save comes before the scene change because RunSave reads the live run manager. Any reason
// but QuitMap marks the run as over.
void GameManager_Gauntlet::GameOverScreenMainMenu(GameOverReason gor) {
  RunSave::SaveFinishedRun(gor);
  engine::Audio::PlayOneShot(MENU_CLICK_SOUND);
  Settings::Scenes::GoToMatchEnded();
}
