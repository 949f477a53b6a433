#pragma once
// Monster and boss traits that grow stronger from the hits their bearer takes; each a mark trio
// on a living battle hero not in Stasis, the trait card's picture as its icon.
//
//   UntappedMagicX   a direct or minion hit from the other side that did at least the card's second
//                    amount (health and shield together) gives the bearer the amount as Power.
//   YouShallNotPass  a hit of any kind from the other side that did at least the card's second
//                    amount gives the bearer the amount as Resilience.
//   VoidEcho         a direct hit from the other side that took health gives the bearer the amount
//                    as Might, or its whole row when the card's third amount is 2.
//   SwarmOfFlies     once the health damage the other side deals the bearer in one of its side's
//                    turn cycles reaches the card's second amount, the bearer is put into Stasis;
//                    the icon counts down what is still open.
//   Reconstruct      every hit that is not direct (from either side) is counted, and at the
//                    bearer side's turn start the bearer heals the amount in per cent of it; the
//                    icon shows the heal to come.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/damage_taken_traits.h"
#include "effects/traits/trait_support.h"

class EventDamage;
class EventTurnStarted;

// The filter the threshold traits share: the bearer struck by the other side; the trait's own test
// and answer follow.
class HitTakenAnswerTrait : public TrioStatusBase {
 protected:
  void OnBegin() override;
  virtual bool Answers(const EventDamage& e) = 0;
  // The answer; it pops the icon itself (VoidEcho pops once per command).
  virtual void Answer() = 0;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_UntappedMagicX : public TraitOf<HitTakenAnswerTrait, EffectID::UntappedMagicX> {
 protected:
  void OnBegin() override;
  bool Answers(const EventDamage& e) override;
  void Answer() override;

 private:
  int _amountThresh = 0;
};
class StatusEffect_YouShallNotPass : public TraitOf<HitTakenAnswerTrait, EffectID::YouShallNotPass> {
 protected:
  bool Answers(const EventDamage& e) override;
  void Answer() override;
};
class StatusEffect_VoidEcho : public TraitOf<HitTakenAnswerTrait, EffectID::VoidEcho> {
 protected:
  bool Answers(const EventDamage& e) override;
  void Answer() override;
};

class StatusEffect_SwarmOfFlies : public TraitOf<DamageBudgetTrait, EffectID::SwarmOfFlies> {
 protected:
  void Spent() override;
};

class StatusEffect_Reconstruct : public TraitOf<TrioStatusBase, EffectID::Reconstruct> {
 public:
  // The heal the damage counted so far would give: Amount per cent of it, rounded half to even.
  int UpdateValue() const;
  int Counted() const { return _damageTakenLastTurn; }

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  int _damageTakenLastTurn = 0;
};

class UntappedMagicXCommand : public TrioCommand<StatusEffect_UntappedMagicX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class YouShallNotPassCommand : public TrioCommand<StatusEffect_YouShallNotPass, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class VoidEchoCommand : public TrioCommand<StatusEffect_VoidEcho, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class SwarmOfFliesCommand : public TrioCommand<StatusEffect_SwarmOfFlies, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ReconstructCommand : public TrioCommand<StatusEffect_Reconstruct, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyUntappedMagicX : public ApplierTrio<UntappedMagicXCommand> {};
class ApplyYouShallNotPass : public ApplierTrio<YouShallNotPassCommand> {};
class ApplyVoidEcho : public ApplierTrio<VoidEchoCommand> {};
class ApplySwarmOfFlies : public ApplierTrio<SwarmOfFliesCommand> {};
class ApplyReconstruct : public ApplierTrio<ReconstructCommand> {};

// Adds the traits empowered by hits taken to the card-effect table.
void RegisterHitsTakenTraits();
