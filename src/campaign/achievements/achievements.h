#pragma once
// The profile's achievements: the authored records, the behaviours that count them and the one
// persistent manager that holds them.
//
// An achievement is a data asset ("AchievementAsset") with its texts, goal, picture and the name of
// its behaviour class; its progress is a row of the profile slot's achievement store
// (AchievementDB), read anew at every access. The manager lives across scene loads; each refresh
// (when it becomes live, after every sweep of the event channels on the title scene's load, and
// after every profile load) throws its behaviours away and makes one for each achievement not yet
// earned, under its own object. A behaviour hears its events from its first frame on, counts into
// the row and, when the count reaches the goal, marks the row earned and announces it with a toast
// (in a game scene only).
//
// Content, fields by their names: "ID" (GUID text; one is made when empty, but such an
// achievement's progress cannot be found again by the next run, so the content reports it),
// "_name" (also what GetByName matches; a hero-unlock achievement is "{hero} Discovered"),
// "_description", "_goal" (at least 1), "_reward", "_script" (the behaviour's class name without
// the "Achievements." prefix), "Image" (the reward picture), "_keyName", "_keyDescription",
// "_keyReward" (localization keys; empty keys fall back to the plain texts).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"
#include "persistence/achievement_db.h"

class EventAllSubcribersCleared;

class AchievementAsset : public engine::Asset, public std::enable_shared_from_this<AchievementAsset> {
 public:
  std::string ID;
  std::string _name;
  std::string _description;
  int _goal = 1;
  std::string _reward;
  std::string _script;
  std::string Image;
  std::string _keyName;
  std::string _keyDescription;
  std::string _keyReward;

  void Read(engine::JsonReader& r) override;

  int Max() const { return _goal; }
  // The stored row, fetched at every access (made with count 0 when missing).
  AchievementDB::AchievementEntry Entry() const;
  int Current() const { return Entry().Current; }
  // Current over the goal, clamped to 0..1.
  float Progress() const;
  bool Earned() const { return Entry().Earned; }
  const std::string& Unlocalized_Name() const { return _name; }
  std::string Name() const;
  std::string Description() const;
  std::string Reward() const;

  // A copy with every field and the same object name.
  std::shared_ptr<AchievementAsset> Clone() const;
  // Makes the behaviour under host (nothing for an earned achievement or an unknown class).
  void Activate(engine::GameObject* host);
  // Earns it outright (count set to the goal); no toast, and a running behaviour changes nothing.
  void Unlock();
  // The toast that announces it, when the scene has a game manager and the manager has the
  // screens' toasts (AchievementToasts).
  void ShowRewardNotification();
};
void RegisterAchievementAssetType();

namespace Achievements {

// The base of every behaviour class. Counting goes through Set and Increase, which store the count
// at once; an earned row is never changed again.
class BaseAchievement : public engine::Component {
 public:
  int value = 0;     // the row's count, for display
  int max = 0;       // the goal, for display
  std::string desc;  // the localized description, for display
  std::shared_ptr<AchievementAsset> Asset;

  virtual void Init();
  // Announces the achievement; the hero-unlock classes unlock their hero first.
  virtual void TriggerAward();
  // Stores amount as the count (lower or above the goal alike); at or past the goal the row is
  // earned and the award follows. Nothing once earned.
  void Set(int amount);
  void Increase(int amount);
};

// The behaviour classes by name ("Achievements." + class): a factory adds the class to an object
// and sets the parameter of its family.
class AchievementRegistry {
 public:
  using Factory = std::function<BaseAchievement*(engine::GameObject*)>;
  static constexpr const char* PREFIX = "Achievements.";

  // Null for a name the table does not hold.
  static BaseAchievement* Create(const std::string& className, engine::GameObject* host);
  static bool Contains(const std::string& className);
  // Every class name, without the prefix, in name order.
  static std::vector<std::string> Names();
};

// Every behaviour class of the catalogue, into the registry's table (achievement_catalogue.cpp).
void RegisterAchievementBehaviours(void (*add)(const std::string& name, AchievementRegistry::Factory factory));

}  // namespace Achievements

class AchievementManager : public engine::Component {
 public:
  // The catalogue the game ships: a collection asset listing every achievement.
  static constexpr const char* CATALOGUE_PATH = "Achievement Collection";

  // Builds the manager's object with the shipped catalogue (a root object, kept across loads once
  // it is live).
  static AchievementManager* Create();
  // The live manager (from its first frame on, while it waits for the content or a profile), or
  // null.
  static AchievementManager* Instance();

  std::vector<std::shared_ptr<AchievementAsset>> _entries;

  // A copy of the working copies, in catalogue order.
  std::vector<std::shared_ptr<AchievementAsset>> List() const;
  // The first working copy named exactly so, or null.
  std::shared_ptr<AchievementAsset> GetByName(const std::string& name) const;
  // Destroys every behaviour and makes new ones from fresh copies of the catalogue (the copies
  // only while no profile is loaded).
  void Refresh();
  // Whether it has done its first refresh.
  bool Live() const { return _live; }

 private:
  bool _destroy = false;  // this is the live manager
  bool _live = false;
  EventSubscription<EventAllSubcribersCleared> _onCleared;
  engine::Routine StartUp();
  void OnAllEventsCleared(void* sender, EventAllSubcribersCleared& e);

 protected:
  // Becomes live (or gives way to the live one), waits for the content or a profile, then listens
  // for the title scene's sweep and refreshes.
  void Start() override;
  // Clears Instance when this is the live manager.
  void OnDestroy() override;
};
