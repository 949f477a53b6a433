// The registry of shared visual-effect templates and map pictures: templates are found once and
// kept, a template the content lacks answers none with one warning, the hover effect is one
// shared copy, and every node type, world event and province answers a picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_objectives.h"
#include "board/hero_visual.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/campaign_types.h"
#include "spells/game_fx_manager.h"
#include "support/app_fixture.h"

namespace {

using engine::LogType;

// Checks the effect registry against a small content folder and a bare registry component, without
// a battle. Two paths are covered: getters that look up registered templates by name and keep the
// answer, and pictures that LoadContent reads into fields, from which the lookups choose by node
// type, event or province. Template tests therefore register names first, and picture tests load
// the content first. Captured log lines are counted to show that a lookup or a warning happens
// once and is not repeated.
class GameFXManagerTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    dir = test_support::FreshContentDir("shardlane_gamefx");
    test_support::WriteContentFile(dir, "GlobalSettings.json",
                                   R"({"type": "GlobalSettings", "StatusIcon_Transparent": "Icons/Transparent"})");
    test_support::WriteContentFile(dir, "Icons/Transparent.png", "png");
    // The keys must match the registry's field names letter for letter, odd spellings included,
    // because an unknown key is reported as an error. Later tests also rely on what is left out,
    // such as the elite icon for a defense battle and the discovered Uzir hex, so filling those
    // gaps would change their results.
    test_support::WriteContentFile(dir, "GameFX.json", R"({"type": "GameFXContent",
        "GauntletNodeIcon_Monster": "Map/Monster", "GauntletNodeIcon_Monster_Breach": "Map/MonsterBreach",
        "GauntletNodeIcon_MonsterElite": "Map/Elite", "GauntletNodeIcon_MonsterElite_Chest": "Map/EliteChest",
        "GauntletNodeIcon_MonsterElite_Shrine": "Map/EliteShrine", "GauntletNodeIcon_MonsterBoss": "Map/Boss",
        "GuantletNodeIcon_Hazard": "Map/Hazard", "GauntletNodeIcon_Capital": "Map/Capital",
        "WorldEventIcon_Assult": "Map/Assault", "WorldEventIcon_HeroBattle": "Map/HeroBattle",
        "HexMat_undiscovered": "Hex/Undiscovered", "HexMat_undiscovered_uzir": "Hex/UndiscoveredUzir",
        "HexMat_discovered": "Hex/Discovered", "HexMat_discovered_vaviru": "Hex/DiscoveredVaviru"})");
    auto options = test_support::ContentAppOptions(dir);
    options.isEditor = true;
    app = std::make_unique<engine::Application>(options);
    CaptureLogs();
    RegisterFoundationAssetTypes();
    fx = engine::GameObject::Create("GameFX")->AddComponent<GameFXManager>();
  }
  void TearDown() override { CloseApp(); }

  static void RegisterTemplate(const std::string& name) {
    engine::Templates::Register(name, [] {
      engine::GameObject* go = engine::GameObject::Create("Effect");
      // The tag is how the placement test finds the copies again, whichever template they came
      // from.
      go->tag = "Effect";
      return go;
    });
  }

  GameFXManager* fx = nullptr;
};

TEST_F(GameFXManagerTest, InstanceLivesWithTheComponent) {
  EXPECT_EQ(GameFXManager::Instance, fx);
  // The component dies with its object, so the fixture's pointer to it must not be used after this
  // line.
  engine::DestroyImmediate(fx->gameObject());
  EXPECT_EQ(GameFXManager::Instance, nullptr);
}

TEST_F(GameFXManagerTest, ATemplateIsFoundOnceAndKept) {
  RegisterTemplate("Particle FX/Node FX/Particle_Cleanse");
  RegisterTemplate("Particle FX/Monster FX/FX_Imp_ShardBattleExplosion");
  EXPECT_EQ(fx->NodeFX_Cleanse(), "Particle FX/Node FX/Particle_Cleanse");
  EXPECT_EQ(fx->NodeFX_Cleanse(), "Particle FX/Node FX/Particle_Cleanse");
  EXPECT_EQ(fx->FXBreachExplosionPrefab(), "Particle FX/Monster FX/FX_Imp_ShardBattleExplosion");
  EXPECT_EQ(fx->_NodeFX_Cleanse, "Particle FX/Node FX/Particle_Cleanse");
  // The getter was called twice, so a count of one shows that the second answer came from the kept
  // name. The log leaves out the leading "Particle FX/", while the kept name includes it.
  EXPECT_EQ(Logged(LogType::Log, "Loaded Node FX/Particle_Cleanse"), 1);
  EXPECT_EQ(Logged(LogType::Log, "Loaded Monster FX/FX_Imp_ShardBattleExplosion"), 1);
}

TEST_F(GameFXManagerTest, AMissingTemplateAnswersNoneWarnsOnceAndIsFoundOnceItComes) {
  // An empty name means the template was not found. That answer is not kept, which is why the same
  // getter succeeds further down once the template is registered, but the warning is remembered
  // and does not repeat.
  EXPECT_EQ(fx->FXHeroRevive(), "");
  EXPECT_EQ(fx->FXHeroRevive(), "");
  EXPECT_EQ(Logged(LogType::Warning, "Particle FX/Ability FX/FX_Hero_Revive"), 1);
  EXPECT_EQ(Logged(LogType::Log, "Loaded Ability FX/FX_Hero_Revive"), 0);
  // Instantiating the answer makes nothing and breaks nothing.
  EXPECT_EQ(engine::Instantiate(fx->FXHeroRevive()), nullptr);

  RegisterTemplate("Particle FX/Ability FX/FX_Hero_Revive");
  EXPECT_EQ(fx->FXHeroRevive(), "Particle FX/Ability FX/FX_Hero_Revive");
  EXPECT_EQ(Logged(LogType::Log, "Loaded Ability FX/FX_Hero_Revive"), 1);
}

TEST_F(GameFXManagerTest, HoverEffectIsOneSharedCopyRemadeOnceDestroyed) {
  EXPECT_EQ(fx->GetNodeHoverParticles(), nullptr);  // no template yet
  RegisterTemplate("Particle FX/Node FX/Particle_Hover");
  engine::GameObject* hover = fx->GetNodeHoverParticles();
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(hover->transform()->position(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(fx->GetNodeHoverParticles(), hover);
  // No frame runs between this and the next request, so the registry has to notice by itself that
  // its copy is destroyed and must not hand it out again.
  engine::Destroy(hover);
  engine::GameObject* again = fx->GetNodeHoverParticles();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, hover);
}

TEST_F(GameFXManagerTest, NodeIconsFollowTypeBattleKindAndReward) {
  ASSERT_TRUE(fx->LoadContent());
  using T = GauntletNodeType;
  using B = NodeBattleID;
  struct Case {
    T type;
    B battle;
    bool chest, shrine;
    std::string icon;
  };
  // The battle kind is weighed before the reward. An elite node with a defense battle and a chest
  // asks for the defense icon, which this content lacks, so its placeholder comes back; a world
  // event battle gives the plain elite icon despite its chest. In the elite rows, chest and shrine
  // decide only for an assault.
  const Case cases[] = {
      {T::Monster, B::Assault, false, false, "Map/Monster"},
      {T::CustomMonster, B::Breach, false, false, "Map/MonsterBreach"},
      {T::MonsterElite, B::Assault, true, true, "Map/EliteChest"},  // a chest outranks a shrine
      {T::MonsterElite, B::Assault, false, true, "Map/EliteShrine"},
      {T::MonsterElite, B::Defense, true, false,
       GlobalSettings::PlaceholderSprite("GauntletNodeIcon_MonsterElite_Defense")},
      {T::CustomEliteMonster, B::WorldEvent, true, false, "Map/Elite"},
      {T::Vekor, B::Assault, false, false, "Map/Boss"},
      {T::Hazard_Uzir_QuickSand, B::Assault, false, false, "Map/Hazard"},
      {T::Town, B::Assault, false, false, "Map/Capital"},
      // Types without an icon of their own show the transparent icon, not nothing.
      {T::Empty, B::Assault, false, false, "Icons/Transparent"},
      {T::ArenaHeal, B::Assault, false, false, "Icons/Transparent"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fx->GetGauntletNodeIconImg(c.type, c.battle, c.chest, c.shrine), c.icon) << static_cast<int>(c.type);
  // The placeholder of a field the content left empty is reported once.
  fx->GetGauntletNodeIconImg(T::MonsterElite, B::Defense, false, false);
  // The same empty field was asked for twice, once by the table and once just above, and still
  // gives a single warning.
  EXPECT_EQ(Logged(LogType::Warning, "GauntletNodeIcon_MonsterElite_Defense"), 1);
}

TEST_F(GameFXManagerTest, WorldEventIconsAndBordersFallBackToTheirPlainPicture) {
  ASSERT_TRUE(fx->LoadContent());
  EXPECT_EQ(fx->GetWorldEventMapIcon(QuestType::WorldEvent_Assault), "Map/Assault");
  EXPECT_EQ(fx->GetWorldEventMapIcon(QuestType::HeroBattle), "Map/HeroBattle");
  // A quest type without a picture of its own answers the boss icon.
  EXPECT_EQ(fx->GetWorldEventMapIcon(QuestType::Kill), "Map/Boss");
  struct Case {
    Province province;
    std::string undiscovered, discovered;
  };
  const Case cases[] = {
      {Province::Uzir, "Hex/UndiscoveredUzir", "Hex/Discovered"},  // no discovered Uzir hex: placeholder
      {Province::Vaviru, GlobalSettings::PlaceholderSprite("HexMat_undiscovered_vaviru"), "Hex/DiscoveredVaviru"},
      {Province::Everia, "Hex/Undiscovered", "Hex/Discovered"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fx->GetUndiscoveredNodeBorder(c.province), c.undiscovered) << static_cast<int>(c.province);
    // Uzir has a field of its own that the content leaves empty, so the answer is that field's
    // placeholder and not the plain hex, although the plain one is filled. The discovered value in
    // the Uzir row is not compared. Everia is the row that shows the plain hexes.
    if (c.province == Province::Uzir)
      EXPECT_EQ(fx->GetDiscoveredNodeBorder(c.province), GlobalSettings::PlaceholderSprite("HexMat_discovered_uzir"));
    else EXPECT_EQ(fx->GetDiscoveredNodeBorder(c.province), c.discovered) << static_cast<int>(c.province);
  }
}

TEST_F(GameFXManagerTest, AFieldTheContentLeavesEmptyTakesTheArtMapsPictureOfItsName) {
  // The art map's key is the registry's field name, and that is how the picture is matched to the
  // empty field. The image itself is never written here, since only the resulting name is checked.
  test_support::WriteContentFile(dir, "Art/art.json", R"({"type": "ArtMap",
      "icons": {"GauntletNodeIcon_Forge": "data/core/images/items/anvil.png"}})");
  const std::filesystem::path library = dir / "library";
  // The library needs a version folder with the probe folder inside it, and both must exist before
  // Art::Load is called.
  std::filesystem::create_directories(library / "1.0" / Art::PROBE_FOLDER);
  Art::Load(library.string());
  ASSERT_TRUE(fx->LoadContent());
  EXPECT_EQ(fx->GetGauntletNodeIconImg(GauntletNodeType::Forge, NodeBattleID::Assault, false, false),
            "Library/data/core/images/items/anvil.png");
  EXPECT_EQ(Logged(LogType::Warning, "GauntletNodeIcon_Forge"), 0) << "not a gap in the content";
  // A field the content fills keeps its own picture.
  EXPECT_EQ(fx->GetGauntletNodeIconImg(GauntletNodeType::Monster, NodeBattleID::Assault, false, false), "Map/Monster");
}

TEST_F(GameFXManagerTest, ContentProblemsAreNamedAndLeaveThePicturesAsTheyWere) {
  // Two different mistakes are packed into one asset: a key that names no field, and a number
  // where a picture's name belongs. Each has to be reported under its own key.
  test_support::WriteContentFile(dir, "BadFX.json", R"({"type": "GameFXContent", "GauntletNodeIcon_Monstr": "x",
                                                        "GauntletNodeIcon_Camp": 5})");
  // The field gets a value first, so that a load which wrongly cleared or replaced it would show.
  fx->GauntletNodeIcon_Camp = "Map/Camp";
  fx->LoadContent("BadFX");
  EXPECT_EQ(fx->GauntletNodeIcon_Camp, "Map/Camp");
  EXPECT_GE(Logged(LogType::Error, "GauntletNodeIcon_Monstr"), 1);
  EXPECT_GE(Logged(LogType::Error, "GauntletNodeIcon_Camp"), 1);

  // An asset that does not exist makes the load fail with a warning, not an error, and the picture
  // set above survives this as well.
  EXPECT_FALSE(fx->LoadContent("NoSuchFX"));
  EXPECT_EQ(Logged(LogType::Warning, "NoSuchFX"), 1);
  EXPECT_EQ(fx->GetGauntletNodeIconImg(GauntletNodeType::Camp, NodeBattleID::Assault, false, false), "Map/Camp");
}

}  // namespace

namespace {

TEST_F(GameFXManagerTest, BoardEffectRequestsPlaceAShortLivedCopyOfTheirTemplate) {
  RegisterTemplate("Particle FX/Ability FX/FX_PF_CardLandingDust");
  RegisterTemplate("Particle FX/Monster FX/FX_Imp_ShardBattleExplosion");
  // The links are shared state, so they are removed again at the end. The checks in between are
  // all EXPECTs, which do not leave the test early, so a failed one still reaches the removal.
  InstallGameFXManagerLinks();
  // The hero swap shows the card landing dust, which is why that template is registered above.
  GameFXManager::Place(GameFXManager::Instance->FXHeroSwap(), {2, 0, 0}, engine::Quaternion::identity());
  GameFXManager::Place(GameFXManager::Instance->FXBreachExplosionPrefab(), {0, 3, 0},
                       engine::Quaternion::identity());  // a breach
  // No template is registered for the destroyed ultimate: nothing is placed.
  GameFXManager::Place(GameFXManager::Instance->FXDestroyUltCard(), {0, 0, 0}, engine::Quaternion::identity());
  std::vector<engine::Vector3> placed;
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Effect"))
    placed.push_back(go->transform()->position());
  // The order counts too: the copies are expected in the order in which they were placed.
  EXPECT_EQ(placed, (std::vector<engine::Vector3>{{2, 0, 0}, {0, 3, 0}}));
  // One long step carries the clock half a second past the lifetime. Another short one runs before
  // the search, so a removal that takes effect only on the following frame is seen as well.
  app->Step(GameFXManager::EFFECT_LIFETIME_SECS + 0.5f);
  app->Step(0.1f);
  EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Effect").empty());
  UninstallGameFXManagerLinks();
}

}  // namespace
