/*
 * Loads, caches, writes and deletes the one row a save slot has for its mode. The constructor
 * reads the row into _entry, and a write changes that copy and then replaces the whole row with
 * it, so columns the record does not supply survive. Get and Current decide whether to use the
 * cached object or load a new one. Each operation opens the connection and closes it again.
 * ToRunSaveRecord goes the other way, from _entry to the record the restore reads.
 */
#pragma once
// The definitions of SlotSave, included by the two saves' sources, each of which instantiates
// its own save.

#include <chrono>

#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/serial/nrbf.h"
#include "foundation/assets/asset_support.h"
#include "foundation/banes/bane_asset.h"
#include "persistence/artifact_collection.h"
#include "persistence/run_history.h"
#include "persistence/slot_save.h"
#include "persistence/squad.h"

template <class Self, class E>
std::shared_ptr<Self>& SlotSave<Self, E>::Cache() {
  // A static inside a template member exists once per instantiation, so the campaign and the Arena
  // each have their own cached save.
  static std::shared_ptr<Self> cached;
  return cached;
}

// Construction does the reading. If the database cannot be opened, the object is still usable: it
// holds a default record for its slot, and _exists stays false.
template <class Self, class E>
SlotSave<Self, E>::SlotSave(SaveGameSlot slot)
    : DatabaseManager(std::string(Self::kWhat) + " of save slot " + save_snapshot::SlotName(slot)), _slot(slot) {
  // Set before the lookup so that a slot without a row already carries its key for the first
  // insert.
  _entry.Slot = slot;
  if (!Open()) return;
  // A run of this mode left in progress has its save in the table.
  CreateTable(E::Map(), [](db::Connection& db) -> std::optional<std::string> {
    // Each save asks only about runs of its own mode, so an Arena run in progress does not count
    // for the campaign table.
    const int mode = static_cast<int>(Self::kArena ? GameModeID::Arena : GameModeID::Gauntlet);
    if (AnyRow(db,
               "select 1 from \"RunEntry\" where InProgress = 1 and GameMode = " + std::to_string(mode) + " limit 1"))
      return std::string("the run history has a run of its mode in progress");
    return std::nullopt;
  });
  // At most two tries. The second happens only when Report answers true and a connection is still
  // there; a slot that simply has no row ends the loop at once.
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
  // A hit returns the shared object without touching the database; any other call reads the row
  // again.
  if (Cache() && Cache()->_slot == slot) return Cache();
  // make_shared cannot be used because the constructor of Self is private and open only to this
  // class.
  auto save = std::shared_ptr<Self>(new Self(slot));
  // A cached save of another slot is not displaced. With slot Two cached, asking for One gives a
  // separate object and the cache still holds Two.
  if (!Cache() && slot == Settings::CurrentSaveSlot) Cache() = save;
  return save;
}

template <class Self, class E>
void SlotSave<Self, E>::Clear() {
  Cache().reset();
}

// The new object is not put in the cache. Its constructor has read the existing row, so a write
// through it still keeps the columns the record leaves out.
template <class Self, class E>
std::shared_ptr<Self> SlotSave<Self, E>::Current() {
  return Cache() && Cache()->_slot == Settings::CurrentSaveSlot
             ? Cache()
             : std::shared_ptr<Self>(new Self(Settings::CurrentSaveSlot));
}

template <class Self, class E>
template <class Own>
bool SlotSave<Self, E>::SaveRecord(const RunSaveRecord& record, Own&& own) {
  // A record from the other mode is turned away before anything is counted, opened or written.
  if ((Settings::GameMode == GameModeID::Arena) != Self::kArena) return false;
  DatabaseManager::CountSave();
  std::shared_ptr<Self> save = Current();
  try {
    return save->Write(record, own);
  } catch (const std::exception& e) {
    // An autosave that fails must not stop the map or the battle that asked for it.
    save->Report(e, Self::kSaving);
    // Write closes the connection only when it runs to its end, so an exception can leave it open.
    if (save->_db) save->Close();
    return false;
  }
}

// Report needs an object, so with nothing suitable cached this loads the current slot's save
// first.
template <class Self, class E>
void SlotSave<Self, E>::ReportSaveFailure(const std::exception& e) {
  Current()->Report(e, Self::kSaving);
}

template <class Self, class E>
void SlotSave<Self, E>::Delete(SaveGameSlot slot) {
  std::shared_ptr<Self> save = Cache() && Cache()->_slot == slot ? Cache() : Get(slot);
  // The local pointer keeps the save alive after the cache lets go of it.
  Cache().reset();
  // The history is updated before the row goes. If the game stops between the two, an ended run
  // still has a row, and no run is left in progress without its save.
  if (save->_entry.RunID && !save->_entry.RunID->empty())
    RunHistory::Instance().SetInprogress(*save->_entry.RunID, false);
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
  // The reset has to follow the delete, which finds the row through this record. A new record's
  // Slot is One, so without the next line a save of slot Three would write to the row of One.
  _entry = E{};
  _entry.Slot = _slot;
  _exists = false;
  if (_db) Close();
}

// The new id reaches the file with the next write, where WriteShared finds it and keeps it.
template <class Self, class E>
std::string SlotSave<Self, E>::RunID() {
  if (!_entry.RunID || _entry.RunID->empty()) _entry.RunID = ::NewGuid();
  return *_entry.RunID;
}

template <class Self, class E>
template <class Own>
bool SlotSave<Self, E>::Write(const RunSaveRecord& r, Own&& own) {
  const float started = engine::Time::realtimeSinceStartup();
  Self::LogLine("Game saving to slot " + save_snapshot::SlotName(_slot));
  // Shared by the normal end and the failed open, so both leave a line with the time taken.
  auto timing = [&] { Self::LogLine("Save took " + engine::ToString(engine::Time::realtimeSinceStartup() - started)); };
  if (!Open()) {
    timing();
    return false;
  }
  // Shared columns first, then the save's own ones; both only change _entry.
  WriteShared(r);
  if (r.HasRun) own(static_cast<Self&>(*this));
  // Replaces the complete row, so _entry must hold every column's value and not just the changed
  // ones.
  _db->InsertOrReplace(E::Map(), _entry);
  // Set only after the insert, because WriteShared takes a false value to mean a first save.
  _exists = true;
  Close();
  timing();
  return true;
}

template <class Self, class E>
void SlotSave<Self, E>::WriteShared(const RunSaveRecord& r) {
  using namespace save_snapshot;
  // A run gets its id and difficulty on its first save. The id may have been made in memory
  // already (the run takes it when it activates); the difficulty still comes with the first row,
  // or a run saved without a pre-save would come back at the record's default difficulty.
  if (!_entry.RunID || _entry.RunID->empty() || !_exists) {
    // An id made earlier by RunID is kept. So with an id but no row only the difficulty is set,
    // and with both present neither changes.
    if (!_entry.RunID || _entry.RunID->empty()) _entry.RunID = ::NewGuid();
    _entry.Difficulty = r.Difficulty;
  }
  // Cut to whole seconds: 10:15:30.9 is stored as 10:15:30.
  _entry.LastSave = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  _entry.Seed = r.Seed;
  // A record without a squad leaves the stored one in place.
  if (r.SquadJSON) _entry.SquadJSON = *r.SquadJSON;
  _entry.GameOver = r.GameOver;

  // Without the run's values this is the short pre-save: the row keeps the rest.
  if (!r.HasRun) return;
  _entry.RunXP = r.RunXP;
  _entry.RunSeconds = r.RunSeconds;
  _entry.Gold = r.Gold;
  _entry.Turns = r.Turns;
  _entry.Essence = r.Shards;
  _entry.BackpackAritfactsBytes = ArtifactListToBytes(r.BackpackAritfacts);
  _entry.BackpackNewAritfactsBytes = ArtifactListToBytes(r.BackpackNewAritfacts);
  if (r.Has.TeamEffects) _entry.TeamEffectsJSON = r.TeamEffectsJSON;
  _entry.UsedArtifactsBytes = engine::nrbf::WriteStringList(r.UsedArtifactIDList);
  _entry.FragmentsCount = r.Fragments;
  if (r.Has.AP) {
    // The columns are integers, so the fraction is lost: 2.5 is stored as 2 and restored as 2.0.
    _entry.StartingAP = RoundHalfEven(r.StartingAP);
    _entry.RefreshAP = RoundHalfEven(r.RefreshAP);
  }
  int* health[] = {&_entry.Hero1_Health, &_entry.Hero2_Health, &_entry.Hero3_Health};
  int* wounded[] = {&_entry.Hero1_WoundedHealth, &_entry.Hero2_WoundedHealth, &_entry.Hero3_WoundedHealth};
  std::optional<db::Bytes>* equipped[] = {&_entry.Hero1_EquipedArtifactsBytes, &_entry.Hero2_EquipedArtifactsBytes,
                                          &_entry.Hero3_EquipedArtifactsBytes};
  // Each hero's three parts have separate flags, so a hero can get new health while keeping the
  // stored equipment.
  for (size_t i = 0; i < 3; ++i) {
    if (r.Has.Health[i]) *health[i] = r.Health[i];
    if (r.Has.WoundedHealth[i]) *wounded[i] = r.WoundedHealth[i];
    if (r.Has.EquipedArtifacts[i]) *equipped[i] = ArtifactListToBytes(r.EquipedArtifacts[i]);
  }
  if (r.Has.Potions) {
    _entry.BackpackPotionsBytes = PotionListToBytes(r.BackpackPotions);
    _entry.EquipedPotionsBytes = PotionListToBytes(r.EquipedPotions);
    _entry.PotionsNewBytes = PotionListToBytes(r.BackpackNewPotions);
  }
  // An empty list is written as an empty blob and clears the stored banes, while an absent one
  // leaves them untouched.
  if (r.Banes) _entry.BanesBytes = BanesToBytes(*r.Banes);
  if (r.Has.Boons) _entry.BoonBytes = engine::nrbf::WriteStringList(r.BoonIDs);
  // Comes after the early return, so a pre-save does not alter the stored error flag.
  _entry.SaveError = r.SaveError;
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
  static const char* columns[] = {"Hero1_EquipedArtifactsBytes", "Hero2_EquipedArtifactsBytes",
                                  "Hero3_EquipedArtifactsBytes"};
  const std::optional<db::Bytes>* lists[] = {&_entry.Hero1_EquipedArtifactsBytes, &_entry.Hero2_EquipedArtifactsBytes,
                                             &_entry.Hero3_EquipedArtifactsBytes};
  // The check guards both arrays; an index outside 0 to 2 gives an empty list with no report.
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

// Works from _entry whether or not a row was read; Exists() tells the two apart. The lists are
// decoded anew on each call, so an unreadable column is reported during this step.
template <class Self, class E>
std::shared_ptr<RunSaveRecord> SlotSave<Self, E>::ToRunSaveRecord() const {
  auto r = std::make_shared<RunSaveRecord>();
  const E& e = _entry;
  r->GameOver = e.GameOver;
  r->RunID = e.RunID.value_or("");
  r->Difficulty = e.Difficulty;
  r->Seed = e.Seed;
  r->SquadJSON = e.SquadJSON;
  r->HasRun = true;
  r->SaveError = e.SaveError;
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
  r->Banes = Banes();
  // The record wants the ids themselves, so they are read as strings without the asset lookup
  // ActiveBoons does.
  r->BoonIDs = _reader.Strings(e.BoonBytes, "BoonBytes");
  // A stored row has every part.
  r->Has.Health = r->Has.WoundedHealth = r->Has.EquipedArtifacts = {true, true, true};
  r->Has.AP = r->Has.Potions = r->Has.TeamEffects = r->Has.Boons = true;
  // FillOwn is not virtual; the cast reaches the version of the concrete save.
  static_cast<const Self*>(this)->FillOwn(*r);
  return r;
}
