// The card visual-effect index: the "@" records, the lookup by card id and name, the cache and
// the fallback.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/hero_deck.h"
#include "commands/card_effect_index.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "support/app_fixture.h"

namespace {

namespace fs = std::filesystem;

class CardFXTest : public test_support::AppTest {
 protected:
  std::vector<std::string> errors;
  std::shared_ptr<SpellEffectAsset> fallback = std::make_shared<SpellEffectAsset>();

  void SetUp() override {
    dir = test_support::FreshTestDir("shardlane_cardfx");
    fs::create_directories(dir / "content");
    RegisterFoundationAssetTypes();
    engine::ApplicationOptions o;
    o.contentPath = (dir / "content").string();
    o.isEditor = true;  // the game log hands its entries to the engine log, where they are read
    OpenAppOnDir(o);
    CaptureLog([this](const std::string& m, engine::LogType t) {
      if (t == engine::LogType::Error) errors.push_back(m);
    });
  }
  void TearDown() override { CloseApp(); }

  // A spell effect stored under the path of that folder and card name.
  void Effect(const std::string& folder, const std::string& card, const std::string& script) {
    fs::path p = dir / "content" / (CardFXManager::EffectPath(folder, card) + ".json");
    fs::create_directories(p.parent_path());
    std::ofstream(p) << R"({"type": "SpellEffectAsset", "Script": ")" << script << R"("})";
  }
  // The index component as the battle scene holds it, built from that text.
  CardFXManager* Index(const std::string& text) {
    engine::SceneManager::Register("FXScene", [text, this](engine::Scene&) {
      auto* fx = engine::GameObject::Create("CardFX")->AddComponent<CardFXManager>();
      fx->CardFXList = text;
      fx->DefaultFX = fallback;
    });
    engine::SceneManager::LoadScene("FXScene");
    return CardFXManager::Instance();
  }
  int ErrorsWith(const std::string& part) const {
    int n = 0;
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(CardFXTest, UpgradedCardLoadsItsBaseNamesEffectFromItsRecordsFolderOnce) {
  Effect("Mage/Fire", "Fireball", "SpellEffect_Fireball");
  CardFXManager* fx = Index("Fireball+@id-fb-up@fire@Mage/Fire@extra\n");
  ASSERT_NE(fx, nullptr);
  auto effect = fx->Get("id-fb-up", "Fireball+");
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->Script, "SpellEffect_Fireball");
  EXPECT_EQ(effect->resourcePath, "Card Importer/Mage/Fire/Fireball/Effect/Default");

  fs::remove_all(dir / "content" / "Card Importer");
  EXPECT_EQ(fx->Get("id-fb-up", "Fireball+"), effect);  // cached by card id
  EXPECT_TRUE(errors.empty());

  CardAsset card;
  card.ID = "id-fb-up";
  card.name = "Fireball+";
  EXPECT_EQ(CardFXManager::Get(card), effect);
}

TEST_F(CardFXTest, CardsSharingAnEffectIdLoadFromItsFirstFolderUnderTheirOwnNames) {
  Effect("A", "Spark", "SpellEffect_SparkA");
  Effect("A", "Flash", "SpellEffect_FlashA");
  Effect("B", "Flash", "SpellEffect_FlashB");
  CardFXManager* fx = Index("Spark@id-1@bolt@A\r\nFlash@id-2@bolt@B\r\n\r\n");
  auto spark = fx->Get("id-1", "Spark");
  auto flash = fx->Get("id-2", "Flash");
  ASSERT_TRUE(spark && flash);
  EXPECT_EQ(spark->Script, "SpellEffect_SparkA");
  EXPECT_EQ(flash->Script, "SpellEffect_FlashA");
}

TEST_F(CardFXTest, MissesFallBackToTheDefaultAndAreLoggedOnEveryCall) {
  CardFXManager* fx = Index("Spark@id-1@bolt@A\n");  // no asset stored under its path
  EXPECT_EQ(fx->Get("id-9", "Nothing"), fallback);
  EXPECT_EQ(fx->Get("id-9", "Nothing"), fallback);
  EXPECT_EQ(fx->Get("id-1", "Spark"), fallback);
  EXPECT_EQ(ErrorsWith("No effect found for Nothing"), 2);
  EXPECT_EQ(ErrorsWith("No effect found for Spark"), 1);

  fx->Get("id-9", "A+B");  // only the last character goes
  EXPECT_EQ(ErrorsWith("No effect found for A+"), 1);
  EXPECT_EQ(ErrorsWith("No effect found for A+B"), 0);
}

TEST_F(CardFXTest, ACardJoiningADeckHasItsEffectReadThenAndAMissIsReportedOnlyAtItsCast) {
  Effect("Mage/Fire", "Fireball", "SpellEffect_Fireball");
  CardFXManager* fx = Index("Fireball+@id-fb-up@fire@Mage/Fire\nSpark@id-sp@bolt@A\n");
  auto* deck = engine::GameObject::Create("Deck")->AddComponent<HeroDeck>();
  auto card = [](const char* id, const char* name) {
    auto c = std::make_shared<CardAsset>();
    c->ID = id;
    c->name = name;
    return c;
  };
  deck->AddCard(card("id-fb-up", "Fireball+"));
  deck->AddCard(card("id-sp", "Spark"));  // nothing stored under its path
  EXPECT_TRUE(errors.empty());

  fs::remove_all(dir / "content" / "Card Importer");
  auto effect = fx->Get("id-fb-up", "Fireball+");
  ASSERT_TRUE(effect) << "read when the card joined the deck";
  EXPECT_EQ(effect->Script, "SpellEffect_Fireball");
  EXPECT_EQ(fx->Get("id-sp", "Spark"), fallback);
  EXPECT_EQ(ErrorsWith("No effect found for Spark"), 1);
}

// A malformed or duplicate line ends the reading with an error naming its line; the records
// before it stay and nothing after it is read.
TEST_F(CardFXTest, ABadLineStopsTheIndexKeepingEarlierRecords) {
  struct Case {
    const char* name;
    std::string badLine;
    std::vector<std::string> cards;  // card ids in the index afterwards
  };
  const Case cases[] = {
      {"two fields", "Broken@id-x", {"id-1"}},
      {"spaces only", "   ", {"id-1"}},
      {"repeated card id", "Again@id-1@other@C", {"id-1"}},
      {"new effect without folder", "Lone@id-2@newfx", {"id-1", "id-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    CardFXManager* fx = Index("Spark@id-1@bolt@A\r" + c.badLine + "\nLater@id-3@bolt\n");
    std::vector<std::string> cards;
    for (auto& [id, effect] : fx->CardEffects()) cards.push_back(id);
    EXPECT_EQ(cards, c.cards);
    EXPECT_EQ(fx->EffectFolders().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
  }
  // A later record of a known effect may stop after its third field.
  errors.clear();
  CardFXManager* fx = Index("Spark@id-1@bolt@A\nLater@id-3@bolt\n");
  EXPECT_EQ(fx->CardEffects().size(), 2u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CardFXTest, TheSharedInstanceGoesWithItsSceneAndALookupWithoutOneFails) {
  Index("");
  ASSERT_NE(CardFXManager::Instance(), nullptr);
  engine::SceneManager::Register("Bare", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Bare");
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(CardFXManager::Instance(), nullptr);
  CardAsset card;
  card.name = "Spark";
  EXPECT_THROW(CardFXManager::Get(card), std::logic_error);
}

}  // namespace
