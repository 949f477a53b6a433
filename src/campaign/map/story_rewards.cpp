#include "campaign/map/story_rewards.h"

#include <algorithm>
#include <set>
#include <string>

#include "campaign/map/event_popup.h"
#include "campaign/map/map_node.h"
#include "campaign/map/popup_queue.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"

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

// The shard story leads to its battle: the encounter shows Continue, and the squad's node becomes
// the super-elite world event, activated where it stands (free, without the arrival pause), so the
// battle popup is queued behind the encounter.
void GrantShardEvent(GauntletStory& story, bool success) {
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
  auto* encounter = popups ? dynamic_cast<UIGauntletEventPopup*>(popups->CurrentPopup()) : nullptr;
  if (!encounter) {
    GameLog::Error("Story reward ShardEvent: the popup on show is not the story encounter; no shard battle");
    return;
  }
  encounter->ShowContinueBtn();
  const GauntletStory::Choice* choice = story.SelectedChoice();
  if (choice) encounter->SetStoryText((success ? choice->Success() : choice->Failure()).Localized_Text());
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  if (!node) {
    GameLog::Error("Story reward ShardEvent: the squad stands on no node; no shard battle");
    return;
  }
  // The world-event quest of the shard battle is not in the game yet: the battle is the super
  // elite's, whose wave the story names.
  node->SetNodeType(GauntletNodeType::WorldEvent_SuperElite, nullptr);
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
    default: NotGranted(e.Reward()); break;
  }
  if (!e._customScript.empty())
    GameLog::Error("Script not found! - " + e._customScript + ": no story reward scripts are in the game");
}

}  // namespace StoryRewards
