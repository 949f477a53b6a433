// The consumables' effect kinds as a player meets them in the first battle: a fixture potion of
// each kind on a quick slot, dragged onto its target during the party's turn, changes that target
// as the kind says (a status, AP, a minion won over or summoned, stun and root lifted, the deck
// pick opened); one that cannot act on its target is not used and keeps its charge. While a potion
// is dragged its side's slots are marked, resting the pointer on a quick slot shows the potion's
// card, and a use leaves a puff on the target. The battle with its quick slots and a potion held
// over an enemy is kept as screenshots/consumable_drag_1280x720.png, the card of the shrapnel vial
// (a splash of damage over the enemy's side) as screenshots/consumable_splash_hover_1280x720.png.
// An item whose content names an unknown kind is reported with its file and is never used.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/calculate.h"
#include "battle/minion.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/player_area.h"
#include "campaign/first_battle_support.h"
#include "campaign/items/inventory.h"
#include "campaign/quick_slot_drag.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/burn_commands.h"
#include "commands/card_commands.h"
#include "commands/status_applier_commands.h"
#include "engine/core/scene.h"
#include "engine/world/particle_system.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/battle/deck_manipulator.h"
#include "ui/battle/discard_zone.h"
#include "ui/map/menu_bar.h"
#include "ui/map/preview_card.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/shop_item.h"

namespace consumable_kinds_test {
namespace {

using Kind = GauntletItem::TypeID;
using engine::Vector2;
using first_battle_support::kHatchlingID;

class ConsumableKindsTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  // The shipped first battle, at the party's first turn with the queue run out.
  void SetUp() override {
    FirstBattleFixture::SetUp();
    BeforeBattle();
    scene = BuildFirstBattle();
    ASSERT_TRUE(scene.gauntlet && scene.board);
    for (int i = 0; i < 3600 && !(PlayersTurn() && Command::CommandQueue().empty()); ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
  }
  virtual void BeforeBattle() {}
  UIGauntletInventory* Inventory() const { return UIGauntletInventory::Of(run()); }
  // The quick slot of an equipped copy, or null.
  static UIGauntletShopItem* SlotOf(const GauntletItem* item) {
    UIGauntletQuickSlots* slots = UIGauntletQuickSlots::Current();
    return slots ? slots->SlotOf(item) : nullptr;
  }

  // A potion of the kind on the only quick slot, for the side, with the amount.
  UIGauntletShopItem* SlotFor(Kind kind, HeroType side, int amount, bool heroesOnly = false, bool minionsOnly = false) {
    for (const auto& old : Inventory()->MenuConsumables()) Inventory()->Remove(old.get());
    auto item = std::make_shared<GauntletItem>();
    item->name = "Fixture " + EnumName(kind, GauntletItem::TypeInfo());
    item->Type = kind;
    item->TargetType = side;
    item->Amount = amount;
    item->HeroesOnly = heroesOnly;
    item->MinionsOnly = minionsOnly;
    return Inventory()->Equip(item) ? SlotOf(item.get()) : nullptr;
  }
  Vector2 ScreenOfObject(engine::GameObject* go) const { return ScreenOf(go->transform()->position()); }
  // Drags the slot onto the object and lets the queued commands run.
  void UseOn(UIGauntletShopItem* slot, engine::GameObject* target) {
    quick_slot_drag::DragQuickSlot(slot, ScreenOfObject(target), [this](int n) { Frames(n); });
    for (int i = 0; i < 300 && !Command::CommandQueue().empty(); ++i) Frame();
    Frames(10);
  }
  void RunQueue() {
    for (int i = 0; i < 300 && !Command::CommandQueue().empty(); ++i) Frame();
    Frames(30);
  }
  HeroVisual* LivingEnemy() const {
    for (HeroVisual* h : scene.enemy.hero)
      if (Alive(h)) return h;
    return nullptr;
  }
  // A Hatchling of the side in the summon slot of the lane, summoned by the lane's hero.
  Minion* MinionOf(const BattleSide& side, HeroVisual* laneHero) {
    BoardSlot* slot = side.area->GetSummonByLane(laneHero->boardSlot()->Lane);
    side.player->PlayASummonFromWave(kHatchlingID, slot->ID, laneHero);
    RunQueue();
    return dynamic_cast<Minion*>(slot->Character());
  }
  static int Stacks(EffectID id, ICharacter* c) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
};

// Each kind on its target: what it changes there, one battle after another use.
// Three potions on the quick slots of a battle: every slot, with the name under it, stands clear
// of the discard zone above them (a hand card dropped there must meet the zone) and on the screen.
TEST_F(ConsumableKindsTest, FullQuickSlotsStandClearOfTheDiscardZoneAndOnTheScreen) {
  for (const auto& old : Inventory()->MenuConsumables()) Inventory()->Remove(old.get());
  for (int i = 0; i < UIGauntletInventory::TOTAL_POTIONS_IN_MENU; ++i) {
    auto item = std::make_shared<GauntletItem>();
    item->name = "Fixture potion " + std::to_string(i);
    item->Type = Kind::HealthPotion;
    ASSERT_TRUE(Inventory()->Equip(item));
  }
  Frames(40);  // the slots settle at their places
  auto zones = engine::GameObject::FindObjectsOfType<UIGauntletTrashCard>(true);
  ASSERT_FALSE(zones.empty());
  engine::GameObject* zone = zones.front()->_discardText->transform()->parent()->gameObject();
  ASSERT_TRUE(zone->activeInHierarchy()) << "the zone shows in the battle";
  // A screen-space box by its world corners (pixels, y up).
  auto box = [](engine::GameObject* go) {
    const auto c = engine::RectTransform::Of(go)->GetWorldCorners();
    return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  const engine::Rect z = box(zone);
  ASSERT_TRUE(UIGauntletQuickSlots::Current());
  const std::vector<UIGauntletShopItem*> slots = UIGauntletQuickSlots::Current()->Slots();
  ASSERT_EQ(slots.size(), static_cast<size_t>(UIGauntletInventory::TOTAL_POTIONS_IN_MENU));
  for (UIGauntletShopItem* slot : slots) {
    SCOPED_TRACE(slot->Item()->name);
    for (engine::GameObject* part : {slot->gameObject(), slot->_itemNameLbl->gameObject()}) {
      const engine::Rect r = box(part);
      EXPECT_FALSE(r.x < z.xMax() && z.x < r.xMax() && r.y < z.yMax() && z.y < r.yMax())
          << part->name << " at " << r.x << "," << r.y << " over the zone at " << z.x << "," << z.y;
      EXPECT_GE(r.y, 0) << part->name;
      EXPECT_LE(r.xMax(), 1280) << part->name;
    }
  }
}

TEST_F(ConsumableKindsTest, EachKindChangesItsTarget) {
  HeroVisual* ally = scene.local.hero[0];
  HeroVisual* enemy = LivingEnemy();
  ASSERT_TRUE(Alive(ally) && enemy);
  struct Case {
    Kind kind;
    HeroType side;
    int amount;
    std::function<engine::GameObject*()> target;
    std::function<void()> check;
  };
  auto onAlly = [&] { return ally->gameObject(); };
  auto onEnemy = [&] { return enemy->gameObject(); };
  int enemyHealth = 0;
  const std::vector<Case> cases = {
      {Kind::HasteFrenzy, HeroType::Hero, 2, onAlly,
       [&] {
         EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Haste, ally->ID()));
         EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Frenzy, ally->ID()));
       }},
      {Kind::Backlash, HeroType::Hero, 3, onAlly, [&] { EXPECT_EQ(Stacks(EffectID::Thorns, ally), 3); }},
      {Kind::Immune, HeroType::Hero, 2, onAlly,
       [&] { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Immune, ally->ID())); }},
      {Kind::DOT, HeroType::Monster, 6, onEnemy,
       [&] { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::DOT, enemy->ID())); }},
      {Kind::DOTDamage, HeroType::Monster, 4,
       [&] {
         enemyHealth = enemy->Health() + enemy->Armor() + enemy->Shield() + enemy->Ward();
         return enemy->gameObject();
       },
       [&] {
         EXPECT_EQ(enemy->Health() + enemy->Armor() + enemy->Shield() + enemy->Ward(), enemyHealth - 4)
             << "four damage, no formula";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.kind, GauntletItem::TypeInfo()));
    ASSERT_TRUE(PlayersTurn());
    UIGauntletShopItem* slot = SlotFor(c.kind, c.side, c.amount);
    ASSERT_TRUE(slot);
    Frames(2);
    engine::GameObject* target = c.target();
    UseOn(slot, target);
    EXPECT_EQ(slot->RemainingCharges(), 0) << "the potion was used";
    c.check();
  }
}

// The kinds that change a hero directly: AP rises by the amount, or by one beside combo and draws
// (capped as AP always is); stun and root are lifted together.
TEST_F(ConsumableKindsTest, HeroKindsGiveAPAndLiftStunAndRoot) {
  HeroVisual* ally = scene.local.hero[0];
  ASSERT_TRUE(Alive(ally));
  struct Case {
    Kind kind;
    int amount, apAfter;
  };
  for (const Case& c : std::vector<Case>{{Kind::AP, 2, 3}, {Kind::ComboAP, 1, 2}, {Kind::CardDrawAP, 0, 2}}) {
    SCOPED_TRACE(EnumName(c.kind, GauntletItem::TypeInfo()));
    ally->SetHeroAP(1);
    UseOn(SlotFor(c.kind, HeroType::Hero, c.amount, true), ally->gameObject());
    EXPECT_EQ(ally->HeroAP(), c.apAfter);
  }

  std::make_shared<ApplyStunCommand>(ally->ID(), 0, 1, 2, nullptr)->AddToQueue();
  std::make_shared<ApplyImmobilizeCommand>(ally->ID(), 0, 1, 2, nullptr)->AddToQueue();
  RunQueue();
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::Stun, ally->ID()));
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::Immobilize, ally->ID()));
  // A stunned party may still drink: the quick slot asks for the party's turn, not the hero's.
  UseOn(SlotFor(Kind::CleanseRootStun, HeroType::Hero, 0, true), ally->gameObject());
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stun, ally->ID()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Immobilize, ally->ID()));
}

// A potion that cannot act where it is dropped is not used: no effect, no used event, the charge
// kept and the refusal logged. A kind with no battle effect (or none this game knows) acts nowhere.
TEST_F(ConsumableKindsTest, APotionThatCannotActOnItsTargetKeepsItsCharge) {
  HeroVisual* ally = scene.local.hero[0];
  ASSERT_TRUE(Alive(ally));
  int used = 0;
  EventHandler<EventGauntletItemUsed> onUsed([&](void*, EventGauntletItemUsed&) { ++used; });
  EventGauntletItemUsed::Subcribe(onUsed);
  int refusals = 0;
  for (Kind kind : {Kind::Ward, Kind::Ration, Kind::CleanseLoc, GauntletItem::UnknownType, Kind::Resurrect,
                    Kind::ReturnMinionToHandRefund}) {
    SCOPED_TRACE(EnumName(kind, GauntletItem::TypeInfo()));
    const int health = ally->Health() + ally->Armor() + ally->Shield() + ally->Ward();
    UIGauntletShopItem* slot = SlotFor(kind, HeroType::Hero, 5);
    Frames(2);
    UseOn(slot, ally->gameObject());
    EXPECT_EQ(slot->RemainingCharges(), 1);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(ally->Health() + ally->Armor() + ally->Shield() + ally->Ward(), health);
    EXPECT_EQ(Logged(engine::LogType::Warning, "it is not used and keeps its charge"), ++refusals);
  }
}

// The deck pick opens for the hero the potion lands on, on the whole deck or the discard pile to
// the hand.
TEST_F(ConsumableKindsTest, TheDeckPickOpensForTheHero) {
  HeroVisual* ally = scene.local.hero[1];
  ASSERT_TRUE(Alive(ally));
  UIDeckManipulator* dialog = GameManager_Gauntlet::Instance ? UIDeckManipulator::Instance() : nullptr;
  ASSERT_NE(dialog, nullptr);
  auto asked = [dialog] {
    if (!dialog->Shown()) return std::string("closed");
    return std::to_string(dialog->_hero.get() == nullptr ? -1 : dialog->_hero->ID()) + " " +
           std::to_string(static_cast<int>(dialog->_cards)) + " " +
           std::to_string(static_cast<int>(dialog->_location)) + " " +
           std::to_string(static_cast<int>(dialog->_effect));
  };
  auto ask = [ally](DeckManipulatorCards from) {
    return std::to_string(ally->ID()) + " " + std::to_string(static_cast<int>(from)) + " " +
           std::to_string(static_cast<int>(DeckManipulatorLocation::ToHand)) + " " +
           std::to_string(static_cast<int>(DeckManipulatorEffect::Single_RemoveSelected));
  };
  UseOn(SlotFor(Kind::CardDrawDeckToHand, HeroType::Hero, 1, true), ally->gameObject());
  EXPECT_EQ(asked(), ask(DeckManipulatorCards::WholeDeck));
  dialog->CloseWindow();
  // The discard pile's pick lists that pile: one card is put there first.
  ally->heroDeck->DiscardPile_Add(ally->heroDeck->Cards().at(0), false);
  UseOn(SlotFor(Kind::CardDrawDiscardToHand, HeroType::Hero, 1, true), ally->gameObject());
  EXPECT_EQ(asked(), ask(DeckManipulatorCards::Discard));
}

// The status and defence kinds, each dragged onto its target in the running battle: what the
// target (or its side) carries afterwards. A case's setup gives the target what the kind takes
// away.
TEST_F(ConsumableKindsTest, EachStatusAndDefenceKindActsOnItsTarget) {
  HeroVisual* ally = scene.local.hero[0];
  HeroVisual* enemy = LivingEnemy();
  ASSERT_TRUE(Alive(ally) && enemy);
  auto living = [this](const BattleSide& side) {
    std::vector<HeroVisual*> out;
    for (HeroVisual* h : side.hero)
      if (Alive(h)) out.push_back(h);
    return out;
  };
  const std::vector<HeroVisual*> allies = living(scene.local), enemies = living(scene.enemy);
  ASSERT_EQ(allies.size(), 3u);
  auto give = [this](const std::vector<HeroVisual*>& heroes, auto make) {
    for (HeroVisual* h : heroes) make(h)->AddToQueue();
    RunQueue();
  };
  auto thorns = [](HeroVisual* h) { return std::make_shared<ApplyThornsCommand>(h->ID(), 0, 3, 2, nullptr, false); };
  auto poison = [](HeroVisual* h) { return std::make_shared<ApplyPoisonCommand>(h->ID(), 0, 3, 2, nullptr, false); };
  auto has = [](EffectID id, const std::vector<HeroVisual*>& heroes) {
    std::vector<bool> out;
    for (HeroVisual* h : heroes) out.push_back(BaseStatusEffect::HasEffect(id, h->ID()));
    return out;
  };
  const std::vector<bool> none(3, false);
  std::vector<int> before;
  auto defences = [](const std::vector<HeroVisual*>& heroes, bool shieldOnly) {
    std::vector<int> out;
    for (HeroVisual* h : heroes)
      out.push_back(shieldOnly ? h->Shield() : h->Health() + h->Armor() + h->Shield() + h->Ward());
    return out;
  };

  struct Case {
    Kind kind;
    HeroType side;
    int amount;
    std::function<void()> setup;
    std::function<void()> check;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {Kind::DispelAllStacks, HeroType::Monster, 0, [&] { give({enemy}, thorns); },
       [&] { EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Thorns, enemy->ID())); }},
      {Kind::DispelAllStacksAllEnemies, HeroType::Monster, 0, [&] { give(enemies, thorns); },
       [&] { EXPECT_EQ(has(EffectID::Thorns, enemies), std::vector<bool>(enemies.size(), false)); }},
      {Kind::CleanseAllStacks, HeroType::Hero, 0,
       [&] {
         give({ally}, poison);
         give({ally}, [](HeroVisual* h) { return std::make_shared<ApplyBurnCommand>(h->ID(), 0, 4, 2, nullptr, false); });
       },
       [&] {
         EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Poison, ally->ID()));
         EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Burn, ally->ID()));
       }},
      {Kind::CleanseAllStacksAllAllies, HeroType::Hero, 0, [&] { give(allies, poison); },
       [&] { EXPECT_EQ(has(EffectID::Poison, allies), none) << "dropped on one hero, every hero is cleansed"; }},
      {Kind::CleanseCC, HeroType::Hero, 0,
       [&] { give({ally}, [](HeroVisual* h) { return std::make_shared<ApplyStunCommand>(h->ID(), 0, 1, 2, nullptr); }); },
       [&] { EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stun, ally->ID())) << "a major debuff goes too"; }},
      {Kind::Shield, HeroType::Hero, 7, [&] { before = {ally->Shield(), ally->Armor()}; },
       [&] {
         EXPECT_EQ(ally->Shield(), before[0] + Calculate::Armor(ShieldType::Refresh, ComboType::None, ally, ally, 7));
         EXPECT_GE(ally->Shield(), before[0] + 7);
         EXPECT_EQ(ally->Armor(), before[1]) << "shield, not armour";
       }},
      {Kind::ShieldSplash, HeroType::Hero, 5, [&] { before = defences(allies, true); },
       [&] {
         const std::vector<int> after = defences(allies, true);
         for (size_t i = 0; i < allies.size(); ++i) EXPECT_GE(after[i], before[i] + 5) << "hero " << i;
       }},
      {Kind::DamageAll, HeroType::Monster, 6, [&] { before = defences(enemies, false); },
       [&] {
         const std::vector<int> after = defences(enemies, false);
         const int dealt = before[0] - after[0];
         EXPECT_GT(dealt, 0);
         for (size_t i = 0; i < enemies.size(); ++i)
           EXPECT_EQ(before[i] - after[i], dealt) << "the one amount, worked out against the target, for hero " << i;
       }},
      {Kind::Hex, HeroType::Monster, 2, nullptr, [&] { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Hex, enemy->ID())); }},
      {Kind::Weak, HeroType::Monster, 2, nullptr, [&] { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Weak, enemy->ID())); }},
      {Kind::Shock, HeroType::Monster, 3, nullptr, [&] { EXPECT_EQ(Stacks(EffectID::Shock, enemy), 3); }},
      {Kind::Slow, HeroType::Monster, 1, nullptr, [&] { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Slowed, enemy->ID())); }},
      {Kind::Vulnerable, HeroType::Monster, 2, nullptr,
       [&] { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Vulnerable, enemy->ID())); }},
      {Kind::Resilience, HeroType::Hero, 2, nullptr,
       [&] { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Resilience, ally->ID())); }},
      {Kind::Toughness, HeroType::Hero, 2, nullptr,
       [&] { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Toughness, ally->ID())); }},
      {Kind::Spirit, HeroType::Hero, 3, nullptr, [&] { EXPECT_EQ(Stacks(EffectID::Spirit, ally), 3); }},
      {Kind::Might, HeroType::Hero, 2, nullptr, [&] { EXPECT_EQ(Stacks(EffectID::Might, ally), 2); }},
      {Kind::Fury, HeroType::Hero, 2, [&] { before = {ally->HeroFury()}; },
       [&] { EXPECT_EQ(ally->HeroFury(), std::min(before[0] + 2, ally->MaxFury)); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.kind, GauntletItem::TypeInfo()));
    ASSERT_TRUE(PlayersTurn());
    if (c.setup) c.setup();
    UIGauntletShopItem* slot = SlotFor(c.kind, c.side, c.amount);
    ASSERT_TRUE(slot);
    Frames(2);
    UseOn(slot, (c.side == HeroType::Hero ? ally : enemy)->gameObject());
    EXPECT_EQ(slot->RemainingCharges(), 0) << "the potion was used";
    c.check();
  }
}

// The hand kinds: every card but the ultimate is discarded at once; the second kind then draws as
// many as went.
TEST_F(ConsumableKindsTest, TheHandKindsDiscardAllButTheUltimateAndDrawAsManyBack) {
  struct Case {
    Kind kind;
    int hero;
    bool drawsBack;
  };
  for (const Case& c : {Case{Kind::DiscardAndDrawCards, 0, true}, Case{Kind::DiscardCards, 1, false}}) {
    SCOPED_TRACE(EnumName(c.kind, GauntletItem::TypeInfo()));
    HeroVisual* ally = scene.local.hero[c.hero];
    ASSERT_TRUE(Alive(ally) && ally->handVis);
    std::shared_ptr<CardAsset> ultimate = ally->heroUltimate();
    ASSERT_TRUE(ultimate);
    std::shared_ptr<CardLogic> ult = scene.local.player->DrawACard(ally, 0, false, ultimate, false);
    ASSERT_TRUE(ult);
    RunQueue();
    std::set<int> held;
    for (engine::GameObject* card : ally->handVis->CardsInHand) held.insert(HandVisual::LogicOf(card)->ID);
    ASSERT_GE(held.size(), 2u);
    ASSERT_TRUE(held.count(ult->ID));

    UseOn(SlotFor(c.kind, HeroType::Hero, 0, true), ally->gameObject());
    RunQueue();
    std::set<int> now;
    for (engine::GameObject* card : ally->handVis->CardsInHand) now.insert(HandVisual::LogicOf(card)->ID);
    EXPECT_TRUE(now.count(ult->ID)) << "the ultimate stays";
    for (int id : held)
      if (id != ult->ID) {
        EXPECT_FALSE(now.count(id)) << "card " << id << " was discarded";
      }
    EXPECT_EQ(now.size(), c.drawsBack ? held.size() : 1u);
  }
}

// The party's minion goes back to its hero's hand as its card, and the hero gets the card's AP.
TEST_F(ConsumableKindsTest, AMinionReturnedToTheHandRefundsItsCost) {
  HeroVisual* ally = scene.local.hero[1];
  ASSERT_TRUE(Alive(ally) && ally->handVis);
  Minion* ours = MinionOf(scene.local, ally);
  ASSERT_TRUE(ours);
  BoardSlot* slot = ours->MyBoardSlot();
  const int cost = CardList::Instance().FromID(kHatchlingID, false)->APCost;
  auto hatchlings = [ally] {
    int n = 0;
    for (engine::GameObject* card : ally->handVis->CardsInHand)
      if (CardLogic* logic = HandVisual::LogicOf(card);
          logic && logic->CardAsset && logic->CardAsset->ID == kHatchlingID)
        ++n;
    return n;
  };
  const int inHand = hatchlings();
  ally->SetHeroAP(0);

  UseOn(SlotFor(Kind::ReturnMinionToHandRefund, HeroType::Hero, 0, false, true), ours->gameObject());
  RunQueue();
  EXPECT_FALSE(dynamic_cast<Minion*>(slot->Character())) << "the minion left the board";
  EXPECT_EQ(hatchlings(), inHand + 1);
  EXPECT_EQ(ally->HeroAP(), std::min(cost, ally->MaxHeroAP)) << "the card's AP back";
}

// Minions: the enemy's minion comes over to the party's slot of its lane and the original dies;
// a summon potion puts its minion on the empty slot it lands on; the copy dropped on a hero is not
// used and keeps its charge.
TEST_F(ConsumableKindsTest, MinionKindsWinOverAndSummon) {
  HeroVisual* enemy = LivingEnemy();
  ASSERT_TRUE(enemy);
  Minion* theirs = MinionOf(scene.enemy, enemy);
  ASSERT_TRUE(theirs);
  const int lane = theirs->MyBoardSlot()->Lane;
  BoardSlot* ours = scene.local.area->GetSummonByLane(lane);
  ASSERT_FALSE(dynamic_cast<Minion*>(ours->Character())) << "the party's slot of the lane is empty";

  int used = 0;
  EventHandler<EventGauntletItemUsed> onUsed([&](void*, EventGauntletItemUsed&) { ++used; });
  EventGauntletItemUsed::Subcribe(onUsed);
  const int enemyHealth = enemy->Health();
  UIGauntletShopItem* onHero = SlotFor(Kind::CopyEnemyMinion, HeroType::Monster, 0);
  UseOn(onHero, enemy->gameObject());
  EXPECT_EQ(used, 0);
  EXPECT_EQ(onHero->RemainingCharges(), 1) << "a hero is no minion to copy: the potion is kept";
  EXPECT_EQ(enemy->Health(), enemyHealth);

  UseOn(SlotFor(Kind::CopyEnemyMinion, HeroType::Monster, 0, false, true), theirs->gameObject());
  RunQueue();
  EXPECT_EQ(used, 1);
  auto* copy = dynamic_cast<Minion*>(ours->Character());
  ASSERT_TRUE(copy) << "the copy stands in the party's slot of lane " << lane;
  ASSERT_TRUE(copy->Card());
  EXPECT_EQ(copy->Card()->ID, kHatchlingID);
  EXPECT_FALSE(dynamic_cast<Minion*>(scene.enemy.area->GetSummonByLane(lane)->Character()))
      << "the enemy's minion is gone";

  BoardSlot* empty = nullptr;
  for (BoardSlot* s : scene.local.area->SummonPositions())
    if (!empty && !dynamic_cast<Minion*>(s->Character())) empty = s;
  ASSERT_TRUE(empty);
  UIGauntletShopItem* summon = SlotFor(Kind::Summon, HeroType::Hero, 0, false, true);
  summon->Item()->MinionCardAsset = CardList::Instance().FromID(kHatchlingID, false);
  UseOn(summon, empty->Item());
  RunQueue();
  EventGauntletItemUsed::Unsubcribe(onUsed);
  EXPECT_EQ(used, 2);
  auto* summoned = dynamic_cast<Minion*>(empty->Character());
  ASSERT_TRUE(summoned) << "the summon stands where the potion landed";
  EXPECT_EQ(summoned->Owner(), scene.local.player);
}

// An item whose content names an effect kind this game does not know still loads with the rest,
// is reported once with its file and its name, and does nothing when it is used; it does not turn
// into the default kind (a heal).
class ConsumableContentTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    dir = test_support::FreshContentDir("shardlane_items");
    engine::ApplicationOptions o = test_support::ContentAppOptions(dir);
    o.isEditor = true;
    app = std::make_unique<engine::Application>(o);
    CaptureLogs();
    RegisterFoundationAssetTypes();
  }
  void TearDown() override { CloseApp(); }
  void Item(const std::string& name, const std::string& type) {
    test_support::WriteContentFile(dir, std::string("Gauntlet/Items/") + name + ".json",
                                   R"({"type": "GauntletItem", "ConsumableType": "PotionOfDream", "Type": )" + type +
                                       R"(, "TargetType": "Hero", "Amount": 9})");
  }
};

TEST_F(ConsumableContentTest, AnUnknownEffectKindIsReportedWithItsItemAndFileAndDoesNothing) {
  Item("Murky Potion", R"("Transmute")");
  Item("Odd Potion", "99");
  Item("Steady Potion", R"("Shield")");
  std::map<std::string, GauntletItem::TypeID> kinds;
  for (const auto& item : GauntletItem::ListAll()) kinds[item->name] = item->Type;
  EXPECT_EQ(kinds, (std::map<std::string, GauntletItem::TypeID>{{"Murky Potion", GauntletItem::UnknownType},
                                                                {"Odd Potion", GauntletItem::UnknownType},
                                                                {"Steady Potion", Kind::Shield}}));
  for (const std::string name : {"Murky Potion", "Odd Potion"}) {
    SCOPED_TRACE(name);
    const std::string file = (dir / "content" / "Gauntlet" / "Items" / (name + ".json")).string();
    EXPECT_EQ(Logged(engine::LogType::Error, file + ": Type: the item \"" + name +
                                                 "\" has no effect kind this game knows; using it does nothing"),
              1);
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "unknown name \"Transmute\""), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "unknown value 99"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "Steady Potion"), 0);

  // Used on nothing (no battle runs here): the log line and the used event, nothing else.
  std::shared_ptr<GauntletItem> murky =
      GauntletItem::Template(static_cast<int>(GauntletItem::ConsumableTypeID::PotionOfDream));
  ASSERT_TRUE(murky);
  int used = 0;
  EventHandler<EventGauntletItemUsed> onUsed([&](void*, EventGauntletItemUsed& e) { used += e.Item == murky.get(); });
  EventGauntletItemUsed::Subcribe(onUsed);
  murky->Use(nullptr);
  EventGauntletItemUsed::Unsubcribe(onUsed);
  EXPECT_EQ(used, 1);
}

// While a potion is held its side's slots are marked and the board takes no input of its own;
// letting go clears both. Resting on a quick slot shows the potion's card; a use leaves a puff on
// the target. The charge count and the card read at 1280 x 720.
class ConsumableScreenTest : public ConsumableKindsTest {
 protected:
  // The display opens before the battle is built, so its views take the art's pictures.
  void BeforeBattle() override { display.Open(1280, 720); }
  // A shipped consumable, with its picture and texts, alone on the quick slots.
  UIGauntletShopItem* EquipShipped(GauntletItem::ConsumableTypeID kind, int charges) {
    for (const auto& old : Inventory()->MenuConsumables()) Inventory()->Remove(old.get());
    std::shared_ptr<GauntletItem> shipped = GauntletItem::Template(static_cast<int>(kind));
    if (!shipped) return nullptr;
    std::shared_ptr<GauntletItem> item = shipped->Clone();
    item->Charges = charges;
    UIGauntletShopItem* slot = Inventory()->Equip(item) ? SlotOf(item.get()) : nullptr;
    Frames(2);
    return slot;
  }
  // Rests the pointer on the quick slot and keeps the shot of the card it shows; the card and the
  // menu bar read, and the card's title is drawn.
  UIGauntletPreviewCard* HoverAndKeep(UIGauntletShopItem* slot, const std::string& shot) {
    HoverUI(slot->gameObject());
    UIGauntletPreviewCard* preview = UIGauntletPreviewCard::Instance();
    if (!preview) return nullptr;
    EXPECT_TRUE(preview->ItemShown());
    EXPECT_EQ(preview->Item(), slot->Item());
    Frames(2);
    display.Keep(shot);
    EXPECT_EQ(test_support::FaultsUnder({preview->gameObject(), UIGauntletMenuBar::Instance()->gameObject()}),
              std::vector<std::string>{});
    EXPECT_TRUE(test_support::DrawnStrings().count(preview->_itemCard->_cardTitle->text()));
    return preview;
  }
  test_support::ShotDisplay display;
};

TEST_F(ConsumableScreenTest, TheQuickSlotMarksTargetsShowsItsCardAndPuffsOnUse) {
  HeroVisual* enemy = LivingEnemy();
  ASSERT_TRUE(enemy);
  // A shipped vial, for the enemy's heroes only and with two charges.
  UIGauntletShopItem* slot = EquipShipped(GauntletItem::ConsumableTypeID::NoxiousVial, 2);
  ASSERT_TRUE(slot);
  slot->Item()->HeroesOnly = true;
  UIGauntletPreviewCard* preview = HoverAndKeep(slot, "consumable_hover_1280x720");
  ASSERT_TRUE(preview);

  auto lit = [](PlayerArea* area) {
    std::vector<bool> out;
    for (BoardSlot* s : area->AllPositions())
      out.push_back(s->TargetLocation && s->TargetLocation->gameObject()->activeSelf());
    return out;
  };
  quick_slot_drag::PickUp(slot, ScreenOfObject(enemy->gameObject()), [this](int n) { Frames(n); });
  EXPECT_FALSE(preview->ItemShown()) << "the card goes once the pointer leaves the slot";
  EXPECT_EQ(lit(scene.enemy.area), (std::vector<bool>{true, true, true, false, false, false}))
      << "a heroes-only potion marks the enemy's heroes";
  EXPECT_EQ(lit(scene.local.area), std::vector<bool>(6, false));
  EXPECT_FALSE(scene.board->BoardInteractionON);
  Frames(2);
  display.Keep("consumable_drag_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({UIGauntletMenuBar::Instance()->gameObject()}), std::vector<std::string>{});
  EXPECT_TRUE(test_support::DrawnStrings().count("2")) << "the charge count is drawn";

  quick_slot_drag::LetGo(ScreenOfObject(enemy->gameObject()), [this](int n) { Frames(n); });
  EXPECT_EQ(lit(scene.enemy.area), std::vector<bool>(6, false));
  EXPECT_TRUE(scene.board->BoardInteractionON);
  EXPECT_EQ(slot->RemainingCharges(), 1);
  engine::ParticleSystem* puff = nullptr;
  for (engine::ParticleSystem* p : engine::GameObject::FindObjectsOfType<engine::ParticleSystem>())
    if (p->gameObject()->name.find("ItemHitPoof") != std::string::npos) puff = p;
  ASSERT_TRUE(puff) << "a puff where the potion landed";
  EXPECT_LT((puff->transform()->position() - enemy->transform()->position()).magnitude(), 0.01f);
  Frames(10);
  EXPECT_GT(puff->particleCount(), 0);
}

// The card of a consumable with one of the later kinds, whose text runs longest, reads in full.
TEST_F(ConsumableScreenTest, ALaterKindsConsumableShowsItsCard) {
  UIGauntletShopItem* slot = EquipShipped(GauntletItem::ConsumableTypeID::ShrapnelVial, 1);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->Item()->Type, Kind::DamageAll);
  UIGauntletPreviewCard* preview = HoverAndKeep(slot, "consumable_splash_hover_1280x720");
  ASSERT_TRUE(preview);
  EXPECT_TRUE(test_support::DrawnStrings().count(slot->Item()->Localized_Name()));
}

}  // namespace
}  // namespace consumable_kinds_test
