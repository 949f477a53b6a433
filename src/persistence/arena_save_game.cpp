/*
 * Maps an Arena run to one row of its save table and back. Saving goes through the slot-save base
 * class, which receives a callback that lays the Arena's own columns over the entry. Reading works
 * the other way: each typed reader picks one blob column of the entry and passes it to Battles or
 * Flags, which decode it and report a column that cannot be read. The battle layout and the column
 * map are each built once, on first use, and then shared.
 */
#include "persistence/arena_save_game.h"

#include "engine/core/application.h"
#include "persistence/blob_records.h"
#include "persistence/slot_save_impl.h"

namespace {

// EncodePair and Decode both use this one shape, so the written and the read layout cannot drift
// apart. The quoted names are given separately from the member pointers: renaming a C++ member
// must leave its string as it is, or battles already saved no longer match.
const BlobShape<ArenaBattleInfo>& BattleShape() {
  static const BlobShape<ArenaBattleInfo> s = [] {
    BlobShape<ArenaBattleInfo> b("ArenaSaveGame+BattleInfo");
    b.Str("LeftID", &ArenaBattleInfo::LeftID)
        .Str("MidID", &ArenaBattleInfo::MidID)
        .Str("RightID", &ArenaBattleInfo::RightID)
        .EnumArray("EnemyMutations", &ArenaBattleInfo::EnemyMutations, "EffectID")
        .Enum("Mutation", &ArenaBattleInfo::Mutation, "NodeMutations");
    return b;
  }();
  return s;
}

}  // namespace

db::Bytes ArenaBattleInfo::EncodePair(const std::vector<ArenaBattleInfo>& battles) {
  // The clamp keeps the end iterator inside the vector: five battles give the first two, one gives
  // one, and an empty vector gives an empty array.
  std::vector<ArenaBattleInfo> pair(battles.begin(),
                                    battles.begin() + static_cast<long>(std::min<size_t>(2, battles.size())));
  return BattleShape().WriteArray(pair);
}

std::optional<std::vector<ArenaBattleInfo>> ArenaBattleInfo::Decode(const db::Bytes& bytes, std::string* error) {
  return BattleShape().ReadArray(bytes, error);
}

const db::RecordMap<ArenaSaveEntry>& ArenaSaveEntry::Map() {
  static const db::RecordMap<ArenaSaveEntry> map = [] {
    using E = ArenaSaveEntry;
    db::RecordMap<E> m("ArenaSaveEntry");
    // A field added to ArenaColumns is stored only if it is also listed here. FragmentsCount is
    // not a member of ArenaColumns but comes from SaveEntry, so the copy made in Save does not
    // touch it.
    m.Blob("NormalBattlesBytes", &E::NormalBattlesBytes)
        .Blob("EliteBattlesBytes", &E::EliteBattlesBytes)
        .Blob("SuperEliteBattlesBytes", &E::SuperEliteBattlesBytes)
        .Blob("BossBattlesBytes", &E::BossBattlesBytes)
        .Int("NormalBattlesCompleted", &E::NormalBattlesCompleted)
        .Int("SuperEliteBattlesCompleted", &E::SuperEliteBattlesCompleted)
        .Int("ProvinceBattlesCompleted", &E::ProvinceBattlesCompleted)
        .Int("TotalBattlesCompleted", &E::TotalBattlesCompleted)
        .Bool("FirstBattles", &E::FirstBattles)
        .Float("EventChance", &E::EventChance)
        .Int("CurrentRound", &E::CurrentRound)
        .Int("NormalRound", &E::NormalRound)
        .Int("CurrentLevel", &E::CurrentLevel)
        .Blob("ShopOptionsBytes", &E::ShopOptionsBytes)
        .Blob("ShopButtonsBytes", &E::ShopButtonsBytes)
        .Blob("UsedShopOptionsBytes", &E::UsedShopOptionsBytes)
        .Blob("FateOptionsBytes", &E::FateOptionsBytes)
        .Bool("StartBattle", &E::StartBattle)
        .Int("QuarterMasterRerollCost", &E::QuarterMasterRerollCost)
        .Int("QuartermasterHealCost", &E::QuartermasterHealCost)
        .Bool("MoneyOwed", &E::MoneyOwed)
        .Int("GladiatorsFateCount", &E::GladiatorsFateCount)
        .Bool("InjuryTaken", &E::InjuryTaken)
        .Int("CorruptedEnemiesKilled", &E::CorruptedEnemiesKilled)
        .Int("HazardBattles", &E::HazardBattles)
        .Int("GoldSpentOnHealing", &E::GoldSpentOnHealing)
        .Int("GoldSpentOnPerks", &E::GoldSpentOnPerks)
        .Int("GoldSpentAtQuartermaster", &E::GoldSpentAtQuartermaster)
        .Int("CurrentInjuryCount", &E::CurrentInjuryCount)
        .Int("FragmentsCount", &E::FragmentsCount)
        .Inherit(SaveEntry::Map());
    return m;
  }();
  return map;
}

// ---------------------------------------------------------------- ArenaSaveGame

template class SlotSave<ArenaSaveGame, ArenaSaveEntry>;

ArenaSaveGame::~ArenaSaveGame() = default;

void ArenaSaveGame::LogLine(const std::string& text) { engine::Debug::Log(text); }

bool ArenaSaveGame::Save(const RunSaveRecord& record, const ArenaColumns* arena) {
  return SaveRecord(record, [&](ArenaSaveGame& save) {
    // The cast limits the assignment to the ArenaColumns part, so the shared columns in the entry
    // survive. Within that part everything is replaced: a blob left unset in the argument also
    // clears the one in the entry. With a null argument the Arena columns stay as the entry holds
    // them.
    if (arena) static_cast<ArenaColumns&>(save._entry) = *arena;
  });
}

std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::Battles(const std::optional<db::Bytes>& bytes,
                                                                   const char* column) const {
  // An absent column is a normal case and gives none without a report. Only bytes that fail to
  // decode are reported, so a caller sees none in both cases and cannot tell them apart.
  if (!bytes) return std::nullopt;
  std::string why;
  auto battles = ArenaBattleInfo::Decode(*bytes, &why);
  // The readers are const but reporting is not, hence the cast. The column name serves only the
  // report, so it has to match the blob passed with it.
  if (!battles) const_cast<ArenaSaveGame*>(this)->ReportUnreadableColumn("ArenaSaveEntry", column, why);
  return battles;
}

std::optional<std::vector<bool>> ArenaSaveGame::Flags(const std::optional<db::Bytes>& bytes, const char* column) const {
  if (!bytes) return std::nullopt;
  std::string why;
  auto flags = engine::nrbf::ReadBoolArray(*bytes, &why);
  if (!flags) const_cast<ArenaSaveGame*>(this)->ReportUnreadableColumn("ArenaSaveEntry", column, why);
  return flags;
}

// Nothing decoded is kept: each call of this or the other readers decodes the blob again and
// returns a fresh vector, so changing the result does not change the save.
std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::NormalBattles() const {
  return Battles(_entry.NormalBattlesBytes, "NormalBattlesBytes");
}
std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::EliteBattles() const {
  return Battles(_entry.EliteBattlesBytes, "EliteBattlesBytes");
}
std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::SuperEliteBattles() const {
  return Battles(_entry.SuperEliteBattlesBytes, "SuperEliteBattlesBytes");
}
std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::BossBattles() const {
  return Battles(_entry.BossBattlesBytes, "BossBattlesBytes");
}
std::optional<std::vector<bool>> ArenaSaveGame::ShopOptions() const {
  return Flags(_entry.ShopOptionsBytes, "ShopOptionsBytes");
}
std::optional<std::vector<bool>> ArenaSaveGame::ShopButtons() const {
  return Flags(_entry.ShopButtonsBytes, "ShopButtonsBytes");
}
// The column behind this reader is named after options, not buttons; the string has to follow the
// column.
std::optional<std::vector<bool>> ArenaSaveGame::UsedShopButtons() const {
  return Flags(_entry.UsedShopOptionsBytes, "UsedShopOptionsBytes");
}
std::optional<std::vector<bool>> ArenaSaveGame::FateOptions() const {
  return Flags(_entry.FateOptionsBytes, "FateOptionsBytes");
}
