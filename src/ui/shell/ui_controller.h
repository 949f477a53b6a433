#pragma once
// The front end's shell (the title scene, once a profile is loaded): one controller that keeps a
// stack of windows under a header and above a footer, with a sidebar beside them. Every front-end
// screen is shown by pushing it and closed by popping it; the controller also owns the panels many
// screens share (the item details, the feedback form, the message box, the campaign team builder),
// hands over to the profile list, and loads the next scene behind a loading panel with a progress
// bar.
//
// The header shows the top window's title, a back button (for windows that ask for it), the
// settings button (the stack cleared first) and the quit button; the footer shows the build. The
// Escape key opens the quit window (not while a panel in front of the stack holds the screen);
// the quit window's Escape pops it again.
//
// The sidebar leads home, to the collection, to the feedback form and to the settings (stacked on
// the top window, where the header's settings clear the stack first).
//
// Map Select is the chapter map of the match-based front end, which nothing requests. A screen not
// in the game yet opens a plain window with its title and a line that says so, closed by the back
// button.
//
// The controller answers the profile screens' and the team builder's calls on the front end
// (FrontEndShell) while it lives.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/boundary/front_end_shell.h"

class UIFeedback;
class UIFooter;
class UIGauntletTeamBuilder;
class UIHeader;
class UIItemDetails;
class UIMessageBox;
class UISidebar;
class UICollection;
class UIProfiles;
// clang-format off
namespace engine {
class AsyncOperation;
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIController : public engine::Component, public ScreenSlot<UIController> {
 public:
  enum class ScreenID : int {
    Home = 0, Collection = 1, Settings = 2, RunHistory = 3, SaveSelect = 4, Difficulty = 5, Quit = 6,
    MapSelect = 7, Achievements = 8, Clear = 9, Tutorials = 10
  };
  // clang-format on
  // The kind of match the match-based front end's team picker is opened for.
  enum class MatchType : int { Training = 0, SinglePlayer = 1, Multiplayer = 2, Gauntlet = 3 };
  // One pushed window: the header title shown while it is on top, the window (owned by the stack,
  // destroyed when popped), whether the header's back button shows for it, and whether it stands
  // over header and footer (a full-screen window never shows the back button).
  struct ContentItem {
    std::string Name;
    engine::Ref<engine::GameObject> Window;
    bool ShowBackBtn = false;
    bool FullScreen = false;
  };

  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";

  // Builds the shell (its canvas with header, content holder, footer and loading panel) under
  // parent, with the profile list it hands over to (may be null).
  static UIController* Create(engine::Transform* parent, UIProfiles* profiles);

  std::vector<ContentItem> activeWindows;

  // Builds the screen's window and pushes it (see the header comment); Clear empties the stack and
  // answers an empty item. A value outside the list throws "ScreenID <n> not found!".
  ContentItem ShowContent(ScreenID id);
  // Pushes the item; an item whose window is already on top only refreshes the back button.
  ContentItem ShowContent(ContentItem item);
  // Pops and destroys the top window. A stack left with one window or none shows Home, unless
  // the one left is a Home window already: then it is shown again instead of a second one.
  void Pop();
  // Pops and destroys every window; the title empties and the back button hides. Home does not
  // come by itself.
  void Clear();

  void MessageBox(const std::string& msg, MessageBoxBtns btns, std::function<void(MessageBoxResult)> callback);
  void MessageBoxHide();
  // The shared message box, made on first use.
  UIMessageBox* MessageBoxPanel();
  // The campaign team builder, made on first use, brought up in front.
  void ShowGauntletTeamBuilder();
  // The squad list (with its squad builder), pushed alone on the stack with the back button.
  ContentItem ShowTeamManager();
  // Empties the stack and shows the collection alone, on the tab the handler chooses (its
  // Abilities tab unless told otherwise).
  using CollectionTab = void (UICollection::*)();
  void ShowCollection();
  void ShowCollection(CollectionTab tab);
  // The shared item-details panel (hero, monster, card, artifact, consumable and rune pages), made
  // on first use under the shell and kept.
  UIItemDetails* ItemDetails();
  // The feedback form, made on first use and kept, brought up in front.
  void ShowFeedback();
  UIFeedback* Feedback() const;
  // A new save-select screen in front, not on the stack (its back button closes it).
  engine::GameObject* ShowSaveSelect();
  // Empties the stack and shows the profile list (which hides the shell).
  void ShowProfiles();
  // The credits window, pushed over the stack and over header and footer.
  void ShowCredits();
  // Pushes the stand-in window of a screen that is not in the game yet, titled by its name (the
  // localized "Shell_Screen_" + name), with the header's back button.
  ContentItem ShowStandIn(const std::string& name);
  bool Visable() const;
  void SetVisable(bool on);
  // Loads the scene in place of this one behind the loading panel.
  void Load(const std::string& sceneName);
  // Stops all input to the old scene's screens while a scene loads.
  void DisableEventSystem();
  void ToggleHeaderFooter(bool on);
  bool BackButtonShown() const;
  const std::string& Title() const { return _title; }
  bool Loading() const { return _loading != nullptr; }

  // Parts of the shell (set by Create).
  engine::Ref<UIHeader> Header;
  engine::Ref<UISidebar> Sidebar;
  engine::Ref<UIFooter> Footer;
  engine::Transform* _contentHolder = nullptr;
  engine::Transform* _settingsHolder = nullptr;
  engine::GameObject* _header = nullptr;
  engine::GameObject* _footer = nullptr;
  engine::Text* _headerTitle = nullptr;
  engine::Button* _backBtn = nullptr;
  engine::GameObject* _loadingPanel = nullptr;
  engine::Image* _progressFill = nullptr;
  engine::Ref<UIProfiles> _profiles;
  // The press-and-hold ring (a TouchHoldRingVisual) that cards and tiles start; it opens their
  // details once full.
  engine::Ref<engine::GameObject> TouchRingHold;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Register();
  engine::GameObject* BuildWindow(ScreenID id);
  void SetTitle(const std::string& title);
  void SetBackButton(bool on);
  engine::Routine LoadRoutine(std::string sceneName);
  std::string _title;
  engine::Ref<UIMessageBox> _messageBox;
  engine::Ref<UIItemDetails> _itemDetails;
  engine::Ref<UIFeedback> _feedback;
  engine::Ref<engine::GameObject> _saveSelect;  // the save select shown in front, not on the stack
  std::shared_ptr<engine::AsyncOperation> _loading;
  bool _registered = false;
};

// The quit window: Cancel (and Escape) pops it; Quit saves the profile and leaves the game.
class UIQuitWindow : public engine::Component {
 public:
  static engine::GameObject* Build(engine::Transform* parent);
  void OnCancel_Clicked();
  void OnQuit_Clicked();

 protected:
  void Update() override;
};

// The panel that abandons the run of save slot One (the campaign's, or with Arena the Arena's):
// Yes deletes its save (OnYes_Clicked the campaign's, OnYesArena_Clicked the Arena's) and
// refreshes the home screen; Cancel (and Escape) closes the panel.
class UIConcedeRunMenu : public engine::Component {
 public:
  // The frame it last closed in (Escape there is its own).
  uint64_t ClosedFrame = UINT64_MAX;
  std::function<void()> RefreshHome;
  void OnCancel_Clicked();
  void OnYes_Clicked();
  void OnYesArena_Clicked();

 protected:
  void Update() override;

 private:
  void Conceded();
};
