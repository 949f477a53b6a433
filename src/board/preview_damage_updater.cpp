#include "board/preview_damage_updater.h"

#include <exception>

#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

void PreviewDamageUpdater::BuildSlotOrder() {
  _boardSlots.clear();
  _goneSlotLogged = false;
  GameManager* gm = GameManager::Instance;
  PlayerArea* local = gm && gm->LocalPlayer() ? gm->LocalPlayer()->Board : nullptr;
  PlayerArea* remote = gm && gm->RemotePlayer() ? gm->RemotePlayer()->Board : nullptr;
  if (!local) return;
  std::vector<BoardSlot*> lanes[3];
  const auto& localSlots = local->AllPositions();
  for (size_t i = 0; i < localSlots.size(); ++i) {
    if (remote && i < remote->AllPositions().size()) _boardSlots.push_back(remote->AllPositions()[i]);
    BoardSlot* slot = localSlots[i];
    if (slot && slot->Lane >= 0 && slot->Lane <= 2) lanes[slot->Lane].push_back(slot);
  }
  for (auto& lane : lanes) _boardSlots.insert(_boardSlots.end(), lane.begin(), lane.end());
}

namespace {

// Calls f with each slot of the order that is still there; the first one found gone is logged.
template <class F>
void ForEachHeldSlot(const std::vector<engine::Ref<BoardSlot>>& order, bool& goneLogged, F&& f) {
  for (const engine::Ref<BoardSlot>& held : order) {
    if (BoardSlot* slot = held.get()) {
      f(slot);
    } else if (held != engine::Ref<BoardSlot>() && !goneLogged) {
      goneLogged = true;
      GameLog::Warning("PreviewDamageUpdater - a board slot of the forecast order is gone; its forecast is skipped");
    }
  }
}

}  // namespace

std::vector<BoardSlot*> PreviewDamageUpdater::BoardSlots() const {
  std::vector<BoardSlot*> out;
  out.reserve(_boardSlots.size());
  ForEachHeldSlot(_boardSlots, _goneSlotLogged, [&out](BoardSlot* slot) { out.push_back(slot); });
  return out;
}

// Every cycle asks for these: read straight from the order, without the list of BoardSlots().
void PreviewDamageUpdater::Previews(std::vector<PreviewDamage*>& out) const {
  out.clear();
  out.reserve(_boardSlots.size());
  ForEachHeldSlot(_boardSlots, _goneSlotLogged, [&out](BoardSlot* slot) {
    if (slot->PreviewDamage) out.push_back(slot->PreviewDamage);
  });
}

void PreviewDamageUpdater::RunCycle() {
  s_changed = false;
  // A cycle runs to its end before the next one starts: the kept list is not filled again while
  // this one reads it. The kept lists hold nothing past the cycle, however it ends.
  struct ReleaseAtEnd {
    PreviewDamageUpdater& self;
    ~ReleaseAtEnd() {
      self._cycleSlots.clear();
      self._dotLists.Release();
    }
  } releaseAtEnd{*this};
  std::vector<PreviewDamage*>& slots = _cycleSlots;
  Previews(slots);
  // A cycle cut short by an error leaves no slot holding the character it took for the cycle.
  struct EndOnError {
    const std::vector<PreviewDamage*>& slots;
    int pending = std::uncaught_exceptions();
    ~EndOnError() {
      if (std::uncaught_exceptions() > pending)
        for (PreviewDamage* p : slots) p->EndCycle();
    }
  } endOnError{slots};
  const PreviewDamage::StackLists stacks = PreviewDamage::StackLists::Find();
  for (PreviewDamage* p : slots) p->InitDamage(stacks);
  GameManager* gm = GameManager::Instance;
  if (gm && gm->InBattle) {
    auto showShockThenBacklash = [&slots] {
      for (PreviewDamage* p : slots) {
        while (p->ShowShock()) {
        }
        while (p->ShowBacklash()) {
        }
      }
    };
    for (PreviewDamage* p : slots) p->PotionDamage();
    for (PreviewDamage* p : slots) p->MinionDamage();
    showShockThenBacklash();
    _dotLists.Gather();
    for (PreviewDamage* p : slots) p->DOTDamage(_dotLists);
    showShockThenBacklash();
    PreviewDamage::PendingCasts casts;
    for (PreviewDamage* p : slots) p->CardDamage(casts);
    for (PreviewDamage* p : slots)
      while (p->ShowShock()) {
      }
    for (PreviewDamage* p : slots)
      while (p->ShowBacklash()) {
      }
  }
  for (PreviewDamage* p : slots) p->UpdateDamage();
}

// Its own list: a new match may be announced while a cycle runs.
void PreviewDamageUpdater::ClearAll() {
  std::vector<PreviewDamage*> slots;
  Previews(slots);
  for (PreviewDamage* p : slots) p->Clear();
}

engine::Routine PreviewDamageUpdater::Cycles(PreviewDamageUpdater* self) {
  co_await engine::Seconds{START_DELAY_SECS};
  self->BuildSlotOrder();
  self->_onMatchStarted.Keep(self, &PreviewDamageUpdater::OnMatchStarted);
  self->_onBattleCompleted.Keep(self, &PreviewDamageUpdater::OnBattleCompleted);
  if (!engine::Application::drawsFrames()) {
    self->WatchChanges(true);
    // Reads only the flag the watched events and the registrations set.
    engine::UntilSet changed{[] { return s_changed; }};
    while (true) {
      self->RunCycle();
      const float ranAt = engine::Time::time();
      co_await changed;
      // No more often than the displayed beat: what changes meanwhile goes into the next cycle.
      if (const float since = engine::Time::time() - ranAt; since < CYCLE_SECS)
        co_await engine::Seconds{CYCLE_SECS - since};
    }
  }
  while (true) {
    self->RunCycle();
    co_await engine::Seconds{CYCLE_SECS};
  }
}

namespace {

template <class E>
void Watch(EventSubscriptions& watched) {
  watched.Keep<E>([](void*, E&) { PreviewDamageUpdater::NoteChange(); });
}

}  // namespace

void PreviewDamageUpdater::WatchChanges(bool on) {
  if (_watching == on) return;
  _watching = on;
  if (!on) {
    _watched.Clear();
    return;
  }
  Watch<EventDamage>(_watched);
  Watch<EventHealed>(_watched);
  Watch<EventHealthChanged>(_watched);
  Watch<EventShieldChanged>(_watched);
  Watch<EventHeroStatusArmorChanged>(_watched);
  Watch<EventHeroToughnessChanged>(_watched);
  Watch<EventStatusEffectAdded>(_watched);
  Watch<EventStatusEffectUpdated>(_watched);
  Watch<EventStatusEffectDecayed>(_watched);
  Watch<EventStatusEffectStacksRemoved>(_watched);
  Watch<EventStatusEffectEnded>(_watched);
  Watch<EventMinionSpawned>(_watched);
  Watch<EventSummonDied>(_watched);
  Watch<EventClearSummons>(_watched);
  Watch<EventHeroDied>(_watched);
  Watch<EventHeroRevive>(_watched);
  Watch<EventHeroRespawned>(_watched);
  Watch<EventHeroMoved>(_watched);
  Watch<EventCardPlayed>(_watched);
  Watch<EventCardCasting>(_watched);
  Watch<EventSpellEffectCreated>(_watched);
  Watch<EventSpellEffectEnded>(_watched);
  Watch<EventTurnStarted>(_watched);
  Watch<EventTurnMinionAttack>(_watched);
  Watch<EventTurnEnded>(_watched);
  Watch<EventMatchStarted>(_watched);
}

void PreviewDamageUpdater::Start() { StartCoroutine(Cycles(this)); }

void PreviewDamageUpdater::OnDestroy() {
  WatchChanges(false);
  _onMatchStarted.Drop();
  _onBattleCompleted.Drop();
}

void PreviewDamageUpdater::OnMatchStarted(void*, EventMatchStarted&) { ClearAll(); }
void PreviewDamageUpdater::OnBattleCompleted(void*, EventGauntletBattleCompleted&) { ClearAll(); }
