// The campaign and Arena saves hand the run's restore every stored value once, under the value's
// own name, read back from the slot's file; a slot's cache serves only its own slot, and a
// deleted save ends its run in the history.

#include <algorithm>

#include "engine/serial/nrbf.h"
#include "persistence/arena_save_game.h"
#include "persistence/run_history.h"
#include "persistence/run_save_record.h"
#include "persistence/save_game.h"
#include "persistence/store_support.h"

namespace store_test {
namespace {

// Packs the numbers as a serialized .NET binary (NRBF) list, the form in which the potion columns
// hold them.
db::Bytes Ints(std::vector<int32_t> v) { return engine::nrbf::WriteInt32List(v); }

// Order and duplicates are kept, so a comparison with {4, 4, 7} also catches a lost or moved
// potion.
std::vector<int> Types(const std::vector<SavedPotion>& potions) {
  std::vector<int> out;
  for (const auto& p : potions) out.push_back(p.ConsumableType);
  return out;
}

// The row is written straight to the file, read through SaveGame and turned into a record, which
// is then compared with the entry field by field.
TEST_F(StoreTest, TheRestoreGetsEveryStoredValueOnce) {
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  // Value-initialized, so that the fields left unset below are known to be empty; the checks on
  // EssenceCommon, the other elite IDs and the absent lists rely on it.
  SaveEntry e{};
  e.Slot = SaveGameSlot::Two;
  e.RunID = "run-9";
  e.Difficulty = static_cast<GameDifficulty>(2);
  // Each field gets a number of its own, from Gold 101 and Essence 102 to DayTime 128, so two
  // fields swapped on the way to the record cannot compare equal. A new integer column belongs in
  // this list and in the checks below.
  int n = 100;
  for (int* f : {&e.Gold,
                 &e.Essence,
                 &e.BossStones,
                 &e.RunXP,
                 &e.Hero1UnlockedSlots,
                 &e.Hero2UnlockedSlots,
                 &e.Hero3UnlockedSlots,
                 &e.Hero1ShrinesUsesLeft,
                 &e.Hero2ShrinesUsesLeft,
                 &e.Hero3ShrinesUsesLeft,
                 &e.NextCorruptedNodeMilestone,
                 &e.ExtraBossHealth,
                 &e.TeleportCharges,
                 &e.CataclysmDamage,
                 &e.CompletedShardBattles,
                 &e.CampCharges,
                 &e.StartingAP,
                 &e.RefreshAP,
                 &e.Hero1_Health,
                 &e.Hero2_Health,
                 &e.Hero3_Health,
                 &e.Hero1_WoundedHealth,
                 &e.Hero2_WoundedHealth,
                 &e.Hero3_WoundedHealth,
                 &e.FragmentsCount,
                 &e.RunSeconds,
                 &e.Turns,
                 &e.DayTime})
    *f = ++n;
  e.Hearts = 2.5f;
  e.TeamEffectsJSON = "{\"effects\":[]}";
  e.EssenceRare = true;
  // One field of a numbered family is set, here and for Quest3JSON, so the array checks prove the
  // position too: act 2 must land at index 1, quest 3 at index 2.
  e.Act2SuperEliteID = "elite-2";
  e.VekorsPrimaryType = ComboType::Void;
  e.VekorsSecondaryType = ComboType::Light;
  e.IsDay = false;
  e.GameOver = true;
  e.Quest3JSON = "{\"quest\":3}";
  e.BackpackPotionsBytes = Ints({4, 4, 7});
  e.PotionsNewBytes = Ints({9});
  e.EquipedPotionsBytes = Ints({4});
  e.UsedArtifactsBytes = engine::nrbf::WriteStringList({"used-1", "used-2"});
  {
    // The connection closes at the end of this block, before SaveGame reads the row.
    db::Connection db(SlotFile().string());
    db.CreateTable(SaveEntry::Map());
    db.InsertOrReplace(SaveEntry::Map(), e);
  }

  // The current slot differs from the one read, so the two Get calls below must give separate
  // objects.
  Settings::CurrentSaveSlot = SaveGameSlot::One;
  auto save = SaveGame::Get(SaveGameSlot::Two);
  ASSERT_TRUE(save->Exists());
  EXPECT_NE(SaveGame::Get(SaveGameSlot::Two), save) << "another slot's save is never cached";
  std::shared_ptr<RunSaveRecord> r = save->ToRunSaveRecord();
  EXPECT_EQ(r->RunID, "run-9");
  EXPECT_EQ(r->Difficulty, e.Difficulty);
  EXPECT_EQ(r->Gold, e.Gold);
  // The value changes its name here: the Essence column, 102, arrives as Shards, as FragmentsCount
  // arrives as Fragments further down.
  EXPECT_EQ(r->Shards, e.Essence);
  EXPECT_EQ(r->BossStones, e.BossStones);
  EXPECT_FLOAT_EQ(r->Hearts, 2.5f);
  EXPECT_EQ(r->RunXP, e.RunXP);
  EXPECT_EQ(r->UnlockedSlots, (std::array<int, 3>{e.Hero1UnlockedSlots, e.Hero2UnlockedSlots, e.Hero3UnlockedSlots}));
  EXPECT_EQ(r->ShrinesUsesLeft,
            (std::array<int, 3>{e.Hero1ShrinesUsesLeft, e.Hero2ShrinesUsesLeft, e.Hero3ShrinesUsesLeft}));
  EXPECT_EQ(r->TeamEffectsJSON, *e.TeamEffectsJSON);
  EXPECT_TRUE(r->EssenceRare);
  EXPECT_FALSE(r->EssenceCommon);
  EXPECT_EQ(r->ActSuperEliteID, (std::array<std::string, 4>{"", "elite-2", "", ""}));
  EXPECT_EQ(r->VekorsPrimaryType, ComboType::Void);
  EXPECT_EQ(r->VekorsSecondaryType, ComboType::Light);
  EXPECT_EQ(r->NextCorruptedNodeMilestone, e.NextCorruptedNodeMilestone);
  EXPECT_EQ(r->ExtraBossHealth, e.ExtraBossHealth);
  EXPECT_EQ(r->TeleportCharges, e.TeleportCharges);
  EXPECT_EQ(r->CataclysmDamage, e.CataclysmDamage);
  EXPECT_EQ(r->CompletedShardBattles, e.CompletedShardBattles);
  EXPECT_EQ(r->CampCharges, e.CampCharges);
  // The save holds whole numbers and the record floats, so 117 must arrive as 117.0.
  EXPECT_FLOAT_EQ(r->StartingAP, static_cast<float>(e.StartingAP));
  EXPECT_FLOAT_EQ(r->RefreshAP, static_cast<float>(e.RefreshAP));
  EXPECT_EQ(r->Health, (std::array<int, 3>{e.Hero1_Health, e.Hero2_Health, e.Hero3_Health}));
  EXPECT_EQ(r->WoundedHealth,
            (std::array<int, 3>{e.Hero1_WoundedHealth, e.Hero2_WoundedHealth, e.Hero3_WoundedHealth}));
  EXPECT_EQ(r->Fragments, e.FragmentsCount);
  EXPECT_EQ(r->RunSeconds, e.RunSeconds);
  EXPECT_EQ(Types(r->BackpackPotions), (std::vector<int>{4, 4, 7}));
  EXPECT_EQ(Types(r->BackpackNewPotions), (std::vector<int>{9}));
  EXPECT_EQ(Types(r->EquipedPotions), (std::vector<int>{4}));
  EXPECT_EQ(r->UsedArtifactIDList, (std::vector<std::string>{"used-1", "used-2"}));
  EXPECT_TRUE(r->BackpackAritfacts.empty()) << "an absent list is an empty one";
  EXPECT_EQ(r->QuestJSON, (std::array<std::string, 3>{"", "", "{\"quest\":3}"}));
  EXPECT_EQ(r->Turns, e.Turns);
  EXPECT_EQ(r->DayTime, e.DayTime);
  EXPECT_FALSE(r->IsDay);
  EXPECT_TRUE(r->GameOver);
}

TEST_F(StoreTest, ASaveKeepsItsRunIdAndADeletedSaveEndsItsRun) {
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  Settings::Difficulty = static_cast<GameDifficulty>(3);
  ASSERT_TRUE(SaveGame::Save(PreSave())) << "the pre-save of a new run";
  auto save = SaveGame::Get(SaveGameSlot::One);
  const std::string runID = save->RunID();
  // The length of a UUID as text: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(runID.size(), 36u);
  EXPECT_EQ(save->Entry().Difficulty, Settings::Difficulty);
  // Changed between the two saves, so the stored 3 can only come from the first one.
  Settings::Difficulty = static_cast<GameDifficulty>(1);
  ASSERT_TRUE(SaveGame::Save(PreSave()));
  // Drops the cached save, so that the next Get answers from the file.
  SaveGame::Clear();
  save = SaveGame::Get(SaveGameSlot::One);
  EXPECT_EQ(save->RunID(), runID) << "a run keeps its id";
  EXPECT_EQ(save->Entry().Difficulty, static_cast<GameDifficulty>(3)) << "and the difficulty it started with";

  // The Arena save is its own row: a campaign save never writes it, nor an Arena save the campaign's.
  EXPECT_FALSE(ArenaSaveGame::Save(PreSave(), nullptr));
  EXPECT_FALSE(ArenaSaveGame::Get(SaveGameSlot::One)->Exists());
  // The mode decides which save may be written: before this line the Arena save refuses, after it
  // the campaign save does. It stays Arena for the rest of the test, the deletion included.
  Settings::GameMode = GameModeID::Arena;
  EXPECT_FALSE(SaveGame::Save(PreSave()));
  ASSERT_TRUE(ArenaSaveGame::Save(PreSave(), nullptr));
  ArenaSaveGame::Clear();
  EXPECT_NE(ArenaSaveGame::Get(SaveGameSlot::One)->RunID(), runID);
  EXPECT_FALSE(ArenaSaveGame::Get(SaveGameSlot::One)->EliteBattles()) << "an Arena save without elite battles";

  // The history must know the run under the save's own id, or deleting the save would have no run
  // to end.
  RunHistory::Instance().Start(runID);
  EXPECT_EQ(RunHistory::Instance().CompletedCount(), 0);
  SaveGame::Delete(SaveGameSlot::One);
  EXPECT_EQ(RunHistory::Instance().CompletedCount(), 1) << "the abandoned run is no longer in play";
  // Get still answers with an object after the deletion; Exists tells that there is no row behind
  // it.
  EXPECT_FALSE(SaveGame::Get(SaveGameSlot::One)->Exists());
}

// The bytes with every length-prefixed string `from` written as `to` (both shorter than 128 bytes).
db::Bytes Renamed(db::Bytes bytes, const std::string& from, const std::string& to) {
  // NRBF writes a string's length seven bits to a byte, so one byte is enough below 128. Searching
  // with the length in front keeps "Rarity" from matching inside "Artifact.Rarity", where a dot
  // and not the byte 6 stands before it.
  db::Bytes f{static_cast<uint8_t>(from.size())}, t{static_cast<uint8_t>(to.size())};
  f.insert(f.end(), from.begin(), from.end());
  t.insert(t.end(), to.begin(), to.end());
  for (auto at = std::search(bytes.begin(), bytes.end(), f.begin(), f.end()); at != bytes.end();
       at = std::search(at, bytes.end(), f.begin(), f.end())) {
    // Erasing and inserting invalidate the old iterator, so the search goes on from the one insert
    // returns, moved past the new text. Without that step a name replaced by itself, as in the
    // first case below, would be found again for ever.
    at = bytes.insert(bytes.erase(at, at + static_cast<long>(f.size())), t.begin(), t.end()) +
         static_cast<long>(t.size());
  }
  return bytes;
}

// A map's node list written by an earlier build names the loot cache's rarity by its namespace,
// one written by this build's predecessor by its own name alone: both read, and nothing but the
// rarity enumeration passes for it.
TEST(SaveNodeRecords, ReadTheRarityWhicheverWayItsEnumerationIsNamed) {
  SaveNode node;
  node.ID = 12;
  node.LootCacheRarity = Artifact::Rarity::Epic;
  node.ComboColor = ComboType::Void;
  // Two nodes are written and the second is checked, so the reader has to get through the first
  // one correctly.
  const db::Bytes written = SaveNode::Encode({node, node});
  // Guards the loops below: if the name were not in the bytes, Renamed would change nothing and
  // the cases would all decode the same input.
  ASSERT_NE(Renamed(written, "Artifact.Rarity", "X"), written) << "the rarity is written under its namespace";

  // The bare name, or Artifact before it joined by a dot or by the plus sign .NET uses for nested
  // types, with or without an outer namespace.
  for (const char* name : {"Artifact.Rarity", "Rarity", "Artifact+Rarity", "Game.Artifact+Rarity"}) {
    SCOPED_TRACE(name);
    std::string why;
    auto back = SaveNode::Decode(Renamed(written, "Artifact.Rarity", name), &why);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].ID, 12);
    EXPECT_EQ((*back)[1].LootCacheRarity, Artifact::Rarity::Epic);
    EXPECT_EQ((*back)[1].ComboColor, ComboType::Void);
  }
  // Near misses: another member of Artifact, no separator, Rarity as the outer name, nothing after
  // the dot, and a longer name that only begins alike.
  for (const char* name : {"Artifact.Tier", "ArtifactRarity", "Rarity.Tier", "Artifact.", "Artifact.Rarity2"}) {
    std::string why;
    EXPECT_FALSE(SaveNode::Decode(Renamed(written, "Artifact.Rarity", name), &why)) << name;
    // The reason must quote the class name as it stood in the bytes.
    EXPECT_NE(why.find("unexpected class " + std::string(name)), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace store_test
