#pragma once
// The run manager of the campaign and the Arena: one component in the run scene that keeps what a
// run carries between battles and drives the battle chain (wave loading, preparation, the turn
// sequences, completion). While active it answers the objectives' questions of the run manager
// (it exists; a battle completes).

#include <string>

#include "battle/game_mode.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class EventHeroRespawned;
class EventHeroRevive;
class HeroVisual;
class Player;
enum class BattleCompleteReason : int;

class GameManager_Gauntlet : public engine::Component, public IGameManagerSpecific {
 public:
  // Each group of the run manager's members lives in its own section and source file, named after
  // the group: keep a member in the section of the rule it serves.

  // ---- state: constants, fields, properties and their events, card-slot unlocks
  //      (game_manager_gauntlet.cpp) ----

  // ---- threat clock, day cycle and run timers (game_manager_gauntlet_clock.cpp) ----

  // ---- map node and keyword labels (game_manager_gauntlet_labels.cpp) ----

  // ---- activation, console commands and teardown (run_activation.cpp) ----

  // ---- run start and restore (run_start.cpp) ----

  // ---- battle set-up and wave loading (campaign/battle/battle_setup.cpp) ----

  // ---- battle preparation and start (campaign/battle/battle_preparation.cpp) ----

  // ---- turn sequences (campaign/battle/turn_sequences.cpp) ----
  // The enemy side (id 2, the AI) and the local side (id 3) take turns, enemy first. Each turn is
  // a chain of timed sequences on the run manager's object: resolution (the casts the side
  // queued on its previous turn resolve), initiation (AP, draws, heal-over-time and buff
  // triggers), action phase (the AI thinks hero by hero, or the player plays until end turn) and
  // end of turn. Every phase raises its event with the run manager as sender; a handler that
  // throws is logged and the sequence goes on, so one broken listener never stalls the battle.
  static constexpr float ENEMY_RESOLUTION_OPEN_SECS = 0.25f;
  static constexpr float ENEMY_RESOLUTION_START_SECS = 0.1f;
  static constexpr float LOCAL_RESOLUTION_START_SECS = 0.15f;
  static constexpr float HOT_TRIGGER_SECS = 0.3f;
  static constexpr float ROUND_BANNER_SECS = 1.0f;
  static constexpr float AI_HERO_THINK_SECS = 0.02f;
  static constexpr float AI_THINK_END_SECS = 0.2f;
  static constexpr float LOCAL_INITIATION_START_SECS = 0.01f;
  static constexpr float LOCAL_INITIATION_END_SECS = 0.25f;
  static constexpr float READY_BANNER_SECS = 1.5f;
  static constexpr float FLEE_BANNER_SECS = 1.5f;
  static constexpr float MINION_ATTACK_SECS = 1.0f;
  static constexpr float DOT_TRIGGER_SECS = 0.75f;
  static constexpr float HAND_SWEEP_CARD_SECS = 0.05f;
  static constexpr const char* END_TURN_SOUND = "event:/SFX/ui/villages/ui_village_forge_upgradeItem";

  // Starts the next side's turn: nothing outside a battle or while TurnHold is clear; otherwise
  // the local board's controls off, the running turn sequence stopped, and the enemy's
  // resolution started when the local side held the turn (end-turn button off), else the local
  // resolution.
  void AdvanceGame();
  engine::Routine RemotePlayerResolutionCO();
  engine::Routine RemotePlayerInitiation();
  engine::Routine ThinkRemoteCO();
  engine::Routine LocalPlayerResolutionCO();
  engine::Routine LocalPlayerInitiation();
  // Opens the action phase of the side that holds the turn.
  void ReadyGame();
  // Ends the current side's turn: starts EndTurnCO unless a pre-game runs or an end of turn is
  // already running.
  void EndTurn();
  // Ends of turn that EndTurn has started in this run manager's life.
  int _turnsEnded = 0;
  engine::Routine EndTurnCO();
  // A minion with health and attack damage stands on either side's summon slots.
  bool CheckAllForMinions() const;
  // A hero of either side carries damage over time (DOT, Burn, Poison or Hex).
  bool CheckAllForDOT() const;
  // A hero of either side carries Regeneration.
  bool CheckAllForHOT() const;
  // Shows or hides the highlight of every living minion on both sides.
  void HighlightAllMinions(bool on);
  // A side's initiation draws (see the two initiations); the local side waits
  // LOCAL_DRAW_SPACING_SECS after every draw.
  engine::Routine DrawTurnCards(Player* side);
  // The pause after each initiation draw of the local side.
  static constexpr float LOCAL_DRAW_SPACING_SECS = 0.05f;

  // ---- battle overlays and board services (campaign/battle/battle_overlays.cpp) ----
  // Full-screen overlays (near-death pulse, pause filter, hero-died flash), the floating status
  // label, the revive handlers, enemy-lane revival, enemy replacement and wound damage. Each
  // overlay image is scene data; without it only the state changes.
  static constexpr const char* PAUSED_SNAPSHOT = "snapshot:/paused";
  static constexpr const char* HERO_REVIVED_SOUND = "event:/SFX/ui/combat/ui_heroRevived";
  void ToggleOverlay_NearDeath(bool on);
  void StartRedScreenOverlay();
  void EndRedScreenOverlay();
  void ToggleOverlay_Paused(bool on);
  void TogglePausedOff(bool on);
  void togglePauseFilters();
  void ToggleOverlay_HeroDied();
  void ShowStatusEffectLabel(engine::Vector3 loc, bool on, const std::string& txt);
  void OnHeroRespawn(void* sender, EventHeroRespawned& e);
  void OnHeroRevive(void* sender, EventHeroRevive& e);
  // Subscribes and unsubscribes the two revive handlers (activation and teardown).
  void SubscribeReviveHandlers();
  void UnsubscribeReviveHandlers();
  void ReviveRemoteEnemyLane(int lane);
  void ReplaceEnemy(HeroVisual* enemyToReplace, bool isEllusive);
  int ReturnWoundedDmg(int amount) const;
  engine::Routine RedScreenOverlay();
  engine::Routine HeroDiedScreenOverlay();

  // ---- battle completion and return to the map (campaign/battle/battle_completion.cpp) ----
  // Every battle ends through BattleComplete: banners, a moment of slow motion, the result
  // panel, EventGauntletBattleCompleted, both sides cleaned, the party's downed heroes revived,
  // and for a flight the return to the map.
  static constexpr float BANNER_SECS = 1.5f;
  static constexpr float SLOW_MOTION_SCALE = 0.3f;
  static constexpr float SLOW_MOTION_SECS = 0.75f;
  static constexpr int REVIVE_FLAT_HP = 5;
  static constexpr int REVIVE_FLAT_HP_BLESSED = 10;
  static constexpr const char* FLEE_SOUND = "event:/SFX/ui/combat/ui_flee";
  static constexpr const char* MENU_CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
  // Starts the completion sequence on the run manager. At once: the reason kept, the local
  // board's input and the local minions off, the AI stopped, the battle over and the turn
  // sequence stopped.
  void BattleComplete(BattleCompleteReason reason);
  // The reason of the last completion as an int; -1 until a battle of this run manager completes.
  int _battleCompleteReason = -1;
  engine::Routine BattleCompleteCO(BattleCompleteReason reason);
  void EndBattleGracefully();
  void Flee();
  void FleeBattle(bool on);
  void EnemeyFleeBattle();
  void BattleCameraDestroyShard();
  engine::Routine DelayedVictoryScreen(float wait);
  void GoToMap();
  void OnClick_EndBattleGoToMap();
  void OnClick_ContinueToRewardsScreen();
  void OnClick_RewardsShowLootWindow();
  void OnClick_ContinueToMap();
  void StopAllMusic();
  void StopAllBattleMusic();
  void StopAllEnvironmentMusic();
  void StopAllVillageMusic();

  // ---- battle pointer input (campaign/battle/battle_pointer_input.cpp) ----
  // The run manager carries the battle's pointer input on its own object: the card drag input
  // (a press on a hovered hand card becomes a drag once the pointer has risen far enough) and
  // the damage-preview updater; its own per-frame check plays the ground-click effect and sound
  // where the player taps the battleground.
  static constexpr float GROUND_RAY_DISTANCE = 200.0f;
  static constexpr const char* GROUND_LAYER = "Ground";
  static constexpr const char* GROUND_CLICK_SOUND = "event:/SFX/ui/combat/ui_clickOnBattlefield";
  // Adds the card drag input and the damage-preview updater to the run manager's object when
  // they are missing, and installs the drag input's links (in battle, stopping the local hand
  // previews). Safe to call more than once.
  void InstallBattlePointerInput();
  // A hand card's hover preview changed the hovered card (null clears it).
  void UpdatedHoveredCard(engine::GameObject* card);
  // The per-frame ground-click check (called from Update).
  void UpdateGroundClick();
  // The run manager's per-frame update: the pointer input above.
  void Update() override;

  // ---- members kept from the battle's first stand-in; each group above takes over its own ----
  // Set while the run manager is active in the scene.
  static GameManager_Gauntlet* Instance;

  GameManager* _gm = nullptr;
  int _matchTime = 0;
  // The last reason handed to GameOver; -1 until the run ends.
  int _gameOverReason = -1;

  int MatchTime() const override { return _matchTime; }
  // Keeps the manager, gives the enemy side id 2 and the local side id 3, and loads the current
  // team of Settings onto the local side (health reset).
  void Activate(GameManager* manager) override;
  // Ends the run for that reason.
  void GameOver(GameOverReason reason);

 protected:
  void OnDestroy() override;

 private:
  bool _objectiveLinks = false;
};
