/*
 * Runs the front end as a stack of windows inside one canvas. A request by screen id looks up its
 * row in a table, builds the window and pushes it; popping destroys the top window and restores
 * the title and back button of the one below, or falls back to Home. Shared panels are built on
 * first use and live outside the stack, so the Escape handling checks them one by one before it
 * opens the quit window. The controller also installs itself behind the FrontEndShell functions
 * and removes them when it is destroyed.
 */
#include "ui/shell/ui_controller.h"

#include "foundation/presentation/screen_ratio_adjusters.h"

#include "board/battle_hud_indicators.h"

#include <filesystem>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/console/console.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/version.h"
#include "persistence/arena_save_game.h"
#include "persistence/profiles.h"
#include "persistence/save_game.h"
#include "ui/achievements/achievement_screens.h"
#include "ui/collection/collection_screen.h"
#include "ui/details/item_details_panel.h"
#include "ui/front/difficulty_selection.h"
#include "ui/front/match_screens.h"
#include "ui/front/profile_screens.h"
#include "ui/front/save_slots.h"
#include "ui/front/team_builder.h"
#include "ui/front/team_builder_screen.h"
#include "ui/front/team_manager.h"
#include "ui/history/run_history_screen.h"
#include "ui/shell/credits_screen.h"
#include "ui/shell/feedback_form.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/message_box.h"
#include "ui/shell/settings_screen.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/small_panels.h"
#include "ui/shell/stand_in_window.h"
#include "ui/tutorial/tutorial_screens.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::MakeScreenCanvas;
using screen::Place;
using screen::TextButton;

namespace {

constexpr float HEADER_H = UIHeader::HEIGHT, FOOTER_H = UIFooter::HEIGHT, SIDEBAR_W = UISidebar::WIDTH;

// The name does three jobs: it is the stack entry's title, the end of the localization key
// "Shell_Screen_" + name, and the text that Pop and Update compare with "Home" and "Quit".
// Renaming a row means changing those places too.
struct ScreenRow {
  UIController::ScreenID id;
  const char* name;
  bool backButton, fullScreen, hideHeaderFooter;
};
// Title, back button, full screen, and whether the header and footer hide after the push.
constexpr ScreenRow kScreens[] = {
    {UIController::ScreenID::Home, "Home", false, false, false},
    {UIController::ScreenID::Collection, "Collection", true, false, true},
    {UIController::ScreenID::Settings, "Settings", false, false, false},
    {UIController::ScreenID::RunHistory, "Run History", false, true, false},
    {UIController::ScreenID::SaveSelect, "Save Select", true, false, false},
    {UIController::ScreenID::Difficulty, "Difficulty", false, true, true},
    {UIController::ScreenID::Quit, "Quit", false, false, false},
    {UIController::ScreenID::MapSelect, "Map Select", false, true, false},
    {UIController::ScreenID::Achievements, "Achievements", true, false, true},
    {UIController::ScreenID::Tutorials, "Tutorials", true, false, false},
};

// Answers null for an id without a row. Clear has none, which is why ShowContent handles it before
// the lookup.
const ScreenRow* RowOf(UIController::ScreenID id) {
  for (const ScreenRow& r : kScreens)
    if (r.id == id) return &r;
  return nullptr;
}

// A full-screen stand-in's own back button.
void PopTheShell() {
  // The controller is looked up at the click, so the button keeps no pointer to it and does
  // nothing when there is none.
  if (UIController* c = UIController::Instance()) c->Pop();
}

}  // namespace

// Builds the parts in drawing order, since later siblings cover earlier ones: content, settings
// holder, header, sidebar, footer and then the loading panel.
UIController* UIController::Create(Transform* parent, UIProfiles* profiles) {
  GameObject* root = GameObject::Create("UIController", parent);
  MakeScreenCanvas(root, 100);
  UIController* c = root->AddComponent<UIController>();
  c->_profiles = profiles;

  GameObject* content = GameObject::Create("Content", root->transform());
  RectTransform* crt = RectTransform::Of(content);
  crt->SetAnchorMin({0, 0});
  crt->SetAnchorMax({1, 1});
  // Between header and footer, right of the sidebar.
  crt->SetSizeDelta({-SIDEBAR_W, -(HEADER_H + FOOTER_H)});
  // Half the difference of the margins shifts the centred rectangle into the free area. With a
  // header of 80, a footer of 40 and a sidebar of 200, the size shrinks by (200, 120) and the
  // centre moves by (100, -20), leaving exactly 80 above, 40 below and 200 on the left.
  crt->SetAnchoredPosition({SIDEBAR_W / 2, (FOOTER_H - HEADER_H) / 2});
  c->_contentHolder = content->transform();
  GameObject* settings = GameObject::Create("SettingsHolder", root->transform());
  RectTransform* srt = RectTransform::Of(settings);
  srt->SetAnchorMin({0, 0});
  srt->SetAnchorMax({1, 1});
  // The settings holder copies the content area's rectangle, so a window moved between the two
  // keeps its place on screen.
  srt->SetSizeDelta(crt->sizeDelta());
  srt->SetAnchoredPosition(crt->anchoredPosition());
  c->_settingsHolder = settings->transform();

  c->Header = UIHeader::Build(root->transform(), c);
  c->_header = c->Header->gameObject();
  c->_headerTitle = c->Header->_titleLbl;
  c->_backBtn = c->Header->_backBtn;
  c->Sidebar = UISidebar::Build(root->transform(), c);
  c->Footer = UIFooter::Build(root->transform());
  c->_footer = c->Footer->gameObject();
  // The press-and-hold ring the screens' cards and tiles start, over every window.
  c->TouchRingHold = TouchHoldRingVisual::Create(parent)->gameObject();
  screen_ratio::ScaleOnAPhone(c->TouchRingHold.get(), screen_ratio::PHONE_RING_SCALE);

  GameObject* loading =
      Box(root->transform(), "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.9f))->gameObject();
  Label(loading->transform(), "Label", 28, {0, 40}, {600, 60})->SetText(Localizer::Get("Shell_Loading"));
  Box(loading->transform(), "Bar", {0.5f, 0.5f}, {0, -20}, {600, 18}, Color(0.2f, 0.22f, 0.28f, 1));
  c->_progressFill =
      Box(loading->transform(), "Fill", {0.5f, 0.5f}, {0, -20}, {600, 18}, Color(0.86f, 0.68f, 0.26f, 1));
  // A filled image shows the share given by its fill amount, from 0 to 1, which LoadRoutine sets
  // from the load's progress.
  c->_progressFill->SetType(Image::Type::Filled);
  c->_progressFill->SetFillAmount(0);
  loading->SetActive(false);  // the tip below is picked when the panel shows, not now
  // A game tip under the bar, a new one each time the panel shows or the tip is clicked; its box
  // grows down with the tip's lines.
  Text* tip = Label(loading->transform(), "Tip", 20, {0, -50}, {760, 30}, TextAnchor::UpperCenter);
  RectTransform::Of(tip->gameObject())->SetPivot({0.5f, 1});
  tip->raycastTarget = true;
  tip->SetSupportRichText(false);
  tip->gameObject()->AddComponent<UIAutoExpandText>();
  tip->gameObject()->AddComponent<UILoadingTips>()->_lbl = tip;
  c->_loadingPanel = loading;
  c->SetBackButton(false);
  // Registered at once: the shell may be hidden before its first frame, and the profile list
  // reaches it through the front end's answers from then on.
  c->Register();
  return c;
}

void UIController::Awake() { Register(); }

void UIController::Register() {
  // Both Create and Awake come here, so the second call has to do nothing.
  if (_registered) return;
  if (UIController* other = Instance();
      other && other != this && !other->destroying() && other->gameObject()->scene() == gameObject()->scene()) {
    // One controller per scene: a second one leaves the first in place (the controller of a
    // scene that is going gives way to the new scene's).
    Destroy(gameObject());
    // Leaving before _registered is set makes Start and OnDestroy of the surplus controller return
    // early, so its end does not clear the functions the first one installed.
    return;
  }
  ScreenSlot<UIController>::Register(this, this);
  _registered = true;
  // The functions below are static and can be called after this object is gone; the Ref then tests
  // false and the call does nothing.
  Ref<UIController> self = this;
  FrontEndShell::SetVisible = [self](bool visible) {
    if (self) self->SetVisable(visible);
  };
  FrontEndShell::ShowHome = [self] {
    if (self) self->ShowContent(ScreenID::Home);
  };
  FrontEndShell::ShowClear = [self] {
    if (self) self->ShowContent(ScreenID::Clear);
  };
  FrontEndShell::Clear = [self] {
    if (self) self->Clear();
  };
  FrontEndShell::MessageBox = [self](const std::string& text, MessageBoxBtns btns,
                                     std::function<void(MessageBoxResult)> result) {
    if (self) self->MessageBox(text, btns, std::move(result));
  };
}

void UIController::Start() {
  if (!_registered) return;
  Ref<UIController> self = this;
  // The command is registered with this controller as its owner, and OnDestroy removes it by that
  // owner.
  Console::Add(
      "runhistory",
      [self](const std::vector<std::string>&, const Console::OutputDelegate&) {
        if (self) self->ShowContent(ScreenID::RunHistory);
      },
      this, "Show the run history window", "No help");
}

void UIController::OnDestroy() {
  if (!_registered) return;
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
  // A new scene's controller may have registered before this one is destroyed. The functions then
  // belong to the new one, and clearing them here would cut it off.
  if (Instance() == this) {
    Unregister(this);
    FrontEndShell::SetVisible = nullptr;
    FrontEndShell::ShowHome = nullptr;
    FrontEndShell::ShowClear = nullptr;
    FrontEndShell::Clear = nullptr;
    FrontEndShell::MessageBox = nullptr;
  }
}

void UIController::Update() {
  // Escape opens the quit window, unless a box, the feedback form or a loading panel holds the screen.
  if (!Input::GetKeyDown(KeyCode::Escape) || _loading) return;
  if (_messageBox && _messageBox->Shown()) return;
  if (_feedback && _feedback->gameObject()->activeSelf()) return;  // the quit window would open behind it
  // The builder is kept after its first use, so its existence says nothing; what counts is whether
  // it is visible.
  if (UIGauntletTeamBuilder* builder = UIGauntletTeamBuilder::Instance();
      builder && builder->gameObject()->activeInHierarchy())
    return;
  if (_saveSelect && _saveSelect->activeInHierarchy()) return;  // the quit window would open behind it
  // The squad builder belongs to the team manager window, so it is reached through the top of the
  // stack. An empty stack or a destroyed top window gives null and the check passes on.
  if (UITeamManager* teams = activeWindows.empty() || !activeWindows.back().Window
                                 ? nullptr
                                 : activeWindows.back().Window->GetComponent<UITeamManager>();
      teams && teams->_builder && teams->_builder->gameObject()->activeSelf())
    return;  // the squad builder stands over the stack, as the save select does
  // Without this, the press meant to close the quit window could push a second one on top of it.
  if (!activeWindows.empty() && activeWindows.back().Name == "Quit") return;  // its own Escape pops it
  // Home may have a use of its own for Escape, so it is asked before the key is taken for
  // quitting.
  if (UIHome* home = activeWindows.empty() || !activeWindows.back().Window
                         ? nullptr
                         : activeWindows.back().Window->GetComponent<UIHome>();
      home && home->TakesEscape())
    return;
  // A window that fails to build is logged here, so the exception does not leave the frame update.
  try {
    ShowContent(ScreenID::Quit);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Shell: the quit window could not open: ") + e.what());
  }
}

GameObject* UIController::BuildWindow(ScreenID id) {
  const ScreenRow* row = RowOf(id);
  // Full-screen windows hang from the shell's root, where they can cover header and footer; the
  // others stay within the content area.
  Transform* holder = row && row->fullScreen ? transform() : _contentHolder;
  switch (id) {
    case ScreenID::Home: return UIHome::Build(holder);
    case ScreenID::Settings: return UISettings::Build(holder);
    case ScreenID::Quit: return UIQuitWindow::Build(holder);
    case ScreenID::Achievements: return UIAchievements::Build(holder);
    case ScreenID::Collection: return UICollection::Build(holder);
    case ScreenID::SaveSelect: return UISaveSlots::Build(holder)->gameObject();
    case ScreenID::Difficulty: return UIDifficultySelection::Build(holder)->gameObject();
    case ScreenID::RunHistory: return UIRunHistory::Build(holder);
    case ScreenID::Tutorials: return UITutorials::Build(holder);
    case ScreenID::MapSelect: return UIMapChapterSelect::Build(holder)->gameObject();
    default: return StandInWindow(holder, row ? row->name : "", row && row->fullScreen ? PopTheShell : nullptr);
  }
}

UIController::ContentItem UIController::ShowContent(ScreenID id) {
  if (id == ScreenID::Clear) {
    Clear();
    return {};
  }
  const ScreenRow* row = RowOf(id);
  // The id is checked before anything changes, so a bad value throws with the stack and the
  // shell's visibility untouched.
  if (!row) throw std::invalid_argument("ScreenID " + std::to_string(static_cast<int>(id)) + " not found!");
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // The previous screen may have hidden the header and footer. They come back first, and the row's
  // own wish to hide them is applied after the push.
  ToggleHeaderFooter(true);
  ContentItem item{row->name, BuildWindow(id), row->backButton, row->fullScreen};
  ContentItem pushed = ShowContent(item);
  if (row->hideHeaderFooter) ToggleHeaderFooter(false);
  // This must follow the push, which puts each window that is not full screen under the content
  // holder and would undo an earlier move.
  if (id == ScreenID::Settings && item.Window) item.Window->transform()->SetParent(_settingsHolder, false);
  return pushed;
}

UIController::ContentItem UIController::ShowContent(ContentItem item) {
  // Pushing the same window twice would leave two entries for one object, and popping the first
  // would destroy the window the second still names.
  if (!activeWindows.empty() && activeWindows.back().Window == item.Window) {
    SetBackButton(activeWindows.back().ShowBackBtn && !activeWindows.back().FullScreen);
    return item;
  }
  SetTitle(item.Name);
  if (GameObject* w = item.Window.get()) {
    // The false keeps the window's local layout, so its anchors fit it to the new parent.
    w->transform()->SetParent(item.FullScreen ? transform() : _contentHolder, false);
    w->SetActive(true);
    // Windows below are not deactivated, only covered, so the new one has to be the last sibling
    // to be drawn over them.
    w->transform()->SetAsLastSibling();
  }
  SetBackButton(item.ShowBackBtn && !item.FullScreen);
  activeWindows.push_back(item);
  return item;
}

// From Home, Settings a pop leaves Home, which is refreshed. From Home, Collection, Quit it leaves
// two entries, and Collection gets its title and back button again. From a lone Collection it
// leaves none, and a new Home is pushed.
void UIController::Pop() {
  if (!activeWindows.empty()) {
    // The window may already have been destroyed elsewhere; its entry is still removed.
    if (GameObject* w = activeWindows.back().Window.get()) Destroy(w);
    activeWindows.pop_back();
  }
  if (activeWindows.size() >= 2) {
    SetTitle(activeWindows.back().Name);
    SetBackButton(activeWindows.back().ShowBackBtn && !activeWindows.back().FullScreen);
    return;
  }
  // One window left or none: Home. A Home window already left is shown again rather than
  // covered by a second one, so dialogs opened and closed over Home do not pile Home windows up.
  if (activeWindows.size() == 1 && activeWindows.back().Name == "Home" && activeWindows.back().Window) {
    SetTitle(activeWindows.back().Name);
    ToggleHeaderFooter(true);
    // The kept Home was built earlier, so it is brought up to date with what changed while it was
    // covered.
    if (UIHome* home = activeWindows.back().Window->GetComponent<UIHome>()) home->Refresh();
  } else {
    ShowContent(ScreenID::Home);
  }
  SetBackButton(false);
}

// Touches neither the visibility of header and footer nor the shared panels; a caller that needs
// those changed does it itself.
void UIController::Clear() {
  for (ContentItem& item : activeWindows)
    if (GameObject* w = item.Window.get()) Destroy(w);
  activeWindows.clear();
  SetTitle("");
  SetBackButton(false);
}

UIMessageBox* UIController::MessageBoxPanel() {
  // The Ref also reads as empty once the box has been destroyed, so a new one is then made.
  if (!_messageBox) {
    // Beside the shell, not in it: it stays when the shell hides.
    Transform* parent = transform()->parent();
    _messageBox = UIMessageBox::Create(parent ? parent : transform());
  }
  return _messageBox.get();
}

void UIController::MessageBox(const std::string& msg, MessageBoxBtns btns,
                              std::function<void(MessageBoxResult)> callback) {
  UIMessageBox* box = MessageBoxPanel();
  // The box is kept between uses, and siblings added since its last showing would otherwise cover
  // it.
  box->transform()->SetAsLastSibling();
  box->Show(msg, btns, std::move(callback));
}

void UIController::MessageBoxHide() {
  // Hiding does not go through MessageBoxPanel, which would build a box just to hide it.
  if (_messageBox) _messageBox->Hide();
}

void UIController::ShowCollection() { ShowCollection(&UICollection::OnAbilities_Clicked); }

// Clearing first makes the collection the only entry, so its back button leads to Home through
// Pop. The tab is a pointer to a member function, called on the new window; a null one is skipped.
void UIController::ShowCollection(CollectionTab tab) {
  Clear();
  const ContentItem item = ShowContent(ScreenID::Collection);
  // A new collection window has no tab chosen, which would show a blank page.
  if (GameObject* window = item.Window.get())
    if (UICollection* collection = window->GetComponent<UICollection>(); collection && tab) (collection->*tab)();
}

void UIController::ShowGauntletTeamBuilder() {
  UIGauntletTeamBuilder* builder = UIGauntletTeamBuilder::Instance();
  // An existing builder is used wherever it was made; only when there is none is one built under
  // the shell.
  if (!builder) builder = UIGauntletTeamBuilder::Build(transform());
  builder->transform()->SetAsLastSibling();
  builder->Show();
}

UIController::ContentItem UIController::ShowTeamManager() {
  // This window has no row in the table, so the steps ShowContent takes for an id, waking the
  // shell and showing header and footer, are repeated here.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  ToggleHeaderFooter(true);
  return ShowContent(ContentItem{UITeamManager::TITLE, UITeamManager::Build(_contentHolder), true, false});
}

void UIController::ShowProfiles() {
  // The stack is emptied even when there is no profile list to show; that case is only logged.
  Clear();
  if (_profiles) _profiles->Show();
  else GameLog::Error("Shell: the title scene has no profile list");
}

void UIController::ShowCredits() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // The credits stand over the whole screen, header and footer hidden; they show Home when done.
  ShowContent(ContentItem{"Credits", UICredits::Build(transform())->gameObject(), false, true});
  // Header and footer stay hidden until a later call turns them on, as showing Home by its id
  // does.
  ToggleHeaderFooter(false);
}

UIController::ContentItem UIController::ShowStandIn(const std::string& name) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  ToggleHeaderFooter(true);
  // The name is used twice: as the stack entry's title and as the page's title, so both resolve to
  // the same localized text.
  return ShowContent(ContentItem{name, StandInWindow(_contentHolder, name), true, false});
}

bool UIController::Visable() const { return gameObject()->activeSelf(); }
// Switches the shell's root only. The message box and the hold ring hang beside it when the shell
// has a parent, so they are not switched with it.
void UIController::SetVisable(bool on) { gameObject()->SetActive(on); }

void UIController::ToggleHeaderFooter(bool on) {
  if (_header) _header->SetActive(on);
  if (_footer) _footer->SetActive(on);
}

void UIController::SetTitle(const std::string& title) {
  _title = title;
  // An empty title is not looked up, since the bare prefix names no screen. "Run History" asks for
  // the key "Shell_Screen_Run History", while Title() keeps answering the plain name.
  if (_headerTitle) _headerTitle->SetText(title.empty() ? std::string() : Localizer::Get("Shell_Screen_" + title));
}

void UIController::SetBackButton(bool on) {
  if (_backBtn) _backBtn->gameObject()->SetActive(on);
}

bool UIController::BackButtonShown() const { return _backBtn && _backBtn->gameObject()->activeSelf(); }

UIItemDetails* UIController::ItemDetails() {
  if (!_itemDetails) _itemDetails = UIItemDetails::Create(transform());
  return _itemDetails.get();
}

void UIController::ShowFeedback() {
  // The form is given its folder once, when it is built, as a path under the application's
  // persistent data directory.
  if (!_feedback)
    _feedback = UIFeedback::Build(
        transform(), (std::filesystem::path(Application::persistentDataPath()) / UIFeedback::FOLDER).string());
  _feedback->Show();
}

UIFeedback* UIController::Feedback() const { return _feedback.get(); }

GameObject* UIController::ShowSaveSelect() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // Not on the stack: the window closes itself.
  GameObject* window = UISaveSlots::Build(transform())->gameObject();
  window->transform()->SetAsLastSibling();
  // Remembered only so that Update can leave Escape alone while this window is visible; a later
  // call replaces the reference.
  _saveSelect = window;
  return window;
}

void UIController::Load(const std::string& sceneName) { StartCoroutine(LoadRoutine(sceneName)); }

// The name is taken by value because the coroutine runs on after Load returns, when a reference to
// the caller's string could be dangling.
Routine UIController::LoadRoutine(std::string sceneName) {
  if (_loadingPanel) {
    _loadingPanel->SetActive(true);
    _loadingPanel->transform()->SetAsLastSibling();
  }
  // The panel is already up during this half second, but Loading() answers false until the load
  // itself has been started.
  co_await Seconds{0.5f};
  _loading = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Single);
  if (!_loading) {
    GameLog::Error("Shell: the scene \"" + sceneName + "\" could not be loaded");
    // The panel would otherwise keep covering the shell, since no scene is coming to replace it.
    if (_loadingPanel) _loadingPanel->SetActive(false);
    co_return;
  }
  while (!_loading->isDone()) {
    if (_progressFill) _progressFill->SetFillAmount(_loading->progress());
    // Yielding once a frame lets the bar be drawn between readings; a progress of 0.5 fills half
    // of it.
    co_await EndOfFrame{};
  }
}

void UIController::DisableEventSystem() {
  // Nothing in this class switches the event system on again, so this belongs right before the
  // scene is left.
  if (EventSystem* events = EventSystem::current()) events->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the quit window

GameObject* UIQuitWindow::Build(Transform* parent) {
  GameObject* go = PageWindow(parent, "QuitWindow");
  // Replaces the page's opaque colour with black at 70 percent, so the window below shows through
  // dimmed.
  go->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0.7f));
  Image* panel = Box(go->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {560, 260}, Color(0.08f, 0.09f, 0.13f, 1));
  Label(panel->transform(), "Message", 26, {0, 50}, {500, 80})->SetText(Localizer::Get("Shell_QuitQuestion"));
  UIQuitWindow* window = go->AddComponent<UIQuitWindow>();
  // The button handlers hold a Ref, so a click arriving after the window is destroyed does
  // nothing.
  Ref<UIQuitWindow> self = window;
  TextButton(panel->transform(), "CancelButton", {0.5f, 0.5f}, {-120, -60}, {200, 56}, Localizer::Get("Shell_Cancel"),
             22)
      ->onClick.AddListener([self] {
        if (self) self->OnCancel_Clicked();
      });
  TextButton(panel->transform(), "QuitButton", {0.5f, 0.5f}, {120, -60}, {200, 56}, Localizer::Get("Shell_Quit"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnQuit_Clicked();
      });
  return go;
}

void UIQuitWindow::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) OnCancel_Clicked();
}

void UIQuitWindow::OnCancel_Clicked() {
  // Pop removes whatever is on top, so this counts on the quit window being the top entry. Without
  // a controller there is no stack, and the window just hides.
  if (UIController* c = UIController::Instance()) c->Pop();
  else gameObject()->SetActive(false);
}

void UIQuitWindow::OnQuit_Clicked() {
  // The profile is saved before quitting is requested; with no current profile there is nothing to
  // save.
  if (Profile* profile = Profile::Current()) profile->Save();
  Audio::PlayOneShot(UIController::CLICK_SOUND);
  Application::Quit();
}

// ---------------------------------------------------------------- abandoning a run

void UIConcedeRunMenu::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) OnCancel_Clicked();
}

void UIConcedeRunMenu::OnCancel_Clicked() {
  // The frame is noted before the panel hides, so code that sees the same Escape press later in
  // that frame can tell it was already used here.
  ClosedFrame = Time::frameCount();
  gameObject()->SetActive(false);
}

void UIConcedeRunMenu::OnYes_Clicked() {
  // The save is deleted before Conceded runs, so the home screen refreshes with the run already
  // gone.
  SaveGame::Delete(SaveGameSlot::One);
  Conceded();
}

void UIConcedeRunMenu::OnYesArena_Clicked() {
  // Differs from OnYes_Clicked only in which save is deleted; both use slot One of their own
  // store.
  ArenaSaveGame::Delete(SaveGameSlot::One);
  Conceded();
}

void UIConcedeRunMenu::Conceded() {
  // The callback is optional; without one the panel just closes and plays the click.
  if (RefreshHome) RefreshHome();
  gameObject()->SetActive(false);
  Audio::PlayOneShot(UIController::CLICK_SOUND);
}
