/*
 * Holds a hero's ammo as a status and keeps what depends on it in step: the HeroEffects::Ammo flag
 * from Begin to End, and card costs and playable cards after each change of the amount. The card
 * effects only build an ApplyAmmoCommand, which adds the status when it runs. SpendAmmo goes
 * through SetAmount, because the recheck hangs on that call.
 */
#include "effects/resources/ammo.h"

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/framework/ability_effects.h"
#include "foundation/characters/id_holder.h"

// ---- the status ----

StatusEffect_Ammo* StatusEffect_Ammo::Of(ICharacter* character) {
  engine::GameObject* go = character ? character->gameObject() : nullptr;
  if (!go) return nullptr;
  // An ended status can still be found among the object's components, so those are passed over and
  // the first live one is taken.
  for (StatusEffect_Ammo* ammo : go->GetComponents<StatusEffect_Ammo>())
    if (!ammo->Ended()) return ammo;
  return nullptr;
}

void StatusEffect_Ammo::RecheckCards() {
  ICharacter* target = Target();
  if (HeroVisual* hero = AsHero(target)) hero->CheckCardCost();
  if (Player* side = target ? target->Owner() : nullptr) side->CheckPlayableCards();
}

void StatusEffect_Ammo::SetAmount(int value) {
  // Stored first, so that the recheck judges cards by the new amount.
  BaseStatusEffect::SetAmount(value);
  RecheckCards();
}

void StatusEffect_Ammo::Begin() {
  ApplyStatusIcon(StatusType::Ammo, false);
  if (HeroVisual* hero = AsHero(Target()))
    if (HeroStatus* fx = hero->Effects()) fx->Set(HeroEffects::Ammo);
  RecheckCards();
}

void StatusEffect_Ammo::End() {
  if (Ended()) return;
  if (HeroVisual* hero = AsHero(Target()))
    if (HeroStatus* fx = hero->Effects()) fx->Unset(HeroEffects::Ammo);
  BaseStatusEffect::End();
}

void StatusEffect_Ammo::SpendAmmo(int ammoCost) {
  HeroVisual* hero = AsHero(Target());
  if (!hero || !hero->Effects()) return;
  HeroStatus* fx = hero->Effects();
  if (fx->Has(HeroEffects::GhostRound)) {
    // One spend ends every ghost round mark found on the hero, whatever the cost. Returning here
    // leaves both the ammo and the cap's shield untouched.
    if (auto marks = BaseStatusEffect::GetEffects(EffectID::Mark_GhostRound, hero->ID()))
      for (BaseStatusEffect* mark : *marks) mark->End();
    return;
  }
  SetAmount(Amount() - ammoCost);
  // The test looks at what is left, not at what was held before: 2 ammo less a cost of 3 leaves -1
  // and gives the shield, and so does a spend that starts from 0.
  if (fx->Has(HeroEffects::ShadowslingerCap) && Amount() < 1) {
    Artifact_ShadowslingerCap* cap = Artifact_ShadowslingerCap::Of(hero);
    std::shared_ptr<CardLogic> card = Card();
    std::make_shared<ApplyShieldCommand>(ComboType::None, hero, hero, cap ? cap->ShieldAmount : 0, card.get(), true)
        ->AddToQueue();
  }
}

// ---- the command ----

ApplyAmmoCommand::ApplyAmmoCommand(ICharacter* target, ICharacter* caster, int amount, CardLogic* card)
    : _target(target), _caster(caster), _amount(amount), _card(command_support::Share(card)) {}

void ApplyAmmoCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!AsHero(_target.get())) return;
    // The amount also fills the duration argument, which Tick does not count down.
    BaseStatusEffect::Add<StatusEffect_Ammo>(_target.ID(), _caster.ID(), _amount, _amount,
                                             _card ? _card->ID : CardLogic::NO_CARD, true);
  });
}

// ---- the card effects ----

std::shared_ptr<Command> ApplyAmmo::MakeCommand(ICharacter* target, int amount, int) {
  return std::make_shared<ApplyAmmoCommand>(target, Caster, amount, CardLogic);
}

std::shared_ptr<Command> ApplyAmmoIfNoAmmo::MakeCommand(ICharacter* target, int amount, int duration) {
  // The stock is read from the caster, not the target, and when the command is made, not when it
  // runs. With Value2 at 1, a caster holding 1 passes and one holding 2 gets no command.
  StatusEffect_Ammo* held = StatusEffect_Ammo::Of(Caster);
  if (held && held->Amount() > Value2) return nullptr;
  return ApplyAmmo::MakeCommand(target, amount, duration);
}

void RegisterAmmoEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyAmmo);
  SHARDLANE_REGISTER_EFFECT(ApplyAmmoIfNoAmmo);
}
