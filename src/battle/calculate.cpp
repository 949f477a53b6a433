/*
 * Works out the battle's numbers: damage, healing, armour, maximum health, status stacks and combo
 * counts. The formulas keep no state of their own; they read the status sheets of the caster and
 * the target, so a result holds only for the moment it is asked for. Damage runs in a fixed order:
 * the caster's critical hit, flat bonuses and percentage first, then the target's defences in
 * AdjustDamageByTargetEffects. Functions ending in Flat return the amount with its bonuses
 * included, while those ending in Percent return a bare fraction that the caller multiplies and
 * adds.
 */
#include "battle/calculate.h"

#include <algorithm>
#include <exception>

#include "artifacts/artifact_flag_scripts.h"
#include "artifacts/artifact_rule_scripts.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "effects/enchantments/trait_enchants.h"
#include "effects/framework/ability_effects.h"
#include "effects/lasting_buffs/blade_and_blood_trios.h"
#include "effects/lasting_buffs/blossom_and_bone_trios.h"
#include "effects/statuses/ritual_curse.h"
#include "effects/traits/damage_taken_traits.h"
#include "effects/traits/lifetime_traits.h"
#include "engine/core/application.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/stance_status_effects.h"

using engine::Mathf::RoundToInt;

namespace {

// Halves go to the even neighbour: 0.5 of 5 is 2.5 and gives 2, 0.5 of 7 is 3.5 and gives 4. Each
// bonus is rounded by itself before it is added, so merging two calls into one can change a result
// by a point.
int Rounded(float factor, int amount) { return RoundToInt(factor * static_cast<float>(amount)); }

HeroVisual* HeroOf(ICharacter* c) { return CharacterAs<HeroVisual>(c); }

// The sheet of a battle hero; null for anyone else (a hero without a sheet counts as no hero).
HeroStatus* HeroSheet(ICharacter* c) {
  HeroVisual* hero = HeroOf(c);
  return hero ? hero->Effects() : nullptr;
}

Minion* MinionOf(ICharacter* c) { return CharacterAs<Minion>(c); }

// The sheet of a minion; null for anyone else.
MinionStatus* MinionSheet(ICharacter* c) {
  Minion* m = MinionOf(c);
  return m ? m->Effects : nullptr;
}

// The character, known by its id, carries an active status effect of that kind.
bool Carries(ICharacter* c, EffectID id) {
  // A null character and the id 0 both count as carrying nothing.
  const int owner = c ? IdOf(c) : 0;
  return owner != 0 && BaseStatusEffect::HasEffect(id, owner);
}

// An asset id that one of the character's active effects of that kind (bone spike, ritual curse)
// remembers: the bone spike status and the Ritual Curse status each name their card and its
// upgrade.
bool RemembersCard(ICharacter* c, EffectID id, const std::string& assetID) {
  if (id == EffectID::BoneSpike) return Carries(c, id) && StatusEffect_BoneSpike::IsBoneSpikeCard(assetID);
  // Kinds other than these two remember no card and answer false.
  if (id != EffectID::RitualCurse || !Carries(c, id)) return false;
  return StatusEffect_RitualCurse::IsRitualCard(assetID);
}

template <class R, class... A>
R Ask(const std::function<R(A...)>& link, R fallback, A... args) {
  return link ? link(args...) : fallback;
}

// The same school bonus serves damage, healing and armour. A combo type outside the five schools
// adds nothing.
int SchoolFlat(const HeroStatus& s, ComboType type) {
  switch (type) {
    case ComboType::Elemental: return s.ElementalPowerFlat;
    case ComboType::Arcana: return s.ArcanaPowerFlat;
    case ComboType::Nature: return s.NaturePowerFlat;
    case ComboType::Void: return s.VoidPowerFlat;
    case ComboType::Light: return s.LightPowerFlat;
    default: return 0;
  }
}

// Fractions, not whole percents: 0.25 adds a quarter.
float SchoolPercent(const HeroStatus& s, ComboType type) {
  switch (type) {
    case ComboType::Elemental: return s.ElementalPowerPercent;
    case ComboType::Arcana: return s.ArcanaPowerPercent;
    case ComboType::Nature: return s.NaturePowerPercent;
    case ComboType::Void: return s.VoidPowerPercent;
    case ComboType::Light: return s.LightPowerPercent;
    default: return 0.0f;
  }
}

// The asset argument when given, else the card's.
const CardAsset* AssetOf(CardLogic* card, const CardAsset* cardAsset) {
  if (cardAsset) return cardAsset;
  // The pointer is borrowed from the card, which must stay alive while the asset is in use.
  return card ? card->CardAsset.get() : nullptr;
}

// One matching reason is enough, and several do not add up. The reasons that depend on a status of
// the target are skipped when there is no target, as when a card is valued before it is aimed.
bool IsCritical(HeroStatus& s, ICharacter* target, CardLogic* card, bool isCrit, bool preview) {
  if (isCrit) return true;
  if (target && s.Has(HeroEffects::JungleHacker) && Carries(target, EffectID::Weak)) return true;
  if (card && (card->VaviruianBow || card->BroadSword)) return true;
  if (target && s.Has(HeroEffects::SnakeTooth) && Carries(target, EffectID::Poison)) return true;
  // The hunting rifle: the last card of the hand hits critically. Its preview is worked out while
  // it is still in the hand, the hit once it has left it.
  if (s.Has(HeroEffects::HuntingRifle))
    if (const Artifact_HuntingRifle* rifle = Artifact_HuntingRifle::Of(&s);
        rifle && (preview ? rifle->ActivePreview() : rifle->ActiveOnPlay()))
      return true;
  if (s.Has(HeroEffects::Razorblade)) return true;
  if (target && s.Has(HeroEffects::VodooTrinket) && Carries(target, EffectID::Hex)) return true;
  if (target && s.Has(HeroEffects::FieryWand) && Carries(target, EffectID::Burn)) return true;
  return false;
}

// Slowness on a hero, and a minion's power and weakness, touch only these two sources; poison,
// burns and the like go past them.
bool DirectOrMinion(DamageSource source) { return source == DamageSource::Direct || source == DamageSource::Minion; }

}  // namespace

// ---- damage ----

int Calculate::Damage(DamageSource source, ComboType type, int damage, ICharacter* caster, ICharacter* target,
                      CardLogic* card, bool isCrit, bool preview, bool useTargetEffects, const CardAsset* cardAsset) {
  // Stays as passed in when the caster has neither a hero's nor a minion's sheet.
  int d = damage;
  if (HeroStatus* s = HeroSheet(caster)) {
    // For a hero with base 10, CritDamage 0.5, 3 flat and 0.2 percent: the critical hit makes 15,
    // the flat bonus 18, and the percentage adds 2 (a fifth of the base 10), so 20. The bone spike
    // bonus goes in before the critical hit and is raised by it; the flat bonuses come after and
    // are not.
    bool critical = IsCritical(*s, target, card, isCrit, preview);
    d = DamageBoneSpike(source, type, damage, caster, target, card, cardAsset);
    if (critical) d += Rounded(s->CritDamage, d);
    // Written on each calculation for a hero's card, previews included, so the flag tells of the
    // latest one and a plain hit clears an earlier critical.
    if (card) card->IsCritical = critical;
    d = DamageFlat(source, type, d, caster, target, card, cardAsset);
    // The percentage applies to the base damage, not to the value after the bonuses above.
    d += Rounded(DamagePercent(source, type, caster, target, card, cardAsset), damage);
    // Slowness comes last and takes its share of the whole sum, bonuses included.
    if (DirectOrMinion(source) && s->Has(HeroEffects::Slowed)) d -= Rounded(s->TotalSlow(), d);
  } else if (MinionStatus* m = MinionSheet(caster)) {
    HeroStatus* t = HeroSheet(target);
    // Leaves before the target step, so nothing later can raise the hit again.
    if (t && t->Has(HeroEffects::NoDmgFromMinions)) return 0;
    d = damage;
    // A minion has no critical reasons of its own: the caller decides, or the target's
    // PestilentGash does. The bonus is a share of the base damage.
    if (isCrit || (t && t->Has(HeroEffects::PestilentGash))) d += Rounded(m->CritDamage, damage);
    d = DamageFlat(source, type, std::max(d, 0), caster, target, card, cardAsset);
    // For minions the percentage applies to the value after the flat bonus.
    d += Rounded(DamagePercent(source, type, caster, target, card, cardAsset), d);
    if (t) d += Rounded(t->BonusDamageFromMinionPercent, d);
  }
  // The caller gets the caster's side alone. The final floor at zero belongs to the target step
  // and is not applied here.
  if (!useTargetEffects) return d;
  return AdjustDamageByTargetEffects(source, d, caster, target, card, preview);
}

int Calculate::DamageBoneSpike(DamageSource, ComboType, int damage, ICharacter* caster, ICharacter*, CardLogic* card,
                               const CardAsset* cardAsset) {
  int d = damage;
  HeroStatus* s = HeroSheet(caster);
  const CardAsset* asset = AssetOf(card, cardAsset);
  // Needs all of it together: a known card, a bonus above zero, the active status on the caster,
  // and a card that status names.
  if (s && asset && s->BoneSpikeBonus > 0 && RemembersCard(caster, EffectID::BoneSpike, asset->ID))
    d += s->BoneSpikeBonus;
  return std::max(d, 0);
}

int Calculate::DamageFlat(DamageSource source, ComboType type, int damage, ICharacter* caster, ICharacter*, CardLogic*,
                          const CardAsset*) {
  int d = damage;
  if (HeroStatus* s = HeroSheet(caster)) {
    // The incoming damage is part of the sum, so the result replaces the caller's value and must
    // not be added to it.
    d = damage + s->PowerFlat() + s->DamageRaw() + SchoolFlat(*s, type);
    // Below its health mark the champion's chain adds its bonus, before weakness takes its part.
    if (s->Has(HeroEffects::ChampionsChain) && caster)
      if (const Artifact_ChampionsChain* chain = Artifact_ChampionsChain::Of(s);
          chain && caster->Health() < chain->TargetHealth())
        d += chain->BonusDamage();
    d = std::max(0, d - s->WeakFlat());
    // Languish makes weakness count twice: 8 with a WeakFlat of 2 falls to 6, then to 4.
    if (s->Has(HeroEffects::Languish)) d = std::max(0, d - s->WeakFlat());
  } else if (MinionStatus* m = MinionSheet(caster)) {
    // Damage from other sources leaves a minion's power and weakness out and keeps its value.
    if (DirectOrMinion(source)) d = std::max(0, damage + m->PowerStacks - m->WeakFlat);
  }
  return std::max(d, 0);
}

float Calculate::DamagePercent(DamageSource source, ComboType type, ICharacter* caster, ICharacter*, CardLogic* card,
                               const CardAsset* cardAsset) {
  if (HeroStatus* s = HeroSheet(caster)) {
    const CardAsset* asset = AssetOf(card, cardAsset);
    // Kept apart from the sum because Meltdown and the oblivion staff count this term again,
    // without the other percentages. With power 0.2 and a Multiplier of 3 the staff brings it to
    // 0.6, and Meltdown adds one more 0.2 for 0.8.
    float power = s->TotalPower();
    float p = power + s->PowerPercent() + s->DamagePercent();
    if (s->Has(HeroEffects::Meltdown)) p += power;
    p += SchoolPercent(*s, type);
    if (asset && s->Has(HeroEffects::CrusadersBlade))
      if (auto* blade = Artifact_CrusadersBlade::Of(s)) p += blade->BonusMeleeDamagePercent();
    // The oblivion staff counts the power term Multiplier times; the precision scope adds its bonus
    // to ranged cards.
    if (s->Has(HeroEffects::OblivionStaff))
      if (const Artifact_OblivionStaff* staff = Artifact_OblivionStaff::Of(s))
        p += power * static_cast<float>(staff->Multiplier()) - power;
    if (asset && asset->rangeType == RangeType::Ranged && s->Has(HeroEffects::PrecisionScope))
      if (const Artifact_PrecisionScope* scope = Artifact_PrecisionScope::Of(s)) p += scope->BonusDamage();
    // Having the effect is not enough: its bonus counts only while it is marked Active.
    if (s->Has(HeroEffects::FirstAttackDamageBonus))
      if (auto* first = s->Get<FirstAttackDamageBonus>(HeroEffects::FirstAttackDamageBonus); first && first->Active)
        p += first->Percent;
    if (s->Has(HeroEffects::FeralInstinct))
      if (auto* feral = s->Get<FeralInstinct_Artifact>(HeroEffects::FeralInstinct)) p += feral->DamagePercent;
    return p;
  }
  if (MinionStatus* m = MinionSheet(caster)) {
    // Weakness is subtracted from power, so 0.5 against 0.25 leaves 0.25, and a weaker minion can
    // end below zero, which lowers its damage.
    if (DirectOrMinion(source)) return m->PowerPercent() - m->WeakPercent;
  }
  return 0.0f;
}

int Calculate::AdjustDamageByTargetEffects(DamageSource source, int damage, ICharacter* caster, ICharacter* target,
                                           CardLogic*, bool preview) {
  if (!target) return std::max(damage, 0);
  // Deathwish belongs to the attacker and only a hero can bring it; it enlarges what vulnerability
  // adds below.
  HeroStatus* s = HeroSheet(caster);
  bool deathwish = s && s->Has(HeroEffects::Deathwish);
  if (HeroStatus* t = HeroSheet(target)) {
    // A preview ignores immunity and shows what the hit would otherwise do. In the real hit the
    // four sources below still get through a hero's immunity.
    if (!preview && t->Has(HeroEffects::Immune)) {
      bool passes = source == DamageSource::Poison || source == DamageSource::Bleed || source == DamageSource::Burn ||
                    source == DamageSource::Hex;
      if (!passes) return 0;
    }
    // RigorMortis takes its share off a direct hit first.
    if (source == DamageSource::Direct && t->Has(HeroEffects::RigorMortis))
      if (auto* rigor = t->Get<RigorMortis_Artifact>(HeroEffects::RigorMortis))
        damage -= Rounded(rigor->DamageReduction(), damage);
    // A hero guarded by a guardian takes the hit divided by the guard's number (nothing for 0).
    if (GuardianStance* guard = GuardianStance::Of(CharacterAs<HeroVisual>(target)))
      damage = guard->ReduceBy == 0 ? 0 : damage / guard->ReduceBy;
    if (t->Has(HeroEffects::Vulnerable) && source != DamageSource::Artifact) {
      // The 0.01 makes halves round up for heroes.
      int b = RoundToInt(static_cast<float>(damage) * HeroStatus::VULNERABLE_MULTIPLIER + 0.01f);
      // The bonus is worked out once and added up to three times, so it does not compound. If the
      // multiplier were 0.5, a hit of 5 would give a bonus of 3, then 8, and 11 with one of the
      // two extras.
      damage += b;
      if (deathwish) damage += b;
      if (t->Has(HeroEffects::ExposedWeakness)) damage += b;
    }
    // A negative reduction is ignored rather than raising the damage. The result may drop below
    // zero here; the last line lifts it back.
    damage -= std::max(t->ReduceDamageFlat, 0);
    if (t->ReduceDamagePercent > 0) damage -= Rounded(t->ReduceDamagePercent, damage);
    // Compares what is left after the reductions with 30% of maximum health: at 50 health the mark
    // is 15, so a 15 stays whole and a 16 becomes 8. The division drops a half.
    if (t->Has(HeroEffects::IndomitableWill) && damage > Rounded(0.3f, target->MaxHealth())) damage /= 2;
    // A parried blow: one not above the parry's mark does nothing.
    if (t->Has(HeroEffects::BladeParry))
      if (auto* parry = t->Get<BladeParry_Artifact>(HeroEffects::BladeParry); parry && damage <= parry->ZeroDamageBelow)
        damage = 0;
  } else if (MinionStatus* m = MinionSheet(target)) {
    // Unlike a hero's, a minion's immunity stops every source, damage over time too.
    if (!preview && m->Has(MinionEffects::Immune)) return 0;
    if (m->Has(MinionEffects::Vulnerable) && source != DamageSource::Artifact) {
      // Minion vulnerability compounds and rounds halves to even.
      damage += Rounded(0.5f, damage);
      // Each step works on the value already raised: 5 becomes 7, and the next half of 7 rounds to
      // 4 and makes 11.
      if (deathwish) damage += Rounded(0.5f, damage);
      if (m->Has(MinionEffects::ExposedWeakness)) damage += Rounded(0.5f, damage);
    }
  }
  return std::max(damage, 0);
}

int Calculate::PreviewCardDamage(ICharacter* caster, ICharacter* target, AbilityEffects* effect, CardLogic* card) {
  return DamageCardEffect(caster, target, effect, card);
}

int Calculate::DamageCardEffect(ICharacter* caster, ICharacter* target, AbilityEffects* effect, CardLogic* card) {
  if (!effect) {
    GameLog::Error("Damage preview: the card effect is missing");
    return 0;
  }
  const std::string& name = effect->Name;
  // The effect's kind is read from its name, so renaming an effect can change whether it shows
  // damage. A name containing HealDamage counts as none, and neither does an effect the caster
  // aims at itself.
  if (name.find("Damage") == std::string::npos || name.find("HealDamage") != std::string::npos || caster == target)
    return 0;
  // EffectTotal takes the target before the caster, the reverse of the order used here.
  return effect->EffectTotal(target, caster, card, true);
}

// ---- heal, armour ----

int Calculate::Heal(HealType source, ComboType type, ICharacter* caster, ICharacter* target, int amount, CardLogic*) {
  // Both parts start from the amount passed in: 10 with 2 flat and 0.5 percent gives 12 + 5 = 17,
  // not 18. Without a hero's sheet on the caster the amount is only kept from going below zero.
  int result = amount;
  if (HeroSheet(caster))
    result = HealFlat(source, type, caster, target, amount) + Rounded(HealPercent(source, type, caster), amount);
  return std::max(result, 0);
}

int Calculate::HealFlat(HealType, ComboType type, ICharacter* caster, ICharacter*, int amount) {
  HeroStatus* s = HeroSheet(caster);
  if (!s) return amount;
  // SpiritFlat raises healing and armour alike; HealBonusFlat is for healing alone.
  return amount + SchoolFlat(*s, type) + s->HealBonusFlat + s->SpiritFlat;
}

float Calculate::HealPercent(HealType, ComboType type, ICharacter* caster) {
  HeroStatus* s = HeroSheet(caster);
  return s ? SchoolPercent(*s, type) + s->HealBonusPercent : 0.0f;
}

int Calculate::Armor(ShieldType type, ComboType combo, ICharacter* caster, ICharacter* target, int armor) {
  // Both terms read the armour as passed in, since it is overwritten only once the sum is done: 8
  // with 3 flat and 0.25 percent gives 11 + 2 = 13.
  if (HeroSheet(caster))
    armor = ArmorFlat(type, combo, caster, armor) + Rounded(ArmorPercent(type, combo, caster), armor);
  if (HeroVisual* hero = HeroOf(target)) {
    // The dead gain no armour, whatever the caster adds.
    if (hero->IsDead()) return 0;
  } else if (Minion* minion = MinionOf(target); minion && minion->IsDead()) {
    return 0;
  }
  return armor;
}

int Calculate::ArmorFlat(ShieldType, ComboType combo, ICharacter* caster, int armor) {
  HeroStatus* s = HeroSheet(caster);
  if (!s) return armor;
  return armor + SchoolFlat(*s, combo) + s->SpiritFlat + s->ShieldBonusFlat;
}

float Calculate::ArmorPercent(ShieldType, ComboType combo, ICharacter* caster) {
  HeroStatus* s = HeroSheet(caster);
  return s ? SchoolPercent(*s, combo) + s->ShieldBonusPercent : 0.0f;
}

int Calculate::ArmorBase(ICharacter* owner) {
  HeroStatus* s = HeroSheet(owner);
  if (!s) return 0;
  int a = s->BaseArmor + s->ArmorFlat();
  // The percentage covers base and flat armour, while the breastplate's agility is added
  // afterwards unscaled: 4 + 2 with 0.5 gives 9, and 3 agility makes 12.
  int result = a + Rounded(s->ArmorPercent, a);
  if (s->Has(HeroEffects::RoyalBreastplate)) result += s->AgilityFlat();
  return result;
}

// ---- health, stacks, combos ----

int Calculate::MaxHealth(ICharacter* owner) {
  if (HeroVisual* hero = HeroOf(owner)) {
    HeroStatus* s = hero->Effects();
    // A hero without an asset has no health to speak of.
    if (!hero->heroAsset) return 0;
    // A hero without a sheet still has its asset's health and its passive bonus.
    int a = hero->heroAsset->MaxHealth + (s ? s->HealthFlat : 0) + hero->GetPassiveHPBonus();
    int b = a + Rounded(s ? s->HealthPercent() : 0.0f, a);
    // The penalty is taken from the health already raised, not set off against the bonus: 50 with
    // 0.2 gives 60, and a penalty of 0.5 leaves 30, where one combined percentage would leave 35.
    int c = b - Rounded(s ? s->HealthPercentPenalty() : 0.0f, b);
    // Added after the percentages, so the run's extra boss health is not scaled by them.
    if (hero->heroAsset->IsBoss) c += BattleRunHooks::Current().ExtraBossHealth();
    return c;
  }
  if (MinionStatus* m = MinionSheet(owner)) {
    Minion* minion = MinionOf(owner);
    // A minion without a card has only its flat bonus to build on.
    int a = (minion->Card() ? minion->Card()->MaxHealth : 0) + m->HealthFlat();
    return a + Rounded(m->HealthPercent(), a);
  }
  return 0;
}

int Calculate::EffectStacks(EffectTypeID type, ICharacter* caster, int amount, int cardLogicID, const CardAsset* ca) {
  HeroStatus* s = HeroSheet(caster);
  // Crowd control is never scaled.
  if (type == EffectTypeID::CC || !s) return amount;
  // Already holds the amount with flat intellect and the ritual curse bonus. An amount of 4 with 2
  // intellect, 1 from the curse, 1 from the hood and 0.5 percent gives 8 + 2 = 10.
  int a = IntellectFlat(caster, amount, cardLogicID, ca);
  if (type == EffectTypeID::DoT && s->Has(HeroEffects::WizardHood))
    if (auto* hood = Artifact_WizardHood::Of(s)) a += hood->Bonus();
  // The percentage of the amount as passed in.
  return a + Rounded(IntellectPercent(caster), amount);
}

int Calculate::IntellectFlat(ICharacter* caster, int amount, int cardLogicID, const CardAsset* ca) {
  HeroStatus* s = HeroSheet(caster);
  if (!s) return amount;
  return StacksRitualCurse(amount + s->IntelligenceFlat(), caster, cardLogicID, ca);
}

float Calculate::IntellectPercent(ICharacter* caster) {
  HeroStatus* s = HeroSheet(caster);
  return s ? s->IntelligencePercent() : 0.0f;
}

int Calculate::StacksRitualCurse(int amount, ICharacter* caster, int cardLogicID, const CardAsset* ca) {
  HeroStatus* s = HeroSheet(caster);
  if (!s) return std::max(amount, 0);
  // Declared outside the branch so that the card, and the asset ca then points to, stays alive
  // until the comparison below is done.
  std::shared_ptr<CardLogic> card;
  if (!ca) {
    // The id matters only when no asset was given. If no card is found, the stacks simply go
    // without the curse's bonus.
    card = CardLogic::Get(cardLogicID);
    if (card) ca = card->CardAsset.get();
  }
  if (ca && s->RitualCurseBonus > 0 && RemembersCard(caster, EffectID::RitualCurse, ca->ID))
    amount += s->RitualCurseBonus;
  return std::max(amount, 0);
}

int Calculate::ComboCount(ICharacter* caster, int amount) {
  HeroStatus* s = HeroSheet(caster);
  if (!s) return amount;
  // Here the percentage covers the whole sum, not just the amount passed in: 2 with 1 haste and 1
  // agility is 4, and 0.5 percent makes 6.
  int sum = amount + RoundToInt(s->HasteStacks) + s->AgilityFlat();
  return sum + Rounded(s->AgilityPercent(), sum);
}

int Calculate::ComboTargetCount(ICharacter* target, ICharacter*) {
  // The count is read from the target's own combos; a missing target or one without combos gives
  // 0.
  HeroCombos* combos = target ? target->Combo() : nullptr;
  return combos ? combos->Count() : 0;
}
