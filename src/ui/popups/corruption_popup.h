#pragma once
// The corruption popup: the squad is offered the corruption wheel. Corrupt opens the wheel over
// the popup and spins it; the arrow settles on a corrupted slot (every hero loses
// UI_RandomWheel::CORRUPTED_LOST_HEALTH) or a safe one, and the wheel's Continue applies that
// result once and closes the popup. Before the spin the player may leave instead, unless the
// squad has stepped onto a corrupted node: that corruption must be faced.

#include <string>
#include <vector>

#include "ui/popups/popup_queue.h"

class UI_RandomWheel;
namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

class UIGauntletCorruptionPopup : public BasePopup {
 public:
  static constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
  // The wheel's slots, clockwise from the top: half of them corrupt.
  static const std::vector<WheelItem>& WheelSlots();

  static UIGauntletCorruptionPopup* Build(engine::Transform* parent, const std::string& name);

  void OnCorrupt_Clicked();
  void OnClose_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  GauntletNodeType NodeType = GauntletNodeType::None;
  // The squad has stepped into the corruption: the wheel must be spun, the popup offers no way back.
  bool MustSpin = false;
  // The corruption's picture and the popup's frame (the province's).
  engine::Image *_corruptionImg = nullptr, *_popupBG = nullptr;
  engine::Button* _corruptionButton = nullptr;
  engine::Ref<UI_RandomWheel> _wheel;

 protected:
  void OnShown() override;

 private:
  bool _shownOnce = false;
};
