#pragma once
// Nine lasting buffs that cards grant, each a trio (applier Apply<Name>, command <Name>Command,
// status StatusEffect_<Name>). The appliers hand the caster, the slot's character, Value1 (and
// Value2 as BloodFrenzy's duration) and the card to the command and play nothing; the commands
// add their status to a living target through BaseStatusEffect::Add, intellect on (a hero in
// Stasis shows "STASIS").
//
//   ArmorPlating   (hero or minion) an enemy blow of 12 health or more gives the bearer shield
//                  of its amount.
//   Ascend         (hero) power of its amount for one turn, granted once when it begins.
//   BestialFrenzy  (hero) armour of its amount when it begins and at each of its side's turn
//                  starts.
//   BladeDance     (hero, no icon) after each ability the bearer casts: an Elemental one gives
//                  might of its amount, an Arcana one shield of its card's second value (doubled
//                  with Outplay, then the rapier's and the breastplate's bonuses).
//   BladeDanceX    (hero) every enemy hit on the bearer gives it might of its amount.
//   BladeParry     (hero) a blow to the bearer not above its amount does no damage.
//   Blight         (hero, stacks) when it is raised above 2 its bearer's hex strikes at once and
//                  the blight ends; it loses one stack at each buff tick.
//   BloodFrenzy    (hero or minion) heals the bearer its amount in percent of every blow it deals
//                  to an enemy.
//   BloodPact      (hero) the bearer's cards cost no AP until the next round end.
//
// Every status but Blight is a mark: it never counts down, and applying it again replaces it.

#include <memory>

#include "artifacts/base_artifact_script.h"
#include "commands/trio_command.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/status_appliers/trio_status.h"

class EventAbilityEnded;
class EventCardAddedToHand;
class EventDamage;
class EventOnHit;
class EventRoundEnd;
class EventTurnStarted;
namespace engine {
class Routine;
}

// The blade parry's mark while it lasts: the hero's blows not above ZeroDamageBelow do nothing.
// Stored as the script of the hero's BladeParry flag, where the damage formula reads it.
class BladeParry_Artifact : public BaseArtifactScript {
 public:
  BladeParry_Artifact(HeroVisual* owner, int damageReduction)
      : BaseArtifactScript(owner, nullptr), ZeroDamageBelow(damageReduction) {}
  int ZeroDamageBelow = 0;
};

class StatusEffect_ArmorPlating
    : public TrioStatus<StatusIdentity{
          .id = EffectID::ArmorPlating, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 public:
  // The least health a blow must take for the plating to answer it.
  static constexpr int MIN_HEALTH_DAMAGE = 12;

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_Ascend : public TrioStatus<StatusIdentity{
                                .id = EffectID::Ascend, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;
};

class StatusEffect_BestialFrenzy
    : public TrioStatus<StatusIdentity{
          .id = EffectID::BestialFrenzy, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void AddArmour();
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_BladeDance
    : public TrioStatus<StatusIdentity{.id = EffectID::BladeDance, .type = EffectTypeID::Mark}> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e);
  static engine::Routine MightStep(engine::Ref<StatusEffect_BladeDance> self, int might);
  static engine::Routine ShieldStep(engine::Ref<StatusEffect_BladeDance> self, int shield);
  int _value2 = 0;
};

class StatusEffect_BladeDanceX
    : public TrioStatus<StatusIdentity{
          .id = EffectID::BladeDanceX, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_BladeParry
    : public TrioStatus<StatusIdentity{
          .id = EffectID::BladeParry, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  std::unique_ptr<BladeParry_Artifact> _script;
};

class StatusEffect_Blight : public TrioStatus<StatusIdentity{
                                .id = EffectID::Blight, .type = EffectTypeID::Blight, .icon = StatusType::Blight}> {
 public:
  // A blight raised above this strikes.
  static constexpr int TRIGGER_ABOVE = 2;
  void SetAmount(int value) override;

 private:
  void TriggerBlight();
};

class StatusEffect_BloodFrenzy
    : public TrioStatus<StatusIdentity{
          .id = EffectID::BloodFrenzy, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_BloodPact
    : public TrioStatus<StatusIdentity{
          .id = EffectID::BloodPact, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e);
  void OnRoundEnd(void*, EventRoundEnd& e);
  // Sets every card in the bearer's hand free (true) or back to its printed cost (false).
  void ForEachCardInHand(bool free);
};

class ArmorPlatingCommand : public TrioCommand<StatusEffect_ArmorPlating, kHeroOrMinionAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class AscendCommand : public TrioCommand<StatusEffect_Ascend, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class BestialFrenzyCommand : public TrioCommand<StatusEffect_BestialFrenzy, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class BladeDanceCommand : public TrioCommand<StatusEffect_BladeDance, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class BladeDanceXCommand : public TrioCommand<StatusEffect_BladeDanceX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class BladeParryCommand : public TrioCommand<StatusEffect_BladeParry, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class BlightCommand : public TrioCommand<StatusEffect_Blight, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class BloodFrenzyCommand : public TrioCommand<StatusEffect_BloodFrenzy, kHeroOrMinion> {
 public:
  using TrioCommand::TrioCommand;
};
// The pact is all or nothing: whatever the card's amount, it adds one stack for one turn.
class BloodPactCommand : public TrioCommand<StatusEffect_BloodPact, kFixedOne> {
 public:
  using TrioCommand::TrioCommand;
};

// Adds the nine appliers to the card-effect table.
void RegisterBladeAndBloodTrioEffects();
