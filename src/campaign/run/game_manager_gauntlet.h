#pragma once
// The run manager of the campaign and the Arena: one component in the run scene that keeps what a
// run carries between battles and drives the battle chain (wave loading, preparation, the turn
// sequences, completion). While active it answers the objectives' questions of the run manager
// (it exists; a battle completes).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/game_mode.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class BoardSlot;
class GauntletStage;
class GauntletWave;
class HeroAsset;
class HeroVisual;
class Player;
class QuestAsset;
struct RunSaveRecord;
enum class BattleCompleteReason : int;
enum class ComboType : int;
enum class GauntletNodeType : int;
enum class NodeBattleID : int;
enum class Province : int;
enum class WorldEventID : int;

class GameManager_Gauntlet : public engine::Component, public IGameManagerSpecific {
 public:
  // Each group of the run manager's members lives in its own section and source file, named after
  // the group: keep a member in the section of the rule it serves.

  // ---- state: constants, fields, properties and their events, card-slot unlocks
  //      (game_manager_gauntlet.cpp) ----

  // ---- threat clock, day cycle and run timers (game_manager_gauntlet_clock.cpp) ----

  // ---- map node and keyword labels (game_manager_gauntlet_labels.cpp) ----

  // ---- activation, console commands and teardown (run_activation.cpp) ----
  static constexpr int CLICK_FX_POOL_SIZE = 20;
  // Makes this the live run manager and gives the run its fresh values: the run-wide components,
  // the two sides (enemy id 2 with the AI, local id 3 with the current team loaded), 5 hearts,
  // 10 shrine uses per hero, the threat clock's length, no fury, the heroes' draws, the starting
  // cards of a new run and the console commands; then the start sequence begins.
  void Activate(GameManager* manager) override;
  // The world canvas's fitter ratio for the battle camera's aspect ratio.
  static float CanvasRatioFor(float aspect);
  void SetCanvasRatios();
  // A new run's chosen cards of each squad hero become backpack items and deck artifacts.
  void AddStartingCards();
  void RegisterConsoleCommands();
  // A battle is running and past its pre-game.
  bool BattleRunning() const;
  // Everything the run leaves behind when its scene goes (the engine calls it on destroy).
  void Teardown();
  // The world canvas's aspect-ratio fitter value.
  float _canvasAspectRatio = 1.77f;
  std::vector<engine::GameObject*> _fxClickPool;

  // ---- run start and restore (run_start.cpp) ----
  // The start sequence: common preparation, then a new run or the restore of the slot's save,
  // the backpack warm-up and the run history; CanSave only at its very end.
  engine::Routine RunStartCO();
  void CommonPreparation();
  void RestoreCampaignFirst(const RunSaveRecord& save);
  void RestoreCampaignSecond(const RunSaveRecord& save);
  void RestoreArenaFirst(const RunSaveRecord& save);
  void RestoreArenaSecond(const RunSaveRecord& save);
  void RestoreCommonTail();
  bool _runStarted = false;

  // ---- battle set-up and wave loading (campaign/battle/battle_setup.cpp) ----
  void SetNextStage(std::shared_ptr<GauntletStage> stage);
  std::shared_ptr<GauntletStage> GetCurrentStage() const;
  std::shared_ptr<GauntletWave> GetCurrentBattle() const;
  // Chooses the stage's battle by node type; with loadWave, loads it.
  void SetNextBattle(GauntletNodeType battleType, QuestAsset* q, bool loadWave);
  // Makes the wave the stage's current battle (a stage is made when there is none).
  void SetSpecificBattle(std::shared_ptr<GauntletWave> wave, bool superElite);
  // Resets both boards and loads the wave (the stage's current battle when null) onto the enemy
  // side, marks elites, upgrades their decks, activates the difficulty, attaches the objectives
  // and raises EventWaveLoaded.
  void LoadWave(std::shared_ptr<GauntletWave> customBattle = nullptr);
  void ResetLocalPlayerBoard(bool activeHeroes);
  void ResetRemotePlayerBoard(bool activeHeroes);
  void RemoveLocalPlayerMinions();
  void RemoveRemotePlayerMinions();
  void SetVekorBattleType();
  std::shared_ptr<HeroAsset> GetVekorForm(bool primaryForm) const;
  // Starts a battle that no map node holds: the heroes (lane 1 first) as a wave of that node
  // type, fought on the battleground of that province with that objective; then the wave is
  // loaded and the battle prepared. While the world map has no current node, the map's questions
  // of the battle (node type, battle type, province) are answered from this battle.
  void StartBattleWithoutMap(const std::vector<std::shared_ptr<HeroAsset>>& enemies, Province battleground,
                             NodeBattleID objective, GauntletNodeType nodeType);
  // The current map node's answers, or those of the battle started without a map.
  GauntletNodeType CurrentNodeType() const;
  NodeBattleID CurrentNodeBattleType() const;
  Province CurrentNodeProvince() const;
  // The battle started without a map: its battleground, objective and node type.
  struct MapFreeBattle {
    Province battleground;
    NodeBattleID objective;
    GauntletNodeType nodeType;
  };
  std::optional<MapFreeBattle> _mapFreeBattle;
  // The run's battle state this chain reads and writes.
  std::shared_ptr<GauntletStage> _currentStage;
  WorldEventID _battleWorldEvent{};
  std::vector<HeroVisual*> _waveEnemies;
  int _deadEnemies = 0;
  ComboType _vekorsPrimaryType = static_cast<ComboType>(2);
  ComboType _vekorsSecondaryType = static_cast<ComboType>(2);
  // The board-slot id each ally hero stood on when the last battle started; -1 when none.
  std::map<HeroVisual*, int> _savedHeroPositions;
  // The sides' heroes and their hero slots, lane order (missing heroes as null).
  std::vector<HeroVisual*> AllyHeroes() const;
  std::vector<HeroVisual*> EnemyHeroes() const;
  std::vector<BoardSlot*> AllyBoardSlots() const;
  std::vector<BoardSlot*> EnemyBoardSlots() const;

  // ---- battle preparation and start (campaign/battle/battle_preparation.cpp) ----
  static constexpr int PRE_GAME_SECS = 5;
  // Starts the preparation sequence, the match time at 0 and the battle's history record.
  void PrepareBattle();
  // Black screen (1 s), then the battleground and the party's decks (0.1 s), then the pre-game.
  engine::Routine PrepareBattleCO();
  void GoToBattle();
  void BattleCameraControl(bool goToBattle);
  void SwitchToBattleAmbientLight();
  void SwitchToMapAmbientLight();
  // The pre-game: AP reset, music, the "Battle_Start" banner for 2 s, then the normal start, the
  // reordering window or (boss) a wait for StartBossBattle.
  engine::Routine Pregame();
  void OnClick_StartBattle();
  engine::Routine StartBattle();
  void StartBossBattle();
  // Hands the started battle to the turn cycle (AdvanceGame).
  void StartTurnCycle();
  // The battle music of a province; empty for a province that switches none.
  static std::string MusicNameFor(Province province);
  // The run's battle-start state this chain reads and writes.
  bool PlayerTurn = false;
  bool _firstPlayerTurn = false;
  bool _firstEnemyTurn = false;
  int _pregameTime = 0;
  bool isBossBattle = false;
  int BattleGold = 0;
  int ElusiveGold = 0;
  int StolenGold = 0;
  int MaxTurnSwaps = 1;
  int TurnSwaps = 0;
  bool ReorderingHeroes = false;

  // ---- turn sequences (campaign/battle/turn_sequences.cpp) ----

  // ---- battle overlays and board services (campaign/battle/battle_overlays.cpp) ----

  // ---- battle completion and return to the map (campaign/battle/battle_completion.cpp) ----

  // ---- battle pointer input (campaign/battle/battle_pointer_input.cpp) ----

  // ---- members kept from the battle's first stand-in; each group above takes over its own ----
  // Set while the run manager is active in the scene.
  static GameManager_Gauntlet* Instance;

  // The pause between two initiation draws of the local side.
  static constexpr float LOCAL_DRAW_SPACING_SECS = 0.05f;

  GameManager* _gm = nullptr;
  int _matchTime = 0;
  // The last reason handed to GameOver; -1 until the run ends.
  int _gameOverReason = -1;
  // Turns ended through EndTurn.
  int _turnsEnded = 0;

  int MatchTime() const override { return _matchTime; }
  // Ends the run for that reason.
  void GameOver(GameOverReason reason);
  // Ends the current turn unless a pre-game runs.
  void EndTurn();
  // A battle's completion. At once: the reason kept, the local board's input and both sides'
  // minion attacks off, the AI stopped and the battle over. A frame later (where the result
  // shows): EventGauntletBattleCompleted with the reason, then, unless the battle was lost, every
  // downed local hero revived with a little health (REVIVE_FLAT_HP, 1 while the heroes-revive-
  // health bane is in force). The result screens and the return to the map are the run's.
  void BattleComplete(BattleCompleteReason reason);
  static constexpr int REVIVE_FLAT_HP = 5;
  // The last completion reason; -1 until a battle completes.
  int _battleCompleteReason = -1;

  // A side's initiation draws: for each living hero in lane order, as many turn draws as the hero
  // refreshes (its refresh ability cards plus its bonus draw), each DrawACard(lane, fast, no cost
  // reduction, turn draw). The local side waits LOCAL_DRAW_SPACING_SECS before every draw after
  // the first; the enemy side draws all at once.
  engine::Routine DrawTurnCards(Player* side);

 protected:
  void OnDestroy() override;

 private:
  engine::Routine BattleCompleteCO(BattleCompleteReason reason);

  bool _objectiveLinks = false;
};
