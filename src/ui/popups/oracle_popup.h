#pragma once
// The oracle: an oracle node's popup offers, for nothing, one of four services: exchange an
// ability card or a passive artifact of the backpack (the run's transmutation dialog, which
// carries on by itself while the oracle closes at once), upgrade a chosen card (the card-upgrade
// picker over the oracle) or upgrade two random cards, the same two upgrades the campsite offers
// (camp_popup.h). An upgrade hides the offers and leaves only the leave button. The artifact
// exchange can be pressed only while the backpack holds an artifact that carries no ability card;
// the random upgrades only while a card can be upgraded. Both are checked on every showing.

#include <memory>
#include <string>

#include "ui/popups/popup_queue.h"

class ArtifactAsset;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIOraclePopup : public BasePopup {
 public:
  static UIOraclePopup* Build(engine::Transform* parent, const std::string& name);

  void OnTransmuteAbility_Clicked();
  void OnTransmuteArtifact_Clicked();
  void OnUpgrade_Clicked();
  void OnRandomUpgrade_Clicked();
  void UpgradeCard(const std::shared_ptr<ArtifactAsset>& artifactToUpgrade);
  void OnLeave_Clicked();
  // Continue and Close_Window leave while the leave button is usable.
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

  // The run's backpack list holds an artifact with no ability card.
  static bool BackpackHasPassiveArtifact();
  bool OffersShown() const;
  bool Upgrading() const { return _upgrading; }

  engine::GameObject* _buttonHolder = nullptr;
  engine::Image* _popupBG = nullptr;
  engine::Button *_abilityTransmuteBtn = nullptr, *_artifactTransmuteBtn = nullptr, *_upgradeBtn = nullptr,
                 *_randomUpgradeBtn = nullptr;
  engine::Text *_transmuteText = nullptr, *_transmuteArtifactText = nullptr, *_upgrade1ChosenText = nullptr,
               *_upgrade2RandomText = nullptr;

 protected:
  void OnShown() override;

 private:
  bool _upgrading = false;
};
