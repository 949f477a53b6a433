#pragma once
// The trainer's panel: it sells ability slots. For each hero of the squad, in the squad's order,
// it shows the hero's portrait and the price of the hero's next ability slot (the run manager's
// price: 400, 800, 1600, then "Fully Unlocked"); the hero's button takes clicks exactly when the
// run's gold covers the price, and a click unlocks the slot and pays for it. The panel follows
// the run's gold while it lives, so a purchase (or any other change of gold) updates every price
// button at once. It stands over the trainer's page of the town; its back button hides it.
//
// An empty place of the squad (the tutorial's squad fills up as it goes) shows no hero.

#include <array>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_campaign.h"

class HeroVisual;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletTrainer : public engine::Component {
 public:
  static constexpr int HEROES = 3;

  // Makes the hidden panel under parent, laid out for the town popup's canvas.
  static UIGauntletTrainer* Build(engine::Transform* parent);

  // Rereads the gold and the squad: portraits, prices and which buttons take clicks.
  void Refresh();
  void OnHero1_Clicked() { Unlock(0); }
  void OnHero2_Clicked() { Unlock(1); }
  void OnHero3_Clicked() { Unlock(2); }
  // Unlocks the i-th squad hero's next ability slot and takes its price from the run's gold.
  void Unlock(int i);
  void OnBack_Clicked();

  std::array<engine::Button*, HEROES> _buttons{};
  std::array<engine::Image*, HEROES> _heroImgs{};
  std::array<engine::Text*, HEROES> _labels{};
  std::array<engine::Text*, HEROES> _names{};
  std::array<engine::GameObject*, HEROES> _columns{};
  engine::Button* _backButton = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The i-th hero of the squad on the board (0 to 2), or null for an empty place.
  static HeroVisual* SquadHero(int i);
  void OnGoldChanged(void* sender, EventPlayerGoldChanged& e);
  EventSubscription<EventPlayerGoldChanged> _onGold;
};
