// A bought or won consumable flies as its card from where it was shown to the menu bar's backpack.

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/gauntlet_item.h"
#include "ui/widgets/consumable_card.h"

using namespace engine;

// A null item is ignored, so no empty card is made. The item type parameter goes unused; the card
// takes its type from the item itself.
void GameManager_Gauntlet::CreateAndFlyPotionCardToBackpack(const Vector3& pos, int /*itemType*/,
                                                            const std::shared_ptr<GauntletItem>& item, bool upgraded) {
  if (!item) return;
  UIGauntletConsumableCard* card = UIGauntletConsumableCard::Create(FlightCanvas(), "FlyingPotion " + item->name);
  card->Show(static_cast<int>(item->ConsumableType), item, upgraded, false, false);
  card->ToggleEquipButton(false);
  card->ToggleCardGlows(false);
  card->ShowPreview = false;
  // A position of exactly zero counts as no source given: the card then starts at its anchored
  // origin instead of a world position.
  if (pos == Vector3{}) RectTransform::Of(card->gameObject())->SetAnchoredPosition({0, 0});
  else card->transform()->SetPosition(pos);
  const float s = FLIGHT_CARD_SCALE;
  card->transform()->localScale = {s, s, s};
  // Sent last, once the card's place and scale are set.
  SendObjectToMenuBarLoc(card->gameObject(), MenuBarLocation::Backpack, 0);
}
