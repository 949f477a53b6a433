// The token-card abilities, the draw picks, the deck, hand and discard abilities and the summons in
// the shipped first battle, with the shipped catalogue: which card each puts where, how many, and
// the rules that change the card or the count; and how the animated carcass's bonus grows
// through a battle and ends with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/minion_commands.h"
#include "effects/draws_and_cards/token_cards.h"
#include "effects/framework/ability_effects.h"
#include "effects/summons/summon_abilities.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "status/base_status_effect.h"
#include "ui/battle/deck_manipulator.h"
#include "ui/widgets/ui_card.h"

namespace token_cards_test {
namespace {

class TokenCardsTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  HeroVisual* Me() const { return scene.local.hero[0]; }
  HeroVisual* Mate() const { return scene.local.hero[1]; }

  // Fires the class from the first local hero at the slot through the card-effect framework.
  std::shared_ptr<CardLogic> Fire(const std::string& cls, BoardSlot* at, int v1, int v2 = 0, int v3 = 0,
                                  const std::string& cardName = "Token Test", int overloadSpent = 0) {
    auto asset = std::make_shared<CardAsset>();
    asset->ID = "test-" + cls;
    asset->name = cardName;
    return FireAs(asset, cls, at, v1, v2, v3, overloadSpent);
  }
  // The same with the card given (a shipped card, say) naming the class in its first slot.
  std::shared_ptr<CardLogic> FireAs(const std::shared_ptr<CardAsset>& asset, const std::string& cls, BoardSlot* at,
                                    int v1, int v2 = 0, int v3 = 0, int overloadSpent = 0) {
    asset->AbilityScriptName = cls;
    asset->specialAbilityAmount = v1;
    asset->specialAbilityAmount2 = v2;
    asset->specialAbilityAmount3 = v3;
    auto card = CardLogic::Create(asset, Me()->Owner(), Me());
    EXPECT_TRUE(card && card->effect) << cls;
    if (!card || !card->effect) return card;
    card->SetOverloadedAPUsed(overloadSpent);
    card->effect->ActivateEffect(v1, v2, v3, at->Character(), Me(), false, card.get(), AffectedTargets::Single,
                                 ComboType::None, false);
    cards.push_back(card);
    return card;
  }

  static int CountIn(const std::vector<HeroDeck::Card>& pile, const std::string& id) {
    return static_cast<int>(std::count_if(pile.begin(), pile.end(), [&](const auto& c) { return c && c->ID == id; }));
  }
  int InPile(HeroVisual* h, const std::string& id) const { return CountIn(h->heroDeck->DrawPile(), id); }

  BoardSlot* SlotOf(HeroVisual* h) const {
    for (BoardSlot* s : scene.local.slots)
      if (s && s->Character() == h) return s;
    for (BoardSlot* s : scene.enemy.slots)
      if (s && s->Character() == h) return s;
    return nullptr;
  }

  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(TokenCardsTest, EachPutsItsTokenIntoThePileAsOftenAsItsRuleSays) {
  struct Row {
    const char* cls;
    int v1, v2, v3;
    const char* name;  // of the played card
    int overload;      // spent on the played card
    bool superElite;   // the caster is a super-elite monster
    bool hammer;       // the caster holds the Forge Hammer
    const char* id;
    int added;
  };
  const std::vector<Row> rows = {
      {"AbilityDrawBurned", 2, 0, 0, "Hex", 0, false, false, "eeb0cce0-bf94-4746-a6d5-49cafb167320", 2},
      {"AbilityDrawBurned", 0, 0, 0, "Hex", 0, false, false, "eeb0cce0-bf94-4746-a6d5-49cafb167320", 0},
      {"AbilityDrawAblaze", 1, 0, 0, "Hex", 0, false, false, "274b5a52-3abb-4191-be15-e8ab23c0b6ca", 1},
      {"AbilityDrawAblaze", 1, 0, 0, "Hex", 0, true, false, "bb10e358-ad0b-41b4-a902-77f7281d1aa6", 1},
      {"AbilityDrawRitualCurse", 1, 0, 0, "Hex", 0, false, false, "27f47ae5-b2db-4c52-8a19-4e70322a787a", 1},
      {"AbilityDrawRitualCurse", 1, 0, 0, "Hex+", 0, false, false, "a819b6b1-cfb6-4589-935c-93d4f63669ae", 1},
      {"AbilityDrawRadiantFamiliar", 1, 1, 0, "Hex", 0, false, false, "47537ce7-7aec-4cb2-b8b7-95bc2a38eacb", 1},
      {"AbilityDrawSproutling", 1, 0, 1, "Hex", 0, false, false, "228f95cc-5edc-48eb-9cb2-794314435cc2", 1},
      {"AbilityDrawSproutling", 1, 0, 2, "Hex", 0, false, false, "15a57eb7-517f-447d-b93c-4d2ae3c6826c", 1},
      // Value1 per overload point spent, nothing without.
      {"AbilityDrawAnimatedTomePerOverload", 2, 0, 0, "Hex", 2, false, false, "3f2d1eef-e940-457b-9d0b-d97e699f7248",
       4},
      {"AbilityDrawAnimatedTomePerOverload", 2, 0, 0, "Hex", 0, false, false, "3f2d1eef-e940-457b-9d0b-d97e699f7248",
       0},
      // The Forge Hammer adds one to the Master cards only.
      {"AbilityDrawMasterArmor", 2, 0, 0, "Hex", 0, false, true, "94e69280-d1a0-43cf-8b82-ccb9536bf92c", 3},
      {"AbilityDrawMasterWeapon", 1, 0, 0, "Hex+", 0, false, false, "4be8db89-c10b-4d10-8525-28b3a0dd207e", 1},
      {"AbilityDrawMasterCraft", 2, 0, 0, "Hex", 0, false, true, "694fa80c-0f2c-4aff-b5f5-534ce5e52fed", 2},
  };
  for (const Row& r : rows) {
    Me()->IsSuperEliteMonster = r.superElite;
    if (r.hammer) Me()->Effects()->Set(HeroEffects::ForgeHammer);
    const int before = InPile(Mate(), r.id);
    Fire(r.cls, SlotOf(Mate()), r.v1, r.v2, r.v3, r.name, r.overload);
    EXPECT_EQ(InPile(Mate(), r.id) - before, r.added) << r.cls << " from " << r.name;
    Me()->IsSuperEliteMonster = false;
    Me()->Effects()->Unset(HeroEffects::ForgeHammer);
  }
  // The tremor stays at the bottom of the pile, unshuffled.
  Fire("AbilityDrawTremor", SlotOf(Mate()), 2);
  const auto pile = Mate()->heroDeck->DrawPile();
  ASSERT_GE(pile.size(), 2u);
  EXPECT_EQ(pile[pile.size() - 1]->ID, "527ecd8a-1eb2-4bfd-9df1-d001a29edd16");
  EXPECT_EQ(pile[pile.size() - 2]->ID, "527ecd8a-1eb2-4bfd-9df1-d001a29edd16");
  // The etchings are the three known cards, one per copy.
  const size_t size = Mate()->heroDeck->DrawPile().size();
  Fire("AbilityDrawRunicEtching", SlotOf(Mate()), 3);
  int etchings = 0;
  for (const char* id : token_cards::RUNIC_ETCHINGS) etchings += InPile(Mate(), id);
  EXPECT_EQ(etchings, 3);
  EXPECT_EQ(Mate()->heroDeck->DrawPile().size(), size + 3);
  // An empty slot is no hero: nothing anywhere.
  const size_t mine = Me()->heroDeck->DrawPile().size();
  Fire("AbilityDrawBurned", scene.local.slots[4], 2);
  EXPECT_EQ(Me()->heroDeck->DrawPile().size(), mine);
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(TokenCardsTest, TheSteelBeltShieldsTheTargetOncePerCopy) {
  auto asset = std::make_shared<ArtifactAsset>();
  asset->name = "Steel Belt";
  asset->PassiveBonuses.push_back({Artifact::Stat::Custom, Artifact::BoostType::Script, "Artifact_SteelBelt"});
  asset->PassiveBonuses.push_back({Artifact::Stat::Ignore, Artifact::BoostType::Flat, "2"});
  auto belt = std::make_unique<Artifact_SteelBelt>(Me(), asset.get());
  Me()->Effects()->Set(HeroEffects::ForgeHammer);
  const int shield = Mate()->Shield();
  Fire("AbilityDrawMasterConstruct", SlotOf(Mate()), 2);
  for (int i = 0; i < 120 && !Command::CommandQueue().empty(); ++i) Frame();
  EXPECT_EQ(Mate()->Shield() - shield, 3 * 2);
  // The plain Master card has no belt rule.
  Fire("AbilityDrawMasterCraft", SlotOf(Mate()), 2);
  EXPECT_TRUE(Command::CommandQueue().empty());
  Me()->Effects()->Unset(HeroEffects::ForgeHammer);
  belt.reset();
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(TokenCardsTest, WispsFillTheHandOnlyAsFarAsItHasRoom) {
  HandVisual* hand = Mate()->handVis;
  ASSERT_TRUE(hand);
  const int held = static_cast<int>(hand->CardsInHand.size());
  Mate()->SetMaxAbilityCards(held + 1);
  Fire("AbilityDrawLightWisp", SlotOf(Mate()), 3, 0, 1);
  Frames(30);
  EXPECT_EQ(static_cast<int>(hand->CardsInHand.size()), held + 1);
  EXPECT_EQ(Mate()->heroDeck->DrawNextSize(), 0);  // no pass left a copy waiting
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(TokenCardsTest, TheArdentSealRewardsOnlyAFallenTarget) {
  const char* seal = "32a3a351-bdb5-4f03-a939-89a43ca4724d";
  HeroVisual* foe = scene.enemy.hero[1];
  ASSERT_TRUE(Alive(foe));
  Fire("AbilityDrawArdentSealOnKill", SlotOf(foe), 1);
  EXPECT_EQ(InPile(Me(), seal), 0);  // it stands
  foe->SetHealth(0);
  Fire("AbilityDrawArdentSealOnKill", SlotOf(foe), 2, 0, 0, "Ardent Strike+");
  EXPECT_EQ(InPile(Me(), "79adeaa1-3f0b-4616-816f-633001517ce6"), 2);  // to the caster's own pile
  // A place that was empty when the card was aimed at it is no kill.
  Fire("AbilityDrawArdentSealOnKill", scene.enemy.slots[4], 1);
  EXPECT_EQ(InPile(Me(), seal), 0);
  EXPECT_EQ(NewErrors(), "");
}

// ---- the draw picks ----

// A card of the hero's own, made here, with the keyword flags the picks look for.
std::shared_ptr<CardAsset> Keyworded(const std::string& name, bool arrow, bool bolster, bool minion) {
  auto c = std::make_shared<CardAsset>();
  c->ID = "test-" + name;
  c->name = name;
  c->Arrow = arrow;
  c->Bolster = bolster;
  c->IsMinion = minion;
  c->Targets = TargetingOptions::EnemyHero;
  return c;
}

class DrawPicksTest : public TokenCardsTest {
 protected:
  int Held(HeroVisual* h) const { return h->handVis ? static_cast<int>(h->handVis->CardsInHand.size()) : 0; }
  int HeldOf(HeroVisual* h, const std::shared_ptr<CardAsset>& card) const {
    int n = 0;
    for (CardLogic* c : h->heroCards)
      if (c && c->CardAsset && c->CardAsset->ID == card->ID) ++n;
    return n;
  }
  // Room for that many more cards in the mate's hand.
  void Room(int n) { Mate()->SetMaxAbilityCards(Held(Mate()) + n); }
  int InDiscard(HeroVisual* h, const std::string& id) const { return CountIn(h->heroDeck->DiscardPile(), id); }
};

TEST_F(DrawPicksTest, PilePicksDrawEachMatchOnceAndMoveItWhenTold) {
  auto a = Keyworded("Arrow A", true, false, false), b = Keyworded("Arrow B", true, false, false);
  Mate()->heroDeck->DrawPile_Add(a);
  Mate()->heroDeck->DiscardPile_Add(b, false);
  struct Row {
    const char* cls;
    int v3;
    bool moves;
  };
  // Three wanted, two matches: each is drawn once, never the same card twice.
  for (const Row& r :
       {Row{"AbilityDrawArrowRandomFromDeck", 0, false}, Row{"AbilityDrawArrowRandomFromDeck", 2, true}}) {
    Room(3);
    const int before = Held(Mate());
    Fire(r.cls, SlotOf(Mate()), 3, 0, r.v3);
    Frames(30);
    EXPECT_EQ(Held(Mate()) - before, 2) << r.v3;
    EXPECT_EQ(InPile(Mate(), a->ID), r.moves ? 0 : 1) << r.v3;
    EXPECT_EQ(InDiscard(Mate(), b->ID), r.moves ? 0 : 1) << r.v3;
  }
  EXPECT_EQ(HeldOf(Mate(), a), 2);  // once from each cast
  // Bolster moves only for Value3 1; a full hand takes nothing.
  auto bolster = Keyworded("Bolster", false, true, false);
  Mate()->heroDeck->DrawPile_Add(bolster);
  Room(0);
  Fire("AbilityDrawBolsterRandomFromDeck", SlotOf(Mate()), 1, 0, 1);
  Frames(10);
  EXPECT_EQ(HeldOf(Mate(), bolster), 0);
  EXPECT_EQ(InPile(Mate(), bolster->ID), 1);
  Room(1);
  Fire("AbilityDrawBolsterRandomFromDeck", SlotOf(Mate()), 1, 0, 2);
  Frames(10);
  EXPECT_EQ(HeldOf(Mate(), bolster), 1);
  EXPECT_EQ(InPile(Mate(), bolster->ID), 1);
  // The minion pick searches the one pile Value3 names: an empty discard pile gives nothing.
  auto minion = Keyworded("Minion", false, false, true);
  Mate()->heroDeck->DrawPile_Add(minion);
  for (const auto& c : Mate()->heroDeck->DiscardPile()) Mate()->heroDeck->DiscardPile_Remove(c);
  Room(3);
  Fire("AbilityDrawMinionRandomFromDeck", SlotOf(Mate()), 1, 0, 1);
  Frames(10);
  EXPECT_EQ(HeldOf(Mate(), minion), 0);
  Fire("AbilityDrawMinionRandomFromDeck", SlotOf(Mate()), 1, 0, 0);
  Frames(10);
  EXPECT_EQ(HeldOf(Mate(), minion), 1);
  EXPECT_EQ(InPile(Mate(), minion->ID), 0);
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(DrawPicksTest, TheHandFillsAndTheUltimateComesAsAnOrdinaryCard) {
  // Minion cards only: the one there is, taken out of the pile.
  auto minion = Keyworded("Minion", false, false, true);
  Mate()->heroDeck->DrawPile_Add(minion);
  Room(3);
  int before = Held(Mate());
  Fire("AbilityDrawFullHand", SlotOf(Mate()), 1);
  Frames(30);
  EXPECT_EQ(Held(Mate()) - before, 1);
  EXPECT_EQ(InPile(Mate(), minion->ID), 0);
  // Ordinary draws up to the room there was.
  Room(2);
  before = Held(Mate());
  Fire("AbilityDrawFullHand", SlotOf(Mate()), 0);
  Frames(30);
  EXPECT_EQ(Held(Mate()) - before, 2);
  // The ultimate obeys the ordinary hand limit.
  ASSERT_TRUE(Mate()->heroDeck->Ultimate());
  const std::string ult = Mate()->heroDeck->Ultimate()->ID;
  Room(0);
  before = Held(Mate());
  Fire("AbilityDrawUltAsRegularCard", SlotOf(Mate()), 1);
  Frames(30);
  EXPECT_EQ(Held(Mate()), before);
  Room(1);
  Fire("AbilityDrawUltAsRegularCard", SlotOf(Mate()), 1);
  Frames(30);
  bool drawn = false;
  for (CardLogic* c : Mate()->heroCards)
    if (c && c->CardAsset && c->CardAsset->ID == ult) drawn = c->CardAsset->UltimateCost == 0;
  EXPECT_TRUE(drawn);
  // A random arrow card of the catalogue comes into the hand.
  Room(1);
  before = Held(Mate());
  Fire("AbilityDrawArrowRandom", SlotOf(Mate()), 1);
  Frames(10);
  ASSERT_EQ(Held(Mate()), before + 1);
  EXPECT_TRUE(Mate()->heroCards.back() && Mate()->heroCards.back()->CardAsset &&
              Mate()->heroCards.back()->CardAsset->Arrow);
  EXPECT_EQ(Logged(engine::LogType::Log, "No Arrow Cards"), 0);
  EXPECT_EQ(NewErrors(), "");
}

// ---- card costs in hand, and drawing to throw away the cheap ones ----

TEST_F(DrawPicksTest, CostsFallInHandAndCheapDrawsAreThrownAway) {
  HandVisual* hand = Mate()->handVis;
  ASSERT_TRUE(hand && !hand->CardsInHand.empty());
  std::vector<std::pair<std::shared_ptr<CardLogic>, int>> before;
  for (engine::GameObject* go : hand->CardsInHand)
    if (auto* delay = go->GetComponentInChildren<CastDelay>(true); delay && delay->cl)
      before.push_back({delay->cl, delay->cl->CurrentAPCost()});
  ASSERT_FALSE(before.empty());
  Fire("AbilityReduceCardCostInHand", SlotOf(Mate()), 2);
  for (auto& [card, cost] : before) EXPECT_EQ(card->CurrentAPCost(), std::max(0, cost - 2)) << card->CardAsset->name;
  // Three drawn; those printed at 1 AP or less go to the discard pile, once each, and the rest
  // stay in hand.
  Room(3);
  const size_t discarded = Mate()->heroDeck->DiscardPile().size();
  const int held = Held(Mate());
  Fire("Ability_DrawAndDiscardAPBelow", SlotOf(Mate()), 3, 1);
  Frames(60);
  const int cheap = static_cast<int>(Mate()->heroDeck->DiscardPile().size() - discarded);
  EXPECT_EQ(Held(Mate()) - held + cheap, 3);
  for (CardLogic* c : Mate()->heroCards)
    if (c && c->CardAsset &&
        std::count_if(before.begin(), before.end(), [c](auto& b) { return b.first.get() == c; }) == 0) {
      EXPECT_GT(c->CardAsset->APCost, 1) << c->CardAsset->name << " stayed in hand";
    }
  EXPECT_EQ(NewErrors(), "");
}

// ---- deck, hand and discard abilities ----

class DeckAbilitiesTest : public DrawPicksTest {
 protected:
  // The run's card selection dialog and the request it shows: hero, source, destination, effect.
  static UIDeckManipulator* Dialog() {
    return GameManager_Gauntlet::Instance ? UIDeckManipulator::Instance() : nullptr;
  }
  static std::string Request() {
    UIDeckManipulator* d = Dialog();
    if (!d || !d->Shown() || !d->_hero) return "";
    return d->_hero->Name() + " " + std::to_string(static_cast<int>(d->_cards)) +
           std::to_string(static_cast<int>(d->_location)) + std::to_string(static_cast<int>(d->_effect));
  }

  static std::shared_ptr<CardAsset> Made(const std::string& name, bool minion = false,
                                         ComboType school = ComboType::None, int cost = 1) {
    auto c = Keyworded(name, false, false, minion);
    c->comboType = school;
    c->APCost = cost;
    return c;
  }
  // The mate's hand thrown away (an ultimate stays), then these cards drawn into it so that they
  // stand in the hand in this order (the newest card comes first).
  void HandOf(const std::vector<std::shared_ptr<CardAsset>>& cards) {
    Fire("AbilityDiscardCard", SlotOf(Mate()), -1);
    Frames(10);
    Room(static_cast<int>(cards.size()));
    for (auto c = cards.rbegin(); c != cards.rend(); ++c) Mate()->Owner()->DrawACard(Mate(), 0, false, *c, false);
    Frames(10);
  }
  // The mate's hand in hand order.
  std::string HandNames() const {
    std::string out;
    for (engine::GameObject* go : Mate()->handVis->CardsInHand)
      if (CardLogic* c = HandVisual::LogicOf(go); c && c->CardAsset)
        out += (out.empty() ? "" : " ") + c->CardAsset->name;
    return out;
  }
  void EmptyDiscard(HeroVisual* h) {
    for (const auto& c : h->heroDeck->DiscardPile()) h->heroDeck->DiscardPile_Remove(c);
  }
  std::string DiscardNames(HeroVisual* h) const {
    std::string out;
    for (const auto& c : h->heroDeck->DiscardPile()) out += (out.empty() ? "" : " ") + c->name;
    return out;
  }
};

TEST_F(DeckAbilitiesTest, DiscardsTakeTheFrontOfTheHandByTheirFilterAndLeaveTheUltimate) {
  auto m = Made("M", true), m2 = Made("M2", true), s1 = Made("S1"), s2 = Made("S2");
  ASSERT_TRUE(Mate()->heroDeck->Ultimate());
  auto ult = Mate()->heroDeck->Ultimate();
  struct Row {
    int v1, v2;
    std::vector<std::shared_ptr<CardAsset>> hand;
    std::string left;
    int apGained;  // by the caster
  };
  const std::vector<Row> rows = {
      {2, 1, {m, s1, s2}, "M S2", 0},   // the minion card uses up one of the two
      {2, 2, {s1, m, m2}, "S1 M2", 1},  // minion cards only, 1 AP for each
      {5, 0, {s1}, "", 0},
      {-1, 0, {s1, m, ult}, ult->name, 0},  // last: the ultimate stays in the hand
  };
  for (const Row& r : rows) {
    HandOf(r.hand);
    EmptyDiscard(Mate());
    Me()->SetHeroAP(0);
    Fire("AbilityDiscardCard", SlotOf(Mate()), r.v1, r.v2);
    Frames(20);
    EXPECT_EQ(HandNames(), r.left) << r.v1 << "/" << r.v2;
    EXPECT_EQ(Me()->HeroAP(), r.apGained) << r.v1 << "/" << r.v2;
    // Each card thrown away reaches the discard pile once.
    EXPECT_EQ(Mate()->heroDeck->DiscardPile().size(), r.hand.size() - Mate()->heroCards.size()) << r.v1;
  }
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(DeckAbilitiesTest, RandomAndChosenDiscardsActOnTheHandAsItIsWhenTheyAct) {
  auto a = Made("A"), b = Made("B"), c = Made("C");
  ASSERT_NE(Dialog(), nullptr);
  // Three asked for, two held: both go; one asked for of three: two stay.
  HandOf({a, b});
  Fire("AbilityDiscardRandomCard", SlotOf(Mate()), 3);
  Frames(20);
  EXPECT_EQ(HandNames(), "");
  HandOf({a, b, c});
  Fire("AbilityDiscardRandomCard", SlotOf(Mate()), 1);
  Frames(20);
  EXPECT_EQ(Mate()->heroCards.size(), 2u);
  // A hero without health when the sequence acts keeps its hand.
  const int health = Mate()->Health();
  Fire("AbilityDiscardRandomCard", SlotOf(Mate()), 1);
  HeroVisual::Testing_SetHealth(Mate(), 0);
  Frames(20);
  HeroVisual::Testing_SetHealth(Mate(), health);
  EXPECT_EQ(Mate()->heroCards.size(), 2u);
  // A lone card is thrown away without a choice; from two the player chooses on the run's
  // dialog, which holds the board's input until a card is chosen.
  HandOf({a});
  Fire("AbilityDiscardSelectedCard", SlotOf(Mate()), 1);
  Frames(20);
  EXPECT_EQ(HandNames(), "");
  EXPECT_EQ(Request(), "");
  HandOf({a, b});
  Fire("AbilityDiscardSelectedCard", SlotOf(Mate()), 1);
  Frames(10);
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON);
  Frames(60);
  EXPECT_EQ(Request(), Mate()->Name() + " 0310");
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON);
  EXPECT_EQ(HandNames(), "A B");
  UIDeckManipulator* dialog = Dialog();
  EXPECT_FALSE(dialog->_okBtn->interactable) << "a required choice";
  dialog->CloseWindow();
  EXPECT_TRUE(dialog->Shown()) << "it stays until a card is chosen";
  ASSERT_EQ(dialog->_cardList.size(), 2u);
  dialog->_cardList[1]->OnSelected();  // B
  ASSERT_TRUE(dialog->_okBtn->interactable);
  dialog->OnOk_Clicked();
  Frames(5);
  EXPECT_EQ(HandNames(), "A") << "the chosen card is discarded at once";
  EXPECT_TRUE(dialog->Shown()) << "the move shows behind the dialog first";
  Frames(70);
  EXPECT_FALSE(dialog->Shown());
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON);
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(DeckAbilitiesTest, PilesGiveBackAndTakeCopiesWhereTheAbilitySays) {
  auto a = Made("A"), b = Made("B"), c = Made("C"), m1 = Made("M1", true), m2 = Made("M2", true), s = Made("S");
  HeroDeck* deck = Mate()->heroDeck;
  // The second-newest of the discard pile comes next; the only one when it is alone; nothing
  // from an empty pile.
  for (const auto& [pile, next] : std::vector<std::pair<std::vector<std::shared_ptr<CardAsset>>, std::string>>{
           {{a, b, c}, "B"}, {{a}, "A"}, {{}, ""}}) {
    EmptyDiscard(Mate());
    for (const auto& card : pile) deck->DiscardPile_Add(card, false);
    const int waiting = deck->DrawNextSize();
    Fire("AbilityMoveTopDiscardToDraw", SlotOf(Mate()), 0);
    EXPECT_EQ(deck->DrawNextSize() - waiting, next.empty() ? 0 : 1) << next;
    if (!next.empty()) {
      EXPECT_EQ(deck->Draw()->name, next);
    }
    EXPECT_EQ(deck->DiscardPile().size(), pile.empty() ? 0u : pile.size() - 1) << next;
  }
  // The minion cards of the discard pile, newest first, to the end of the draw pile.
  EmptyDiscard(Mate());
  for (const auto& card : {m1, s, m2}) deck->DiscardPile_Add(card, false);
  Fire("AbilityMoveMinionsFromDiscardToDraw", SlotOf(Mate()), 0);
  std::vector<HeroDeck::Card> draw = deck->DrawPile();
  ASSERT_GE(draw.size(), 2u);
  EXPECT_EQ(draw[draw.size() - 2]->name + " " + draw.back()->name, "M2 M1");
  EXPECT_EQ(DiscardNames(Mate()), "S");
  // The played card once more into the caster's own piles; copies of it into the target's.
  EmptyDiscard(Me());
  EmptyDiscard(Mate());
  Fire("AbilityAddCardToDiscardPile", SlotOf(scene.enemy.hero[0]), 1, 0, 0, "Echo Test");
  Fire("AbilityAddCardToDrawPile", SlotOf(scene.enemy.hero[0]), 1, 0, 0, "Recur Test");
  Fire("AbilityAddCopyToDiscard", SlotOf(Mate()), 2, 0, 0, "Clutter Test");
  EXPECT_EQ(DiscardNames(Me()), "Echo Test");
  EXPECT_EQ(Me()->heroDeck->DrawPile().back()->name, "Recur Test");
  EXPECT_EQ(DiscardNames(Mate()), "Clutter Test Clutter Test");
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(DeckAbilitiesTest, BlazingChargeCheapensTheLightCardsItDraws) {
  auto l1 = Made("L1", false, ComboType::Light, 1), l0 = Made("L0", false, ComboType::Light, 0),
       n2 = Made("N2", false, ComboType::None, 2);
  for (const auto& card : {n2, l0, l1}) Mate()->heroDeck->DrawNext(card);
  Room(3);
  Fire("AbilityBlazingCharge", SlotOf(Mate()), 3, 1);
  Frames(10);
  std::string costs;
  for (CardLogic* card : Mate()->heroCards)
    if (card && card->CardAsset && card->CardAsset->ID.rfind("test-", 0) == 0)
      costs += card->CardAsset->name + "=" + std::to_string(card->CurrentAPCost()) + " ";
  EXPECT_EQ(costs, "L1=0 L0=0 N2=2 ");
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(DeckAbilitiesTest, TheAssassinsRewardComesOnlyForAFallenTargetAndTheScreenOnlyForItsOwnChoices) {
  const char* reward = "9c092659-3d67-4c9e-b241-4750e44af080";
  HeroVisual* foe = scene.enemy.hero[1];
  HeroDeck* deck = Me()->heroDeck;
  const int waiting = deck->DrawNextSize();
  Fire("AbilityAssassinate", SlotOf(foe), 0);
  Fire("AbilityAssassinate", scene.enemy.slots[4], 0);
  EXPECT_EQ(deck->DrawNextSize(), waiting);  // it stands; a place that was empty when aimed at is no kill
  foe->SetHealth(0);
  Fire("AbilityAssassinate", SlotOf(foe), 0);
  ASSERT_EQ(deck->DrawNextSize(), waiting + 1);
  EXPECT_EQ(deck->Draw()->ID, reward);
  // The deck-manipulation dialog opens with the card's three choices; values it has no screen for
  // are reported and open nothing.
  Fire("AbililtyDeckManipulation", SlotOf(Mate()), 1, 0, 8);
  Frames(5);
  EXPECT_EQ(Request(), Mate()->Name() + " 108");
  Dialog()->CloseWindow();
  Fire("AbililtyDeckManipulation", SlotOf(Mate()), 9, 0, 0);
  Frames(5);
  EXPECT_EQ(Request(), "");
  EXPECT_NE(NewErrors().find("no deck-manipulation screen for the values 9, 0, 0"), std::string::npos);
}

// ---- summons and the animated carcass ----

class SummonAbilitiesTest : public TokenCardsTest {
 protected:
  // The class fired from the first local hero at the slot, on a card of that name, or on the
  // shipped card of that id; then the queue run out.
  void Cast(const std::string& cls, BoardSlot* at, const std::string& cardName, int v1 = 0, int v2 = 0,
            const std::string& shippedID = "") {
    if (shippedID.empty()) {
      Fire(cls, at, v1, v2, 0, cardName);
    } else {
      std::shared_ptr<CardAsset> shipped = CardList::Instance().FromID(shippedID, false);
      ASSERT_TRUE(shipped) << shippedID;
      FireAs(shipped, cls, at, v1, v2);
    }
    for (int i = 0; i < 120 && !Command::CommandQueue().empty(); ++i) Frame();
    Frames(5);
  }
  static Minion* MinionIn(BoardSlot* slot) { return dynamic_cast<Minion*>(slot->Character()); }
  static std::string CardIn(BoardSlot* slot) {
    Minion* m = MinionIn(slot);
    return m && m->SummonCard ? m->SummonCard->ID : "";
  }
  int Bonus(HeroVisual* h) const { return h->Effects()->AnimatedCarcassBonus; }
  static bool Carries(HeroVisual* h) { return BaseStatusEffect::HasEffect(EffectID::AnimatedCarcass, h->ID()); }
};

TEST_F(SummonAbilitiesTest, EachSummonPutsItsMinionIntoTheAimedSlotOfTheCastersSide) {
  struct Row {
    const char* cls;
    const char* played;  // the played card's name
    const char* summoned;
  };
  const std::vector<Row> rows = {
      {"AbilitySummonDesertSnakeX", "Snake Charm", "60dae0a6-01b0-4080-912e-645413c275ae"},
      {"AbilitySummonReptarianSpawn", "Raise the Clutch", "d68cfa85-5055-4659-8e22-6ae91a1f4f00"},
      {"AbilitySummonReptarianSpawn", "Raise the Clutch+", "8b4412fe-5d9d-402a-b054-7087663b12ae"},
      {"AbilitySummonSkeletonOnDeath", "Raise Skeleton", "077975a0-a44d-4ab1-b118-1a2eb1ffd9e5"},
      {"AbilitySummonSpiderling", "Spin Spiderling", "5095c639-bc09-4671-96e3-5d91b365f414"},
      {"AbilitySummonSpiderlingPlus", "Spin Spiderling+", "e46ad74f-d1ad-4867-900b-b1a01b69ae83"},
      {"AbilitySummonSpiderlingX", "Brood Call", "5f158dd1-7063-4d6b-9380-a9ac4870f000"},
  };
  BoardSlot* slot = scene.local.slots[4];
  for (const Row& r : rows) {
    Cast(r.cls, slot, r.played);
    EXPECT_EQ(CardIn(slot), r.summoned) << r.cls << " from " << r.played;
  }
  // The played summon card itself.
  const std::string hound = CardList::Instance().FromID("ee33b79e-40bc-576f-9126-1108651b16eb", false)->ID;
  Cast("AbilitySummon", scene.local.slots[3], "", 0, 0, hound);
  EXPECT_EQ(CardIn(scene.local.slots[3]), hound);
  // Aimed at the other side, the fixed summons find no slot of their caster's.
  Cast("AbilitySummonSpiderling", scene.enemy.slots[0], "Spin Spiderling");
  for (BoardSlot* s : scene.enemy.slots) EXPECT_EQ(MinionIn(s), nullptr) << s->ID;
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(SummonAbilitiesTest, EveryCarcassThatDiesMakesTheLaterOnesStrongerUntilTheBattleEnds) {
  const std::string carcass = StatusEffect_AnimatedCarcass::_animatedCarcassCardID;
  BoardSlot* a = scene.local.slots[3];
  BoardSlot* b = scene.local.slots[4];
  // The first carcass of the battle: the status starts, the bonus stays at 0.
  Cast("AbilitySummonAnimatedCarcass", a, "", 0, 0, carcass);
  EXPECT_TRUE(Carries(Me()));
  EXPECT_EQ(Bonus(Me()), 0);
  ASSERT_TRUE(MinionIn(a));
  const int attack = MinionIn(a)->AttackDamage(), health = MinionIn(a)->MaxHealth();
  // Two carcasses die, one of them the other side's: the next spawns with +2.
  MinionIn(a)->Die(0);
  Frames(5);
  EXPECT_EQ(Bonus(Me()), 1);
  Player* enemy = scene.enemy.player;
  auto enemyCarcass = CardLogic::Create(carcass, enemy, scene.enemy.hero[0], -1);
  ASSERT_TRUE(enemyCarcass);
  std::make_shared<PlaySummonWaveCommand>(carcass, enemy->ID(), 3, enemyCarcass->ID, scene.enemy.hero[0]->ID(), false,
                                          0)
      ->StartCommandExecution();
  Frames(5);
  ASSERT_TRUE(MinionIn(scene.enemy.slots[3]));
  MinionIn(scene.enemy.slots[3])->Die(0);
  Frames(5);
  EXPECT_EQ(Bonus(Me()), 2);
  Cast("AbilitySummonAnimatedCarcass", b, "", 0, 0, carcass);
  ASSERT_TRUE(MinionIn(b));
  EXPECT_EQ(MinionIn(b)->AttackDamage(), attack + 2);
  EXPECT_EQ(MinionIn(b)->MaxHealth(), health + 2);
  EXPECT_EQ(MinionIn(b)->Health(), health + 2);
  EXPECT_EQ(Bonus(Me()), 2);  // a second summon does not start the status again
  // The applier: a hero with the status keeps it as it is, a minion gets nothing, a hero without
  // starts at 1.
  Cast("ApplyAnimatedCarcass", scene.local.slots[0], "Carcass Pact", 1);
  EXPECT_EQ(Bonus(Me()), 2);
  Cast("ApplyAnimatedCarcass", b, "Carcass Pact", 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::AnimatedCarcass, MinionIn(b)->ID()));
  Cast("ApplyAnimatedCarcass", scene.local.slots[1], "Carcass Pact", 1);
  EXPECT_TRUE(Carries(Mate()));
  EXPECT_EQ(Bonus(Mate()), 1);
  // The battle's end clears the bonus and the status.
  EventGauntletBattleCompleted::Trigger(this, EventGauntletBattleCompleted(BattleCompleteReason::Victory, nullptr));
  Frames(2);
  EXPECT_EQ(Bonus(Me()), 0);
  EXPECT_FALSE(Carries(Me()));
  EXPECT_FALSE(Carries(Mate()));
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace token_cards_test
