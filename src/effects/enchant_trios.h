#pragma once
// Enchantments: status effects of type Enchant that a card lays on a character for a number of
// turns. Each reaches the board through a trio: the applier the card names (ApplyEnchant...),
// the command it queues, and the status itself.
//
// Shared rules:
// - Value1 of the card slot is the amount, Value2 the duration; three appliers also pass Value3,
//   which their commands keep as _damage and nothing reads.
// - A character holds at most one instance of each enchantment class; different classes coexist.
//   Laying one again adds the new (intellect-scaled) duration and keeps the first amount, card
//   and handlers (the status base does this for every Enchant).
// - The duration falls by 1 at each buff-offense trigger of the enchanted character's side; the
//   enchantment ends below 1.
// - An amount below 1 lays nothing; a dead target (health below 1) gets nothing; a hero in stasis
//   gets nothing and shows "STASIS"; a hero-form command lays nothing on a minion.
//
// The appliers only queue; the commands resolve their target and caster by id when they run, so
// a character that left the board between the two is logged and skipped instead of reached
// through a stale pointer. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "commands/command.h"
#include "effects/framework/ability_effects.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/effect_type_id.h"

class BoardSlot;
class CardAsset;
class CardLogic;
class ICharacter;
namespace engine {
class GameObject;
}

// ---- the statuses ----

// What every enchantment of this family shares: type Enchant, and at its beginning the status
// icon that shows the laying card's picture with the remaining duration. The behaviour of each
// enchantment adds its handlers and flags in its own Begin and End.
class EnchantStatusEffect : public BaseStatusEffect {
 public:
  EffectTypeID EffectType() const override { return EffectTypeID::Enchant; }
  void Begin() override;
};

#define SHARDLANE_ENCHANT_STATUS(ClassName, Id)                     \
  class ClassName : public EnchantStatusEffect {                    \
   public:                                                          \
    EffectID Effect() const override { return EffectID::Id; }       \
  };

SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_AcrobaticManeuver, Enchant_AcrobaticManeuver)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_AdrenalineRush, Enchant_AdrenalineRush)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_ApexPredator, Enchant_ApexPredator)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Attunement, Enchant_Attunement)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Balestra, Enchant_Balestra)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_BlackSeed, Enchant_BlackSeed)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_BloodFrenzy, Enchant_BloodFrenzy)
SHARDLANE_ENCHANT_STATUS(StatusEffect_ChampionsFavor, Enchant_ChampionsFavor)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Chrysalis, Enchant_Chrysalis)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Conviction, Enchant_Conviction)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Cripple, Cripple)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Crittermorph, Enchant_Crittermorph)
SHARDLANE_ENCHANT_STATUS(StatusEffect_EnchantCrusaderAura, Enchant_CrusaderAura)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_DeathsDoor, Enchant_DeathsDoor)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_DeflectiveShield, Enchant_DeflectiveShield)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Duel, Enchant_Duel)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_EnchantedQuiver, Enchant_EnchantedQuiver)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_EternalTorment, Enchant_EternalTorment)
SHARDLANE_ENCHANT_STATUS(StatusEffect_ExposedWeakness, Enchant_ExposedWeakness)
SHARDLANE_ENCHANT_STATUS(StatusEffect_FireEmbrace, Enchant_FireEmbrace)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Firestarter, Enchant_Firestarter)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_ForceOfNature, Enchant_ForceOfNature)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Germination, Enchant_Germination)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_GroundingShield, GroundingShield)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Hemokinesis, Enchant_Hemokinesis)
SHARDLANE_ENCHANT_STATUS(StatusEffect_Enchant_Feedback, Enchant_Feedback)

#undef SHARDLANE_ENCHANT_STATUS

// The by-id trios' statuses of other types: Celerity and Crippling Poison are crowd control (their
// duration adds on re-application as an enchantment's does), the Guardian Stance a mark (never
// counted down; a new one replaces the old).
class StatusEffect_Enchant_Celerity : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Enchant_Celerity; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
};
class StatusEffect_Enchant_CripplingPoison : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Enchant_CripplingPoison; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
};
class StatusEffect_GuardianStance : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::GuardianStance; }
  EffectTypeID EffectType() const override { return EffectTypeID::Mark; }
};

// ---- the commands ----

// Who a command lays its enchantment on: heroes only, or heroes and minions.
enum class EnchantReceivers { Hero, HeroOrMinion };

// The by-reference command: caster and target (kept with their ids), amount, duration, card id
// (0 without a card). When it runs: nothing for a target that is gone or has no health left;
// "STASIS" and nothing for a hero in stasis; otherwise the status is added (intellect scaling on)
// when the target is of a kind the command serves.
class EnchantCommand : public Command {
 public:
  EnchantCommand(ICharacter* caster, ICharacter* target, int amount, int duration, CardLogic* card);
  void StartCommandExecution() override;

  ICharacter* _caster = nullptr;
  ICharacter* _target = nullptr;
  int _amount = 0;
  int _duration = 0;
  int _cardID = 0;

 protected:
  virtual EnchantReceivers Receivers() const = 0;
  // BaseStatusEffect::Add of the command's status class.
  virtual void AddStatus(int targetID, int casterID) = 0;

  int _casterID = 0;
  int _targetID = 0;
};

template <class Status, EnchantReceivers R>
class EnchantCommandOf : public EnchantCommand {
 public:
  using EnchantCommand::EnchantCommand;

 protected:
  EnchantReceivers Receivers() const override { return R; }
  void AddStatus(int targetID, int casterID) override {
    BaseStatusEffect::Add<Status>(targetID, casterID, _duration, _amount, _cardID, true);
  }
};

// The three commands whose applier passes Value3 keep it as _damage (not read).
template <class Status, EnchantReceivers R>
class EnchantDamageCommandOf : public EnchantCommandOf<Status, R> {
 public:
  EnchantDamageCommandOf(ICharacter* caster, ICharacter* target, int amount, int duration, int damage,
                         CardLogic* card)
      : EnchantCommandOf<Status, R>(caster, target, amount, duration, card), _damage(damage) {}
  int _damage = 0;
};

// Four commands carry the duration under the name _loseHealth.
template <class Status, EnchantReceivers R>
class EnchantLoseHealthCommandOf : public EnchantCommandOf<Status, R> {
 public:
  using EnchantCommandOf<Status, R>::EnchantCommandOf;
  int& _loseHealth = this->_duration;
};

#define SHARDLANE_ENCHANT_COMMAND(ClassName, Shape, Status, Receivers)               \
  class ClassName : public Shape<Status, EnchantReceivers::Receivers> {               \
   public:                                                                            \
    using Shape<Status, EnchantReceivers::Receivers>::Shape;                          \
    std::string ToString() const override { return #ClassName; }                      \
  };

SHARDLANE_ENCHANT_COMMAND(AcrobaticManeuverCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_AcrobaticManeuver, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantAdrenalineRushCommand, EnchantCommandOf, StatusEffect_Enchant_AdrenalineRush, Hero)
SHARDLANE_ENCHANT_COMMAND(ApexPredatorCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_ApexPredator, Hero)
SHARDLANE_ENCHANT_COMMAND(AttunementCommand, EnchantCommandOf, StatusEffect_Attunement, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(BalestraCommand, EnchantCommandOf, StatusEffect_Balestra, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantBlackSeedCommand, EnchantCommandOf, StatusEffect_Enchant_BlackSeed, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantBloodFrenzyCommand, EnchantCommandOf, StatusEffect_Enchant_BloodFrenzy, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(ChampionsFavorCommand, EnchantDamageCommandOf, StatusEffect_ChampionsFavor, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantChrysalisCommand, EnchantDamageCommandOf, StatusEffect_Enchant_Chrysalis, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantConvictionCommand, EnchantCommandOf, StatusEffect_Enchant_Conviction, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantCrippleCommand, EnchantCommandOf, StatusEffect_Enchant_Cripple, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantCrittermorphCommand, EnchantCommandOf, StatusEffect_Enchant_Crittermorph, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantCrusaderAuraCommand, EnchantCommandOf, StatusEffect_EnchantCrusaderAura, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantDeathsDoorCommand, EnchantCommandOf, StatusEffect_Enchant_DeathsDoor, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(DeflectiveShieldCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_DeflectiveShield, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantDuelCommand, EnchantCommandOf, StatusEffect_Enchant_Duel, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantEnchantedQuiverCommand, EnchantCommandOf, StatusEffect_Enchant_EnchantedQuiver, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantEternalTormentCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_EternalTorment, Hero)
SHARDLANE_ENCHANT_COMMAND(ExposedWeaknessCommand, EnchantCommandOf, StatusEffect_ExposedWeakness, Hero)
SHARDLANE_ENCHANT_COMMAND(FireEmbraceCommand, EnchantCommandOf, StatusEffect_FireEmbrace, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantFirestarterCommand, EnchantCommandOf, StatusEffect_Enchant_Firestarter, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantForceOfNatureCommand, EnchantCommandOf, StatusEffect_Enchant_ForceOfNature, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantGerminationCommand, EnchantDamageCommandOf, StatusEffect_Enchant_Germination, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantGroundingShieldCommand, EnchantCommandOf, StatusEffect_Enchant_GroundingShield, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantHemokinesisCommand, EnchantCommandOf, StatusEffect_Enchant_Hemokinesis, Hero)

#undef SHARDLANE_ENCHANT_COMMAND

// The by-id command: target id, caster id, amount, duration, card. When the id names a living
// hero the status is added (intellect scaling on); there is no stasis check; anything else lays
// nothing.
class EnchantByIdCommand : public Command {
 public:
  EnchantByIdCommand(int targetID, int casterID, int amount, int duration, CardLogic* card);
  void StartCommandExecution() override;

  int _targetID = 0;
  int _casterID = 0;
  int _amount = 0;
  int _duration = 0;
  int _cardID = 0;

 protected:
  virtual void AddStatus() = 0;
};

#define SHARDLANE_ENCHANT_BY_ID_COMMAND(ClassName, Status)                                         \
  class ClassName : public EnchantByIdCommand {                                                    \
   public:                                                                                         \
    using EnchantByIdCommand::EnchantByIdCommand;                                                  \
    std::string ToString() const override { return #ClassName; }                                   \
                                                                                                   \
   protected:                                                                                      \
    void AddStatus() override {                                                                    \
      BaseStatusEffect::Add<Status>(_targetID, _casterID, _duration, _amount, _cardID, true);      \
    }                                                                                              \
  };

SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantCelerityCommand, StatusEffect_Enchant_Celerity)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantCripplingPoisonCommand, StatusEffect_Enchant_CripplingPoison)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantFeedbackCommand, StatusEffect_Enchant_Feedback)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantGuardianStanceCommand, StatusEffect_GuardianStance)

#undef SHARDLANE_ENCHANT_BY_ID_COMMAND

// Lists every applier of the family into the card-effect table.
void RegisterEnchantEffects();

// The card visual the by-id appliers play from the caster to the target slot's object (the card,
// amount Value1, no damage, heal or armour text). Unset: nothing is shown. The damage effects'
// owner installs it.
struct EnchantLinks {
  static std::function<void(engine::GameObject* caster, engine::GameObject* target, const CardAsset* card,
                            int amount)>
      PlayCardFX;
  static void Reset();
};
