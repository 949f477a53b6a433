/*
 * Spirit keeps its stack count added into the bearer's SpiritFlat, and Faith turns its stacks into
 * queued shields for its side. Spirit's begin, update and end steps share _spiritAdded, which
 * tells whether the stacks are currently counted in the hero's total. The two appliers at the end
 * convert one status's stacks into an amount of the other.
 */
#include "effects/statuses/spirit_faith.h"

#include <algorithm>
#include <memory>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "foundation/characters/character.h"

// ---- Spirit ----

void StatusEffect_Spirit::AddSpirit(int change) {
  if (HeroVisual* hero = BearerHero())
    if (HeroStatus* fx = hero->Effects()) fx->SpiritFlat += change;
}

void StatusEffect_Spirit::OnBegin() {
  AddSpirit(Amount());
  _spiritAdded = true;
  if (ICharacter* bearer = Target()) command_support::ShowText(bearer->gameObject(), "Spirit", 1.0f, 1);
}

void StatusEffect_Spirit::UpdateEffectStacks(int change) {
  // Before Begin the whole amount is still to be added there.
  if (_spiritAdded && !Ended()) AddSpirit(change);
}

void StatusEffect_Spirit::Tick(int) {
  if (!Ended()) End();
}

// Takes back the current count, which matches what was added because updates pass through
// AddSpirit too: 3 at the start and 2 more later give -5 here. A status ended before it began has
// added nothing and returns at once.
void StatusEffect_Spirit::OnEnd() {
  if (!_spiritAdded) return;
  AddSpirit(-Amount());
  _spiritAdded = false;
}

// ---- Faith ----

void StatusEffect_Faith::OnBegin() {
  HeroVisual* hero = BearerHero();
  HeroStatus* fx = hero ? hero->Effects() : nullptr;
  // The cap is read once, at the start, so gaining or losing the tunic later does not change it
  // for this status.
  if (fx && fx->Has(HeroEffects::PriestessTunic))
    if (auto* tunic = fx->Get<Artifact_PriestessTunic>(HeroEffects::PriestessTunic)) _maxFaith = tunic->FaithCap();
}

// With the cap at 5, a value of 7 is stored as 5 and -1 as 0.
void StatusEffect_Faith::SetAmount(int value) { BaseStatusEffect::SetAmount(std::clamp(value, 0, _maxFaith)); }

void StatusEffect_Faith::Tick(int reduceDuration) {
  if (Ended()) return;
  // Must precede the base tick, which removes a stack: 3 stacks give a shield of 6, not 4.
  ActivateFaith();
  BaseStatusEffect::Tick(reduceDuration);
}

HeroVisual* StatusEffect_Faith::WeakestLivingHero(Player* side) {
  if (!side || !side->heroes) return nullptr;
  HeroVisual* weakest = nullptr;
  for (HeroVisual* h : side->heroes->List())
    if (h && h->Health() >= 1 && (!weakest || h->Health() < weakest->Health())) weakest = h;
  return weakest;
}

void StatusEffect_Faith::ActivateFaith() {
  ICharacter* bearer = Target();
  if (!bearer) return;
  // The recipient is picked now, by present health, although the shield is given only when the
  // queue reaches the command.
  HeroVisual* recipient = WeakestLivingHero(bearer->Owner());
  if (!recipient) return;
  std::shared_ptr<CardLogic> card = Card();
  // Through the bearer's shield bonuses, its Spirit included.
  std::make_shared<ApplyShieldCommand>(ComboType::None, recipient, bearer, Amount() * ShieldPerFaith, card.get(), true)
      ->AddToQueue();
}

// ---- the card effects ----

int ApplySpiritPerFaith::TrioAmount(ICharacter* target) {
  // An id of 0 means no target and yields 0, which the applier skips. With Value1 at 2, 4 Faith
  // become 8 Spirit.
  const int id = command_support::IDOf(target);
  return id != 0 ? BaseStatusEffect::GetStackCount(EffectID::Faith, id) * Value1 : 0;
}

int ApplyFaithPerSpirit::TrioAmount(ICharacter* target) {
  const int id = command_support::IDOf(target);
  return id != 0 ? BaseStatusEffect::GetStackCount(EffectID::Spirit, id) * Value1 : 0;
}

void RegisterSpiritFaithEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplySpirit);
  SHARDLANE_REGISTER_EFFECT(ApplySpiritPerFaith);
  SHARDLANE_REGISTER_EFFECT(ApplyFaith);
  SHARDLANE_REGISTER_EFFECT(ApplyFaithPerSpirit);
}
