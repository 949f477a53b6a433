#pragma once
// A hero's channelled card: one hit after another on a timer, each aimed at whatever stands in
// the channel's target location at that moment, until the hits are used up or the hero moves or
// dies. Every hero carries one of these beside its hero object.
//
// The total of hits is counted once, when the channel starts: the card's TotalHits, one more for
// each of the caster's AdrenalineRush and MantraOfCelerity flags, and the card's HitBonusAmount.
// Authoring errors (no hits, no delay between hits) are logged; a channel of no hits ends at once.
//
// Each hit is the card's spell effect: made for the first hit from the hero's slot toward what
// stands in the target location, then fired again for each later hit. While the channel runs, the
// effect registry's looping channel effect stands on the hero (none without the registry or its
// template).

#include <memory>

#include "battle/character_ref.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class BoardSlot;
class BoardTargetLocation;
class CardLogic;
class EventHeroDied;
class EventHeroMoved;
class HeroVisual;
class ICharacter;
class Player;

// A looping effect that can be ended gracefully (its end sequence runs and it goes a few seconds
// later); board/fx_loop_controls.h.
class FXLoopControls;

class HeroChanneling : public engine::Component {
 public:
  ~HeroChanneling() override;

  // Aims at the slot's target location; a channel already running is stopped at once without an
  // end record and replaced. The channel holds the card (through the card's own shared handle)
  // until it stops, so a card made just for the channel lasts as long as its hits.
  void StartChannel(BoardSlot* target, CardLogic* card);
  // Ends the running channel (raising EventChannelEnded) and clears the channel state; the
  // portrait goes back unless the hero is dead.
  void StopChannel();
  // A looping effect to end with the channel.
  void AddLoopingFX(FXLoopControls* loop);

  bool IsActive = false;
  // What the latest hit was aimed at; null once that character is gone.
  ICharacter* ActiveTarget() const { return _activeTarget.get(); }
  CardLogic* Card() const { return _card.get(); }
  HeroVisual* Owner() const { return _owner; }
  // Hits made by the running (or last) channel, and its total.
  int HitsMade() const { return _hits; }
  int TotalHits() const { return _totalHits; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  void OnHeroDied(void* sender, EventHeroDied& e);
  void Unsubscribe();
  // The registry's looping channel effect, placed at the hero and parented to it; null without one.
  engine::GameObject* CreateChannelFX();
  void RemoveChannelFX();
  // Lets go of the channel's spell effect when the channel stops early.
  void ReleaseSpell();
  // Started on the channel itself, so it stops with it; the caster's slot is looked up again at
  // each hit and reads null once it is gone.
  static engine::Routine ChannelRoutine(HeroChanneling* self, engine::Ref<BoardSlot> casterSlot,
                                        std::shared_ptr<CardLogic> card);

  HeroVisual* _owner = nullptr;
  // The lane the channel aims at, and what stood in it at the latest hit: either may go while the
  // channel runs (a lane's marker removed, a minion killed), and then reads null.
  engine::Ref<BoardTargetLocation> _targetLane;
  engine::RoutineHandle _activeCO;
  CharacterRef _activeTarget;
  engine::Ref<engine::GameObject> _fx;
  // The card's spell effect, made at the first hit and fired again at each later one.
  engine::Ref<engine::GameObject> _spell;
  engine::Ref<FXLoopControls> _fxLoop;
  std::shared_ptr<CardLogic> _card;
  int _hits = 0;
  int _totalHits = 0;
  // The channel's sequence is under way (set before its first step, which runs at once).
  bool _running = false;
  EventSubscription<EventHeroMoved> _onHeroMoved;
  EventSubscription<EventHeroDied> _onHeroDied;
};
