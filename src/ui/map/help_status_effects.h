#pragma once
// The run's reference of status effects and card keywords: one tooltip box per status or keyword,
// grouped in seven categories, with a toggle per category that narrows the list to the categories
// chosen (none chosen shows them all). The run manager holds the one screen; the menu bar's
// status-help button opens it. While it is open the board takes no input and the map stays still.

#include <map>
#include <vector>

#include "engine/core/object.h"

class TooltipBoxVisual;
class TooltipVisual;
namespace engine {
class Text;
class Toggle;
class Transform;
}  // namespace engine

class UIHelpStatusEffects : public engine::Component {
 public:
  enum class Category : int {
    None = 0,
    MajorBuffs = 1,
    MajorDebuffs = 2,
    MinorBuffs = 3,
    MinorDebuffs = 4,
    Instant = 5,
    HeroSpecial = 6,
    CardModifier = 7
  };
  static constexpr int SORTING_ORDER = 268;
  static constexpr float BOX_WIDTH = 376, BOX_HEIGHT = 112, BOX_GAP = 8;
  static constexpr int COLUMNS = 3;

  // Builds the hidden screen under parent; its boxes are made on its first active frame.
  static UIHelpStatusEffects* Create(engine::Transform* parent);

  // The run's help screens (this one and the codex) hold the board and the map while open: held,
  // the board takes no input and the map does not scroll; released, both come back.
  static void HoldBoardAndMap(bool held);

  void Show();
  void OnBack_Clicked();
  void OnMajorBuffs_Toggled(bool value);
  void OnMajorDebuffs_Toggled(bool value);
  void OnMinorBuffs_Toggled(bool value);
  void OnMinorDebuffs_Toggled(bool value);
  void OnInstant_Toggled(bool value);
  void OnHeroSpecial_Toggled(bool value);
  void OnCardModifers_Toggled(bool value);
  void FilterUpdate();

  bool Shown() const;
  // The boxes on show, in the content's order.
  std::vector<TooltipBoxVisual*> ShownBoxes() const;

  engine::GameObject* _window = nullptr;
  engine::GameObject* _contentWindow = nullptr;
  engine::Text *_titleText = nullptr, *_subtitleText = nullptr;
  TooltipVisual* _tooltipVisual = nullptr;
  std::map<Category, std::vector<TooltipBoxVisual*>> _helpEntries;
  bool _filterMajorBuffs = false, _filterMajorDebuffs = false, _filterMinorBuffs = false, _filterMinorDebuffs = false,
       _filterInstant = false, _filterHeroSpecial = false, _filterCardModifers = false;
  // The seven toggles, in the categories' order (MajorBuffs first, CardModifier last).
  std::vector<engine::Toggle*> _toggles;

 protected:
  void Start() override;

 private:
  void BuildEntries();
  TooltipBoxVisual* MakeBox();
  // Lays the shown boxes out in rows of COLUMNS and sizes the content to them.
  void Relayout();
  bool _built = false;
};
