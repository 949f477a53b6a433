/*
 * Builds the merchant's screen and moves goods between its stock, two carts and the run's backpack
 * and gold. Build wires the buttons and fills the list of consumables, Show draws the stock once
 * and activates the root, and OnEnable then resets the screen to the buy window. What is in a cart
 * is held by the slide rows under its holder: totals are summed from those rows, and checkout
 * walks them. The sell side also keeps a list of the artifacts in its cart, compared by pointer,
 * which has to change together with the rows. Nothing reaches the run before a checkout.
 */
#include "ui/shop/merchant_popup.h"

#include <algorithm>
#include <cmath>

#include "campaign/items/inventory.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"
#include "ui/widgets/gauntlet_slide.h"
#include "ui/widgets/shop_item.h"
#include "ui/widgets/ui_card.h"

using namespace engine;
using Artifacts = std::vector<std::shared_ptr<ArtifactAsset>>;

namespace {

// Laid out over the whole 1280 x 720 screen: the stock or the sell list on the left, the cart on
// the right. The cards stand at the size at which every text of a card reads (as the town's do).
constexpr Vector2 PANEL_SIZE{1280, 720};
constexpr float CARD_SCALE = 1.15f;
// Four columns from CARDS_X stand at x = -520, -305, -90 and 125, clear of the cart, whose left
// edge is 440 - 150 = 290. ROW_GAP matters only to the sell list, whose second row lies at 160 -
// 310 = -150.
constexpr float CARD_STEP = 215, ROW_GAP = 310;
constexpr float CARDS_X = -520, CARDS_Y = 160, CONSUMABLES_Y = -95;
constexpr float CART_X = 440, CART_Y = 45;
// Centred on CART_Y, the cart spans y = -190 to 280, which leaves room for the caption above it
// and the checkout button at y = -235 below.
constexpr Vector2 CART_SIZE{300, 470};
constexpr Vector2 ROW_SIZE{280, 32};
// Four units more than a row's height of 32, so neighbouring rows do not touch.
constexpr float ROW_STEP = 36;
constexpr float TOP_Y = 332;
const Color CART_COLOR(0.11f, 0.12f, 0.16f, 1);
const Color PRICE_COLOR(1, 0.85f, 0.3f, 1);

// Null while there is no gauntlet run, so callers have to check it; Gold then reads 0.
GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }
int Gold() { return Run() ? Run()->TotalGold() : 0; }

// A button whose label is named after it (the town's labels under the screen are not).
Button* PanelButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                    Text** label = nullptr) {
  // The label is always fetched, because it is renamed here; the caller gets it only by passing a
  // place for it.
  Text* t = nullptr;
  Button* b = screen::TextButton(parent, name, {0.5f, 0.5f}, at, size, text, 18, &t);
  t->gameObject()->name = name + "Label";
  if (label) *label = t;
  return b;
}

// The province of the squad's node, or none.
::Province CurrentProvince() {
  // Any missing link in the chain from run to map to node to province gives None, and
  // LoadArtifacts then offers only artifacts that belong to no province.
  UIGauntletWorldMap* w = Run() ? Run()->WorldMapController() : nullptr;
  UIGauntletNode* here = w ? w->CurrentNode() : nullptr;
  return here && here->Province ? here->Province->Map() : ::Province::None;
}

// count picks of the list, each drawn uniformly from what is left: never one twice, and fewer
// when the list is shorter.
template <class T>
std::vector<T> DrawDistinct(std::vector<T> from, int count) {
  // The list is taken by value, so erasing picks leaves the caller's list whole. It is positions
  // that never repeat: a value listed twice can be drawn twice, so the caller removes duplicates
  // first.
  std::vector<T> out;
  while (count-- > 0 && !from.empty()) {
    // The upper bound must be exclusive, as i indexes the list directly; erasing the pick then
    // shrinks the range for the next draw.
    const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())));
    out.push_back(from[i]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return out;
}

// Components of type C on the direct children of holder, in child order; a null holder gives an
// empty list. A child can still hang under its holder while it is being destroyed, and skipping it
// keeps removed cards and rows out of totals and layouts.
template <class C>
std::vector<C*> ChildrenWith(Transform* holder) {
  std::vector<C*> out;
  if (!holder) return out;
  for (int i = 0; i < holder->childCount(); ++i) {
    GameObject* go = holder->GetChild(i)->gameObject();
    if (go->destroying()) continue;
    if (auto* c = go->GetComponent<C>()) out.push_back(c);
  }
  return out;
}

// A cart: a box of its own that takes drops (its tag), with its caption over it.
Transform* Cart(Transform* window, const std::string& name, const char* tag, const std::string& caption) {
  Text* title = screen::Label(window, name + "Caption", 20, {CART_X, CART_Y + CART_SIZE.y / 2 + 18}, {CART_SIZE.x, 30});
  title->SetText(caption);
  Image* box = screen::Box(window, name, {0.5f, 0.5f}, {CART_X, CART_Y}, CART_SIZE, CART_COLOR);
  // The tag is what makes the box a drop target, so it has to be the constant that belongs to this
  // cart.
  box->gameObject()->tag = tag;
  return box->transform();
}

}  // namespace

// ---------------------------------------------------------------- building

UIGauntletMerchantPopup* UIGauntletMerchantPopup::Build(Transform* parent) {
  GameObject* root = GameObject::Create("MerchantScreen", parent);
  // The root is inactive before the component is added, so OnEnable waits for Show, by which time
  // the windows and labels it touches have been made.
  root->SetActive(false);
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  auto* m = root->AddComponent<UIGauntletMerchantPopup>();
  // The button listeners capture this Ref and test it before use, so a click that comes after the
  // component is gone does nothing instead of using a dangling pointer.
  Ref<UIGauntletMerchantPopup> self = m;
  // The screens below take no clicks while the merchant is open.
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.6f));
  Transform* p =
      screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, PANEL_SIZE, popup_panel::PANEL_COLOR)->transform();

  m->_titleText = screen::Label(p, "Title", 28, {-515, TOP_Y}, {230, 44}, TextAnchor::MiddleLeft);
  m->_titleText->SetFont(text::kSerifFont);
  m->_bodyText = screen::Label(p, "Body", 18, {-165, TOP_Y}, {450, 30}, TextAnchor::MiddleLeft);
  m->_btnBuyTab = PanelButton(p, "BuyTab", {330, TOP_Y}, {130, 40}, Localizer::Get("Merchant_Buy"));
  m->_btnBuyTab->onClick.AddListener([self] {
    if (self) self->OnBtnBuyClick();
  });
  m->_btnSellTab = PanelButton(p, "SellTab", {470, TOP_Y}, {130, 40}, Localizer::Get("Merchant_Sell"));
  m->_btnSellTab->onClick.AddListener([self] {
    if (self) self->OnBtnSellClick();
  });
  m->_btnLeave = PanelButton(p, "LeaveButton", {530, -330}, {150, 42}, Localizer::Get("Shop_Leave"));
  m->_btnLeave->onClick.AddListener([self] {
    if (self) self->OnBtnCClick();
  });

  // The buy window: the three cards and the sale card, the consumables under them, the cart.
  m->_buyWindow = GameObject::Create("BuyWindow", p);
  screen::Place(m->_buyWindow, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
  Transform* buy = m->_buyWindow->transform();
  GameObject* cards = GameObject::Create("CardHolder", buy);
  screen::Place(cards, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
  m->_cardHolder = cards->transform();
  GameObject* sale = GameObject::Create("CardSaleHolder", buy);
  screen::Place(sale, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
  m->_cardSaleHolder = sale->transform();
  GameObject* consumables = GameObject::Create("ConsumablesHolder", buy);
  screen::Place(consumables, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
  m->_consumablesHolder = consumables->transform();
  m->_cartItemHolder = Cart(buy, "BuyCart", BUY_CART_TAG, Localizer::Get("Merchant_Cart"));
  // The label starts empty because CartTotal writes it, the first time from OpenBuyWindow.
  m->_btnCheckout =
      PanelButton(buy, "CheckoutButton", {CART_X, -235}, {CART_SIZE.x, 44}, std::string(), &m->_btnCheckoutText);
  m->_btnCheckout->onClick.AddListener([self] {
    if (self) self->OnBtnCheckoutClick();
  });

  // The sell window: the backpack's artifacts in pages of eight, the sell cart.
  m->_sellWindow = GameObject::Create("SellWindow", p);
  screen::Place(m->_sellWindow, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
  Transform* sell = m->_sellWindow->transform();
  GameObject* list = GameObject::Create("SellList", sell);
  screen::Place(list, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
  m->_sellCardBackpackHolder = list->transform();
  m->_sellCartHolder = Cart(sell, "SellCart", SELL_CART_TAG, Localizer::Get("Merchant_SellCart"));
  m->_btnSellCheckout =
      PanelButton(sell, "SellButton", {CART_X, -235}, {CART_SIZE.x, 44}, std::string(), &m->_btnSellText);
  m->_btnSellCheckout->onClick.AddListener([self] {
    if (self) self->OnBtnSellCheckoutClick();
  });
  m->_merchantSellLeftArrowBtn = PanelButton(sell, "LeftArrow", {-300, -330}, {60, 40}, "<");
  m->_merchantSellLeftArrowBtn->onClick.AddListener([self] {
    if (self) self->OnClick_ArrowLeft();
  });
  m->_merchantSellRightArrowBtn = PanelButton(sell, "RightArrow", {-120, -330}, {60, 40}, ">");
  m->_merchantSellRightArrowBtn->onClick.AddListener([self] {
    if (self) self->OnClick_ArrowRight();
  });
  m->_pageNumText = screen::Label(sell, "PageNum", 18, {-210, -330}, {100, 30});
  m->_sellWindow->SetActive(false);

  // The merchant stocks copies of the registry's consumables; one the content gives no price of its
  // own sells at the economy's price for its rarity, as the town's consumables do.
  const std::shared_ptr<EconomyAsset> economy = EconomyAsset::Get();
  if (const GlobalSettings* gs = GlobalSettings::Instance())
    for (const auto& ref : gs->ConsumableList)
      if (std::shared_ptr<GauntletItem> item = ref.get()) {
        // The clone keeps the price set below out of the registry's own item. An item with a Cost
        // of 40 keeps it; one with a Cost of 0 is priced by rarity, or stays at 0 when there is no
        // economy asset.
        std::shared_ptr<GauntletItem> stocked = item->Clone();
        if (stocked->Cost <= 0 && economy)
          stocked->Cost = UICard::PriceOf(stocked->Rarity,
                                          {economy->CONSUMABLE_COMMON_COST, economy->CONSUMABLE_RARE_COST,
                                           economy->CONSUMABLE_EPIC_COST, economy->CONSUMABLE_LEGENDARY_COST},
                                          stocked->Cost, false);
        m->_items.push_back(stocked);
      }
  return m;
}

// ---------------------------------------------------------------- lifecycle

void UIGauntletMerchantPopup::Start() {
  _sellMode = false;
  // Kept until OnDestroy rather than OnDisable, so the subscription lasts while the screen is
  // hidden between visits.
  _onGauntletItemUsed.Keep(this, &UIGauntletMerchantPopup::OnGauntletItemUsed);
}

void UIGauntletMerchantPopup::OnDestroy() { _onGauntletItemUsed.Drop(); }

// Runs at each showing. The buy cart's rows survive hiding, so OpenBuyWindow sums them again and
// colours the total against the gold the player has now. The sell cart's list is emptied here,
// while its rows go when the sell window is next opened.
void UIGauntletMerchantPopup::OnEnable() {
  OpenBuyWindow();
  CreateTempArtifactsFromBackpack();
  inMerchantSellArtifacts.clear();
}

void UIGauntletMerchantPopup::OnDisable() {
  // An exception from the audio calls is logged and goes no further, so it cannot interrupt the
  // hiding of the screen.
  try {
    SFX::Stop(SFXList::amb_shop);
    Audio::SetGlobalParameter("village_lpf", 0);
  } catch (const std::exception& e) {
    GameLog::Warning(std::string("The merchant's sounds could not stop: ") + e.what());
  }
}

void UIGauntletMerchantPopup::Show(bool activeArtifacts) {
  if (_titleText) _titleText->SetText(Localizer::Get(activeArtifacts ? "NodeText_TrainerTitle" : "Merchant"));
  if (_bodyText) _bodyText->SetText(Localizer::Get("Care to buy or sell anything today?"));
  // The flag chooses the stock on the first call alone; later calls change the title and keep the
  // cards already drawn. The stock is made before the root is activated, so the screen appears
  // filled.
  if (!_loaded) {
    LoadConsumables();
    LoadArtifacts(activeArtifacts);
    _loaded = true;
  }
  Audio::PlayOneShot(ENTER_SOUND);
  gameObject()->SetActive(true);
}

// Hides the screen without destroying it, which is why the stock and the buy cart are still there
// at the next visit.
void UIGauntletMerchantPopup::OnBtnCClick() {
  GameLog::Normal("Leaving the Shop.");
  gameObject()->SetActive(false);
  Audio::PlayOneShot(BACK_SOUND);
}

void UIGauntletMerchantPopup::OnGauntletItemUsed(void*, EventGauntletItemUsed& e) {
  for (UIGauntletShopItem* widget : ChildrenWith<UIGauntletShopItem>(_cartItemHolder))
    if (widget->Item().get() == e.Item) {
      if (UIGauntletInventory* inventory = UIGauntletInventory::Current()) inventory->RemoveSlot(widget->Item().get());
      return;
    }
}

// ---------------------------------------------------------------- the stock

void UIGauntletMerchantPopup::LoadConsumables() {
  // A short list is only logged: DrawDistinct then gives what there is, and the remaining places
  // of the row stay empty.
  if (static_cast<int>(_items.size()) < STOCK_CONSUMABLES)
    GameLog::Warning(Format("The merchant has {0} consumables to offer, fewer than {1}",
                            static_cast<int>(_items.size()), STOCK_CONSUMABLES));
  int slot = 0;
  for (const std::shared_ptr<GauntletItem>& item : DrawDistinct(_items, STOCK_CONSUMABLES))
    MakeConsumable(item, slot++);
}

// Also used by ReturnItemToMerchant, so a returned consumable gets a new widget with the same
// click. Slot 2 stands at x = -520 + 2 * 215 = -90.
UIGauntletShopItem* UIGauntletMerchantPopup::MakeConsumable(const std::shared_ptr<GauntletItem>& item, int slot) {
  UIGauntletShopItem* widget = UIGauntletShopItem::Create(_consumablesHolder, "Consumable_" + item->name);
  if (auto* rt = RectTransform::Of(widget->gameObject()))
    rt->SetAnchoredPosition({CARDS_X + CARD_STEP * static_cast<float>(slot), CONSUMABLES_Y});
  widget->gameObject()->SetActive(true);
  widget->Load(item, false, false);
  // A merchant's consumable cannot be dragged (only a quick slot can): a click puts it in the
  // buy cart, and it leaves the stock as a card dropped there does.
  Ref<UIGauntletMerchantPopup> self = this;
  // The widget is held by a Ref as well, since the listener destroys it. The item has to be read
  // and put in the cart before that, as it is reached through the widget.
  Ref<UIGauntletShopItem> offer = widget;
  widget->gameObject()->AddComponent<Button>()->onClick.AddListener([self, offer] {
    if (!self || !offer) return;
    self->AddItemToCart(offer->Item());
    Destroy(offer->gameObject());
  });
  return widget;
}

// Filters the whole collection by province and kind, then by the squad's classes, and draws from
// what is left. Each filter runs before the draw, so an unfit entry never uses up a place.
void UIGauntletMerchantPopup::LoadArtifacts(bool active) {
  const ::Province province = CurrentProvince();
  Artifacts candidates = ArtifactCollection::Instance().FindAll(
      [&](const ArtifactAsset& a) {
        if (a.Province != province && a.Province != ::Province::None) return false;
        std::shared_ptr<CardAsset> card = a.ActiveCard.get();
        // With active only artifacts that have an ability card pass, without it only those that
        // have none. The minion test below relies on this: it reads card only when active is true,
        // and card is then not null.
        if (active != static_cast<bool>(card)) return false;
        return !(active && card->IsMinion);
      },
      ArtifactCollection::Source::All);
  // The squad's classes and the neutral flag: an entry that shares none is no use to it.
  int classes = static_cast<int>(HeroClass::None);
  // Without a squad the mask stays at HeroClass::None, and only entries that share a bit with that
  // value are kept.
  if (std::shared_ptr<Squad> team = Settings::CurrentTeam())
    for (const Squad::Hero* hero : std::as_const(*team).Heroes())
      if (hero && hero->Asset) classes |= static_cast<int>(hero->Asset->Class);
  Artifacts kept;
  // An asset listed twice among the candidates is kept once; otherwise it would have two chances
  // in the draw and could fill two places.
  for (const auto& a : candidates)
    if (a && (static_cast<int>(a->Class) & classes) != 0 && std::find(kept.begin(), kept.end(), a) == kept.end())
      kept.push_back(a);
  Artifacts drawn = DrawDistinct(kept, STOCK_CARDS + 1);
  if (drawn.size() < STOCK_CARDS + 1)
    GameLog::Warning(Format("The merchant found {0} cards to offer, fewer than {1}", static_cast<int>(drawn.size()),
                            STOCK_CARDS + 1));
  for (size_t i = 0; i < drawn.size(); ++i) {
    // The fourth card drawn, index 3, is the sale card and lands in the last column at x = 125.
    // When three or fewer are drawn there is no sale card, as the ordinary places fill first.
    const bool sale = i == STOCK_CARDS;
    MakeCard(sale ? _cardSaleHolder : _cardHolder, drawn[i], static_cast<int>(i), sale);
  }
}

// Makes a card for either window; the holder decides which of the two prices is written on it.
// Slot 5, for example, gives column 1 and row 1, so x = -520 + 215 = -305 and y = 160 - 310 =
// -150.
UICard* UIGauntletMerchantPopup::MakeCard(Transform* holder, const std::shared_ptr<ArtifactAsset>& artifact, int slot,
                                          bool sale) {
  UICard* card = UICard::Create(holder, "Card_" + artifact->name);
  // Eight to a page in the sell list (two rows of four); the stock is one row.
  const int col = slot % 4, row = slot / 4;
  if (auto* rt = RectTransform::Of(card->gameObject()))
    rt->SetAnchoredPosition(
        {CARDS_X + CARD_STEP * static_cast<float>(col), CARDS_Y - ROW_GAP * static_cast<float>(row)});
  card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, CARD_SCALE});
  card->gameObject()->SetActive(true);
  // The back pointer ties the card to this screen, and Sale tells it apart from the ordinary
  // stock.
  card->Merchant = this;
  card->Sale = sale;
  card->LoadArtifactAsset(artifact, holder, true, false, false, false, false, false, false, false, true);
  card->DraggingEnabled = true;
  // What the merchant charges for the card (in the buy window) or pays for it (in the sell list),
  // written on the card's status line.
  const bool selling = holder == _sellCardBackpackHolder;
  // A rarity without a price gives an empty optional, and the card then shows no amount rather
  // than a zero.
  const std::optional<int> price =
      selling ? UIGauntletSlide::MerchantPrice(artifact->Rarity) : UIGauntletSlide::MerchantCost(artifact->Rarity);
  if (card->_statusLbl) {
    std::string text = price ? Format("{0} ", *price) + Localizer::Get("Gold") : std::string();
    if (sale) text = Localizer::Get("Village_Popup_Sale") + "  " + text;
    card->_statusLbl->SetText(text);
  }
  return card;
}

// ---------------------------------------------------------------- the buy cart

void UIGauntletMerchantPopup::OpenBuyWindow() {
  _sellMode = false;
  if (_buyWindow) _buyWindow->SetActive(true);
  if (_sellWindow) _sellWindow->SetActive(false);
  // Sums again on each opening, because the gold may have changed since the button was last
  // coloured.
  CartTotal();
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletMerchantPopup::OnBtnBuyClick() {
  OpenBuyWindow();
  Audio::PlayOneShot(CLICK_SOUND);
}

// Makes an empty row that can be dragged back out. The caller has to load it, which gives it its
// Cost and Price, and then call LayOutRows, as the row has no place yet.
UIGauntletSlide* UIGauntletMerchantPopup::MakeRow(Transform* cart, const std::string& name) {
  UIGauntletSlide* row = UIGauntletSlide::Create(cart, name, ROW_SIZE);
  row->gameObject()->SetActive(true);
  row->DraggingEnabled = true;
  return row;
}

void UIGauntletMerchantPopup::LayOutRows(Transform* cart) {
  // The first row's centre lies 235 - 6 - 16 = 213 above the middle of the box, the next ones at
  // 177 and 141. Thirteen rows fit, the last at 213 - 12 * 36 = -219.
  float y = CART_SIZE.y / 2 - 6 - ROW_SIZE.y / 2;
  for (UIGauntletSlide* row : Rows(cart)) {
    if (auto* rt = RectTransform::Of(row->gameObject())) rt->SetAnchoredPosition({0, y});
    y -= ROW_STEP;
  }
}

std::vector<UIGauntletSlide*> UIGauntletMerchantPopup::Rows(Transform* cart) {
  return ChildrenWith<UIGauntletSlide>(cart);
}

// Adds a row without looking for the artifact among the rows already there, unlike
// AddCardToSellCart.
void UIGauntletMerchantPopup::AddCardToCart(const std::shared_ptr<ArtifactAsset>& artifact, bool isSale) {
  if (!artifact) return;
  UIGauntletSlide* row = MakeRow(_cartItemHolder, "Cart_" + artifact->name);
  row->Sale = isSale;
  // Load has to come before the sale reduction, which works on the Cost that it sets: 80 becomes
  // 60. The reduced value stays in the row, so CartTotal and checkout need not know about sales.
  row->Load(artifact, UIGauntletBackpack::Instance(), true, this, nullptr);
  // The sale card is the merchant's offer at a quarter off, as every shop's sale slot is.
  if (isSale) row->Cost = Mathf::RoundToInt(static_cast<float>(row->Cost) * 0.75f);
  if (row->_costText) {
    row->_costText->SetText(Format("{0}", row->Cost));
    row->_costText->gameObject()->SetActive(true);
  }
  LayOutRows(_cartItemHolder);
  CartTotal();
}

void UIGauntletMerchantPopup::AddItemToCart(const std::shared_ptr<GauntletItem>& item) {
  if (!item) return;
  UIGauntletSlide* row = MakeRow(_cartItemHolder, "Cart_" + item->name);
  // LoadItem sets the row's Cost from the consumable, and no sale reduction applies to it.
  row->LoadItem(item, UIGauntletBackpack::Instance(), this);
  if (row->_costText) {
    row->_costText->SetText(Format("{0}", row->Cost));
    row->_costText->gameObject()->SetActive(true);
  }
  LayOutRows(_cartItemHolder);
  Audio::PlayOneShot(ROW_SOUND);
  CartTotal();
}

int UIGauntletMerchantPopup::CartTotal() {
  // The total is summed afresh from the rows instead of being adjusted by each change, so it
  // cannot drift from what the cart shows. Each change to the cart's rows has to be followed by a
  // call.
  _total = 0;
  for (UIGauntletSlide* row : Rows(_cartItemHolder)) _total += row->Cost;
  if (_btnCheckoutText) {
    // With 60 gold, a total of 60 is green and 61 is red; an empty cart is white whatever the
    // gold.
    const char* format = _total == 0       ? "Checkout: <color=white>{0}"
                         : Gold() < _total ? "Checkout: <color=red>{0}"
                                           : "Checkout: <color=green>{0}";
    _btnCheckoutText->SetText(Format(format, _total));
  }
  return _total;
}

void UIGauntletMerchantPopup::OnBtnCheckoutClick() {
  // The total is refreshed first, so the gold test below and the payment use the sum of the rows
  // that are about to be handed over.
  CartTotal();
  GameManager_Gauntlet* run = Run();
  // Too little gold: the red total already says so, and the cart stays.
  if (!run || run->TotalGold() < _total) return;
  bool artifactBought = false;
  for (UIGauntletSlide* row : Rows(_cartItemHolder)) {
    // A row holds either a consumable or an artifact. The consumable goes out as an event for its
    // listeners to act on, while the artifact is put in the backpack directly.
    if (const std::shared_ptr<GauntletItem>& item = row->Item()) {
      // The inventory owns a copy, equipped where a quick slot is free.
      EventGauntletItemPurchased::Trigger(this, EventGauntletItemPurchased(item.get()));
    } else if (const std::shared_ptr<ArtifactAsset>& artifact = row->Artifact()) {
      // Each purchase gets an object of its own. The sell side tells artifacts apart by pointer,
      // so two purchases of the same artifact can be sold one at a time.
      run->AddArtifactToBackpack(artifact->Clone(), false, {}, false);
      MenuBarRefresh("PopMenuIcon", &UIGauntletMenuBar::PopMenuIcon, MenuBarLocation::Backpack);
      MenuBarRefresh("PFX_Backpack", &UIGauntletMenuBar::PFX_Backpack);
      artifactBought = true;
    }
  }
  // The gold is paid before the rows are destroyed and CartTotal runs again, because that call
  // sets _total to 0 and the price would be lost.
  run->SetTotalGold(run->TotalGold() - _total);
  DestroyChildren(_cartItemHolder);
  CartTotal();
  _total = 0;
  if (_btnCheckoutText) _btnCheckoutText->SetText(Localizer::Get("Checkout: <color=white>0"));
  Audio::PlayOneShot(PURCHASE_SOUND);
  // Only artifacts go to the backpack, so a cart of consumables alone does not open it.
  if (artifactBought) MenuBarRefresh("OnBackback_Clicked", &UIGauntletMenuBar::OnBackback_Clicked, -1, false);
}

void UIGauntletMerchantPopup::DestroyChildren(Transform* holder) {
  if (!holder) return;
  while (holder->childCount() > 0) {
    GameObject* go = holder->GetChild(0)->gameObject();
    // Detaching lowers childCount at once, which lets the loop end even though a destroyed object
    // may stay in place for a while. It also lets a page be refilled straight away, as new cards
    // take their slot from childCount.
    go->transform()->SetParent(nullptr);
    Destroy(go);
  }
}

// ---------------------------------------------------------------- the sell window

void UIGauntletMerchantPopup::CreateTempArtifactsFromBackpack() {
  // Takes a snapshot of the run's backpack, sharing its pointers, so that checkout can remove the
  // very same objects. OnEnable is the one caller, so an artifact bought during a visit joins the
  // sell list at the next showing. Without a run the list is empty.
  backpackArtifacts.clear();
  GameManager_Gauntlet* run = Run();
  if (!run) return;
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  for (const std::shared_ptr<ArtifactAsset>& a : run->BackpackArtifacts) {
    if (!a) continue;
    // A passive artifact has no ability card and is always listed; without a squad, those with a
    // card are listed too.
    std::shared_ptr<CardAsset> card = a->ActiveCard.get();
    // An ability a hero of the squad carries as its own card is not for sale.
    if (card && team && team->GetHero(card.get())) continue;
    backpackArtifacts.push_back(a);
  }
}

void UIGauntletMerchantPopup::OnBtnSellClick() {
  OpenSellWindow();
  Audio::PlayOneShot(CLICK_SOUND);
}

// Opening the window starts the sell cart over: rows left in it are dropped. That loses nothing,
// as their artifacts are still in the backpack. The buy cart is not touched.
void UIGauntletMerchantPopup::OpenSellWindow() {
  _sellMode = true;
  if (_buyWindow) _buyWindow->SetActive(false);
  if (_sellWindow) _sellWindow->SetActive(true);
  InitSellWindow();
  SellCartTotal();
  _sellTotal = 0;
  Audio::PlayOneShot(CLICK_SOUND);
  if (_btnSellText) _btnSellText->SetText(Localizer::Get("Sell: <color=white>0 Gold"));
}

void UIGauntletMerchantPopup::InitSellWindow() {
  DestroyChildren(_sellCardBackpackHolder);
  DestroyChildren(_sellCartHolder);
  // Cleared before the page is filled, because a new card is darkened when its artifact is still
  // in this list.
  inMerchantSellArtifacts.clear();
  LoadBackpackArtifactsIntoMerchantSellWindow();
  SellCartTotal();
}

void UIGauntletMerchantPopup::LoadBackpackArtifactsIntoMerchantSellWindow() {
  DestroyChildren(_sellCardBackpackHolder);
  // A full last page is followed by an empty one.
  _totalPages = static_cast<int>(backpackArtifacts.size()) / _totalPerPage + 1;
  if (_pageNumText) _pageNumText->SetText(Format("{0}/{1}", _currentPage, _totalPages));
  if (_merchantSellRightArrowBtn)
    _merchantSellRightArrowBtn->gameObject()->SetActive(_totalPages >= 2 && _currentPage < _totalPages);
  if (_merchantSellLeftArrowBtn) _merchantSellLeftArrowBtn->gameObject()->SetActive(_currentPage > 1);
  // _currentPage counts from 1 and must never be lower, or the cast to size_t would wrap to a huge
  // index. Page 2 starts at 8 and, with ten artifacts, shows indices 8 and 9. A page past the end
  // shows nothing.
  const size_t from = static_cast<size_t>((_currentPage - 1) * _totalPerPage);
  for (size_t i = from; i < from + static_cast<size_t>(_totalPerPage) && i < backpackArtifacts.size(); ++i)
    AddArtifactCardToSellWindow(backpackArtifacts[i]);
}

void UIGauntletMerchantPopup::AddArtifactCardToSellWindow(const std::shared_ptr<ArtifactAsset>& a) {
  if (!a) return;
  // The number of cards already on the page is the next free slot, which holds only because the
  // page was emptied by detaching its old cards.
  const int slot = _sellCardBackpackHolder ? _sellCardBackpackHolder->childCount() : 0;
  UICard* card = MakeCard(_sellCardBackpackHolder, a, slot, false);
  Audio::PlayOneShot(ROW_SOUND);
  // Turning a page makes new cards while the sell cart stays as it is, so the mark has to be put
  // back on those already in the cart.
  if (std::find(inMerchantSellArtifacts.begin(), inMerchantSellArtifacts.end(), a) != inMerchantSellArtifacts.end()) {
    card->InMerchantSellCart = true;
    card->DarkenCard();
    card->UpdateCardStatus();
  }
}

void UIGauntletMerchantPopup::AddCardToSellCart(const std::shared_ptr<ArtifactAsset>& artifact) {
  if (!artifact) return;
  // One copy is sold once: a second drop of it changes nothing.
  if (std::find(inMerchantSellArtifacts.begin(), inMerchantSellArtifacts.end(), artifact) !=
      inMerchantSellArtifacts.end())
    return;
  UIGauntletSlide* row = MakeRow(_sellCartHolder, "Sell_" + artifact->name);
  // Load gives the row both amounts; the sell cart shows and sums Price, where the buy cart uses
  // Cost.
  row->Load(artifact, UIGauntletBackpack::Instance(), true, this, nullptr);
  if (row->_costText) {
    row->_costText->SetText(Format("{0}", row->Price));
    row->_costText->gameObject()->SetActive(true);
  }
  LayOutRows(_sellCartHolder);
  // The list has to hold the artifact before UpdateCardsStatus runs, since the cards take their
  // marks from it. The backpack keeps the artifact until checkout.
  inMerchantSellArtifacts.push_back(artifact);
  UpdateCardsStatus();
  SellCartTotal();
}

void UIGauntletMerchantPopup::UpdateCardsStatus() {
  // Only cards on the current page exist to be updated; those of other pages get their mark when
  // AddArtifactCardToSellWindow makes them.
  for (UICard* card : SellListCards()) {
    const bool inCart = std::find(inMerchantSellArtifacts.begin(), inMerchantSellArtifacts.end(), card->ArtifactCard) !=
                        inMerchantSellArtifacts.end();
    card->InMerchantSellCart = inCart;
    if (inCart) card->DarkenCard();
    else card->BrightenCard(false);
    card->UpdateCardStatus();
  }
}

int UIGauntletMerchantPopup::SellCartTotal() {
  _sellTotal = 0;
  // Sums Price, the amount paid to the player, afresh on each call, as CartTotal does with Cost.
  for (UIGauntletSlide* row : Rows(_sellCartHolder)) _sellTotal += row->Price;
  if (_btnSellText)
    _btnSellText->SetText(Format(_sellTotal < 1 ? "Sell: <color=white>{0}" : "Sell: <color=green>{0}", _sellTotal));
  return _sellTotal;
}

void UIGauntletMerchantPopup::OnBtnSellCheckoutClick() {
  SellCartTotal();
  GameManager_Gauntlet* run = Run();
  if (!run) return;
  // Holds the sold artifacts by shared pointer, since the rows that name them are destroyed before
  // backpackArtifacts is cleaned up.
  Artifacts sold;
  for (UIGauntletSlide* row : Rows(_sellCartHolder))
    if (const std::shared_ptr<ArtifactAsset>& artifact = row->Artifact()) {
      // The run's own list and the backpack screen are updated separately; the latter may not
      // exist, and the sale goes on without it.
      run->RemoveArtifactFromBackpack(artifact);
      if (UIGauntletBackpack* backpack = UIGauntletBackpack::Instance())
        backpack->RemoveArtifact(artifact, true, true, nullptr);
      sold.push_back(artifact);
    }
  // Paid while _sellTotal still holds the sum taken at the top; the SellCartTotal call after the
  // rows are gone would make it 0.
  run->SetTotalGold(run->TotalGold() + _sellTotal);
  DestroyChildren(_sellCartHolder);
  std::erase_if(backpackArtifacts, [&](const std::shared_ptr<ArtifactAsset>& a) {
    return std::find(sold.begin(), sold.end(), a) != sold.end();
  });
  inMerchantSellArtifacts.clear();
  // The page may have emptied: the last page that holds any stays in view.
  _currentPage = std::min(_currentPage, static_cast<int>(backpackArtifacts.size()) / _totalPerPage + 1);
  LoadBackpackArtifactsIntoMerchantSellWindow();
  SellCartTotal();
  _sellTotal = 0;
  if (_btnSellText) _btnSellText->SetText(Localizer::Get("Sell: <color=white>0 Gold"));
  Audio::PlayOneShot(SELL_SOUND);
}

void UIGauntletMerchantPopup::OnClick_ArrowRight() {
  // Stops at the last page, as the left arrow stops at page 1, so _currentPage stays a valid page
  // number for the reload that follows.
  _currentPage = std::min(_currentPage + 1, _totalPages);
  Audio::PlayOneShot(CLICK_SOUND);
  LoadBackpackArtifactsIntoMerchantSellWindow();
}

void UIGauntletMerchantPopup::OnClick_ArrowLeft() {
  _currentPage = std::max(_currentPage - 1, 1);
  Audio::PlayOneShot(CLICK_SOUND);
  LoadBackpackArtifactsIntoMerchantSellWindow();
}

// ---------------------------------------------------------------- taking things back

int UIGauntletMerchantPopup::FreeSlot(Transform* holder, int first, float y) {
  // Compares positions rather than counting children, because taking a card away leaves a gap:
  // with slots 0, 1 and 3 filled, the search gives 2. The places repeat every four slots, so a
  // full row would never end the loop; it gives up at first + 8.
  for (int slot = first;; ++slot) {
    const Vector2 at{CARDS_X + CARD_STEP * static_cast<float>(slot % 4), y};
    bool taken = false;
    for (int i = 0; holder && i < holder->childCount() && !taken; ++i) {
      GameObject* child = holder->GetChild(i)->gameObject();
      auto* rt = RectTransform::Of(child);
      // Positions within one unit count as equal, which allows for float rounding. A widget being
      // destroyed no longer holds its place, so the one just clicked away frees its slot.
      taken = !child->destroying() && rt && std::abs(rt->anchoredPosition().x - at.x) < 1 &&
              std::abs(rt->anchoredPosition().y - at.y) < 1;
    }
    if (!taken || slot >= first + 8) return slot;
  }
}

// Searches by artifact when one is given, otherwise by item; with both null no row matches.
// Comparison is by pointer, and one call takes one row even if several hold the same object.
bool UIGauntletMerchantPopup::TakeRow(Transform* cart, const std::shared_ptr<ArtifactAsset>& artifact,
                                      const std::shared_ptr<GauntletItem>& item) {
  for (UIGauntletSlide* row : Rows(cart)) {
    if (artifact ? row->Artifact() != artifact : (!item || row->Item() != item)) continue;
    // The row is detached before the layout so that the rows below close up over its place.
    row->transform()->SetParent(nullptr);
    Destroy(row->gameObject());
    LayOutRows(cart);
    return true;
  }
  return false;
}

void UIGauntletMerchantPopup::ReturnItemToMerchant(const std::shared_ptr<GauntletItem>& item, bool) {
  if (!item) return;
  // The result is not needed: the consumable goes back into the stock whether or not a row still
  // held it.
  TakeRow(_cartItemHolder, nullptr, item);
  // A new widget is made because the click that filled the cart destroyed the old one. It takes
  // the first gap in the row, which need not be where it stood before.
  MakeConsumable(item, FreeSlot(_consumablesHolder, 0, CONSUMABLES_Y));
  Audio::PlayOneShot(ROW_SOUND);
  CartTotal();
}

void UIGauntletMerchantPopup::ReturnCardToMerchant(const std::shared_ptr<ArtifactAsset>& artifact, bool isSale) {
  if (!artifact) return;
  TakeRow(_cartItemHolder, artifact, nullptr);
  Transform* holder = isSale ? _cardSaleHolder : _cardHolder;
  // For the sale card the search starts at slot 3, the last column, so it returns to x = 125; the
  // other cards search from the first column.
  MakeCard(holder, artifact, FreeSlot(holder, isSale ? STOCK_CARDS : 0, CARDS_Y), isSale);
  CartTotal();
}

void UIGauntletMerchantPopup::ReturnCardToSellBackpack(const std::shared_ptr<ArtifactAsset>& artifact) {
  if (!artifact) return;
  TakeRow(_sellCartHolder, artifact, nullptr);
  // The row and the list entry go together, and both before UpdateCardsStatus, which would
  // otherwise leave the card dark.
  std::erase(inMerchantSellArtifacts, artifact);
  // The sell list keeps a card of every artifact on its page: one is made only where none shows.
  const std::vector<UICard*> shown = SellListCards();
  const bool listed = std::any_of(shown.begin(), shown.end(), [&](UICard* c) { return c->ArtifactCard == artifact; });
  const auto at = std::find(backpackArtifacts.begin(), backpackArtifacts.end(), artifact);
  const int index = static_cast<int>(at - backpackArtifacts.begin());
  // The page is rebuilt only when the artifact belongs on it: index 9 is on page 2, as 9 / 8 = 1 =
  // 2 - 1. Elsewhere the card appears when its page is opened. Rebuilding the whole page keeps the
  // backpack's order.
  if (!listed && at != backpackArtifacts.end() && index / _totalPerPage == _currentPage - 1)
    LoadBackpackArtifactsIntoMerchantSellWindow();
  UpdateCardsStatus();
  SellCartTotal();
}

void UIGauntletMerchantPopup::ReturnFullCardToList(const std::shared_ptr<ArtifactAsset>& a) {
  if (a &&
      std::find(inMerchantSellArtifacts.begin(), inMerchantSellArtifacts.end(), a) != inMerchantSellArtifacts.end()) {
    TakeRow(_sellCartHolder, a, nullptr);
    std::erase(inMerchantSellArtifacts, a);
    SellCartTotal();
  }
  // Runs even when nothing left the cart, so the cards on the page end up agreeing with the sell
  // cart's list in either case.
  UpdateCardsStatus();
}

// ---------------------------------------------------------------- what shows

std::vector<UICard*> UIGauntletMerchantPopup::StockCards() const {
  // Cards already taken out are skipped, so an index here is not a slot; the sale card, while it
  // is in stock, comes last.
  std::vector<UICard*> out = ChildrenWith<UICard>(_cardHolder);
  for (UICard* c : ChildrenWith<UICard>(_cardSaleHolder)) out.push_back(c);
  return out;
}
std::vector<UIGauntletShopItem*> UIGauntletMerchantPopup::StockConsumables() const {
  return ChildrenWith<UIGauntletShopItem>(_consumablesHolder);
}
std::vector<UICard*> UIGauntletMerchantPopup::SellListCards() const {
  return ChildrenWith<UICard>(_sellCardBackpackHolder);
}
std::vector<UIGauntletSlide*> UIGauntletMerchantPopup::CartRows() const { return Rows(_cartItemHolder); }
std::vector<UIGauntletSlide*> UIGauntletMerchantPopup::SellCartRows() const { return Rows(_sellCartHolder); }
