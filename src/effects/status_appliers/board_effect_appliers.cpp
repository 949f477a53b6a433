/*
 * Registers a table of card-effect names that all share one applier class and differ only in the
 * zone kind handed to its constructor. On Execute the applier passes the slot, the caster and its
 * converted values straight to BaseBoardEffect::AddEffect, with no command queued in between.
 */
#include "effects/status_appliers/board_effect_appliers.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "battle/card_logic.h"
#include "board/board_effect.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "foundation/log/game_log.h"

namespace {

class BoardEffectApplier : public AbilityEffects {
 public:
  explicit BoardEffectApplier(std::string kind) : _kind(std::move(kind)) {}
  // A standard exception thrown while the zone is placed ends here as a log line under the
  // effect's name, so it does not reach the code that runs the card.
  void Execute(BoardSlot* slot, bool) override {
    try {
      // Dividing by a float keeps the fraction: a Value2 of 1500 becomes 1.5 seconds.
      BaseBoardEffect::AddEffect(slot, _kind, Caster, static_cast<float>(Value1), static_cast<float>(Value2) / 1000.0f,
                                 command_support::Share(CardLogic), true, -1);
    } catch (const std::exception& e) {
      GameLog::Error(Name + ": " + e.what());
    }
  }

 private:
  std::string _kind;
};

}  // namespace

void RegisterBoardEffectAppliers() {
  // Two applier names carry no underscore, and the weak cloud's zone is the weakening cloud.
  const std::pair<const char*, const char*> appliers[] = {
      {"ApplyBoardEffectSlow", "BoardEffect_Slow"},
      {"ApplyBoardEffectWeakCloud", "BoardEffect_WeakenCloud"},
      {"ApplyBoardEffect_ArmyOfTheDead", "BoardEffect_ArmyOfTheDead"},
      {"ApplyBoardEffect_Bog", "BoardEffect_Bog"},
      {"ApplyBoardEffect_Heal", "BoardEffect_Heal"},
      {"ApplyBoardEffect_HealCleanse", "BoardEffect_HealCleanse"},
      {"ApplyBoardEffect_HealMove", "BoardEffect_HealMove"},
      {"ApplyBoardEffect_HungeringSouls", "BoardEffect_HungeringSouls"},
      {"ApplyBoardEffect_Power", "BoardEffect_Power"},
      {"ApplyBoardEffect_PrimalRage", "BoardEffect_PrimalRage"},
      {"ApplyBoardEffect_Trap", "BoardEffect_Trap"},
  };
  for (const auto& [name, kind] : appliers) {
    // The factory runs long after this loop, so it captures its own copy of the kind.
    std::string zone = kind;
    AbilityEffectsRegistry::Register(name,
                                     [zone] { return std::unique_ptr<AbilityEffects>(new BoardEffectApplier(zone)); });
  }
}
