/*
 * Puts a hero's deck through its moves in a battle scene: drawing, shuffling, inserting,
 * discarding, gaining fury and holding artifacts. Tests fill an emptied deck with cards made on
 * the spot, then call it directly or trigger the played and discarded events it listens to. The
 * fixture counts the deck-changed records of its own hero and installs a recorder as the run's
 * banner, so what is announced can be compared with where the cards went. These tallies run on
 * through a test, so a test that needs an exact number resets them after its set-up.
 */
#include "battle/hero_deck.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle_scene_support.h"
#include "board/hero_visual.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace battlescene_test {
namespace {

using DeckCard = HeroDeck::Card;

// Each call makes a new object, so two cards with the same id differ as pointers. Tests therefore
// compare piles by ID, and lookups such as DrawNextContainsUlt are given a fresh card on purpose.
DeckCard MakeCard(const std::string& id, ComboType school = ComboType::Elemental, int apCost = 1,
                  CardType type = CardType::Normal) {
  auto c = std::make_shared<CardAsset>();
  c->ID = id;
  c->name = id;
  c->comboType = school;
  c->APCost = apCost;
  c->Type = type;
  return c;
}

std::vector<std::string> Ids(const std::vector<DeckCard>& pile) {
  std::vector<std::string> out;
  for (const DeckCard& c : pile) out.push_back(c->ID);
  return out;
}

// The run's card-movement banner, as the deck announces its cards to it.
class MovementRecorder : public NullBattleRunHooks {
 public:
  void ShowCardMovement(const CardAsset&, DeckLocation to, HeroVisual*) override { moves.push_back(to); }
  std::vector<DeckLocation> moves;
};

// A standard's mark on a hero: the status the Crusader's Standard leaves (its family is not in the
// game yet, only its mark).
class StandardMark : public BaseStatusEffect {
 public:
  // This id is what ties the class to the HasEffect and RemoveEffectFromObject calls in the
  // routing test.
  EffectID Effect() const override { return EffectID::Mark_CrusaderStandard; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// The first local hero's deck in a battle scene, emptied; the second hero keeps a deck of its own.
class HeroDeckTest : public BattleSceneTest {
 protected:
  // These pointers are borrowed from the scene and are set in SetUp.
  HeroVisual* hero = nullptr;
  HeroVisual* other = nullptr;
  HeroStatus* sheet = nullptr;
  HeroDeck* deck = nullptr;
  std::shared_ptr<MovementRecorder> banner = std::make_shared<MovementRecorder>();

  int deckChanged = 0;
  // The second hero's deck raises the same record, so only those for the first hero are counted.
  // The handler is a member so that it lives as long as its subscription.
  EventHandler<EventDeckChanged> onDeckChanged{[this](void*, EventDeckChanged& e) {
    if (e.Target == static_cast<ICharacter*>(hero)) ++deckChanged;
  }};

  // The scene has to be built before its heroes and decks can be picked out. The deck is emptied
  // before the counter is subscribed, so clearing it is not counted.
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    gm()->InBattle = true;
    hero = scene.local.hero[0];
    other = scene.local.hero[1];
    sheet = hero->Effects();
    deck = scene.local.deck[0];
    deck->Clear();
    BattleRunHooks::Install(banner);
    EventDeckChanged::Subcribe(onDeckChanged);
  }
  // Unsubscribes before the scene is torn down, so the counter, which captures this fixture, hears
  // nothing from the teardown.
  void TearDown() override {
    EventDeckChanged::Unsubcribe(onDeckChanged);
    BattleSceneTest::TearDown();
  }

  // A draw pile in the given order, top first, without shuffling.
  void Pile(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      // The deck list must hold cards too: a hero whose list is empty leaves the board on its
      // first draw instead of drawing.
      deck->AddCard(MakeCard(id));
      // An index past the end puts the card at the bottom, so the first id stays on top. Pile
      // {"a", "b", "c"} is drawn as a, b, c.
      deck->DrawPile_Insert(MakeCard(id), 1000);
    }
  }

  // Announces a card as played without taking it from a hand or paying for it; the deck reacts to
  // the event alone. The overload is set before the trigger because the fury gained depends on it.
  // The event carries a raw pointer, which the local shared pointer keeps alive.
  std::shared_ptr<CardLogic> Play(const DeckCard& asset, int overload = 0, HeroVisual* caster = nullptr) {
    if (!caster) caster = hero;
    auto card = CardLogic::Create(asset, local(), caster, -1);
    card->_overloadAPUsed = overload;
    EventCardPlayed::Trigger(nullptr, EventCardPlayed(card.get(), caster, other, false));
    return card;
  }

  int HandSize() const { return static_cast<int>(hero->heroCards.size()); }
};

TEST_F(HeroDeckTest, StartingRegistersTheDeckWithItsHero) {
  EXPECT_EQ(hero->heroDeck, deck);
  EXPECT_EQ(other->heroDeck, scene.local.deck[1]);
}

// The draw-next cards form a stack: x goes in before y, so y comes out first, then x, and only
// then the top of the pile. Each of the three draws raises one deck-changed record.
TEST_F(HeroDeckTest, DrawTakesTheDrawNextStackFirstThenTheTopOfThePile) {
  Pile({"a", "b", "c"});
  deck->DrawNext(MakeCard("x"));
  deck->DrawNext(MakeCard("y"));
  EXPECT_TRUE(deck->DrawNextContainsUlt(MakeCard("x")));
  deckChanged = 0;

  std::vector<std::string> drawn;
  for (int i = 0; i < 3; ++i) drawn.push_back(deck->Draw()->ID);
  EXPECT_EQ(drawn, (std::vector<std::string>{"y", "x", "a"}));
  EXPECT_EQ(Ids(deck->DrawPile()), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(deckChanged, 3);
}

TEST_F(HeroDeckTest, AnEmptyDrawPileTakesInTheDiscardPile) {
  for (const char* id : {"a", "b", "c"}) {
    deck->AddCard(MakeCard(id));
    deck->DiscardPile_Add(MakeCard(id), false);
  }
  DeckCard first = deck->Draw();
  ASSERT_NE(first, nullptr);
  // Three cards went over and one was drawn, which leaves 2. The shuffle makes the order unknown,
  // so the cards are gathered in a set.
  EXPECT_EQ(deck->DrawPileSize(), 2);
  EXPECT_EQ(deck->DiscardPileSize(), 0);
  std::set<std::string> all{first->ID};
  for (const DeckCard& c : deck->DrawPile()) all.insert(c->ID);
  EXPECT_EQ(all, (std::set<std::string>{"a", "b", "c"}));

  // Both piles empty: the reshuffle still runs, and the draw comes back empty.
  deck->Draw();
  deck->Draw();
  // The two draws above emptied the pile. The deck list still holds its three cards, so the next
  // draw finds nothing but does not take the hero off the board.
  const int shuffles = Logged(engine::LogType::Warning, HeroDeck::SHUFFLE_SOUND);
  EXPECT_EQ(deck->Draw(), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, HeroDeck::SHUFFLE_SOUND), shuffles + 1);
  EXPECT_EQ(Logged(engine::LogType::Warning, hero->heroAsset->name + " has no cards to draw"), 1);
}

// Here the deck list itself is empty, not just the piles. The hero's object is switched off, an
// error is logged and no deck-changed record is raised.
TEST_F(HeroDeckTest, AHeroWithoutCardsLeavesTheBoardOnItsFirstDraw) {
  deckChanged = 0;
  EXPECT_EQ(deck->Draw(), nullptr);
  EXPECT_FALSE(hero->gameObject()->activeSelf());
  EXPECT_EQ(Errors(hero->gameObject()->name + " has no cards!"), 1);
  EXPECT_EQ(deckChanged, 0);

  // Without an owner there is no hero to switch off, and the message says "null hero" where the
  // name would be.
  deck->_owner = nullptr;
  EXPECT_EQ(deck->Draw(), nullptr);
  EXPECT_EQ(Errors("null hero has no cards!"), 1);
}

// Each position swaps with any position of the whole pile, in turn; a seed deals the same order.
TEST_F(HeroDeckTest, BuildShufflesTheDeckListBySwappingEachPositionWithAnyOther) {
  const std::vector<std::string> ids{"a", "b", "c", "d", "e", "f"};
  for (const std::string& id : ids) deck->AddCard(MakeCard(id));
  deck->DiscardPile_Add(MakeCard("old"), false);

  // Works out the expected order by making the same swaps with the same seed. Range's upper bound
  // is exclusive, so 6 gives the indices 0 to 5. The seed is set again below because this loop has
  // used up numbers, and Build must draw no others before its swaps.
  engine::Random::InitState(1234);
  std::vector<std::string> expected = ids;
  for (size_t i = 0; i < expected.size(); ++i)
    std::swap(expected[i], expected[static_cast<size_t>(engine::Random::Range(0, 6))]);

  engine::Random::InitState(1234);
  deckChanged = 0;
  deck->Build();
  EXPECT_EQ(Ids(deck->DrawPile()), expected);
  // Makes sure the seed really moves cards; otherwise a Build that did not shuffle could pass.
  EXPECT_NE(Ids(deck->DrawPile()), ids);
  // Build starts afresh from the deck list, so the "old" card is gone from the discard pile and
  // has not joined the draw pile.
  EXPECT_EQ(deck->DiscardPileSize(), 0);
  EXPECT_EQ(deckChanged, 1);
  EXPECT_EQ(Ids(deck->Cards()), ids);  // the deck list keeps its order
}

// The fixture content has no sound banks, so each shuffle sound asked for is logged as unknown.
TEST_F(HeroDeckTest, TheShuffleIsHeardOnlyInBattle) {
  auto shuffles = [this] { return Logged(engine::LogType::Warning, HeroDeck::SHUFFLE_SOUND); };
  deck->AddCard(MakeCard("a"));
  gm()->InBattle = false;
  // Compared with a starting count, so sounds logged earlier in the scene do not matter.
  const int before = shuffles();
  deck->Build();
  deck->ShuffleDiscardToDrawPile();
  EXPECT_EQ(shuffles(), before);
  gm()->InBattle = true;
  deck->Build();
  EXPECT_EQ(shuffles(), before + 1);
}

// 0 and anything below it mean the top, and the pile's size or more means the bottom. In between,
// the index is the number of cards left above the new one: 2 puts n after a and b. Both piles
// follow this rule.
TEST_F(HeroDeckTest, InsertPutsTheCardOnTopInsideOrAtTheBottom) {
  struct Case {
    int index;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0, {"n", "a", "b", "c", "d", "e"}}, {-1, {"n", "a", "b", "c", "d", "e"}}, {2, {"a", "b", "n", "c", "d", "e"}},
      {5, {"a", "b", "c", "d", "e", "n"}}, {9, {"a", "b", "c", "d", "e", "n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    deck->Clear();
    Pile({"a", "b", "c", "d", "e"});
    deck->DrawPile_Insert(MakeCard("n"), c.index);
    EXPECT_EQ(Ids(deck->DrawPile()), c.expected);
    for (const char* id : {"a", "b", "c", "d", "e"}) deck->DiscardPile_Add(MakeCard(id), false);
    deck->DiscardPile_Insert(MakeCard("n"), c.index);
    EXPECT_EQ(Ids(deck->DiscardPile()), c.expected);
    while (deck->DiscardPileSize() > 0) deck->DiscardPile_Remove(deck->DiscardPile().front());
  }
}

// There are two kinds of refusal. Adding to or removing from the deck list and DrawNext throw,
// while the four pile calls log "card is null!" and return, with no pile or record changed.
TEST_F(HeroDeckTest, NullCardsAreRefusedWithTheirMessages) {
  try {
    deck->AddCard(nullptr);
    // Reached only if the call above did not throw; without it a missing exception would go
    // unnoticed.
    FAIL() << "no throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "tried to add a null card!");
  }
  EXPECT_THROW(deck->DrawNext(nullptr), std::invalid_argument);
  try {
    deck->RemoveCard(nullptr);
    FAIL() << "no throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "tried to remove a null card!");
  }
  deckChanged = 0;
  deck->DrawPile_Add(nullptr);
  deck->DiscardPile_Add(nullptr, true);
  deck->DrawPile_Insert(nullptr, 0);
  deck->DiscardPile_Insert(nullptr, 3);
  EXPECT_EQ(Errors("card is null!"), 4);
  EXPECT_EQ(deckChanged, 0);
  EXPECT_EQ(deck->DrawPileSize() + deck->DiscardPileSize(), 0);
}

TEST_F(HeroDeckTest, RandomCardComesFromTheWholeDeckList) {
  engine::Random::InitState(7);
  deck->AddCard(MakeCard("only"));
  EXPECT_EQ(deck->GetRandomCardFromDeck()->ID, "only");
  deck->AddCard(MakeCard("second"));
  std::set<std::string> seen;
  // The draw pile is empty throughout, so the picks can only come from the deck list. The fixed
  // seed gives the same 50 picks on each run.
  for (int i = 0; i < 50; ++i) seen.insert(deck->GetRandomCardFromDeck()->ID);
  EXPECT_EQ(seen, (std::set<std::string>{"only", "second"}));
}

// The hero starts each case at 4 fury.
TEST_F(HeroDeckTest, PlayedCardsAddTheirCostMinusOverloadAsFury) {
  struct Case {
    const char* name;
    ComboType school;
    int cost, overload;
    bool ultimate;
    HeroEffects flag;
    bool disable;
    int fury;
  };
  const HeroEffects none = HeroEffects::None;
  const Case cases[] = {
      {"plain", ComboType::Arcana, 3, 1, false, none, false, 6},
      {"overload above cost", ComboType::Arcana, 1, 3, false, none, false, 4},
      {"light without light fury", ComboType::Light, 3, 0, false, HeroEffects::Light_NoFuryGain, false, 4},
      {"void without void fury", ComboType::Void, 3, 0, false, HeroEffects::Void_NoFuryGain, false, 4},
      {"light fury flag leaves void alone", ComboType::Void, 3, 0, false, HeroEffects::Light_NoFuryGain, false, 7},
      {"no fury gain", ComboType::Arcana, 3, 0, false, HeroEffects::NoFuryGain, false, 4},
      {"blind", ComboType::Arcana, 3, 0, false, HeroEffects::Blind, false, 4},
      {"ultimate disabled", ComboType::Arcana, 3, 0, true, none, true, 4},
      {"ultimate", ComboType::Arcana, 3, 0, true, none, false, 0},
  };
  // Leaves room above the highest expected value, 7, so the maximum does not cut off a gain.
  hero->MaxFury = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fury carries over between cards, so each case starts again from 4. "plain" gives 4 + 3 - 1 =
    // 6. In "overload above cost" 1 - 3 is below zero and counts as no gain, so 4 stays.
    hero->SetHeroFury(4);
    deck->DisableUltimate = c.disable;
    if (c.flag != none) sheet->Set(c.flag);
    DeckCard asset = MakeCard(std::string("card ") + c.name, c.school, c.cost);
    // A cost above 0 is what marks the card as an ultimate. Playing it empties the fury to 0; with
    // DisableUltimate set it neither spends the 4 nor adds the card's 3.
    if (c.ultimate) asset->UltimateCost = 10;
    Play(asset, c.overload);
    EXPECT_EQ(hero->HeroFury(), c.fury);
    if (c.flag != none) sheet->Unset(c.flag);
  }
}

TEST_F(HeroDeckTest, PlayedCardsAreRoutedByKind) {
  struct Case {
    const char* name;
    CardType type;
    ComboType school;
    bool standard;
    int discards;
    bool backInHand;
    std::vector<DeckLocation> banner;
  };
  const Case cases[] = {
      {"normal", CardType::Normal, ComboType::Arcana, false, 1, false, {}},
      {"recycle", CardType::Recycle, ComboType::Arcana, false, 1, false, {}},
      {"expend", CardType::Expend, ComboType::Arcana, false, 0, false, {DeckLocation::Expend}},
      {"standard returns arcana", CardType::Normal, ComboType::Arcana, true, 0, true, {}},
      {"standard ignores void", CardType::Normal, ComboType::Void, true, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clear empties the piles as well as the list, which is why each case can expect its own
    // discard count and not a running total.
    deck->Clear();
    deck->AddCard(MakeCard("owned"));
    banner->moves.clear();
    if (c.standard) {
      // The returning needs both the flag on the sheet and the status itself, so both are set, and
      // a frame passes before the card is played.
      sheet->Set(HeroEffects::Mark_CrusaderStandard);
      BaseStatusEffect::Add<StandardMark>(hero->ID(), hero->ID(), 1, 2, 0, false);
      Frame();
    }
    const int hand = HandSize();
    deckChanged = 0;
    DeckCard played = MakeCard("played", c.school, 1, c.type);
    Play(played);
    EXPECT_EQ(deck->DiscardPileSize(), c.discards);
    EXPECT_EQ(deck->DrawNextSize(), 0);
    EXPECT_EQ(banner->moves, c.banner);
    // Asserted because the next step reads the last card in the hand. The hand is measured anew in
    // each case, as a returned card stays in it.
    ASSERT_EQ(HandSize(), hand + (c.backInHand ? 1 : 0));
    if (c.backInHand) {
      EXPECT_EQ(hero->heroCards.back()->CardAsset, played);
    }
    // The standard is spent on the card it returns, and only on that.
    EXPECT_EQ(BaseStatusEffect::HasEffect(EffectID::Mark_CrusaderStandard, hero->ID()), c.standard && !c.backInHand);
    EXPECT_GE(deckChanged, 1);
    // The void card leaves the mark unspent, so it is removed here to keep cases apart.
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Mark_CrusaderStandard, hero->ID(), 10);
    sheet->Unset(HeroEffects::Mark_CrusaderStandard);
  }
}

TEST_F(HeroDeckTest, CardsOfOthersAndPassiveArtifactCardsAreIgnored) {
  Play(MakeCard("theirs"), 0, other);

  auto passive = std::make_shared<ArtifactAsset>();
  DeckCard artifactCard = MakeCard("artifact card");
  artifactCard->IsArtifact = true;
  // The card refers to the artifact asset itself, so giving that asset an active card further down
  // changes how this same card is treated.
  artifactCard->ArtifactCard.Set(passive);
  Play(artifactCard);

  EXPECT_EQ(deck->DiscardPileSize(), 0);
  EXPECT_EQ(hero->HeroFury(), 0);
  EXPECT_EQ(deckChanged, 0);

  // An artifact with an active card is played like any card.
  passive->ActiveCard.Set(MakeCard("active"));
  Play(artifactCard);
  EXPECT_EQ(deck->DiscardPileSize(), 1);
}

TEST_F(HeroDeckTest, DiscardedAndCraftedCards) {
  auto mine = CardLogic::Create(MakeCard("mine"), local(), hero, -1);
  // The card was made for the first hero, but the event names the second, so the deck ignores it:
  // the hero in the event decides.
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(mine.get(), other, true));
  EXPECT_EQ(deck->DiscardPileSize(), 0);
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(mine.get(), hero, true));
  EXPECT_EQ(Ids(deck->DiscardPile()), std::vector<std::string>{"mine"});

  // A crafted card draws its replacement a tenth of a second after it is played.
  deck->AddCard(MakeCard("next"));
  // Needed in the draw pile as well as the list, so that the replacement is known to be "next".
  deck->DrawPile_Add(MakeCard("next"));
  DeckCard crafted = MakeCard("crafted");
  crafted->Crafted = true;
  const int hand = HandSize();
  Play(crafted);
  // Nothing is drawn at once. The 0.3 seconds that follow go well past the delay.
  EXPECT_EQ(HandSize(), hand);
  Seconds(0.3f);
  ASSERT_EQ(HandSize(), hand + 1);
  EXPECT_EQ(hero->heroCards.back()->CardAsset->ID, "next");
}

// Without a path no card counts as the ultimate. Once there is one, the match does not depend on
// the object, since a fresh card with the same id is found. With no owner there is no path to ask
// for, so the answers are false and null.
TEST_F(HeroDeckTest, UltimatesComeFromTheHerosCurrentPath) {
  auto path = std::make_shared<HeroPathAsset>();
  DeckCard ult = MakeCard("ult");
  ult->UltimateCost = 10;
  path->Ultimate.Set(ult);
  EXPECT_FALSE(deck->UltInDeck(MakeCard("ult")));  // no path yet
  AssetServices::Get().GetCurrentPath = [&](const HeroAsset&) { return path; };
  EXPECT_TRUE(deck->UltInDeck(MakeCard("ult")));
  EXPECT_FALSE(deck->UltInDeck(MakeCard("other")));
  EXPECT_FALSE(deck->UltInDeck(nullptr));
  EXPECT_EQ(deck->Ultimate()->ID, "ult");
  deck->_owner = nullptr;
  EXPECT_FALSE(deck->UltInDeck(MakeCard("ult")));
  EXPECT_EQ(deck->Ultimate(), nullptr);
}

TEST_F(HeroDeckTest, ArtifactSlots) {
  auto a = std::make_shared<ArtifactAsset>(), b = std::make_shared<ArtifactAsset>(),
       c = std::make_shared<ArtifactAsset>();
  a->ID = "a", a->name = "Axe";
  b->ID = "b", b->name = "Bow", b->Rarity = Artifact::Rarity::Heirloom;
  c->ID = "c", c->name = "Cup";
  // An index of -1 or one past the end is accepted, and 1 then puts the Bow between the other two,
  // giving a, b, c although it was added last.
  deck->AddArtifact(a, -1);
  deck->AddArtifact(c, 5);
  deck->AddArtifact(b, 1);
  EXPECT_EQ(deck->Artifacts(), (std::vector<HeroDeck::Artifact>{a, b, c}));
  EXPECT_EQ(deck->GetHeirloom(), b);
  EXPECT_TRUE(deck->HasArtifact("Cup"));
  // A copy has the same ID and name but is another object. HasArtifact accepts it, while
  // ContainsArtifact wants the very object that was added.
  auto copy = std::make_shared<ArtifactAsset>(*a);
  EXPECT_TRUE(deck->HasArtifact(copy));
  EXPECT_FALSE(deck->ContainsArtifact(copy));
  EXPECT_FALSE(deck->HasArtifact(HeroDeck::Artifact{}));
  // With three artifacts the last index is 2, so 3 is the first one out of bounds. It gives null
  // and a log line, not an exception.
  EXPECT_EQ(deck->GetArtifact(3), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Log, "GetArtifact - index out of bounds 3"), 1);
}

}  // namespace
}  // namespace battlescene_test
