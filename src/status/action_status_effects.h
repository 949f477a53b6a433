#pragma once
// The statuses that act on what a hero does with its cards and its fury: haste, fury, frenzy and
// wrath, and a minion's frenzy.

#include "foundation/events/event_subscription.h"
#include "foundation/events/records_cards.h"
#include "status/sheet_status_effect.h"

// Spent by casts, not by turns: after each cast of its hero comes to its end, the hero draws a
// card and the haste loses a stack; it ends with its last.
class StatusEffect_Haste : public SheetStatusEffect {
 public:
  StatusEffect_Haste();
  EffectID Effect() const override { return EffectID::Haste; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
  void Begin() override;
  void End() override;
  void Tick(int) override {}

 private:
  void OnAbilityEnded(void* sender, EventAbilityEnded& e);
  EventSubscription<EventAbilityEnded> _onAbilityEnded;
};

class StatusEffect_Haste_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Haste_Channeled();
  EffectID Effect() const override { return EffectID::Haste_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Channel; }
};

class StatusEffect_Fury : public SheetStatusEffect {
 public:
  StatusEffect_Fury();
  EffectID Effect() const override { return EffectID::Fury; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
};

class StatusEffect_Frenzy : public SheetStatusEffect {
 public:
  StatusEffect_Frenzy();
  EffectID Effect() const override { return EffectID::Frenzy; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Never decays: it lasts until it is removed. Each card its hero plays at a character of the
// other side strikes that character with the wrath's amount, from whoever gave the wrath.
class StatusEffect_Wrath : public SheetStatusEffect {
 public:
  StatusEffect_Wrath();
  EffectID Effect() const override { return EffectID::Wrath; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
  void Launch() override;
  void End() override;

 private:
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  EventSubscription<EventCardPlayed> _onCardPlayed;
};

class StatusEffect_Minion_Frenzy : public SheetStatusEffect {
 public:
  StatusEffect_Minion_Frenzy();
  EffectID Effect() const override { return EffectID::Minion_Frenzy; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};
