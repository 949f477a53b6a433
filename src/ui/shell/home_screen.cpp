/*
 * Builds the front end's home screen in code and keeps its labels, locks and buttons in step with
 * the saves, the profile and the links text. Build makes the object inactive and fills the
 * component's fields; showing it later runs OnEnable, whose Refresh reads the stored state into
 * those fields. Click handlers write the choice of mode, slot and difficulty into Settings and
 * then ask the UIController for the next screen or scene. Update closes the home's own panels on
 * Escape, and TakesEscape reports that the key was used here.
 */
#include "ui/shell/home_screen.h"

#include <optional>
#include <sstream>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/json_reader.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"
#include "sdk/ludavox_handler.h"
#include "sdk/ludavox_sdk.h"
#include "ui/collection/collection_screen.h"
#include "ui/shell/shell_widgets.h"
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

// Ties a localized button to a UIHome method. The listener holds a Ref and resolves it at click
// time, so a click after the home is gone calls nothing. Passing label hands the button's text
// back to callers whose caption changes later, as Refresh does for Play and Continue.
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

// A dimmed panel over the whole home screen, hidden; the panel itself is returned.
Image* OverlayPanel(Transform* parent, const std::string& name, Vector2 size, GameObject** root) {
  // The oversized backdrop is the parent of the panel, and it is what root receives. Show and hide
  // root: hiding only the returned panel would leave the screen dimmed.
  GameObject* go = Box(parent, name, {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.7f))->gameObject();
  go->SetActive(false);
  *root = go;
  return Box(go->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, size, PANEL_COLOR);
}

// The abandon-run panel over the home screen: its question and its two buttons.
UIConcedeRunMenu* BuildConcedePanel(Transform* parent, const std::string& name, void (UIConcedeRunMenu::*onYes)()) {
  GameObject* go = nullptr;
  Image* panel = OverlayPanel(parent, name, {600, 260}, &go);
  Label(panel->transform(), "Question", 24, {0, 50}, {540, 100})->SetText(Localizer::Get("Home_ConcedeQuestion"));
  UIConcedeRunMenu* menu = go->AddComponent<UIConcedeRunMenu>();
  Ref<UIConcedeRunMenu> ref = menu;
  TextButton(panel->transform(), "CancelButton", {0.5f, 0.5f}, {-130, -70}, {220, 56}, Localizer::Get("Shell_Cancel"),
             22)
      ->onClick.AddListener([ref] {
        if (ref) ref->OnCancel_Clicked();
      });
  Button* yes = TextButton(panel->transform(), "YesButton", {0.5f, 0.5f}, {130, -70}, {220, 56},
                           Localizer::Get("Home_ConcedeYes"), 22);
  yes->GetComponent<Image>()->SetColor(DANGER_COLOR);
  yes->onClick.AddListener([ref, onYes] {
    if (UIConcedeRunMenu* m = ref.get()) (m->*onYes)();
  });
  return menu;
}

// The mode panel: the campaign (Play or Continue, its abandon button), the Arena behind its lock
// (with its abandon button), training, and Back.
void BuildModePanel(UIHome* home, Ref<UIHome> self) {
  Image* panel = OverlayPanel(home->transform(), "SelectModePanel", {760, 540}, &home->_selectModeGO);
  Transform* p = panel->transform();
  Label(p, "Title", 32, {0, 220}, {700, 56})->SetText(Localizer::Get("Home_SelectMode"));
  auto caption = [p](const char* name, const char* key, float y) {
    Label(p, name, 24, {-240, y}, {240, 50}, TextAnchor::MiddleLeft)->SetText(Localizer::Get(key));
  };
  caption("CampaignCaption", "Home_Campaign", 130);
  Button* play =
      HomeButton(p, "PlayButton", {30, 130}, {260, 64}, "Play", self, &UIHome::OnPlay_Clicked, 28, &home->_playLbl);
  play->GetComponent<Image>()->SetColor(PLAY_COLOR);
  // The game object is kept rather than the button, since Refresh shows it only while a run is in
  // progress.
  home->_conedeBtn =
      HomeButton(p, "ConcedeButton", {260, 130}, {170, 44}, "Home_Concede", self, &UIHome::OnConcede_Clicked, 18)
          ->gameObject();
  home->_conedeBtn->GetComponent<Image>()->SetColor(DANGER_COLOR);

  caption("ArenaCaption", "Home_Arena", 30);
  home->_arenaPlayBtn = HomeButton(p, "ArenaButton", {30, 30}, {260, 64}, "Play", self, &UIHome::OnArena_Clicked, 28,
                                   &home->_arenaPlayLbl);
  home->_arenaConedeBtn = HomeButton(p, "ArenaConcedeButton", {260, 30}, {170, 44}, "Home_Concede", self,
                                     &UIHome::OnConcedeArena_Clicked, 18)
                              ->gameObject();
  home->_arenaConedeBtn->GetComponent<Image>()->SetColor(DANGER_COLOR);
  // The note under the Arena button is shown by Refresh while the profile's mastery is too low.
  home->_arenaLockedGO = Label(p, "ArenaLocked", 16, {30, -22}, {660, 44})->gameObject();
  home->_arenaLockedGO->GetComponent<Text>()->SetText(Localizer::Get("Home_ArenaLockedNote"));

  caption("TrainingCaption", "Home_Training", -90);
  HomeButton(p, "TrainingButton", {30, -90}, {260, 64}, "Home_TrainingPlay", self, &UIHome::OnTraining_Clicked, 28);
  HomeButton(p, "BackButton", {0, -210}, {220, 56}, "Shell_Back", self, &UIHome::OnModeBack_Clicked);
}

// The tutorial offer of a new profile: play the tutorial run, or skip it for the campaign.
void BuildTutorialWindow(UIHome* home, Ref<UIHome> self) {
  Image* panel = OverlayPanel(home->transform(), "TutorialWindow", {640, 300}, &home->_tutorialWindow);
  Transform* p = panel->transform();
  Label(p, "Question", 24, {0, 60}, {580, 110})->SetText(Localizer::Get("Home_TutorialQuestion"));
  HomeButton(p, "SkipButton", {-140, -80}, {240, 60}, "Home_SkipTutorial", self, &UIHome::OnSkipTutorial_Clicked);
  Button* play = HomeButton(p, "PlayTutorialButton", {140, -80}, {240, 60}, "Home_PlayTutorial", self,
                            &UIHome::OnPlayTutorial_Clicked);
  play->GetComponent<Image>()->SetColor(PLAY_COLOR);
}

}  // namespace

// Expects a parent that outlives the screen's use and returns the inactive root; the caller shows
// it. The UIHome component is added before the widgets because the builders store their labels and
// panels in its fields.
GameObject* UIHome::Build(Transform* parent) {
  GameObject* go = GameObject::Create("Home", parent);
  // Made inactive: its first showing reads the saves into labels that exist by then.
  go->SetActive(false);
  RectTransform* rt = RectTransform::Of(go);
  // Anchors at opposite corners with a zero size delta make the screen fill its parent at any
  // size.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  go->AddComponent<Image>()->SetColor(Color(0.04f, 0.045f, 0.07f, 1));
  UIHome* home = go->AddComponent<UIHome>();
  Ref<UIHome> self = home;

  home->_playerInfo = UIPlayerInfo::Build(go->transform(), {-250, 278});
  Text* title = Label(go->transform(), "GameTitle", 64, {-250, 200}, {640, 100});
  title->SetFont(engine::text::kSerifFont);
  title->SetText(Localizer::Get("Home_Title"));

  // Play (Continue with a run in progress), which opens the mode panel, and the line of the
  // campaign's save under it.
  Button* playHome = HomeButton(go->transform(), "PlayHomeButton", {-250, 70}, {360, 84}, "Play", self,
                                &UIHome::OnPlayHome_Clicked, 34, &home->_playHomeLbl);
  playHome->GetComponent<Image>()->SetColor(PLAY_COLOR);
  home->_saveDetailsLbl = Label(go->transform(), "SaveDetails", 20, {-250, 0}, {520, 40});

  // The other screens, a column on the right.
  struct Entry {
    const char* name;
    const char* key;
    void (UIHome::*onClick)();
  };
  const Entry entries[] = {
      {"CollectionButton", "Home_Collection", &UIHome::OnCollection_Clicked},
      {"BestiaryButton", "Home_Bestiary", &UIHome::OnBestiary_Clicked},
      {"AchievementsButton", "Home_Achievements", &UIHome::OnAchievement_Clicked},
      {"HistoryButton", "Home_History", &UIHome::OnHistory_Clicked},
      {"TeamsButton", "Home_Teams", &UIHome::OnTeams_Clicked},
      {"TutorialsButton", "Home_Tutorials", &UIHome::OnTutorials_Clicked},
      {"PatchNotesButton", "Home_PatchNotes", &UIHome::OnPatchNotes_Clicked},
      {"CreditsButton", "Home_Credits", &UIHome::OnCredits_Clicked},
      {"ProfileButton", "Home_ChangeProfile", &UIHome::OnChangeProfile_Clicked},
      {"QuitButton", "Shell_Quit", &UIHome::OnQuit_Clicked},
  };
  // Rows are 56 apart for buttons 52 high, which leaves a gap of 4. The first stands at 230 and
  // the second at 174; a new entry in the table lengthens the column downwards.
  float y = 230;
  for (const Entry& e : entries) {
    HomeButton(go->transform(), e.name, {330, y}, MENU_BUTTON, e.key, self, e.onClick);
    y -= 56;
  }

  // The outside links, a row at the bottom (each shown while the content names its address).
  struct Link {
    const char* name;
    const char* key;
    void (UIHome::*onClick)();
    GameObject** button;
  };
  const Link links[] = {{"FeedbackButton", "Home_Feedback", &UIHome::OnFeedback_Clicked, &home->_feedbackBtn},
                        {"DiscordButton", "Home_Discord", &UIHome::OnDiscord_Clicked, &home->_discordBtn},
                        {"StoreButton", "Home_Wishlist", &UIHome::OnSteamWishlist_Clicked, &home->_storeBtn}};
  // Buttons 170 wide every 180 units leave a gap of 10, with centres at -430, -250 and -70.
  float x = -430;
  for (const Link& l : links) {
    *l.button = HomeButton(go->transform(), l.name, {x, -300}, {170, 44}, l.key, self, l.onClick, 18)->gameObject();
    x += 180;
  }

  // The patch notes: their first lines under Play, the whole text in a panel.
  home->_patchSummaryContent =
      Label(go->transform(), "PatchSummary", 16, {-250, -150}, {520, 100}, TextAnchor::UpperLeft);
  Image* notes = Box(go->transform(), "PatchNotesPanel", {0.5f, 0.5f}, {0, 0}, {900, 540}, PANEL_COLOR);
  home->_patchNotesPanel = notes->gameObject();
  home->_patchNotesTitle = Label(notes->transform(), "Title", 30, {0, 230}, {840, 50});
  home->_patchNotesContent = Label(notes->transform(), "Content", 18, {0, 0}, {840, 380}, TextAnchor::UpperLeft);
  HomeButton(notes->transform(), "CloseButton", {0, -230}, {200, 52}, "MessageBox_Close", self,
             &UIHome::OnPatchNotesClose_Clicked);
  // Hidden by hand, as this panel has no dimmed backdrop from OverlayPanel, which would have made
  // it inactive.
  home->_patchNotesPanel->SetActive(false);

  BuildModePanel(home, self);
  BuildTutorialWindow(home, self);
  home->_deleteRunWindow = BuildConcedePanel(go->transform(), "ConcedeRunPanel", &UIConcedeRunMenu::OnYes_Clicked);
  home->_deleteArenaRunWindow =
      BuildConcedePanel(go->transform(), "ConcedeArenaRunPanel", &UIConcedeRunMenu::OnYesArena_Clicked);
  // Both abandon-run panels can have the home reread the saves, so that Continue and the abandon
  // buttons do not outlast the run they stand for.
  for (UIConcedeRunMenu* menu : {home->_deleteRunWindow.get(), home->_deleteArenaRunWindow.get()})
    menu->RefreshHome = [self] {
      if (self) self->Refresh();
    };
  return go;
}

// Tells a run that can be continued from an empty or finished save. A null entry, zero RunSeconds
// or a set GameOver gives false; 95 seconds without game over gives true. The campaign and the
// Arena share this rule, so changing it affects labels, abandon buttons and what the Arena button
// starts.
bool UIHome::RunInProgress(const SaveEntry* entry) { return entry && entry->RunSeconds != 0 && !entry->GameOver; }

void UIHome::Start() {
  Ref<UIHome> self = this;
  _languageListener = Localizer::Instance().OnLangaugeChanged.Add([self] {
    if (self) self->Refresh();
  });
}

void UIHome::OnDestroy() {
  // A negative id stands for no subscription. Existing() may give null, and then there is no list
  // left to remove the listener from.
  if (_languageListener >= 0)
    if (Localizer* loc = Localizer::Existing()) loc->OnLangaugeChanged.Remove(_languageListener);
}

void UIHome::OnEnable() {
  // Each showing rereads the saves, so changes made on other screens appear when the player
  // returns.
  Refresh();
  _onLudavoxUI_Hidden.Keep(this, &UIHome::OnLudavoxUI_Hidden);
}

void UIHome::OnDisable() {
  Ludavox::LudavoxSdk::HideLudavoxMenu();
  _onLudavoxUI_Hidden.Drop();
}

// Brings the changeable widgets in line with the stored state. It runs on each showing, on a
// language change and when an abandon-run panel asks for it, so it must stay repeatable: it sets
// each widget outright and does not build on earlier values. Widgets are tested for null before
// use.
void UIHome::Refresh() {
  SaveGame::Clear();
  std::shared_ptr<SaveGame> save = SaveGame::Get(SaveGameSlot::One);
  // campaign points to the entry obtained from save, so save has to stay in scope as long as
  // campaign is read below. It is null when the slot holds no save.
  const SaveEntry* campaign = save && save->Exists() ? &save->Entry() : nullptr;
  _campaignInProgress = RunInProgress(campaign);
  // The home's own Play says Continue too while the campaign has a run to continue.
  for (Text* label : {_playLbl, _playHomeLbl})
    if (label) label->SetText(Localizer::Get(_campaignInProgress ? "Continue" : "Play"));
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
  // For whole levels this means reaching ARENA_MASTERY: one level below stays locked and the level
  // itself unlocks. Without a current profile the Arena is locked.
  const bool unlocked = profile && profile->MasteryLevel > ARENA_MASTERY - 1;
  if (_arenaLockedGO) _arenaLockedGO->SetActive(!unlocked);
  if (_arenaPlayBtn) _arenaPlayBtn->interactable = unlocked;
  // Must follow the Play or Continue text set above, because it overwrites that label. The abandon
  // button is governed by the run alone and may show even while the Arena is locked.
  if (!unlocked && _arenaPlayLbl) _arenaPlayLbl->SetText(Localizer::Get("Locked"));

  // The first four lines of the patch notes.
  if (_patchSummaryContent) {
    std::string summary;
    if (auto text = engine::Resources::LoadText(PATCH_NOTES)) {
      std::istringstream lines(*text);
      std::string line;
      // A shorter text gives fewer lines, and blank lines count towards the four. When the notes
      // cannot be loaded the summary becomes empty.
      for (int i = 0; i < 4 && std::getline(lines, line); ++i) summary += line + "\n";
    }
    _patchSummaryContent->SetText(summary);
  }
  const std::pair<GameObject*, const char*> links[] = {
      {_feedbackBtn, "FeedbackLink"}, {_discordBtn, "ChatLink"}, {_storeBtn, "StoreLink"}};
  // The same LinkAddress check decides here whether a button shows and in the click handlers what
  // opens. A refused address is logged again at each refresh.
  for (const auto& [button, field] : links)
    if (button) button->SetActive(!LinkAddress(field).empty());
  Ludavox::LudavoxSdk::ShowLudavoxMenu(2);
}

bool UIHome::IsWebAddress(const std::string& text) {
  size_t host = 0;
  if (text.rfind("https://", 0) == 0) host = 8;
  else if (text.rfind("http://", 0) == 0) host = 7;
  if (host == 0 || text.size() <= host) return false;
  // Refuses spaces, control characters and DEL. The unsigned type matters: where char is signed,
  // UTF-8 bytes above 0x7F would be negative and fail the first comparison.
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// Reads one field of the links text afresh on each call. A missing file, unreadable JSON or an
// unsuitable address gives an empty string, which hides the button in Refresh and makes OpenLink
// do nothing but log. A missing file is accepted silently, while the other two cases log an error.
std::string UIHome::LinkAddress(const char* field) {
  if (!engine::Resources::Exists(LINKS)) return {};
  std::optional<std::string> text = engine::Resources::LoadText(LINKS);
  if (!text) return {};
  engine::JsonProblems problems;
  engine::JsonReader reader = engine::JsonReader::Parse(*text, LINKS, problems);
  std::string address;
  reader.Read(field, address);
  // Problems are tested before the address is used, so a value from a text that was only partly
  // readable is not returned.
  if (!problems.empty()) {
    GameLog::Error(std::string("Home: the links text \"") + LINKS + "\" cannot be read: " + problems.ToString());
    return {};
  }
  if (!address.empty() && !IsWebAddress(address)) {
    GameLog::Error(std::string("Home: ") + field + " of \"" + LINKS + "\" is no web address (http:// or https://): \"" +
                   address + "\"; its button is hidden");
    return {};
  }
  return address;
}

void UIHome::OpenLink(const std::string& address, const char* what) {
  if (address.empty()) {
    GameLog::Normal(std::string("Home: no address for the ") + what);
    return;
  }
  engine::Application::OpenURL(address);
}

void UIHome::OnFeedback_Clicked() {
  OpenLink(LinkAddress("FeedbackLink"), "feedback form");
  Click();
}

void UIHome::OnDiscord_Clicked() {
  OpenLink(LinkAddress("ChatLink"), "chat server");
  Click();
}

void UIHome::OnSteamWishlist_Clicked() {
  OpenLink(LinkAddress("StoreLink"), "store page");
  Click();
}

void UIHome::OnLudavox_Clicked() {
  // The choice rests on the value before the flip: true hides the menu and leaves false, false
  // shows it and leaves true.
  const bool shown = _ludavoxToggle;
  _ludavoxToggle = !_ludavoxToggle;
  if (shown) Ludavox::LudavoxSdk::HideLudavoxMenu();
  else Ludavox::LudavoxSdk::ShowLudavoxMenu(2);
}

void UIHome::OnLudavoxUI_Hidden(void*, EventLudavox_UI_Hidden&) {
  // The menu is shown again straight away, so the toggle is set to match and the next click hides
  // it.
  _ludavoxToggle = true;
  Ludavox::LudavoxSdk::ShowLudavoxMenu(2);
}

// Hands a saved run to the scene through the shared Settings. Seed, difficulty and squad are set
// before Load is called, so they are in place whenever the scene starts reading them. A save
// without squad text passes an empty string to the squad reader.
void UIHome::ContinueRun(const SaveEntry& entry, const char* scene, bool stopInput) {
  Settings::LoadSavedGame = true;
  Settings::LastSeed = entry.Seed;
  Settings::Difficulty = entry.Difficulty;
  // Restarts the shared random generator from the run's own seed, the same one kept in LastSeed.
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

// Starts the campaign path. Slot and mode are set before the branch because both ways need them:
// StartTutorial later deletes the save in CurrentSaveSlot. With no current profile the tutorial is
// not offered and the save slots are shown.
void UIHome::OnPlay_Clicked() {
  Ludavox::LudavoxSdk::HideLudavoxMenu();
  Settings::CurrentSaveSlot = SaveGameSlot::One;
  Settings::GameMode = GameModeID::Gauntlet;
  const Profile* profile = Profile::Current();
  // A profile that never beat anything is offered the tutorial run first.
  if (profile && profile->HighestDifficultyBeaten == GameDifficulty::None && _tutorialWindow) {
    _tutorialWindow->SetActive(true);
    _tutorialWindow->transform()->SetAsLastSibling();
  } else if (UIController* shell = UIController::Instance()) {
    // A run is continued, or a new one started, from its save slot.
    shell->ShowSaveSelect();
  } else {
    GameLog::Error("Home: no screen stack to show the save slots on");
  }
  Click();
}

void UIHome::OnArena_Clicked() {
  Settings::CurrentSaveSlot = SaveGameSlot::One;
  Settings::GameMode = GameModeID::Arena;
  // Cleared first for the new-run path; ContinueRun sets it to true again when there is a run to
  // load.
  Settings::LoadSavedGame = false;
  ArenaSaveGame::Clear();
  std::shared_ptr<ArenaSaveGame> save = ArenaSaveGame::Get(Settings::CurrentSaveSlot);
  const SaveEntry* entry = save && save->Exists() ? &save->Entry() : nullptr;
  if (!RunInProgress(entry)) {
    Settings::Difficulty = GameDifficulty::Arena_Normal;
    // Reached for an empty slot and for a finished run alike, so a game-over save is removed
    // before a new team is built.
    ArenaSaveGame::Delete(Settings::CurrentSaveSlot);
    if (UIController* shell = UIController::Instance()) shell->ShowGauntletTeamBuilder();
  } else {
    // entry points to data obtained from save, which stays held until this method ends. Input is
    // left on, as the last argument is false.
    ContinueRun(*entry, Settings::Scenes::ARENA_SCENE, false);
  }
  Click();
}

void UIHome::OnPlayHome_Clicked() {
  if (!_selectModeGO) return;
  _selectModeGO->SetActive(true);
  // Puts the mode panel last among its siblings and so in front of the panels built after it.
  // Windows opened from it do the same and land above it.
  _selectModeGO->transform()->SetAsLastSibling();
}

void UIHome::OnModeBack_Clicked() {
  if (_selectModeGO) _selectModeGO->SetActive(false);
}

void UIHome::OnTraining_Clicked() {
  // The squad is chosen in the campaign's team builder; its Play then loads the training ground.
  Settings::GameMode = GameModeID::Training;
  if (UIController* shell = UIController::Instance()) shell->ShowGauntletTeamBuilder();
  Click();
}

void UIHome::OnPlayTutorial_Clicked() {
  Click();
  // The window closes only when StartTutorial succeeds. If a hero is missing it stays open, and
  // the player can still skip.
  if (StartTutorial() && _tutorialWindow) _tutorialWindow->SetActive(false);
}

// Returns false, before touching any setting or save, when one of the heroes cannot be found. That
// is why the whole squad is assembled first: the deletion of the slot's save below cannot be
// undone. It expects OnPlay_Clicked to have chosen CurrentSaveSlot.
bool UIHome::StartTutorial() {
  std::shared_ptr<Squad> squad = Squad::CreateEmpty("Tutorial");
  for (int i = 0; i < 3; ++i) {
    std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().FromName(TUTORIAL_HEROES[i]);
    if (!hero) {
      GameLog::Error(std::string("Home: the tutorial's hero ") + TUTORIAL_HEROES[i] +
                     " is not in the content; the tutorial does not start");
      return false;
    }
    // The position in TUTORIAL_HEROES is also the hero's place in the squad, so reordering that
    // list changes the line-up.
    squad->SetHero(i, hero->ID);
  }
  Settings::LoadSavedGame = false;
  SaveGame::Delete(Settings::CurrentSaveSlot);
  Settings::SetCurrentTeam(squad);
  BaneAsset::ClearBanes();
  if (UIController* shell = UIController::Instance()) shell->Load(Settings::Scenes::TUTORIAL_SCENE);
  else GameLog::Error("Home: no screen stack to load the tutorial from");
  return true;
}

void UIHome::OnSkipTutorial_Clicked() {
  if (_tutorialWindow) _tutorialWindow->SetActive(false);
  Click();
  if (Profile* profile = Profile::Current()) {
    // Moves the profile off None, the value that brings up the offer. The call to OnPlay_Clicked
    // below then goes on to the save slots instead of opening this window again, and saving keeps
    // the choice for later sessions.
    profile->HighestDifficultyBeaten = GameDifficulty::Tutorial;
    profile->Save();
  }
  OnPlay_Clicked();
}

// Tells a caller whether Escape belongs to the home in this frame. Testing open panels is not
// enough: if Update has already closed one, the panel looks closed but the key is still down, and
// the caller would act on the same press. The frame stamps cover that case.
bool UIHome::TakesEscape() const {
  const uint64_t now = Time::frameCount();
  if (_escapeFrame == now) return true;
  for (const GameObject* panel : {_selectModeGO, _tutorialWindow, _patchNotesPanel})
    if (panel && panel->activeSelf()) return true;
  // These panels close themselves, so their own ClosedFrame takes the place of _escapeFrame.
  for (const auto& menu : {_deleteRunWindow, _deleteArenaRunWindow})
    if (menu && (menu->gameObject()->activeSelf() || menu->ClosedFrame == now)) return true;
  return false;
}

void UIHome::Update() {
  // Escape closes the panel on top of the home screen; the abandon-run panels close themselves.
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  // While an abandon-run panel is open the key is left to it; otherwise the mode panel beneath
  // would close with the same press.
  for (const auto& menu : {_deleteRunWindow, _deleteArenaRunWindow})
    if (menu && menu->gameObject()->activeSelf()) return;
  // The order runs from front to back: the tutorial window opens from the mode panel, so it must
  // be tested first. Only one panel closes per press, so leaving both takes two.
  for (GameObject* panel : {_tutorialWindow, _patchNotesPanel, _selectModeGO})
    if (panel && panel->activeSelf()) {
      panel->SetActive(false);
      // Recorded so that TakesEscape still answers true for the rest of this frame.
      _escapeFrame = Time::frameCount();
      return;
    }
}

namespace {
// An abandon-run panel, in front of the mode panel it is opened from.
void OpenOnTop(UIConcedeRunMenu* menu) {
  if (!menu) return;
  menu->gameObject()->SetActive(true);
  // The mode panel made itself the last sibling when it opened, so without this the question could
  // appear behind it.
  menu->transform()->SetAsLastSibling();
}
}  // namespace

void UIHome::OnConcede_Clicked() { OpenOnTop(_deleteRunWindow.get()); }

void UIHome::OnConcedeArena_Clicked() { OpenOnTop(_deleteArenaRunWindow.get()); }

namespace {
// Clears the shell's screens before showing the requested one. Without a shell nothing opens,
// though the calling handlers still play their click.
void OpenAlone(UIController::ScreenID id) {
  UIController* shell = UIController::Instance();
  if (!shell) return;
  shell->Clear();
  shell->ShowContent(id);
}
}  // namespace

void UIHome::OnCollection_Clicked() {
  if (UIController* shell = UIController::Instance()) shell->ShowCollection();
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

void UIHome::OnTeams_Clicked() {
  if (UIController* shell = UIController::Instance()) {
    shell->Clear();
    shell->ShowTeamManager();
  }
  Click();
}

void UIHome::OnTutorials_Clicked() {
  OpenAlone(UIController::ScreenID::Tutorials);
  Click();
}

void UIHome::OnBestiary_Clicked() {
  // The bestiary is a tab of the collection.
  if (UIController* shell = UIController::Instance()) shell->ShowCollection(&UICollection::OnBestiary_Clicked);
  Click();
}

void UIHome::OnCredits_Clicked() {
  if (UIController* shell = UIController::Instance()) {
    shell->Clear();
    shell->ShowCredits();
  }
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
  // The profile is saved before quitting is requested, so its latest state is on record by then.
  if (Profile* profile = Profile::Current()) profile->Save();
  Click();
  Application::Quit();
}

void UIHome::OnPatchNotes_Clicked() {
  Audio::PlayOneShot("event:/SFX/ui/pregame/ui_openHeroPanel");
  std::string title, rest;
  if (auto text = engine::Resources::LoadText(PATCH_NOTES)) {
    // The first line becomes the title and the remainder the body: "Notes\nA\nB" gives "Notes" and
    // "A\nB". Without a line break nl is npos, so the whole text is the title and the body is
    // empty; adding 1 to npos would wrap to 0 and repeat the text, hence the separate case.
    const size_t nl = text->find('\n');
    title = text->substr(0, nl);
    rest = nl == std::string::npos ? std::string() : text->substr(nl + 1);
  }
  if (_patchNotesTitle) _patchNotesTitle->SetText(title);
  if (_patchNotesContent) _patchNotesContent->SetText(rest);
  // The panel opens even when the notes could not be loaded, then with an empty title and body.
  if (_patchNotesPanel) {
    _patchNotesPanel->SetActive(true);
    _patchNotesPanel->transform()->SetAsLastSibling();
  }
}

void UIHome::OnPatchNotesClose_Clicked() {
  if (_patchNotesPanel) _patchNotesPanel->SetActive(false);
}
