#include "effects/damage/damage_extra.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"

using namespace damage_common;

namespace {

// Value2 percent of the amount, rounded down.
int Percent(int value2, int d) {
  return static_cast<int>(std::floor(static_cast<float>(value2) * 0.01f * static_cast<float>(d)));
}

// d plus a bonus under a condition, the visual toward the slot, the target's object or the
// slot's occupant.
enum class Aim { Slot, Target, Item };
class ExtraDamage : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int amount = EffectTotal(target, Caster, CardLogic, false);
    QueueHit(*this, target, amount);
    if (!ShowsFX()) return;
    if (AimAt() == Aim::Slot) DefaultFX(*this, slot, amount, showDefaultFX);
    else FXTo(*this, AimAt() == Aim::Target ? target->gameObject() : slot->Item(), amount, showDefaultFX);
  }

 protected:
  virtual Aim AimAt() const { return Aim::Slot; }
  virtual int Bonus(int d, ICharacter* t, ICharacter* c) = 0;
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int d = Formula(*this, Value1, t, c, card, preview);
    return d + Bonus(d, t, c);
  }
};

class DealExtraDamageIfShielded : public ExtraDamage {
  int Bonus(int d, ICharacter*, ICharacter* c) override { return c && c->Armor() >= 1 ? Percent(Value2, d) : 0; }
};
class DealExtraDamagePerPower : public ExtraDamage {
  int Bonus(int, ICharacter*, ICharacter*) override { return 0; }
};
class DealExtraDamagePerShield : public ExtraDamage {
  Aim AimAt() const override { return Aim::Target; }
  int Bonus(int, ICharacter*, ICharacter* c) override { return c && c->Shield() >= 1 ? c->Shield() * Value2 : 0; }
};
class DealExtraDamageToShield : public ExtraDamage {
  Aim AimAt() const override { return Aim::Target; }
  int Bonus(int d, ICharacter* t, ICharacter*) override { return t && t->Shield() >= 1 ? Percent(Value2, d) : 0; }
};
class DealExtraDamageToSummons : public ExtraDamage {
  Aim AimAt() const override { return Aim::Item; }
  int Bonus(int d, ICharacter* t, ICharacter*) override { return AsMinion(t) ? Percent(Value2, d) : 0; }
};

// Computed in Execute only, no visual; the preview shows nothing for them.
class ExecuteOnlyExtra : public ExtraDamage {
 public:
  int EffectTotal(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int d = Formula(*this, Value1, target, Caster, CardLogic, false);
    QueueHit(*this, target, d + Bonus(d, target, Caster));
  }
};
class DealExtraDamagePerArmorWard : public ExecuteOnlyExtra {
  int Bonus(int, ICharacter*, ICharacter* c) override {
    if (!c || (c->Armor() <= 0 && c->Ward() <= 0)) return 0;
    return c->Armor() * Value2 + c->Ward() * Value2;
  }
};
class DealExtraDamagePerWard : public ExecuteOnlyExtra {
  int Bonus(int, ICharacter*, ICharacter* c) override { return c && c->Ward() > 0 ? c->Ward() * Value2 : 0; }
};

// d (more against a minion) to the target, and armour for the caster from what was dealt; the
// command puts the armour through the armour formula once more.
class DealExtraDamageToSummonsGainShield : public DamageEffect {
 public:
  int ModifiedArmor = 0;
  int EffectTotal(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int a = Formula(*this, Value1, target, Caster, CardLogic, false);
    int b = a;
    if (AsMinion(target)) {
      b = a + Percent(Value2, a);
      if (b >= 1) a = b;
    }
    QueueHit(*this, target, b);
    ModifiedArmor = a;
    ModifiedArmor = Calculate::Armor(ShieldType::Direct_Armor, ComboType, Caster, Caster, a);
    applier_common::Queue(
        std::make_shared<ApplyArmorCommand>(ComboType, Caster, Caster, ModifiedArmor, CardLogic, true));
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// Value3 is a percentage of health: a target under it takes its health plus armour (its
// defences still apply when the hit lands); any other target, and an empty slot, nothing.
class DealLethalDamageIfUnderPercentHP : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target || target->MaxHealth() <= 0) return;
    float fraction = static_cast<float>(target->Health()) / static_cast<float>(target->MaxHealth());
    if (!(fraction < static_cast<float>(Value3) * 0.01f)) return;
    ModifiedDamage = target->Health() + target->Armor();
    QueueHit(*this, target, ModifiedDamage);
    DefaultFX(*this, slot, ModifiedDamage, showDefaultFX);
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

class DealLethalDamageToSummon : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool) override {
    if (Minion* m = slot ? AsMinion(slot->Character()) : nullptr) m->Die(IdOf(Caster));
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// The summon of the caster's lane on the enemy board (Value1 1) or its own (Value1 0) dies.
class DealLethalDamageToSummonInLane : public DamageEffect {
 public:
  void Execute(BoardSlot*, bool) override {
    if (Value1 != 0 && Value1 != 1) return;
    BoardSlot* own = command_support::SlotOf(Caster);
    PlayerArea* board = Caster ? command_support::BoardOf(Caster->Owner()) : nullptr;
    if (Value1 == 1 && board) board = board->EnemyBoard;
    BoardSlot* summon = board && own ? board->GetSummonByLane(own->Lane) : nullptr;
    if (Minion* m = summon ? AsMinion(summon->Character()) : nullptr) m->Die(IdOf(Caster));
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// ---- stealth, summons and gains ----

// While the caster is stealthed the formula's amount grows by whole multiples of Value2 percent;
// with Value3 above 0 the target also loses all armour and takes a hit of its health. The preview
// asks the same amount (the health the hit would equal, without stripping the armour).
class DealStealthDamageToTarget : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int amount = EffectTotal(target, Caster, CardLogic, false);
    if (Stealthed(Caster) && Value3 > 0) target->AddArmor(ShieldType::Direct_Armor, -target->Armor(), IdOf(Caster));
    if (AsHero(target) || AsMinion(target)) QueueHit(*this, target, amount);
    DefaultFX(*this, slot, amount, showDefaultFX);
  }

 protected:
  static bool Stealthed(ICharacter* c) {
    HeroVisual* hero = AsHero(c);
    return hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Stealthed);
  }
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    if (!AsHero(c)) return Value1;
    int amount = Formula(*this, Value1, t, c, card, preview);
    if (!Stealthed(c)) return amount;
    amount += amount * engine::Mathf::RoundToInt(static_cast<float>(Value2) * 0.01f);
    if (Value3 > 0 && t) amount = t->Health();
    return amount;
  }
};

// Value1 percent of a minion's max health to the hero and the summon facing it.
class DealSummonHealthToHero : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    Minion* m = slot ? AsMinion(slot->Character()) : nullptr;
    if (!m || !slot->Owner || !slot->Owner->EnemyBoard) return;
    int amount = engine::Mathf::RoundToInt(static_cast<float>(Value1) * 0.01f * static_cast<float>(m->MaxHealth()));
    PlayerArea* facing = slot->Owner->EnemyBoard;
    BoardSlot* hero = facing->GetHeroByLane(slot->Lane);
    BoardSlot* summon = facing->GetSummonByLane(slot->Lane);
    if (hero && hero->Character()) QueueHit(*this, hero->Character(), amount);
    if (summon && summon->Character()) QueueHit(*this, summon->Character(), amount);
    if (showDefaultFX && AsHero(Caster) && hero && hero->Character())
      applier_common::PlayEffectFX(*this, slot->Item(), hero->Character()->gameObject(), amount, true, false);
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// The summon that stands across from a hero target: the one in the target's lane on the board
// facing the target's side.
Minion* SummonFacing(ICharacter* target) {
  HeroVisual* hero = AsHero(target);
  BoardSlot* slot = hero ? hero->boardSlot() : nullptr;
  PlayerArea* board = slot && slot->Owner ? slot->Owner->EnemyBoard : nullptr;
  BoardSlot* summon = board ? board->GetSummonByLane(slot->Lane) : nullptr;
  return summon ? AsMinion(summon->Character()) : nullptr;
}

// Value1 times the attack of the summon facing the target hero; Value3 above 0 sacrifices it.
class DealDamageFromMinionAttackMult : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    Minion* m = SummonFacing(t);
    int attack = m ? m->AttackDamage() : 0;
    return ModifiedDamage = AsHero(c) ? Formula(*this, Value1 * attack, t, c, card, preview) : attack;
  }
  void After(BoardSlot*, ICharacter* target, int) override {
    if (Value3 <= 0) return;
    if (Minion* m = SummonFacing(target)) m->Die(IdOf(Caster));
  }
};

// Value1 times the attack of the caster's own living summon in its lane, no formula.
class DealDamageMyMinionsAttack : public DamageEffect {
  int Total(ICharacter*, ICharacter* c, ::CardLogic*, bool) override {
    HeroVisual* hero = AsHero(c);
    PlayerArea* board = hero ? command_support::BoardOf(hero->Owner()) : nullptr;
    BoardSlot* own = hero ? hero->boardSlot() : nullptr;
    BoardSlot* summon = board && own ? board->GetSummonByLane(own->Lane) : nullptr;
    Minion* m = summon ? AsMinion(summon->Character()) : nullptr;
    return ModifiedDamage = m && m->Health() >= 1 ? m->AttackDamage() * Value1 : 0;
  }
};

// The hit runs at once; what it dealt (health plus armour it took, as the target recorded it)
// becomes the caster side's gain. Only an entry this hit recorded counts: a hit that was stopped
// before it reached the target (Stasis) or an empty slot, which records nothing, gives nothing.
class GainFromHit : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int amount = Amount(target);
    DamageHistory* history = target->DamageHistory();
    size_t before = history ? history->Entries().size() : 0;
    RunHitNow(*this, target, amount);
    int dealt = history && history->Entries().size() > before ? history->Entries().back().Total() : 0;
    Gain(dealt);
    DefaultFX(*this, slot, amount, showDefaultFX);
  }

 protected:
  virtual int Amount(ICharacter* target) { return EffectTotal(target, Caster, CardLogic, false); }
  virtual void Gain(int dealt) = 0;
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    if (AsHero(c)) ModifiedDamage = Formula(*this, Value1, t, c, card, preview);
    return ModifiedDamage;
  }
  std::vector<ICharacter*> CasterRow() const {
    std::vector<ICharacter*> out;
    if (!Caster || !BoardManager::instance) return out;
    for (BoardSlot* s : BoardManager::instance->GetAOETargets(IdOf(Caster), false))
      if (s && s->Character()) out.push_back(s->Character());
    return out;
  }
};

class DealDamageGainShield : public GainFromHit {
  void Gain(int dealt) override {
    if (Caster && dealt > 0) Caster->AddArmor(ShieldType::Direct_Armor, dealt, IdOf(Caster));
  }
};

class DealDamageGainShieldPerAPSpent : public GainFromHit {
 public:
  int ModifiedCardAPcost = 1;
  int EffectTotal(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }

 protected:
  int Amount(ICharacter*) override {
    ModifiedCardAPcost = CardLogic ? CardLogic->CurrentAPCost() : 0;
    GameLog::Normal(std::to_string(ModifiedCardAPcost) + " = Current AP Cost");
    return ModifiedDamage = Value1 * ModifiedCardAPcost;
  }
  void Gain(int dealt) override {
    if (Caster && dealt > 0) Caster->AddArmor(ShieldType::Direct_Armor, dealt, IdOf(Caster));
  }
};

class DealDamageGainShieldstealSplash : public GainFromHit {
  void Gain(int dealt) override {
    for (ICharacter* c : CasterRow())
      applier_common::Queue(std::make_shared<ApplyShieldCommand>(ComboType, c, Caster, dealt, CardLogic, true));
  }
};

class DealDamageHealSplash : public GainFromHit {
  void Gain(int dealt) override {
    for (ICharacter* c : CasterRow())
      applier_common::Queue(std::make_shared<HealCommand>(HealType::Direct, ComboType, IdOf(c), IdOf(Caster), dealt,
                                                          true, CardLogic, true));
  }
};

}  // namespace

void RegisterDamageExtraEffects() {
  SHARDLANE_REGISTER_EFFECT(DealExtraDamageIfShielded);
  SHARDLANE_REGISTER_EFFECT(DealExtraDamagePerArmorWard);
  SHARDLANE_REGISTER_EFFECT(DealExtraDamagePerPower);
  SHARDLANE_REGISTER_EFFECT(DealExtraDamagePerShield);
  SHARDLANE_REGISTER_EFFECT(DealExtraDamagePerWard);
  SHARDLANE_REGISTER_EFFECT(DealExtraDamageToShield);
  SHARDLANE_REGISTER_EFFECT(DealExtraDamageToSummons);
  SHARDLANE_REGISTER_EFFECT(DealExtraDamageToSummonsGainShield);
  SHARDLANE_REGISTER_EFFECT(DealLethalDamageIfUnderPercentHP);
  SHARDLANE_REGISTER_EFFECT(DealLethalDamageToSummon);
  SHARDLANE_REGISTER_EFFECT(DealLethalDamageToSummonInLane);
  SHARDLANE_REGISTER_EFFECT(DealStealthDamageToTarget);
  SHARDLANE_REGISTER_EFFECT(DealSummonHealthToHero);
  SHARDLANE_REGISTER_EFFECT(DealDamageFromMinionAttackMult);
  SHARDLANE_REGISTER_EFFECT(DealDamageMyMinionsAttack);
  SHARDLANE_REGISTER_EFFECT(DealDamageGainShield);
  SHARDLANE_REGISTER_EFFECT(DealDamageGainShieldPerAPSpent);
  SHARDLANE_REGISTER_EFFECT(DealDamageGainShieldstealSplash);
  SHARDLANE_REGISTER_EFFECT(DealDamageHealSplash);
}
