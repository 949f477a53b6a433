#include "ui/shell/home_screen.h"

#include <sstream>

#include "campaign/squad.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/profiles.h"
#include "persistence/save_game.h"
#include "sdk/ludavox_sdk.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::Place;
using screen::TextButton;

namespace {

const Color PANEL_COLOR(0.08f, 0.09f, 0.13f, 0.97f);
const Color PLAY_COLOR(0.55f, 0.38f, 0.12f, 1);
const Color DANGER_COLOR(0.5f, 0.15f, 0.13f, 1);
constexpr Vector2 MENU_BUTTON{260, 52};

template <class F>
Button* HomeButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& key,
                   Ref<UIHome> self, F onClick, float fontSize = 22, Text** label = nullptr) {
  Button* b = TextButton(parent, name, {0.5f, 0.5f}, at, size, Localizer::Get(key), fontSize, label);
  b->onClick.AddListener([self, onClick] {
    if (UIHome* home = self.get()) (home->*onClick)();
  });
  return b;
}

void Click() { Audio::PlayOneShot(UIController::CLICK_SOUND); }

// The abandon-run panel over the home screen: its question and its two buttons.
UIConcedeRunMenu* BuildConcedePanel(Transform* parent, const std::string& name) {
  GameObject* go = Box(parent, name, {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.7f))->gameObject();
  Image* panel = Box(go->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {600, 260}, PANEL_COLOR);
  Label(panel->transform(), "Question", 24, {0, 50}, {540, 100})->SetText(Localizer::Get("Home_ConcedeQuestion"));
  UIConcedeRunMenu* menu = go->AddComponent<UIConcedeRunMenu>();
  Ref<UIConcedeRunMenu> ref = menu;
  TextButton(panel->transform(), "CancelButton", {0.5f, 0.5f}, {-130, -70}, {220, 56}, Localizer::Get("Shell_Cancel"), 22)
      ->onClick.AddListener([ref] {
        if (ref) ref->OnCancel_Clicked();
      });
  Button* yes = TextButton(panel->transform(), "YesButton", {0.5f, 0.5f}, {130, -70}, {220, 56},
                           Localizer::Get("Home_ConcedeYes"), 22);
  yes->GetComponent<Image>()->SetColor(DANGER_COLOR);
  yes->onClick.AddListener([ref] {
    if (ref) ref->OnYes_Clicked();
  });
  go->SetActive(false);
  return menu;
}

}  // namespace

GameObject* UIHome::Build(Transform* parent) {
  GameObject* go = GameObject::Create("Home", parent);
  // Made inactive: its first showing reads the saves into labels that exist by then.
  go->SetActive(false);
  RectTransform* rt = RectTransform::Of(go);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  go->AddComponent<Image>()->SetColor(Color(0.04f, 0.045f, 0.07f, 1));
  UIHome* home = go->AddComponent<UIHome>();
  Ref<UIHome> self = home;

  Text* title = Label(go->transform(), "GameTitle", 64, {-250, 200}, {640, 100});
  title->font = engine::text::kSerifFont;
  title->SetText(Localizer::Get("Home_Title"));

  // The campaign: Play or Continue, the save's line and the abandon button.
  Button* play = HomeButton(go->transform(), "PlayButton", {-250, 70}, {360, 84}, "Play", self, &UIHome::OnPlay_Clicked,
                            34, &home->_playLbl);
  play->GetComponent<Image>()->SetColor(PLAY_COLOR);
  home->_saveDetailsLbl = Label(go->transform(), "SaveDetails", 20, {-250, 0}, {520, 40});
  home->_conedeBtn = HomeButton(go->transform(), "ConcedeButton", {-250, -50}, {260, 44}, "Home_Concede", self,
                                &UIHome::OnConcede_Clicked, 20)
                         ->gameObject();
  home->_conedeBtn->GetComponent<Image>()->SetColor(DANGER_COLOR);

  // The Arena, behind its lock.
  home->_arenaPlayBtn = HomeButton(go->transform(), "ArenaButton", {-250, -130}, {360, 60}, "Play", self,
                                   &UIHome::OnArena_Clicked, 24, &home->_arenaPlayLbl);
  home->_arenaLockedGO = Label(go->transform(), "ArenaLocked", 18, {-250, -178}, {520, 30})->gameObject();
  home->_arenaLockedGO->GetComponent<Text>()->SetText(Localizer::Get("Home_ArenaLockedNote"));
  home->_arenaConedeBtn = HomeButton(go->transform(), "ArenaConcedeButton", {-250, -222}, {260, 40}, "Home_Concede",
                                     self, &UIHome::OnConcedeArena_Clicked, 18)
                              ->gameObject();
  home->_arenaConedeBtn->GetComponent<Image>()->SetColor(DANGER_COLOR);

  // The other screens, a column on the right.
  struct Entry {
    const char* name;
    const char* key;
    void (UIHome::*onClick)();
  };
  const Entry entries[] = {
      {"CollectionButton", "Home_Collection", &UIHome::OnCollection_Clicked},
      {"AchievementsButton", "Home_Achievements", &UIHome::OnAchievement_Clicked},
      {"HistoryButton", "Home_History", &UIHome::OnHistory_Clicked},
      {"PatchNotesButton", "Home_PatchNotes", &UIHome::OnPatchNotes_Clicked},
      {"ProfileButton", "Home_ChangeProfile", &UIHome::OnChangeProfile_Clicked},
      {"QuitButton", "Shell_Quit", &UIHome::OnQuit_Clicked},
  };
  float y = 200;
  for (const Entry& e : entries) {
    HomeButton(go->transform(), e.name, {330, y}, MENU_BUTTON, e.key, self, e.onClick);
    y -= 66;
  }

  // The patch notes: their first lines under the menu, the whole text in a panel.
  home->_patchSummaryContent = Label(go->transform(), "PatchSummary", 16, {330, -230}, {420, 100}, TextAnchor::UpperLeft);
  Image* notes = Box(go->transform(), "PatchNotesPanel", {0.5f, 0.5f}, {0, 0}, {900, 540}, PANEL_COLOR);
  home->_patchNotesPanel = notes->gameObject();
  home->_patchNotesTitle = Label(notes->transform(), "Title", 30, {0, 230}, {840, 50});
  home->_patchNotesContent = Label(notes->transform(), "Content", 18, {0, 0}, {840, 380}, TextAnchor::UpperLeft);
  HomeButton(notes->transform(), "CloseButton", {0, -230}, {200, 52}, "MessageBox_Close", self,
             &UIHome::OnPatchNotesClose_Clicked);
  home->_patchNotesPanel->SetActive(false);

  home->_deleteRunWindow = BuildConcedePanel(go->transform(), "ConcedeRunPanel");
  home->_deleteArenaRunWindow = BuildConcedePanel(go->transform(), "ConcedeArenaRunPanel");
  home->_deleteArenaRunWindow->Arena = true;
  for (UIConcedeRunMenu* menu : {home->_deleteRunWindow.get(), home->_deleteArenaRunWindow.get()})
    menu->RefreshHome = [self] {
      if (self) self->Refresh();
    };
  return go;
}

bool UIHome::RunInProgress(const SaveEntry* entry) { return entry && entry->RunSeconds != 0 && !entry->GameOver; }

void UIHome::Start() {
  Ref<UIHome> self = this;
  _languageListener = Localizer::Instance().OnLangaugeChanged.Add([self] {
    if (self) self->Refresh();
  });
}

void UIHome::OnDestroy() {
  if (_languageListener >= 0)
    if (Localizer* loc = Localizer::Existing()) loc->OnLangaugeChanged.Remove(_languageListener);
}

void UIHome::OnEnable() { Refresh(); }

void UIHome::OnDisable() { Ludavox::LudavoxSdk::HideLudavoxMenu(); }

void UIHome::Refresh() {
  SaveGame::Clear();
  std::shared_ptr<SaveGame> save = SaveGame::Get(SaveGameSlot::One);
  const SaveEntry* campaign = save && save->Exists() ? &save->Entry() : nullptr;
  _campaignInProgress = RunInProgress(campaign);
  if (_playLbl) _playLbl->SetText(Localizer::Get(_campaignInProgress ? "Continue" : "Play"));
  if (_conedeBtn) _conedeBtn->SetActive(_campaignInProgress);
  if (_saveDetailsLbl)
    _saveDetailsLbl->SetText(_campaignInProgress
                                 ? engine::Format(Localizer::Get("Home_SaveDetails"), campaign->Turns, campaign->Gold)
                                 : Localizer::Get("Empty"));

  ArenaSaveGame::Clear();
  std::shared_ptr<ArenaSaveGame> arena = ArenaSaveGame::Get(SaveGameSlot::One);
  const bool arenaRun = RunInProgress(arena && arena->Exists() ? &arena->Entry() : nullptr);
  if (_arenaPlayLbl) _arenaPlayLbl->SetText(Localizer::Get(arenaRun ? "Continue" : "Play"));
  if (_arenaConedeBtn) _arenaConedeBtn->SetActive(arenaRun);
  const Profile* profile = Profile::Current();
  const bool unlocked = profile && profile->MasteryLevel > ARENA_MASTERY - 1;
  if (_arenaLockedGO) _arenaLockedGO->SetActive(!unlocked);
  if (_arenaPlayBtn) _arenaPlayBtn->interactable = unlocked;
  if (!unlocked && _arenaPlayLbl) _arenaPlayLbl->SetText(Localizer::Get("Locked"));

  // The first four lines of the patch notes.
  if (_patchSummaryContent) {
    std::string summary;
    if (auto text = engine::Resources::LoadText(PATCH_NOTES)) {
      std::istringstream lines(*text);
      std::string line;
      for (int i = 0; i < 4 && std::getline(lines, line); ++i) summary += line + "\n";
    }
    _patchSummaryContent->SetText(summary);
  }
  Ludavox::LudavoxSdk::ShowLudavoxMenu(2);
}

void UIHome::ContinueRun(const SaveEntry& entry, const char* scene, bool stopInput) {
  Settings::LoadSavedGame = true;
  Settings::LastSeed = entry.Seed;
  Settings::Difficulty = entry.Difficulty;
  engine::Random::InitState(entry.Seed);
  Settings::SetCurrentTeam(Squad::FromJsonOrEmpty("the saved run", entry.SquadJSON.value_or("")));
  UIController* shell = UIController::Instance();
  if (!shell) {
    GameLog::Error("Home: no screen stack to load the saved run from");
    return;
  }
  shell->Load(scene);
  if (stopInput) shell->DisableEventSystem();
}

void UIHome::OnPlay_Clicked() {
  Ludavox::LudavoxSdk::HideLudavoxMenu();
  Settings::CurrentSaveSlot = SaveGameSlot::One;
  Settings::GameMode = GameModeID::Gauntlet;
  SaveGame::Clear();
  std::shared_ptr<SaveGame> save = SaveGame::Get(Settings::CurrentSaveSlot);
  const SaveEntry* entry = save && save->Exists() ? &save->Entry() : nullptr;
  if (!RunInProgress(entry)) {
    Settings::LoadSavedGame = false;
    SaveGame::Delete(Settings::CurrentSaveSlot);
    // The difficulty screen is not in the game yet: the team builder configures the new run.
    if (UIController* shell = UIController::Instance()) shell->ShowGauntletTeamBuilder();
  } else {
    ContinueRun(*entry, Settings::Scenes::MATCH_READY_SCENE, true);
  }
  Click();
}

void UIHome::OnArena_Clicked() {
  Settings::CurrentSaveSlot = SaveGameSlot::One;
  Settings::GameMode = GameModeID::Arena;
  Settings::LoadSavedGame = false;
  ArenaSaveGame::Clear();
  std::shared_ptr<ArenaSaveGame> save = ArenaSaveGame::Get(Settings::CurrentSaveSlot);
  const SaveEntry* entry = save && save->Exists() ? &save->Entry() : nullptr;
  if (!RunInProgress(entry)) {
    Settings::Difficulty = GameDifficulty::Arena_Normal;
    ArenaSaveGame::Delete(Settings::CurrentSaveSlot);
    if (UIController* shell = UIController::Instance()) shell->ShowGauntletTeamBuilder();
  } else {
    ContinueRun(*entry, Settings::Scenes::ARENA_SCENE, false);
  }
  Click();
}

void UIHome::OnConcede_Clicked() {
  if (_deleteRunWindow) _deleteRunWindow->gameObject()->SetActive(true);
}

void UIHome::OnConcedeArena_Clicked() {
  if (_deleteArenaRunWindow) _deleteArenaRunWindow->gameObject()->SetActive(true);
}

namespace {
void OpenAlone(UIController::ScreenID id) {
  UIController* shell = UIController::Instance();
  if (!shell) return;
  shell->Clear();
  shell->ShowContent(id);
}
}  // namespace

void UIHome::OnCollection_Clicked() {
  OpenAlone(UIController::ScreenID::Collection);
  Click();
}

void UIHome::OnAchievement_Clicked() {
  OpenAlone(UIController::ScreenID::Achievements);
  Click();
}

void UIHome::OnHistory_Clicked() {
  OpenAlone(UIController::ScreenID::RunHistory);
  Click();
}

void UIHome::OnChangeProfile_Clicked() {
  if (UIController* shell = UIController::Instance()) {
    shell->Pop();
    shell->ShowProfiles();
  }
  Click();
}

void UIHome::OnQuit_Clicked() {
  if (Profile* profile = Profile::Current()) profile->Save();
  Click();
  Application::Quit();
}

void UIHome::OnPatchNotes_Clicked() {
  Audio::PlayOneShot("event:/SFX/ui/pregame/ui_openHeroPanel");
  std::string title, rest;
  if (auto text = engine::Resources::LoadText(PATCH_NOTES)) {
    const size_t nl = text->find('\n');
    title = text->substr(0, nl);
    rest = nl == std::string::npos ? std::string() : text->substr(nl + 1);
  }
  if (_patchNotesTitle) _patchNotesTitle->SetText(title);
  if (_patchNotesContent) _patchNotesContent->SetText(rest);
  if (_patchNotesPanel) {
    _patchNotesPanel->SetActive(true);
    _patchNotesPanel->transform()->SetAsLastSibling();
  }
}

void UIHome::OnPatchNotesClose_Clicked() {
  if (_patchNotesPanel) _patchNotesPanel->SetActive(false);
}
