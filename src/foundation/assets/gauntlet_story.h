#pragma once
// The authored record of one map encounter (a story): its texts, kind, province and difficulty,
// the choices the player can take, each choice's chance, and for each choice a success and a
// failure outcome made of reward entries. Ordinary encounters, shard battles, world-event stories,
// quests and landmarks all use it.
//
// Authored stories are shared and never changed: a screen that runs an encounter works on a copy
// from Clone(), so the run-time fields (the selected choice, what each entry awarded) never reach
// the authored asset.
//
// Content: a "GauntletStory" asset. Fields, by their names: "ID" (GUID text; a new GUID on load
// when empty), "_titleKey", "_encounterStoryKey", "_encounterConclusionKey", "_typeID" (StoryType
// member name), "_shardBattleType" (node type), "_province", "_difficulty" (hero difficulty, None
// when absent), "Title", "Image" (picture path), "EncounterStory", "EncounterConclusion",
// "_extraData" (an ExtraDataAsset path: a shard story's first object is the battle wave whose
// middle hero is the super elite) and "Choices": each with "_textKey", "_rewardDescriptionKey",
// "_failurDescriptionKey", "Text", "UseWheel", "ChoiceRequirement", "GoldRequiredAmount",
// "HealthRequiredAmount", "RewardDescription", "FailureDescription", "SuccessPercent",
// "_customRollScript", "_success" and "_failure". An outcome has "_textKey", "Text" and "Rewards";
// an entry "_descriptionKey", "_reward" (RewardType member name), "_amount", "_customScript",
// "Description", "_quest", "_story", "AfterBattleNodeType" and "AfterBattleReward".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/asset_support.h"
#include "foundation/types/campaign_types.h"

class ArtifactAsset;
class ExtraDataAsset;
class GauntletItem;
enum class HeroDifficulty : int;

// clang-format off
class GauntletStory : public engine::Asset, public GauntletStoryTypes {
 public:
  enum class StoryType : int { Regular = 0, Quest = 1, Landmark = 2, Battle = 3, Trade = 4, Discovery = 5, Idle = 6, Shard = 7 };
  // clang-format on

  struct RewardEntry {
    std::string _descriptionKey;
    RewardType _reward = RewardType::None;
    // Its meaning is the kind's; counts are the amount truncated toward zero.
    float _amount = 0;
    std::string _customScript;
    std::string Description;
    // The quest a Quest entry begins, by its resource path (the quests are not in the game yet).
    std::string _quest;
    AssetRef<GauntletStory> _story;
    // What the entry gave, shown by the reward list (run time); a specific-card entry authors the
    // artifact it awards here ("AwardedArtifacts": artifact resource paths).
    std::vector<std::shared_ptr<ArtifactAsset>> AwardedArtifacts;
    CurseID AwardedCurse = CurseID::None;
    BlessingID AwardedBlessing = BlessingID::None;
    std::shared_ptr<GauntletItem> AwardedGauntletItem;
    // Not None: this node type's popup follows the battle the story leads to.
    GauntletNodeType AfterBattleNodeType = GauntletNodeType::None;
    // Held back from the outcome and granted after the battle the story leads to.
    bool AfterBattleReward = false;

    RewardType Reward() const { return _reward; }
    void SetReward(RewardType r) { _reward = r; }
    float Amount() const { return _amount; }
    std::string Localized_Description() const;
  };

  struct Reward {
    std::string _textKey;
    std::string Text;
    // Activated in list order.
    std::vector<RewardEntry> Rewards;
    std::string Localized_Text() const;
  };

  struct Choice {
    std::string _textKey, _rewardDescriptionKey, _failurDescriptionKey;
    std::string Text;
    // The chance is shown as a wheel of ten slices.
    bool UseWheel = true;
    GauntletStoryTypes::ChoiceRequirement ChoiceRequirement = GauntletStoryTypes::ChoiceRequirement::None;
    int GoldRequiredAmount = 0;
    int HealthRequiredAmount = 0;
    std::string RewardDescription, FailureDescription;
    // A fraction: 0.25 is 25 %.
    float SuccessPercent = 0;
    std::string _customRollScript;
    Reward _success, _failure;

    const Reward& Success() const { return _success; }
    const Reward& Failure() const { return _failure; }
    std::string Localized_Text() const;
    std::string Localized_RewardDescription() const;
    std::string Localized_FailureDescription() const;
  };

  GauntletStory();

  std::string ID;
  std::string _titleKey, _encounterStoryKey, _encounterConclusionKey;
  StoryType _typeID = StoryType::Regular;
  // Authored with shard stories; nothing reads it.
  GauntletNodeType _shardBattleType = GauntletNodeType::None;
  ::Province _province = ::Province::None;
  HeroDifficulty _difficulty;
  std::string Title;
  std::string Image;
  std::string EncounterStory;
  std::vector<Choice> Choices;
  AssetRef<ExtraDataAsset> _extraData;
  std::string EncounterConclusion;

  StoryType TypeID() const { return _typeID; }
  GauntletNodeType ShardBattleType() const { return _shardBattleType; }
  ::Province Province() const { return _province; }
  HeroDifficulty Difficulty() const { return _difficulty; }
  std::shared_ptr<ExtraDataAsset> ExtraData() const;

  // The choice the player took (run time), or null while none is. It is kept by its place in
  // Choices, so a copy's selection names the copy's own choice.
  const Choice* SelectedChoice() const;
  // Selects the choice at that place; a place outside Choices selects none.
  void SetSelectedChoice(int index);

  std::string Localized_Title() const;
  std::string Localized_EncounterStory() const;
  std::string Localized_EncounterConclusion() const;

  // A new story with every field copied from this one (choices, outcomes and entries included).
  std::shared_ptr<GauntletStory> Clone() const;

  // The rules the shard battle's conclusion reads from the success outcome of the selected
  // choice. The offered reward: the first entry granted after the battle that names no node to
  // continue to. The continuation: the first entry that names a node type. Null without a
  // selected choice or such an entry.
  const RewardEntry* ConclusionReward() const;
  const RewardEntry* ConclusionContinuation() const;

  void Read(engine::JsonReader& r) override;

 private:
  int _selectedChoice = -1;
};

const EnumInfo& StoryTypeInfo();

// Registers the "GauntletStory" asset type.
void RegisterGauntletStoryAssetType();
