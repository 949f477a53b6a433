/*
 * Builds the town popup once and then drives each visit to it. Build creates every page, button
 * and click handler up front and leaves the pages hidden; Show picks a page from TownKind, and
 * OpenPage or ShowInn hides the others, fills the chosen one and lights its overlay. The pages'
 * widgets sit in _pages, indexed by Page, while prices and upgrade counts live in the node's stock
 * record. BrowseMode has to be set before Show, which reads it when deciding what may be used.
 * OnDisable undoes a visit by hiding pages and extra screens and bringing the map's sound back,
 * and OnDestroy removes the screens built outside the popup. A card upgrade is checked when the
 * picker opens but paid for later, in UseUpgradeCharge.
 */
#include "ui/shop/town_popup.h"

#include <algorithm>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/guarded_call.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"
#include "ui/quests/quest_screens.h"
#include "ui/rewards/shard_picker.h"
#include "ui/shop/forge_screens.h"
#include "ui/shop/inn_popup.h"
#include "ui/shop/merchant_popup.h"
#include "ui/shop/minion_shops.h"
#include "ui/shop/trainer_panel.h"

using namespace engine;
using screen::Label;
using screen::Place;
using T = GauntletNodeType;
using Page = UIGauntletVillagePopup::Page;

namespace {

constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
using popup_panel::PANEL_COLOR;
const Color OVERLAY_COLOR(0.95f, 0.78f, 0.3f, 1);

// The page names, in page order: the navigation buttons' keys end in them.
constexpr const char* PAGE_NAMES[UIGauntletVillagePopup::PAGE_COUNT] = {
    "Inn", "Forge", "Trainer", "Outpost", "Alchemist", "Mentor", "Trader", "Quartermaster"};

// Null when there is no run, so callers test the result before they touch the map.
UIGauntletWorldMap* World() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->WorldMapController() : nullptr;
}

Button* PanelButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                    float fontSize, Text** label = nullptr) {
  return screen::TextButton(parent, name, {0.5f, 0.5f}, at, size, text, fontSize, label);
}

// The kind the town serves: its node's, or the kind it was queued for when the node is no town
// (the developer console opens a town wherever the squad stands).
T TownKind(const UIGauntletVillagePopup& popup) {
  // A served node type wins over Kind: on a Forge node the town is a forge even if it was queued
  // as a Town. When the node is missing or not served, Kind is returned unchecked, so the result
  // can still be a kind that Show has no page for.
  const T node = popup.Node ? popup.Node->NodeType() : T::None;
  return UIGauntletVillagePopup::ServesKind(node) ? node : popup.Kind;
}

// Build makes a reroll button just for these pages; on the inn, mentor and trader pages the reroll
// pointers stay null.
bool HasReroll(Page p) {
  return p == Page::Forge || p == Page::Trainer || p == Page::Outpost || p == Page::Alchemist ||
         p == Page::Quartermaster;
}

}  // namespace

// ---------------------------------------------------------------- the node's popup

UIGauntletVillagePopup* UIGauntletTownLink::Of(const Component* node) {
  // Null comes back in three cases: no node, a node that never had a town, and a link whose popup
  // is gone.
  if (!node) return nullptr;
  auto* link = node->gameObject()->GetComponent<UIGauntletTownLink>();
  return link ? link->Popup.get() : nullptr;
}

void UIGauntletTownLink::ForgetTown() {
  if (UIGauntletVillagePopup* town = Popup.get()) engine::Destroy(town->gameObject());
}

// An existing link is reused, so remembering a second popup replaces the first one on the node
// instead of adding another component. The replaced popup is not destroyed here.
void UIGauntletTownLink::Remember(Component* node, UIGauntletVillagePopup* popup) {
  if (!node) return;
  auto* link = node->gameObject()->GetComponent<UIGauntletTownLink>();
  if (!link) link = node->gameObject()->AddComponent<UIGauntletTownLink>();
  link->Popup = popup;
}

// ---------------------------------------------------------------- building

bool UIGauntletVillagePopup::ServesKind(T kind) {
  // TownKind relies on this list to decide whether a node's own type counts. A new kind of town
  // needs an entry here and a case in Show; with the entry alone it would open without a page.
  switch (kind) {
    case T::Village:
    case T::Capital:
    case T::Town:
    case T::Forge:
    case T::Mentor:
    case T::Trader:
    case T::Outpost:
    case T::Alchemist:
    case T::Trainer:
    case T::Quartermaster: return true;
    default: return false;
  }
}

UIGauntletVillagePopup* UIGauntletVillagePopup::Build(Transform* parent, const std::string& name) {
  // Laid out for the grown scale of 1.15 at 1280 x 720.
  auto* popup = popup_panel::Make<UIGauntletVillagePopup>(parent, name, {1080, 600});
  // The handlers below capture this reference instead of the raw pointer and test it first, so a
  // click that arrives after the popup is gone does nothing.
  Ref<UIGauntletVillagePopup> self = popup;
  Transform* panel = popup->transform();
  // Grown, the panel leaves thin strips of the screen at its edges, where the menu bar's top row,
  // its buttons' count badges and its hero panels would stand cut in half by the panel's edge:
  // the town takes the whole screen, its panel's colour filling it to every edge (of any shape).
  screen::Box(panel, "Surround", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, PANEL_COLOR);

  popup->TitleText = Label(panel, "TownTitle", 28, {-200, 264}, {620, 44}, TextAnchor::MiddleLeft);
  popup->TitleText->SetFont(engine::text::kSerifFont);
  popup->_leaveButton = PanelButton(panel, "LeaveButton", {455, 264}, {150, 42}, Localizer::Get("Popup_Leave"), 18);
  popup->LeaveButton = popup->_leaveButton;
  popup->_leaveButton->onClick.AddListener([self] {
    if (self) self->OnBtnLeaveClick();
  });

  for (int i = 0; i < PAGE_COUNT; ++i) {
    const Page page = static_cast<Page>(i);
    // The reference stays valid because _pages is a fixed array inside the popup; nothing
    // reallocates it while the handlers and widgets are being set up.
    ShopPage& parts = popup->_pages[static_cast<size_t>(i)];
    // One name serves three uses: the button's object name, the localization key and the page
    // root's name. For the forge these are ForgeButton, Village_Popup_Forge and Forge.
    const std::string pageName = PAGE_NAMES[i];
    // Eight buttons spread evenly around the centre: the inn's is at -455, the quartermaster's at
    // -455 + 130 * 7 = 455. At 122 wide, neighbours are 8 apart.
    const float x = -455 + 130.0f * i;
    parts.navButton =
        PanelButton(panel, pageName + "Button", {x, 212}, {122, 40}, Localizer::Get("Village_Popup_" + pageName), 16);
    parts.navOverlay =
        screen::Box(parts.navButton->transform(), "OverlayON", {0.5f, 0}, {0, 2}, {122, 4}, OVERLAY_COLOR)
            ->gameObject();
    parts.navOverlay->SetActive(false);
    // The page is captured by value, since the loop variable is gone by the time of a click.
    parts.navButton->onClick.AddListener([self, page] {
      if (!self) return;
      switch (page) {
        case Page::Inn: self->OnBtnInnClick(); break;
        case Page::Forge: self->OnBtnForgeClick(); break;
        case Page::Trainer: self->OnBtnTrainerClick(); break;
        case Page::Outpost: self->OnBtnOutpostClick(); break;
        case Page::Alchemist: self->OnBtnAlchemistClick(); break;
        case Page::Mentor: self->OnBtnMentorClick(); break;
        case Page::Trader: self->OnBtnTraderClick(); break;
        case Page::Quartermaster: self->OnBtnQuartermasterClick(); break;
      }
      Audio::PlayOneShot(CLICK_SOUND);
    });

    GameObject* root = GameObject::Create(pageName, panel);
    Place(root, {0.5f, 0.5f}, {0, -30}, {1080, 480});
    root->SetActive(false);
    parts.root = root;
    if (page == Page::Inn) {
      // The inn builds its own contents, and the continue skips the card row. Its cardHolder, buy
      // buttons, labels and reroll therefore stay null, and code that walks all pages has to allow
      // for that.
      popup->_inn = UIGauntletInnPopup::Build(root->transform(), popup);
      continue;
    }
    // A row of four card widgets; an ability card's squad portraits stand above it, and under it
    // its sale or exotic mark, then its buy button with the price.
    GameObject* holder = GameObject::Create("CardHolder", root->transform());
    Place(holder, {0.5f, 0.5f}, {0, 40}, {1000, UICard::SIZE.y});
    parts.cardHolder = holder->transform();
    for (int s = 0; s < SLOTS; ++s) {
      // Four columns centred on zero: -367.5, -122.5, 122.5 and 367.5. The 225-wide labels leave
      // gaps of 20 between them.
      const float sx = -367.5f + 245.0f * s;
      // Slots 0 to 3 become the letters A to D in the widget names, while the handlers keep using
      // the number.
      const std::string slot(1, static_cast<char>('A' + s));
      parts.slotLabel[static_cast<size_t>(s)] = Label(root->transform(), "SlotLabel" + slot, 18, {sx, -100}, {225, 24});
      // The button starts without text; its label is stored in buyLabel so that the price can be
      // written once an offer is known.
      parts.buy[static_cast<size_t>(s)] = PanelButton(root->transform(), "BuyButton" + slot, {sx, -134}, {190, 40},
                                                      std::string(), 18, &parts.buyLabel[static_cast<size_t>(s)]);
      parts.buy[static_cast<size_t>(s)]->onClick.AddListener([self, page, s] {
        if (self) self->BuyCard(page, s);
      });
    }
    if (HasReroll(page)) {
      parts.reroll =
          PanelButton(root->transform(), "RerollButton", {390, -195}, {260, 42}, std::string(), 18, &parts.rerollLabel);
      parts.reroll->onClick.AddListener([self, page] {
        if (self) self->Reroll(page);
      });
    }
  }

  Text* browse = Label(panel, "BrowseModeText", 18, {0, -255}, {420, 36});
  browse->SetText(Localizer::Get("Village_Popup_Browse"));
  popup->_browseModeText = browse->gameObject();
  popup->_browseModeText->SetActive(false);
  // The caption stays empty until UpdateUpgradeIcons writes the price, which Show does on every
  // visit.
  popup->_upgradeBtn =
      PanelButton(panel, "UpgradeButton", {-390, -255}, {260, 42}, std::string(), 18, &popup->_upgradeLabel);
  popup->_upgradeBtn->onClick.AddListener([self] {
    if (self) self->OnBtnClick_Upgrade();
  });
  // The trainer's page opens the ability-slot panel over itself.
  ShopPage& trainer = popup->PageParts(Page::Trainer);
  // As a child of the trainer's page root, the button appears and disappears with that page. The
  // minion shop buttons use the same position, but on the forge, alchemist and inn pages, so the
  // two never meet.
  popup->_unlockTrainerBtn = PanelButton(trainer.root->transform(), "UnlockSlotsButton", {110, -195}, {260, 42},
                                         Localizer::Get("Village_Popup_UnlockSlots"), 18);
  popup->_unlockTrainerBtn->onClick.AddListener([self] {
    if (self) self->OpenUnlockTrainer();
  });
  // The panel hangs on the popup and not on the trainer's page, so ResetShops does not hide it;
  // OnDisable closes it.
  popup->_unlockTrainer = UIGauntletTrainer::Build(panel)->gameObject();
  // A village's merchant, beside the leave button.
  popup->_merchantBtn =
      PanelButton(panel, "MerchantButton", {290, 264}, {150, 42}, Localizer::Get("Village_Popup_Merchant"), 18);
  popup->_merchantBtn->onClick.AddListener([self] {
    if (self) self->OpenMerchant();
  });
  // Hidden until Show knows the kind of town. The fast-travel button uses the same spot, which
  // works because one needs a Village and the other a Capital.
  popup->_merchantBtn->gameObject()->SetActive(false);
  // A capital's fast travel, in the merchant's place (a capital has no merchant); a journey spends a
  // teleport charge.
  popup->_fastTravelButton =
      PanelButton(panel, "FastTravelButton", {290, 264}, {150, 42}, Localizer::Get("Village_Popup_FastTravel"), 18);
  popup->_fastTravelButton->onClick.AddListener([self] {
    if (self) self->OnBtnFastTravelClick();
  });
  popup->_fastTravelButton->gameObject()->SetActive(false);
  // A capital's quest board, over the pages; its button carries the board's badge.
  popup->_questBoardButton =
      PanelButton(panel, "QuestBoardButton", {125, 264}, {150, 42}, Localizer::Get("Village_Popup_QuestBoard"), 18);
  popup->_questBoardButton->onClick.AddListener([self] {
    if (self) self->OnBtnQuestBoardClick();
  });
  popup->_questBoardButton->gameObject()->SetActive(false);
  popup->_questBoard = UIQuestBoard::Create(panel, popup);
  popup->_questBoard->_badge =
      screen::Box(popup->_questBoardButton->transform(), "Badge", {1, 1}, {-6, -6}, {12, 12}, OVERLAY_COLOR)
          ->gameObject();
  // The minion card shops of the forge, the alchemist and the inn.
  for (Page page : {Page::Forge, Page::Alchemist, Page::Inn}) {
    Button* b = PanelButton(popup->PageParts(page).root->transform(), "MinionShopButton", {110, -195}, {260, 42},
                            Localizer::Get("Village_Popup_MinionShop"), 18);
    b->onClick.AddListener([self, page] {
      if (self) self->OpenMinionShop(page);
    });
    // Indexed by page number like _pages, so the five pages without a minion shop keep null
    // entries.
    popup->_minionShopBtns[static_cast<size_t>(page)] = b;
  }
  popup->_forgeScreensBtn = PanelButton(popup->PageParts(Page::Forge).root->transform(), "ForgeScreensButton",
                                        {-170, -195}, {240, 42}, Localizer::Get("Village_Popup_ForgeScreens"), 18);
  popup->_forgeScreensBtn->onClick.AddListener([self] {
    if (self) self->OpenForgeScreens();
  });
  return popup;
}

// ---------------------------------------------------------------- the merchant and the minion shops

Transform* UIGauntletVillagePopup::ScreensParent() const {
  // Three choices in order: the parent of the run's popup layer, then the popup's own parent, and
  // last the popup itself. The result is never null, so the Build calls that use it always get a
  // parent.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  GameObject* layer = run ? run->PopupManager() : nullptr;
  if (layer && layer->transform()->parent()) return layer->transform()->parent();
  return transform()->parent() ? transform()->parent() : transform();
}

UIGauntletMerchantPopup* UIGauntletVillagePopup::OpenMerchant() {
  // Built on the first call and only hidden when the town closes, so later calls show the same
  // instance.
  if (!_merchant) _merchant = UIGauntletMerchantPopup::Build(ScreensParent());
  Audio::PlayOneShot(CLICK_SOUND);
  _merchant->Show(false);
  return _merchant.get();
}

UIGauntletMinionShop* UIGauntletVillagePopup::OpenMinionShop(Page page) {
  // A reference to the array entry, so that the assignments below store the new shop for the next
  // call.
  engine::Ref<UIGauntletMinionShop>& shop = _minionShops[static_cast<size_t>(page)];
  if (!shop) {
    switch (page) {
      case Page::Forge: shop = UIGauntletForgeSellerPopup::Build(ScreensParent()); break;
      case Page::Alchemist: shop = UIGauntletAlchemistPopup::Build(ScreensParent()); break;
      case Page::Inn: shop = UIGauntletTavernPopup::Build(ScreensParent()); break;
      // Entries for other pages are never filled, so such a page reaches this return each time and
      // gets null, before any sound plays.
      default: return nullptr;
    }
  }
  Audio::PlayOneShot(CLICK_SOUND);
  shop->Open();
  return shop.get();
}

UIGauntletForgePopup* UIGauntletVillagePopup::OpenForgeScreens() {
  // The reference becomes empty once the screens have been destroyed, so this test builds a fresh
  // set after they were left and reuses a set that still exists.
  if (!_forgeScreens) _forgeScreens = UIGauntletForgePopup::Build(ScreensParent());
  Audio::PlayOneShot(CLICK_SOUND);
  _forgeScreens->gameObject()->SetActive(true);
  return _forgeScreens.get();
}

void UIGauntletVillagePopup::OnDestroy() {
  // These screens normally hang under ScreensParent, outside the popup's own objects, and would
  // outlive the town if they were not destroyed here. The quest board and the ability-slot panel
  // are children of the panel and need no such step.
  if (_merchant) Destroy(_merchant->gameObject());
  if (_forgeScreens) Destroy(_forgeScreens->gameObject());
  for (const engine::Ref<UIGauntletMinionShop>& shop : _minionShops)
    if (shop) Destroy(shop->gameObject());
  BasePopup::OnDestroy();
}

void UIGauntletVillagePopup::OnBtnFastTravelClick() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  Audio::PlayOneShot(CLICK_SOUND);
  // The screen belongs to the run, so the town only switches it on; without a run or a screen the
  // click is logged as an error.
  if (run && run->FastTravel()) run->FastTravel()->SetActive(true);
  else GameLog::Error("Town: the run has no fast-travel screen");
}

void UIGauntletVillagePopup::OnBtnQuestBoardClick() {
  Audio::PlayOneShot(CLICK_SOUND);
  if (_questBoard) _questBoard->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------- state

void UIGauntletVillagePopup::SetRemainingQuests(int value) {
  _remainingQuests = value;
  if (UIGauntletWorldMap* w = World())
    if (UIGauntletNode* n = w->CurrentNode()) n->ToggleExclamationGeo(false);
}

int UIGauntletVillagePopup::RemainingUpgradeUses() const {
  auto inv = Inventory();
  return inv ? inv->RemainingUpgradeUses : 0;
}
void UIGauntletVillagePopup::SetRemainingUpgradeUses(int value) {
  // Negative counts are stored as 0, so passing -1 leaves 0 uses. Without a stock record the value
  // is dropped, and the getter keeps returning 0.
  if (auto inv = Inventory()) inv->RemainingUpgradeUses = std::max(value, 0);
}
int UIGauntletVillagePopup::TotalUpgradeUses() const {
  auto inv = Inventory();
  return inv ? inv->TotalUpgradeUses : 0;
}
void UIGauntletVillagePopup::SetTotalUpgradeUses(int value) {
  if (auto inv = Inventory()) inv->TotalUpgradeUses = value;
}

std::shared_ptr<StoreInventoryAsset> UIGauntletVillagePopup::Inventory() const {
  return Node ? Node->Inventory() : nullptr;
}

// ---------------------------------------------------------------- showing

void UIGauntletVillagePopup::Show() {
  // The page of the node's kind, with only its navigation button shown.
  switch (TownKind(*this)) {
    // The three settlements open on the inn with only its button showing. In a Town or Capital the
    // other pages are reached with the tab keys handled in KeyboardCommand; a Village has no such
    // tabs.
    case T::Village:
    case T::Capital:
    case T::Town:
      // The flags follow the parameter order forge, trainer, alchemist, inn, outpost, mentor,
      // trader, quartermaster, which is not the order of Page. The fourth flag is the inn here,
      // though the inn is page 0.
      ToggleNavigationButtons(false, false, false, true, false, false, false, false);
      ShowInn();
      break;
    case T::Forge:
      ToggleNavigationButtons(true, false, false, false, false, false, false, false);
      ShowForge();
      break;
    case T::Mentor:
      ToggleNavigationButtons(false, false, false, false, false, true, false, false);
      PopMentor();
      break;
    case T::Trader:
      ToggleNavigationButtons(false, false, false, false, false, false, true, false);
      PopTrader();
      break;
    case T::Outpost:
      ToggleNavigationButtons(false, false, false, false, true, false, false, false);
      PopOutpost();
      break;
    case T::Alchemist:
      ToggleNavigationButtons(false, false, true, false, false, false, false, false);
      PopAlchemist();
      break;
    case T::Trainer:
      ToggleNavigationButtons(false, true, false, false, false, false, false, false);
      PopTrainer();
      break;
    case T::Quartermaster:
      ToggleNavigationButtons(false, false, false, false, false, false, false, true);
      PopQuartermaster();
      break;
    default: break;  // no page: the pages and buttons keep their state
  }
  StartVillageAudio();
  // Redone at each showing, because the gold and the price may have changed since the last visit.
  UpdateUpgradeIcons();
  MenuBarRefresh("ToggleBattleObjectivesGroup", &UIGauntletMenuBar::ToggleBattleObjectivesGroup, false);
  if (_browseModeText) _browseModeText->SetActive(BrowseMode);
  if (_unlockTrainerBtn) _unlockTrainerBtn->gameObject()->SetActive(!BrowseMode);
  // The shops of the town's own screens sell; a look only opens none of them.
  if (_merchantBtn) _merchantBtn->gameObject()->SetActive(TownKind(*this) == T::Village && !BrowseMode);
  for (Button* b : _minionShopBtns)
    if (b) b->gameObject()->SetActive(!BrowseMode);
  // Depends on the kind alone, so unlike the merchant and the quest board the button also shows in
  // browse mode.
  if (_fastTravelButton) _fastTravelButton->gameObject()->SetActive(TownKind(*this) == T::Capital);
  // Quests are taken standing in the capital, not from afar.
  if (_questBoardButton) _questBoardButton->gameObject()->SetActive(TownKind(*this) == T::Capital && !BrowseMode);
  // Comes last, so the page and the buttons are already settled when the base class shows the
  // popup.
  BasePopup::Show();
}

void UIGauntletVillagePopup::OnShown() {
  // The title names the kind of town the popup serves, worked out now: the node's labels may be
  // another kind's (a town the console opens on any node, a node whose kind changed under it).
  if (TitleText) TitleText->SetText(EnumExtensions::Localize(TownKind(*this)));
  // The first show grows the popup in; later shows of the same instance do not.
  if (_grown) return;
  // Never reset, so an instance that is hidden and shown again keeps the scale it grew to.
  _grown = true;
  // The 1080 x 600 panel starts at 864 x 480 and ends at 1242 x 690 after half a second, which
  // just fits a 1280 x 720 screen.
  transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  tween::Scale(transform(), 1.15f, 0.5f).SetEase(Ease::OutQuart);
}

// Hides instead of destroying, so the merchant, the shops and the placed cards are there for the
// next visit.
void UIGauntletVillagePopup::OnDisable() {
  // Its screens close with the town.
  if (_merchant) _merchant->gameObject()->SetActive(false);
  for (const engine::Ref<UIGauntletMinionShop>& shop : _minionShops)
    if (shop) shop->gameObject()->SetActive(false);
  EndVillageAudio();
  // With nothing to keep, every page goes off, and ActivePage reports none until a page is opened
  // again.
  ResetShops(nullptr);
  if (_unlockTrainer) _unlockTrainer->SetActive(false);
}

void UIGauntletVillagePopup::ToggleNavigationButtons(bool forge, bool trainer, bool alchemist, bool inn, bool outpost,
                                                     bool mentor, bool trader, bool quartermaster) {
  // Clears the highlights, so this has to run before a page is opened, as Show does; called
  // afterwards it would put out the open page's overlay.
  ResetButtonONStates();
  // Turns the parameter order into Page order, so that on[i] matches _pages[i]. A new page needs
  // its flag at the index of its enum value.
  const bool on[PAGE_COUNT] = {inn, forge, trainer, outpost, alchemist, mentor, trader, quartermaster};
  for (int i = 0; i < PAGE_COUNT; ++i)
    if (Button* b = _pages[static_cast<size_t>(i)].navButton) b->gameObject()->SetActive(on[i]);
}

void UIGauntletVillagePopup::ResetButtonONStates() {
  for (ShopPage& p : _pages)
    if (p.navOverlay) p.navOverlay->SetActive(false);
}

void UIGauntletVillagePopup::ResetShops(const GameObject* keep) {
  for (ShopPage& p : _pages)
    if (p.root && p.root != keep) p.root->SetActive(false);
}

std::optional<Page> UIGauntletVillagePopup::ActivePage() const {
  // Returns the first active page in enum order. OpenPage and ShowInn hide the others before
  // showing theirs, so normally there is at most one.
  for (int i = 0; i < PAGE_COUNT; ++i) {
    const GameObject* root = _pages[static_cast<size_t>(i)].root;
    if (root && root->activeSelf()) return static_cast<Page>(i);
  }
  return std::nullopt;
}

void UIGauntletVillagePopup::OpenPage(Page page) {
  ShopPage& parts = PageParts(page);
  // The page to open is left out, so opening the current page again reloads it without switching
  // it off and on.
  ResetShops(parts.root);
  // Filled before it is activated, so a hidden page does not appear with its old contents. The inn
  // has no item list in the stock record and is opened through ShowInn.
  if (page != Page::Inn) LoadPage(page);
  if (parts.root) parts.root->SetActive(true);
  ResetButtonONStates();
  if (parts.navOverlay) parts.navOverlay->SetActive(true);
}

void UIGauntletVillagePopup::ShowInn() {
  ShopPage& parts = PageParts(Page::Inn);
  ResetShops(parts.root);
  // A village's inn sells at the economy's discount; no other town's does.
  if (UIGauntletInnPopup* inn = _inn.get()) {
    auto economy = EconomyAsset::Get();
    // The whole condition selects the discount: a Village with economy data passes
    // INN_DISCOUNT_PERCENT, and anything else, including missing data, passes 0. It is set on each
    // opening, before the page shows, because the kind may have changed.
    inn->InitEvent(TownKind(*this) == T::Village && economy ? economy->INN_DISCOUNT_PERCENT : 0.0f);
  }
  if (parts.root) parts.root->SetActive(true);
  for (ShopPage& p : _pages)
    if (p.navOverlay) p.navOverlay->SetActive(false);
  if (parts.navOverlay) parts.navOverlay->SetActive(true);
}
void UIGauntletVillagePopup::ShowForge() { OpenPage(Page::Forge); }
void UIGauntletVillagePopup::PopTrainer() { OpenPage(Page::Trainer); }
void UIGauntletVillagePopup::PopOutpost() { OpenPage(Page::Outpost); }
void UIGauntletVillagePopup::PopAlchemist() { OpenPage(Page::Alchemist); }
void UIGauntletVillagePopup::PopMentor() { OpenPage(Page::Mentor); }
void UIGauntletVillagePopup::PopTrader() { OpenPage(Page::Trader); }
void UIGauntletVillagePopup::PopQuartermaster() { OpenPage(Page::Quartermaster); }

void UIGauntletVillagePopup::OpenUnlockTrainer() {
  if (_unlockTrainer) _unlockTrainer->SetActive(true);
}

// ---------------------------------------------------------------- keyboard

void UIGauntletVillagePopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  using C = KeyboardShortcuts::Commands;
  // The card-upgrade picker over the town takes no keys but Close, which cancels it.
  if (UIShardPicker* picker = _shardPicker.get()) {
    // Cancelling closes only the picker; the return below keeps the same key press from leaving
    // the town too.
    if (cmd == C::Close_Window) picker->OnCancel_Clicked();
    return;
  }
  if (cmd == C::Close_Window) {
    OnBtnLeaveClick();
    return;
  }
  // Turns the choice keys into slot indexes: Choice3 gives 2, the third card. Any other command
  // gives -1, which the branches below use to tell purchases from tab moves.
  const int choice = cmd == C::Choice1 ? 0 : cmd == C::Choice2 ? 1 : cmd == C::Choice3 ? 2 : cmd == C::Choice4 ? 3 : -1;
  const T kind = TownKind(*this);
  auto active = [&](Page p) {
    const GameObject* root = PageParts(p).root;
    return root && root->activeSelf();
  };
  if (kind == T::Town || kind == T::Capital) {
    // Settlements: the first active of trainer, forge, alchemist and inn decides; the tabs go
    // round inn, trainer, forge and alchemist.
    if (active(Page::Trainer)) {
      // The tab order is a ring: Tab_Next goes inn, trainer, forge, alchemist and back to the inn,
      // and Tab_Prev goes the other way. Changing one neighbour means changing the matching step
      // on the other page.
      if (choice >= 0) OnClick_Trainer_BuyCard(choice);
      else if (cmd == C::Tab_Prev) ShowInn();
      else if (cmd == C::Tab_Next) ShowForge();
    } else if (active(Page::Forge)) {
      if (choice >= 0) OnClick_Forge_BuyCard(choice);
      else if (cmd == C::Tab_Prev) PopTrainer();
      else if (cmd == C::Tab_Next) PopAlchemist();
    } else if (active(Page::Alchemist)) {
      if (choice >= 0) OnClick_BuyConsumable(choice);
      else if (cmd == C::Tab_Prev) ShowForge();
      else if (cmd == C::Tab_Next) ShowInn();
    } else if (active(Page::Inn)) {
      if (cmd == C::Tab_Prev) PopAlchemist();
      else if (cmd == C::Tab_Next) PopTrainer();
      else if (cmd == C::Choice1) RestAtInn();
    }
    // Town and Capital end here even when no page is active, so the rules for single shops below
    // never apply to them.
    return;
  }
  // From here on only choice keys count, as a Village or a single shop has no tabs to move
  // between.
  if (choice < 0) return;
  if (active(Page::Inn)) {
    if (cmd == C::Choice1) RestAtInn();
    return;
  }
  // Trader, mentor and outpost sell by choice key; with any other page open, the key does nothing
  // here.
  if (active(Page::Trader)) OnClick_Trader_BuyCard(choice);
  else if (active(Page::Mentor)) OnClick_Mentor_BuyCard(choice);
  else if (active(Page::Outpost)) OnClick_Outpost_BuyCard(choice);
}

// ---------------------------------------------------------------- leaving

void UIGauntletVillagePopup::RestAtInn() {
  if (UIGauntletInnPopup* inn = _inn.get()) inn->OnClick_Inn_A();
}

void UIGauntletVillagePopup::OnBtnLeaveClick() {
  // Uses the map's current node and not the popup's Node, which can be a different one when a town
  // is viewed from afar. Without a run or a current node the popup just hides.
  if (UIGauntletWorldMap* w = World())
    if (UIGauntletNode* n = w->CurrentNode()) n->SetHereNode();
  Hide();
}

// ---------------------------------------------------------------- card upgrades

int UIGauntletVillagePopup::UpgradePrice() const {
  // Without a stock record the base cost is 0. UpdateUpgradeIcons, OnBtnClick_Upgrade and
  // UseUpgradeCharge all take the price from here, so what is shown, checked and paid follows one
  // calculation.
  auto inv = Inventory();
  return UICard::RunPrice(inv ? inv->TavernUpgadeCost : 0);
}

void UIGauntletVillagePopup::UpdateUpgradeIcons() {
  const int price = UpgradePrice();
  if (_upgradeLabel)
    _upgradeLabel->SetText(
        Format(Localizer::Get("Village_Popup_Upgrade"), Format("{0} ", price) + Localizer::Get("Gold")));
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Gold equal to the price is enough. No run or browse mode turns the button off whatever the
  // price.
  if (_upgradeBtn) _upgradeBtn->interactable = !BrowseMode && run && run->TotalGold() >= price;
}

void UIGauntletVillagePopup::OnBtnClick_Upgrade() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The gold icon pops before the checks, so it reacts to a refused click as well.
  MenuBarRefresh("PopMenuIcon", &UIGauntletMenuBar::PopMenuIcon, MenuBarLocation::Gold);
  // One picker at a time; nothing is paid until its card is upgraded.
  if (run && !_shardPicker && !BrowseMode && run->TotalGold() >= UpgradePrice()) {
    GameLog::Normal("Success");
    // Passes this town along with a limit of one card; the charge is made separately through
    // UseUpgradeCharge, so a cancelled picker costs nothing.
    UIShardPicker::Open(1, Artifact::Rarity::Legendary, this);
  }
  UpdateUpgradeIcons();
}

// Does not check the gold again, so it relies on the check made before the picker opened.
void UIGauntletVillagePopup::UseUpgradeCharge() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  auto inv = Inventory();
  if (!run || !inv) return;
  // Read before the cost is raised below, so that the gold taken and the amount in the event are
  // the price the player was shown.
  const int price = UpgradePrice();
  run->SetTotalGold(run->TotalGold() - price);
  EventGoldSpent spent(price, GoldSpentLocation::Inn);
  EventGoldSpent::Trigger(this, &spent);
  // The step is added to the undiscounted cost. With a base of 50, a step of 25 and a fifth off,
  // this upgrade costs 40, the base becomes 75 and the next one costs 60.
  if (auto economy = EconomyAsset::Get()) inv->TavernUpgadeCost += economy->ABILITY_SHOP_UPGRADE_COST;
  UpdateUpgradeIcons();
  // The inn's buttons are refreshed too, since the run now has less gold.
  if (UIGauntletInnPopup* inn = _inn.get()) inn->UpdateButtons();
}

// ---------------------------------------------------------------- audio

void UIGauntletVillagePopup::StartVillageAudio() {
  // A standard exception from the sound calls is caught and logged, so Show goes on to set up the
  // buttons and display the popup.
  try {
    for (SFXList a : {SFXList::amb_vaviru, SFXList::amb_everia, SFXList::amb_uzir}) SFX::Stop(a);
    for (MusicTracks m : {MusicTracks::VaviruMap, MusicTracks::UzirMap, MusicTracks::EveriaMap}) Music::Stop(m);
    Music::Play(MusicTracks::Village);
    const T kind = TownKind(*this);
    // A Town plays amb_village, while a Village falls through to amb_travellingMerchant together
    // with the single shops.
    SFX::Play(kind == T::Capital ? SFXList::amb_city
              : kind == T::Town  ? SFXList::amb_village
                                 : SFXList::amb_travellingMerchant);
  } catch (const std::exception& e) {
    // The town opens without its sounds.
    GameLog::Warning(std::string("The town's music could not start: ") + e.what());
  }
}

void UIGauntletVillagePopup::ResetSectionAudio() {
  for (SFXList a : {SFXList::amb_forge, SFXList::amb_shop, SFXList::amb_inn}) SFX::Stop(a);
}

void UIGauntletVillagePopup::EndVillageAudio() {
  // Called from OnDisable, where an escaping exception would skip hiding the pages and the
  // ability-slot panel; a failure is logged instead.
  try {
    Music::Stop(MusicTracks::Village);
    // All three ambiences are stopped without asking which one was started, so a node whose kind
    // changed during the visit leaves none playing.
    for (SFXList a : {SFXList::amb_travellingMerchant, SFXList::amb_village, SFXList::amb_city}) SFX::Stop(a);
    ResetSectionAudio();
    UIGauntletWorldMap* w = World();
    UIGauntletNode* n = w ? w->CurrentNode() : nullptr;
    // No run, no current node or a node without a province all give None, which takes the default
    // branch and plays the Vaviru sounds.
    const ::Province p = n && n->Province ? n->Province->Map() : ::Province::None;
    switch (p) {
      // Scorched_Lands and Arena share the Everia music and ambience.
      case ::Province::Scorched_Lands:
      case ::Province::Arena:
        Music::Play(MusicTracks::EveriaMap);
        SFX::Play(SFXList::amb_everia);
        break;
      case ::Province::Uzir:
        Music::Play(MusicTracks::UzirMap);
        SFX::Play(SFXList::amb_uzir);
        break;
      case ::Province::Boss:
        Music::Play(MusicTracks::BossMap);
        SFX::Play(SFXList::amb_boss);
        break;
      default:
        Music::Play(MusicTracks::VaviruMap);
        SFX::Play(SFXList::amb_vaviru);
        break;
    }
  } catch (const std::exception& e) {
    GameLog::Error(std::string("The map's music could not come back after the town: ") + e.what());
  }
}
