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
#include "effects/damage/damage_multihit.h"
#include "engine/core/scene.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"
#include "spells/spell_effect_base.h"

namespace {

std::string CardName(const CardLogic* card) { return card && card->CardAsset ? card->CardAsset->name : std::string(); }

// The card's spell effect for the channel's first hit, caster the hero, never critical; it stays
// after each run, so that the later hits fire it again. Null when none could be made (logged by
// the spell effects).
engine::GameObject* CreateSpellEffect(CardLogic* card, BoardSlot* casterSlot, BoardSlot* target, HeroVisual* owner) {
  SpellEffectBase* spell =
      SpellEffectBase::Create(SpellEffectBase::AssetOf(card), casterSlot, target, owner, card, false);
  if (!spell) return nullptr;
  spell->AutoDestroy = false;
  return spell->gameObject();
}

}  // namespace

HeroChanneling::~HeroChanneling() = default;

void HeroChanneling::Awake() { _owner = GetComponent<HeroVisual>(); }

void HeroChanneling::Start() {
  if (!_owner) _owner = GetComponent<HeroVisual>();
  _onHeroMoved.Keep(this, &HeroChanneling::OnHeroMoved);
  _onHeroDied.Keep(this, &HeroChanneling::OnHeroDied);
}

void HeroChanneling::OnDestroy() { Unsubscribe(); }

void HeroChanneling::Unsubscribe() {
  _onHeroMoved.Drop();
  _onHeroDied.Drop();
}

void HeroChanneling::OnHeroMoved(void*, EventHeroMoved& e) {
  if (_owner && e.MovingHero == _owner) StopChannel();
}

void HeroChanneling::OnHeroDied(void*, EventHeroDied& e) {
  if (_owner && e.HeroKilled == _owner) StopChannel();
}

void HeroChanneling::AddLoopingFX(FXLoopControls* loop) { _fxLoop = loop; }

void HeroChanneling::StartChannel(BoardSlot* target, CardLogic* card) {
  _targetLane = target ? target->TargetLocation : nullptr;
  if (_running) {
    // Replaced without an end record; the old loop goes with it so no effect is left behind.
    _running = false;
    _activeCO.Stop();
    _card = nullptr;
    RemoveChannelFX();
    ReleaseSpell();
  }
  BoardSlot* casterSlot = _owner ? _owner->boardSlot() : nullptr;
  // The channel's state is in place before its first hit runs (inside StartCoroutine), so a
  // channel that ends at once, with no hits, ends as a whole and leaves the hero idle.
  _card = card ? card->weak_from_this().lock() : nullptr;
  // The extra hits of a multihit card are decided now, for the target the channel starts on.
  RefreshHitBonus(card, _owner, target ? target->Character() : nullptr);
  _hits = 0;
  _totalHits = 0;
  _fx = CreateChannelFX();
  IsActive = true;
  _running = true;
  _activeCO = StartCoroutine(ChannelRoutine(this, casterSlot, _card));
}

void HeroChanneling::StopChannel() {
  if (_running) {
    _running = false;
    _activeCO.Stop();
    IsActive = false;
    EventChannelEnded::Trigger(this, EventChannelEnded(_card.get(), _owner, _activeTarget.get()));
  }
  if (_owner && !_owner->IsDead()) _owner->RestorePortrait();
  IsActive = false;
  _activeTarget = CharacterRef();
  _card = nullptr;
  RemoveChannelFX();
  ReleaseSpell();
}

void HeroChanneling::ReleaseSpell() {
  engine::GameObject* go = _spell.get();
  _spell = engine::Ref<engine::GameObject>();
  if (!go) return;
  // A spell effect still to start, or in the middle of a run, finishes that run and goes; one
  // between runs goes now. Either way no effect object outlives its channel.
  SpellEffectBase* spell = go->GetComponent<SpellEffectBase>();
  if (spell && (spell->RunsStarted() == 0 || spell->RunsStarted() > spell->RunsEnded())) spell->AutoDestroy = true;
  else engine::Destroy(go);
}

engine::GameObject* HeroChanneling::CreateChannelFX() {
  const std::string templ = GameFXManager::Instance ? GameFXManager::Instance->FXChannelLoopPrefab() : std::string();
  if (templ.empty() || !_owner) return nullptr;
  engine::GameObject* fx = engine::Instantiate(templ, _owner->transform());
  if (fx) fx->transform()->SetPosition(transform()->position());
  return fx;
}

void HeroChanneling::RemoveChannelFX() {
  if (FXLoopControls* loop = _fxLoop.get()) loop->EndFX();
  _fxLoop = nullptr;
  if (engine::GameObject* fx = _fx.get()) {
    if (FXLoopControls* loop = fx->GetComponent<FXLoopControls>()) loop->EndFX();
    else engine::Destroy(fx);
  }
  _fx = engine::Ref<engine::GameObject>();
}

engine::Routine HeroChanneling::ChannelRoutine(HeroChanneling* self, engine::Ref<BoardSlot> casterRef,
                                               std::shared_ptr<CardLogic> cardHandle) {
  CardLogic* card = cardHandle.get();
  const CardAsset* asset = card ? card->CardAsset.get() : nullptr;
  int total = asset ? asset->TotalHits : 0;
  if (total == 0) {
    GameLog::Error("Total Hits is zero! " + CardName(card));
  } else if (total > 0) {
    BoardSlot* casterSlot = casterRef.get();
    auto* caster = casterSlot ? dynamic_cast<HeroVisual*>(casterSlot->Character()) : nullptr;
    HeroStatus* st = caster ? caster->Effects() : nullptr;
    if (st && st->Has(HeroEffects::AdrenalineRush)) ++total;
    if (st && st->Has(HeroEffects::MantraOfCelerity)) ++total;
    if (card->HitBonusAmount > 0) total += card->HitBonusAmount;
  }
  self->_totalHits = total;
  float delay = asset ? asset->HitGapDelay : 0.0f;
  if (delay == 0.0f) GameLog::Error("Delay is zero! " + CardName(card));

  int hits = 0;
  while (hits < total) {
    bool failed = false;
    try {
      BoardSlot* casterSlot = casterRef.get();
      BoardSlot* target = nullptr;
      if (BoardTargetLocation* lane = self->_targetLane.get())
        target = lane->GetTarget(self->_owner ? self->_owner->Owner() : nullptr, asset);
      self->_activeTarget = target ? target->Character() : nullptr;
      if (hits == 0) {
        self->_spell = CreateSpellEffect(card, casterSlot, target, self->_owner);
      } else if (SpellEffectBase* effect = self->_spell ? self->_spell->GetComponent<SpellEffectBase>() : nullptr) {
        effect->Activate(casterSlot, target);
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
  if (engine::GameObject* fx = self->_spell.get()) engine::Destroy(fx);
  self->_spell = engine::Ref<engine::GameObject>();
  self->StopChannel();
}
