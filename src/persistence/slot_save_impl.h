#pragma once
// The definitions of SlotSave, included by the two saves' sources, each of which instantiates
// its own save.

#include <chrono>

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/core/team_effects.h"
#include "campaign/core/xp_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_start.h"
#include "campaign/squad.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/serial/nrbf.h"
#include "foundation/assets/asset_support.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/histories/battle_histories.h"
#include "persistence/artifact_collection.h"
#include "persistence/run_history.h"
#include "persistence/slot_save.h"

template <class Self, class E>
std::shared_ptr<Self>& SlotSave<Self, E>::Cache() {
  static std::shared_ptr<Self> cached;
  return cached;
}

template <class Self, class E>
SlotSave<Self, E>::SlotSave(SaveGameSlot slot)
    : DatabaseManager(std::string(Self::kWhat) + " of save slot " + save_snapshot::SlotName(slot)), _slot(slot) {
  _entry.Slot = slot;
  if (!Open()) return;
  // A run of this mode left in progress has its save in the table.
  CreateTable(E::Map(), [](db::Connection& db) -> std::optional<std::string> {
    const int mode = static_cast<int>(Self::kArena ? GameModeID::Arena : GameModeID::Gauntlet);
    if (AnyRow(db, "select 1 from \"RunEntry\" where InProgress = 1 and GameMode = " + std::to_string(mode) + " limit 1"))
      return std::string("the run history has a run of its mode in progress");
    return std::nullopt;
  });
  for (int attempt = 0; attempt < 2 && _db; ++attempt) {
    try {
      if (auto row = _db->FindByKey(E::Map(), db::Value{int64_t{static_cast<int>(slot)}})) {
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

template <class Self, class E>
std::shared_ptr<Self> SlotSave<Self, E>::Get(SaveGameSlot slot) {
  if (Cache() && Cache()->_slot == slot) return Cache();
  auto save = std::shared_ptr<Self>(new Self(slot));
  if (!Cache() && slot == Settings::CurrentSaveSlot) Cache() = save;
  return save;
}

template <class Self, class E>
void SlotSave<Self, E>::Clear() {
  Cache().reset();
}

template <class Self, class E>
bool SlotSave<Self, E>::Save(bool gameover) {
  if ((Settings::GameMode == GameModeID::Arena) != Self::kArena) return false;
  DatabaseManager::CountSave();
  std::shared_ptr<Self> save = Cache() && Cache()->_slot == Settings::CurrentSaveSlot
                                   ? Cache()
                                   : std::shared_ptr<Self>(new Self(Settings::CurrentSaveSlot));
  try {
    return save->Snapshot(gameover);
  } catch (const std::exception& e) {
    // An autosave that fails must not stop the map or the battle that asked for it.
    save->Report(e, Self::kSaving);
    if (save->_db) save->Close();
    return false;
  }
}

template <class Self, class E>
void SlotSave<Self, E>::Delete(SaveGameSlot slot) {
  std::shared_ptr<Self> save = Cache() && Cache()->_slot == slot ? Cache() : Get(slot);
  Cache().reset();
  if (save->_entry.RunID && !save->_entry.RunID->empty()) RunHistory::Instance().SetInprogress(*save->_entry.RunID, false);
  save->DeleteRow();
  Cache().reset();
}

template <class Self, class E>
void SlotSave<Self, E>::DeleteRow() {
  if (!Open()) return;
  try {
    _db->Delete(E::Map(), _entry);
  } catch (const std::exception& e) {
    Report(e, "deleting the save");
  }
  _entry = E{};
  _entry.Slot = _slot;
  _exists = false;
  if (_db) Close();
}

template <class Self, class E>
std::string SlotSave<Self, E>::RunID() {
  if (!_entry.RunID || _entry.RunID->empty()) _entry.RunID = ::NewGuid();
  return *_entry.RunID;
}

template <class Self, class E>
bool SlotSave<Self, E>::Snapshot(bool gameover) {
  using namespace save_snapshot;
  const float started = engine::Time::realtimeSinceStartup();
  Self::LogLine("Game saving to slot " + SlotName(_slot));
  auto timing = [&] { Self::LogLine("Save took " + engine::ToString(engine::Time::realtimeSinceStartup() - started)); };
  if (!Open()) {
    timing();
    return false;
  }
  // A run gets its id and difficulty on its first save. The id may have been made in memory
  // already (the run takes it when it activates); the difficulty still comes with the first row,
  // or a run saved without a pre-save would come back at the record's default difficulty.
  if (!_entry.RunID || _entry.RunID->empty() || !_exists) {
    if (!_entry.RunID || _entry.RunID->empty()) _entry.RunID = ::NewGuid();
    _entry.Difficulty = Settings::Difficulty;
  }
  _entry.LastSave = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  _entry.Seed = Settings::LastSeed;
  if (auto team = Settings::CurrentTeam()) _entry.SquadJSON = team->ToJson();
  _entry.GameOver = gameover;

  // Without a run that allows saving this is the short pre-save: the row keeps the rest.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (run && run->CanSave) {
    _entry.RunXP = XPManager::Instance().RunTotal;
    _entry.RunSeconds = run->GameTime;
    _entry.Gold = run->TotalGold();
    _entry.Turns = run->Turns();
    _entry.Essence = run->Essence();
    _entry.BackpackAritfactsBytes = ArtifactListToBytes(run->BackpackArtifacts);
    _entry.BackpackNewAritfactsBytes = ArtifactListToBytes(run->NewArtifacts);
    if (GauntletTeamEffects* effects = run->TeamEffects.get()) _entry.TeamEffectsJSON = effects->Serialize();
    _entry.UsedArtifactsBytes = engine::nrbf::WriteStringList(ArtifactCollection::Instance().UsedArtifactIDs());
    _entry.FragmentsCount = run->Fragments();
    GameManager* gm = GameManager::Instance;
    Player* local = gm ? gm->LocalPlayer() : nullptr;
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

    bool failed = false;
    failed |= !Guarded([&] {  // what the heroes carry
      std::optional<db::Bytes>* equipped[] = {&_entry.Hero1_EquipedArtifactsBytes, &_entry.Hero2_EquipedArtifactsBytes,
                                              &_entry.Hero3_EquipedArtifactsBytes};
      if (local && local->decks) {
        const auto& decks = local->decks->List();
        for (size_t i = 0; i < 3 && i < decks.size(); ++i)
          if (HeroDeck* deck = decks[i]) *equipped[i] = ArtifactListToBytes(deck->Artifacts());
      }
    });
    failed |= !Guarded([&] {  // the consumables
      if (const UIGauntletInventory* consumables = UIGauntletInventory::Of(run)) {
        using L = UIGauntletInventory::List;
        _entry.BackpackPotionsBytes = PotionListToBytes(consumables->PotionTypes(L::Backpack));
        _entry.EquipedPotionsBytes = PotionListToBytes(consumables->PotionTypes(L::Equipped));
        _entry.PotionsNewBytes = PotionListToBytes(consumables->PotionTypes(L::New));
      }
    });
    static_cast<Self*>(this)->SnapshotOwn(*run, failed);
    _entry.BanesBytes = BanesToBytes(BaneAsset::ActiveBanes);
    try {  // the boons
      if (const BoonManager* boons = BoonManager::Instance)
        _entry.BoonBytes = engine::nrbf::WriteStringList(boons->ActiveBoonIDs());
    } catch (const std::exception&) {
      Self::LogPartFailure(std::string("Error saving acting boons!"));
      failed = true;
    }
    _entry.SaveError = failed;
  }
  _db->InsertOrReplace(E::Map(), _entry);
  _exists = true;
  Close();
  timing();
  return true;
}

// ---- read accessors ----

template <class Self, class E>
std::vector<std::shared_ptr<ArtifactAsset>> SlotSave<Self, E>::BackpackAritfacts() const {
  return _reader.Artifacts(_entry.BackpackAritfactsBytes, "BackpackAritfactsBytes");
}
template <class Self, class E>
std::vector<std::shared_ptr<ArtifactAsset>> SlotSave<Self, E>::BackpackNewAritfacts() const {
  return _reader.Artifacts(_entry.BackpackNewAritfactsBytes, "BackpackNewAritfactsBytes");
}
template <class Self, class E>
std::vector<std::shared_ptr<ArtifactAsset>> SlotSave<Self, E>::EquipedArtifacts(int hero) const {
  static const char* columns[] = {"Hero1_EquipedArtifactsBytes", "Hero2_EquipedArtifactsBytes", "Hero3_EquipedArtifactsBytes"};
  const std::optional<db::Bytes>* lists[] = {&_entry.Hero1_EquipedArtifactsBytes, &_entry.Hero2_EquipedArtifactsBytes,
                                             &_entry.Hero3_EquipedArtifactsBytes};
  if (hero < 0 || hero > 2) return {};
  return _reader.Artifacts(*lists[hero], columns[hero]);
}
template <class Self, class E>
std::vector<std::shared_ptr<ArtifactAsset>> SlotSave<Self, E>::ActiveBoons() const {
  return _reader.Artifacts(_entry.BoonBytes, "BoonBytes");
}
template <class Self, class E>
std::vector<SavedPotion> SlotSave<Self, E>::BackpackPotions() const {
  return _reader.Potions(_entry.BackpackPotionsBytes, "BackpackPotionsBytes");
}
template <class Self, class E>
std::vector<SavedPotion> SlotSave<Self, E>::BackpackNewPotions() const {
  return _reader.Potions(_entry.PotionsNewBytes, "PotionsNewBytes");
}
template <class Self, class E>
std::vector<SavedPotion> SlotSave<Self, E>::EquipedPotions() const {
  return _reader.Potions(_entry.EquipedPotionsBytes, "EquipedPotionsBytes");
}
template <class Self, class E>
std::vector<std::string> SlotSave<Self, E>::UsedArtifactIDList() const {
  return _reader.Strings(_entry.UsedArtifactsBytes, "UsedArtifactsBytes");
}
template <class Self, class E>
std::optional<std::vector<std::shared_ptr<BaneAsset>>> SlotSave<Self, E>::Banes() const {
  return _reader.Banes(_entry.BanesBytes, "BanesBytes");
}
template <class Self, class E>
std::shared_ptr<Squad> SlotSave<Self, E>::Team() const {
  return _reader.Team(_entry.SquadJSON);
}

template <class Self, class E>
std::shared_ptr<RunSaveRecord> SlotSave<Self, E>::ToRunSaveRecord() const {
  auto r = std::make_shared<RunSaveRecord>();
  const E& e = _entry;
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
  static_cast<const Self*>(this)->FillOwn(*r);
  return r;
}
