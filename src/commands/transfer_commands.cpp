/*
 * Moves buffs between characters, hands out random ones, and lifts an immobilization. The
 * constructors that take ids for the transfer, the potion and the cleanse look the characters up
 * at once, while the tests and changes wait for StartCommandExecution, so a target lost in between
 * ends the run without effect. The transfer gathers the target's buffs and passes each one to
 * MoveStatusStacks. The potion draws each stack from a random source common to its runs.
 */
#include "commands/transfer_commands.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"
#include "status/action_status_effects.h"
#include "status/defensive_status_effects.h"
#include "status/return_status_effects.h"
#include "status/stat_status_effects.h"

using namespace command_support;

// ---- transfer ----

void MoveStatusStacks(BaseStatusEffect& status, int receiverID, int casterID, int n) {
  // Everything read off the status first: the removal may end it.
  const EffectID effect = status.Effect();
  const int bearerID = status.TargetID;
  const std::string name = BaseStatusEffect::ClassName(status);
  // The add still reads the status, so it has to come before the removal. It passes a duration of
  // 1, n as the amount, and false for intellect, so the stacks are not scaled a second time.
  BaseStatusEffect::AddSameClass(status, receiverID, casterID, 1, n, status.CardLogicID, false);
  BaseStatusEffect::RemoveEffectFromObject(effect, bearerID, n);
  GameLog::Normal("Transfering " + name + ", num of stacks " + std::to_string(n));
}

ApplyTransferCommand::ApplyTransferCommand(int targetID, int casterID, int stacksToTransfer, bool includeMajorBuffs)
    : _target(IDHolder::GetICharacter(targetID)),
      _caster(IDHolder::GetICharacter(casterID)),
      _stacksToTransfer(stacksToTransfer),
      _includeMajorBuffs(includeMajorBuffs) {}

void ApplyTransferCommand::StartCommandExecution() {
  ICharacter* target = _target.get();
  // A count below 1 would move nothing, and a null target has no id to look buffs up by.
  if (_stacksToTransfer < 1 || !target) return;
  const bool hero = AsHero(target) != nullptr;
  if (!hero && !IsMinion(target)) return;
  const int targetID = IDOf(target);
  std::vector<BaseStatusEffect*> buffs = BaseStatusEffect::GetPositiveEffects(targetID);
  // The flag counts for heroes only; for a minion it is ignored.
  if (hero && _includeMajorBuffs)
    for (BaseStatusEffect* s : BaseStatusEffect::GetPositiveCCEffects(targetID)) buffs.push_back(s);
  for (BaseStatusEffect* status : buffs) {
    if (status->Ended()) continue;  // ended by an earlier transfer's removal
    // Looked up inside the loop, so a target without live buffs finishes quietly even when the
    // caster is no hero.
    HeroVisual* receiver = AsHero(_caster.get());
    if (!receiver) throw std::runtime_error("the buffs of " + target->Name() + " have no hero to go to");
    // The receiver is also named as the caster of the new status. The smaller number wins: with 3
    // to transfer, a status of 5 gives 3 and keeps 2, while a status of 2 gives both and is
    // removed whole.
    MoveStatusStacks(*status, receiver->ID(), receiver->ID(), std::min(_stacksToTransfer, status->Amount()));
  }
}

// ---- the big voodoo potion ----

ApplyBigVoodooPotionCommand::ApplyBigVoodooPotionCommand(int targetID, int casterID, int stacksToTransfer, int duration,
                                                         CardLogic* cl)
    : _target(IDHolder::GetICharacter(targetID)),
      _caster(IDHolder::GetICharacter(casterID)),
      _targetID(targetID),
      _casterID(casterID),
      _duration(duration),
      _stacksToAdd(stacksToTransfer),
      _cardLogic(Share(cl)) {}

RandomNoRepeat& ApplyBigVoodooPotionCommand::RandomEffect() {
  static RandomNoRepeat effects(0, 5);
  return effects;
}

void ApplyBigVoodooPotionCommand::StartCommandExecution() {
  // Tested before the card, so a missing card throws only when there is something to give.
  if (_stacksToAdd < 1 || !AsHero(_target.get())) return;
  if (!_cardLogic) throw std::runtime_error("the big voodoo potion has no card");
  const int card = _cardLogic->ID;
  // Each pass draws one buff and adds a single stack of it for _duration: a count of 3 makes three
  // draws and three adds.
  for (int i = 0; i < _stacksToAdd; ++i) {
    switch (RandomEffect().Next()) {
      case 0: BaseStatusEffect::Add<StatusEffect_Immune>(_targetID, _casterID, _duration, 1, card, true); break;
      case 1: BaseStatusEffect::Add<StatusEffect_LifeSteal>(_targetID, _casterID, _duration, 1, card, true); break;
      case 2: BaseStatusEffect::Add<StatusEffect_Power>(_targetID, _casterID, _duration, 1, card, true); break;
      case 3: BaseStatusEffect::Add<StatusEffect_Thorns>(_targetID, _casterID, _duration, 1, card, true); break;
      // Any number other than 0 to 3 gives haste.
      default: BaseStatusEffect::Add<StatusEffect_Haste>(_targetID, _casterID, _duration, 1, card, true); break;
    }
  }
  // The draws outlive the command, so without the reset the next run would go on from what this
  // one left.
  RandomEffect().Reset();
}

// ---- the end of an immobilization ----

ApplyCleanseMoveCommand::ApplyCleanseMoveCommand(int targetID, int, int, int, int, CardAsset*)
    : _target(IDHolder::GetICharacter(targetID)) {}

void ApplyCleanseMoveCommand::StartCommandExecution() {
  HeroVisual* hero = AsHero(_target.get());
  // Death is tested before stasis, so a dead hero shows no "STASIS".
  if (!hero || hero->IsDead() || StasisRefuses(hero) || !hero->Effects()) return;
  // INT_MAX stands for all stacks, whatever their number.
  hero->Effects()->RemoveSpecificStatus(EffectID::Immobilize, INT_MAX);
}

// ---- kept for their creators ----

ApplyAddMaxHealthCommand::ApplyAddMaxHealthCommand(int targetID, int casterID, int amount, int duration, int,
                                                   CardLogic* ca)
    : _targetID(targetID), _casterID(casterID), _amount(amount), _duration(duration), _cardLogic(Share(ca)) {}

void ApplyAddMaxHealthCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Resolved inside the lambda, so a failed lookup is logged. StasisRefuses is called for what
    // it shows; its answer changes nothing here.
    HeroVisual* hero = AsHero(Resolve(_targetID));
    if (hero && !hero->IsDead()) StasisRefuses(hero);
  });
}

ApplyAutoTurretCommand::ApplyAutoTurretCommand(CardLogic* cardLogic, ICharacter* target, ICharacter* caster)
    : _cardLogic(Share(cardLogic)), _target(target), _caster(caster) {}
