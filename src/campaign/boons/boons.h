#pragma once
// The run-wide boons the squad picks once per act. A boon is made from its record of the "Boons"
// collection (entry 0 of its bonus list names the class, entry 1 holds its one parameter, read as
// for artifact scripts) and acts on the whole local side, on the run or on the side's turns until
// the boon manager goes with the run scene. A boon that acts at once in its constructor takes
// nothing back; one that hears an event lets go of it when it is destroyed.
//
// The classes are a closed table: a record can only choose among them.

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/event_subscription.h"

class ArtifactAsset;
class HeroVisual;

class BaseBoon {
 public:
  explicit BaseBoon(std::shared_ptr<ArtifactAsset> artifact);
  virtual ~BaseBoon();
  BaseBoon(const BaseBoon&) = delete;
  BaseBoon& operator=(const BaseBoon&) = delete;

  std::shared_ptr<ArtifactAsset> Artifact;
  // The record's name, and its description without the stat lines.
  std::string Name() const;
  std::string Description() const;

 protected:
  // Entry 1 as a whole number / as a fraction (logged and 0 when missing or not a number).
  int IntParameter() const;
  float FractionParameter() const;
  // The local side's heroes of the battle scene (none without one).
  static std::vector<HeroVisual*> LocalHeroes();
  // Subscribes the boon's handler until the boon is destroyed.
  template <class E, class C>
  void Listen(void (C::*method)(void*, E&)) {
    _subscriptions.Keep(static_cast<C*>(this), method);
  }

 private:
  // Dropped with the boon.
  EventSubscriptions _subscriptions;
};

// The wealth boon, which the run's gold rule asks for its share of a gain.
class BoonOfWealth : public BaseBoon {
 public:
  explicit BoonOfWealth(std::shared_ptr<ArtifactAsset> artifact);
  float Percent() const { return _percent; }
  // Percent x amount, rounded to the nearest whole number (halves to even).
  int BonusGold(int amount) const;

 private:
  float _percent = 0;
};

// The two heart boons publish their number.
class BoonOfIndomitability : public BaseBoon {
 public:
  explicit BoonOfIndomitability(std::shared_ptr<ArtifactAsset> artifact);
  int Hearts() const { return _hearts; }

 private:
  int _hearts = 0;
};

class EventDayNight;
class BoonOfShadows : public BaseBoon {
 public:
  explicit BoonOfShadows(std::shared_ptr<ArtifactAsset> artifact);
  int Hearts() const { return _hearts; }

 private:
  void OnDayNight(void*, EventDayNight& e);
  int _hearts = 0;
};

// A new boon of the class the record names; throws std::out_of_range for a name the table does
// not hold, and whatever the class's constructor throws.
std::unique_ptr<BaseBoon> MakeBoon(const std::string& className, std::shared_ptr<ArtifactAsset> artifact);
bool IsBoonClass(const std::string& className);
