#pragma once
// The popup a completed quest queues: "Completed" and the quest's name, its completion text, and
// a closed chest. The rewards are granted when the popup is set up (Init), in the quest's order,
// so a run left before the chest is opened keeps them; the chest's button opens the run's chest
// overlay, and after its opening (2.3 s) the rewards show, laid out as cards (gold, artifacts,
// abilities, essence) with the follow-up quest's box, and the Next button with them. Next takes
// the squad's node up again and closes the popup.
//
// The pick rewards (minions, consumables, heirlooms, abilities, artifacts) open the run's pick
// panels over the popup. An item won is a consumable of a rolled rarity, shown on its card and
// given to the squad's consumables.

#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/assets/artifact_asset.h"
#include "ui/popups/popup_queue.h"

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
  static constexpr float CHEST_SECONDS = 2.3f;
  static UIQuestRewardPopup* Build(engine::Transform* parent, const std::string& name);

  // The rarity that rolls a gold reward's amount when the quest names none.
  Artifact::Rarity _rarity = Artifact::Rarity::Rare;
  engine::GameObject* _rewardRoot = nullptr;
  engine::GameObject* _essenceGem = nullptr;
  engine::Text* _essenceText = nullptr;
  engine::GameObject* _rewardQuestHolder = nullptr;
  engine::Text* _rewardQuestText = nullptr;
  // The closed chest's button, and Next (the popup's leave button), shown once it is open.
  engine::GameObject* _chestBtn = nullptr;
  engine::GameObject* _closeBtn = nullptr;

  // Sets the popup up for the completed quest and grants its rewards: the quest is completed
  // first when it is not yet.
  void Init(std::shared_ptr<QuestAsset> quest);
  void ClearRewards();
  void LoadRewards();
  // The chest opens: its button hides, the run's chest overlay plays the opening, and after
  // CHEST_SECONDS the rewards and the close button show. Once only.
  void OnChest_Clicked();
  bool ChestOpened() const { return _chestOpened; }
  bool RewardsShown() const;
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
  bool _chestOpened = false;
  // What the opened chest shows besides the cards.
  bool _essenceShown = false, _questShown = false;
  engine::Routine OpenChestCO();
};
