#pragma once
// Monster traits that punish an enemy for hurting their bearer. Each is a mark trio (applier
// Apply<Name>, command <Name>Command, status StatusEffect_<Name>) showing the trait card's picture;
// the status lives until its bearer dies, is revived or the battle ends, and answers by queuing a
// command against the attacker, with the bearer as caster and the trait's card.
//
// The damage traits hear only direct hits from the other side:
//   SearinSkin      a hit that took health: Burn of the amount on the attacker.
//   StaticConduit   a hit that took at least the card's second amount of health: Shock of the amount.
//   VileEffluvium   a hit that took at most the card's second amount of health (one all absorbed
//                   counts): the amount as Nature damage.
//   VodooAura       the first hit that took health in each of the bearer side's turn cycles: Hex of
//                   the amount, scaled by the bearer's intellect.
//   TeethAndClaws   the first hit in each turn cycle, whatever its size: the amount as a percent of
//                   the damage it did (health and the shield it broke) back as Nature damage.
// VoidEffluvium hears every landing cast or minion strike from the other side: Hex of the amount.
//
// TeethAndClaws, VileEffluvium and VoidEffluvium may be carried by minions too.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"
#include "effects/traits/trait_support.h"

class EventDamage;
class EventOnHit;
class EventTurnStarted;

// The shared part of the traits that answer direct enemy hits: the hit filter, and the
// once-per-turn-cycle flag that the bearer's side's turn start clears.
class DamageRetaliationStatus : public TrioStatusBase {
 protected:
  void OnBegin() override;
  // The trait's own test of the hit and its answer; the filter has passed.
  virtual bool Answers(const EventDamage& e) = 0;
  virtual void Answer(const EventDamage& e) = 0;
  // Answers once per turn cycle of the bearer's side.
  virtual bool OncePerTurn() const { return false; }

 private:
  void OnDamage(void*, EventDamage& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  bool _usedThisTurn = false;
};

template <EffectID Id>
using RetaliationStatus = TraitOf<DamageRetaliationStatus, Id>;

class StatusEffect_SearinSkin : public RetaliationStatus<EffectID::SearinSkin> {
 protected:
  bool Answers(const EventDamage& e) override;
  void Answer(const EventDamage& e) override;
};

class StatusEffect_StaticConduit : public RetaliationStatus<EffectID::StaticConduit> {
 protected:
  void OnBegin() override;
  bool Answers(const EventDamage& e) override;
  void Answer(const EventDamage& e) override;

 private:
  int _aboveDamageThresh = 0;
};

class StatusEffect_VileEffluvium : public RetaliationStatus<EffectID::VileEffluvium> {
 protected:
  void OnBegin() override;
  bool Answers(const EventDamage& e) override;
  void Answer(const EventDamage& e) override;

 private:
  int _aboveDamageThresh = 0;
};

class StatusEffect_VodooAura : public RetaliationStatus<EffectID::VodooAura> {
 protected:
  bool OncePerTurn() const override { return true; }
  bool Answers(const EventDamage& e) override;
  void Answer(const EventDamage& e) override;
};

class StatusEffect_TeethAndClaws : public RetaliationStatus<EffectID::TeethAndClaws> {
 public:
  // The damage returned for a hit that did that much: percent of it, rounded half to even.
  static int Returned(int percent, int damage);

 protected:
  bool OncePerTurn() const override { return true; }
  bool Answers(const EventDamage&) override { return true; }
  void Answer(const EventDamage& e) override;
};

class StatusEffect_VoidEffluvium
    : public TrioStatus<StatusIdentity{
          .id = EffectID::VoidEffluvium, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

inline constexpr TrioRules kRetaliationOnMinionsToo{.shape = TrioShape::AmountOnly,
                                                    .targets = TrioTargets::HeroOrMinion};

class SearinSkinCommand : public TrioCommand<StatusEffect_SearinSkin, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class StaticConduitCommand : public TrioCommand<StatusEffect_StaticConduit, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class VodooAuraCommand : public TrioCommand<StatusEffect_VodooAura, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class VileEffluviumCommand : public TrioCommand<StatusEffect_VileEffluvium, kRetaliationOnMinionsToo> {
 public:
  using TrioCommand::TrioCommand;
};
class TeethAndClawsCommand : public TrioCommand<StatusEffect_TeethAndClaws, kRetaliationOnMinionsToo> {
 public:
  using TrioCommand::TrioCommand;
};
class VoidEffluviumCommand : public TrioCommand<StatusEffect_VoidEffluvium, kRetaliationOnMinionsToo> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplySearinSkin : public ApplierTrio<SearinSkinCommand> {};
class ApplyStaticConduit : public ApplierTrio<StaticConduitCommand> {};
class ApplyVileEffluvium : public ApplierTrio<VileEffluviumCommand> {};
class ApplyVodooAura : public ApplierTrio<VodooAuraCommand> {};
class ApplyTeethAndClaws : public ApplierTrio<TeethAndClawsCommand> {};
class ApplyVoidEffluvium : public ApplierTrio<VoidEffluviumCommand> {};

// Adds the retaliation traits to the card-effect table.
void RegisterRetaliationTraits();
