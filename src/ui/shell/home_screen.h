#pragma once
// The home screen, the first window of the front end's screen stack: Play or Continue of the
// campaign run of save slot One, the Arena (locked below mastery level 10), abandoning a run, the
// front end's other screens, a change of profile and quit, and the summary of the patch notes.
//
// The campaign's Play (Continue while save slot One holds a run; a save counts as one when it has
// run time and is not over) opens the save slots, where a run is continued or a new one started;
// continuing seeds the engine's random generator from the save, takes the save's squad and
// difficulty, and loads the run scene behind the shell's loading panel with all input stopped.
// The screen reads the saves again each time it is shown, and when the language changes.
//
// Play opens the mode panel (the campaign, the Arena and training; Back or Escape closes it).
// Training sets the training mode and opens the team builder, whose Play loads the training
// ground.
// A profile that has never beaten a difficulty is offered the tutorial run first (the scene
// "MainGame_Tutorial"); skipping it marks the tutorial as beaten and goes on to the campaign.
// Screens of the front end that are not in the game yet (the collection with its bestiary, the
// credits) open the shell's stand-in windows. The outside links (feedback form, chat
// server, store page) open in the system's browser; each button shows only while the content
// names its address. The publisher's overlay menu is shown at the top right while the screen is
// up; the desktop's library draws no overlay, so the screen has no button of its own for it.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class EventLudavox_UI_Hidden;
class SaveEntry;
class UIConcedeRunMenu;
class UIPlayerInfo;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UIHome : public engine::Component {
 public:
  static constexpr const char* PATCH_NOTES = "Patch Notes";
  static constexpr int ARENA_MASTERY = 10;
  // The tutorial run's squad, by hero name, in slot order.
  static constexpr const char* TUTORIAL_HEROES[3] = {"Milady", "Aurora", "Leon"};

  static engine::GameObject* Build(engine::Transform* parent);

  engine::Text* _playLbl = nullptr;
  engine::Text* _playHomeLbl = nullptr;  // the home's own Play, which opens the mode panel
  engine::GameObject* _conedeBtn = nullptr;
  engine::Text* _arenaPlayLbl = nullptr;
  engine::GameObject* _arenaConedeBtn = nullptr;
  engine::Button* _arenaPlayBtn = nullptr;
  engine::GameObject* _arenaLockedGO = nullptr;
  engine::Text* _saveDetailsLbl = nullptr;
  engine::Text* _patchSummaryContent = nullptr;
  engine::GameObject* _selectModeGO = nullptr;
  engine::GameObject* _tutorialWindow = nullptr;
  engine::GameObject* _patchNotesPanel = nullptr;
  engine::Text* _patchNotesTitle = nullptr;
  engine::Text* _patchNotesContent = nullptr;
  engine::Ref<UIConcedeRunMenu> _deleteRunWindow;
  engine::Ref<UIConcedeRunMenu> _deleteArenaRunWindow;
  // The mastery badge over the title.
  engine::Ref<UIPlayerInfo> _playerInfo;

  // Whether a save holds a run that can be continued.
  static bool RunInProgress(const SaveEntry* entry);
  // The run of the save continued (here and from the save-select screen): the run's settings
  // from it, then the scene loaded behind the shell's loading panel.
  static void ContinueRun(const SaveEntry& entry, const char* scene, bool stopInput);

  void Refresh();
  void OnPlayHome_Clicked();
  void OnModeBack_Clicked();
  void OnPlay_Clicked();
  void OnArena_Clicked();
  void OnTraining_Clicked();
  void OnPlayTutorial_Clicked();
  // The tutorial run with its fixed squad, loaded behind the shell's loading panel (here and from
  // the difficulty screen); false, logged, when a hero of its squad is missing.
  static bool StartTutorial();
  void OnSkipTutorial_Clicked();
  void OnConcede_Clicked();
  void OnConcedeArena_Clicked();
  // The screens of the front end that are not in the game yet open their stand-in windows.
  void OnCollection_Clicked();
  void OnBestiary_Clicked();
  void OnAchievement_Clicked();
  void OnHistory_Clicked();
  // The squad list, alone on the stack.
  void OnTeams_Clicked();
  // The battle lessons' picker, which also leads to the tutorial codex.
  void OnTutorials_Clicked();
  void OnCredits_Clicked();
  void OnChangeProfile_Clicked();
  void OnQuit_Clicked();
  void OnPatchNotes_Clicked();
  void OnPatchNotesClose_Clicked();
  // The outside links: the feedback form, the chat server's invitation, the store page.
  void OnFeedback_Clicked();
  void OnDiscord_Clicked();
  void OnSteamWishlist_Clicked();
  // Shows or hides the publisher's overlay menu (its next press does the other); the library's
  // notice that the overlay was hidden shows the menu again.
  void OnLudavox_Clicked();
  bool LudavoxToggle() const { return _ludavoxToggle; }
  // Where the content names the links' addresses: the fields FeedbackLink, ChatLink and StoreLink
  // of a JSON text. Without the text the buttons stay hidden.
  static constexpr const char* LINKS = "Home Links";
  // The address of a field, kept only when it is a web address (IsWebAddress): it is handed to the
  // system's opener. "" when absent or refused (a refused one is logged with its field).
  static std::string LinkAddress(const char* field);
  // An http or https address with a host, without blanks or control characters.
  static bool IsWebAddress(const std::string& text);
  engine::GameObject *_feedbackBtn = nullptr, *_discordBtn = nullptr, *_storeBtn = nullptr;

  bool CampaignInProgress() const { return _campaignInProgress; }
  // Whether Escape is the home screen's own this frame: one of its panels is open or was just
  // closed by it (the shell's Escape then opens no quit window).
  bool TakesEscape() const;

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnLudavoxUI_Hidden(void* sender, EventLudavox_UI_Hidden& e);
  static void OpenLink(const std::string& address, const char* what);
  bool _ludavoxToggle = false;
  bool _campaignInProgress = false;
  uint64_t _escapeFrame = UINT64_MAX;
  int _languageListener = -1;
  EventSubscription<EventLudavox_UI_Hidden> _onLudavoxUI_Hidden;
};
