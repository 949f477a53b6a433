// Loot rolls: with a fixed seed an offer is always the same draws, never repeats an artifact,
// never offers one of the run's used list, and a pool too small for the offer fills what it can;
// an ability drawn upgraded whose upgrade cannot be made is offered as it was drawn.

#include <map>

#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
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

// Over content without the empty artifact that an upgraded card's artifact view is made from.
class LootRollsWithoutArtifactViewsTest : public LootRollsTest {
 protected:
  void SetUp() override {
    LootRollsTest::SetUp();
    CloseApp();
    content = test_support::FreshContentDir("loot");
    OpenLoggedApp("store", test_support::ContentAppOptions(content));
    RegisterFoundationAssetTypes();
    ASSERT_TRUE(Settings::SetLudavox_ProfileID(kAccount));
    ProfilesManager::LoadProfile(ProfileSlotID::One);
  }
  void TearDown() override {
    LootRollsTest::TearDown();
    fs::remove_all(content);
  }
  fs::path content;
};

TEST_F(LootRollsWithoutArtifactViewsTest, AnAbilityWhoseUpgradeCannotBeMadeIsOfferedAsItWasDrawn) {
  ArtifactCollection& c = Catalogue(0, 0);
  // Four light abilities, two of them neutral (each draw keeps either kind), every one with an
  // upgraded card. Only "a1+" can be made into an offer (an authored artifact of that name);
  // the others' upgrades have no artifact view here.
  std::map<std::string, std::shared_ptr<CardAsset>> cards;
  for (const char* id : {"a0", "a1", "n0", "n1"}) {
    for (const std::string& name : {std::string(id), std::string(id) + "+"}) {
      auto card = std::make_shared<CardAsset>();
      card->name = card->ID = name;
      card->comboType = ComboType::Light;
      card->IsNeutral = id[0] == 'n';
      cards[name] = card;
    }
    auto ability = std::make_shared<ArtifactAsset>();
    ability->ID = ability->name = id;
    ability->Rarity = Artifact::Rarity::Common;
    ability->School = ComboType::Light;
    ability->ActiveCard.Set(cards[id]);
    c.Add(ability);
  }
  auto upgradedView = std::make_shared<ArtifactAsset>();
  upgradedView->ID = upgradedView->name = "a1+";
  auto& services = AssetServices::Get();
  services.CardFromName = [&](const std::string& name, bool) -> std::shared_ptr<CardAsset> {
    auto it = cards.find(name);
    return it == cards.end() ? nullptr : it->second;
  };
  services.ArtifactFromName = [&](const std::string& name) {
    return name == upgradedView->name ? upgradedView : nullptr;
  };
  auto hero = std::make_shared<HeroAsset>();
  hero->Type = HeroType::Hero;
  hero->ComboType_Primary = ComboType::Light;
  squad->Hero1.Asset = hero;
  c.AbilityUpgradeChance = 1;

  for (int seed = 0; seed < 12; ++seed) {
    engine::Random::InitState(seed);
    std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
    const auto offer = c.Pick3(upgraded, *squad, Province::Vaviru, Artifact::Rarity::Common, true, 0, nullptr, nullptr);
    std::vector<std::string> ids, upgradedIds;
    for (const auto& a : offer) ids.push_back(a->ID);
    for (const auto& a : upgraded) upgradedIds.push_back(a->ID);
    ASSERT_EQ(ids.size(), 3u) << "seed " << seed << ": a failed upgrade took a pick out of the offer";
    const bool a1 = std::find(ids.begin(), ids.end(), "a1+") != ids.end();
    EXPECT_EQ(upgradedIds, a1 ? std::vector<std::string>{"a1+"} : std::vector<std::string>{}) << "seed " << seed;
    for (const std::string& id : ids) EXPECT_TRUE(id == "a1+" || id.back() != '+') << "seed " << seed << ": " << id;
  }
  EXPECT_GT(Logged(engine::LogType::Warning, "cannot be offered upgraded; it is offered as it is"), 0);
  services.CardFromName = nullptr;
  services.ArtifactFromName = nullptr;
}

// "artifact.rarityUpgrade" sets the chance an offer is rolled upgraded: a number from 0 to 1.
TEST_F(LootRollsTest, TheUpgradeChanceCommandTakesOnlyAChance) {
  ArtifactCollection& c = ArtifactCollection::Instance();
  std::vector<std::pair<std::string, bool>> out;  // text, in the error colour
  Console* console = Console::Instance();
  const int listener = console->AddOnExecOutput(
      [&out](const std::string& t, const Console::Color& color) { out.emplace_back(t, color == Console::ERROR); });
  struct Case {
    const char* word;
    std::string said;
    bool error;
    float chance;
  };
  const Case cases[] = {
      {"0", "Rarity Upgrade Chance set to 0", false, 0.0f},
      {"1", "Rarity Upgrade Chance set to 1", false, 1.0f},
      {"0.25", "Rarity Upgrade Chance set to 0.25", false, 0.25f},
      {"-1", "-1 is not a chance from 0 to 1; the chance stays 0.25", true, 0.25f},
      {"2147483647", "2147483647 is not a chance from 0 to 1; the chance stays 0.25", true, 0.25f},
      {"-2147483648", "-2147483648 is not a chance from 0 to 1; the chance stays 0.25", true, 0.25f},
      {"nan", "nan is not a chance from 0 to 1; the chance stays 0.25", true, 0.25f},
      {"inf", "inf is not a chance from 0 to 1; the chance stays 0.25", true, 0.25f},
      {"often", "Rarity Upgrade Chance is 0.25", false, 0.25f},
  };
  for (const Case& k : cases) {
    out.clear();
    console->Exec(std::string("artifact.rarityUpgrade ") + k.word);
    ASSERT_FALSE(out.empty()) << k.word;
    EXPECT_EQ(out.back(), std::make_pair(k.said, k.error)) << k.word;
    EXPECT_FLOAT_EQ(c.AbilityUpgradeChance, k.chance) << k.word;
  }
  console->RemoveOnExecOutput(listener);
}

}  // namespace
}  // namespace store_test
