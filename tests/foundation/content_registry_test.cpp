/*
 * Checks how index text, lines of fields split at @, becomes the lookup maps of GlobalDataHolder,
 * and how skins and slates are then resolved through those maps. ContentRegistryTest works on its
 * own content folder: a test writes asset files with Asset, hands index texts to Make, which steps
 * the application once, and then queries the holder. A lookup that fails falls back to the
 * holder's default and logs an error, so tests check both the returned pointer and the error
 * count. ContentRegistryShippedTest runs the same lookups over the content that CreateFromContent
 * loads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/json_reader.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/content_index.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/settings_test_app.h"

namespace {

using settings_test::AppTest;
namespace fs = std::filesystem;

// Reads nothing from its JSON, so a test can tell assets apart just by type, pointer and
// resourcePath. TestHeroSkin is a separate type so that a file of the wrong kind can be requested.
struct TestCardSkin : engine::Asset {
  void Read(engine::JsonReader&) override {}
};
struct TestHeroSkin : engine::Asset {
  void Read(engine::JsonReader&) override {}
};

TEST(ContentRegistryIndex, LinesFieldsAndLineBreaks) {
  auto lines = ParseContentIndex("a@b@c\r\n\r\nd@@e\rf\n\ng@");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].fields, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(lines[1].fields, (std::vector<std::string>{"d", "", "e"}));  // empty fields kept
  EXPECT_EQ(lines[1].number, 3);
  EXPECT_EQ(lines[2].fields, (std::vector<std::string>{"f"}));
  EXPECT_EQ(lines[3].fields, (std::vector<std::string>{"g", ""}));
  EXPECT_EQ(lines[3].number, 6);
  EXPECT_TRUE(ParseContentIndex("").empty());
  EXPECT_TRUE(ParseContentIndex("\n\r\n\r").empty());
}

class ContentRegistryTest : public AppTest {
 protected:
  // Must name the same folder that Asset writes to, or the files made by a test are not found.
  std::string ContentPath() const override { return (dir / "content").string(); }
  void SetUp() override {
    engine::AssetTypes::Register("TestCardSkin", [] { return std::make_unique<TestCardSkin>(); });
    engine::AssetTypes::Register("TestHeroSkin", [] { return std::make_unique<TestHeroSkin>(); });
    AppTest::SetUp();
  }
  // The parent folders are made first because ofstream does not create them. The temporary stream
  // closes at the end of its statement, so the file is complete before a test loads it.
  void Asset(const std::string& path, const std::string& type) {
    fs::path file = dir / "content" / (path + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{\"type\": \"" << type << "\"}";
  }
  // The index texts are assigned after AddComponent and before the step, so the holder must not
  // need them at creation. Lookups are valid once this returns.
  GlobalDataHolder* Make(const std::string& cards, const std::string& artifacts, const std::string& items,
                         const std::string& heroes, const std::string& slates) {
    auto* g = engine::GameObject::Create("Registry")->AddComponent<GlobalDataHolder>();
    g->CardSkins = {"CardSkins", cards};
    g->ArtifactSkins = {"ArtifactSkins", artifacts};
    g->ItemSkins = {"ItemSkins", items};
    g->HeroSkins = {"HeroSkins", heroes};
    g->SlateSkins = {"SlateSkins", slates};
    g->DefaultCardSkin = std::make_shared<TestCardSkin>();
    g->DefaultHeroSkin = std::make_shared<TestHeroSkin>();
    g->DefaultSlateSkin = std::make_shared<TestHeroSkin>();
    app->Step(1.0f / 60);
    return g;
  }
  // The hero lookups are handed this plain struct: ID selects the index entries and name appears
  // in the error text.
  struct Hero {
    std::string ID, name;
  };
};

TEST_F(ContentRegistryTest, BadIndexLineIsSkippedAndLaterIndexesStillLoad) {
  auto* g = Make(
      "Bolt@c1@Mage\n"
      "Broken@only-two-fields\n"  // too few fields
      "Guard@c2@Tank\n",
      "Charm@c1@Common\n"  // id already taken by a card skin
      "Sigil@a1@Rare\n",
      "Potions@i1\n",
      "Warden@h1@hero-1@Maybe@Heroes/h1\n"  // default neither True nor False
      "Warden@h2@hero-1@tRuE@Heroes/h2\n"
      "Seer@h3@hero-2@False\n",  // path missing
      "Bronze@s1@Slates/s1\n"
      "Bronze again@s1@Slates/other\n"
      "Silver@s2@Slates/s2\n");
  ASSERT_EQ(GlobalDataHolder::Instance(), g);
  const auto& cards = g->CardSkinPaths();
  // Cards, artifacts and items share one map: c1 and c2, a1, and i1 make four. Broken and Charm
  // drop out.
  EXPECT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards.at("c1"), "Mage");  // the first entry of a repeated id stays
  EXPECT_EQ(cards.at("c2"), "Tank");
  EXPECT_EQ(cards.at("a1"), "Rare");
  EXPECT_EQ(cards.at("i1"), "Potions");  // item lines are path first, then id
  // Warden h1 fails on its default field and Seer on its field count, leaving h2. Its tRuE shows
  // that the flag is read without regard to case.
  ASSERT_EQ(g->HeroSkinEntries().size(), 1u);
  EXPECT_EQ(g->HeroSkinEntries()[0].ID, "h2");
  EXPECT_TRUE(g->HeroSkinEntries()[0].Default);
  EXPECT_EQ(g->SlatePaths().size(), 2u);
  EXPECT_EQ(g->SlatePaths().at("s1"), "Slates/s1");
  // Each bad line is reported with its index and line number.
  EXPECT_EQ(Errors("content index \"CardSkins\", line 2: 2 field(s), 3 needed"), 1);
  EXPECT_EQ(Errors("content index \"ArtifactSkins\", line 1: skin id \"c1\""), 1);
  EXPECT_EQ(Errors("content index \"HeroSkins\", line 1: default field \"Maybe\""), 1);
  EXPECT_EQ(Errors("content index \"HeroSkins\", line 3: 4 field(s), 5 needed"), 1);
  EXPECT_EQ(Errors("content index \"SlateSkins\", line 2: slate id \"s1\""), 1);
  // This text matches the five messages above and no more, so the two-field item line raised no
  // complaint.
  EXPECT_EQ(Errors("content index"), 5);
}

TEST_F(ContentRegistryTest, CardSkinTriesCardThenArtifactThenItemPathAndCachesHits) {
  Asset("Artifacts/Rare/Skins/Frost Sigil Skin", "TestCardSkin");
  Asset("Card Importer/Mage/Ember Bolt/Skin/Default", "TestCardSkin");
  // A decoy at the artifact path of c1. The card path must be tried first, or this file would be
  // returned instead.
  Asset("Artifacts/Mage/Skins/Ember Bolt Skin", "TestCardSkin");
  Asset("Gauntlet/Items/Skins/Potions Skin", "TestCardSkin");
  auto* g = Make("Ember Bolt@c1@Mage\n", "Frost Sigil@a1@Rare\n", "Potions@i1\n", "", "");

  auto card = g->Get_Skin<TestCardSkin>("c1", "Ember Bolt");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->resourcePath, "Card Importer/Mage/Ember Bolt/Skin/Default");
  auto artifact = g->Get_Skin<TestCardSkin>("a1", "Frost Sigil");
  ASSERT_NE(artifact, nullptr);
  EXPECT_EQ(artifact->resourcePath, "Artifacts/Rare/Skins/Frost Sigil Skin");
  // The item path is built from the indexed value Potions, so the unrelated name passed here does
  // not matter.
  auto item = g->Get_Skin<TestCardSkin>("i1", "Healing Draught");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->resourcePath, "Gauntlet/Items/Skins/Potions Skin");

  EXPECT_EQ(g->Get_Skin<TestCardSkin>("c1", "Ember Bolt"), card);  // served from the cache
  EXPECT_EQ(g->LoadCount(), 3);
  // The x2 belongs to c1, which was requested twice; the repeat raises its use count but not the
  // total of 3.
  std::string report = g->LoadCountReport();
  EXPECT_EQ(report,
            "Global Data Holder Loaded Items\n"
            "Artifact, Card, and Item Skins 3\n"
            "  True x2\n"
            "  True x1\n"
            "  True x1\n"
            "Hero Skins 0\n"
            "Slates 0\n"
            "Cards 0\n"
            "Total 3");

  // Not indexed, or indexed with nothing under any path: the default, and nothing cached.
  EXPECT_EQ(g->Get_Skin<TestCardSkin>("unknown", "Nameless"), g->DefaultCardSkin);
  EXPECT_EQ(g->Get_Skin<TestCardSkin>("unknown", "Nameless"), g->DefaultCardSkin);
  EXPECT_EQ(Errors("No skin found for Nameless"), 2);                        // a miss is not cached
  // No file matches this name, so a lookup that built a path again would end in the default.
  EXPECT_EQ(g->Get_Skin<TestCardSkin>("a1", "Missing Artifact"), artifact);  // cached by id
  EXPECT_EQ(g->LoadCount(), 3);
}

TEST_F(ContentRegistryTest, HeroSkinsAndSlatesFallBackToTheirDefaults) {
  Asset("Heroes/h1", "TestHeroSkin");
  Asset("Heroes/h3", "TestHeroSkin");
  Asset("Slates/s1", "TestHeroSkin");
  Asset("Slates/wrong-kind", "TestCardSkin");
  auto* g = Make("", "", "",
                 "A@h1@hero-1@False@Heroes/h1\n"
                 "B@h2@hero-1@True@Heroes/h2-missing\n"
                 "C@h3@hero-1@True@Heroes/h3\n"
                 "D@h4@hero-2@False@Heroes/h1\n",
                 "Bronze@s1@Slates/s1\nOdd@s2@Slates/wrong-kind\n");
  Hero warden{"hero-1", "Warden"};
  auto skins = g->Get_HeroSkins<TestHeroSkin>(warden);
  ASSERT_EQ(skins.size(), 3u);
  EXPECT_EQ(skins[0]->resourcePath, "Heroes/h1");
  EXPECT_EQ(skins[1], g->DefaultHeroSkin);  // a skin that cannot be loaded keeps its place
  EXPECT_EQ(skins[2]->resourcePath, "Heroes/h3");
  // The first entry marked default decides, even when it cannot be loaded.
  EXPECT_EQ(g->Get_HeroSkinDefault<TestHeroSkin>(warden), g->DefaultHeroSkin);
  // The one entry of hero-2 is marked False. Its path can be loaded, yet it is not used as a
  // substitute.
  EXPECT_EQ(g->Get_HeroSkinDefault<TestHeroSkin>(Hero{"hero-2", "Seer"}), g->DefaultHeroSkin);
  EXPECT_EQ(Errors("No default skin for Seer"), 1);
  // Logged once by Get_HeroSkins and once by Get_HeroSkinDefault: a failed load is tried again.
  EXPECT_EQ(Errors("Hero skin not found! ID: h2"), 2);
  EXPECT_TRUE(g->Get_HeroSkins<TestHeroSkin>(Hero{"hero-9", "Nobody"}).empty());

  auto slates = g->Get_SlatesAll<TestHeroSkin>();
  ASSERT_EQ(slates.size(), 2u);
  EXPECT_EQ(slates[0]->resourcePath, "Slates/s1");
  EXPECT_EQ(slates[1], g->DefaultSlateSkin);  // an asset of another kind is no slate
  EXPECT_EQ(g->Get_Slate<TestHeroSkin>("nope"), g->DefaultSlateSkin);
  EXPECT_EQ(Errors("Hero slate not found! ID: nope"), 1);
  EXPECT_EQ(g->Get_SlateDefault<TestHeroSkin>(), g->DefaultSlateSkin);
}

TEST_F(ContentRegistryTest, PurgeUnloadsOnlyAboveTheThreshold) {
  auto* g = Make("", "", "", "", "");
  int cards = 250;
  GlobalDataHolder::CardListLoadCount = [&cards] { return cards; };
  Asset("Kept", "TestCardSkin");
  // An asset that only the engine's cache holds goes at a purge above the threshold.
  std::weak_ptr<engine::Asset> loose = engine::Resources::Load("Kept");
  ASSERT_FALSE(loose.expired());
  g->Purge_Loaded();
  EXPECT_FALSE(loose.expired());
  // The registry has loaded nothing itself, so its load count is the number this hook returns. 250
  // leaves the cache alone and 251 empties it, which puts the limit at strictly more than 250.
  cards = 251;
  g->Purge_Loaded();
  EXPECT_TRUE(loose.expired());
  EXPECT_EQ(g->LoadCount(), 251);
}

TEST_F(ContentRegistryTest, SecondRegistryDestroysItself) {
  auto* first = Make("A@c1@p\n", "", "", "", "");
  auto* secondObject = engine::GameObject::Create("Registry 2");
  auto* second = secondObject->AddComponent<GlobalDataHolder>();
  second->CardSkins = {"CardSkins", "B@c2@q\n"};
  // The raw pointer may not be used once the object is destroyed; the Ref turns false instead.
  engine::Ref<engine::GameObject> handle(secondObject);
  app->Step(1.0f / 60);
  app->Step(1.0f / 60);
  EXPECT_EQ(GlobalDataHolder::Instance(), first);
  EXPECT_FALSE(handle);
  EXPECT_EQ(first->CardSkinPaths().count("c2"), 0u);
}

class ContentRegistryShippedTest : public AppTest {};

TEST_F(ContentRegistryShippedTest, ShippedIndexesParseCompletelyAndFindTheirSkins) {
  RegisterFoundationAssetTypes();
  GlobalDataHolder* g = GlobalDataHolder::CreateFromContent();
  ASSERT_EQ(GlobalDataHolder::Instance(), g);
  EXPECT_EQ(GlobalDataHolder::CreateFromContent(), g);
  for (bool present : {g->Heros != nullptr, g->Monsters != nullptr, g->Artifacts != nullptr, g->DefaultCard != nullptr,
                       g->DefaultCardSkin != nullptr, g->DefaultHeroSkin != nullptr, g->DefaultSlateSkin != nullptr})
    EXPECT_TRUE(present);
  app->Step(1.0f / 60);
  auto lines = [](const TextResource& r) { return ParseContentIndex(r.text).size(); };
  EXPECT_GT(lines(g->Cards), 0u);
  EXPECT_GT(lines(g->CardSkins), 0u);
  // Every line of the shipped indexes is well formed.
  EXPECT_EQ(g->CardSkinPaths().size(), lines(g->CardSkins) + lines(g->ArtifactSkins) + lines(g->ItemSkins));
  EXPECT_EQ(g->HeroSkinEntries().size(), lines(g->HeroSkins));
  EXPECT_EQ(g->SlatePaths().size(), lines(g->SlateSkins));

  // Each indexed skin is there under its path.
  for (const auto& line : ParseContentIndex(g->CardSkins.text)) {
    auto skin = g->Get_Skin<CardSkinAsset>(line.fields[1], line.fields[0]);
    ASSERT_NE(skin, nullptr) << line.fields[0];
    // This entry may resolve to DefaultCardSkin itself; for the others that would mean a failed
    // lookup.
    if (line.fields[0] != "Default Card") {
      EXPECT_NE(skin, g->DefaultCardSkin) << line.fields[0];
    }
  }
  for (const auto& line : ParseContentIndex(g->ArtifactSkins.text))
    EXPECT_NE(g->Get_Skin<CardSkinAsset>(line.fields[1], line.fields[0]), nullptr) << line.fields[0];
  // Comparing paths also exposes a fallback, which a null check would miss because the default is
  // not null.
  for (const auto& entry : g->HeroSkinEntries())
    EXPECT_EQ(g->Get_HeroSkin<HeroSkinAsset>(entry.ID)->resourcePath, entry.Path);
  for (auto& slate : g->Get_SlatesAll<HeroSlateSkinAsset>()) EXPECT_NE(slate, nullptr);
  EXPECT_EQ(Errors(""), 0);
}

}  // namespace
