// The town's alchemist: four consumables drawn by the run's loot odds, written into the node's
// stock record as they are placed and restored from it, sold for the price on their buy buttons.
// A bought consumable joins the squad's consumables (the inventory hears the purchase) and flies
// to the menu bar's backpack.

#include <algorithm>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"
#include "ui/map/menu_bar.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/consumable_card.h"

using namespace engine;
using Page = UIGauntletVillagePopup::Page;
using Potion = std::shared_ptr<GauntletItem>;

// Returns up to SLOTS different consumables. Each slot first looks among those that pass a rarity
// draw, then falls back to whatever has not been picked.
std::vector<Potion> UIGauntletVillagePopup::DrawConsumables() {
  std::vector<Potion> catalogue;
  if (const GlobalSettings* gs = GlobalSettings::Instance())
    for (const auto& ref : gs->ConsumableList)
      if (Potion p = ref.get()) catalogue.push_back(p);
  if (catalogue.empty()) {
    GameLog::Warning("The alchemist has no consumables to offer");
    return {};
  }
  // The rarity pool of the run's current loot odds.
  const RollTableAsset::Entry& odds = RollTable::General().Current();
  // Each rarity is entered as often as its weight, so odds of 6, 3, 1 and 0 make ten entries, six
  // of them Common. A negative weight counts as zero.
  std::vector<Artifact::Rarity> pool;
  pool.insert(pool.end(), static_cast<size_t>(std::max(0, odds.Common())), Artifact::Rarity::Common);
  pool.insert(pool.end(), static_cast<size_t>(std::max(0, odds.Rare())), Artifact::Rarity::Rare);
  pool.insert(pool.end(), static_cast<size_t>(std::max(0, odds.Epic())), Artifact::Rarity::Epic);
  pool.insert(pool.end(), static_cast<size_t>(std::max(0, odds.Legendary())), Artifact::Rarity::Legendary);
  // A no-repeat source needs two values at the least; a pool of one is drawn as it is.
  std::optional<RandomNoRepeat> draw;
  if (pool.size() >= 2) draw.emplace(0, static_cast<int>(pool.size()));

  std::vector<Potion> picked;
  for (int pick = 0; pick < SLOTS; ++pick) {
    std::vector<Potion> candidates;
    // The rarity is drawn anew for each consumable, not once per slot, and the consumable becomes
    // a candidate only if the draw names its own rarity. With six Common entries in ten, a common
    // one gets in roughly six times out of ten.
    for (const Potion& p : catalogue) {
      if (pool.empty()) break;
      const Artifact::Rarity drawn = pool[draw ? static_cast<size_t>(draw->Next()) : 0];
      if (drawn == p->Rarity) candidates.push_back(p);
    }
    // Compares pointers, so "the same consumable" means the same object; one listed twice in the
    // catalogue is still offered once.
    auto notPicked = [&](const Potion& p) { return std::find(picked.begin(), picked.end(), p) == picked.end(); };
    candidates.erase(
        std::remove_if(candidates.begin(), candidates.end(), [&](const Potion& p) { return !notPicked(p); }),
        candidates.end());
    // Reached when no draw matched, when the matches were already picked, or when the pool is
    // empty. The odds then play no part in this slot.
    if (candidates.empty()) std::copy_if(catalogue.begin(), catalogue.end(), std::back_inserter(candidates), notPicked);
    if (candidates.empty()) break;  // fewer kinds than slots
    picked.push_back(candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]);
  }
  return picked;
}

// Takes one of two paths: an empty record gets a fresh draw, with the sale at saleSlot counted
// from 0, and a filled one is shown again as saved. Both then place cards through the same loop.
void UIGauntletVillagePopup::LoadAlchemist(int saleSlot) {
  ShopPage& parts = PageParts(Page::Alchemist);
  auto inventory = Inventory();
  std::vector<StoreInventoryAsset::Item>* items = Items(inventory.get(), Page::Alchemist);
  // The cards placed stay as they are.
  if (!items || !parts.consumables.empty()) return;

  std::vector<Potion> offers;
  // Decided once, before the loop below starts adding to the record, so a fresh stock is not
  // mistaken for a saved one halfway through.
  const bool restoring = !items->empty();
  if (restoring) {
    // On a restore the saved sale flags decide, not the caller's slot. If none is set there is no
    // sale, and if several are, the last one counts.
    saleSlot = -1;
    const size_t n = std::min<size_t>(items->size(), SLOTS);
    for (size_t i = 0; i < n; ++i) {
      const StoreInventoryAsset::Item& item = (*items)[i];
      Potion kind = GauntletItem::Template(item.ConsumableID);
      if (!kind)
        GameLog::Error("The alchemist's saved offer of consumable type " + std::to_string(item.ConsumableID) +
                       " names no consumable; its slot stays empty");
      // A missing kind is pushed as null instead of skipped, so the offers keep the same positions
      // as the saved items.
      offers.push_back(kind);
      if (item.IsOnSale) saleSlot = static_cast<int>(i);
    }
  } else {
    offers = DrawConsumables();
  }

  {
    std::vector<bool> offered;
    for (const auto& o : offers) offered.push_back(static_cast<bool>(o));
    ClearSlots(parts, offered);
  }
  const auto economy = EconomyAsset::Get();
  for (size_t i = 0; i < offers.size(); ++i) {
    const Potion& offer = offers[i];
    if (!offer) {
      // The null holds the slot's place. BuyConsumable uses one index for cards, prices and saved
      // items, and refuses a slot whose card is null.
      parts.consumables.emplace_back(nullptr);
      continue;
    }
    UIGauntletConsumableCard* card =
        UIGauntletConsumableCard::Create(parts.cardHolder, "Card" + std::string(1, static_cast<char>('A' + i)));
    // Centres the four cards: slots 0 to 3 sit at -367.5, -122.5, 122.5 and 367.5.
    RectTransform::Of(card->gameObject())->SetAnchoredPosition({-367.5f + 245.0f * static_cast<float>(i), 0});
    card->Sale = static_cast<int>(i) == saleSlot;
    card->Show(static_cast<int>(offer->ConsumableType), offer, false, false, false);
    card->IsBuyable = true;
    card->DraggingEnabled = false;
    // The percentage is the share that is paid: at 0.75, a cost of 40 would become 30. Without the
    // economy asset a sale card keeps its full cost.
    const int price =
        card->Sale && economy ? Mathf::RoundToInt(economy->ABILITY_SALE_COST_PERCENT * card->Cost) : card->Cost;
    // BuyConsumable charges this stored number, so the amount taken matches the label.
    parts.price[i] = price;
    if (Text* l = parts.buyLabel[i]) l->SetText(Format("{0} ", price) + Localizer::Get("Gold"));
    if (Text* l = parts.slotLabel[i])
      LabelTextExtensions::SetText_Localized(*l, card->Sale ? Localizer::Get("Village_Popup_Sale") : std::string(),
                                             true, false);
    parts.consumables.emplace_back(card);
    // A fresh offer is recorded in the order it is placed, which makes its index in the record its
    // slot. A restored one is already there, and adding it again would duplicate it.
    if (!restoring && inventory) {
      inventory->AddConsumable(static_cast<int>(offer->ConsumableType), card->Sale);
    } else if (restoring && (*items)[i].Purchased) {
      if (Button* b = parts.buy[i]) b->interactable = false;
      // Has to follow the price text set above, which it replaces for an offer already bought.
      if (Text* l = parts.buyLabel[i]) l->SetText(Localizer::Get("Village_Popup_Purchased"));
      card->DarkenCard();
    }
  }
}

// Here slotNum counts from 0. The slot must exist both among the placed cards and in the saved
// record, otherwise the call does nothing.
void UIGauntletVillagePopup::BuyConsumable(int slotNum) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  ShopPage& parts = PageParts(Page::Alchemist);
  auto inventory = Inventory();
  std::vector<StoreInventoryAsset::Item>* items = Items(inventory.get(), Page::Alchemist);
  if (!run || !items || slotNum < 0 || slotNum >= SLOTS || static_cast<size_t>(slotNum) >= parts.consumables.size() ||
      static_cast<size_t>(slotNum) >= items->size())
    return;
  UIGauntletConsumableCard* card = parts.consumables[static_cast<size_t>(slotNum)].get();
  StoreInventoryAsset::Item& saved = (*items)[static_cast<size_t>(slotNum)];
  if (!card || !card->Item || saved.Purchased) return;

  const int price = parts.price[static_cast<size_t>(slotNum)];
  // Too little gold only pops the gold display and logs; the offer stays on sale.
  if (run->TotalGold() < price) {
    MenuBarRefresh("PopMenuIcon", &UIGauntletMenuBar::PopMenuIcon, MenuBarLocation::Gold);
    GameLog::Normal("Cant Afford");
    return;
  }
  // Set before the events go out, so a listener that calls back in for the same slot is turned
  // away by the check above.
  saved.Purchased = true;
  // The squad's consumables take a copy of it (the inventory hears the purchase).
  const Potion bought = card->Item->Clone();
  // The event carries a bare pointer, and the local shared pointer keeps the copy alive while the
  // listeners run. The gold has not been taken yet at this point.
  EventGauntletItemPurchased::Trigger(this, EventGauntletItemPurchased(bought.get()));
  card->DarkenCard();
  run->SetTotalGold(run->TotalGold() - price);
  run->CreateAndFlyPotionCardToBackpack(card->transform()->position(), card->ItemType, card->Item, false);

  if (Button* b = parts.buy[static_cast<size_t>(slotNum)]) b->interactable = false;
  if (Text* l = parts.buyLabel[static_cast<size_t>(slotNum)]) l->SetText(Localizer::Get("Village_Popup_Purchased"));
  // These two events follow the payment, so their listeners see the reduced gold. This one names
  // the shop's own item, not the copy the squad received.
  EventAlchemistItemPurchased::Trigger(this, EventAlchemistItemPurchased(card->Item.get()));
  EventGoldSpent::Trigger(this, EventGoldSpent(price, GoldSpentLocation::Alchemist));
}
