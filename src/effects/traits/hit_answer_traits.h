#pragma once
// Monster and hero traits that answer hits on their bearer from the other side. Each is a mark
// trio (applier Apply<Name>, command <Name>Command, status StatusEffect_<Name>) added to a living
// battle hero not in Stasis; the trait's card picture is its icon (Living Flame shows none).
//
//   FieryFlare    the first direct hit that takes health in each of the bearer side's turn cycles:
//                 Burn of the amount on the attacker (minion strikes, damage over time and hits all
//                 absorbed do not use the answer up).
//   FoulStench    every landing cast or minion strike: Poison of the amount on the attacker.
//   FrostFur      the first landing cast or strike in each turn cycle: the attacker is Slowed.
//   LivingFlame   every landing cast or strike: Burn of the amount (scaled by the bearer's
//                 intellect), the passive flashing first.
//   LivingFlameX  the first in each turn cycle: Burn of the amount, scaled by intellect.
//   FinalBite     a minion that strikes the bearer dies at once, and the bearer gains the amount
//                 as Power; heroes' casts do nothing.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"
#include "effects/traits/trait_support.h"

class EventDamage;
class EventOnHit;
class EventTurnStarted;

// The shared part: the hit filter (the bearer struck, by the other side), the once-per-turn-cycle
// flag the bearer side's turn start clears, and which record the trait hears.
class HitAnswerStatus : public TrioStatusBase {
 protected:
  void OnBegin() override;
  virtual bool OncePerTurn() const { return false; }
  // Hears EventDamage instead of EventOnHit.
  virtual bool HearsDamage() const { return false; }
  // The trait's own test and answer, after the filter; the answer pops the icon unless it says not.
  virtual bool Answers(const EventDamage&) { return false; }
  virtual void Answer(ICharacter* attacker) = 0;
  virtual bool Pops() const { return true; }

 private:
  void OnHit(void*, EventOnHit& e);
  void OnDamage(void*, EventDamage& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  void Struck(ICharacter* attacker);
  bool _used = false;
};

template <EffectID Id, StatusType Shown = StatusType::CardImage>
using HitAnswerTrait = TraitOf<HitAnswerStatus, Id, Shown, Shown>;

class StatusEffect_FieryFlare : public HitAnswerTrait<EffectID::FieryFlare> {
 protected:
  bool OncePerTurn() const override { return true; }
  bool HearsDamage() const override { return true; }
  bool Answers(const EventDamage& e) override;
  void Answer(ICharacter* attacker) override;
};
class StatusEffect_FoulStench : public HitAnswerTrait<EffectID::FoulStench> {
 protected:
  void Answer(ICharacter* attacker) override;
};
class StatusEffect_FrostFur : public HitAnswerTrait<EffectID::FrostFur> {
 protected:
  bool OncePerTurn() const override { return true; }
  void Answer(ICharacter* attacker) override;
};
class StatusEffect_LivingFlame : public HitAnswerTrait<EffectID::LivingFlame, StatusType::None> {
 protected:
  void Answer(ICharacter* attacker) override;
  bool Pops() const override { return false; }
};
class StatusEffect_LivingFlameX : public HitAnswerTrait<EffectID::LivingFlameX> {
 protected:
  bool OncePerTurn() const override { return true; }
  void Answer(ICharacter* attacker) override;
};
class StatusEffect_FinalBite : public HitAnswerTrait<EffectID::FinalBite> {
 protected:
  void Answer(ICharacter* attacker) override;
  bool Pops() const override { return false; }
};

class FieryFlareCommand : public TrioCommand<StatusEffect_FieryFlare, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class FoulStenchCommand : public TrioCommand<StatusEffect_FoulStench, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class FrostFurCommand : public TrioCommand<StatusEffect_FrostFur, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class LivingFlameCommand : public TrioCommand<StatusEffect_LivingFlame, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class LivingFlameXCommand : public TrioCommand<StatusEffect_LivingFlameX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class FinalBiteCommand : public TrioCommand<StatusEffect_FinalBite, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyFieryFlare : public ApplierTrio<FieryFlareCommand> {};
class ApplyFoulStench : public ApplierTrio<FoulStenchCommand> {};
class ApplyFrostFur : public ApplierTrio<FrostFurCommand> {};
class ApplyLivingFlame : public ApplierTrio<LivingFlameCommand> {};
class ApplyLivingFlameX : public ApplierTrio<LivingFlameXCommand> {};
class ApplyFinalBite : public ApplierTrio<FinalBiteCommand> {};

// Adds the traits that answer hits to the card-effect table.
void RegisterHitAnswerTraits();
