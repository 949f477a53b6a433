/*
 * Keeps one map from class name to factory and fills it the first time any registry call needs it.
 * Every public method goes through Table(), so callers need no set-up order.
 */
#include "spells/spell_effect_registry.h"

#include <functional>
#include <map>
#include <string>

#include "spells/spell_effect_acid_barrage.h"
#include "spells/spell_effect_beams.h"
#include "spells/spell_effect_bombardment.h"
#include "spells/spell_effect_forge_items.h"
#include "spells/spell_effect_generic.h"
#include "spells/spell_effect_marksman_traps.h"
#include "spells/spell_effect_multitarget.h"
#include "spells/spell_effect_per_target_impact.h"
#include "spells/spell_effect_per_target_landing.h"
#include "spells/spell_effect_slot_activation.h"
#include "spells/spell_effect_standard_landing.h"
#include "spells/spell_effect_travel.h"
#include "spells/spell_effect_turrets.h"

namespace {

// Every spell-effect family adds its classes here.
void RegisterSpellEffectFamilies() {
  // A name registered by two families would belong to the later call, since Register overwrites.
  RegisterGenericSpellEffects();
  RegisterMultiTargetSpellEffects();
  RegisterSlotActivationSpellEffects();
  RegisterPerTargetImpactSpellEffects();
  RegisterStandardLandingSpellEffects();
  RegisterPerTargetLandingSpellEffects();
  RegisterForgeAndItemSpellEffects();
  RegisterBeamSpellEffects();
  RegisterTravelSpellEffects();
  RegisterBombardmentSpellEffects();
  RegisterTurretSpellEffects();
  RegisterMarksmanAndTrapSpellEffects();
  RegisterAcidBarrageSpellEffects();
}

std::map<std::string, SpellEffectBase::Type, std::less<>>& Table() {
  static bool filled = false;
  static std::map<std::string, SpellEffectBase::Type, std::less<>> table;
  if (!filled) {
    // The first lookup raises the flag and runs the families; their Register calls re-enter
    // Table(), skip this branch and insert into the partly filled map.
    filled = true;  // before filling, so the families' Register calls do not come back here
    RegisterSpellEffectFamilies();
  }
  return table;
}

}  // namespace

void SpellEffectRegistry::Register(std::string name, SpellEffectBase::Type make) {
  // Table() fills the map before the insert, so a registration from outside the families replaces
  // a family's entry of the same name.
  Table().insert_or_assign(std::move(name), std::move(make));
}

void SpellEffectRegistry::Prepare() { Table(); }

bool SpellEffectRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

// Map nodes stay put when other names are added, which keeps the returned pointer usable.
const SpellEffectBase::Type* SpellEffectRegistry::Find(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> SpellEffectRegistry::Names() {
  std::vector<std::string> out;
  // The map iterates in key order, so no sort is needed.
  for (const auto& [name, make] : Table()) out.push_back(name);
  return out;
}
