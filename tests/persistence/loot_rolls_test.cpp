// Loot rolls: with a fixed seed an offer is always the same draws, never repeats an artifact,
// never offers one of the run's used list, and a pool too small for the offer fills what it can.

#include "campaign/squad.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "persistence/artifact_collection.h"
#include "persistence/store_support.h"

namespace store_test {
namespace {

class LootRollsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ProfilesManager::LoadProfile(ProfileSlotID::One);
    squad = Squad::CreateEmpty("team");
  }
  // A catalogue of passive artifacts of no class: "c0".. common, "r0".. rare.
  ArtifactCollection& Catalogue(int commons, int rares) {
    ArtifactCollection& c = ArtifactCollection::Instance();
    for (const auto& a : c.All(ArtifactCollection::Source::All)) c.RemoveByID(a->ID);
    auto add = [&](const std::string& id, Artifact::Rarity rarity) {
      auto a = std::make_shared<ArtifactAsset>();
      a->ID = a->name = id;
      a->Rarity = rarity;
      c.Add(a);
    };
    for (int i = 0; i < commons; ++i) add("c" + std::to_string(i), Artifact::Rarity::Common);
    for (int i = 0; i < rares; ++i) add("r" + std::to_string(i), Artifact::Rarity::Rare);
    c.ClearUsedList();
    return c;
  }
  std::vector<std::string> Roll(ArtifactCollection& c, Artifact::Rarity rarity, int bonus = 0) {
    std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
    std::vector<std::string> ids;
    for (const auto& a : c.Pick3(upgraded, *squad, Province::Vaviru, rarity, false, bonus, nullptr, nullptr)) {
      ids.push_back(a->ID);
      EXPECT_FALSE(c.FromID(a->ID) == a) << "an offer is a copy, never the catalogue's own artifact";
    }
    return ids;
  }
  std::shared_ptr<Squad> squad;
};

TEST_F(LootRollsTest, AFixedSeedGivesTheSameOfferEveryTime) {
  ArtifactCollection& c = Catalogue(8, 4);
  using V = std::vector<std::string>;
  const std::vector<std::pair<int, V>> table = {
      {1, {"c7", "c4", "c1"}},
      {2, {"c0", "c5", "c6"}},
      {3, {"c3", "c2", "c1"}},
  };
  for (int round = 0; round < 2; ++round)
    for (const auto& [seed, expected] : table) {
      engine::Random::InitState(seed);
      EXPECT_EQ(Roll(c, Artifact::Rarity::Common), expected) << "seed " << seed << ", round " << round;
    }
  engine::Random::InitState(7);
  V rares = Roll(c, Artifact::Rarity::Rare, 1);
  ASSERT_EQ(rares.size(), 4u) << "a bonus card adds a fourth pick";
  std::sort(rares.begin(), rares.end());
  EXPECT_EQ(rares, (V{"r0", "r1", "r2", "r3"})) << "no artifact twice";
}

TEST_F(LootRollsTest, UsedArtifactsAreNeverOfferedAndASmallPoolFillsWhatItCan) {
  ArtifactCollection& c = Catalogue(4, 0);
  c.AddToUsedList("c1");
  c.AddToUsedList("c3");
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    std::vector<std::string> offer = Roll(c, Artifact::Rarity::Common);
    std::sort(offer.begin(), offer.end());
    EXPECT_EQ(offer, (std::vector<std::string>{"c0", "c2"})) << "seed " << seed;
  }
  // No rare to offer and a single common to fall back on: the common is offered, once.
  Catalogue(1, 0);
  engine::Random::InitState(3);
  EXPECT_EQ(Roll(c, Artifact::Rarity::Rare), (std::vector<std::string>{"c0"}));
}

}  // namespace
}  // namespace store_test
