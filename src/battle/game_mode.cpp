#include "battle/game_mode.h"

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"

namespace {

bool CardTesting() { return GameManagerLinks::CardTesting && GameManagerLinks::CardTesting(); }

void AddAI(Player* side) {
  if (side && GameManagerLinks::AddAIController) GameManagerLinks::AddAIController(side);
}

// The enemy side as every real-time mode sets it up: id 2, no input, hand rows hidden.
void LockEnemy(Player* enemy) {
  if (!enemy) return;
  if (enemy->Board) enemy->Board->ControlsON = false;
  enemy->HideCards();
}

}  // namespace

// ---- singleplayer ----

void GameManager_SP::Activate(GameManager* gm) {
  _gm = gm;
  gameObject()->SetActive(true);
  if (!gm) return;
  gm->LoadMap(Province::Vaviru);
  gm->ShowCenterMessage(false, "", 0);
  gm->ShowPregameMessage(false, "", 0);
  Player* enemy = gm->RemotePlayer();
  Player* local = gm->LocalPlayer();
  const bool cardTesting = CardTesting();
  if (enemy) {
    enemy->SetID(GameManager::SP_AI__ID);
    if (!cardTesting) {
      enemy->IsAI = true;
      AddAI(enemy);
      LockEnemy(enemy);
      if (Settings::AI::LocalPlayerAI) AddAI(local);
    }
    GameLog::Normal("Remote Player ID: " + std::to_string(enemy->ID()));
  }
  if (local) {
    local->SetID(GameManager::SP_PLAYER_ID);
    GameLog::Normal("Local Player ID: " + std::to_string(local->ID()));
  }
  gm->SetServerLbl(false, "");
  gm->SetLocalPlayerLbl("Player");
  gm->SetRemotePlayerLbl("AI");
  gm->LoadPlayerDecks();
  if (cardTesting) _pregameTime = 1;
}

// ---- multiplayer ----

void GameManager_MP::Activate(GameManager* gm) {
  _gm = gm;
  gameObject()->SetActive(true);
  if (!gm) return;
  gm->LoadMap(Province::Vaviru);
  gm->ShowPregameMessage(true, "Waiting for server ready...", 0);
  Player* local = gm->LocalPlayer();
  Player* enemy = gm->RemotePlayer();
  if (local) {
    local->SetID(GameManager::SP_PLAYER_ID);
    gm->SetLocalPlayerLbl("Local");
    if (Settings::AI::LocalPlayerAI) AddAI(local);
    GameLog::Normal("Local Player ID: " + std::to_string(local->ID()));
  }
  if (enemy) {
    enemy->SetID(GameManager::SP_AI__ID);
    gm->SetRemotePlayerLbl("AI");
    enemy->IsRemote = true;
    LockEnemy(enemy);
    GameLog::Normal("Remote Player ID: " + std::to_string(enemy->ID()));
  }
  // The players are waited for one frame; then the decks load.
  struct Wait {
    static engine::Routine Run(GameManager* gm) {
      co_await engine::NextFrame{};
      gm->LoadPlayerDecks();
    }
  };
  gm->StartCoroutine(Wait::Run(gm));
}

void GameManager_MP::OnPlayerDisconnect(int id) {
  if (_gm && _gm->RemotePlayer() && id == _gm->RemotePlayer()->ID()) _gm->EndGame(true, GameOverReason::QuitBattle);
}

void GameManager_MP::TimeUpdate() {
  if (!_gm || _gm->IsPreGame || _gm->GameOver()) return;
  _currentWaveTimer += 1;
  EventMatchTime record(_matchTime);
  EventMatchTime::Trigger(this, record);
}

// ---- training ----

void GameManager_Training::Activate(GameManager* gm) {
  _gm = gm;
  gameObject()->SetActive(true);
  if (!gm) return;
  gm->LoadMap(Province::Vaviru);
  gm->ShowCenterMessage(false, "", 0);
  gm->ShowPregameMessage(false, "", 0);
  Player* enemy = gm->RemotePlayer();
  Player* local = gm->LocalPlayer();
  if (enemy) {
    enemy->SetID(GameManager::SP_AI__ID);
    enemy->IsAI = true;
    LockEnemy(enemy);
  }
  if (local) local->SetID(GameManager::SP_PLAYER_ID);
  gm->SetServerLbl(false, "");
  gm->SetLocalPlayerLbl("Player");
  gm->SetRemotePlayerLbl("AI");
  if (enemy && enemy->heroes && _trainingDummy)
    for (HeroVisual* hero : enemy->heroes->List())
      if (hero) hero->heroAsset = _trainingDummy;
  gm->LoadPlayerDecks();
  _dummies.clear();
  if (enemy && enemy->heroes)
    for (HeroVisual* hero : enemy->heroes->List())
      if (hero) _dummies.push_back(hero);
  Music::Stop(MusicTracks::MainMenu);
  static const MusicTracks tracks[] = {MusicTracks::VaviruBattle, MusicTracks::UzirBattle, MusicTracks::EveriaBattle};
  Music::Play(tracks[engine::Random::Range(0, 3)]);
}
