#pragma once
// The inn: the page a settlement's town opens on. It sells three services for gold: a night's rest
// (every fallen hero of the squad gets up, then the whole squad is healed, and the squad's
// neighbourhood comes into view), a bonfire (one more camp charge for the run) and a card upgrade
// (the town's own upgrade offer). Each rest and each bonfire makes the next one dearer. The prices
// live in the town node's stock record, which is saved with the node, so a town keeps its inn
// prices for the rest of the run. A village's inn sells at a discount; the blessing of charisma
// takes a fifth off first.

#include "engine/core/object.h"

class UIGauntletVillagePopup;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UIGauntletInnPopup : public engine::Component {
 public:
  // Builds the inn's three services on the town's inn page.
  static UIGauntletInnPopup* Build(engine::Transform* page, UIGauntletVillagePopup* village);

  // The town shows its inn: the discount of this visit (a fraction of the price).
  void InitEvent(float discount);
  float Discount() const { return _discount; }

  int HealPrice() const;
  int BonfirePrice() const;
  // What the town charges for a card upgrade (the inn sells the town's own service).
  int UpgradePrice() const;

  void UpdateButtons();
  // The rest button (and the town's first choice key on the inn page).
  void OnClick_Inn_A();
  void UseInnA();
  void IncreaseInnRoomPrices();
  void OnClicked_Bonfire();
  void IncreaseBonfireCost();
  void OnBtnClick_Upgrade();

  engine::Text* _titleText = nullptr;
  engine::Text* _healText = nullptr;
  engine::Text* _sleepGoldText = nullptr;
  engine::Button* _sleepButton = nullptr;
  engine::Text* _bonfireText = nullptr;
  engine::Text* _bonfireGoldText = nullptr;
  engine::Button* _bonfireButton = nullptr;
  engine::Text* _upgradeDescText = nullptr;
  engine::Text* _upgradeText = nullptr;
  engine::Button* _upgradeButton = nullptr;

 protected:
  void OnEnable() override;

 private:
  // The base price less the charisma blessing's fifth, then less this visit's discount.
  int PriceOf(int base) const;
  void UpdateInnRoomInfo();
  void UpdateBonfireButton();
  void UpdateUpgradeButton();

  float _discount = 0;
  engine::Ref<UIGauntletVillagePopup> _villiage;
};
