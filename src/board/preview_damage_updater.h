#pragma once
// Drives the damage forecast: recomputes every board slot of both sides every 0.2 s, in a fixed
// slot order and pass order, starting one second after its first frame. The run manager adds
// one to its own object, so it lives for the whole run scene.
//
// The order matters: a card's hits show as killed when its caster's own slot forecasts the
// caster's death at the moment the card is computed. Every enemy slot comes first in board
// order, then the local slots lane by lane (each lane in board order), so the local heroes'
// casts on the enemy are computed before the enemy's casts on the local heroes.
//
// A run that draws no picture shows the forecast to nobody, so it keeps no 0.2 s beat (whose
// wakes would keep the headless clock stepping): a cycle runs once something the forecast reads
// may have changed (a cast registered or dropped, a hit, a heal, a status, a shield, a minion, a
// hero moved or down, a turn's start or its minions' attack), at most once a beat, and the
// forecast stands as it is until then.

#include <vector>

#include "board/preview_damage.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class BoardSlot;
class EventGauntletBattleCompleted;
class EventMatchStarted;

class PreviewDamageUpdater : public engine::Component {
 public:
  static constexpr float START_DELAY_SECS = 1.0f;
  static constexpr float CYCLE_SECS = 0.2f;

  // The slots in computing order that are still there; empty until the start delay has passed.
  std::vector<BoardSlot*> BoardSlots() const;
  // Builds the slot order from the battle manager's two sides.
  void BuildSlotOrder();
  // One cycle over all slots (also outside battle, where only the zeroed forecast is pushed).
  void RunCycle();
  // Clear() on every slot.
  void ClearAll();
  // Something the forecast reads may have changed: a run that draws no picture runs the next
  // cycle in the next frame that runs (the displayed game keeps its beat).
  static void NoteChange() { s_changed = true; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Routine Cycles(PreviewDamageUpdater* self);
  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  // The forecasts of the slots still there, in order, into `out` (cleared first).
  void Previews(std::vector<PreviewDamage*>& out) const;

  // Held as handles: the order is built once and read every cycle, and a slot that goes in the
  // meantime (its board taken down under a longer-lived updater) reads as null and is skipped.
  std::vector<engine::Ref<BoardSlot>> _boardSlots;
  mutable bool _goneSlotLogged = false;
  // What every cycle fills anew, kept so that a cycle allocates nothing once they have grown: the
  // cycle's forecasts and the damage-over-time statuses it reads; emptied at the cycle's end.
  std::vector<PreviewDamage*> _cycleSlots;
  PreviewDamage::DamageOverTimeLists _dotLists;
  // Whether a change was noted since the last cycle began (true at first: nothing was computed).
  static inline bool s_changed = true;
  // The rule events that note a change, subscribed while the updater lives in a run that draws
  // no picture.
  void WatchChanges(bool on);
  bool _watching = false;
  // The handlers of the watched changes, one a channel, while watching.
  EventSubscriptions _watched;
  EventSubscription<EventMatchStarted> _onMatchStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};
