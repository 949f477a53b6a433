// The run's start sequence restoring a saved run: the fixed order and timing, and no item, gold,
// potion or quest lost or doubled on the way. Each test's save is written to the slot's file
// first, and the run reads it back from there as the game does.

#include <gtest/gtest.h>

#include "battle/hero_deck.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/runflow_support.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/localization/localizer.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"
#include "ui/map/menu_bar.h"

namespace runflow_test {
namespace {

// Each test fills the save record, calls Build, then steps frames or seconds to the point of the
// start sequence it checks. Build writes the record through the store that fits Settings::GameMode
// and empties the stores' memory, so a value has to survive the file before the run gets it. The
// game mode and the record's fields must therefore be set before Build, as later changes to the
// record do not reach the run.
class RunStartTest : public RunflowTest {
 protected:
  // The load flag is on for every test here, so the start sequence looks for a save. A test that
  // wants none resets the pointer and leaves the flag alone.
  void SetUp() override {
    RunflowTest::SetUp();
    Settings::LoadSavedGame = true;
    save = std::make_shared<RunSaveRecord>();
  }

  // Writes the test's save into the slot's file, then builds the run, which reads it back.
  void Build(bool firstFrame = true) {
    // A null save writes nothing and leaves the slot empty while LoadSavedGame stays on.
    if (save) StoreSave();
    // Passing false lets a test attach components before it steps the first frame itself.
    RunflowTest::Build(firstFrame);
  }

  // The record goes to the store as a running run hands it over, with the parts the restore reads.
  void StoreSave() {
    // The artifact catalogue knows every saved item, as it knows the game's.
    for (const auto* list : {&save->BackpackAritfacts, &save->BackpackNewAritfacts, &save->EquipedArtifacts[0],
                             &save->EquipedArtifacts[1], &save->EquipedArtifacts[2]})
      for (const auto& item : *list) ArtifactCollection::Instance().Add(item);
    // The flags go on a copy, so the test's own record stays as it was written.
    RunSaveRecord r = *save;
    r.HasRun = true;
    // Marks these parts as present for all three heroes, even where the test left their defaults.
    r.Has.Health = r.Has.WoundedHealth = r.Has.EquipedArtifacts = r.Has.UnlockedSlots = {true, true, true};
    r.Has.AP = r.Has.Potions = r.Has.TeamEffects = true;
    // The id is the store's own: the run took it from its save when it began.
    if (Settings::GameMode == GameModeID::Arena) {
      ArenaSaveGame::Get(Settings::CurrentSaveSlot)->MutableEntry().RunID = r.RunID;
      ASSERT_TRUE(ArenaSaveGame::Save(r, nullptr));
    } else {
      SaveGame::Get(Settings::CurrentSaveSlot)->MutableEntry().RunID = r.RunID;
      ASSERT_TRUE(SaveGame::Save(r));
    }
    // The saves above also leave entries in memory. Dropping both stores makes the run's next Get
    // read the file.
    SaveGame::Clear();
    ArenaSaveGame::Clear();
  }

  // The run's backpack item of that id.
  std::shared_ptr<ArtifactAsset> Restored(const std::string& id) const {
    // Searches by id rather than by pointer, because the restore may put a changed clone in the
    // backpack. Gives null when no item matches.
    for (const auto& a : scene.gauntlet->BackpackArtifacts)
      if (a && a->ID == id) return a;
    return nullptr;
  }

  // Two calls with the same id give two separate objects, so a backpack item and its equipped twin
  // match by id only.
  static std::shared_ptr<ArtifactAsset> Item(const std::string& id,
                                             Artifact::Rarity rarity = Artifact::Rarity::Common) {
    auto a = std::make_shared<ArtifactAsset>();
    a->ID = id;
    a->name = id;
    a->Rarity = rarity;
    return a;
  }

  // A null entry becomes a visible text, so a hole in the list fails the comparison instead of
  // crashing it.
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<ArtifactAsset>>& list) {
    std::vector<std::string> out;
    for (const auto& a : list) out.push_back(a ? a->ID : "<null>");
    return out;
  }

  std::shared_ptr<RunSaveRecord> save;
  // The consumable types on the run's quick slots.
  std::vector<int> Equipped() const {
    // A run without an inventory object also gives an empty list.
    const UIGauntletInventory* consumables = UIGauntletInventory::Of(scene.gauntlet);
    return consumables ? consumables->PotionTypes(UIGauntletInventory::List::Equipped) : std::vector<int>{};
  }
};

// Follows the sequence in stages: the values are back after three frames, the clock by 1.1 s,
// loading ends by 1.4 s, and saving opens between 4.9 s and 5.3 s.
TEST_F(RunStartTest, CampaignRestoreKeepsEveryValueOnceAndBecomesSavableLast) {
  save->Gold = 500;
  save->Hearts = 3;
  save->BossStones = 2;
  save->Turns = 30;
  save->Fragments = 4;
  save->RunSeconds = 321;
  // The numbers differ per hero, so a value given to the wrong one shows: of {4, 5, 6} the second
  // hero must get 5, and of {11, 12, 13} he must get 12.
  save->UnlockedSlots = {1, 0, 3};
  save->ShrinesUsesLeft = {4, 5, 6};
  save->VekorsPrimaryType = ComboType::Void;
  save->VekorsSecondaryType = ComboType::Light;
  save->Health = {11, 12, 13};
  save->WoundedHealth = {20, 21, 22};
  // Two equipped potions of one type with two such potions in the backpack.
  save->BackpackPotions = {{"red-1", 1}, {"red-2", 1}, {"blue-1", 2}};
  save->EquipedPotions = {{"red-1", 1}, {"red-2", 1}};
  int stepEvents = 0;
  // Subscribed before Build, so a step event raised while the run is being built counts too.
  EventStepsChanged::Handler onSteps([&](void*, EventStepsChanged&) { ++stepEvents; });
  EventStepsChanged::Subcribe(onSteps);
  save->RunID = "run-7";
  HealthHistory* history = nullptr;

  Build(false);
  UIGauntletMenuBar::Build(scene.root->transform());
  // The history must exist before the first frame, since the restore passes the carried wounds (20
  // for this hero) on to it.
  history = scene.local.hero[0]->gameObject()->AddComponent<HealthHistory>();
  // The wealth boon is held: a restored balance is no gain and earns nothing.
  auto wealth = Item("wealth", Artifact::Rarity::Boon);
  wealth->PassiveBonuses = {{Artifact::Stat::Custom, Artifact::BoostType::Script, "BoonOfWealth"},
                            {Artifact::Stat::Ignore, Artifact::BoostType::Flat, "10"}};
  // Picked before the first frame, so the boon is already held when the gold comes back. A restore
  // counted as a gain would leave a balance other than 500.
  scene.gauntlet->gameObject()->AddComponent<BoonManager>()->Pick(wealth);
  Frame();
  GameManager_Gauntlet* g = run();
  Frame();
  Frame();
  EXPECT_EQ(g->TotalGold(), 500);
  EXPECT_FLOAT_EQ(g->Hearts(), 3);
  EXPECT_EQ(g->BossStones(), 2);
  EXPECT_EQ(g->Fragments(), 4);
  EXPECT_EQ(g->GameTime, 321);
  EXPECT_EQ(g->Hero2ShrinesUsesLeft, 5);
  EXPECT_EQ(g->UnlockedAbilitiySlot(scene.local.hero[0]), GameManager_Gauntlet::UnlockAbilitiySlots::One);
  EXPECT_EQ(g->UnlockedAbilitiySlot(scene.local.hero[2]), GameManager_Gauntlet::UnlockAbilitiySlots::Three);
  EXPECT_EQ(g->VekorsPrimaryType(), ComboType::Void);
  EXPECT_EQ(g->VekorsSecondaryType(), ComboType::Light) << "the final boss keeps its second form";
  EXPECT_EQ(Settings::RunID, "run-7") << "the run goes by its save's id";
  EXPECT_EQ(scene.local.hero[1]->Health(), 12);
  EXPECT_EQ(g->Hero3WoundedHealth, 22);
  EXPECT_EQ(history->WoundedHealth(), 20) << "the wounds the run carried reach the hero's history";
  EXPECT_EQ(Equipped(), (std::vector<int>{1, 1})) << "two slots, the two potions of the type";
  // Equipping does not take a potion out of the owned list: red-1, red-2 and blue-1 are all still
  // there while two of them fill slots.
  ASSERT_EQ(UIGauntletInventory::Of(g)->BackpackConsumables().size(), 3u) << "the blue one is owned, not equipped";
  EXPECT_TRUE(g->_loading);
  EXPECT_EQ(g->Turns(), 0) << "the clock comes a second later";

  Seconds(1.1f);
  EXPECT_EQ(g->Turns(), 30);
  EXPECT_EQ(stepEvents, 0) << "a restored clock is no move";
  Seconds(0.3f);
  EXPECT_FALSE(g->_loading);
  ASSERT_TRUE(UIGauntletMenuBar::Instance()) << "the run scene has its menu bar";
  // No step event was counted, so the bar has to learn the 30 some other way.
  EXPECT_EQ(UIGauntletMenuBar::Instance()->_turnsText->text(),
            Localizer::Get("GameMenu_Threat") + ": 30/" + std::to_string(g->MaxTurns))
      << "the menu bar shows the restored clock";
  EXPECT_EQ(Logged(engine::LogType::Log, "No Shards on Map"), 1);

  Seconds(3.5f);  // about 5.0 s after the start
  EXPECT_FALSE(g->CanSave);
  ASSERT_TRUE(RunHistory::Instance().CurrentRun()) << "the run's record is open before the run can save";
  EXPECT_EQ(RunHistory::Instance().CurrentRun()->SaveID, "run-7");
  Seconds(0.4f);
  EXPECT_TRUE(g->CanSave);
  // The handler holds a reference to the local counter, so it must be detached before the test
  // returns.
  EventStepsChanged::Unsubcribe(onSteps);
}

TEST_F(RunStartTest, ArenaRestoreNeverEquipsOnePotionTwice) {
  // Set before Build, because StoreSave picks the arena or the campaign store by this mode.
  Settings::GameMode = GameModeID::Arena;
  save->BackpackPotions = {{"red-1", 1}, {"red-2", 1}};
  // Three slots ask for type 1 but only two such potions are owned. Each slot claims a different
  // one, so the third stays empty.
  save->EquipedPotions = {{"red-1", 1}, {"red-2", 1}, {"red-3", 1}};
  Build();
  Frame();
  Frame();
  EXPECT_EQ(Equipped(), (std::vector<int>{1, 1})) << "the third slot has no potion left";
}

TEST_F(RunStartTest, EquippedItemsGoToTheirHeroesAndEndTheBackpackList) {
  save->BackpackAritfacts = {Item("x"), Item("a"), Item("heir", Artifact::Rarity::Heirloom), Item("b")};
  // Covers four cases: a plain item, an heirloom, an item the backpack lacks, and a boon that is
  // not in the backpack either but still reaches the hero.
  save->EquipedArtifacts[0] = {Item("x"), Item("heir", Artifact::Rarity::Heirloom), Item("gone"),
                               Item("boon", Artifact::Rarity::Boon)};
  save->EquipedArtifacts[2] = {Item("b")};
  Build();
  Frame();
  Frame();
  GameManager_Gauntlet* g = run();
  // Traced from x, a, heir, b: the first hero's x and heir move to the end, then the third hero's
  // b, which leaves a in front.
  EXPECT_EQ(Ids(g->BackpackArtifacts), (std::vector<std::string>{"a", "x", "heir", "b"}));
  EXPECT_EQ(Ids(scene.local.deck[0]->Artifacts()), (std::vector<std::string>{"x", "heir", "boon"}));
  EXPECT_EQ(Ids(scene.local.deck[2]->Artifacts()), (std::vector<std::string>{"b"}));
  ASSERT_TRUE(team->Hero1.Heirloom) << "the squad hero takes its equipped heirloom";
  EXPECT_EQ(team->Hero1.Heirloom->ID, "heir");
  EXPECT_EQ(team->Hero2.Heirloom, nullptr);
  EXPECT_EQ(team->Hero3.Heirloom, nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "gone"), 1) << "an item no longer in the backpack is skipped";
}

TEST_F(RunStartTest, OwnerOnlyCardsOfAbsentHeroesBecomeFreeForAll) {
  // Cloned so that the changes below do not touch the hero asset's own card. The test relies on
  // Tank being in the party and Mage being absent.
  auto own = heroAssets[0]->HeroCards.Starters().at(0)->Clone();  // a party hero's own card
  own->OwnerHeroOnly = true;
  own->heroClass = HeroClass::Tank;
  auto stranger = MakeCard("Stranger's Trick");
  stranger->OwnerHeroOnly = true;
  stranger->heroClass = HeroClass::Mage;
  auto ownItem = Item("own"), strangerItem = Item("stranger");
  ownItem->ActiveCard.Set(own);
  ownItem->Class = HeroClass::Tank;
  strangerItem->ActiveCard.Set(stranger);
  strangerItem->Class = HeroClass::Mage;
  save->BackpackAritfacts = {ownItem, strangerItem};
  Build();
  Frame();
  Frame();
  auto ownRestored = Restored("own"), strangerRestored = Restored("stranger");
  ASSERT_TRUE(ownRestored && strangerRestored);
  EXPECT_TRUE(ownRestored->ActiveCard.get()->OwnerHeroOnly);
  EXPECT_EQ(ownRestored->Class, HeroClass::Tank);
  auto freed = strangerRestored->ActiveCard.get();
  EXPECT_NE(freed, stranger) << "a clone, so the catalogue's card keeps its rule";
  EXPECT_FALSE(freed->OwnerHeroOnly);
  EXPECT_EQ(freed->heroClass, HeroClass::None);
  EXPECT_EQ(strangerRestored->Class, HeroClass::None);
  // StoreSave handed these same objects to ArtifactCollection, so the restore must free a copy and
  // leave them unchanged.
  EXPECT_TRUE(stranger->OwnerHeroOnly);
  EXPECT_EQ(strangerItem->Class, HeroClass::Mage) << "the catalogue's item keeps its class";
}

// GameOver skips the restore, so the gold is the starting amount and not 900, and loading is
// already over after two frames. Saving opens within about 4.2 s, while a restored run still
// cannot save at 4.9 s.
TEST_F(RunStartTest, EndedArenaRunRestoresNothingButStillFinishes) {
  Settings::GameMode = GameModeID::Arena;
  save->GameOver = true;
  save->Gold = 900;
  save->BackpackPotions = {{"red-1", 1}};
  save->EquipedPotions = {{"red-1", 1}};
  Build();
  Frame();
  GameManager_Gauntlet* g = run();
  EXPECT_EQ(g->TotalGold(), EconomyAsset::Get()->STARTING_GOLD);
  EXPECT_FALSE(g->_loading);
  EXPECT_TRUE(Equipped().empty());
  Seconds(4.2f);
  EXPECT_TRUE(g->CanSave);
}

TEST_F(RunStartTest, MissingSaveStartsANewRun) {
  // The load flag is still on, so the start asks for a save, finds none, logs one error and falls
  // back to a new run's values.
  save.reset();  // the slot holds no save
  Build();
  Frame();
  EXPECT_EQ(Errors("a new run starts instead"), 1);
  EXPECT_EQ(run()->TotalGold(), EconomyAsset::Get()->STARTING_GOLD);
  Seconds(4.2f);
  EXPECT_TRUE(run()->CanSave);
}

}  // namespace
}  // namespace runflow_test
