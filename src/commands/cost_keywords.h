#pragma once
// The card keywords that change what a hand card costs, or whether it may be played at all, from
// what happens around it: enemy casts aimed at the card's hero, the hero's other plays, the school
// of the abilities that end, the hand's size, the hero's Chi, its discards, the Elemental cards
// beside it. They stand on the skeleton of card_keywords.h. The rest of the battle reads their
// results through the card (CardLogic::CurrentAPCost) and its cast delay (CardLocked); each
// recount ends by refreshing the card's look.
//
// Bolster and Resolve recount four times a second on themselves; the hand-size, Chi and Elemental
// keywords recount 0.1 s after each event that may change their count, on the card's hero, so a
// recount begun finishes even when the keyword has gone (its last step then finds no card). None
// of them gives the card's cost back when it goes.

#include <memory>
#include <vector>

#include "commands/card_keywords.h"

class BaseStatusEffect;
class EventCardAddedToHand;
class EventCardDiscarded;
class EventCardRemovedFromHand;
class EventCardPlayed;
class EventChiEnded;
class EventDeckChanged;
class EventStatusEffectAdded;
class EventStatusEffectDecayed;
class EventStatusEffectUpdated;
class EventTurnEnded;

// Shared by the keywords that ask about threats to their hero.
class ThreatCostKeyword : public CardKeyword {
 protected:
  void TakeEnemies();
  // The enemy heroes whose current cast is aimed at the card's hero.
  int CastsAimedAtHero() const;
  void RefreshHand() const;
  static engine::Routine CheckTargetedCO(ThreatCostKeyword* self);
  virtual void CheckTargeted() = 0;

  std::vector<engine::Ref<engine::Component>> _enemies;
};

// Cheaper by one for each of the hero's guarding flags and each enemy cast aimed at the hero.
class CardKeywordBolster : public ThreatCostKeyword {
 protected:
  void Start() override;
  void CheckTargeted() override;
  int _startingAPCost = 0;
};

// Cheaper by one for each enemy cast aimed at the hero, and one more with the Champion's Favor.
class CardKeywordResolve : public ThreatCostKeyword {
 protected:
  void Start() override;
  void CheckTargeted() override;
};

// Cheaper by one for each card its hero plays; nothing gives it back.
class CardKeywordFocus : public CardKeyword {
 public:
  void OnCardPlayed(void* sender, EventCardPlayed& e);

 protected:
  void Start() override;

 private:
  EventSubscription<EventCardPlayed> _onCardPlayed;
};

// Primed by an ability of its own school on its side: the card's combo is active and it costs
// ReduceAPIfCombo less until its side's turn ends. One activation a turn takes the reduction,
// and the turn's end gives back exactly what was taken, so repeated activations never leave the
// card cheaper than its asset once the turn is over. A hero with the Emerald Lance starts every
// card primed and keeps the combo open into the next turn.
class CardKeywordCombo : public CardKeyword {
 public:
  bool ComboActive() const { return _comboActive; }
  void ActivateCombo();
  void OnAbilityEnded(void* sender, EventAbilityEnded& e);
  void OnTurnEnded(void* sender, EventTurnEnded& e);

 protected:
  void Start() override;

 private:
  static engine::Routine ActivateComboCO(engine::Ref<CardKeywordCombo> self);
  EventSubscription<EventAbilityEnded> _onAbilityEnded;
  EventSubscription<EventTurnEnded> _onTurnEnded;
  bool _comboActive = false;
  int _reducedBy = 0;
};

// The keywords that recount from the hero's hand after every change to the hero's deck, and
// after every card that comes into or leaves the hand: a card drawn or made for the hand without
// touching the deck (an echo, a card an effect creates) changes the count as well.
class HandCountKeyword : public CardKeyword {
 public:
  void OnDeckChanged(void* sender, EventDeckChanged& e);
  void OnCardAddedToHand(void* sender, EventCardAddedToHand& e);
  void OnCardRemovedFromHand(void* sender, EventCardRemovedFromHand& e);

 protected:
  void Start() override;
  // Starts one recount on the hero.
  void Recount();
  // The recount's middle step, 0.1 s after it began.
  virtual void Apply(HeroVisual* hero, CardLogic& card) = 0;
  static engine::Routine RecountCO(engine::Ref<HandCountKeyword> self, engine::Ref<CastDelay> cd,
                                   engine::Ref<engine::Component> hero);

  void ListenToTheHand();
  void OnHandOf(const ICharacter* hero);

  EventSubscription<EventDeckChanged> _onDeckChanged;
  EventSubscription<EventCardAddedToHand> _onAdded;
  EventSubscription<EventCardRemovedFromHand> _onRemoved;
};

// Costs nothing while it is the only card in its hero's hand.
class CardKeywordFreeIfLastCard : public HandCountKeyword {
 protected:
  void Apply(HeroVisual* hero, CardLogic& card) override;
};

// May be played only while it is the only card in its hero's hand.
class CardKeywordPlayableIfLastCard : public HandCountKeyword {
 protected:
  void Apply(HeroVisual* hero, CardLogic& card) override;
};

// Cheaper by one for each Elemental card in its hero's hand, itself included.
class CardKeywordReduceCostPerElemental : public HandCountKeyword {
 protected:
  void Start() override;
  void OnDestroy() override;
  void Apply(HeroVisual* hero, CardLogic& card) override;

 private:
  int _startingCost = 0;
  engine::RoutineHandle _co;
};

// Cheaper by the hero's Chi; its starting cost again as soon as the Chi runs out.
class CardKeywordReduceCostPerChi : public CardKeyword {
 public:
  void OnStatusAdded(void* sender, EventStatusEffectAdded& e);
  void OnStatusUpdated(void* sender, EventStatusEffectUpdated& e);
  void OnStatusDecayed(void* sender, EventStatusEffectDecayed& e);
  void OnChiEnded(void* sender, EventChiEnded& e);
  int StartingAPCost() const { return _startingAPCost; }

 protected:
  void Start() override;

 private:
  void OnChiChanged(ICharacter* target, const BaseStatusEffect* effect);
  void Recount();
  static engine::Routine GetCurrentAPCostCO(engine::Ref<CardKeywordReduceCostPerChi> self);
  static engine::Routine CheckCardCostCO(engine::Ref<CardKeywordReduceCostPerChi> self, engine::Ref<CastDelay> cd,
                                         engine::Ref<engine::Component> hero, std::shared_ptr<CardLogic> card,
                                         int startingCost);
  EventSubscription<EventStatusEffectAdded> _onAdded;
  EventSubscription<EventStatusEffectUpdated> _onUpdated;
  EventSubscription<EventStatusEffectDecayed> _onDecayed;
  EventSubscription<EventChiEnded> _onChiEnded;
  int _startingAPCost = 0;
};

// Cheaper by one for each card its hero discards by hand this turn.
class CardKeywordReduceCostPerDiscardThisTurn : public CardKeyword {
 public:
  void OnCardDiscarded(void* sender, EventCardDiscarded& e);
  void OnTurnEnded(void* sender, EventTurnEnded& e);

 protected:
  void Start() override;

 private:
  EventSubscription<EventCardDiscarded> _onDiscarded;
  EventSubscription<EventTurnEnded> _onTurnEnded;
  int _startingAPCost = 0;
};
