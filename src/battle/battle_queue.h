#pragma once
// The resolution queue of held casts, and the lock on the local side's hand.
//
// A hero that casts a delayed card holds the cast (its CastDelay) in its side's queue; at the
// start of that side's next resolution phase the run manager starts Play, which resumes the
// casts one at a time and waits for each to end before the next (0.6 s apart), giving up on a
// cast after 10 s of game time. The enemy's casts resolve in lane order, the local side's in the
// order they were queued.
//
// One shared flag, Casting, means "something local or queued is in flight": a local card being
// dragged or cast, or a queued cast resolving. While it is set a new drag locks nothing and the
// end-turn button refuses. The local hand is locked when a drag starts and released when the drop
// is invalid or queues a delayed card, when the card's spell or channel ends, or when it misses.
//
// The component lives on the run manager's object, one per battle scene; the static operations
// act on the active queue and do nothing while there is none. Main thread only.

#include <functional>
#include <vector>

#include "battle/first_update_component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class BoardSlot;
class CardLogic;
class CastDelay;
class DragOnTarget;
class EventCardEndDrag;
class EventCardMissed;
class EventCardStartDrag;
class EventChannelEnded;
class EventGauntletBattleCompleted;
class EventSpellEffectEnded;
class HeroVisual;
class ICharacter;
class OneCardManager;
class Player;
class SpellEffectBase;

enum class QueueID : int { Player = 0, Enemy = 1 };

class BattleQueue : public FirstUpdateComponent {
 public:
  // Game time a queued cast may take before the resolution gives up on it.
  static constexpr float STUCK_SECONDS = 10.0f;
  // Game time between the end of one queued cast and the next.
  static constexpr float CAST_GAP_SECONDS = 0.6f;

  ~BattleQueue() override;

  // ---- static operations on the active queue ----
  // The active queue, or null (set at the first update, cleared when it goes).
  static BattleQueue* Instance();
  static bool Casting() { return _casting; }
  static void SetCasting(bool on);
  // Appends the cast to the enemy queue for Enemy, to the local queue for Player; any other id,
  // a null cast or a cast already waiting is ignored.
  static void Add(QueueID id, CastDelay* cd);
  // Takes the cast out of both queues (cancelled, interrupted, returned to the hand, or gone).
  static void Remove(CastDelay* cd);
  // Clears Casting.
  static void Next();
  static bool ContainedInPlayerQueue(CastDelay* cd);

  // ---- instance operations ----
  // The resolution sequence of one side's queue; the run manager starts it on its own object.
  engine::Routine Play(QueueID id);
  // Sets Casting and locks every local hero's hand row except the dragged card (skipCard).
  void Lock(CardLogic* skipCard = nullptr);
  // Clears Casting, unlocks every local hero's hand row, restores the cards' hand state and
  // re-marks each card by its AP and ammunition.
  void Unlock();

  const std::vector<engine::Ref<CastDelay>>& PlayerQueue() const { return _playerQueue; }
  const std::vector<engine::Ref<CastDelay>>& EnemyQueue() const { return _enemyQueue; }

  // ---- handlers ----
  void OnStartDrag(void* sender, EventCardStartDrag& e);
  void OnEndDrag(void* sender, EventCardEndDrag& e);
  void OnCastEnd(void* sender, EventSpellEffectEnded& e);
  void OnChannelEnded(void* sender, EventChannelEnded& e);
  void OnCardMissed(void* sender, EventCardMissed& e);
  void OnBattleOver(void* sender, EventGauntletBattleCompleted& e);

 protected:
  void OnDestroy() override;

 private:
  void FirstUpdate() override;
  void Unsubscribe();
  // A local-side caster's ability has ended: EventAbilityEnded, its queued twin, and the unlock.
  void AbilityEnded(ICharacter* caster, ICharacter* target, CardLogic* card);
  bool IsLocal(const ICharacter* character) const;
  std::vector<engine::Ref<CastDelay>>* QueueOf(QueueID id);

  // The casts waiting for their side's turn, held across turns by reference: a cast delay destroyed
  // meanwhile reads empty and is passed over.
  std::vector<engine::Ref<CastDelay>> _playerQueue;
  std::vector<engine::Ref<CastDelay>> _enemyQueue;
  std::vector<engine::Ref<HeroVisual>> _playerHeroes;
  Player* _player = nullptr;

  static inline bool _casting = false;
  static inline engine::Ref<BattleQueue> _instance;
  EventSubscription<EventCardStartDrag> _onStartDrag;
  EventSubscription<EventSpellEffectEnded> _onCastEnd;
  EventSubscription<EventChannelEnded> _onChannelEnded;
  EventSubscription<EventGauntletBattleCompleted> _onBattleOver;
  EventSubscription<EventCardMissed> _onCardMissed;
  EventSubscription<EventCardEndDrag> _onEndDrag;
};
