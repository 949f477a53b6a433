#pragma once
// A shop found: the first visit to a forge, outpost, alchemist, trainer or quartermaster node
// shows this popup in place of the shop. It records the shop as found in the stock of its
// province's capital, shows the shop's picture and texts (the quartermaster has the outpost's
// texts), and gives one free offer of five: a pick of three ability cards or of three artifacts
// for the squad, a pick of consumables, a pick of minion cards, or a heal of the whole squad.
// Leaving is possible once an offer is taken; it opens the shop itself. The queue shows the shop
// at every later visit.
//
// Another kind given to UnlockShop records nothing and says so on the popup; leaving is possible
// at once.

#include <string>
#include <vector>

#include "ui/popups/popup_queue.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletShopUnlockPopup : public BasePopup {
 public:
  static constexpr int HEAL_AMOUNT = 10;

  static UIGauntletShopUnlockPopup* Build(engine::Transform* parent, const std::string& name);
  // The shop kinds whose first visit this popup stands for.
  static bool Unlocks(GauntletNodeType kind);

  engine::Image* _popupBG = nullptr;
  engine::Text* _thankYouText = nullptr;
  engine::Image *_forgeShop = nullptr, *_outpostShop = nullptr, *_alchemistShop = nullptr, *_trainerShop = nullptr,
                *_quartermasterShop = nullptr;
  // The free offers.
  std::vector<engine::GameObject*> _buttons;
  int _healAmt = HEAL_AMOUNT;

  void UnlockShop(GauntletNodeType shopType);
  GauntletNodeType ShopType() const { return _thisShopType; }

  // The free offers: each is taken once, then the offers hide and the leave button takes clicks.
  void OnClick_AbilityPick3();
  void OnClick_ArtifactPick3();
  void OnClick_PotionPick3();
  void OnClick_MinionPick3();
  // Every hero of the squad heals the popup's heal amount (a fallen one gets up first).
  void OnClick_HealTeam();
  void ToggleButtons(bool on);
  bool OffersShown() const;
  // The shop's own popup for the squad's node is queued, then this one closes.
  void OnLeave_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

 protected:
  // Each show pops in; the shop's discovery has no opening sound of its own.
  void OnEnable() override;

 private:
  // The offer is taken: false (nothing done) when the offers no longer show.
  bool TakeOffer();
  GauntletNodeType _thisShopType = GauntletNodeType::None;
};
