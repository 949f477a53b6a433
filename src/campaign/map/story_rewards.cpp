#include "campaign/map/story_rewards.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "campaign/map/event_popup.h"
#include "campaign/map/map_node.h"
#include "campaign/map/popup_queue.h"
#include "campaign/rewards/battle_won_pick.h"
#include "campaign/rewards/card_picker.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/quests/quest_collection.h"
#include "foundation/assets/collection_assets.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/widgets/ui_card.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"

namespace StoryRewards {

namespace {

using R = GauntletStory::RewardType;

// The amount as a count: truncated toward zero.
int Count(const GauntletStory::RewardEntry& e) { return static_cast<int>(e.Amount()); }

// A kind not granted yet is said once per kind, not at every encounter.
void NotGranted(R kind) {
  static std::set<R> said;
  if (!said.insert(kind).second) return;
  GameLog::Warning("Story reward " + std::to_string(static_cast<int>(kind)) +
                   ": this kind of reward is not in the game yet; it gives nothing");
}

void GrantGold(const GauntletStory::RewardEntry& e) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  const int amount = Count(e);
  run->SetTotalGold(run->TotalGold() + amount);
  if (amount < 0) {
    EventGoldSpent spent(-amount, GoldSpentLocation::Event);
    EventGoldSpent::Trigger(run, &spent);
  }
}

// The story encounter on show, or null (with the log saying which reward needed it).
UIGauntletEventPopup* Encounter(const char* what) {
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
  auto* encounter = popups ? dynamic_cast<UIGauntletEventPopup*>(popups->CurrentPopup()) : nullptr;
  if (!encounter) GameLog::Error(std::string("Story reward ") + what + ": the popup on show is not the story encounter");
  return encounter;
}

// The entry's place in the story, so a callback that runs later finds it in the story it keeps.
struct EntryAt {
  std::shared_ptr<GauntletStory> story;
  int choice = -1;
  bool success = true;
  size_t index = 0;
  GauntletStory::RewardEntry* get() const {
    if (!story || choice < 0 || choice >= static_cast<int>(story->Choices.size())) return nullptr;
    GauntletStory::Choice& c = story->Choices[static_cast<size_t>(choice)];
    std::vector<GauntletStory::RewardEntry>& list = (success ? c._success : c._failure).Rewards;
    return index < list.size() ? &list[index] : nullptr;
  }
};

EntryAt Locate(GauntletStory& story, const GauntletStory::RewardEntry& e, UIGauntletEventPopup* encounter) {
  EntryAt at;
  if (!encounter || encounter->Story.get() != &story) return at;
  at.story = encounter->Story;
  for (size_t c = 0; c < story.Choices.size(); ++c)
    for (bool success : {true, false}) {
      const auto& list = (success ? story.Choices[c]._success : story.Choices[c]._failure).Rewards;
      for (size_t i = 0; i < list.size(); ++i)
        if (&list[i] == &e) {
          at.choice = static_cast<int>(c);
          at.success = success;
          at.index = i;
          return at;
        }
    }
  return at;
}

// Three cards to choose from in the encounter's pick panel (abilities or artifacts for the squad
// and the province, at the run's rarity; no gold alternative). The chosen card goes to the
// backpack (the panel's own OK does that), is recorded on the entry and gets its reward line.
void OfferPick3(GauntletStory& story, GauntletStory::RewardEntry& e, bool abilities) {
  UIGauntletEventPopup* encounter = Encounter(abilities ? "Pick3_Ability" : "Pick3_Artifact");
  UIBattleWonPick* pick = encounter ? encounter->Pick3() : nullptr;
  if (!pick) {
    UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
    BasePopup* current = popups ? popups->CurrentPopup() : nullptr;
    GameLog::Write(std::string("No pick3 window for ") + (current ? current->gameObject()->name : std::string("no popup")),
                   Log::EntryType::Normal);
    return;
  }
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!run || !squad) {
    GameLog::Error("Story reward pick of three: no run or squad to draw the offer for");
    return;
  }
  std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
  const auto offer = ArtifactCollection::Instance().Pick3(upgraded, *squad, run->CurrentNodeProvince(), RollTable::Rarity(),
                                                          abilities, 0, nullptr, nullptr);
  pick->Clear();
  pick->SetTitle(abilities ? "Pick3_Title_Ability" : "Pick3_Title_Artifact");
  for (const auto& artifact : offer)
    pick->Add(artifact, std::find(upgraded.begin(), upgraded.end(), artifact) != upgraded.end(), false);
  pick->ToggleGold(false);
  const EntryAt at = Locate(story, e, encounter);
  engine::Ref<UIGauntletEventPopup> popup = encounter;
  pick->SelectedCallback = [at, popup](engine::Component* entry) {
    auto* card = dynamic_cast<UICard*>(entry);
    GauntletStory::RewardEntry* target = at.get();
    if (!card || !card->ArtifactCard || !target) return;
    target->AwardedArtifacts.push_back(card->ArtifactCard);
    if (popup) popup->AddReward(*target);
  };
  pick->ConfirmedCallback = nullptr;
  pick->Show();
}

// The artifact the choice's first success entry names, given as a new copy of its own.
void GrantSpecific(GauntletStory& story, GauntletStory::RewardEntry& e) {
  const GauntletStory::Choice* choice = story.SelectedChoice();
  const GauntletStory::RewardEntry* first =
      choice && !choice->Success().Rewards.empty() ? &choice->Success().Rewards.front() : nullptr;
  std::shared_ptr<ArtifactAsset> named = first && !first->AwardedArtifacts.empty() ? first->AwardedArtifacts.front() : nullptr;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!named || !run) {
    GameLog::Error("Story reward " + EnumName(e.Reward(), RewardTypeInfo()) + ": the choice names no artifact; nothing given");
    return;
  }
  std::shared_ptr<ArtifactAsset> given = ArtifactCollection::Instantiate(*named);
  run->AddArtifactToBackpack(given, false, {}, true);
  e.AwardedArtifacts.push_back(given);
}

// count random offers for the squad and the province (at the rarity, None for the run's), each
// added to the backpack and recorded on the entry.
void GrantRolled(GauntletStory::RewardEntry& e, int count, Artifact::Rarity rarity, bool abilities) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!run || !squad || count <= 0) return;
  if (rarity == Artifact::Rarity::None) rarity = RollTable::Rarity();
  std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
  for (const auto& artifact : ArtifactCollection::Instance().Roll_NoRepeats(upgraded, *squad, run->CurrentNodeProvince(),
                                                                            rarity, count, abilities, nullptr, nullptr)) {
    if (!artifact) continue;
    run->AddArtifactToBackpack(artifact, false, {}, true);
    e.AwardedArtifacts.push_back(artifact);
  }
}

// ---- reward scripts: rewards the kinds cannot say, named by an entry ----

// A copy of one of the squad's abilities (not an ultimate, nor legendary, shard or boon), chosen in
// the encounter's card list, as a new artifact in the backpack.
void MiracleMackReward(GauntletStory&) {
  UIGauntletEventPopup* encounter = Encounter("MiracleMackReward");
  UICardPicker* picker = encounter ? encounter->CardPicker() : nullptr;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!picker || !run) return;
  std::vector<std::shared_ptr<CardAsset>> cards;
  for (const auto& a : run->BackpackArtifacts) {
    std::shared_ptr<CardAsset> active = a ? a->ActiveCard.get() : nullptr;
    if (!active || active->Ultimate()) continue;
    if (a->Rarity == Artifact::Rarity::Legendary || a->Rarity == Artifact::Rarity::Shard || a->Rarity == Artifact::Rarity::Boon)
      continue;
    cards.push_back(active);
  }
  picker->Clear();
  picker->ShowAbilities(cards, [](std::shared_ptr<CardAsset> card) {
    GameManager_Gauntlet* r = GameManager_Gauntlet::Instance;
    std::shared_ptr<ArtifactAsset> copy = card ? card->ToArtifact() : nullptr;
    if (r && copy) r->AddArtifactToBackpack(copy, false, {}, true);
  });
}

// A copy of one of the backpack's passive artifacts, chosen in the encounter's card list.
void MiracleMackArtifactReward(GauntletStory&) {
  UIGauntletEventPopup* encounter = Encounter("MiracleMackArtifactReward");
  UICardPicker* picker = encounter ? encounter->CardPicker() : nullptr;
  if (!picker) return;
  picker->Clear();
  picker->ShowArtifacts([](std::shared_ptr<ArtifactAsset> artifact) {
    GameManager_Gauntlet* r = GameManager_Gauntlet::Instance;
    if (r && artifact) r->AddArtifactToBackpack(ArtifactCollection::Instantiate(*artifact), false, {}, true);
  });
}

using RewardScript = void (*)(GauntletStory&);

RewardScript ScriptNamed(const std::string& name) {
  static const std::pair<const char*, RewardScript> scripts[] = {
      {"MiracleMackReward", MiracleMackReward},
      {"MiracleMackArtifactReward", MiracleMackArtifactReward},
  };
  for (const auto& [n, script] : scripts)
    if (name == n) return script;
  return nullptr;
}

void GrantUpgrades(const GauntletStory::RewardEntry& e) {
  if (UIGauntletEventPopup* encounter = Encounter("UpgradeRandom"))
    encounter->UpgradeRandomAbilities(static_cast<int>(std::lrint(e.Amount())));
}

// The world-event quest of a shard story: a copy of the quest its extra data names after the wave
// (the collection's template of that id when it has one), else of the collection's super-elite
// quest, so a story without one still fights its super elite.
std::shared_ptr<QuestAsset> ShardQuestOf(const GauntletStory& story) {
  std::shared_ptr<ExtraDataAsset> extra = story.ExtraData();
  std::shared_ptr<QuestAsset> named =
      extra && extra->Objects.size() > 1 ? std::dynamic_pointer_cast<QuestAsset>(extra->Objects[1].get()) : nullptr;
  QuestCollection& quests = QuestCollection::Instance();
  if (!named) return quests.WorldEventOfType(QuestType::WorldEvent_SuperElite);
  std::shared_ptr<QuestAsset> templ = quests.FromID(named->ID);
  return quests.Instantiate(templ ? templ : named);
}

// The shard story leads to its battle: the encounter shows Continue, the story's world-event
// quest begins (kept by the world events as the record of its kind, for the battle's objective)
// and the squad's node becomes the shard battle carrying it, activated where it stands (free,
// without the arrival pause), so the battle popup is queued behind the encounter.
void GrantShardEvent(GauntletStory& story, bool success) {
  UIGauntletEventPopup* encounter = Encounter("ShardEvent");
  if (!encounter) return;
  encounter->ShowContinueBtn();
  const GauntletStory::Choice* choice = story.SelectedChoice();
  if (choice) encounter->SetStoryText((success ? choice->Success() : choice->Failure()).Localized_Text());
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  if (!node) {
    GameLog::Error("Story reward ShardEvent: the squad stands on no node; no shard battle");
    return;
  }
  std::shared_ptr<QuestAsset> quest = ShardQuestOf(story);
  if (quest) {
    std::shared_ptr<HeroAsset> superElite = WorldEvents::SuperEliteOf(story);
    quest->SetProvince(node->Province ? node->Province->Map() : Province::None);
    if (std::shared_ptr<ExtraDataAsset> extra = story.ExtraData(); extra && !extra->Objects.empty())
      quest->SetBattle(std::dynamic_pointer_cast<GauntletWave>(extra->Objects[0].get()));
    quest->SetKillTarget(superElite);
    quest->SetSuperElite(superElite);
    if (WorldEvents* events = WorldEvents::Instance()) events->Add(quest);
    quest->Begin();
  }
  node->SetNodeType(GauntletNodeType::WorldEvent_SuperElite, quest);
  node->SetNodeState(GauntletNodeState::Preview);
  node->ActivateNode(true, false);
}

}  // namespace

bool RollSuccess(const GauntletStory::Choice& choice) {
  if (!choice._customRollScript.empty()) {
    GameLog::Write("Script not found! - " + choice._customRollScript, Log::EntryType::Normal);
    GameLog::Error("The story roll script " + choice._customRollScript + " does not exist; the roll fails");
    return false;
  }
  return engine::Random::value() < std::clamp(choice.SuccessPercent, 0.0f, 1.0f);
}

void ActivateOutcome(GauntletStory& story, int choiceIndex, bool success) {
  if (choiceIndex < 0 || choiceIndex >= static_cast<int>(story.Choices.size())) return;
  GauntletStory::Reward& outcome = success ? story.Choices[choiceIndex]._success : story.Choices[choiceIndex]._failure;
  for (GauntletStory::RewardEntry& e : outcome.Rewards) {
    if (e.AfterBattleReward) continue;
    if (e.Reward() == R::XP) {
      // The one refused kind: it stops the outcome, as the entries after it would follow it.
      GameLog::Error("RewardType.XP");
      return;
    }
    ActivateEntry(story, e, success);
  }
}

void ActivateEntry(GauntletStory& story, GauntletStory::RewardEntry& e, bool success) {
  if (e.AfterBattleNodeType != GauntletNodeType::None)
    if (UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance())
      popups->PostBattleQueue_Add(e.AfterBattleNodeType);
  switch (e.Reward()) {
    case R::None: break;
    case R::Gold: GrantGold(e); break;
    case R::ShardEvent: GrantShardEvent(story, success); break;
    case R::Pick3_Ability: OfferPick3(story, e, true); break;
    case R::Pick3_Artifact: OfferPick3(story, e, false); break;
    case R::ArtifactSpecific:
    case R::AbilitySpecific: GrantSpecific(story, e); break;
    case R::Aritfact: GrantRolled(e, Count(e), Artifact::Rarity::None, false); break;
    case R::ArtifactRandomCommon: GrantRolled(e, Count(e), Artifact::Rarity::Common, false); break;
    case R::ArtifactRandomRare: GrantRolled(e, Count(e), Artifact::Rarity::Rare, false); break;
    case R::ArtifactRandomEpic: GrantRolled(e, Count(e), Artifact::Rarity::Epic, false); break;
    case R::ArtifactRandomLegendary: GrantRolled(e, Count(e), Artifact::Rarity::Legendary, false); break;
    case R::RandomAbility: GrantRolled(e, Count(e), Artifact::Rarity::None, true); break;
    case R::UpgradeRandom: GrantUpgrades(e); break;
    default: NotGranted(e.Reward()); break;
  }
  if (e._customScript.empty()) return;
  if (RewardScript script = ScriptNamed(e._customScript)) script(story);
  else GameLog::Error("Script not found! - " + e._customScript + ": no such story reward script is in the game");
}

}  // namespace StoryRewards
