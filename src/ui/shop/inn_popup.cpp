/*
 * Runs the inn page of a town, which sells a rest, a bonfire and a card upgrade for gold. Build
 * makes three columns and wires their buttons, and InitEvent then sets the visit's discount and
 * refreshes the page. Rest and bonfire prices are worked out afresh from the town's stock record
 * on each call, so raising a cost there is enough to change the next price. A rest or bonfire
 * purchase takes the gold first, raises the cost afterwards and ends by refreshing the labels and
 * buttons.
 */
#include "ui/shop/inn_popup.h"

#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/camp_popup.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/ui_card.h"

using engine::Button;
using engine::Color;
using engine::Text;
using engine::Vector2;

namespace {

constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
constexpr const char* ENTER_SOUND = "event:/SFX/ui/villages/ui_village_enterInn";
// Centres are 340 apart and the boxes 310 wide, which leaves 30 between neighbours.
constexpr float COLUMN_X[3] = {-340, 0, 340};
constexpr Vector2 COLUMN_SIZE{310, 330};

// Null when there is no run. The label methods then count the gold as 0, and the purchase methods
// do nothing.
GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

std::string GoldText(int price) { return engine::Format("{0} ", price) + Localizer::Get("Gold"); }

// One service: its box, title, what it does and the button with its price.
struct Column {
  // The widgets MakeColumn hands back for Build to store. The price is the button's own label, not
  // a separate text in the box.
  Text* desc;
  Text* price;
  Button* button;
};
// The index picks the position from COLUMN_X without a check, so it must be 0, 1 or 2.
Column MakeColumn(engine::Transform* page, int i, const std::string& name, const std::string& title) {
  engine::Transform* box =
      screen::Box(page, name, {0.5f, 0.5f}, {COLUMN_X[i], 0}, COLUMN_SIZE, Color(0.12f, 0.13f, 0.17f, 1))->transform();
  screen::Label(box, "Title", 24, {0, 125}, {290, 40})->SetText(title);
  Column c{};
  c.desc = screen::Label(box, "Description", 18, {0, 30}, {280, 120});
  c.button = screen::TextButton(box, "Button", {0.5f, 0.5f}, {0, -115}, {240, 48}, std::string(), 20, &c.price);
  return c;
}

}  // namespace

UIGauntletInnPopup* UIGauntletInnPopup::Build(engine::Transform* page, UIGauntletVillagePopup* village) {
  // The widget pointers are null until the lines below set them, and the Update methods test each
  // one, so a refresh that comes early does no harm.
  auto* inn = page->gameObject()->AddComponent<UIGauntletInnPopup>();
  inn->_villiage = village;
  engine::Ref<UIGauntletInnPopup> self = inn;
  inn->_titleText = screen::Label(page, "InnTitle", 26, {0, 205}, {800, 40});
  inn->_titleText->SetText(Localizer::Get("Village_Popup_Inn"));

  Column rest = MakeColumn(page, 0, "Rest", Localizer::Get("Inn_Rest_Title"));
  inn->_healText = rest.desc;
  inn->_sleepGoldText = rest.price;
  inn->_sleepButton = rest.button;
  inn->_sleepButton->onClick.AddListener([self] {
    if (self) self->OnClick_Inn_A();
  });

  Column bonfire = MakeColumn(page, 1, "Bonfire", Localizer::Get("Inn_Bonfire_Title"));
  inn->_bonfireText = bonfire.desc;
  inn->_bonfireText->SetText(Localizer::Get("Inn_Bonfire_Desc"));
  inn->_bonfireGoldText = bonfire.price;
  inn->_bonfireButton = bonfire.button;
  inn->_bonfireButton->onClick.AddListener([self] {
    if (self) self->OnClicked_Bonfire();
  });

  Column upgrade = MakeColumn(page, 2, "Upgrade", Localizer::Get("Inn_Upgrade_Title"));
  inn->_upgradeDescText = upgrade.desc;
  inn->_upgradeDescText->SetText(Localizer::Get("Inn_Upgrade_Desc"));
  inn->_upgradeText = upgrade.price;
  inn->_upgradeButton = upgrade.button;
  inn->_upgradeButton->onClick.AddListener([self] {
    if (self) self->OnBtnClick_Upgrade();
  });
  return inn;
}

void UIGauntletInnPopup::OnEnable() { UpdateButtons(); }

void UIGauntletInnPopup::InitEvent(float discount) {
  // Stored before the refresh below, since PriceOf reads it for the rest and bonfire prices shown.
  _discount = discount;
  engine::Audio::PlayOneShot(ENTER_SOUND);
  MenuBarRefresh("UpdateHeroMiniPortraits", &UIGauntletMenuBar::UpdateHeroMiniPortraits, false);
  UpdateButtons();
}

// ---- prices ----

int UIGauntletInnPopup::PriceOf(int base) const {
  const int b = UICard::RunPrice(base);
  // Rounds the reduction, not the final price. If RunPrice gives 84 and the discount is 0.1, then
  // 8.4 rounds to 8 and the price is 76.
  return b - engine::Mathf::RoundToInt(_discount * static_cast<float>(b));
}

int UIGauntletInnPopup::HealPrice() const {
  UIGauntletVillagePopup* v = _villiage.get();
  auto inv = v ? v->Inventory() : nullptr;
  // Without a town or a stock record the base is 0. The same fallback applies to the bonfire.
  return PriceOf(inv ? inv->InnCost : 0);
}

int UIGauntletInnPopup::BonfirePrice() const {
  UIGauntletVillagePopup* v = _villiage.get();
  auto inv = v ? v->Inventory() : nullptr;
  return PriceOf(inv ? inv->BonfireCost : 0);
}

int UIGauntletInnPopup::UpgradePrice() const {
  UIGauntletVillagePopup* v = _villiage.get();
  // The town's figure is used as it is: this visit's discount is not applied to it here.
  return v ? v->UpgradePrice() : 0;
}

// ---- labels ----

void UIGauntletInnPopup::UpdateButtons() {
  UpdateBonfireButton();
  UpdateInnRoomInfo();
  UpdateUpgradeButton();
  if (UIGauntletVillagePopup* v = _villiage.get()) v->UpdateUpgradeIcons();
}

void UIGauntletInnPopup::UpdateInnRoomInfo() {
  // Without a run the gold counts as 0, so the button stays off for any price above 0.
  const int gold = Run() ? Run()->TotalGold() : 0;
  const int price = HealPrice();
  if (_sleepGoldText) _sleepGoldText->SetText(GoldText(price));
  auto economy = EconomyAsset::Get();
  if (_healText)
    _healText->SetText(
        engine::Format(Localizer::Get("Campsite_Popup_TeamHealBigWound"), economy ? economy->INN_HEAL_AMOUNT : 0));
  if (_sleepButton) _sleepButton->interactable = gold >= price;
}

void UIGauntletInnPopup::UpdateBonfireButton() {
  const int gold = Run() ? Run()->TotalGold() : 0;
  const int price = BonfirePrice();
  if (_bonfireButton) _bonfireButton->interactable = gold >= price;
  if (_bonfireGoldText) _bonfireGoldText->SetText(GoldText(price));
}

void UIGauntletInnPopup::UpdateUpgradeButton() {
  const int gold = Run() ? Run()->TotalGold() : 0;
  const int price = UpgradePrice();
  UIGauntletVillagePopup* v = _villiage.get();
  // Unlike the other two buttons, this one also depends on whether the town is merely being
  // browsed.
  if (_upgradeButton) _upgradeButton->interactable = gold >= price && !(v && v->BrowseMode);
  if (_upgradeText) _upgradeText->SetText(GoldText(price));
}

// ---- the rest ----

void UIGauntletInnPopup::OnClick_Inn_A() {
  GameManager_Gauntlet* run = Run();
  UIGauntletVillagePopup* v = _villiage.get();
  // Browsing a town from afar sells nothing.
  if (run && run->TotalGold() >= HealPrice() && !(v && v->BrowseMode)) UseInnA();
  // Played whether or not the rest was bought.
  engine::Audio::PlayOneShot(CLICK_SOUND);
}

// Does not check the gold or the browse mode itself; OnClick_Inn_A does so before calling. A
// direct caller has to make the same checks, or the gold can fall below 0.
void UIGauntletInnPopup::UseInnA() {
  GameManager_Gauntlet* run = Run();
  if (!run) return;
  // Read once, before IncreaseInnRoomPrices changes it, so the gold taken and the amount in the
  // event agree.
  const int price = HealPrice();
  run->SetTotalGold(run->TotalGold() - price);
  // The event lives on the stack, so the pointer passed to Trigger is good until this method
  // returns.
  EventGoldSpent spent(price, GoldSpentLocation::Inn);
  EventGoldSpent::Trigger(this, &spent);

  auto economy = EconomyAsset::Get();
  const int heal = economy ? economy->INN_HEAL_AMOUNT : 0;
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  for (HeroVisual* hero : run->AllyHeroes()) {
    if (!hero) continue;
    ReviveAndHeal(hero, heal, HealType::Camp, hero->ID(), false);
    // The menu bar's effect is extra: a hero is healed even when there is no bar or no hero asset
    // to show it for.
    if (bar && hero->heroAsset) bar->PFX_Heal(hero->heroAsset.get());
  }
  // Skipped when the run has no map controller or no current node; the rest goes on without it.
  if (UIGauntletWorldMap* world = run->WorldMapController())
    if (UIGauntletNode* here = world->CurrentNode()) here->CheckForNextNodes(1);
  IncreaseInnRoomPrices();
  UpdateButtons();
  // Sent last, so listeners find the gold, the raised price and the labels already settled.
  EventInnUsed used(EventInnUsed::Option::HealTeam);
  EventInnUsed::Trigger(this, &used);
}

void UIGauntletInnPopup::IncreaseInnRoomPrices() {
  UIGauntletVillagePopup* v = _villiage.get();
  auto inv = v ? v->Inventory() : nullptr;
  auto economy = EconomyAsset::Get();
  // The step comes from the economy's base cost, not from the current price, so it stays the same
  // size: with INN_COST 40, a stock cost of 40 goes to 60 and then 80. Without a stock record or
  // economy the cost stays put.
  if (inv && economy) inv->InnCost += economy->INN_COST / 2;
  UpdateButtons();
}

// ---- the bonfire ----

void UIGauntletInnPopup::OnClicked_Bonfire() {
  GameManager_Gauntlet* run = Run();
  UIGauntletVillagePopup* v = _villiage.get();
  // All conditions are tested before anything changes, so a refused click leaves gold, charges and
  // prices alone.
  if (!run || run->TotalGold() < BonfirePrice() || (v && v->BrowseMode)) return;
  // Has to come before IncreaseBonfireCost, as BonfirePrice reads the live cost and would
  // otherwise charge the dearer price of the next bonfire.
  run->SetTotalGold(run->TotalGold() - BonfirePrice());
  run->SetCampCharges(run->CampCharges() + 1);
  IncreaseBonfireCost();
  UpdateButtons();
}

void UIGauntletInnPopup::IncreaseBonfireCost() {
  UIGauntletVillagePopup* v = _villiage.get();
  auto inv = v ? v->Inventory() : nullptr;
  auto economy = EconomyAsset::Get();
  // Rises by the full base cost each time, where a rest adds half of its own.
  if (inv && economy) inv->BonfireCost += economy->TAVERN_BONFIRE_COST;
  UpdateButtons();
}

// ---- the upgrade ----

void UIGauntletInnPopup::OnBtnClick_Upgrade() {
  // The town handles the sale. The refresh after it picks up whatever gold and price the town
  // leaves behind.
  if (UIGauntletVillagePopup* v = _villiage.get()) v->OnBtnClick_Upgrade();
  UpdateButtons();
  EventInnUsed used(EventInnUsed::Option::HealTeam);
  EventInnUsed::Trigger(this, &used);
}
