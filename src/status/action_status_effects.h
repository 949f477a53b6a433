#pragma once
// The statuses that act on what a hero does with its cards and its fury: haste, fury, frenzy,
// wrath, the fixed AP cost and the card played twice, and a minion's frenzy.

#include "foundation/events/event_subscription.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "status/sheet_status_effect.h"

// Spent by casts, not by turns: after each cast of its hero comes to its end, the hero draws a
// card and the haste loses a stack; it ends with its last.
class StatusEffect_Haste : public SheetStatusEffect {
 public:
  StatusEffect_Haste();
  void Begin() override;
  void End() override;
  void Tick(int) override {}

 private:
  void OnAbilityEnded(void* sender, EventAbilityEnded& e);
  EventSubscription<EventAbilityEnded> _onAbilityEnded;
};

SHARDLANE_SHEET_STATUS(StatusEffect_Haste_Channeled);

SHARDLANE_SHEET_STATUS(StatusEffect_Fury);

SHARDLANE_SHEET_STATUS(StatusEffect_Frenzy);

// Never decays: it lasts until it is removed. Each card its hero plays at a character of the
// other side strikes that character with the wrath's amount, from whoever gave the wrath.
class StatusEffect_Wrath : public SheetStatusEffect {
 public:
  StatusEffect_Wrath();
  void Launch() override;
  void End() override;

 private:
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  EventSubscription<EventCardPlayed> _onCardPlayed;
};

// Every card in its hero's hand, and every card added to it while it lives, costs its Amount in AP
// (0 and below are accepted: a cost is never below 0); at its end every card has its own cost again.
class StatusEffect_SetAP : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::SetAP; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
  void Begin() override;
  void End() override;

 private:
  void OnCardAddedToHand(void* sender, EventCardAddedToHand& e);
  EventSubscription<EventCardAddedToHand> _onCardAdded;
};

// The next card its hero plays is played once more from a free copy, aimed at its side's summon
// slot of the hero's lane; it ends then, or at its side's turn end. Stored under the generic
// channel's id.
class StatusEffect_PlayCardMult : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Generic_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
  void Begin() override;
  void End() override;

  std::shared_ptr<CardLogic> _cardLogic;

 private:
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  void OnTurnEnd(void* sender, EventTurnEnded& e);
  EventSubscription<EventCardPlayed> _onCardPlayed;
  EventSubscription<EventTurnEnded> _onTurnEnd;
};

// A minion's attack rises by the Amount and its attack speed by the third value of the applying
// card's frenzy effect, from its first application until it ends; made for a duration of 0 it
// never decays.
class StatusEffect_Minion_Frenzy : public SheetStatusEffect {
 public:
  StatusEffect_Minion_Frenzy();
  void Launch() override;
  void Begin() override;
  void End() override;

  int _atkDamageIncrease = 0;
  float _atkSpeedIncrease = 0;

 private:
  bool _raised = false;
};
