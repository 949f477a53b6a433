#pragma once
// The final boss's short popup: the final battle is set up and loaded as soon as it shows, and
// its one button fights it. In the Arena the Arena's current battle is fought instead.

#include <string>

#include "ui/popups/popup_queue.h"

class GameManager_Gauntlet;
namespace engine {
class Button;
class Transform;
}  // namespace engine

class UIGauntletVekorBossPopup : public BasePopup {
 public:
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";

  static UIGauntletVekorBossPopup* Build(engine::Transform* parent, const std::string& name);

  // Takes the run manager; outside the Arena asks for the final battle and loads it.
  void InitEvent();
  void OnBtnAClick();
  // Loads the battle (the Arena's current one, else the one already set), prepares the board and
  // closes the popup. Without a battle to fight the popup closes and the map goes on.
  void OutcomeA();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;
  // The battle comes next: the chain's end waits for the return to the map.
  bool HoldsChainOnClose() const override { return _fighting; }

  GauntletNodeType NodeType = GauntletNodeType::Vekor;
  engine::Ref<GameManager_Gauntlet> _gm;
  engine::Button* _fightBtn = nullptr;

 protected:
  void OnShown() override;

 private:
  bool _shownOnce = false, _fighting = false;
};
