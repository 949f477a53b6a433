#pragma once
// Monster traits driven by the damage or health their bearer loses; each a mark trio on a living
// battle hero not in Stasis, the trait card's picture as its icon (Grudge shows none).
//
//   Engage             once the health damage the other side deals the bearer in one of its
//                      side's turn cycles reaches the card's second amount, the bearer and its row
//                      neighbours gain the amount as Power; the icon counts down what is still
//                      needed, and the bearer side's turn start counts again from 0.
//   EmergencyProtocol  every direct or minion hit from the other side that takes health puts the
//                      bearer into Stasis.
//   HoloArmor          the same hits make the bearer Immune.
//   Grudge             every loss of health, whatever its cause, gives the bearer the amount as
//                      Rage, the passive flashing first.
//   FeralInstinct      while the bearer's health is at most the amount in per cent of its maximum,
//                      its damage carries the card's second amount in per cent more.

#include "artifacts/base_artifact_script.h"
#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"
#include "effects/traits/trait_support.h"

class EventDamage;
class EventHealthChanged;
class EventTurnStarted;

template <EffectID Id, StatusType Shown = StatusType::CardImage>
using DamageTakenTrait = TrioStatus<StatusIdentity{.id = Id, .type = EffectTypeID::Mark, .icon = Shown}>;

// A budget of health damage from the other side per turn cycle of the bearer's side, the card's
// second amount: the hit that reaches it calls Spent (once a cycle), every counted hit (one that
// took no health too) shows on the icon what is still open and pops it, and the bearer side's
// turn start opens the budget again.
class DamageBudgetTrait : public TrioStatusBase {
 public:
  int Count() const { return _count; }

 protected:
  void OnBegin() override;
  virtual void Spent() = 0;

 private:
  void OnDamage(void*, EventDamage& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  void ShowRemaining();
  int _count = 0;
  int _maxCount = 0;
};

class StatusEffect_Engage : public TraitOf<DamageBudgetTrait, EffectID::Engage> {
 protected:
  void Spent() override;
};

// The hit filter of the Stasis and Immune answers: the other side's direct or minion hit that took
// health.
class HitTakenTrait : public TrioStatusBase {
 protected:
  void OnBegin() override;
  virtual void Answer() = 0;

 private:
  void OnDamage(void*, EventDamage& e);
};

template <EffectID Id>
using HitTakenTraitOf = TraitOf<HitTakenTrait, Id>;

class StatusEffect_EmergencyProtocol : public HitTakenTraitOf<EffectID::EmergencyProtocol> {
 protected:
  void Answer() override;
};
class StatusEffect_HoloArmor : public HitTakenTraitOf<EffectID::HoloArmor> {
 protected:
  void Answer() override;
};

class StatusEffect_Grudge : public DamageTakenTrait<EffectID::Grudge, StatusType::None> {
 public:
  StatusType Icon() const override { return StatusType::CardImage; }

 protected:
  void OnBegin() override;

 private:
  void OnHealthChanged(void*, EventHealthChanged& e);
};

// The damage bonus the damage formula reads through the FeralInstinct flag.
class FeralInstinct_Artifact : public BaseArtifactScript {
 public:
  FeralInstinct_Artifact(float damage, HeroVisual* owner) : BaseArtifactScript(owner, nullptr), DamagePercent(damage) {}
  float DamagePercent = 0.0f;
};

class StatusEffect_FeralInstinct : public DamageTakenTrait<EffectID::FeralInstinct> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void OnHealth_Changed(void*, EventHealthChanged& e);
  void Release();
  float _damagePercent = 0.0f;
  std::unique_ptr<FeralInstinct_Artifact> _script;
};

class EngageCommand : public TrioCommand<StatusEffect_Engage, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class EmergencyProtocolCommand : public TrioCommand<StatusEffect_EmergencyProtocol, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class HoloArmorCommand : public TrioCommand<StatusEffect_HoloArmor, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class GrudgeCommand : public TrioCommand<StatusEffect_Grudge, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class FeralInstinctCommand : public TrioCommand<StatusEffect_FeralInstinct, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyEngage : public ApplierTrio<EngageCommand> {};
class ApplyEmergencyProtocol : public ApplierTrio<EmergencyProtocolCommand> {};
class ApplyHoloArmor : public ApplierTrio<HoloArmorCommand> {};
class ApplyGrudge : public ApplierTrio<GrudgeCommand> {};
class ApplyFeralInstinct : public ApplierTrio<FeralInstinctCommand> {};

// Adds the traits driven by damage taken to the card-effect table.
void RegisterDamageTakenTraits();
