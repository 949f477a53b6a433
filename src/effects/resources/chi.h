#pragma once
// Chi: a resource of battle heroes held as a status. Its Amount is the hero's chi, capped at
// MaxStacks (4, or 6 with the Mistguard Bracers) for every change after the first grant; it never
// decays by itself and ends when spent below 1. Cards grant it through ChiCommand; other effects
// read it, spend it with ChangeAmount or raise the cap for the rest of the turn.

#include <memory>

#include "battle/character_ref.h"
#include "commands/command.h"
#include "commands/trio_command.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_trio.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

class BoardSlot;

class StatusEffect_Chi : public BaseStatusEffect {
 public:
  StatusEffect_Chi() { SetIcon(StatusType::Chi); }
  EffectID Effect() const override { return EffectID::Chi; }
  EffectTypeID EffectType() const override { return EffectTypeID::Chi; }
  StatusType Icon() const override { return StatusType::Chi; }
  int Amount() const override { return BaseStatusEffect::Amount(); }
  // Stores the value capped at MaxStacks.
  void SetAmount(int value) override;
  void Begin() override;
  void End() override;

  // Adds addValue (negative to spend), raising EventChiAmountChanged first; ends the status when
  // the chi falls below 1. Callers look the status up on the hero first.
  void ChangeAmount(int addValue);
  // At the end of its owner's turn the cap returns to 4 (6 with the Mistguard Bracers); the chi
  // already held stays.
  void OnTurnEnded(void* sender, EventTurnEnded& e);

  int MaxStacks = 4;

 private:
  int BaseCap() const;
  // From its begin to its end.
  EventSubscription<EventTurnEnded> _onTurnEnded;
};

// A battle hero target gets chi (amount as both duration and amount, intellect on); any other
// target nothing. There is no health or stasis test.
class ChiCommand : public Command {
 public:
  ChiCommand(ICharacter* caster, ICharacter* target, int amount, CardLogic* card);
  void StartCommandExecution() override;

  // Read when the command runs: a target gone by then is logged and gets nothing; a caster gone
  // by then still names the status by the id it had.
  CharacterRef _caster;
  CharacterRef _target;
  int _amount;
  int _cardID;
};

// Value1 chi for the slot's character.
class ApplyChi : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// As ApplyChi: it tests no condition of its own.
class ApplyChiIfFirstCardPlayed : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Value1 times (1 + the Light cards in the hero caster's hand); nothing below 1 or for a caster
// that is not a hero.
class ApplyChiPerLightCardInHand : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// ---- Chi Mastery X: a retaliation buff that shocks the enemies who hit its holder ----

// A mark (re-applying replaces it; it never counts down) that stays on its hero: every hit by a
// character of another side shocks the attacker with the status's Amount for one turn.
class StatusEffect_ChiMasteryX : public BaseStatusEffect {
 public:
  StatusEffect_ChiMasteryX() { SetIcon(StatusType::CardImage); }
  EffectID Effect() const override { return EffectID::ChiMasteryX; }
  EffectTypeID EffectType() const override { return EffectTypeID::Mark; }
  StatusType Icon() const override { return StatusType::CardImage; }
  void Begin() override;
  void End() override;
  void OnHit(void* sender, EventOnHit& e);

  // Under the bearer's icon holder, which can lose it while the status lasts.
  engine::Ref<engine::GameObject> _icon;

 private:
  // From its begin to its end.
  EventSubscription<EventOnHit> _onHit;
};

// A living hero not in stasis gets StatusEffect_ChiMasteryX with its amount as duration and
// amount, intellect on.
class ChiMasteryXCommand : public TrioCommand<StatusEffect_ChiMasteryX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyChiMasteryX : public ApplierTrio<ChiMasteryXCommand> {};

// Adds the chi appliers to the card-effect table.
void RegisterChiEffects();
