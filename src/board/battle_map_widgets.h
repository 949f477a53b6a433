#pragma once
// Small components of the battle and world-map scenes: the battle's centre message, the Arena
// timeline's node, the gold and XP counters, the doom heart, the battleground's loot chests, the
// board's turn glow, the daytime label, and a few utilities (button animator reset, a move from
// one place to another, an object that hides itself after a while, the camera's platform switch,
// the roadmap button's hover group), the province stones counter and the end-of-game portraits.
// Each is set up in its scene; its operations are called by the screens that hold it.

#include <string>

#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class EventStonesChanged;
class Player;
enum class Daytime : int;
enum class GauntletNodeType : int;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class Animator;
class Button;
class Camera;
class Image;
class Text;
}  // namespace engine

class CenterMessageBattleVisual : public engine::Component {
 public:
  engine::GameObject* _msgGroup = nullptr;
  engine::Text* _mainText = nullptr;
  engine::Text* _subText = nullptr;
  // Shows or hides the message; with seconds not 0 a timed step shows it and hides it after them
  // (each such call has its own step).
  void ShowCenterMessage(bool show, const std::string& mainText, const std::string& subText, float seconds);

 private:
  engine::Routine ShowFor(float seconds);
};

class ArenaTimelineNodeVisual : public engine::Component {
 public:
  engine::GameObject *_hoverGroup = nullptr, *_chestIcon = nullptr, *_battleIcon = nullptr, *_superIcon = nullptr,
                     *_bossIcon = nullptr, *_iconGroup = nullptr, *_fxIcon = nullptr;
  engine::Text* _text = nullptr;
  engine::Vector3 _battleScale{0.9f, 0.9f, 0.9f}, _superEliteScale{1.25f, 1.25f, 1.25f}, _bossScale{1.5f, 1.5f, 1.5f};
  void RollToggle_HoverGroup(bool on);
  void SetIcon(GauntletNodeType type);
  void ToggleIcon(bool on);
  void ActivateIcon(bool on);
};

class GoldVisual : public engine::Component {
 public:
  engine::KeptRef<Player> owner;
  engine::Text* goldText = nullptr;
  int CurrentGold() const { return currentGold; }
  void SetCurrentGold(int v) { currentGold = v < 0 ? 0 : v; }
  void AddGold(engine::Vector3 pos, int amount, bool showGold, bool offsetPos);
  // Spends only what there is.
  void SpendGold(int amount);
  void UpdateMasterGold(int) {}

 protected:
  void Update() override;

 private:
  int currentGold = 0;
};

class XPVisual : public engine::Component {
 public:
  engine::KeptRef<Player> owner;
  engine::Text* xpText = nullptr;
  engine::Image* xpLiquid = nullptr;
  int maxXP = 17;
  int CurrentXP() const { return currentXP; }
  // A value past the maximum wraps once; below 0 stores 0.
  void SetCurrentXP(int value);
  void LevelUp() {}
  void UpdateMasterXP(int) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  int currentXP = 0;
};

class HeartVisual : public engine::Component {
 public:
  std::string _doomOn, _doomHalf, _doomOff;  // pictures
  engine::GameObject* _corruptionPFX = nullptr;
  engine::Image* _img = nullptr;
  void ToggleDoom(bool on, bool half);

 protected:
  void Awake() override;
};

class BattlegroundChestsVisual : public engine::Component {
 public:
  engine::GameObject *_commonChest = nullptr, *_rareChest = nullptr, *_epicChest = nullptr, *_legendaryChest = nullptr;
  // On shows the rarity's chest (the others stay as they are); off hides all four.
  void ToggleChest(bool on, Artifact::Rarity chestRarity);
};

class BoardTurnFXVisual : public engine::Component {
 public:
  engine::GameObject *_topBoardFX = nullptr, *_bottomBoardFX = nullptr;
  engine::Animator* _boardFXAnimator = nullptr;
  void ToggleBoardFXSide(bool player);
};

class DaytimeIconVisual : public engine::Component {
 public:
  engine::Text* _daytimeText = nullptr;
  // The label shows the daytime's member name (Morning, Afternoon, ...).
  void SetDaytime(Daytime daytime);
};

class ButtonAnimReset : public engine::Component {
 public:
  engine::Animator* _animator = nullptr;
  engine::Button* _button = nullptr;

 protected:
  void Start() override { Take(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Take();
  void ResetTriggers();
};

class AnimFromToVisual : public engine::Component {
 public:
  engine::GameObject* _animObj = nullptr;
  engine::GameObject* _toPos = nullptr;
  float _timeToArrive = 1;
  bool _loop = false;
  void DoAnim();
  void StopAnim();

 protected:
  void Start() override { DoAnim(); }
};

// Hides its own object after _disableMaxTime seconds each time it is shown.
class DisableMe : public engine::Component {
 public:
  float _disableMaxTime = 2;
  float _timer = 0;

 protected:
  void OnEnable() override { _timer = 0; }
  void Update() override;
};

class NodeLabelFadeVisual : public engine::Component {};

class CamPlatformSwitch : public engine::Component {
 public:
  float normalCamScale = 5, tabletCamScale = 6;
  engine::Camera* thisCam = nullptr;

 protected:
  void Awake() override;
};

class RoadmapButtonVisual : public engine::Component {
 public:
  engine::GameObject* _hoverGroup = nullptr;
  void RollToggle_HoverGroup(bool on);
};

// The profile's five kinds of province stones, refreshed when shown and on every change of stones.
// Without a loaded profile the labels keep what they show; the shock stones are not shown.
class ProvinceStonesVisual : public engine::Component {
 public:
  engine::GameObject* _hoverGroup = nullptr;
  engine::Text *_arcanaLbl = nullptr, *_elementalLbl = nullptr, *_natureLbl = nullptr, *_lightLbl = nullptr,
               *_voidLbl = nullptr;
  void RefreshCurrency();
  void OnRollToggle_Tooltip(bool on);

 protected:
  void Start() override;
  void OnEnable() override { RefreshCurrency(); }
  void OnDestroy() override;

 private:
  void OnStonesChanged(void* sender, EventStonesChanged& e);
  EventSubscription<EventStonesChanged> _onStonesChanged;
};

// The end-of-game screen's portraits: the local side's three heroes and the enemy's middle lane,
// filled once before the first frame.
class ThanksForPlayingVisual : public engine::Component {
 public:
  engine::Image *_hero1Img = nullptr, *_hero2Img = nullptr, *_hero3Img = nullptr, *_bossImg = nullptr;

 protected:
  void Start() override;
};
