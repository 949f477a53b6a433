// The status appliers of the helpful statuses.

#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "commands/status_applier_support.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"
#include "status/action_status_effects.h"
#include "status/crowd_control_status_effects.h"
#include "status/defensive_status_effects.h"
#include "status/return_status_effects.h"
#include "status/stat_status_effects.h"

using namespace command_support;
using applier_support::Check;
using applier_support::Passes;
using applier_support::TaggedHero;
using applier_support::Targets;

namespace {
// Puts helpful statuses on battle characters, each kind through its own command. A run turns its
// stored id or held character into a target, has the support checks decide whether that target may
// take the status, and then hands the numbers to BaseStatusEffect::Add. Runs built on Passes
// settle the kind of target and the refusals in one call, while runs built on TaggedHero fetch the
// hero first and pass it to Refuses. The order of this shared list matters: a hero both dead and
// in stasis stops at Dead and shows nothing, whereas with the two swapped it would show "STASIS".
constexpr std::initializer_list<Check> kDeadOrStasis = {Check::Dead, Check::Stasis};
}  // namespace

ApplyAbsorbCommand::ApplyAbsorbCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Catches nothing: a failure goes to the queue, which logs it.
void ApplyAbsorbCommand::StartCommandExecution() {
  HeroVisual* hero = TaggedHero(_targetID);
  // The null test comes first so that Refuses is handed a real hero. An object without a suitable
  // hero ends the run quietly, with no feedback and no failure.
  if (!hero || applier_support::Refuses(hero, kDeadOrStasis)) return;
  // The status type is a template argument, so the twin has to be chosen by branching here and
  // cannot be passed as a value. Both calls carry the same arguments; a change to one belongs in
  // the other too.
  if (Channeled())
    BaseStatusEffect::Add<StatusEffect_Absorb_Channeled>(hero->ID(), _casterID, _duration, _amount, RequiredCardID(),
                                                         true);
  else BaseStatusEffect::Add<StatusEffect_Absorb>(hero->ID(), _casterID, _duration, _amount, RequiredCardID(), true);
}

ApplyComboTypeElementalCommand::ApplyComboTypeElementalCommand(int targetID, int casterID, int amount, int duration,
                                                               int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyComboTypeElementalCommand::StartCommandExecution() {
  // The returns inside the lambda leave only the lambda. They end the whole run because nothing
  // follows CatchAndLog; code added after it would also run for a refused target.
  CatchAndLog([this] {
    // Targets::HeroesAndMinions lets a minion through without asking about death or stasis, while
    // a hero has to get past both checks in the list.
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::HeroesAndMinions)) return;
    // Add takes the duration before the amount, the reverse of the constructors. Amount 3 and
    // duration 2 arrive here as (target, caster, 2, 3, card, true). All of these are ints, so a
    // swapped pair would still compile.
    BaseStatusEffect::Add<StatusEffect_ComboTypeElemental>(_targetID, _casterID, _duration, _amount, RequiredCardID(),
                                                           true);
  });
}

ApplyCommandStatCommand::ApplyCommandStatCommand(int targetID, int casterID, int amount, int duration, int,
                                                 CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyCommandStatCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Targets::Heroes closes this status to minions: a minion as target ends the run here without
    // a failure being logged.
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
    // RequiredCardID is evaluated as an argument, after the target has passed and before Add is
    // entered. A refused target therefore ends quietly even without a card, while an accepted one
    // without a card fails the run with no status placed.
    BaseStatusEffect::Add<StatusEffect_CommandStat>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyCritChanceCommand::ApplyCritChanceCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyCritChanceCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
    // The last argument is the place where other appliers hand on their applyIntellect flag. This
    // command has no such flag and fixes it to true.
    BaseStatusEffect::Add<StatusEffect_CritChance>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyDeflectCommand::ApplyDeflectCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Catches nothing.
void ApplyDeflectCommand::StartCommandExecution() {
  HeroVisual* hero = TaggedHero(_targetID);
  // The refusal is asked of the hero that was found, and the calls below take its own ID() rather
  // than the stored _targetID, so the checked hero and the one given the status are the same.
  if (!hero || applier_support::Refuses(hero, kDeadOrStasis)) return;
  if (Channeled())
    BaseStatusEffect::Add<StatusEffect_Deflect_Channeled>(hero->ID(), _casterID, _duration, _amount, RequiredCardID(),
                                                          true);
  else BaseStatusEffect::Add<StatusEffect_Deflect>(hero->ID(), _casterID, _duration, _amount, RequiredCardID(), true);
}

ApplyDodgeChanceCommand::ApplyDodgeChanceCommand(int targetID, int casterID, int amount, int duration, int,
                                                 CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyDodgeChanceCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
    // The caster goes on as a bare id. This run neither resolves nor checks it, so the caster's
    // own state is no reason for a refusal here.
    BaseStatusEffect::Add<StatusEffect_DodgeChance>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyEnduranceCommand::ApplyEnduranceCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Catches nothing. Endurance has no channelled form: a channelled card applies nothing.
void ApplyEnduranceCommand::StartCommandExecution() {
  HeroVisual* hero = TaggedHero(_targetID);
  if (!hero || applier_support::Refuses(hero, kDeadOrStasis)) return;
  // Fetched before the channelled test so that a missing card fails the run at this point instead
  // of reaching Channeled. With a channelled card the id is fetched and then goes unused, because
  // the next line ends the run.
  const int cardID = RequiredCardID();
  if (Channeled()) return;
  BaseStatusEffect::Add<StatusEffect_Endurance>(hero->ID(), _casterID, _duration, _amount, cardID, true);
}

ApplyFrenzyCommand::ApplyFrenzyCommand(int targetID, int casterID, int amount, int duration, int, bool extend,
                                       CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca), _extend(extend) {}

void ApplyFrenzyCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // The other runs only negate the result of Passes, so a refusal must read as false; here the
    // verdict is taken apart because hero and minion get different statuses. The list holds Stasis
    // alone, so a dead hero is not turned away by this check.
    switch (Passes(Resolve(_targetID), {Check::Stasis}, Targets::HeroesAndMinions)) {
      case applier_support::Verdict::Hero:
        // A hero's frenzy works without a card, as CardID then supplies NO_CARD. With extend
        // false, the last argument is false, where most appliers pass true.
        BaseStatusEffect::Add<StatusEffect_Frenzy>(_targetID, _casterID, _duration, _amount, CardID(), _extend);
        break;
      case applier_support::Verdict::Minion:
        // The minion form differs in two ways: a missing card fails the run, and _extend is not
        // consulted, since the last argument is fixed to true.
        BaseStatusEffect::Add<StatusEffect_Minion_Frenzy>(_targetID, _casterID, _duration, _amount, RequiredCardID(),
                                                          true);
        break;
      // Nothing is left to do here: any feedback for the refusal was already shown by the check
      // that held.
      case applier_support::Verdict::Refused: break;
    }
  });
}

// The 1 fills the amount of the base class. For a duration of 3 the run calls Add with duration 3
// and amount 1, so a longer fury means a larger duration and not more stacks.
ApplyFuryCommand::ApplyFuryCommand(int targetID, int casterID, int duration, CardLogic* cl)
    : StatusApplierCommand(targetID, casterID, 1, duration, cl) {}

// Catches nothing. A fury counts its turns in its duration; its one stack is what lets the status
// base place it at all.
void ApplyFuryCommand::StartCommandExecution() {
  // Being a hero is the only condition. Neither death nor stasis is asked about, so no "STASIS"
  // feedback comes from this run.
  if (!AsHero(Resolve(_targetID))) return;
  BaseStatusEffect::Add<StatusEffect_Fury>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
}

ApplyHasteCommand::ApplyHasteCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Catches nothing.
void ApplyHasteCommand::StartCommandExecution() {
  if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
  // CardID, not RequiredCardID: haste from a source without a card is valid and is recorded under
  // NO_CARD.
  BaseStatusEffect::Add<StatusEffect_Haste>(_targetID, _casterID, _duration, _amount, CardID(), true);
}

ApplyHealShieldCommand::ApplyHealShieldCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyHealShieldCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
    // The status placed is HealArmor although the command is named for a shield; look for that
    // type when following what happens after Add.
    BaseStatusEffect::Add<StatusEffect_HealArmor>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyHealingBuffCommand::ApplyHealingBuffCommand(int targetID, int casterID, int amount, int duration, int,
                                                 CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyHealingBuffCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // The lookup stands inside CatchAndLog, unlike in the absorb and deflect runs, so a failure
    // while finding the hero is logged by this command and does not reach the queue.
    HeroVisual* hero = TaggedHero(_targetID);
    if (!hero || applier_support::Refuses(hero, kDeadOrStasis)) return;
    BaseStatusEffect::Add<StatusEffect_HealingBuff>(hero->ID(), _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyImmuneCommand::ApplyImmuneCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Catches nothing. A summon gets the plain status, channelled card or not.
void ApplyImmuneCommand::StartCommandExecution() {
  // Filled in by TaggedHero through the pointer. It starts as false so that an object of another
  // kind takes the hero path below.
  bool summon = false;
  HeroVisual* hero = TaggedHero(_targetID, &summon);
  // This must come before the hero test: a summon need not have a hero, and the null check below
  // would end its run. For the same reason the status goes to _targetID and not to hero->ID().
  // Neither death nor stasis is checked for a summon.
  if (summon) {
    BaseStatusEffect::Add<StatusEffect_Immune>(_targetID, _casterID, _duration, _amount, CardID(), true);
    return;
  }
  if (!hero || applier_support::Refuses(hero, kDeadOrStasis)) return;
  if (Channeled())
    BaseStatusEffect::Add<StatusEffect_Immune_Channeled>(hero->ID(), _casterID, _duration, _amount, CardID(), true);
  else BaseStatusEffect::Add<StatusEffect_Immune>(hero->ID(), _casterID, _duration, _amount, CardID(), true);
}

// Both characters are looked up while the command is being made, so the run works on whoever bore
// these ids then. The base class keeps the ids as well, but the run reads the two references
// instead.
ApplyLifestealEffectCommand::ApplyLifestealEffectCommand(int targetID, int casterID, int stacks, int duration,
                                                         CardLogic* cl, bool extend)
    : StatusApplierCommand(targetID, casterID, stacks, duration, cl),
      _target(IDHolder::GetICharacter(targetID)),
      _caster(IDHolder::GetICharacter(casterID)),
      _extend(extend) {}

void ApplyLifestealEffectCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(_target.get(), kDeadOrStasis, Targets::HeroesAndMinions)) return;
    // The ids are taken from the held characters, matching the target that was just checked. With
    // extend false the last argument is false.
    BaseStatusEffect::Add<StatusEffect_LifeSteal>(_target.ID(), _caster.ID(), _duration, _amount, RequiredCardID(),
                                                  _extend);
  });
}

ApplyMinionFrenzyCommand::ApplyMinionFrenzyCommand(int targetID, int casterID, int amount, int duration, int,
                                                   CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyMinionFrenzyCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // IsMinion replaces Passes here: no list of checks is involved, and a hero is passed over
    // without feedback, even one in stasis.
    if (!IsMinion(Resolve(_targetID))) return;
    BaseStatusEffect::Add<StatusEffect_Minion_Frenzy>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyOvergrowthCommand::ApplyOvergrowthCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyOvergrowthCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::HeroesAndMinions)) return;
    // The card alone picks the type; the numbers stay the same. Amount 4 and duration 2 give
    // either status duration 2 and amount 4.
    if (Channeled())
      BaseStatusEffect::Add<StatusEffect_Overgrowth_Channeled>(_targetID, _casterID, _duration, _amount,
                                                               RequiredCardID(), true);
    else
      BaseStatusEffect::Add<StatusEffect_Overgrowth>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyParryChanceCommand::ApplyParryChanceCommand(int targetID, int casterID, int amount, int duration, int,
                                                 CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyParryChanceCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // The checks look at the hero as it is when the command runs. One that entered stasis after
    // the command was made is refused, and one that has left stasis since then is accepted.
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
    BaseStatusEffect::Add<StatusEffect_ParryChance>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyPowerCommand::ApplyPowerCommand(int targetID, int casterID, int powerStacks, int duration, CardLogic* ca,
                                     bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, powerStacks, duration, ca), _applyIntellect(applyIntellect) {}

// Catches nothing.
void ApplyPowerCommand::StartCommandExecution() {
  if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::HeroesAndMinions)) return;
  // _applyIntellect is handed on unchanged, so the caller decides per command; a false here
  // reaches Add as false.
  BaseStatusEffect::Add<StatusEffect_Power>(_targetID, _casterID, _duration, _amount, CardID(), _applyIntellect);
}

ApplyReturnAbilityCommand::ApplyReturnAbilityCommand(int targetID, int casterID, int amount, int duration,
                                                     CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyReturnAbilityCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
    BaseStatusEffect::Add<StatusEffect_ReturnAbility>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyReturnDamageCommand::ApplyReturnDamageCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyReturnDamageCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::HeroesAndMinions)) return;
    BaseStatusEffect::Add<StatusEffect_ReturnDamage>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyReturnStatusEffectCommand::ApplyReturnStatusEffectCommand(int targetID, int casterID, int amount, int duration,
                                                               int statusCode, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca), _statusCode(statusCode) {}

void ApplyReturnStatusEffectCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = Resolve(_targetID);
    if (!Passes(target, kDeadOrStasis, Targets::HeroesAndMinions)) return;
    // Add has no parameter for the status code, so it is stored on the hero's HeroStatus. There is
    // one such field per HeroStatus: a command with code 4 followed by one with code 7 leaves 7.
    // The write comes after Passes so that a refused hero keeps its former code. Without a
    // HeroStatus the code is not stored, yet the status is still added.
    if (HeroVisual* hero = AsHero(target))
      if (HeroStatus* fx = hero->Effects()) fx->ReturnStatusCode = _statusCode;
    BaseStatusEffect::Add<StatusEffect_ReturnStatusEffect>(_targetID, _casterID, _duration, _amount, RequiredCardID(),
                                                           true);
  });
}

ApplyReviveOnDeathCommand::ApplyReviveOnDeathCommand(int targetID, int casterID, int amount, int duration, int,
                                                     CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyReviveOnDeathCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Since Dead is in the list, the status has to be in place before the hero dies. A command
    // that only gets its turn after the death adds nothing.
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
    BaseStatusEffect::Add<StatusEffect_ReviveOnDeath>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyStaminaRecoveryCommand::ApplyStaminaRecoveryCommand(int targetID, int casterID, int amount, int duration, int,
                                                         CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyStaminaRecoveryCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
    BaseStatusEffect::Add<StatusEffect_StaminaRecovery>(_targetID, _casterID, _duration, _amount, RequiredCardID(),
                                                        true);
  });
}

ApplyStasisCommand::ApplyStasisCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Catches nothing.
void ApplyStasisCommand::StartCommandExecution() {
  HeroVisual* hero = TaggedHero(_targetID);
  // The Stasis check also stops this command from adding to a stasis that is already there: of two
  // commands run in a row on one living hero, the second shows "STASIS" and adds nothing.
  if (!hero || applier_support::Refuses(hero, kDeadOrStasis)) return;
  if (Channeled())
    BaseStatusEffect::Add<StatusEffect_Stasis_Channeled>(hero->ID(), _casterID, _duration, _amount, CardID(), true);
  else BaseStatusEffect::Add<StatusEffect_Stasis>(hero->ID(), _casterID, _duration, _amount, CardID(), true);
}

ApplyStealthCommand::ApplyStealthCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Catches nothing. A hero in stasis ends the whole run, so its object's minion part is not looked at.
void ApplyStealthCommand::StartCommandExecution() {
  engine::GameObject* go = IDHolder::GetObjectWithID(_targetID);
  // A dead hero is skipped without feedback and the run goes on to the minion part. Only stasis
  // leaves the method early.
  if (HeroVisual* hero = go->GetComponent<HeroVisual>(); hero && !hero->IsDead()) {
    if (StasisRefuses(hero)) return;
    BaseStatusEffect::Add<StatusEffect_Stealth>(hero->ID(), _casterID, _duration, _amount, CardID(), true);
  }
  // This is a separate test, not an else: an object with a living hero and a living minion part
  // gets one Add for each, under that part's own id.
  if (Minion* minion = go->GetComponent<Minion>(); minion && !minion->IsDead())
    BaseStatusEffect::Add<StatusEffect_Stealth>(IDOf(minion), _casterID, _duration, _amount, CardID(), true);
}

ApplySyphonHealthCommand::ApplySyphonHealthCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplySyphonHealthCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::HeroesAndMinions)) return;
    BaseStatusEffect::Add<StatusEffect_SyphonHealth>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyThornsCommand::ApplyThornsCommand(int targetID, int casterID, int stacks, int duration, CardLogic* cl,
                                       bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, stacks, duration, cl),
      _target(IDHolder::GetICharacter(targetID)),
      _caster(IDHolder::GetICharacter(casterID)),
      _applyIntellect(applyIntellect) {}

void ApplyThornsCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // The target comes from the reference taken in the constructor, not from Resolve(_targetID),
    // so a later change in what the id resolves to does not alter who is checked.
    if (!Passes(_target.get(), kDeadOrStasis, Targets::HeroesAndMinions)) return;
    // Thorns need no card, and the intellect flag is the caller's choice, unlike life steal, which
    // insists on a card and passes extend in that place.
    BaseStatusEffect::Add<StatusEffect_Thorns>(_target.ID(), _caster.ID(), _duration, _amount, CardID(),
                                               _applyIntellect);
  });
}

// Takes characters instead of ids: the base class gets ids derived from them, and the references
// keep the characters themselves for the run.
ApplyWardCommand::ApplyWardCommand(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card)
    : StatusApplierCommand(IdOf(target), IdOf(caster), amount, duration, card), _target(target), _caster(caster) {}

// A ward is made for a dead hero as for a living one.
void ApplyWardCommand::StartCommandExecution() {
  CatchAndLog([this] {
    HeroVisual* hero = AsHero(_target.get());
    // StasisRefuses is called directly because the shared list would also turn away the dead. The
    // null test ahead of it covers a target that is not a hero.
    if (!hero || StasisRefuses(hero)) return;
    BaseStatusEffect::Add<StatusEffect_Ward>(_target.ID(), _caster.ID(), _duration, _amount, CardID(), true);
  });
}

ApplyWrathCommand::ApplyWrathCommand(int targetID, int casterID, int wrathStacks, int duration, CardLogic* ca,
                                     bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, wrathStacks, duration, ca), _applyIntellect(applyIntellect) {}

// Catches nothing.
void ApplyWrathCommand::StartCommandExecution() {
  if (!Passes(Resolve(_targetID), kDeadOrStasis, Targets::Heroes)) return;
  BaseStatusEffect::Add<StatusEffect_Wrath>(_targetID, _casterID, _duration, _amount, CardID(), _applyIntellect);
}

// The base class gets amount 1 and the DOESNT_EXPIRE duration, so no caller can set either. The
// two effect pointers are moved into the command, which shares their ownership until the trap is
// filled.
ApplyTrapCommand::ApplyTrapCommand(int targetID, int casterID, std::shared_ptr<AbilityEffects> effectName,
                                   int specialAmount, int specialAmount2, std::shared_ptr<AbilityEffects> effectName2,
                                   int specialAmount_Second, int specialAmount2_Second, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, 1, BaseStatusEffect::DOESNT_EXPIRE, ca),
      _effectName(std::move(effectName)),
      _specialAmount(specialAmount),
      _specialAmount2(specialAmount2),
      _effectName2(std::move(effectName2)),
      _specialAmount_Second(specialAmount_Second),
      _specialAmount2_Second(specialAmount2_Second) {}

// A trap acts through the hero that bears it, so heroes take it as minions do.
void ApplyTrapCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // The empty list means that a hero is accepted dead, alive or in stasis; Passes is left to
    // judge only the kind of target.
    if (!Passes(Resolve(_targetID), {}, Targets::HeroesAndMinions)) return;
    // This run needs the pointer that Add returns, because the effects and their values have no
    // place among its arguments and must be written onto the status afterwards.
    StatusEffect_Trap* trap =
        BaseStatusEffect::Add<StatusEffect_Trap>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
    // A null pointer must stop the run before the writes below dereference it. The exception ends
    // in CatchAndLog, so the log names the target id and the command still counts as done.
    if (!trap) throw std::runtime_error("no trap was set on " + std::to_string(_targetID));
    // Each effect goes with its own pair of values: effect with the plain two, effect2 with the
    // two ending in _Second. The pointers are copied, so the command keeps its own. Should Add
    // return a trap that was already there, these writes replace its former effects and values.
    trap->effect = _effectName;
    trap->specialAbilityAmount = _specialAmount;
    trap->specialAbilityAmount2 = _specialAmount2;
    trap->effect2 = _effectName2;
    trap->specialAbilityAmount_Second = _specialAmount_Second;
    trap->specialAbilityAmount2_Second = _specialAmount2_Second;
    // The trap gets the card itself, not just the id passed to Add, as its effects fire after this
    // command is done.
    trap->cardLogic = _cardLogic;
  });
}
