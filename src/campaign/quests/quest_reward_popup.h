#pragma once
// The popup a completed quest queues: "Completed" and the quest's name, its completion text, and
// the rewards it grants, laid out as cards (gold, artifacts, abilities, essence) with the
// follow-up quest's box. The rewards are granted when the popup is set up (Init), in the quest's
// order; the popup then waits for Next, so the player sees what the quest gave, and Next takes
// the squad's node up again and closes it.
//
// The pick rewards (minions, consumables, heirlooms, abilities, artifacts) open the run's pick
// panels over the popup. An item won is a consumable of a rolled rarity, shown on its card and
// given to the squad's consumables.

#include <memory>
#include <vector>

#include "campaign/map/popup_queue.h"
#include "foundation/assets/artifact_asset.h"

class QuestAsset;
class UIGauntletNode;
namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UIQuestRewardPopup : public BasePopup {
 public:
  static constexpr const char* OPEN_SOUND = "event:/SFX/ui/map/ui_event_popup";
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
  static UIQuestRewardPopup* Build(engine::Transform* parent, const std::string& name);

  // The rarity that rolls a gold reward's amount when the quest names none.
  Artifact::Rarity _rarity = Artifact::Rarity::Rare;
  engine::GameObject* _rewardRoot = nullptr;
  engine::GameObject* _essenceGem = nullptr;
  engine::Text* _essenceText = nullptr;
  engine::GameObject* _rewardQuestHolder = nullptr;
  engine::Text* _rewardQuestText = nullptr;

  // Sets the popup up for the completed quest and grants its rewards: the quest is completed
  // first when it is not yet.
  void Init(std::shared_ptr<QuestAsset> quest);
  void ClearRewards();
  void LoadRewards();
  // Takes the squad's node up again (a failure there is logged and ignored) and closes.
  void OnNext_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  const std::shared_ptr<QuestAsset>& Quest() const { return _quest; }
  // What the last LoadRewards granted, for the screen and its checks.
  std::vector<int> GoldGranted() const { return _gold; }
  const std::vector<std::shared_ptr<ArtifactAsset>>& ArtifactsGranted() const { return _artifacts; }
  const std::vector<std::shared_ptr<ArtifactAsset>>& AbilitiesGranted() const { return _abilities; }
  int EssenceGranted() const { return _essence; }

 private:
  std::shared_ptr<QuestAsset> _quest;
  engine::Ref<UIGauntletNode> _currentNode;
  std::vector<int> _gold;
  std::vector<std::shared_ptr<ArtifactAsset>> _artifacts, _abilities;
  int _essence = 0, _items = 0;
};
