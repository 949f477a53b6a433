/*
 * Routes all eight phase hooks of a spell through one filter, Run, which calls Land only for the
 * hook chosen at construction. Subclasses therefore decide what happens by overriding Land and
 * when by the hook they pass up. The fixed-slot classes share one Land that walks their slot list,
 * while the instant and testing spells bring their own.
 */
#include "spells/spell_effect_generic.h"

#include <stdexcept>

#include "battle/card_logic.h"
#include "board/board_slot.h"
#include "board/fx_shoot.h"
#include "engine/tween/tween.h"
#include "spells/spell_effect_registry.h"

// ---- the single working hook ----

// Every phase calls every hook; only the class's own hook lands anything.
void SingleHookSpellEffect::Run(SpellHook hook, FXShoot* fx) {
  if (hook == _hook) Land(fx);
}

void SingleHookSpellEffect::OnFire_Start(FXShoot* fx) { Run(SpellHook::Fire_Start, fx); }
// End hooks have no visual to pass on, so a Land that works at one of them, as for
// SpellEffect_Arrow at Travel_End, gets null and must not rely on it.
void SingleHookSpellEffect::OnFire_End() { Run(SpellHook::Fire_End, nullptr); }
void SingleHookSpellEffect::OnTravel_Start(FXShoot* fx) { Run(SpellHook::Travel_Start, fx); }
void SingleHookSpellEffect::OnTravel_End() { Run(SpellHook::Travel_End, nullptr); }
void SingleHookSpellEffect::OnImpact_Start(FXShoot* fx) { Run(SpellHook::Impact_Start, fx); }
void SingleHookSpellEffect::OnImpact_End() { Run(SpellHook::Impact_End, nullptr); }
void SingleHookSpellEffect::OnLinger_Start(FXShoot* fx) { Run(SpellHook::Linger_Start, fx); }
void SingleHookSpellEffect::OnLinger_End() { Run(SpellHook::Linger_End, nullptr); }

void FixedSlotsSpellEffect::Land(FXShoot*) {
  // The target is looked up once, so all listed slots are aimed at the same character even if
  // landing the first one changes the board.
  ICharacter* target = DestinationCharacter();
  for (int slot : _slots) PlainSlotActivation(slot, target, IsCrit);
}

void SpellEffect_Instant::Land(FXShoot*) { StandardEffectActivation(); }

void SpellEffect_Testing::Land(FXShoot* fx) {
  // Both checks throw before any speed is touched, so a flight that cannot be steered is left as
  // it was.
  if (!fx) throw std::logic_error("SpellEffect_Testing - the travel phase has no visual to speed up");
  engine::Tween flight = fx->CurrentTween();
  if (!flight.IsActive()) throw std::logic_error("SpellEffect_Testing - the travelling visual has no running tween");
  // This tween animates the time scale of another tween: it waits 1 second, then reaches 10 at 1.5
  // seconds.
  engine::tween::To([flight] { return flight.timeScale(); }, [flight](float k) mutable { flight.SetTimeScale(k); },
                    10.0f, 0.5f)
      .SetDelay(1.0f)
      .OnComplete([flight] {
        // Started only on completion, because two tweens running together would both write the
        // same time scale. It goes from 10 down to 0.25, reached at about 2.5 seconds.
        engine::tween::To([flight] { return flight.timeScale(); },
                          [flight](float k) mutable { flight.SetTimeScale(k); }, 0.25f, 1.0f);
      });
}

// The two shared base classes are not registered: their constructors are protected and need a
// hook.
void RegisterGenericSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Instant);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_BasicAttack);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Minion);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Trap);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Arrow);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Bomb);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_BroadSword);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Dagger);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Heal);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Assassinate);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Backstab);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Hemorrage);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Vanish);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SilkCocoon);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Testing);
}
