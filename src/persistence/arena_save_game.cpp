#include "persistence/arena_save_game.h"

#include <chrono>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/placeholders/run_xp_placeholder.h"
#include "campaign/placeholders/store_sources_placeholder.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_start.h"
#include "campaign/squad.h"
#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/histories/battle_histories.h"
#include "persistence/artifact_collection.h"
#include "persistence/blob_records.h"
#include "persistence/run_history.h"

namespace {

std::shared_ptr<ArenaSaveGame>& Cache() {
  static std::shared_ptr<ArenaSaveGame> cached;
  return cached;
}

const BlobShape<ArenaBattleInfo>& BattleShape() {
  static const BlobShape<ArenaBattleInfo> s = [] {
    BlobShape<ArenaBattleInfo> b("ArenaSaveGame+BattleInfo");
    b.Str("LeftID", &ArenaBattleInfo::LeftID).Str("MidID", &ArenaBattleInfo::MidID).Str("RightID", &ArenaBattleInfo::RightID)
        .EnumArray("EnemyMutations", &ArenaBattleInfo::EnemyMutations, "EffectID")
        .Enum("Mutation", &ArenaBattleInfo::Mutation, "NodeMutations");
    return b;
  }();
  return s;
}

std::string SlotName(SaveGameSlot slot) {
  static const char* names[] = {"One", "Two", "Three", "Four", "Five"};
  int i = static_cast<int>(slot);
  return i >= 0 && i < 5 ? names[i] : std::to_string(i);
}

Player* LocalSide() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->LocalPlayer() : nullptr;
}

}  // namespace

db::Bytes ArenaBattleInfo::EncodePair(const std::vector<ArenaBattleInfo>& battles) {
  std::vector<ArenaBattleInfo> pair(battles.begin(), battles.begin() + static_cast<long>(std::min<size_t>(2, battles.size())));
  return BattleShape().WriteArray(pair);
}

std::optional<std::vector<ArenaBattleInfo>> ArenaBattleInfo::Decode(const db::Bytes& bytes, std::string* error) {
  return BattleShape().ReadArray(bytes, error);
}

const db::RecordMap<ArenaSaveEntry>& ArenaSaveEntry::Map() {
  static const db::RecordMap<ArenaSaveEntry> map = [] {
    using E = ArenaSaveEntry;
    db::RecordMap<E> m("ArenaSaveEntry");
    m.Blob("NormalBattlesBytes", &E::NormalBattlesBytes).Blob("EliteBattlesBytes", &E::EliteBattlesBytes)
        .Blob("SuperEliteBattlesBytes", &E::SuperEliteBattlesBytes).Blob("BossBattlesBytes", &E::BossBattlesBytes)
        .Int("NormalBattlesCompleted", &E::NormalBattlesCompleted)
        .Int("SuperEliteBattlesCompleted", &E::SuperEliteBattlesCompleted)
        .Int("ProvinceBattlesCompleted", &E::ProvinceBattlesCompleted)
        .Int("TotalBattlesCompleted", &E::TotalBattlesCompleted).Bool("FirstBattles", &E::FirstBattles)
        .Float("EventChance", &E::EventChance).Int("CurrentRound", &E::CurrentRound).Int("NormalRound", &E::NormalRound)
        .Int("CurrentLevel", &E::CurrentLevel).Blob("ShopOptionsBytes", &E::ShopOptionsBytes)
        .Blob("ShopButtonsBytes", &E::ShopButtonsBytes).Blob("UsedShopOptionsBytes", &E::UsedShopOptionsBytes)
        .Blob("FateOptionsBytes", &E::FateOptionsBytes).Bool("StartBattle", &E::StartBattle)
        .Int("QuarterMasterRerollCost", &E::QuarterMasterRerollCost)
        .Int("QuartermasterHealCost", &E::QuartermasterHealCost).Bool("MoneyOwed", &E::MoneyOwed)
        .Int("GladiatorsFateCount", &E::GladiatorsFateCount).Bool("InjuryTaken", &E::InjuryTaken)
        .Int("CorruptedEnemiesKilled", &E::CorruptedEnemiesKilled).Int("HazardBattles", &E::HazardBattles)
        .Int("GoldSpentOnHealing", &E::GoldSpentOnHealing).Int("GoldSpentOnPerks", &E::GoldSpentOnPerks)
        .Int("GoldSpentAtQuartermaster", &E::GoldSpentAtQuartermaster)
        .Int("CurrentInjuryCount", &E::CurrentInjuryCount).Int("FragmentsCount", &E::FragmentsCount)
        .Inherit(SaveEntry::Map());
    return m;
  }();
  return map;
}

// ---------------------------------------------------------------- ArenaSaveGame

ArenaSaveGame::ArenaSaveGame(SaveGameSlot slot)
    : DatabaseManager("the Arena save of save slot " + SlotName(slot)), _slot(slot) {
  _entry.Slot = slot;
  if (!Open()) return;
  CreateTable(ArenaSaveEntry::Map());
  for (int attempt = 0; attempt < 2 && _db; ++attempt) {
    try {
      if (auto row = _db->FindByKey(ArenaSaveEntry::Map(), db::Value{int64_t{static_cast<int>(slot)}})) {
        _entry = std::move(*row);
        _exists = true;
      }
      break;
    } catch (const std::exception& e) {
      if (!Report(e, "reading the save")) break;
    }
  }
  if (_db) Close();
}

ArenaSaveGame::~ArenaSaveGame() = default;

std::shared_ptr<ArenaSaveGame> ArenaSaveGame::Get(SaveGameSlot slot) {
  if (Cache() && Cache()->_slot == slot) return Cache();
  auto save = std::shared_ptr<ArenaSaveGame>(new ArenaSaveGame(slot));
  if (!Cache() && slot == Settings::CurrentSaveSlot) Cache() = save;
  return save;
}

void ArenaSaveGame::Clear() { Cache().reset(); }

bool ArenaSaveGame::Save(bool gameover) {
  if (Settings::GameMode != GameModeID::Arena) return false;
  std::shared_ptr<ArenaSaveGame> save = Cache() && Cache()->_slot == Settings::CurrentSaveSlot
                                            ? Cache()
                                            : std::shared_ptr<ArenaSaveGame>(new ArenaSaveGame(Settings::CurrentSaveSlot));
  try {
    return save->Snapshot(gameover);
  } catch (const std::exception& e) {
    // An autosave that fails must not stop the Arena that asked for it.
    save->Report(e, "saving the Arena run");
    if (save->_db) save->Close();
    return false;
  }
}

void ArenaSaveGame::Delete(SaveGameSlot slot) {
  std::shared_ptr<ArenaSaveGame> save = Cache() && Cache()->_slot == slot ? Cache() : Get(slot);
  Cache().reset();
  if (save->_entry.RunID && !save->_entry.RunID->empty()) RunHistory::Instance().SetInprogress(*save->_entry.RunID, false);
  save->DeleteRow();
  Cache().reset();
}

void ArenaSaveGame::DeleteRow() {
  if (!Open()) return;
  try {
    _db->Delete(ArenaSaveEntry::Map(), _entry);
  } catch (const std::exception& e) {
    Report(e, "deleting the save");
  }
  _entry = ArenaSaveEntry{};
  _entry.Slot = _slot;
  _exists = false;
  if (_db) Close();
}

std::string ArenaSaveGame::RunID() {
  if (!_entry.RunID || _entry.RunID->empty()) _entry.RunID = ::NewGuid();
  return *_entry.RunID;
}

bool ArenaSaveGame::Snapshot(bool gameover) {
  using namespace save_snapshot;
  const float started = engine::Time::realtimeSinceStartup();
  engine::Debug::Log("Game saving to slot " + SlotName(_slot));
  auto timing = [&] { engine::Debug::Log("Save took " + engine::ToString(engine::Time::realtimeSinceStartup() - started)); };
  if (!Open()) {
    timing();
    return false;
  }
  if (!_entry.RunID || _entry.RunID->empty()) {
    _entry.RunID = ::NewGuid();
    _entry.Difficulty = Settings::Difficulty;
  }
  _entry.LastSave = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  _entry.Seed = Settings::LastSeed;
  if (auto team = Settings::CurrentTeam()) _entry.SquadJSON = team->ToJson();
  _entry.GameOver = gameover;

  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (run && run->CanSave) {
    _entry.RunXP = RunXPPlaceholder::Total ? RunXPPlaceholder::Total() : 0;
    _entry.RunSeconds = run->GameTime;
    _entry.Gold = run->TotalGold();
    _entry.Turns = run->Turns();
    _entry.Essence = run->Essence();
    _entry.BackpackAritfactsBytes = ArtifactListToBytes(run->BackpackArtifacts);
    _entry.BackpackNewAritfactsBytes = ArtifactListToBytes(run->NewArtifacts);
    if (StoreSourcesPlaceholder::TeamEffectsJSON) _entry.TeamEffectsJSON = StoreSourcesPlaceholder::TeamEffectsJSON();
    _entry.UsedArtifactsBytes = engine::nrbf::WriteStringList(ArtifactCollection::Instance().UsedArtifactIDs());
    Player* local = LocalSide();
    if (local) {
      _entry.StartingAP = RoundHalfEven(local->StartingAP());
      _entry.RefreshAP = RoundHalfEven(local->RefreshAP());
    }
    int* health[] = {&_entry.Hero1_Health, &_entry.Hero2_Health, &_entry.Hero3_Health};
    int* wounded[] = {&_entry.Hero1_WoundedHealth, &_entry.Hero2_WoundedHealth, &_entry.Hero3_WoundedHealth};
    if (local && local->heroes) {
      auto heroes = local->heroes->List();
      for (size_t i = 0; i < 3 && i < heroes.size(); ++i)
        if (HeroVisual* hero = heroes[i]) {
          *health[i] = hero->Health();
          if (::HealthHistory* history = hero->HealthHistory()) *wounded[i] = history->WoundedHealth();
        }
    }
    _entry.FragmentsCount = run->Fragments();

    bool failed = false;
    try {  // what the heroes carry
      std::optional<db::Bytes>* equipped[] = {&_entry.Hero1_EquipedArtifactsBytes, &_entry.Hero2_EquipedArtifactsBytes,
                                              &_entry.Hero3_EquipedArtifactsBytes};
      if (local && local->decks) {
        const auto& decks = local->decks->List();
        for (size_t i = 0; i < 3 && i < decks.size(); ++i)
          if (HeroDeck* deck = decks[i]) *equipped[i] = ArtifactListToBytes(deck->Artifacts());
      }
    } catch (const std::exception& e) {
      engine::Debug::LogError(e.what());
      failed = true;
    }
    try {  // the consumables
      if (StoreSourcesPlaceholder::PotionTypes) {
        using P = StoreSourcesPlaceholder::Potions;
        _entry.BackpackPotionsBytes = PotionListToBytes(StoreSourcesPlaceholder::PotionTypes(P::Backpack));
        _entry.EquipedPotionsBytes = PotionListToBytes(StoreSourcesPlaceholder::PotionTypes(P::Equipped));
        _entry.PotionsNewBytes = PotionListToBytes(StoreSourcesPlaceholder::PotionTypes(P::New));
      }
    } catch (const std::exception& e) {
      engine::Debug::LogError(e.what());
      failed = true;
    }
    _entry.BanesBytes = BanesToBytes(BaneAsset::ActiveBanes);
    try {  // the boons
      if (StoreSourcesPlaceholder::ActiveBoonIDs)
        _entry.BoonBytes = engine::nrbf::WriteStringList(StoreSourcesPlaceholder::ActiveBoonIDs());
    } catch (const std::exception&) {
      engine::Debug::LogError("Error saving acting boons!");
      failed = true;
    }
    // The Arena controller's own values, its battle pairs and (while its progress popup is on
    // screen) the shop's flags.
    if (StoreSourcesPlaceholder::FillArenaState) StoreSourcesPlaceholder::FillArenaState(_entry);
    _entry.SaveError = failed;
  }
  _db->InsertOrReplace(ArenaSaveEntry::Map(), _entry);
  _exists = true;
  Close();
  timing();
  return true;
}

// ---- read accessors ----

std::vector<std::shared_ptr<ArtifactAsset>> ArenaSaveGame::BackpackAritfacts() const {
  return _reader.Artifacts(_entry.BackpackAritfactsBytes, "BackpackAritfactsBytes");
}
std::vector<std::shared_ptr<ArtifactAsset>> ArenaSaveGame::BackpackNewAritfacts() const {
  return _reader.Artifacts(_entry.BackpackNewAritfactsBytes, "BackpackNewAritfactsBytes");
}
std::vector<std::shared_ptr<ArtifactAsset>> ArenaSaveGame::EquipedArtifacts(int hero) const {
  static const char* columns[] = {"Hero1_EquipedArtifactsBytes", "Hero2_EquipedArtifactsBytes", "Hero3_EquipedArtifactsBytes"};
  const std::optional<db::Bytes>* lists[] = {&_entry.Hero1_EquipedArtifactsBytes, &_entry.Hero2_EquipedArtifactsBytes,
                                             &_entry.Hero3_EquipedArtifactsBytes};
  if (hero < 0 || hero > 2) return {};
  return _reader.Artifacts(*lists[hero], columns[hero]);
}
std::vector<std::shared_ptr<ArtifactAsset>> ArenaSaveGame::ActiveBoons() const {
  return _reader.Artifacts(_entry.BoonBytes, "BoonBytes");
}
std::vector<SavedPotion> ArenaSaveGame::BackpackPotions() const {
  return _reader.Potions(_entry.BackpackPotionsBytes, "BackpackPotionsBytes");
}
std::vector<SavedPotion> ArenaSaveGame::BackpackNewPotions() const {
  return _reader.Potions(_entry.PotionsNewBytes, "PotionsNewBytes");
}
std::vector<SavedPotion> ArenaSaveGame::EquipedPotions() const {
  return _reader.Potions(_entry.EquipedPotionsBytes, "EquipedPotionsBytes");
}
std::vector<std::string> ArenaSaveGame::UsedArtifactIDList() const {
  return _reader.Strings(_entry.UsedArtifactsBytes, "UsedArtifactsBytes");
}
std::optional<std::vector<std::shared_ptr<BaneAsset>>> ArenaSaveGame::Banes() const {
  return _reader.Banes(_entry.BanesBytes, "BanesBytes");
}
std::shared_ptr<Squad> ArenaSaveGame::Team() const { return _reader.Team(_entry.SquadJSON); }

std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::Battles(const std::optional<db::Bytes>& bytes,
                                                                   const char* column) const {
  if (!bytes) return std::nullopt;
  std::string why;
  auto battles = ArenaBattleInfo::Decode(*bytes, &why);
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

std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::NormalBattles() const { return Battles(_entry.NormalBattlesBytes, "NormalBattlesBytes"); }
std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::EliteBattles() const { return Battles(_entry.EliteBattlesBytes, "EliteBattlesBytes"); }
std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::SuperEliteBattles() const {
  return Battles(_entry.SuperEliteBattlesBytes, "SuperEliteBattlesBytes");
}
std::optional<std::vector<ArenaBattleInfo>> ArenaSaveGame::BossBattles() const { return Battles(_entry.BossBattlesBytes, "BossBattlesBytes"); }
std::optional<std::vector<bool>> ArenaSaveGame::ShopOptions() const { return Flags(_entry.ShopOptionsBytes, "ShopOptionsBytes"); }
std::optional<std::vector<bool>> ArenaSaveGame::ShopButtons() const { return Flags(_entry.ShopButtonsBytes, "ShopButtonsBytes"); }
std::optional<std::vector<bool>> ArenaSaveGame::UsedShopButtons() const { return Flags(_entry.UsedShopOptionsBytes, "UsedShopOptionsBytes"); }
std::optional<std::vector<bool>> ArenaSaveGame::FateOptions() const { return Flags(_entry.FateOptionsBytes, "FateOptionsBytes"); }

std::shared_ptr<RunSaveRecord> ArenaSaveGame::ToRunSaveRecord() const {
  auto r = std::make_shared<RunSaveRecord>();
  const ArenaSaveEntry& e = _entry;
  r->GameOver = e.GameOver;
  r->RunID = e.RunID.value_or("");
  r->Difficulty = e.Difficulty;
  r->Gold = e.Gold;
  r->Shards = e.Essence;
  r->RunXP = e.RunXP;
  r->TeamEffectsJSON = e.TeamEffectsJSON.value_or("");
  r->StartingAP = static_cast<float>(e.StartingAP);
  r->RefreshAP = static_cast<float>(e.RefreshAP);
  r->Health = {e.Hero1_Health, e.Hero2_Health, e.Hero3_Health};
  r->WoundedHealth = {e.Hero1_WoundedHealth, e.Hero2_WoundedHealth, e.Hero3_WoundedHealth};
  r->Fragments = e.FragmentsCount;
  r->RunSeconds = e.RunSeconds;
  r->BackpackPotions = BackpackPotions();
  r->BackpackNewPotions = BackpackNewPotions();
  r->EquipedPotions = EquipedPotions();
  r->UsedArtifactIDList = UsedArtifactIDList();
  r->BackpackAritfacts = BackpackAritfacts();
  for (int i = 0; i < 3; ++i) r->EquipedArtifacts[static_cast<size_t>(i)] = EquipedArtifacts(i);
  r->BackpackNewAritfacts = BackpackNewAritfacts();
  r->Turns = e.Turns;
  return r;
}
