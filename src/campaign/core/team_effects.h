#pragma once
// The squad's run-wide blessings and curses: each held one with a count, and the effect objects of
// the few that change stats while held. The component sits on the local side's player object; it
// applies most battle effects itself at four moments (battle start, the local side's first turn,
// each local turn start, battle end), and the rest are read elsewhere through Has (prices, gold,
// camps, revival, step costs).
//
// The set is saved with the run as the effects record, a JSON text without white space:
//   {"effects":{"blessings":{"Blessing_of_Uzir":3},"curses":{}}}
// Member names are the enumerator names; unknown names are ignored on reading.
//
// Restoring a record puts back exactly the counts it holds: the effect objects are made again (they
// are not saved), but no activation event is raised (the run history counted them when they were
// first gained) and the curses do not gain the CursesLastLonger bonus a second time.
//
// Counts only grow: nothing in a run counts them down, so an entry lasts until it is removed.

#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"

class EventAbilityEnded;
class EventGauntletBattleCompleted;
class EventMatchStarted;
class EventReadyGame;
class EventTurnStarted;

class GauntletTeamEffects : public engine::Component {
 public:
  static constexpr int BATTLE_COUNT = 3;
  static constexpr float SURVIVAL_PERCENT = 0.2f;
  static constexpr float DETECTION_PERCENT = 0.15f;
  static constexpr float CHARISMA_PERCENT = 0.2f;
  static constexpr float WEALTH_PERCENT = 0.2f;
  static constexpr int REVIVE_BONUS_FLAT = 10;

  void Add(BlessingID id, int count);
  void Add(CurseID id, int count);
  void Remove(BlessingID id);
  void Remove(CurseID id);
  bool Has(BlessingID id) const { return _blessing.count(id) > 0; }
  bool Has(CurseID id) const { return _curses.count(id) > 0; }
  int Count(BlessingID id) const;
  int Count(CurseID id) const;

  BlessingID AddRandomBlessing();
  CurseID AddRandomCurse();
  void AddAllBlessings();
  void AddAllCurses();
  void RemoveAllBlessings();
  void RemoveAllCurses();
  // What doubling would mean is not settled: it changes nothing.
  void DoubleBlessingsCurses() {}
  // One entry's count down by 1; below 1 the entry is removed. Nothing in a run calls them.
  void Tick(BlessingID id);
  void Tick(CurseID id);

  std::string Serialize() const;
  // Puts back the record's entries (see the header comment); text that is no record is reported
  // and restores nothing more.
  void Deserialize(const std::string& jsonString);

  const std::map<BlessingID, int>& Blessings() const { return _blessing; }
  const std::map<CurseID, int>& Curses() const { return _curses; }

  static std::string Name(BlessingID id);
  static std::string Name(CurseID id);

  // Effect objects: each applies its stat change on Activate and takes it back on Deactivate.
  class Effect {
   public:
    virtual ~Effect() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
  };

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AddBlessing(BlessingID id, int count, bool announce);
  void AddCurse(CurseID id, int count, bool announce);

  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnReadyGame(void* sender, EventReadyGame& e);
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  void RegisterConsoleCommands();

  bool _subscribed = false;
  std::map<BlessingID, int> _blessing;
  std::map<CurseID, int> _curses;
  // Kept while held, undone on removal.
  std::map<BlessingID, std::unique_ptr<Effect>> _blessingEffects;
  std::map<CurseID, std::unique_ptr<Effect>> _curseEffects;
  EventSubscription<EventMatchStarted> _onMatchStarted;
  EventSubscription<EventReadyGame> _onReadyGame;
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};
