// The statuses written as rows (a class name and its rules): each named class answers the id and
// type it had when it was a class of its own and carries its own name, and the over-time family
// shows the icon and holds the flags each of its classes had.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "status/action_status_effects.h"
#include "status/condition_status_effects.h"
#include "status/crowd_control_status_effects.h"
#include "status/defensive_status_effects.h"
#include "status/marker_debuffs.h"
#include "status/over_time_status_effects.h"
#include "status/return_status_effects.h"
#include "status/stat_status_effects.h"

namespace status_rows_test {
namespace {

// Checks classes by table: each row pairs a status class with the answers expected of it, and one
// loop per test builds the class and compares. The class is known only as a template argument, so
// Row and Flags each turn it into a plain function pointer, which lets rows for unrelated classes
// share one array. The first test asks a fresh object for its id, type and class name through the
// base class. The second goes through Peek, a thin subclass, to read the icon and the two flags.
// No battle, scene or running application is set up; the objects are only constructed, asked and
// destroyed.
struct RowCase {
  // Both the expected class name and the label of a failure, so it must be the full spelling,
  // StatusEffect_ prefix included.
  const char* name;
  // Not unique across the rows: StatusEffect_Darkseed and StatusEffect_DOT both answer
  // EffectID::DOT and differ in their type, Debuff against DoT.
  EffectID id;
  EffectTypeID type;
  // A plain function pointer rather than a std::function: the row carries no state, and every call
  // hands the caller a new object to own.
  std::unique_ptr<BaseStatusEffect> (*make)();
};

// The class has to be named explicitly, as in Row<StatusEffect_Haste>(...), because T appears in
// no parameter and cannot be deduced. It also has to be default constructible.
template <class T>
RowCase Row(const char* name, EffectID id, EffectTypeID type) {
  // The braces fill RowCase in the order its fields are declared, so reordering the fields means
  // reordering this list. The lambda must stay without captures, since only then does it convert
  // to the function pointer; T is usable inside because it is a template argument, not a captured
  // value.
  return {name, id, type, [] { return std::unique_ptr<BaseStatusEffect>(new T()); }};
}

// A new status class gets a row here, with its name written twice: once as the template argument
// and once as the string.
TEST(StatusRowsTest, EachRowAnswersTheIdTypeAndNameOfItsClass) {
  // The id and type are spelled out by hand because neither follows reliably from the class name.
  // StatusEffect_HOT answers the id Regen, and StatusEffect_CCReduction answers CC_Reduction. Most
  // channeled classes are of type Channel, yet the channeled Poison, Burn and Bleed are Debuff,
  // while the channeled Wound and HOT are Channel again.
  const RowCase rows[] = {
      Row<StatusEffect_Haste>("StatusEffect_Haste", EffectID::Haste, EffectTypeID::Buff),
      Row<StatusEffect_Haste_Channeled>("StatusEffect_Haste_Channeled", EffectID::Haste_Channeled,
                                        EffectTypeID::Channel),
      Row<StatusEffect_Fury>("StatusEffect_Fury", EffectID::Fury, EffectTypeID::CC),
      Row<StatusEffect_Frenzy>("StatusEffect_Frenzy", EffectID::Frenzy, EffectTypeID::Buff),
      Row<StatusEffect_Wrath>("StatusEffect_Wrath", EffectID::Wrath, EffectTypeID::Buff),
      Row<StatusEffect_Minion_Frenzy>("StatusEffect_Minion_Frenzy", EffectID::Minion_Frenzy, EffectTypeID::Buff),
      Row<StatusEffect_Stun>("StatusEffect_Stun", EffectID::Stun, EffectTypeID::CC),
      Row<StatusEffect_Stun_Channeled>("StatusEffect_Stun_Channeled", EffectID::Stun_Channeled, EffectTypeID::Channel),
      Row<StatusEffect_Silence>("StatusEffect_Silence", EffectID::Silence, EffectTypeID::CC),
      Row<StatusEffect_Silence_Channeled>("StatusEffect_Silence_Channeled", EffectID::Silence_Channeled,
                                          EffectTypeID::Channel),
      Row<StatusEffect_Immobilize>("StatusEffect_Immobilize", EffectID::Immobilize, EffectTypeID::CC),
      Row<StatusEffect_Immobilize_Channeled>("StatusEffect_Immobilize_Channeled", EffectID::Immobilize_Channeled,
                                             EffectTypeID::Channel),
      Row<StatusEffect_Stasis>("StatusEffect_Stasis", EffectID::Stasis, EffectTypeID::Buff),
      Row<StatusEffect_Stasis_Channeled>("StatusEffect_Stasis_Channeled", EffectID::Stasis_Channeled,
                                         EffectTypeID::Channel),
      Row<StatusEffect_Daze>("StatusEffect_Daze", EffectID::Daze, EffectTypeID::Debuff),
      Row<StatusEffect_Blind>("StatusEffect_Blind", EffectID::Blind, EffectTypeID::CC),
      Row<StatusEffect_Polymorph>("StatusEffect_Polymorph", EffectID::Polymorph, EffectTypeID::Debuff),
      Row<StatusEffect_Absorb>("StatusEffect_Absorb", EffectID::Absorb, EffectTypeID::Buff),
      Row<StatusEffect_Absorb_Channeled>("StatusEffect_Absorb_Channeled", EffectID::Absorb_Channeled,
                                         EffectTypeID::Channel),
      Row<StatusEffect_Deflect>("StatusEffect_Deflect", EffectID::Deflect, EffectTypeID::Stance),
      Row<StatusEffect_Deflect_Channeled>("StatusEffect_Deflect_Channeled", EffectID::Deflect_Channeled,
                                          EffectTypeID::Channel),
      Row<StatusEffect_Immune>("StatusEffect_Immune", EffectID::Immune, EffectTypeID::BuffDefense),
      Row<StatusEffect_Immune_Channeled>("StatusEffect_Immune_Channeled", EffectID::Immnue_Channeled,
                                         EffectTypeID::Channel),
      Row<StatusEffect_LifeSteal>("StatusEffect_LifeSteal", EffectID::Lifesteal, EffectTypeID::Buff),
      Row<StatusEffect_Stealth>("StatusEffect_Stealth", EffectID::Stealth, EffectTypeID::BuffDefense),
      Row<StatusEffect_Darkseed>("StatusEffect_Darkseed", EffectID::DOT, EffectTypeID::Debuff),
      Row<StatusEffect_Toxic>("StatusEffect_Toxic", EffectID::Toxic, EffectTypeID::Debuff),
      Row<StatusEffect_Corruption>("StatusEffect_Corruption", EffectID::Corruption, EffectTypeID::Debuff),
      Row<StatusEffect_Curse>("StatusEffect_Curse", EffectID::Curse, EffectTypeID::Debuff),
      Row<StatusEffect_Ignite>("StatusEffect_Ignite", EffectID::Ignite, EffectTypeID::Debuff),
      Row<StatusEffect_DelayedDamage>("StatusEffect_DelayedDamage", EffectID::DelayedDamage, EffectTypeID::Debuff),
      Row<StatusEffect_Thorns>("StatusEffect_Thorns", EffectID::Thorns, EffectTypeID::BuffDefense),
      Row<StatusEffect_Trap>("StatusEffect_Trap", EffectID::Trap, EffectTypeID::Unknown),
      Row<StatusEffect_ReturnDamage>("StatusEffect_ReturnDamage", EffectID::ReturnDamage, EffectTypeID::Buff),
      Row<StatusEffect_ReturnStatusEffect>("StatusEffect_ReturnStatusEffect", EffectID::ReturnStatus,
                                           EffectTypeID::Buff),
      Row<StatusEffect_ReturnAbility>("StatusEffect_ReturnAbility", EffectID::ReturnAbility, EffectTypeID::Buff),
      Row<StatusEffect_ReviveOnDeath>("StatusEffect_ReviveOnDeath", EffectID::ReviveOnDeath, EffectTypeID::Buff),
      Row<StatusEffect_SyphonHealth>("StatusEffect_SyphonHealth", EffectID::SyphonHealth, EffectTypeID::Debuff),
      Row<StatusEffect_Overgrowth>("StatusEffect_Overgrowth", EffectID::Overgrowth, EffectTypeID::Buff),
      Row<StatusEffect_Overgrowth_Channeled>("StatusEffect_Overgrowth_Channeled", EffectID::Overgrowth_Channeled,
                                             EffectTypeID::Channel),
      Row<StatusEffect_Power>("StatusEffect_Power", EffectID::Power, EffectTypeID::Buff),
      Row<StatusEffect_Weak>("StatusEffect_Weak", EffectID::Weak, EffectTypeID::Debuff),
      Row<StatusEffect_Weak_Channeled>("StatusEffect_Weak_Channeled", EffectID::Weak_Channeled, EffectTypeID::Channel),
      Row<StatusEffect_Vulnerable>("StatusEffect_Vulnerable", EffectID::Vulnerable, EffectTypeID::Debuff),
      Row<StatusEffect_Vulnerable_Channeled>("StatusEffect_Vulnerable_Channeled", EffectID::Vulnerable_Channeled,
                                             EffectTypeID::Channel),
      Row<StatusEffect_Ward>("StatusEffect_Ward", EffectID::Ward, EffectTypeID::BuffDefense),
      Row<StatusEffect_Slowed>("StatusEffect_Slowed", EffectID::Slowed, EffectTypeID::Debuff),
      Row<StatusEffect_Slowed_Channeled>("StatusEffect_Slowed_Channeled", EffectID::Slowed_Channeled,
                                         EffectTypeID::Channel),
      Row<StatusEffect_CritChance>("StatusEffect_CritChance", EffectID::CritChance, EffectTypeID::Buff),
      Row<StatusEffect_DodgeChance>("StatusEffect_DodgeChance", EffectID::DodgeChance, EffectTypeID::Buff),
      Row<StatusEffect_ParryChance>("StatusEffect_ParryChance", EffectID::ParryChance, EffectTypeID::Buff),
      Row<StatusEffect_CommandStat>("StatusEffect_CommandStat", EffectID::CommandStat, EffectTypeID::Unknown),
      Row<StatusEffect_StaminaRecovery>("StatusEffect_StaminaRecovery", EffectID::StaminaRecovery, EffectTypeID::Buff),
      Row<StatusEffect_Endurance>("StatusEffect_Endurance", EffectID::Endurance, EffectTypeID::Buff),
      Row<StatusEffect_HealingBuff>("StatusEffect_HealingBuff", EffectID::HealingBuff, EffectTypeID::Stance),
      Row<StatusEffect_HealArmor>("StatusEffect_HealArmor", EffectID::HealArmor, EffectTypeID::Buff),
      Row<StatusEffect_CCReduction>("StatusEffect_CCReduction", EffectID::CC_Reduction, EffectTypeID::Buff),
      Row<StatusEffect_ComboTypeElemental>("StatusEffect_ComboTypeElemental", EffectID::ComboTypeElemental,
                                           EffectTypeID::Unknown),
      Row<StatusEffect_Condition_BrokenRibs>("StatusEffect_Condition_BrokenRibs", EffectID::Condition_BrokenRibs,
                                             EffectTypeID::Injury),
      Row<StatusEffect_Condition_Concussion>("StatusEffect_Condition_Concussion", EffectID::Condition_Concussion,
                                             EffectTypeID::Injury),
      Row<StatusEffect_Condition_CrushedArmor>("StatusEffect_Condition_CrushedArmor", EffectID::Condition_CrushedArmor,
                                               EffectTypeID::Injury),
      Row<StatusEffect_Condition_Fearful>("StatusEffect_Condition_Fearful", EffectID::Condition_Fearful,
                                          EffectTypeID::Injury),
      Row<StatusEffect_Condition_Fracture>("StatusEffect_Condition_Fracture", EffectID::Condition_Fracture,
                                           EffectTypeID::Injury),
      Row<StatusEffect_Condition_Gash>("StatusEffect_Condition_Gash", EffectID::Condition_Gash, EffectTypeID::Injury),
      Row<StatusEffect_Condition_InfectedWound>("StatusEffect_Condition_InfectedWound",
                                                EffectID::Condition_InfectedWound, EffectTypeID::Injury),
      Row<StatusEffect_Condition_TwistedAnkle>("StatusEffect_Condition_TwistedAnkle", EffectID::Condition_TwistedAnkle,
                                               EffectTypeID::Injury),
      Row<StatusEffect_Poison>("StatusEffect_Poison", EffectID::Poison, EffectTypeID::DoT),
      Row<StatusEffect_Burn>("StatusEffect_Burn", EffectID::Burn, EffectTypeID::DoT),
      Row<StatusEffect_DOT>("StatusEffect_DOT", EffectID::DOT, EffectTypeID::DoT),
      Row<StatusEffect_HOT>("StatusEffect_HOT", EffectID::Regen, EffectTypeID::Regen),
      Row<StatusEffect_Bleed>("StatusEffect_Bleed", EffectID::Bleed, EffectTypeID::CC),
      Row<StatusEffect_Wound>("StatusEffect_Wound", EffectID::Wound, EffectTypeID::CC),
      Row<StatusEffect_Wound_Channeled>("StatusEffect_Wound_Channeled", EffectID::Wound_Channeled,
                                        EffectTypeID::Channel),
      Row<StatusEffect_HOT_Channeled>("StatusEffect_HOT_Channeled", EffectID::HOT_Channeled, EffectTypeID::Channel),
      Row<StatusEffect_Poison_Channeled>("StatusEffect_Poison_Channeled", EffectID::Poison_Channeled,
                                         EffectTypeID::Debuff),
      Row<StatusEffect_Burn_Channeled>("StatusEffect_Burn_Channeled", EffectID::Burn_Channeled, EffectTypeID::Debuff),
      Row<StatusEffect_Bleed_Channeled>("StatusEffect_Bleed_Channeled", EffectID::Bleed_Channeled,
                                        EffectTypeID::Debuff),
  };
  // The checks below are EXPECT, not ASSERT, so a row that fails does not stop the rows after it
  // and one run reports them all.
  for (const RowCase& r : rows) {
    // Every row fails on the same source lines, so the trace is what tells which class a failure
    // belongs to.
    SCOPED_TRACE(r.name);
    // Built anew for each row and destroyed at the end of the pass, so no status outlives its own
    // checks.
    const std::unique_ptr<BaseStatusEffect> s = r.make();
    EXPECT_EQ(s->Effect(), r.id);
    EXPECT_EQ(s->EffectType(), r.type);
    // The object is passed as a BaseStatusEffect, so the name has to come from what the object
    // really is, not from the static type at the call.
    EXPECT_EQ(BaseStatusEffect::ClassName(*s), r.name);
  }
}

// The over-time family's icon and the flags each class holds on a hero and on a minion.
struct FlagCase {
  // Only labels a failure and is compared with nothing, which is why these rows can use the short
  // form, such as Poison for StatusEffect_Poison.
  const char* name;
  StatusType icon;
  // The expected flags as plain ints, because the hero and minion flags come from two different
  // enums and a row may also expect -1. Both being ints, the compiler will not notice if they are
  // swapped: the hero's comes first throughout.
  int hero, minion;
  // Hands its three results back through references, and takes no object because it builds the one
  // it reads.
  void (*read)(StatusType& icon, int& hero, int& minion);
};

// Deriving from T makes its flag getters reachable even where they are not public. Nothing is
// overridden, so the answers are still those of T.
template <class T>
struct Peek : T {
  // The explicit this-> is required: T is a template parameter, so an unqualified HeroFlag() would
  // not be looked up in it and would not compile.
  int Hero() const { return this->HeroFlag(); }
  int Minion() const { return this->MinionFlag(); }
};

// The counterpart of Row for the second table, with T again given explicitly. Two classes may
// share flags: Poison and Poison_Channeled expect the same pair and differ only in the icon,
// Poison against None.
template <class T>
FlagCase Flags(const char* name, StatusType icon, int hero, int minion) {
  // Captures nothing, as the conversion to a function pointer demands, so the readings can leave
  // only through the parameters. The expected values stay in the row and are never seen by the
  // lambda.
  return {name, icon, hero, minion, [](StatusType& i, int& h, int& m) {
            // A local of the derived type, not a base pointer, since Hero() and Minion() exist
            // only on Peek. Being const, it also requires Icon() to be callable on a const status.
            const Peek<T> s;
            i = s.Icon();
            h = s.Hero();
            m = s.Minion();
          }};
}

TEST(StatusRowsTest, OverTimeStatusesShowTheirIconAndHoldTheirFlags) {
  using H = HeroEffects;
  using M = MinionEffects;
  // The channeled classes show no icon of their own, but those of Poison, Burn, Bleed and Wound
  // expect the same flags as their plain forms. HOT_Channeled is the exception, with -1 for both
  // hero and minion where every other row passes a Flag value. The wound flag is named differently
  // on each side, Wound for heroes and Wounded for minions.
  const FlagCase cases[] = {
      Flags<StatusEffect_Poison>("Poison", StatusType::Poison, Flag(H::Poison), Flag(M::Poison)),
      Flags<StatusEffect_Burn>("Burn", StatusType::Burn, Flag(H::Burn), Flag(M::Burn)),
      Flags<StatusEffect_DOT>("DOT", StatusType::DOT_Physical, Flag(H::DOT), Flag(M::DOT)),
      Flags<StatusEffect_HOT>("HOT", StatusType::Regen, Flag(H::Regeneration), Flag(M::Regeneration)),
      Flags<StatusEffect_Bleed>("Bleed", StatusType::Bleed, Flag(H::Bleed), Flag(M::Bleed)),
      Flags<StatusEffect_Wound>("Wound", StatusType::Wound, Flag(H::Wound), Flag(M::Wounded)),
      Flags<StatusEffect_Poison_Channeled>("Poison_Channeled", StatusType::None, Flag(H::Poison), Flag(M::Poison)),
      Flags<StatusEffect_Burn_Channeled>("Burn_Channeled", StatusType::None, Flag(H::Burn), Flag(M::Burn)),
      Flags<StatusEffect_Bleed_Channeled>("Bleed_Channeled", StatusType::None, Flag(H::Bleed), Flag(M::Bleed)),
      Flags<StatusEffect_Wound_Channeled>("Wound_Channeled", StatusType::None, Flag(H::Wound), Flag(M::Wounded)),
      Flags<StatusEffect_HOT_Channeled>("HOT_Channeled", StatusType::None, -1, -1),
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting values only, as read() assigns all three. For the HOT row they become Regen and the
    // two Regeneration flags before anything is compared.
    StatusType icon = StatusType::None;
    int hero = 0, minion = 0;
    // Has to run before the comparisons, and builds and drops its own status, so nothing carries
    // over to the next case.
    c.read(icon, hero, minion);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(hero, c.hero);
    EXPECT_EQ(minion, c.minion);
  }
}

}  // namespace
}  // namespace status_rows_test
