/*
 * Checks hero assets, their card sets, paths, deck bonuses, emotes and slates against a small
 * hand-made card catalogue. The fixture points the global AssetServices lookups at that catalogue
 * and builds one hero from it; the lookups return clones, so a test can tell a hero's own copy
 * from the catalogue card by address. Tests then assign further service hooks, such as hero XP,
 * the current path or bought abilities, before they question the hero. A fake battle hero adds up
 * what a deck bonus does to it. The last block loads hero JSON instead and checks which numbers
 * are refused.
 */
#include <map>

#include "assets_test_support.h"
#include "foundation/assets/hero_asset.h"

namespace {

// Each card gets a new ID, which the lookup by ID and the JSON round trip need to tell cards
// apart.
std::shared_ptr<CardAsset> MakeCard(const std::string& name, int ultimateCost = 0) {
  auto c = std::make_shared<CardAsset>();
  c->name = name;
  c->ID = NewGuid();
  c->UltimateCost = ultimateCost;
  return c;
}

// gtest builds a new fixture object for each test, so no catalogue or hero carries over from one
// to the next. The lookup lambdas capture this and are valid only while the fixture lives.
class HeroAssetTest : public AssetsTest {
 protected:
  std::map<std::string, std::shared_ptr<CardAsset>> byName;
  std::shared_ptr<HeroAsset> hero = std::make_shared<HeroAsset>();

  void SetUp() override {
    // The base set-up resets the foundation's asset state and creates the application, so the
    // hooks below are assigned after it.
    AssetsTest::SetUp();
    // Plus forms are catalogue entries of their own, and Rally has none, which gives the tests a
    // card without an upgrade. The rfind from position 0 is a prefix test: Bulwark and Bulwark+
    // cost 7, the other cards 0.
    for (auto n : {"Bulwark", "Bulwark+", "Stone Guard", "Stone Guard+", "Shield Bash", "Second Wind", "Rally"})
      byName[n] = MakeCard(n, std::string(n).rfind("Bulwark", 0) == 0 ? 7 : 0);
    auto& s = AssetServices::Get();
    s.CardFromName = [this](const std::string& n, bool) -> std::shared_ptr<CardAsset> {
      auto it = byName.find(n);
      // An unknown name gives null, as Rally+ does. A hit is cloned so that a cost changed on a
      // hero's copy does not reach byName.
      return it == byName.end() ? nullptr : it->second->Clone();
    };
    s.CardFromID = [this](const std::string& id, bool) -> std::shared_ptr<CardAsset> {
      // IDs are not the map's key, so this walks the whole catalogue and compares.
      for (auto& [n, c] : byName)
        if (c->ID == id) return c->Clone();
      return nullptr;
    };
    hero->name = "Warden";
    hero->Type = HeroType::Hero;
    hero->UltimateCard.Set(byName["Bulwark"]);
    // Starter1 and Starter3 are filled and the slot between them is left unset, so that the
    // starter list has a gap to skip.
    hero->HeroCards.Starter1.Set(byName["Stone Guard"]);
    hero->HeroCards.Starter3.Set(byName["Shield Bash"]);
    // With unlocks at levels 3 and 20, the number of open cards goes from two to three to four as
    // the level rises.
    hero->HeroCards.Unlocks.push_back({HERO_LEVEL::Level_3, AssetRef<CardAsset>(byName["Second Wind"])});
    hero->HeroCards.Unlocks.push_back({HERO_LEVEL::Level_20, AssetRef<CardAsset>(byName["Rally"])});
  }
};

TEST(HeroAssetLevels, LevelFromXP) {
  struct Case {
    int xp;
    HERO_LEVEL level;
  };
  // The pairs sit on both sides of a threshold: 199 and 200, 409 and 410, 5509 and 5510. Negative
  // XP counts as level 1, and XP beyond the last threshold stays at level 20.
  const Case cases[] = {{-5, HERO_LEVEL::Level_1},    {0, HERO_LEVEL::Level_1},     {199, HERO_LEVEL::Level_1},
                        {200, HERO_LEVEL::Level_2},   {409, HERO_LEVEL::Level_2},   {410, HERO_LEVEL::Level_3},
                        {5509, HERO_LEVEL::Level_19}, {5510, HERO_LEVEL::Level_20}, {99999, HERO_LEVEL::Level_20}};
  for (const auto& c : cases) EXPECT_EQ(HeroAsset::LevelFor(c.xp), c.level) << c.xp;
}

TEST_F(HeroAssetTest, XPProgressComesFromTheHeroCollection) {
  int xp = 0;
  // The hook reads xp by reference, so assigning xp between the checks is enough to change what
  // the hero reports; a level remembered from an earlier call would fail here.
  AssetServices::Get().HeroXP = [&](const HeroAsset&) { return xp; };
  EXPECT_EQ(hero->Level(), HERO_LEVEL::Level_1);
  EXPECT_EQ(hero->XPToNextLevel(), 200);
  xp = 300;
  EXPECT_EQ(hero->Level(), HERO_LEVEL::Level_2);
  // This is the total XP at which level 3 begins, not the 110 still missing from 300.
  EXPECT_EQ(hero->XPToNextLevel(), 410);
  // Progress is total XP over the next threshold, about 0.73 here, and not the 100 of 210 gained
  // within level 2.
  EXPECT_FLOAT_EQ(hero->LevelUpProgess(), 300.0f / 410.0f);
  xp = 6000;
  EXPECT_EQ(hero->Level(), HERO_LEVEL::Level_20);
  // There is no threshold after level 20, so progress is held at full.
  EXPECT_FLOAT_EQ(hero->LevelUpProgess(), 1.0f);
}

TEST_F(HeroAssetTest, CardSetsStartersUnlocksAndUpgradedCopies) {
  const auto& cards = hero->HeroCards;
  ASSERT_EQ(cards.Starters().size(), 2u);  // the empty middle starter is left out
  // Two starters plus two unlocks, whatever level the hero has.
  EXPECT_EQ(cards.All().size(), 4u);

  // A level outside 1..20 is taken as the nearest end.
  struct Case {
    int level;
    std::size_t unlocked;
    bool secondWindOpen;
  };
  // Level 0 is read as 1 and opens the starters only, 3 adds Second Wind, and 25 is read as 20 and
  // adds Rally as well.
  const Case cases[] = {{0, 2, false}, {2, 2, false}, {3, 3, true}, {25, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The cast can give values outside the twenty levels, and both queries have to cope with them.
    auto lvl = static_cast<HERO_LEVEL>(c.level);
    EXPECT_EQ(cards.Unlocked(lvl, *hero).size(), c.unlocked);
    EXPECT_EQ(cards.IsUnlocked(lvl, *byName["Second Wind"]), c.secondWindOpen);
    EXPECT_TRUE(cards.IsUnlocked(lvl, *byName["Stone Guard"]));
  }
  // A bought card is open whatever the level.
  AssetServices::Get().PurchasedAbilities = [&](const HeroAsset&) {
    return std::vector<std::shared_ptr<CardAsset>>{byName["Rally"]->Clone()};
  };
  // Level 1 opens just the starters, so Rally can only come from the purchase hook, and bought
  // cards are placed at the end.
  EXPECT_EQ(cards.Unlocked(HERO_LEVEL::Level_1, *hero).back()->name, "Rally");

  EXPECT_EQ(cards.GetUnlockLevel(*byName["Rally"]), HERO_LEVEL::Level_20);
  // Bulwark is not among the unlocks, and a card without an unlock entry is reported as level 1.
  EXPECT_EQ(cards.GetUnlockLevel(*byName["Bulwark"]), HERO_LEVEL::Level_1);

  EXPECT_TRUE(cards.Has(*byName["Stone Guard+"]));  // its base card is in the sets
  EXPECT_TRUE(cards.Has(*byName["Second Wind"]));
  // The ultimate is kept outside the card sets, so neither of its forms counts as one of their
  // cards.
  EXPECT_FALSE(cards.Has(*byName["Bulwark"]));
  EXPECT_FALSE(cards.Has(*byName["Bulwark+"]));

  auto all = hero->AllCards();
  // Three is fewer than the ultimate plus the four cards of All(), so AllCards is not simply those
  // two put together.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->name, "Bulwark");
}

TEST_F(HeroAssetTest, UltimateIsCachedUntilThePathsUltimateChanges) {
  auto first = hero->Ultimate();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "Bulwark");
  // The hero holds a clone, so a cost changed on it stays off the catalogue card.
  EXPECT_NE(first.get(), byName["Bulwark"].get());
  // The second call returns the very same object. Deck bonuses rely on this: a cost they change
  // must still be there at the next call.
  EXPECT_EQ(hero->Ultimate(), first);
  EXPECT_EQ(hero->UltimatePlus()->name, "Bulwark+");

  auto path = std::make_shared<HeroPathAsset>();
  path->Ultimate.Set(byName["Rally"]);
  AssetServices::Get().GetCurrentPath = [&](const HeroAsset&) { return path; };
  auto second = hero->Ultimate();
  // The chosen path's ultimate goes before the hero's own, and the copy cached for Bulwark is
  // dropped because it no longer matches.
  EXPECT_EQ(second->name, "Rally");
  EXPECT_NE(second, first);
  // Without an upgrade the plus form is the same copy.
  EXPECT_EQ(hero->UltimatePlus(), second);

  // Monsters and a loading collection ignore the chosen path.
  bool loading = true;
  AssetServices::Get().HeroCollectionLoading = [&] { return loading; };
  // The path hook is still set, so getting Bulwark back shows that the loading flag overrides it.
  EXPECT_EQ(hero->Ultimate()->name, "Bulwark");
}

// The battle hero as a deck bonus sees it, recording what happens.
// clang-format off
struct FakeHero : DeckBonusTarget {
  // Not owned: the test points it at the fixture's hero, which outlives the fake.
  HeroAsset* asset = nullptr;
  // The card count starts at 2 so that a draw bonus can be seen going up and coming back.
  int health = 50, maxHealth = 50, healed = 0, armor = 0, ward = 0, cards = 2, flatHealth = 0;
  float healthPercent = 0, arcana = 0;
  bool plus = false;
  HeroAsset* heroAsset() override { return asset; }
  int Health() const override { return health; }
  // The percentage applies to the base and is cut to a whole number before the flat part is added:
  // 50 with 0.1 gives 55.
  int MaxHealth() const override { return static_cast<int>(maxHealth * (1 + healthPercent)) + flatHealth; }
  // Nothing caps the health here, so healing past the maximum would show up in the checks.
  void HealRefresh(int amount) override { healed += amount; health += amount; }
  void AddHealthPercent(float f) override { healthPercent += f; }
  void AddHealthFlat(int a) override { flatHealth += a; }
  // Power for other combo types is ignored; arcana is the one the tests look at.
  void AddPowerPercent(ComboType s, float f) override { if (s == ComboType::Arcana) arcana += f; }
  void AddPowerFlat(ComboType, int) override {}
  void AddBaseArmor(int a) override { armor += a; }
  void AddBaseWard(int a) override { ward += a; }
  void AddAgilityPercent(float) override {}
  void AddAgilityFlat(int) override {}
  void SetUseUltimatePlus(bool on) override { plus = on; }
  void AddStartAbilityCards(int n) override { cards += n; }
};
// clang-format on

HeroAsset::StatBonus Bonus(HeroAsset::StatBonus::HeroStat stat, HeroAsset::StatBonus::BoostType type, std::string v) {
  HeroAsset::StatBonus b;
  b._stat = stat;
  b._type = type;
  // The value stays text until the bonus is applied, which lets a test pass something that is no
  // number.
  b._value = std::move(v);
  return b;
}

TEST_F(HeroAssetTest, DeckBonusesApplyOnceAndUndoExactly) {
  using S = HeroAsset::StatBonus::HeroStat;
  using T = HeroAsset::StatBonus::BoostType;
  FakeHero fake;
  fake.asset = hero.get();

  auto health = Bonus(S::Health, T::Percent, "10");
  health.Activate(&fake);
  health.Activate(&fake);
  // The text 10 is read as a percentage and becomes 0.1. The second Activate adds nothing, or this
  // would be 0.2.
  EXPECT_FLOAT_EQ(fake.healthPercent, 0.1f);
  EXPECT_EQ(fake.healed, 5);  // was at full health: topped up to the new maximum
  health.Deactivate(&fake);
  health.Deactivate(&fake);
  EXPECT_FLOAT_EQ(fake.healthPercent, 0.0f);
  // The maximum is back at 50 while health keeps the 5 points it was given.
  EXPECT_EQ(fake.health, 55);  // no clamp on the way back

  auto armor = Bonus(S::Base_Armor, T::Percent, "3");  // always a whole amount
  // Undoing a bonus that was never applied must do nothing; otherwise armor would be -3 here.
  armor.Deactivate(&fake);
  EXPECT_EQ(fake.armor, 0);
  armor.Activate(&fake);
  EXPECT_EQ(fake.armor, 3);

  // Text that does not parse counts as zero.
  auto garbage = Bonus(S::ArcanaPower, T::Percent, "lots");
  garbage.Activate(&fake);
  EXPECT_FLOAT_EQ(fake.arcana, 0.0f);

  auto draw = Bonus(S::ExtraCardDraw, T::Flat, "");
  draw.Activate(&fake);
  EXPECT_EQ(fake.cards, 3);
  draw.Deactivate(&fake);
  EXPECT_EQ(fake.cards, 2);

  auto plus = Bonus(S::UltimatePlus, T::Flat, "");
  plus.Activate(&fake);
  EXPECT_TRUE(fake.plus);
  plus.Deactivate(&fake);
  EXPECT_FALSE(fake.plus);

  auto none = Bonus(S::Spirit, T::Flat, "4");
  // A null target leaves the bonus switched off, so the later call with a real hero still takes
  // effect.
  none.Activate(nullptr);
  EXPECT_FALSE(none._activated);
  none.Activate(&fake);
  EXPECT_TRUE(none._activated);
}

TEST_F(HeroAssetTest, UltReduceCostNeverGoesBelowOne) {
  using S = HeroAsset::StatBonus::HeroStat;
  FakeHero fake;
  fake.asset = hero.get();
  auto cut = Bonus(S::UltReduceCost, HeroAsset::StatBonus::BoostType::Flat, "10");
  cut.Activate(&fake);
  // 7 - 10 would be -3, and the cost is held at 1.
  EXPECT_EQ(hero->Ultimate()->UltimateCost, 1);
  EXPECT_EQ(hero->UltimatePlus()->UltimateCost, 1);
  cut.Deactivate(&fake);
  // Undoing adds the full 10 to the held cost of 1, which gives 11.
  EXPECT_EQ(hero->Ultimate()->UltimateCost, 11);
  EXPECT_EQ(byName["Bulwark"]->UltimateCost, 7);  // the catalogue's card is not touched
}

TEST_F(HeroAssetTest, PathDeckAndEntries) {
  HeroPathAsset path;
  path.Ultimate.Set(byName["Bulwark"]);
  path.A = {AssetRef<CardAsset>(byName["Stone Guard"]), 2};
  path.B = {AssetRef<CardAsset>(byName["Shield Bash"]), 1};
  path.C = {AssetRef<CardAsset>(byName["Second Wind"]), 0};
  path.D = {AssetRef<CardAsset>(byName["Rally"]), 3};
  auto deck = path.Deck();
  // One ultimate plus 2 + 1 + 0 + 3 copies makes 7.
  ASSERT_EQ(deck.size(), 7u);
  EXPECT_EQ(deck[0]->name, "Bulwark");
  EXPECT_EQ(deck[6]->name, "Rally");
  // Here the counts do not matter: the ultimate and the four entries are listed once each, even
  // the one with count 0.
  EXPECT_EQ(path.AllCards().size(), 5u);
  EXPECT_TRUE(path.Has(byName["Rally"].get()));
  EXPECT_FALSE(path.Has(byName["Rally"]->Clone().get()));  // the same object, not an equal one
  EXPECT_EQ(path.A.ToString(), "Stone Guard x2");
  EXPECT_EQ(HeroPathAsset::CardEntry{}.ToString(), "Empty");
}

TEST_F(HeroAssetTest, CustomPathsRoundTripAndNeverShareARecord) {
  // This record is the template: names come from it, while cards and counts come from the JSON
  // handed to FromJSON.
  Write("Custom Hero Path", R"({"type": "HeroPathAsset", "Name": "Custom Path"})");
  HeroPathAsset built;
  built.Ultimate.Set(byName["Bulwark"]);
  built.A = {AssetRef<CardAsset>(byName["Stone Guard"]), 3};
  built.B = {AssetRef<CardAsset>(byName["Shield Bash"]), 2};
  built.C = {AssetRef<CardAsset>(byName["Second Wind"]), 1};
  const std::string json = built.ToJSON();
  // Finding the text at position 0 fixes the order and the compact form of the output: the
  // ultimate's ID first, then entry A.
  EXPECT_EQ(json.find("{\"ultimate\":\"" + byName["Bulwark"]->ID + "\",\"a\":{\"id\":"), 0u) << json;

  // The JSON carries card IDs, and these cards exist only in byName, so they are found again
  // through the CardFromID hook.
  auto first = HeroPathAsset::FromJSON(json);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name, "Custom Path");
  EXPECT_EQ(first->Ultimate->name, "Bulwark");
  EXPECT_EQ(first->A.Card->name, "Stone Guard");
  EXPECT_EQ(first->A.Count, 3);
  EXPECT_EQ(first->C.Count, 1);

  built.A.Count = 1;
  auto second = HeroPathAsset::FromJSON(built.ToJSON());
  EXPECT_NE(first, second);
  EXPECT_EQ(first->A.Count, 3);  // the first hero's path keeps its own counts
  EXPECT_EQ(second->A.Count, 1);
  // Loading the template again shows a count of 0, so both heroes were given copies and the shared
  // record was not written to.
  EXPECT_EQ(engine::Resources::Load<HeroPathAsset>("Custom Hero Path")->A.Count, 0);

  // Cut-off JSON logs one error and still gives a usable path, filled from the template alone.
  auto broken = HeroPathAsset::FromJSON("{\"ultimate\": 5");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->Name, "Custom Path");
  EXPECT_EQ(Errors("FromJSON"), 1) << ErrorText();
}

TEST_F(HeroAssetTest, EmotesAndSlates) {
  Write("Emotes/Wave", R"({"type": "EmoteAsset", "ID": "f6b5593b-3fff-4d6a-9f17-b03a09da4fa5", "Starter": true})");
  Write("Emotes/Crown", R"({"type": "EmoteAsset", "ID": "crown"})");
  EXPECT_TRUE(EmoteAsset::AllEmotes().empty());  // nothing loaded until asked
  // The first Get loads the emote folder; the list before it was empty.
  auto wave = EmoteAsset::Get("f6b5593b-3fff-4d6a-9f17-b03a09da4fa5");
  ASSERT_TRUE(wave);
  // Wave is marked as a starter and Crown is not, which decides ownership here.
  EXPECT_TRUE(wave->Owned());
  EXPECT_FALSE(EmoteAsset::Get("crown")->Owned());
  EXPECT_EQ(EmoteAsset::AllEmotes().size(), 2u);
  EXPECT_EQ(EmoteAsset::Get(""), nullptr);
  EXPECT_EQ(EmoteAsset::Get("nope"), nullptr);
  // The text is matched exactly as it is logged, spelling included.
  EXPECT_EQ(Errors("Emote note found! ID: nope"), 1);

  HeroSlateSkinAsset slate;
  EXPECT_TRUE(slate.Owned());
  slate.Type = HeroSlateSkinAsset::TypeID::Player;
  // A slate of the Player type has to be earned, while one of the default type is owned from the
  // start.
  EXPECT_FALSE(slate.Owned());
  slate.AchievementNeeded = "Achievements/Champion";
  // The hook is static and captures nothing, so it holds no reference to this test's locals.
  HeroSlateSkinAsset::AchievementEarned = [](const std::string& a) { return a == "Achievements/Champion"; };
  EXPECT_TRUE(slate.Owned());
}

}  // namespace

namespace {

// Numbers that size the hero's health bar or its deck come from content: beyond any real hero's
// they are refused with the file and the field, and the rest of the hero reads.
TEST_F(AssetsTest, HeroHealthAndDeckSizesOutOfRangeAreRefused) {
  std::string manyCards = "[";
  // The list is far above the limit of 100 on purpose, and its entries are otherwise valid, so the
  // size alone is the reason to refuse it.
  for (int i = 0; i < 12000; ++i) manyCards += std::string(i ? "," : "") + "{\"Type\": 0, \"Card\": null}";
  manyCards += "]";
  struct Case {
    std::string fields;
    int maxHealth;
    std::size_t monsterCards;
    const char* error;  // empty: none
  };
  // A refused MaxHealth falls back to the default of 50. The value 2147483648 is one more than a
  // 32-bit int can hold, so its message speaks of an integer rather than of the 1 to 9999 range.
  const Case cases[] = {
      {R"("MaxHealth": 70)", 70, 0, ""},
      {R"("MaxHealth": 1000000)", 50, 0, "Heroes/Hero.json: MaxHealth: value 1000000 is out of range (1 to 9999)"},
      {R"("MaxHealth": 0)", 50, 0, "MaxHealth: value 0 is out of range"},
      {R"("MaxHealth": 2147483648)", 50, 0, "MaxHealth: value 2147483648 is out of range for an integer"},
      {R"("MonsterCards": [{"Type": 0, "Card": null}])", 50, 1, ""},
      {"\"MonsterCards\": " + manyCards, 50, 0, "MonsterCards: lists 12000 cards, more than a deck holds (100)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.substr(0, 40));
    // The cases reuse one path, so the hero loaded before has to be dropped or the new file would
    // not be read. The last round's pointer has gone out of scope by now.
    engine::Resources::UnloadUnusedAssets();
    log.clear();
    Write("Heroes/Hero", R"({"type": "HeroAsset", "ID": "h1", )" + c.fields + "}");
    auto hero = engine::Resources::Load<HeroAsset>("Heroes/Hero");
    ASSERT_TRUE(hero);
    // The ID is read even when another field is refused.
    EXPECT_EQ(hero->ID, "h1");
    EXPECT_EQ(hero->MaxHealth, c.maxHealth);
    EXPECT_EQ(hero->MonsterCards.size(), c.monsterCards);
    if (*c.error) EXPECT_EQ(Errors(c.error), 1) << ErrorText();
    else EXPECT_EQ(Errors(), 0) << ErrorText();
  }
}

}  // namespace
