// The town's shop pages: buying an offer for the price on its button, and rerolling a page's
// stock for a price that grows with every reroll at the node.

#include "campaign/arena/gauntlet_arena.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "ui/map/menu_bar.h"
#include "ui/shop/town_popup.h"

using namespace engine;
using Page = UIGauntletVillagePopup::Page;

// Zero stands for a page without a reroll or a node without a stock record. It never becomes a
// free reroll, because Reroll stops earlier when Items gives it no list.
int UIGauntletVillagePopup::RerollPrice(Page page) const {
  // The quartermaster's price lives on the arena, not in the node's stock record, so it is settled
  // before the record is looked up.
  if (page == Page::Quartermaster)
    return GauntletArena::Instance ? GauntletArena::Instance->QuarterMaster_RerollCost
                                   : GauntletArena::QuarterMasters_Reroll_Cost_Increase;
  auto inv = Inventory();
  if (!inv) return 0;
  switch (page) {
    case Page::Forge: return inv->ForgeRerollCost;
    case Page::Trainer: return inv->TrainerRerollCost;
    case Page::Outpost: return inv->OutpostRerollCost;
    case Page::Alchemist: return inv->AlchemistRerollCost;
    default: return 0;
  }
}

// Gold equal to the price is enough, and without a run nothing can be afforded. Nothing is
// deducted here; the payment happens in SellCard.
bool UIGauntletVillagePopup::CanAfford(int price, bool popGold) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (run && run->TotalGold() >= price) return true;
  // Too little gold (with popGold the menu bar's gold icon pops).
  if (popGold) MenuBarRefresh("PopMenuIcon", &UIGauntletMenuBar::PopMenuIcon, MenuBarLocation::Gold);
  GameLog::Normal("Cant Afford");
  return false;
}

// Charges without checking the gold, so the caller must have passed CanAfford first. The backpack
// gets a clone, while the darkened card on the page keeps its own artifact. An offer without an
// artifact costs nothing.
void UIGauntletVillagePopup::SellCard(UICard& offer, int price, bool fly) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || !offer.ArtifactCard) return;
  run->AddArtifactToBackpack(offer.ArtifactCard->Clone(), false, offer.transform()->position(), fly);
  offer.DarkenCard();
  run->SetTotalGold(run->TotalGold() - price);
}

// Outside the alchemist's page, the checks come first and leave the slot and the gold untouched
// when one fails. Then the slot is marked as purchased, the sale is made and the events go out.
void UIGauntletVillagePopup::BuyCard(Page page, int slotNum) {
  if (page == Page::Alchemist) {
    BuyConsumable(slotNum);
    return;
  }
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  ShopPage& parts = PageParts(page);
  auto inventory = Inventory();
  std::vector<StoreInventoryAsset::Item>* items = Items(inventory.get(), page);
  // A slot that holds no offer (a page that got fewer than four) sells nothing.
  if (!run || !items || slotNum < 0 || slotNum >= SLOTS || static_cast<size_t>(slotNum) >= parts.placed.size() ||
      static_cast<size_t>(slotNum) >= items->size())
    return;
  // The same index fits both lists because PlaceOffer adds a null entry for an empty slot.
  // Skipping such slots would mark the wrong saved item as purchased.
  UICard* offer = parts.placed[static_cast<size_t>(slotNum)].get();
  StoreInventoryAsset::Item& saved = (*items)[static_cast<size_t>(slotNum)];
  if (!offer || !offer->ArtifactCard || saved.Purchased) return;

  // PlaceOffer stored this price with the sale or exotic factor already applied, so the charge
  // matches the button: a cost of 100 at a factor of 0.8 is charged as 80.
  const int price = parts.price[static_cast<size_t>(slotNum)];
  if (!CanAfford(price, true)) return;
  std::shared_ptr<ArtifactAsset> artifact = offer->ArtifactCard;
  // An ability bought from a trainer, mentor or quartermaster shows the heroes of its class.
  if (page == Page::Trainer || page == Page::Mentor || page == Page::Quartermaster)
    offer->ToggleHeroPortraits(true, false, true);
  if (page != Page::Outpost) saved.Purchased = true;
  SellCard(*offer, price, true);
  if (page == Page::Outpost) saved.Purchased = true;

  // The button stays disabled when the page is loaded again, since LoadPage returns before
  // ClearSlots while cards are placed. After a restore, PlaceOffer disables it again from the
  // saved mark.
  if (Button* b = parts.buy[static_cast<size_t>(slotNum)]) b->interactable = false;
  if (Text* l = parts.buyLabel[static_cast<size_t>(slotNum)]) l->SetText(Localizer::Get("Village_Popup_Purchased"));

  // The record lives on the stack and is valid only while Trigger runs, so a listener must not
  // keep its address.
  auto spent = [&](GoldSpentLocation where) {
    EventGoldSpent e(price, where);
    EventGoldSpent::Trigger(this, &e);
  };
  switch (page) {
    case Page::Forge: {
      EventForgeItemPurchased e(artifact.get());
      EventForgeItemPurchased::Trigger(this, &e);
      spent(GoldSpentLocation::Forge);
      break;
    }
    case Page::Trainer:
    case Page::Quartermaster: {
      EventTrainertItemPurchased e(artifact.get());
      EventTrainertItemPurchased::Trigger(this, &e);
      spent(page == Page::Trainer ? GoldSpentLocation::Trainer : GoldSpentLocation::Quartermaster);
      break;
    }
    case Page::Outpost: {
      EventOutpostItemPurchased e(artifact.get());
      EventOutpostItemPurchased::Trigger(this, &e);
      spent(GoldSpentLocation::Outpost);
      break;
    }
    default: break;  // the trader and the mentor raise nothing
  }
}

// Takes the current price, empties the page and its saved stock, raises the next price and has
// LoadPage draw again.
void UIGauntletVillagePopup::Reroll(Page page) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  ShopPage& parts = PageParts(page);
  auto inventory = Inventory();
  std::vector<StoreInventoryAsset::Item>* items = Items(inventory.get(), page);
  if (!run || !items || !parts.reroll) return;  // the trader and the mentor have no reroll
  const int price = RerollPrice(page);
  if (run->TotalGold() < price) return;

  // Both lists must be emptied before LoadPage: leftover items would be restored instead of
  // redrawn, and leftover placed cards would make it return early.
  items->clear();
  parts.placed.clear();
  parts.consumables.clear();
  if (parts.cardHolder)
    while (parts.cardHolder->childCount() > 0) {
      GameObject* card = parts.cardHolder->GetChild(0)->gameObject();
      // Detaching lowers childCount at once, so the loop ends even if Destroy removes the object
      // later.
      card->transform()->SetParent(nullptr);
      Destroy(card);
    }
  if (page == Page::Outpost) parts.reroll->interactable = false;
  run->SetTotalGold(run->TotalGold() - price);
  auto economy = EconomyAsset::Get();
  // The amount paid was read before this raise. With a stored cost of 50 and a raise of 25, this
  // reroll takes 50 and the button then shows 75.
  switch (page) {
    case Page::Forge: inventory->ForgeRerollCost += economy ? economy->Forge_Reroll_Cost : 0; break;
    case Page::Trainer: inventory->TrainerRerollCost += economy ? economy->Trainer_Reroll_Cost : 0; break;
    case Page::Outpost: inventory->OutpostRerollCost += economy ? economy->Outpost_Reroll_Cost : 0; break;
    case Page::Alchemist: inventory->AlchemistRerollCost += economy ? economy->Alchemist_Reroll_Cost : 0; break;
    case Page::Quartermaster:
      if (GauntletArena* arena = GauntletArena::Instance)
        arena->QuarterMaster_RerollCost += GauntletArena::QuarterMasters_Reroll_Cost_Increase;
      break;
    default: break;
  }
  // Undoes the disabling left by earlier purchases. LoadPage hands the alchemist's page on before
  // it reaches ClearSlots, so that page can't count on the reset there.
  for (Button* b : parts.buy)
    if (b) b->interactable = true;
  // Comes last because it reads the reduced gold and the raised price to set up the reroll button.
  LoadPage(page);
}
