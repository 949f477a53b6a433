/*
 * Two appliers test the target's stance flags when Execute runs and queue a stance command only if
 * the test passes; a third takes the ApplierTrio behaviour unchanged. The flags are only read
 * here, and any change to them is left to the queued commands.
 */
#include "effects/status_appliers/stance_switch_appliers.h"

#include <memory>

#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/status_appliers/applier_trio.h"

namespace {

bool InStance(ICharacter* character, HeroEffects stance) {
  HeroVisual* hero = AsHero(character);
  return hero && hero->Effects() && hero->Effects()->Has(stance);
}

class ApplyStanceGuardIfStrike : public ApplierTrio<StanceGuardCommand> {
 protected:
  // A target outside Strike gets a null command; otherwise the base builds it with the same amount
  // and duration.
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override {
    if (!InStance(target, HeroEffects::StanceStrike)) return nullptr;
    return ApplierTrio::MakeCommand(target, amount, duration);
  }
};

class ApplySwitchStanceGuardStrike : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    HeroVisual* hero = AsHero(target);
    // One Execute queues at most one command. The final return also guarantees that hero is not
    // null at ShowText, since InStance is false for a null character.
    if (InStance(hero, HeroEffects::StanceStrike))
      std::make_shared<StanceGuardCommand>(Caster, hero, 1, 1, CardLogic)->AddToQueue();
    else if (InStance(hero, HeroEffects::StanceGuard))
      std::make_shared<StanceStrikeCommand>(Caster, hero, 1, 1, CardLogic)->AddToQueue();
    else return;
    command_support::ShowText(hero->gameObject(), "Switch Stance");
  }
};

// The night's aura on the slot's character, of Value1.
class ApplyNightfall : public ApplierTrio<NightfallCommand> {};

}  // namespace

void RegisterStanceSwitchEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyStanceGuardIfStrike);
  SHARDLANE_REGISTER_EFFECT(ApplySwitchStanceGuardStrike);
  SHARDLANE_REGISTER_EFFECT(ApplyNightfall);
}
