// The end of a battle: the result shown, a moment of slow motion, the result panel, the
// completion record for every listener, both sides cleaned, the party stood up again, and the
// return to the map.

#include <exception>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/class_passives.h"
#include "battle/game_manager.h"
#include "battle/hero_slate.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_effect_slot_fx.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/perlin_shaker.h"
#include "board/player_area.h"
#include "campaign/battle/battle_setup.h"
#include "campaign/battle/turn_sequences_support.h"
#include "campaign/core/difficulty.h"
#include "campaign/core/mutation_manager.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "campaign/run/run_screens_rewards.h"
#include "commands/card_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/arena_save_game.h"
#include "persistence/battle_history.h"
#include "persistence/database_manager.h"
#include "persistence/save_game.h"
#include "status/base_status_effect.h"

using turn_support::HeroesOf;
using turn_support::Raise;

namespace {

// Saves the run in the save of its mode (each save writes nothing outside its own mode); a save
// that fails is logged by its store and the game goes on.
void SaveRun(bool gameOver) {
  RunSave::SaveCampaign(gameOver);
  RunSave::SaveArena(gameOver);
}

template <size_t N>
const char* Pick(const char* const (&list)[N]) {
  return list[engine::Random::Range(0, static_cast<int>(N))];
}

constexpr const char* ASSAULT_SUBS[] = {
    "Battle_Subtext_EnemyFlee",  "Battle_Subtext_RunOff",       "Battle_Subtext_Cowards",
    "Battle_Subtext_ScurryAway", "Battle_Subtext_SweetVictory", "Battle_Subtext_NoChance",
    "Battle_Subtext_ScaredOff",  "Battle_Subtext_Terrified",    "Battle_Subtext_NoMatch"};
constexpr const char* DEFENSE_SUBS[] = {"Battle_Subtext_Fittest", "Battle_Subtext_RunOff", "Battle_Subtext_HeldBack",
                                        "Battle_Subtext_StoppedThem"};
constexpr const char* BREACH_SUBS[] = {"Battle_Subtext_Shrapnel", "Battle_Subtext_Barrel", "Battle_Subtext_BarrelBoom",
                                       "Battle_Subtext_EnemyCamp"};
constexpr const char* VEKOR_SUBS[] = {"Battle_Subtext_VekorFallen"};
constexpr const char* BOSS_SUBS[] = {"Battle_Subtex_BossCleanse", "Battle_Subtext_BossProvinceProtected"};
constexpr const char* GENERAL_SUBS[] = {"Battle_Subtext_SuperElite", "Battle_Subtext_GeneralDefeated",
                                        "Battle_Subtext_BitesDust", "Battle_Subtext_VekorWeaker"};
constexpr const char* DEFEAT_SUBS[] = {
    "Battle_Subtext_BetterLuck", "Battle_Subtext_BeBack",      "Battle_Subtext_GotLucky",
    "Battle_Subtext_NextTime",   "Battle_Subtext_TasteDefeat", "Battle_Subtext_ThisTime",
    "Battle_Subtext_Dang",       "Battle_Subtext_WasClose",    "Battle_Subtext_BattleLost"};

// The music and ambiences are the audio manager's; a game without one plays none and has
// nothing to stop.
void PlayMusic(MusicTracks m) {
  if (engine::Templates::IsRegistered("AudioManager")) Music::Play(m);
}
void StopMusic(MusicTracks m) {
  if (engine::Templates::IsRegistered("AudioManager")) Music::Stop(m);
}
void StopAmbience(SFXList a) {
  if (engine::Templates::IsRegistered("AudioManager")) SFX::Stop(a);
}

// The victory panel (with the rewards screen unless the battle gives none), the squad's count
// towards a victory line, and the stinger.
void ShowVictory(GameManager_Gauntlet& run, GameManager* gm, bool noRewards) {
  if (gm) gm->ShowVictoryPanel(true, noRewards);
  if (!noRewards) run.ShowRewardScreen();
  if (RunDialogue* dialogue = RunDialogue::Instance()) dialogue->CheckForVictoryDialogue();
  PlayMusic(MusicTracks::Stinger_BattleVictory);
}

// Puts the clock back to normal speed however the slow motion ends, also when the sequence is
// stopped in the middle of it (its run manager gone with the scene): a battle must never leave
// the game slowed.
struct NormalSpeedOnExit {
  ~NormalSpeedOnExit() { engine::Time::SetTimeScale(1); }
};

// The middle enemy (lane 2) of the wave, for the world-event victory texts.
HeroVisual* MiddleEnemy(Player* enemy) { return enemy && enemy->heroes ? enemy->heroes->GetInLane(2) : nullptr; }

}  // namespace

void GameManager_Gauntlet::BattleComplete(BattleCompleteReason reason) { StartCoroutine(BattleCompleteCO(reason)); }

void GameManager_Gauntlet::ShowFirstCompletionBanner(BattleCompleteReason reason) {
  if (reason == BattleCompleteReason::Defeat) {
    ShowTurnText(Localizer::Get("Battle_FinalBlow"), Localizer::Get(Pick(DEFEAT_SUBS)), BANNER_SECS);
    return;
  }
  if (reason == BattleCompleteReason::ShrineBattleVictory) {
    ShowTurnText(Localizer::Get("Battle_ShrineRescued"), Localizer::Get("Battle_ShrineRescued_Text"), BANNER_SECS);
    return;
  }
  if (reason != BattleCompleteReason::Victory) return;
  // The current node's battle type; a node without one banners as an assault.
  NodeBattleID type = CurrentNodeBattleType();
  if (type == NodeBattleID::Last_Not_A_Battle_Type) type = NodeBattleID::Assault;
  switch (type) {
    case NodeBattleID::Assault:
      ShowTurnText(Localizer::Get("Battle_FinalBlow"), Localizer::Get(Pick(ASSAULT_SUBS)), BANNER_SECS);
      break;
    case NodeBattleID::Defense:
      ShowTurnText(Localizer::Get("Battle_Survived"), Localizer::Get(Pick(DEFENSE_SUBS)), BANNER_SECS);
      break;
    case NodeBattleID::Breach:
      ShowTurnText(Localizer::Get("Battle_BarrelDestroyed"), Localizer::Get(Pick(BREACH_SUBS)), BANNER_SECS);
      break;
    case NodeBattleID::WorldEvent: {
      HeroVisual* middle = MiddleEnemy(EnemySide());
      const auto& asset = middle ? middle->heroAsset : nullptr;
      const char* sub = !asset || !asset->IsBoss                         ? Pick(GENERAL_SUBS)
                        : asset->name.find("Vekor") != std::string::npos ? Pick(VEKOR_SUBS)
                                                                         : Pick(BOSS_SUBS);
      ShowTurnText(Localizer::Get("Battle_FinalBlow"), Localizer::Get(sub), BANNER_SECS);
      break;
    }
    default: break;
  }
}

void GameManager_Gauntlet::ShowSecondCompletionBanner(BattleCompleteReason reason) {
  const char* title = nullptr;
  bool fade = false;
  switch (reason) {
    case BattleCompleteReason::Victory: title = "Battle_FinalBlow"; break;
    case BattleCompleteReason::Defeat: title = "Battle_Defeated"; break;
    case BattleCompleteReason::RunAway:
      title = "Battle_Fleeing";
      fade = true;
      break;
    case BattleCompleteReason::Quitting: title = "Battle_Quit"; break;
    case BattleCompleteReason::KnockedOut: title = "Battle_KnockedOut"; break;
    case BattleCompleteReason::Enemy_RunAway:
      title = "Battle_EnemyFleeing";
      fade = true;
      break;
    case BattleCompleteReason::FailBreach: title = "Battle_LootDestroyed"; break;
    case BattleCompleteReason::ShrineBattleVictory: title = "Battle_ShrineRescued"; break;
  }
  if (title) ShowTurnText(Localizer::Get(title), "", BANNER_SECS);
  // A flight fades to black; the return to the map fades it out again.
  if (FadeBlack* black = fade ? FadeBlackView.get() : nullptr) black->FadeToBlack(1.0f);
}

void GameManager_Gauntlet::ShowResultPanel(BattleCompleteReason reason) {
  const bool boss = CurrentNodeType() == GauntletNodeType::WorldEvent_MonsterBoss;
  std::shared_ptr<GauntletWave> battle = GetCurrentBattle();
  const bool shard = battle && battle->ShardBattle;
  switch (reason) {
    case BattleCompleteReason::Victory:
      if (boss) {
        // The boss display's victory chat comes first; its last line shows the victory panel
        // and the rewards. A run scene without the display goes straight to the rewards.
        if (RunBossDisplay* display = RunBossDisplay::Instance()) {
          display->ShowVictoryDialogue();
        } else {
          ShowRewardScreen();
          PlayMusic(MusicTracks::Stinger_BattleVictory);
        }
        SetBossEssence(BossEssence() + 1);
        SetBossStones(BossStones() + 1);
      } else if (shard) {
        BattleCameraDestroyShard();
      } else {
        ShowVictory(*this, _gm, false);
      }
      break;
    case BattleCompleteReason::Defeat:
      if (_gm) _gm->ShowDefeatPanel(true, true);
      SaveRun(true);
      PlayMusic(MusicTracks::Stinger_BattleDefeat);
      break;
    case BattleCompleteReason::KnockedOut: PlayMusic(MusicTracks::Stinger_BattleDefeat); break;
    case BattleCompleteReason::ShrineBattleVictory: ShowVictory(*this, _gm, true); break;
    default: break;
  }
}

void GameManager_Gauntlet::HideBattlePreviews() {
  ShowStatusEffectLabel({}, false, "");
  if (RunCardPreview* preview = RunCardPreview::Instance()) {
    preview->TogglePreviewCard(false, false, true);
    preview->TogglePreviewItemCard(false, false, true);
  }
  if (RunArtifactPreview* artifact = RunArtifactPreview::Instance()) artifact->Hide();
}

void GameManager_Gauntlet::LeaveVictoryScreen() {
  const bool arena = Settings::GameMode == GameModeID::Arena;
  UIGauntletNode* node = CurrentMapNode();
  const bool finalIsland = node && node->Province && node->Province->Map() == ::Province::Boss;
  if (!arena && finalIsland) {
    if (_gm) _gm->ShowVictoryPanel(false, false);
    if (UIGauntletWorldMap* world = WorldMapController()) world->CompleteProvince();
    return;
  }
  const bool boss = CurrentNodeType() == GauntletNodeType::WorldEvent_MonsterBoss;
  OnClick_EndBattleGoToMap();
  if (!arena && boss) {
    GameLog::Normal("Defeated Boss");
    if (RunPopupQueue* popups = RunPopupQueue::Instance())
      popups->Open(GauntletNodeType::VekorPortal, nullptr, nullptr);
  }
}

void GameManager_Gauntlet::StopBattleForCompletion() {
  if (Player* local = LocalSide()) {
    if (local->Board) local->Board->ControlsON = false;
    local->ToggleMinions(false);
  }
  // The enemy's minions stop as well: an end of turn that is still running raises its minion
  // attack after the battle is over, and no summon may strike a side that has already won or lost.
  if (Player* enemy = EnemySide()) enemy->ToggleMinions(false);
  if (_gm) {
    _gm->StartAI = false;
    _gm->InBattle = false;
  }
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = false;
  _turnCoroutine.Stop();
}

void GameManager_Gauntlet::CleanEnemyHero(HeroVisual* hero, bool full) {
  hero->CancelCast();
  if (HeroStatus* s = hero->Effects()) {
    s->RemoveAllStatuses();
    s->RemoveInjuries();
    s->HealthFlat = 0;
    s->SetHealthPercent(0);
    s->SetPowerFlat(0);
    s->SetPowerPercent(0);
    s->SetDamagePercent(0);
    s->HealBonusPercent = 0;
    s->ShieldBonusPercent = 0;
    if (full) s->ReduceDamagePercent = 0;
  }
  hero->IsEllusive = false;
  if (full) hero->Enrage(false);
  if (HeroRunes* runes = hero->gameObject()->GetComponent<HeroRunes>()) runes->Deactivate();
  hero->DestroyShield();
}

void GameManager_Gauntlet::CleanLocalHero(HeroVisual* hero) {
  hero->CancelCast();
  if (HeroStatus* s = hero->Effects()) {
    s->RemoveAllStatuses();
    s->RemoveInjuries();
    s->AnimatedCarcassBonus = 0;
  }
  if (HeroRunes* runes = hero->gameObject()->GetComponent<HeroRunes>()) runes->Deactivate();
  hero->DestroyShield();
}

void GameManager_Gauntlet::EndClassPassive(HeroVisual* hero) {
  // A broken passive must not keep the party from leaving the battle.
  try {
    if (HeroPassive* passive = hero->gameObject()->GetComponent<HeroPassive>()) passive->End();
  } catch (const std::exception& e) {
    GameLog::Warning(std::string("Ending a class passive failed: ") + e.what());
  }
}

engine::Routine GameManager_Gauntlet::BattleCompleteCO(BattleCompleteReason reason) {
  // 1. At once.
  _lastBattleCompleteReason = reason;
  _battleCompleteReason = static_cast<int>(reason);
  GameLog::Normal("Gauntlet Battle Complete");
  StopBattleForCompletion();
  if (_endTurnBtn) _endTurnBtn->SetActive(false);
  ToggleEndTurnButton(false);
  if (_turnOverlay) _turnOverlay->SetActive(false);
  HideBattlePreviews();
  // The battle's own icons (its hazards, its roll, the wheel's ambush) end with it.
  if (RunModifierBar* bar = RunModifierBar::Of(this)) bar->ResetIcons();
  if (RunDamageBreakdown* breakdown = RunDamageBreakdown::Instance()) breakdown->Hide();
  // Only a victory keeps the boss display up, for its victory chat; a boss battle lost or fled
  // leaves no boss bar over the map or the next battle.
  if (reason != BattleCompleteReason::Victory)
    if (RunBossDisplay* display = RunBossDisplay::Instance()) display->ShowDisplay(false);
  ShowFirstCompletionBanner(reason);
  co_await engine::Seconds{0.2f};

  // 2. Slow motion: 0.75 s of game time at 0.3 speed.
  {
    NormalSpeedOnExit normalSpeed;
    engine::Time::SetTimeScale(SLOW_MOTION_SCALE);
    co_await engine::Seconds{SLOW_MOTION_SECS};
  }

  // 3 to 5.
  HideBattlePreviews();
  for (HeroVisual* hero : HeroesOf(LocalSide())) hero->SetHeroFury(0);
  ShowSecondCompletionBanner(reason);
  for (HeroVisual* hero : HeroesOf(EnemySide())) hero->EndBattle();
  co_await engine::Seconds{0.2f};

  // 6. Overlays and battle sounds off.
  ToggleOverlay_NearDeath(false);
  for (MusicTracks m :
       {MusicTracks::VaviruBattle, MusicTracks::VaviruBattle_Boss, MusicTracks::EveriaBattle,
        MusicTracks::EveriaBattle_Boss, MusicTracks::ScorchedLandsBattle, MusicTracks::ScorchedLandsBattle_Boss,
        MusicTracks::UzirBattle, MusicTracks::UzirBattle_Boss, MusicTracks::BossBattle})
    StopMusic(m);
  for (SFXList a : {SFXList::amb_combat_vaviru, SFXList::amb_combat_everia, SFXList::amb_combat_scorchedLands,
                    SFXList::amb_combat_uzir, SFXList::amb_combat_boss})
    StopAmbience(a);

  {
    // What the result writes (a lost run's save, the heroes' experience, the battle's record)
    // reaches the slot's file in one commit.
    SlotWriteBatch writes("the battle's end");
    // 7 and 8. The result, and the battle manager out of battle.
    ShowResultPanel(reason);
    if (_gm) {
      _gm->SetGameOver(true);
      _gm->IsPreGame = true;
    }
    ElusiveSpawnedThisBattle = false;

    // 9. Every listener hears the result.
    GauntletStage* stage = _currentStage.get();
    Raise<EventGauntletBattleCompleted>(this, reason, stage, stage ? stage->BattleType : BattleTypeID::Normal);
    // The battle's record is written once the result is in it.
    BattleHistory::Instance().End(BattleTurnCount);
  }
  // The difficulty's enemy power and banes last the battle.
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) difficulty->Deactivate();

  // 10 and 11. Both sides cleaned; the party's downed heroes stand up unless the battle was lost.
  const bool recovery = TeamEffects && TeamEffects->Has(BlessingID::Blessing_of_Recovery);
  const int flat = recovery                                                     ? REVIVE_FLAT_HP_BLESSED
                   : BaneAsset::IsBaneActive(BaneAsset::ID::HeroesReviveHealth) ? 1
                                                                                : REVIVE_FLAT_HP;
  for (HeroVisual* hero : HeroesOf(LocalSide())) {
    CleanLocalHero(hero);
    if (reason != BattleCompleteReason::Defeat && hero->IsDead())
      hero->Revive(0.1f, hero->ID(), false, true, flat, true);
    hero->UpdateHealth();
    EndClassPassive(hero);
  }
  for (HeroVisual* hero : HeroesOf(EnemySide())) CleanEnemyHero(hero, true);

  // 12. No status effect outlives its battle.
  BaseStatusEffect::Clear();

  // 13. Every hand emptied, the party's first.
  for (Player* side : {LocalSide(), EnemySide()}) {
    const int owner = side ? side->ID() : 0;
    for (HeroVisual* hero : HeroesOf(side)) {
      engine::Ref<HeroVisual> heroRef = hero;
      std::vector<int> ids;
      for (CardLogic* card : hero->heroCards)
        if (card) ids.push_back(card->ID);
      for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        try {
          std::make_shared<DestroyCardCommand>(*it, owner, true)->AddToQueue();
        } catch (const std::exception& e) {
          GameLog::Warning(std::string("Clearing a hand card failed: ") + e.what());
        }
        co_await engine::Seconds{HAND_SWEEP_CARD_SECS};
      }
      if (heroRef && heroRef->handVis) heroRef->handVis->ClearLeftoverCardTokens();
    }
  }

  // 14. Nobody of the party stays down, whatever the result.
  for (HeroVisual* hero : HeroesOf(LocalSide()))
    if (hero->IsDead()) hero->Revive(0, hero->ID(), false, true, 1, true);

  // 15. The board cleared for the next battle.
  RemoveLocalPlayerMinions();
  if (BoardManager* board = BoardManager::instance) {
    board->ResetAllTargetingOptions();
    board->ResetTargetingLocations();
    if (board->BoardSlotFX) board->BoardSlotFX->RemoveAll();
  }
  if (BoardSlotEffectFXManager* fx = BoardSlotEffectFXManager::Instance()) fx->RemoveAll();
  BattleTurnCount = 0;

  // 16. A flight goes straight back to the map; a quit ends the run.
  bool skipWorldEventRewards = false;
  if (reason == BattleCompleteReason::RunAway || reason == BattleCompleteReason::Enemy_RunAway) {
    GoToMap();
    skipWorldEventRewards = true;
    ExplorationAutosave();
    co_await engine::Seconds{1.0f};
    if (RunPopupQueue* popups = RunPopupQueue::Instance()) popups->ReturnFromBattle();
  } else {
    co_await engine::Seconds{0.1f};
    if (reason == BattleCompleteReason::Quitting) {
      skipWorldEventRewards = true;
      // Through GameOver, not the screen alone: the run's record is closed as quit, where the
      // scene's later close would leave a finished run marked in progress.
      GameOver(GameOverReason::QuitBattle);
    }
  }

  // 17. The world event's quest: completed, or abandoned when the battle was fled or quit; its
  // finish ends the battle's objective.
  if (WorldEvents* events = WorldEvents::Instance()) events->FinishQuest(_battleWorldEvent, skipWorldEventRewards);
}

void GameManager_Gauntlet::ExplorationAutosave() {
  const GauntletNodeType node = CurrentNodeType();
  const bool monster = node == GauntletNodeType::Monster || node == GauntletNodeType::MonsterElite ||
                       node == GauntletNodeType::CustomMonster || node == GauntletNodeType::CustomEliteMonster;
  if (!monster) return;
  const bool tutorial = _gm && _gm->Tutorial;
  if (!tutorial) SaveRun(false);
  Raise<EventExplorationReady>(this, false);
}

void GameManager_Gauntlet::EndBattleGracefully() {
  StopBattleForCompletion();
  if (MutationManager* hazards = GetComponent<MutationManager>()) hazards->ClearAllMutations();
  ArenaBonusGold = 0;
  for (HeroVisual* hero : HeroesOf(LocalSide())) hero->SetHeroFury(0);
  if (_turnOverlay) _turnOverlay->SetActive(false);
  HideBattlePreviews();
  if (RunModifierBar* bar = RunModifierBar::Of(this)) bar->ResetIcons();
  ToggleEndTurnButton(false);
  if (_gm) {
    _gm->SetGameOver(true);
    _gm->IsPreGame = true;
  }
  ElusiveSpawnedThisBattle = false;
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) {
    difficulty->Reset();
    difficulty->Deactivate();
  }
  for (HeroVisual* hero : HeroesOf(LocalSide())) {
    CleanLocalHero(hero);
    hero->UpdateHealth();
    EndClassPassive(hero);
  }
  for (HeroVisual* hero : HeroesOf(EnemySide())) CleanEnemyHero(hero, false);
  BaseStatusEffect::Clear();
  if (BoardManager* board = BoardManager::instance) {
    board->ResetAllTargetingOptions();
    board->ResetTargetingLocations();
    if (board->BoardSlotFX) board->BoardSlotFX->RemoveAll();
  }
  RemoveLocalPlayerMinions();
  BattleTurnCount = 0;
}

void GameManager_Gauntlet::Flee() {
  BattleComplete(BattleCompleteReason::RunAway);
  engine::Audio::PlayOneShot(FLEE_SOUND);
}

void GameManager_Gauntlet::FleeBattle(bool on) { _queueFlee = on; }

void GameManager_Gauntlet::EnemeyFleeBattle() {
  BattleComplete(BattleCompleteReason::Enemy_RunAway);
  engine::Audio::PlayOneShot(FLEE_SOUND);
}

void GameManager_Gauntlet::BattleCameraDestroyShard() {
  // The camera animation is scene data; the victory panel follows after its length.
  StartCoroutine(DelayedVictoryScreen(3.5f));
  Raise<EventShardBattleDestroyed>(this, nullptr);
}

engine::Routine GameManager_Gauntlet::DelayedVictoryScreen(float wait) {
  co_await engine::Seconds{wait};
  ShowVictory(*this, _gm, false);
}

void GameManager_Gauntlet::GoToMap() {
  if (_gm) _gm->OnMap = true;
  // The map comes out of black, as the battleground did.
  if (FadeBlack* black = FadeBlackView.get()) black->FadeToTransparent(2.0f);
  // The exploration bar again, the panels showing their heroes' health.
  MenuBarRefresh("ToggleBattleMenuBar", &RunMenuBar::ToggleBattleMenuBar, false);
  MenuBarRefresh("ToggleHeroMiniDeckSize", &RunMenuBar::ToggleHeroMiniDeckSize, false);
  // The map again: its input and scrolling back on and the view on the squad's node.
  if (UIGauntletWorldMap* world = WorldMapController()) world->MapInteractionON = true;
  if (RunMapCamera* cam = RunMapCamera::Instance()) {
    cam->EnableScrolling(true, false);
    cam->CenterCamOnCurrentNode(0);
  }
  HideBattlePreviews();
}

void GameManager_Gauntlet::OnClick_EndBattleGoToMap() {
  if (_gm) _gm->ShowVictoryPanel(false, false);
  GoToMap();
  ExplorationAutosave();
  if (RunPopupQueue* popups = RunPopupQueue::Instance()) popups->ReturnFromBattle();
}

void GameManager_Gauntlet::ShowRewardScreen() {
  if (RunRewardScreen* screen = RunRewardScreen::Of(this)) screen->Show(GetCurrentStage());
}

void GameManager_Gauntlet::OnClick_ContinueToRewardsScreen() {
  ShowRewardScreen();
  engine::Audio::PlayOneShot(MENU_CLICK_SOUND);
}

void GameManager_Gauntlet::OnClick_RewardsShowLootWindow() {}

void GameManager_Gauntlet::OnClick_ContinueToMap() {
  GoToMap();
  engine::Audio::PlayOneShot(MENU_CLICK_SOUND);
}

void GameManager_Gauntlet::StopAllMusic() {
  StopAllBattleMusic();
  StopAllEnvironmentMusic();
  StopAllVillageMusic();
}

void GameManager_Gauntlet::StopAllBattleMusic() {
  for (MusicTracks m : {MusicTracks::VaviruBattle, MusicTracks::VaviruBattle_Boss, MusicTracks::EveriaBattle,
                        MusicTracks::EveriaBattle_Boss, MusicTracks::UzirBattle, MusicTracks::UzirBattle_Boss,
                        MusicTracks::ScorchedLandsBattle, MusicTracks::ScorchedLandsBattle_Boss,
                        MusicTracks::BossBattle, MusicTracks::Stinger_BattleVictory, MusicTracks::Stinger_BattleDefeat})
    StopMusic(m);
  for (SFXList a : {SFXList::amb_combat_vaviru, SFXList::amb_combat_everia, SFXList::amb_combat_uzir,
                    SFXList::amb_combat_scorchedLands, SFXList::amb_boss})
    StopAmbience(a);
}

void GameManager_Gauntlet::StopAllEnvironmentMusic() {
  for (MusicTracks m : {MusicTracks::VaviruMap, MusicTracks::UzirMap, MusicTracks::EveriaMap,
                        MusicTracks::ScorchedLandsMap, MusicTracks::BossMap, MusicTracks::MainMenu})
    StopMusic(m);
  for (SFXList a :
       {SFXList::amb_vaviru, SFXList::amb_uzir, SFXList::amb_everia, SFXList::amb_scorchedLands, SFXList::amb_boss})
    StopAmbience(a);
}

void GameManager_Gauntlet::StopAllVillageMusic() {
  StopAmbience(SFXList::amb_vaviru);
  for (MusicTracks m : {MusicTracks::VaviruMap, MusicTracks::UzirMap, MusicTracks::EveriaMap,
                        MusicTracks::ScorchedLandsMap, MusicTracks::BossMap})
    StopMusic(m);
}
