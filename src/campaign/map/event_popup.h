#pragma once
// The story encounter of a map node: the story's title, picture and text, and one button per
// choice the squad can take (with its requirement in blue and what it promises in green). A choice
// rolls its chance, shows the success or failure text, grants that outcome's rewards (story_rewards.h)
// and lists them; Continue then leaves.
//
// A shard story is the lead-in of a shard battle: the popup also shows the super elite its battle
// fields (portrait, name, difficulty, health and resistances), and leaving it starts that battle at
// once, without the battle popup's preview. The popup queue gives it the story: the shard node's own
// or one the world events pick for the province.
//
// Keys: 1, 2 and 3 take the first, second and third choice shown; Enter (Continue) leaves once
// the leave button shows.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "campaign/map/popup_queue.h"
#include "foundation/assets/gauntlet_story.h"

class HeroAsset;
class GauntletWave;

class UIGauntletEventPopup : public BasePopup {
 public:
  static constexpr const char* BLUE_TEXT = "#16B3FDFF";
  static constexpr const char* GREEN_TEXT = "#5ABE0AFF";
  static constexpr const char* LEAVE_SOUND = "event:/SFX/ui/generic/ui_menu_back";

  GauntletNodeType NodeType = GauntletNodeType::Event;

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

  // Makes the popup's panel under parent, hidden; the story is set before it is shown.
  static UIGauntletEventPopup* Build(engine::Transform* parent, const std::string& name);

  // The story of this popup. Set by the creator before the popup shows; the choice the player takes
  // is written into it, so it is a copy, never a shared story.
  std::shared_ptr<GauntletStory> Story;

  // Sets the popup up from its story (run on every show until a choice is taken).
  void InitEvent();
  // Replaces the body text (the event-text formatting applied).
  void SetStoryText(const std::string& msg);
  void ShowContinueBtn();
  void HideLeaveBtn();
  // Adds a line for each entry of the outcome the player can see now: none for the battle kinds,
  // the pick panels or an entry held for after the battle.
  void AddRewards(const GauntletStory::Reward& reward);
  void AddReward(const GauntletStory::RewardEntry& entry);

  // Takes the choice at that place in the story (ignored once a choice is taken, or for a blocked
  // or missing choice).
  void OnChoice_Clicked(int choiceIndex);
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
  const std::vector<engine::Text*>& RewardLines() const { return _rewardLines; }
  bool ChoiceTaken() const { return _choiceTaken; }

 protected:
  void OnShown() override;

 private:
  void ShowShardBattle(const HeroAsset& monster);
  void ClearChoices();
  // The odds of a choice left to chance, at the right end of its button.
  static void AddWheel(ChoiceButton& b, const GauntletStory::Choice& choice);
  std::vector<ChoiceButton> _choiceButtons;
  std::vector<engine::Text*> _rewardLines;
  bool _choiceTaken = false;
  bool _initialised = false;
};
