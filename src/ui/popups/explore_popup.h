#pragma once
// The explore node's find: when the popup first shows it draws one outcome and grants it at once:
// a pouch of gold (a third of the draws), herbs that heal every hero of the squad (a third), a
// consumable for the squad's inventory or province stones of one of the province's schools for
// the profile (a sixth each); a draw of exactly 1 finds nothing. The amounts come from the
// economy's explore ranges (the maximum not included). Its close button shows the find on the menu
// bar (the gold or health change; the consumable's or the stones' card flies to the backpack) and
// closes. A find of less threat is kept for the outcome no draw gives: its close takes the threat
// down.

#include <memory>
#include <string>

#include "foundation/types/combat_types.h"
#include "ui/popups/popup_queue.h"

class GauntletItem;
class UIGauntletConsumableCard;
class UIProvinceStoneCard;

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UIGauntletExplorePopup : public BasePopup {
 public:
  enum class ExploreType : int { Corruption = 0, Gold = 1, Health = 2, Consumable = 3, Stones = 4 };
  // Draws below GOLD_BELOW find gold, then health up to HEALTH_BELOW, a consumable up to
  // CONSUMABLE_BELOW and stones up to 1 (not included).
  static constexpr float GOLD_BELOW = 0.33f;
  static constexpr float HEALTH_BELOW = 0.66f;
  static constexpr float CONSUMABLE_BELOW = 0.83f;
  // The consumable's card waits this long on the popup's place before it flies.
  static constexpr float CARD_FLIGHT_DELAY = 1.2f;
  static constexpr int CORRUPTION_REDUCE = 2;

  static UIGauntletExplorePopup* Build(engine::Transform* parent, const std::string& name);

  GauntletNodeType NodeType = GauntletNodeType::Explore;

  // The find of the random value v (0 to 1, both included), granted at once. The first showing
  // draws it unless a find was drawn or shown before.
  void Draw(float v);
  void ShowGold();
  void ShowHealth();
  void ShowCorruption();
  // One consumable of the content, of a rarity rolled from the run's loot table, into the inventory.
  void ShowItem();
  // Province stones of one of the province's schools, from the economy's explore stones range.
  void ShowStones();
  // The close button: the find shown on the menu bar (or the threat taken down), then Close.
  void OnClose();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  ExploreType Type() const { return _exploreType; }
  int GoldAmount() const { return _goldAmount; }
  int HealAmount() const { return _healAmt; }
  int CorruptionReduce() const { return _corruptionReduce; }
  int StonesAmount() const { return _stonesAmount; }
  ComboType StonesSchool() const { return _stonesSchool; }
  const std::shared_ptr<GauntletItem>& FoundItem() const { return _item; }

  engine::GameObject *_goldSection = nullptr, *_healthSection = nullptr, *_corruptionSection = nullptr,
                     *_itemSection = nullptr, *_stoneSection = nullptr;
  engine::Text *_goldValue = nullptr, *_healthValue = nullptr, *_corruptionValue = nullptr;
  UIGauntletConsumableCard* _consumableCard = nullptr;
  UIProvinceStoneCard* _stoneCard = nullptr;

 protected:
  void OnShown() override;

 private:
  void ShowSection(engine::GameObject* section, ExploreType type);

  ExploreType _exploreType = ExploreType::Corruption;
  int _corruptionReduce = 0, _goldAmount = 0, _healAmt = 0, _stonesAmount = 0;
  ComboType _stonesSchool = ComboType::None;
  std::shared_ptr<GauntletItem> _item;
  bool _shownOnce = false, _drawn = false, _closed = false;
};
