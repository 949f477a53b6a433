#include "battle/hero_deck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "battle_test_support.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/types/combat_types.h"

namespace {

using Card = HeroDeck::Card;

Card MakeCard(const std::string& id, ComboType school = ComboType::Elemental, int apCost = 1,
              CardType type = CardType::Normal) {
  auto c = std::make_shared<CardAsset>();
  c->ID = id;
  c->name = id;
  c->comboType = school;
  c->APCost = apCost;
  c->Type = type;
  return c;
}

std::vector<std::string> Ids(const std::vector<Card>& pile) {
  std::vector<std::string> out;
  for (const Card& c : pile) out.push_back(c->ID);
  return out;
}

class HeroDeckTest : public battletest::AppTest {
 protected:
  battletest::FakeSide side;
  HeroVisual* hero = nullptr;
  HeroVisual* other = nullptr;  // a hero of the same side with a deck of its own
  HeroStatus* sheet = nullptr;
  HeroDeck* deck = nullptr;

  int deckChanged = 0;
  EventHandler<EventDeckChanged> onDeckChanged{[this](void*, EventDeckChanged& e) {
    EXPECT_EQ(e.Target, static_cast<ICharacter*>(hero));
    ++deckChanged;
  }};
  std::vector<int> furyWrites;  // the hero's fury is 0 throughout
  std::optional<float> maul;
  int draws = 0, redraws = 0, marksRemoved = 0;
  std::vector<DeckLocation> sentTo, animatedTo;

  HeroVisual* MakeHero(const std::string& objectName, const std::string& assetName) {
    engine::GameObject* go = engine::GameObject::Create(objectName);
    go->AddComponent<HeroStatus>();
    go->AddComponent<IDHolder>();
    auto* h = go->AddComponent<HeroVisual>();
    h->heroAsset = std::make_shared<HeroAsset>();
    h->heroAsset->name = assetName;
    h->heroAsset->Type = HeroType::Hero;
    h->heroAsset->MaxHealth = 30;
    h->SetOwner(side.player());
    h->LoadHeroInfoFromAsset(true, false);
    return h;
  }

  void SetUp() override {
    AppTest::SetUp();
    IDFactory::Clear();
    CardLogic::Clear();
    CardLogicLinks::BattleManagerExists = [] { return true; };
    CardLogicLinks::PlayerID = [](Player*) { return 3; };
    HeroVisualServices::Get().playerID = [](Player*) { return 3; };
    hero = MakeHero("Hero Knight", "Knight");
    other = MakeHero("Hero Archer", "Archer");
    sheet = hero->Effects();

    HeroDeckLinks::SetFury = [this](HeroVisual* h, int v) {
      EXPECT_EQ(h, hero);
      furyWrites.push_back(v);
    };
    HeroDeckLinks::ElementalMaulFuryMultiplier = [this](HeroVisual*) { return maul; };
    HeroDeckLinks::BoonofFuryExtraFury = [](HeroVisual*) { return std::optional<int>(3); };
    HeroDeckLinks::DrawACard = [this](HeroVisual*) { ++draws; };
    HeroDeckLinks::RemoveCrusaderStandardMarks = [this](HeroVisual*) {
      ++marksRemoved;
      sheet->Unset(HeroEffects::Mark_CrusaderStandard);
    };
    HeroDeckLinks::InBattle = [] { return true; };
    HeroDeckLinks::PlayRedrawEffect = [this](HeroVisual*) { ++redraws; };
    HeroDeckLinks::AnimateCard = [this](HeroVisual*, const CardAsset&, DeckLocation l) { animatedTo.push_back(l); };
    HeroDeckLinks::SendCardObject = [this](CardLogic*, DeckLocation l) { sentTo.push_back(l); };

    auto* deckObject = engine::GameObject::Create("Deck");
    deck = deckObject->AddComponent<HeroDeck>();
    deck->_owner = hero;
    Frame();  // the deck starts
    EventDeckChanged::Subcribe(onDeckChanged);
  }
  void TearDown() override {
    CardLogic::Clear();
    IDHolder::Clear();
    IDFactory::Clear();
    HeroVisualServices::Reset();
    CardLogicLinks::BattleManagerExists = nullptr;
    CardLogicLinks::PlayerID = nullptr;
    HeroDeckLinks::SetFury = nullptr;
    HeroDeckLinks::ElementalMaulFuryMultiplier = nullptr;
    HeroDeckLinks::BoonofFuryExtraFury = nullptr;
    HeroDeckLinks::DrawACard = nullptr;
    HeroDeckLinks::RemoveCrusaderStandardMarks = nullptr;
    HeroDeckLinks::InBattle = nullptr;
    HeroDeckLinks::PlayRedrawEffect = nullptr;
    HeroDeckLinks::AnimateCard = nullptr;
    HeroDeckLinks::SendCardObject = nullptr;
    AppTest::TearDown();
  }

  // A draw pile in the given order, top first, without shuffling.
  void Pile(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      deck->AddCard(MakeCard(id));
      deck->DrawPile_Insert(MakeCard(id), 1000);
    }
  }

  std::shared_ptr<CardLogic> Play(const Card& asset, int overload = 0, HeroVisual* caster = nullptr) {
    if (!caster) caster = hero;
    auto card = CardLogic::Create(asset, side.player(), caster, -1);
    card->_overloadAPUsed = overload;
    EventCardPlayed::Trigger(nullptr, EventCardPlayed(card.get(), caster, other, false));
    return card;
  }
};

TEST_F(HeroDeckTest, StartingRegistersTheDeckWithItsHero) {
  EXPECT_EQ(hero->heroDeck, deck);
  EXPECT_EQ(other->heroDeck, nullptr);
}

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
  EXPECT_EQ(redraws, 0);
}

TEST_F(HeroDeckTest, AnEmptyDrawPileTakesInTheDiscardPile) {
  for (const char* id : {"a", "b", "c"}) {
    deck->AddCard(MakeCard(id));
    deck->DiscardPile_Add(MakeCard(id), false);
  }
  Card first = deck->Draw();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(deck->DrawPileSize(), 2);
  EXPECT_EQ(deck->DiscardPileSize(), 0);
  EXPECT_EQ(redraws, 1);
  std::set<std::string> all{first->ID};
  for (const Card& c : deck->DrawPile()) all.insert(c->ID);
  EXPECT_EQ(all, (std::set<std::string>{"a", "b", "c"}));

  // Both piles empty: the reshuffle still shows, and the draw comes back empty.
  deck->Draw();
  deck->Draw();
  redraws = 0;
  log.clear();
  EXPECT_EQ(deck->Draw(), nullptr);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(Count(engine::LogType::Warning, "Knight has no cards to draw"), 1);
}

TEST_F(HeroDeckTest, AHeroWithoutCardsLeavesTheBoardOnItsFirstDraw) {
  deckChanged = 0;
  EXPECT_EQ(deck->Draw(), nullptr);
  EXPECT_FALSE(hero->gameObject()->activeSelf());
  EXPECT_EQ(Errors("Hero Knight has no cards!"), 1);
  EXPECT_EQ(deckChanged, 0);

  deck->_owner = nullptr;
  EXPECT_EQ(deck->Draw(), nullptr);
  EXPECT_EQ(Errors("null hero has no cards!"), 1);
}

// Each position swaps with any position of the whole pile, in turn; a seed deals the same order.
TEST_F(HeroDeckTest, BuildShufflesTheDeckListBySwappingEachPositionWithAnyOther) {
  const std::vector<std::string> ids{"a", "b", "c", "d", "e", "f"};
  for (const std::string& id : ids) deck->AddCard(MakeCard(id));
  deck->DiscardPile_Add(MakeCard("old"), false);

  engine::Random::InitState(1234);
  std::vector<std::string> expected = ids;
  for (size_t i = 0; i < expected.size(); ++i)
    std::swap(expected[i], expected[static_cast<size_t>(engine::Random::Range(0, 6))]);

  engine::Random::InitState(1234);
  deckChanged = 0;
  deck->Build();
  EXPECT_EQ(Ids(deck->DrawPile()), expected);
  EXPECT_NE(Ids(deck->DrawPile()), ids);
  EXPECT_EQ(deck->DiscardPileSize(), 0);
  EXPECT_EQ(deckChanged, 1);
  EXPECT_EQ(Ids(deck->Cards()), ids);  // the deck list keeps its order
}

TEST_F(HeroDeckTest, TheShuffleIsHeardOnlyInBattle) {
  WriteContent("Audio/banks.json",
               R"({"events": [{"path": "event:/SFX/ui/combat/ui_shuffleDeck", "file": "Audio/blip.wav"}]})");
  std::filesystem::copy_file(std::filesystem::path(SHARDLANE_FIXTURES_DIR) / "audio/Audio/blip.wav",
                             dir / "content/Audio/blip.wav");
  engine::Audio::ReloadBanks();
  auto shuffles = [] {
    int n = 0;
    for (const engine::AudioVoice& v : engine::Audio::Voices()) n += v.path == HeroDeck::SHUFFLE_SOUND;
    return n;
  };
  deck->AddCard(MakeCard("a"));
  HeroDeckLinks::InBattle = [] { return false; };
  deck->Build();
  deck->ShuffleDiscardToDrawPile();
  EXPECT_EQ(shuffles(), 0);
  HeroDeckLinks::InBattle = [] { return true; };
  deck->Build();
  EXPECT_EQ(shuffles(), 1);
}

TEST_F(HeroDeckTest, InsertPutsTheCardOnTopInsideOrAtTheBottom) {
  struct Case {
    int index;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0, {"n", "a", "b", "c", "d", "e"}},  {-1, {"n", "a", "b", "c", "d", "e"}},
      {2, {"a", "b", "n", "c", "d", "e"}},  {5, {"a", "b", "c", "d", "e", "n"}},
      {9, {"a", "b", "c", "d", "e", "n"}},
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

TEST_F(HeroDeckTest, NullCardsAreRefusedWithTheirMessages) {
  try {
    deck->AddCard(nullptr);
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
  for (int i = 0; i < 50; ++i) seen.insert(deck->GetRandomCardFromDeck()->ID);
  EXPECT_EQ(seen, (std::set<std::string>{"only", "second"}));
}

TEST_F(HeroDeckTest, PlayedCardsAddTheirCostMinusOverloadAsFury) {
  struct Case {
    const char* name;
    ComboType school;
    int cost, overload;
    bool ultimate;
    std::optional<float> maul;
    HeroEffects flag;
    bool disable;
    std::vector<int> writes;
  };
  const HeroEffects none = HeroEffects::None;
  const Case cases[] = {
      {"plain", ComboType::Arcana, 3, 1, false, {}, none, false, {2}},
      {"overload above cost", ComboType::Arcana, 1, 3, false, {}, none, false, {0}},
      {"maul on elemental", ComboType::Elemental, 3, 1, false, 2.0f, none, false, {5}},
      {"maul on nature", ComboType::Nature, 2, 0, false, 2.0f, none, false, {4}},
      {"maul ignores arcana", ComboType::Arcana, 3, 1, false, 2.0f, none, false, {2}},
      {"light without light fury", ComboType::Light, 3, 0, false, {}, HeroEffects::Light_NoFuryGain, false, {}},
      {"void without void fury", ComboType::Void, 3, 0, false, {}, HeroEffects::Void_NoFuryGain, false, {}},
      {"light fury flag leaves void alone", ComboType::Void, 3, 0, false, {}, HeroEffects::Light_NoFuryGain, false, {3}},
      {"no fury gain", ComboType::Arcana, 3, 0, false, {}, HeroEffects::NoFuryGain, false, {}},
      {"ultimate disabled", ComboType::Arcana, 3, 0, true, {}, none, true, {}},
      {"ultimate", ComboType::Arcana, 3, 0, true, {}, none, false, {0}},
      {"ultimate spends the fury boon's extra too", ComboType::Arcana, 3, 0, true, {}, HeroEffects::BoonofFury, false, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    furyWrites.clear();
    maul = c.maul;
    deck->DisableUltimate = c.disable;
    if (c.flag != none) sheet->Set(c.flag);
    Card asset = MakeCard(std::string("card ") + c.name, c.school, c.cost);
    if (c.ultimate) asset->UltimateCost = 10;
    Play(asset, c.overload);
    EXPECT_EQ(furyWrites, c.writes);
    if (c.flag != none) sheet->Unset(c.flag);
  }
}

TEST_F(HeroDeckTest, PlayedCardsAreRoutedByKind) {
  struct Case {
    const char* name;
    CardType type;
    ComboType school;
    bool crusader;
    int discards;
    std::vector<DeckLocation> sent;
    int drawNext, draws, marksRemoved;
  };
  const Case cases[] = {
      {"normal", CardType::Normal, ComboType::Arcana, false, 1, {DeckLocation::DiscardPile}, 0, 0, 0},
      {"recycle", CardType::Recycle, ComboType::Arcana, false, 1, {DeckLocation::DiscardPile}, 0, 0, 0},
      {"expend", CardType::Expend, ComboType::Arcana, false, 0, {DeckLocation::Expend}, 0, 0, 0},
      {"standard returns arcana", CardType::Normal, ComboType::Arcana, true, 0, {DeckLocation::DiscardPile}, 1, 1, 1},
      {"standard ignores void", CardType::Normal, ComboType::Void, true, 1, {DeckLocation::DiscardPile}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    deck->Clear();
    sentTo.clear();
    animatedTo.clear();
    draws = marksRemoved = deckChanged = 0;
    if (c.crusader) sheet->Set(HeroEffects::Mark_CrusaderStandard);
    Play(MakeCard("played", c.school, 1, c.type));
    EXPECT_EQ(deck->DiscardPileSize(), c.discards);
    EXPECT_EQ(sentTo, c.sent);
    EXPECT_EQ(deck->DrawNextSize(), c.drawNext);
    EXPECT_EQ(draws, c.draws);
    EXPECT_EQ(marksRemoved, c.marksRemoved);
    EXPECT_EQ(animatedTo, c.type == CardType::Expend ? std::vector<DeckLocation>{DeckLocation::Expend}
                                                      : std::vector<DeckLocation>{});
    EXPECT_EQ(deckChanged, 1);
    sheet->Unset(HeroEffects::Mark_CrusaderStandard);
  }
}

TEST_F(HeroDeckTest, CardsOfOthersAndPassiveArtifactCardsAreIgnored) {
  Play(MakeCard("theirs"), 0, other);

  auto passive = std::make_shared<ArtifactAsset>();
  Card artifactCard = MakeCard("artifact card");
  artifactCard->IsArtifact = true;
  artifactCard->ArtifactCard.Set(passive);
  Play(artifactCard);

  EXPECT_EQ(deck->DiscardPileSize(), 0);
  EXPECT_TRUE(furyWrites.empty());
  EXPECT_EQ(deckChanged, 0);

  // An artifact with an active card is played like any card.
  passive->ActiveCard.Set(MakeCard("active"));
  Play(artifactCard);
  EXPECT_EQ(deck->DiscardPileSize(), 1);
}

TEST_F(HeroDeckTest, DiscardedAndCraftedCards) {
  auto mine = CardLogic::Create(MakeCard("mine"), side.player(), hero, -1);
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(mine.get(), other, true));
  EXPECT_EQ(deck->DiscardPileSize(), 0);
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(mine.get(), hero, true));
  EXPECT_EQ(Ids(deck->DiscardPile()), std::vector<std::string>{"mine"});

  // A crafted card draws its replacement a tenth of a second after it is played.
  Card crafted = MakeCard("crafted");
  crafted->Crafted = true;
  Play(crafted);
  EXPECT_EQ(draws, 0);
  Seconds(0.3f);
  EXPECT_EQ(draws, 1);
}

TEST_F(HeroDeckTest, UltimatesComeFromTheHerosCurrentPath) {
  auto path = std::make_shared<HeroPathAsset>();
  Card ult = MakeCard("ult");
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
  AssetServices::Reset();
}

TEST_F(HeroDeckTest, ArtifactSlots) {
  auto a = std::make_shared<ArtifactAsset>(), b = std::make_shared<ArtifactAsset>(),
       c = std::make_shared<ArtifactAsset>();
  a->ID = "a", a->name = "Axe";
  b->ID = "b", b->name = "Bow", b->Rarity = Artifact::Rarity::Heirloom;
  c->ID = "c", c->name = "Cup";
  deck->AddArtifact(a, -1);
  deck->AddArtifact(c, 5);
  deck->AddArtifact(b, 1);
  EXPECT_EQ(deck->Artifacts(), (std::vector<HeroDeck::Artifact>{a, b, c}));
  EXPECT_EQ(deck->GetHeirloom(), b);
  EXPECT_TRUE(deck->HasArtifact("Cup"));
  auto copy = std::make_shared<ArtifactAsset>(*a);
  EXPECT_TRUE(deck->HasArtifact(copy));
  EXPECT_FALSE(deck->ContainsArtifact(copy));
  EXPECT_FALSE(deck->HasArtifact(HeroDeck::Artifact{}));
  EXPECT_EQ(deck->GetArtifact(3), nullptr);
  EXPECT_TRUE(Logged("GetArtifact - index out of bounds 3"));
}

}  // namespace
