// The squad: its JSON text written and read back, the reading fallbacks, malformed text, the
// ratings and lookups, the artifact and rune stat helpers, and what it answers the battle.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/run/run_battle_hooks.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "support/app_fixture.h"
#include "support/local_account.h"

namespace {

// The name differs from the ID, so a squad that wrote names into its text would not find its cards
// again when read back.
std::shared_ptr<CardAsset> MakeCard(const std::string& id) {
  auto c = std::make_shared<CardAsset>();
  c->ID = id;
  c->name = "Card " + id;
  return c;
}

std::shared_ptr<ArtifactAsset> MakeArtifact(const std::string& id) {
  auto a = std::make_shared<ArtifactAsset>();
  a->ID = id;
  a->name = "Artifact " + id;
  return a;
}

// A small catalogue in memory: monsters (whose full card list is their normal monster cards),
// cards, artifacts, and the default card for unknown card IDs.
class SquadTest : public test_support::LoggedAppTest {
 protected:
  // The order matters. Cards come before heroes because AddHero looks them up, and the sign-in
  // comes before Unlock because the roster belongs to the profile.
  void SetUp() override {
    OpenLoggedApp("shardlane_squad");
    for (const char* id : {"c1", "c2", "c3", "u1", "u2"}) cards[id] = MakeCard(id);
    defaultCard = MakeCard("default");
    for (const char* id : {"a1", "a2", "a3", "h1"}) artifacts[id] = MakeArtifact(id);
    AddHero("hero-a", {"c1", "c2"}, 5);
    AddHero("hero-b", {"c3"}, 5);
    AddHero("hero-c", {"c1"}, 5);
    AddHero("hero-d", {}, 5);

    // The profile's roster holds the heroes (unlocked, as the game unlocks a hero).
    test_support::SignInLocalAccount();
    for (const auto& [id, hero] : heroes) HeroCollection::Instance().Unlock(hero);
    // Unknown cards give the default card while unknown artifacts give null, and the reading tests
    // rely on that difference. Both lookups search the maps at call time, so a card that a test
    // adds later is found too. They capture the fixture and are valid only while it lives.
    AssetServices::Get().CardFromID = [this](const std::string& id, bool) {
      auto it = cards.find(id);
      return it == cards.end() ? defaultCard : it->second;
    };
    AssetServices::Get().ArtifactFromID = [this](const std::string& id) -> std::shared_ptr<ArtifactAsset> {
      auto it = artifacts.find(id);
      return it == artifacts.end() ? nullptr : it->second;
    };
  }
  void TearDown() override {
    // Runs after each test, though just one test body here installs the links, so the call has to
    // do no harm when there is nothing to take out.
    UninstallSquadLinks();
    CloseApp();
  }

  // An ID missing from cards makes at() throw, so a misspelt card stops the test instead of
  // leaving a hero with a shorter list.
  void AddHero(const std::string& id, const std::vector<std::string>& cardIDs, int offense) {
    auto h = std::make_shared<HeroAsset>();
    h->ID = id;
    h->name = id;
    h->Type = HeroType::Monster;
    h->StatOffense = offense;
    for (const auto& c : cardIDs) {
      HeroAsset::MonsterCard e;
      e.Type = MonsterCardType::Normal;
      e.Card = cards.at(c);
      h->MonsterCards.push_back(e);
    }
    heroes[id] = h;
  }

  // A missing list and an empty one both come back empty, so tests that care about the difference
  // check slot.Cards first. A null card shows as a marker instead of being dereferenced.
  static std::vector<std::string> CardIDs(const Squad::Hero& slot) {
    std::vector<std::string> out;
    if (slot.Cards)
      for (auto& c : *slot.Cards) out.push_back(c ? c->ID : "<null>");
    return out;
  }

  // Keyed by ID. Lookups hand out these same pointers, so tests can compare assets by identity.
  std::map<std::string, std::shared_ptr<CardAsset>> cards;
  std::map<std::string, std::shared_ptr<ArtifactAsset>> artifacts;
  // Built anew for each test, which lets a test edit a hero, such as its schools, without
  // affecting the next one.
  std::map<std::string, std::shared_ptr<HeroAsset>> heroes;
  std::shared_ptr<CardAsset> defaultCard;
};

// The squad's name is not part of the text, which is why FromJson takes it separately. Empty
// places are written as empty strings, so heroes and artifacts keep three entries each and
// positions survive.
constexpr const char* EMPTY_SQUAD_JSON = R"({"squad":{"Starter":false,"heroes":["","",""],"decks":{)"
                                         R"("A":{"cards":[],"ultimate":"","heirloom":"","artifacts":["","",""]},)"
                                         R"("B":{"cards":[],"ultimate":"","heirloom":"","artifacts":["","",""]},)"
                                         R"("C":{"cards":[],"ultimate":"","heirloom":"","artifacts":["","",""]}}}})";

TEST_F(SquadTest, EmptySquadWritesTheFixedCompactTextAndReadsBackEmpty) {
  auto squad = Squad::CreateEmpty("Team");
  EXPECT_EQ(squad->Name, "Team");
  EXPECT_FALSE(squad->IsStarter);
  EXPECT_EQ(squad->ToJson(), EMPTY_SQUAD_JSON);

  auto back = Squad::FromJson("Team", EMPTY_SQUAD_JSON);
  EXPECT_EQ(back->Name, "Team");
  for (Squad::Hero* slot : back->Heroes()) {
    EXPECT_EQ(slot->Asset, nullptr);
    // The list must exist even when it holds nothing, since callers add cards through the pointer.
    ASSERT_TRUE(slot->Cards);
    EXPECT_TRUE(slot->Cards->empty());
    EXPECT_EQ(slot->Heirloom, nullptr);
    EXPECT_EQ(slot->Artifact1, nullptr);
    EXPECT_EQ(slot->Artifact2, nullptr);
    EXPECT_EQ(slot->Artifact3, nullptr);
    // An empty ultimate ID is no ultimate, not the catalogue's default card.
    EXPECT_EQ(slot->Ultimate, nullptr);
  }
}

// The heroes are deliberately out of alphabetical order, and hero-b gets a card that is not its
// own (c1) and one card twice. Reading must not sort, remove duplicates or filter by the hero's
// own list.
TEST_F(SquadTest, RoundTripKeepsStarterOrderDuplicatesAndArtifactPositions) {
  auto squad = Squad::CreateEmpty("Team");
  squad->IsStarter = true;
  squad->SetHero(0, "hero-b");
  squad->SetHero(1, "hero-a");
  squad->SetHero(2, "hero-c");
  // Comes after SetHero, which gives the slot the hero's own cards; here they are replaced.
  squad->Hero1.Cards = std::make_shared<std::vector<std::shared_ptr<CardAsset>>>(
      std::vector<std::shared_ptr<CardAsset>>{cards["c3"], cards["c1"], cards["c3"]});
  squad->Hero1.Ultimate = cards["u2"];
  squad->Hero1.Heirloom = artifacts["h1"];
  squad->Hero1.SetArtifact(0, "a1");
  squad->Hero1.SetArtifact(2, "a3");  // the middle artifact stays empty
  squad->Hero3.SetArtifact(1, "a2");

  const std::string text = squad->ToJson();
  auto back = Squad::FromJson("Team", text);
  EXPECT_TRUE(back->IsStarter);
  // Loading sets fields through the same slots a player edits, yet a squad just read must not
  // count as changed.
  EXPECT_FALSE(back->IsDirty);
  EXPECT_EQ(back->Hero1.ID(), "hero-b");
  EXPECT_EQ(back->Hero2.ID(), "hero-a");
  EXPECT_EQ(back->Hero3.ID(), "hero-c");
  EXPECT_EQ(CardIDs(back->Hero1), (std::vector<std::string>{"c3", "c1", "c3"}));
  EXPECT_EQ(CardIDs(back->Hero2), (std::vector<std::string>{"c1", "c2"}));
  ASSERT_TRUE(back->Hero1.Ultimate);
  EXPECT_EQ(back->Hero1.Ultimate->ID, "u2");
  EXPECT_EQ(back->Hero1.Heirloom, artifacts["h1"]);
  EXPECT_EQ(back->Hero1.Artifact1, artifacts["a1"]);
  EXPECT_EQ(back->Hero1.Artifact2, nullptr);
  EXPECT_EQ(back->Hero1.Artifact3, artifacts["a3"]);
  EXPECT_EQ(back->Hero3.Artifact2, artifacts["a2"]);
  // Written again, the text is the same.
  EXPECT_EQ(back->ToJson(), text);
}

TEST_F(SquadTest, IdsWithQuotesAndBackslashesStayInsideTheirStrings) {
  // The card has to be in the catalogue before the text is read, or the lookup would answer with
  // the default card and hide whether the ID survived. Unescaped, the quote would end the JSON
  // string early.
  cards["we\"ird\\id"] = MakeCard("we\"ird\\id");
  auto squad = Squad::CreateEmpty("Team");
  squad->SetHero(0, "hero-d");
  squad->Hero1.Cards->push_back(cards["we\"ird\\id"]);
  auto back = Squad::FromJson("Team", squad->ToJson());
  EXPECT_EQ(CardIDs(back->Hero1), (std::vector<std::string>{"we\"ird\\id"}));
}

TEST_F(SquadTest, ReadingFallbacks) {
  // Four heroes: the fourth is ignored. Deck A has no "cards" (the hero's full list), deck B an
  // empty list, deck C an unknown card (the default card); an unknown hero leaves its slot empty.
  const std::string text = R"({"squad":{"heroes":["hero-a","nobody","hero-b","hero-c"],"decks":{)"
                           R"("A":{"artifacts":["a1"]},)"
                           R"("B":{"cards":[],"artifacts":[]},)"
                           R"("C":{"cards":["c3","zzz"],"ultimate":"u1","heirloom":"h1","artifacts":["","","a3"]}}}})";
  // Decks A, B and C belong to the first, second and third slot by position. The unknown hero
  // therefore does not shift anything: hero-b stays third and gets deck C. An artifact list
  // shorter than three leaves the remaining places empty.
  auto s = Squad::FromJson("Team", text);
  EXPECT_FALSE(s->IsStarter);
  EXPECT_EQ(s->Hero1.ID(), "hero-a");
  EXPECT_EQ(CardIDs(s->Hero1), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(s->Hero1.Artifact1, artifacts["a1"]);
  EXPECT_EQ(s->Hero2.Asset, nullptr);
  ASSERT_TRUE(s->Hero2.Cards);
  EXPECT_TRUE(s->Hero2.Cards->empty());
  EXPECT_EQ(s->Hero3.ID(), "hero-b");
  EXPECT_EQ(CardIDs(s->Hero3), (std::vector<std::string>{"c3", "default"}));
  EXPECT_EQ(s->Hero3.Ultimate, cards["u1"]);
  EXPECT_EQ(s->Hero3.Heirloom, artifacts["h1"]);
  EXPECT_EQ(s->Hero3.Artifact3, artifacts["a3"]);

  // Empty text and an object without "squad" count as no squad rather than as an error, unlike the
  // array [1,2] in the next test.
  for (const char* none : {"", R"({"other":1})"}) {
    auto e = Squad::FromJson("Team", none);
    EXPECT_EQ(e->Hero1.Asset, nullptr) << none;
    EXPECT_FALSE(e->IsStarter) << none;
  }
}

// Each message must name both the squad and the place of the trouble, down to the index in an
// array, so that a broken save can be found from the log alone.
TEST_F(SquadTest, MalformedTextIsAnErrorNamingWhatAndWhere) {
  struct Case {
    const char* text;
    const char* names;
  };
  // The second field is a fragment of the expected message. 1e400 is well-formed JSON but too
  // large for a double, so it has its own wording apart from the syntax error. The null text
  // stands for the huge deck, which is built at run time.
  const Case cases[] = {
      {R"({"squad":{"heroes":[)", "not JSON at byte"},
      {R"({"squad":{"heroes":[1e400]}})", "not readable JSON ([json.exception.out_of_range.406] number overflow"},
      {R"({"squad":{"decks":{}}})", "missing \"heroes\" in \"squad\""},
      {R"({"squad":{"heroes":[]}})", "missing \"decks\" in \"squad\""},
      {R"({"squad":{"heroes":"x","decks":{}}})", "squad.heroes is not an array"},
      {R"({"squad":{"heroes":[1],"decks":{}}})", "squad.heroes[0] is not a string"},
      {R"({"squad":{"heroes":[],"decks":{"A":{"artifacts":[]},"C":{"artifacts":[]}}}})",
       "missing \"B\" in squad.decks"},
      {R"({"squad":{"heroes":[],"decks":{"A":{"artifacts":[]},"B":{},"C":{"artifacts":[]}}}})",
       "missing \"artifacts\" in squad.decks.B"},
      {R"({"squad":{"heroes":[],"decks":{"A":{"artifacts":[],"cards":[true]},"B":{"artifacts":[]},"C":{"artifacts":[]}}}})",
       "squad.decks.A.cards[0] is not a string"},
      {R"([1,2])", "not a JSON object"},
      {nullptr, "squad.decks.B.cards lists 12000 cards, more than a deck holds (100)"},
  };
  // A deck far beyond any real one: battle preparation works through each of its cards.
  std::string huge = R"({"squad":{"heroes":[],"decks":{"A":{"artifacts":[]},"B":{"artifacts":[],"cards":[)";
  for (int i = 0; i < 12000; ++i) huge += i ? ",\"c\"" : "\"c\"";
  huge += R"(]},"C":{"artifacts":[]}}}})";
  // Taken by value because the table is const and the null text is filled in here. The pointer
  // stays valid since huge is not changed any more.
  for (Case c : cases) {
    if (!c.text) c.text = huge.c_str();
    try {
      Squad::FromJson("Team", c.text);
      // Not fatal, so one text that is wrongly accepted does not keep the later cases from
      // running.
      ADD_FAILURE() << "no error for " << std::string(c.text).substr(0, 80);
    } catch (const SquadJsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("\"Team\""), std::string::npos) << e.what();
    }
  }
  // The forgiving reader logs the error and gives an empty squad of that name.
  auto s = Squad::FromJsonOrEmpty("player", R"({"squad":{"heroes":["hero-a"]}})");
  EXPECT_EQ(s->Name, "player");
  // The text names hero-a before the missing decks are noticed; the half-read squad must be
  // dropped, not returned with that hero in it.
  EXPECT_EQ(s->Hero1.Asset, nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "missing \"decks\""), 1);
}

TEST_F(SquadTest, SetHeroOutsideTheSlotsChangesNothing) {
  auto s = Squad::CreateEmpty("x");
  s->SetHero(3, "hero-a");
  s->SetHero(-1, "hero-a");
  // Comparing the whole text catches a change in any slot, not just in the nearest one. The valid
  // index below then shows that the same call does work.
  EXPECT_EQ(s->ToJson(), EMPTY_SQUAD_JSON);
  s->SetHero(1, "hero-a");
  EXPECT_EQ(s->Hero2.ID(), "hero-a");
  EXPECT_EQ(CardIDs(s->Hero2), (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(SquadTest, RatingsCountEmptySlotsAsZeroOfThree) {
  auto s = Squad::CreateEmpty("x");
  s->SetHero(0, "hero-a");
  s->SetHero(1, "hero-b");
  s->SetHero(2, "hero-c");
  // Each hero has offense 5: 15 over three slots is 5, and 5 of 5 is 1.
  EXPECT_FLOAT_EQ(s->OffenseRating(), 1.0f);
  // An empty ID clears the slot. The sum is now 10, still divided by three, so the rating is about
  // 0.67; dividing by the two filled slots would give 1 again.
  s->SetHero(2, "");
  EXPECT_FLOAT_EQ(s->OffenseRating(), 10.0f / 3.0f / 5.0f);
  EXPECT_FLOAT_EQ(s->SpeedRating(), 0.0f);
}

TEST_F(SquadTest, LookupsByCardAndHeroAndCompleteness) {
  auto s = Squad::CreateEmpty("x");
  s->SetHero(0, "hero-a");  // c1, c2
  s->SetHero(1, "hero-b");  // c3
  s->SetHero(2, "hero-c");  // c1
  // Slots one and three both hold c1. GetHero answers with the first in slot order, while
  // GetHeroes below gives both.
  EXPECT_EQ(s->GetHero(cards["c1"].get()), &s->Hero1);
  EXPECT_EQ(s->GetHero(cards["c3"].get()), &s->Hero2);
  EXPECT_EQ(s->GetHero(cards["u1"].get()), nullptr);
  // The cast picks the card overload, as a bare nullptr would fit the hero overload equally well.
  EXPECT_EQ(s->GetHero(static_cast<const CardAsset*>(nullptr)), nullptr);
  EXPECT_EQ(s->GetHeroes(cards["c1"].get()), (std::vector<Squad::Hero*>{&s->Hero1, &s->Hero3}));
  EXPECT_EQ(s->GetHero(heroes["hero-b"].get()), &s->Hero2);

  // Only the artifacts change between the two checks, so heroes with cards are not enough for a
  // complete team. The same artifact in all nine places is accepted.
  EXPECT_FALSE(s->IsCompleteTeam());
  for (Squad::Hero* slot : s->Heroes())
    for (int i = 0; i < 3; ++i) slot->SetArtifact(i, "a1");
  EXPECT_TRUE(s->IsCompleteTeam());

  heroes["hero-a"]->ComboType_Primary = ComboType::Arcana;
  heroes["hero-a"]->ComboType_Secondary = ComboType::Arcana;
  heroes["hero-b"]->ComboType_Primary = ComboType::Arcana;
  heroes["hero-b"]->ComboType_Secondary = ComboType::Void;
  heroes["hero-c"]->ComboType_Primary = ComboType::Void;
  heroes["hero-c"]->ComboType_Secondary = ComboType::Light;
  // Primary and secondary count separately, even when equal: hero-a adds two to Arcana and hero-b
  // one, which makes 3. Void gets one each from hero-b and hero-c.
  auto counts = s->ColorCounts();
  EXPECT_EQ(counts[ComboType::Arcana], 3);
  EXPECT_EQ(counts[ComboType::Void], 2);
  EXPECT_EQ(counts[ComboType::Light], 1);
}

TEST_F(SquadTest, ArtifactAndRuneStatHelpersRoundHalvesToEven) {
  auto a = MakeArtifact("armour");
  auto entry = [](Artifact::Stat stat, Artifact::BoostType type, const char* v) {
    ArtifactAsset::StatBonusEntry e;
    e.Stat = stat;
    e.Type = type;
    e.Value = v;
    return e;
  };
  // 25 % and 35 % of 10 are 2.5 and 3.5: rounded to 2 and 4. Flat entries and other stats do not count.
  a->PassiveBonuses = {entry(Artifact::Stat::BaseArmor, Artifact::BoostType::Percent, "25"),
                       entry(Artifact::Stat::BaseArmor, Artifact::BoostType::Percent, "35"),
                       entry(Artifact::Stat::BaseArmor, Artifact::BoostType::Flat, "50"),
                       entry(Artifact::Stat::Intelligence, Artifact::BoostType::Percent, "25")};
  // Rounding halves up would give 3 + 4 = 7 here, so 6 shows the rule. The duration on the next
  // line comes from the Intelligence entry and keeps its fraction.
  EXPECT_FLOAT_EQ(Squad::Hero::ArtifactArmor(a.get(), 10), 6.0f);
  EXPECT_FLOAT_EQ(Squad::Hero::ArtifactDuration(a.get(), 10), 2.5f);
  EXPECT_FLOAT_EQ(Squad::Hero::ArtifactArmor(nullptr, 10), 0.0f);

  Squad::Hero slot;
  slot.Artifact1 = a;
  slot.Artifact3 = a;
  // The Calc methods return the base with the bonuses of the slot's artifacts added: 10 + 6 + 6 =
  // 22, and 10 + 2.5 + 2.5 = 15 for duration. The empty middle place adds nothing, and healing
  // stays at 7 without a matching bonus.
  EXPECT_FLOAT_EQ(slot.CalcArmor(10), 22.0f);
  EXPECT_FLOAT_EQ(slot.CalcEffectDuration(10), 15.0f);
  EXPECT_FLOAT_EQ(slot.CalcHealing(7), 7.0f);

  // Rune values are fractions, not percentages as on artifacts: 0.25 of 10 is 2.5. Healing rounds
  // that to 2, while cast time keeps 2.5.
  RuneAsset rune;
  RuneAsset::StatBonusEntry heal;
  heal.Stat = Rune::Stat::HealingBonus;
  heal.Value = "0.25";
  RuneAsset::StatBonusEntry cast;
  cast.Stat = Rune::Stat::ReduceCastTimeBy;
  cast.Value = "0.25";
  RuneAsset::StatBonusEntry bad;
  bad.Stat = Rune::Stat::HealingBonus;
  bad.Value = "lots";
  // The unreadable value adds nothing and does not spoil the good healing entry beside it. Three
  // helpers go over this rune, yet the error is expected once, from the helper whose stat matches.
  rune._effects = {heal, cast, bad};
  EXPECT_FLOAT_EQ(Squad::Hero::RuneHealing(&rune, 10), 2.0f);
  EXPECT_FLOAT_EQ(Squad::Hero::RuneCasting(&rune, 10), 2.5f);
  EXPECT_FLOAT_EQ(Squad::Hero::RuneArmor(&rune, 10), 0.0f);
  EXPECT_EQ(Logged(engine::LogType::Error, "Parse error: lots"), 1);
}

TEST_F(SquadTest, TheRunAnswersTheBattleManagersSquadQuestionsAndTheSettingsTeam) {
  InstallSquadLinks();
  auto team = Settings::CurrentTeam();
  // With no team set, the links supply a stand-by squad named "empty". Asking again must return
  // the same object, so a change made through one pointer is seen through the other.
  ASSERT_TRUE(team);
  EXPECT_EQ(team->Name, "empty");
  EXPECT_EQ(Settings::CurrentTeam(), team);

  RunBattleHooks run;
  auto s = run.CreateEmptySquad("Team");
  run.SetSquadHero(*s, 0, "hero-b");
  run.AddSquadCard(*s, 0, cards["c1"]);
  run.AddSquadCard(*s, 2, cards["c2"]);  // a slot that never had a list gets one
  // Slot and artifact indexes both start at 0, so 0 and 1 mean Hero1 and Artifact2.
  run.SetSquadArtifact(*s, 0, 1, artifacts["a2"]);
  EXPECT_EQ(run.SquadHeroAsset(*s, 0), heroes["hero-b"]);
  EXPECT_EQ(run.SquadHeroAsset(*s, 1), nullptr);
  // hero-b's own c3 plus the added c1.
  EXPECT_EQ(run.SquadHeroCards(*s, 0).size(), 2u);
  EXPECT_EQ(run.SquadHeroCards(*s, 2).size(), 1u);
  EXPECT_EQ(s->Hero1.Artifact2, artifacts["a2"]);
  EXPECT_EQ(run.SquadToJson(*s), s->ToJson());
}

// The run answers the battle's question for a hero's heirloom from the current team: the entry's
// heirloom (none when the entry has none), and no answer for a hero the team does not hold.
TEST_F(SquadTest, TheRunAnswersAHerosHeirloomFromTheCurrentTeam) {
  auto team = Squad::CreateEmpty("team");
  team->SetHero(0, "hero-a");
  team->Hero1.Heirloom = artifacts["h1"];
  team->SetHero(1, "hero-b");
  Settings::SetCurrentTeam(team);
  // A new hero object is made for each question, so the entry can only be matched through
  // heroAsset.
  auto heroWith = [](const std::shared_ptr<HeroAsset>& asset) {
    engine::GameObject* go = engine::GameObject::Create(asset->name);
    go->AddComponent<HeroStatus>();
    auto* h = go->AddComponent<HeroVisual>();
    h->heroAsset = asset;
    return h;
  };
  RunBattleHooks run;
  EXPECT_EQ(run.SquadHeirloom(heroWith(heroes["hero-a"])), std::optional(artifacts["h1"]));
  // An optional that holds a null pointer means the hero is in the team without an heirloom;
  // nullopt on the next line means the team does not know the hero. Callers must test the two
  // layers separately.
  EXPECT_EQ(run.SquadHeirloom(heroWith(heroes["hero-b"])), std::optional(std::shared_ptr<ArtifactAsset>()));
  EXPECT_EQ(run.SquadHeirloom(heroWith(heroes["hero-c"])), std::nullopt);
  // The current team is a global setting and would otherwise reach later tests. The checks above
  // are not fatal, so this line runs even when one of them fails.
  Settings::SetCurrentTeam(nullptr);
}

}  // namespace
