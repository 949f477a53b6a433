/*
 * Turns a count read from the game (status stacks, hand cards, minions, shield, combo, card cost,
 * incoming casts) into a heal, or in one class into shield. Classes built on CountedHeal answer
 * Compute with a Plan naming the amount and who is healed, and leave acting on it to the Execute
 * they inherit; the others override Execute and queue a command themselves. Counts are taken when
 * Execute runs, so a delayed visual means the state at landing decides the amount. The classes are
 * local to this file, so the table filled by RegisterHealCountEffects is the only way to make
 * them.
 */
#include "effects/heals/heal_count_effects.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <string>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/damage/damage_common.h"
#include "effects/heals/heal_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace {

// A null character counts as 0 stacks, which covers a caster or target whose kept handle has gone.
int Stacks(ICharacter* c, EffectID id) { return c ? BaseStatusEffect::GetStackCount(id, IdOf(c)) : 0; }

// The stacks, or 0 with the class's log line when the character carries none.
int StacksOrSay(ICharacter* c, EffectID id, const char* missing) {
  // A null character goes the same way as one without the status: the message is logged and the
  // count is 0.
  if (c && BaseStatusEffect::HasEffect(id, IdOf(c))) return Stacks(c, id);
  GameLog::Normal(missing);
  return 0;
}

// INT_MAX covers any stack count an int can hold, so the caller need not pass the number it
// counted earlier.
void SpendAll(ICharacter* c, EffectID id) {
  if (c) BaseStatusEffect::RemoveEffectFromObject(id, IdOf(c), INT_MAX);
}

// The heal formula (Direct, the card's school) with the given target, for a hero caster; the
// amount itself for anyone else.
int HealFormula(const AbilityEffects& e, int amount, ICharacter* target, ::CardLogic* card, ::ComboType school) {
  if (!AsHero(e.Caster)) return amount;
  return Calculate::Heal(HealType::Direct, school, e.Caster, target, amount, card);
}
// Uses the effect's own school; HealDamagePerShieldCap calls the longer form because it heals with
// school None.
int HealFormula(const AbilityEffects& e, int amount, ICharacter* target, ::CardLogic* card) {
  return HealFormula(e, amount, target, card, e.ComboType);
}

// Pass calculate as true only with a raw amount. An amount that has been through HealFormula needs
// false, or the formula would be applied twice.
void QueueHeal(const AbilityEffects& e, ICharacter* healed, int amount, ::CardLogic* card, bool calculate) {
  if (!healed) return;
  std::make_shared<HealCommand>(HealType::Direct, e.ComboType, IdOf(healed), IdOf(e.Caster), amount, true, card,
                                calculate)
      ->AddToQueue();
}

// Plays the visual only and heals nothing. The caster is checked because its handle can read null
// by the time a delayed Execute runs.
void Visual(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  if (!show || !e.Caster || !slot) return;
  applier_common::PlayEffectFX(e, e.Caster->gameObject(), slot->gameObject(), amount, false, true);
}

// The heals of this file: the plan the effect applies the formula to itself, the command healing
// the amount as it is and carrying the card.
class CountedHeal : public HealEffectBase {
 protected:
  static Plan Formulated(int amount, ICharacter* healed) {
    Plan p;
    p.amount = amount;
    p.healed = healed;
    // The command must not calculate again, since subclasses that want the formula have already
    // applied it in Compute.
    p.calculate = false;
    p.passCard = true;
    return p;
  }
};

// ---- status stacks ----

class HealDamageAndHealPerRage : public CountedHeal {
 public:
  int ModifiedHeal = 0;
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    // One object serves each slot of an activation, so the count is cleared first; a slot that
    // never reaches Compute then cannot spend on the previous slot's count.
    _rage = 0;
    CountedHeal::Execute(slot, showDefaultFX);
    // Spending waits until the inherited Execute is done, because Compute reads the stacks during
    // that call.
    if (_rage > 0 && Value3 == 1) SpendAll(Caster, EffectID::Rage);
  }

 protected:
  Plan Compute(BoardSlot*, ICharacter* c) override {
    _rage = StacksOrSay(Caster, EffectID::Rage, "Target has no Rage");
    int a = HealFormula(*this, Value1, c, CardLogic);
    int b = HealFormula(*this, Value2, c, CardLogic);
    // The formula is applied to one unit and the result multiplied, so whatever it adds counts
    // once per stack. With a = 5, b = 2 and 3 Rage the heal is 5 + 3 * 2 = 11; without Rage it is
    // still 5.
    ModifiedHeal = a + _rage * b;
    return Formulated(ModifiedHeal, Caster);
  }
  int _rage = 0;
};

// Reads Rage on the slot's character but heals the caster.
class HealDamageIfRageThresh : public CountedHeal {
 public:
  int ModifiedHeal = 0;

 protected:
  Plan Compute(BoardSlot*, ICharacter* c) override {
    int rage = StacksOrSay(c, EffectID::Rage, "Target has no Rage");
    // The threshold is inclusive: with Value2 4, 3 stacks give a plan that heals nothing and 4
    // stacks heal. The amount does not grow with further stacks.
    if (rage < Value2) {
      Plan none;
      none.heal = false;
      return none;
    }
    if (AsHero(Caster)) ModifiedHeal = HealFormula(*this, Value1, Caster, CardLogic);
    return Formulated(ModifiedHeal, Caster);
  }
};

// Value1 per stack of a status on the counted character, through the formula with the caster as
// target; the caster is healed. Spend: Value3 1 ends the counted status after the heal is queued.
template <EffectID Status, bool OnCaster, bool Spends>
class HealPerStacks : public CountedHeal {
 public:
  explicit HealPerStacks(const char* missing) : _missing(missing) {}
  int ModifiedHeal = 0;
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    _count = 0;
    CountedHeal::Execute(slot, showDefaultFX);
    // The spend always hits the caster, so Spends only fits together with OnCaster; otherwise the
    // status removed would not be the one counted.
    if (Spends && _count > 0 && Value3 == 1) SpendAll(Caster, Status);
  }

 protected:
  Plan Compute(BoardSlot*, ICharacter* c) override {
    _count = StacksOrSay(OnCaster ? Caster.get() : c, Status, _missing);
    // Here the product goes through the formula once, unlike the Rage heal above: 4 stacks with
    // Value1 2 hand it 8.
    ModifiedHeal = HealFormula(*this, _count * Value1, Caster, CardLogic);
    return Formulated(ModifiedHeal, Caster);
  }
  // Only the pointer is kept, so the text must outlive the effect; the string literals given at
  // registration do.
  const char* _missing;
  int _count = 0;
};
using HealDamagePerDevotion = HealPerStacks<EffectID::Devotion, true, true>;
using HealDamagePerHemorrhage = HealPerStacks<EffectID::Hemorrhage, true, true>;
using HealDamagePerPoison = HealPerStacks<EffectID::Poison, false, false>;
using HealDamagePerShock = HealPerStacks<EffectID::Shock, false, false>;

// The caster's damage-over-time stacks, healed to the caster when the card is aimed at a hero.
class HealDamagePerDOT : public CountedHeal {
 public:
  int ModifiedHeal = 0;

 protected:
  Plan Compute(BoardSlot*, ICharacter*) override {
    // Value1 plays no part: 6 stacks heal 6. The hero check looks at the character the activation
    // was aimed at, not at the slot's.
    ModifiedHeal = AsHero(Target) && AsHero(Caster) ? Stacks(Caster, EffectID::DOT) : 0;
    Plan p = Formulated(ModifiedHeal, Caster);
    p.areaRule = true;
    return p;
  }
};

// A heal the command puts through the formula, queued only when it heals something; the visual
// plays either way.
class QueuedWhenPositive : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* c = applier_common::SlotCharacter(slot);
    if (!c) return;
    int amount = Amount() * Value1;
    // The raw amount is queued and the command applies the formula, so the visual below gets the
    // number from before the formula.
    if (amount > 0) QueueHeal(*this, c, amount, nullptr, true);
    Visual(*this, slot, amount, showDefaultFX);
  }

 protected:
  virtual int Amount() = 0;
};

// Adds up the amounts of the caster's negative statuses rather than counting them: two statuses of
// 3 and 2 give 5, and with Value1 2 a raw heal of 10.
class HealDamagePerDebuff : public QueuedWhenPositive {
  int Amount() override {
    int n = 0;
    if (Caster)
      for (BaseStatusEffect* s : BaseStatusEffect::GetNegativeEffects(IdOf(Caster)))
        if (s) n += s->Amount();
    return n;
  }
};

// Every minion on the board, of either side.
class HealDamagePerMinion : public QueuedWhenPositive {
  // Walks the summon rows only. A missing manager, player or board adds nothing, so the count can
  // be partial but never fails.
  int Amount() override {
    GameManager* gm = GameManager::Instance;
    int n = 0;
    for (Player* side : {gm ? gm->LocalPlayer() : nullptr, gm ? gm->RemotePlayer() : nullptr})
      if (side && side->Board)
        for (BoardSlot* s : side->Board->SummonPositions())
          if (s && AsMinion(s->Character())) ++n;
    return n;
  }
};

// ---- hand, cost, combo, casts ----

class HealDamagePerCardInHand : public CountedHeal {
 public:
  int ModifiedHeal = 0;

 protected:
  Plan Compute(BoardSlot*, ICharacter* c) override {
    // One share is granted on top of the cards: Value1 2 with 3 cards heals 2 + 2 * 3 = 8, and an
    // empty hand still heals 2. HealFormula is not used.
    ModifiedHeal = Value1 + Value1 * damage_common::HandCount(Caster);
    Plan p = Formulated(ModifiedHeal, c);
    p.areaRule = true;
    return p;
  }
};

class HealDamagePerFocusCardInHand : public CountedHeal {
 public:
  int ModifiedHeal = 0;

 protected:
  Plan Compute(BoardSlot*, ICharacter* c) override {
    int focus = damage_common::HandCount(Caster, [](const CardAsset& a) { return a.Focus; });
    // A caster that is not a hero heals 0 here, whereas HealFormula alone would have returned the
    // raw amount.
    ModifiedHeal = AsHero(Caster) ? HealFormula(*this, focus * Value1, Caster, nullptr) : 0;
    Plan p = Formulated(ModifiedHeal, c);
    p.areaRule = true;
    return p;
  }
};

class HealPerAPSpent : public CountedHeal {
 protected:
  Plan Compute(BoardSlot*, ICharacter*) override {
    // Without a card the cost is 0 and so is the heal. With Value1 3 and a cost of 2 the amount is
    // 6, not put through HealFormula.
    return Formulated(Value1 * (CardLogic ? CardLogic->CurrentAPCost() : 0), Caster);
  }
};

class HealPerComboMult : public CountedHeal {
 public:
  int ModifiedHealing = 0;

 protected:
  Plan Compute(BoardSlot*, ICharacter* c) override {
    int h = HealFormula(*this, Value1, Caster, nullptr);
    HeroVisual* hero = AsHero(Caster);
    int combo = hero && hero->Combo() ? hero->Combo()->Count() : 0;
    // The combo count adds whole copies of the base heal: h = 4 at combo 3 gives 4 + 3 * 4 = 16,
    // and no combo leaves 4.
    ModifiedHealing = h + combo * h;
    // Value2 1 sends the heal to the caster; any other value sends it to the slot's character.
    Plan p = Formulated(ModifiedHealing, Value2 == 1 ? Caster.get() : c);
    p.passCard = false;
    p.areaRule = true;
    return p;
  }
};

// The enemy heroes casting at the caster right now, whichever side casts the card.
class HealDamagePerTargeted : public CountedHeal {
 protected:
  Plan Compute(BoardSlot*, ICharacter* c) override {
    int aiming = damage_common::RemoteCastsAt(Caster);
    // Value1 is multiplied before the formula: 2 casts with Value1 3 hand it 6.
    Plan p = Formulated(HealFormula(*this, Value1 * aiming, c, CardLogic), c);
    p.visuals = AsHero(Caster) != nullptr;
    return p;
  }
};

// ---- shield ----

// The caster heals Value1 (through the formula, school None) per point of its shield, at most
// Value2 points; Value3 1 or more spends those points of shield at once.
class HealDamagePerShieldCap : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (!slot || !slot->Character() || !Caster) return;
    // With 7 shield, Value2 5 and a unit of 3, k is 5: the heal is 15 and spending leaves 2
    // shield. A k below 1 skips both heal and spending, but the visual still plays.
    int k = std::min(Caster->Shield(), Value2);
    if (k >= 1) {
      int unit = HealFormula(*this, Value1, Caster, CardLogic, ::ComboType::None);
      std::make_shared<HealCommand>(HealType::Direct, ::ComboType::None, IdOf(Caster), IdOf(Caster), k * unit, true,
                                    CardLogic, false)
          ->AddToQueue();
      if (Value3 >= 1)
        if (HeroVisual* hero = AsHero(Caster)) hero->SetShield(hero->Shield() - k);
    }
    Visual(*this, slot, Value1, showDefaultFX);
  }
};

// The slot gains Value1 shield per whole Value2 of the caster's shield (none with Value2 0).
class HealDamagePerShieldThresh : public AbilityEffects {
 public:
  int ModifiedShield = 0;
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* c = applier_common::SlotCharacter(slot);
    if (!c) return;
    int shield = Caster ? Caster->Shield() : 0;
    // Integer division drops the remainder: 11 shield with Value2 4 and Value1 3 gives 2 * 3 = 6.
    ModifiedShield = (Value2 != 0 ? shield / Value2 : 0) * Value1;
    // Queued even when the amount is 0, unlike the heals that wait for a positive one.
    std::make_shared<ApplyShieldCommand>(ComboType, c, Caster, ModifiedShield, CardLogic, true)->AddToQueue();
    Visual(*this, slot, ModifiedShield, showDefaultFX);
  }
};

}  // namespace

// Must run before a card naming one of these classes is loaded, since Create throws for a name the
// table lacks. The names are matched exactly against card content, so renaming a class here also
// changes the name cards must use.
void RegisterHealCountEffects() {
  using R = AbilityEffectsRegistry;
  SHARDLANE_REGISTER_EFFECT(HealDamageAndHealPerRage);
  SHARDLANE_REGISTER_EFFECT(HealDamageIfRageThresh);
  SHARDLANE_REGISTER_EFFECT(HealDamagePerCardInHand);
  SHARDLANE_REGISTER_EFFECT(HealDamagePerDOT);
  SHARDLANE_REGISTER_EFFECT(HealDamagePerDebuff);
  // The HealPerStacks classes need their log message at construction, so they cannot use the
  // macro, which calls a constructor without arguments.
  R::Register("HealDamagePerDevotion",
              [] { return std::unique_ptr<AbilityEffects>(new HealDamagePerDevotion("Target has no Devotion")); });
  SHARDLANE_REGISTER_EFFECT(HealDamagePerFocusCardInHand);
  R::Register("HealDamagePerHemorrhage",
              [] { return std::unique_ptr<AbilityEffects>(new HealDamagePerHemorrhage("Target has no Hemorrhage")); });
  SHARDLANE_REGISTER_EFFECT(HealDamagePerMinion);
  R::Register("HealDamagePerPoison",
              [] { return std::unique_ptr<AbilityEffects>(new HealDamagePerPoison("Target has no Poison")); });
  R::Register("HealDamagePerShock",
              [] { return std::unique_ptr<AbilityEffects>(new HealDamagePerShock("Target has no Shock")); });
  SHARDLANE_REGISTER_EFFECT(HealDamagePerShieldCap);
  SHARDLANE_REGISTER_EFFECT(HealDamagePerShieldThresh);
  SHARDLANE_REGISTER_EFFECT(HealDamagePerTargeted);
  SHARDLANE_REGISTER_EFFECT(HealPerAPSpent);
  SHARDLANE_REGISTER_EFFECT(HealPerComboMult);
}
