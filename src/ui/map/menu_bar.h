#pragma once
// The run's heads-up display over the map and the battle: one component in the run scene that
// the run manager holds (its MenuBar object) and calls when a counter changes. It owns no run
// state: every counter is read from the run manager, the world map or the settings when it is
// redrawn. Two top bars share the top of the screen: the exploration bar (province, act and
// difficulty, day and time of day, run time, the threat clock with its bar, hearts, gold,
// fragments, shard battles, camp and teleport charges, the backpack with its badge, the party's
// rations) and the battle bar (the battle's kind and objective, the remaining enemies, the lane
// swaps left, the End Turn, Flee and battle log buttons). The three hero panels (the compact hero
// panel) follow the squad, each with its row of item icons: health on the map, draw and discard
// piles in battle.
//
// Everything is made by code on a screen canvas laid out for 1280 x 720 (the screens' shared
// widgets); the texts are localization keys looked up when shown. Without a run manager every
// update leaves the widgets as they are.
//
// The counters (this file's first half, menu_bar.cpp) and the panels, battle bar, buttons, hover
// boxes and reward anchors (menu_bar_controls.cpp) are one component.

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "foundation/events/event_subscription.h"
#include "foundation/log/game_log.h"

class ArtifactAsset;
class CardAsset;
class UILootDropProbability;
class EndTurnButtonVisual;
class EventFragmentsChanged;
class EventHeartsChanged;
class EventMatchPregame;
class EventMatchStarted;
class EventPlayerGoldChanged;
class EventPopupClosed;
class EventPopupShowed;
class EventTeamLevel;
class GameManager_Gauntlet;
class HeroAsset;
class HeroVisual;
class UIGauntletArtifactMini;
class UIGauntletBattleInfoOverlay;
class UIGauntletHeroMini;
class UIGauntletRunBtn;
class UIGauntletTravelerChanges;
class UITurnCounter;
class UIBugReportWindow;
class UIGauntletEndTurnButton;
class UIQuestLog;
class UIQuestTracker;
class UIGauntletNode;
enum class GauntletChanges : int;
enum class NodeBattleID : int;
enum class Province : int;
namespace engine {
class Button;
class Image;
class PointerEventData;
class Text;
class Transform;
}  // namespace engine

// The bar implements what the run's rules ask of it (RunMenuBar, where MenuBarLocation, the places
// rewards fly into, is defined too).
class UIGauntletMenuBar : public engine::Component, public RunMenuBar {
 public:
  // The bar's canvas: above the map view, below the popups.
  static constexpr int SORTING_ORDER = 170;
  static constexpr int ICONS_PER_ROW = 5;
  // The top bar's height on the 1280 x 720 canvas.
  static constexpr float BAR_HEIGHT = 60;
  static constexpr float COUNT_UP_STEP = 0.01f;
  static constexpr int CORRUPTION_SPREAD_BANE = 50;
  static constexpr const char* END_TURN_SOUND = "event:/SFX/ui/generic/ui_menu_click";

  // The bar in the scene, or null.
  static UIGauntletMenuBar* Instance() { return InstanceAs<UIGauntletMenuBar>(); }
  // Builds the bar (both top bars, the panels, the End Turn button) under parent.
  static UIGauntletMenuBar* Build(engine::Transform* parent);

  // ---- run status (menu_bar.cpp) ----
  void UpdateGoldText(int gold, int prevGold);
  void UpdateHeartsText();
  void UpdateTurnsText();
  void InitThreatBar();
  void UpdateThreatBar();
  void ThreatBarFlash();
  void OnThreat_Rollover();
  void OnThreat_Rollout();
  std::string GetThreatDifficultyText() const;
  void UpdateActNum();
  void OnMilestone_RollOver(int lane);
  void OnMilstone_RollOut();
  void OnMilestoneFinal_RollToggle(bool on);
  void UpdateDayText();
  void ShowTimePopup(bool daytime, float timeToShow);
  void UpdateRunTimeDisplay(int seconds);
  void UpdateProvinceText();
  void UpdateDifficulty();
  void UpdateCompletedShardBattles();
  void UpdateFragments(int value);
  void UpdateCampCharges();
  void UpdateFastTravelButton();
  void UpdateBackpackBadge();
  void ClearBackpackBadgeNotifications();
  void UpdateBossPortrait(Province setProvince);
  void UpdateSuperElitePortraits();
  void ToggleThreatBar(bool on);
  void ToggleGold(bool on);
  // The threat text: the count against the maximum (the maximum first in Arabic), from the
  // maximum on the cataclysm's title.
  static std::string TurnsText(int turns, int maxTurns, bool arabic);
  // The run time as the bar prints it: "mm:ss" below an hour, else "hh:mm:ss" (hours within the day).
  static std::string RunTimeText(int seconds);
  // The integer nearest to v, a value exactly halfway going to the even neighbour.
  static int RoundHalfEven(double v);

  // ---- hero panels, battle bar and controls (menu_bar_controls.cpp) ----
  // Binds the three panels to the local side's heroes 1 to 3 (a panel shows only for a real hero
  // of the current team); with updateArtifactMinis the item rows are filled again: the hero's
  // first passive, its heirloom, then its other items that are neither abilities nor boons.
  void UpdateHeroMiniPortraits(bool updateArtifactMinis);
  void ToggleHeroArtifactIcons(bool on);
  void ToggleHeroMiniDeckSize(bool on);
  void PreviewDamagePortraitMini(int amount);
  // The panel bound to that hero asset (panels 1, 2, 3 in turn), or none.
  UIGauntletHeroMini* GetHeroPortraitMini(const HeroAsset* hero) const;
  void ResetHeroMiniShardFragments();
  // A boon shown on (or taken off) the hero's panel.
  void ShowBoon(HeroVisual* hero, ArtifactAsset* boon, bool shown);
  // The rations and the lane swaps left, as the run holds them now.
  void UpdateRations();
  void UpdateTurnSwaps();
  // Arms the party's flight from the battle for its next turn, or takes it back; only in the
  // party's own turn.
  void OnFlee_Clicked();
  // The panel of a squad slot (0 to 2) and its row of item icons.
  UIGauntletHeroMini* HeroMini(int slot) const;
  const std::vector<engine::Ref<UIGauntletArtifactMini>>& HeroArtifacts(int slot) const;
  void ToggleBattleMenuBar(bool on);
  void ToggleHideUIOnWorldMap(bool on);
  void ToggleHideUIDuringBattle(bool on);
  void ToggleShowObjectsDuringBattle(bool on);
  void ShowCurrentBattleInfo();
  void ResetCurrentBattleInfo();
  // The shard box's super-elite portrait goes up in its summoning burst.
  void SummonSuperElitePortrait();
  void UpdateBattleIcon(NodeBattleID bt);
  void UpdateBattleTypeTitle(const std::string& title);
  void UpdateRemainingObjectives(const std::string& title, int num, int max);
  void ToggleBattleObjectivesGroup(bool on);
  void ToggleQuestButton(bool on);
  // The bar, the battle information and the End Turn button shown or hidden together.
  void ShowBattleInterface(bool show);
  // The End Turn button says whose turn it is while a battle runs: in the party's turn (on) it
  // reads "End Turn" and answers; otherwise it reads the enemy's turn and does nothing. Outside a
  // battle it is hidden. Its rings and cover are the battle overlays' (the run manager sets them).
  void ToggleEndTurn(bool on);
  // Ends the party's turn by the overlays' end-turn rule (refused while a cast resolves or the
  // board's controls are off).
  void OnEndTurn_Clicked();

  // Buttons. pointerId: -1 the left mouse button, -2 the right, 0 the first touch; none is a
  // call without pointer data.
  void OnBackback_Clicked(int pointerId, bool hasData = true);
  engine::Routine OnBackpack_DelayedOpen(float delay);
  void OpenBackpackAfter(float delay) { StartCoroutine(OnBackpack_DelayedOpen(delay)); }
  void OnCamp_Clicked();
  void OnTeleport_Clicked();
  // Opens or closes the battle log; nothing in Polish.
  void OnBattleLog_Clicked();
  void OnPerformance_Clicked();
  // Opens the quest log.
  void OnQuestLog_Clicked();
  UIQuestLog* QuestLog() const;
  UIQuestTracker* QuestTracker() const;
  // A hero panel (1 to 3): the backpack, switched to that hero. Not during a battle.
  void OnPortrait_Clicked(int num);
  // Opens the world-map view (on the current province's page once the run has entered one), or
  // closes it when it is open (always in the Arena).
  void OnMap_Clicked();
  // Opens the essence portal: the boss stones the run holds.
  void OnBossStones_Clicked();
  void OnHelpStatusEffect_Clicked();
  // Opens the run's codex.
  void OnCodex_Clicked();
  // The act's super-elite (1 to 4), once the run has met it: its hero profile. The bar shows the
  // four acts' portraits side by side, a question mark for each one not met yet.
  void OnSuperElite_Click(int act);
  void OnSuperElite1_Click() { OnSuperElite_Click(1); }
  void OnSuperElite2_Click() { OnSuperElite_Click(2); }
  void OnSuperElite3_Click() { OnSuperElite_Click(3); }
  void OnSuperElite4_Click() { OnSuperElite_Click(4); }
  // The squad's level (XPManager::TeamLevel) under the hero panels, with its hover box.
  void UpdateTeamLevel(int level);
  void OnTeamLevel_Rollover();
  void OnTeamLevel_Rollout();
  // Opens the bug-report window; its button's hover box.
  void OnBugReport_Clicked();
  void OnBugReport_RollToggle(bool on);
  UIBugReportWindow* BugReportWindow() const;
  // Hover boxes: the pointer resting on a control shows its box, leaving it hides the box.
  void OnBackpack_Rollover();
  void OnBackpack_Rollout();
  void OnGold_Rollover();
  void OnGold_Rollout();
  void OnHearts_Rollover();
  void OnHearts_Rollout();
  void OnRations_Rollover();
  void OnRations_Rollout();
  void OnTurns_Rollover();
  void OnTurns_Rollout();
  void OnDaytime_Rollover();
  void OnDaytime_Rollout();
  void OnCamp_RollToggle(bool on);
  void OnProvince_RollToggle(bool on);
  void OnTeleport_RollToggle(bool on);
  void OnMap_RollToggle(bool on);
  void OnHelpStatusEffects_RollToggle(bool on);
  void OnBossStones_RollToggle(bool on);
  void OnBattleLog_RollToggle(bool on);
  void OnFlee_RollToggle(bool on);
  void OnEssence_RollToggle(bool on);
  void OnTurnSwap_RollToggle(bool on);
  void OnCompletedShardBattles_RollToggle(bool on);
  void OnQuestLog_RollToggle(bool on);
  // The marks of corruption spreading on every step (shown only while it does).
  void OnCorruption_RollToggle(bool on);
  // An act's super-elite portrait (1 to 4): its name's box.
  void OnSuperElite_RollToggle(int act, bool on);
  void OnSuperElite1_RollToggle(bool on) { OnSuperElite_RollToggle(1, on); }
  void OnSuperElite2_RollToggle(bool on) { OnSuperElite_RollToggle(2, on); }
  void OnSuperElite3_RollToggle(bool on) { OnSuperElite_RollToggle(3, on); }
  void OnSuperElite4_RollToggle(bool on) { OnSuperElite_RollToggle(4, on); }
  // The act's own half of the act and difficulty block: what the run's act (its tier) means.
  void OnTier_RollToggle(bool on);
  // The action points' box of the battle bar's AP row.
  void OnAP_RollToggle(bool on);
  // The settings and quit buttons at the bottom right, beside the bug report, and their boxes:
  // settings opens the run's settings window, quit the run's pause menu (save and exit, quit).
  void OnSettings_Clicked();
  void OnQuit_Clicked();
  void OnSettings_RollToggle(bool on);
  void OnQuit_RollToggle(bool on);
  // The difficulty's box with its modifiers, brought up to date as it opens; in the Arena the
  // Arena's level instead.
  void OnDifficulty_RollToggle(bool on);
  // The province boss's preview; the two portals show their boss's.
  void OnBossPortrait_RollToggle(bool on);
  void OnAranaxPortal_RollToggle(bool on);
  void OnRaKhzarPortal_RollToggle(bool on);

  // Reward anchors and effects.
  engine::Vector3 GetMenuIconLoc(MenuBarLocation bar) const;
  void PopMenuIcon(MenuBarLocation bar);
  // A change of the run's gold, threat, health or essence floats up at the squad's marker and
  // flies into its counter; nothing for 0.
  void ShowChanges(GauntletChanges change, int amount);
  void PFX_Heal(const HeroAsset* hero);
  // The hero panels' damage flash; the gold sparkle on or off; the backpack's burst, and a hero
  // panel's (3 and 2 their own, any other number the first).
  void PFX_Damage();
  void PFX_Gold(bool on);
  void PFX_Backpack();
  void PFX_HeroMini(int heroNum);
  // Gold dropped or stolen in battle: coins burst out at loc (a place on the battle view) and fly
  // to the gold counter, which pops when they are in. Nothing for an amount below 1.
  void CreateGoldShower(engine::Vector3 loc, int extraAmount);

  // ---- what shows now (for tests) ----
  bool ExplorationBarShown() const;
  bool BattleBarShown() const;
  bool EndTurnShown() const;
  bool EnemyTurnShown() const;
  bool BackpackBounceRunning() const { return _backpackBounceCO.running(); }
  bool GoldCountRunning() const { return _goldAnimCO.running(); }
  // The gold showers' coins still on their way to the counter.
  int GoldCoinsInFlight() const;

  // The run manager the bar reads: the one it was given or found at its start, else the live one.
  GameManager_Gauntlet* _gm = nullptr;
  GameManager_Gauntlet* Run() const;

  // Top bars.
  engine::GameObject* _topBarExploration = nullptr;
  engine::GameObject* _topBarBattle = nullptr;
  // Gold.
  engine::GameObject* _goldGroup = nullptr;
  engine::Text* _goldText = nullptr;
  engine::Transform* _goldTrans = nullptr;
  // Hearts.
  engine::Text* _heartsText = nullptr;
  engine::Image* _heartImageFill = nullptr;
  // Threat.
  engine::Text* _turnsText = nullptr;
  engine::Transform* _turnsTrans = nullptr;
  engine::GameObject* _threatBarGroup = nullptr;
  engine::Image* _threatBarImage = nullptr;
  engine::Transform* _threatBarSlider = nullptr;
  engine::Image* _threatBarWhiteFlashImage = nullptr;
  engine::Transform* ThreatBarEdgePos = nullptr;
  engine::GameObject* _threatInfoBox = nullptr;
  engine::Text* _threatTitleText = nullptr;
  // The reward odds under the threat box's title.
  engine::Ref<UILootDropProbability> _lootDropProbability;
  float _threatColorLeftLimit_x = 2970;
  float _threatColorRightLimit_x = -2970;
  // Act and milestones.
  engine::Text* _actText = nullptr;
  engine::GameObject* _milestoneInfoBox = nullptr;
  engine::Text* _milestoneInfoTitleText = nullptr;
  engine::Text* _milestoneInfoDescText = nullptr;
  engine::GameObject* _milestoneFinalInfoBox = nullptr;
  // Day.
  engine::Text* _currentDayText = nullptr;
  engine::Text* _daytimeText = nullptr;
  engine::Text* _currentTimeOfDayText = nullptr;
  engine::GameObject* _daytimeBG = nullptr;
  engine::GameObject* _nighttimeBG = nullptr;
  engine::GameObject *_morningOn = nullptr, *_afternoonOn = nullptr, *_sunsetOn = nullptr, *_eveningOn = nullptr,
                     *_midnightOn = nullptr, *_twilightOn = nullptr;
  std::vector<engine::GameObject*> _corruptionSpreadSprites;
  engine::GameObject* _timePopupBG = nullptr;
  engine::Text* _timePopupText = nullptr;
  engine::GameObject *_timeMorningIcon = nullptr, *_timeEveningIcon = nullptr;
  // Run time, province, difficulty.
  engine::Text* _runTimeText = nullptr;
  engine::Text* _currentProvinceText = nullptr;
  engine::Text* _currentProvinceSubText = nullptr;
  engine::Image* _provinceIcon = nullptr;
  engine::Text* _difficultyTitleText = nullptr;
  engine::Text* _difficultyInfoTitleText = nullptr;
  engine::Text* _difficultyInfoDescText = nullptr;
  engine::Image* _difficultyImg = nullptr;
  engine::GameObject* _difficultyInfoBox = nullptr;
  engine::GameObject* _difficultyArenaInfoBox = nullptr;
  engine::Text* _difficultyArenaLevelText = nullptr;
  // The hover boxes of the counters and buttons.
  engine::GameObject *_provinceInfoBox = nullptr, *_daytimeInfoBox = nullptr, *_turnsInfoBox = nullptr,
                     *_corruptionInfoBox = nullptr, *_heartsInfoBox = nullptr, *_goldInfoBox = nullptr,
                     *_essenceInfoBox = nullptr, *_completedShardBattlesInfoBox = nullptr, *_campInfoBox = nullptr,
                     *_teleportInfoBox = nullptr, *_backpackInfoBox = nullptr, *_questLogInfoBox = nullptr,
                     *_battleLogInfoBox = nullptr;
  // Shard battles and fragments.
  engine::Text* _completedShardsText = nullptr;
  engine::GameObject* _completedShardIconFX = nullptr;
  engine::Text* _fragmentsLbl = nullptr;
  // Charges.
  engine::Text* _campCharges = nullptr;
  engine::Button* _campBtn = nullptr;
  engine::GameObject* _campActiveImg = nullptr;
  engine::Text* _fastTravelNotificationText = nullptr;
  engine::GameObject* _teleportBossScrollFX = nullptr;
  // Backpack.
  engine::Text* _backpackNewItemsText = nullptr;
  engine::Transform* _backpackTrans = nullptr;
  // Boss and super-elite.
  engine::Image* _bossPortraitImg = nullptr;
  engine::Text* _bossPortraitText = nullptr;
  // The four acts' super-elites: portraits (the question mark until met), the name in each one's
  // hover box, the boxes and the portraits' buttons.
  std::array<engine::Image*, 4> _actPortraits{};
  std::array<engine::Text*, 4> _superElitePortraitInfos{};
  std::array<engine::GameObject*, 4> _superElitePortraitBoxes{};
  std::array<engine::Button*, 4> _superEliteBtns{};
  std::string _actQuestionSprite;
  engine::GameObject* _bossBox = nullptr;
  engine::GameObject *_bossPreviewWindow = nullptr, *_bossPreviewAranax = nullptr, *_bossPreviewRakhzar = nullptr;
  // The map, boss-stones, status-help and super-elite buttons with their hover boxes.
  engine::Button *_mapBtn = nullptr, *_bossStonesBtn = nullptr, *_helpStatusEffectsBtn = nullptr,
                 *_settingsBtn = nullptr, *_quitBtn = nullptr;
  engine::GameObject *_mapInfoBox = nullptr, *_bossStonesInfoBox = nullptr, *_helpStatusEffectsInfoBox = nullptr;
  // The codex button, in a box of its own at the strip's left end, with its hover box.
  engine::Button* _codexBtn = nullptr;
  engine::GameObject* _codexInfoBox = nullptr;

  // Hero panels: one per squad slot, each with its row of item icons under one parent per row.
  engine::Ref<UIGauntletHeroMini> _hero1, _hero2, _hero3;
  std::vector<engine::Ref<UIGauntletArtifactMini>> _artifacts1, _artifacts2, _artifacts3;
  std::array<engine::GameObject*, 3> _artifactRows{};
  engine::GameObject* _heroPanels = nullptr;
  // Battle information.
  engine::GameObject* _battleNormalRO = nullptr;
  engine::GameObject* _battleEliteRO = nullptr;
  engine::GameObject* _battleShardRO = nullptr;
  // A boss battle's box: hidden with the others when the battle information resets; a boss
  // battle shows none of the battle boxes.
  engine::GameObject* _battleBossRO = nullptr;
  engine::Text* _battleNormalRO_TitleText = nullptr;
  engine::Text* _battleEliteRO_TitleText = nullptr;
  // The battle information overlays of the plain and the elite box (their hover boxes).
  engine::Ref<UIGauntletBattleInfoOverlay> _battleNormalInfo, _battleEliteInfo;
  // The shard box's overlay: its super-elite portrait and the burst it leaves in.
  engine::Ref<UIGauntletBattleInfoOverlay> _battleShardInfo;
  engine::GameObject *_battleShardIcon_Easy = nullptr, *_battleShardIcon_Normal = nullptr,
                     *_battleShardIcon_Hard = nullptr;
  engine::Image* _battleIcon = nullptr;
  // The elite box's own icon: the elite node's icon of the battle's objective.
  engine::Image* _battleEliteIcon = nullptr;
  // The party's action points in battle ("AP 3/6"), hovering the AP box, and the battle's turn
  // counter beside them.
  engine::Text* _apText = nullptr;
  engine::Ref<UITurnCounter> _turnCounter;
  // The AP row: the local side's usable and total action points.
  void UpdateAPText();
  engine::GameObject *_tierInfoBox = nullptr, *_apInfoBox = nullptr, *_settingsInfoBox = nullptr,
                     *_quitInfoBox = nullptr;
  engine::GameObject* _remainingEnemiesGroup = nullptr;
  engine::Text* _objectiveTitleText = nullptr;
  engine::Text* _objectiveRemainingText = nullptr;
  // The End Turn button.
  engine::GameObject* _endTurn = nullptr;
  engine::Button* _endTurnButton = nullptr;
  EndTurnButtonVisual* _endTurnVisual = nullptr;
  engine::Ref<UIGauntletEndTurnButton> _endTurnLook;
  // The rations the party carries (the local side's), and in battle the lane swaps left this
  // turn and the flee button; each with its hover box.
  engine::Text* _rationsText = nullptr;
  engine::GameObject* _rationsInfoBox = nullptr;
  engine::Text* _turnSwapText = nullptr;
  engine::GameObject* _turnSwapInfoBox = nullptr;
  engine::Ref<UIGauntletRunBtn> _fleeBtn;
  engine::GameObject* _fleeInfoBox = nullptr;
  // The squad's level and the bug-report button under the panels on the map, with their hover
  // boxes, and the window the button opens.
  engine::Text* _teamLevelText = nullptr;
  engine::GameObject* _teamLevelInfoBox = nullptr;
  engine::GameObject* _bugReportBtn = nullptr;
  engine::GameObject* _bugReportInfoBox = nullptr;
  engine::Ref<UIBugReportWindow> _bugReportWindow;
  // Buttons and switched lists.
  engine::GameObject* _backpackBtn = nullptr;
  engine::Button* _teleportBtn = nullptr;
  engine::GameObject* _questLogBtn = nullptr;
  engine::Ref<UIQuestLog> _questLogWindow;
  engine::Ref<UIQuestTracker> _questTracker;
  engine::GameObject* _battleLogBtn = nullptr;
  std::vector<engine::GameObject*> _objectsToHideOnWorldMap, _objectsToHideDuringBattle, _objectsToShowDuringBattle,
      _performanceObjects;
  bool performanceOn = false;
  // The change indicator at the squad's marker on the map, and its anchor (moved to the marker's
  // place when a change shows).
  engine::GameObject* _changesAnchor = nullptr;
  engine::Ref<UIGauntletTravelerChanges> _travelerChanges;
  engine::Transform* _heroMiniTrans = nullptr;
  engine::Transform* _essenceTrans = nullptr;
  engine::Transform* _battleModifierTrans = nullptr;
  engine::GameObject* _pfx_gold = nullptr;
  engine::GameObject* _pfx_backpack = nullptr;
  engine::GameObject* _pfx_damage = nullptr;
  // The heal flash of each panel and the flash of a card landing on it.
  std::array<engine::GameObject*, 3> _pfx_heal{};
  engine::GameObject *_pfx_heroMini1 = nullptr, *_pfx_heroMini2 = nullptr, *_pfx_heroMini3 = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  // The panels follow their heroes: health and piles are read every frame.
  void LateUpdate() override;
  // Quiet while what it follows is what it shows: the heroes' health, the rations, the swaps and
  // the squad's node change only in frames that run.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  friend struct MenuBarBuilder;
  void OnGoldChanged(void* sender, EventPlayerGoldChanged& e);
  void OnHeartsChanged(void* sender, EventHeartsChanged& e);
  void OnFragmentsChanged(void* sender, EventFragmentsChanged& e);
  void OnPopupShowed(void* sender, EventPopupShowed& e);
  void OnPopupClosed(void* sender, EventPopupClosed& e);
  void OnMatchPregame(void* sender, EventMatchPregame& e);
  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnTeamLevel(void* sender, EventTeamLevel& e);
  engine::Routine GoldCountUp(int gold, int prevGold);
  engine::Routine BackpackBounce();
  engine::Routine TimePopup(bool daytime, float timeToShow);
  // A panel redrawn when its hero's health has changed since it was drawn.
  void FollowHeroHealth(int slot);
  // Shows the effect's flash for a moment.
  void Flash(engine::GameObject* effect, float seconds);
  bool Active() const;

  engine::Ref<UIGauntletNode> _provinceNode;
  // What each panel last drew of its hero (health, maximum) and the damage the map previews.
  std::array<std::pair<int, int>, 3> _shownHealth{};
  int _previewDamage = 0;
  engine::RoutineHandle _goldAnimCO, _backpackBounceCO, _timePopupCO;
  engine::Tween _threatSliderTween, _threatFlashTween;
  EventSubscription<EventPlayerGoldChanged> _onGoldChanged;
  EventSubscription<EventHeartsChanged> _onHeartsChanged;
  EventSubscription<EventFragmentsChanged> _onFragmentsChanged;
  EventSubscription<EventPopupShowed> _onPopupShowed;
  EventSubscription<EventPopupClosed> _onPopupClosed;
  EventSubscription<EventMatchPregame> _onMatchPregame;
  EventSubscription<EventMatchStarted> _onMatchStarted;
  EventSubscription<EventTeamLevel> _onTeamLevel;
};

// Asks the bar in the scene, when there is one, to redraw (what names the update for the log). An
// update that throws is logged and the caller carries on: its value and event are already safe
// or still to come, and no screen may stop the run.
template <class... P, class... A>
void MenuBarRefresh(const char* what, void (UIGauntletMenuBar::*update)(P...), A&&... args) {
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  if (!bar) return;
  try {
    (bar->*update)(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Menu bar refresh failed (") + what + "): " + e.what());
  }
}
