// The behaviour base, the registry of behaviour classes and the manager.

#include <map>
#include <stdexcept>

#include "campaign/achievements/achievements.h"
#include "engine/core/application.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/base_event.h"
#include "foundation/log/game_log.h"
#include "persistence/profiles.h"

using namespace engine;

namespace Achievements {

// ---------------------------------------------------------------- BaseAchievement

void BaseAchievement::Init() {
  if (!Asset) return;
  value = Asset->Current();
  max = Asset->Max();
  desc = Asset->Description();
}

// Set reaches this only on the call that turns the row earned, and after the row is saved, so an
// override can rely on the stored state.
void BaseAchievement::TriggerAward() {
  if (Asset) Asset->ShowRewardNotification();
}

void BaseAchievement::Set(int amount) {
  // A behaviour that a refresh has thrown away hears its events until the frame ends: it counts
  // nothing more (its successor counts from the next frame on).
  if (!Asset || destroying()) return;
  AchievementDB::AchievementEntry row = Asset->Entry();
  if (row.Earned) return;
  row.Current = amount;
  // With a goal of 10, Set(9) only stores 9, while Set(10) or Set(12) stores that count, marks the
  // row earned and announces it. The save comes before the award, so an exception in the award
  // cannot lose the earned mark.
  if (amount < Asset->Max()) {
    row.Save();
  } else {
    row.Earned = true;
    row.Save();
    TriggerAward();
  }
  value = row.Current;
  max = Asset->Max();
}

void BaseAchievement::Increase(int amount) {
  if (!Asset || destroying()) return;
  // Adds to the stored count, not to the display field value: with 3 stored, Increase(2) ends in
  // Set(5). Set reads the row again and does the check for an earned one.
  Set(amount + Asset->Current());
}

// ---------------------------------------------------------------- the registry

namespace {

using Table = std::map<std::string, AchievementRegistry::Factory, std::less<>>;

// Builds the table on the first lookup and keeps it for the rest of the run. A name listed twice
// throws out of that lookup; the static then stays uninitialised, so the next lookup builds it
// again.
const Table& Factories() {
  static const Table table = [] {
    // The registration function takes a plain function pointer, so the lambda cannot capture t and
    // reaches it through this static pointer instead. It is valid only during the registration
    // call and is cleared before t is returned.
    static Table* filling = nullptr;
    Table t;
    filling = &t;
    RegisterAchievementBehaviours([](const std::string& name, AchievementRegistry::Factory factory) {
      if (!filling->emplace(AchievementRegistry::PREFIX + name, std::move(factory)).second)
        throw std::logic_error("achievement behaviour " + name + " is listed twice");
    });
    filling = nullptr;
    return t;
  }();
  return table;
}

}  // namespace

// className is the full key with the prefix, as Activate builds it, not the bare script name.
BaseAchievement* AchievementRegistry::Create(const std::string& className, GameObject* host) {
  auto it = Factories().find(className);
  return it == Factories().end() || !host ? nullptr : it->second(host);
}

bool AchievementRegistry::Contains(const std::string& className) { return Factories().count(className) != 0; }

std::vector<std::string> AchievementRegistry::Names() {
  std::vector<std::string> out;
  // The keys all start with the same 13 characters, so cutting them off leaves the names in sorted
  // order.
  const size_t prefix = std::string(PREFIX).size();
  for (const auto& [name, factory] : Factories()) out.push_back(name.substr(prefix));
  return out;
}

}  // namespace Achievements

// ---------------------------------------------------------------- the manager

namespace {

Ref<AchievementManager>& LiveManager() {
  // The comma expression registers the reset hook once, when the static is initialised, and then
  // yields an empty reference. The hook calls LiveManager again, so it must not run before this
  // initialisation has finished.
  static Ref<AchievementManager> live =
      (Application::AddResetHook([] { LiveManager() = nullptr; }), Ref<AchievementManager>());
  return live;
}

}  // namespace

AchievementManager* AchievementManager::Create() {
  GameObject* go = GameObject::Create("AchievementManager");
  AchievementManager* manager = go->AddComponent<AchievementManager>();
  auto catalogue = Resources::Load<CollectionAsset>(CATALOGUE_PATH);
  if (!catalogue) {
    GameLog::Error(std::string("Achievements: no achievement catalogue at \"") + CATALOGUE_PATH +
                   "\"; the profile has no achievements");
    return manager;
  }
  // These are the catalogue's own assets; the first Refresh replaces them with clones.
  manager->_entries = catalogue->StartersAs<AchievementAsset>();
  if (manager->_entries.size() != catalogue->Starters.size())
    GameLog::Error(std::string("Achievements: ") +
                   std::to_string(catalogue->Starters.size() - manager->_entries.size()) + " entries of \"" +
                   CATALOGUE_PATH + "\" are no achievements; they are left out");
  return manager;
}

AchievementManager* AchievementManager::Instance() { return LiveManager().get(); }

// The vector is copied but the assets are shared. A later Refresh fills _entries with new copies,
// so a list handed out earlier goes on pointing at the old ones.
std::vector<std::shared_ptr<AchievementAsset>> AchievementManager::List() const { return _entries; }

std::shared_ptr<AchievementAsset> AchievementManager::GetByName(const std::string& name) const {
  for (const auto& a : _entries)
    if (a && a->_name == name) return a;
  return nullptr;
}

void AchievementManager::Start() { StartCoroutine(StartUp()); }

Routine AchievementManager::StartUp() {
  // A second manager removes itself here with _destroy still false, so its OnDestroy leaves the
  // live reference alone.
  if (AchievementManager* other = LiveManager().get(); other && other != this) {
    Destroy(gameObject());
    co_return;
  }
  // The place is claimed before the wait below, so another manager that starts during the wait
  // gives way to this one.
  LiveManager() = Ref<AchievementManager>(this);
  _destroy = true;
  while (!GlobalDataHolder::Instance() && !Profile::Current()) co_await Seconds{1};
  DontDestroyOnLoad(gameObject());
  _onCleared.Keep(this, &AchievementManager::OnAllEventsCleared);
  _live = true;
  Refresh();
}

void AchievementManager::OnDestroy() {
  if (_destroy && LiveManager() == Ref<AchievementManager>(this)) LiveManager() = nullptr;
}

void AchievementManager::OnAllEventsCleared(void*, EventAllSubcribersCleared&) { Refresh(); }

void AchievementManager::Refresh() {
  // The search also returns behaviours sitting on the manager's own object; those are skipped,
  // since destroying that object would take the manager with it.
  for (Achievements::BaseAchievement* b : gameObject()->GetComponentsInChildren<Achievements::BaseAchievement>(true))
    if (b->gameObject() != gameObject()) Destroy(b->gameObject());
  // Before a profile is loaded (the title waits for the account) there are no rows to count
  // into: the copies get their behaviours with the profile's load, which refreshes again.
  const bool profile = Profile::Current() != nullptr;
  std::vector<std::shared_ptr<AchievementAsset>> copies;
  copies.reserve(_entries.size());
  for (const auto& asset : _entries) {
    if (!asset) continue;
    std::shared_ptr<AchievementAsset> copy = asset->Clone();
    if (profile) copy->Activate(gameObject());
    copies.push_back(std::move(copy));
  }
  // The list is swapped only after the loop, which still iterates the old _entries. Null entries
  // are dropped, so the new list can be shorter.
  _entries = std::move(copies);
}
