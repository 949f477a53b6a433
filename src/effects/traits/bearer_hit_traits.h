#pragma once
// Monster and boss traits that act on what their bearer does to the other side: its hits, its casts
// and its kills; each a mark trio on a living battle hero not in Stasis, the trait card's picture as
// its icon (Vampiric Embrace and Thrill of the Hunt show none).
//
//   SoulLeech          a direct hit of the bearer's that took health heals it the amount in per cent
//                      of that health (rounded half to even; its heal modifiers apply).
//   VampiricEmbraceX   every hit of the bearer's, of any kind, gives it the health that hit took as
//                      shield (a hit all absorbed gives a shield of 0).
//   WorldEater         a direct hit of the bearer's that took health makes its target Weak for the
//                      amount, then Wounded for 1.
//   SewerPlague        every landing cast or strike of the bearer's Wounds its target for the amount.
//   ThrillOfTheHuntX   every landing cast or strike of the bearer's on a poisoned target sets that
//                      poison off at once.
//   VampiricEmbrace    each finished cast of the bearer's heals it the amount for every AP the card
//                      cost; free cards give nothing.
//   ThrillOfTheHunt    a kill of an enemy by the bearer, and each ultimate it finishes, give it 1 AP
//                      and a card.
// Hits on the bearer's own side never count.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

class EventAbilityEnded;
class EventDamage;
class EventHeroDied;
class EventOnHit;

// The bearer's hits on the other side, by record: the family's own test and answer follow.
class BearerHitTrait : public TrioStatusBase {
 protected:
  void OnBegin() override;
  virtual bool HearsOnHit() const { return false; }
  virtual void Dealt(EventDamage&) {}
  virtual void Landed(EventOnHit&) {}

 private:
  void OnDamage(void*, EventDamage& e);
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_SoulLeech : public TraitOf<BearerHitTrait, EffectID::SoulLeech> {
 protected:
  void Dealt(EventDamage& e) override;
};
class StatusEffect_VampiricEmbraceX : public TraitOf<BearerHitTrait, EffectID::VampiricEmbraceX> {
 protected:
  void Dealt(EventDamage& e) override;
};
class StatusEffect_WorldEater : public TraitOf<BearerHitTrait, EffectID::WorldEater> {
 protected:
  void Dealt(EventDamage& e) override;
};
class StatusEffect_SewerPlague : public TraitOf<BearerHitTrait, EffectID::SewerPlague> {
 protected:
  bool HearsOnHit() const override { return true; }
  void Landed(EventOnHit& e) override;
};
class StatusEffect_ThrillOfTheHuntX : public TraitOf<BearerHitTrait, EffectID::ThrillOfTheHuntX> {
 protected:
  bool HearsOnHit() const override { return true; }
  void Landed(EventOnHit& e) override;
};
class StatusEffect_VampiricEmbrace
    : public TraitOf<TrioStatusBase, EffectID::VampiricEmbrace, StatusType::None, StatusType::None> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e);
};
class StatusEffect_ThrillOfTheHunt
    : public TraitOf<TrioStatusBase, EffectID::ThrillOfTheHunt, StatusType::None, StatusType::None> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnHeroDied(void*, EventHeroDied& e);
  void OnAbilityEnded(void*, EventAbilityEnded& e);
};

class SoulLeechCommand : public TrioCommand<StatusEffect_SoulLeech, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class VampiricEmbraceXCommand : public TrioCommand<StatusEffect_VampiricEmbraceX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class WorldEaterCommand : public TrioCommand<StatusEffect_WorldEater, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class SewerPlagueCommand : public TrioCommand<StatusEffect_SewerPlague, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ThrillOfTheHuntXCommand : public TrioCommand<StatusEffect_ThrillOfTheHuntX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class VampiricEmbraceCommand : public TrioCommand<StatusEffect_VampiricEmbrace, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ThrillOfTheHuntCommand : public TrioCommand<StatusEffect_ThrillOfTheHunt, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplySoulLeech : public ApplierTrio<SoulLeechCommand> {};
class ApplyVampiricEmbraceX : public ApplierTrio<VampiricEmbraceXCommand> {};
class ApplyWorldEater : public ApplierTrio<WorldEaterCommand> {};
class ApplySewerPlague : public ApplierTrio<SewerPlagueCommand> {};
class ApplyThrillOfTheHuntX : public ApplierTrio<ThrillOfTheHuntXCommand> {};
class ApplyVampiricEmbrace : public ApplierTrio<VampiricEmbraceCommand> {};
class ApplyThrillOfTheHunt : public ApplierTrio<ThrillOfTheHuntCommand> {};

// Adds the traits on the bearer's hits and casts to the card-effect table.
void RegisterBearerHitTraits();
