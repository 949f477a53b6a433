#pragma once
// The cleansing: a cleanse node sweeps the whole map clean of corruption. The popup fades in and
// the sweep starts at once: the map stops taking input, every node of the map is cleansed in
// turn, the nearest to the squad first (corruption and rift marks and their effects gone, the
// node redrawn; a shard event's node is used up as well), a fiftieth of a second apart; a second
// after the last the squad's node is made its position again and the popup closes itself: its
// window shrinks, the map takes input again and it fades out.
//
// The player takes no part: the upgrade offer the popup carries stays hidden, and the close
// button takes no clicks while the sweep runs. The upgrade is offered only while its button
// shows (its shortcut too), so the hidden offer gives no free upgrade.

#include <string>

#include "engine/core/routine.h"
#include "ui/popups/popup_queue.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UIGauntletCleanseNodePopup : public BasePopup {
 public:
  static constexpr float FADE_IN_SECS = 1.5f, CLOSE_SECS = 0.5f, WINDOW_CLOSED_SCALE = 0.5f;
  // The sweep's pauses: before it, after each node and after the last.
  static constexpr float START_SECS = 0.1f, STEP_SECS = 0.02f, END_SECS = 1.0f;

  static UIGauntletCleanseNodePopup* Build(engine::Transform* parent, const std::string& name);

  GauntletNodeType NodeType = GauntletNodeType::CleanseNode;
  engine::CanvasGroup* _cg = nullptr;
  engine::GameObject* _popupWindow = nullptr;
  engine::Text *_text = nullptr, *_popupBodyText = nullptr;
  engine::Button *_closeBtn = nullptr, *_upgradeBtn = nullptr;

  // The window shrinks away, the map takes input again and the popup fades out; the popup counts
  // as closed when the fade ends. Once only.
  void Close() override;
  // The card-upgrade picker for one card of up to legendary rarity; then only the close button.
  void OnClick_UpgradeCard();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

  // What shows, for tests: the sweep runs; the popup is closing.
  bool Sweeping() const { return _sweeping; }
  bool Closing() const { return _closing; }
  // How many nodes the sweep has cleansed so far.
  int Cleansed() const { return _cleansed; }

 protected:
  void OnShown() override;
  // A popup taken down while its sweep holds the map's input (the console's close, the run's end)
  // gives the input back: the map would take no move again.
  void OnDestroy() override;

 private:
  engine::Routine Sweep();
  bool _sweeping = false, _closing = false;
  int _cleansed = 0;
};
