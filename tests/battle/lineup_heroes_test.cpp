// The line-up's lookups by lane, id, hero asset and card, and its JSON form.

#include <nlohmann/json.hpp>

#include "lineup_support.h"

namespace lineup_test {
namespace {

class LineupHeroesTest : public LineupTest {};

// Lanes count from 1; a missing hero stays in the list as null.
TEST_F(LineupHeroesTest, LanesCountFromOneAndKeepGaps) {
  HeroVisual* knight = Loaded("Knight", "g-knight");
  HeroVisual* mage = Loaded("Mage", "g-mage");
  MakeSide(knight, nullptr, mage);
  EXPECT_EQ(heroes->Owner(), side);
  EXPECT_EQ((std::vector<HeroVisual*>{knight, nullptr, mage}), heroes->List());

  struct Case {
    int lane;
    HeroVisual* expected;
  };
  for (const Case& c :
       std::vector<Case>{{1, knight}, {2, nullptr}, {3, mage}, {0, nullptr}, {4, nullptr}, {-1, nullptr}})
    EXPECT_EQ(heroes->GetInLane(c.lane), c.expected) << "lane " << c.lane;
}

TEST_F(LineupHeroesTest, FindsHeroByIdAndWarnsOnceOnMiss) {
  HeroVisual* knight = Loaded("Knight", "g-knight");
  HeroVisual* mage = Loaded("Mage", "g-mage");
  MakeSide(knight, nullptr, mage);
  ASSERT_NE(knight->ID(), mage->ID());
  EXPECT_EQ(heroes->Get(mage->ID()), mage);
  EXPECT_EQ(heroes->Get(knight->ID()), knight);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didnt find hero id"), 0);

  EXPECT_EQ(heroes->Get(12345), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didnt find hero id: 12345"), 1);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didnt find hero id"), 1);
}

// Heroes match by the asset's ID text, exactly, whichever asset object is asked about.
TEST_F(LineupHeroesTest, FindsHeroByAssetIdExactly) {
  HeroVisual* knight = Loaded("Knight", "g-knight");
  HeroVisual* mage = Loaded("Mage", "g-mage");
  HeroVisual* bare = MakeHero("Bare", nullptr, local);
  MakeSide(bare, knight, mage);

  auto copy = Asset("KnightCopy", HeroType::Hero, 30);
  copy->ID = "g-mage";
  EXPECT_EQ(heroes->Get(*copy), mage);

  auto other = Asset("Stranger", HeroType::Hero, 30);
  other->ID = "G-MAGE";
  EXPECT_EQ(heroes->Get(*other), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didnt find hero id: Stranger"), 1);
}

// A card belongs to the lowest lane whose deck holds it as a card or as the ultimate; heroes
// without a deck are passed over and a miss says nothing.
TEST_F(LineupHeroesTest, FindsHeroByCardInDeckOrUltimate) {
  HeroVisual* knight = Loaded("Knight", "g-knight");
  HeroVisual* mage = Loaded("Mage", "g-mage");
  HeroVisual* rogue = Loaded("Rogue", "g-rogue");
  a->_owner = mage;  // the decks are not in lane order
  a->AddCard(Card("c-fire"));
  a->AddCard(Card("c-shared"));
  b->_owner = rogue;
  b->AddCard(Card("c-shared"));
  d->_owner = knight;  // deckD is not part of the group: the knight has no deck
  d->AddCard(Card("c-shield"));
  auto rogueUlt = Card("c-rogue-ult");
  rogueUlt->UltimateCost = 10;
  auto roguePath = std::make_shared<HeroPathAsset>();
  roguePath->Ultimate.Set(rogueUlt);
  AssetServices::Get().GetCurrentPath = [&](const HeroAsset& h) { return h.ID == "g-rogue" ? roguePath : nullptr; };
  MakeSide(knight, mage, rogue);

  struct Case {
    std::string card;
    HeroVisual* expected;
  };
  for (const Case& k : std::vector<Case>{
           {"c-shared", mage}, {"c-fire", mage}, {"c-rogue-ult", rogue}, {"c-shield", nullptr}, {"c-none", nullptr}})
    EXPECT_EQ(heroes->Get(Card(k.card)), k.expected) << k.card;
  EXPECT_EQ(heroes->Get(std::shared_ptr<CardAsset>()), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didnt find"), 0);
}

TEST_F(LineupHeroesTest, SerializeWritesLaneAndAssetIdPerHero) {
  HeroVisual* knight = Loaded("Knight", "g-knight");
  HeroVisual* mage = Loaded("Mage", "g-mage");
  MakeSide(knight, nullptr, mage);
  auto doc = nlohmann::json::parse(Heroes::Serialize(*heroes));
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"heroes":[{"id":1,"card":"g-knight"},{"id":3,"card":"g-mage"}]})"));
}

// Loading a list swaps in the catalogue's asset and reloads the hero with full health; elements
// that name no lane or no known hero, and text that is not such a list, change nothing.
TEST_F(LineupHeroesTest, DeserializeReloadsNamedLanesOnly) {
  HeroVisual* knight = Loaded("Knight", "g-knight");
  HeroVisual* mage = Loaded("Mage", "g-mage");
  HeroVisual* rogue = Loaded("Rogue", "g-rogue");
  MakeSide(knight, mage, rogue);
  auto golem = Asset("Golem", HeroType::Hero, 50);
  golem->ID = "g-golem";
  auto catalogue = std::make_shared<Catalogue>();
  catalogue->heroes = {golem};
  BattleRunHooks::Install(catalogue);
  auto knightAsset = knight->heroAsset;
  auto mageAsset = mage->heroAsset;
  mage->SetHealth(5);
  const int mageID = mage->ID();

  Heroes::Deserialize(
      *heroes,
      R"({"heroes":[{"card":"g-golem"},{"id":2,"card":"g-golem"},{"id":7,"card":"g-golem"},{"id":3,"card":"g-unknown"}]})");
  EXPECT_EQ(knight->heroAsset, knightAsset);
  EXPECT_EQ(mage->heroAsset, golem);
  EXPECT_EQ(mage->Health(), 50);
  EXPECT_EQ(mage->ID(), mageID);  // a reload keeps the hero's id
  EXPECT_EQ(rogue->heroAsset->ID, "g-rogue");
  EXPECT_EQ(Logged(engine::LogType::Warning, "unknown hero \"g-unknown\" in lane 3"), 1);

  for (const char* text : {"", "not json", "[1,2]", R"({"heroes":3})", R"({"heroes":[5,"x"]})"}) {
    Heroes::Deserialize(*heroes, text);
    EXPECT_EQ(knight->heroAsset, knightAsset) << text;
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "Heroes list is not a JSON object"), 3);
}

// What one side writes, another line-up of the same heroes reads back lane for lane.
TEST_F(LineupHeroesTest, SerializedListRestoresTheLineUp) {
  HeroVisual* knight = Loaded("Knight", "g-knight");
  HeroVisual* mage = Loaded("Mage", "g-mage");
  HeroVisual* rogue = Loaded("Rogue", "g-rogue");
  MakeSide(knight, mage, rogue);
  std::vector<std::shared_ptr<HeroAsset>> saved{knight->heroAsset, mage->heroAsset, rogue->heroAsset};
  std::string text = Heroes::Serialize(*heroes);
  auto catalogue = std::make_shared<Catalogue>();
  catalogue->heroes = saved;
  BattleRunHooks::Install(catalogue);
  std::swap(knight->heroAsset, rogue->heroAsset);
  Heroes::Deserialize(*heroes, text);
  EXPECT_EQ((std::vector<std::shared_ptr<HeroAsset>>{knight->heroAsset, mage->heroAsset, rogue->heroAsset}), saved);
}

}  // namespace
}  // namespace lineup_test
