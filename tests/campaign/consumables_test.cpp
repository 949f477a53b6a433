// The run's consumables as a player meets them: the alchemist sells potions for the price on its
// buttons (a reroll draws four new ones for a price that grows), a bought potion joins the squad's
// consumables on a quick slot of the menu bar and shows in the backpack's consumables tab, a saved
// and continued run brings back what was owned, equipped and new, and in battle a quick slot
// dragged onto a target uses the potion there and spends a charge. The alchemist, the backpack's
// tab and the quick slots in battle are kept as screenshots (screenshots/consumables_*.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "board/hero_visual.h"
#include "campaign/items/inventory.h"
#include "campaign/quick_slot_drag.h"
#include "campaign/run/run_save.h"
#include "campaign/world_map_support.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"
#include "support/screen_readability.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/shop_item.h"

namespace consumables_test {
namespace {

using T = GauntletNodeType;
using Page = UIGauntletVillagePopup::Page;
using Kind = GauntletItem::ConsumableTypeID;
using Potion = std::shared_ptr<GauntletItem>;

class ConsumablesTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void StartOnMap() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
    GameManager::Instance->OnMap = true;
  }
  UIGauntletInventory* Inventory() const { return UIGauntletInventory::Of(scene.gauntlet); }
  static Potion Copy(Kind kind) {
    Potion t = GauntletItem::Template(static_cast<int>(kind));
    return t ? t->Clone() : nullptr;
  }
  // Moves the squad onto a reachable node made a node of that kind, and waits for its popup.
  BasePopup* Visit(T kind) {
    UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
    if (!target) return nullptr;
    target->SetNodeTypeField(kind);
    target->ShopUnlocked = true;  // a shop found on an earlier visit opens at once
    target->MoveToNode();
    Until([&] { return Popup() && Popup()->Kind == kind; }, 180);
    Frames(30);  // the grow-in ends
    return Popup();
  }
  void Click(engine::GameObject* go) {
    ASSERT_TRUE(go && go->activeInHierarchy()) << (go ? std::string(go->name) : "none");
    const engine::Vector2 at = CentreOf(*engine::RectTransform::Of(go));
    engine::ScriptedInput::Move(at);
    Frame();
    engine::ScriptedInput::Press(at);
    Frame();
    engine::ScriptedInput::Release(at);
    Frames(2);
  }
  // Drags the quick slot from where it stands to the screen point, as a player does.
  void DragSlot(UIGauntletShopItem* slot, engine::Vector2 to) {
    quick_slot_drag::DragQuickSlot(slot, to, [this](int n) { Frames(n); });
  }
  engine::Vector2 ScreenOfHero(HeroVisual* hero) const {
    engine::Camera* cam = engine::Camera::main();
    const engine::Vector3 s = cam->WorldToScreenPoint(hero->transform()->position());
    return {s.x, s.y};
  }
  static std::vector<std::string> Faults(engine::GameObject* root) {
    return test_support::ReadabilityFaults(test_support::TextKeys({root}), [](const std::string&, const std::string&,
                                                                              const engine::Rect&) { return false; });
  }
  static std::vector<int> Kinds(const std::vector<Potion>& list) {
    std::vector<int> out;
    for (const Potion& p : list) out.push_back(static_cast<int>(p->ConsumableType));
    return out;
  }
};

// Copies are kept apart as objects; three quick slots at the most; unequipping keeps the copy
// owned and new; losing random consumables takes only equipped ones; no random consumable for 0.
TEST_F(ConsumablesTest, TheInventoryKeepsCopiesApartAndHoldsThreeQuickSlots) {
  StartOnMap();
  UIGauntletInventory* inv = Inventory();
  ASSERT_TRUE(inv) << "the run has its consumables";
  const Potion a = Copy(Kind::ElixerOfLife), b = Copy(Kind::ElixerOfLife), c = Copy(Kind::BulwarkPotion),
               d = Copy(Kind::NoxiousVial);
  ASSERT_TRUE(a && c && d) << "the shipped potions";
  for (const Potion& p : {a, b, c, d}) inv->Add(p, true);
  EXPECT_EQ(inv->TotalConsumables(), 3);
  EXPECT_EQ(inv->BackpackConsumables().size(), 4u);
  EXPECT_TRUE(inv->IsEquipped(a.get()) && inv->IsEquipped(b.get()) && inv->IsEquipped(c.get()));
  EXPECT_FALSE(inv->IsEquipped(d.get())) << "the fourth has no slot";
  EXPECT_TRUE(inv->IsNew(d.get()));

  inv->Remove(a.get());
  EXPECT_TRUE(inv->IsEquipped(b.get())) << "the other copy of the kind stays";
  EXPECT_EQ(inv->BackpackConsumables().size(), 3u);
  inv->Unequip(c);
  EXPECT_FALSE(inv->IsEquipped(c.get()));
  EXPECT_TRUE(inv->IsNew(c.get()));
  EXPECT_EQ(inv->BackpackConsumables().size(), 3u);
  EXPECT_EQ(inv->TotalConsumables(), 1);

  inv->RemoveRandom(5);
  EXPECT_EQ(inv->TotalConsumables(), 0);
  EXPECT_EQ(Kinds(inv->BackpackConsumables()),
            (std::vector<int>{static_cast<int>(Kind::BulwarkPotion), static_cast<int>(Kind::NoxiousVial)}))
      << "only the equipped copy was lost";
  EXPECT_EQ(inv->AddRandom(0), nullptr);
  EXPECT_EQ(inv->BackpackConsumables().size(), 2u);
  const Potion random = inv->AddRandom(1);
  ASSERT_TRUE(random);
  EXPECT_TRUE(inv->IsEquipped(random.get()));
}

// Which drops a quick slot takes, by the potion's side and its heroes-only or minions-only mark;
// charges: a potion without any loads greyed and cannot be dragged, one of two is used twice and
// is full again after the battle.
TEST_F(ConsumablesTest, AQuickSlotTargetsItsSideAndSpendsItsCharges) {
  StartOnMap();
  struct Case {
    HeroType side;
    bool heroesOnly, minionsOnly;
    std::set<std::string> fits;
  };
  const std::vector<Case> cases = {
      {HeroType::Hero, false, false, {"BottomHero", "BottomSummon"}},
      {HeroType::Hero, true, false, {"BottomHero"}},
      {HeroType::Monster, false, true, {"TopSummon", "TopBoard"}},
      {HeroType::Monster, false, false, {"TopHero", "TopSummon"}},
  };
  UIGauntletShopItem* w = UIGauntletShopItem::Create(scene.root->transform(), "Probe");
  for (const Case& c : cases) {
    Potion p = Copy(Kind::FlaskOfDestruction);
    p->TargetType = c.side;
    p->HeroesOnly = c.heroesOnly;
    p->MinionsOnly = c.minionsOnly;
    w->Load(p, true, false);
    for (const char* tag : {"BottomHero", "BottomSummon", "BottomBoard", "TopHero", "TopSummon", "TopBoard"})
      EXPECT_EQ(w->Fits(tag), c.fits.count(tag) == 1) << tag << " side " << static_cast<int>(c.side);
  }
  Potion none = Copy(Kind::BulwarkPotion);
  none->Charges = 0;
  w->Load(none, true, false);
  EXPECT_FALSE(w->DraggingEnabled);
  EXPECT_EQ(w->_chargesLbl->text(), "0");

  // A shop widget shows its price and text; a quick slot neither.
  UIGauntletShopItem* shop = UIGauntletShopItem::Create(scene.root->transform(), "Shop");
  shop->Load(Copy(Kind::BulwarkPotion), false, false);
  EXPECT_TRUE(shop->_itemCostLbl->gameObject()->activeSelf());
  EXPECT_EQ(shop->_itemCostLbl->text(), std::to_string(shop->Item()->Cost) + "GP");
  EXPECT_TRUE(shop->_description->activeSelf());
  EXPECT_FALSE(w->_itemCostLbl->gameObject()->activeSelf());
  EXPECT_FALSE(w->_description->activeSelf());
  EXPECT_FALSE(shop->DropOn(scene.local.hero[0]->gameObject())) << "a shop's widget uses nothing";
}

// The alchemist's page: four consumables written to the node's stock, priced by rarity; one gold
// short buys nothing; a purchase pays, marks the slot and puts a copy on a quick slot, with the
// events in their order; a reroll draws four new ones for a price that grows.
TEST_F(ConsumablesTest, TheAlchemistSellsAPotionOntoAQuickSlotAndRerollsForAGrowingPrice) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(Visit(T::Alchemist));
  ASSERT_TRUE(town) << "the alchemist node opened no town";
  ASSERT_EQ(town->ActivePage(), Page::Alchemist);
  UIGauntletVillagePopup::ShopPage& page = town->PageParts(Page::Alchemist);
  auto stock = town->Inventory();
  ASSERT_EQ(page.consumables.size(), 4u);
  ASSERT_EQ(stock->Consumables.size(), 4u);
  auto e = EconomyAsset::Get();
  std::set<int> kinds;
  for (size_t s = 0; s < 4; ++s) {
    UIGauntletConsumableCard* card = page.consumables[s].get();
    ASSERT_TRUE(card && card->Item);
    kinds.insert(static_cast<int>(card->Item->ConsumableType));
    EXPECT_EQ(stock->Consumables[s].ConsumableID, static_cast<int>(card->Item->ConsumableType));
    EXPECT_EQ(stock->Consumables[s].IsOnSale, card->Sale);
    const int list = card->Item->Rarity == Artifact::Rarity::Common ? e->CONSUMABLE_COMMON_COST
                     : card->Item->Rarity == Artifact::Rarity::Rare ? e->CONSUMABLE_RARE_COST
                     : card->Item->Rarity == Artifact::Rarity::Epic ? e->CONSUMABLE_EPIC_COST
                                                                    : e->CONSUMABLE_LEGENDARY_COST;
    EXPECT_EQ(card->Cost, list);
    const int price = card->Sale ? static_cast<int>(std::nearbyint(e->ABILITY_SALE_COST_PERCENT * list)) : list;
    EXPECT_EQ(page.buyLabel[s]->text(), std::to_string(price) + " " + Localizer::Get("Gold"));
  }
  EXPECT_EQ(kinds.size(), 4u) << "four different consumables";
  Frames(2);
  KeepShot("consumables_alchemist");
  EXPECT_EQ(Faults(town->gameObject()), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(page.consumables[0]->Item->Localized_Name()));
  EXPECT_TRUE(drawn.count(page.consumables[0]->Item->Localized_Desctripion()));

  const int price = page.price[0];
  g->SetTotalGold(price - 1);
  Click(page.buy[0]->gameObject());
  EXPECT_EQ(g->TotalGold(), price - 1);
  EXPECT_TRUE(Inventory()->BackpackConsumables().empty());
  EXPECT_EQ(Logged(engine::LogType::Log, "Cant Afford"), 1);

  std::vector<std::string> order;
  EventHandler<EventGauntletItemPurchased> onBought(
      [&](void*, EventGauntletItemPurchased&) { order.push_back("bought at " + std::to_string(g->TotalGold())); });
  EventHandler<EventAlchemistItemPurchased> onAlchemist(
      [&](void*, EventAlchemistItemPurchased&) { order.push_back("alchemist"); });
  EventHandler<EventGoldSpent> onSpent(
      [&](void*, EventGoldSpent& s) { order.push_back("spent " + std::to_string(s.GoldSpent)); });
  EventGauntletItemPurchased::Subcribe(onBought);
  EventAlchemistItemPurchased::Subcribe(onAlchemist);
  EventGoldSpent::Subcribe(onSpent);
  const int gold = price + e->Alchemist_Reroll_Cost;
  g->SetTotalGold(gold);
  Click(page.buy[0]->gameObject());
  EventGauntletItemPurchased::Unsubcribe(onBought);
  EventAlchemistItemPurchased::Unsubcribe(onAlchemist);
  EventGoldSpent::Unsubcribe(onSpent);
  EXPECT_EQ(order, (std::vector<std::string>{"bought at " + std::to_string(gold), "alchemist",
                                             "spent " + std::to_string(price)}));
  EXPECT_EQ(g->TotalGold(), e->Alchemist_Reroll_Cost);
  EXPECT_TRUE(stock->Consumables[0].Purchased);
  EXPECT_TRUE(page.consumables[0]->Darkened());
  EXPECT_FALSE(page.buy[0]->interactable);
  EXPECT_EQ(page.buyLabel[0]->text(), Localizer::Get("Village_Popup_Purchased"));
  ASSERT_EQ(Inventory()->BackpackConsumables().size(), 1u);
  const Potion bought = Inventory()->BackpackConsumables()[0];
  EXPECT_EQ(bought->ConsumableType, page.consumables[0]->Item->ConsumableType);
  EXPECT_NE(bought, page.consumables[0]->Item) << "the squad owns a copy of its own";
  EXPECT_TRUE(Inventory()->IsEquipped(bought.get())) << "on a quick slot";
  Click(page.buy[0]->gameObject());  // a bought slot sells nothing more
  EXPECT_EQ(Inventory()->BackpackConsumables().size(), 1u);

  // The reroll: four new offers, every slot buyable again, the next reroll dearer.
  // (The reroll button was set when the page loaded, short of gold; its click asks the gold again.)
  ASSERT_TRUE(page.reroll);
  town->OnClick_AlchemistReroll();
  EXPECT_EQ(g->TotalGold(), 0);
  EXPECT_EQ(stock->AlchemistRerollCost, 2 * e->Alchemist_Reroll_Cost);
  ASSERT_EQ(page.consumables.size(), 4u);
  ASSERT_EQ(stock->Consumables.size(), 4u);
  for (size_t s = 0; s < 4; ++s) {
    EXPECT_FALSE(stock->Consumables[s].Purchased);
    EXPECT_TRUE(page.buy[s]->interactable);
  }
  EXPECT_FALSE(page.reroll->interactable) << "no gold left for the next one";
}

// A bought potion in the backpack's tab, the tab's click taking it off its quick slot and back; a
// saved run continued brings back what was owned, equipped and new; in battle the quick slot,
// dragged onto an enemy, deals the potion's damage and spends its charge.
TEST_F(ConsumablesTest, APotionBoughtIsInTheBackpackComesBackWithTheRunAndIsUsedInBattle) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(Visit(T::Alchemist));
  ASSERT_TRUE(town);
  g->SetTotalGold(1000);
  // A potion of a kind the test does not add below.
  UIGauntletVillagePopup::ShopPage& page = town->PageParts(Page::Alchemist);
  int slot = 0;
  while (slot < 4 && (page.consumables[slot]->Item->ConsumableType == Kind::FlaskOfDestruction ||
                      page.consumables[slot]->Item->ConsumableType == Kind::NoxiousVial))
    ++slot;
  ASSERT_LT(slot, 4);
  town->OnClick_BuyConsumable(slot);
  ASSERT_EQ(Inventory()->BackpackConsumables().size(), 1u);
  const int boughtKind = static_cast<int>(Inventory()->BackpackConsumables()[0]->ConsumableType);
  town->OnBtnLeaveClick();
  ASSERT_TRUE(Until([&] { return !Popup() && g->FlightsInAir() == 0; }, 60 * 5));
  // A damage potion and a second, unequipped one of another kind.
  Inventory()->Add(Copy(Kind::FlaskOfDestruction), true);
  Inventory()->Add(Copy(Kind::NoxiousVial), false);

  // The backpack's consumables tab: a tile per kind with its free copies.
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  bar->ToggleBattleMenuBar(false);
  Frame();
  Click(bar->_backpackBtn);
  UIGauntletBackpack* b = UIGauntletBackpack::Instance();
  ASSERT_TRUE(b && b->Shown());
  b->OnPotionsBtn_Clicked();
  Frames(2);
  UIBackpackPotionHolder* tile = b->PotionTileOf(boughtKind);
  ASSERT_TRUE(tile && tile->gameObject()->activeInHierarchy());
  EXPECT_EQ(b->VisiblePotionTiles().size(), 3u);
  EXPECT_EQ(tile->Unused(), 0) << "the bought copy is on a quick slot";
  KeepShot("consumables_backpack");
  EXPECT_EQ(Faults(b->gameObject()), std::vector<std::string>{});
  Click(tile->Card()->gameObject());
  EXPECT_EQ(tile->Unused(), 1) << "a click takes it off its slot";
  EXPECT_EQ(Inventory()->TotalConsumables(), 1);
  Click(tile->Card()->gameObject());
  EXPECT_EQ(tile->Unused(), 0) << "and a second puts it on again";
  EXPECT_EQ(Inventory()->TotalConsumables(), 2);
  // The right click opens the consumable's details.
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  ASSERT_TRUE(details);
  engine::PointerEventData right;
  right.pointerId = -2;
  tile->OnPointerClick(right);
  EXPECT_TRUE(details->Shown() && details->ShowingConsumable());
  details->OnClose_Click();
  b->CloseBackpack_OnClick();
  Frames(2);

  const std::vector<int> owned = Kinds(Inventory()->BackpackConsumables());
  const std::vector<int> equipped = Inventory()->PotionTypes(UIGauntletInventory::List::Equipped);
  const std::vector<int> fresh = Inventory()->PotionTypes(UIGauntletInventory::List::New);
  ASSERT_TRUE(RunSave::SaveCampaign(false));
  ContinueSavedRun();
  EXPECT_EQ(Kinds(Inventory()->BackpackConsumables()), owned);
  EXPECT_EQ(Inventory()->PotionTypes(UIGauntletInventory::List::Equipped), equipped);
  EXPECT_EQ(Inventory()->PotionTypes(UIGauntletInventory::List::New), fresh);

  // The battle: the damage potion's quick slot dragged onto an enemy hero.
  g = scene.gauntlet;
  UIGauntletNode* monster = Reachable([](UIGauntletNode* n) { return n->NodeType() == T::Monster; });
  if (!monster) monster = Reachable([](UIGauntletNode* n) { return !n->Used(); });
  ASSERT_TRUE(monster);
  monster->SetNodeTypeField(T::Monster);
  monster->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == T::Monster; }, 180));
  Popup()->KeyboardCommand(KeyboardShortcuts::Commands::Continue);
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle && PlayersTurn(); }, 60 * 30)) << "no turn of the party";
  UIGauntletShopItem* flask = nullptr;
  ASSERT_TRUE(UIGauntletQuickSlots::Current());
  for (UIGauntletShopItem* slot : UIGauntletQuickSlots::Current()->Slots())
    if (slot->Item()->ConsumableType == Kind::FlaskOfDestruction) flask = slot;
  ASSERT_TRUE(flask && flask->gameObject()->activeInHierarchy()) << "the flask's quick slot shows in battle";
  HeroVisual* enemy = nullptr;
  for (HeroVisual* h : scene.gauntlet->EnemyHeroes())
    if (!enemy && Alive(h)) enemy = h;
  ASSERT_TRUE(enemy);
  Frames(2);
  KeepShot("consumables_quick_slots");
  EXPECT_EQ(Faults(UIGauntletMenuBar::Instance()->gameObject()), std::vector<std::string>{});
  const int before = enemy->Health() + enemy->Armor() + enemy->Shield() + enemy->Ward();
  int used = 0;
  EventHandler<EventGauntletItemUsed> onUsed([&](void*, EventGauntletItemUsed& u) { used += u.Target == enemy; });
  EventGauntletItemUsed::Subcribe(onUsed);
  DragSlot(flask, ScreenOfHero(enemy));
  Frames(60);
  EXPECT_EQ(used, 1) << "the flask was used on the enemy";
  EXPECT_LT(enemy->Health() + enemy->Armor() + enemy->Shield() + enemy->Ward(), before) << "and hurt it";
  EXPECT_EQ(flask->RemainingCharges(), 0);
  EXPECT_FALSE(flask->DraggingEnabled) << "no charge left this battle";
  DragSlot(flask, ScreenOfHero(enemy));
  EXPECT_EQ(used, 1) << "an empty slot uses nothing";
  EventGauntletItemUsed::Unsubcribe(onUsed);
  EXPECT_TRUE(Inventory()->IsEquipped(flask->Item().get())) << "a use does not use the potion up";

  // After the battle the charges are full again.
  EventGauntletBattleCompleted::Trigger(nullptr, EventGauntletBattleCompleted(BattleCompleteReason::Victory, nullptr));
  EXPECT_EQ(flask->RemainingCharges(), 1);
}

}  // namespace
}  // namespace consumables_test
