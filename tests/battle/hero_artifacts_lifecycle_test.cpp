#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/hero_artifacts_support.h"
#include "foundation/assets/hero_asset.h"

namespace heroartifacts_test {
namespace {

using ::testing::ElementsAre;

// The active card is in the hero's deck while its artifact is active, unless it is an ultimate.
TEST_F(HeroArtifactsTest, ActiveCardGoesIntoTheDeckUnlessItIsAnUltimate) {
  struct Case {
    const char* name;
    int ultimateCost;
    std::vector<std::string> whileActive;
  };
  const Case cases[] = {{"Spark", 0, {"Spark"}}, {"Cataclysm", 3, {}}};
  for (const Case& c : cases) {
    auto artifact = MakeArtifact("Wand", {});
    artifact->ActiveCard.Set(MakeCard(c.name, c.ultimateCost));
    artifacts->Activate(artifact);
    EXPECT_EQ(DeckCards(), c.whileActive) << c.name;
    artifacts->Deactivate(artifact);
    EXPECT_TRUE(DeckCards().empty()) << c.name;
  }
  auto plain = MakeArtifact("Pebble", {});
  artifacts->Activate(plain);
  EXPECT_TRUE(DeckCards().empty());
  artifacts->Deactivate(plain);
}

// A second activation of an active artifact and a deactivation of an inactive one change nothing
// and raise nothing; each real change raises once, with the hero, the artifact and the component.
TEST_F(HeroArtifactsTest, ActivationAndDeactivationHappenOncePerArtifact) {
  auto artifact = MakeArtifact("Fang", {{Stat::Power, Boost::Flat, "3"}});
  artifact->ActiveCard.Set(MakeCard("Bite"));

  artifacts->Deactivate(artifact);
  EXPECT_TRUE(deactivated.empty());

  artifacts->Activate(artifact);
  artifacts->Activate(artifact);
  EXPECT_EQ(sheet->PowerFlat(), 3);
  ASSERT_EQ(activated.size(), 1u);
  EXPECT_EQ(activated[0].sender, artifacts);
  EXPECT_EQ(activated[0].hero, hero);
  EXPECT_EQ(activated[0].artifact, artifact.get());
  EXPECT_EQ(artifacts->List.size(), 1u);
  EXPECT_EQ(artifacts->ActivatedList().size(), 1u);
  EXPECT_TRUE(artifacts->IsActivated(artifact.get()));
  EXPECT_THAT(DeckCards(), ElementsAre("Bite"));

  auto other = MakeArtifact("Claw", {});
  artifacts->Activate(other);
  artifacts->Deactivate(artifacts->List.front());  // an element of the list it is removed from
  artifacts->Deactivate(artifact);
  EXPECT_EQ(sheet->PowerFlat(), 0);
  ASSERT_EQ(deactivated.size(), 1u);
  EXPECT_EQ(deactivated[0].sender, artifacts);
  EXPECT_EQ(deactivated[0].artifact, artifact.get());
  EXPECT_EQ(artifacts->List, std::vector<std::shared_ptr<ArtifactAsset>>{other});
  EXPECT_FALSE(artifacts->IsActivated(artifact.get()));
  EXPECT_TRUE(artifacts->IsActivated(other.get()));
  EXPECT_TRUE(DeckCards().empty());
}

// A Custom/Script entry makes one instance of the named class for the hero and the artifact, kept
// while the artifact is active and deactivated with it; a second script entry makes no second one.
TEST_F(HeroArtifactsTest, ScriptIsMadeByClassNameAndEndsWithItsArtifact) {
  auto artifact = MakeArtifact("Familiar Bell", {{Stat::Custom, Boost::Script, "Artifact_Test"},
                                                 {Stat::Custom, Boost::Script, "Artifact_Test"}});
  artifacts->Activate(artifact);
  ASSERT_EQ(scripts.made.size(), 1u);
  EXPECT_EQ(scripts.made[0].first, hero);
  EXPECT_EQ(scripts.made[0].second, artifact.get());
  BaseArtifactScript* script = artifacts->ScriptOf(artifact.get());
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->Artifact, artifact.get());
  EXPECT_FALSE(script->Deactivated());

  artifacts->Deactivate(artifact);
  EXPECT_EQ(scripts.deactivated, 1);
  EXPECT_EQ(artifacts->ScriptOf(artifact.get()), nullptr);

  artifacts->Activate(artifact);  // a fresh activation makes a fresh script
  EXPECT_EQ(scripts.made.size(), 2u);
  EXPECT_NE(artifacts->ScriptOf(artifact.get()), nullptr);
}

// A class that is missing or fails to construct is logged, the name first and then the failure,
// and the activation goes on with the artifact's other entries.
TEST_F(HeroArtifactsTest, MissingOrFailingScriptClassIsLoggedAndActivationGoesOn) {
  const std::pair<const char*, const char*> cases[] = {
      {"Artifact_Nowhere", "Artifact_Nowhere"},
      {"Artifact_Throws", "no familiar to bind"},
  };
  for (const auto& [className, failure] : cases) {
    logs.clear();
    activated.clear();
    auto artifact =
        MakeArtifact("Odd Charm", {{Stat::Custom, Boost::Script, className}, {Stat::Power, Boost::Flat, "2"}});
    EXPECT_NO_THROW(artifacts->Activate(artifact)) << className;
    std::vector<std::string> errors;
    for (auto& [t, m] : logs)
      if (t == engine::LogType::Error) errors.push_back(m);
    ASSERT_EQ(errors.size(), 2u) << className;
    EXPECT_NE(errors[0].find(std::string("Script not found! - ") + className), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(failure), std::string::npos) << errors[1];
    EXPECT_TRUE(artifacts->IsActivated(artifact.get())) << className;
    EXPECT_EQ(artifacts->ScriptOf(artifact.get()), nullptr) << className;
    EXPECT_EQ(sheet->PowerFlat(), 2) << className;
    EXPECT_EQ(activated.size(), 1u) << className;
    artifacts->Deactivate(artifact);
    EXPECT_EQ(sheet->PowerFlat(), 0) << className;
  }
}

TEST(ArtifactScriptRegistryTest, RefusesADuplicateNameAndAnswersAnUnknownOneWithAnError) {
  ArtifactScriptRegistry registry;
  registry.Add<TestScript>("Artifact_Test");
  EXPECT_THROW(registry.Add<TestScript>("Artifact_Test"), std::logic_error);
  EXPECT_THROW(registry.Add("Artifact_Empty", nullptr), std::logic_error);
  EXPECT_TRUE(registry.Contains("Artifact_Test"));
  EXPECT_FALSE(registry.Contains("artifact_test"));
  EXPECT_EQ(registry.Count(), 1);
  try {
    registry.Create("Artifact_Missing", nullptr, nullptr);
    FAIL() << "an unknown class was made";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Artifact_Missing"), std::string::npos);
  }
}

struct HeirloomCase {
  const char* name;
  std::optional<int> squadEntry;  // index of the squad entry's heirloom; nullopt: no entry; -1: none
  int assetHeirloom;              // index of the hero asset's heirloom; -1: none
  std::vector<std::string> order;
};

// The hero's heirloom (from its squad entry, else from its hero asset) is deactivated first, then
// every other active artifact in activation order.
TEST_F(HeroArtifactsTest, DeactivateAllEndsTheHeirloomFirst) {
  const HeirloomCase cases[] = {
      {"squad entry's heirloom", 2, 1, {"Crown", "Amulet", "Boots"}},
      {"hero asset's heirloom without a squad entry", std::nullopt, 1, {"Boots", "Amulet", "Crown"}},
      {"squad entry without an heirloom", -1, 1, {"Amulet", "Boots", "Crown"}},
      {"no heirloom anywhere", std::nullopt, -1, {"Amulet", "Boots", "Crown"}},
  };
  for (const HeirloomCase& c : cases) {
    deactivated.clear();
    std::vector<std::shared_ptr<ArtifactAsset>> three = {MakeArtifact("Amulet", {}), MakeArtifact("Boots", {}),
                                                         MakeArtifact("Crown", {})};
    AssetServices::Get().GetHeirloom = [&](const HeroAsset& asset) {
      return &asset == hero->heroAsset.get() && c.assetHeirloom >= 0 ? three[c.assetHeirloom] : nullptr;
    };
    run->heirloom = std::nullopt;
    if (c.squadEntry) run->heirloom = *c.squadEntry >= 0 ? three[*c.squadEntry] : nullptr;
    for (auto& a : three) artifacts->Activate(a);

    artifacts->DeactivateAll();
    std::vector<std::string> order;
    for (auto& r : deactivated) order.push_back(r.artifact->name);
    EXPECT_EQ(order, c.order) << c.name;
    EXPECT_TRUE(artifacts->ActivatedList().empty()) << c.name;
    AssetServices::Get().GetHeirloom = nullptr;
  }
}

// ActivateAll follows List; the tier-one pass takes only tier One; clearing the lists leaves what
// was applied in place.
TEST_F(HeroArtifactsTest, ListPassesFollowTheListAndClearingKeepsBonuses) {
  auto a = MakeArtifact("Ring", {{Stat::Power, Boost::Flat, "1"}}, Artifact::Rarity::Common, Artifact::Tier::Two);
  auto b = MakeArtifact("Cloak", {{Stat::Power, Boost::Flat, "10"}}, Artifact::Rarity::Rare, Artifact::Tier::One);
  artifacts->List = {a, b};

  artifacts->ActiavetTierOne();
  EXPECT_EQ(sheet->PowerFlat(), 10);
  EXPECT_FALSE(artifacts->IsActivated(a.get()));

  artifacts->ActivateAll();
  EXPECT_EQ(sheet->PowerFlat(), 11);
  ASSERT_EQ(activated.size(), 2u);
  EXPECT_EQ(activated[1].artifact, a.get());
  EXPECT_EQ(artifacts->List.size(), 2u);

  artifacts->ClearActivatedList();
  EXPECT_TRUE(artifacts->List.empty());
  EXPECT_TRUE(artifacts->ActivatedList().empty());
  EXPECT_EQ(sheet->PowerFlat(), 11);
  EXPECT_TRUE(deactivated.empty());
}

// A boon is shown on the hero's portrait while it is active; other rarities are not.
TEST_F(HeroArtifactsTest, BoonIsShownOnThePortraitWhileActive) {
  auto boon = MakeArtifact("Boon of Haste", {}, Artifact::Rarity::Boon);
  auto relic = MakeArtifact("Relic", {}, Artifact::Rarity::Legendary);
  artifacts->Activate(boon);
  artifacts->Activate(relic);
  artifacts->DeactivateAll();
  EXPECT_THAT(run->boonCalls, ElementsAre("show Boon of Haste", "hide Boon of Haste"));
}

// Destroying the hero's object deactivates everything and ends every script; the sheet going with
// it is no fault to report.
TEST_F(HeroArtifactsTest, DestroyingTheComponentEndsEveryArtifactAndScript) {
  auto a = MakeArtifact("Totem", {{Stat::Custom, Boost::Script, "Artifact_Test"}, {Stat::Power, Boost::Flat, "2"}});
  a->ActiveCard.Set(MakeCard("Totem Call"));
  auto b = MakeArtifact("Idol", {{Stat::Custom, Boost::Script, "Artifact_Test"}});
  artifacts->Activate(a);
  artifacts->Activate(b);
  artifacts->ClearActivatedList();  // scripts outlive the lists; destruction still ends them
  artifacts->Activate(a);           // a is active again (its script already lives)

  engine::Destroy(heroObject);
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(scripts.made.size(), 2u);
  EXPECT_EQ(scripts.deactivated, 2);
  EXPECT_THAT(DeckCards(), ElementsAre("Totem Call")) << "added twice, taken out once";
  ASSERT_EQ(deactivated.size(), 1u);
  EXPECT_EQ(deactivated[0].artifact, a.get());
  EXPECT_EQ(Errors("Artifact"), 0) << "no step of the artifacts failed";
}

}  // namespace
}  // namespace heroartifacts_test
