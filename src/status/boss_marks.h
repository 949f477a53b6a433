#pragma once
// The special marks of bosses and elites, each a trio (applier Apply<Name>, command <Name>Command,
// status StatusEffect_<Name>): the applier queues the command with Value1; the command gives a
// living battle hero the mark with Value1 as both duration and amount (a hero in Stasis shows
// "STASIS"; a minion gets nothing). Every mark shows the applying card's picture as its icon, never
// counts down and is replaced when applied again; only the removal of all its bearer's statuses,
// the battle's end or the boss rotating away from the card that applied it ends it. Cleanse and
// nullify do not.
//
// The bearer is the hero holding the mark; an enemy is any character of the other side.
//
//   AcidFumes        an enemy's direct or minion hit is reflected at it: round-half-even of
//                    (Amount x 0.01) x (health + shield taken), computed in single precision, as
//                    artifact damage, when that comes to 1 or more.
//   DemonicShroud    Toughness Amount for 1 turn at once and at every turn start of the bearer's side.
//   PlatedSkin       Resilience Amount for 1 turn at every turn start of the bearer's side (not at
//                    once).
//   DarkRegeneration regeneration of Amount (over 1 turn) at once and at every such turn start.
//   MagicImmunity    every minor debuff of the bearer cleansed at once and at every such turn start.
//   Insanity         at every turn start of the other side, Amount copies of the junk card into
//                    each of the local player's heroes' draw piles (dead ones too), each pile then
//                    shuffled.
//   TemporalRip      at every turn start of the other side, the local player's heroes lose Amount
//                    AP (not floored at 0).
//   Oblivion         every ability an enemy finishes deals Amount void damage to its caster.
//   VividNightmares  an enemy hero that finishes a non-ultimate ability discards one random
//                    non-ultimate card from its hand.
//   MassConfusion    once, at its start: Amount copies of the confusion card at the bottom of each
//                    of the local player's heroes' draw piles (no shuffle).
//   ChosensSeal      once, at its start: every major, then every minor debuff of the bearer
//                    cleansed, then a shield of Amount.
//   CelestialBond    while it lasts, the middle hero of the bearer's side takes 25 % less damage
//                    (each bond adds its own 25 %). Its end takes the 25 % back from the hero that
//                    got it, in a battle or after it.
//   SilkCocoon       an enemy hit of Amount or more (health and shield together) puts the bearer
//                    in Stasis for 1 turn.
//   CorrosiveChitin  every enemy hit poisons the attacker by Amount (scaled by the bearer's
//                    intellect), whatever its damage.
//   GoldenSkin       an enemy direct or minion hit that takes health makes the bearer Immune for
//                    1 turn (a hit wholly on shield does not).
//   Petrification    Amount enemy hits between two turn starts of the bearer's side put it in
//                    Stasis and start the count again; the icon shows the hits still needed.
//   DarkVeil         Amount health damage from enemies between two turn starts of the bearer's
//                    side puts it in Stasis, once in that time; any damage counts, but only a
//                    direct, artifact, minion or bane hit can set the Stasis off. The icon shows
//                    the damage still needed.
//   TitanicStrength  Might of Amount for 1 turn at once and at every turn start of the bearer's
//                    side.

#include <memory>

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"
#include "foundation/assets/asset_enums.h"

class CardAsset;
class HeroVisual;
class EventAbilityEnded;
class EventDamage;
class EventOnHit;
class EventTurnStarted;

inline constexpr const char* INSANITY_CARD_ID = "e1d712f1-e389-4a62-8f15-62455b7cb4a2";
inline constexpr const char* MASS_CONFUSION_CARD_ID = "cd46b50d-77e4-4ea0-8e08-a87a6edd6e87";

template <EffectID Id>
using SpecialMark = TrioStatus<StatusIdentity{.id = Id, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}>;

class StatusEffect_AcidFumes : public SpecialMark<EffectID::AcidFumes> {
 public:
  // The damage reflected for a hit of that health and shield at that amount.
  static int Reflected(int amount, int health, int shield);

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

// The marks that act at every turn start of their bearer's side (and, with AtBegin, at once).
enum class TurnMarkKind { Toughness, Resilience, Regeneration, MinorCleanse, Might };

template <EffectID Id, TurnMarkKind K, bool AtBegin>
class BearerTurnMark : public SpecialMark<Id> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
  void TriggerEffect();
};

using StatusEffect_DemonicShroud = BearerTurnMark<EffectID::DemonicShroud, TurnMarkKind::Toughness, true>;
using StatusEffect_PlatedSkin = BearerTurnMark<EffectID::PlatedSkin, TurnMarkKind::Resilience, false>;
using StatusEffect_DarkRegeneration = BearerTurnMark<EffectID::DarkRegeneration, TurnMarkKind::Regeneration, true>;
using StatusEffect_MagicImmunity = BearerTurnMark<EffectID::MagicImmunity, TurnMarkKind::MinorCleanse, true>;
using StatusEffect_TitanicStrength = BearerTurnMark<EffectID::TitanicStrength, TurnMarkKind::Might, true>;

class StatusEffect_SilkCocoon : public SpecialMark<EffectID::SilkCocoon> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_CorrosiveChitin : public SpecialMark<EffectID::CorrosiveChitin> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_GoldenSkin : public SpecialMark<EffectID::GoldenSkin> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_Petrification : public SpecialMark<EffectID::Petrification> {
 public:
  // The hits still needed: Amount less the hits counted, within 0 .. Amount.
  int UpdateValue() const;
  int HitCount() const { return _turnHitCount; }

 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
  void OnTurnStarted(void*, EventTurnStarted& e);
  void ShowValue();
  int _turnHitCount = 0;
};

class StatusEffect_DarkVeil : public SpecialMark<EffectID::DarkVeil> {
 public:
  // The damage still needed: Amount less the damage counted, within 0 .. Amount.
  int UpdateValue() const;
  int DamageTaken() const { return _damageTakenThisTurn; }
  bool StasisActivated() const { return _stasisActivatedThisTurn; }

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  void ShowValue();
  int _damageTakenThisTurn = 0;
  bool _stasisActivatedThisTurn = false;
};

class StatusEffect_Insanity : public SpecialMark<EffectID::Insanity> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
  std::shared_ptr<CardAsset> _cardToAdd;
};

class StatusEffect_TemporalRip : public SpecialMark<EffectID::TemporalRip> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_Oblivion : public SpecialMark<EffectID::Oblivion> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnd(void*, EventAbilityEnded& e);
};

class StatusEffect_VividNightmares : public SpecialMark<EffectID::VividNightmares> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnd(void*, EventAbilityEnded& e);
};

class StatusEffect_MassConfusion : public SpecialMark<EffectID::MassConfusion> {
 protected:
  void OnBegin() override;
};

class StatusEffect_ChosensSeal : public SpecialMark<EffectID::ChosensSeal> {
 protected:
  void OnBegin() override;
};

class StatusEffect_CelestialBond : public SpecialMark<EffectID::CelestialBond> {
 public:
  static constexpr float REDUCTION = 0.25f;

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  engine::Ref<HeroVisual> _bonded;
};

// The commands and appliers of the marks, by the names the cards' effect classes use.
class AcidFumesCommand : public TrioCommand<StatusEffect_AcidFumes, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class CelestialBondCommand : public TrioCommand<StatusEffect_CelestialBond, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ChosensSealCommand : public TrioCommand<StatusEffect_ChosensSeal, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class CorrosiveChitinCommand : public TrioCommand<StatusEffect_CorrosiveChitin, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class DarkRegenerationCommand : public TrioCommand<StatusEffect_DarkRegeneration, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class DarkVeilCommand : public TrioCommand<StatusEffect_DarkVeil, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class DemonicShroudCommand : public TrioCommand<StatusEffect_DemonicShroud, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class GoldenSkinCommand : public TrioCommand<StatusEffect_GoldenSkin, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class InsanityCommand : public TrioCommand<StatusEffect_Insanity, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class MagicImmunityCommand : public TrioCommand<StatusEffect_MagicImmunity, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class MassConfusionCommand : public TrioCommand<StatusEffect_MassConfusion, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class OblivionCommand : public TrioCommand<StatusEffect_Oblivion, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class PetrificationCommand : public TrioCommand<StatusEffect_Petrification, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class PlatedSkinCommand : public TrioCommand<StatusEffect_PlatedSkin, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class SilkCocoonCommand : public TrioCommand<StatusEffect_SilkCocoon, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class TemporalRipCommand : public TrioCommand<StatusEffect_TemporalRip, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class TitanicStrengthCommand : public TrioCommand<StatusEffect_TitanicStrength, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class VividNightmaresCommand : public TrioCommand<StatusEffect_VividNightmares, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyAcidFumes : public ApplierTrio<AcidFumesCommand> {};
class ApplyCelestialBond : public ApplierTrio<CelestialBondCommand> {};
class ApplyChosensSeal : public ApplierTrio<ChosensSealCommand> {};
class ApplyCorrosiveChitin : public ApplierTrio<CorrosiveChitinCommand> {};
class ApplyDarkRegeneration : public ApplierTrio<DarkRegenerationCommand> {};
class ApplyDarkVeil : public ApplierTrio<DarkVeilCommand> {};
class ApplyDemonicShroud : public ApplierTrio<DemonicShroudCommand> {};
class ApplyGoldenSkin : public ApplierTrio<GoldenSkinCommand> {};
class ApplyInsanity : public ApplierTrio<InsanityCommand> {};
class ApplyMagicImmunity : public ApplierTrio<MagicImmunityCommand> {};
class ApplyMassConfusion : public ApplierTrio<MassConfusionCommand> {};
class ApplyOblivion : public ApplierTrio<OblivionCommand> {};
class ApplyPetrification : public ApplierTrio<PetrificationCommand> {};
class ApplyPlatedSkin : public ApplierTrio<PlatedSkinCommand> {};
class ApplySilkCocoon : public ApplierTrio<SilkCocoonCommand> {};
class ApplyTemporalRip : public ApplierTrio<TemporalRipCommand> {};
class ApplyTitanicStrength : public ApplierTrio<TitanicStrengthCommand> {};
class ApplyVividNightmares : public ApplierTrio<VividNightmaresCommand> {};

// Registers the appliers under their class names.
void RegisterSpecialStatusEffects();
