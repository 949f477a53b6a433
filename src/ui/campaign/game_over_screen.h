#pragma once
// The screen that closes a run (campaign or Arena): the run manager switches it on with the
// reason the run ended. It silences the game, shows the verdict by reason, records a won
// difficulty in the profile, opens the run report on the run just closed, and lets the player go
// back to the title (the run saved, marked over unless the party only hunkered down on the map),
// open the unlock screen over it, or start the run again with the same or a new seed. The scene it leaves for loads
// behind its loading panel.
//
// The run report shows the results title and text of the run's end (by the reason it was closed
// with; a run still in progress says so) over the run history's five pages of the run.

#include <memory>
#include <string>
#include <vector>

#include "battle/game_mode.h"
#include "campaign/run/run_screens_popups.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class RunEntry;
namespace engine {
class AsyncOperation;
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletGameOverUnlock;
class UIRunHistorySummary;
class UIRunHistoryTeamOverview;
class UIRunHistoryHeroDetails;
class UIRunHistoryCardDetails;
class UIRunHistoryArtifactDetails;
class ArtifactAsset;

// The run report: the results title and text, and five tabs (summary, team overview, hero
// details, cards, artifacts) loaded with the same run. Its Back button hides it.
class UIRunHistoryReport : public engine::Component {
 public:
  enum Tab { Summary = 0, Overview = 1, Details = 2, Cards = 3, Artifacts = 4 };
  static constexpr int TABS = 5;

  // Builds the report (hidden) over the whole of parent; with backdrop, the report's dark backdrop
  // covers what is behind it and takes its clicks.
  static UIRunHistoryReport* Build(engine::Transform* parent, bool backdrop = false);

  // Loads the run into every tab and shows the summary (null: nothing changes).
  void Load(RunEntry* run);
  // The team overview's statistics lines, in order.
  std::vector<std::string> Lines() const;
  void AddArtifact(std::shared_ptr<ArtifactAsset> artifact) { _discoveredArtifacts.push_back(std::move(artifact)); }

  void OnSummary_Clicked() { ShowTab(Summary); }
  void OnOverview_Clicked() { ShowTab(Overview); }
  void OnDetails_Clicked() { ShowTab(Details); }
  void OnCards_Clicked() { ShowTab(Cards); }
  void OnArtifacts_Clicked() { ShowTab(Artifacts); }
  Tab Shown() const { return _shown; }

  UIRunHistorySummary* _summary = nullptr;
  UIRunHistoryTeamOverview* _overview = nullptr;
  UIRunHistoryHeroDetails* _details = nullptr;
  UIRunHistoryCardDetails* _cards = nullptr;
  UIRunHistoryArtifactDetails* _artifacts = nullptr;
  engine::GameObject* _views[TABS] = {};
  engine::GameObject* _highlights[TABS] = {};
  engine::Button* _tabBtns[TABS] = {};
  engine::Text* _resultsTitle = nullptr;
  engine::Text* _resultsText = nullptr;
  engine::Button* _backBtn = nullptr;

 private:
  void ShowTab(Tab tab);
  Tab _shown = Summary;
  std::vector<std::shared_ptr<ArtifactAsset>> _discoveredArtifacts;
};

// The screen is what the run's end shows (RunGameOverScreen); it registers itself as it is made.
class UIGauntletGameOverScreen : public engine::Component, public RunGameOverScreen {
 public:
  static constexpr const char* DEFEAT_SOUND = "event:/SFX/ui/combat/ui_defeat";
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";

  // Builds the screen (hidden) under parent.
  static UIGauntletGameOverScreen* Create(engine::Transform* parent);
  // The screen of the current scene, or null.
  static UIGauntletGameOverScreen* Instance() { return InstanceAs<UIGauntletGameOverScreen>(); }

  // Shows the screen for the reason (see the header comment).
  void ShowGameOver(GameOverReason reason) override;
  GameOverReason Reason() const { return _reason; }
  bool Shown() const;
  // A scene is being loaded in place of the run's (every button waits for it).
  bool Loading() const;

  // The buttons.
  void OnReport_Clicked();
  void OnMainMenu_Clicked();
  void OnRestartSameSeed_Clicked();
  void OnRestartNewSeed_Clicked();
  // Opens the unlock screen over the game-over screen.
  void OnUnlock_Clicked();

  // The verdict's two texts by reason: already in the player's language.
  static std::string MainText(GameOverReason reason);
  static std::string SubText(GameOverReason reason);
  // A won campaign run raises the profile's highest difficulty beaten and its apex levels.
  static void RecordVictory();

  engine::Text* _mainText = nullptr;
  engine::Text* _subText = nullptr;
  engine::GameObject* _reportPanel = nullptr;
  UIRunHistoryReport* Report = nullptr;
  engine::Button* _reportBtn = nullptr;
  engine::Button* _mainMenuBtn = nullptr;
  engine::Button* _restartSameBtn = nullptr;
  engine::Button* _restartNewBtn = nullptr;
  // The unlock screen, opened by its button; the button shows only while the squad has a hero
  // that can still open a path.
  engine::Button* _unlockBtn = nullptr;
  UIGauntletGameOverUnlock* _unlockPanel = nullptr;
  engine::GameObject* _loadingPanel = nullptr;
  engine::Image* _progressSlider = nullptr;

 private:
  void Restart();
  void Load(const std::string& scene);
  engine::Routine LoadCO(std::string scene);

  GameOverReason _reason = GameOverReason::Battle;
  bool _loadStarted = false;
  std::shared_ptr<engine::AsyncOperation> _loading;
};
