#pragma once
// The campsite and the Arena's rest.
//
// UICampPopup is the rest stop of the campaign map: the queue shows it when the squad enters a
// camp node, when a quest or story reward grants a campsite, and when the player spends a camp
// charge through the menu bar's camp button. The player takes one of five offers (heal the whole
// squad, heal one hero by clicking its panel, gain a camp charge, upgrade a chosen card, upgrade
// two random cards) and leaves by the leave button. Each offer hides the offers, so one is taken
// per showing. The whole squad camping turns the camping wheel: on an Attacked slot a monster
// battle is set up and fought once the camp is left. The heal amounts are fixed when the popup first shows (the
// blessing of survival adds a fifth), so a blessing gained while it is open does not change them.
//
// A campsite opened from the menu bar's camp charges spends one charge when an offer is taken
// (leaving without one keeps it), and offers no camp charge of its own, which would only hand the
// spent one back. When the charge is gone by the time it shows (a second campsite queued from the
// same charge), it offers nothing.
//
// UIArenaHealPopup is the Arena's rest between rounds: only the squad heal.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "foundation/types/combat_types.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/popup_queue.h"

class ArtifactAsset;
class HeroVisual;
class UIGauntletHeroMini;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

// The two card-upgrade offers the campsite and the oracle share.
namespace upgrade_offers {
// The pauses after the first and after the second random upgrade.
inline constexpr float FIRST_UPGRADE_SECS = 1.25f, SECOND_UPGRADE_SECS = 1.0f;
// The chosen upgrade: the card-upgrade picker for one card of up to legendary rarity, nothing to
// pay; it works on its own over the popup, which stays open behind it.
void OpenPicker();
// A card to upgrade at random exists; without one the offer would be spent on nothing.
bool CanUpgradeRandom();
// The random upgrades on the popup: its leave button off and its offers hidden (hideOffers), two
// different upgradable abilities upgraded with a pause after each (each card flying from the
// popup to the backpack; fewer when fewer exist, `who` logging the shortfall), the leave button
// on again, then done. Nothing more once the popup is gone.
engine::Routine RandomTwo(BasePopup* popup, std::function<void()> hideOffers, std::function<void()> done,
                          std::string who);
}  // namespace upgrade_offers

// A hero of the squad rests: a fallen one gets up first (1 health, 10 while the squad holds the
// blessing of recovery, its passive started again), then it heals amount.
void ReviveAndHeal(HeroVisual* hero, int amount, HealType type, int sourceID, bool showHealEffect);
// The whole squad rests: every hero gets up if fallen and heals amount, and the menu bar's three
// panels play their heal effect.
void HealSquad(int amount);

// What the two rests share: the leave button with its back sound, and Choice1 for the squad heal
// while it stands (other commands do nothing).
class UIRestPopup : public BasePopup {
 public:
  virtual void OnClick_TeamHeal() = 0;
  void OnClose_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;
};

class UICampPopup : public UIRestPopup {
 public:
  static UICampPopup* Build(engine::Transform* parent, const std::string& name);

  GauntletNodeType NodeType = GauntletNodeType::Camp;

  void OnClick_TeamHeal() override;
  void OnHealHero_Clicked(UIGauntletHeroMini* h);
  void OnClick_GainCampsite();
  void OnUpgrade_Clicked();
  void OnRandomUpgrade_Clicked();
  // The popup is a campsite the menu bar's camp charges pay for.
  void InitUsableCamp();
  bool UsableCamp() const { return _useCampsite; }

  // With the blessing of survival a fifth more, rounded (halves to even): 25 -> 30, 12 -> 14.
  static int ApplySurvivalBonusInt(int base);
  static float ApplySurvivalBonus(float base);
  // The ability upgraded where it is (on its hero or in the backpack); its card flies from the
  // popup to the backpack. Nothing when the card has no upgrade.
  void UpgradeCard(const std::shared_ptr<ArtifactAsset>& artifactToUpgrade);

  bool OffersShown() const;
  // The camping wheel, made at the squad's first camp here; null before.
  UI_RandomWheel* CampingWheel() const { return _wheel.get(); }
  bool Upgrading() const { return _upgrading; }
  int TeamHeal() const { return static_cast<int>(_teamHealAll); }
  int SingleHeroHeal() const { return static_cast<int>(_singleHeroHeal); }

  engine::GameObject* _choices = nullptr;
  std::array<UIGauntletHeroMini*, 3> _heroes{};
  engine::Text *_healTeamLbl = nullptr, *_healSingleLbl = nullptr;
  engine::Button *_teamHealBtn = nullptr, *_gainCampsiteBtn = nullptr, *_upgradeBtn = nullptr,
                 *_randomUpgradeBtn = nullptr;

 protected:
  void OnShown() override;

 private:
  // Hides the offers; a campsite of the camp charges spends its charge.
  void TakeOffer();
  void RefreshHeroes();
  // The campsite of a camp charge: no charge of its own to gain, nothing offered once none is left.
  void ShowUsableCamp();

  // The squad camping turns the camping wheel; Attacked queues a monster battle after the camp.
  void SpinCampingWheel();

  bool _useCampsite = false, _shownOnce = false, _upgrading = false;
  float _teamHealAll = 0, _singleHeroHeal = 0;
  engine::Ref<UI_RandomWheel> _wheel;
};

class UIArenaHealPopup : public UIRestPopup {
 public:
  static UIArenaHealPopup* Build(engine::Transform* parent, const std::string& name);

  GauntletNodeType NodeType = GauntletNodeType::ArenaHeal;

  void OnClick_TeamHeal() override;
  static int ApplySurvivalBonusInt(int base) { return UICampPopup::ApplySurvivalBonusInt(base); }

  // The offer group (the squad heal's button), hidden once the heal is taken.
  engine::GameObject* _buttons = nullptr;
  engine::Text* _healTeamLbl = nullptr;
  engine::Button* _teamHealBtn = nullptr;
  bool HealShown() const;
  int TeamHeal() const { return static_cast<int>(_teamHealAll); }

 protected:
  void OnShown() override;

 private:
  bool _shownOnce = false;
  float _teamHealAll = 0;
};
