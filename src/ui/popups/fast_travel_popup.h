#pragma once
// The fast-travel map: it moves the squad at once to the capital or to one of the three landmarks
// of Vaviru or Uzir, or summons either province's boss onto a random node of that province. The
// run holds the one screen (GameManager_Gauntlet::FastTravel).
//
// Opened from the menu bar's teleport button, a capital's popup or its town, a journey spends a
// teleport charge; opened from a portal (FreeTravelThisTime) it is paid in gold instead and the
// portal closes behind the squad. Every opening refreshes the destinations, so a journey without a
// charge left is offered by no button, and Travel checks again: a journey the run cannot pay, to
// no node or to the node the squad stands on is refused with a line on the screen and costs
// nothing. A summon costs neither charge nor gold.

#include <array>
#include <string>

#include "engine/core/object.h"

class UIGauntletNode;
class UIGauntletPortalPopup;
class UIGauntletProvince;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UIFastTravelPopup : public engine::Component {
 public:
  // The destinations, in button order: each province's capital, then its landmarks A, B and C.
  enum class Destination : int { Vaviru = 0, VaviruA, VaviruB, VaviruC, Uzir, UzirA, UzirB, UzirC };
  static constexpr int DESTINATIONS = 8;

  // Builds the hidden screen (its own canvas, over the map's popups) under parent.
  static UIFastTravelPopup* Build(engine::Transform* parent);

  // Turns of threat a journey adds while the portal bane is in force.
  int CORRUPTION_COST = 1;
  // Teleport charges a journey spends when not paid through a portal.
  int _portalChargeCost = 1;
  engine::Ref<UIGauntletPortalPopup> _portalPopup;
  bool _usingPortal = false;

  engine::Text* _titleLbl = nullptr;
  // Why the last journey was refused; empty otherwise.
  engine::Text* _messageLbl = nullptr;
  std::array<engine::Button*, DESTINATIONS> _destinationButtons{};
  engine::Button *_vaviruBossButton = nullptr, *_uzirBossButton = nullptr, *_backButton = nullptr;
  // The summons' labels: "Summon" and the province's boss.
  engine::Text *_vaviruBossLbl = nullptr, *_uzirBossLbl = nullptr;

  void FreeTravelThisTime(UIGauntletPortalPopup* portalPopup);
  void RefreshPortals();
  // Moves the squad and pays; false (nothing spent) when the journey is refused.
  bool Travel(UIGauntletNode* destination);
  void ClosePopup();
  void OnBack_Clicked();

  // The destination's node on the live map, or null (no map, or a landmark the province lacks).
  static UIGauntletNode* NodeOf(Destination d);
  void OnDestination_Clicked(Destination d);
  void OnVaviruBtn_Clicked() { OnDestination_Clicked(Destination::Vaviru); }
  void OnVaviruLandmarkABtn_Clicked() { OnDestination_Clicked(Destination::VaviruA); }
  void OnVaviruLandmarkBBtn_Clicked() { OnDestination_Clicked(Destination::VaviruB); }
  void OnVaviruLandmarkCBtn_Clicked() { OnDestination_Clicked(Destination::VaviruC); }
  void OnUzirBtn_Clicked() { OnDestination_Clicked(Destination::Uzir); }
  void OnUzirLandmarkABtn_Clicked() { OnDestination_Clicked(Destination::UzirA); }
  void OnUzirLandmarkBBtn_Clicked() { OnDestination_Clicked(Destination::UzirB); }
  void OnUzirLandmarkCBtn_Clicked() { OnDestination_Clicked(Destination::UzirC); }
  engine::Button* ButtonOf(Destination d) const { return _destinationButtons[static_cast<size_t>(d)]; }

  // The province's boss is placed on one of its nodes but the capital, and its popup is queued.
  void OnAranax_Clicked();
  void OnRaKhzar_Clicked();
  void OnAranax_RollToggle(bool on);
  void OnRaKhzar_RollToggle(bool on);

  bool Shown() const { return gameObject()->activeSelf(); }

 protected:
  void OnEnable() override;

 private:
  void Refuse(const std::string& key);
  void SummonBoss(UIGauntletProvince* province);
};
