#pragma once
// The run manager of the campaign and the Arena: one component in the run scene that keeps what a
// run carries between battles and drives the battle chain (wave loading, preparation, the turn
// sequences, completion). While active it answers the objectives' questions of the run manager
// (it exists; a battle completes).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/game_mode.h"
#include "battle/turn_start.h"
#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

class ArtifactAsset;
class BattleQueue;
class BoardSlot;
class CardLogic;
class BattleRunHooks;
class CorruptionManager;
class GauntletBattleChallenges;
class GauntletItem;
class GauntletStage;
class GauntletTeamEffects;
class GauntletWave;
class HeroAsset;
class EventHeroRespawned;
class EventHeroRevive;
class HeroVisual;
class Player;
class QuestAsset;
enum class MenuBarLocation : int;
struct RunClose;
struct RunPlace;
struct RunSaveRecord;
struct SavedPotion;
class UIGauntletNode;
class UIGauntletWorldMap;
class CenterMessageBattleVisual;
class FadeBlack;
namespace Artifact {
enum class Rarity : int;
}
class WorldEvents;
enum class ActID : int;
class GauntletWave;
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
  // The live run manager (Instance), the battle manager (_gm) and the match seconds (_matchTime,
  // read through MatchTime()) are declared in the last section and belong to this group too.
  //
  // Fields with a leading underscore stand behind a property: change them through its setter,
  // which clamps, refreshes the menu bar (UIGauntletMenuBar) and then raises the change event with
  // the run manager as sender. Only a restore writes them directly.

  // How many extra ability-card slots a hero has unlocked in this run.
  enum class UnlockAbilitiySlots : int { None = 0, One = 1, Two = 2, Three = 3 };
  // Which side, or which hero class, is ambushed in the coming battle.
  // clang-format off
  enum class AmbushedSide : int {
    None = 0, Monster = 1, Player = 2, Assassin = 3, Mage = 4, Marksman = 5, Mercenary = 6, Support = 7,
    Tank = 8
  };
  // clang-format on

  static constexpr int MAX_HEARTS = 5;
  static constexpr int MAX_SHRINES_USES = 10;
  static constexpr int MAX_BOSS_STONES = 3;
  static constexpr int BOSS_LEVEL_INCREASE = 10;
  static constexpr int MAX_ACT_TURNS = 90;
  // Act and milestone thresholds of the threat fraction, compared as 32-bit floats.
  static constexpr float MILESTONE_ONE_PERCENT = 0.33f;
  static constexpr float MILESTONE_TWO_PERCENT = 0.66f;
  static constexpr float MILESTONE_THREE_PERCENT = 1.0f;
  static constexpr float MILESTONE_FOUR_PERCENT = 1.0f;
  static constexpr int PRE_GAME_SECS = 5;
  // Gold price of the first, second and third extra card slot.
  static constexpr int UNLOCK_ONE_COST = 400;
  static constexpr int UNLOCK_TWO_COST = 800;
  static constexpr int UNLOCK_THREE_COST = 1600;
  // Threat costs and enemy scaling kept with the run's tuning; the step costs the run really pays
  // come from the economy asset.
  static constexpr int TURN_THREAT = 1;
  static constexpr int MONSTER_THREAT = 2;
  static constexpr int ELITE_THREAT = 4;
  static constexpr int HERO_THREAT = 6;
  static constexpr int BOSS_THREAT = 6;
  static constexpr float ENEMY_STARTING_AGILITY = 0.13f;
  static constexpr float ENEMY_INCREASE_AGILITY = 0.005f;
  static constexpr float ENEMY_STARTING_HP_MODIFIER = 0.4f;
  static constexpr float ENEMY_STARTING_POWER_MODIFIER = 0.5f;
  static constexpr float ENEMY_HEALTH_PERCENT = 0.08f;
  static constexpr float ENEMY_POWER_PERCENT = 0.045f;
  static constexpr float ENEMY_THREAT_PACE = 0.125f;
  static constexpr float BONUS_XP_PER_ENEMY_LEVEL = 0.2f;
  static constexpr float ENEMY_DIFFICULTY_VERY_EASY_PERCENT = 1.0f;
  static constexpr float ENEMY_DIFFICULTY_EASY_PERCENT = 1.1f;
  static constexpr float ENEMY_DIFFICULTY_NORMAL_PERCENT = 1.2f;
  static constexpr float ENEMY_DIFFICULTY_HARD_PERCENT = 1.3f;
  static constexpr int TURNS_BREAK_ONE = 6;
  static constexpr int TURNS_BREAK_TWO = 14;
  static constexpr int TURNS_BREAK_THREE = 35;
  static constexpr float ACT2_HEALTH_BOOST = 0.25f;
  static constexpr float ACT2_POWER_BOOST = 0.25f;
  static constexpr int ACT2_INT_BOOST = 1;
  static constexpr float ACT3_HEALTH_BOOST = 0.5f;
  static constexpr float ACT3_POWER_BOOST = 0.5f;
  static constexpr int ACT3_INT_BOOST = 2;

  // -- threat clock, hearts and fury --
  int _turns = 0;     // the threat clock (Turns); saved
  int MaxTurns = 60;  // the clock's length; the economy's MAX_CORRUPTION at activation
  int MaxActTurns = MAX_ACT_TURNS;
  int TurnsPerAct = 10;
  int MaxHearts = MAX_HEARTS;
  float _hearts = 5;  // run hearts (Hearts); saved
  int _maxFury = 30;
  int _currentFury = 0;  // the party's fury (CurrentFury)
  int _prevFury = 0;     // fury before the last change (PreviousFury)

  // -- gold, shards and essence --
  int _totalGold = 0;       // the run's gold (TotalGold); saved
  bool _wealthPays = true;  // off while a saved balance is restored: that is no gain
  int BattleGold = 0;       // gained in the current battle; reset at each pregame
  int ElusiveGold = 0;      // taken from elusive looters in the current battle
  int StolenGold = 0;       // stolen by enemies in the current battle
  int ArenaBonusGold = 0;   // the Arena round's bonus gold
  int _fragments = 0;       // shard fragments (Fragments); saved
  int _essence = 0;         // essence charges 0..3 (Essence); saved
  bool _essenceCommon = false, _essenceRare = false, _essenceEpic = false;  // saved
  int _bossEssence = 0;                                                     // 0 or 1 (BossEssence)
  int _bossStones = 0;                                                      // (BossStones); saved
  int _completedShardBattles = 0;                                           // (CompletedShardBattles); saved
  int TotalShardBattlesToUnlockBoss = 3;

  // -- charges, day and time --
  int _teleportCharges = 0;  // fast-travel charges 0..3 (TeleportCharges); saved
  int _campCharges = 0;      // (CampCharges); saved
  int _turnSwaps = 3;        // lane swaps left in the battle turn (TurnSwaps)
  int MaxTurnSwaps = 3;
  int _dayCounter = 0;             // steps into the current day or night, 0..2; saved
  int _consecutiveDayCounter = 0;  // day-cycle steps since the run began
  bool IsDay = false;              // saved
  int GameTime = 0;                // whole seconds of play in this run; saved
  bool _gameTimeRunning = false;
  int _pregameTime = PRE_GAME_SECS;

  // -- final boss, super-elites and cataclysm --
  ComboType _vekorsPrimaryType = ComboType::Arcana;  // saved
  ComboType _vekorsSecondaryType = ComboType::Arcana;
  int ExtraBossHealth = 0;                                                                 // saved
  int _cataclysmDamage = 0;                                                                // saved
  std::string _act1SuperEliteID, _act2SuperEliteID, _act3SuperEliteID, _act4SuperEliteID;  // saved
  std::vector<std::shared_ptr<HeroAsset>> DestroyedSuperElites;

  // -- per-hero carry-over (heroes 1 to 3: the local side in lane order) --
  int Hero1ShrinesUsesLeft = 0, Hero2ShrinesUsesLeft = 0, Hero3ShrinesUsesLeft = 0;  // saved
  int Hero1CurrentHealth = 0, Hero2CurrentHealth = 0, Hero3CurrentHealth = 0;
  int Hero1WoundedHealth = 0, Hero2WoundedHealth = 0, Hero3WoundedHealth = 0;
  std::string HeroStartingLane1ID, HeroStartingLane2ID, HeroStartingLane3ID;
  // Extra card slots per local hero; the start gives each local hero an entry of None.
  std::map<HeroVisual*, UnlockAbilitiySlots> _unlockedSlots;

  // -- lists and run-wide services --
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackArtifacts;  // saved
  std::vector<std::shared_ptr<ArtifactAsset>> NewArtifacts;       // saved
  std::vector<std::shared_ptr<QuestAsset>> NewQuests;
  // The asset names of the story encounters already drawn in this run.
  std::vector<std::string> UsedStories;
  // The squad's blessings and curses, on the local side's object (added at activation); saved as JSON.
  engine::Ref<GauntletTeamEffects> TeamEffects;
  GauntletBattleChallenges* BattleChallenge = nullptr;
  CorruptionManager* _corruptionManager = nullptr;  // added at start
  WorldEvents* _worldEvents = nullptr;              // added at activation
  BattleQueue* _battleQueue = nullptr;              // added at activation
  std::shared_ptr<GauntletStage> _currentStage;
  std::vector<std::shared_ptr<GauntletItem>> _ccConsumableItems;

  // -- battle state (the battle flow's) --
  bool PlayerTurn = true;
  bool PlayerReady = false;
  int BattleTurnCount = 0;
  bool _firstPlayerTurn = false, _firstEnemyTurn = false;
  // A boss battle's pre-game holds for its start (_bossStartHeld); a start asked for before the
  // hold is kept (_bossStartAsked) and taken when the pre-game reaches it.
  bool _bossStartHeld = false, _bossStartAsked = false;
  bool _queueFlee = false;
  bool _turnEnding = false;
  bool isBossBattle = false;
  WorldEventID _battleWorldEvent = WorldEventID::None;
  BattleCompleteReason _lastBattleCompleteReason = BattleCompleteReason::Victory;
  engine::RoutineHandle _turnCoroutine, _endTurnCo;
  std::map<HeroVisual*, int> _savedHeroPositions;
  bool ReorderingHeroes = false;
  bool gameIsUnPaused = true;
  bool _redScreenOverlayOn = false;
  bool NoElusives = false;
  bool ElusiveSpawnedThisBattle = false;
  AmbushedSide IsAmbush = AmbushedSide::None;
  int _bonusAmbushChance = 0, _bonusSneakAttackChance = 0;
  // Party damage, flat and in percent, that story outcomes add up for the coming battles. Not
  // saved. Nothing spends it: a battle starts with the party at the health it has.
  int _preBattlePartyDamageFlat = 0, _preBattlePartyDamagePercent = 0;
  std::vector<HeroVisual*> _waveEnemies;

  // -- pointer input state --
  bool FingerDown = false;
  bool CardDragging = false;
  engine::GameObject* CurrentHoveredCard = nullptr;
  engine::GameObject* CurrentDraggingCard = nullptr;
  engine::Vector3 CurrentDraggingCardPos{};
  float _cardDragDistThresh = 0.5f;  // upward pointer travel that starts a card drag
  float _startDragMousePosY = 0;
  std::vector<engine::GameObject*> _fxClickPool;
  int _fxClickPoolIndex = 0;
  bool IsDragging = false;  // a card or shop item is being dragged

  // -- flags --
  bool CanSave = false;   // the save writer stores the run's values only while set
  bool _loading = false;  // a saved run is being restored
  bool MapIsOpen = false;
  bool BugReportOpen = false;

  // -- scene references (set by the run scene; screens are their scene objects) --
  engine::Camera* MainCamera = nullptr;
  engine::GameObject* WorldCanvas = nullptr;
  engine::Ref<engine::GameObject> _flightCanvas;
  engine::Camera* MapCam = nullptr;
  engine::Camera* UICam = nullptr;
  engine::GameObject* MapCamController = nullptr;
  engine::GameObject *_worldMap = nullptr, *_menuBar = nullptr, *_backpack = nullptr, *_popupManager = nullptr,
                     *_heroProfile = nullptr, *_heroInfoPage = nullptr, *_artifactDetails = nullptr,
                     *_challengeManager = nullptr, *_inventoryConsumables = nullptr, *_fastTravel = nullptr,
                     *_transmute = nullptr, *_nodeLabelPreview = nullptr, *_essencePortalOverlay = nullptr,
                     *_welcomeMessage = nullptr, *_tutorialTipPopup = nullptr, *_learnPopup = nullptr,
                     *_codex = nullptr, *_helpStatusEffectsPopup = nullptr, *_dialogueManager = nullptr,
                     *_chestOverlay = nullptr, *GameOverScreen = nullptr, *ThanksForPlayingWindow = nullptr,
                     *_statusEffectLabelText = nullptr, *TouchRingHold = nullptr;
  // The keyword tooltip's text; its parent is the holder that moves and switches.
  engine::Text* _keywordLabelText = nullptr;
  engine::GameObject *_bossBattleInfo = nullptr, *_worldQuestBattleInfo = nullptr, *_eliteBattleInfo = nullptr,
                     *_turnOverlay = nullptr, *_apBar = nullptr, *_endTurnBtn = nullptr,
                     *_battleModifiersManager = nullptr, *_deckManipulator = nullptr, *_previewDamage = nullptr,
                     *_furyBar = nullptr, *_gauntletPreviewCard = nullptr, *_centerMessageBattle = nullptr,
                     *_battleWon = nullptr, *ArtifactPreviewCard = nullptr, *BoardTurnFXVisual = nullptr,
                     *FadeBlackWindow = nullptr, *ReorderHeroesWindow = nullptr, *ScreenOverlay_Paused = nullptr,
                     *ScreenOverlay_HeroDied = nullptr, *ScreenOverlay_NearDeath = nullptr,
                     *ScreenOverlay_FX_NearDeath = nullptr;
  std::vector<BoardSlot*> _allyBoardSlots, _boardSlots;
  std::vector<HeroVisual*> _allyHeroes, _enemyHeroes;
  engine::GameObject *LightsBattle = nullptr, *LightsMap = nullptr, *AudioListener = nullptr,
                     *Battle_Light_Daytime = nullptr, *Battle_Light_Nighttime = nullptr, *Battle_FX_Day = nullptr,
                     *Battle_FX_Night = nullptr, *Map_FX_Night = nullptr, *AnimLightsMap = nullptr,
                     *_shardBattleHeroExplodeAnim = nullptr;
  engine::Color Ambient_Daytime{}, Ambient_Nighttime{}, Ambient_Nighttime_Battle{};
  std::vector<engine::Vector3> Battle_Light_Daytime_Rotations = std::vector<engine::Vector3>(3);
  std::vector<engine::Vector3> Battle_Light_Nighttime_Rotations = std::vector<engine::Vector3>(3);
  // Template names of the card views that fly to the menu bar and of the pick panels.
  std::string _abilityCardPrefab, _artifactCardPrefab, _goldCardPrefab, _potionCardPrefab, _stoneCardPrefab,
      _shardPickerPrefab, _pick3Prefab;
  engine::GameObject* Pick3Parent = nullptr;

  // -- screens by their property names --
  engine::GameObject* WorldMap() const { return _worldMap; }
  engine::GameObject* MenuBar() const { return _menuBar; }
  engine::GameObject* Backpack() const { return _backpack; }
  engine::GameObject* PopupManager() const { return _popupManager; }
  engine::GameObject* Consumables() const { return _inventoryConsumables; }
  engine::GameObject* FastTravel() const { return _fastTravel; }
  engine::GameObject* TurnOverlay() const { return _turnOverlay; }
  engine::GameObject* EndTurnBtn() const { return _endTurnBtn; }
  engine::GameObject* FuryBar() const { return _furyBar; }
  // The battle's centre message (its object is _centerMessageBattle) and the full-screen black
  // fade around battles (its object is FadeBlackWindow).
  engine::Ref<CenterMessageBattleVisual> CenterMessageView;
  engine::Ref<FadeBlack> FadeBlackView;

  // -- properties --
  // The threat clock: a request at or above MaxTurns stores MaxTurns, otherwise max(0, request);
  // the menu bar's turns text and threat bar refresh, then EventStepsChanged carries the stored
  // value and the unclamped difference (request - old).
  int Turns() const { return _turns; }
  void SetTurns(int value);
  // Turns / MaxTurns clamped to 0..1 (0 when MaxTurns is not positive).
  float TurnPercent() const;
  // One below 0.33, Two below 0.66, Three below 1, Four at 1.
  ActID CurrentAct() const;
  // Easy, Normal, Hard and Cataclysm on the same thresholds.
  Milestone CurrentMilestone() const;
  // Where the run stands, as its records keep it: the map's province, the act, the milestone and
  // the steps taken.
  RunPlace Place() const;
  // What the live run (if any) hands its history when it ends.
  static RunClose HistoryClose();
  // max(0, Turns - (act - 1)^2 * TurnsPerAct).
  int CurrentActTurns() const;
  // CurrentActTurns / TurnsPerAct clamped to 0..1.
  float ActTurnPercent() const;
  // Boss stones x BOSS_LEVEL_INCREASE + 10.
  int BossLevel() const { return _bossStones * BOSS_LEVEL_INCREASE + 10; }
  // TurnsPerAct x (act - 1).
  int CurrentActMaxTurns() const;

  // Clamped to 0..MaxHearts; raises EventHeartsChanged(new, old). Below 1 the run is lost: in a
  // battle the battle completes as a defeat, on the map the defeat panel opens with its stinger.
  float Hearts() const { return _hearts; }
  void SetHearts(float value);
  // A gain while the wealth boon is held adds its bonus on the amount gained; stores max(0, v) and
  // raises EventPlayerGoldChanged(local side, stored, old).
  int TotalGold() const { return _totalGold; }
  // A rise pays the wealth boon's share of the gain on top; the total never goes below 0.
  void SetTotalGold(int value);
  // Stores max(0, v), shows the change, and once the reward threshold (the Arena's or the
  // campaign's) is reached queues one fragment picker and takes the threshold off; raises
  // EventFragmentsChanged(stored, request - old).
  int Fragments() const { return _fragments; }
  void SetFragments(int value);
  // Clamped to 0..MaxFury; the previous value is kept, the fury bar redrawn, EventFuryChanged raised.
  int CurrentFury() const { return _currentFury; }
  void SetCurrentFury(int value);
  int MaxFury() const { return _maxFury; }
  int PreviousFury() const { return _prevFury; }
  // Clamped to 0..3; raises EventEssenceChanged with the value.
  int Essence() const { return _essence; }
  void SetEssence(int value);
  // Each raises EventEssenceChanged with 0.
  bool EssenceCommon() const { return _essenceCommon; }
  void SetEssenceCommon(bool value);
  bool EssenceRare() const { return _essenceRare; }
  void SetEssenceRare(bool value);
  bool EssenceEpic() const { return _essenceEpic; }
  void SetEssenceEpic(bool value);
  // Clamped to 0..1; raises EventBossEssenceChanged.
  int BossEssence() const { return _bossEssence; }
  void SetBossEssence(int value);
  // Not clamped; raises EventBossStonesChanged(value, MAX_BOSS_STONES).
  int BossStones() const { return _bossStones; }
  void SetBossStones(int value);
  // Clamped to 0..3; refreshes the fast-travel button.
  int TeleportCharges() const { return _teleportCharges; }
  void SetTeleportCharges(int value);
  // max(0, v); refreshes the camp charges.
  int CampCharges() const { return _campCharges; }
  void SetCampCharges(int value);
  int CompletedShardBattles() const { return _completedShardBattles; }
  void SetCompletedShardBattles(int value);
  int CataclysmDamage() const { return _cataclysmDamage; }
  void SetCataclysmDamage(int value);
  // Each stores the id and refreshes the super-elite portraits; a failing refresh is ignored.
  const std::string& Act1SuperEliteID() const { return _act1SuperEliteID; }
  void SetAct1SuperEliteID(const std::string& id);
  const std::string& Act2SuperEliteID() const { return _act2SuperEliteID; }
  void SetAct2SuperEliteID(const std::string& id);
  const std::string& Act3SuperEliteID() const { return _act3SuperEliteID; }
  void SetAct3SuperEliteID(const std::string& id);
  const std::string& Act4SuperEliteID() const { return _act4SuperEliteID; }
  void SetAct4SuperEliteID(const std::string& id);
  // max(0, v).
  int TurnSwaps() const { return _turnSwaps; }
  void SetTurnSwaps(int value) { _turnSwaps = value < 0 ? 0 : value; }
  int PreBattlePartyDamageFlat() const { return _preBattlePartyDamageFlat; }
  void SetPreBattlePartyDamageFlat(int value) { _preBattlePartyDamageFlat = value; }
  int PreBattlePartyDamagePercent() const { return _preBattlePartyDamagePercent; }
  void SetPreBattlePartyDamagePercent(int value) { _preBattlePartyDamagePercent = value; }
  ComboType VekorsPrimaryType() const { return _vekorsPrimaryType; }
  ComboType VekorsSecondaryType() const { return _vekorsSecondaryType; }
  WorldEventID CurrentBattleWorldEvent() const { return _battleWorldEvent; }
  int DayCounter() const { return _dayCounter; }
  void SetDayCounter(int value) { _dayCounter = value; }
  int ConsecutiveDayCounter() const { return _consecutiveDayCounter; }
  void SetConsecutiveDayCounter(int value) { _consecutiveDayCounter = value; }
  void SetMatchTime(int seconds) { _matchTime = seconds; }

  // -- card-slot unlocks (entries exist only for the run's local heroes; any other hero is
  //    logged as an error and answered with None, no change and a cost of 0) --
  UnlockAbilitiySlots UnlockedAbilitiySlot(HeroVisual* hero) const;
  // One step up; Three stays Three.
  void UnlockNextSlot(HeroVisual* hero);
  // Price of the next slot: 400, 800, 1600, then 0.
  int GetUnlockCost(HeroVisual* hero) const;

  // ---- threat clock, day cycle and run timers (game_manager_gauntlet_clock.cpp) ----
  // A move onto a map node: a non-zero step cost goes on the clock (UseTurn, shown), then
  // EventGauntletTeamMoved(used, storeUsed, cost).
  void SquadMoved(int corruptionAmountToAdd, bool used, bool storeUsed);
  // Turns = min(MaxTurns, Turns + num) through the property; shown as a Threat change when asked.
  void UseTurn(int num, bool showChange);
  // Turns = max(0, Turns - num) through the property; shown as a Threat change of -num when asked.
  void DecreaseTurns(int num, bool showChange);
  void SetDaytime(int dayCount, bool isDay);
  // Advances the map's day cycle (three steps of day, three of night) with its sounds, lights and
  // events (EventDayNight, EventTimePassed).
  void AdvanceDayNightCycle(int amount);
  // The time of day after advanceBy further steps.
  Daytime GetDaytime(int advanceBy) const;
  // Day lights and effects on by day, night ones (and the map's night particles) by night.
  void ToggleDaytime();
  // The battle's match clock: every game second one more second of MatchTime and EventMatchTime,
  // while the battle manager is in a battle.
  engine::Routine MatchTimeCO();
  // Starts the run clock once; later calls do nothing.
  void StartGameTime();
  engine::Routine GameTimeCO();
  // The audio parameter of the day cycle's position.
  static constexpr const char* DAY_NIGHT_PARAM = "day_night_cycle";
  static constexpr const char* NIGHT_ALERT_EVENT = "event:/SFX/ui/map/ui_timeOfDayAlert_night";
  static constexpr const char* MORNING_ALERT_EVENT = "event:/SFX/ui/map/ui_timeOfDayAlert_morning";

  // ---- map node and keyword labels (game_manager_gauntlet_labels.cpp) ----
  // Shows (on) or hides the node preview label for a node at world position loc; teleports,
  // inns and upgrades are passed by the map and not shown.
  void ShowNodeLabel(const engine::Vector3& loc, bool on, const std::string& txt, const std::string& txtTitle,
                     const std::string& corruptionText, int teleports, int inns, int upgrades,
                     GauntletNodeType nodeType, bool discovered, bool used, Province province, UIGauntletNode* node);
  // Moves the keyword label's holder to loc + (0, 8, 0), switches it and sets its localized text.
  void ShowKeywordTooltipLabel(const engine::Vector3& loc, bool on, const std::string& txt);
  // Word wrap: every piece split at spaces is followed by a space, and a line break follows the
  // piece that pushes the letter count (spaces not counted) past lineLength.
  static std::string SpliceText(const std::string& inputText, int lineLength);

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
  // This run's answers to the battle's questions, installed from activation to teardown.
  std::shared_ptr<BattleRunHooks> _battleHooks;
  // The world canvas's aspect-ratio fitter value (SetCanvasRatios).
  float _canvasAspectRatio = 1.77f;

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
  // The parts both restores share.
  void RestoreGoldAndPotions(const RunSaveRecord& save);
  void RestoreHeroHealth(const RunSaveRecord& save);
  void RestoreFragmentsTimeAndPotions(const RunSaveRecord& save);
  void RestoreEquippedPotions(const RunSaveRecord& save);
  void RestoreEquippedArtifacts(const RunSaveRecord& save);
  void RestoreSecondPart(const RunSaveRecord& save, bool arena);
  // Backpack cards only their owner may use, whose owner is not in the party, become usable by
  // any hero (byUltimateID: the party's ultimates count as owned by id as well).
  void FreeOwnerOnlyCards(bool byUltimateID);
  // The working copy of the backpack potions while a restore assigns the equipped ones.

  // ---- the map (campaign/run/run_map.cpp) ----
  // The world map controller on the run's map object (WorldMap()), or null without a map.
  UIGauntletWorldMap* WorldMapController() const;
  // The node the squad stands on, or null without a map or before the squad is placed.
  UIGauntletNode* CurrentMapNode() const;
  // The battle of a battle node of that kind: the current stage's choice by kind, or, while the
  // stages' pools are not in the game, the shipped stand-in wave (STAND_IN_WAVE_PATH); loaded and
  // prepared. False (logged) when no wave can be had.
  bool StartNodeBattle(GauntletNodeType kind);
  static constexpr const char* STAND_IN_WAVE_PATH = "Waves/First Battle";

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
  // Enemies of the wave that died in this battle; each wave load starts it at 0.
  int _deadEnemies = 0;
  // The sides' heroes and their hero slots, lane order (missing heroes as null).
  std::vector<HeroVisual*> AllyHeroes() const;
  std::vector<HeroVisual*> EnemyHeroes() const;
  std::vector<BoardSlot*> AllyBoardSlots() const;
  std::vector<BoardSlot*> EnemyBoardSlots() const;

  // ---- battle preparation and start (campaign/battle/battle_preparation.cpp) ----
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
  // The boss display's start: the boss battle starts now when its pre-game holds for it, else as
  // soon as the pre-game gets there.
  void RequestBossBattleStart();
  // The hero-reordering window (its scene object and the screen behind the link).
  void ShowReorderWindow(bool show);
  // Hands the started battle to the turn cycle (AdvanceGame).
  void StartTurnCycle();
  // The battle music of a province; empty for a province that switches none.
  static std::string MusicNameFor(Province province);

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
  static constexpr float LOCAL_DRAW_SPACING_SECS = turn_start::DRAW_SPACING_SECS;
  // The battle manager's two sides (null without a battle manager).
  Player* LocalSide() const;
  Player* EnemySide() const;
  // The turn banner and the end-turn button (the battle overlays' and the menu bar's, when there are).
  void ShowTurnText(const std::string& title, const std::string& sub, float seconds);
  void ToggleEndTurnButton(bool on);
  // The board's turn effect for the side that comes next.
  void ToggleBoardFXSide(bool localNext);
  // The cast queue of the battle: the run manager's, else the one on its object, else the active one.
  BattleQueue* CastQueue() const;
  // One card of the end-of-turn hand sweep; true when the sweep waits after it.
  bool SweepCard(HeroVisual* hero, int cardID);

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
  // The floating label over a point of the board with the text (already in the player's
  // language), or hidden; kept whole on the screen.
  void ShowStatusEffectLabel(engine::Vector3 loc, bool on, const std::string& txt);
  // Builds the label (hidden) on a screen canvas of its own under parent; its text object is the
  // run's _statusEffectLabelText.
  static engine::GameObject* BuildStatusEffectLabel(engine::Transform* parent);
  void OnHeroRespawn(void* sender, EventHeroRespawned& e);
  void OnHeroRevive(void* sender, EventHeroRevive& e);
  // Subscribes and unsubscribes the two revive handlers (activation and teardown).
  // Both handlers: a revival in a running battle plays its sound; one of the party's also ends
  // the near-death pulse.
  void ReviveHeard(HeroVisual* revived);
  void SubscribeReviveHandlers();
  void UnsubscribeReviveHandlers();
  void ReviveRemoteEnemyLane(int lane);
  void ReplaceEnemy(HeroVisual* enemyToReplace, bool isEllusive);
  bool _reviveHandlersOn = false;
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
  // The steps of the completion, in the order the sequence runs them.
  void StopBattleForCompletion();
  void ShowFirstCompletionBanner(BattleCompleteReason reason);
  void ShowSecondCompletionBanner(BattleCompleteReason reason);
  void ShowResultPanel(BattleCompleteReason reason);
  // The status-effect label, the preview card and the artifact preview hidden (a battle ends, the
  // map comes back).
  void HideBattlePreviews();
  // Leaving a victory without its rewards: a battle won on the final island completes it; any
  // other goes back to the map, and outside the Arena a province boss beaten opens the portal to
  // the final island.
  void LeaveVictoryScreen();
  void CleanLocalHero(HeroVisual* hero);
  // full: the completion's clean-up (also the damage reduction and the rage); else the quiet stop's.
  void CleanEnemyHero(HeroVisual* hero, bool full);
  void EndClassPassive(HeroVisual* hero);
  // After a monster battle: the run saved (not in the tutorial) and EventExplorationReady.
  void ExplorationAutosave();
  // The reward screen (the scene's _battleWon) opened for the current stage after a won battle;
  // nothing without one. The victory panel is no object of the game's own scene, so the battle's
  // end opens the screen at once; the panel's button (OnClick_ContinueToRewardsScreen) does the same.
  void ShowRewardScreen();

  // ---- the backpack's list (campaign/run/run_backpack.cpp) ----
  // Adds the artifact (nothing for none) to the backpack and, unless it is a boon, to the artifacts
  // not seen yet. With flyCardToBackpack a card of it flies from position to the menu bar's
  // backpack (after a second's pause). The backpack screen belongs to a screen not in the game
  // yet: openBackpack changes nothing here.
  void AddArtifactToBackpack(const std::shared_ptr<ArtifactAsset>& artifact, bool openBackpack,
                             const engine::Vector3& position, bool flyCardToBackpack);
  // Takes this copy out of the backpack and the artifacts not seen yet (the run owns it no more),
  // and redraws the menu bar's badge of new items.
  void RemoveArtifactFromBackpack(const std::shared_ptr<ArtifactAsset>& artifact);

  // ---- card flights to the menu bar (campaign/run/run_card_flights.cpp) ----
  // What the player wins is shown going where it is kept: a card flies from where it appeared to
  // its icon on the menu bar, which pops as it lands. The flights are drawn on a canvas of their
  // own over the map's popups and the reward screen; they are visual only. The cards are the run's
  // reward screens' (RunRewardScreens): without them nothing flies.
  static constexpr float FLIGHT_CARD_SCALE = 1.6f;
  static constexpr int FLIGHT_SORTING_ORDER = 350;
  // A card of the artifact (its ability's face when it carries one, with no portraits or glow) at
  // the world position pos, or the middle of the screen for the zero position, flown to the icon
  // after the extra delay.
  void CreateAndFlyCardToBackpack(const engine::Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact,
                                  MenuBarLocation menuLoc, float extraDelay);
  // A consumable card of the item at pos (the zero position: the middle), flown to the backpack
  // icon; its equip button and glow off. The item type is not used: the card shows the item's own.
  void CreateAndFlyPotionCardToBackpack(const engine::Vector3& pos, int itemType,
                                        const std::shared_ptr<GauntletItem>& item, bool upgraded);
  // The same with the artifact's face shown as an injury or a bane, after a second's pause.
  void CreateAndFlySpecialToBackpack(const engine::Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact,
                                     MenuBarLocation menuLoc, bool injury, bool bane);
  // Flies an object already on the screen to the icon: moved onto the flights' canvas where it
  // stands, a punch of its scale (0.5 s), the extra delay, then a second's move to the icon while
  // it turns along its path and shrinks to a tenth; on arrival the icon pops and the object is
  // destroyed. Without a menu bar the object is destroyed at once.
  void SendObjectToMenuBarLoc(engine::GameObject* object, MenuBarLocation menuBarLoc, float extraDelay);
  // The turn a flight from `from` to `to` ends on, in degrees about the view axis: pointing along
  // the path, or -90 when the object is within 0.8 units of the icon.
  static float FlightAngle(const engine::Vector3& from, const engine::Vector3& to);
  // The objects flying now.
  int FlightsInAir() const;
  // The canvas the flights are drawn on (made on first need).
  engine::Transform* FlightCanvas();

  // ---- the run's transmutation and where its pickers stand (campaign/rewards/run_pick_panels.cpp) ----
  // The pick panels, pickers and the transmutation dialog are screens (ui/rewards/run_rewards.*,
  // RunRewardScreens); the run starts them.
  // The transmutation dialog for the backpack's ability cards, or for its artifacts (nothing
  // without the run's reward screens).
  void TransmuteAbility();
  void TransmuteArtifact();
  // Where the run's pickers stand: over the map's popups (the pick-three parent when the scene set
  // one, else the popup queue's screen, else the world canvas); null without any.
  engine::Transform* PickersParent() const;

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
  // The card drag input alone, the revive handlers and the turn banner's link: the run manager's
  // first frame makes sure of them, however it was activated.
  void EnsureCardDragInput();
  // The battle's cast queue on the run manager's object, when the scene has none (the turn cycle
  // makes sure of it when it advances).
  void EnsureCastQueue();
  bool _pointerInputInstalled = false;
  // The run manager's per-frame update: the pointer input above.
  void Update() override;
  // Quiet once its input is installed and it holds what the drag input holds: a click on the
  // ground comes with input, which the clock never passes over.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;

  // ---- members kept from the battle's first stand-in; each group above takes over its own ----
  // Set while the run manager is active in the scene.
  static engine::KeptRef<GameManager_Gauntlet> Instance;

  GameManager* _gm = nullptr;
  int _matchTime = 0;
  // The last reason handed to GameOver; -1 until the run ends.
  int _gameOverReason = -1;

  int MatchTime() const override { return _matchTime; }

  // ---- the run's end (campaign/run/run_end.cpp) ----
  // Each way out closes the run's history record with its reason (only the first close records,
  // so the teardown's later close keeps it) and resets the difficulty level's changes.
  // Save and quit (the in-game menu): the campaign save is written when no battle runs, no popup
  // is open and the squad stands on a node outside the tutorial island (marked over when the last
  // battle was lost), the Arena save in the Arena outside a battle; any battle ends quietly, the
  // music stops, and the start scene loads. The record stays in progress.
  void SaveAndGotoMainMenu();
  // The run is over for that reason: the record closed, then the game-over screen.
  void GameOver(GameOverReason reason);
  // The game-over screen for the reason (UIGauntletGameOverScreen); a run scene without one (a
  // headless run) leaves at once by GameOverScreenMainMenu.
  void ShowGameOverScreen(GameOverReason gor);
  // The final island is completed: the record closed as a victory, the music stopped, then the
  // game-over screen for Victory.
  void OnClick_GameOver_CompletedDemo();
  // The way back to the start scene without a game-over screen: the run saved as that screen's
  // main-menu button saves it, then the start scene.
  void GameOverScreenMainMenu(GameOverReason gor);

 protected:
  void OnDestroy() override;

 private:
  EventSubscription<EventHeroRespawned> _onHeroRespawn;
  EventSubscription<EventHeroRevive> _onHeroRevive;
};
