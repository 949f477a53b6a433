#pragma once
// The match-based front end beside the campaign: the chapter map of the province Vaviru (the shell's
// Map Select window), the chapter picker, the team picker before a match with its team entries
// and the picked team's details, the match history, the mode picker and the match-ended score
// screen. No road of the campaign or the Arena leads here: the shell's Map Select is requested by
// nothing, the pickers are opened only by their own Show, the history's download does not exist
// (its page stays loading) and nothing raises the match-ended event. They are kept as working,
// bindable screens.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"
#include "ui/shell/ui_controller.h"

class EventMatchEnded;
class HeroAsset;
class Squad;
class UIMatchMaking;
class UITeamDetails;
class DB_HeroVisual;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

// The chapter map (screen MapSelect).
class UIMapChapterSelect : public engine::Component {
 public:
  static constexpr float VAVIRU_XP = 20000;
  static constexpr const char* VAVIRU_WINDOW = "Vaviru";

  static UIMapChapterSelect* Build(engine::Transform* parent);
  // The province progress as the label shows it: a percentage with one decimal ("12.5%").
  static std::string ProgressText(float progress);

  engine::GameObject* _worldMap = nullptr;
  engine::GameObject* _popupWelcome = nullptr;
  engine::Image* _vaviruSlider = nullptr;  // a filled bar, 0..1
  engine::Text* _vaviruSliderLbl = nullptr;

  void OnWelcomeOk_Clicked();
  void OnLocationBack_Clicked();
  void OnClose_Clicked();
  // A copy of the Vaviru popup pushed as the window "Vaviru", full screen, without back button.
  void OnVaviruChapter1_Clicked();
  void OnMouse_Enter(engine::GameObject* hover);
  void OnMouse_Leave();
  engine::GameObject* HoverShown() const { return _mouseHoverGO.get(); }

 protected:
  void Start() override;

 private:
  static engine::GameObject* BuildVaviruPopup(engine::Transform* parent, engine::Ref<UIMapChapterSelect> owner);
  engine::Ref<engine::GameObject> _mouseHoverGO;
};

// The chapter picker of the province Vaviru.
class UIChapterSelect : public engine::Component {
 public:
  static UIChapterSelect* Build(engine::Transform* parent);
  engine::Text* _titleLbl = nullptr;
  void Show();
  // Opens the difficulty screen.
  void OnChapter1_Clicked();
  void OnBack_Clicked();
};

class UISelectTeamForMatch;

// One squad of the team picker, by name.
class UISelectTeamForMatchEntry : public engine::Component {
 public:
  static constexpr int ARTIFACT_COUNT = 3;
  static UISelectTeamForMatchEntry* Build(engine::Transform* parent, UISelectTeamForMatch* picker);

  engine::Ref<UISelectTeamForMatch> SelectTeam;
  engine::Text* _nameLbl = nullptr;
  std::array<engine::Image*, 3> _heroImgs{};
  std::array<engine::Image*, 3 * ARTIFACT_COUNT> _artifactImgs{};
  std::array<engine::Image*, 3> _heroAffinityAImg{}, _heroAffinityBImg{}, _heroClassImg{};

  // A new empty squad of that name; the images of its heroes and their artifacts.
  void Load(const std::string& name);
  // A complete team becomes the current squad and its details show; any other is refused.
  void OnSelect_Clicked();
  const std::shared_ptr<Squad>& TeamSquad() const { return _squad; }

 private:
  std::shared_ptr<Squad> _squad;
  std::string _name;
};

// The team picker before a match.
class UISelectTeamForMatch : public engine::Component {
 public:
  static constexpr float LOAD_DELAY = 1;
  static UISelectTeamForMatch* Build(engine::Transform* parent);

  engine::Ref<UITeamDetails> _teamDetails;
  engine::GameObject* _loadingPanel = nullptr;
  engine::GameObject* _difficultySelect = nullptr;
  engine::Ref<UIMatchMaking> _matchMaking;
  engine::Transform* _teamListRoot = nullptr;

  void Show(UIController::MatchType match);
  UIController::MatchType Match() const { return _matchType; }
  // Empties the team list; no squad list is kept for matches, so it makes no entries.
  void LoadDecks();
  void ShowTeamDetails(std::shared_ptr<Squad> squad);
  // Single player and gauntlet matches load the match scene; a multiplayer match waits for a
  // peer on the matchmaking panel; training does nothing.
  void SelectTeam();
  void ShowLoadingScreen();
  void OnCancel_Clicked();

 private:
  engine::Routine LoadCO(std::string level);
  UIController::MatchType _matchType = UIController::MatchType::Training;
};

// The picked team's details with its five rating bars.
class UITeamDetails : public engine::Component {
 public:
  // One hero of the team, shown on a hero card (name, portrait, health, class and schools).
  struct Info {
    DB_HeroVisual* Hero = nullptr;
  };
  static UITeamDetails* Build(engine::Transform* parent);

  engine::Text* _nameLbl = nullptr;
  std::array<Info, 3> _heroes{};
  engine::Image *_offenseFill = nullptr, *_speedFill = nullptr, *_utilityFill = nullptr, *_enduranceFill = nullptr,
                *_ccFill = nullptr;

  void Show(std::shared_ptr<Squad> squad, UISelectTeamForMatch* selectTeam);
  void OnReady_Clicked();
  void OnBack_Clicked();

 private:
  std::shared_ptr<Squad> _squad;
  engine::Ref<UISelectTeamForMatch> _selectTeam;
};

// One row of the match history; it has nothing to show.
class UIMatch : public engine::Component {
 public:
  void Load() {}
  void OnDetails_Clicked() {}
};

// The paged list of past matches. Its page is never downloaded, so it stays loading.
class UIMatchHistory : public engine::Component {
 public:
  static UIMatchHistory* Build(engine::Transform* parent);

  engine::Text* _pageLbl = nullptr;
  engine::Button *_prevBtn = nullptr, *_nextBtn = nullptr;
  engine::GameObject* _loading = nullptr;
  int _currentPage = 0;
  int _totalPages = 0;
  std::vector<engine::Ref<UIMatch>> _matchEntries;

  void LoadMatches();
  void OnMatchDownloadComplete();
  void OnNextPage_Clicked();
  void OnPrevPage_Clicked();

 protected:
  void OnEnable() override;
};

// The mode picker; it does nothing.
class UIModeSelect : public engine::Component {};

// The match-ended score screen.
class UIGameOverScreen : public engine::Component {
 public:
  enum class WinState : int { Win = 0, Lose = 1, Draw = 2 };
  static constexpr float SCORE_BG_SCALE = 0.65f;

  static UIGameOverScreen* Build(engine::Transform* parent);

  engine::Text* _lbl = nullptr;
  engine::Text* _victoryStarsText = nullptr;
  engine::Color _winColor{0.96f, 0.82f, 0.36f, 1}, _loseColor{0.85f, 0.3f, 0.3f, 1};
  engine::CanvasGroup* _scoreCanvas = nullptr;
  engine::GameObject* _scoreBG = nullptr;
  engine::GameObject *_coreAllyGroup = nullptr, *_coreEnemyGroup = nullptr;
  engine::GameObject *_fxWinFocus = nullptr, *_fxConfetti = nullptr;
  engine::GameObject* _continueButton = nullptr;

  WinState State() const { return _state; }
  // Stops the run's music when a run exists and loads the title scene.
  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnMatchEnded(void* sender, EventMatchEnded& e);
  engine::Routine ScoreFadeIn();
  engine::Routine ShowCores(WinState state);
  engine::Routine UpdateLabels();
  WinState _state = WinState::Lose;
  EventSubscription<EventMatchEnded> _onMatchEnded;
};
