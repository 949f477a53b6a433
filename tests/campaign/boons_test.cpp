// The run's boons: the boon manager the run adds offers the fixture's "Boons" records by the
// squad's schools, picks a boon by the class its record names, keeps it to the end of the run,
// writes it into the save and picks it again when the run is loaded. Each boon class acts on the
// squad, the run or the side's turns as its row says.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/run/run_save.h"
#include "campaign/runflow_support.h"
#include "commands/command.h"
#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"
#include "status/base_status_effect.h"
#include "ui/rewards/ui_boon_picker.h"

namespace runflow_test {
namespace {

std::shared_ptr<ArtifactAsset> BoonRecord(const std::string& className, const std::vector<std::string>& parameters) {
  auto a = std::make_shared<ArtifactAsset>();
  a->ID = a->name = className;
  a->Rarity = Artifact::Rarity::Boon;
  a->PassiveBonuses.push_back({Artifact::Stat::Custom, Artifact::BoostType::Script, className});
  for (const auto& p : parameters) a->PassiveBonuses.push_back({Artifact::Stat::Ignore, Artifact::BoostType::Flat, p});
  return a;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<ArtifactAsset>>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(r ? r->name : "<null>");
  return out;
}
std::vector<std::string> Names(const std::vector<BaseBoon*>& boons) {
  std::vector<std::string> out;
  for (const BaseBoon* b : boons) out.push_back(b ? b->Name() : "<null>");
  return out;
}

class BoonsTest : public RunflowTest {
 protected:
  void SetUp() override {
    RunflowTest::SetUp();
    Build();
    Frame();  // the manager's first frame
    boons = BoonManager::Instance;
  }
  std::vector<HeroVisual*> Squad() const { return BattleContext::LocalHeroes(); }
  BoonManager* boons = nullptr;
};

// Each hero counts once for its primary and once for its secondary school (the fixture's squad:
// Nature twice, Light, Void, Elemental and Arcana once); a record is offered when its school is
// counted at least its tier times, and a pick leaves the list.
TEST_F(BoonsTest, TheRunsManagerOffersTheRecordsTheSquadsSchoolsAllow) {
  ASSERT_NE(boons, nullptr) << "the run adds its boon manager";
  EXPECT_EQ(boons->gameObject(), run()->gameObject());
  EXPECT_EQ(Names(boons->GetPickList()),
            (std::vector<std::string>{"Boon of Wisdom", "Boon of Heroism", "Boon of Fortitude", "Boon of Knowledge"}))
      << "not the tier-2 Light boon, the tier-3 Nature boon or the boon of a school no hero has";
  auto pickList = boons->GetPickList();
  boons->Pick(pickList[1]);
  EXPECT_EQ(Names(boons->GetPickList()),
            (std::vector<std::string>{"Boon of Wisdom", "Boon of Fortitude", "Boon of Knowledge"}));
  EXPECT_EQ(Names(boons->GetActiveList()), (std::vector<std::string>{"Boon of Heroism"}));
  boons->Pick(pickList[1]);
  EXPECT_EQ(boons->GetActiveList().size(), 1u) << "a record is active once";
  EXPECT_EQ(Logged(engine::LogType::Log, "Boon Boon of Heroism activated"), 1);

  const int errors = Errors("Script not found! - NoSuchBoon");
  boons->Pick(BoonRecord("NoSuchBoon", {}));
  EXPECT_EQ(Errors("Script not found! - NoSuchBoon"), errors + 1);
  EXPECT_EQ(boons->GetActiveList().size(), 1u);
}

TEST_F(BoonsTest, EachBoonActsOnTheSquadTheRunOrTheTurns) {
  ASSERT_NE(boons, nullptr);
  auto sum = [this](const std::function<float(HeroVisual&)>& read) {
    return [this, read] {
      float s = 0;
      for (HeroVisual* h : Squad()) s += read(*h);
      return s;
    };
  };
  auto none = [] {};
  struct Row {
    const char* className;
    std::vector<std::string> parameters;
    std::function<void()> trigger;
    std::function<float()> measure;
    float change;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"BoonOfCelerity", {"1"}, none, sum([](HeroVisual& h) { return h.Effects()->AgilityFlat(); }), 3},
      {"BoonOfFortitude", {"5"}, none, sum([](HeroVisual& h) { return h.Effects()->HealthFlat; }), 15},
      {"BoonOfHeroism", {"2"}, none, sum([](HeroVisual& h) { return h.Effects()->ArcanaPowerFlat; }), 6},
      {"BoonOfWisdom", {"2"}, none, sum([](HeroVisual& h) { return h.Effects()->NaturePowerFlat; }), 6},
      {"BoonOfShielding", {"1"}, none, sum([](HeroVisual& h) { return h.Effects()->BaseArmor; }), 3},
      {"BoonOfKnowledge", {"1"}, none, sum([](HeroVisual& h) { return h.StartAbilityCards(); }), 3},
      {"BoonOfIndomitability", {"1"}, none, [this] { return run()->MaxHearts + run()->Hearts(); }, 2},
      {"BoonOfShadows", {"1"},
       [] {
         EventDayNight day(true);
         EventDayNight::Trigger(nullptr, day);
         EventDayNight night(false);
         EventDayNight::Trigger(nullptr, night);
       },
       [this] { return run()->Hearts(); }, 1},
      {"BoonOfInitiation", {"2"},
       [this] {
         EventTurnStarted theirs(scene.enemy.player);
         EventTurnStarted::Trigger(nullptr, theirs);
         EventTurnStarted ours(scene.local.player);
         EventTurnStarted::Trigger(nullptr, ours);
       },
       [this] { return scene.local.player->BonusAP(); }, 2},
      {"BoonOfProsperity", {"5"}, none, [] { return ArtifactCollection::Instance().AbilityUpgradeChance; }, 0.05f},
      {"BoonOfDarkSight", {}, none, [] { return 0.0f; }, 0},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    run()->SetHearts(3);
    const float before = row.measure();
    boons->Pick(BoonRecord(row.className, row.parameters));
    row.trigger();
    EXPECT_NEAR(row.measure() - before, row.change, 1e-5);
  }
}

// The hit boons mark what the squad hits on the other side, and nothing else: the vampiric boon
// leeches it, the wrath boon makes it vulnerable.
TEST_F(BoonsTest, HitBoonsMarkOnlyTheEnemiesTheSquadHits) {
  HeroVisual* ours = scene.local.hero[0];
  HeroVisual* theirs = scene.enemy.hero[0];
  auto hit = [&](ICharacter* target, ICharacter* source) {
    EventOnHit e(target, source, nullptr);
    EventOnHit::Trigger(nullptr, e);
    for (int i = 0; i < 5; ++i) Frame();
  };
  for (const auto& [className, effect] :
       {std::pair{"VampiricBoon", EffectID::Leech}, std::pair{"BoonOfWrath", EffectID::Vulnerable}}) {
    SCOPED_TRACE(className);
    boons->Pick(BoonRecord(className, {"2"}));
    hit(ours, theirs);
    hit(scene.local.hero[1], ours);
    EXPECT_FALSE(BaseStatusEffect::HasEffect(effect, ours->ID()));
    EXPECT_FALSE(BaseStatusEffect::HasEffect(effect, scene.local.hero[1]->ID()));
    hit(theirs, ours);
    EXPECT_TRUE(BaseStatusEffect::HasEffect(effect, theirs->ID()));
  }
}

// The illumination boon makes every hero of the squad immune at each of the squad's turn starts,
// and at none of the enemy's.
TEST_F(BoonsTest, IlluminationMakesTheSquadImmuneAtItsTurnStarts) {
  boons->Pick(BoonRecord("BoonOfIllumination", {"1"}));
  auto immune = [this] {
    int n = 0;
    for (HeroVisual* h : Squad()) n += BaseStatusEffect::HasEffect(EffectID::Immune, h->ID()) ? 1 : 0;
    return n;
  };
  auto turnStarts = [this](Player* side) {
    EventTurnStarted e(side);
    EventTurnStarted::Trigger(nullptr, e);
    for (int i = 0; i < 8; ++i) Frame();
  };
  turnStarts(scene.enemy.player);
  EXPECT_EQ(immune(), 0);
  turnStarts(scene.local.player);
  EXPECT_EQ(immune(), 3);
}

// The prosperity boon's share goes with the run: the catalogue outlives it.
TEST_F(BoonsTest, ProsperityLeavesTheCataloguesChanceAsItWasWhenTheRunGoes) {
  const float chance = ArtifactCollection::Instance().AbilityUpgradeChance;
  boons->Pick(BoonRecord("BoonOfProsperity", {"10"}));
  EXPECT_NEAR(ArtifactCollection::Instance().AbilityUpgradeChance, chance + 0.1f, 1e-6);
  engine::DestroyImmediate(boons);
  EXPECT_EQ(BoonManager::Instance, nullptr);
  EXPECT_NEAR(ArtifactCollection::Instance().AbilityUpgradeChance, chance, 1e-6);
}

// Picked boons go into the save in their order and come back, in that order and once each, when a
// run of the same mode is loaded; an Arena run reads the Arena's own save.
TEST_F(BoonsTest, PickedBoonsAreSavedAndPickedAgainWhenTheRunIsLoaded) {
  for (const GameModeID mode : {GameModeID::Gauntlet, GameModeID::Arena}) {
    SCOPED_TRACE(mode == GameModeID::Arena ? "arena" : "campaign");
    Settings::GameMode = mode;
    auto pickList = boons->GetPickList();
    ASSERT_GE(pickList.size(), 3u);
    boons->Pick(pickList[2]);
    boons->Pick(pickList[0]);
    const auto picked = Names(boons->GetActiveList());
    const bool arena = mode == GameModeID::Arena;
    run()->CanSave = true;
    ASSERT_TRUE(arena ? RunSave::SaveArena(false) : RunSave::SaveCampaign(false));
    SaveGame::Clear();
    ArenaSaveGame::Clear();

    // The run is loaded again: a new manager restores what the save of the mode holds.
    engine::DestroyImmediate(boons);
    Settings::LoadSavedGame = true;
    boons = run()->gameObject()->AddComponent<BoonManager>();
    Frame();
    EXPECT_EQ(Names(boons->GetActiveList()), picked);
    EXPECT_EQ(boons->GetPickList().size(), pickList.size() - 2) << "the restored boons are not offered again";
    Settings::LoadSavedGame = false;
    engine::DestroyImmediate(boons);
    boons = run()->gameObject()->AddComponent<BoonManager>();
    Frame();
  }
}

}  // namespace
}  // namespace runflow_test

namespace runflow_test {
namespace {

// The picker shows the first pick-list records in its places, titled for the act; a click lights
// one card and dims the others, OK picks it and closes the screen; an empty list closes it at once.
TEST_F(BoonsTest, ThePickerShowsThePickListAndPicksTheClickedCard) {
  auto* picker = engine::GameObject::Create("Boon picker")->AddComponent<UIBoonPicker>();
  picker->Show();
  EXPECT_EQ(picker->Title(), "Pick a Boon for Act II");
  EXPECT_FALSE(picker->OkClickable());
  const auto pickList = boons->GetPickList();
  ASSERT_GT(pickList.size(), static_cast<size_t>(UIBoonPicker::CARD_PLACES)) << "more records than places";
  for (int i = 0; i < UIBoonPicker::CARD_PLACES; ++i) EXPECT_EQ(picker->Cards()[i].record, pickList[i]);
  picker->OnCard_Clicked(1);
  EXPECT_TRUE(picker->OkClickable());
  EXPECT_TRUE(picker->Cards()[1].glowing);
  EXPECT_TRUE(picker->Cards()[0].dimmed && picker->Cards()[2].dimmed);
  picker->OnOK_Clicked();
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  EXPECT_EQ(Names(boons->GetActiveList()), (std::vector<std::string>{pickList[1]->name}));

  for (const auto& record : boons->GetPickList()) boons->Pick(record);
  picker->Show();
  EXPECT_FALSE(picker->gameObject()->activeSelf()) << "nothing left to offer";
  engine::Destroy(picker->gameObject());
}

}  // namespace
}  // namespace runflow_test
