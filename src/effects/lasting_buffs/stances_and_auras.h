#pragma once
// The stances and the lasting auras of the fighting classes, each a trio (applier Apply<Name>,
// command <Name>Command, status StatusEffect_<Name>). The appliers queue their command with the
// caster, the slot's character, Value1 (and Value2 as the duration where the command has one) and
// the card; the commands add their status to a living target through BaseStatusEffect::Add (a
// hero in Stasis shows "STASIS"), intellect on.
//
//   Stance_Guard    (hero or minion, a stance) ends the Strike stance when it begins and holds
//                   StanceGuard; every time its bearer deals damage, 2 shield for the bearer
//                   through its armour formula.
//   Stance_Strike   (hero or minion, a stance) ends the Guard stance when it begins and holds
//                   StanceStrike; +2 flat power on a hero bearer, +2 more while boosted.
//   Steadfast       (hero, a mark, no icon) after each ability its bearer casts, resilience of the
//                   status's amount for one turn.
//   UnholyAura      (hero or minion, a mark) at the start of each turn of its bearer's side, a hex
//                   of the status's amount on every hero of the local side.
//   SpectralEmbrace (hero or minion, a mark) holds SpectralEmbrace: a debuff or damage over time
//                   the hero already carries does not stack further.
//   Nightfall       (hero or minion, a mark) at the start of each turn of the other side, Vulnerable
//                   of the status's amount for one turn on every hero of the local side.
//   UntappedMagic   (hero, a mark, no icon) when its bearer's side ends its turn, the bearer's
//                   action points left become as much Overload on it, and the points are spent.
//   SigilOfSyrus    (hero or minion, an enchant that counts down by turns) Syrus is summoned into
//                   the summon slot of a hero bearer's lane when the sigil begins and again at each
//                   enchant trigger of the bearer's side, replacing what stands there; a side
//                   marked remote summons nothing from a wave, so there the sigil only shows.
//
// A hero holds at most one of the two stances. Marks and stances never count down; applying a
// mark again replaces it, applying a stance again adds to its amount.

#include <memory>

#include "commands/trio_command.h"
#include "effects/status_appliers/trio_status.h"
#include "foundation/assets/asset_enums.h"

class CardAsset;
class EventAbilityEnded;
class EventDamage;
class EventEnchantEffectTrigger;
class EventTurnEnded;
class EventTurnStarted;

class StatusEffect_Stance_Guard : public TrioStatus<StatusIdentity{.id = EffectID::Stance_Guard,
                                                                   .type = EffectTypeID::Stance,
                                                                   .icon = StatusType::Stance_Guard,
                                                                   .heroFlag = HeroEffects::StanceGuard}> {
 public:
  static int GetShieldBonus() { return 2; }

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_Stance_Strike : public TrioStatus<StatusIdentity{.id = EffectID::Stance_Strike,
                                                                    .type = EffectTypeID::Stance,
                                                                    .icon = StatusType::Stance_Strike,
                                                                    .heroFlag = HeroEffects::StanceStrike}> {
 public:
  static int GetDamageBonus() { return 2; }
  // A second +2 flat power while boosted; a second boost does nothing.
  void BoostDamage();
  void RemoveBoostedDamage();
  bool Boosted() const { return _boosted; }

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void ChangePower(int by);
  bool _boosted = false;
  bool _powered = false;
};

class StatusEffect_Steadfast
    : public TrioStatus<StatusIdentity{.id = EffectID::Steadfast, .type = EffectTypeID::Mark}> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e);
};

class StatusEffect_UnholyAura
    : public TrioStatus<StatusIdentity{
          .id = EffectID::UnholyAura, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_SpectralEmbrace : public TrioStatus<StatusIdentity{.id = EffectID::SpectralEmbrace,
                                                                      .type = EffectTypeID::Mark,
                                                                      .icon = StatusType::CardImage,
                                                                      .heroFlag = HeroEffects::SpectralEmbrace}> {};

class StatusEffect_Nightfall
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Nightfall, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_UntappedMagic
    : public TrioStatus<StatusIdentity{.id = EffectID::UntappedMagic, .type = EffectTypeID::Mark}> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnEnded(void*, EventTurnEnded& e);
};

// The minion card the sigil summons.
inline constexpr const char* SYRUS_CARD_ID = "6494e98f-896c-404f-b6a1-3bf8b6141aab";

class StatusEffect_SigilOfSyrus
    : public TrioStatus<StatusIdentity{
          .id = EffectID::SigilOfSyrus, .type = EffectTypeID::Enchant, .icon = StatusType::CardImage}> {
 public:
  // Summons Syrus for a hero bearer; a failure is written to the log and the sigil stays.
  void SummonMinion();

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventEnchantEffectTrigger& e);
  std::shared_ptr<CardAsset> _syrusCard;
};

inline constexpr TrioRules kHeroOrMinion{.targets = TrioTargets::HeroOrMinion};
inline constexpr TrioRules kHeroOrMinionAmountOnly{.shape = TrioShape::AmountOnly,
                                                   .targets = TrioTargets::HeroOrMinion};

class StanceGuardCommand : public TrioCommand<StatusEffect_Stance_Guard, kHeroOrMinion> {
 public:
  using TrioCommand::TrioCommand;
};
class StanceStrikeCommand : public TrioCommand<StatusEffect_Stance_Strike, kHeroOrMinion> {
 public:
  using TrioCommand::TrioCommand;
};
class SteadfastCommand : public TrioCommand<StatusEffect_Steadfast, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class UnholyAuraCommand : public TrioCommand<StatusEffect_UnholyAura, kHeroOrMinionAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class SpectralEmbraceCommand : public TrioCommand<StatusEffect_SpectralEmbrace, kHeroOrMinionAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class NightfallCommand : public TrioCommand<StatusEffect_Nightfall, kHeroOrMinionAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class SigilOfSyrusCommand : public TrioCommand<StatusEffect_SigilOfSyrus, kHeroOrMinion> {
 public:
  using TrioCommand::TrioCommand;
};
class UntappedMagicCommand : public TrioCommand<StatusEffect_UntappedMagic, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

// Adds the stance and aura appliers to the card-effect table.
void RegisterStanceAndAuraEffects();
