/*
 * Each effect's Execute turns the aimed slot into a queued command and then requests the visual.
 * For an execution the command carries ids rather than characters, so Run looks both heroes up
 * again and judges the target by its health at that moment. The health loss goes out as Value1,
 * with no damage formula applied.
 */
#include "effects/damage/execute_effects.h"

#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/lose_health_command.h"
#include "effects/damage/damage_common.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/helpers/helpers.h"

AbilityExecuteCommand::AbilityExecuteCommand(int targetID, int casterID, int amount, int bonusAP, ::CardLogic* ca)
    : targetID(targetID), casterID(casterID), amount(amount), bonusAP(bonusAP), cardLogic(command_support::Share(ca)) {}

void AbilityExecuteCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void AbilityExecuteCommand::Run() {
  using namespace command_support;
  HeroVisual* target = AsHero(Resolve(targetID));
  if (!target) return;
  if (StasisRefuses(target)) return;
  // The limit is inclusive: 10 of 40 health (0.25) is executed, 11 of 40 (0.275) is not. Because
  // this test comes before the boss test, a boss above the limit gets no "unavailable" text.
  if (target->Health() < 1 || target->HealthPercent() > THRESHOLD) return;
  if (target->heroAsset && (target->heroAsset->IsBoss || target->heroAsset->name == BREACH_SHARD)) {
    damage_common::FloatText(target, StringExtentions::Localize("Executed_Unavailable"));
    return;
  }
  damage_common::FloatText(target, StringExtentions::Localize("Executed"));
  if (target->Health() >= 1) target->Die(casterID);
  // Reached only once every check has passed, so a refused execution pays nothing; a caster that
  // is not a hero gets nothing either. With 2 AP and a bonusAP of 1 the hero is set to 3.
  if (HeroVisual* caster = AsHero(Resolve(casterID))) caster->SetHeroAP(caster->HeroAP() + bonusAP);
}

namespace {

// Both forms pay Value2 for an execution; they differ only in name.
class AbilityExecute : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    applier_common::Queue(std::make_shared<AbilityExecuteCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster),
                                                                  Value1, Value2, CardLogic));
    // Requested before the command has tested the target, so the visual does not show whether the
    // execution succeeds.
    applier_common::PlayDefaultFX(*this, slot, 0, showDefaultFX);
  }
};

class AbilityLoseHealth : public AbilityEffects {
 public:
  int ModifiedDamage = 0;
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ModifiedDamage = Value1;
    applier_common::Queue(
        std::make_shared<LoseHealthCommand>(Caster, applier_common::SlotCharacter(slot), ModifiedDamage, CardLogic));
    applier_common::PlaySlotFX(*this, slot, ModifiedDamage, showDefaultFX);
  }
};

}  // namespace

// Both execute names create the same class, so a change to AbilityExecute reaches cards using
// either.
void RegisterExecuteEffects() {
  SHARDLANE_REGISTER_EFFECT(AbilityExecute);
  // Content names this second card effect, which does what AbilityExecute does.
  AbilityEffectsRegistry::Register<AbilityExecute>("AbilityExecuteIfKillGainAP");
  SHARDLANE_REGISTER_EFFECT(AbilityLoseHealth);
}
