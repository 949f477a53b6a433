#pragma once
// Marks that put a lasting trait on a hero, each a trio (applier Apply<Name>, command
// <Name>Command, status StatusEffect_<Name>, all marks with the applying card's picture as icon):
// the applier queues the command with Value1 and no visual; the command adds the status to a
// living battle hero (a hero in Stasis shows "STASIS"; anyone else gets nothing). A mark never
// counts down; applying it again replaces it.
//
//   CurseAura     whoever strikes the bearer from the other side with a direct or minion hit that
//                 takes health is hexed for the mark's amount (duration 1).
//   CorruptedSap  whoever strikes the bearer from the other side loses every positive status. The
//                 applying card's third value picks when: 0 the first direct hit taking health in
//                 each of the bearer side's turns, 1 every such hit, 2 every hit the spell effects
//                 announce (health taken or not), any other value never. Only heroes take it.
//   CorpseHatch   a hatchling minion appears in the bearer's lane on its side when the mark ends
//                 in battle (its death, say); on a super elite bearer instead at the start of each
//                 of its side's turns.

#include "commands/trio_command.h"
#include "effects/status_appliers/trio_status.h"
#include "foundation/assets/asset_enums.h"

class EventDamage;
class EventOnHit;
class EventTurnStarted;

// The hatchling that a CorpseHatch mark brings forth.
inline constexpr const char* HATCHLING_CARD_ID = "da4336ba-2bb1-4dca-b747-807960c42177";

class StatusEffect_CurseAura
    : public TrioStatus<StatusIdentity{
          .id = EffectID::CurseAura, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_CorruptedSap
    : public TrioStatus<StatusIdentity{
          .id = EffectID::CorruptedSap, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 public:
  int Mode() const { return _value3; }

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
  void OnHit(void*, EventOnHit& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  void Nullify(ICharacter* striker);

  int _value3 = 0;
  bool _triggeredThisTurn = false;
};

class StatusEffect_CorpseHatch
    : public TrioStatus<StatusIdentity{
          .id = EffectID::CorpseHatch, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 public:
  void SpawnSpider();

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
  bool _isSuperElite = false;
};

class CurseAuraCommand : public TrioCommand<StatusEffect_CurseAura, kAmountOnly> {
  using TrioCommand::TrioCommand;
};
class CorruptedSapCommand : public TrioCommand<StatusEffect_CorruptedSap, kAmountOnly> {
  using TrioCommand::TrioCommand;
};
// The hatch mark lasts Value1 and holds a single stack.
class CorpseHatchCommand
    : public TrioCommand<StatusEffect_CorpseHatch, TrioRules{.shape = TrioShape::AmountAsDuration}> {
 public:
  CorpseHatchCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card)
      : TrioCommand(caster, target, amount, 1, card) {}
  CorpseHatchCommand(ICharacter* caster, ICharacter* target, int amount, int /*duration*/, ::CardLogic* card)
      : TrioCommand(caster, target, amount, 1, card) {}
};

class StatusEffect_Concealment
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Concealment, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 public:
  // The health still to lose this turn before the bearer turns stealthy.
  int RemainingDamage() const;

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  void ShowRemaining();

  bool _appliedThisTurn = false;
  int _damageTakenThisTurn = 0;
};

class StatusEffect_Contamination
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Contamination, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 public:
  // Vulnerable from the bearer to every hero of the local side, the dead included (their commands
  // refuse them), for one turn, without intellect.
  void Spread();

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class ConcealmentCommand : public TrioCommand<StatusEffect_Concealment, kAmountOnly> {
  using TrioCommand::TrioCommand;
};
class ContaminationCommand : public TrioCommand<StatusEffect_Contamination, kAmountOnly> {
  using TrioCommand::TrioCommand;
};

void RegisterMarkTrioEffects();
