#pragma once
// A hero's channelled card: one hit after another on a timer, each aimed at whatever stands in
// the channel's target location at that moment, until the hits are used up or the hero moves or
// dies. Every hero carries one of these beside its hero object.
//
// The total of hits is counted once, when the channel starts: the card's TotalHits, one more for
// each of the caster's AdrenalineRush and MantraOfCelerity flags, and the card's HitBonusAmount.
// Authoring errors (no hits, no delay between hits) are logged; a channel of no hits ends at once.

#include <functional>

#include "engine/core/object.h"
#include "engine/core/routine.h"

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

// What the channel asks of the board, the spell effects and the hero's presentation. Their owners
// install these; unset answers behave as a board without targeting and a battle without spell
// effects: the target location is resolved by its own GetTarget, the caster slot is the board
// slot the hero stands under, no spell or channel effect object is made (the hits still
// count and end the channel as usual), and no portrait is restored.
struct HeroChannelingLinks {
  // The board slot a target location stands for now, for the side and the card
  // (BoardTargetLocation::GetTarget). Throwing ends the channel.
  static std::function<BoardSlot*(BoardTargetLocation*, Player*, CardLogic*)> GetTarget;
  // The hero's current board slot.
  static std::function<BoardSlot*(HeroVisual*)> CurrentSlot;
  // Makes the card's spell effect (its class named by the card's spell-effect asset) from the
  // caster slot to the target slot, caster the hero, not critical, told not to destroy itself;
  // its object, or null. Throwing ends the channel.
  static std::function<engine::GameObject*(CardLogic*, BoardSlot* caster, BoardSlot* target,
                                           HeroVisual* owner)>
      CreateSpellEffect;
  // Fires the same spell effect again from the caster slot to a new target slot.
  static std::function<void(engine::GameObject* spellEffect, BoardSlot* caster,
                            BoardSlot* target)>
      ActivateSpellEffect;
  // The looping channel effect of the effect registry, placed at and parented to the hero; null
  // when there is none.
  static std::function<engine::GameObject*(HeroVisual*)> CreateChannelFX;
  // The loop control on an effect object, or null.
  static std::function<FXLoopControls*(engine::GameObject*)> LoopControlsOf;
  // Puts the hero's normal portrait image back.
  static std::function<void(HeroVisual*)> RestorePortrait;

  static void Reset();
};

class HeroChanneling : public engine::Component {
 public:
  ~HeroChanneling() override;

  // Aims at the slot's target location; a channel already running is stopped at once without an
  // end record and replaced.
  void StartChannel(BoardSlot* target, CardLogic* card);
  // Ends the running channel (raising EventChannelEnded) and clears the channel state; the
  // portrait goes back unless the hero is dead.
  void StopChannel();
  // A looping effect to end with the channel.
  void AddLoopingFX(FXLoopControls* loop) { _fxLoop = loop; }

  bool IsActive = false;
  ICharacter* ActiveTarget() const { return _activeTarget; }
  CardLogic* Card() const { return _card; }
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
  void RemoveChannelFX();
  static engine::Routine ChannelRoutine(HeroChanneling* self, BoardSlot* casterSlot,
                                        CardLogic* card);

  HeroVisual* _owner = nullptr;
  BoardTargetLocation* _targetLane = nullptr;
  engine::RoutineHandle _activeCO;
  ICharacter* _activeTarget = nullptr;
  engine::Ref<engine::GameObject> _fx;
  FXLoopControls* _fxLoop = nullptr;
  CardLogic* _card = nullptr;
  int _hits = 0;
  int _totalHits = 0;
  // The channel's sequence is under way (set before its first step, which runs at once).
  bool _running = false;
  bool _subscribed = false;
};
