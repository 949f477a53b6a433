#include "battle/game_mode.h"

#include <functional>

#include "battle/ai_controller.h"
#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "battle/turn_start.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"

namespace {

bool CardTesting() { return BattleRunHooks::Current().CardTesting(); }

void AddAI(Player* side) { AIController::AddTo(side); }

// The enemy side as every real-time mode sets it up: id 2, no input, hand rows hidden.
void LockEnemy(Player* enemy) {
  if (!enemy) return;
  if (enemy->Board) enemy->Board->ControlsON = false;
  enemy->HideCards();
}

// A battle against the computer on the Vaviru map, with no message showing yet.
void OpenBattleAgainstAI(GameManager* gm) {
  gm->LoadMap(Province::Vaviru);
  gm->ShowCenterMessage(false, "", 0);
  gm->ShowPregameMessage(false, "", 0);
}

// No server, the player against the AI.
void LabelBattleAgainstAI(GameManager* gm) {
  gm->SetServerLbl(false, "");
  gm->SetLocalPlayerLbl("Player");
  gm->SetRemotePlayerLbl("AI");
}

// `steps` seconds, each ending with the pregame message of the seconds still left (steps - 1
// down to 0); `format` holds "{0}" where the count goes.
// The manager is looked up again after each wait: a battle torn down meanwhile ends the count.
engine::Routine CountDown(engine::Ref<GameManager> manager, const char* format, int steps) {
  for (int count = 1; count <= steps; ++count) {
    co_await engine::Seconds{1.0f};
    GameManager* gm = manager.get();
    if (!gm) co_return;
    gm->ShowPregameMessage(true, engine::Format(format, steps - count), 0);
  }
}

// After a short pause the heroes land, the local side's board takes input, and the player has
// five seconds to arrange the heroes before the match begins.
engine::Routine LandAndArrangeHeroes(engine::Ref<GameManager> manager) {
  co_await engine::Seconds{0.3f};
  GameManager* gm = manager.get();
  if (!gm) co_return;
  gm->StartHeroLandSequence();
  if (Player* local = gm->LocalPlayer(); local && local->Board) local->Board->ControlsON = true;
  co_await CountDown(manager, "Arrange your heroes... {0}", ARRANGE_SECS);
}

// The match clock of a mode: one second a tick, each raised as a match-time record sent by the
// mode. The mode's routines stop with it, so the counter outlives the clock.
engine::Routine RunMatchClock(void* mode, int* matchTime, std::function<void()> afterTick = nullptr) {
  while (true) {
    co_await engine::Seconds{1.0f};
    ++*matchTime;
    EventMatchTime::Trigger(mode, EventMatchTime(*matchTime));
    if (afterTick) afterTick();
  }
}

}  // namespace

// ---- singleplayer ----

void GameManager_SP::Activate(GameManager* gm) {
  _gm = gm;
  gameObject()->SetActive(true);
  if (!gm) return;
  OpenBattleAgainstAI(gm);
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
  LabelBattleAgainstAI(gm);
  gm->LoadPlayerDecks();
  if (cardTesting) _pregameTime = 1;
  StartCoroutine(PreGame());
}

engine::Routine GameManager_SP::PreGame() {
  GameManager* gm = _gm.get();
  if (!gm) co_return;
  gm->IsPreGame = true;
  gm->DrawFirstHands();
  EventMatchPregame::Trigger(this, EventMatchPregame{});
  co_await CountDown(_gm, "Prepare for Battle... {0}", _pregameTime);
  co_await LandAndArrangeHeroes(_gm);
  // The manager is looked up again after each wait: a battle torn down meanwhile ends the pre-game.
  if (!(gm = _gm.get())) co_return;
  gm->IsPreGame = false;
  StartCoroutine(SP_MatchTime());
  if (Player* enemy = gm->RemotePlayer()) enemy->HeroesVisible(true);
  gm->ShowPregameMessage(false, "", 0);
  co_await engine::Seconds{1.0f};
  EventMatchStarted::Trigger(this, EventMatchStarted{});
}

engine::Routine GameManager_SP::SP_MatchTime() { return RunMatchClock(this, &_matchTime); }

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
  StartCoroutine(WaitForPlayers());
}

engine::Routine GameManager_MP::WaitForPlayers() {
  co_await engine::NextFrame{};
  if (GameManager* gm = _gm.get()) gm->LoadPlayerDecks();
  StartCoroutine(PreGame());
}

engine::Routine GameManager_MP::PreGame() {
  GameManager* gm = _gm.get();
  if (!gm) co_return;
  GameLog::Normal("Pregame started");
  gm->IsPreGame = true;
  Player* enemy = gm->RemotePlayer();
  if (enemy) enemy->HeroesVisible(false);
  gm->DrawFirstHands();
  EventMatchPregame::Trigger(this, EventMatchPregame{});
  if (enemy) enemy->HeroesVisible(true);
  co_await engine::Seconds{1.0f};
  co_await CountDown(_gm, "Prepare for Battle... {0}", PREGAME_SECS);
  co_await LandAndArrangeHeroes(_gm);
  if (!(gm = _gm.get())) co_return;
  gm->IsPreGame = false;
  GameLog::Normal("Pregame ended");
  gm->ShowPregameMessage(true, "FIGHT!", 0);
  co_await engine::Seconds{1.0f};
  if (!(gm = _gm.get())) co_return;
  gm->ShowPregameMessage(false, "", 0);
  EventMatchStarted::Trigger(this, EventMatchStarted{});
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
  OpenBattleAgainstAI(gm);
  Player* enemy = gm->RemotePlayer();
  Player* local = gm->LocalPlayer();
  if (enemy) {
    enemy->SetID(GameManager::SP_AI__ID);
    enemy->IsAI = true;
    LockEnemy(enemy);
  }
  if (local) local->SetID(GameManager::SP_PLAYER_ID);
  LabelBattleAgainstAI(gm);
  if (enemy && enemy->heroes && _trainingDummy)
    for (HeroVisual* hero : enemy->heroes->List())
      if (hero) hero->heroAsset = _trainingDummy;
  gm->LoadPlayerDecks();
  _dummies.clear();
  if (enemy && enemy->heroes)
    for (HeroVisual* hero : enemy->heroes->List())
      if (hero) _dummies.push_back(hero);
  Music::Stop(MusicTracks::MainMenu);
  StartCoroutine(PreGame());
  static const MusicTracks tracks[] = {MusicTracks::VaviruBattle, MusicTracks::UzirBattle, MusicTracks::EveriaBattle};
  Music::Play(tracks[engine::Random::Range(0, 3)]);
}

engine::Routine GameManager_Training::PreGame() {
  GameManager* gm = _gm.get();
  if (!gm) co_return;
  gm->IsPreGame = true;
  for (int left = 4; left >= 0; --left) {
    gm->ShowCenterMessage(true, engine::Format("{0} {1}", GameManager::PRE_GAME_MSG, left), 0);
    if (left > 0) engine::Audio::PlayOneShot(TICK_SOUND);
    co_await engine::Seconds{1.0f};
    if (!(gm = _gm.get())) co_return;
  }
  gm->IsPreGame = false;
  gm->InBattle = true;
  Player* local = gm->LocalPlayer();
  if (local && local->Board) local->Board->ControlsON = true;
  gm->DrawFirstHands();
  if (local && local->heroes)
    for (HeroVisual* hero : local->heroes->List())
      if (hero) hero->SetEnergy(START_ENERGY);
  // The party starts as a battle's turn starts, with its AP and its hand: a card is picked up only
  // while its hero's AP covers its cost.
  turn_start::RefreshAP(local);
  StartCoroutine(turn_start::DealHand(local, turn_start::DRAW_SPACING_SECS));
  gm->ShowCenterMessage(true, "FIGHT!", 2);
  StartCoroutine(SP_MatchTime());
}

engine::Routine GameManager_Training::SP_MatchTime() {
  return RunMatchClock(this, &_matchTime, [this] { ResetBeatenDummies(); });
}

void GameManager_Training::ResetBeatenDummies() {
  int beaten = 0;
  for (const engine::Ref<HeroVisual>& ref : _dummies)
    if (HeroVisual* dummy = ref.get(); dummy && dummy->Effects() && dummy->Effects()->HealthHandicapPercent() >= 1)
      ++beaten;
  if (beaten < DUMMY_COUNT) return;
  for (const engine::Ref<HeroVisual>& ref : _dummies) {
    HeroVisual* dummy = ref.get();
    if (!dummy) continue;
    if (dummy->Effects()) dummy->Effects()->SetHealthHandicapPercent(0);
    dummy->Revive(1.0f, 0, true, false, 0, true);
  }
}
