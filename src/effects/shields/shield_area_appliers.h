#pragma once
// The shield appliers that reach beyond their slot (the row around the target or the caster, the
// caster's neighbours, the caster's minions) and those sized by health, the last hit taken, ward
// or minions. Each queues the shield command (armour where its class says so) with the effect's
// school and card; "formula twice" marks the classes that run the armour formula themselves and
// leave the command's formula on as well.

#include <memory>

#include "battle/character_ref.h"
#include "commands/command.h"
#include "effects/framework/ability_effects.h"
#include "effects/shields/shield_appliers.h"
#include "effects/shields/shield_count_appliers.h"
#include "foundation/types/combat_types.h"

class BoardSlot;
class CardLogic;
class ICharacter;
namespace engine {
class Routine;
}

// ---- rows, neighbours, minions ----

// Value1 to the slot's character at once; two frames later the caster's shield then (at most
// Value2 when Value2 is above 0) is copied to each of the caster's neighbours, through the formula
// again.
class ApplyShieldAndCurrentToAdjacent : public ModifiedShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

 private:
  static engine::Routine ApplyShieldToAlliesCO(CharacterRef from, int cap, ::ComboType school,
                                               std::shared_ptr<::CardLogic> card);
};

// The caster's own slot gets Value1; every other slot Value1 + the caster's shield now.
class ApplyShieldCurrentToAdjacent : public ModifiedShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

#define SHARDLANE_SHIELD_AREA_APPLIER(Name)                     \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 to the slot's character; a hero caster's minions get half the formula's amount at once.
SHARDLANE_SHIELD_AREA_APPLIER(ApplyShieldAndHalfToAlliedMinions)
// With the card's combo active, Value2 to every slot of the row around the target; else Value1 to
// the target.
SHARDLANE_SHIELD_AREA_APPLIER(ApplyShieldIfComboSplashShield)
// On a card that costs nothing now, Value1 to every slot of the row around the target; else
// Value1 to the caster.
SHARDLANE_SHIELD_AREA_APPLIER(ApplyShieldSplashIfFree)

#undef SHARDLANE_SHIELD_AREA_APPLIER

// For a target with Shock: the shock x the formula on Value1 (no school) to every slot of the row
// around the caster, without the command's formula; Value3 1 ends the target's Shock. Nothing at
// all without Shock.
class ApplyShieldSplashPerShock : public ModifiedShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// ---- health, the last hit, ward, minions ----

// Armour: the formula on the target's maximum health; formula twice.
class ApplyShieldMaxHealth : public ModifiedArmorShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Armour to the caster: the formula on the last hit the target hero took; formula twice. A target
// that is not a hero gives nothing.
class ApplyShieldPerDamageDealt : public ModifiedArmorShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// The formula (no school) on the health the caster hero lost this turn, without the command's
// formula; nothing when it lost none.
class ApplyShieldPerHealthLostThisTurn : public ModifiedShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// The same with the health lost this turn and the turn before.
class ApplyShieldPerHealthLostThisAndLastTurn : public ModifiedShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Armour to the card's main target: the formula on the slot's character's ward, without the
// command's formula.
class ApplyShieldPerWard : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Value1 per minion on both boards; nothing below 1.
class ApplyShieldPerMinion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int _amountToShield = 0;
};

// Value1 + the health of the local side's minions, whoever casts; nothing below 1.
class ApplyShieldPerAllMinionHealth : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int _amountToShield = 0;
};

// Value1 x the health of the minion aimed at, to the caster; Value3 above 0 sacrifices the minion
// first. A target that is not a minion gives nothing.
class ApplyShieldPerMinionHPMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Hands the card's numbers to ApplyShieldMissingHPCommand (Value1 the amount, Value2 the duration,
// Value3 the health percent of the armour form).
class ApplyShieldMissingHP : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// For a battle hero (one in Stasis shows "STASIS"): with percentToAdd 0 or less, shield of amount
// percent of its missing health, through the armour formula; with percentToAdd above 0, armour of
// amount through the formula while the hero's health is at most percentToAdd percent of its
// maximum. Any other target gets nothing; the duration is not used.
class ApplyShieldMissingHPCommand : public Command {
 public:
  ApplyShieldMissingHPCommand(ComboType type, int targetID, int casterID, int amount, int duration, int percentToAdd,
                              CardLogic* ca);
  void StartCommandExecution() override;

  ComboType _type;
  int _targetID, _casterID, _amount;
  float _percentToAdd;

 private:
  void Run();
};

// Adds the area and health-sized shield appliers to the card-effect table.
void RegisterShieldAreaEffects();
