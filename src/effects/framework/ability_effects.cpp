#include "effects/framework/ability_effects.h"

#include <functional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "effects/casts/channel_effects.h"
#include "effects/casts/taunt_effects.h"
#include "effects/combos/arcane_combo_effects.h"
#include "effects/combos/combo_appliers.h"
#include "effects/combos/combo_finishers.h"
#include "effects/damage/damage_and_per.h"
#include "effects/damage/damage_conditions.h"
#include "effects/damage/damage_extra.h"
#include "effects/damage/damage_kill_rewards.h"
#include "effects/damage/damage_multihit.h"
#include "effects/damage/damage_per_count.h"
#include "effects/damage/damage_targets.h"
#include "effects/damage/damage_to_target.h"
#include "effects/damage/execute_effects.h"
#include "effects/draws_and_cards/card_cost_abilities.h"
#include "effects/draws_and_cards/deck_abilities.h"
#include "effects/draws_and_cards/draw_appliers.h"
#include "effects/draws_and_cards/draw_picks.h"
#include "effects/draws_and_cards/token_cards.h"
#include "effects/enchantments/enchant_trios.h"
#include "effects/enchantments/trait_enchants.h"
#include "effects/heals/heal_count_effects.h"
#include "effects/heals/heal_effects.h"
#include "effects/lasting_buffs/blade_and_blood_trios.h"
#include "effects/lasting_buffs/blossom_and_bone_trios.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/marks/card_marks.h"
#include "effects/marks/mark_trios.h"
#include "effects/marks/sleep_trap_marks.h"
#include "effects/one_offs/hero_stat_abilities.h"
#include "effects/one_offs/single_effects.h"
#include "effects/one_offs/trigger_abilities.h"
#include "effects/resources/ammo.h"
#include "effects/resources/chi.h"
#include "effects/resources/chi_overload_abilities.h"
#include "effects/resources/overload_effects.h"
#include "effects/resources/resource_gains.h"
#include "effects/shields/affliction_armour_appliers.h"
#include "effects/shields/dampen.h"
#include "effects/shields/shield_appliers.h"
#include "effects/shields/shield_area_appliers.h"
#include "effects/shields/shield_count_appliers.h"
#include "effects/shields/ward_appliers.h"
#include "effects/status_appliers/at_once_appliers.h"
#include "effects/status_appliers/backlash_bleed_blind_appliers.h"
#include "effects/status_appliers/board_effect_appliers.h"
#include "effects/status_appliers/buff_appliers.h"
#include "effects/status_appliers/burn_appliers.h"
#include "effects/status_appliers/cleanse_appliers.h"
#include "effects/status_appliers/control_appliers.h"
#include "effects/status_appliers/heal_nullify_appliers.h"
#include "effects/status_appliers/hot_appliers.h"
#include "effects/status_appliers/immune_power_appliers.h"
#include "effects/status_appliers/remove_immune.h"
#include "effects/status_appliers/shock_appliers.h"
#include "effects/status_appliers/simple_status_appliers.h"
#include "effects/status_appliers/stance_switch_appliers.h"
#include "effects/status_appliers/stun_poison_appliers.h"
#include "effects/status_appliers/transfer_trap_toxic_appliers.h"
#include "effects/status_appliers/vulnerable_appliers.h"
#include "effects/status_appliers/weak_wound_appliers.h"
#include "effects/statuses/devotion_corrupted.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/leech_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/ritual_curse.h"
#include "effects/statuses/spirit_faith.h"
#include "effects/statuses/wrath_of_umbra.h"
#include "effects/summons/expire_abilities.h"
#include "effects/summons/minion_abilities.h"
#include "effects/summons/summon_abilities.h"
#include "effects/traits/arrival_traits.h"
#include "effects/traits/bearer_hit_traits.h"
#include "effects/traits/damage_taken_traits.h"
#include "effects/traits/gold_traits.h"
#include "effects/traits/hit_answer_traits.h"
#include "effects/traits/hits_taken_traits.h"
#include "effects/traits/lifetime_traits.h"
#include "effects/traits/resource_traits.h"
#include "effects/traits/retaliation_traits.h"
#include "effects/traits/revival_traits.h"
#include "effects/traits/turn_end_traits.h"
#include "effects/traits/turn_start_auras.h"
#include "effects/traits/turn_start_traits.h"
#include "effects/transfers/ally_absorb.h"
#include "effects/transfers/return_effects.h"
#include "effects/transfers/transfer_abilities.h"
#include "engine/core/application.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"
#include "status/boss_marks.h"

AbilityEffects::AbilityEffects() = default;
AbilityEffects::~AbilityEffects() = default;

namespace {

::ComboType SchoolOf(const ::CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ::ComboType::None;
}

std::string KindName(::AffectedTargets kind) {
  switch (kind) {
    case ::AffectedTargets::Single: return "Single";
    case ::AffectedTargets::AOE: return "AOE";
    case ::AffectedTargets::InALine: return "InALine";
    case ::AffectedTargets::Adjacent: return "Adjacent";
    case ::AffectedTargets::AllOfType: return "AllOfType";
    case ::AffectedTargets::InARow: return "InARow";
    case ::AffectedTargets::Location: return "Location";
    case ::AffectedTargets::All: return "All";
  }
  // A value outside the list has no name; its number stands for it.
  return std::to_string(static_cast<int>(kind));
}

// The third slot of a card may require a hero flag on its subject (the slot's character, or the
// caster when the card says so). Only a hero subject without the flag fails; anything else passes.
bool RequirementHolds(const ::CardLogic* card, ICharacter* caster, BoardSlot* slot) {
  if (!card || !card->CardAsset) return true;
  const ::CardAsset& a = *card->CardAsset;
  if (a.ExistingStatusEffect == static_cast<int>(HeroEffects::None)) return true;
  ICharacter* subject = a.CheckSelfForRequirements ? caster : (slot ? slot->Character() : nullptr);
  auto* hero = dynamic_cast<HeroVisual*>(subject);
  if (!hero) return true;
  HeroStatus* sheet = hero->Effects();
  return sheet && sheet->Has(static_cast<HeroEffects>(a.ExistingStatusEffect));
}

// The id the board's area queries centre on: the character's own id, else the id registered on its
// object (a character whose id has not been handed out yet still stands somewhere).
int CentreID(const ICharacter* c) {
  int id = IdOf(c);
  if (id > 0) return id;
  engine::GameObject* go = c->gameObject();
  IDHolder* holder = go ? go->GetComponent<IDHolder>() : nullptr;
  return holder ? holder->UniqueID() : id;
}

}  // namespace

void AbilityEffects::Load(const std::string& name, int specialAmount, int specialAmount2, int specialAmount3,
                          ::CardLogic* card, ::AffectedTargets affectedTargets, ::ComboType comboEffect,
                          bool selfCast) {
  Name = name;
  CardLogic = card;
  Value1 = specialAmount;
  Value2 = specialAmount2;
  Value3 = specialAmount3;
  ComboEffect = comboEffect;
  AffectedTargets = affectedTargets;
  SelfCast = selfCast;
  ComboType = SchoolOf(card);
}

void AbilityEffects::ActivateEffect(int specialAmount, int specialAmount2, int specialAmount3, ICharacter* target,
                                    ICharacter* caster, bool isCrit, ::CardLogic* ca, ::AffectedTargets affectedTargets,
                                    ::ComboType comboEffect, bool thirdEffect) {
  Value1 = specialAmount;
  Value2 = specialAmount2;
  Value3 = specialAmount3;
  Target = target;
  Caster = caster;
  CardLogic = ca;
  IsCrit = isCrit;
  AffectedTargets = affectedTargets;
  ComboEffect = comboEffect;
  ComboType = SchoolOf(ca);

  GetTargets(target, affectedTargets);
  // A copy: an Execute may activate other effects, and a hook may keep the list; the walk stays on
  // the slots this activation chose.
  const std::vector<BoardSlot*> slots = _targetList;
  for (BoardSlot* slot : slots) {
    // A subject without the required flag stops the whole activation, the slots already done
    // included in what happened and every later slot left untouched.
    if (thirdEffect && !RequirementHolds(ca, caster, slot)) return;
    RunSlot(slot);
  }
}

void AbilityEffects::ActivateEffect(ICharacter* target, ICharacter* caster, AbilityEffects* effectName2,
                                    int effect2_SpecialAmount1, int effect2_SpecialAmount2, AbilityEffects* effectName3,
                                    int effect3_SpecialAmount1, int effect3_SpecialAmount2, ::CardLogic* cardLogic) {
  TrapData.emplace(effectName2, effect2_SpecialAmount1, effect2_SpecialAmount2, effectName3, effect3_SpecialAmount1,
                   effect3_SpecialAmount2);
  Target = target;
  Caster = caster;
  CardLogic = cardLogic;
  // The trap aims with the card's first targeting kind; without a card, with the one loaded.
  const ::AffectedTargets kind =
      cardLogic && cardLogic->CardAsset ? cardLogic->CardAsset->affectedTargets : AffectedTargets;
  GetTargets(target, kind);
  const std::vector<BoardSlot*> slots = _targetList;
  for (BoardSlot* slot : slots) RunSlot(slot);
}

void AbilityEffects::RunSlot(BoardSlot* slot) {
  if (OverideFX) {
    try {
      OverideFX(slot, this);
      return;
    } catch (const std::exception& e) {
      // The spell's visuals failed; the effect itself still lands, with its own visuals.
      GameLog::Error(e);
    }
  }
  Execute(slot, true);
}

void AbilityEffects::Execute(BoardSlot*, bool) {}

bool AbilityEffects::Land(BoardSlot* targetSlot) {
  if (Target.Gone() || Caster.Gone()) {
    GameLog::Warning(Name + " - its " + (Target.Gone() ? "target" : "caster") +
                     " went before the effect landed; nothing lands");
    return false;
  }
  Execute(targetSlot, false);
  return true;
}

int AbilityEffects::EffectTotal(ICharacter*, ICharacter*, ::CardLogic*, bool) { return 0; }

const std::vector<BoardSlot*>& AbilityEffects::GetTargets(ICharacter* target, ::AffectedTargets affectedTargets) {
  _targetList.clear();
  switch (affectedTargets) {
    case ::AffectedTargets::Single:
    case ::AffectedTargets::Location:
    case ::AffectedTargets::AOE:
    case ::AffectedTargets::InALine:
    case ::AffectedTargets::Adjacent:
    case ::AffectedTargets::AllOfType:
    case ::AffectedTargets::InARow:
    case ::AffectedTargets::All: break;
    default: GameLog::Error(KindName(affectedTargets) + " Unsupported affectedTargets!"); return _targetList;
  }
  if (!target) {
    GameLog::Error(Name + ": no target to aim " + KindName(affectedTargets) + " at");
    return _targetList;
  }

  if (affectedTargets == ::AffectedTargets::Single || affectedTargets == ::AffectedTargets::Location) {
    PlayerArea* own = command_support::BoardOf(target->Owner());
    BoardSlot* slot = own ? own->GetSlot(target) : nullptr;
    // A character whose side has no board of its own (or stands on the other one) is found on
    // whichever side holds it.
    if (!slot) slot = command_support::SlotOf(target);
    if (slot) _targetList.push_back(slot);
    return _targetList;
  }

  BoardManager* board = BoardManager::instance;
  if (!board) {
    GameLog::Error(Name + ": no board to aim " + KindName(affectedTargets) + " on");
    return _targetList;
  }
  const int id = CentreID(target);
  try {
    switch (affectedTargets) {
      case ::AffectedTargets::AOE: _targetList = board->GetAOETargets(id, false); break;
      case ::AffectedTargets::InALine: _targetList = board->GetInALineTargets(id); break;
      case ::AffectedTargets::Adjacent: _targetList = board->GetAdjacentTargets(id, true); break;
      case ::AffectedTargets::AllOfType: _targetList = board->GetAllTargetsOfType(id); break;
      case ::AffectedTargets::InARow: _targetList = board->GetInARowTargets(id); break;
      case ::AffectedTargets::All: _targetList = board->GetAllTargets(id); break;
      default: break;
    }
  } catch (const std::exception& e) {
    // A target the id registry does not know stands on no slot: nothing to act on.
    GameLog::Error(e);
    _targetList.clear();
  }
  return _targetList;
}

namespace {

// Each effect family adds its classes here as it lands; the list is the whole set of names that
// content may use.
void RegisterEffectFamilies() {
  RegisterRemoveImmuneEffects();
  RegisterBurnEffects();
  RegisterShieldEffects();
  RegisterChiEffects();
  RegisterEnchantEffects();
  RegisterDamageEffects();
  RegisterHealEffects();
  RegisterHexEffects();
  RegisterResilienceEffects();
  RegisterLeechEffects();
  RegisterAmmoEffects();
  RegisterDamagePerCountEffects();
  RegisterDamageAndPerEffects();
  RegisterDamageKillRewardEffects();
  RegisterDamageConditionEffects();
  RegisterDamageTargetEffects();
  RegisterDamageExtraEffects();
  RegisterDamageMultihitEffects();
  RegisterDampenEffects();
  RegisterMarkTrioEffects();
  RegisterSpecialStatusEffects();
  RegisterHealCountEffects();
  RegisterWoundEffects();
  RegisterShockEffects();
  RegisterHOTEffects();
  RegisterShieldCountEffects();
  RegisterShieldAreaEffects();
  RegisterComboApplierEffects();
  RegisterComboDamageFinisherEffects();
  RegisterComboSupportFinisherEffects();
  RegisterSchoolFinisherEffects();
  RegisterDrawApplierEffects();
  RegisterTokenCardEffects();
  RegisterDrawPickEffects();
  RegisterStanceAndAuraEffects();
  RegisterCleanseEffects();
  RegisterDevotionAndCorruptedEffects();
  RegisterSimpleStatusAppliers();
  RegisterBoardEffectAppliers();
  RegisterAllyAbsorbEffects();
  RegisterMinionAbilityEffects();
  RegisterHeroStatAbilityEffects();
  RegisterExecuteEffects();
  RegisterResourceGainEffects();
  RegisterChiOverloadAbilityEffects();
  RegisterTriggerAbilityEffects();
  RegisterCardCostAbilityEffects();
  RegisterDeckAbilityEffects();
  RegisterSummonAbilityEffects();
  RegisterExpireAbilityEffects();
  RegisterTransferAbilityEffects();
  RegisterAtOnceEffects();
  RegisterHealNullifyEffects();
  RegisterControlEffects();
  RegisterVulnerableEffects();
  RegisterStunPoisonEffects();
  RegisterImmunePowerEffects();
  RegisterBuffEffects();
  RegisterArcaneComboEffects();
  RegisterWardEffects();
  RegisterMightRageHemorrhageEffects();
  RegisterSpiritFaithEffects();
  RegisterOverloadEffects();
  RegisterTauntEffects();
  RegisterRetaliationTraits();
  RegisterReturnEffects();
  RegisterHitAnswerTraits();
  RegisterDamageTakenTraits();
  RegisterHitsTakenTraits();
  RegisterTurnStartTraits();
  RegisterTurnStartAuras();
  RegisterTurnEndTraits();
  RegisterBearerHitTraits();
  RegisterGoldTraits();
  RegisterResourceTraits();
  RegisterArrivalTraits();
  RegisterRevivalTraits();
  RegisterLifetimeTraits();
  RegisterSleepTrapMarks();
  RegisterSingleEffects();
  RegisterTraitEnchants();
  RegisterWrathOfUmbra();
  RegisterRitualCurse();
  RegisterBladeAndBloodTrioEffects();
  RegisterBlossomAndBoneTrioEffects();
  RegisterCardMarkEffects();
  RegisterStanceSwitchEffects();
  RegisterAfflictionArmourEffects();
  RegisterBacklashBleedBlindEffects();
  RegisterTransferTrapToxicEffects();
  RegisterChannelEffects();
}

// Looked up by name at every card made (a card's effects are made with it), by hash: an ordered
// table of several hundred names took a dozen string compares a lookup, each on another node.
// Nothing walks the tables, so their order does not matter.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
using FactoryTable = std::unordered_map<std::string, AbilityEffectsRegistry::Factory, NameHash, std::equal_to<>>;

// The registry in two layers. The shipped classes, which the families list, are registered once
// per process and never change afterwards (rebuilding them for every battle's application cost
// the first card of each battle a millisecond). Whatever is registered later (a test's stand-in,
// a replacement of a shipped name) goes to the overlay, which is looked at first and emptied
// when the application resets, so every application starts from the shipped classes alone, as
// if the table had been filled anew.
struct Tables {
  FactoryTable shipped;
  FactoryTable overlay;
  bool filling = false;
};

Tables& Registry() {
  static Tables tables = [] {
    engine::Application::AddResetHook([] { Registry().overlay.clear(); });
    return Tables{};
  }();
  static bool filled = false;
  if (!filled) {
    filled = true;  // before filling, so the families' Register calls do not come back here
    tables.filling = true;
    RegisterEffectFamilies();
    tables.filling = false;
  }
  return tables;
}

const AbilityEffectsRegistry::Factory* FindFactory(std::string_view name) {
  Tables& t = Registry();
  // The overlay is empty outside tests: the name is not hashed for it then.
  if (!t.overlay.empty())
    if (auto it = t.overlay.find(name); it != t.overlay.end()) return &it->second;
  if (auto it = t.shipped.find(name); it != t.shipped.end()) return &it->second;
  return nullptr;
}

}  // namespace

void AbilityEffectsRegistry::Register(std::string name, Factory make) {
  Tables& t = Registry();
  (t.filling ? t.shipped : t.overlay).insert_or_assign(std::move(name), std::move(make));
}

bool AbilityEffectsRegistry::Has(std::string_view name) { return FindFactory(name) != nullptr; }

std::unique_ptr<AbilityEffects> AbilityEffectsRegistry::Create(std::string_view name) {
  const Factory* make = FindFactory(name);
  if (!make || !*make) throw std::runtime_error("Script not found! - " + std::string(name));
  std::unique_ptr<AbilityEffects> effect = (*make)();
  if (!effect) throw std::runtime_error("Script not found! - " + std::string(name));
  return effect;
}
