#pragma once
// The map's wheel of fortune: a ring of outcome slots and an arrow. Four kinds share it: the
// pass/fail wheel of a story roll, the battle wheel that decides how a battle starts (a sneak
// attack, an ambush, a class passive or a normal battle), the corruption wheel and the camping
// wheel. For a kind it fills the slots (the corruption wheel keeps the outcomes laid on its slots),
// draws the result slot from the shared generator, and either spins the arrow onto it (the
// corruption wheel: two turns over two seconds) or applies the result at once (the others).
//
// A spun wheel's result is applied when its close button is pressed (OnClick_Continue), and once
// only: the button takes no further click, so a second press cannot hurt the squad twice.
//
// The draws come in a fixed order from the shared generator (the slots' deal, the turns, the
// result slot, the arrow's offset, the spin's easing), so a seeded run lands on the same slot.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/types/campaign_types.h"

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class BasePopup;
class GameManager_Gauntlet;
class WheelIconVisual;

enum class WheelType : int { SucceedFail = 0, Ambush = 1, Corruption = 2, Camp = 3 };

class UI_RandomWheel;

// One slot of the ring: its outcome and the icon that shows it.
class UI_RandomWheel_Item : public engine::Component {
 public:
  WheelItem Item() const { return _item; }
  // Stores the outcome and shows it on the icon (amount 0, its standard description), caption
  // hidden; the slot's own name under the icon follows.
  void SetItem(WheelItem item);
  // Lights the slot as the one the arrow stopped on.
  void SetAsWinningPrize();

  WheelItem _item = WheelItem::Nothing;
  engine::Ref<UI_RandomWheel> Wheel;
  WheelIconVisual* _wheelIcon = nullptr;
  // The slot's face: a box tinted by the outcome, and its name.
  engine::Image* _face = nullptr;
  engine::Text* _name = nullptr;
};

class UI_RandomWheel : public engine::Component {
 public:
  static constexpr int CAMP_HEAL_DAYTIME = 4, CAMP_HEAL_NIGHTTIME = 8, SUPPORT_BONUS_HEAL = 4,
                       CORRUPTED_LOST_HEALTH = 4;
  // The scale a winning slot grows to; every slot goes back to _resetScaleIcon before a spin.
  static constexpr float WINNER_SCALE = 1.25f;
  // A battle wheel's delayed close.
  static constexpr float BATTLE_CLOSE_SECS = 1.0f;

  // Makes a wheel panel of that size under parent, hidden, with one slot per outcome (the ring in
  // that order, the first at the top, clockwise).
  static UI_RandomWheel* Build(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                               const std::vector<WheelItem>& slots);

  // One turn of the wheel; Nothing guarantees nothing. Ignored while a spin runs.
  void SetAndSpin(WheelType wheelType, WheelItem guaranteedReward);
  // Stores the kind and deals its outcomes onto the slots.
  void SetItems(WheelType type);
  // Applies the result, then by kind: the pass/fail and camping wheels hide, the battle wheel
  // closes the map's popup a second later, the corruption wheel stays.
  void OnClick_Continue();
  // Applies the result and closes the map's popup at once.
  void StraightToBattle();
  void ToggleCloseButton(bool on);
  // Applies the outcome of the result slot to the run.
  void ActivateResult();

  bool Spinning() const { return _spinning; }
  WheelType Kind() const { return _wheelType; }
  int ItemNumber() const { return _itemNumber; }
  float AnglePerItem() const { return _anglePerItem; }
  // The arrow's rotation about z, in degrees, as the engine reports it (0 to 360).
  float ArrowAngle() const;
  // The result slot's outcome, Nothing without slots.
  WheelItem Result() const;
  // How many results were applied, for tests: a result is applied once per turn.
  int ResultsApplied() const { return _resultsApplied; }

  std::vector<engine::Ref<UI_RandomWheel_Item>> Prize;
  std::vector<engine::AnimationCurve> AnimationCurves;
  engine::Text* RewardText = nullptr;
  engine::Text* WheelTypeText = nullptr;
  engine::Ref<BasePopup> CurrentPopup;
  engine::GameObject* _arrow = nullptr;
  int _totalRevolutions = 2;
  float _rotationSpeed = 20;
  float _randomOffsetAmt = 14;
  float _resetScaleIcon = 1;
  engine::Button* _closeButton = nullptr;
  int Chance_Pass = 5;
  int Chance_Ambush_Camp = 2;
  engine::Text *_heroAClass = nullptr, *_heroBClass = nullptr, *_heroCClass = nullptr;
  WheelIconVisual *_heroAPassive = nullptr, *_heroBPassive = nullptr, *_heroCPassive = nullptr;
  engine::Ref<GameManager_Gauntlet> _gm;

  // The line a result shows after a spin ("" for an outcome without one).
  static std::string ResultText(WheelItem item, bool day);

 protected:
  void OnEnable() override;

 private:
  engine::Routine Spin(float time, float targetAngle);
  engine::Routine DelayedClose();
  void ShowHeroes();
  void DealSlots(const std::vector<WheelItem>& outcomes);
  // A spin runs; a result is drawn and not applied yet.
  bool _spinning = false, _resultPending = false;
  float _anglePerItem = 0;
  int _itemNumber = 0, _resultsApplied = 0;
  WheelType _wheelType = WheelType::SucceedFail;
};
