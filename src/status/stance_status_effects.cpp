/*
 * Runs the stances that tie a hero to its allies. The guardian stance owns one GuardianStance per
 * neighbouring hero and rebuilds the whole set when a hero of its side moves; each guard registers
 * itself on its target's sheet, where Of finds it. The absorb stance instead places a separate
 * marker status on the heroes of its row, and that marker sets and clears its own flag. Both
 * stances start listening for hero moves in OnBegin.
 */
#include "status/stance_status_effects.h"

#include <climits>
#include <memory>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"

namespace {

// Null for an empty slot and for a slot whose character is not a hero, so callers can pass
// whatever the board returns.
HeroVisual* HeroIn(BoardSlot* slot) { return slot ? CharacterAs<HeroVisual>(slot->Character()) : nullptr; }

// Ends the ally marker on every hero standing in the slots.
void StripAllyMarkers(const std::vector<BoardSlot*>& slots) {
  for (BoardSlot* slot : slots)
    if (HeroVisual* hero = HeroIn(slot))
      BaseStatusEffect::RemoveEffectFromObject(EffectID::Stance_Ally_AbsorbAllyDamage, hero->ID(), INT_MAX);
}

}  // namespace

// ---- the guard ----

GuardianStance::GuardianStance(HeroVisual* caster, HeroVisual* target, int amount)
    : BaseArtifactScript(target, nullptr),
      ReduceBy(amount),
      _caster(static_cast<engine::Component*>(caster)),
      _target(static_cast<engine::Component*>(target)) {
  // The sheet gets a pointer to this guard, so the guard has to be taken off the sheet before it
  // is freed.
  if (target && target->Effects()) target->Effects()->Set(HeroEffects::GuardianStance, this);
}

GuardianStance::~GuardianStance() { EndOfLife(); }

// The refs are typed as plain components, but the constructor fills them only from HeroVisual
// pointers, which is what makes these downcasts valid.
HeroVisual* GuardianStance::Caster() const { return static_cast<HeroVisual*>(_caster.get()); }
HeroVisual* GuardianStance::Target() const { return static_cast<HeroVisual*>(_target.get()); }

GuardianStance* GuardianStance::Of(const HeroVisual* hero) {
  HeroStatus* sheet = hero ? hero->Effects() : nullptr;
  if (!sheet || !sheet->Has(HeroEffects::GuardianStance)) return nullptr;
  // The sheet hands back a general script, so a script of another class under this flag comes out
  // as null.
  return dynamic_cast<GuardianStance*>(sheet->Get(HeroEffects::GuardianStance));
}

void GuardianStance::Deactivate() {
  if (Deactivated()) return;
  // The hero may be guarded by another guardian by now: only this guard's own registration goes.
  HeroVisual* target = Target();
  if (target && Of(target) == this) target->Effects()->Unset(HeroEffects::GuardianStance);
  BaseArtifactScript::Deactivate();
}

// The amount is dealt as given; ReduceBy is not applied here. The original attacker stays the
// source, and without a guardian nothing is queued.
void GuardianStance::Trigger(int sourceID, int amount) {
  HeroVisual* guardian = Caster();
  if (!guardian) return;
  std::make_shared<DealDamageCommand>(DamageSource::StatusEffect, ComboType::None, guardian->ID(), sourceID, amount,
                                      false, nullptr, true, false, false)
      ->AddToQueue();
}

// ---- the guardian stance ----

void StatusEffect_GuardianStance::OnDestroy() {
  // After a normal end the list is already empty, so this second removal does nothing.
  RemoveStance();
  TrioStatus::OnDestroy();
}

void StatusEffect_GuardianStance::OnBegin() {
  Listen(&StatusEffect_GuardianStance::OnMoved);
  ApplyStance();
}

void StatusEffect_GuardianStance::OnEnd() { RemoveStance(); }

// Only adds to _adjacent, so a rebuild must call RemoveStance first or the old guards stay in the
// list. Each guard copies the Amount of this moment as its divisor.
void StatusEffect_GuardianStance::ApplyStance() {
  HeroVisual* guardian = BearerHero();
  if (!guardian || !BoardManager::instance) return;
  for (BoardSlot* slot : BoardManager::instance->GetAdjacentTargets(guardian->ID(), true)) {
    HeroVisual* neighbour = HeroIn(slot);
    if (neighbour && neighbour != guardian)
      _adjacent.push_back(std::make_unique<GuardianStance>(guardian, neighbour, Amount()));
  }
}

void StatusEffect_GuardianStance::RemoveStance() {
  // Each guard leaves its target's sheet before clear() frees it.
  for (auto& guard : _adjacent) guard->Deactivate();
  _adjacent.clear();
}

void StatusEffect_GuardianStance::OnMoved(void*, EventHeroMoved& e) {
  HeroVisual* guardian = BearerHero();
  // A move by any hero of the side counts, not just the guardian's, because either can change who
  // stands next to the guardian.
  if (!guardian || !e.MovingHero || e.MovingHero->Owner() != guardian->Owner()) return;
  // The order matters: removing after applying would throw the new guards away too.
  RemoveStance();
  ApplyStance();
}

// ---- the absorb-ally-damage stance and its marker ----

// The stance marks the allies it takes damage for: every other hero of its hero's row carries the
// ally marker until the stance ends or a hero of the side moves.
void StatusEffect_Stance_AbsorbAllyDamage::OnBegin() {
  Listen(&StatusEffect_Stance_AbsorbAllyDamage::OnHeroMoved);
  HeroVisual* hero = BearerHero();
  if (!hero || !BoardManager::instance) return;
  // Minions, empty slots, dead heroes and the stance's own hero get no marker.
  for (BoardSlot* slot : BoardManager::instance->GetInARowTargets(hero->ID()))
    if (HeroVisual* ally = HeroIn(slot); ally && ally != hero && !ally->IsDead())
      BaseStatusEffect::Add<StatusEffect_Stance_Ally_AbsorbAllyDamage>(ally->ID(), hero->ID(), DOESNT_EXPIRE,
                                                                       MARKER_STACKS, CardLogicID, false);
}

void StatusEffect_Stance_AbsorbAllyDamage::OnHeroMoved(void*, EventHeroMoved& e) {
  HeroVisual* hero = BearerHero();
  if (!hero || !e.MovingHero || e.MovingHero->Owner() != hero->Owner() || !BoardManager::instance) return;
  // The mover shares the stance hero's owner, so looking up its side covers the stance's allies
  // wherever they stand now.
  StripAllyMarkers(BoardManager::instance->GetAllTargetsOfType(e.MovingHero->ID()));
}

void StatusEffect_Stance_AbsorbAllyDamage::OnEnd() {
  HeroVisual* hero = BearerHero();
  if (hero && BoardManager::instance) StripAllyMarkers(BoardManager::instance->GetInARowTargets(hero->ID()));
}

// Only the elapsed time starts over; the Amount and the markers already placed stay as they are.
void StatusEffect_Stance_AbsorbAllyDamage::Refresh() { _currentTime = 0; }

void StatusEffect_Stance_Ally_AbsorbAllyDamage::OnBegin() {
  // Set here as well as through the duration the stance passes, so a marker added with another
  // duration does not run out either.
  DoesntExpire = true;
  HeroVisual* hero = BearerHero();
  if (hero && hero->Effects()) hero->Effects()->Set(HeroEffects::Stance_Ally_AbsorbAllyDamage);
}

void StatusEffect_Stance_Ally_AbsorbAllyDamage::OnEnd() {
  HeroVisual* hero = BearerHero();
  // The flag may already be gone from the sheet, so it is cleared only while it is set.
  if (hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Stance_Ally_AbsorbAllyDamage))
    hero->Effects()->Unset(HeroEffects::Stance_Ally_AbsorbAllyDamage);
}

void StatusEffect_Stance_Ally_AbsorbAllyDamage::Refresh() { _currentTime = 0; }

void StatusEffect_Stance_DeadlyFlurry::Refresh() { _currentTime = 0; }
