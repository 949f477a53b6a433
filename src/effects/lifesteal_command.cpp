#include "effects/lifesteal_command.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/character.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/histories/battle_histories.h"

using namespace command_support;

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
  CatchAndLog([this] { Run(); });
  Command::CommandExecutionComplete();
}

void ApplyLifestealCommand::Run() {
  ICharacter* target = Resolve(_targetID);
  ICharacter* caster = Resolve(_casterID);
  if (!target || !caster)
    throw std::runtime_error("ApplyLifestealCommand - id " + std::to_string(target ? _casterID : _targetID) +
                             " names no character");

  // The axe is asked whatever skipApply says, so it announces itself whenever it is below its
  // amount; its answer overrides a skip.
  bool axe = false;
  HeroVisual* heroCaster = AsHero(caster);
  if (heroCaster && heroCaster->Effects() && heroCaster->Effects()->Has(HeroEffects::ExecutionersAxe))
    if (Artifact_ExecutionersAxe* script = Artifact_ExecutionersAxe::Of(heroCaster)) axe = script->CheckHealth();
  if (_skipApply && !axe) return;

  HeroVisual* heroTarget = AsHero(target);
  if (heroTarget && !heroTarget->IsDead() && InStasis(heroTarget)) {
    ShowText(heroTarget->gameObject(), "STASIS");
    return;
  }

  ::DamageHistory* history = target->DamageHistory();
  if (!history) return;
  const DamageHistory::Entry& hit = history->LastDamageDealer;
  if (hit.SourceID != _casterID) return;
  // A hero target that died more than half a second before heals nobody; the battle hero does not
  // keep that moment yet, so a hero killed by the hit it steals from always heals its dealer.

  int heal = hit.Health;
  if (_amountPercent > 0)
    heal = static_cast<int>(std::floor(static_cast<float>(_amountPercent) * 0.01f * static_cast<float>(hit.Health)));
  if (heal > 0)
    std::make_shared<HealCommand>(HealType::Direct, _type, _casterID, _casterID, heal, true, _cardLogic.get(), true)
        ->AddToQueue();
}
