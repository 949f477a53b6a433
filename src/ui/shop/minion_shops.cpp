/*
 * Builds a hidden shop panel with four buy slots, fills it with randomly drawn minion cards and
 * sells them for gold. BuildShop creates the widgets and wires the clicks; Start then stocks the
 * slots, and from there a click goes through Buy, which asks PriceOf for the amount and the
 * village popup for the gold check and the sale. The slots share one numbering: buttons, labels
 * and allCards are indexed from 0, while Buy and PriceOf take 1 to 4. A sold slot is remembered
 * only by its button no longer being interactable.
 */
#include "ui/shop/minion_shops.h"

#include "foundation/assets/card_asset.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/popup_panel.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

namespace {
constexpr Vector2 PANEL_SIZE{1020, 600};
constexpr float CARD_STEP = 240, CARD_Y = 50, BUY_Y = -170;
// Centres four columns on the panel: slots 0 to 3 land at -360, -120, 120 and 360.
float SlotX(int i) { return -CARD_STEP * 1.5f + CARD_STEP * static_cast<float>(i); }
}  // namespace

// S has to derive from UIGauntletMinionShop, since the widgets are stored in that class's fields.
// The body lives in this source file, so the Build functions that instantiate it have to be here
// too.
template <class S>
S* UIGauntletMinionShop::BuildShop(Transform* parent, const std::string& name, const std::string& titleKey,
                                   float scale) {
  GameObject* root = GameObject::Create(name, parent);
  // Switched off before the component is added, so the shop is put together out of sight and Start
  // waits for the first showing.
  root->SetActive(false);
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  S* shop = root->AddComponent<S>();
  shop->_cardScale = scale;
  // The click handlers keep this reference and test it at each click, so a click that arrives once
  // the shop is gone does nothing.
  Ref<UIGauntletMinionShop> self = shop;
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.6f));
  Transform* p =
      screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, PANEL_SIZE, popup_panel::PANEL_COLOR)->transform();
  shop->_titleText = screen::Label(p, "Title", 28, {0, 262}, {700, 44});
  shop->_titleText->SetFont(text::kSerifFont);
  shop->_titleText->SetText(Localizer::Get(titleKey));
  GameObject* holder = GameObject::Create("CardHolder", p);
  screen::Place(holder, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
  shop->_cardHolder = holder->transform();
  // Same anchor, position and size as the other holder, so SlotX and CARD_Y mean the same place
  // whichever of the two a card is parented to.
  GameObject* sale = GameObject::Create("CardSaleHolder", p);
  screen::Place(sale, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
  shop->_cardSaleHolder = sale->transform();
  for (int s = 0; s < SLOTS; ++s) {
    const std::string slot(1, static_cast<char>('A' + s));
    Button* b = screen::TextButton(p, "BuyButton" + slot, {0.5f, 0.5f}, {SlotX(s), BUY_Y}, {200, 42}, std::string(), 18,
                                   &shop->_buyLabels[static_cast<size_t>(s)]);
    shop->_buyBtns[static_cast<size_t>(s)] = b;
    // Named apart from the town's price labels under the shop.
    shop->_buyLabels[static_cast<size_t>(s)]->gameObject()->name = "BuyLabel" + slot;
    // The slot index is captured by value, one per button, and raised by one because Buy counts
    // from 1.
    b->onClick.AddListener([self, s] {
      if (self) self->Buy(s + 1);
    });
  }
  // The sale card's mark under it.
  shop->_saleLbl = screen::Label(p, "SaleLabel", 18, {SlotX(SLOTS - 1), BUY_Y + 36}, {220, 24});
  shop->_saleLbl->SetText(Localizer::Get("Village_Popup_Sale"));
  shop->_emptyLbl = screen::Label(p, "EmptyStock", 22, {0, CARD_Y}, {700, 40});
  shop->_emptyLbl->SetText(Localizer::Get("MinionShop_Empty"));
  shop->_emptyLbl->gameObject()->SetActive(false);
  Text* close = nullptr;
  shop->_closeBtn = screen::TextButton(p, "CloseButton", {0.5f, 0.5f}, {0, -255}, {180, 42},
                                       Localizer::Get("Shop_Leave"), 18, &close);
  close->gameObject()->name = "CloseLabel";
  shop->_closeBtn->onClick.AddListener([self] {
    if (self) self->OnClick_ClosePopup();
  });
  return shop;
}

UIGauntletForgeSellerPopup* UIGauntletForgeSellerPopup::Build(Transform* parent) {
  return BuildShop<UIGauntletForgeSellerPopup>(parent, "ForgeSellerShop", "MinionShop_ForgeSeller", 1.15f);
}
UIGauntletAlchemistPopup* UIGauntletAlchemistPopup::Build(Transform* parent) {
  return BuildShop<UIGauntletAlchemistPopup>(parent, "AlchemistMinionShop", "MinionShop_Alchemist", 1.15f);
}
UIGauntletTavernPopup* UIGauntletTavernPopup::Build(Transform* parent) {
  return BuildShop<UIGauntletTavernPopup>(parent, "TavernShop", "MinionShop_Tavern", 1.15f);
}

void UIGauntletMinionShop::Start() {
  ResetButtons();
  Stock();
}

// Buy reads this flag as "already sold", so a call puts sold slots on sale again. Labels and
// hidden buttons are left as they are.
void UIGauntletMinionShop::ResetButtons() {
  for (Button* b : _buyBtns)
    if (b) b->interactable = true;
}

// Needs the holders, buttons and labels from BuildShop. A short catalogue is only logged, and the
// shop opens with the cards there are.
void UIGauntletMinionShop::Stock() {
  allCards.clear();
  cardList = UIGauntletVillagePopup::MinionCandidates();
  if (static_cast<int>(cardList.size()) < SLOTS)
    GameLog::Warning(
        Format("The shop has {0} minion cards to offer, fewer than {1}", static_cast<int>(cardList.size()), SLOTS));
  // Each card drawn from those not drawn yet: four different entries.
  std::vector<std::shared_ptr<ArtifactAsset>> left = cardList;
  // With three candidates the loop ends after slot index 2, so no card is marked as the sale card
  // and nobody gets the reduced price.
  for (int s = 0; s < SLOTS && !left.empty(); ++s) {
    const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())));
    std::shared_ptr<ArtifactAsset> entry = left[i];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    const bool sale = s == SLOTS - 1;
    Transform* holder = sale ? _cardSaleHolder : _cardHolder;
    UICard* card = UICard::Create(holder, "Card" + std::string(1, static_cast<char>('A' + s)));
    card->Sale = sale;
    if (auto* rt = RectTransform::Of(card->gameObject())) rt->SetAnchoredPosition({SlotX(s), CARD_Y});
    card->transform()->SetLocalScale({_cardScale, _cardScale, _cardScale});
    card->gameObject()->SetActive(true);
    card->LoadArtifactAsset(entry, holder, true, true, false, false, false, false, false, false, true);
    // A minion card reads as the card it is (its health, attack and text in the ability card's
    // layout, as the outpost shows it), at the artifact's price the load above set.
    if (std::shared_ptr<CardAsset> minion = entry->ActiveCard.get()) {
      // Set aside before the second load and put back after it, so PriceOf works from the
      // artifact's cost whatever that load does to the field.
      const int price = card->Cost;
      card->Load(minion, holder, true, entry);
      card->ToggleEquipButtons(false);
      card->Cost = price;
    }
    card->DraggingEnabled = false;
    // One card is appended per pass, so the position in allCards is the slot index that the
    // buttons and labels use.
    allCards.emplace_back(card);
  }
  // A slot the catalogue could not fill sells nothing: no button, and no sale mark over an empty
  // fourth slot; a shop left with no card at all says so.
  for (size_t s = allCards.size(); s < _buyBtns.size(); ++s)
    if (_buyBtns[s]) _buyBtns[s]->gameObject()->SetActive(false);
  // The sale card is the fourth one drawn, so it exists only when all the slots were filled.
  if (_saleLbl) _saleLbl->gameObject()->SetActive(allCards.size() == static_cast<size_t>(SLOTS));
  if (_emptyLbl) _emptyLbl->gameObject()->SetActive(allCards.empty());
  // Comes last because the labels are worked out from the finished allCards with their Sale flags
  // and costs.
  LabelPrices();
}

void UIGauntletMinionShop::LabelPrices() {
  for (int s = 1; s <= static_cast<int>(allCards.size()); ++s)
    if (Text* l = _buyLabels[static_cast<size_t>(s - 1)])
      l->SetText(Format("{0} ", PriceOf(s)) + Localizer::Get("Gold"));
}

// Returns 0 for a slot without a card, which does not mean free: Buy makes its own check for a
// missing card before using the price. SALE_PERCENT is the share that is paid, so a sale card
// costing 85 gives 63.75, rounded to 64.
int UIGauntletMinionShop::PriceOf(int slotNum) const {
  if (slotNum < 1 || slotNum > static_cast<int>(allCards.size())) return 0;
  const UICard* card = allCards[static_cast<size_t>(slotNum - 1)].get();
  if (!card) return 0;
  return card->Sale ? Mathf::RoundToInt(static_cast<float>(card->Cost) * SALE_PERCENT) : card->Cost;
}

// Nothing changes until all the checks have passed. The amount comes from PriceOf, as the label's
// did, so the player pays what the button showed.
void UIGauntletMinionShop::Buy(int slotNum) {
  if (slotNum < 1 || slotNum > static_cast<int>(allCards.size())) return;
  UICard* card = allCards[static_cast<size_t>(slotNum - 1)].get();
  Button* button = _buyBtns[static_cast<size_t>(slotNum - 1)];
  // Each card sells once.
  if (!card || (button && !button->interactable)) return;
  const int price = PriceOf(slotNum);
  // Too little gold leaves the slot untouched and its button live, so the player can try again
  // later.
  if (!UIGauntletVillagePopup::CanAfford(price, false)) return;
  UIGauntletVillagePopup::SellCard(*card, price, false);
  if (button) button->interactable = false;
  if (Text* l = _buyLabels[static_cast<size_t>(slotNum - 1)]) l->SetText(Localizer::Get("Village_Popup_Purchased"));
}

void UIGauntletMinionShop::OnClick_ClosePopup() {
  GameLog::Normal("Leaving the Shop.");
  gameObject()->SetActive(false);
}
