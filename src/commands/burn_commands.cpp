/*
 * Puts burn and generic damage over time on characters by turning queued ids into status effects.
 * Both commands run through CatchAndLog, resolve the target only at run time, and stop when Passes
 * rejects it. Otherwise they hand ids, duration, amount and card id to BaseStatusEffect::Add. Burn
 * alone adds a caster bonus first and raises an event afterwards.
 */
#include "commands/burn_commands.h"

#include <string>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_support.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "status/over_time_status_effects.h"

namespace {

// A command made without a card still needs an id to pass on, so a null handle becomes NO_CARD.
int CardIDOf(const std::shared_ptr<CardLogic>& card) { return card ? card->ID : CardLogic::NO_CARD; }

// Dereferences both the caster and its Effects(), so the caller must have checked them. A missing
// or mismatched pendant script yields 0, so the burn still goes ahead at its base amount.
int PendantExtraBurn(HeroVisual* caster) {
  try {
    auto* pendant = caster->Effects()->Get<Artifact_PhoenixPendant>(HeroEffects::PhoenixPendant);
    return pendant ? pendant->ExtraBurn() : 0;
  } catch (const std::exception&) {
    GameLog::Error("The Phoenix Pendant flag of " + caster->Name() + " carries another script");
    return 0;
  }
}

}  // namespace

ApplyBurnCommand::ApplyBurnCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca,
                                   bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca), _applyIntellect(applyIntellect) {}

void ApplyBurnCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void ApplyBurnCommand::Run() {
  using namespace applier_support;
  using namespace command_support;
  ICharacter* target = Resolve(_targetID);
  int amount = _amount;
  ICharacter* caster = Resolve(_casterID);
  HeroVisual* heroCaster = AsHero(caster);
  // A caster that no longer resolves to a hero just loses the bonus. With _amount 5 and an extra
  // burn of 2, both the status and the event carry 7.
  if (heroCaster && heroCaster->Effects() && heroCaster->Effects()->Has(HeroEffects::PhoenixPendant))
    amount += PendantExtraBurn(heroCaster);

  if (!Passes(target, {Check::Stasis, Check::Dead, Check::NoMinorDebuffs}, Targets::HeroesAndMinions)) return;
  BaseStatusEffect* burn =
      BaseStatusEffect::Add<StatusEffect_Burn>(_targetID, _casterID, _duration, amount, CardID(), _applyIntellect);
  // Listeners count burns that happened: an amount the status base refused raises nothing.
  if (burn) EventBurned::Trigger(this, EventBurned(_targetID, _casterID, amount));
}

ApplyDOTCommand::ApplyDOTCommand(int targetID, int casterID, int totalDamage, int durationSecs, CardLogic* cardLogic,
                                 bool applyIntellect)
    : _targetID(targetID),
      _casterID(casterID),
      _totalDamage(totalDamage),
      _durationSecs(durationSecs),
      _cardLogic(command_support::Share(cardLogic)),
      _applyIntellect(applyIntellect) {}

void ApplyDOTCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void ApplyDOTCommand::Run() {
  using namespace applier_support;
  using namespace command_support;
  // Stasis is the only state checked here, whereas burn also checks for death and the minor debuff
  // guard.
  if (!Passes(Resolve(_targetID), {Check::Stasis}, Targets::HeroesAndMinions)) return;
  BaseStatusEffect::Add<StatusEffect_DOT>(_targetID, _casterID, _durationSecs, _totalDamage, CardIDOf(_cardLogic),
                                          _applyIntellect);
}
