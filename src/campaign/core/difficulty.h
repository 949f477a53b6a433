#pragma once
// The run's difficulty: one level object (IDifficulty) per GameDifficulty number, held by the
// run scene's DifficultyManager. A level says how much extra XP it promises, which banes it brings
// into the active bane list, and what it changes on the enemy side while it is active: the run
// activates it after every wave load and deactivates it when the battle completes.
//
// Every level keeps an active flag: Activate while active and Deactivate while inactive change
// nothing, so a battle never gets a level's enemy power or its banes twice (the first wave load
// after Change used to activate a level that Change had just activated).
//
// Campaign levels (1 to 9) log to the game log; the Arena levels (-3 to -9) to the engine's
// debug log. A campaign level touches the battle only when a battle manager exists.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/types/campaign_types.h"

class IDifficulty {
 public:
  virtual ~IDifficulty() = default;
  virtual GameDifficulty Difficulty() const = 0;
  // The XP bonus as a fraction (0.1 is +10 %).
  virtual float XP_Multiplier() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual void Reset() = 0;
  // The localized lines of this level's own modifiers.
  virtual std::string ModifiersToString() const = 0;
  // The localized lines of every modifier in force at this level, the easier levels' included.
  virtual std::string AllModifiersToString() const = 0;
};

// Ranks by bane kind, in list order.
using BaneRanks = std::vector<std::pair<BaneAsset::ID, int>>;
BaneRanks RanksOf(const std::vector<std::shared_ptr<BaneAsset>>& banes);

// The level object for a number: the campaign's 1 and 3 to 9, the Arena's -3 to -9; any other
// number (Tutorial, Normal, None, out of range) is the Normal level. Making a level loads its bane
// list into the active bane list (levels with a list clear it first), each bane at rank 1, or at
// the rank `ranks` gives its kind: the ranks a player put on a new run's banes, or those a saved
// run kept, so that neither is lost to the level's own list.
std::unique_ptr<IDifficulty> MakeDifficulty(GameDifficulty difficulty, const BaneRanks& ranks = {});

// The authored banes of a level's bane list ("Difficulties/<name>"), not copied. A missing list or
// an entry that is no bane is reported with the file and the entry; the banes it could read are
// answered.
std::vector<std::shared_ptr<BaneAsset>> ReadBaneList(const std::string& path);

class DifficultyManager : public engine::Component {
 public:
  // The first manager made that is still alive.
  static engine::KeptRef<DifficultyManager> Instance;

  IDifficulty* Current() const { return _current.get(); }
  // Current, chosen from the settings first when there is none.
  IDifficulty* GetCurrentDifficulty();

  // Deactivates and resets the current level, makes the level of newDiff current and activates it.
  // The level made takes the ranks kept by KeepRanks, which are then dropped.
  void Change(GameDifficulty newDiff);
  // The bane ranks the run's next level is made with (see MakeDifficulty): a new run keeps the
  // ranks chosen before it, a loaded run those of its save.
  void KeepRanks(BaneRanks ranks) { _ranks = std::move(ranks); }
  void Activate();
  void Deactivate();
  void Reset();

  // The current level's XP bonus; 0 without a manager or a level.
  static float CurrentXPMultiplier();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<IDifficulty> _current;
  BaneRanks _ranks;
};
