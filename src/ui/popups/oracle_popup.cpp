/*
 * Builds the oracle's panel and answers its clicks. Build lays out a hidden panel and wires the
 * buttons; OnShown then works out afresh which offers can be pressed. The two exchanges hand over
 * to the run and close the popup, while the two upgrades keep it open and hide the button holder.
 * That hidden holder is the record that the service is spent: the offer handlers test it first and
 * do nothing once it is gone.
 */
#include "ui/popups/oracle_popup.h"

#include <algorithm>

#include "campaign/map/map_node.h"
#include "campaign/rewards/card_upgrades.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/camp_popup.h"
#include "ui/popups/popup_panel.h"

using namespace engine;

namespace {

// Laid out before the pop-in's growth to 1.25: the oracle shows 900 x 500 on the 1280 x 720 screen.
constexpr Vector2 PANEL{720, 400};
constexpr Vector2 OFFER{320, 56};
// The offers are centred at plus and minus these values. Across, 170 - 160 leaves 10 on either
// side of the middle, a gap of 20; down, 36 - 28 leaves 8, a gap of 16.
constexpr float OFFER_X = 170, OFFER_Y = 36;

GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

}  // namespace

UIOraclePopup* UIOraclePopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIOraclePopup>(parent, name, PANEL);
  Transform* t = popup->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL);
  popup_panel::Frame(popup, PANEL);
  popup->TitleText->SetText(Localizer::Get("Oracle_Popup_Title"));
  popup->BodyText->SetText(Localizer::Get("Oracle_Popup_Description"));

  engine::Ref<UIOraclePopup> self = popup;
  // Wraps a handler so that a click arriving after the popup is destroyed does nothing.
  auto click = [self](void (UIOraclePopup::*handler)()) {
    return [self, handler] {
      if (self) (self.get()->*handler)();
    };
  };
  popup->LeaveButton->onClick.AddListener(click(&UIOraclePopup::OnLeave_Clicked));
  popup->_buttonHolder = GameObject::Create("Offers", t);
  // The holder is 2 * 56 + 2 * 36 = 184 tall around -30, so it spans 62 down to -122. That fits
  // between the text, which ends at 72, and the leave button, whose top is at -136.
  screen::Place(popup->_buttonHolder, {0.5f, 0.5f}, {0, -30}, {PANEL.x, 2 * OFFER.y + 2 * OFFER_Y});
  Transform* h = popup->_buttonHolder->transform();
  auto offer = [&](const char* name, Vector2 at, const char* key, void (UIOraclePopup::*handler)(), Text** label) {
    Button* b = screen::TextButton(h, name, {0.5f, 0.5f}, at, OFFER, Localizer::Get(key), 17, label);
    b->onClick.AddListener(click(handler));
    return b;
  };
  popup->_abilityTransmuteBtn = offer("TransmuteAbility", {-OFFER_X, OFFER_Y}, "Oracle_Popup_Option_TransmuteAbility",
                                      &UIOraclePopup::OnTransmuteAbility_Clicked, &popup->_transmuteText);
  popup->_artifactTransmuteBtn = offer("TransmuteArtifact", {OFFER_X, OFFER_Y}, "Oracle_Popup_Option_TransmuteArtifact",
                                       &UIOraclePopup::OnTransmuteArtifact_Clicked, &popup->_transmuteArtifactText);
  popup->_upgradeBtn = offer("UpgradeCard", {-OFFER_X, -OFFER_Y}, "Campsite_Popup_Option_UpgradeCard",
                             &UIOraclePopup::OnUpgrade_Clicked, &popup->_upgrade1ChosenText);
  popup->_randomUpgradeBtn = offer("RandomUpgrade", {OFFER_X, -OFFER_Y}, "Campsite_Popup_Option_UpgradeRandom",
                                   &UIOraclePopup::OnRandomUpgrade_Clicked, &popup->_upgrade2RandomText);
  return popup;
}

void UIOraclePopup::OnShown() {
  popup_panel::ProvinceFrame(_popupBG, Node.get());
  popup_panel::PopIn(transform());
  // Artifacts and cards can change between showings, so a state set in Build would go stale.
  _artifactTransmuteBtn->interactable = BackpackHasPassiveArtifact();
  _randomUpgradeBtn->interactable = upgrade_offers::CanUpgradeRandom();
}

bool UIOraclePopup::BackpackHasPassiveArtifact() {
  GameManager_Gauntlet* run = Run();
  if (!run) return false;
  const auto& list = run->BackpackArtifacts;
  // Empty slots are skipped, and an empty backpack gives false.
  return std::any_of(list.begin(), list.end(), [](const auto& a) { return a && !a->ActiveCard.get(); });
}

bool UIOraclePopup::OffersShown() const { return _buttonHolder && _buttonHolder->activeSelf(); }

void UIOraclePopup::OnTransmuteAbility_Clicked() {
  if (!OffersShown()) return;
  if (GameManager_Gauntlet* run = Run()) run->TransmuteAbility();
  Close();
}

void UIOraclePopup::OnTransmuteArtifact_Clicked() {
  // The handler is public and can be called without a click, so it tests the button's state
  // itself.
  if (!OffersShown() || !_artifactTransmuteBtn->interactable) return;
  if (GameManager_Gauntlet* run = Run()) run->TransmuteArtifact();
  Close();
}

void UIOraclePopup::OnUpgrade_Clicked() {
  if (!OffersShown()) return;
  upgrade_offers::OpenPicker();
  // The popup stays open under the picker, and hiding the offers stops a second service from being
  // taken.
  _buttonHolder->SetActive(false);
}

void UIOraclePopup::OnRandomUpgrade_Clicked() {
  // The offers stay visible until the routine calls back to hide them, so this flag is what stops
  // a second click from starting a second pair of upgrades.
  if (!OffersShown() || _upgrading) return;
  _upgrading = true;
  engine::Ref<UIOraclePopup> self = this;
  StartCoroutine(upgrade_offers::RandomTwo(
      this,
      [self] {
        if (self) self->_buttonHolder->SetActive(false);
      },
      [self] {
        if (self) self->_upgrading = false;
      },
      "Oracle"));
}

void UIOraclePopup::UpgradeCard(const std::shared_ptr<ArtifactAsset>& artifactToUpgrade) {
  CardUpgrades::Upgrade(artifactToUpgrade, transform()->position());
}

void UIOraclePopup::OnLeave_Clicked() {
  if (LeaveActive()) Close();
}

void UIOraclePopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  using C = KeyboardShortcuts::Commands;
  if (cmd == C::Continue || cmd == C::Close_Window) OnLeave_Clicked();
}
