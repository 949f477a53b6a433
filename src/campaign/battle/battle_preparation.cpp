#include "campaign/run/game_manager_gauntlet.h"

#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/perlin_shaker.h"
#include "board/player_area.h"
#include "campaign/battle/battle_setup.h"
#include "campaign/core/boss_behaviour.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/run/guarded_call.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/world/animator.h"
#include "engine/world/camera.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_match.h"
#include "foundation/helpers/shown.h"
#include "foundation/histories/character_level.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/tip_type.h"
#include "persistence/battle_history.h"
#include "persistence/squad.h"

namespace {

std::vector<HeroVisual*> SideHeroes(Player* side) {
  if (!side || !side->heroes) return {};
  return side->heroes->List();
}

void ShuffleDrawPiles(Player* side) {
  if (!side || !side->decks) return;
  for (HeroDeck* deck : side->decks->List())
    if (deck) deck->ShuffleDrawPile();
}

void SetControls(Player* side, bool on) {
  if (side && side->Board) side->Board->ControlsON = on;
}

void SetBoardInteraction(bool on) {
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = on;
}

// The turn overlay's banner with the localized text of the key.
void TurnText(const std::string& titleKey, float seconds) {
  if (GameManager_Gauntlet::Instance)
    if (RunTurnBanner* overlay = RunTurnBanner::Instance()) overlay->SetTurnText(Localizer::Get(titleKey), "", seconds);
}

void EndTurnButton(bool on) {
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->ToggleEndTurnButton(on);
}

// Why the battle cannot be fought, or nothing when it can: each side needs a hero with a card to
// play. A support asset the decks are made from that is missing (the card's backpack form, a
// hero's cards) leaves a side with none, and its turns would pass without end.
std::string WhyASideCannotPlay(GameManager* gm) {
  for (const auto& [side, name] :
       {std::pair{gm->LocalPlayer(), "your side"}, std::pair{gm->RemotePlayer(), "the enemy side"}}) {
    std::string heroes;
    bool canPlay = false;
    for (HeroVisual* hero : SideHeroes(side)) {
      if (!hero) continue;
      if (hero->heroDeck && hero->heroDeck->CardCount() > 0) canPlay = true;
      heroes += (heroes.empty() ? "" : ", ") + (hero->heroAsset ? hero->heroAsset->name : std::string("a hero"));
    }
    if (heroes.empty()) return std::string(name) + " has no hero";
    if (!canPlay) return std::string("no hero of ") + name + " (" + heroes + ") has a card to play";
  }
  return "";
}

// The banner that stays, shown a frame on: the start's own banner, whose wait ends in the frame
// the start is asked for, hides the banner when that wait ends.
engine::Routine CannotStartBanner(std::string why) {
  co_await engine::NextFrame{};
  if (RunTurnBanner* overlay = RunTurnBanner::Instance())
    overlay->SetTurnText(Localizer::Get("Battle_CannotStart"), why, std::numeric_limits<float>::infinity());
}

// A battle that cannot be fought is not started: the banner tells the player why, the log once.
bool RefusedStart(GameManager_Gauntlet& run, GameManager* gm) {
  const std::string why = WhyASideCannotPlay(gm);
  if (why.empty()) return false;
  GameLog::Error("Battle: not started: " + why);
  run.StartCoroutine(CannotStartBanner(why));
  return true;
}

}  // namespace

void GameManager_Gauntlet::PrepareBattle() {
  _bossStartHeld = _bossStartAsked = false;
  StartCoroutine(PrepareBattleCO());
  _matchTime = 0;
  BattleHistory::Instance().Start(Settings::RunID, Place());
}

engine::Routine GameManager_Gauntlet::PrepareBattleCO() {
  if (FadeBlack* fade = FadeBlackView.get()) fade->FadeToBlack(1.0f);
  co_await engine::Seconds{1.0f};
  engine::Ref<GameManager> gm = _gm;
  if (!gm) {
    GameLog::Error("PrepareBattle - the battle manager is gone; the battle does not start");
    co_return;
  }
  gm->InBattle = true;
  StartCoroutine(MatchTimeCO());
  GoToBattle();
  co_await engine::Seconds{0.1f};
  if (!gm) co_return;

  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  if (team)
    for (Squad::Hero* slot : team->Heroes()) slot->Artifact1 = slot->Artifact2 = slot->Artifact3 = nullptr;

  Player* local = gm->LocalPlayer();
  for (HeroVisual* hero : SideHeroes(local))
    if (hero)
      if (auto* artifacts = hero->GetComponent<HeroArtifacts>()) {
        artifacts->DeactivateAll();
        artifacts->ClearActivatedList();
      }
  MenuBarRefresh("ResetHeroMiniShardFragments", &RunMenuBar::ResetHeroMiniShardFragments);

  // Without a current team the party stays as it stands rather than leaving the board.
  if (team) gm->LoadCustomDeck(local, team, false);
  else GameLog::Warning("PrepareBattle - there is no current team; the party keeps its heroes");
  gm->DrawFirstHands();

  for (HeroVisual* hero : SideHeroes(local))
    if (hero && hero->Level()) hero->Level()->HeroSet();

  // A hero that went down in the last battle enters this one standing, with 1 health.
  for (HeroVisual* hero : SideHeroes(local))
    if (hero && hero->gameObject()->activeSelf() && (hero->State() == HeroState::Dead || hero->Health() < 1))
      hero->Revive(0.0f, hero->ID(), false, true, 1, true);

  GameLog::Normal("Loading Wave - Calling Normal Pregame");
  StartCoroutine(Pregame());
}

void GameManager_Gauntlet::GoToBattle() {
  if (!_gm) return;
  _gm->OnMap = false;
  if (MainCamera) Show(MainCamera->gameObject(), true);
  if (MapCam) Show(MapCam->gameObject(), false);
  Show(LightsMap, false);
  if (UIGauntletWorldMap* world = WorldMapController(); world && world->CurrentNode()) world->MapInteractionON = false;
  _gm->LoadMap(Settings::GameMode == GameModeID::Arena ? Province::Arena : CurrentNodeProvince());
  Show(LightsBattle, true);
  Show(AudioListener, true);
  SwitchToBattleAmbientLight();
  MenuBarRefresh("ToggleHideUIDuringBattle", &RunMenuBar::ToggleHideUIDuringBattle, false);
  MenuBarRefresh("ToggleShowObjectsDuringBattle", &RunMenuBar::ToggleShowObjectsDuringBattle, true);
  if (MapCam) MapCam->depth = -2;
  RunMapCamera* cam = RunMapCamera::Instance();
  if (cam) cam->EnableScrolling(false, true);
  Show(_endTurnBtn, true);
  if (engine::GameObject* endTurn = _gm->EndTurnButton()) endTurn->SetActive(true);
  BattleCameraControl(true);
  if (cam) cam->ToggleChromaticAberrationBattleMode(true);
}

// The battle camera's animator carries the move onto the battleground ("GoToBattle") and back
// ("Reset"); the shard-explosion animator's close-up is switched off for every battle. A scene
// without those animators has no camera move to play.
void GameManager_Gauntlet::BattleCameraControl(bool goToBattle) {
  engine::Animator* camera = MainCamera ? MainCamera->gameObject()->GetComponent<engine::Animator>() : nullptr;
  if (camera) {
    camera->ResetTrigger("GoToBattle");
    camera->ResetTrigger("Reset");
    camera->SetBool("GoToDestroyShard", false);
  }
  if (engine::Animator* shard =
          _shardBattleHeroExplodeAnim ? _shardBattleHeroExplodeAnim->GetComponent<engine::Animator>() : nullptr)
    shard->SetBool("DestroyShard", false);
  if (camera) camera->SetTrigger(goToBattle ? "GoToBattle" : "Reset");
}

// The battleground and the map are lit alike: both tween the scene's ambient tint to the day
// colour; a new tween takes over from one still running.
namespace {
constexpr float AMBIENT_TWEEN_SECS = 2.0f;
engine::Tween& AmbientTween() {
  static engine::Tween tween;
  return tween;
}
void TweenAmbientLight(engine::Object* owner, engine::Color to) {
  AmbientTween().Kill();
  AmbientTween() =
      engine::tween::To([] { return engine::RenderSystem::ambientLight(); },
                        [](engine::Color c) { engine::RenderSystem::SetAmbientLight(c); }, to, AMBIENT_TWEEN_SECS)
          .SetLink(owner);
}
}  // namespace

void GameManager_Gauntlet::SwitchToBattleAmbientLight() { TweenAmbientLight(this, Ambient_Daytime); }

void GameManager_Gauntlet::SwitchToMapAmbientLight() { TweenAmbientLight(this, Ambient_Daytime); }

engine::Routine GameManager_Gauntlet::Pregame() {
  engine::Ref<GameManager> gm = _gm;
  if (!gm) co_return;
  GameLog::Normal("Pregame");
  if (FadeBlack* fade = FadeBlackView.get()) fade->FadeToTransparent(2.0f);
  ShowNodeLabel(engine::Vector3{}, false, "", "", "", 0, 0, 0, GauntletNodeType::None, false, false, Province::None,
                nullptr);
  Player* local = gm->LocalPlayer();
  Player* enemy = gm->RemotePlayer();
  SetControls(local, false);
  if (local) local->ToggleMinions(true);

  _pregameTime = PRE_GAME_SECS;
  gm->IsPreGame = true;
  BattleGold = 0;
  ElusiveGold = 0;
  StolenGold = 0;
  SetTurnSwaps(MaxTurnSwaps);

  EventMatchPregame::Trigger(this, EventMatchPregame{});

  for (Player* side : {local, enemy}) {
    if (!side) continue;
    side->ResetPreviewAP();
    side->SetTotalAP(side->StartingAP());
    // The pool pays the side's summons and delayed casts from the first turn on.
    side->FillAP();
  }
  for (Player* side : {local, enemy})
    for (HeroVisual* hero : SideHeroes(side))
      if (hero) hero->SetHeroAP(0);

  isBossBattle = CurrentNodeType() == GauntletNodeType::WorldEvent_MonsterBoss;

  std::shared_ptr<GauntletWave> battle = GetCurrentBattle();
  Province province = CurrentNodeProvince();
  if (Settings::GameMode == GameModeID::Arena)
    province = battle && battle->Middle ? battle->Middle->Province : Province::None;
  const std::string music = MusicNameFor(province);
  if (!music.empty()) Music::MusicSwitcher(music, isBossBattle, true);

  gm->StartHeroFlyInSequence();

  const GauntletNodeType battleNode = battle ? battle->NodeType : GauntletNodeType::None;
  const bool shard = battle && battle->ShardBattle;
  MenuBarRefresh("ToggleBattleObjectivesGroup", &RunMenuBar::ToggleBattleObjectivesGroup,
                 battleNode != GauntletNodeType::WorldEvent_MonsterBoss);
  if (!shard) MenuBarRefresh("ShowCurrentBattleInfo", &RunMenuBar::ShowCurrentBattleInfo);

  if (Settings::SetHeroPositions()) ReorderingHeroes = true;

  TurnText("Battle_Start", 2.0f);
  co_await engine::Seconds{2.0f};
  if (!gm) co_return;

  SetBoardInteraction(true);
  // A profile's first battle opens with the basic battle tips, its first elite battle with the
  // elite battle tip.
  RunTipPopup* tips = RunTipPopup::Instance();
  if (tips && !tips->OfferTip(TipType::BattleBasics) &&
      (battleNode == GauntletNodeType::MonsterElite || battleNode == GauntletNodeType::CustomEliteMonster))
    tips->OfferTip(TipType::EliteBattle);
  if (_battleWorldEvent != WorldEventID::None && battleNode != GauntletNodeType::WorldEvent_MonsterBoss)
    if (WorldEvents* events = WorldEvents::Instance()) events->Begin(_battleWorldEvent);
  SetControls(gm->LocalPlayer(), true);

  if (battleNode == GauntletNodeType::WorldEvent_MonsterBoss) {
    // The boss panel's start (or the reordering window's) calls StartBossBattle; without a boss
    // panel nobody would, and the boss battle starts at once.
    gm->TurnHold = true;
    _bossStartHeld = true;
    HeroVisual* boss = enemy && enemy->heroes ? enemy->heroes->GetInLane(2) : nullptr;
    if (!_bossBattleInfo) {
      GameLog::Warning("Pregame - there is no boss panel; the boss battle starts");
      StartBossBattle();
    } else if (boss && boss->heroAsset && boss->heroAsset->IsBoss && !boss->GetComponent<BossBehaviour>()) {
      // Only a boss behaviour opens the boss's dialogue, whose end starts the battle: a boss
      // without one would hold the battle for ever.
      GameLog::Error(BossBehaviour::MissingBehaviourProblem(boss->heroAsset.get()) +
                     "; the boss battle starts without it");
      StartBossBattle();
    } else if (_bossStartAsked) {
      StartBossBattle();
    }
  } else if (Settings::SetHeroPositions() && ReorderHeroesWindow) {
    ReorderingHeroes = true;
    ShowReorderWindow(true);
  } else {
    // Without a reordering window nobody could press its start button: the battle starts at once.
    if (Settings::SetHeroPositions())
      GameLog::Warning("Pregame - there is no hero-reordering window; the battle starts");
    ReorderingHeroes = false;
    StartCoroutine(StartBattle());
  }
}

void GameManager_Gauntlet::ShowReorderWindow(bool show) { Show(ReorderHeroesWindow, show); }

void GameManager_Gauntlet::OnClick_StartBattle() {
  for (HeroVisual* hero : AllyHeroes())
    if (hero)
      if (BoardSlot* slot = hero->boardSlot()) _savedHeroPositions[hero] = slot->ID;
  std::shared_ptr<GauntletWave> battle = GetCurrentBattle();
  if (battle && battle->NodeType == GauntletNodeType::WorldEvent_MonsterBoss) StartBossBattle();
  else StartCoroutine(StartBattle());
}

engine::Routine GameManager_Gauntlet::StartBattle() {
  engine::Ref<GameManager> gm = _gm;
  if (!gm) co_return;
  if (RefusedStart(*this, gm.get())) co_return;
  ReorderingHeroes = false;
  ShowReorderWindow(false);
  gm->IsPreGame = false;
  gm->ShowHeroArtifacts(false);
  EndTurnButton(true);

  EventMatchStarted::Trigger(this, EventMatchStarted{});

  gm->TurnHold = true;
  gm->StartAI = true;
  _firstPlayerTurn = true;
  _firstEnemyTurn = true;

  std::shared_ptr<GauntletWave> battle = GetCurrentBattle();
  if (RunDialogue* dialogue = RunDialogue::Instance()) {
    if (battle && battle->NodeType == GauntletNodeType::Vekor) dialogue->CheckForVekorBattleDialogue();
    else if (!(battle && battle->ShardBattle) && Settings::GameMode != GameModeID::Arena)
      dialogue->CheckForBattleDialogue();
  }

  ShuffleDrawPiles(gm->LocalPlayer());
  ShuffleDrawPiles(gm->RemotePlayer());

  // The enemy side sets up first.
  PlayerTurn = gm->RemotePlayer() != nullptr;
  co_await engine::Seconds{0.1f};
  if (!gm) co_return;
  MenuBarRefresh("ToggleBattleMenuBar", &RunMenuBar::ToggleBattleMenuBar, true);
  MenuBarRefresh("ToggleHeroArtifactIcons", &RunMenuBar::ToggleHeroArtifactIcons, true);
  MenuBarRefresh("ToggleHeroMiniDeckSize", &RunMenuBar::ToggleHeroMiniDeckSize, true);
  StartTurnCycle();
}

void GameManager_Gauntlet::RequestBossBattleStart() {
  if (_bossStartHeld) StartBossBattle();
  else _bossStartAsked = true;
}

void GameManager_Gauntlet::StartBossBattle() {
  if (!_gm) return;
  if (RefusedStart(*this, _gm)) return;
  _bossStartHeld = _bossStartAsked = false;
  ReorderingHeroes = false;
  ShowReorderWindow(false);
  _gm->TakeNoDamage = false;
  _gm->IsPreGame = false;
  EndTurnButton(true);
  EventMatchStarted::Trigger(this, EventMatchStarted{});
  SetControls(_gm->LocalPlayer(), true);
  SetBoardInteraction(true);
  ShuffleDrawPiles(_gm->LocalPlayer());
  ShuffleDrawPiles(_gm->RemotePlayer());
  PlayerTurn = _gm->RemotePlayer() != nullptr;
  _gm->StartAI = true;
  TurnText("Battle_Start", 2.0f);
  StartTurnCycle();
}

void GameManager_Gauntlet::StartTurnCycle() {
  try {
    AdvanceGame();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

std::string GameManager_Gauntlet::MusicNameFor(Province province) {
  switch (province) {
    case Province::Vaviru: return "Vaviru";
    case Province::Everia:
    case Province::Arena: return "Everia";
    case Province::Meridia:
    case Province::Norsca:
    case Province::Nova:
    case Province::Boss: return "Boss";
    case Province::Scorched_Lands: return "ScorchedLands";
    case Province::Uzir: return "Uzir";
    default: return "";
  }
}
