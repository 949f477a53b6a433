#pragma once
// A province hazard the squad walks into: the popup names the hazard and what it costs, and its
// OK button makes the run pay, once, before the popup closes. Closing it any other way (the
// console's close, the run's end) costs nothing. The popup takes no keyboard shortcuts: the player
// confirms the loss with the button.
//
// The hazards and their costs (the amounts are the economy's):
// - the snake pit: the threat clock moves on by its step cost and every hero of the squad takes
//   its damage;
// - the wandering spirits: every hero loses one of its artifacts, picked at random, and carries
//   the spirits' card in its place (a hero that carries none still gets the card);
// - the spider webs: every neighbour of the squad's node but a world-event boss and a shard event
//   becomes a fresh monster battle of a random objective, revealed and reachable;
// - the band of thieves: the run's gold drops by the theft (never below 0);
// - the quicksand: the threat clock moves on by its step cost;
// - the sand storm: the run's fragments drop by the loss (when it holds any) and every hero takes
//   its damage.
// A hero already down takes no damage.

#include <functional>
#include <string>

#include "ui/popups/popup_queue.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class UIHazardPopup : public BasePopup {
 public:
  // The card the wandering spirits leave on each hero.
  static constexpr const char* SPIRIT_CARD_ID = "a5510ba5-2607-41da-be40-fe72ea191019";

  // Whether the kind is one of the province hazards.
  static bool IsHazard(GauntletNodeType kind);
  // Makes the popup under parent and sets it up for the hazard.
  static UIHazardPopup* Build(engine::Transform* parent, const std::string& name, GauntletNodeType hazard);

  engine::Image* _popupBG = nullptr;
  // The penalty chosen at set-up; empty for a kind that is no hazard (the popup only closes).
  std::function<void()> _hazardFunc;

  // Texts and penalty of the hazard; the frame of the squad's province.
  void Init(GauntletNodeType hazard);
  // Runs the penalty (once), then closes.
  void OnOK_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  // The penalties.
  void SnakePit();
  void WanderingSpirits();
  void SpiderWebs();
  void BandofTheives();
  void QuickSand();
  void SandStorm();

 protected:
  void OnShown() override;

 private:
  bool _applied = false;
};
