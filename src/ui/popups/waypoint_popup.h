#pragma once
// The popup of the two travel nodes: a waypoint leads to a nearby province for free, a harbour to
// a distant one for a passage fee in gold. It names the target province (the node's
// _waypointEndProvince) and offers to travel or to stay.
//
// Travelling (the fee paid first at a harbour; with less gold than the fee the button is off) fades
// the screen to black over a second, takes the squad to the node's target node as the entry node
// of the target province (music, view and neighbours of that province), hides the window, then
// fades back with the target province's crest over the black and closes. A node without a target
// node cannot be travelled from: the log names it and the button stays off. Cancel closes at once.
// The popup takes no keyboard command.

#include <string>

#include "engine/core/routine.h"
#include "foundation/types/campaign_types.h"
#include "ui/popups/popup_queue.h"

class GameManager_Gauntlet;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletWaypointPopup : public BasePopup {
 public:
  // Makes the hidden popup under parent; the queue's Kind and Node fill it when it first shows.
  static UIGauntletWaypointPopup* Build(engine::Transform* parent, const std::string& name);

  // Fills the popup for a Waypoint or Harbor node: its target, the frame of the squad's province,
  // the crest of the target, the texts and the travel button.
  void Init(GauntletNodeType nodeType, UIGauntletNode* currentNode);
  void InitButton();
  // The travel button.
  void OnBtnAClick();
  // The cancel button.
  void OnBtnBClick();
  engine::Routine FadeToBlack();
  engine::Routine FadeToProvince();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  bool TravelEnabled() const;
  bool Travelling() const { return _travelling; }

  engine::Image *_popupBG = nullptr, *_provinceIcon = nullptr, *_travelingBlackout = nullptr;
  engine::GameObject* _hideWhenSwitchingProvinces = nullptr;
  engine::Text *_titleText = nullptr, *_bodyText = nullptr, *_travelButtonText = nullptr;
  engine::Button* _travelButton = nullptr;
  float _timer = 0;
  int _harborCost = 400;
  engine::Ref<GameManager_Gauntlet> _gm;
  GauntletNodeType _nodeType = GauntletNodeType::Waypoint;
  ::Province _gotoProvince = ::Province::None;
  engine::Ref<UIGauntletNode> _gotoNode;

 protected:
  void OnShown() override;

 private:
  engine::Routine Travel();
  bool _initialised = false, _travelling = false;
};
