#pragma once
// Taunt and redirect move casts that are still pending (a hero holding a targeted card for its
// casting time, its cast delay aimed at a slot). A taunt pulls the taunted hero's pending cast
// onto the taunter's slot; a redirect pushes the enemy side's casts aimed at a hero onto a
// neighbouring slot. Each affects only the casts pending when its command runs, and never a
// self-cast or ally-cast card (Self, RangedAlly, Minion, RangedAllyHeroes, RangedAllyMinion).
// The damage forecast follows every moved cast.

#include "battle/character_ref.h"
#include "commands/command.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/object.h"
#include "foundation/events/base_event.h"

class CastDelay;
class HeroVisual;
class ICharacter;

// A cast forced onto a taunter: Target the character whose cast moved, Source the taunter. The
// taunt command raises it, also for a taunted hero that was not casting.
class EventTaunted : public BaseEvent<EventTaunted> {
 public:
  EventTaunted(::ICharacter* target, ::ICharacter* source) : Target(target), Source(source) {}

  ::ICharacter* Target = nullptr;
  ::ICharacter* Source = nullptr;
};

// The card's range kind is one a taunt or redirect never moves.
bool NeverRetargeted(const CastDelay& cast);

// Moves the taunted hero's pending cast onto the taunter's slot, then raises EventTaunted. A
// pending minion card moves (to the summon slot in the taunter's lane on the taunted hero's side)
// only with redirectMinions; otherwise, like a cast that is never moved, the command ends there
// without the event.
class TauntCommand : public Command {
 public:
  TauntCommand(ICharacter* caster, HeroVisual* target, bool redirectMinions);
  void StartCommandExecution() override;

  // Read when the command runs; a taunter or taunted hero gone by then is logged.
  CharacterRef _caster;
  CharacterRef _target;
  bool _redirectMinions;

 private:
  void Run();
};

// For a living battle hero not in Stasis ("STASIS" otherwise): every hero of the enemy side whose
// pending cast lands on the target's slot is moved to a row neighbour of it: the only one at the
// end of a row; in the middle, a random one when the caster stands in the target's lane, else the
// slot of the caster's own lane (its blocking minion when one stands there). A hero whose cast
// cannot be moved is logged ("Can't find a new slot for Redirect") and the others still move. The
// caster, amount and card are kept and not used.
class RedirectCommand : public Command {
 public:
  RedirectCommand(ICharacter* caster, ICharacter* target, int amount, CardLogic* card);
  void StartCommandExecution() override;

  CharacterRef _caster;
  CharacterRef _target;
  int _amount;
  int _cardID;

 private:
  void Run();
};

// Taunts the slot's battle hero; Value1 1 moves a pending summon too.
class ApplyTaunt : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
// ApplyTaunt only while the hero's combo count is at least Value2.
class ApplyTauntIfComboCount : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};
// Redirects the enemy casts aimed at the slot's character.
class ApplyRedirect : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the taunt and redirect card effects to the card-effect table.
void RegisterTauntEffects();
