#pragma once
// Eight more lasting statuses that cards grant, each a trio like the blade and blood ones: the
// applier hands the caster, the slot's character, Value1 (and Value2 as BoneSpike's duration) and
// the card to the command and plays nothing; the command adds the status to a battle hero, intellect
// on. None of them counts down.
//
//   Blossom       (no icon) at each turn start of its bearer's side, a heal over time of its amount
//                 (times the Wild Raiment's Mult) for the weakest living hero of the player's side
//                 by health percent.
//   BlossomX      the same for the weakest living hero of the bearer's own side by health, without
//                 the raiment.
//   BoneSpike     (stacks, no icon) adds its amount to the hero's bone spike bonus, which the two
//                 bone spike cards deal on top; the battle's end clears the bonus and the status.
//   BossPassive   holds Enchant_BossPassive: stuns, pulls, interrupts and disrupts leave the hero.
//   BroodyFrenzy  the first enemy blow to the bearer between two of its side's turn starts
//                 poisons the attacker for the status's amount.
//   Cannibalize   (no icon) a minion dying in the bearer's lane, on either side, heals it its
//                 amount.
//   CannibalizeX  an ally hero's death heals the bearer its amount.
//   ColdEmbrace   holds Enchant_NoMinorDebuffs and Enchant_NoMajorDebuffs: debuff commands leave
//                 the hero.
//
// BoneSpike's command is ApplyBoneSpikeCommand (target first, no health or Stasis test); the others
// refuse a dead target and a hero in Stasis ("STASIS").

#include <string>

#include "commands/trio_command.h"
#include "effects/status_appliers/trio_status.h"

class EventDamage;
class EventGauntletBattleCompleted;
class EventHeroDied;
class EventSummonDied;
class EventTurnStarted;
class HeroVisual;

class StatusEffect_Blossom : public TrioStatus<StatusIdentity{.id = EffectID::Blossom, .type = EffectTypeID::Mark}> {
 public:
  StatusType Icon() const override { return StatusType::CardImage; }

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_BlossomX
    : public TrioStatus<StatusIdentity{
          .id = EffectID::BlossomX, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_BoneSpike
    : public TrioStatus<StatusIdentity{.id = EffectID::BoneSpike, .type = EffectTypeID::Unknown}> {
 public:
  // The bone spike card and its upgrade: the cards the bonus raises.
  static constexpr const char* BoneSpikeCardID = "ab0df784-3a0a-43bc-a8a1-d71a3c1947fe";
  static constexpr const char* BoneSpikePlusCardID = "736b703f-bdbb-4aa9-a547-b3682fb5616c";
  static bool IsBoneSpikeCard(const std::string& assetID);

  void UpdateEffectStacks(int change) override;

 protected:
  void OnBegin() override;

 private:
  void AddBonus(int change);
  void OnBattleCompleted(void*, EventGauntletBattleCompleted& e);
  // Begin has added the amount; later changes add themselves.
  bool _bonusAdded = false;
};

class StatusEffect_BossPassive : public TrioStatus<StatusIdentity{.id = EffectID::BossPassive,
                                                                  .type = EffectTypeID::Mark,
                                                                  .icon = StatusType::CardImage,
                                                                  .heroFlag = HeroEffects::Enchant_BossPassive}> {};

class StatusEffect_BroodyFrenzy
    : public TrioStatus<StatusIdentity{
          .id = EffectID::BroodyFrenzy, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  bool _usedThisTurn = false;
};

class StatusEffect_Cannibalize
    : public TrioStatus<StatusIdentity{.id = EffectID::Cannibalize, .type = EffectTypeID::Mark}> {
 public:
  StatusType Icon() const override { return StatusType::CardImage; }

 protected:
  void OnBegin() override;

 private:
  void OnSummonDied(void*, EventSummonDied& e);
};

class StatusEffect_CannibalizeX
    : public TrioStatus<StatusIdentity{
          .id = EffectID::CannibalizeX, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnHeroDied(void*, EventHeroDied& e);
};

class StatusEffect_ColdEmbrace : public TrioStatus<StatusIdentity{.id = EffectID::ColdEmbrace,
                                                                  .type = EffectTypeID::Mark,
                                                                  .icon = StatusType::CardImage,
                                                                  .heroFlag = HeroEffects::Enchant_NoMinorDebuffs}> {
 protected:
  void OnBegin() override;
};

class BlossomCommand : public TrioCommand<StatusEffect_Blossom, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class BlossomXCommand : public TrioCommand<StatusEffect_BlossomX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ApplyBoneSpikeCommand : public StackingTrioCommand<StatusEffect_BoneSpike> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};
class BossPassiveCommand : public TrioCommand<StatusEffect_BossPassive, kFixedOne> {
 public:
  using TrioCommand::TrioCommand;
};
class BroodyFrenzyCommand : public TrioCommand<StatusEffect_BroodyFrenzy, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class CannibalizeCommand : public TrioCommand<StatusEffect_Cannibalize, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class CannibalizeXCommand : public TrioCommand<StatusEffect_CannibalizeX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class ColdEmbraceCommand : public TrioCommand<StatusEffect_ColdEmbrace, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

// Adds the eight appliers to the card-effect table.
void RegisterBlossomAndBoneTrioEffects();
