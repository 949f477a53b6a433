#pragma once
// The pick of three: the player chooses one hero of the squad, and the run's pick panel offers
// three ability cards for that hero (any rarity, at the run's odds); the one taken goes into the
// backpack. The popup stays open behind the panel; its leave button takes clicks once a hero is
// chosen. A hero is chosen once.

#include <string>

#include "ui/popups/hero_choice_popup.h"

class UIBattleWonPick;

class UIGauntletPick3CardPopup : public UIHeroChoicePopup {
 public:
  static UIGauntletPick3CardPopup* Build(engine::Transform* parent, const std::string& name);

  GauntletNodeType NodeType = GauntletNodeType::Pick3;

  void OnHeroChosen(UIGauntletHeroMini* h) override { OnClick_GainCampsite(h); }
  // Opens the pick panel for the panel's hero.
  void OnClick_GainCampsite(UIGauntletHeroMini* h);

  // The pick panel opened for the chosen hero (null before, and once it is confirmed).
  UIBattleWonPick* Pick() const;

 protected:
  void OnShown() override;

 private:
  bool _setUp = false;
  engine::Ref<UIBattleWonPick> _pick;
};
