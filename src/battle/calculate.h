#pragma once
// The battle formulas: how much a cast or attack deals after the caster's and the target's
// modifiers, how much a heal, armour or shield gain, a status effect's stack count and a combo gain
// come to after the caster's stats, a hero's armour at refresh, and the maximum health of heroes
// and minions. Pure functions of the characters' sheets; the only write is the card's IsCritical.
//
// Only battle heroes (HeroVisual) and minions modify amounts; every other character, and a missing
// one, leaves the amount as it is. Products are formed in single precision and rounded half to
// even (2.5 gives 2), percent fields are fractions.

#include <string>
#include <utility>

#include "foundation/types/combat_types.h"
#include "status/effect_id.h"
#include "status/effect_type_id.h"

class AbilityEffects;
class CardAsset;
class CardLogic;
class HeroStatus;
class ICharacter;
class MinionStatus;

class Calculate {
 public:
  Calculate() = delete;

  // ---- damage ----
  // Caster side by the caster's kind, then the target side when useTargetEffects is set. For a
  // hero caster the card's IsCritical is set (also in preview).
  static int Damage(DamageSource source, ComboType type, int damage, ICharacter* caster, ICharacter* target,
                    CardLogic* card, bool isCrit, bool preview, bool useTargetEffects,
                    const CardAsset* cardAsset = nullptr);
  static int DamageBoneSpike(DamageSource source, ComboType type, int damage, ICharacter* caster, ICharacter* target,
                             CardLogic* card, const CardAsset* cardAsset);
  static int DamageFlat(DamageSource source, ComboType type, int damage, ICharacter* caster, ICharacter* target,
                        CardLogic* card, const CardAsset* cardAsset);
  // A fraction: 0.5 is +50 %.
  static float DamagePercent(DamageSource source, ComboType type, ICharacter* caster, ICharacter* target,
                             CardLogic* card, const CardAsset* cardAsset);
  static int AdjustDamageByTargetEffects(DamageSource source, int damage, ICharacter* caster, ICharacter* target,
                                         CardLogic* card, bool preview);
  // The expected damage of one card effect on one target; 0 for effects that are not damage, for
  // heal-damage effects and for a caster hitting itself. A missing effect is logged.
  static int PreviewCardDamage(ICharacter* caster, ICharacter* target, AbilityEffects* effect, CardLogic* card);
  static int DamageCardEffect(ICharacter* caster, ICharacter* target, AbilityEffects* effect, CardLogic* card);

  // ---- heal, armour ----
  static int Heal(HealType source, ComboType type, ICharacter* caster, ICharacter* target, int amount, CardLogic* card);
  static int HealFlat(HealType source, ComboType type, ICharacter* caster, ICharacter* target, int amount);
  static float HealPercent(HealType source, ComboType type, ICharacter* caster);
  static int Armor(ShieldType type, ComboType combo, ICharacter* caster, ICharacter* target, int armor);
  static int ArmorFlat(ShieldType type, ComboType combo, ICharacter* caster, int armor);
  static float ArmorPercent(ShieldType type, ComboType combo, ICharacter* caster);
  // The armour a hero gets back at its refresh; 0 for anyone else.
  static int ArmorBase(ICharacter* owner);

  // ---- health, stacks, combos ----
  static int MaxHealth(ICharacter* owner);
  static int EffectStacks(EffectTypeID type, ICharacter* caster, int amount, int cardLogicID, const CardAsset* ca);
  static int IntellectFlat(ICharacter* caster, int amount, int cardLogicID, const CardAsset* ca);
  static float IntellectPercent(ICharacter* caster);
  static int StacksRitualCurse(int amount, ICharacter* caster, int cardLogicID, const CardAsset* ca);
  static int ComboCount(ICharacter* caster, int amount);
  // The target's current combo count; the target must be given.
  static int ComboTargetCount(ICharacter* target, ICharacter* caster);
};
