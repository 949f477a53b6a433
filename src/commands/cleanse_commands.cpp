/*
 * Takes statuses, shield or ward off one character named by id. The queue's call enters through
 * CatchAndLog, so an exception while looking up the id or stripping the character is logged and
 * ends this command alone. The work then splits into hero and minion, because a hero's status
 * sheet is reached through Effects() and a minion's through a field, and either may be null.
 * Cleanse and nullify raise their event as the last step; the two breaks share one helper, told
 * apart by a flag.
 */
#include "commands/cleanse_commands.h"

#include <climits>

#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

ApplyCleanseCommand::ApplyCleanseCommand(int targetID, int casterID, int amount, bool majorDebuffs)
    : _targetID(targetID), _casterID(casterID), _amount(amount), _majorDebuffs(majorDebuffs) {}

void ApplyCleanseCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void ApplyCleanseCommand::Run() {
  using namespace command_support;
  ICharacter* target = Resolve(_targetID);
  // An amount of 0 or -1 becomes INT_MAX, more than a real stack count reaches; an amount of 2
  // stays 2.
  int count = _amount < 1 ? INT_MAX : _amount;
  if (HeroVisual* hero = AsHero(target)) {
    if (hero->IsDead() || hero->Health() < 1 || !hero->Effects()) return;
    if (_majorDebuffs) hero->Effects()->RemoveAllMajorDebuffs(count);
    else hero->Effects()->RemoveAllNegativeStatuses(count);
  } else if (auto* minion = dynamic_cast<Minion*>(target); minion && minion->Effects) {
    if (_majorDebuffs) minion->Effects->RemoveAllMajorDebuffs(count);
    else minion->Effects->RemoveAllNegativeStatuses(count);
  } else {
    // A minion without a status sheet ends here too, so the event below goes out only after a
    // removal was asked for.
    return;
  }
  // The event carries the amount as given, 0 and not INT_MAX, and goes out even if the target had
  // nothing to remove.
  EventCleansed::Trigger(this, EventCleansed(_targetID, _casterID, _amount));
}

ApplyNullifyCommand::ApplyNullifyCommand(int targetID, int casterID, int amount)
    : _targetID(targetID), _casterID(casterID), _amount(amount) {}

void ApplyNullifyCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void ApplyNullifyCommand::Run() {
  using namespace command_support;
  ICharacter* target = Resolve(_targetID);
  int count = _amount < 1 ? INT_MAX : _amount;
  if (HeroVisual* hero = AsHero(target)) {
    if (hero->IsDead() || hero->Health() < 1 || !hero->Effects()) return;
    hero->Effects()->RemoveAllPositiveStatuses(count);
  } else if (auto* minion = dynamic_cast<Minion*>(target); minion && minion->Effects) {
    minion->Effects->RemoveAllPositiveStatuses(count);
  } else {
    return;
  }
  EventDispelled::Trigger(this, EventDispelled(_targetID, _casterID, _amount));
}

ApplyBreakShieldCommand::ApplyBreakShieldCommand(int targetID, int casterID, int amount)
    : _targetID(targetID), _casterID(casterID), _amount(amount) {}

void ApplyBreakShieldCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

namespace {

// A living hero (unless it is in Stasis, which shows "STASIS", or carries NoSunder) or a minion
// loses all its shield, or all its ward.
void Break(int targetID, int casterID, bool ward) {
  using namespace command_support;
  ICharacter* target = Resolve(targetID);
  if (HeroVisual* hero = AsHero(target)) {
    // Tested before NoSunder and death, so the stasis notice depends on neither.
    if (StasisRefuses(hero)) return;
    if (hero->Effects() && hero->Effects()->Has(HeroEffects::NoSunder)) return;
    if (hero->IsDead() || hero->Health() < 1) return;
  } else if (!dynamic_cast<Minion*>(target)) {
    return;
  }
  // Breaking adds the negative of what is there now: a ward of 30 gets -30.
  if (ward) target->AddWard(ShieldType::Break, -target->Ward(), casterID);
  else target->AddShield(ShieldType::Break, -target->Shield(), casterID);
}

}  // namespace

void ApplyBreakShieldCommand::Run() { Break(_targetID, _casterID, false); }

ApplyBreakWardCommand::ApplyBreakWardCommand(int targetID, int casterID, int amount)
    : _targetID(targetID), _casterID(casterID), _amount(amount) {}

void ApplyBreakWardCommand::StartCommandExecution() {
  CatchAndLog([this] { Break(_targetID, _casterID, true); });
}
