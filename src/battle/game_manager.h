#pragma once
// The battle manager: the component at the root of every battle scene (campaign, Arena,
// tutorial), one per scene, reached through the static Instance. It holds the two sides (the
// local side id 3 and the enemy side id 2), makes the battle-wide character TheGame (id 0), keeps
// the battle flags the whole battle code reads before it acts, picks the mode object from the
// current game mode of Settings and hands itself to it, loads squads, heroes, cards and artifacts
// onto the sides, and clears the battle registries when the scene ends.
//
// While it lives it answers, through the *Links / *Services structs of the battle code, the
// questions those were waiting to ask of a battle manager (side ids, local or remote side, the
// redraw wait, side lookups by id, whether a battle runs); it puts them back to unset when it
// goes. What it asks of the run (the sides' squad records, the hero and artifact catalogues, the
// map settings) goes through BattleRunHooks; the board, the AI, the heroes and the console
// commands it calls directly.
//
// The screens, panels, labels and buttons of the battle are scene references that the battle
// screens fill; each is null until then, and the operations that would show them do only their
// non-visual part (flags, time scale, timed hides, records). The screens are built and rebuilt
// apart from the manager, so each is held by handle: one destroyed since reads null again, and
// the manager shows nothing in its place.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/game_mode.h"
#include "battle/link_restorer.h"
#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

class ArtifactAsset;
class BaseScenario;
class CardAsset;
class GameManager_Gauntlet;
class GameManagerConsoleCommands;
class HeroAsset;
class HeroDeck;
class HeroVisual;
class ICharacter;
class Player;
class Squad;
enum class AreaPosition : int;
enum class Province : int;

namespace engine {
class Camera;
class CanvasGroup;
class Text;
}  // namespace engine

// Start lists for two players; nothing in the battle reads it.
struct PlayerStartInfo {
  std::vector<std::shared_ptr<CardAsset>> p1_deckList;
  std::vector<std::shared_ptr<HeroAsset>> p1_heroList;
  std::vector<std::shared_ptr<CardAsset>> p2_deckList;
  std::vector<std::shared_ptr<HeroAsset>> p2_heroList;
};

class GameManager : public engine::Component {
 public:
  static constexpr int THE_GAME = 0;
  static constexpr int SP_AI__ID = 2;
  static constexpr int SP_PLAYER_ID = 3;
  static constexpr int PREGAME_TIME_SECS = 5;
  static constexpr const char* PRE_GAME_MSG = "Position your heroes...";
  static constexpr int SUDDEN_DEATH_TIME_SECS = 300;
  static constexpr int SUDDEN_DEATH_DAMAGE_FREQ_TIME_SECS = 3;
  static constexpr int SUDDEN_DEATH_BASE_DAMAGE = 10;
  static constexpr float SUDDEN_DEATH_AP_REGEN_MULTIPLIER = 1.3f;
  // The name of the battle-wide character's object.
  static constexpr const char* THE_GAME_NAME = "Vekor";

  static engine::KeptRef<GameManager> Instance;

  GameManager();
  ~GameManager() override;

  // ---- scene references ----
  // The sides, the modes, the run manager, the darkening and the entrance points below are
  // children of the manager's object, made with it by the scene's builder: they go with it.
  float _heroRedrawTimeSeconds = 4;
  Player* _remotePlayer = nullptr;
  Player* _localPlayer = nullptr;
  // The running lesson: compared by the tests, never read through by the manager.
  BaseScenario* Scenario = nullptr;
  bool Training = false;
  bool Testing = false;
  bool Tutorial = false;
  GameManager_SP* _singleplayer = nullptr;
  GameManager_MP* _multiplayer = nullptr;
  GameManager_Training* _training = nullptr;
  // The run manager, as the run's scenes hand it over (SetRunManager): the run itself, and the same
  // object as the mode that drives the campaign and the Arena.
  GameManager_Gauntlet* _gauntlet = nullptr;
  IGameManagerSpecific* _gauntletMode = nullptr;
  void SetRunManager(GameManager_Gauntlet* run, IGameManagerSpecific* mode) {
    _gauntlet = run;
    _gauntletMode = mode;
  }
  bool CanTeleport = false;
  engine::KeptRef<engine::Text> _serverInfoLbl;
  engine::KeptRef<engine::Text> _localPlayerLbl;
  engine::KeptRef<engine::Text> _remotePlayerLbl;
  engine::KeptRef<engine::Text> _statusTxt;
  engine::KeptRef<engine::Text> _gameStateMessage;
  engine::KeptRef<engine::Text> _gameStateMessageInfo;
  engine::KeptRef<engine::Text> _preGameMsgTxt;
  engine::CanvasGroup* _screenDarkenFocus = nullptr;
  engine::KeptRef<engine::GameObject> _menuScreen;
  engine::KeptRef<engine::GameObject> _settingsWindow;
  engine::KeptRef<engine::GameObject> _victoryPanel;
  engine::KeptRef<engine::GameObject> _defeatPanel;
  engine::KeptRef<engine::GameObject> _defeatPanel_battleDetailsBtn;
  engine::KeptRef<engine::GameObject> _victorySkipRewardsButton;
  engine::KeptRef<engine::GameObject> _swapCancelButtonLeft;
  engine::KeptRef<engine::GameObject> _swapCancelButtonRight;
  bool _localWon = false;
  engine::KeptRef<engine::Camera> UICamera;
  bool HeroArtifactPreviewOn = false;
  bool HeroStatusDetailsOverlayOn = false;
  engine::KeptRef<engine::GameObject> ArtifactTokenPreviewGO;
  engine::Transform* LocalHeroStartingPos = nullptr;
  engine::Transform* LocalHeroMidPos = nullptr;
  engine::Transform* RemoteHeroStartingPos = nullptr;
  engine::Transform* RemoteHeroMidPos = nullptr;
  engine::KeptRef<engine::GameObject> _pauseBtn;
  engine::KeptRef<engine::Text> _pauseText;
  engine::KeptRef<engine::GameObject> _endTurnButton;

  // ---- battle flags ----
  bool GamePaused = false;
  bool IsPreGame = false;
  bool InBattle = false;
  bool OnMap = false;
  bool StartAI = false;
  bool TakeNoDamage = false;
  bool TurnHold = false;

  // ---- properties ----
  float HeroRedrawTimeSeconds() const { return _heroRedrawTimeSeconds; }
  Player* RemotePlayer() const { return _remotePlayer; }
  Player* LocalPlayer() const { return _localPlayer; }
  // The mode object for the current game mode of Settings: 0 singleplayer, 1 multiplayer,
  // 2 training, 3 and 4 the run manager; null for any other value.
  IGameManagerSpecific* GameMode() const;
  GameManager_Gauntlet* Gauntlet() const;
  // The run manager as the mode object, in the campaign and the Arena; null otherwise.
  IGameManagerSpecific* RunMode() const;
  engine::GameObject* PauseButton() const { return _pauseBtn; }
  engine::GameObject* EndTurnButton() const { return _endTurnButton; }
  bool GameOver() const { return _gameOver; }
  void SetGameOver(bool on) { _gameOver = on; }
  // Match seconds of the current mode; 0 for the Arena and unknown modes.
  int BattleTime() const;
  ICharacter* TheGame() const { return _theGame; }
  void SetTheGame(ICharacter* character) { _theGame = character; }
  GameManagerConsoleCommands* ConsoleCommands() const { return _consoleCommands.get(); }

  // ---- sides ----
  // The enemy side, else the local side, by id; otherwise "Player NOT found: {id}" and null.
  Player* GetPlayer(int id) const;
  bool CanControlThisPlayer(Player* ownerPlayer) const;
  bool CanControlThisPlayer(AreaPosition owner) const;

  // ---- battle ----
  // Ends a battle once: input and minion attacks off on both sides, then the run manager's
  // GameOver in the campaign, the result recorded in every other mode.
  void EndGame(bool localWon, GameOverReason reason);
  void LoadMap(Province battlegroundMap);
  void DestroyMap();
  void LoadPlayerDecks();
  void LoadCustomDeck(Player* p, std::shared_ptr<Squad> squad, bool resetHealth);
  void LoadHeroArtifacts(Player* p);
  void LoadHeroCards(Player* p);
  void LoadHerosCards(const HeroAsset& hero, HeroDeck* deck);
  // Three different random heroes of the collection for the side. A collection of fewer than
  // three different heroes cannot fill the side: nothing changes and that is logged as an error.
  void RandomHero(Player* p);
  void RandomDeck(Player* p);
  // Builds (shuffles) the decks of the enemy side, then of the local side.
  void DrawFirstHands();
  // Puts the heroes that will fly at their side's start point (where the scene has one) and brings
  // them lane by lane along their arcs to their slots; a fly-in still running gives way to it.
  void StartHeroFlyInSequence();
  void StartHeroLandSequence();
  // The older entrance: in three steps 0.2 s apart (local lane 3 with enemy lane 1, both lanes 2,
  // local lane 1 with enemy lane 3) each hero glides to (0, -1, -2) of its slot over 2 s. Nothing
  // starts it today.
  engine::Routine HeroFlyInSequence();

  // ---- messages and screens ----
  void ShowCenterMessage(bool show, const std::string& msg, float seconds);
  void ShowPregameMessage(bool show, const std::string& msg, float seconds);
  void ShowPauseMessage(bool show, const std::string& msg, float seconds);
  void TimedGameStateMessage(const std::string& msg1, const std::string& msg2, float timeSecs);
  void TimedKilledMsg(const std::string& heroName, bool enemy, float timeSecs);
  void ShowVictoryPanel(bool on, bool skipRewards);
  void ShowDefeatPanel(bool on, bool showBattleDetails);
  void ActivateScreenDarkenFocus(engine::Vector3 loc, float timeSecs);
  void ShowHeroArtifacts(bool overlayOn);
  void SetLocalPlayerLbl(const std::string& text);
  void SetRemotePlayerLbl(const std::string& text);
  void SetServerLbl(bool show, const std::string& msg);
  void OnMainMenu_Clicked();
  void OnSettings_Clicked();
  void OnDefeatContinue_Clicked();
  void OnAdvance_Clicked();
  void OnPause_Clicked();
  void GamePause();
  void GameUnpause();

  // ---- queued hero swap ----
  void PauseMoveHeroesQueue(HeroVisual* myHero, HeroVisual* swapHero, int myHeroNewSlotID, int swapHeroNewSlotID);
  void ResetMoveHeroes();
  void ShowCancelSwapButton();
  void UnpauseMoveHeroes(HeroVisual* myHero, HeroVisual* swapHero, int myHeroNewSlotID, int swapHeroNewSlotID);
  bool SwapQueued() const { return _swapQueued; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // Its Update only answers a click, which comes with input.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  void InstallLinks();
  void ClearLinks();
  template <class F>
  void Install(std::function<F>& slot, std::function<F> answer);
  template <class F>
  void Install(BoundaryAnswer<F>& slot, std::function<F> answer);
  LinkRestorer _restoreLinks;
  void FirstUpdate();
  void ShowTimed(engine::GameObject* target, bool show, float seconds);
  engine::Routine ShowForSeconds(engine::Ref<engine::GameObject> target, float seconds);
  engine::Routine DarkenFocus(engine::Vector3 loc, float timeSecs);
  engine::Routine KilledSlowMotion();
  engine::Routine HeroLandArc();
  engine::Tween FlyHero(HeroVisual* hero, engine::Vector3 start, engine::Vector3 mid, engine::Vector3 end);
  engine::Routine HeroLand();
  // Gives the side the squad, made empty with that name when the side has none; null when no
  // squad can be made.
  std::shared_ptr<Squad> EnsureSquad(Player* p, const std::string& name);

  bool _gameOver = false;
  bool _firstUpdateDone = false;
  ICharacter* _theGame = nullptr;
  std::shared_ptr<GameManagerConsoleCommands> _consoleCommands;
  engine::RoutineHandle _darkenRoutine;
  // The landing arc now running and its heroes' flights, stopped when a new fly-in starts.
  engine::RoutineHandle _flyInRoutine;
  std::vector<engine::Tween> _flights;
  // Kill slow motions running (the clock is slowed until each ends).
  int _slowMotions = 0;
  engine::Ref<HeroVisual> _myHero, _swapHero;
  int _myHeroNewSlotID = -1;
  int _swapHeroNewSlotID = -1;
  bool _swapQueued = false;
};
