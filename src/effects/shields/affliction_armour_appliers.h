#pragma once
// Affliction, the arcane avatar and the armour of the fallen (three status trios), and the
// appliers that give absorb, maximum health and armour, or take a target's armour, ward or shield
// for the caster.
//
//   ApplyAffliction        (living hero) a mark: every ability its bearer ends aimed at the other
//                          side lays one blight on that character.
//   ApplyArcaneAvatar      (living hero) an enchantment lasting Value1 with amount Value2; it
//                          holds the ArcaneAvatar flag on its hero while it lasts.
//   ApplyArmorOfTheFallen  (living hero or minion) a mark: every hit an enemy lands on its bearer
//                          gives the bearer resilience of its amount for one turn.
//   ApplyAbsorb            a hero target gets Absorb of Value1 for Value2.
//   ApplyAddMaxHealth      queues the add-maximum-health command (which changes no health; it
//                          only says "STASIS" over a hero in stasis).
//   ApplyArmorDoubleLowHP  armour of Value1 through the caster's armour formula, doubled when the
//                          target's health is at most Value2.
//   ApplyAbsorbShield      the caster takes the target's whole shield (never its own).
//   ApplyAbsorbArmorWard   the caster gains the target's armour and its ward for Value2, and the
//                          target's shield and ward are broken (its armour stays).
//
// The appliers read the board when Execute runs; the commands test their targets when the queue
// runs them.

#include "commands/trio_command.h"
#include "effects/framework/ability_effects.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/status_appliers/trio_status.h"

class EventAbilityEnded;
class EventOnHit;

class StatusEffect_Affliction
    : public TrioStatus<StatusIdentity{.id = EffectID::Affliction, .type = EffectTypeID::Mark}> {
 protected:
  void OnBegin() override;

 private:
  void OnAbiltyEnd(void*, EventAbilityEnded& e);
};

class StatusEffect_ArcaneAvatar : public TrioStatus<StatusIdentity{.id = EffectID::ArcaneAvatar,
                                                                   .type = EffectTypeID::Enchant,
                                                                   .icon = StatusType::CardImage,
                                                                   .heroFlag = HeroEffects::ArcaneAvatar}> {};

class StatusEffect_ArmorOfTheFallen
    : public TrioStatus<StatusIdentity{
          .id = EffectID::ArmorOfTheFallen, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class AfflictionCommand : public TrioCommand<StatusEffect_Affliction, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
// The command's amount is the enchantment's duration and its second amount the enchantment's
// amount.
class ArcaneAvatarCommand : public TrioCommand<StatusEffect_ArcaneAvatar, kAmountAsDuration> {
 public:
  using TrioCommand::TrioCommand;
};
class ArmorOfTheFallenCommand : public TrioCommand<StatusEffect_ArmorOfTheFallen, kHeroOrMinionAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

// The appliers that compute their amount keep the last one, which their visual shows.
class ApplyArmorDoubleLowHP : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int ModifiedArmor = 0;
};

class ApplyAbsorbShield : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int ModifiedShield = 0;
};

class ApplyAbsorbArmorWard : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int ModifiedArmor = 0;
  int ModifiedWard = 0;
};

// Adds the appliers to the card-effect table.
void RegisterAfflictionArmourEffects();
