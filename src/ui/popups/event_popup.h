#pragma once
// The story encounter of a map node: the story's title, picture and text, and one button per
// choice the squad can take (with its requirement in blue and what it promises in green). A choice
// rolls its chance, shows the success or failure text, grants that outcome's rewards (story_rewards.h)
// and lists them; Continue then leaves. An event node's encounter draws its story from the
// province's story list; the stories told this run come last.
//
// A shard story is the lead-in of a shard battle: the popup also shows the super elite its battle
// fields (portrait, name, difficulty, health and resistances), and leaving it starts that battle at
// once, without the battle popup's preview. The popup queue gives it the story: the shard node's own
// or one the world events pick for the province.
//
// A choice that promises a particular card shows that card beside the popup while the pointer
// rests on its button (right click opens nothing more: the card details panel is not in the game
// yet). A shard story's super elite has a button that opens its profile.
//
// Outcomes that let the player choose use the popup's two panels: one of three cards in the
// reward screen's pick panel (without its gold alternative), or one of a list in the card picker.
// An outcome that upgrades abilities upgrades that many random ones of the squad, one every
// 1.25 s, and Continue shows when they are done.
//
// The popup grows in as it shows. A shard story whose copy lost its battle (no extra data) is told
// from the shipped story with the same text, and while shown it follows the battle popup that
// opens for its fight: the super elite's health becomes the one that popup set up. Each upgraded
// ability flies to the menu bar's backpack.
//
// Keys: 1, 2 and 3 take the first, second and third choice shown; Enter (Continue) leaves once
// the leave button shows.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/run/run_screens_popups.h"
#include "engine/ui/event_data.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/events/event_subscription.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/popup_queue.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class GauntletWave;
enum class HeroDifficulty : int;
class UIBattleWonPick;
class UICard;
class UICardPicker;
class UIGauntletEventPopup;
class UIEventRewardEntry;
class EventBattlePopupOpened;

// On each choice button: the card (or artifact) its choice promises, shown by the popup while the
// pointer rests on the button.
class UIGauntletEventButtonDetails : public engine::Component,
                                     public engine::IPointerEnterHandler,
                                     public engine::IPointerExitHandler,
                                     public engine::IPointerClickHandler {
 public:
  // Nothing without a popup; otherwise keeps what is given (a card, an artifact or both).
  void SetCard(const std::shared_ptr<ArtifactAsset>& artifact, const std::shared_ptr<CardAsset>& card,
               UIGauntletEventPopup* eventPopup);
  // On: the kept card's preview, else the kept artifact's; off: both previews hidden.
  void OnRollToggle_ShowCard(bool on);
  void OnPointerEnter(engine::PointerEventData&) override { OnRollToggle_ShowCard(true); }
  void OnPointerExit(engine::PointerEventData&) override { OnRollToggle_ShowCard(false); }
  // The right button (or a touch): the kept card, else the kept artifact, in the run's item details.
  void OnRightClick(engine::PointerEventData& e);
  void OnPointerClick(engine::PointerEventData& e) override { OnRightClick(e); }
  // The button went away with its list: its preview goes too.
  void OnDisable() override { OnRollToggle_ShowCard(false); }

  std::shared_ptr<ArtifactAsset> _artifact;
  std::shared_ptr<CardAsset> _card;

 private:
  engine::Ref<UIGauntletEventPopup> _eventPopup;
};

// The encounter is what a story's rewards write in (RunStoryEncounter).
class UIGauntletEventPopup : public BasePopup, public RunStoryEncounter {
 public:
  static constexpr const char* BLUE_TEXT = "#16B3FDFF";
  static constexpr const char* GREEN_TEXT = "#5ABE0AFF";
  static constexpr const char* LEAVE_SOUND = "event:/SFX/ui/generic/ui_menu_back";

  GauntletNodeType NodeType = GauntletNodeType::Event;
  // The scale the popup grows to as it shows (from 0.8, in half a second).
  static constexpr float SHOWN_SCALE = 1.25f;
  // Where the shipped stories lie: a shard story that lost its battle is looked for there.
  static constexpr const char* SHARD_STORY_FOLDERS[] = {"Gauntlet/Stories", "Gauntlet/Shard Stories"};

  // ---- widgets (made by Build) ----
  engine::Image* _popupBG = nullptr;
  engine::Text* _titleTopText = nullptr;
  engine::Text* _titleText = nullptr;
  engine::Text* _bodyText = nullptr;
  engine::Image* _eventImg = nullptr;
  engine::GameObject* _shardBattleGroup = nullptr;
  engine::Image* _superElitePortrait = nullptr;
  engine::Image* _superEliteEssenceIcon = nullptr;
  engine::Text* _superEliteNameText = nullptr;
  engine::Text* _superEliteHealth = nullptr;
  // Arcana, Elemental, Light, Nature, Void.
  std::array<engine::GameObject*, 5> _resistanceIcons{};
  std::array<engine::Text*, 5> _resistanceText{};
  engine::GameObject* _choicesList = nullptr;
  engine::GameObject* _rewardsList = nullptr;
  // The previews of what a hovered choice promises: an ability card and an artifact card.
  UICard* _abilityCardPreview = nullptr;
  UICard* _artifactCardPreview = nullptr;
  // The super elite's profile (shard stories only).
  engine::Button* _showCardsBtn = nullptr;
  // Opens the backpack over the story, as the menu bar's backpack button does.
  engine::Button* _backpackBtn = nullptr;

  // Makes the popup's panel under parent, hidden; the story is set before it is shown.
  static UIGauntletEventPopup* Build(engine::Transform* parent, const std::string& name);

  // The story of this popup. Set by the creator before the popup shows; the choice the player takes
  // is written into it, so it is a copy, never a shared story.
  std::shared_ptr<GauntletStory> Story;
  std::shared_ptr<GauntletStory> StoryTold() const override { return Story; }
  void Tell(std::shared_ptr<GauntletStory> story) override { Story = std::move(story); }
  void Leave() override { Close(); }

  // Sets the popup up from its story (run on every show until a choice is taken). Without a
  // story given, one is drawn from the story list of the squad's province (DrawStory).
  void InitEvent();

  // The story lists: Uzir, the Scorched Lands and Vaviru each have their own, every other
  // province the default one.
  static constexpr const char* DEFAULT_STORY_LIST = "Gauntlet/Stories/Story List";
  static std::string StoryListPath(::Province province);
  // The story an event node tells, drawn from the list by r (uniform in [0, 1]): up to 0.4 a
  // regular story of the run's story difficulty (or of none), up to 0.6 a quest story, up to 0.8 a
  // discovery and above that a trade. Stories not yet told this run come first; when the kind has
  // none at all, null (the caller draws again).
  static std::shared_ptr<GauntletStory> DrawStory(const std::vector<std::shared_ptr<GauntletStory>>& list, float r,
                                                  HeroDifficulty difficulty, const std::vector<std::string>& used);
  // Replaces the body text (the event-text formatting applied).
  void SetStoryText(const std::string& msg) override;
  void ShowContinueBtn() override;
  void HideLeaveBtn() override;
  // Adds a line for each entry of the outcome the player can see now: none for the battle kinds,
  // the pick panels or an entry held for after the battle.
  void AddRewards(const GauntletStory::Reward& reward) override;
  void AddReward(const GauntletStory::RewardEntry& entry) override;

  // The panels outcomes use to let the player choose: one of three cards, or one of a list.
  UIBattleWonPick* Pick3() const { return _pick3; }
  UICardPicker* CardPicker() const { return _cardPicker; }

  // Shows the preview loaded with the card (artifact), or hides it (off, or nothing given).
  void RollToggle_Card(bool on, const std::shared_ptr<CardAsset>& card);
  void RollToggle_Artifact(bool on, const std::shared_ptr<ArtifactAsset>& artifact);
  // What a choice's button previews: the artifact a specific-card outcome awards (as its card
  // when it has one), or the card of an enemy mutation. Both null for other outcomes.
  struct Preview {
    std::shared_ptr<ArtifactAsset> artifact;
    std::shared_ptr<CardAsset> card;
  };
  static Preview PreviewOf(const GauntletStory::Choice& choice);
  // The card of an enemy mutation's preview, by the mutation's reward kind; empty for any other.
  static std::string MutationCardID(GauntletStory::RewardType kind);

  // The shipped story told with the same text that has its battle, or null.
  static std::shared_ptr<GauntletStory> MatchingShardStory(const GauntletStory& story);
  // A shard story's popup hears the battle popup open: the super elite's health shown becomes
  // the one the battle popup set up.
  void OnBattlePopupOpened(void* sender, EventBattlePopupOpened& e);
  // The object that grows as the popup shows.
  engine::Transform* Zoom() const { return _zoom; }

  // Opens the super elite's profile: the hero the shard story's wave fields in the middle.
  void OnShowCards_Clicked();
  // The run's hero profile while it shows, or null.
  engine::GameObject* ProfileShown() const;
  void OnBackpack_Clicked();

  // Upgrades count random abilities of the squad, one every 1.25 s, then shows Continue. The
  // abilities: those in the backpack and those the heroes carry, not yet upgraded, not ultimates,
  // with an upgrade in the catalogue. With fewer than count, each of them is upgraded once.
  void UpgradeRandomAbilities(int count) override;
  // The ability upgraded in place: on the hero that carries it (taken off, the upgrade put on) or
  // in the backpack. Nothing when the card has no upgrade.
  void UpgradeCard(const std::shared_ptr<ArtifactAsset>& artifactToUpgrade);
  // The abilities UpgradeRandomAbilities chooses from, in order.
  static std::vector<std::shared_ptr<ArtifactAsset>> UpgradeCandidates();
  bool Upgrading() const { return _upgrading; }
  // Set by the popup queue for a hero-quest node: the story is the province's hero-quest story.
  bool IsHeroQuest = false;

  // Takes the choice at that place in the story (ignored once a choice is taken, or for a blocked
  // or missing choice).
  void OnChoice_Clicked(int choiceIndex);
  // The pass/fail wheel's result for the choice it was spun for (_rewardStory's choice at
  // _rewardChoice): the outcome's text, its rewards granted and listed. Without that story and
  // choice the result is logged and dropped.
  void ShowSuccess();
  void ShowFailure();
  std::shared_ptr<GauntletStory> _rewardStory;
  int _rewardChoice = -1;
  void OnBtnLeave_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

  // What a choice asks of the squad: shown or not, pressable or not, and its blue text.
  struct Requirement {
    bool shown = true;
    bool met = true;
    std::string text;
  };
  static Requirement RequirementOf(const GauntletStory::Choice& choice);
  // The label of a choice's button.
  static std::string ChoiceLabel(const GauntletStory::Choice& choice, const Requirement& requirement);

  // The choice buttons in the order shown, with the place in the story of the choice each takes.
  struct ChoiceButton {
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    int choice = -1;
    // A choice left to chance shows its odds as ten slices: this many pass, this many fail (0 and
    // 0 for a sure choice, which shows none).
    int passSlices = 0, failSlices = 0;
  };
  const std::vector<ChoiceButton>& ChoiceButtons() const { return _choiceButtons; }
  // The outcome's reward lines, in order: their labels, and the lines themselves.
  const std::vector<engine::Text*>& RewardLines() const { return _rewardLines; }
  const std::vector<engine::Ref<UIEventRewardEntry>>& RewardEntries() const { return _rewardEntries; }
  bool ChoiceTaken() const { return _choiceTaken; }
  // The outcome the taken choice showed: true for its success, false for its failure; none before.
  std::optional<bool> ShownOutcome() const { return _shownOutcome; }
  // The wheel a choice left to chance is spun on, made at its first spin; null before.
  UI_RandomWheel* PassFailWheel() const { return _wheel.get(); }

 protected:
  void OnShown() override;
  void OnDestroy() override;

 private:
  void ShowRolledOutcome(bool success);
  // A choice left to chance on the wheel (a wheel choice whose odds show both outcomes): the
  // pass/fail wheel spun for it shows the rolled outcome; false when the choice has no wheel.
  bool SpinPassFail(int choiceIndex, bool success);
  void ShowShardBattle(const HeroAsset& monster);
  void SetSuperEliteHealth(int health);
  void ClearChoices();
  // The odds of a choice left to chance, at the right end of its button.
  static void AddWheel(ChoiceButton& b, const GauntletStory::Choice& choice);
  engine::Routine UpgradeSequence(int count);
  std::vector<ChoiceButton> _choiceButtons;
  engine::Ref<UI_RandomWheel> _wheel;
  std::optional<bool> _shownOutcome;
  UIBattleWonPick* _pick3 = nullptr;
  UICardPicker* _cardPicker = nullptr;
  bool _upgrading = false;
  std::vector<engine::Text*> _rewardLines;
  std::vector<engine::Ref<UIEventRewardEntry>> _rewardEntries;
  bool _choiceTaken = false;
  bool _initialised = false;
  engine::Transform* _zoom = nullptr;
  EventSubscription<EventBattlePopupOpened> _onBattlePopupOpened;
};
