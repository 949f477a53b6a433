/*
 * Turns a card's values into changes of defences, health and statuses. Activation fills in the
 * values, caster, target and card, and Execute then reads them for a slot; it queues a command,
 * acts on the character at once or, for the overload unlock, does both. The classes are private to
 * this file, so the card-effect table filled at the end is the way to reach them.
 */
#include "effects/one_offs/hero_stat_abilities.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "commands/transfer_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/resources/overload_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/stat_status_effects.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

int CardID(const AbilityEffects& e) { return e.CardLogic ? e.CardLogic->ID : 0; }

// The shield break, queued or run at once.
class AbilityBreakShield : public AbilityEffects {
 public:
  explicit AbilityBreakShield(bool instantly) : _instantly(instantly) {}
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    auto command =
        std::make_shared<ApplyBreakShieldCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster), Value1);
    // The instant form runs before Execute goes on, so whatever the same card does next finds the
    // break already carried out; the queued form waits behind earlier commands.
    if (_instantly) applier_common::RunNow(command);
    else applier_common::Queue(command);
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }

 private:
  bool _instantly;
};

// Value1 crowd-control reduction for Value2 turns (0: for good) on a hero.
class AbilityCCReduction : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    // Duration is passed before amount: Value1 30 and Value2 2 give a reduction of 30 for 2 turns.
    // The status is added directly, with no command in between.
    if (HeroVisual* hero = AsHero(SlotCharacter(slot)))
      BaseStatusEffect::Add<StatusEffect_CCReduction>(hero->ID(), IdOf(Caster), Value2, Value1, CardID(*this), true);
  }
};

// Value1 health lost, then Value2 gained, at once and past every defence.
class AbilityChangeHealth : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (HeroVisual* hero = AsHero(SlotCharacter(slot))) {
      // Two separate calls, not one net change: with Value1 5 and Value2 3 the hero first loses 5,
      // then gains 3. A value of 0 or less skips its half, so a negative one can't turn a loss
      // into a gain.
      if (Value1 > 0) hero->ChangeHealth(-Value1);
      if (Value2 > 0) hero->ChangeHealth(Value2);
    }
    // Tested apart from the hero check above, so the projectile also flies when the slot's
    // occupant is no hero and its health was left alone.
    if (showDefaultFX && slot && Caster)
      applier_common::PlayEffectFX(*this, Caster->gameObject(), slot->Item(), 0, false, true);
  }
};

// On a critical cast the hit grows by Value3 per cent once the activation is done, so only an
// Execute the spell effect defers past it strikes with the larger amount.
class AbilityCritDamage : public AbilityEffects {
 public:
  void ActivateEffect(int specialAmount, int specialAmount2, int specialAmount3, ICharacter* target, ICharacter* caster,
                      bool isCrit, ::CardLogic* ca, ::AffectedTargets affectedTargets, ::ComboType comboEffect,
                      bool) override {
    // The base activation has to come first, since the growth below works on the IsCrit and Value1
    // it leaves behind.
    AbilityEffects::ActivateEffect(specialAmount, specialAmount2, specialAmount3, target, caster, isCrit, ca,
                                   affectedTargets, comboEffect, false);
    // With Value1 10 and Value3 50 a critical cast makes 10 + 10 * 50 / 100 = 15. The result
    // replaces Value1, which is how a later Execute comes to use it.
    if (IsCrit)
      Value1 = engine::Mathf::RoundToInt(static_cast<float>(Value1) +
                                         static_cast<float>(Value1) * static_cast<float>(Value3) / 100.0f);
  }
  using AbilityEffects::ActivateEffect;

  // The crit command needs the caster's side, which only a hero caster gives; the remote side's
  // heroes strike through their own path.
  void Execute(BoardSlot*, bool) override {
    HeroVisual* hero = AsHero(Caster);
    if (!hero || !hero->Owner() || hero->Owner()->IsRemote) return;
    applier_common::Queue(
        std::make_shared<CritCommnad>(hero->Owner()->ID(), hero->ID(), IdOf(Target), Value1, IsCrit, CardLogic, true));
  }
};

class AbilityCurse : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    applier_common::Queue(std::make_shared<ApplyCurseCommannd>(applier_common::SlotCharacterID(slot), IdOf(Caster),
                                                               Value1, Value2, CardLogic));
  }
};

// Value1 different buffs drawn at random for a hero target, each one stack for Value2 turns.
class AbilityBigVoodooPotion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    applier_common::Queue(std::make_shared<ApplyBigVoodooPotionCommand>(applier_common::SlotCharacterID(slot),
                                                                        IdOf(Caster), Value1, Value2, CardLogic));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class AbilityDarkSeed : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    applier_common::Queue(std::make_shared<ApplyDarkSeed>(applier_common::SlotCharacterID(slot), IdOf(Caster), Value1,
                                                          Value2, CardLogic));
  }
};

// The caster's own armour, shield or ward, times (Value1 - 1), to the slot's character: self-cast
// it multiplies the caster's own by Value1.
enum class Defence { Armor, Shield, Ward };

class MultCurrentDefence : public AbilityEffects {
 public:
  explicit MultCurrentDefence(Defence d) : _d(d) {}
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (!Caster || !target) return;
    // The target is given the difference, not the product: with 20 armour and Value1 3 the factor
    // is 2, so 40 is handed to the command, and a Value1 of 1 hands over 0. The caster's defence
    // is read now, so a change before the queued command runs doesn't alter that amount.
    const int factor = Value1 - 1;
    switch (_d) {
      case Defence::Armor:
        applier_common::Queue(
            std::make_shared<ApplyArmorCommand>(ComboType, target, Caster, Caster->Armor() * factor, CardLogic, true));
        applier_fx::Armor(Caster, CardLogic, slot, Value1, showDefaultFX);
        break;
      case Defence::Shield: {
        const int amount = Caster->Shield() * factor;
        applier_common::Queue(std::make_shared<ApplyShieldCommand>(ComboType, target, Caster, amount, CardLogic, true));
        applier_fx::Armor(Caster, CardLogic, slot, amount, showDefaultFX);
        break;
      }
      case Defence::Ward:
        applier_common::Queue(
            std::make_shared<ApplyWardCommand>(target, Caster, Caster->Ward() * factor, Value2, CardLogic));
        applier_fx::Armor(Caster, CardLogic, slot, Value1, showDefaultFX);
        break;
    }
  }

 private:
  Defence _d;
};

// The caster's locked Overload, up to Value2 stacks (0: all), becomes Overload.
class AbilityOverloadUnlockAll : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    // Without a caster the count is 0 and nothing unlocks. The slot plays no part in the unlock;
    // it only gives the projectile its end point.
    const int locked = Caster ? BaseStatusEffect::GetStackCount(EffectID::OverloadLocked, IdOf(Caster)) : 0;
    if (locked > 0) {
      // With 5 locked, Value2 3 unlocks 3 and leaves 2, while 0 or 9 unlocks all 5.
      const int n = Value2 > 0 && Value2 < locked ? Value2 : locked;
      applier_common::Queue(std::make_shared<OverloadCommand>(Caster, Caster, n, CardLogic));
      // The same n goes to both calls, so the stacks asked for match those taken away. The locked
      // ones are removed here and not by the command, so a second Execute before it runs doesn't
      // count them again.
      BaseStatusEffect::RemoveEffectFromObject(EffectID::OverloadLocked, IdOf(Caster), n);
    }
    if (showDefaultFX && slot && Caster)
      applier_common::PlayEffectFX(*this, Caster->gameObject(), slot->Item(), 0, true, false);
  }
};

}  // namespace

void RegisterHeroStatAbilityEffects() {
  using R = AbilityEffectsRegistry;
  using P = std::unique_ptr<AbilityEffects>;
  SHARDLANE_REGISTER_EFFECT(AbilityBigVoodooPotion);
  // Classes that need a constructor argument are registered by hand, one table name per setting.
  // The factory builds a new object on each call, so values filled in for one don't carry over to
  // another.
  R::Register("AbilityBreakShield", [] { return P(new AbilityBreakShield(false)); });
  R::Register("AbilityBreakShieldInstantly", [] { return P(new AbilityBreakShield(true)); });
  SHARDLANE_REGISTER_EFFECT(AbilityCCReduction);
  SHARDLANE_REGISTER_EFFECT(AbilityChangeHealth);
  SHARDLANE_REGISTER_EFFECT(AbilityCritDamage);
  SHARDLANE_REGISTER_EFFECT(AbilityCurse);
  SHARDLANE_REGISTER_EFFECT(AbilityDarkSeed);
  R::Register("AbilityMultCurrentArmor", [] { return P(new MultCurrentDefence(Defence::Armor)); });
  R::Register("AbilityMultCurrentShield", [] { return P(new MultCurrentDefence(Defence::Shield)); });
  R::Register("AbilityMultCurrentWard", [] { return P(new MultCurrentDefence(Defence::Ward)); });
  SHARDLANE_REGISTER_EFFECT(AbilityOverloadUnlockAll);
}
