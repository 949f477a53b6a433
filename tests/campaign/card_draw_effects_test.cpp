// The token-card abilities and the draw picks in the shipped first battle, with the shipped
// catalogue: which card each puts where, how many, and the rules that change the card or the
// count.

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
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "effects/framework/ability_effects.h"
#include "effects/token_cards.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"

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
      {"AbilityDrawAnimatedTomePerOverload", 2, 0, 0, "Hex", 2, false, false, "3f2d1eef-e940-457b-9d0b-d97e699f7248", 4},
      {"AbilityDrawAnimatedTomePerOverload", 2, 0, 0, "Hex", 0, false, false, "3f2d1eef-e940-457b-9d0b-d97e699f7248", 0},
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
  for (const Row& r : {Row{"AbilityDrawArrowRandomFromDeck", 0, false}, Row{"AbilityDrawArrowRandomFromDeck", 2, true}}) {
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
  // No arrow card in the catalogue: nothing drawn, and the log says so.
  Room(1);
  before = Held(Mate());
  Fire("AbilityDrawArrowRandom", SlotOf(Mate()), 1);
  Frames(10);
  EXPECT_EQ(Held(Mate()), before);
  EXPECT_GE(Logged(engine::LogType::Log, "No Arrow Cards"), 1);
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
    if (c && c->CardAsset && std::count_if(before.begin(), before.end(), [c](auto& b) { return b.first.get() == c; }) == 0)
      EXPECT_GT(c->CardAsset->APCost, 1) << c->CardAsset->name << " stayed in hand";
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace token_cards_test
