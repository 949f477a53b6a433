/*
 * Puts its own answers into the keyboard-shortcut keeper's Escape slots when the component wakes,
 * and restores the earlier ones when it is destroyed. Route tests the open windows in a fixed
 * order and returns after the first match, so one key press closes at most one of them.
 */
#include "ui/shell/escape_routing.h"

#include <functional>

#include "battle/game_manager.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "foundation/types/campaign_types.h"
#include "ui/map/essence_portal_overlay.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/widgets/item_details.h"

void RunEscapeRouting::Route() {
  GameManager* battle = GameManager::Instance;
  // With no battle manager there is no window to close and no menu to open.
  if (!battle) return;
  GameManager_Gauntlet* run = battle->Gauntlet();
  if (run && run->GameOverScreen && run->GameOverScreen->activeInHierarchy()) return;
  // The run's item details and hero profile stand over everything else: Escape closes them.
  if (UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance(); details && details->Shown()) {
    details->OnClose_Click();
    return;
  }
  if (UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance(); profile && profile->Shown()) {
    profile->OnClick_Close();
    return;
  }
  // So do the essence portal and a province's page of the world map.
  if (run) {
    auto* portal = run->_essencePortalOverlay
                       ? run->_essencePortalOverlay->GetComponent<UIGauntletEssencePortalOverlay>()
                       : nullptr;
    if (portal && portal->Shown()) {
      portal->OnClick_Close();
      return;
    }
    if (UIGauntletWorldMap* world = run->WorldMapController();
        world && world->ViewOpen && world->PageShown() != ::Province::None) {
      world->OnClick_PageBack();
      return;
    }
  }
  // Reached also when the battle has no run, since the tests above then find nothing to close.
  battle->OnMainMenu_Clicked();
}

void RunEscapeRouting::Awake() {
  // The lambda looks up the manager at each question, so the answer follows a run that starts or
  // ends later.
  _links.Set(KeyboardShortcuts::Escape.runManagerExists,
             std::function<bool()>([] { return GameManager::Instance && GameManager::Instance->Gauntlet(); }));
  _links.Set(KeyboardShortcuts::Escape.showMainMenu, std::function<void()>(Route));
}

void RunEscapeRouting::OnDestroy() { _links.RestoreAll(); }
