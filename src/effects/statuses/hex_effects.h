#pragma once
// Hex: a Void damage-over-time status. Each DoT trigger of the bearer's side deals the current
// stacks as damage and then takes one stack, so 3 stacks deal 3, 2, 1 and end. While a hero is
// hexed, the ward its damage pipeline reads is lowered by the stacks (the hero reads the stack
// count itself; the bearer's HexStacks field mirrors it for the rules that read the sheet).
//
// Three kinds of classes share the name: the card effects ApplyHex..., which queue (or run) an
// ApplyHexCommand; the command, which judges the target when the queue reaches it and adds the
// status; and StatusEffect_Hex itself. Artifacts, boons and other statuses construct the command
// directly and call TriggerEffect to make a hex strike out of turn.

#include <memory>

#include "commands/command.h"
#include "effects/framework/ability_effects.h"
#include "status/base_status_effect.h"

class CardLogic;
class HeroVisual;

// Puts Hex on a hero or minion. A hero in Stasis gets a floating Stasis icon, one with ImmuneHex
// a floating Immune icon; a hero with Enchant_NoMinorDebuffs, or dead, gets nothing. Any other
// character (an empty slot) gets nothing. A hero caster's Warlock Mantle multiplies the first hex
// a target receives (and announces that it acted); a hex added to an existing one is not
// multiplied. Every failure is logged and the command completes.
class ApplyHexCommand : public Command {
 public:
  ApplyHexCommand(int targetID, int casterID, int amount, int duration, CardLogic* card, bool applyIntellect);
  void StartCommandExecution() override;

  std::shared_ptr<CardLogic> card;  // null: no card
  int targetID;
  int casterID;
  int amount;  // multiplied by the caster's mantle when the command runs
  int duration;
  bool applyIntellect;

 private:
  void Run();
};

class StatusEffect_Hex : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Hex; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
  StatusType Icon() const override;
  // Moves the bearer's HexStacks by the change before storing the value.
  void SetAmount(int value) override;
  void Begin() override;
  void End() override;
  // Strikes with the stacks before the decrement, then takes one stack.
  void Tick(int reduceDuration) override;
  // Deals the current stacks as Void hex damage at once, without changing them; from a Blight
  // trigger a hero with EternalTorment takes the same hit twice. Then pops the hex icon.
  void TriggerEffect(bool fromBlight);

 private:
  // Adds change to the bearer's HexStacks (a hero's sheet clamps it).
  void MoveBearerStacks(int change);
};

// ---- the card effects ----
// Each constructs ApplyHexCommand with the target's id, the caster's id, the card and intellect
// on, then, with the default visuals on and a hero caster, plays the card's projectile to the
// slot's item with amount Value1 (also when it queued nothing).

class HexApplierBase : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

 protected:
  // The amount and duration for this slot's target; false: nothing is queued.
  virtual bool Amount(BoardSlot* slot, ICharacter* target, int& amount, int& duration) = 0;
  // Whether the command runs at once instead of being queued.
  virtual bool Instantly() const { return false; }
};

// Value1 stacks, Value2 duration, queued.
class ApplyHex : public HexApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount, int& duration) override;
};
// As ApplyHex, the command run inside Execute.
class ApplyHexInstantly : public ApplyHex {
 protected:
  bool Instantly() const override { return true; }
};
// Value1, plus Value2 while the card's combo is live; duration 1.
class ApplyHexBonusIfCombo : public HexApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount, int& duration) override;
};
// Value1 x Value2 on a target without Hex, else Value1; duration 1.
class ApplyHexBonusIfNoHex : public HexApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter* target, int& amount, int& duration) override;
};
// Value1 x Value2 when the caster's Ammo status is spent (below 1), else Value1; a caster with no
// Ammo status gets no bonus; duration 1.
class ApplyHexBonusIfNoAmmo : public HexApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount, int& duration) override;
};
// Value1 x the card's AmmoUsed; nothing at 0 or less. With Value3 above 0 the ammo used is spent
// from the caster's Ammo status.
class ApplyHexPerAmmo : public HexApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount, int& duration) override;
};
// Value1 x the health the caster lost this turn and the one before; nothing at 0 or less. A caster
// without a health history (an enemy hero, a minion) counts 0.
class ApplyHexPerHPLostLastTurn : public HexApplierBase {
 protected:
  bool Amount(BoardSlot*, ICharacter*, int& amount, int& duration) override;
};
// Takes up to Value2 stacks from each hexed neighbour of the target in its row (at once) and puts
// their sum on the target; nothing when the sum is 0 or less.
class ApplyHexFromAdjacentTargets : public HexApplierBase {
 protected:
  bool Amount(BoardSlot* slot, ICharacter* target, int& amount, int& duration) override;
};

// Adds the Hex card effects to the card-effect table.
void RegisterHexEffects();
