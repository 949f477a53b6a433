#pragma once
// The two windows that put banes on a coming run by spending apex levels. The profile's
// MaxApexLevels is the budget; every rank of a bane costs the bane's cost per rank and adds its
// bonus XP. Both windows edit the shared active-bane list in place (filled from the window's own
// banes, in unlock order, when it is empty) and lead on to the campaign team builder; Back pops
// the window.
//
// UIBanes, the free window: any unlocked bane, any rank, per-bane sliders with up and down
// buttons, Fill (random ranks until the budget is spent) and Clear. UIFixedBanes, the fixed
// window: one rank per bane, taken in unlock order up to the budget when it opens; Increase
// takes the next one, Decrease gives back the last one taken.
//
// No rank is ever taken past the budget or a bane's maximum: a slider dragged further stops at
// the highest rank the apex levels left pay for, and a locked bane takes no rank.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"

class BaneAsset;
namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace bane_budget {
// The profile's apex levels (0 without a profile) and those the active banes leave.
int MaxApexLevels();
int AvailableApexLevels();
// The active-bane list filled with a copy of each bane, by unlock level, when it is empty.
void FillActiveBanes(std::vector<std::shared_ptr<BaneAsset>> banes);
// The active banes' summed cost and bonus XP.
int SpentApexLevels();
float BonusXP();
// round(x x 100), halves to the even neighbour.
int BonusXPPercent();
}  // namespace bane_budget

class UIBaneEntry : public engine::Component {
 public:
  engine::Ref<engine::Text> _title, _costLbl, _lockLbl;
  engine::Ref<engine::Slider> _rankSld;
  std::array<engine::Ref<engine::Button>, 2> _buttons;  // up, down
  engine::Ref<engine::GameObject> _unlocked, _locked;

  bool Unlocked = false;
  bool CanIncrease = false;
  const std::shared_ptr<BaneAsset>& Bane() const { return _bane; }
  void SetBane(std::shared_ptr<BaneAsset> bane);
  engine::Slider* Slider() const { return _rankSld.get(); }

  void CheckCost();
  void Reset();
  // The bane's rank = the value truncated, held to what the apex levels left pay for.
  void OnRank_Changed(float value);
  void OnUp_Clicked();
  void OnDown_Clicked();

 private:
  void ShowRank();
  std::shared_ptr<BaneAsset> _bane;
};

class UIBanes : public engine::Component {
 public:
  static constexpr const char* NAME = "Banes";
  // The window filling parent, offering banes (authored; copies go into the active list).
  static UIBanes* Build(engine::Transform* parent, std::vector<std::shared_ptr<BaneAsset>> banes);

  std::vector<std::shared_ptr<BaneAsset>> _banes;
  engine::Ref<engine::GameObject> _listRoot;
  engine::Ref<engine::Text> _apexLevelsLbl, _bonusXPLbl;
  engine::Ref<engine::Slider> _apexLevelsSld;
  std::vector<engine::Ref<UIBaneEntry>> _baneEntries;

  void Refresh(float notUsed = 0);
  void OnOk_Clicked();
  void OnBack_Clicked();
  void OnFill_Clicked();
  void OnClear_Clicked();

 protected:
  void Start() override;
};

class UIFixedBaneEntry : public engine::Component {
 public:
  engine::Ref<engine::Text> _title, _levelLbl, _lockLbl, _lockedLevelLbl;
  engine::Ref<engine::GameObject> _unlocked, _locked, _activeOnHeadImg;

  bool Unlocked = false;
  const std::shared_ptr<BaneAsset>& Bane() const { return _bane; }
  void SetBane(std::shared_ptr<BaneAsset> bane);
  void CheckCost();
  void Reset() { CheckCost(); }
  void IncreaseRank();
  void DecreaseRank();

 private:
  std::shared_ptr<BaneAsset> _bane;
};

class UIFixedBanes : public engine::Component {
 public:
  static constexpr const char* NAME = "Fixed Banes";
  static UIFixedBanes* Build(engine::Transform* parent, std::vector<std::shared_ptr<BaneAsset>> banes);

  std::vector<std::shared_ptr<BaneAsset>> _banes;
  engine::Ref<engine::GameObject> _listRoot, _maxLevelReachedInfo;
  engine::Ref<engine::Text> _apexLevelsLbl, _bonusXPLbl;
  engine::Ref<engine::Slider> _apexLevelsSld;
  std::vector<engine::Ref<UIFixedBaneEntry>> _baneEntries;

  void Refresh();
  void OnOk_Clicked();
  void OnBack_Clicked();
  // Ranks the first unranked bane when it is unlocked and the apex levels left pay for it;
  // answers whether it did.
  bool OnIncrease_Clicked();
  void OnDecrease_Clicked();

 protected:
  void Start() override;
};
