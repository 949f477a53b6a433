/*
 * Turns a hero's equipped artifacts into changes on that hero and takes them back again. Activate
 * and Deactivate both send an artifact's bonus entries through ApplyPassives and ApplyEntry, which
 * pass each one to the script methods, to ApplyHealth or to the stat table in ApplyStat, with a
 * sign of +1 or -1 choosing the direction. The active list and the active set change together,
 * while live scripts sit in a map of their own, keyed by artifact. Steps that can fail run inside
 * Guarded, so control comes back to the caller after a failure. Clearing the lists undoes no
 * bonus, so DeactivateAll has to come before ClearActivatedList.
 */
#include "battle/hero_artifacts.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/base_artifact_script.h"
#include "battle/battle_run_hooks.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"

namespace {

using Stat = Artifact::Stat;
using Boost = Artifact::BoostType;

// The hero's sheet could not be reached.
struct MissingSheet : std::runtime_error {
  // A type of its own lets Guarded tell a missing sheet from other failures and keep quiet about
  // it while the component is being destroyed.
  MissingSheet() : std::runtime_error("the hero has no HeroStatus") {}
};

void Unsupported(Boost type) { GameLog::Warning("Unsupported Type: " + EnumName(type, Artifact::BoostTypeInfo())); }

// What a Script entry does for a stat whose Percent and Flat cells are given.
enum class ScriptCell { Warning, Nothing, AsFlat };

// One row of the bonus table. An empty percent or flat action is a warning cell.
void Row(Boost type, const std::function<void()>& percent, const std::function<void()>& flat, ScriptCell script) {
  // Stays null for a Script entry whose cell is Warning and for a type outside the three cases;
  // both then end in the warning below.
  const std::function<void()>* cell = nullptr;
  switch (type) {
    case Boost::Percent: cell = &percent; break;
    case Boost::Flat: cell = &flat; break;
    case Boost::Script:
      // Returns before the check below, so this combination does nothing and logs nothing.
      if (script == ScriptCell::Nothing) return;
      // A Script entry worth 3 on such a stat does exactly what a Flat entry worth 3 does.
      if (script == ScriptCell::AsFlat) cell = &flat;
      break;
  }
  // The second test matters because an empty std::function is a valid argument here, and calling
  // one would throw std::bad_function_call.
  if (cell && *cell) (*cell)();
  else Unsupported(type);
}

// Decides whether ApplyEntry refreshes the resistance display. Frost and wound resistance give
// false, in line with ApplyStat, where they have no effect.
bool IsResistance(Stat stat) {
  switch (stat) {
    case Stat::NatureResistance:
    case Stat::ArcanaResistance:
    case Stat::ElementalResistance:
    case Stat::VoidResistance:
    case Stat::LightResistance: return true;
    default: return false;
  }
}

// With no hero, both this and HealthOf give 0, so ApplyHealth finds the two equal and has no
// health to adjust.
int MaxHealthOf(HeroVisual* hero) { return hero ? hero->MaxHealth() : 0; }
int HealthOf(HeroVisual* hero) { return hero ? hero->Health() : 0; }

// The combo amount a combo-amount stat adds to: AnyComboAddAmount is Any_AddAmount, the stats
// Arcana_AddAmount .. Void_AddAmount are the amounts of the same name.
int* ComboAmount(HeroCombos* combos, Stat stat) {
  // Null stands both for a hero without combos and for a stat that is no combo amount, so the
  // caller tests the pointer before adding to it.
  if (!combos) return nullptr;
  switch (stat) {
    case Stat::AnyComboAddAmount: return &combos->Any_AddAmount;
    case Stat::Arcana_AddAmount: return &combos->Arcana_AddAmount;
    case Stat::Elemental_AddAmount: return &combos->Elemental_AddAmount;
    case Stat::Light_AddAmount: return &combos->Light_AddAmount;
    case Stat::Nature_AddAmount: return &combos->Nature_AddAmount;
    case Stat::Void_AddAmount: return &combos->Void_AddAmount;
    default: return nullptr;
  }
}

// Runs one step of an activation or deactivation; a failure is logged with what was being done
// (a text, or a callable making it), and the caller goes on with its next step.
template <class W, class F>
void Guarded(const W& what, bool quietWithoutSheet, F&& step) {
  // Called only from the handlers below, so a callable description, such as the formatted text of
  // a bonus entry, costs nothing when the step succeeds.
  auto text = [&]() -> std::string {
    if constexpr (std::is_invocable_v<const W&>) return what();
    else return what;
  };
  // MissingSheet is itself a std::exception, so its handler has to stand first; after the general
  // one it would never be reached and the quiet mode would be lost.
  try {
    step();
  } catch (const MissingSheet& e) {
    if (!quietWithoutSheet) GameLog::Error(text() + ": " + e.what());
  } catch (const std::exception& e) {
    GameLog::Error(text() + ": " + e.what());
  } catch (...) {
    GameLog::Error(text() + ": unknown failure");
  }
}

std::string EntryText(const ArtifactAsset& artifact, size_t index, int sign) {
  const auto& e = artifact.PassiveBonuses[index];
  return engine::Format("Artifact {0}: bonus {1} ({2} {3} {4}) could not be {5}", artifact.name, index,
                        EnumName(e.Stat, Artifact::StatInfo()), EnumName(e.Type, Artifact::BoostTypeInfo()), e.Value,
                        sign > 0 ? "applied" : "taken back");
}

}  // namespace

// Constructor and destructor are defined here, where BaseArtifactScript is a complete type. The
// header only declares that class, and destroying the unique_ptr members needs its full
// definition.
HeroArtifacts::HeroArtifacts() = default;
HeroArtifacts::~HeroArtifacts() = default;

// Asks the hero first and then looks on the component's own object. It throws instead of returning
// null, so the table's cells can use the result unchecked; the exception ends just the entry being
// applied, and Guarded catches it.
HeroStatus& HeroArtifacts::Sheet() const {
  HeroStatus* sheet = Owner ? Owner->Effects() : nullptr;
  if (!sheet && gameObject()) sheet = gameObject()->GetComponent<HeroStatus>();
  if (!sheet) throw MissingSheet();
  return *sheet;
}

bool HeroArtifacts::IsActivated(const ArtifactAsset* artifact) const {
  return artifact && _activatedSet.count(artifact) != 0;
}

// A linear search, because the map is keyed by shared_ptr while callers hold a plain pointer.
BaseArtifactScript* HeroArtifacts::ScriptOf(const ArtifactAsset* artifact) const {
  for (const auto& [a, script] : _customArtifactScripts)
    if (a.get() == artifact) return script.get();
  return nullptr;
}

void HeroArtifacts::Activate(std::shared_ptr<ArtifactAsset> artifact) { Activate(std::move(artifact), false); }

void HeroArtifacts::Activate(std::shared_ptr<ArtifactAsset> artifact, bool listed) {
  if (!artifact) {
    GameLog::Error("HeroArtifacts: Activate was given no artifact");
    return;
  }
  // Comes before any effect, so an asset that stands twice in List still gives its card and
  // bonuses once when ActivateAll passes it twice.
  if (IsActivated(artifact.get())) return;

  Guarded("Artifact " + artifact->name + ": its active card could not be added", false, [&] {
    std::shared_ptr<CardAsset> card = artifact->ActiveCard.get();
    if (card && !card->Ultimate() && Owner && Owner->heroDeck) Owner->heroDeck->AddCard(card);
  });
  ApplyPassives(artifact, +1);

  // Reached even if a step above failed, since Guarded does not let the exception out. Both
  // containers are updated before the record is raised, so a handler that asks IsActivated gets
  // true.
  _activatedList.push_back(artifact);
  _activatedSet.insert(artifact.get());
  if (!listed && std::find(List.begin(), List.end(), artifact) == List.end()) List.push_back(artifact);

  Guarded("EventArtifactActivated", false, [&] {
    EventArtifactActivated record(Owner, artifact.get());
    EventArtifactActivated::Trigger(this, record);
  });
}

void HeroArtifacts::Deactivate(std::shared_ptr<ArtifactAsset> artifact) {
  if (!artifact || !IsActivated(artifact.get())) return;

  Guarded("Artifact " + artifact->name + ": its active card could not be removed", false, [&] {
    std::shared_ptr<CardAsset> card = artifact->ActiveCard.get();
    if (card && Owner && Owner->heroDeck) Owner->heroDeck->RemoveCard(card);
  });
  ApplyPassives(artifact, -1);
  // A script whose entry no longer names it (the asset changed while it was active) ends too:
  // an inactive artifact keeps no behaviour alive.
  Guarded("Artifact " + artifact->name + ": its script could not be deactivated", false, [&] { EndScript(artifact); });

  // The parameter is this call's own copy. Were it a reference to an element of List, the erasing
  // would overwrite the very value it compares with, and the asset could be freed before the
  // record below uses it. Every copy of the artifact leaves List, not just the first.
  std::erase(_activatedList, artifact);
  _activatedSet.erase(artifact.get());
  std::erase(List, artifact);

  Guarded("EventArtifactDeactivated", false, [&] {
    EventArtifactDeactivated record(Owner, artifact.get());
    EventArtifactDeactivated::Trigger(this, record);
  });
}

void HeroArtifacts::ActivateAll() {
  const auto list = List;  // activation may grow List
  // A null element is passed on too and is logged by Activate; ActiavetTierOne skips nulls
  // instead.
  for (const auto& artifact : list) Activate(artifact, true);
}

void HeroArtifacts::ActiavetTierOne() {
  const auto list = List;
  for (const auto& artifact : list)
    if (artifact && artifact->Tier == Artifact::Tier::One) Activate(artifact);
}

void HeroArtifacts::DeactivateAll() {
  std::shared_ptr<ArtifactAsset> heirloom;
  Guarded("HeroArtifacts: the hero's heirloom could not be found", false, [&] {
    // The hero's entry in the run's squad decides; without one, the hero's own heirloom.
    std::optional<std::shared_ptr<ArtifactAsset>> entry = BattleRunHooks::Current().SquadHeirloom(Owner);
    // An entry that holds null still decides: the squad then names no heirloom, and the hero's own
    // is not looked at.
    if (entry) {
      heirloom = *entry;
    } else if (Owner && Owner->heroAsset) {
      heirloom = Owner->heroAsset->Heirloom();
    }
  });
  if (heirloom) Deactivate(heirloom);

  // A copy, because Deactivate erases from _activatedList while the loop runs. It is taken after
  // the heirloom has gone, so the heirloom is not visited twice.
  const auto active = _activatedList;
  for (const auto& artifact : active) Deactivate(artifact);
}

void HeroArtifacts::ClearActivatedList() {
  List.clear();
  _activatedList.clear();
  _activatedSet.clear();
}

void HeroArtifacts::OnDestroy() {
  // Set before DeactivateAll, because ApplyPassives reads it to silence missing-sheet errors for
  // the bonuses taken back there.
  _destroying = true;
  DeactivateAll();
  ClearActivatedList();
  // Scripts can still be here if ClearActivatedList ran earlier, since it empties the lists but
  // leaves this map alone. EndScript removes the entry before running the script's handler, so a
  // handler that throws cannot make the loop repeat on it.
  while (!_customArtifactScripts.empty()) {
    // Copied, not referenced: the key lives in the map node that EndScript erases.
    const auto artifact = _customArtifactScripts.begin()->first;
    Guarded("Artifact " + artifact->name + ": its script could not be deactivated", false,
            [&] { EndScript(artifact); });
  }
}

void HeroArtifacts::ApplyPassives(const std::shared_ptr<ArtifactAsset>& artifact, int sign) {
  if (artifact->Rarity == Artifact::Rarity::Boon) {
    Guarded("Artifact " + artifact->name + ": its boon display could not be changed", false,
            [&] { BattleRunHooks::Current().ShowBoon(Owner, artifact.get(), sign > 0); });
  }
  // The entries are visited in the same order in both directions, each under its own guard, so a
  // failure at index 1 still leaves index 2 to run.
  for (size_t i = 0; i < artifact->PassiveBonuses.size(); ++i)
    Guarded([&] { return EntryText(*artifact, i, sign); }, _destroying, [&] { ApplyEntry(artifact, i, sign); });
}

void HeroArtifacts::ApplyEntry(const std::shared_ptr<ArtifactAsset>& artifact, size_t index, int sign) {
  const auto& entry = artifact->PassiveBonuses[index];
  switch (entry.Stat) {
    case Stat::Custom:
      // A Custom entry of any other type does nothing and gives no warning.
      if (entry.Type != Boost::Script) return;
      // For these entries the value is the class name to look up, not a number.
      if (sign > 0) CreateScript(artifact, entry.Value);
      else EndScript(artifact);
      return;
    case Stat::Health: ApplyHealth(*artifact, index, sign); return;
    default: break;
  }
  // The resistance display follows every resistance entry, also one that fails or only warns.
  auto refreshResistances = [&] {
    // Needs only the hero, so it works when the sheet is missing.
    if (IsResistance(entry.Stat) && Owner) Owner->UpdateResistances();
  };
  try {
    ApplyStat(*artifact, index, sign);
  } catch (...) {
    refreshResistances();
    // Rethrows the same exception object, so Guarded still recognises a MissingSheet by its type.
    throw;
  }
  refreshResistances();
}

void HeroArtifacts::ApplyHealth(const ArtifactAsset& artifact, size_t index, int sign) {
  const auto& entry = artifact.PassiveBonuses[index];
  // Has to be read before the bonus changes the maximum; afterwards a full hero would look
  // wounded. If the sheet is missing, Row throws and nothing below it runs.
  const bool wasFull = HealthOf(Owner) == MaxHealthOf(Owner);
  Row(
      entry.Type, [&] { Sheet().SetHealthPercent(Sheet().HealthPercent() + sign * ArtifactAsset::ToPercent01(entry)); },
      [&] { Sheet().HealthFlat += sign * ArtifactAsset::ToInt(entry); }, ScriptCell::Nothing);

  // A hero at full health stays at full health; one above the new maximum is cut to it.
  const int maxHealth = MaxHealthOf(Owner);
  // Say the maximum goes from 30 to 35: a hero at 30 was full and gains 5, one at 20 stays at 20.
  // When it drops back to 30, a hero at 33 loses 3 and one at 25 keeps 25.
  const int health = HealthOf(Owner);
  if ((wasFull || health > maxHealth) && health != maxHealth && Owner) Owner->ChangeHealth(maxHealth - health);
  if (Owner) Owner->UpdateHealth();
  BattleRunHooks::Current().UpdateMiniPortraits();
}

// Each Row call below gives the Percent action, the Flat action and the treatment of Script, in
// that order. The lambdas capture by reference, which holds because Row runs the chosen one before
// it returns.
void HeroArtifacts::ApplyStat(const ArtifactAsset& artifact, size_t index, int sign) {
  const auto& entry = artifact.PassiveBonuses[index];
  // The entry's value read as a whole amount or as a fraction, with the direction applied; read
  // only by the cells that use it, so a warning cell reports nothing about the value.
  auto i = [&] { return sign * ArtifactAsset::ToInt(entry); };
  // The sign is part of the amount, so the cells only ever add: a Flat entry worth 3 adds 3 on
  // activation and -3 on deactivation.
  auto f = [&] { return static_cast<float>(sign) * ArtifactAsset::ToPercent01(entry); };
  auto s = [&]() -> HeroStatus& { return Sheet(); };
  HeroVisual* hero = Owner;
  using Fn = std::function<void()>;
  // An empty function marks a combination as unsupported; Row answers it with the warning.
  const Fn warn;

  switch (entry.Stat) {
    case Stat::Power:
      Row(
          entry.Type, [&] { s().SetPowerPercent(s().PowerPercent() + f()); },
          [&] { s().SetPowerFlat(s().PowerFlat() + i()); }, ScriptCell::Warning);
      break;
    case Stat::BaseArmor:
      Row(
          entry.Type, warn, [&] { s().BaseArmor += i(); }, ScriptCell::Warning);
      break;
    case Stat::ArcanaPower:
      Row(
          entry.Type, [&] { s().ArcanaPowerPercent += f(); }, [&] { s().ArcanaPowerFlat += i(); }, ScriptCell::AsFlat);
      break;
    case Stat::Intelligence:
      Row(
          entry.Type, warn, [&] { s().SetIntelligenceFlat(s().IntelligenceFlat() + i()); }, ScriptCell::Warning);
      break;
    case Stat::Agility:
      Row(
          entry.Type, [&] { s().SetAgilityPercent(s().AgilityPercent() + f()); },
          [&] { s().SetAgilityFlat(s().AgilityFlat() + i()); }, ScriptCell::AsFlat);
      break;
    // Goes around Row because a flag has no amount: neither the boost type nor the value is read,
    // just the direction.
    case Stat::CantMove:
      if (sign > 0) s().Set(HeroEffects::CantMove);
      else s().Unset(HeroEffects::CantMove);
      break;
    // The five resistances of this table take Percent only; Flat and Script entries warn.
    case Stat::NatureResistance:
      Row(
          entry.Type, [&] { s().ResistNaturePercent += f(); }, warn, ScriptCell::Warning);
      break;
    case Stat::ArcanaResistance:
      Row(
          entry.Type, [&] { s().ResistArcanaPercent += f(); }, warn, ScriptCell::Warning);
      break;
    case Stat::ElementalResistance:
      Row(
          entry.Type, [&] { s().ResistElementalPercent += f(); }, warn, ScriptCell::Warning);
      break;
    case Stat::VoidResistance:
      Row(
          entry.Type, [&] { s().ResistVoidPercent += f(); }, warn, ScriptCell::Warning);
      break;
    case Stat::LightResistance:
      Row(
          entry.Type, [&] { s().ResistLightPercent += f(); }, warn, ScriptCell::Warning);
      break;
    case Stat::Command:
      Row(
          entry.Type, [&] { s().SetCommandPercent(s().CommandPercent() + f()); },
          [&] { s().SetCommandFlat(s().CommandFlat() + i()); }, ScriptCell::AsFlat);
      break;
    case Stat::BaseWard:
      Row(
          entry.Type, warn, [&] { s().BaseWard += i(); }, ScriptCell::Warning);
      break;
    case Stat::Redraw:
      Row(
          entry.Type, warn,
          [&] {
            // The amount belongs to the hero, not to the sheet, so a missing sheet does not matter
            // here. Without a hero the entry is skipped silently.
            if (hero) hero->SetStartAbilityCards(hero->StartAbilityCards() + i());
          },
          ScriptCell::Warning);
      break;
    case Stat::ElementalPower:
      Row(
          entry.Type, [&] { s().ElementalPowerPercent += f(); }, [&] { s().ElementalPowerFlat += i(); },
          ScriptCell::AsFlat);
      break;
    case Stat::LightPower:
      Row(
          entry.Type, [&] { s().LightPowerPercent += f(); }, [&] { s().LightPowerFlat += i(); }, ScriptCell::AsFlat);
      break;
    case Stat::NaturePower:
      Row(
          entry.Type, [&] { s().NaturePowerPercent += f(); }, [&] { s().NaturePowerFlat += i(); }, ScriptCell::AsFlat);
      break;
    case Stat::VoidPower:
      Row(
          entry.Type, [&] { s().VoidPowerPercent += f(); }, [&] { s().VoidPowerFlat += i(); }, ScriptCell::AsFlat);
      break;
    case Stat::Damage:
      Row(
          entry.Type, [&] { s().SetDamagePercent(s().DamagePercent() + f()); },
          [&] { s().SetDamageRaw(s().DamageRaw() + i()); }, ScriptCell::Warning);
      break;
    case Stat::HealBonus:
      Row(
          entry.Type, [&] { s().HealBonusPercent += f(); }, [&] { s().HealBonusFlat += i(); }, ScriptCell::Warning);
      break;
    case Stat::ShieldBonus:
      Row(
          entry.Type, [&] { s().ShieldBonusPercent += f(); }, [&] { s().ShieldBonusFlat += i(); }, ScriptCell::Warning);
      break;
    case Stat::MaxAP:
      Row(
          entry.Type, warn,
          [&] {
            if (hero) hero->RefreshAP += i();
          },
          ScriptCell::Warning);
      break;
    case Stat::AnyComboAddAmount:
    case Stat::Arcana_AddAmount:
    case Stat::Elemental_AddAmount:
    case Stat::Light_AddAmount:
    case Stat::Nature_AddAmount:
    case Stat::Void_AddAmount:
      Row(
          entry.Type, warn,
          [&] {
            // The six stats share one row; ComboAmount picks the field, and a hero without combos
            // gives null and is skipped.
            if (int* amount = ComboAmount(hero ? hero->Combo() : nullptr, entry.Stat)) *amount += i();
          },
          ScriptCell::Warning);
      break;
    case Stat::UltPlus:
      Row(
          entry.Type, warn,
          [&] {
            // A switch, not a sum: the entry's value is not read, and taking the bonus back sets
            // it to false.
            if (hero && hero->heroDeck) hero->heroDeck->UseUltimatePlus = sign > 0;
          },
          ScriptCell::Warning);
      break;
    default:  // Ignore, Spirit, FrostResistance, WoundResistance: no effect of any type
      break;
  }
}

void HeroArtifacts::CreateScript(const std::shared_ptr<ArtifactAsset>& artifact, const std::string& className) {
  // One script per artifact: a second Custom/Script entry on the same asset finds the first script
  // and makes none.
  if (_customArtifactScripts.count(artifact)) return;
  const ArtifactScriptRegistry& registry = Scripts ? *Scripts : ArtifactScriptRegistry::Shared();
  try {
    // Standard exceptions from here are logged below and go no further, so the entry counts as
    // done for Guarded and the artifact becomes active without a script.
    std::unique_ptr<BaseArtifactScript> script = registry.Create(className, Owner, artifact.get());
    if (!script) throw std::runtime_error("the class " + className + " made no script");
    _customArtifactScripts.emplace(artifact, std::move(script));
  } catch (const std::exception& e) {
    GameLog::Error("Script not found! - " + className);
    GameLog::Error(e);
  }
}

void HeroArtifacts::EndScript(const std::shared_ptr<ArtifactAsset>& artifact) {
  auto it = _customArtifactScripts.find(artifact);
  // The normal outcome of the second call in Deactivate, when the artifact's Custom entry has
  // already ended the script.
  if (it == _customArtifactScripts.end()) return;
  // Out of the map before it runs, so a failing Deactivate cannot leave it listed.
  _endedScripts.push_back(std::move(it->second));
  _customArtifactScripts.erase(it);
  // The vector holds pointers, so if this handler ends another script and the vector grows, the
  // script that is running stays where it is in memory.
  _endedScripts.back()->Deactivate();
}
