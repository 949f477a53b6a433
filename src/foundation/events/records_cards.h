/*
 * Declares the records raised for artifacts, passives, battles and cards. Records that share a set
 * of fields are stamped out from a macro and a payload type; the others are written out, with a
 * constructor that fills public fields for handlers to read. Deriving from BaseEvent templated on
 * the record itself gives each record its own base class. Constructors that must look an asset up
 * by id, and the ToString overrides, have their bodies in records_cards.cpp.
 */
#pragma once
// Event records of artifacts and passives, battle challenges, battle history rows and cards.
// Each raise builds a new record; reference fields point at the live objects.

#include <string>

#include "foundation/events/base_event.h"
#include "foundation/events/record_payloads.h"
#include "foundation/events/record_types_fwd.h"
#include "foundation/types/combat_types.h"

// ---- artifacts and passives ----

class Event_ArenaFateCardPicked : public BaseEvent<Event_ArenaFateCardPicked> {};

// The payload supplies the fields and the first argument the type, so an activation and a
// deactivation are told apart by class and not by a flag.
SHARDLANE_EVENT_RECORD(EventArtifactActivated, HeroArtifactPayload)
SHARDLANE_EVENT_RECORD(EventArtifactDeactivated, HeroArtifactPayload)

// Built from an artifact id; the artifact comes from the artifact catalogue (null when unknown).
class EventArtifactUnlocked : public BaseEvent<EventArtifactUnlocked> {
 public:
  // Being explicit, it keeps a bare string from turning into a record, and so causing a catalogue
  // lookup, through an implicit conversion.
  explicit EventArtifactUnlocked(const std::string& artifactID);

  ::ArtifactAsset* ArtifactAsset = nullptr;
  // Kept beside the pointer so that the id can still be read when the lookup gave null.
  std::string ArtifactID;
};

SHARDLANE_EVENT_RECORD(EventArtifactStartDrag, ArtifactPayload)
SHARDLANE_EVENT_RECORD(EventArtifactEndDrag, ArtifactPayload)

class EventArtifactTriggered : public BaseEvent<EventArtifactTriggered> {
 public:
  EventArtifactTriggered(::ArtifactAsset* artifact, ::ICharacter* owner) : Artifact(artifact), Owner(owner) {}

  ::ArtifactAsset* Artifact = nullptr;
  ::ICharacter* Owner = nullptr;
};

// The passive is identified by a CardAsset, where EventArtifactTriggered carries an ArtifactAsset;
// otherwise the two have the same shape.
class EventPassiveTriggered : public BaseEvent<EventPassiveTriggered> {
 public:
  EventPassiveTriggered(::CardAsset* card, ::ICharacter* owner) : Card(card), Owner(owner) {}

  ::CardAsset* Card = nullptr;
  ::ICharacter* Owner = nullptr;
};

SHARDLANE_EVENT_RECORD(EventArtifactUsed, ArtifactPayload)
SHARDLANE_EVENT_RECORD(EventArtifactReset, ArtifactPayload)

// ---- battle challenges and battles ----

SHARDLANE_EVENT_RECORD(EventBattleChallengeCompleted, ChallengePayload)
SHARDLANE_EVENT_RECORD(EventBattleChallengeFailed, ChallengePayload)
SHARDLANE_EVENT_RECORD(EventBattleStarted, BattleEntryPayload)
SHARDLANE_EVENT_RECORD(EventBattleEnded, BattleEntryPayload)

// ---- cards ----

SHARDLANE_EVENT_RECORD(EventCardAPCostChanged, CardPayload)
SHARDLANE_EVENT_RECORD(EventAPCostReset, CardPayload)

class EventAPSpentOnCard : public BaseEvent<EventAPSpentOnCard> {
 public:
  EventAPSpentOnCard(::CardLogic* card, ::ICharacter* caster, int amount)
      : Card(card), Caster(caster), Amount(amount) {}

  ::CardLogic* Card = nullptr;
  ::ICharacter* Caster = nullptr;
  // Stored as passed in; the record does not compare it with the card's cost.
  int Amount = 0;
};

// Card holds a DragOnTarget here, not the CardLogic that the casting and discard records carry
// under the same name.
class EventCardEndDrag : public BaseEvent<EventCardEndDrag> {
 public:
  EventCardEndDrag(::DragOnTarget* card, ::ICharacter* target, bool isValidTarget)
      : Card(card), Target(target), IsValidTarget(isValidTarget) {}

  ::DragOnTarget* Card = nullptr;
  ::ICharacter* Target = nullptr;
  // Decided by the raiser. The record does not test Target itself, so a handler should read this
  // flag and not infer validity from a non-null Target.
  bool IsValidTarget = false;
};

class EventCardCasting : public BaseEvent<EventCardCasting> {
 public:
  // The member CastDelay has the same name as its type, so the type has to be written with a
  // leading :: inside this class.
  EventCardCasting(::HeroVisual* caster, ::CardLogic* card, ::BoardSlot* target, ::CastDelay* castDelay)
      : Caster(caster), Card(card), Target(target), CastDelay(castDelay) {}
  std::string ToString() const override;

  ::HeroVisual* Caster = nullptr;
  ::CardLogic* Card = nullptr;
  ::BoardSlot* Target = nullptr;
  ::CastDelay* CastDelay = nullptr;
};

// The _TEXT form is for records with their own ToString, whose body is written by hand in
// records_cards.cpp; a record added here needs one there too, or the program will not link.
SHARDLANE_EVENT_RECORD_TEXT(EventCardPlayStart, CritCastPayload)
SHARDLANE_EVENT_RECORD_TEXT(EventCardPlayed, CritCastPayload)

class EventCardDiscarded : public BaseEvent<EventCardDiscarded> {
 public:
  EventCardDiscarded(::CardLogic* card, ::ICharacter* caster, bool manualDiscard)
      : Card(card), Caster(caster), ManualDiscard(manualDiscard) {}
  std::string ToString() const override;

  ::CardLogic* Card = nullptr;
  ::ICharacter* Caster = nullptr;
  // Left out of the ToString text, so a manual discard can be told from another one only by
  // reading this field.
  bool ManualDiscard = false;
};

// The four cast records here print card, caster and target through CastText, while the deck and
// hand records after them print their target alone.
SHARDLANE_EVENT_RECORD_TEXT(EventChannelEnded, CastPayload)
SHARDLANE_EVENT_RECORD_TEXT(EventAbilityEnded, CastPayload)
SHARDLANE_EVENT_RECORD_TEXT(EventAbilityEndedQueue, CastPayload)
SHARDLANE_EVENT_RECORD_TEXT(EventCardMissed, CastPayload)
SHARDLANE_EVENT_RECORD_TEXT(EventDeckChanged, TargetPayload)
SHARDLANE_EVENT_RECORD_TEXT(EventCardRemovedFromHand, TargetPayload)

class EventCardStartDrag : public BaseEvent<EventCardStartDrag> {
 public:
  // Says who is dragging, by player and hero, where EventCardEndDrag says what the card was
  // dropped on.
  EventCardStartDrag(::DragOnTarget* card, ::Player* player, ::HeroVisual* hero)
      : Card(card), Player(player), Hero(hero) {}

  ::DragOnTarget* Card = nullptr;
  ::Player* Player = nullptr;
  ::HeroVisual* Hero = nullptr;
};

// Names the hero only; the record does not list the saved cards.
class EventCardsSaved : public BaseEvent<EventCardsSaved> {
 public:
  explicit EventCardsSaved(::HeroAsset* hero) : Hero(hero) {}

  ::HeroAsset* Hero = nullptr;
};

// The card is a copy from the card catalogue by id (its default card when the id is unknown).
class EventCardRefunded : public BaseEvent<EventCardRefunded> {
 public:
  EventCardRefunded(const std::string& cardID, float refundAmount, ::Player* player);

  ::CardAsset* Card = nullptr;
  // A float, unlike the whole-number Amount of EventAPSpentOnCard, so a refund of 0.5 keeps its
  // fraction.
  float RefundAmount = 0.0f;
  ::Player* Player = nullptr;
};

// The card is a copy from the card catalogue by the trashed card's id.
class EventCardTrashed : public BaseEvent<EventCardTrashed> {
 public:
  EventCardTrashed(const std::string& cardID, ::HeroVisual* caster, bool preGame);
  std::string ToString() const override;

  ::CardAsset* Card = nullptr;
  ::HeroVisual* Caster = nullptr;
  // Not printed by ToString; a handler has to read it here.
  bool PreGame = false;
};

// Card is looked up by id in the same way as in EventCardRefunded, while NewSkin is passed in by
// the raiser already resolved.
class EventCardSkinChanged : public BaseEvent<EventCardSkinChanged> {
 public:
  EventCardSkinChanged(const std::string& cardID, ::CardSkinAsset* newSkin);

  ::CardAsset* Card = nullptr;
  ::CardSkinAsset* NewSkin = nullptr;
};

class EventCardReturnedToHand : public BaseEvent<EventCardReturnedToHand> {
 public:
  // Card holds the cast-delay object of the card that went back, not a card.
  explicit EventCardReturnedToHand(::CastDelay* card) : Card(card) {}

  ::CastDelay* Card = nullptr;
};

class EventCardAddedToHand : public BaseEvent<EventCardAddedToHand> {
 public:
  EventCardAddedToHand(::HeroVisual* hero, ::CardLogic* card, ::OneCardManager* cardManager, bool isTurnDraw)
      : Hero(hero), Card(card), CardManager(cardManager), IsTurnDraw(isTurnDraw) {}

  ::HeroVisual* Hero = nullptr;
  ::CardLogic* Card = nullptr;
  ::OneCardManager* CardManager = nullptr;
  bool IsTurnDraw = false;
};

// Has the same three pointers as EventCardAddedToHand but no IsTurnDraw flag; the separate type
// keeps queued cards apart from cards added to a hand.
class EventCardEnemyQueued : public BaseEvent<EventCardEnemyQueued> {
 public:
  EventCardEnemyQueued(::HeroVisual* hero, ::CardLogic* card, ::OneCardManager* cardManager)
      : Hero(hero), Card(card), CardManager(cardManager) {}

  ::HeroVisual* Hero = nullptr;
  ::CardLogic* Card = nullptr;
  ::OneCardManager* CardManager = nullptr;
};

// Carries no OneCardManager, unlike the two records before it.
class EventCardRecycled : public BaseEvent<EventCardRecycled> {
 public:
  EventCardRecycled(::HeroVisual* hero, ::CardLogic* card) : Hero(hero), Card(card) {}

  ::HeroVisual* Hero = nullptr;
  ::CardLogic* Card = nullptr;
};

// Both sides are CardAsset pointers, not CardLogic objects. The first field is spelled Orignal,
// and handlers have to use that spelling.
class EventCardUpgraded : public BaseEvent<EventCardUpgraded> {
 public:
  EventCardUpgraded(::CardAsset* orignal, ::CardAsset* upgrade) : Orignal(orignal), Upgrade(upgrade) {}

  ::CardAsset* Orignal = nullptr;
  ::CardAsset* Upgrade = nullptr;
};

class EventComboOpened : public BaseEvent<EventComboOpened> {
 public:
  // Target comes before source. Both are ICharacter pointers, so swapped arguments would still
  // compile and reverse the roles.
  EventComboOpened(::ICharacter* target, ::ICharacter* source, ::ComboType type)
      : Target(target), Source(source), Type(type) {}

  ::ICharacter* Target = nullptr;
  ::ICharacter* Source = nullptr;
  ::ComboType Type{};
};

// Carries neither a ComboType nor a second character, so the kind of combo can be read only from
// the opened and closed records.
class EventComboLanded : public BaseEvent<EventComboLanded> {
 public:
  explicit EventComboLanded(::ICharacter* character) : Character(character) {}
  std::string ToString() const override;

  ::ICharacter* Character = nullptr;
};

class EventComboClosed : public BaseEvent<EventComboClosed> {
 public:
  EventComboClosed(::ICharacter* character, ::ComboType type) : Character(character), Type(type) {}

  ::ICharacter* Character = nullptr;
  ::ComboType Type{};
};
