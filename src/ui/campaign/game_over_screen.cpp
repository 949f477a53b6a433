#include "ui/campaign/game_over_screen.h"

#include <algorithm>
#include <functional>

#include "campaign/core/xp_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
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

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

const Color BACKDROP_COLOR(0.03f, 0.035f, 0.055f, 1);
const Color PANEL_COLOR(0.07f, 0.08f, 0.12f, 0.98f);
constexpr Vector2 BUTTON_SIZE{270, 56};
// The statistics lines stand in two columns of this many rows.
constexpr int LINE_ROWS = 8;

constexpr const char* PAUSED_SNAPSHOT = "snapshot:/paused";

// A button whose click calls the member on the live component.
template <class C>
Button* MemberButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& key,
                     C* owner, void (C::*onClick)()) {
  Button* b = TextButton(parent, name, {0.5f, 0.5f}, at, size, Localizer::Get(key), 20);
  Ref<C> self = owner;
  b->onClick.AddListener([self, onClick] {
    if (C* c = self.get()) (c->*onClick)();
  });
  return b;
}

// "h m s" of a span when it lasts an hour or more, else "m s": the pattern's key and its text.
std::string SpanLine(const char* longKey, const char* shortKey, int seconds, bool hours) {
  const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (hours) return Format(Localizer::Get(longKey), h, m, s);
  return Format(Localizer::Get(shortKey), seconds / 60, s);
}

// The run's statistics, in the order the report lists them.
std::vector<std::string> StatisticsLines(RunEntry& run) {
  const bool hours = run.RunTimeSeconds >= 3600;
  auto line = [](const char* key, int value) { return Format(Localizer::Get(key), value); };
  return {
      line("RunHistoryTeam_Seed", run.Seed),
      SpanLine("RunHistoryTeam_Length1", "RunHistoryTeam_Length2", run.RunTimeSeconds, hours),
      line("RunHistoryTeam_TotalXP_Run", run.TotalXP),
      line("RunHistoryTeam_Steps", run.Turns),
      line("RunHistoryTeam_Gold_Earned", run.GoldEarned),
      line("RunHistoryTeam_Gold_Spent", run.GoldSpent),
      line("RunHistoryTeam_Total_HeroDeaths", run.TotalHeroDeaths),
      line("RunHistoryTeam_Total_Events", run.TotalEvents),
      line("RunHistoryTeam_TotalBattles_Normal", run.TotalBattles_Normal),
      line("RunHistoryTeam_TotalBattles_Elite", run.TotalBattles_Elite),
      line("RunHistoryTeam_TotalBattles_Shard", run.TotalBattles_Shard),
      line("RunHistoryTeam_TotalBattles_Other", run.TotalBattles_Other),
      line("RunHistoryTeam_TotalEnemiesDefeated", run.TotalEnemiesDefeated),
      line("RunHistoryTeam_TotalDefeated_Boss", run.TotalBossesDefeated),
      line("RunHistoryTeam_DamageDealt", run.TotalDamage_Dealt),
      line("RunHistoryTeam_DamageTaken", run.TotalDamage_Taken),
  };
}

}  // namespace

// ---------------------------------------------------------------- the run report

UIRunHistoryReport* UIRunHistoryReport::Build(Transform* parent) {
  Image* panel = Box(parent, "ReportPanel", {0.5f, 0.5f}, {0, -6}, {1040, 400}, PANEL_COLOR);
  UIRunHistoryReport* report = panel->gameObject()->AddComponent<UIRunHistoryReport>();
  Transform* p = panel->transform();
  report->_resultsTitle = Label(p, "ResultsTitle", 30, {0, 166}, {980, 44});
  report->_resultsText = Label(p, "ResultsText", 18, {0, 121}, {980, 46});
  for (int i = 0; i < 2 * LINE_ROWS; ++i) {
    const float x = i < LINE_ROWS ? -250.0f : 250.0f;
    const float y = 74.0f - static_cast<float>(i % LINE_ROWS) * 27.0f;
    Text* t = Label(p, "Line" + std::to_string(i), 16, {x, y}, {470, 24}, TextAnchor::MiddleLeft);
    t->SetColor(Color(0.86f, 0.88f, 0.92f, 1));
    report->_lines.push_back(t);
  }
  report->_backBtn = TextButton(p, "ReportBackButton", {0.5f, 0.5f}, {0, -164}, {200, 50},
                                Localizer::Get("Shell_Back"), 20);
  Ref<UIRunHistoryReport> self = report;
  report->_backBtn->onClick.AddListener([self] {
    if (self) self->gameObject()->SetActive(false);
  });
  panel->gameObject()->SetActive(false);
  return report;
}

void UIRunHistoryReport::Load(RunEntry* run) {
  if (!run) {
    for (Text* t : _lines) t->SetText("");
    return;
  }
  try {
    run->Load();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Run report: the run's battles could not be read: ") + e.what());
  }
  const char* title = nullptr;
  const char* text = nullptr;
  switch (run->GameOverReason) {
    case GameOverReason::Battle:
    // Nothing names the texts of a run lost by its hearts: it is a defeat as any other.
    case GameOverReason::Hearts: title = "RunReport_Defeat"; text = "RunReport_Defeat_Text"; break;
    case GameOverReason::QuitBattle:
    case GameOverReason::QuitMap: title = "RunReport_Concede"; text = "RunReport_Concede_Text"; break;
    case GameOverReason::Victory: title = "RunReport_Victory"; text = "RunReport_Victory_Text"; break;
  }
  if (run->InProgress) {
    title = "RunReport_InProgress";
    text = "RunReport_InProgress_text";
  }
  if (title && _resultsTitle) _resultsTitle->SetText(Localizer::Get(title));
  if (text && _resultsText) _resultsText->SetText(Localizer::Get(text));
  const std::vector<std::string> lines = StatisticsLines(*run);
  for (size_t i = 0; i < _lines.size(); ++i) _lines[i]->SetText(i < lines.size() ? lines[i] : std::string());
}

std::vector<std::string> UIRunHistoryReport::Lines() const {
  std::vector<std::string> out;
  for (const Text* t : _lines)
    if (!t->text().empty()) out.push_back(t->text());
  return out;
}

// ---------------------------------------------------------------- the game-over screen

UIGauntletGameOverScreen* UIGauntletGameOverScreen::Create(Transform* parent) {
  GameObject* root = GameObject::Create("GameOverScreen", parent);
  root->SetActive(false);
  // Above the battle's and the map's screens and the in-game menu.
  screen::MakeScreenCanvas(root, 400);
  UIGauntletGameOverScreen* s = root->AddComponent<UIGauntletGameOverScreen>();
  // Known at once: the screen stays asleep until the run's end switches it on.
  _instance = s;
  Transform* r = root->transform();
  // The backdrop takes every click meant for the board or the map behind it.
  Box(r, "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, BACKDROP_COLOR);
  // Two lines at most: the longest verdict (the hearts') takes both.
  s->_mainText = Label(r, "MainText", 38, {0, 296}, {1160, 100});
  s->_mainText->font = engine::text::kSerifFont;
  s->_subText = Label(r, "SubText", 20, {0, 226}, {1160, 34});
  s->_subText->SetColor(Color(0.85f, 0.87f, 0.9f, 1));
  s->Report = UIRunHistoryReport::Build(r);
  s->_reportPanel = s->Report->gameObject();
  const float y = -300;
  s->_reportBtn = MemberButton(r, "ReportButton", {-435, y}, BUTTON_SIZE, "GameOver_Report", s,
                               &UIGauntletGameOverScreen::OnReport_Clicked);
  s->_restartSameBtn = MemberButton(r, "RestartSameSeedButton", {-145, y}, BUTTON_SIZE, "GameOver_RestartSameSeed", s,
                                    &UIGauntletGameOverScreen::OnRestartSameSeed_Clicked);
  s->_restartNewBtn = MemberButton(r, "RestartNewSeedButton", {145, y}, BUTTON_SIZE, "GameOver_RestartNewSeed", s,
                                   &UIGauntletGameOverScreen::OnRestartNewSeed_Clicked);
  s->_mainMenuBtn = MemberButton(r, "MainMenuButton", {435, y}, BUTTON_SIZE, "GameOver_MainMenu", s,
                                 &UIGauntletGameOverScreen::OnMainMenu_Clicked);

  Image* loading = Box(r, "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.02f, 0.025f, 0.04f, 1));
  s->_loadingPanel = loading->gameObject();
  Label(s->_loadingPanel->transform(), "Caption", 26, {0, -30}, {600, 50})->SetText(Localizer::Get("Shell_Loading"));
  Box(s->_loadingPanel->transform(), "Bar", {0.5f, 0.5f}, {0, -80}, {600, 16}, Color(0.2f, 0.22f, 0.28f, 1));
  s->_progressSlider =
      Box(s->_loadingPanel->transform(), "Fill", {0.5f, 0.5f}, {0, -80}, {600, 16}, Color(0.86f, 0.68f, 0.26f, 1));
  s->_progressSlider->type = Image::Type::Filled;
  s->_progressSlider->SetFillAmount(0);
  s->_loadingPanel->SetActive(false);
  return s;
}

UIGauntletGameOverScreen* UIGauntletGameOverScreen::Instance() { return _instance.get(); }

void UIGauntletGameOverScreen::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

bool UIGauntletGameOverScreen::Shown() const { return gameObject()->activeInHierarchy(); }

std::string UIGauntletGameOverScreen::MainText(GameOverReason reason) {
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
  Audio::PlayOneShot(DEFEAT_SOUND);
  Music::Play(reason == GameOverReason::Victory ? MusicTracks::Stinger_BattleVictory : MusicTracks::Stinger_BattleDefeat);
  if (reason == GameOverReason::Victory && Settings::GameMode != GameModeID::Arena) RecordVictory();
  OnReport_Clicked();
}

void UIGauntletGameOverScreen::RecordVictory() {
  Profile* profile = Profile::Current();
  if (!profile) {
    GameLog::Warning("Game over: no profile is loaded to record the won difficulty in");
    return;
  }
  const GameDifficulty won = Settings::Difficulty;
  if (static_cast<int>(won) > static_cast<int>(profile->HighestDifficultyBeaten)) profile->HighestDifficultyBeaten = won;
  if (won == GameDifficulty::Normal && profile->MaxApexLevels == 0) profile->MaxApexLevels = 1;
  else if (won == GameDifficulty::Apex && profile->AssignedApexLevels() == profile->MaxApexLevels)
    ++profile->MaxApexLevels;
  profile->Save();
}

void UIGauntletGameOverScreen::OnReport_Clicked() {
  if (_reportPanel) {
    _reportPanel->SetActive(true);
    if (Report) Report->Load(RunHistory::Instance().LastRun());
  }
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletGameOverScreen::OnMainMenu_Clicked() {
  if (Loading()) return;
  SaveFinishedRun(_reason);
  Load(Settings::Scenes::MATCH_ENDED_SCENE);
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletGameOverScreen::SaveFinishedRun(GameOverReason reason) {
  const bool over = reason != GameOverReason::QuitMap;
  if (Settings::GameMode == GameModeID::Arena) ArenaSaveGame::Save(over);
  else SaveGame::Save(over);
}

void UIGauntletGameOverScreen::OnRestartSameSeed_Clicked() {
  if (Loading()) return;
  Random::InitState(Settings::LastSeed);
  Restart();
}

void UIGauntletGameOverScreen::OnRestartNewSeed_Clicked() {
  if (Loading()) return;
  Settings::LastSeed = Settings::GetSeed();
  Random::InitState(Settings::LastSeed);
  Restart();
}

void UIGauntletGameOverScreen::Restart() {
  // The same squad again from the start: no saved run to restore, the slot's save gone.
  Settings::LoadSavedGame = false;
  const bool arena = Settings::GameMode == GameModeID::Arena;
  if (arena) ArenaSaveGame::Delete(Settings::CurrentSaveSlot);
  else SaveGame::Delete(Settings::CurrentSaveSlot);
  Load(arena ? Settings::Scenes::ARENA_SCENE : Settings::Scenes::MATCH_READY_SCENE);
  Audio::PlayOneShot(CLICK_SOUND);
}

bool UIGauntletGameOverScreen::Loading() const { return _loadStarted; }

void UIGauntletGameOverScreen::Load(const std::string& scene) {
  _loadStarted = true;
  StartCoroutine(LoadCO(scene));
}

Routine UIGauntletGameOverScreen::LoadCO(std::string scene) {
  // The next scene comes at normal speed, whatever slow motion or pause the battle left.
  Time::SetTimeScale(1.0f);
  if (_loadingPanel) {
    _loadingPanel->SetActive(true);
    _loadingPanel->transform()->SetAsLastSibling();
  }
  co_await Seconds{0.5f};
  _loading = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
  if (!_loading) {
    GameLog::Error("Game over: the scene \"" + scene + "\" could not be loaded");
    if (_loadingPanel) _loadingPanel->SetActive(false);
    _loadStarted = false;
    co_return;
  }
  while (!_loading->isDone()) {
    if (_progressSlider) _progressSlider->SetFillAmount(_loading->progress());
    co_await EndOfFrame{};
  }
}
