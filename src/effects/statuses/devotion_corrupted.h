#pragma once
// Devotion and Corrupted, two statuses of heroes with the effects that give them.
//
// Devotion: a stack count of a hero that other effects read; it lasts until the next buff tick of
// its side, when the whole status ends. ApplyDevotionCommannd (target first) adds it to a hero,
// dead or in stasis alike. Its appliers: ApplyDevotion (Value1 for Value2), ApplyDevotionMult
// (the target's devotion times Value1 - 1 more), ApplyDevotionPerTargeted (the caster itself,
// Value1 per enemy hero casting at it), ApplyDevotionPerThisCardTypeInHand (Value1 per card of
// this card's school in a hand, the played card counted in; the target's hand with Value3 1, else
// the caster's).
//
// Corrupted: a mark that a player hero takes when it is knocked out (and ApplyCorrupted gives).
// While the marked hero lies dead, a hero that trades places with it, in either role, loses the
// economy's Corrupted_Status_Damage health; reviving the marked hero ends it.

#include "commands/trio_command.h"
#include "effects/status_appliers/trio_status.h"
#include "foundation/assets/asset_enums.h"

class EventHeroMoved;
class EventHeroRevive;

class StatusEffect_Devotion : public TrioStatus<StatusIdentity{.id = EffectID::Devotion,
                                                               .type = EffectTypeID::Devotion,
                                                               .icon = StatusType::Devotion,
                                                               .heroFlag = HeroEffects::Devotion}> {
 public:
  // Any tick ends the whole status, whatever its amount and duration.
  void Tick(int reduceDuration) override;
};

class ApplyDevotionCommannd : public StackingTrioCommand<StatusEffect_Devotion> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};

class StatusEffect_Corrupted : public TrioStatus<StatusIdentity{.id = EffectID::Corrupted,
                                                                .type = EffectTypeID::Mark,
                                                                .icon = StatusType::Corrupted,
                                                                .heroFlag = HeroEffects::Corrupted}> {
 public:
  // The health a swap with the dead bearer costs: the economy's Corrupted_Status_Damage.
  int Damage() const;

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void OnHeroMoved(void*, EventHeroMoved& e);
  void OnHeroRevived(void*, EventHeroRevive& e);
};

// No health test (a dead hero takes it), the stasis test stays, the caster's intellect does not
// scale it.
class CorruptedCommand
    : public TrioCommand<StatusEffect_Corrupted,
                         TrioRules{.shape = TrioShape::AmountOnly, .healthCheck = false, .applyIntellect = false}> {
 public:
  using TrioCommand::TrioCommand;
};

// Adds the devotion appliers and ApplyCorrupted to the card-effect table.
void RegisterDevotionAndCorruptedEffects();
