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
// The family is built on the status-trio shapes (applier_trio.h, trio_command.h, trio_status.h).
// The appliers only queue; a command looks its target and caster up again by id when it runs, so
// a character that left the board between the two is logged and skipped instead of reached
// through a stale pointer. Main thread only.

#include <memory>
#include <string>

#include "commands/command.h"
#include "commands/trio_command.h"
#include "effects/enchantments/hit_enchantments.h"
#include "effects/enchantments/rule_enchantments.h"
#include "effects/enchantments/turn_enchantments.h"
#include "effects/status_appliers/trio_status.h"
#include "foundation/assets/asset_enums.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/effect_type_id.h"
#include "status/enchant_status_effects.h"
#include "status/stance_status_effects.h"

class CardLogic;
class ICharacter;

// ---- the statuses ----

// The identity of an enchantment: type Enchant, and the status icon that shows the laying card's
// picture with the remaining duration. What each enchantment does while it lasts:
// turn_enchantments.h (at turn steps), hit_enchantments.h (on hits, damage, kills and cards played)
// and rule_enchantments.h (a rule changed while it lasts).
constexpr StatusIdentity EnchantIdentity(EffectID id) {
  return StatusIdentity{.id = id, .type = EffectTypeID::Enchant, .icon = StatusType::CardImage};
}

// The by-id trios' statuses (Celerity, Crippling Poison, Feedback, the Guardian Stance) have rules
// of their own: status/enchant_status_effects.h and status/stance_status_effects.h.

// ---- the commands ----

// A character's battle id; 0 for none or a character without one.
int EnchantCharacterID(ICharacter* character);

// Re-reads a trio command's target and caster by the ids they had when it was made. A target that
// has left the battle is dropped (the command then lays nothing), and logged under the command's
// name; a character without an id (an empty slot's) is kept as it is.
void RefreshEnchantCharacters(CharacterRef& target, int targetID, CharacterRef& caster, int casterID,
                              const std::string& command);

// The by-reference command: (caster, target, amount, duration, card). When it runs: nothing for a
// target with no health left; "STASIS" and nothing for a hero in stasis; otherwise the status is
// added with intellect scaling when the target is of a kind the command serves.
template <class Status, TrioTargets Targets>
class EnchantCommandOf : public TrioCommand<Status, TrioRules{.targets = Targets}> {
  using Base = TrioCommand<Status, TrioRules{.targets = Targets}>;

 public:
  EnchantCommandOf(ICharacter* caster, ICharacter* target, int amount, int duration, ::CardLogic* card)
      : Base(caster, target, amount, duration, card),
        _targetID(EnchantCharacterID(target)),
        _casterID(EnchantCharacterID(caster)) {}

  void StartCommandExecution() override {
    RefreshEnchantCharacters(this->_target, _targetID, this->_caster, _casterID, this->ToString());
    Base::StartCommandExecution();
  }

 private:
  int _targetID;
  int _casterID;
};

// The three commands whose applier passes Value3 keep it as _damage (not read).
template <class Status, TrioTargets Targets>
class EnchantDamageCommandOf : public EnchantCommandOf<Status, Targets> {
 public:
  EnchantDamageCommandOf(ICharacter* caster, ICharacter* target, int amount, int duration, int damage,
                         ::CardLogic* card)
      : EnchantCommandOf<Status, Targets>(caster, target, amount, duration, card), _damage(damage) {}
  int _damage = 0;
};

// LightOfDawn's command carries one amount, laid as both the amount and the duration.
template <class Status, TrioTargets Targets>
class EnchantAmountOnlyCommandOf : public EnchantCommandOf<Status, Targets> {
 public:
  EnchantAmountOnlyCommandOf(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card)
      : EnchantCommandOf<Status, Targets>(caster, target, amount, amount, card) {}
};

// Some commands carry the duration under the name _loseHealth.
template <class Status, TrioTargets Targets>
class EnchantLoseHealthCommandOf : public EnchantCommandOf<Status, Targets> {
 public:
  using EnchantCommandOf<Status, Targets>::EnchantCommandOf;
  int& _loseHealth = this->_duration;
};

#define SHARDLANE_ENCHANT_COMMAND(ClassName, Shape, Status, Receivers) \
  class ClassName : public Shape<Status, TrioTargets::Receivers> {     \
   public:                                                             \
    using Shape<Status, TrioTargets::Receivers>::Shape;                \
    std::string ToString() const override { return #ClassName; }       \
  };

SHARDLANE_ENCHANT_COMMAND(AcrobaticManeuverCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_AcrobaticManeuver,
                          Hero)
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
SHARDLANE_ENCHANT_COMMAND(DeflectiveShieldCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_DeflectiveShield,
                          Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantDuelCommand, EnchantCommandOf, StatusEffect_Enchant_Duel, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantEnchantedQuiverCommand, EnchantCommandOf, StatusEffect_Enchant_EnchantedQuiver,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantEternalTormentCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_EternalTorment,
                          Hero)
SHARDLANE_ENCHANT_COMMAND(ExposedWeaknessCommand, EnchantCommandOf, StatusEffect_ExposedWeakness, Hero)
SHARDLANE_ENCHANT_COMMAND(FireEmbraceCommand, EnchantCommandOf, StatusEffect_FireEmbrace, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantFirestarterCommand, EnchantCommandOf, StatusEffect_Enchant_Firestarter, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantForceOfNatureCommand, EnchantCommandOf, StatusEffect_Enchant_ForceOfNature,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantGerminationCommand, EnchantDamageCommandOf, StatusEffect_Enchant_Germination,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantGroundingShieldCommand, EnchantCommandOf, StatusEffect_Enchant_GroundingShield,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantHemokinesisCommand, EnchantCommandOf, StatusEffect_Enchant_Hemokinesis, Hero)
SHARDLANE_ENCHANT_COMMAND(HolyAuraCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_HolyAura, Hero)
SHARDLANE_ENCHANT_COMMAND(ImpenetrableBastionCommand, EnchantCommandOf, StatusEffect_ImpenetrableBastion, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantImposingStrengthCommand, EnchantCommandOf, StatusEffect_Enchant_ImposingStrength,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(IndomitabilityCommand, EnchantCommandOf, StatusEffect_Indomitability, Hero)
SHARDLANE_ENCHANT_COMMAND(InspiringAuraCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_InspiringAura, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantJuggernautAuraCommand, EnchantCommandOf, StatusEffect_Enchant_JuggernautAura,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantLanguishCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_Languish, Hero)
SHARDLANE_ENCHANT_COMMAND(LightOfDawnCommand, EnchantAmountOnlyCommandOf, StatusEffect_LightOfDawn, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(LuminousAegisCommand, EnchantCommandOf, StatusEffect_LuminousAegis, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantMagicBulletsCommand, EnchantCommandOf, StatusEffect_Enchant_MagicBullets, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantMantraOfConductionCommand, EnchantCommandOf, StatusEffect_Enchant_MantraOfConduction,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantMantraOfSerenityCommand, EnchantCommandOf, StatusEffect_Enchant_MantraOfSerenity,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantMarchingOrdersCommand, EnchantDamageCommandOf, StatusEffect_Enchant_MarchingOrders,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantMeltdownCommand, EnchantCommandOf, StatusEffect_Enchant_Meltdown, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantMoltenShieldCommand, EnchantCommandOf, StatusEffect_Enchant_MoltenShield, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantMoltenSkinCommand, EnchantCommandOf, StatusEffect_Enchant_MoltenSkin, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantOutplayCommand, EnchantCommandOf, StatusEffect_Enchant_Outplay, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(PestilentGashCommand, EnchantCommandOf, StatusEffect_Enchant_PestilentGash, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantPoisonCoatingCommand, EnchantCommandOf, StatusEffect_Enchant_PoisonCoating,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantPoisonousSkinCommand, EnchantCommandOf, StatusEffect_Enchant_PoisonousSkin,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(ProtectionAuraCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_ProtectionAura, Hero)
SHARDLANE_ENCHANT_COMMAND(PyromaniaCommand, EnchantCommandOf, StatusEffect_Pyromania, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(RadiantArmorCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_RadiantArmor, Hero)
SHARDLANE_ENCHANT_COMMAND(RadiantFamiliarCommand, EnchantCommandOf, StatusEffect_Enchant_RadiantFamiliar, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantRampageCommand, EnchantCommandOf, StatusEffect_Enchant_Rampage, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantRepentanceCommand, EnchantCommandOf, StatusEffect_Enchant_Repentance, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(RetributionCommand, EnchantCommandOf, StatusEffect_Retribution, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantRiposteCommand, EnchantCommandOf, StatusEffect_Enchant_Riposte, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantSerratedSpineCommand, EnchantDamageCommandOf, StatusEffect_Enchant_SerratedSpine,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(SharpenedBladeCommand, EnchantCommandOf, StatusEffect_SharpenedBlade, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantSpiritualHaloCommand, EnchantCommandOf, StatusEffect_Enchant_SpiritualHalo,
                          HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantSurvivalistCommand, EnchantCommandOf, StatusEffect_Enchant_Survivalist, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantTemplarsSealCommand, EnchantCommandOf, StatusEffect_Enchant_TemplarsSeal, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(TenacityCommand, EnchantLoseHealthCommandOf, StatusEffect_Enchant_Tenacity, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantThornWallCommand, EnchantCommandOf, StatusEffect_Enchant_ThornWall, Hero)
SHARDLANE_ENCHANT_COMMAND(ToxicCloudCommand, EnchantCommandOf, StatusEffect_ToxicCloud, HeroOrMinion)
SHARDLANE_ENCHANT_COMMAND(EnchantVirulentSkinCommand, EnchantCommandOf, StatusEffect_Enchant_VirulentSkin, Hero)
SHARDLANE_ENCHANT_COMMAND(EnchantWeaponCommand, EnchantCommandOf, StatusEffect_EnchantWeapon, HeroOrMinion)

#undef SHARDLANE_ENCHANT_COMMAND

// The by-id command: (target id, caster id, amount, duration, card). When the id names a living
// hero the status is added with intellect scaling; there is no stasis check; anything else lays
// nothing.
class EnchantByIdCommand : public Command {
 public:
  EnchantByIdCommand(int targetID, int casterID, int amount, int duration, ::CardLogic* card);
  void StartCommandExecution() override;

  int _targetID = 0;
  int _casterID = 0;
  int _amount = 0;
  int _duration = 0;
  int _cardID = 0;

 protected:
  virtual void AddStatus() = 0;
};

#define SHARDLANE_ENCHANT_BY_ID_COMMAND(ClassName, Status)                                    \
  class ClassName : public EnchantByIdCommand {                                               \
   public:                                                                                    \
    using EnchantByIdCommand::EnchantByIdCommand;                                             \
    std::string ToString() const override { return #ClassName; }                              \
                                                                                              \
   protected:                                                                                 \
    void AddStatus() override {                                                               \
      BaseStatusEffect::Add<Status>(_targetID, _casterID, _duration, _amount, _cardID, true); \
    }                                                                                         \
  };

SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantCelerityCommand, StatusEffect_Enchant_Celerity)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantCripplingPoisonCommand, StatusEffect_Enchant_CripplingPoison)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantFeedbackCommand, StatusEffect_Enchant_Feedback)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantGuardianStanceCommand, StatusEffect_GuardianStance)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantPhoenixFuryCommand, StatusEffect_Enchant_PhoenixFury)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyEnchantPowerOverwhelmCommand, StatusEffect_Enchant_PowerOverwhelm)
SHARDLANE_ENCHANT_BY_ID_COMMAND(ApplyMarkCrusaderStandardCommand, StatusEffect_Mark_CrusaderStandard)

#undef SHARDLANE_ENCHANT_BY_ID_COMMAND

// Lists every applier of the family (ApplyEnchant...) into the card-effect table.
void RegisterEnchantEffects();
