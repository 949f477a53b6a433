#pragma once
// A landmark hands the squad a quest: as the squad arrives, one of the run's normal quests not
// given yet begins at once, and the popup tells its name and what it asks. Leaving only closes
// the popup; the quest runs on. When no quest is left to give the popup says so and only closes.
// The popup takes no keyboard shortcuts.

#include <memory>
#include <string>

#include "ui/popups/popup_queue.h"

class QuestAsset;
class UIGauntletNode;
namespace engine {
class Image;
class Transform;
}  // namespace engine

class UILandmarkPopup : public BasePopup {
 public:
  // Makes the popup under parent and sets it up for the squad's node.
  static UILandmarkPopup* Build(engine::Transform* parent, const std::string& name);

  engine::Image* _popupBG = nullptr;
  engine::Ref<UIGauntletNode> _currentNode;
  std::shared_ptr<QuestAsset> _quest;

  // Remembers the node, takes its province's frame, begins a quest and tells it.
  void Init(UIGauntletNode* currentNode);
  // A copy of a normal quest the run has not used, begun; null when none is left.
  std::shared_ptr<QuestAsset> PickQuest();
  void OnLeave_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}
};
