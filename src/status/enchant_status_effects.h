#pragma once
// The enchantments a card lays on a hero that react to what the hero does: each shows the laying
// card's picture as its icon and holds its rule flag on the hero while it lasts.
//
// - Celerity and Crippling Poison are crowd control that never runs out (they end only when
//   removed): the first only pops its icon when its hero plays a card at the other side, the
//   second lays a damage over time of its amount on the character that card was played at.
// - Feedback, Phoenix Fury and Power Overwhelm are enchantments counted down by their side's
//   buff-offense trigger: Feedback shields its hero at the end of the hero's own turn by its amount
//   for each locked overload; Phoenix Fury adds the AP a played card cost (less its overload) to
//   the hero's fury; Power Overwhelm grants its amount of power at the start of each of the hero's
//   turns, and takes one card from the hero's turn draw while it lasts.
// - The crusader's standard is a mark acting through its flag, which the hero's deck reads.
//
// Main thread only; what they lay comes later through the command queue.

#include "effects/enchantments/enchant_support.h"
#include "effects/status_appliers/trio_status.h"

class EventCardPlayed;
class EventTurnEnded;
class EventTurnStarted;

class StatusEffect_Enchant_Celerity : public TrioStatus<StatusIdentity{.id = EffectID::Enchant_Celerity,
                                                                       .type = EffectTypeID::CC,
                                                                       .icon = StatusType::CardImage,
                                                                       .heroFlag = HeroEffects::Enchant_Celerity}> {
 public:
  void OnCardPlayed(void* sender, EventCardPlayed& e);

 protected:
  void OnBegin() override;
};

class StatusEffect_Enchant_CripplingPoison
    : public TrioStatus<StatusIdentity{.id = EffectID::Enchant_CripplingPoison,
                                       .type = EffectTypeID::CC,
                                       .icon = StatusType::CardImage,
                                       .heroFlag = HeroEffects::Enchant_CripplingPoison}> {
 public:
  void OnCardPlayed(void* sender, EventCardPlayed& e);

 protected:
  void OnBegin() override;
};

class StatusEffect_Enchant_Feedback : public TrioStatus<StatusIdentity{.id = EffectID::Enchant_Feedback,
                                                                       .type = EffectTypeID::Enchant,
                                                                       .icon = StatusType::CardImage,
                                                                       .heroFlag = HeroEffects::Enchant_Feedback}> {
 public:
  void OnTurnEnd(void* sender, EventTurnEnded& e);

 protected:
  void OnBegin() override;
};

class StatusEffect_Enchant_PhoenixFury
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Enchant_PhoenixFury, .type = EffectTypeID::Enchant, .icon = StatusType::CardImage}> {
 public:
  void OnCardPlayed(void* sender, EventCardPlayed& e);

 protected:
  void OnBegin() override;
};

class StatusEffect_Enchant_PowerOverwhelm
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Enchant_PowerOverwhelm, .type = EffectTypeID::Enchant, .icon = StatusType::CardImage}> {
 public:
  void OnTurnStarted(void* sender, EventTurnStarted& e);

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  enchant_support::TurnDrawTaken _draw;
};

class StatusEffect_Mark_CrusaderStandard
    : public TrioStatus<StatusIdentity{.id = EffectID::Mark_CrusaderStandard,
                                       .type = EffectTypeID::Mark,
                                       .icon = StatusType::CardImage,
                                       .heroFlag = HeroEffects::Mark_CrusaderStandard}> {};
