#pragma once
// Enchants that traits and cards lay for a number of turns, each a trio (applier, command,
// status): the card's picture is the icon with the turns left, one turn goes at each buff step of
// the bearer's side, and a second laying adds its duration and keeps the first amount.
//
//   DeathMark             holds Enchant_DoubleComboPoints on its hero while it lasts.
//   EssenceCocoon         each shield, armour or ward gain of the bearer (refreshes and breaks
//                         aside) gives it a heal over time of the cocoon's amount for the turns the
//                         cocoon has left.
//   MarshAura             each minion death (either side) in the lane of the aura's caster heals
//                         the bearer by the aura's amount through the heal formula.
//   WildBloom             a hero draws the amount more cards into a fresh hand while it lasts.
//   FirstAttackDamageBonus the hero's damage carries the amount in per cent until one of its spells
//                         lands on the other side's slot, and again after every round's end.
//
// The commands add to a living battle hero not in Stasis, except WildBloom (heroes and minions,
// no test) and FirstAttackDamageBonus (any hero present); all scale by the caster's intellect.

#include "artifacts/base_artifact_script.h"
#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_match.h"

class EventShielded;
class EventSummonDied;

template <EffectID Id, HeroEffects Flag = HeroEffects::None>
using EnchantTrait = TrioStatus<StatusIdentity{
    .id = Id, .type = EffectTypeID::Enchant, .icon = StatusType::CardImage, .heroFlag = Flag}>;

class StatusEffect_DeathMark : public EnchantTrait<EffectID::DeathMark, HeroEffects::Enchant_DoubleComboPoints> {};

class StatusEffect_Enchant_EssenceCocoon : public EnchantTrait<EffectID::Enchant_EssenceCocoon> {
 protected:
  void OnBegin() override;

 private:
  void OnShielded(void*, EventShielded& e);
};

class StatusEffect_MarshAura : public EnchantTrait<EffectID::MarshAura> {
 protected:
  void OnBegin() override;

 private:
  void OnMinionKilled(void*, EventSummonDied& e);
  CharacterRef _caster;
};

class StatusEffect_Enchant_WildBloom : public EnchantTrait<EffectID::Enchant_WildBloom> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  bool _added = false;
};

// The first-attack bonus the damage formula reads through its owner's FirstAttackDamageBonus flag.
class FirstAttackDamageBonus : public BaseArtifactScript {
 public:
  FirstAttackDamageBonus(HeroVisual* owner, float percentBonus);
  void Deactivate() override;

  bool Active = true;
  float Percent = 0.0f;

  void OnSpellEffectEnd(void*, EventSpellEffectEnded& e);
  void OnRoundEnd(void*, EventRoundEnd& e);

 private:
  // From its making until it is deactivated.
  EventSubscription<EventRoundEnd> _onRoundEnd;
  EventSubscription<EventSpellEffectEnded> _onSpellEffectEnd;
};

class StatusEffect_FirstAttackDamageBonus : public EnchantTrait<EffectID::FirstAttackDamageBonus> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  std::unique_ptr<FirstAttackDamageBonus> _script;
};

class DeathMarkCommand : public TrioCommand<StatusEffect_DeathMark> {
 public:
  using TrioCommand::TrioCommand;
};
class EnchantEssenceCocoonCommand : public TrioCommand<StatusEffect_Enchant_EssenceCocoon> {
 public:
  using TrioCommand::TrioCommand;
};
class MarshAuraCommand : public TrioCommand<StatusEffect_MarshAura> {
 public:
  using TrioCommand::TrioCommand;
};
class WildBloomCommand
    : public TrioCommand<StatusEffect_Enchant_WildBloom,
                         TrioRules{.targets = TrioTargets::HeroOrMinion, .healthCheck = false, .stasisCheck = false}> {
 public:
  using TrioCommand::TrioCommand;
};
// (caster, target hero, percentBonus, duration, card id): only a target being present is asked.
class FirstAttackDamageBonusCommand
    : public TrioCommand<StatusEffect_FirstAttackDamageBonus, TrioRules{.healthCheck = false, .stasisCheck = false}> {
 public:
  FirstAttackDamageBonusCommand(ICharacter* caster, HeroVisual* target, int percentBonus, int duration,
                                int cardLogicID);
};

constexpr ApplierRules kHeroGuard{.heroGuard = true};
class ApplyDeathMark : public ApplierTrio<DeathMarkCommand, kHeroGuard> {};
class ApplyEnchantEssenceCocoon : public ApplierTrio<EnchantEssenceCocoonCommand, kHeroGuard> {};
class ApplyEnchantMarshAura : public ApplierTrio<MarshAuraCommand, kHeroGuard> {};
class ApplyEnchantWildBloom : public ApplierTrio<WildBloomCommand> {};
class ApplyFirstAttackDamageBonus : public ApplierTrioBase {
 public:
  ApplyFirstAttackDamageBonus() : ApplierTrioBase(kHeroGuard) {}

 protected:
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override;
};

// Adds the enchant traits to the card-effect table.
void RegisterTraitEnchants();
