#pragma once
// The merchant: a shop screen with two windows. The buy window offers four consumables, three
// artifacts (or abilities) and one sale card; the player drags cards into the buy cart and pays
// the cart's total at checkout, which puts the cards in the backpack. The sell window lists the
// backpack's artifacts, eight to a page (none whose ability card a squad hero carries); the
// player drags them into the sell cart and is paid its total at checkout, which takes them out of
// the backpack. Cart rows are slides (gauntlet_slide.h): a row's Cost is what the merchant
// charges, its Price what it pays, both by the artifact's rarity.
//
// A plain screen on a canvas of its own over the map's popups (the town of a village opens it on
// its Merchant button), not a popup of the queue. Its stock is drawn on the first Show and lives in
// the screen object: showing it again keeps it; nothing of the merchant is saved. Every showing
// opens on the buy window with the sell list read afresh from the backpack.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class ArtifactAsset;
class EventGauntletItemUsed;
class GauntletItem;
class UICard;
class UIGauntletShopItem;
class UIGauntletSlide;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UIGauntletMerchantPopup : public engine::Component {
 public:
  static constexpr int SORTING_ORDER = 240;
  static constexpr int STOCK_CARDS = 3;
  static constexpr int STOCK_CONSUMABLES = 4;
  // The drop areas' tags the card widget looks for.
  static constexpr const char* BUY_CART_TAG = "Equipment";
  static constexpr const char* SELL_CART_TAG = "Sell";
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
  static constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
  static constexpr const char* ENTER_SOUND = "event:/SFX/ui/villages/ui_village_enterShop";
  static constexpr const char* PURCHASE_SOUND = "event:/SFX/ui/villages/ui_village_shop_purchaseItem";
  static constexpr const char* SELL_SOUND = "event:/SFX/ui/villages/ui_village_shop_sellItem";
  static constexpr const char* ROW_SOUND = "event:/SFX/ui/pregame/ui_dropHeroToRoster";

  // Builds the hidden screen under parent.
  static UIGauntletMerchantPopup* Build(engine::Transform* parent);

  // Titles the screen (the trainer's title with activeArtifacts, which stocks abilities; else the
  // merchant's, which stocks artifacts), draws the stock on the first showing and shows it.
  void Show(bool activeArtifacts);
  bool Shown() const { return gameObject()->activeSelf(); }
  bool SellMode() const { return _sellMode; }

  // ---- the buy window ----
  void OpenBuyWindow();
  void OnBtnBuyClick();
  // Four different consumables of the merchant's list.
  void LoadConsumables();
  // Three cards and a sale card for the squad's classes and the current province: abilities
  // (no minions) with active, else passive artifacts.
  void LoadArtifacts(bool active);
  // A row of the artifact in the buy cart; its Cost is the merchant's for its rarity.
  void AddCardToCart(const std::shared_ptr<ArtifactAsset>& artifact, bool isSale);
  // A row of the consumable in the buy cart, at the consumable's own cost.
  void AddItemToCart(const std::shared_ptr<GauntletItem>& item);
  // Sums the buy cart's rows and labels the checkout button with the total (red when the run's
  // gold does not cover it).
  int CartTotal();
  // Pays the cart's total from the run's gold: its artifacts go to the backpack (which opens),
  // its consumables to the inventory. Too little gold does nothing.
  void OnBtnCheckoutClick();

  // ---- the sell window ----
  void OnBtnSellClick();
  void OpenSellWindow();
  // The backpack's artifacts the merchant may buy: none whose ability card a squad hero carries.
  void CreateTempArtifactsFromBackpack();
  void InitSellWindow();
  void LoadBackpackArtifactsIntoMerchantSellWindow();
  void AddArtifactCardToSellWindow(const std::shared_ptr<ArtifactAsset>& a);
  // A row of the artifact in the sell cart; the sell list's card of it is marked.
  void AddCardToSellCart(const std::shared_ptr<ArtifactAsset>& artifact);
  // Every sell-list card is marked exactly while its artifact is in the sell cart.
  void UpdateCardsStatus();
  int SellCartTotal();
  // Takes the sell cart's artifacts out of the backpack and pays their total.
  void OnBtnSellCheckoutClick();
  void OnClick_ArrowRight();
  void OnClick_ArrowLeft();

  // ---- taking things back out of the carts ----
  // Each puts what a cart row held back where it came from and takes that row (the first that
  // holds it, when one does) out of its cart, so nothing is both offered and paid for.
  // The consumable back among the stock's consumables (isRation: a ration of the camp's kind,
  // shown as any consumable).
  void ReturnItemToMerchant(const std::shared_ptr<GauntletItem>& item, bool isRation);
  // The card back in the stock: the sale card's place, or the first free one of the three.
  void ReturnCardToMerchant(const std::shared_ptr<ArtifactAsset>& artifact, bool isSale);
  // The artifact out of the sell cart, its card back in the sell list unmarked (once).
  void ReturnCardToSellBackpack(const std::shared_ptr<ArtifactAsset>& artifact);
  // As ReturnCardToSellBackpack for a card the sell list still shows; an artifact that is not in
  // the sell cart changes nothing.
  void ReturnFullCardToList(const std::shared_ptr<ArtifactAsset>& a);

  // Leaves the shop.
  void OnBtnCClick();

  // ---- what shows, for screens and tests ----
  int Total() const { return _total; }
  int SellTotal() const { return _sellTotal; }
  int CurrentPage() const { return _currentPage; }
  int TotalPages() const { return _totalPages; }
  const std::vector<std::shared_ptr<ArtifactAsset>>& BackpackArtifacts() const { return backpackArtifacts; }
  const std::vector<std::shared_ptr<ArtifactAsset>>& InSellCart() const { return inMerchantSellArtifacts; }
  // The cards of the buy window's stock (the three, then the sale card) still in it, the
  // consumable widgets, the sell list's cards on the page, and the rows of the two carts.
  std::vector<UICard*> StockCards() const;
  std::vector<UIGauntletShopItem*> StockConsumables() const;
  std::vector<UICard*> SellListCards() const;
  std::vector<UIGauntletSlide*> CartRows() const;
  std::vector<UIGauntletSlide*> SellCartRows() const;

  // The consumables this merchant can stock (the registry's consumable list when built).
  std::vector<std::shared_ptr<GauntletItem>> _items;
  engine::Text *_titleText = nullptr, *_bodyText = nullptr, *_btnCheckoutText = nullptr, *_btnSellText = nullptr,
               *_pageNumText = nullptr;
  engine::GameObject *_buyWindow = nullptr, *_sellWindow = nullptr;
  engine::Transform *_cartItemHolder = nullptr, *_cardHolder = nullptr, *_cardSaleHolder = nullptr,
                    *_consumablesHolder = nullptr, *_sellCartHolder = nullptr, *_sellCardBackpackHolder = nullptr;
  engine::Button *_merchantSellLeftArrowBtn = nullptr, *_merchantSellRightArrowBtn = nullptr, *_btnCheckout = nullptr,
                 *_btnSellCheckout = nullptr, *_btnBuyTab = nullptr, *_btnSellTab = nullptr, *_btnLeave = nullptr;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnGauntletItemUsed(void* sender, EventGauntletItemUsed& e);
  // A stock or sell-list card of the artifact under holder at slot (its place in its row).
  UICard* MakeCard(engine::Transform* holder, const std::shared_ptr<ArtifactAsset>& artifact, int slot, bool sale);
  // A stock consumable widget at slot (its place in its row); a click puts it in the buy cart.
  UIGauntletShopItem* MakeConsumable(const std::shared_ptr<GauntletItem>& item, int slot);
  // The first slot from first whose place in the stock's row no child of holder takes.
  static int FreeSlot(engine::Transform* holder, int first, float y);
  // Takes the first row of the cart that holds the artifact or the item out of it; whether one did.
  bool TakeRow(engine::Transform* cart, const std::shared_ptr<ArtifactAsset>& artifact,
               const std::shared_ptr<GauntletItem>& item);
  // A cart row of the artifact (or the item) under the cart, laid out at the cart's next place.
  UIGauntletSlide* MakeRow(engine::Transform* cart, const std::string& name);
  // Lays the cart's rows out from its top in their order.
  static void LayOutRows(engine::Transform* cart);
  static void DestroyChildren(engine::Transform* holder);
  static std::vector<UIGauntletSlide*> Rows(engine::Transform* cart);

  bool _sellMode = false;
  int _total = 0, _sellTotal = 0;
  std::vector<std::shared_ptr<ArtifactAsset>> backpackArtifacts;
  std::vector<std::shared_ptr<ArtifactAsset>> inMerchantSellArtifacts;
  int _currentPage = 1, _totalPages = 1, _totalPerPage = 8;
  bool _loaded = false;
  EventSubscription<EventGauntletItemUsed> _onGauntletItemUsed;
};
