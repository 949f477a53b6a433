#pragma once
// Card keywords: small rules that ride on one hand card (a component of the card token) while it
// is held in a hero's hand or waits as a queued cast. They watch battle events and change the
// card's cost, its playability or its target, or make something happen when the card or its hero
// acts.
//
// The card token attaches one keyword per keyword flag of its asset each time it is filled from
// the asset (AttachCardKeywords, in the order of OneCardManager::KeywordBehaviours); the enemy AI
// attaches smart targeting to the cast delay of a queued cast. A keyword finds the card's cast
// delay when it starts and destroys itself when there is none; a hidden token (back in the hand's
// pool) loses its keywords for good, and they come back only when the token reads a card again.
//
// This file holds the shared skeleton, the keywords that watch plays and casts (Catalyst, Echo,
// Cursed) and the two targeting keywords (Fixate, SmartTarget); the cost keywords are in
// cost_keywords.h. Keywords own nothing: the cast delay, the card, the heroes and slots belong to
// the board, and a keyword keeps handles or battle ids, resolved when used. Main thread only.

#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class BoardSlot;
class CardAsset;
class CardLogic;
class CastDelay;
class EventAbilityEnded;
class EventCardCasting;
class EventCardPlayed;
class EventHeroMoved;
class EventTaunted;
class HeroVisual;
class ICharacter;
class OneCardManager;

// Adds the keywords of the card's flags to the token, in their fixed order; a keyword class the
// token carries already is not added twice (a card read again, as by an upgrade, keeps its one).
void AttachCardKeywords(OneCardManager& token, const CardAsset& card);

class CardKeyword : public engine::Component {
 public:
  // The card's cast delay, or null once it is gone.
  CastDelay* castDelay() const;
  // The hero whose hand holds the card.
  HeroVisual* CardHero() const;
  // The card's battle state: the one its token's id holder names, else the cast delay's.
  CardLogic* Card() const;
  // The card's asset: the card's, else the token's.
  const CardAsset* Asset() const;

 protected:
  // Takes the cast delay on the object or below it; without one the keyword destroys itself and
  // answers false.
  bool TakeCastDelay();
  void OnDisable() override;

  engine::Ref<CastDelay> _castDelay;
};

// Draws one card for its hero when it starts.
class CardKeywordCatalyst : public CardKeyword {
 protected:
  void Start() override;
};

// When the card's own ability has ended, its hero draws a copy that is used up when played and
// does not echo again; a hero with the Echoing Tome gets it cheaper by the tome's reduction.
//
// A played card's token goes back to the hand's pool when it reaches the discard pile, which is
// often before the card's spell has ended; the keyword then hands its wait to its hero
// (EchoAwaitingAbilityEnd), so the echo comes however long the spell takes.
class CardKeywordEcho : public CardKeyword {
 public:
  void OnAbilityEnded(void* sender, EventAbilityEnded& e);
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  // The copy drawn for the hero: an Expend card without Echo.
  static void DrawEcho(HeroVisual* hero, const CardAsset& card);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  EventSubscription<EventAbilityEnded> _onAbilityEnded;
  EventSubscription<EventCardPlayed> _onCardPlayed;
  int _cardID = 0;
  bool _played = false;
};

// The echo of a played card whose token has gone, waiting on the hero for the card's ability to
// end; it draws the copy then and goes. Only the local side's abilities end with an event, so only
// that side's heroes are handed a wait.
class EchoAwaitingAbilityEnd : public engine::Component {
 public:
  void Await(int cardID, std::shared_ptr<CardAsset> card);
  void OnAbilityEnded(void* sender, EventAbilityEnded& e);

 private:
  EventSubscription<EventAbilityEnded> _onAbilityEnded;
  int _cardID = 0;
  std::shared_ptr<CardAsset> _card;
};

// While held, the card fires its first effect at its own hero after each of that hero's abilities.
class CardKeywordCursed : public CardKeyword {
 public:
  void OnAbilityEnded(void* sender, EventAbilityEnded& e);

 protected:
  void Start() override;

 private:
  EventSubscription<EventAbilityEnded> _onAbilityEnded;
};

// The two targeting keywords re-aim a started cast 0.2 s after each trigger (RedirectCO); Fixate
// also re-aims at once when its hero starts a cast, which a quick hero may finish sooner.
class TargetingKeyword : public CardKeyword {
 public:
  // Re-aims 0.2 s from now; safe right after the keyword was added.
  void Redirect();

 protected:
  // The slot the cast should go to now; null keeps the cast where it is.
  virtual BoardSlot* AimSlot() const = 0;
  void RecordOwner();
  HeroVisual* Owner() const;
  static engine::Routine RedirectCO(TargetingKeyword* self);
  static engine::Routine InitialCastCO(TargetingKeyword* self);
  void Reaim();
  // Whether the cast is still this hero's and aimed at the enemy board.
  bool OwnEnemyCast() const;
  void RemovePreviewOf(ICharacter* character) const;

  engine::Ref<engine::Component> _owner;
};

// The card goes for the weakest living enemy hero, follows it when it moves, and obeys taunts.
class CardKeywordFixate : public TargetingKeyword {
 public:
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  void OnCardCasting(void* sender, EventCardCasting& e);
  void OnTaunted(void* sender, EventTaunted& e);
  // Goes through the opposing heroes in lane order and keeps the one with the lowest health; a
  // kept target that has fallen (dead or exposed) is dropped first, so the card never keeps
  // aiming at a hero that can no longer be hit while a living one stands.
  void PickTarget();
  // The battle id of the chosen hero or minion (0 for none).
  int CurrentTarget() const { return _currentTarget; }

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  BoardSlot* AimSlot() const override;

 private:
  bool TargetIsHero() const;
  EventSubscription<EventHeroMoved> _onHeroMoved;
  EventSubscription<EventCardCasting> _onCardCasting;
  EventSubscription<EventTaunted> _onTaunted;
  int _currentTarget = 0;
};

// An enemy's queued cast aims at the opposing hero of its own lane, else a sensible other.
class CardKeywordSmartTarget : public TargetingKeyword {
 public:
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  void OnCardCasting(void* sender, EventCardCasting& e);
  void OnTaunted(void* sender, EventTaunted& e);
  void PickTarget();
  BoardSlot* CurrentTarget() const;

 protected:
  void Start() override;
  void OnDestroy() override;
  BoardSlot* AimSlot() const override;

 private:
  EventSubscription<EventHeroMoved> _onHeroMoved;
  EventSubscription<EventCardCasting> _onCardCasting;
  EventSubscription<EventTaunted> _onTaunted;
  engine::Ref<BoardSlot> _currentTarget;
};
