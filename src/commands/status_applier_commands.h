#pragma once
// The status appliers: one command per status that puts it on one battle character. Each is made
// with the ids of its target and caster, the status's amount and duration and the card that
// caused it (null for none); when it runs it checks whether the target may take the status and
// then applies it through BaseStatusEffect::Add, which creates it or stacks onto the one there.
//
// The refusals belong to the commands, each with its own checks in its own order, and only the
// first check that holds shows its feedback: a hero in stasis mostly shows "STASIS", a hero
// immune to the status its Immune icon; death and the enchants that forbid minor or major debuffs
// show nothing. A minion is never refused. A command whose card is required applies nothing
// without one (its run fails, and is logged). A channelled card makes the appliers that name a
// channelled twin apply the twin instead.
//
// Most appliers keep ids and resolve them when they run; those that hold characters say so. A
// failure of a run is logged and the command counts as done (by the command itself, or by the
// queue for the appliers whose run catches nothing).

#include <memory>

#include "battle/character_ref.h"
#include "commands/command.h"

class AbilityEffects;
class CardLogic;
class ICharacter;

// What every applier keeps: the ids, the numbers and the card.
class StatusApplierCommand : public Command {
 public:
  int _targetID;
  int _casterID;
  int _amount;
  int _duration;
  std::shared_ptr<CardLogic> _cardLogic;  // null: no card

 protected:
  StatusApplierCommand(int targetID, int casterID, int amount, int duration, CardLogic* card);
  // The card's id, or CardLogic::NO_CARD without a card.
  int CardID() const;
  // The card's id; a missing card fails the run.
  int RequiredCardID() const;
  // The card is channelled.
  bool Channeled() const;
};

// ---- harmful ----

// StatusEffect_Bleed on a hero (stasis, dead) or a minion.
class ApplyBleedCommand : public StatusApplierCommand {
 public:
  ApplyBleedCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;
};

// StatusEffect_Blind on a hero (dead, stasis, ImmuneBlind unshown, no major debuffs); EventBlinded
// follows a blindness that was added.
class ApplyBlindCommand : public StatusApplierCommand {
 public:
  ApplyBlindCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Corruption on a hero (dead, stasis); the card is required.
class ApplyCorruptionCommand : public StatusApplierCommand {
 public:
  ApplyCorruptionCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Curse on a hero (dead, stasis) or a minion; the card is required. The characters are
// taken when the command is made.
class ApplyCurseCommannd : public StatusApplierCommand {
 public:
  ApplyCurseCommannd(int targetID, int casterID, int stacks, int duration, CardLogic* cl);
  void StartCommandExecution() override;

  CharacterRef _target;
  CharacterRef _caster;
};

// StatusEffect_Darkseed on any character, with no checks; the card is required.
class ApplyDarkSeed : public StatusApplierCommand {
 public:
  ApplyDarkSeed(int targetID, int casterID, int amount, int duration, CardLogic* cl);
  void StartCommandExecution() override;
};

// StatusEffect_Daze on a hero (dead, stasis); the card is required.
class ApplyDazeCommand : public StatusApplierCommand {
 public:
  ApplyDazeCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_DelayedDamage on a hero (dead, stasis) or a minion; the card is required.
class ApplyDelayedDamageCommand : public StatusApplierCommand {
 public:
  ApplyDelayedDamageCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Ignite on a hero (dead, stasis) or a minion, named by the card id given.
class ApplyIgniteCommand : public StatusApplierCommand {
 public:
  ApplyIgniteCommand(int targetID, int casterID, int stacks, int durationSeconds, int cardLogicID);
  void StartCommandExecution() override;

  int _cardLogicID;
};

// StatusEffect_Immobilize on the hero of the target's object (dead; stasis or ImmuneRoot, "STASIS"
// shown for stasis only; no major debuffs). A minion gets nothing.
class ApplyImmobilizeCommand : public StatusApplierCommand {
 public:
  ApplyImmobilizeCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Poison on a hero (stasis icon, ImmunePoison icon, no minor debuffs, dead) or a minion;
// a caster with the Venomblade doubles the amount. EventPoisoned follows a poison that was added.
class ApplyPoisonCommand : public StatusApplierCommand {
 public:
  ApplyPoisonCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;
};

// StatusEffect_Polymorph on a hero (dead, stasis) or a minion; the card is required.
class ApplyPolymorphCommand : public StatusApplierCommand {
 public:
  ApplyPolymorphCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Silence (its channelled twin for a channelled card) on a hero (dead, stasis, no major
// debuffs).
class ApplySilenceCommand : public StatusApplierCommand {
 public:
  ApplySilenceCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Slowed (its twin for a channelled card) on a hero (dead, stasis, no major debuffs) or a
// minion; extend is handed on in the place of intellect, which the twin always uses.
class ApplySlowedCommand : public StatusApplierCommand {
 public:
  ApplySlowedCommand(int targetID, int casterID, int amount, int duration, bool extend, CardLogic* ca);
  void StartCommandExecution() override;

  bool _extend;
};

// StatusEffect_Stun for one turn on a hero (dead, stasis unshown, ImmuneStun icon, the boss passive, no
// major debuffs); the command's duration is not used. A minion gets nothing.
class ApplyStunCommand : public StatusApplierCommand {
 public:
  ApplyStunCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Toxic on a hero (dead, stasis) or a minion; the card is required.
class ApplyToxicCommand : public StatusApplierCommand {
 public:
  ApplyToxicCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Vulnerable (its twin for a channelled card) on a hero (dead, stasis, no major debuffs)
// or a minion.
class ApplyVulnerableCommand : public StatusApplierCommand {
 public:
  ApplyVulnerableCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;
};

// StatusEffect_Weak (its twin for a channelled card) on a hero (dead, stasis, no minor debuffs) or a
// minion.
class ApplyWeakCommand : public StatusApplierCommand {
 public:
  ApplyWeakCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;
};

// ---- helpful ----

// StatusEffect_Absorb (its twin for a channelled card) on the hero of a "Hero"-tagged object (dead,
// stasis); the card is required.
class ApplyAbsorbCommand : public StatusApplierCommand {
 public:
  ApplyAbsorbCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_ComboTypeElemental on a hero (dead, stasis) or a minion; the card is required.
class ApplyComboTypeElementalCommand : public StatusApplierCommand {
 public:
  ApplyComboTypeElementalCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_CommandStat on a hero (dead, stasis); the card is required.
class ApplyCommandStatCommand : public StatusApplierCommand {
 public:
  ApplyCommandStatCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_CritChance on a hero (dead, stasis); the card is required.
class ApplyCritChanceCommand : public StatusApplierCommand {
 public:
  ApplyCritChanceCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Deflect (its twin for a channelled card) on the hero of a "Hero"-tagged object (dead,
// stasis); the card is required.
class ApplyDeflectCommand : public StatusApplierCommand {
 public:
  ApplyDeflectCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_DodgeChance on a hero (dead, stasis); the card is required.
class ApplyDodgeChanceCommand : public StatusApplierCommand {
 public:
  ApplyDodgeChanceCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Endurance on the hero of a "Hero"-tagged object (dead, stasis); the card is required,
// and a channelled card applies nothing.
class ApplyEnduranceCommand : public StatusApplierCommand {
 public:
  ApplyEnduranceCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Frenzy on a hero (stasis), extend handed on in the place of intellect; a minion gets
// StatusEffect_Minion_Frenzy, for which the card is required. speedIncrease is not used.
class ApplyFrenzyCommand : public StatusApplierCommand {
 public:
  ApplyFrenzyCommand(int targetID, int casterID, int amount, int duration, int speedIncrease, bool extend,
                     CardLogic* ca);
  void StartCommandExecution() override;

  bool _extend;
};

// StatusEffect_Fury on a hero, dead or alive; the card is required. A fury has no amount of its own:
// it is made with one stack, which the status base would refuse at 0.
class ApplyFuryCommand : public StatusApplierCommand {
 public:
  ApplyFuryCommand(int targetID, int casterID, int duration, CardLogic* cl);
  void StartCommandExecution() override;
};

// StatusEffect_Haste on a hero (dead, stasis).
class ApplyHasteCommand : public StatusApplierCommand {
 public:
  ApplyHasteCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_HealArmor on a hero (dead, stasis); the card is required.
class ApplyHealShieldCommand : public StatusApplierCommand {
 public:
  ApplyHealShieldCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_HealingBuff on the hero of a "Hero"-tagged object (dead, stasis); the card is required.
class ApplyHealingBuffCommand : public StatusApplierCommand {
 public:
  ApplyHealingBuffCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Immune on the hero of a "Hero"-tagged object (dead, stasis; the twin for a channelled
// card) or on a "Summon"-tagged minion (the plain status, channelled card or not).
class ApplyImmuneCommand : public StatusApplierCommand {
 public:
  ApplyImmuneCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_LifeSteal on a hero (dead, stasis) or a minion, extend handed on in the place of
// intellect; the card is required. The characters are taken when the command is made.
class ApplyLifestealEffectCommand : public StatusApplierCommand {
 public:
  ApplyLifestealEffectCommand(int targetID, int casterID, int stacks, int duration, CardLogic* cl, bool extend);
  void StartCommandExecution() override;

  CharacterRef _target;
  CharacterRef _caster;
  bool _extend;
};

// StatusEffect_Minion_Frenzy on a minion, unchecked; the card is required. A hero gets nothing.
class ApplyMinionFrenzyCommand : public StatusApplierCommand {
 public:
  ApplyMinionFrenzyCommand(int targetID, int casterID, int amount, int duration, int speedIncrease, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Overgrowth (its twin for a channelled card) on a hero (dead, stasis) or a minion; the
// card is required.
class ApplyOvergrowthCommand : public StatusApplierCommand {
 public:
  ApplyOvergrowthCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_ParryChance on a hero (dead, stasis); the card is required.
class ApplyParryChanceCommand : public StatusApplierCommand {
 public:
  ApplyParryChanceCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Power on a hero (dead, stasis) or a minion.
class ApplyPowerCommand : public StatusApplierCommand {
 public:
  ApplyPowerCommand(int targetID, int casterID, int powerStacks, int duration, CardLogic* ca, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;
};

// StatusEffect_ReturnAbility on a hero (dead, stasis); the card is required.
class ApplyReturnAbilityCommand : public StatusApplierCommand {
 public:
  ApplyReturnAbilityCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_ReturnDamage on a hero (dead, stasis) or a minion; the card is required.
class ApplyReturnDamageCommand : public StatusApplierCommand {
 public:
  ApplyReturnDamageCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_ReturnStatusEffect on a hero (dead, stasis), whose ReturnStatusCode becomes statusCode
// just before; or on a minion. The card is required.
class ApplyReturnStatusEffectCommand : public StatusApplierCommand {
 public:
  ApplyReturnStatusEffectCommand(int targetID, int casterID, int amount, int duration, int statusCode, CardLogic* ca);
  void StartCommandExecution() override;

  int _statusCode;
};

// StatusEffect_ReviveOnDeath on a hero (dead, stasis); the card is required.
class ApplyReviveOnDeathCommand : public StatusApplierCommand {
 public:
  ApplyReviveOnDeathCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_StaminaRecovery on a hero (dead, stasis); the card is required.
class ApplyStaminaRecoveryCommand : public StatusApplierCommand {
 public:
  ApplyStaminaRecoveryCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Stasis (its twin for a channelled card) on the hero of a "Hero"-tagged object (dead,
// stasis).
class ApplyStasisCommand : public StatusApplierCommand {
 public:
  ApplyStasisCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Stealth on the living hero part of the target's object (a hero in stasis shows "STASIS"
// and ends the run) and then on its living minion part.
class ApplyStealthCommand : public StatusApplierCommand {
 public:
  ApplyStealthCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_SyphonHealth on a hero (dead, stasis) or a minion; the card is required.
class ApplySyphonHealthCommand : public StatusApplierCommand {
 public:
  ApplySyphonHealthCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca);
  void StartCommandExecution() override;
};

// StatusEffect_Thorns on a hero (dead, stasis) or a minion. The characters are taken when the command
// is made.
class ApplyThornsCommand : public StatusApplierCommand {
 public:
  ApplyThornsCommand(int targetID, int casterID, int stacks, int duration, CardLogic* cl, bool applyIntellect);
  void StartCommandExecution() override;

  CharacterRef _target;
  CharacterRef _caster;
  bool _applyIntellect;
};

// StatusEffect_Ward on a hero (stasis), dead or alive. A minion gets nothing.
class ApplyWardCommand : public StatusApplierCommand {
 public:
  ApplyWardCommand(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card);
  void StartCommandExecution() override;

  CharacterRef _target;
  CharacterRef _caster;
};

// StatusEffect_Wrath on a hero (dead, stasis).
class ApplyWrathCommand : public StatusApplierCommand {
 public:
  ApplyWrathCommand(int targetID, int casterID, int wrathStacks, int duration, CardLogic* ca, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;
};

// StatusEffect_Trap, endless, on a hero or a minion, filled with the card effects it fires and their
// values; the card is required. A trap is set with one stack, as the status base refuses 0.
class ApplyTrapCommand : public StatusApplierCommand {
 public:
  ApplyTrapCommand(int targetID, int casterID, std::shared_ptr<AbilityEffects> effectName, int specialAmount,
                   int specialAmount2, std::shared_ptr<AbilityEffects> effectName2, int specialAmount_Second,
                   int specialAmount2_Second, CardLogic* ca);
  void StartCommandExecution() override;

  std::shared_ptr<AbilityEffects> _effectName;
  int _specialAmount;
  int _specialAmount2;
  std::shared_ptr<AbilityEffects> _effectName2;
  int _specialAmount_Second;
  int _specialAmount2_Second;
};
