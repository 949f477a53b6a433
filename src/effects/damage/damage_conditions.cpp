/*
 * Defines and registers the damage effects whose amount or crit depends on a condition of the
 * target, the caster or the card. The classes compute their amount in Total or EffectTotal, which
 * serves both the preview and the play, and keep the spending of chi, wounds and stances in Before
 * and After, so asking for an amount spends nothing. CritIf, MultIf and MultIfSwitched receive
 * their condition as a function at registration, while the other classes have it built in. Whether
 * a bonus or multiplier is applied ahead of the formula or on its result differs from class to
 * class and changes the damage, so that order must be kept when editing.
 */
#include "effects/damage/damage_conditions.h"

#include <algorithm>
#include <functional>
#include <string>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/resources/chi.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "status/effect_id.h"

using namespace damage_common;

namespace {

// A hero without an Effects object counts as not having the flag.
bool HeroHas(ICharacter* c, HeroEffects e) {
  HeroVisual* h = AsHero(c);
  return h && h->Effects() && h->Effects()->Has(e);
}
bool MinionHas(ICharacter* c, MinionEffects e) {
  Minion* m = AsMinion(c);
  return m && m->Effects && m->Effects->Has(e);
}
// Heroes and minions have separate flag enums, so the caller names the same status once for each
// kind.
bool Flagged(ICharacter* c, HeroEffects h, MinionEffects m) { return HeroHas(c, h) || MinionHas(c, m); }

// F without card: the formula with no card and no crit (the school is still the card's).
int FNoCard(const AbilityEffects& e, int x, ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) {
  // The target's defences are already in this result, so whatever a caller adds or multiplies
  // afterwards is not reduced by them.
  if (!AsHero(c)) return x;
  return Calculate::Damage(DamageSource::Direct, SchoolOf(card), x, c, t, nullptr, false, preview, true, nullptr);
}
// Unlike FNoCard this still hands the card to the formula. Only the amount is computed without
// crit; the hit command carries its own crit flag.
int FNoCrit(const AbilityEffects& e, int x, ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) {
  return FormulaCrit(e, x, t, c, card, preview, false);
}

// ---- bonus ----

// The base and a conditional bonus each through the formula when at least 1.
template <class Cond>
class BonusTwice : public DamageEffect {
 protected:
  // Because the two parts go through the formula separately, a flat bonus counts twice. If the
  // formula added 2, Value1 5 and Value2 3 would give 7 + 5 = 12, where a single pass over 8 would
  // give 10.
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int bonus = Cond{}(*this, t, c) ? Value2 : 0;
    // A part below 1 skips the formula, so a bonus of 0 cannot pick up flat damage and turn into a
    // hit of its own.
    int base = Value1 >= 1 ? Formula(*this, Value1, t, c, card, preview) : Value1;
    int extra = bonus >= 1 ? Formula(*this, bonus, t, c, card, preview) : bonus;
    // The sum is held at 0 or more for a hero only; any other caster deals the plain sum of the
    // raw values.
    return AsHero(c) ? std::max(base + extra, 0) : Value1 + bonus;
  }
};
struct HasChiAtLeastV3 {
  bool operator()(const AbilityEffects& e, ICharacter*, ICharacter* c) const {
    // Carries is needed beside the count: with Value3 0 a caster without chi would pass on 0 >= 0.
    return c && Stacks(c, EffectID::Chi) >= e.Value3 && Carries(c, EffectID::Chi);
  }
};
struct TargetWeak {
  bool operator()(const AbilityEffects&, ICharacter* t, ICharacter*) const { return Carries(t, EffectID::Weak); }
};

// Spends Value3 chi on every hit, bonus or not.
class DealDamageBonusIfChi : public BonusTwice<HasChiAtLeastV3> {
  // Runs after the amount is fixed, so the condition saw the chi as it was before this spending. A
  // caster without the chi component spends nothing.
  void After(BoardSlot*, ICharacter*, int) override {
    if (auto* chi = Caster && Caster->gameObject() ? Caster->gameObject()->GetComponent<StatusEffect_Chi>() : nullptr)
      chi->ChangeAmount(-Value3);
  }
};
using DealDamageBonusIfWeak = BonusTwice<TargetWeak>;

class DealDamageBonusIfDash : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    HeroVisual* hero = AsHero(c);
    if (!hero) return Value1;
    int a = FNoCard(*this, Value1, t, c, card, preview);
    // Value3 chooses between adding and multiplying. With a formula result of 6 and Value2 2,
    // Value3 1 gives 8 and any other value gives 12.
    if (hero->Effects() && hero->Effects()->Dashed) a = Value3 == 1 ? a + Value2 : a * Value2;
    return a;
  }
};

class DealDamageBonusIfLessThanTarget : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int a = FNoCard(*this, Value1, t, c, card, preview);
    // The comparison is strict, so equal health gives no bonus. It also holds for a caster that is
    // not a hero, whose raw Value1 is then multiplied.
    if (c && t && c->Health() < t->Health()) a *= Value2;
    return a;
  }
};

// Sets off the target's shock with the hit (the shock's own damage, its stacks kept).
class DealDamageBonusIfShocked : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    return Formula(*this, Value1, t, c, card, preview);
  }
};

class DealDamageBonusIfSwapped : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    HeroVisual* hero = AsHero(c);
    // The formula runs only for a hero that has swapped; otherwise Value1 goes out as it stands.
    if (!hero || !hero->Effects() || !hero->Effects()->Swapped) return Value1;
    // Multiplied ahead of the formula, so flat bonuses are added once and not scaled by Value2.
    return FNoCard(*this, Value1 * Value2, t, c, card, preview);
  }
};

class DealDamageBonusIfWound : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int a = Formula(*this, Value1, t, c, card, preview);
    // Tests the flag and not the stacks, so one wound or five add the same Value2, and the
    // target's defences do not reduce it.
    if (Flagged(t, HeroEffects::Wound, MinionEffects::Wounded)) a += Value2;
    return a;
  }
};

class DealDamageBonusLowHP : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int a = FNoCard(*this, Value1, t, c, card, preview);
    // The threshold is inclusive: with Value3 10 a target at 10 health takes the multiplied
    // amount, one at 11 does not.
    if (t && t->Health() <= Value3) a *= Value2;
    return a;
  }
};

class DealDamageBonusMaxFury : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    HeroVisual* hero = AsHero(c);
    if (!hero) return Value1;
    int a = FNoCard(*this, Value1, t, c, card, preview);
    // Fury above the maximum counts as full too.
    if (hero->HeroFury() >= hero->MaxFury) a *= Value2;
    return a;
  }
};

class DealDamageBonusMight : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    HeroVisual* hero = AsHero(c);
    if (!hero) return Value1;
    int a = FNoCrit(*this, Value1, t, c, card, preview);
    // Adds the flat power Value2 - 1 more times on top of the formula's result. With PowerFlat 3
    // and Value2 3 that is 6 extra; with Value2 1 it is nothing.
    if (hero->Effects() && hero->Effects()->Has(HeroEffects::Might))
      a += engine::Mathf::RoundToInt(static_cast<float>(hero->Effects()->PowerFlat()) * static_cast<float>(Value2 - 1));
    return a;
  }
};

class DealDamageBonusPower : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    HeroVisual* hero = AsHero(c);
    if (!hero) return Value1;
    int a = FNoCrit(*this, Value1, t, c, card, preview);
    // The extra is a share of Value1, not of the formula's result. With TotalPower 0.25, Value2 3
    // and Value1 8 it is 0.25 * 2 * 8 = 4, rounded to a whole number and added after the defences.
    if (hero->Effects() && hero->Effects()->Has(HeroEffects::Power))
      a += engine::Mathf::RoundToInt(hero->Effects()->TotalPower() * static_cast<float>(Value2 - 1) *
                                     static_cast<float>(Value1));
    return a;
  }
};

// Computed in Execute: Value1, times Value2 when the tested character (the caster with Value3
// below 1, the target otherwise) has no armour; the preview shows nothing for it.
class DealDamageBonusNoArmor : public DamageEffect {
 public:
  int EffectTotal(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
  // Replaces the base Execute entirely, so Before, After, Instant and HitCrit have no effect in
  // this class and _preview is not cleared.
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int a = Value1;
    ICharacter* tested = Value3 < 1 ? Caster.get() : target;
    if (tested && tested->Armor() < 1) a *= Value2;
    // The multiplied value enters the formula, so flat bonuses are not scaled. The school is the
    // effect's own here, and the formula gets neither card nor crit; a caster that is not a hero
    // deals the value raw.
    if (AsHero(Caster))
      a = Calculate::Damage(DamageSource::Direct, ComboType, a, Caster, target, nullptr, false, false, true, nullptr);
    QueueHit(*this, target, a);
    DefaultFX(*this, slot, a, showDefaultFX);
  }

 protected:
  // Total is pure virtual in the base and needs a body, but with EffectTotal overridden above
  // nothing calls it.
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// Value2 per wound stack added before the formula; Value3 1 ends the wounds after the hit.
class DealDamageBonusPerWound : public DamageEffect {
  // The wounds are added to the base, so the formula runs once over the whole. Value1 4, Value2 2
  // and 3 stacks send 10 into it.
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int base = Value1;
    if (Flagged(t, HeroEffects::Wound, MinionEffects::Wounded)) {
      // The flag can be set without the plain Wound status being there to count; the base then
      // stays Value1 and the case is logged.
      if (Carries(t, EffectID::Wound)) base += Value2 * Stacks(t, EffectID::Wound);
      else GameLog::Normal("Target has no Wound effect on them");
    }
    return Formula(*this, base, t, c, card, preview);
  }
  void After(BoardSlot*, ICharacter* target, int) override {
    // The stacks are already in the amount by now, so ending them does not weaken this hit. Any
    // Value3 other than 1 keeps them.
    if (Value3 == 1) RemoveStacks(target, EffectID::Wound, ALL_STACKS);
  }
};

class DealDamageBonusUnderHP : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    // Here Value2 is the health threshold and Value3 the bonus, whereas DealDamageBonusLowHP keeps
    // its threshold in Value3. With Value1 5, Value2 10 and Value3 4, a target at 10 health gives
    // 9 and one at 11 gives 5, before the formula.
    int base = t && t->Health() <= Value2 ? Value1 + Value3 : Value1;
    return Formula(*this, base, t, c, card, preview);
  }
};

// The formula without the target's defences, a vulnerable hero's extra half times (Value2 - 1),
// then the defences (which hold the target's own vulnerability).
class DealDamageBonusVulnerable : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int mult = Value2 - 1;
    // The defences are left out here because TargetEffects applies them below; with them on they
    // would count twice.
    int a = AsHero(c) ? FormulaCrit(*this, Value1, t, c, card, preview, false, false) : Value1;
    if (!t) return std::max(a, 0);
    // With a at 10 and Value2 3 the bonus is 10 * 0.5 * 2 = 10; with Value2 1 it is 0. It is taken
    // from the amount before the defences and added after them, so they do not reduce it.
    int bonus = HeroHas(t, HeroEffects::Vulnerable)
                    ? engine::Mathf::RoundToInt(static_cast<float>(a) * 0.5f * static_cast<float>(mult))
                    : 0;
    return std::max(TargetEffects(a, c, t, card, preview) + bonus, 0);
  }
};

// The vulnerability bonus on the formula's amount, the hit at once, Value3 AP on a kill.
class DealDamageBonusVulnerableIfKillGainAP : public KillRewardEffect {
 public:
  // Value2 1 adds nothing, and each step above it adds half of the amount: 8 with Value2 2 becomes
  // 12. A vulnerable minion counts as well as a hero, and a caster that is not a hero gets the
  // bonus on its raw Value1. This override does not record ModifiedDamage.
  int EffectTotal(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int a = AsHero(c) ? FNoCrit(*this, Value1, t, c, card, preview) : Value1;
    if (Flagged(t, HeroEffects::Vulnerable, MinionEffects::Vulnerable))
      a += engine::Mathf::RoundToInt(static_cast<float>(a) * 0.5f * static_cast<float>(Value2 - 1));
    return a;
  }

 protected:
  // The text tells what was gained: a caster that is not a hero gains no AP and shows none.
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    HeroVisual* hero = AsHero(Caster);
    if (!killed || !hero) return;
    hero->SetHeroAP(hero->HeroAP() + Value3);
    FloatText(hero, "+" + std::to_string(Value3) + " AP");
  }
};

// ---- crit-if ----

// The formula as a crit when the condition holds (and the hit carries the crit), as the common
// form otherwise; a caster that is not a hero deals Value1 raw.
class CritIf : public DamageEffect {
 public:
  using Test = std::function<bool(CritIf&, ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview)>;
  // The test is handed the effect itself, so it can read Value2 or CardLogic from the object being
  // computed instead of capturing them at registration.
  explicit CritIf(Test test) : _test(std::move(test)) {}

 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    // Reset on every computation, since one object can be asked about several targets and a crit
    // found for one must not stay for the next. Execute computes the amount just before it reads
    // HitCrit, so the flag belongs to that target.
    _isCrit = false;
    if (!AsHero(c)) return Value1;
    if (_test(*this, t, c, card, preview)) {
      _isCrit = true;
      return FormulaCrit(*this, Value1, t, c, card, preview, true);
    }
    return Formula(*this, Value1, t, c, card, preview);
  }
  // An effect already marked as a crit stays one when the condition fails.
  bool HitCrit() const override { return _isCrit || IsCrit; }
  bool _isCrit = false;
  Test _test;
};

template <class Make>
void RegisterCrit(const char* name, Make test) {
  // The test is captured by value because the factory outlives this call; each effect it creates
  // gets its own copy.
  AbilityEffectsRegistry::Register(name, [test] { return std::unique_ptr<AbilityEffects>(new CritIf(test)); });
}

// ---- mult-if ----

class MultIf : public DamageEffect {
 public:
  // Before: the multiplier is taken on Value1 ahead of the formula; after: on its result.
  // OnlyPositive: a Value2 below 1 leaves the amount as it is.
  using Test = std::function<bool(MultIf&, ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview)>;
  MultIf(Test test, bool before, bool onlyPositive, bool targetEffects = true)
      : _test(std::move(test)), _before(before), _onlyPositive(onlyPositive), _targetEffects(targetEffects) {}

 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    // With onlyPositive off, a Value2 of 0 really multiplies and brings the amount to 0; with it
    // on, the same value leaves the amount alone.
    bool mult = _test(*this, t, c, card, preview) && (!_onlyPositive || Value2 >= 1);
    // The order matters once the formula adds something flat. If it added 2, Value1 5 and Value2 3
    // would give 15 + 2 = 17 with the multiplier before, and 7 * 3 = 21 with it after.
    if (_before) {
      ModifiedDamage = mult ? Value1 * Value2 : Value1;
      return ModifiedDamage = Formula(*this, ModifiedDamage, t, c, card, preview, _targetEffects);
    }
    ModifiedDamage = Formula(*this, Value1, t, c, card, preview, _targetEffects);
    if (mult) ModifiedDamage *= Value2;
    return ModifiedDamage;
  }
  Test _test;
  bool _before, _onlyPositive, _targetEffects;
};

// Value3 1 switches the formula off for good; the multiplied amount is dealt whether or not the
// formula runs.
class MultIfSwitched : public DamageEffect {
 public:
  using Test = std::function<bool(MultIfSwitched&, ICharacter* t, ICharacter* c, ::CardLogic* card)>;
  MultIfSwitched(Test test, bool onlyPositive) : _test(std::move(test)), _onlyPositive(onlyPositive) {}
  int FinalDamage = 0;

 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    if (Value3 == 1) _applyCalculations = false;
    ModifiedDamage = Value1;
    if (_test(*this, t, c, card) && (!_onlyPositive || Value2 >= 1)) ModifiedDamage *= Value2;
    // ModifiedDamage keeps the multiplied amount from before the formula and FinalDamage what is
    // dealt, whereas MultIf records the formula's result in ModifiedDamage. Without the formula
    // the two are equal.
    FinalDamage = ModifiedDamage;
    if (AsHero(c) && _applyCalculations) FinalDamage = Formula(*this, ModifiedDamage, t, c, card, preview);
    return FinalDamage;
  }
  Test _test;
  bool _onlyPositive;
  bool _applyCalculations = true;
};

// The stance classes: Value3 1 or more ends the stance with the hit (guard before it is queued,
// strike after).
class DealDamageMultIfGuard : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    if (!AsHero(c)) return ModifiedDamage = Value1;
    ModifiedDamage = Value1;
    if (HeroHas(c, HeroEffects::StanceGuard) && Value2 >= 1) ModifiedDamage *= Value2;
    return ModifiedDamage = Formula(*this, ModifiedDamage, t, c, card, preview);
  }
  // The amount is fixed before this runs, so ending the stance here does not lose the multiplier
  // for this hit.
  void Before(BoardSlot*, ICharacter*) override {
    if (Value3 >= 1 && HeroHas(Caster, HeroEffects::StanceGuard))
      RemoveStacks(Caster, EffectID::Stance_Guard, ALL_STACKS);
  }
};

class DealDamageMultIfStrike : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    if (!AsHero(c)) return ModifiedDamage = Value1;
    ModifiedDamage = Value1;
    // Both changes come ahead of the formula, and Value3 also lowers the base, after the
    // multiplication: Value1 6, Value2 2 and Value3 1 give 12 - 2 = 10. Outside the stance neither
    // value matters.
    if (HeroHas(c, HeroEffects::StanceStrike)) {
      if (Value2 >= 1) ModifiedDamage *= Value2;
      if (Value3 >= 1) ModifiedDamage -= 2;
    }
    return ModifiedDamage = Formula(*this, ModifiedDamage, t, c, card, preview);
  }
  void After(BoardSlot*, ICharacter*, int) override {
    // The stance is tested again on Caster, so nothing is removed from a hero that is not in it.
    if (Value3 >= 1 && HeroHas(Caster, HeroEffects::StanceStrike))
      RemoveStacks(Caster, EffectID::Stance_Strike, ALL_STACKS);
  }
};

template <class T, class... A>
void RegisterWith(const char* name, A... args) {
  // The arguments are copied into the factory and passed to the constructor for each new effect,
  // so effects share no test object.
  AbilityEffectsRegistry::Register(name, [=] { return std::unique_ptr<AbilityEffects>(new T(args...)); });
}

}  // namespace

// CritIf, MultIf and MultIfSwitched each stand behind several effects that differ only in the test
// and the switches given here, so the name string is what identifies such an effect.
void RegisterDamageConditionEffects() {
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusIfChi);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusIfDash);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusIfLessThanTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusIfShocked);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusIfSwapped);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusIfWeak);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusIfWound);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusLowHP);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusMaxFury);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusMight);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusNoArmor);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusPerWound);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusPower);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusUnderHP);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusVulnerable);
  SHARDLANE_REGISTER_EFFECT(DealDamageBonusVulnerableIfKillGainAP);

  // The id is captured by value, since the returned test is kept long after this helper's argument
  // is gone.
  auto targetCarries = [](EffectID id) {
    return [id](CritIf&, ICharacter* t, ICharacter*, ::CardLogic*, bool) { return Carries(t, id); };
  };
  // The caster must carry the status as well as reach Value2; otherwise a Value2 of 0 would pass
  // for a caster without it.
  auto casterAtLeast = [](EffectID id) {
    return [id](CritIf& e, ICharacter*, ICharacter* c, ::CardLogic*, bool) {
      return Carries(c, id) && Stacks(c, id) >= e.Value2;
    };
  };
  RegisterCrit("DealDamageCritIfBlind", targetCarries(EffectID::Blind));
  RegisterCrit("DealDamageCritIfBlindOrStun", [](CritIf&, ICharacter* t, ICharacter*, ::CardLogic*, bool) {
    return Carries(t, EffectID::Blind) || Carries(t, EffectID::Stun);
  });
  RegisterCrit("DealDamageCritIfCombo", [](CritIf& e, ICharacter*, ICharacter*, ::CardLogic*, bool) {
    return e.CardLogic && e.CardLogic->ComboActive;
  });
  RegisterCrit("DealDamageCritIfDiscardThisTurn", [](CritIf&, ICharacter*, ICharacter* c, ::CardLogic*, bool) {
    HeroVisual* h = AsHero(c);
    return h && h->CardHistory() && h->CardHistory()->DiscardsThisTurn() >= 1;
  });
  RegisterCrit("DealDamageCritIfFaith", casterAtLeast(EffectID::Faith));
  RegisterCrit("DealDamageCritIfFree", [](CritIf& e, ICharacter*, ICharacter*, ::CardLogic*, bool) {
    // A cost reduced below 0 counts as free too. An effect without a card never passes.
    return e.CardLogic && e.CardLogic->CurrentAPCost() <= 0;
  });
  RegisterCrit("DealDamageCritIfHex", targetCarries(EffectID::Hex));
  RegisterCrit("DealDamageCritIfLostHealthThisTurn", [](CritIf&, ICharacter*, ICharacter* c, ::CardLogic*, bool) {
    HeroVisual* h = AsHero(c);
    return h && h->HealthHistory() && h->HealthHistory()->TotalTurnDamage() >= 1;
  });
  RegisterCrit("DealDamageCritIfOverloadThresh",
               [](CritIf& e, ICharacter*, ICharacter* c, ::CardLogic* card, bool preview) {
                 // In play only the overload the card has used counts. The preview also accepts
                 // the Overload stacks the caster holds at that moment.
                 if (card && card->OverloadedAPUsed() >= e.Value2) return true;
                 return preview && Carries(c, EffectID::Overload) && Stacks(c, EffectID::Overload) >= e.Value2;
               });
  RegisterCrit("DealDamageCritIfPoison", targetCarries(EffectID::Poison));
  RegisterCrit("DealDamageCritIfResilience", casterAtLeast(EffectID::Resilience));
  RegisterCrit("DealDamageCritIfTargeted",
               [](CritIf&, ICharacter* t, ICharacter* c, ::CardLogic*, bool) { return AimingAt(t, c); });
  RegisterCrit("DealDamageCritIfWeak", targetCarries(EffectID::Weak));

  using T = MultIf::Test;
  // Names for the constructor's before and onlyPositive switches, so that the registrations below
  // can be read without looking up the order of the booleans.
  const bool kBefore = true, kAfter = false, kPositive = true, kAny = false;
  RegisterWith<MultIf>("DealDamageMultIfBurn", T([](MultIf&, ICharacter* t, ICharacter*, ::CardLogic*, bool) {
                         return Carries(t, EffectID::Burn);
                       }),
                       kAfter, kAny);
  RegisterWith<MultIf>("DealDamageMultIfCombo", T([](MultIf& e, ICharacter* t, ICharacter*, ::CardLogic*, bool) {
                         HeroCombos* combo = t ? t->Combo() : nullptr;
                         // A target without a combo counts as 0, so a Value3 of 0 or less passes
                         // for it.
                         return (combo ? combo->Count() : 0) >= e.Value3;
                       }),
                       kAfter, kAny);
  RegisterWith<MultIf>("DealDamageMultIfFullHealth", T([](MultIf&, ICharacter*, ICharacter* c, ::CardLogic*, bool) {
                         // Health above the maximum counts as full.
                         return c && c->Health() >= c->MaxHealth();
                       }),
                       kAfter, kAny);
  RegisterWith<MultIf>("DealDamageMultIfHealedThisTurn", T([](MultIf&, ICharacter*, ICharacter* c, ::CardLogic*, bool) {
                         HeroVisual* h = AsHero(c);
                         return h && h->HealthHistory() && h->HealthHistory()->TotalTurnHealing() >= 1;
                       }),
                       kAfter, kAny);
  RegisterWith<MultIf>("DealDamageMultIfLastCardInHand",
                       T([](MultIf&, ICharacter*, ICharacter* c, ::CardLogic*, bool preview) {
                         // The 1 stands for the played card, which the preview still finds in the
                         // hand. The last card gives 1 + 0 in the preview and 0 + 1 in play; with
                         // one more card held both give 2 and the test fails. A caster that is not
                         // a hero has a hand count of 0 and passes.
                         return HandCount(c) + (preview ? 0 : 1) <= 1;
                       }),
                       kBefore, kAny);
  // The last argument switches the target's defences off inside the formula for this effect; the
  // other MultIf registrations leave them on.
  RegisterWith<MultIf>("DealDamageMultIfMinionInMyLane",
                       T([](MultIf&, ICharacter*, ICharacter* c, ::CardLogic*, bool) { return MinionInOwnLane(c); }),
                       kBefore, kAny, false);
  RegisterWith<MultIf>("DealDamageMultIfShock", T([](MultIf&, ICharacter* t, ICharacter*, ::CardLogic*, bool) {
                         return Flagged(t, HeroEffects::Shock, MinionEffects::Shock);
                       }),
                       kBefore, kPositive);
  RegisterWith<MultIf>("DealDamageMultIfTargetPoison", T([](MultIf&, ICharacter* t, ICharacter*, ::CardLogic*, bool) {
                         return Flagged(t, HeroEffects::Poison, MinionEffects::Poison);
                       }),
                       kBefore, kPositive);
  SHARDLANE_REGISTER_EFFECT(DealDamageMultIfGuard);
  SHARDLANE_REGISTER_EFFECT(DealDamageMultIfStrike);

  using S = MultIfSwitched::Test;
  // Without a card the test fails and Value1 is not multiplied.
  RegisterWith<MultIfSwitched>("DealDamageMultIfNoCost",
                               S([](MultIfSwitched&, ICharacter*, ICharacter*, ::CardLogic* card) {
                                 return card && card->CurrentAPCost() <= 0;
                               }),
                               kAny);
  RegisterWith<MultIfSwitched>(
      "DealDamageMultIfTargeted",
      S([](MultIfSwitched&, ICharacter* t, ICharacter* c, ::CardLogic*) { return AimingAt(t, c); }), kAny);
  // This asks the burn flags of heroes and minions, while DealDamageMultIfBurn asks for the Burn
  // status itself. The multiplier also goes ahead of the formula here and on its result there.
  RegisterWith<MultIfSwitched>("DealDamageMultIfTargetBurned",
                               S([](MultIfSwitched&, ICharacter* t, ICharacter*, ::CardLogic*) {
                                 return Flagged(t, HeroEffects::Burn, MinionEffects::Burn);
                               }),
                               kPositive);
}
