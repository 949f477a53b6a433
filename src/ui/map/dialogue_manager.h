#pragma once
// The run's character dialogue: a window with the squad's speaker on the left and the enemies' on
// the right and one line between them, and speech bubbles that pop over a battle hero's head.
// Lines come from each hero's dialogue asset (HeroAsset::HeroDialgue) and are rationed by
// counters: a line of a kind shows only when its counter reaches a limit drawn at random, so the
// heroes speak now and then rather than at every step. The run reaches it through RunDialogue,
// which the run scene registers it as: the battle's start asks for the final boss's lines
// or a common battle line, a won battle counts towards a victory line, entering a province and
// closing its welcome banner show a welcome line, a major fall of shards counts towards a shard
// line, a storyline's conclusion brings the final boss's taunt (in the run's form of it), the
// super elite's battle opens a two-sided exchange, the battle popup asks for the quartermaster's
// tips (shown only in the Arena).
//
// While a dialogue is open the board takes no input; a line moves on with Next or by itself after
// the show time. The player's "hide character dialogues" setting silences the lines of kinds, the
// exchanges and the bubbles, but not the quartermaster's tips or the scripted exchanges.

#include <memory>
#include <string>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class EventCardPlayed;
class EventFuryChanged;
class EventGauntletStartedMove;
class EventTurnStarted;
class HeroAsset;
class HeroVisual;
class Player;
class RandomNoRepeat;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

enum class DialogueType : int {
  Exploration = 0,
  Battle = 1,
  Village = 2,
  Victory = 3,
  WorldEvent = 4,
  Quest = 5,
  GameOver = 6,
  Welcome = 7,
  Vekor = 8,
  Shard = 9,
  Corruption = 10,
  VekorTaunt = 11,
};

class UIGauntletDialogueManager : public engine::Component, public RunDialogue {
 public:
  static constexpr float FADE_SECS = 0.5f;
  static constexpr int BUBBLE_LINE_LENGTH = 30;
  static constexpr float BUBBLE_SHOW_SECS = 3.0f, BUBBLE_CLOSE_SECS = 0.5f;
  // Canvas units between a hero's middle and the bubble's: above a party hero, below an enemy
  // (the enemies stand at the top of the screen, where there is no room above them).
  static constexpr float BUBBLE_RISE = 122.0f;
  // The hero roster's name of the Arena's quartermaster.
  static constexpr const char* QUARTERMASTER_NAME = "Quartermaster";
  static constexpr const char* ULT_READY_KEY = "Dialog_Ult_Ready";

  // Builds the window and the bubble under parent, on screen canvases laid out for 1280 x 720:
  // over the board and the menu bar, under the popups.
  static UIGauntletDialogueManager* Create(engine::Transform* parent);
  // The dialogue registered with the run, or null.
  static UIGauntletDialogueManager* Instance() {
    return dynamic_cast<UIGauntletDialogueManager*>(RunDialogue::Instance());
  }

  // A bubble's text broken into lines: the run's rule (GameManager_Gauntlet::SpliceText).
  static std::string SpliceText(const std::string& inputText, int lineLength);

  // Dialogues of kinds may be shown (a tutorial turns them off while it runs its own).
  bool DialogueEnabled = true;
  void SetDialogueEnabled(bool on) override { DialogueEnabled = on; }

  // ---- the checks of the run's moments ----
  void CheckForExplorationDialgue();
  void CheckForBattleDialogue() override;
  void CheckForVekorBattleDialogue() override;
  void CheckForWorldEventDialogue();
  void CheckForGameOverDialogue();
  void CheckForVictoryDialogue() override;
  void CheckForQuestDialogue();
  void CheckForWelcomeDialogue() override;
  void CheckForShardDialogue();
  void CheckForCorruptionDialogue();
  void CheckForVekorTauntDialogue();

  void ResetExplorationCounter();
  void ResetBattleCounter();
  void ResetVictoryLimit();
  void ResetDialogueInteractionsCounter() { _maxTextNum = 0; }
  // Hides both chat groups.
  void ResetDialogue();

  // ---- the window ----
  void CreateDialogue(DialogueType dt);
  // A scripted exchange: either side may be absent.
  void ShowDialog(std::shared_ptr<HeroAsset> left, const std::string& leftMsg, std::shared_ptr<HeroAsset> right,
                  const std::string& rightMsg);
  // A two-line exchange between a party hero and an enemy; a side given none speaks through a
  // random hero of its side, an empty text through the speaker's own battle lines.
  void CreateBattleDialogue(std::shared_ptr<HeroAsset> talkingHero, std::shared_ptr<HeroAsset> talkingEnemy,
                            const std::string& customHeroText, const std::string& customEnemyText) override;
  void UpdateDialogue(const std::string& customHeroText, const std::string& customEnemyText);
  void NextDialogue();
  void CloseDialogue();
  void CloseDialogueWindowNow();
  // A quartermaster tip: only with tips on and in the Arena; the once-a-run kinds once.
  void ShowQMDialog(QuatermasterDialogueType msgType, const std::string& customMsg = "") override;
  // The speaking side's portrait lit, the other's dimmed.
  void HighlightSide(bool left);

  // ---- speech bubbles ----
  // Over hv; without it over a random hero of player (or of a random side), logged. Nothing for
  // a dead hero. The text is customText or one of the hero's quips.
  void CreateSpeechBubble(HeroVisual* hv, Player* player, const std::string& customText);
  void CloseSpeechBubble();

  // ---- what it shows, for the screens around it and the tests ----
  // A dialogue is up and takes Next (not on its way out).
  bool DialogueOpen() const;
  bool SpeechBubbleShown() const;
  DialogueType CurrentDialogueType() const { return _currentDialogueType; }
  int MaxTextNum() const { return _maxTextNum; }
  int CurrentTextNum() const { return _currentTextNum; }
  // The battle id of the hero the bubble follows (-1 when none).
  int BubbleHeroID() const { return _bubbleHeroID; }

  // ---- widgets ----
  engine::CanvasGroup* _dialogueCanvas = nullptr;
  engine::Text* _dialogueTxt = nullptr;
  engine::GameObject* _leftChatGroup = nullptr;
  engine::Image* _heroImgLeft = nullptr;
  engine::Text* _heroLeftNameTxt = nullptr;
  engine::GameObject* _rightChatGroup = nullptr;
  engine::Image* _heroImgRight = nullptr;
  engine::Text* _heroRightNameTxt = nullptr;
  engine::GameObject* _dialogueWindow = nullptr;
  engine::GameObject* _arenaDarkenBG = nullptr;
  engine::Text* _speechBubbleText = nullptr;
  engine::GameObject* _speechBubbleGO = nullptr;
  engine::Button* _nextButton = nullptr;

  // Seconds before a line moves on by itself.
  float _totalShowTime = 20;
  // The counters of the kinds and the limits at which their lines show (limits redrawn at the
  // start and when a dialogue of the kind closes).
  int _battleCurrent = 2, _battleLimit = 2;
  int _explorationTurnCurrent = 0, _explorationTurnLimit = 10;
  int _victoryCurrent = 0, _victoryLimit = 3;
  int _shardTurnCurrent = 0, _shardTurnLimit = 3;
  int _corruptionTurnCurrent = 0, _corruptionTurnLimit = 3;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTeamMoved(void*, EventGauntletStartedMove& e);
  void OnTurnStarted(void*, EventTurnStarted& e);
  void OnCardPlayed(void*, EventCardPlayed& e);
  void OnFuryChanged(void*, EventFuryChanged& e);

  // "Count": the counter goes up; at its limit it restarts and the dialogue of the kind opens.
  bool Count(int& current, const int& limit);
  void DrawLimits();
  void Open(DialogueType dt);
  // The window up (faded in when it was closed), the board locked.
  void ShowWindow();
  void ShowSide(bool left, const HeroAsset* hero);
  // Each shown line moves on by itself after the show time.
  void StartShowTimer();
  engine::Routine ShowSequence(float seconds);
  engine::Routine FadeOutAndHide();
  engine::Routine FollowHero(int heroID);
  void PlaceBubble(HeroVisual* hero);
  static void SetBoardInteraction(bool on);

  DialogueType _currentDialogueType = DialogueType::Exploration;
  int _currentTextNum = 0, _maxTextNum = 0;
  bool _rightSideDialogue = false, _heroSpeaking = false;
  std::shared_ptr<HeroAsset> _heroAsset, _enemyAsset;
  // The speaker of the open dialogue of a kind (the final boss's second line is its own).
  std::shared_ptr<HeroAsset> _speaker;
  std::unique_ptr<RandomNoRepeat> randNoRepeat;
  bool _qmInjuryShown = false, _qmLootCacheShown = false, _qmHazardShown = false, _qmShopShown = false,
       _qmPerkShown = false, _qmMutationShown = false, _qmChallengesShown = false;
  bool _limitsDrawn = false;
  bool _open = false;
  bool _closing = false;  // fading out: the window takes no more Next
  engine::RoutineHandle _showRoutine, _fadeRoutine, _bubbleRoutine;
  int _bubbleHeroID = -1;
  EventSubscription<EventGauntletStartedMove> _onTeamMoved;
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventCardPlayed> _onCardPlayed;
  EventSubscription<EventFuryChanged> _onFuryChanged;
};
