// The battle hero's casting: the cast clock that finally plays the card through its cast delay,
// the ways a cast ends (played, cancelled, interrupted, refunded), the bookkeeping of the hand's
// cards, and the hero's move to another slot of its side.

#include <exception>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/battle_queue.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/drag_on_target.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/all_event_records.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "spells/game_fx_manager.h"
#include "status/base_status_effect.h"
#include "status/return_status_effects.h"

namespace {

// The id of a card object: the UniqueID of the nearest IDHolder from the object upwards.
int CardIdOf(engine::GameObject* card) {
  if (!card) return 0;
  auto* holder = card->GetComponent<IDHolder>();
  if (!holder && card->transform()->parent())
    holder = card->transform()->parent()->gameObject()->GetComponentInParent<IDHolder>();
  return holder ? holder->UniqueID() : 0;
}

// The parts on the card object: its cast delay (on the object or under it), its battle card,
// its card view and its place in the hand.
CastDelay* CastDelayOf(engine::GameObject* card) {
  if (!card) return nullptr;
  if (auto* cd = card->GetComponent<CastDelay>()) return cd;
  return card->GetComponentInChildren<CastDelay>(true);
}
CardLogic* CardOfCast(CastDelay* cd) { return cd ? cd->cl.get() : nullptr; }
OneCardManager* ViewOf(engine::GameObject* card) { return card ? card->GetComponent<OneCardManager>() : nullptr; }
void SetUnplayable(engine::GameObject* card, bool on) {
  if (OneCardManager* view = ViewOf(card)) view->SetUnplayableCard(on);
}
void SetPlayableNow(engine::GameObject* card, bool on) {
  if (OneCardManager* view = ViewOf(card)) view->SetCanBePlayedNow(on);
}
void SetCardState(engine::GameObject* card, VisualStates state) {
  if (auto* where = card->GetComponentInChildren<WhereIsTheCardOrSummon>(true)) where->SetVisualState(state);
}

}  // namespace

void HeroVisual::Update() {
  if (casting && _state != HeroState::Dead) Casting();
}

std::vector<engine::GameObject*> HeroVisual::HandObjects() {
  return handVis ? handVis->CardsInHand : std::vector<engine::GameObject*>{};
}

void HeroVisual::RestorePortrait() {
  if (!view.HeroPortraitImage || !heroAsset) return;
  view.HeroPortraitImage->SetSprite(Art::PortraitOf(*heroAsset));
}

// ---- the cast ----

void HeroVisual::CastFromHero(engine::GameObject* card, bool ability) {
  _isBottom = gameObject()->tag.find("Bottom") != std::string::npos;
  _cd = CastDelayOf(card);
  CardLogic* cl = CardOfCast(_cd);
  if (!cl && card) {
    auto found = CardLogic::Get(CardIdOf(card));
    cl = found.get();
  }
  auto skin = cl && cl->CardAsset ? cl->CardAsset->Skin() : nullptr;
  _hasPrefire = skin && !skin->PrefireTemplate.empty();
  _prefireTemplate = _hasPrefire ? skin->PrefireTemplate : std::string();
  _prefireTime = skin ? skin->PrefireTime : 0.0f;
  _prefireSpawned = false;

  _curCastingProgress = 0;
  _curCastingTime = 0;
  castingTimer = 0;
  casting = true;
  _curMaxCastingTime = _prevMaxCastingTime = _cd ? _cd->maxTime : 0.0f;

  _castingCard = card;
  abilityCard = ability;
  ActivateTrap(false, true, false);
}

void HeroVisual::Casting() {
  // The cast delay lives on the card object; a card that has left the battle meanwhile (destroyed
  // by some other rule) takes its cast with it, and the hero is free again.
  if (_cd && !_castingCard.get()) {
    GameLog::WarningFormat("{0}'s cast card is gone; the cast ends", Name());
    _cd = nullptr;
    casting = false;
    abilityCard = false;
    RestorePortrait();
    return;
  }
  WaitCard();
  CardLogic* cl = CardOfCast(_cd);
  if (cl && cl->CardAsset) {
    CastTurn turn = cl->CardAsset->CastTurn;
    if (turn != CastTurn::Instant && turn != CastTurn::Channel && BattleContext::TurnHold()) return;
  }
  if (_holdCasting) return;

  try {
    _prevMaxCastingTime = _curMaxCastingTime;
    _curMaxCastingTime = _effects ? _effects->CalcCastingTime(_curMaxCastingTime) : 0.5f;
    // A changed casting time keeps the fraction already cast.
    if (_curMaxCastingTime != _prevMaxCastingTime) _curCastingTime = _curMaxCastingTime * _curCastingProgress;
    _curCastingProgress = _curCastingTime / _curMaxCastingTime;
    if (_curCastingProgress >= 1.0f) {
      if (_cd) _cd->PlayCardNow();
      if (view.HeroAnimator) view.HeroAnimator->SetTrigger(_isBottom ? "Attack_A" : "Attack_Enemy_A");
    }
    _curCastingTime += engine::Time::deltaTime();
    if (_hasPrefire && !_prefireSpawned && _prefireTime >= _curMaxCastingTime - _curCastingTime) {
      // The pre-fire effect plays at the hero: it travels from the hero to the hero.
      DamageEffects::FromTemplate(_prefireTemplate, gameObject(), gameObject());
      _prefireSpawned = true;
    }
  } catch (const std::exception& e) {
    CancelCast();
    GameLog::Error(e);
  }
}

namespace {
// One frame of a running cast's numbers, moved as Casting moves them: the casting time now (the
// share already cast kept when it changed), the share cast, then the time. Answers whether the
// frame completes the cast or starts its pre-fire, which is more than moving numbers.
bool MoveCastClock(float castingTime, float dt, bool prefire, float prefireTime, float& prevMax, float& curMax,
                   float& time, float& progress) {
  prevMax = curMax;
  curMax = castingTime;
  if (curMax != prevMax) time = curMax * progress;
  progress = time / curMax;
  if (progress >= 1.0f) return true;
  time += dt;
  return prefire && prefireTime >= curMax - time;
}
}  // namespace

// Whether the cast's clock runs this frame (Casting gets past its waits), with nothing else for
// Casting to do before it: the cast card there, every card of the hand marked waiting.
bool HeroVisual::CastClockOnly(bool& held) const {
  held = false;
  if (!casting || _state == HeroState::Dead) {
    held = true;
    return true;
  }
  if (_cd && !_castingCard.get()) return false;
  if (handVis)
    for (engine::GameObject* card : handVis->CardsInHand) {
      auto* where = card ? card->GetComponentInChildren<WhereIsTheCardOrSummon>(true) : nullptr;
      if (where &&
          !(where->VisualState() == VisualStates::Waiting && (!where->hover || where->hover->ThisPreviewEnabled())))
        return false;
    }
  CardLogic* cl = CardOfCast(_cd);
  if (cl && cl->CardAsset) {
    CastTurn turn = cl->CardAsset->CastTurn;
    if (turn != CastTurn::Instant && turn != CastTurn::Channel && BattleContext::TurnHold()) held = true;
  }
  if (_holdCasting) held = true;
  return true;
}

uint64_t HeroVisual::QuietFrames(const engine::FrameSpan& coming) const {
  bool held = false;
  if (!CastClockOnly(held)) return 0;
  if (held) return coming.frames;
  float prevMax = _prevMaxCastingTime, curMax = _curMaxCastingTime, time = _curCastingTime,
        progress = _curCastingProgress;
  const bool prefire = _hasPrefire && !_prefireSpawned;
  for (uint64_t j = 1; j <= coming.frames; ++j) {
    const float castingTime = _effects ? _effects->CalcCastingTime(curMax) : 0.5f;
    if (MoveCastClock(castingTime, coming.deltaTime, prefire, _prefireTime, prevMax, curMax, time, progress))
      return j - 1;
  }
  return coming.frames;
}

void HeroVisual::PassFrames(const engine::FrameSpan& passed) {
  bool held = false;
  if (!CastClockOnly(held) || held) return;
  const bool prefire = _hasPrefire && !_prefireSpawned;
  for (uint64_t j = 0; j < passed.frames; ++j) {
    const float castingTime = _effects ? _effects->CalcCastingTime(_curMaxCastingTime) : 0.5f;
    MoveCastClock(castingTime, passed.deltaTime, prefire, _prefireTime, _prevMaxCastingTime, _curMaxCastingTime,
                  _curCastingTime, _curCastingProgress);
  }
}

void HeroVisual::QueueCasting(CastDelay* cd) {
  if (heroAsset && heroAsset->Type == HeroType::Monster) BattleQueue::Add(QueueID::Enemy, cd);
  else if (heroAsset && heroAsset->Type == HeroType::Hero) BattleQueue::Add(QueueID::Player, cd);
  if (cd) cd->ShowCardCostPlayable();
  _holdCasting = true;
}

void HeroVisual::CastingComplete() {
  _castingCard = nullptr;
  casting = false;
  HeroChanneling* channel = Channeling();
  if (!(channel && channel->IsActive)) RestorePortrait();
}

void HeroVisual::CancelCast() {
  casting = false;
  if (engine::GameObject* card = _castingCard.get()) {
    int cardID = CardIdOf(card);
    int side = hero_rules::SideID(_owner);
    if (abilityCard) {
      if (_cd) {
        if (BoardSlot* slot = _cd->TargetSlot()) PreviewDamage::RemoveAll(this, slot->Character(), CardOfCast(_cd));
        if (heroAsset && (heroAsset->Type == HeroType::Monster || heroAsset->Type == HeroType::Hero))
          BattleQueue::Remove(_cd);
      }
      hero_rules::QueueDiscard(cardID, side, _id, false);
      hero_rules::QueueDestroyCard(cardID, side, false);
    } else {
      hero_rules::QueueDiscard(cardID, side, _id, false);
      hero_rules::QueueDestroyCard(cardID, side, false);
    }
  }
  _castingCard = nullptr;
  abilityCard = false;
  RestorePortrait();
  HeroChanneling* channel = Channeling();
  if (channel && channel->IsActive) channel->StopChannel();
  // Something above may have started a new cast; it does not survive the cancel.
  if (casting) InterruptCast();
}

void HeroVisual::InterruptCast() {
  casting = false;
  if (engine::GameObject* card = _castingCard.get()) {
    int cardID = CardIdOf(card);
    int side = hero_rules::SideID(_owner);
    if (abilityCard && _cd) {
      if (BoardSlot* slot = _cd->TargetSlot()) PreviewDamage::RemoveAll(this, slot->Character(), CardOfCast(_cd));
      if (heroAsset && (heroAsset->Type == HeroType::Monster || heroAsset->Type == HeroType::Hero))
        BattleQueue::Remove(_cd);
    }
    hero_rules::QueueDiscard(cardID, side, _id, false);
    hero_rules::QueueDestroyCard(cardID, side, false);
  }
  _castingCard = nullptr;
  abilityCard = false;
  RestorePortrait();
  HeroChanneling* channel = Channeling();
  if (channel && channel->IsActive) channel->StopChannel();
}

void HeroVisual::RefundCast() {
  casting = false;
  RestorePortrait();
  _castingCard = nullptr;
  abilityCard = false;
}

void HeroVisual::InterruptAndRefund() {
  // The cast delay's return ends the cast (it refunds through RefundCast); the loop stops when
  // it does not, so a cast delay without the return cannot hold the hero here.
  while (casting && _castingCard.get()) {
    engine::GameObject* before = _castingCard.get();
    if (_cd) _cd->ReturnCardToHand(true);
    if (casting && _castingCard.get() == before) RefundCast();
  }
}

void HeroVisual::SwapAndRefundCard() {
  while (_holdCasting && _castingCard.get()) {
    engine::GameObject* card = _castingCard.get();
    if (auto* drag = DragTipOf(card)) drag->ReturnCardToHand();
    if (_holdCasting && _castingCard.get() == card) {
      _holdCasting = false;
      RefundCast();
    }
  }
}

void HeroVisual::TrashCard(int cardID, bool) {
  engine::GameObject* card = nullptr;
  try {
    card = IDHolder::GetObjectWithID(cardID);
  } catch (const std::exception& e) {
    // A card that has left the board is nothing to trash.
    GameLog::Warning(std::string("TrashCard: ") + e.what());
    return;
  }
  if (!card) return;
  // The trashed card is not the cast: a cast running meanwhile keeps its card, so it can still
  // be played, cancelled or refunded.
  auto cl = CardLogic::Get(cardID);
  std::string assetID = cl && cl->CardAsset ? cl->CardAsset->ID : std::string();
  hero_rules::Raise<EventCardTrashed>(this, assetID, this, BattleContext::IsPreGame());
  hero_rules::QueueDestroyCard(cardID, hero_rules::SideID(_owner), false);
  if (!casting && _castingCard.get() == card) {
    _castingCard = nullptr;
    abilityCard = false;
  }
}

// ---- the hand ----

void HeroVisual::WaitCard() {
  // Runs every frame of a cast: the row's list is read in place, since marking a card as waiting
  // only sets its hover preview's switch and changes no hand. A card already waiting with its
  // preview switched on is left alone: marking it again would change nothing.
  if (!handVis) return;
  for (engine::GameObject* card : handVis->CardsInHand) {
    auto* where = card ? card->GetComponentInChildren<WhereIsTheCardOrSummon>(true) : nullptr;
    if (!where) continue;
    const bool waiting =
        where->VisualState() == VisualStates::Waiting && (!where->hover || where->hover->ThisPreviewEnabled());
    if (!waiting) where->SetVisualState(VisualStates::Waiting);
  }
}

void HeroVisual::LockCards(bool locked, OneCardManager* skip) {
  _cardsLocked = locked;
  engine::GameObject* skipped = skip ? skip->gameObject() : nullptr;
  for (engine::GameObject* card : HandObjects()) {
    if (!card || (skipped && card == skipped)) continue;
    SetUnplayable(card, locked);
    SetPlayableNow(card, !locked);
  }
}

void HeroVisual::LockCards(bool locked, CardLogic* skipCard) {
  _cardsLocked = locked;
  for (engine::GameObject* card : HandObjects()) {
    if (!card || (skipCard && CardIdOf(card) == skipCard->ID)) continue;
    SetUnplayable(card, locked);
    SetPlayableNow(card, !locked);
  }
}

void HeroVisual::CheckCardCost() {
  if (casting) return;
  const int usable = HeroUsableAP();
  std::optional<int> ammo = AmmoAmount();
  for (engine::GameObject* card : HandObjects()) {
    auto cl = CardLogic::Get(CardIdOf(card));
    if (!cl || !cl->CardAsset) continue;
    const bool playable = CardAffordable(*cl, usable, ammo);
    if (playable) SetUnplayable(card, false);
    SetPlayableNow(card, playable);
  }
}

void HeroVisual::UnlockCards() {
  _cardsLocked = false;
  // While the hero casts, the cost check leaves every card as the unlock marked it: playable.
  const bool checkCost = !casting;
  const int usable = checkCost ? HeroUsableAP() : 0;
  const std::optional<int> ammo = checkCost ? AmmoAmount() : std::nullopt;
  const std::string& tag = gameObject()->tag;
  const bool bottom = tag.find("Bottom") != std::string::npos;
  const bool top = !bottom && tag.find("Top") != std::string::npos;
  for (engine::GameObject* card : HandObjects()) {
    if (!card) continue;
    try {
      if (bottom || top) SetCardState(card, bottom ? VisualStates::BottomHand : VisualStates::TopHand);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
    OneCardManager* view = ViewOf(card);
    if (!view) continue;
    bool playable = true;
    if (checkCost) {
      auto cl = CardLogic::Get(CardIdOf(card));
      if (cl && cl->CardAsset) playable = CardAffordable(*cl, usable, ammo);
    }
    // No card is left unplayable by the unlock; the glow, which reads both marks, follows the
    // second setter.
    view->unplayableCard = false;
    view->SetCanBePlayedNow(playable);
  }
}

void HeroVisual::RestoreCardFunctions() {
  const std::string& tag = gameObject()->tag;
  for (engine::GameObject* card : HandObjects()) {
    try {
      if (!card) continue;
      const bool bottom = tag.find("Bottom") != std::string::npos;
      if (!bottom && tag.find("Top") == std::string::npos) continue;
      SetCardState(card, bottom ? VisualStates::BottomHand : VisualStates::TopHand);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
}

bool HeroVisual::CardAffordable(const CardLogic& card, int usableAP, std::optional<int> ammo) const {
  const CardAsset& asset = *card.CardAsset;
  // A summon or a delayed cast is paid from the side's pool as well.
  return asset.Ultimate() || (usableAP >= card.CurrentAPCost() && !(asset.Bullet && ammo && *ammo < asset.AmmoCost) &&
                              (!_owner || _owner->CanPayFromPool(card, this)));
}

std::optional<int> HeroVisual::AmmoAmount() const {
  // The stacks of the hero's Ammo effects stand for the ammunition status's Amount.
  if (!BaseStatusEffect::HasEffect(EffectID::Ammo, _id)) return std::nullopt;
  return BaseStatusEffect::GetStackCount(EffectID::Ammo, _id);
}

void HeroVisual::ActivateTrap(bool onMove, bool onAbility, bool onHeal) {
  // A copy: a trap that springs ends, and its effects may lay new ones.
  const std::vector<StatusEffect_Trap*> traps = gameObject()->GetComponents<StatusEffect_Trap>();
  for (StatusEffect_Trap* trap : traps) {
    try {
      trap->ActivateTrap(onMove, onAbility, onHeal);
    } catch (const std::exception& e) {
      GameLog::Error(Name() + "'s trap failed to spring: " + e.what());
    }
  }
}

// ---- moving between slots ----

void HeroVisual::Move(int destinationSlotID, bool, bool swap, bool mover) {
  HighlightCharacter(false, "green");
  if (GameFXManager* fx = GameFXManager::Instance)
    GameFXManager::Place(fx->FXHeroSwap(), transform()->position(), transform()->rotation());

  BoardSlot* newSlot = _owner && _owner->Board ? _owner->Board->GetSlot(destinationSlotID) : nullptr;
  BoardSlot* prevSlot = boardSlot();
  if (!newSlot) {
    GameLog::ErrorFormat("{0} cannot move: its side has no slot {1}", Name(), destinationSlotID);
    return;
  }
  HeroVisual* occupant = dynamic_cast<HeroVisual*>(newSlot->Character());
  if (occupant == this) occupant = nullptr;

  if (prevSlot && prevSlot->Item() == gameObject()) prevSlot->SetItem(nullptr);
  newSlot->SetItem(gameObject());
  transform()->SetParent(newSlot->transform(), true);
  engine::tween::Move(transform(), newSlot->transform()->position(), 0.2f).SetLink(gameObject());

  ActivateTrap(true, false, false);
  if (_holdCasting) SwapAndRefundCard();
  if (casting) InterruptAndRefund();

  UpdateHealth();
  if (_effects) {
    _effects->Unset(HeroEffects::Protected);
    _effects->Swapped = true;
  }
  if (BattleRunHooks::Current().ReorderingHeroes()) return;
  hero_rules::Raise<EventHeroMoved>(this, this, occupant, prevSlot, newSlot, false, swap, mover);
  StartCoroutine(DelayedMoveEventTriggerCO(occupant, prevSlot, newSlot, swap, mover));
}

engine::Routine HeroVisual::DelayedMoveEventTriggerCO(engine::Ref<HeroVisual> occupant, engine::Ref<BoardSlot> prevSlot,
                                                      engine::Ref<BoardSlot> newSlot, bool swap, bool mover) {
  co_await engine::Seconds{0.1f};
  hero_rules::Raise<EventHeroMovedDelayed>(this, this, occupant.get(), prevSlot.get(), newSlot.get(), false, swap,
                                           mover);
}
