#include "battle/battle_queue.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_channeling.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "commands/drag_on_target.h"
#include "commands/flow_commands.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_base.h"

namespace {

// The shared flag starts clean with every application run.
void EnsureResetHook() {
  static const bool registered = [] {
    engine::Application::AddResetHook([] { BattleQueue::SetCasting(false); });
    return true;
  }();
  (void)registered;
}

HeroVisual* HeroOf(CastDelay* cd) { return cd ? cd->HeroOwner() : nullptr; }

CardLogic* CardOf(CastDelay* cd) { return cd ? cd->cl.get() : nullptr; }

constexpr int NO_LANE = 3;

int LaneOf(CastDelay* cd) {
  HeroVisual* hero = HeroOf(cd);
  if (!hero) return NO_LANE;
  BoardSlot* slot = hero->boardSlot();
  return slot && slot->Lane >= 0 ? slot->Lane : NO_LANE;
}

bool Channeling(HeroVisual* hero) {
  HeroChanneling* channel = hero->engine::Component::gameObject()->GetComponent<HeroChanneling>();
  return channel && channel->IsActive;
}

// Every card of the hero's row but the dragged one (skipCard).
void LockRow(HeroVisual* hero, bool locked, CardLogic* skipCard) { hero->LockCards(locked, skipCard); }

// The card the drag casts: its cast delay's, else the card registered under the delay's id.
CardLogic* DraggedCard(DragOnTarget* drag) {
  CastDelay* cd = drag ? drag->CastDelay() : nullptr;
  if (!cd) return nullptr;
  if (cd->cl) return cd->cl.get();
  return cd->UniqueID > 0 && CardLogic::CardCreated(cd->UniqueID) ? CardLogic::Get(cd->UniqueID).get() : nullptr;
}

std::string StuckMessage(CastDelay* cd) {
  HeroVisual* hero = HeroOf(cd);
  CardLogic* card = CardOf(cd);
  std::string heroName = hero && hero->heroAsset ? hero->heroAsset->name : std::string("Unknown hero");
  std::string cardName = card && card->CardAsset ? card->CardAsset->name : std::string("unknown card");
  return heroName + " got stuck casting " + cardName;
}

bool Contains(const std::vector<engine::Ref<CastDelay>>& q, CastDelay* cd) {
  return std::any_of(q.begin(), q.end(), [cd](const engine::Ref<CastDelay>& waiting) { return waiting.get() == cd; });
}

}  // namespace

BattleQueue::~BattleQueue() = default;

BattleQueue* BattleQueue::Instance() { return _instance.get(); }

std::vector<engine::Ref<CastDelay>>* BattleQueue::QueueOf(QueueID id) {
  switch (id) {
    case QueueID::Player: return &_playerQueue;
    case QueueID::Enemy: return &_enemyQueue;
  }
  return nullptr;
}

void BattleQueue::Add(QueueID id, CastDelay* cd) {
  BattleQueue* q = Instance();
  if (!q || !cd) return;
  std::vector<engine::Ref<CastDelay>>* list = q->QueueOf(id);
  // A cast waits once: queuing it twice would resume it twice.
  if (!list || Contains(*list, cd)) return;
  list->push_back(engine::Ref<CastDelay>(cd));
}

void BattleQueue::Remove(CastDelay* cd) {
  BattleQueue* q = Instance();
  if (!q || !cd) return;
  // The cast, and any cast delay gone meanwhile (one going reads empty while it is taken out).
  auto isCast = [cd](const engine::Ref<CastDelay>& waiting) { return !waiting || waiting.get() == cd; };
  std::erase_if(q->_playerQueue, isCast);
  std::erase_if(q->_enemyQueue, isCast);
}

void BattleQueue::SetCasting(bool on) {
  EnsureResetHook();
  _casting = on;
}

void BattleQueue::Next() { SetCasting(false); }

bool BattleQueue::ContainedInPlayerQueue(CastDelay* cd) {
  BattleQueue* q = Instance();
  return q && cd && Contains(q->_playerQueue, cd);
}

void BattleQueue::FirstUpdate() {
  EnsureResetHook();
  _instance = engine::Ref<BattleQueue>(this);
  _player = BattleContext::LocalSide();
  _playerHeroes.clear();
  for (HeroVisual* hero : BattleContext::HeroesOf(_player)) _playerHeroes.emplace_back(hero);
  _onStartDrag.Keep(this, &BattleQueue::OnStartDrag);
  _onCastEnd.Keep(this, &BattleQueue::OnCastEnd);
  _onChannelEnded.Keep(this, &BattleQueue::OnChannelEnded);
  _onBattleOver.Keep(this, &BattleQueue::OnBattleOver);
  _onCardMissed.Keep(this, &BattleQueue::OnCardMissed);
}

void BattleQueue::OnDestroy() {
  if (_instance == engine::Ref<BattleQueue>(this)) _instance = nullptr;
  Unsubscribe();
}

void BattleQueue::Unsubscribe() {
  _onEndDrag.Drop();
  _onStartDrag.Drop();
  _onCastEnd.Drop();
  _onChannelEnded.Drop();
  _onBattleOver.Drop();
  _onCardMissed.Drop();
}

bool BattleQueue::IsLocal(const ICharacter* character) const {
  return character && _player && character->Owner() == _player;
}

void BattleQueue::Lock(CardLogic* skipCard) {
  SetCasting(true);
  for (const engine::Ref<HeroVisual>& ref : _playerHeroes)
    if (HeroVisual* hero = ref.get()) LockRow(hero, true, skipCard);
}

void BattleQueue::Unlock() {
  SetCasting(false);
  for (const engine::Ref<HeroVisual>& ref : _playerHeroes) {
    HeroVisual* hero = ref.get();
    if (!hero) continue;
    hero->UnlockCards();
  }
}

void BattleQueue::OnStartDrag(void*, EventCardStartDrag& e) {
  // Something is already in flight: this drag neither locks the hand nor waits for its end.
  if (Casting()) return;
  // One end-drag handler at a time, however many drags start before one ends.
  _onEndDrag.Keep(this, &BattleQueue::OnEndDrag);
  if (_player && e.Player == _player) {
    Lock(DraggedCard(e.Card));
  }
}

void BattleQueue::OnEndDrag(void*, EventCardEndDrag& e) {
  CardLogic* card = DraggedCard(e.Card);
  // A delayed card waits in the queue, so the hand is free again at once; only an instant card
  // dropped on a valid target keeps it locked until its spell ends or misses. A card whose logic
  // cannot be found is no instant cast in flight either.
  bool instant = card && card->CastTurn == CastTurn::Instant;
  if (!e.IsValidTarget || !instant) Unlock();
  _onEndDrag.Drop();
}

void BattleQueue::AbilityEnded(ICharacter* caster, ICharacter* target, CardLogic* card) {
  EventAbilityEnded record(card, caster, target);
  EventAbilityEnded::Trigger(this, record);
  std::make_shared<AbilityEndedQueueCommand>(caster, target, card)->AddToQueue();
  Unlock();
}

void BattleQueue::OnCastEnd(void*, EventSpellEffectEnded& e) {
  SpellEffectBase* spell = e.SpellEffect;
  ICharacter* caster = spell ? spell->Caster() : nullptr;
  // Only a local battle hero's spell ends a local ability; another kind of local caster has no
  // channel to wait for and no hand, so it is treated like an enemy spell.
  auto* hero = CharacterAs<HeroVisual>(caster);
  if (hero && IsLocal(hero)) {
    if (!Channeling(hero)) {
      BoardSlot* destination = spell->DestinationSlot();
      ICharacter* target = destination ? destination->Character() : nullptr;
      CardLogic* card = spell->Card();
      AbilityEnded(hero, target, card);
      return;
    }
  }
  // An enemy spell, or a local hero still channeling: the resolution may go on, the hand stays
  // as it is.
  SetCasting(false);
}

void BattleQueue::OnChannelEnded(void*, EventChannelEnded& e) {
  if (!IsLocal(e.Caster)) return;
  AbilityEnded(e.Caster, e.Target, e.Card);
}

void BattleQueue::OnCardMissed(void*, EventCardMissed&) { Unlock(); }

void BattleQueue::OnBattleOver(void*, EventGauntletBattleCompleted&) {
  _playerQueue.clear();
  _enemyQueue.clear();
  SetCasting(false);
}

engine::Routine BattleQueue::Play(QueueID id) {
  // The sequence may be started on another component than this one; it checks that the queue is
  // still there after every wait.
  engine::Ref<BattleQueue> self(this);
  SetCasting(false);
  std::vector<engine::Ref<CastDelay>>* queue = QueueOf(id);
  if (!queue) co_return;
  if (id == QueueID::Enemy) {
    // Casts of one lane have no set order among themselves.
    std::sort(queue->begin(), queue->end(), [](const engine::Ref<CastDelay>& a, const engine::Ref<CastDelay>& b) {
      return LaneOf(a.get()) < LaneOf(b.get());
    });
  }
  // The queue is read afresh for every cast: a cast taken out while an earlier one resolves
  // (cancelled, interrupted, its card gone) is skipped rather than resumed, and one added
  // meanwhile is played after the others. Each cast is played once.
  std::vector<engine::Ref<CastDelay>> played;
  while (true) {
    CastDelay* cd = nullptr;
    for (const engine::Ref<CastDelay>& waiting : *queue)
      if (waiting && std::find(played.begin(), played.end(), waiting) == played.end()) {
        cd = waiting.get();
        break;
      }
    if (!cd) break;
    played.push_back(engine::Ref<CastDelay>(cd));
    // Named now: the cast may be gone by the time it is found stuck.
    const std::string stuck = StuckMessage(cd);
    cd->ResumeCasting();
    if (!self) co_return;
    SetCasting(true);
    // The cast ends in a frame whose code ends it: the wait needs no frame in between.
    engine::UntilSet castEnded{[] { return !Casting(); }, STUCK_SECONDS};
    co_await castEnded;
    if (!self) co_return;
    if (Casting()) {
      GameLog::Error(stuck);
      // The cast is abandoned: nothing is in flight any more, so the hand and the end-turn
      // button are not left waiting for a spell that will never end.
      SetCasting(false);
    }
    co_await engine::Seconds{CAST_GAP_SECONDS};
    if (!self) co_return;
  }
  queue->clear();
}
