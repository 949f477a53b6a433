/*
 * Holds the roster in two layers: lists of hero assets in memory, built from the content
 * collections, and one database row per hero for progress and choices. Instance() creates the
 * roster on first use, and LoadHeroes then sorts each hero into the unlocked or locked list by its
 * row. The per-hero getters and setters go through Find, which copies the kept row; a setter
 * changes that copy and hands it to Write, which stores it and then keeps it. Setters do nothing
 * lasting for a hero without a row, and Unlock is what inserts one.
 */
#include "persistence/hero_collection.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "persistence/artifact_collection.h"
#include "persistence/profiles.h"

namespace {

constexpr const char* kHeroCollectionPath = "Collections/Heroes";
constexpr const char* kMonsterCollectionPath = "Collections/Monsters";

// Starts as null and is filled by Instance(). Existing() and ChangeProfileOfInstance() look at it
// without filling it, so neither opens a database as a side effect.
std::unique_ptr<HeroCollection>& Shared() {
  static std::unique_ptr<HeroCollection> instance;
  return instance;
}

// Prefers the list the global data holder already carries and loads the asset by path only when
// there is no holder or its list is null. The result can still be null, which LoadHeroes checks
// for both collections.
std::shared_ptr<CollectionAsset> Collection(bool monsters) {
  if (GlobalDataHolder* g = GlobalDataHolder::Instance()) {
    auto c = monsters ? g->Monsters : g->Heros;
    if (c) return c;
  }
  return engine::Resources::Load<CollectionAsset>(monsters ? kMonsterCollectionPath : kHeroCollectionPath);
}

db::Value Key(const HeroAsset& hero) { return db::Value{hero.ID}; }

// Stable, so heroes with equal names keep the order they were added in.
void SortByName(std::vector<std::shared_ptr<HeroAsset>>& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
}

// Compares by address, not by ID: another object for the same hero counts as a different one.
bool Contains(const std::vector<std::shared_ptr<HeroAsset>>& list, const HeroAsset* hero) {
  return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.get() == hero; });
}

}  // namespace

// Built once, on first use, and shared by each table operation here. ID is marked as the key, the
// column FindByKey matches against the value made by Key().
const db::RecordMap<HeroCollection::HeroDBEntry>& HeroCollection::HeroDBEntry::Map() {
  static const db::RecordMap<HeroDBEntry> map = [] {
    db::RecordMap<HeroDBEntry> m("HeroDBEntry");
    m.Text("ID", &HeroDBEntry::ID)
        .Key()
        .Int("XP", &HeroDBEntry::XP)
        .Text("Heirloom", &HeroDBEntry::Heirloom)
        .Bool("Unlocked", &HeroDBEntry::Unlocked)
        .Text("PurchasedAbilitiesJSON", &HeroDBEntry::PurchasedAbilitiesJSON)
        .Text("PathID", &HeroDBEntry::PathID)
        .Text("CustomPathJSON", &HeroDBEntry::CustomPathJSON)
        .Text("SlateID", &HeroDBEntry::SlateID);
    return m;
  }();
  return map;
}

// A null or empty column means nothing was bought and gives an empty list; text of the wrong shape
// throws instead, and the three callers catch that and report the column. Entries that are not
// strings are skipped: {"id":["a",5]} gives just "a".
std::vector<std::string> HeroCollection::HeroDBEntry::PurchasedAblityIDs() const {
  std::vector<std::string> ids;
  if (!PurchasedAbilitiesJSON || PurchasedAbilitiesJSON->empty()) return ids;
  // With the last argument false the parser returns a discarded value for bad text instead of
  // throwing, so malformed text and a wrong shape end in the same exception below.
  auto json = nlohmann::json::parse(*PurchasedAbilitiesJSON, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("id") || !json["id"].is_array())
    throw std::runtime_error("PurchasedAbilitiesJSON is not an object with an \"id\" list");
  for (const auto& id : json["id"])
    if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

void HeroCollection::HeroDBEntry::SetPurchasedAblityIDs(const std::vector<std::string>& ids) {
  // The inner pair of a string and a value makes this an object, so the ids "a" and "b" are stored
  // as {"id":["a","b"]}, the shape the reader above expects.
  PurchasedAbilitiesJSON = nlohmann::json{{"id", ids}}.dump();
}

// The pointer is set before LoadHeroes runs, so a call to Instance() made while loading gets this
// same, partly filled roster instead of building a second one. After a profile change the pointer
// is null again and the next call builds a new roster.
HeroCollection& HeroCollection::Instance() {
  if (!Shared()) {
    Shared().reset(new HeroCollection());
    Shared()->LoadHeroes();
  }
  return *Shared();
}

HeroCollection* HeroCollection::Existing() { return Shared().get(); }

void HeroCollection::ChangeProfileOfInstance() {
  if (Shared()) Shared()->ChangeProfile();
}

// When the database does not open, _db stays null and the roster still works from the content
// alone: no rows are found, so the starters are unlocked and the other heroes locked.
HeroCollection::HeroCollection() : DatabaseManager("the hero roster") {
  if (Open()) CreateTable(HeroDBEntry::Map());
}

// The reset destroys the object this method runs on, so closing has to come first and no member
// may be touched afterwards. References obtained from Instance() end here too.
void HeroCollection::ChangeProfile() {
  if (_db) Close();
  Shared().reset();  // this roster is gone after this line
}

const HeroCollection::HeroDBEntry* HeroCollection::KeptRow(const HeroAsset& hero) {
  if (!_db) return nullptr;
  // A hero known to have no row is kept as an empty optional and answers null here without asking
  // the file again; a missing map entry means the file was not asked yet.
  if (auto kept = _rows.find(hero.ID); kept != _rows.end()) return kept->second ? &*kept->second : nullptr;
  std::optional<HeroDBEntry> row;
  try {
    row = _db->FindByKey(HeroDBEntry::Map(), Key(hero));
  } catch (const std::exception& e) {
    // After a failed read nothing kept is relied on. The read is tried once more, and just when
    // Report answers true and the database is still there.
    _rows.clear();
    if (!Report(e, "reading the row of " + hero.name) || !_db) return nullptr;
    row = _db->FindByKey(HeroDBEntry::Map(), Key(hero));
  }
  // The map entry is taken only after the reading is done, because the failure path above clears
  // the map and would leave an earlier reference dangling.
  std::optional<HeroDBEntry>& kept = _rows[hero.ID];
  kept = std::move(row);
  return kept ? &*kept : nullptr;
}

// Returns a copy, so a caller can edit it freely; the kept row does not change until Write has
// stored the edit.
std::optional<HeroCollection::HeroDBEntry> HeroCollection::Find(const HeroAsset& hero) {
  const HeroDBEntry* row = KeptRow(hero);
  return row ? std::optional<HeroDBEntry>(*row) : std::nullopt;
}

void HeroCollection::Write(const HeroDBEntry& row) {
  if (!_db) {
    GameLog::Error(SlotLabel() + ", the hero roster: the row of " + row.ID.value_or("") +
                   " is not stored: the database is not open");
    return;
  }
  try {
    _db->Update(HeroDBEntry::Map(), row);
    // Kept only after the update succeeded, so the kept row never runs ahead of the file. If the
    // update throws, all kept rows are dropped and later questions read the file.
    if (row.ID) _rows[*row.ID] = row;
  } catch (const std::exception& e) {
    _rows.clear();
    Report(e, "writing the row of " + row.ID.value_or(""));
  }
}

// Appends to the lists, so they must be empty on entry, as they are in a new roster and after
// ClearCollection. Starters go first through Unlock, which also gives them a row; the unlockable
// heroes are then placed by what their row says, and one without a row counts as locked.
void HeroCollection::LoadHeroes() {
  Loading = true;
  if (auto heroes = Collection(false)) {
    for (const auto& hero : heroes->Hero_Starters()) Unlock(hero);
    for (const auto& hero : heroes->Hero_Unlockables()) {
      if (!hero) continue;
      _all.push_back(hero);
      auto row = Find(*hero);
      (row && row->Unlocked ? _unlocked : _locked).push_back(hero);
    }
  } else {
    GameLog::Error(std::string("Hero roster: the collection ") + kHeroCollectionPath + " is missing");
  }
  SortByName(_all);
  SortByName(_unlocked);
  SortByName(_locked);
  // Runs over locked heroes as well, so the paths and heirlooms of the whole roster are known. The
  // paths are clones, and GetCurrentPath looks a stored PathID up among them.
  for (const auto& hero : _all) {
    for (const auto& path : hero->HeroCards.Paths)
      if (auto p = path.get()) _paths.push_back(p->Clone());
    for (const auto& heirloom : hero->HeirloomArtifacts) ArtifactCollection::Instance().Add(heirloom.Artifact.get());
  }
  if (auto monsters = Collection(true))
    for (const auto& m : monsters->Hero_Starters()) _monsters.push_back(m);
  Loading = false;
}

// The lists change first and the row second, so the hero is unlocked for this session even without
// a database. A hero unlocked after loading goes to the end of the list; sorting by name happens
// only in LoadHeroes.
void HeroCollection::Unlock(const std::shared_ptr<HeroAsset>& hero) {
  if (!hero || Contains(_unlocked, hero.get())) return;
  _unlocked.push_back(hero);
  _locked.erase(std::remove(_locked.begin(), _locked.end(), hero), _locked.end());
  if (!Contains(_all, hero.get())) _all.push_back(hero);
  auto row = Find(*hero);
  if (row) {
    // A starter is unlocked again at every load; its row already says so.
    if (row->Unlocked) return;
    // An existing row is updated, not replaced, so experience and choices stored before the unlock
    // survive it.
    row->Unlocked = true;
    Write(*row);
    return;
  }
  if (!_db) return;
  HeroDBEntry fresh;
  fresh.ID = hero->ID;
  fresh.Unlocked = true;
  try {
    _db->Insert(HeroDBEntry::Map(), fresh);
    _rows[hero->ID] = fresh;
  } catch (const std::exception& e) {
    _rows.clear();
    Report(e, "unlocking " + hero->name);
  }
}

void HeroCollection::UnlockAll() {
  // Works on a copy because Unlock erases from _locked, which would invalidate the loop's
  // iterators.
  auto locked = _locked;
  for (const auto& hero : locked) Unlock(hero);
}

// The kept rows must go together with the table; otherwise LoadHeroes would still find the old
// unlocks in memory and never insert the starters again.
void HeroCollection::ClearCollection() {
  _all.clear();
  _unlocked.clear();
  _locked.clear();
  _monsters.clear();
  _paths.clear();
  _rows.clear();
  if (_db) {
    try {
      _db->DropTable(HeroDBEntry::Map());
      _db->CreateTable(HeroDBEntry::Map());
    } catch (const std::exception& e) {
      Report(e, "clearing the roster");
    }
  }
  LoadHeroes();
}

bool HeroCollection::Unlocked(const HeroAsset& hero) const { return Contains(_unlocked, &hero); }

// Points at the live list, so it stays inside the class; All() copies it, which lets callers
// unlock heroes while they iterate. A value outside the enum gives null, treated as an empty list.
const std::vector<std::shared_ptr<HeroAsset>>* HeroCollection::List(Source source) const {
  switch (source) {
    case Source::All: return &_all;
    case Source::Unlocked: return &_unlocked;
    case Source::Locked: return &_locked;
    case Source::Monsters: return &_monsters;
  }
  return nullptr;
}

std::vector<std::shared_ptr<HeroAsset>> HeroCollection::All(Source source) const {
  const auto* list = List(source);
  return list ? *list : std::vector<std::shared_ptr<HeroAsset>>{};
}

std::vector<std::shared_ptr<HeroAsset>> HeroCollection::FindAll(const std::function<bool(const HeroAsset&)>& search,
                                                                Source source) const {
  std::vector<std::shared_ptr<HeroAsset>> out;
  if (const auto* list = List(source))
    for (const auto& h : *list)
      if (search(*h)) out.push_back(h);
  return out;
}

std::shared_ptr<HeroAsset> HeroCollection::Random(Source source, Province province) const {
  std::vector<std::shared_ptr<HeroAsset>> chosen;
  if (const auto* list = List(source))
    for (const auto& h : *list)
      if (province == Province::None || h->Province == province) chosen.push_back(h);
  // With no match or just one the generator is not asked, so the number of draws taken depends on
  // the size of the filtered list. Province::None means no filter.
  if (chosen.empty()) return nullptr;
  if (chosen.size() == 1) return chosen.front();
  return chosen[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(chosen.size())))];
}

// Playable heroes are searched before monsters, so they win if an id occurs in both. An empty id
// is a quiet null, while an unknown one is logged.
std::shared_ptr<HeroAsset> HeroCollection::FromID(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const auto* list : {&_all, &_monsters})
    for (const auto& h : *list)
      if (h->ID == id) return h;
  GameLog::Error("Couldn't find hero with id " + id);
  return nullptr;
}

std::shared_ptr<HeroAsset> HeroCollection::FromName(const std::string& name) const {
  for (const auto* list : {&_all, &_monsters})
    for (const auto& h : *list)
      if (h->name == name) return h;
  GameLog::Error("HeroCollection.GetFromName() - Couldn't find hero: " + name);
  return nullptr;
}

std::shared_ptr<HeroAsset> HeroCollection::IsHeroCard(const CardAsset* card) const {
  if (!card) return nullptr;
  for (const auto& h : _all)
    if (h->HeroCards.Has(*card)) return h;
  return nullptr;
}

std::shared_ptr<HeroAsset> HeroCollection::IsHeroUlt(const CardAsset* card) const {
  if (!card) return nullptr;
  for (const auto& h : _all)
    for (const auto& path : h->HeroCards.Paths)
      if (auto p = path.get(); p && p->Ultimate.get().get() == card) return h;
  return nullptr;
}

// Counts 20 levels for each hero, locked ones included: 12 heroes give 240.
int HeroCollection::MaxMasteryLevel() const { return static_cast<int>(_all.size()) * 20; }

int HeroCollection::GetXP(const HeroAsset& hero) {
  auto row = Find(hero);
  return row ? row->XP : 0;
}

// Stores the number as given; the clamp, the mastery refresh and the level event belong to AddXP.
void HeroCollection::SetXP(const HeroAsset& hero, int xp) {
  auto row = Find(hero);
  if (!row) return;
  row->XP = xp;
  Write(*row);
}

void HeroCollection::AddXP(HeroAsset& hero, int amount) {
  auto row = Find(hero);
  if (!row) return;
  const HERO_LEVEL before = HeroAsset::LevelFor(row->XP);
  // Added in 64 bits so a large amount cannot overflow before the clamp: 5400 + 200 is held at
  // 5510, and 30 - 50 at 0.
  row->XP = static_cast<int>(std::clamp<int64_t>(int64_t{row->XP} + amount, 0, MAX_XP));
  Write(*row);
  const HERO_LEVEL after = HeroAsset::LevelFor(row->XP);
  if (after == before) return;
  // The profile's mastery is the sum of its heroes' levels: it rises with this one, before the
  // level up is told (the mastery achievements read it then).
  if (Profile* profile = Profile::Current()) profile->RefreshMastery();
  EventHeroLeveledUp::Trigger(this, EventHeroLeveledUp(&hero, after));
}

std::vector<std::shared_ptr<CardAsset>> HeroCollection::GetPurchasedAbilities(const HeroAsset& hero) {
  std::vector<std::shared_ptr<CardAsset>> cards;
  auto row = Find(hero);
  if (!row) return cards;
  try {
    for (const std::string& id : row->PurchasedAblityIDs())
      if (auto card = CardList::Instance().FromID(id, true)) cards.push_back(card);
  } catch (const std::exception& e) {
    ReportUnreadableColumn("HeroDBEntry", "PurchasedAbilitiesJSON", e.what());
  }
  return cards;
}

void HeroCollection::AddPurchasedAbility(const HeroAsset& hero, const CardAsset& card) {
  auto row = Find(hero);
  if (!row) return;
  std::vector<std::string> ids;
  try {
    ids = row->PurchasedAblityIDs();
  } catch (const std::exception& e) {
    // The unreadable text is kept in the file's copy; the list starts again from this card.
    ReportUnreadableColumn("HeroDBEntry", "PurchasedAbilitiesJSON", e.what());
  }
  // A card already bought ends here without a write, so an id is not added twice.
  if (std::find(ids.begin(), ids.end(), card.ID) != ids.end()) return;
  ids.push_back(card.ID);
  row->SetPurchasedAblityIDs(ids);
  Write(*row);
}

bool HeroCollection::PurchasedAbility(const HeroAsset& hero, const CardAsset& card) {
  auto row = Find(hero);
  if (!row) return false;
  try {
    auto ids = row->PurchasedAblityIDs();
    return std::find(ids.begin(), ids.end(), card.ID) != ids.end();
  } catch (const std::exception& e) {
    ReportUnreadableColumn("HeroDBEntry", "PurchasedAbilitiesJSON", e.what());
    return false;
  }
}

// A stored "CUSTOM" builds the path from the row's JSON at each call; another stored id is looked
// up among the clones and gives null when unknown. Only a hero with no stored choice falls back to
// the first path of its own asset.
std::shared_ptr<HeroPathAsset> HeroCollection::GetCurrentPath(const HeroAsset& hero) {
  // Read in place: the battle asks for the path at every read of a hero's ultimate.
  const HeroDBEntry* row = KeptRow(hero);
  if (row && row->PathID && !row->PathID->empty()) {
    if (*row->PathID == CUSTOM_PATH_ID) return HeroPathAsset::FromJSON(row->CustomPathJSON.value_or(""));
    for (const auto& p : _paths)
      if (p->ID == *row->PathID) return p;
    return nullptr;
  }
  for (const auto& path : hero.HeroCards.Paths)
    if (auto p = path.get()) return p;
  return nullptr;
}

void HeroCollection::SetCurrentPath(const HeroAsset& hero, const HeroPathAsset* path) {
  auto row = Find(hero);
  if (!row) return;
  // A null path is stored as empty text, which GetCurrentPath reads as no choice.
  row->PathID = path ? path->ID : std::string();
  Write(*row);
}

std::shared_ptr<HeroPathAsset> HeroCollection::GetCustomPath(const HeroAsset& hero) {
  auto row = Find(hero);
  if (!row) return nullptr;
  return HeroPathAsset::FromJSON(row->CustomPathJSON.value_or(""));
}

std::shared_ptr<HeroPathAsset> HeroCollection::SaveCustomPath(const HeroAsset& hero, const HeroPathAsset& path) {
  auto row = Find(hero);
  if (!row) {
    GameLog::Error("Hero roster: the custom path of " + hero.name + " is not stored: the hero has no row");
    return nullptr;
  }
  // Stores the path's content without selecting it: GetCurrentPath uses it only once PathID is
  // "CUSTOM".
  row->CustomPathJSON = path.ToJSON();
  Write(*row);
  return nullptr;
}

std::shared_ptr<ArtifactAsset> HeroCollection::GetHeirloom(const HeroAsset& hero) {
  auto row = Find(hero);
  if (!row) return nullptr;
  // A hero that has a row but no chosen heirloom gets the default one, and SetHeirloom with null
  // leads back to it. A hero without a row gets null instead.
  const std::string id = row->Heirloom && !row->Heirloom->empty() ? *row->Heirloom : DEFAULT_HEIRLOOM_ID;
  return ArtifactCollection::Instance().FromID(id);
}

void HeroCollection::SetHeirloom(const HeroAsset& hero, const ArtifactAsset* artifact) {
  auto row = Find(hero);
  if (!row) {
    GameLog::Error("Hero roster: the heirloom of " + hero.name + " is not stored: the hero has no row");
    return;
  }
  row->Heirloom = artifact ? artifact->ID : std::string();
  Write(*row);
}

std::shared_ptr<HeroSlateSkinAsset> HeroCollection::GetFrame(const HeroAsset& hero) {
  auto row = Find(hero);
  GlobalDataHolder* g = GlobalDataHolder::Instance();
  if (!g) return nullptr;
  // A missing row, a null column and empty text all mean the default frame.
  if (!row || !row->SlateID || row->SlateID->empty()) return g->Get_SlateDefault<HeroSlateSkinAsset>();
  return g->Get_Slate<HeroSlateSkinAsset>(*row->SlateID);
}

void HeroCollection::SetFrame(const HeroAsset& hero, const std::string& slateID) {
  auto row = Find(hero);
  if (!row) return;
  row->SlateID = slateID;
  Write(*row);
}
