/*
 * Puts a status's flags and counter stake on its bearer's sheet in Begin, passes later Amount
 * changes on where the rules ask for it, and reverses both in End. AddStacks sums in _added what
 * the counters report they really moved, and End feeds that sum back negated. Launch only finds
 * the bearer and shows the icon and text, so End has nothing to undo on the sheet until Begin has
 * run.
 */
#include "status/sheet_status_effect.h"

#include <cmath>

#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

SheetStatusEffect::SheetStatusEffect(SheetRules rules) : _rules(std::move(rules)) {
  if (_rules.icon != StatusType::None) SetIcon(_rules.icon);
}

void SheetStatusEffect::Launch() {
  if (engine::GameObject* go = gameObject()) _flagTarget = go->GetComponent<ICharacter>();
  if (_rules.neverExpires) DoesntExpire = true;
  if (_rules.icon != StatusType::None) ApplyStatusIcon(_rules.icon, _rules.hideNumber);
  BaseStatusEffect::Launch();
  if (_rules.text[0] != '\0')
    if (engine::GameObject* go = gameObject()) command_support::ShowText(go, _rules.text, 1.0f, _rules.textColour);
}

// With heroPerStack 0.01 an Amount of 15 asks the counter for 0.15; if the setter's bound lets
// only 0.1 through, _added grows by 0.1.
void SheetStatusEffect::AddStacks(float stacks, bool atBegin) {
  ICharacter* target = FlagTarget();
  if (HeroVisual* hero = AsHero(target)) {
    if (!_rules.heroCounter || !hero->Effects() || (_rules.heroOneStake && !atBegin)) return;
    if (_rules.heroOneStake) stacks = 1;
    _added += _rules.heroCounter(*hero->Effects(), stacks * _rules.heroPerStack);
  } else if (MinionStatus* sheet = command_support::MinionSheet(target)) {
    if (!_rules.minionCounter || (_rules.minionOneStake && !atBegin)) return;
    if (_rules.minionOneStake) stacks = 1;
    _added += _rules.minionCounter(*sheet, stacks * _rules.minionPerStack);
  }
}

void SheetStatusEffect::Begin() {
  if (_begun) return;
  _begun = true;
  SetFlag();
  AddStacks(static_cast<float>(Amount()), true);
}

void SheetStatusEffect::UpdateEffectStacks(int change) {
  // A change that comes before Begin is dropped, because Begin stakes the whole Amount itself and
  // would count it twice.
  if (_begun && !Ended() && _rules.followsAmount) AddStacks(static_cast<float>(change), false);
}

void SheetStatusEffect::End() {
  if (Ended()) return;
  if (_begun) {
    // A std::exception thrown while undoing is logged and goes no further, so the base End below
    // still runs.
    try {
      UnsetFlag();
      ICharacter* target = FlagTarget();
      // Taken back through the same counter, so the setter's bounds apply as they did on the way up.
      if (HeroVisual* hero = AsHero(target)) {
        if (_rules.heroCounter && hero->Effects()) _rules.heroCounter(*hero->Effects(), -_added);
      } else if (MinionStatus* sheet = command_support::MinionSheet(target)) {
        if (_rules.minionCounter) _rules.minionCounter(*sheet, -_added);
      }
      _added = 0;
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Undoing status effect ") + std::to_string(static_cast<int>(Effect())) + ": " +
                     e.what());
    }
  }
  BaseStatusEffect::End();
}

void SheetStatusEffect::Tick(int reduceDuration) {
  if (Ended()) return;
  // DoesntExpire wins over the first-tick rule: such a status goes on to the base Tick.
  if (_rules.endsAtFirstTick && !DoesntExpire) {
    End();
    return;
  }
  BaseStatusEffect::Tick(reduceDuration);
}
