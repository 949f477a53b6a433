#pragma once
// The explore node's find: when the popup first shows it draws one outcome and grants it at once,
// a pouch of gold (a third of the draws) or herbs that heal every hero of the squad; a draw of
// exactly 1 finds nothing. The amounts come from the economy's explore ranges (the maximum not
// included). Its close button shows the find on the menu bar (the gold or health change) and
// closes. A find of less threat is kept for the outcomes no draw gives yet: its close takes the
// threat down.

#include <string>

#include "campaign/map/popup_queue.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UIGauntletExplorePopup : public BasePopup {
 public:
  enum class ExploreType : int { Corruption = 0, Gold = 1, Health = 2, Consumable = 3, Stones = 4 };
  // Draws below this find gold; from it up to 1 (not included) health.
  static constexpr float GOLD_BELOW = 0.33f;
  static constexpr int CORRUPTION_REDUCE = 2;

  static UIGauntletExplorePopup* Build(engine::Transform* parent, const std::string& name);

  GauntletNodeType NodeType = GauntletNodeType::Explore;

  // The find of the random value v (0 to 1, both included), granted at once. The first showing
  // draws it unless a find was drawn or shown before.
  void Draw(float v);
  void ShowGold();
  void ShowHealth();
  void ShowCorruption();
  // The close button: the find shown on the menu bar (or the threat taken down), then Close.
  void OnClose();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  ExploreType Type() const { return _exploreType; }
  int GoldAmount() const { return _goldAmount; }
  int HealAmount() const { return _healAmt; }
  int CorruptionReduce() const { return _corruptionReduce; }

  engine::GameObject *_goldSection = nullptr, *_healthSection = nullptr, *_corruptionSection = nullptr;
  engine::Text *_goldValue = nullptr, *_healthValue = nullptr, *_corruptionValue = nullptr;

 protected:
  void OnShown() override;

 private:
  void ShowSection(engine::GameObject* section, ExploreType type);

  ExploreType _exploreType = ExploreType::Corruption;
  int _corruptionReduce = 0, _goldAmount = 0, _healAmt = 0;
  bool _shownOnce = false, _drawn = false, _closed = false;
};
