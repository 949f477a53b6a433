/*
 * Turns a share of the last hit recorded on a target into healing or a shield for the caster's
 * side. The commands keep ids and read the target's damage history when they run, so the hit has
 * to be recorded before that. ApplyLifestealCommand works alone; the other three derive from
 * StealCommandBase, which resolves both characters, lets stasis refuse and then calls their Steal.
 * Healing is put on the queue as HealCommands, while the shield is added to the caster directly.
 */
#include "commands/lifesteal_command.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"

using namespace command_support;

// The share of a recorded amount: all of it for a percent of 0 or less, else that percent of it
// rounded down (single precision).
int StolenShare(int amountPercent, int recorded) {
  if (amountPercent <= 0) return recorded;
  // 25 percent of 30 is 7.5 and gives 7; 50 percent of 1 gives 0, which the healing callers take
  // as nothing to queue. Percents above 100 are not capped.
  return static_cast<int>(std::floor(static_cast<float>(amountPercent) * 0.01f * static_cast<float>(recorded)));
}

ApplyLifestealCommand::ApplyLifestealCommand(ComboType type, ICharacter* target, ICharacter* caster, int amount,
                                             int amountPercent, bool skipApply, CardLogic* cardLogic,
                                             bool applyIntellect)
    : _type(type),
      _targetID(IDOf(target)),
      _casterID(IDOf(caster)),
      _amount(amount),
      _amountPercent(amountPercent),
      _skipApply(skipApply),
      _cardLogic(Share(cardLogic)),
      _applyIntellect(applyIntellect) {}

void ApplyLifestealCommand::StartCommandExecution() {
  // Run leaves by exception when an id names no character; CatchAndLog keeps that from leaving the
  // command.
  CatchAndLog([this] { Run(); });
}

void ApplyLifestealCommand::Run() {
  ICharacter* target = Resolve(_targetID);
  ICharacter* caster = Resolve(_casterID);
  // When both are missing, the message names the target's id.
  if (!target || !caster)
    throw std::runtime_error("ApplyLifestealCommand - id " + std::to_string(target ? _casterID : _targetID) +
                             " names no character");

  // The axe is asked whatever skipApply says, so it announces itself whenever it is below its
  // amount; its answer overrides a skip.
  bool axe = false;
  HeroVisual* heroCaster = AsHero(caster);
  // The hero's flag is tested before the script is looked up. A flag without a script leaves axe
  // false, so a skip then stands.
  if (heroCaster && heroCaster->Effects() && heroCaster->Effects()->Has(HeroEffects::ExecutionersAxe))
    if (Artifact_ExecutionersAxe* script = Artifact_ExecutionersAxe::Of(heroCaster)) axe = script->CheckHealth();
  // A skipped command goes on only when the axe answered true; one that is not skipped goes on
  // whatever the axe said.
  if (_skipApply && !axe) return;

  HeroVisual* heroTarget = AsHero(target);
  // Only a living hero is refused. A target killed by the hit goes on to its history, so a lethal
  // hit can still heal its dealer.
  if (heroTarget && !heroTarget->IsDead() && InStasis(heroTarget)) {
    ShowText(heroTarget->gameObject(), "STASIS");
    return;
  }

  ::DamageHistory* history = target->DamageHistory();
  if (!history) return;
  const DamageHistory::Entry& hit = history->LastDamageDealer;
  // The history is asked for its latest dealer only. If another source has hit the target since,
  // the ids differ and this caster gets nothing.
  if (hit.SourceID != _casterID) return;
  // A hero target that died more than half a second before heals nobody; the battle hero does not
  // keep that moment yet, so a hero killed by the hit it steals from always heals its dealer.

  const int heal = StolenShare(_amountPercent, hit.Health);
  // The caster is both the receiver and the source of the heal. A recorded 9 at 50 percent queues
  // a heal of 4; a share of 0 queues nothing.
  if (heal > 0)
    std::make_shared<HealCommand>(HealType::Direct, _type, _casterID, _casterID, heal, true, _cardLogic.get(), true)
        ->AddToQueue();
}

// ---- the splash, minion and shield steals ----

namespace {

// The target's last recorded hit; null for a character that keeps no record.
const DamageHistory::Entry* LastHit(ICharacter* target) {
  ::DamageHistory* history = target ? target->DamageHistory() : nullptr;
  // Points into the target's own record and is no copy, so use it during the run and do not store
  // it.
  return history ? &history->LastDamageDealer : nullptr;
}

}  // namespace

// Takes ids and a share in the card instead of keeping the raw pointers, since the command runs
// later than it is built.
StealCommandBase::StealCommandBase(ComboType type, ICharacter* target, ICharacter* caster, int amount,
                                   int amountPercent, CardLogic* cardLogic, bool applyIntellect)
    : _type(type),
      _targetID(IDOf(target)),
      _casterID(IDOf(caster)),
      _amount(amount),
      _amountPercent(amountPercent),
      _cardLogic(command_support::Share(cardLogic)),
      _applyIntellect(applyIntellect) {}

// The frame common to the derived steals: Steal is called only with both characters resolved, so
// it need not test them for null, and a failure inside it is caught here as well.
void StealCommandBase::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = Resolve(_targetID);
    ICharacter* caster = Resolve(_casterID);
    if (!target || !caster)
      throw std::runtime_error(ToString() + " - id " + std::to_string(target ? _casterID : _targetID) +
                               " names no character");
    HeroVisual* heroTarget = AsHero(target);
    // As in ApplyLifestealCommand, a dead hero is not asked about stasis and can still be stolen
    // from.
    if (heroTarget && !heroTarget->IsDead() && StasisRefuses(heroTarget)) return;
    Steal(target, caster);
  });
}

ApplyLifestealSplashCommand::ApplyLifestealSplashCommand(ComboType type, ICharacter* target, ICharacter* caster,
                                                         int amount, int amountPercent, CardLogic* cardLogic,
                                                         bool applyIntellect)
    : StealCommandBase(type, target, caster, amount, amountPercent, cardLogic, applyIntellect) {}

void ApplyLifestealSplashCommand::Steal(ICharacter* target, ICharacter*) {
  const DamageHistory::Entry* hit = LastHit(target);
  if (!hit || hit->SourceID != _casterID) return;
  const int heal = StolenShare(_amountPercent, hit->Health);
  // Shares that round down to 0 stop here, before the board is asked for targets.
  if (heal < 1 || !BoardManager::instance) return;
  // The share is worked out once and given whole to each target, not divided: a hit of 20 at 50
  // percent heals three targets for 10 each.
  for (BoardSlot* slot : BoardManager::instance->GetAOETargets(_casterID, false)) {
    ICharacter* c = slot ? slot->Character() : nullptr;
    // Empty slots and characters with id 0 are passed over.
    if (!c || IDOf(c) == 0) continue;
    std::make_shared<HealCommand>(HealType::Direct, _type, IDOf(c), _casterID, heal, true, _cardLogic.get(), false)
        ->AddToQueue();
  }
}

ApplyLifestealToMinionCommand::ApplyLifestealToMinionCommand(ComboType type, ICharacter* target, ICharacter* caster,
                                                             int amount, int amountPercent, CardLogic* cardLogic,
                                                             bool applyIntellect)
    : StealCommandBase(type, target, caster, amount, amountPercent, cardLogic, applyIntellect) {}

void ApplyLifestealToMinionCommand::Steal(ICharacter* target, ICharacter* caster) {
  HeroVisual* hero = AsHero(caster);
  BoardSlot* own = hero ? hero->boardSlot() : nullptr;
  // The receiver is found by lane: from the caster's own slot to that slot's owner, then to the
  // owner's summon slot in the same lane. A missing link anywhere on this path, or a character
  // there that is no minion, ends the steal without a heal.
  BoardSlot* summon = own && own->Owner ? own->Owner->GetSummonByLane(own->Lane) : nullptr;
  ICharacter* minion = summon ? summon->Character() : nullptr;
  if (!minion || !command_support::IsMinion(minion)) return;
  const DamageHistory::Entry* hit = LastHit(target);
  // The share is taken of the hit's Total(), where the other steals use its Health.
  const int heal = hit ? StolenShare(_amountPercent, hit->Total()) : 0;
  if (heal > 0)
    std::make_shared<HealCommand>(HealType::Direct, _type, IDOf(minion), _casterID, heal, true, _cardLogic.get(), false)
        ->AddToQueue();
}

ApplyShieldstealCommand::ApplyShieldstealCommand(ComboType type, ICharacter* target, ICharacter* caster, int amount,
                                                 int amountPercent, CardLogic* cardLogic, bool applyIntellect)
    : StealCommandBase(type, target, caster, amount, amountPercent, cardLogic, applyIntellect) {}

void ApplyShieldstealCommand::Steal(ICharacter* target, ICharacter* caster) {
  // A target that is neither hero nor minion counts as a recorded 0.
  const DamageHistory::Entry* hit = AsHero(target) || command_support::IsMinion(target) ? LastHit(target) : nullptr;
  const int recorded = hit ? hit->Health : 0;
  // A percent below 1 means the fixed _amount here, not the whole hit as in StolenShare. With
  // _amount 5 and a recorded 9, percent 0 gives 5 and percent 50 gives 4.
  int amount = _amountPercent < 1 ? _amount : StolenShare(_amountPercent, recorded);
  // Applied after the share is taken, so Calculate::Armor works on the stolen amount and not on
  // the full hit. The caster is passed for both characters because it shields itself.
  if (_applyIntellect) amount = Calculate::Armor(ShieldType::Direct_Shield, _type, caster, caster, amount);
  caster->AddShield(ShieldType::Direct_Shield, amount, _casterID);
}
