#pragma once
// The town: the map popup of every place where the squad rests or shops (villages, towns and the
// capital, and the stand-alone forge, trainer, outpost, alchemist, mentor, trader and the Arena's
// quartermaster). One popup serves one node for as long as the map scene lives: the popup queue
// remembers it on the node and shows the same instance on the next visit, so the cards placed on
// its pages stay. The node kind picks the one page it opens on; a settlement can switch between
// its inn, trainer, forge and alchemist with the tab shortcuts.
//
// Each shop page offers four items. The first opening of a page for a node draws them and writes
// them slot by slot into the node's stock record (StoreInventoryAsset), which is saved with the
// node; a new popup for the same node (a continued run) restores them with their sale, exotic and
// purchased marks. Buying pays the slot's price from the run's gold and puts a copy of the offer in
// the backpack; a reroll empties the page's stock for a growing price and draws again.
//
// A village's travelling merchant buys and sells on a screen of its own (merchant_popup.h), and the
// forge, alchemist and inn pages open the minion card shops (minion_shops.h); the town makes them
// on first use and keeps them, so their stock stays for the node.
//
// The inn is the page of its own the settlements open on (UIGauntletInnPopup). The card-upgrade
// offer opens the run's card-upgrade picker for one card up to legendary; the town is paid once the
// card is upgraded. A capital's town has its quest board and a way to fast travel.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/run/run_screens_popups.h"
#include "foundation/assets/economy_asset.h"
#include "ui/popups/popup_queue.h"
#include "ui/widgets/ui_card.h"

class ArtifactAsset;
class GauntletItem;
class UIGauntletConsumableCard;
class UIGauntletForgePopup;
class UIGauntletInnPopup;
class UIGauntletMerchantPopup;
class UIGauntletMinionShop;
class UIGauntletVillagePopup;
class UIQuestBoard;
class UIShardPicker;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// Kept on a map node's object: the town popup that serves the node, shown again on every visit.
class UIGauntletTownLink : public engine::Component, public RunNodeTown {
 public:
  engine::Ref<UIGauntletVillagePopup> Popup;
  // The popup remembered on the node's object, or null.
  static UIGauntletVillagePopup* Of(const engine::Component* node);
  static void Remember(engine::Component* node, UIGauntletVillagePopup* popup);
  // The kept popup goes.
  void ForgetTown() override;
};

class UIGauntletVillagePopup : public BasePopup {
 public:
  // The popup's pages in template order.
  enum class Page : int { Inn = 0, Forge, Trainer, Outpost, Alchemist, Mentor, Trader, Quartermaster };
  static constexpr int PAGE_COUNT = 8;
  static constexpr int SLOTS = 4;

  // The parts of one page.
  struct ShopPage {
    engine::GameObject* root = nullptr;
    engine::Button* navButton = nullptr;
    engine::GameObject* navOverlay = nullptr;
    engine::Transform* cardHolder = nullptr;
    std::array<engine::Button*, SLOTS> buy{};
    std::array<engine::Text*, SLOTS> buyLabel{};
    std::array<engine::Text*, SLOTS> slotLabel{};
    engine::Button* reroll = nullptr;
    engine::Text* rerollLabel = nullptr;
    // The card widgets placed, in slot order (index 0 is slot A); an empty slot holds none. The
    // alchemist places consumable cards instead.
    std::vector<engine::Ref<UICard>> placed;
    std::vector<engine::Ref<UIGauntletConsumableCard>> consumables;
    // The prices written on the buy buttons, in slot order.
    std::array<int, SLOTS> price{};
  };

  // The node kinds a town serves: the settlements and the stand-alone shops.
  static bool ServesKind(GauntletNodeType kind);
  // Makes a popup with all its pages under parent (hidden); the popup queue does this once per node.
  static UIGauntletVillagePopup* Build(engine::Transform* parent, const std::string& name);

  // Look only: the browse notice shows, the buy buttons of the forge, trainer, outpost, alchemist and
  // quartermaster pages hide and the upgrade button is off.
  bool BrowseMode = false;

  // Quests still offered by the town's board; every assignment hides the quest mark of the map's
  // current node.
  int RemainingQuests() const { return _remainingQuests; }
  void SetRemainingQuests(int value);
  int RemainingUpgradeUses() const;
  void SetRemainingUpgradeUses(int value);
  int TotalUpgradeUses() const;
  void SetTotalUpgradeUses(int value);

  // The node's stock record, read through the node each time (null without a node).
  std::shared_ptr<StoreInventoryAsset> Inventory() const;

  void Show() override;
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

  // ---- pages (town_popup.cpp) ----
  void ToggleNavigationButtons(bool forge, bool trainer, bool alchemist, bool inn, bool outpost, bool mentor,
                               bool trader, bool quartermaster);
  // Hides the highlight overlay of every navigation button.
  void ResetButtonONStates();
  void ShowInn();
  void ShowForge();
  void PopTrainer();
  void PopOutpost();
  void PopAlchemist();
  void PopMentor();
  void PopTrader();
  void PopQuartermaster();
  // Hides every page but keep (all eight with none).
  void ResetShops(const engine::GameObject* keep);
  // The page shown, or none.
  std::optional<Page> ActivePage() const;
  ShopPage& PageParts(Page page) { return _pages[static_cast<size_t>(page)]; }

  void OnBtnInnClick() { ShowInn(); }
  void OnBtnForgeClick() { ShowForge(); }
  void OnBtnTrainerClick() { PopTrainer(); }
  void OnBtnOutpostClick() { PopOutpost(); }
  void OnBtnAlchemistClick() { PopAlchemist(); }
  void OnBtnMentorClick() { PopMentor(); }
  void OnBtnTraderClick() { PopTrader(); }
  void OnBtnQuartermasterClick() { PopQuartermaster(); }
  void OnBtnLeaveClick();
  void OpenUnlockTrainer();
  // The inn's rest (the first choice key on the inn page).
  void RestAtInn();

  // ---- the card-upgrade offer (town_popup.cpp) ----
  // TavernUpgadeCost at the run's shop price (a fifth off under the charisma blessing).
  int UpgradePrice() const;
  void UpdateUpgradeIcons();
  void OnBtnClick_Upgrade();
  // Pays one card upgrade; called once the chosen card has been upgraded.
  void UseUpgradeCharge();

  // ---- the merchant and the minion card shops (town_popup.cpp) ----
  // Shows the village's merchant (its artifacts' stock) over the town.
  UIGauntletMerchantPopup* OpenMerchant();
  // Shows the minion card shop of the forge, alchemist or inn page (none for another page).
  UIGauntletMinionShop* OpenMinionShop(Page page);
  engine::Button* _merchantBtn = nullptr;
  // A capital's button to the run's fast-travel screen.
  engine::Button* _fastTravelButton = nullptr;
  void OnBtnFastTravelClick();
  // A capital's quest board (quest_screens.h) and the button that opens it.
  engine::Button* _questBoardButton = nullptr;
  engine::Ref<UIQuestBoard> _questBoard;
  void OnBtnQuestBoardClick();
  std::array<engine::Button*, PAGE_COUNT> _minionShopBtns{};
  // The forge's craft, scrap and upgrade screens (forge_screens.h), from the forge page; made anew
  // at each opening, since leaving them destroys them.
  UIGauntletForgePopup* OpenForgeScreens();
  engine::Button* _forgeScreensBtn = nullptr;
  engine::Ref<UIGauntletForgePopup> _forgeScreens;
  engine::Ref<UIGauntletMerchantPopup> _merchant;
  std::array<engine::Ref<UIGauntletMinionShop>, PAGE_COUNT> _minionShops;

  // ---- town audio (town_popup.cpp) ----
  void StartVillageAudio();
  // The town's music and ambiences stop and the map's come back for the current node's province.
  void EndVillageAudio();
  // The ambiences of the forge, shop and inn sections stop.
  void ResetSectionAudio();

  // ---- stock (town_shop_stock.cpp) ----
  void LoadForgeCards() { LoadPage(Page::Forge); }
  void LoadTraderCards() { LoadPage(Page::Trader); }
  void LoadTrainerCards() { LoadPage(Page::Trainer); }
  void LoadMentorCards() { LoadPage(Page::Mentor); }
  void LoadOutpostCards() { LoadPage(Page::Outpost); }
  void LoadConsumableCards() { LoadPage(Page::Alchemist); }
  void LoadQuartermasterCards() { LoadPage(Page::Quartermaster); }
  // Catalogue offers for the squad and the current node's province: count abilities (active) or
  // artifacts, distinct.
  std::vector<std::shared_ptr<ArtifactAsset>> GetArtifacts(bool active, float exoticChance, int count) const;
  // The catalogue entries whose active card is a minion card.
  static std::vector<std::shared_ptr<ArtifactAsset>> MinionCandidates();
  // The alchemist's four fresh offers: each pick keeps the catalogue's consumables whose rarity
  // matches a draw from the roll table's rarity pool (one draw per consumable tested), leaves out
  // those already picked and takes one of the rest; a pick that keeps none takes any not yet picked.
  static std::vector<std::shared_ptr<GauntletItem>> DrawConsumables();
  // A page's item list in the stock record (null for the inn or without a record).
  static std::vector<StoreInventoryAsset::Item>* Items(StoreInventoryAsset* inventory, Page page);

  // ---- purchases and rerolls (town_shop_purchases.cpp) ----
  void OnClick_Forge_BuyCard(int slotNum) { BuyCard(Page::Forge, slotNum); }
  void OnClick_Trader_BuyCard(int slotNum) { BuyCard(Page::Trader, slotNum); }
  void OnClick_Trainer_BuyCard(int slotNum) { BuyCard(Page::Trainer, slotNum); }
  void OnClick_Mentor_BuyCard(int slotNum) { BuyCard(Page::Mentor, slotNum); }
  void OnClick_Outpost_BuyCard(int slotNum) { BuyCard(Page::Outpost, slotNum); }
  void OnClick_BuyConsumable(int slotNum) { BuyCard(Page::Alchemist, slotNum); }
  void OnClick_Quartermaster_BuyCard(int slotNum) { BuyCard(Page::Quartermaster, slotNum); }
  void OnClick_ForgeReroll() { Reroll(Page::Forge); }
  void OnClick_TrainerReroll() { Reroll(Page::Trainer); }
  void OnClick_OutpostReroll() { Reroll(Page::Outpost); }
  void OnClick_AlchemistReroll() { Reroll(Page::Alchemist); }
  void OnClick_QuarterMasterReroll() { Reroll(Page::Quartermaster); }
  // Whether the run's gold covers the price; when not, "Cant Afford" is logged (and with popGold the
  // menu bar's gold icon pops). The minion card shops sell through these two as the pages do.
  static bool CanAfford(int price, bool popGold);
  // Sells the offer's artifact: a copy goes into the backpack (flown there from the card with fly),
  // the card darkens and the run pays the price.
  static void SellCard(UICard& offer, int price, bool fly);
  // The page's current reroll price: the stock record's (the Arena's for the quartermaster); 0 for a
  // page that has no reroll.
  int RerollPrice(Page page) const;
  // The quartermaster's reroll price is one value for a whole Arena run, the Arena's.

  engine::GameObject* _browseModeText = nullptr;
  // The ability-slot panel (UIGauntletTrainer) and the trainer page's button that opens it.
  engine::GameObject* _unlockTrainer = nullptr;
  engine::Button* _unlockTrainerBtn = nullptr;
  engine::Button* _upgradeBtn = nullptr;
  engine::Text* _upgradeLabel = nullptr;
  engine::Button* _leaveButton = nullptr;
  engine::Ref<UIGauntletInnPopup> _inn;
  // The card-upgrade picker this town opened, while it is open.
  engine::Ref<UIShardPicker> _shardPicker;

 protected:
  void OnShown() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OpenPage(Page page);
  // Where the town's own screens go: beside the popups' layer, over it.
  engine::Transform* ScreensParent() const;
  void LoadPage(Page page);
  void PlaceOffer(Page page, int slot, const std::shared_ptr<ArtifactAsset>& artifact, int saleSlot,
                  StoreInventoryAsset::Item* saved, bool writeItem);
  void BuyCard(Page page, int slotNum);
  // Empties a page's slot labels and prices; a slot with no offer (offered[s] false or past the
  // list) shows no buy button.
  void ClearSlots(ShopPage& parts, const std::vector<bool>& offered);
  // The alchemist's page load after the common steps, and its purchase (town_alchemist.cpp).
  void LoadAlchemist(int saleSlot);
  void BuyConsumable(int slotNum);
  void Reroll(Page page);

  std::array<ShopPage, PAGE_COUNT> _pages;
  // Exotic artifacts restored for the forge, and for the trainer, mentor and trader together.
  std::vector<std::shared_ptr<ArtifactAsset>> _forgeExotics, _sharedExotics;
  int _remainingQuests = 3;
  bool _grown = false;
};
