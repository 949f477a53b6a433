/*
 * Checks the assets that group or look up other content: collections, province unlocks, dialogue,
 * extra data, emotes, tips and runes. Tests of stored assets write JSON and load it, and the
 * others fill an object directly. Profile, progress and text come from replaceable services, so
 * one asset can be asked again under different conditions. Several checks depend on order, because
 * the calls themselves change the asset, the error log or a held list.
 */
#include "assets_test_support.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"

namespace {

class CollectionAssetsTest : public AssetsTest {
 protected:
  // Writes the JSON without loading it, and includes one hero so that lists can mix the two types.
  void WriteArtifacts() {
    Write("A/Charm", R"({"type": "ArtifactAsset", "ID": "charm"})");
    Write("A/Sigil", R"({"type": "ArtifactAsset", "ID": "sigil"})");
    Write("A/Lamp", R"({"type": "ArtifactAsset", "ID": "lamp"})");
    Write("H/Warden", R"({"type": "HeroAsset", "ID": "warden", "MaxHealth": 70})");
  }
};

TEST_F(CollectionAssetsTest, StarterChecksDropWrongRecordsByTheirPositionAtTheTime) {
  WriteArtifacts();
  Write("C/Mixed",
        R"({"type": "CollectionAsset", "Starters": ["A/Charm", "H/Warden", "H/Warden", "A/Sigil", "A/Missing"]})");
  auto c = engine::Resources::Load<CollectionAsset>("C/Mixed");
  ASSERT_TRUE(c);
  auto artifacts = c->Artifact_Starters();
  ASSERT_EQ(artifacts.size(), 2u);
  EXPECT_EQ(artifacts[0]->ID, "charm");
  EXPECT_EQ(artifacts[1]->ID, "sigil");
  EXPECT_EQ(artifacts[0], engine::Resources::Load<ArtifactAsset>("A/Charm"));  // the same objects
  // Removing an entry moves the later ones down. The first hero goes from position 1, the second
  // then sits at 1 and goes too, and the missing artifact, authored at position 4, is at 2 when it
  // is reached.
  EXPECT_EQ(Errors("Starters 1 : is not an artifact!"), 2) << ErrorText();
  EXPECT_EQ(Errors("Starters 2 : is not an artifact!"), 1) << ErrorText();  // the missing one
  EXPECT_EQ(c->Starters.size(), 2u);                                        // the authored list itself lost them

  Write("C/Heroes", R"({"type": "CollectionAsset", "Starters": ["H/Warden", "A/Lamp"], "Unlockables": ["H/Warden"]})");
  auto h = engine::Resources::Load<CollectionAsset>("C/Heroes");
  auto heroes = h->Hero_Starters();
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(heroes[0]->MaxHealth, 70);
  // Heroes are handed out as copies, while the artifacts above are the loaded objects themselves.
  EXPECT_NE(heroes[0], engine::Resources::Load<HeroAsset>("H/Warden"));  // copies
  EXPECT_EQ(Errors("Starters 1 : is not a HeroAsset!"), 1);
  EXPECT_EQ(h->Hero_Unlockables().size(), 1u);
}

TEST_F(CollectionAssetsTest, ProvinceUnlockPasses) {
  WriteArtifacts();
  Write("P/Vaviru", R"({"type": "ProvinceUnlocksAsset", "_province": "Vaviru",
      "_artifactStarters": [{"_percent": 0, "_artifact": "A/Charm"}, {"_percent": 1.5, "_artifact": "A/Lamp"}],
      "_artifactUnlocks": [{"_percent": 0, "_artifact": "A/Sigil"}, {"_percent": 0.5, "_artifact": "A/Lamp"}],
      "_abilityStarters": [{"_percent": 0.2, "_artifact": "A/Charm"}],
      "_abilityUnlocks": [{"_level": 3, "_artifact": "A/Sigil"}]})");
  auto p = engine::Resources::Load<ProvinceUnlocksAsset>("P/Vaviru");
  ASSERT_TRUE(p);
  // The entries name no province in the JSON; they take it from the asset that holds them.
  EXPECT_EQ(p->Artifact_Unlocks()[1].Province, Province::Vaviru);

  p->Unlock_Artifacts();  // no profile: progress 0
  p->Unlock_Abilities();
  EXPECT_TRUE(p->_artifactStarters[0].Unlocked);
  // Progress 0 is below 1.5, so this starter stays closed. The ability starter below opens in
  // spite of its 0.2.
  EXPECT_FALSE(p->_artifactStarters[1].Unlocked);
  EXPECT_TRUE(p->_artifactUnlocks[0].Unlocked);  // percent 0 opens without a profile
  EXPECT_FALSE(p->_artifactUnlocks[1].Unlocked);
  EXPECT_TRUE(p->_abilityStarters[0].Unlocked);
  EXPECT_FALSE(p->_abilityUnlocks[0].Unlocked);
  // A starter counts as unlocked even when its own flag was closed.
  EXPECT_TRUE(p->IsUnlocked(*engine::Resources::Load<ArtifactAsset>("A/Lamp")));

  auto& s = AssetServices::Get();
  s.HasProfile = [] { return true; };
  // Progress is given for one province, so the unlock below also shows that the asset asks for its
  // own.
  s.ProvinceProgress = [](Province pr) { return pr == Province::Vaviru ? 0.5f : 0.0f; };
  s.MasteryLevel = [] { return 3; };
  p->Unlock_Artifacts();
  p->Unlock_Abilities();
  // Limits are inclusive: progress 0.5 meets 0.5, and mastery level 3 meets level 3.
  EXPECT_TRUE(p->_artifactUnlocks[1].Unlocked);
  EXPECT_TRUE(p->_abilityUnlocks[0].Unlocked);
  EXPECT_TRUE(p->IsUnlocked(*engine::Resources::Load<ArtifactAsset>("A/Sigil")));
  ArtifactAsset stranger;
  stranger.ID = "stranger";
  EXPECT_FALSE(p->IsUnlocked(stranger));
}

TEST_F(CollectionAssetsTest, DialogueLinesAndFallbacks) {
  AssetServices::Get().Localize = [](const std::string& k) { return "<" + k + ">"; };
  DialogueAsset d;
  // With no lines authored, each kind of text falls back to a key of its own, which is localized
  // like any other line.
  EXPECT_EQ(d.GetRandomGameOverText(), "<Dialog_Random_GameOver_Text>");
  EXPECT_EQ(d.GetRandomCorruptionText(), "<Dialog_Random_Corruption_Text>");
  EXPECT_EQ(d.GetRandomExplorationText(), "<Dialog_Exploration_Default>");
  d.GameOverList = {"Line_Only"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d.GetRandomGameOverText(), "<Line_Only>");

  d.BattleList = {"B0", "B1", "B2"};
  engine::Random::InitState(7);
  std::string first = d.GetRandomBattleText();
  // Going back to the same seed must repeat the same draw. Which line it is does not matter.
  engine::Random::InitState(7);
  EXPECT_EQ(d.GetRandomBattleText(), first);  // drawn from the shared, seeded generator
  EXPECT_EQ(d.GetVekorBattleText(2), "<B2>");
  // Three lines give positions 0 to 2, so 3 answers with empty text and an error.
  EXPECT_EQ(d.GetVekorBattleText(3), "");
  EXPECT_EQ(Errors("GetVekorBattleText"), 1);
}

TEST_F(CollectionAssetsTest, ExtraDataValues) {
  ExtraDataAsset x;
  x.name = "Brute Extra";
  // Values are stored as text and parsed on request. Letter case does not matter for booleans, so
  // "FALSE" is accepted.
  x.Values = {{"3", ""}, {"0.25", ""}, {"true", ""}, {"1", ""}, {"FALSE", ""}};
  EXPECT_EQ(x.Value_Int(0), 3);
  EXPECT_FLOAT_EQ(x.Value_Float(1), 0.25f);
  EXPECT_TRUE(x.Value_Bool(2));
  EXPECT_FALSE(x.Value_Bool(4));
  EXPECT_EQ(Errors(), 0);
  EXPECT_FALSE(x.Value_Bool(3));  // "1" is no boolean text
  EXPECT_EQ(x.Value_Int(1), 0);
  EXPECT_EQ(x.Value_Int(9), 0);
  // One error each comes from "1" read as a boolean, "0.25" read as an integer, and the index past
  // the end.
  EXPECT_EQ(Errors(), 3) << ErrorText();
}

// Has no behavior; the tests look only at whether and how often it is attached.
struct RagePassive : engine::Component {};

TEST_F(CollectionAssetsTest, ExtraDataAddsOnlyRegisteredScriptsOnce) {
  ExtraDataAsset x;
  x.name = "Brute Extra";
  x.Scripts = {{"RagePassive", ""}, {"NoSuchScript", ""}, {"RagePassive", ""}};
  // A script is registered as a name, a check for its presence and a function that adds it. The
  // check is what lets activation skip a repeated name.
  ExtraDataScripts::Register(
      {"RagePassive", [](const engine::GameObject& go) { return go.GetComponent<RagePassive>() != nullptr; },
       [](engine::GameObject& go) -> engine::Component* { return go.AddComponent<RagePassive>(); }});
  EXPECT_NE(x.GetScript(0), nullptr);
  EXPECT_EQ(x.GetScript(1), nullptr);
  EXPECT_EQ(Errors("GetScriptType() 1"), 1);

  auto* brute = engine::GameObject::Create("Brute");
  x.ActivateScripts(*brute);  // the unknown name is logged and skipped; the repeated one is not added twice
  EXPECT_EQ(brute->GetComponents<RagePassive>().size(), 1u);
  // The count is running: GetScript logged the unknown name once, and activation logged it again.
  EXPECT_EQ(Errors("GetScriptType() 1"), 2);
  // The registry is shared, so an entry left behind would be visible to later tests.
  ExtraDataScripts::Clear();
}

TEST_F(CollectionAssetsTest, EmoteShowsItsTemplateAtTheParentsOrigin) {
  engine::Templates::Register("Emote Wave", [] { return engine::GameObject::Create("Wave"); });
  auto* parent = engine::GameObject::Create("Portrait");
  // With the parent away from the origin, local x 0 and world x 4 together show that the emote is
  // placed relative to its parent.
  parent->transform()->SetLocalPosition(engine::Vector3{4, 5, 0});
  EmoteAsset wave;
  wave.EmoteTemplate = "Emote Wave";
  engine::GameObject* shown = wave.Show(parent->transform());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->parent(), parent->transform());
  EXPECT_FLOAT_EQ(shown->transform()->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(shown->transform()->position().x, 4.0f);
}

TEST_F(CollectionAssetsTest, TipsComeFromTheirResource) {
  EXPECT_EQ(TipsAsset::Random_Localized(TipsAsset::TipType::GameTip), "");
  EXPECT_EQ(Errors("holds no tips"), 1);
  Write("Tips/GameTips", R"({"type": "TipsAsset", "Tips": ["Tip_1", "Tip_2"]})");
  // The earlier miss is not remembered: once the resource exists, the tips are found.
  EXPECT_EQ(TipsAsset::All(TipsAsset::TipType::GameTip).size(), 2u);
  engine::Random::InitState(3);
  auto before = engine::Random::state();
  auto tip = TipsAsset::Random_Localized(TipsAsset::TipType::GameTip);
  EXPECT_TRUE(tip == "Tip_1" || tip == "Tip_2");
  auto after = engine::Random::state();
  EXPECT_EQ(before.s0, after.s0);  // its own generator: the shared sequence does not move
}

TEST_F(CollectionAssetsTest, RuneCatalogue) {
  EXPECT_TRUE(RuneAsset::All().empty());
  Write("Runes/Rune of Stone", R"({"type": "RuneAsset", "ID": "stone", "_path": "Wisdom",
      "ColorRequirements": [{"Color": "Nature", "Count": 1}],
      "_effects": [{"Stat": "ArmorBonus", "Type": "Flat", "Value": 2, "Description": "+2 armor"}]})");
  // This rune has no ID and gives its path as a number, so loading must fill in a GUID and read 1
  // as Wrath.
  Write("Runes/Rune of Fury", R"({"type": "RuneAsset", "_path": 1})");
  auto& all = RuneAsset::All();  // tried again while empty
  ASSERT_EQ(all.size(), 2u);
  // The same address both times means the filled list is held and handed out by reference, not
  // rebuilt.
  EXPECT_EQ(&RuneAsset::All(), &all);
  // The lookup goes by ID, not by resource name, and an unknown ID gives null.
  auto stone = RuneAsset::Get("stone");
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->PathName(), "Wisdom");
  EXPECT_TRUE(stone->HasColor(ComboType::Nature));
  EXPECT_EQ(stone->Effects()[0].Value, "2");
  EXPECT_FALSE(stone->Activated);
  EXPECT_EQ(RuneAsset::Get("nothing"), nullptr);
  auto fury = engine::Resources::Load<RuneAsset>("Runes/Rune of Fury");
  EXPECT_EQ(fury->ID.size(), 36u);
  EXPECT_EQ(fury->Path(), Rune::Path::Wrath);
}

}  // namespace
