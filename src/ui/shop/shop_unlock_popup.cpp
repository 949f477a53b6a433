/*
 * Presents a newly found shop with its picture, texts and a row of free offers, and opens the way
 * out once an offer is taken. A single table of shop kinds drives it: Build makes a picture for
 * each row, and UnlockShop finds the row of its kind, sets the found flag through it and fills the
 * texts. Build has to run first, because UnlockShop uses the pictures and labels without testing
 * them. Whether an offer is still open is kept in the buttons themselves, which TakeOffer hides on
 * the first choice. Leaving then queues the shop kind that UnlockShop remembered.
 */
#include "ui/shop/shop_unlock_popup.h"

#include <iterator>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "spells/game_fx_manager.h"
#include "ui/map/map_view.h"
#include "ui/popups/camp_popup.h"
#include "ui/popups/popup_panel.h"
#include "ui/rewards/run_rewards.h"

using engine::Vector2;
using T = GauntletNodeType;

namespace {

// Laid out at this size before the pop-in's growth to 1.25: 1000 x 550 on the 1280 x 720 screen.
constexpr Vector2 PANEL{800, 440};
constexpr Vector2 PICTURE{110, 110};
constexpr Vector2 OFFER{140, 50};
constexpr float OFFER_GAP = 10;
// Passed to Localizer::Get like a key, so the English sentence is itself the lookup text.
constexpr const char* UNKNOWN_BODY =
    "You've stumbled upon a bug. We have no idea what kinda shop this is supposed to be. Weird.";

GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

// Null without a run, so callers test the result before following it to the province.
UIGauntletNode* Here() { return Run() ? Run()->CurrentMapNode() : nullptr; }

// A shop that can be found: its kind, the flag of the capital's stock that records it, its picture
// and the stem of its texts' keys.
struct FoundShop {
  T kind;
  // A pointer to a member, like the picture below, so one piece of code can set the right flag for
  // whichever row was found.
  bool StoreInventoryAsset::*found;
  engine::Image* UIGauntletShopUnlockPopup::*picture;
  const char* texts;
  // The node kind whose map icon the picture shows.
  T icon;
};
using P = UIGauntletShopUnlockPopup;
// The single list of shops that can be found: Unlocks, Build and UnlockShop all read it. A new
// kind needs a row here with its own flag and picture field, and texts under its stem.
constexpr FoundShop kShops[] = {
    {T::Forge, &StoreInventoryAsset::Forge_Found, &P::_forgeShop, "Forge", T::Forge},
    {T::Outpost, &StoreInventoryAsset::Outpost_Found, &P::_outpostShop, "Outpost", T::Outpost},
    {T::Alchemist, &StoreInventoryAsset::Alchemist_Found, &P::_alchemistShop, "Alchemist", T::Alchemist},
    {T::Trainer, &StoreInventoryAsset::Trainer_Found, &P::_trainerShop, "Trainer", T::Trainer},
    // The quartermaster is the outpost's kind of shop: its texts are the outpost's.
    {T::Quartermaster, &StoreInventoryAsset::Quartermaster_Found, &P::_quartermasterShop, "Outpost", T::Village},
};

// Null means the kind has no discovery. A found row points into the constant table, so it stays
// valid.
const FoundShop* ShopOf(T kind) {
  for (const FoundShop& s : kShops)
    if (s.kind == kind) return &s;
  return nullptr;
}

// Joins the parts into a key, for example "Forge" and "Title" into ShopUnlocked_Popup_Forge_Title.
std::string Key(const char* stem, const char* part) { return std::string("ShopUnlocked_Popup_") + stem + "_" + part; }

}  // namespace

bool UIGauntletShopUnlockPopup::Unlocks(T kind) { return ShopOf(kind) != nullptr; }

UIGauntletShopUnlockPopup* UIGauntletShopUnlockPopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletShopUnlockPopup>(parent, name, PANEL);
  engine::Transform* t = popup->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL);
  const float top = PANEL.y / 2;
  popup->TitleText = screen::Label(t, "Title", 28, {0, top - 36}, {PANEL.x - 60, 44});
  popup->TitleText->SetFont(engine::text::kSerifFont);
  // The pictures are stacked on the same spot and start hidden; UnlockShop shows one of them.
  for (const FoundShop& s : kShops) {
    engine::Image* picture =
        screen::Box(t, std::string(s.texts) + "Shop", {0.5f, 0.5f}, {0, 100}, PICTURE, engine::Color(1, 1, 1, 1));
    picture->SetPreserveAspect(true);
    picture->raycastTarget = false;
    // Stays blank over real art and carries the shop's name when the picture is only a coloured
    // tile.
    screen::Label(picture->transform(), "Name", 16, {0, 0}, PICTURE - Vector2{10, 10});
    picture->gameObject()->SetActive(false);
    popup->*(s.picture) = picture;
  }
  popup->BodyText = screen::Label(t, "Body", 18, {0, 8}, {PANEL.x - 80, 70});
  popup->_thankYouText = screen::Label(t, "ThankYou", 16, {0, -50}, {PANEL.x - 80, 32});
  engine::Ref<UIGauntletShopUnlockPopup> self = popup;
  // Turns a member function into a click handler that first tests whether the popup still exists.
  auto click = [self](void (UIGauntletShopUnlockPopup::*handler)()) {
    return [self, handler] {
      if (self) (self.get()->*handler)();
    };
  };
  // The heal caption takes its number from _healAmt now, while OnClick_HealTeam reads the field at
  // the click. Changing the amount after Build therefore also calls for a new caption.
  const struct {
    const char* name;
    std::string caption;
    void (UIGauntletShopUnlockPopup::*handler)();
  } offers[] = {
      {"AbilityPick3", Localizer::Get("ShopUnlocked_Popup_AbilityPick3"), &P::OnClick_AbilityPick3},
      {"ArtifactPick3", Localizer::Get("ShopUnlocked_Popup_ArtifactPick3"), &P::OnClick_ArtifactPick3},
      {"PotionPick3", Localizer::Get("ShopUnlocked_Popup_PotionPick3"), &P::OnClick_PotionPick3},
      {"MinionPick3", Localizer::Get("ShopUnlocked_Popup_MinionPick3"), &P::OnClick_MinionPick3},
      {"HealTeam", engine::Format(Localizer::Get("ShopUnlocked_Popup_HealTeam"), popup->_healAmt),
       &P::OnClick_HealTeam},
  };
  const float step = OFFER.x + OFFER_GAP;
  // Centres the row: five offers at a step of 150 start at -300 and end at 300, and with their
  // width take up 740 of the panel's 800.
  float x = -step * (std::size(offers) - 1) / 2.0f;
  for (const auto& o : offers) {
    engine::Button* b = screen::TextButton(t, o.name, {0.5f, 0.5f}, {x, -112}, OFFER, o.caption, 15);
    b->onClick.AddListener(click(o.handler));
    popup->_buttons.push_back(b->gameObject());
    x += step;
  }
  popup->LeaveButton =
      screen::TextButton(t, "LeaveButton", {0.5f, 0.5f}, {0, -top + 36}, {200, 44}, Localizer::Get("Popup_Leave"), 18);
  popup->LeaveButton->onClick.AddListener(click(&P::OnLeave_Clicked));
  return popup;
}

void UIGauntletShopUnlockPopup::OnEnable() { popup_panel::PopIn(transform()); }

// Leaving is locked first, so a known shop holds the player until TakeOffer unlocks it. An unknown
// kind unlocks it again before returning.
void UIGauntletShopUnlockPopup::UnlockShop(T shopType) {
  ToggleLeaveButton(false);
  UIGauntletNode* here = Here();
  UIGauntletNode* capital = here && here->Province ? here->Province->CapitalNode() : nullptr;
  std::shared_ptr<StoreInventoryAsset> stock = capital ? capital->Inventory() : nullptr;
  // Stored before the early return, because OnLeave_Clicked queues this kind for unknown shops as
  // well.
  _thisShopType = shopType;
  // Clears the picture of an earlier call, which would otherwise share the spot with the new one.
  for (const FoundShop& s : kShops) (this->*(s.picture))->gameObject()->SetActive(false);
  const FoundShop* shop = ShopOf(shopType);
  if (!shop) {
    popup_panel::ProvinceFrame(_popupBG, here);
    TitleText->SetText(Localizer::Get("Unknown"));
    BodyText->SetText(Localizer::Get(UNKNOWN_BODY));
    _thankYouText->SetText("");
    ToggleLeaveButton(true);
    return;
  }
  // The flag goes into the stock of the province's capital, not of the node the squad stands on.
  // Without that stock the error is logged and the popup carries on, offers included.
  if (stock) (*stock).*(shop->found) = true;
  else
    GameLog::Error("Shop unlock: the squad's node has no province capital; the " +
                   EnumName(shopType, GauntletNodeTypeInfo()) + " is not recorded as found");
  // The shop's icon; without its art, the shop as the map draws its node: a tile of the kind's
  // colour with its name.
  engine::Image* picture = this->*(shop->picture);
  GameFXManager* fx = GameFXManager::Instance;
  const std::string icon =
      fx ? fx->GetGauntletNodeIconImg(shop->icon, NodeBattleID::Last_Not_A_Battle_Type, false, false) : std::string();
  // Searching backwards from position 0 can match only at the start, so this tests for the
  // placeholder folder as a prefix.
  const bool art = !icon.empty() && icon.rfind(GlobalSettings::PLACEHOLDER_FOLDER, 0) != 0;
  picture->SetSprite(art ? icon : std::string());
  // The fallback tile goes by shopType, not by the row's icon kind: a quartermaster without art
  // gets its own colour and name, although its icon is looked up as a village.
  picture->SetColor(art ? engine::Color(1, 1, 1, 1) : UIGauntletMapView::KindColor(static_cast<int>(shopType)));
  picture->GetComponentInChildren<engine::Text>(true)->SetText(art ? std::string()
                                                                   : EnumExtensions::Localize(shopType));
  picture->gameObject()->SetActive(true);
  TitleText->SetText(Localizer::Get(Key(shop->texts, "Title")));
  BodyText->SetText(Localizer::Get(Key(shop->texts, "Body")));
  _thankYouText->SetText(Localizer::Get(Key(shop->texts, "ThankYou")));
}

// The buttons' own active flags are the record of an untaken offer. With no buttons the answer is
// false.
bool UIGauntletShopUnlockPopup::OffersShown() const {
  for (engine::GameObject* b : _buttons)
    if (b && b->activeSelf()) return true;
  return false;
}

void UIGauntletShopUnlockPopup::ToggleButtons(bool on) {
  for (engine::GameObject* b : _buttons)
    if (b) b->SetActive(on);
}

// The gate that makes the five offers exclusive: the first caller hides them all and unlocks
// leaving, and a later one gets false and must do nothing.
bool UIGauntletShopUnlockPopup::TakeOffer() {
  if (!OffersShown()) return false;
  ToggleButtons(false);
  ToggleLeaveButton(true);
  return true;
}

void UIGauntletShopUnlockPopup::OnClick_AbilityPick3() {
  // TakeOffer is evaluated first, so the offer is used up even when there is no run to give the
  // pick to, and the player can still leave.
  if (TakeOffer() && Run()) run_picks::Pick3(*Run(), true, Artifact::Rarity::None, nullptr);
}

void UIGauntletShopUnlockPopup::OnClick_ArtifactPick3() {
  if (TakeOffer() && Run()) run_picks::Pick3(*Run(), false, Artifact::Rarity::None, nullptr);
}

void UIGauntletShopUnlockPopup::OnClick_PotionPick3() {
  if (TakeOffer() && Run()) run_picks::Pick3_Potions(*Run(), nullptr);
}

void UIGauntletShopUnlockPopup::OnClick_MinionPick3() {
  if (TakeOffer() && Run()) run_picks::Pick3_Minions(*Run(), nullptr);
}

void UIGauntletShopUnlockPopup::OnClick_HealTeam() {
  if (TakeOffer()) HealSquad(_healAmt);
}

void UIGauntletShopUnlockPopup::OnLeave_Clicked() {
  // The keyboard reaches this method without going through the button, so the lock has to be
  // tested here as well.
  if (!LeaveActive()) return;
  // Queued behind this popup, the shop shows as this one closes.
  if (UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance()) pm->Queue(_thisShopType, nullptr, Here());
  Close();
}

// Continue and Close_Window both mean leave, and do nothing while an offer is still waiting.
void UIGauntletShopUnlockPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Continue || cmd == KeyboardShortcuts::Commands::Close_Window)
    OnLeave_Clicked();
}
