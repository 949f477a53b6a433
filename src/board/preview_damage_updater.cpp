#include "board/preview_damage_updater.h"

#include <exception>

#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "foundation/events/records_campaign.h"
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
  if (!self->_subscribed) {
    BaseEvent<EventMatchStarted>::Subcribe(self, &PreviewDamageUpdater::OnMatchStarted);
    BaseEvent<EventGauntletBattleCompleted>::Subcribe(self, &PreviewDamageUpdater::OnBattleCompleted);
    self->_subscribed = true;
  }
  while (true) {
    self->RunCycle();
    co_await engine::Seconds{CYCLE_SECS};
  }
}

void PreviewDamageUpdater::Start() { StartCoroutine(Cycles(this)); }

void PreviewDamageUpdater::OnDestroy() {
  if (!_subscribed) return;
  BaseEvent<EventMatchStarted>::Unsubcribe(this, &PreviewDamageUpdater::OnMatchStarted);
  BaseEvent<EventGauntletBattleCompleted>::Unsubcribe(this, &PreviewDamageUpdater::OnBattleCompleted);
  _subscribed = false;
}

void PreviewDamageUpdater::OnMatchStarted(void*, EventMatchStarted&) { ClearAll(); }
void PreviewDamageUpdater::OnBattleCompleted(void*, EventGauntletBattleCompleted&) { ClearAll(); }
