#include "battle/hero_channeling.h"

#include <exception>
#include <string>

#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/fx_loop_controls.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"

std::function<BoardSlot*(BoardTargetLocation*, Player*, CardLogic*)> HeroChannelingLinks::GetTarget;
std::function<BoardSlot*(HeroVisual*)> HeroChannelingLinks::CurrentSlot;
std::function<engine::GameObject*(CardLogic*, BoardSlot*, BoardSlot*, HeroVisual*)>
    HeroChannelingLinks::CreateSpellEffect;
std::function<void(engine::GameObject*, BoardSlot*, BoardSlot*)> HeroChannelingLinks::ActivateSpellEffect;
std::function<engine::GameObject*(HeroVisual*)> HeroChannelingLinks::CreateChannelFX;
std::function<FXLoopControls*(engine::GameObject*)> HeroChannelingLinks::LoopControlsOf;
std::function<void(HeroVisual*)> HeroChannelingLinks::RestorePortrait;

void HeroChannelingLinks::Reset() {
  GetTarget = nullptr;
  CurrentSlot = nullptr;
  CreateSpellEffect = nullptr;
  ActivateSpellEffect = nullptr;
  CreateChannelFX = nullptr;
  LoopControlsOf = nullptr;
  RestorePortrait = nullptr;
}

namespace {

std::string CardName(const CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->name : std::string();
}

}  // namespace

HeroChanneling::~HeroChanneling() { Unsubscribe(); }

void HeroChanneling::Awake() { _owner = GetComponent<HeroVisual>(); }

void HeroChanneling::Start() {
  if (!_owner) _owner = GetComponent<HeroVisual>();
  if (_subscribed) return;
  _subscribed = true;
  EventHeroMoved::Subcribe(this, &HeroChanneling::OnHeroMoved);
  EventHeroDied::Subcribe(this, &HeroChanneling::OnHeroDied);
}

void HeroChanneling::OnDestroy() { Unsubscribe(); }

void HeroChanneling::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  EventHeroMoved::Unsubcribe(this, &HeroChanneling::OnHeroMoved);
  EventHeroDied::Unsubcribe(this, &HeroChanneling::OnHeroDied);
}

void HeroChanneling::OnHeroMoved(void*, EventHeroMoved& e) {
  if (_owner && e.MovingHero == _owner) StopChannel();
}

void HeroChanneling::OnHeroDied(void*, EventHeroDied& e) {
  if (_owner && e.HeroKilled == _owner) StopChannel();
}

void HeroChanneling::StartChannel(BoardSlot* target, CardLogic* card) {
  _targetLane = target ? target->TargetLocation : nullptr;
  if (_running) {
    // Replaced without an end record; the old loop goes with it so no effect is left behind.
    _running = false;
    _activeCO.Stop();
    _card = nullptr;
    RemoveChannelFX();
  }
  BoardSlot* casterSlot = HeroChannelingLinks::CurrentSlot
                              ? HeroChannelingLinks::CurrentSlot(_owner)
                              : (_owner ? _owner->boardSlot() : nullptr);
  // The channel's state is in place before its first hit runs (inside StartCoroutine), so a
  // channel that ends at once, with no hits, ends as a whole and leaves the hero idle.
  _card = card;
  _hits = 0;
  _totalHits = 0;
  if (HeroChannelingLinks::CreateChannelFX) _fx = HeroChannelingLinks::CreateChannelFX(_owner);
  IsActive = true;
  _running = true;
  _activeCO = StartCoroutine(ChannelRoutine(this, casterSlot, card));
}

void HeroChanneling::StopChannel() {
  if (_running) {
    _running = false;
    _activeCO.Stop();
    IsActive = false;
    EventChannelEnded::Trigger(this, EventChannelEnded(_card, _owner, _activeTarget));
  }
  if (_owner && !_owner->IsDead() && HeroChannelingLinks::RestorePortrait)
    HeroChannelingLinks::RestorePortrait(_owner);
  IsActive = false;
  _activeTarget = nullptr;
  _card = nullptr;
  RemoveChannelFX();
}

void HeroChanneling::RemoveChannelFX() {
  if (_fxLoop) {
    _fxLoop->EndFX();
    _fxLoop = nullptr;
  }
  if (engine::GameObject* fx = _fx.get()) {
    FXLoopControls* loop = HeroChannelingLinks::LoopControlsOf ? HeroChannelingLinks::LoopControlsOf(fx) : nullptr;
    if (loop)
      loop->EndFX();
    else
      engine::Destroy(fx);
  }
  _fx = engine::Ref<engine::GameObject>();
}

engine::Routine HeroChanneling::ChannelRoutine(HeroChanneling* self, BoardSlot* casterSlot,
                                               CardLogic* card) {
  const CardAsset* asset = card ? card->CardAsset.get() : nullptr;
  int total = asset ? asset->TotalHits : 0;
  if (total == 0) {
    GameLog::Error("Total Hits is zero! " + CardName(card));
  } else if (total > 0) {
    auto* caster = casterSlot ? dynamic_cast<HeroVisual*>(casterSlot->Character()) : nullptr;
    HeroStatus* st = caster ? caster->Effects() : nullptr;
    if (st && st->Has(HeroEffects::AdrenalineRush)) ++total;
    if (st && st->Has(HeroEffects::MantraOfCelerity)) ++total;
    if (card->HitBonusAmount > 0) total += card->HitBonusAmount;
  }
  self->_totalHits = total;
  float delay = asset ? asset->HitGapDelay : 0.0f;
  if (delay == 0.0f) GameLog::Error("Delay is zero! " + CardName(card));

  engine::Ref<engine::GameObject> spell;
  int hits = 0;
  while (hits < total) {
    bool failed = false;
    try {
      BoardSlot* target = nullptr;
      if (HeroChannelingLinks::GetTarget)
        target = HeroChannelingLinks::GetTarget(self->_targetLane,
                                                self->_owner ? self->_owner->Owner() : nullptr, card);
      else if (self->_targetLane)
        target = self->_targetLane->GetTarget(self->_owner ? self->_owner->Owner() : nullptr, asset);
      self->_activeTarget = target ? target->Character() : nullptr;
      if (hits == 0) {
        if (HeroChannelingLinks::CreateSpellEffect)
          spell = HeroChannelingLinks::CreateSpellEffect(card, casterSlot, target, self->_owner);
      } else if (HeroChannelingLinks::ActivateSpellEffect) {
        HeroChannelingLinks::ActivateSpellEffect(spell.get(), casterSlot, target);
      }
    } catch (const std::exception& e) {
      GameLog::Error(e);
      failed = true;
    }
    if (failed) break;
    ++hits;
    self->_hits = hits;
    if (card) card->Dodged.clear();
    co_await engine::Seconds{delay};
  }
  if (engine::GameObject* fx = spell.get()) engine::Destroy(fx);
  self->StopChannel();
}
