#pragma once
// The welcome banner of a new run's start province: one banner for Vaviru, one for Uzir (the
// Scorched Lands have none). It is a screen of the map view, over the nodes (which it keeps from
// being clicked while it shows) and under the menu bar and the popups (the popup queue holds its
// line while the banner shows, so none stands over it), and it hides with the view while a
// battle runs. The world map shows it when a new run starts in its province;
// closing it starts the run's clock, pops the province's nodes in and, in a new run whose first
// shards have not fallen yet, lets them fall. The run manager holds the one banner.

#include <vector>

#include "campaign/run/run_screens_popups.h"
#include "engine/core/object.h"

enum class Province : int;
namespace engine {
class Button;
class Transform;
}  // namespace engine

// The banner is what a new run's start shows (RunWelcomeBanner).
class UIGauntletWelcomeMessage : public engine::Component, public RunWelcomeBanner {
 public:
  static constexpr float GROW_FROM = 0.8f, GROW_SECONDS = 0.5f, SHRINK_TO = 0.4f, SHRINK_SECONDS = 0.5f;

  // Builds the hidden banners under the map view's content.
  static UIGauntletWelcomeMessage* Create(engine::Transform* parent);

  // Whether the province has a banner (Vaviru and Uzir do).
  bool HasBanner(Province province) const override;
  // Shows the banner of the province (any without one shows none), growing in.
  void ShowWelcomeMessage(Province province) override;
  // The banners' close buttons: once per showing. The squad's welcome line follows the close
  // (the world map holds its own line back while a banner is due, so the two never overlap).
  void CloseMessage();
  // A banner is up (or still shrinking away).
  bool Shown() const;

  engine::GameObject *_welcomeVaviru = nullptr, *_welcomeUzir = nullptr;
  std::vector<engine::Button*> _closeButtons;
};
