/*
 * Keeps the quest templates of a campaign and tracks the copies that a run has started. The shared
 * object is built on the first Instance() call, which clones the templates out of the collection
 * asset. Selection methods pick among them, by a random draw or by first match, and several hand
 * out a fresh copy through Instantiate() so that a run's counters stay off the template. A started
 * copy enters an active and a used list through AddToActive(); RemoveActive() shortens only the
 * first, and Random_Normal() reads the second to avoid repeats. ClearAll() abandons the tracked
 * quests and destroys the object, so the next Instance() call loads the content again.
 */
#include "campaign/quests/quest_collection.h"

#include <algorithm>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/console/console.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"
#include "persistence/hero_collection.h"

namespace {

std::unique_ptr<QuestCollection>& Shared() {
  static std::unique_ptr<QuestCollection> instance;
  // The static initializer registers the reset hook once, on the first call, however often the
  // slot is emptied and refilled later.
  static const bool hooked = (engine::Application::AddResetHook([] { instance.reset(); }), true);
  (void)hooked;
  return instance;
}

// Takes one entry with equal chance, or null from an empty list, which callers rely on instead of
// checking the size themselves.
std::shared_ptr<QuestAsset> PickUniform(const std::vector<std::shared_ptr<QuestAsset>>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

QuestCollection& QuestCollection::Instance() {
  auto& shared = Shared();
  if (!shared) {
    shared.reset(new QuestCollection());
    shared->RegisterCommands();
  }
  return *shared;
}

// Returns null while no collection exists and, unlike Instance(), never loads one.
QuestCollection* QuestCollection::Existing() { return Shared().get(); }

// The console commands capture a raw pointer to this object, so they must go before it does.
// Existing() avoids creating a console just to clean it up.
QuestCollection::~QuestCollection() {
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
}

QuestCollection::QuestCollection() {
  auto asset = engine::Resources::Load<CollectionAsset>(ASSET_PATH);
  if (!asset) {
    GameLog::Error(std::string("QuestCollection: no quest collection at \"") + ASSET_PATH +
                   "\"; the run has no quests");
    return;
  }
  // Cloning keeps later changes to a template out of the loaded asset.
  for (const auto& q : asset->StartersAs<QuestAsset>()) _quests.push_back(q->Clone());
  // Entries of another type are missing from the converted list, so the difference in size is the
  // number left out: 10 starters and 8 quests log 2.
  if (_quests.size() != asset->Starters.size())
    GameLog::Error(std::string("QuestCollection: ") + std::to_string(asset->Starters.size() - _quests.size()) +
                   " entries of \"" + ASSET_PATH + "\" are no quests; they are left out");
}

std::shared_ptr<QuestAsset> QuestCollection::ActiveWithID(const std::string& id) const {
  for (const auto& q : _activeQuests)
    if (q->ID == id) return q;
  return nullptr;
}

void QuestCollection::AddToActive(std::shared_ptr<QuestAsset> q) {
  if (!q) return;
  // Both lists share the same object. The copying push has to come first, because the move below
  // leaves q null.
  _activeQuests.push_back(q);
  _usedQuests.push_back(std::move(q));
}

// Matches by address rather than ID, so another copy with the same ID stays active. An unknown
// quest is ignored.
void QuestCollection::RemoveActive(const QuestAsset* quest) {
  auto it =
      std::find_if(_activeQuests.begin(), _activeQuests.end(), [quest](const auto& q) { return q.get() == quest; });
  if (it != _activeQuests.end()) _activeQuests.erase(it);
}

std::shared_ptr<QuestAsset> QuestCollection::FromID(const std::string& id) const {
  for (const auto& q : _quests)
    if (q->ID == id) return q;
  return nullptr;
}

std::shared_ptr<QuestAsset> QuestCollection::FromName(const std::string& name) const {
  for (const auto& q : _quests)
    if (q->name == name) return q;
  return nullptr;
}

// Returns the templates themselves in content order, not copies; pass a pick through Instantiate()
// before starting it.
std::vector<std::shared_ptr<QuestAsset>> QuestCollection::FindAll(
    const std::function<bool(const QuestAsset&)>& predicate) const {
  std::vector<std::shared_ptr<QuestAsset>> out;
  for (const auto& q : _quests)
    if (predicate(*q)) out.push_back(q);
  return out;
}

std::shared_ptr<QuestAsset> QuestCollection::Instantiate(const std::shared_ptr<QuestAsset>& q) const {
  if (!q) {
    GameLog::Error("QuestCollection.Instantiate: no quest to copy");
    return nullptr;
  }
  return q->Clone();
}

std::shared_ptr<QuestAsset> QuestCollection::Random_Normal() const {
  std::vector<std::shared_ptr<QuestAsset>> candidates =
      FindAll([](const QuestAsset& q) { return q.Pickup() == QuestPickUp::Random; });
  // Used quests are copies, so they are matched to templates by ID, not by pointer. Once every
  // candidate has been used, the method returns null without logging.
  std::erase_if(candidates, [this](const auto& c) {
    return std::any_of(_usedQuests.begin(), _usedQuests.end(), [&](const auto& u) { return u->ID == c->ID; });
  });
  std::shared_ptr<QuestAsset> pick = PickUniform(candidates);
  return pick ? Instantiate(pick) : nullptr;
}

// The first entry is a quest turned in at the province's landmark and the rest come from a shared
// pool, so a count of 3 asks for one landmark quest and two draws. A count of 1 or less still
// yields the first entry.
std::vector<std::shared_ptr<QuestAsset>> QuestCollection::Random_Capital_NoRepeat(Province current, int count) const {
  QuestTurnIn landmark{};
  QuestPickUp capital{};
  // The initial enumerators equal Random, which is a real value, so this flag is what stops the
  // filters below from matching it for other provinces.
  bool known = true;
  switch (current) {
    case Province::Uzir:
      landmark = QuestTurnIn::Uzir_Landmark;
      capital = QuestPickUp::Uzir_Capital;
      break;
    case Province::Everia:
      landmark = QuestTurnIn::Everia_Landmark;
      capital = QuestPickUp::Everia_Capital;
      break;
    case Province::Vaviru:
      landmark = QuestTurnIn::Vaviru_Landmark;
      capital = QuestPickUp::Vaviru_Capital;
      break;
    default: known = false; break;
  }
  std::shared_ptr<QuestAsset> landmarkQuest;
  std::vector<std::shared_ptr<QuestAsset>> pool;
  if (known) {
    landmarkQuest = PickUniform(FindAll([&](const QuestAsset& q) { return q.TurnIn() == landmark; }));
    pool = FindAll([&](const QuestAsset& q) { return q.Pickup() == capital && q.TurnIn() != landmark; });
  }
  // With no landmark quest, Instantiate() logs an error and this entry is null, so callers must
  // check it.
  std::vector<std::shared_ptr<QuestAsset>> result{Instantiate(landmarkQuest)};
  for (const auto& q : FindAll([](const QuestAsset& q) { return q.Pickup() == QuestPickUp::Random_Capital; }))
    pool.push_back(q);
  // An exception while drawing ends the selection early; the quests gathered so far are still
  // returned.
  try {
    RandomNoRepeat draw(0, static_cast<int>(pool.size()));
    for (int i = 1; i < count; ++i) result.push_back(Instantiate(pool[static_cast<size_t>(draw.Next())]));
  } catch (const std::exception& e) {
    GameLog::Error(std::string("QuestCollection.Random_Capital_NoRepeat: ") + e.what());
  }
  return result;
}

// Takes the first boss quest in content order, so the result does not vary between calls.
std::shared_ptr<QuestAsset> QuestCollection::Get_WorldEvent_Boss() const {
  for (const auto& q : _quests)
    if (q->Pickup() == QuestPickUp::WorldEvent_Boss) return Instantiate(q);
  GameLog::Error("QuestCollection: no world-event boss quest");
  return nullptr;
}

// The used list is not consulted, so the same world-event quest can come up again within a run.
std::shared_ptr<QuestAsset> QuestCollection::Random_WorldEvent() const {
  std::shared_ptr<QuestAsset> pick =
      PickUniform(FindAll([](const QuestAsset& q) { return q.Pickup() == QuestPickUp::WorldEvent_Normal; }));
  return pick ? Instantiate(pick) : nullptr;
}

std::shared_ptr<QuestAsset> QuestCollection::WorldEventOfType(QuestType type) const {
  for (const auto& q : _quests)
    if (q->Pickup() == QuestPickUp::WorldEvent_Normal && q->Type() == type) return Instantiate(q);
  GameLog::Error("QuestCollection: no world-event quest of type " + EnumName(type, QuestTypeInfo()));
  return nullptr;
}

// Returns a template, not a copy, so the caller has to instantiate it before beginning it.
// Provinces other than the three named here leave the candidates unfiltered.
std::shared_ptr<QuestAsset> QuestCollection::GetHeroQuest(Province province) const {
  std::vector<std::shared_ptr<QuestAsset>> candidates =
      FindAll([](const QuestAsset& q) { return q.Pickup() == QuestPickUp::Hero_Start; });
  QuestTurnIn keep{};
  bool filter = true;
  switch (province) {
    case Province::Uzir: keep = QuestTurnIn::Uzir_Random; break;
    case Province::Everia: keep = QuestTurnIn::Everia_Random; break;
    case Province::Vaviru: keep = QuestTurnIn::Vaviru_Random; break;
    default: filter = false; break;
  }
  if (filter) std::erase_if(candidates, [&](const auto& q) { return q->TurnIn() != keep; });
  std::vector<std::shared_ptr<QuestAsset>> locked, unlocked;
  for (const auto& q : candidates) {
    // A quest without a kill target counts as locked. Unlocked heroes are drawn only when no
    // locked one remains: with one locked and four unlocked candidates, the locked one is certain.
    std::shared_ptr<HeroAsset> hero = q->KillTarget();
    (hero && HeroCollection::Instance().Unlocked(*hero) ? unlocked : locked).push_back(q);
  }
  return PickUniform(locked.empty() ? unlocked : locked);
}

void QuestCollection::ClearAll() {
  QuestCollection* c = Existing();
  if (!c) return;
  // Abandon() takes a quest off the active list, so the loop walks a snapshot. An active quest
  // appears in it twice, once from each list, so Abandon() has to tolerate a repeated call. The
  // snapshot also keeps the quests alive until after the collection is destroyed.
  std::vector<std::shared_ptr<QuestAsset>> all = c->_activeQuests;
  all.insert(all.end(), c->_usedQuests.begin(), c->_usedQuests.end());
  for (const auto& q : all) q->Abandon();
  c->_activeQuests.clear();
  c->_usedQuests.clear();
  // Destroys the object c points to and unregisters its commands; references obtained from
  // Instance() earlier are invalid from here on.
  Shared().reset();
}

// Every command is registered with this object as its owner, the key by which the destructor
// removes them.
void QuestCollection::RegisterCommands() {
  using Args = std::vector<std::string>;
  using Out = Console::OutputDelegate;
  Console::Add(
      "quest.list",
      [this](const Args&, const Out& out) {
        out("Quest List\n----------", Console::NORMAL);
        for (const auto& q : _quests) out(q->name, Console::NORMAL);
        out("----------", Console::NORMAL);
      },
      this, "Lists all quests", "No help");
  Console::Add(
      "quest.start",
      [this](const Args& a, const Out& out) {
        if (a.size() < 2) return out("No quest specified", Console::ERROR);
        GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
        if (!run || !run->WorldMapController()) return out("Not in a province", Console::ERROR);
        if (!run->CurrentMapNode()) return;
        // An unknown name passes null to Instantiate(), which logs an error in addition to the
        // console reply below.
        std::shared_ptr<QuestAsset> q = Instantiate(FromName(a[1]));
        if (!q) return out("Quest " + a[1] + " not fount!", Console::ERROR);
        q->Begin();
        out("Started quest " + q->name, Console::NORMAL);
      },
      this, "Start the specific quest", "No help");
  Console::Add(
      "quest.details",
      [this](const Args& a, const Out& out) {
        if (a.size() < 2) return out("No quest specified", Console::ERROR);
        // Reads the template, so the details show authored values rather than the progress of a
        // running copy.
        std::shared_ptr<QuestAsset> q = FromName(a[1]);
        if (!q) return out("Quest " + a[1] + " not fount!", Console::ERROR);
        const QuestType t = q->Type();
        std::string text = "----------\nQuest Details for " + a[1] + "\nType: " + EnumName(t, QuestTypeInfo()) + "\n";
        if (t == QuestType::Kill || t == QuestType::Kill_Vaviru || t == QuestType::Kill_ScorchedLands ||
            t == QuestType::Kill_Uzir)
          text += "Kill Amount: " + std::to_string(q->KillAmount()) + "\n";
        text += "Pickup: " + EnumName(q->Pickup(), QuestPickUpInfo()) + "\n";
        text += "Turnin: " + EnumName(q->TurnIn(), QuestTurnInInfo()) + "\n";
        text += "Description: " + q->Description() + "\n";
        text += "Completion Text: " + q->CompletionText + "\n";
        std::string rewards;
        // Joins the rewards with dashes, for example "Gold: 50 - Essence: 2".
        for (const auto& r : q->Rewards())
          rewards += (rewards.empty() ? "" : " - ") +
                     engine::Format("{0}: {1}", EnumName(r.Type(), QuestRewardInfo()), r.Amount());
        text += "Rewards: " + (rewards.empty() ? std::string("None") : rewards) + "\n----------";
        out(text, Console::NORMAL);
      },
      this, "Get the details of a specific quest", "No help");
}
