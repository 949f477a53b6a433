/*
 * Keeps the two Overload counts and the cards their bearer's side can play in step. Both
 * ChangeAmount methods raise an event, store the new count through SetAmount, which has the side
 * look at its cards again, and end the status once the count is below 1. A locked count leaves in
 * one piece: the turn-start event hands it to an OverloadCommand and the status ends. The
 * multiplying card effect reads the locked count to size a further command.
 */
#include "effects/resources/overload_effects.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_match.h"

// ---- shared ----

void OverloadStatusBase::CheckPlayableCards() {
  // A bearer that no longer resolves, or has no owner, leaves nothing to re-evaluate.
  ICharacter* bearer = Target();
  if (Player* side = bearer ? bearer->Owner() : nullptr) side->CheckPlayableCards();
}

void OverloadStatusBase::PopIcon() { PopStatusIcon(Icon()); }

void OverloadStatusBase::OnBegin() { CheckPlayableCards(); }

void OverloadStatusBase::SetAmount(int value) {
  // The count is stored first, so that the check below already sees the new one.
  BaseStatusEffect::SetAmount(value);
  CheckPlayableCards();
}

// ---- Overload ----

void StatusEffect_Overload::ChangeAmount(int addValue) {
  if (Ended()) return;
  // Raised before the count moves: a listener that reads Amount() here still gets the old value,
  // with addValue as the signed change.
  EventOverloadAmountChanged::Trigger(this, EventOverloadAmountChanged(TargetID, TargetID, addValue));
  SetAmount(Amount() + addValue);
  PopIcon();
  CheckPlayableCards();
  HeroVisual* hero = BearerHero();
  if (hero && addValue < 0 && hero->Effects() && hero->Effects()->Has(HeroEffects::ArcanistsStaff))
    hero->SetHeroFury(hero->HeroFury() - addValue);
  // Ended() is asked again because a listener or a call above may have ended the status already.
  if (!Ended() && Amount() < 1) End();
}

// ---- locked Overload ----

void StatusEffect_OverloadLocked::OnBegin() {
  DoesntExpire = true;
  OverloadStatusBase::OnBegin();
  Listen(&StatusEffect_OverloadLocked::OnTurnStartOLConvert);
}

void StatusEffect_OverloadLocked::OnTurnStartOLConvert(void*, EventTurnStartOverloadConvert& e) {
  ICharacter* bearer = Target();
  // The event comes for either side; only the one naming the bearer's owner converts this status.
  if (Ended() || !bearer || e.Player != bearer->Owner()) return;
  PopIcon();
  std::shared_ptr<CardLogic> card = Card();
  // Amount() has to be read into the command before End().
  std::make_shared<OverloadCommand>(bearer, bearer, Amount(), card.get())->AddToQueue();
  End();
}

void StatusEffect_OverloadLocked::ChangeAmount(int addValue) {
  if (Ended()) return;
  EventOverloadLockedAmountChanged::Trigger(this, EventOverloadLockedAmountChanged(TargetID, TargetID, addValue));
  SetAmount(Amount() + addValue);
  PopIcon();
  CheckPlayableCards();
  if (!Ended() && Amount() < 1) End();
}

// ---- the card effects ----

int ApplyOverloadLockedMult::TrioAmount(ICharacter* target) {
  const int id = command_support::IDOf(target);
  // With 3 locked stacks and Value1 of 3 this asks for 3 x 2 = 6 more; a Value1 of 1 asks for
  // none.
  return id != 0 ? BaseStatusEffect::GetStackCount(EffectID::OverloadLocked, id) * (Value1 - 1) : 0;
}

std::shared_ptr<Command> ApplyOverloadLockedMult::MakeCommand(ICharacter* target, int amount, int duration) {
  const int id = command_support::IDOf(target);
  // Without this test the effect could start locked Overload on a hero that has none to multiply.
  if (id == 0 || !BaseStatusEffect::HasEffect(EffectID::OverloadLocked, id)) return nullptr;
  return ApplierTrio::MakeCommand(target, amount, duration);
}

void RegisterOverloadEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyOverload);
  SHARDLANE_REGISTER_EFFECT(ApplyOverloadLocked);
  SHARDLANE_REGISTER_EFFECT(ApplyOverloadLockedMult);
}
