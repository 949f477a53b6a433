/*
 * Carries out the part of a trio command that is the same for every status class.
 * StartCommandExecution wraps Run, which finds the characters, applies the rules in a fixed order
 * and hands the numbers from AddNumbers to the virtual AddStatus, where a template names the
 * status. The free functions give those templates card and character lookups without the full
 * types.
 */
#include "commands/trio_command.h"

#include <stdexcept>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

std::shared_ptr<::CardLogic> TrioKeepCard(::CardLogic* card) { return command_support::Share(card); }

int TrioCardID(const ::CardLogic* card) { return card ? card->ID : 0; }

ICharacter* TrioFindCharacter(int id, bool logMissing) {
  try {
    return command_support::Resolve(id);
  } catch (const std::exception& e) {
    if (logMissing) GameLog::Error(e);
    return nullptr;
  }
}

int TrioCommandBase::TargetIDForAdd() { return command_support::IDOf(_target.get()); }
int TrioCommandBase::CasterIDForAdd() { return _caster.ID(); }

TrioCommandBase::TrioCommandBase(ICharacter* caster, ICharacter* target, int amount, int duration, ::CardLogic* card,
                                 TrioRules rules)
    : _caster(caster),
      _target(target),
      _amount(amount),
      _duration(duration),
      _cardID(TrioCardID(card)),
      _applyIntellect(rules.applyIntellect),
      _rules(rules) {}

// With amount 3 and duration 2, AmountOnly gives (3, 3), AmountAndDuration (2, 3),
// AmountAsDuration (3, 2) and DurationOne (1, 3).
std::pair<int, int> TrioCommandBase::AddNumbers(TrioShape shape, int amount, int duration) {
  switch (shape) {
    case TrioShape::AmountOnly: return {amount, amount};
    case TrioShape::AmountAndDuration: return {duration, amount};
    case TrioShape::Fixed: return {1, 1};
    case TrioShape::AmountAsDuration: return {amount, duration};
    case TrioShape::DurationOne: return {1, amount};
  }
  return {duration, amount};
}

void TrioCommandBase::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void TrioCommandBase::Run() {
  ResolveCharacters();
  // Tested before the null check below, so a target that left is logged through CatchAndLog, while
  // a command made without one ends silently.
  if (_target.Gone()) throw std::runtime_error(ToString() + " - the target has left the battle");
  // A command made for no character has nothing to act on.
  ICharacter* target = _target.get();
  if (!target) return;
  if (_rules.healthCheck && target->Health() <= 0) return;
  HeroVisual* hero = AsHero(target);
  // Comes after the health test because it shows feedback: a hero at 0 health is skipped without
  // "STASIS" when both rules are on.
  if (hero && _rules.stasisCheck && command_support::StasisRefuses(hero)) return;
  const bool minion = !hero && command_support::IsMinion(target);
  if (!hero && !(minion && _rules.targets == TrioTargets::HeroOrMinion)) return;
  if (!Accepts(target)) return;
  auto [durationTicks, amountPerTick] = AddNumbers(_rules.shape, _amount, _duration);
  AddStatus(TargetIDForAdd(), CasterIDForAdd(), durationTicks, amountPerTick, CardIDForAdd(), _applyIntellect);
}
