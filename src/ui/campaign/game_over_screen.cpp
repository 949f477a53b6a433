/*
 * Closes a run with a verdict over the whole screen, and builds the tabbed run report shown inside
 * it. ShowGameOver is the way in: it wakes the screen, stops the sound, sets the texts by reason
 * and opens the report on the run history's last run. The buttons that leave the scene do their
 * work on the save or the random state first and then go through Load, which raises _loadStarted
 * and starts the coroutine that changes the scene behind the loading panel. While that flag is up,
 * leaving again or opening the unlock screen is refused.
 */
#include "ui/campaign/game_over_screen.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "campaign/core/xp_manager.h"
#include "campaign/run/run_save.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/arena_save_game.h"
#include "persistence/profiles.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"
#include "ui/campaign/game_over_unlock.h"
#include "ui/history/history_widgets.h"
#include "ui/history/run_report_pages.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

const Color BACKDROP_COLOR(0.03f, 0.035f, 0.055f, 1);
const Color PANEL_COLOR(0.07f, 0.08f, 0.12f, 0.98f);
constexpr Vector2 BUTTON_SIZE{226, 56};
constexpr float BUTTON_GAP = 16;

constexpr const char* PAUSED_SNAPSHOT = "snapshot:/paused";

constexpr Vector2 REPORT_SIZE{1180, 470};
constexpr Vector2 PAGE_SIZE{1140, 310};
// In the order of UIRunHistoryReport::Tab, since the tab's index picks its text, handler,
// highlight and view.
constexpr const char* TAB_KEYS[UIRunHistoryReport::TABS] = {"RunReport_Tab_Summary", "RunReport_Tab_Team",
                                                            "RunReport_Tab_Heroes", "RunReport_Tab_Cards",
                                                            "RunReport_Tab_Artifacts"};

}  // namespace

// ---------------------------------------------------------------- the run report

UIRunHistoryReport* UIRunHistoryReport::Build(Transform* parent, bool backdrop) {
  GameObject* root = GameObject::Create("ReportPanel", parent);
  RectTransform* rt = RectTransform::Of(root);
  // Anchors at the parent's opposite corners with no size of its own: the report stretches with
  // the parent.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  if (backdrop) root->AddComponent<Image>()->SetColor(Color(0.03f, 0.035f, 0.05f, 0.94f));
  UIRunHistoryReport* report = root->AddComponent<UIRunHistoryReport>();
  Image* panel = Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, -30}, REPORT_SIZE, PANEL_COLOR);
  Transform* p = panel->transform();
  report->_resultsTitle = Label(p, "ResultsTitle", 24, {0, 210}, {1100, 34});
  report->_resultsText = Label(p, "ResultsText", 15, {0, 180}, {1100, 24});
  // The order must follow Tab: the button at index i has to open the view at index i. The team
  // overview is the second, the hero details the third.
  void (UIRunHistoryReport::*clicks[TABS])() = {
      &UIRunHistoryReport::OnSummary_Clicked, &UIRunHistoryReport::OnOverview_Clicked,
      &UIRunHistoryReport::OnDetails_Clicked, &UIRunHistoryReport::OnCards_Clicked,
      &UIRunHistoryReport::OnArtifacts_Clicked};
  for (int i = 0; i < TABS; ++i) {
    // Five tabs 220 apart, at x -440, -220, 0, 220 and 440. Each is 206 wide, which leaves 14
    // between neighbours. The highlight is a thin bar just under the button: the button ends at y
    // 131 and the bar starts at 130.
    const float x = -440.0f + 220.0f * static_cast<float>(i);
    report->_tabBtns[i] = history::MemberButton(p, std::string("Tab") + std::to_string(i), {x, 146}, {206, 30},
                                                Localizer::Get(TAB_KEYS[i]), report, clicks[i], 17);
    report->_highlights[i] = Box(p, std::string("TabHighlight") + std::to_string(i), {0.5f, 0.5f}, {x, 128}, {206, 4},
                                 Color(0.95f, 0.78f, 0.3f, 1))
                                 ->gameObject();
  }
  GameObject* pages = GameObject::Create("Pages", p);
  // The pages share one area, centred at y -32 and 310 high, so from 123 down to -187. That fits
  // between the highlights, which end at 126, and the Back button, which starts at -197. A taller
  // page would run into one of them.
  screen::Place(pages, {0.5f, 0.5f}, {0, -32}, PAGE_SIZE);
  Transform* pt = pages->transform();
  report->_summary = UIRunHistorySummary::Build(pt, PAGE_SIZE);
  report->_overview = UIRunHistoryTeamOverview::Build(pt, PAGE_SIZE);
  report->_details = UIRunHistoryHeroDetails::Build(pt, PAGE_SIZE);
  report->_cards = UIRunHistoryCardDetails::Build(pt, PAGE_SIZE);
  report->_artifacts = UIRunHistoryArtifactDetails::Build(pt, PAGE_SIZE);
  // The same five pages as plain objects, in Tab's order, so that ShowTab can switch them by index
  // whatever their type.
  GameObject* views[TABS] = {report->_summary->gameObject(), report->_overview->gameObject(),
                             report->_details->gameObject(), report->_cards->gameObject(),
                             report->_artifacts->gameObject()};
  std::copy(std::begin(views), std::end(views), std::begin(report->_views));
  report->_backBtn =
      TextButton(p, "ReportBackButton", {0.5f, 0.5f}, {0, -214}, {200, 34}, Localizer::Get("Shell_Back"), 18);
  Ref<UIRunHistoryReport> self = report;
  report->_backBtn->onClick.AddListener([self] {
    if (self) self->gameObject()->SetActive(false);
  });
  // Leaves the summary as the one active view before the report is hidden, or the first showing
  // would have the five views on top of each other.
  report->ShowTab(Summary);
  root->SetActive(false);
  return report;
}

// Needs every view and highlight to be set, as Build does before its first call. Switching all of
// them off first means the tab shown before need not be known.
void UIRunHistoryReport::ShowTab(Tab tab) {
  for (int i = 0; i < TABS; ++i) {
    _views[i]->SetActive(false);
    _highlights[i]->SetActive(false);
  }
  _views[tab]->SetActive(true);
  _highlights[tab]->SetActive(true);
  _shown = tab;
}

// Every page gets the run at once, the hidden ones too, so a change of tab needs no loading.
void UIRunHistoryReport::Load(RunEntry* run) {
  if (!run) return;
  _summary->Load(*run);
  _overview->Load(*run);
  _details->Load(*run);
  _cards->Load(*run);
  _artifacts->Load(*run);
  const char* title = nullptr;
  const char* text = nullptr;
  // Leaving a run counts as conceding it, whether from a battle or from the map. A reason that
  // matches no case leaves both pointers null.
  switch (run->GameOverReason) {
    case GameOverReason::Battle:
    // Nothing names the texts of a run lost by its hearts: it is a defeat as any other.
    case GameOverReason::Hearts:
      title = "RunReport_Defeat";
      text = "RunReport_Defeat_Text";
      break;
    case GameOverReason::QuitBattle:
    case GameOverReason::QuitMap:
      title = "RunReport_Concede";
      text = "RunReport_Concede_Text";
      break;
    case GameOverReason::Victory:
      title = "RunReport_Victory";
      text = "RunReport_Victory_Text";
      break;
  }
  // Tested after the switch so that it wins over it: a run still going on gets these texts
  // whatever its reason field holds.
  if (run->InProgress) {
    title = "RunReport_InProgress";
    text = "RunReport_InProgress_text";
  }
  // A null key leaves the label with the text it had.
  if (title) _resultsTitle->SetText(Localizer::Get(title));
  if (text) _resultsText->SetText(Localizer::Get(text));
  ShowTab(Summary);
}

std::vector<std::string> UIRunHistoryReport::Lines() const { return _overview->Lines(); }

// ---------------------------------------------------------------- the game-over screen

UIGauntletGameOverScreen* UIGauntletGameOverScreen::Create(Transform* parent) {
  GameObject* root = GameObject::Create("GameOverScreen", parent);
  // Off before the component is added, so the screen does not wake while its parts are still being
  // made.
  root->SetActive(false);
  // Above the battle's and the map's screens and the in-game menu.
  screen::MakeScreenCanvas(root, 400);
  UIGauntletGameOverScreen* s = root->AddComponent<UIGauntletGameOverScreen>();
  // Known at once: the screen stays asleep until the run's end switches it on.
  Register(s, s);
  Transform* r = root->transform();
  // The backdrop takes every click meant for the board or the map behind it.
  Box(r, "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, BACKDROP_COLOR);
  // Two lines at most: the longest verdict (the hearts') takes both.
  s->_mainText = Label(r, "MainText", 38, {0, 296}, {1160, 100});
  s->_mainText->SetFont(engine::text::kSerifFont);
  s->_subText = Label(r, "SubText", 20, {0, 226}, {1160, 34});
  s->_subText->SetColor(Color(0.85f, 0.87f, 0.9f, 1));
  s->Report = UIRunHistoryReport::Build(r);
  s->_reportPanel = s->Report->gameObject();
  const float y = -300;
  // One row per button: its object's name, its text's key, its handler and the member that
  // receives it. The row order is the order on screen, from left to right.
  struct Choice {
    const char* name;
    const char* key;
    void (UIGauntletGameOverScreen::*onClick)();
    Button** button;
  };
  const Choice choices[] = {
      {"ReportButton", "GameOver_Report", &UIGauntletGameOverScreen::OnReport_Clicked, &s->_reportBtn},
      {"RestartSameSeedButton", "GameOver_RestartSameSeed", &UIGauntletGameOverScreen::OnRestartSameSeed_Clicked,
       &s->_restartSameBtn},
      {"RestartNewSeedButton", "GameOver_RestartNewSeed", &UIGauntletGameOverScreen::OnRestartNewSeed_Clicked,
       &s->_restartNewBtn},
      {"UnlockButton", "GameOver_Unlock", &UIGauntletGameOverScreen::OnUnlock_Clicked, &s->_unlockBtn},
      {"MainMenuButton", "GameOver_MainMenu", &UIGauntletGameOverScreen::OnMainMenu_Clicked, &s->_mainMenuBtn}};
  // Centres the row for any number of choices. With five, the step is 226 + 16 = 242 and the first
  // button stands at -0.5 * 4 * 242 = -484, the last at 484.
  float x = -0.5f * static_cast<float>(std::size(choices) - 1) * (BUTTON_SIZE.x + BUTTON_GAP);
  for (const Choice& c : choices) {
    *c.button = history::MemberButton(r, c.name, {x, y}, BUTTON_SIZE, Localizer::Get(c.key), s, c.onClick, 20);
    x += BUTTON_SIZE.x + BUTTON_GAP;
  }
  s->_unlockPanel = UIGauntletGameOverUnlock::Create(r);

  // Made after everything else and large enough to cover it, so it hides the verdict, the report
  // and the buttons when it is switched on.
  Image* loading = Box(r, "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.02f, 0.025f, 0.04f, 1));
  s->_loadingPanel = loading->gameObject();
  Label(s->_loadingPanel->transform(), "Caption", 26, {0, -30}, {600, 50})->SetText(Localizer::Get("Shell_Loading"));
  Box(s->_loadingPanel->transform(), "Bar", {0.5f, 0.5f}, {0, -80}, {600, 16}, Color(0.2f, 0.22f, 0.28f, 1));
  s->_progressSlider =
      Box(s->_loadingPanel->transform(), "Fill", {0.5f, 0.5f}, {0, -80}, {600, 16}, Color(0.86f, 0.68f, 0.26f, 1));
  // The fill amount cuts the image only in the Filled type. The bar starts empty and LoadCO moves
  // it.
  s->_progressSlider->SetType(Image::Type::Filled);
  s->_progressSlider->SetFillAmount(0);
  s->_loadingPanel->SetActive(false);
  return s;
}

// True only if the parents are active too, unlike the object's own switch.
bool UIGauntletGameOverScreen::Shown() const { return gameObject()->activeInHierarchy(); }

std::string UIGauntletGameOverScreen::MainText(GameOverReason reason) {
  // A lost battle and one that was quit share the text after the switch, and so would a value
  // outside the enum.
  switch (reason) {
    case GameOverReason::Hearts:
      return "One of your Heroes has fallen to the Corruption... Let's regroup and try again!";
    case GameOverReason::QuitMap: return "Your party hunkers down and awaits your return.";
    case GameOverReason::Victory: return Localizer::Get("GameOverReason_Victory_Main");
    case GameOverReason::Battle:
    case GameOverReason::QuitBattle: break;
  }
  return Localizer::Get("GameOverReason_Battle_Main");
}

std::string UIGauntletGameOverScreen::SubText(GameOverReason reason) {
  switch (reason) {
    case GameOverReason::Hearts:
    case GameOverReason::QuitMap: return "You've discovered many Artifacts you'll see on your next run!";
    case GameOverReason::Victory: return Localizer::Get("GameOverReason_Victory_Sub");
    case GameOverReason::Battle:
    case GameOverReason::QuitBattle: break;
  }
  return Localizer::Get("GameOverReason_Battle_Sub");
}

void UIGauntletGameOverScreen::ShowGameOver(GameOverReason reason) {
  gameObject()->SetActive(true);
  _reason = reason;
  // Silence: the pause filter off and everything playing on the three buses stopped at once.
  Snapshots::Stop(PAUSED_SNAPSHOT);
  for (const char* bus : {"bus:/Music", "bus:/SFX", "bus:/"}) Audio::GetBus(bus).StopAllEvents(StopMode::Immediate);
  if (_mainText) _mainText->SetText(MainText(reason));
  if (_subText) _subText->SetText(SubText(reason));
  // Played after the buses are stopped, or the stop would cut these sounds off as well.
  Audio::PlayOneShot(DEFEAT_SOUND);
  Music::Play(reason == GameOverReason::Victory ? MusicTracks::Stinger_BattleVictory
                                                : MusicTracks::Stinger_BattleDefeat);
  // Arena wins leave the profile as it is: the difficulty beaten and the apex levels count the
  // other modes only.
  if (reason == GameOverReason::Victory && Settings::GameMode != GameModeID::Arena) RecordVictory();
  // Asked again at each showing, since the list of heroes can change from one run to the next.
  if (_unlockBtn) _unlockBtn->gameObject()->SetActive(!UIGauntletGameOverUnlock::UnlockableHeroes().empty());
  // Opens the report as its button does, so the run is loaded and the click sound is heard here
  // too.
  OnReport_Clicked();
}

void UIGauntletGameOverScreen::OnUnlock_Clicked() {
  // Refused once a load has begun: the panel is brought to the front and would otherwise cover the
  // loading panel.
  if (Loading() || !_unlockPanel) return;
  _unlockPanel->gameObject()->SetActive(true);
  // Over the report; the loading panel still comes over it when a scene loads.
  _unlockPanel->transform()->SetAsLastSibling();
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletGameOverScreen::RecordVictory() {
  Profile* profile = Profile::Current();
  // Without a profile there is nothing to raise, so the win goes unrecorded with a warning and the
  // screen carries on.
  if (!profile) {
    GameLog::Warning("Game over: no profile is loaded to record the won difficulty in");
    return;
  }
  const GameDifficulty won = Settings::Difficulty;
  // Compared by the enum's numeric order and only ever raised: a win on a lower difficulty than
  // the best keeps the best.
  if (static_cast<int>(won) > static_cast<int>(profile->HighestDifficultyBeaten))
    profile->HighestDifficultyBeaten = won;
  // The first Normal win opens apex level 1, and later ones change nothing here. An Apex win opens
  // one more level only if it was played with as many levels assigned as are open: 3 assigned of 3
  // makes 4, while 2 of 3 stays at 3.
  if (won == GameDifficulty::Normal && profile->MaxApexLevels == 0) profile->MaxApexLevels = 1;
  else if (won == GameDifficulty::Apex && profile->AssignedApexLevels() == profile->MaxApexLevels)
    ++profile->MaxApexLevels;
  profile->Save();
}

void UIGauntletGameOverScreen::OnReport_Clicked() {
  if (_reportPanel) {
    _reportPanel->SetActive(true);
    // Read again at each opening, which also returns the report to its summary. If there is no
    // last run, Load ignores the null and the report keeps what it showed.
    if (Report) Report->Load(RunHistory::Instance().LastRun());
  }
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletGameOverScreen::OnMainMenu_Clicked() {
  // Load raises its flag before it returns, so a second click stops here and the run is not saved
  // twice.
  if (Loading()) return;
  RunSave::SaveFinishedRun(_reason);
  Load(Settings::Scenes::MATCH_ENDED_SCENE);
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletGameOverScreen::OnRestartSameSeed_Clicked() {
  if (Loading()) return;
  // The seed is put back before the new scene loads, so that the random sequence starts from the
  // same point as the last run's.
  Random::InitState(Settings::LastSeed);
  Restart();
}

void UIGauntletGameOverScreen::OnRestartNewSeed_Clicked() {
  if (Loading()) return;
  // Kept in LastSeed as well as used, so that restarting with the same seed after the next run
  // repeats that run and not this one.
  Settings::LastSeed = Settings::GetSeed();
  Random::InitState(Settings::LastSeed);
  Restart();
}

void UIGauntletGameOverScreen::Restart() {
  // The same squad again from the start: no saved run to restore, the slot's save gone.
  Settings::LoadSavedGame = false;
  // The Arena has its own save and its own scene, so the mode decides both which save is deleted
  // and where the restart leads.
  const bool arena = Settings::GameMode == GameModeID::Arena;
  if (arena) ArenaSaveGame::Delete(Settings::CurrentSaveSlot);
  else SaveGame::Delete(Settings::CurrentSaveSlot);
  Load(arena ? Settings::Scenes::ARENA_SCENE : Settings::Scenes::MATCH_READY_SCENE);
  Audio::PlayOneShot(CLICK_SOUND);
}

// Reads the flag and not _loading, which is still null during the half second before the load
// starts.
bool UIGauntletGameOverScreen::Loading() const { return _loadStarted; }

void UIGauntletGameOverScreen::Load(const std::string& scene) {
  // Set here, before the coroutine runs, so that the buttons are refused from this moment. Only a
  // failed load clears it.
  _loadStarted = true;
  StartCoroutine(LoadCO(scene));
}

// The scene's name is taken by value: the coroutine goes on after Load has returned, when a
// reference could point to a string that is gone.
Routine UIGauntletGameOverScreen::LoadCO(std::string scene) {
  // The next scene comes at normal speed, whatever slow motion or pause the battle left.
  Time::SetTimeScale(1.0f);
  if (_loadingPanel) {
    _loadingPanel->SetActive(true);
    _loadingPanel->transform()->SetAsLastSibling();
  }
  // The loading panel stands for half a second before the load is started.
  co_await Seconds{0.5f};
  _loading = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
  // No operation means that the load did not start. The panel is taken away and the flag cleared,
  // so the player is back on the game-over screen with working buttons.
  if (!_loading) {
    GameLog::Error("Game over: the scene \"" + scene + "\" could not be loaded");
    if (_loadingPanel) _loadingPanel->SetActive(false);
    _loadStarted = false;
    co_return;
  }
  // Copies the load's progress into the bar once a frame until it is done. Single mode then puts
  // the new scene in place of this one.
  while (!_loading->isDone()) {
    if (_progressSlider) _progressSlider->SetFillAmount(_loading->progress());
    co_await EndOfFrame{};
  }
}
