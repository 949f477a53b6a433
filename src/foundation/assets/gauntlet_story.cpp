/*
 * Loads a story asset from JSON and answers questions about the choice taken in it. Read fills the
 * story's own fields and hands each choice to ReadChoice, which reads its two outcomes through
 * ReadOutcome, which in turn builds the reward entries with ReadEntry. The run-time state that
 * steers the later calls is the selected index: SetSelectedChoice stores it, and SelectedChoice
 * and the two Conclusion methods look the choice up from it. Set the selection before asking for a
 * conclusion, or both give null.
 */
#include "foundation/assets/gauntlet_story.h"

#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/key_or_plain.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"

// The names stand in the order of StoryType's values, 0 for "Regular" to 7 for "Shard". The list
// carries no numbers of its own, so a new kind has to take the same place here as in the enum.
const EnumInfo& StoryTypeInfo() {
  static const EnumInfo info{{"Regular", "Quest", "Landmark", "Battle", "Trade", "Discovery", "Idle", "Shard"}};
  return info;
}

namespace {

// Fields the content leaves out are meant to keep the defaults of RewardEntry. The awarded curse,
// blessing and item are not read, since they are filled at run time.
void ReadEntry(engine::JsonReader& r, GauntletStory::RewardEntry& e) {
  r.Read("_descriptionKey", e._descriptionKey);
  ReadEnum(r, "_reward", e._reward, RewardTypeInfo());
  r.Read("_amount", e._amount);
  r.Read("_customScript", e._customScript);
  r.Read("Description", e.Description);
  r.Read("_quest", e._quest);
  ReadRef(r, "_story", e._story);
  ReadEnum(r, "AfterBattleNodeType", e.AfterBattleNodeType, GauntletNodeTypeInfo());
  r.Read("AfterBattleReward", e.AfterBattleReward);
  // A specific-card outcome names the artifact it awards.
  for (const std::string& path : ReadPathList(r, "AwardedArtifacts")) {
    if (path.empty()) continue;
    // A path that does not load is logged and dropped on its own; the entry's other artifacts and
    // fields are still kept.
    if (std::shared_ptr<ArtifactAsset> a = engine::Resources::Load<ArtifactAsset>(path))
      e.AwardedArtifacts.push_back(std::move(a));
    else GameLog::Error("Story reward: the awarded artifact " + path + " was not found; the entry awards none");
  }
}

void ReadOutcome(const engine::JsonReader& parent, std::string_view key, GauntletStory::Reward& out) {
  engine::JsonReader r = parent.Child(key);
  // An absent outcome leaves the Reward as it was built: no text and no entries, so taking it
  // awards nothing.
  if (!r.valid()) return;
  r.Read("_textKey", out._textKey);
  r.Read("Text", out.Text);
  r.ForEach("Rewards", [&](engine::JsonReader& e) {
    GauntletStory::RewardEntry entry;
    ReadEntry(e, entry);
    // Entries are appended in content order, which is also the order they are activated in.
    out.Rewards.push_back(std::move(entry));
  });
}

void ReadChoice(engine::JsonReader& r, GauntletStory::Choice& c) {
  r.Read("_textKey", c._textKey);
  r.Read("_rewardDescriptionKey", c._rewardDescriptionKey);
  r.Read("_failurDescriptionKey", c._failurDescriptionKey);
  r.Read("Text", c.Text);
  r.Read("UseWheel", c.UseWheel);
  ReadEnum(r, "ChoiceRequirement", c.ChoiceRequirement, ChoiceRequirementInfo());
  r.Read("GoldRequiredAmount", c.GoldRequiredAmount);
  r.Read("HealthRequiredAmount", c.HealthRequiredAmount);
  r.Read("RewardDescription", c.RewardDescription);
  r.Read("FailureDescription", c.FailureDescription);
  r.Read("SuccessPercent", c.SuccessPercent);
  r.Read("_customRollScript", c._customRollScript);
  ReadOutcome(r, "_success", c._success);
  ReadOutcome(r, "_failure", c._failure);
}

}  // namespace

std::string GauntletStory::RewardEntry::Localized_Description() const {
  return KeyOrPlain(_descriptionKey, Description);
}
std::string GauntletStory::Reward::Localized_Text() const { return KeyOrPlain(_textKey, Text); }
std::string GauntletStory::Choice::Localized_Text() const { return KeyOrPlain(_textKey, Text); }
std::string GauntletStory::Choice::Localized_RewardDescription() const {
  return KeyOrPlain(_rewardDescriptionKey, RewardDescription);
}
std::string GauntletStory::Choice::Localized_FailureDescription() const {
  return KeyOrPlain(_failurDescriptionKey, FailureDescription);
}

// The header only forward-declares HeroDifficulty, so the None default can be named only here,
// where hero_asset.h is included.
GauntletStory::GauntletStory() : _difficulty(HeroDifficulty::None) {}

std::shared_ptr<ExtraDataAsset> GauntletStory::ExtraData() const { return _extraData.get(); }

std::string GauntletStory::Localized_Title() const { return KeyOrPlain(_titleKey, Title); }
std::string GauntletStory::Localized_EncounterStory() const { return KeyOrPlain(_encounterStoryKey, EncounterStory); }
std::string GauntletStory::Localized_EncounterConclusion() const {
  return KeyOrPlain(_encounterConclusionKey, EncounterConclusion);
}

// The range is checked again on reading because Choices is public and may have shrunk since the
// selection. The pointer aims into Choices, so adding or removing choices can leave it dangling.
const GauntletStory::Choice* GauntletStory::SelectedChoice() const {
  return _selectedChoice >= 0 && _selectedChoice < static_cast<int>(Choices.size()) ? &Choices[_selectedChoice]
                                                                                    : nullptr;
}

void GauntletStory::SetSelectedChoice(int index) {
  // With three choices, 2 is kept while 3 and -5 both become -1, so an earlier selection is
  // cleared and not left standing.
  _selectedChoice = index >= 0 && index < static_cast<int>(Choices.size()) ? index : -1;
}

// The copy constructor also takes the run-time fields, so a copy of a story already played starts
// with its selection and awards. The awarded artifacts and item are held by shared pointers, and
// both stories point at the same objects.
std::shared_ptr<GauntletStory> GauntletStory::Clone() const { return std::make_shared<GauntletStory>(*this); }

const GauntletStory::RewardEntry* GauntletStory::ConclusionReward() const {
  const Choice* choice = SelectedChoice();
  if (!choice) return nullptr;
  // Looks at the success outcome whatever the roll gave. With the entries gold (neither field
  // set), artifact (after battle) and a node entry (after battle), this returns the artifact and
  // ConclusionContinuation returns the node entry.
  for (const RewardEntry& e : choice->Success().Rewards)
    if (e.AfterBattleReward && e.AfterBattleNodeType == GauntletNodeType::None) return &e;
  return nullptr;
}

const GauntletStory::RewardEntry* GauntletStory::ConclusionContinuation() const {
  const Choice* choice = SelectedChoice();
  if (!choice) return nullptr;
  // AfterBattleReward is not checked here: naming a node type is enough to make an entry the
  // continuation.
  for (const RewardEntry& e : choice->Success().Rewards)
    if (e.AfterBattleNodeType != GauntletNodeType::None) return &e;
  return nullptr;
}

void GauntletStory::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  r.Read("_titleKey", _titleKey);
  r.Read("_encounterStoryKey", _encounterStoryKey);
  r.Read("_encounterConclusionKey", _encounterConclusionKey);
  ReadEnum(r, "_typeID", _typeID, StoryTypeInfo());
  ReadEnum(r, "_shardBattleType", _shardBattleType, GauntletNodeTypeInfo());
  ReadEnum(r, "_province", _province, ProvinceInfo());
  ReadEnum(r, "_difficulty", _difficulty, HeroDifficultyInfo());
  r.Read("Title", Title);
  r.Read("Image", Image);
  r.Read("EncounterStory", EncounterStory);
  r.Read("EncounterConclusion", EncounterConclusion);
  ReadRef(r, "_extraData", _extraData);
  r.ForEach("Choices", [&](engine::JsonReader& c) {
    Choice choice;
    ReadChoice(c, choice);
    // Choices are added to whatever the list holds, so Read expects a newly made story; a second
    // Read on the same object would double them.
    Choices.push_back(std::move(choice));
  });
  EnsureId(ID);
}

void RegisterGauntletStoryAssetType() {
  engine::AssetTypes::Register("GauntletStory", [] { return std::make_unique<GauntletStory>(); });
}
