/*
 * Runs the drain, the growing beam and the chaining ray by overriding a few phase hooks and
 * leaving the other phases to their base classes. The drain and the beam prepare their state in
 * Start and change it again on each travel, so a hit depends on the hits the same spell object
 * made before it. The drain also replaces the start of its travel phase, because its visual flies
 * backwards.
 */
#include "spells/spell_effect_beams.h"

#include <cmath>
#include <memory>

#include "battle/card_logic.h"
#include "board/board_slot.h"
#include "board/fx_shoot.h"
#include "commands/damage_commands.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"
#include "spells/spell_effect_registry.h"

namespace {

// Halves go to the even neighbour.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// ---- the drain ----

void SpellEffect_LifeSyphon::Start() {
  // Drawn ahead of the base start, so the first drain already has a side when its travel hook
  // reads it.
  _left = engine::Random::value() < 0.5f;
  FamilySpellEffect::Start();
}

void SpellEffect_LifeSyphon::OnFire_Start(FXShoot* fx) {
  if (fx) TurnAlong(fx->gameObject(), PositionOf(StartSlot()), PositionOf(DestinationSlot()));
}

void SpellEffect_LifeSyphon::Travel_Start() {
  // The drain flows from the target to the caster.
  FXShoot* fx = ExtraVisual(TravelingTemplate(), DestinationObject(), CasterObject());
  if (!fx) {
    // With no visual there is no arrival to wait for, so the start hook is run by hand with null,
    // which still lands slot 1, and the phase is ended at once.
    Guard("OnTravel_Start", [this] { OnTravel_Start(nullptr); });
    Travel_End();
    return;
  }
  Travel_PlayAudio(fx);
  AwaitVisual(fx, &SpellEffectBase::OnTravel_Start, &SpellEffectBase::Travel_End);
}

void SpellEffect_LifeSyphon::OnTravel_Start(FXShoot* fx) {
  const engine::Vector3 d = PositionOf(DestinationSlot());
  const engine::Vector3 s = PositionOf(StartSlot());
  const float towardsNegative = engine::Random::Range(-1.5f, -0.2f);
  const float towardsPositive = engine::Random::Range(0.2f, 1.5f);
  // This drain bends to the side drawn earlier, and the side of the next one is drawn here. These
  // draws come before the visual check, so a drain without a visual makes the same ones.
  const bool left = _left;
  _left = engine::Random::value() < 0.5f;
  if (fx) {
    // The bend is the midpoint shifted along x: between x 4 and x 0 the midpoint is 2, and a shift
    // of -1 moves it to 1.
    engine::Vector3 middle = d + (s - d) * 0.5f;
    middle.x += left ? towardsNegative : towardsPositive;
    TweenAlong(fx, {d, middle, s}, true, true);
  }
  const bool crit = RollCrit();
  PlainSlotActivation(1, DestinationCharacter(), crit);
}

// ---- the beam ----

void SpellEffect_FocusedBeam::Start() {
  const ::CardLogic* card = Card();
  const CardAsset* asset = card ? card->CardAsset.get() : nullptr;
  _totalDamageAmount = asset ? static_cast<float>(asset->specialAbilityAmount) : 0.0f;
  _totalDuration = asset ? static_cast<float>(asset->specialAbilityAmount2) : 0.0f;
  _tickFrequency = 1;
  _totalTicks = RoundHalfEven(_totalDuration);
  // The damage is spread over one tick less than the duration: a shorter beam would divide by
  // nothing.
  if (_totalTicks < MIN_DURATION) {
    GameLog::Error("The focused beam of " + (asset ? asset->name : std::string("a card")) +
                   " needs a duration (its second amount) of at least " + std::to_string(MIN_DURATION) + ", not " +
                   std::to_string(asset ? asset->specialAbilityAmount2 : 0) + "; it lasts " +
                   std::to_string(MIN_DURATION));
    // The duration is raised along with the ticks because it is a divisor of its own below; left
    // at 0 it would make the step infinite or not a number.
    _totalTicks = MIN_DURATION;
    _totalDuration = static_cast<float>(MIN_DURATION);
  }
  // An amount of 9 over a duration of 4 gives 9 / 3 = 3 here, then a step of 3 / 2 = 1.5 per hit.
  _middleDamage = _totalDamageAmount / static_cast<float>(_totalTicks - 1);
  _damagePerTick = _tickFrequency * (_middleDamage / (_totalDuration * 0.5f));
  FamilySpellEffect::Start();
}

void SpellEffect_FocusedBeam::OnFire_Start(FXShoot* fx) {
  if (fx) TurnAlong(fx->gameObject(), PositionOf(StartSlot()), PositionOf(DestinationSlot()));
}

void SpellEffect_FocusedBeam::OnTravel_End() {
  // The damage grows before the target check, so a hit that finds no target still raises the next
  // one. The sum is kept unrounded so that rounding errors do not pile up: steps of 1.5 add up to
  // 1.5, 3, 4.5 and 6, dealt as 2, 3, 4 and 6.
  _realDamage += _damagePerTick;
  _currentDamageRoundedToInt = RoundHalfEven(_realDamage);
  ExtraVisual(ImpactTemplate(), CasterObject(), DestinationObject());
  ICharacter* target = DestinationCharacter();
  if (!target) return;
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, IdOf(target), IdOf(Caster()),
                                      _currentDamageRoundedToInt, false, Card(), true, false, false)
      ->AddToQueue();
}

// ---- the ray ----

void SpellEffect_PulseRay::OnTravel_End() {
  LandSlots({S1});
  // The flash starts and ends on the summon itself. A lane without a summon skips only the flash;
  // the ray still goes on.
  if (BoardSlot* summon = LaneSummon()) ExtraVisual(FiringTemplate(), summon->Item(), summon->Item());
  Bounce();
}

void RegisterBeamSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_LifeSyphon);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_FocusedBeam);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PyroBurst);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PulseRay);
}
