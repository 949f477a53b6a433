#include "effects/framework/ability_effects.h"

#include <map>
#include <stdexcept>

#include "effects/burn_appliers.h"
#include "effects/chi.h"
#include "effects/remove_immune.h"
#include "effects/shield_appliers.h"
#include "engine/core/application.h"

AbilityEffects::~AbilityEffects() = default;

void AbilityEffects::Load(const std::string& name, int, int, int, CardLogic*, AffectedTargets,
                          ComboType, bool) {
  Name = name;
}

void AbilityEffects::ActivateEffect(int, int, int, ICharacter*, ICharacter*, bool, CardLogic*,
                                    AffectedTargets, ComboType, bool) {}

void AbilityEffects::ActivateEffect(ICharacter*, ICharacter*, AbilityEffects*, int, int,
                                    AbilityEffects*, int, int, CardLogic*) {}

void AbilityEffects::Execute(BoardSlot*, bool) {}

int AbilityEffects::EffectTotal(ICharacter*, ICharacter*, CardLogic*, bool) { return 0; }

namespace {

// Each effect family adds its classes here as it lands; the list is the whole set of names that
// content may use.
void RegisterEffectFamilies() {
  RegisterRemoveImmuneEffects();
  RegisterBurnEffects();
  RegisterShieldEffects();
  RegisterChiEffects();
}

std::map<std::string, AbilityEffectsRegistry::Factory, std::less<>>& Table() {
  static bool filled = false;
  static std::map<std::string, AbilityEffectsRegistry::Factory, std::less<>> table = [] {
    engine::Application::AddResetHook([] {
      Table().clear();
      filled = false;
    });
    return std::map<std::string, AbilityEffectsRegistry::Factory, std::less<>>{};
  }();
  if (!filled) {
    filled = true;  // before filling, so the families' Register calls do not come back here
    RegisterEffectFamilies();
  }
  return table;
}

}  // namespace

void AbilityEffectsRegistry::Register(std::string name, Factory make) {
  Table().insert_or_assign(std::move(name), std::move(make));
}

bool AbilityEffectsRegistry::Has(std::string_view name) {
  auto& t = Table();
  return t.find(name) != t.end();
}

std::unique_ptr<AbilityEffects> AbilityEffectsRegistry::Create(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  if (it == t.end() || !it->second)
    throw std::runtime_error("Script not found! - " + std::string(name));
  std::unique_ptr<AbilityEffects> effect = it->second();
  if (!effect) throw std::runtime_error("Script not found! - " + std::string(name));
  return effect;
}
