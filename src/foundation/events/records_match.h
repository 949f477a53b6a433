/*
 * Carries facts about the game from the code that raises them to the handlers, with one type per
 * occasion, so a handler picks its event by type and reads public fields. The classes written out
 * here store their constructor arguments as given, without checks, and hold plain pointers to game
 * objects they do not own. Some add a static Trigger that builds or refills the record and raises
 * it in one call. The SHARDLANE_EVENT_RECORD lines pair an event name with a shared payload, so
 * several events can carry the same fields.
 */
#pragma once
// Event records of the match, the turn flow, status effects and named status applications,
// spell effects, and campaign places, progress, quests and runs.

#include <chrono>
#include <memory>
#include <string>

#include "foundation/events/base_event.h"
#include "foundation/events/record_enums.h"
#include "foundation/events/record_payloads.h"
#include "foundation/events/record_types_fwd.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

// ---- the match ----

class EventMatchEnded : public BaseEvent<EventMatchEnded> {
 public:
  // Either player may be null: the squad accessor for that side then returns null without asking
  // the squadOf hook. Winner and loser have the same type, so swapped arguments compile.
  EventMatchEnded(::Player* winner, ::Player* loser, ::MatchResult result)
      : Winner(winner), Loser(loser), Result(result) {}
  ::Squad* WinningSquad() const;
  ::Squad* LosingSqaud() const;

  ::Player* Winner = nullptr;
  ::Player* Loser = nullptr;
  ::MatchResult Result{};
};

class EventMatchTime : public BaseEvent<EventMatchTime> {
 public:
  explicit EventMatchTime(int seconds) : _time(seconds) {}
  std::chrono::seconds Time() const { return _time; }
  // The count started as an int, so narrowing it back loses nothing.
  int Seconds() const { return static_cast<int>(_time.count()); }
  // "{0} Time: mm:ss" with the minutes and seconds parts of the match time.
  std::string ToString() const override;

 private:
  std::chrono::seconds _time;
};

class EventMatchPregame : public BaseEvent<EventMatchPregame> {};

class EventMatchStarted : public BaseEvent<EventMatchStarted> {};

class EventWaveLoaded : public BaseEvent<EventWaveLoaded> {};

class EventMinionSpawned : public BaseEvent<EventMinionSpawned> {
 public:
  EventMinionSpawned(::Minion* minion, ::HeroVisual* caster) : Caster(caster), Minion(minion) {}

  ::HeroVisual* Caster = nullptr;
  ::Minion* Minion = nullptr;
};

// ---- turn flow, raised by the run manager in a fixed order ----

SHARDLANE_EVENT_RECORD(EventTurnResolutionStart, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnResolutionEnded, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnInitiationStart, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnInitiationEnd, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnHOTTrigger, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventEnchantEffectTrigger, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnBuffOffenseTrigger, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnBuffDefenseTrigger, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnStartOverloadConvert, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnStarted, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventEnemyAIThinkEnd, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnEnded, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventRoundEnd, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnMinionAttack, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnDOTTrigger, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventTurnDebuffTrigger, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventRoundEndLate, PlayerPayload)
SHARDLANE_EVENT_RECORD(EventWoundsApply, PlayerPayload)

class EventReadyGame : public BaseEvent<EventReadyGame> {
 public:
  // The two flags are both bool, so their order matters: player first, enemy second. The leading
  // :: on the Player type is needed because the field of the same name hides it inside the class.
  EventReadyGame(::Player* player, bool firstPlayerTurn, bool firstEnemyTurn)
      : Player(player), FirstPlayerTurn(firstPlayerTurn), FirstEnemyTurn(firstEnemyTurn) {}

  ::Player* Player = nullptr;
  bool FirstPlayerTurn = false;
  bool FirstEnemyTurn = false;
};

// ---- status effects ----

class EventStatusEffectAdded : public BaseEvent<EventStatusEffectAdded> {
 public:
  // Caster comes before target and both are ICharacter pointers, so a swapped call compiles and
  // reports the effect the wrong way round. The updated and decayed records below use the same
  // order.
  EventStatusEffectAdded(::BaseStatusEffect* effect, ::ICharacter* caster, ::ICharacter* target, int amount)
      : Effect(effect), Caster(caster), Target(target), Amount(amount) {}

  ::BaseStatusEffect* Effect = nullptr;
  ::ICharacter* Caster = nullptr;
  ::ICharacter* Target = nullptr;
  int Amount = 0;
};

class EventStatusEffectUpdated : public BaseEvent<EventStatusEffectUpdated> {
 public:
  // The previous pair precedes the current pair, and amount precedes duration in each. An effect
  // whose amount goes from 2 to 5 while its duration stays at 3 is passed as 2, 3, 5, 3; all four
  // are ints, so the compiler will not catch a mix-up.
  EventStatusEffectUpdated(::BaseStatusEffect* effect, ::ICharacter* caster, ::ICharacter* target, int prevAmount,
                           int prevDuration, int currentAmount, int currentDuration)
      : Effect(effect),
        Caster(caster),
        Target(target),
        PrevAmount(prevAmount),
        PrevDuration(prevDuration),
        CurrentAmount(currentAmount),
        CurrentDuration(currentDuration) {}

  ::BaseStatusEffect* Effect = nullptr;
  ::ICharacter* Caster = nullptr;
  ::ICharacter* Target = nullptr;
  int PrevAmount = 0;
  int PrevDuration = 0;
  int CurrentAmount = 0;
  int CurrentDuration = 0;
};

class EventStatusEffectDecayed : public BaseEvent<EventStatusEffectDecayed> {
 public:
  // DecayedBy is stored as passed and not worked out from the two amounts, so the raiser has to
  // keep them consistent, for example 5, 3 and 2 for an effect that drops from 5 to 3.
  EventStatusEffectDecayed(::BaseStatusEffect* effect, ::ICharacter* caster, ::ICharacter* target, int prevAmount,
                           int currentAmount, int decayedBy)
      : Effect(effect),
        Caster(caster),
        Target(target),
        PrevAmount(prevAmount),
        CurrentAmount(currentAmount),
        DecayedBy(decayedBy) {}

  ::BaseStatusEffect* Effect = nullptr;
  ::ICharacter* Caster = nullptr;
  ::ICharacter* Target = nullptr;
  int PrevAmount = 0;
  int CurrentAmount = 0;
  int DecayedBy = 0;
};

// Keeps the effect but not its characters, so the effect must still exist when Caster or Target is
// called: each call hands the pointer to a hook to get an id. Two calls can give different answers
// if the character is unregistered in between.
class EventStatusEffectStacksRemoved : public BaseEvent<EventStatusEffectStacksRemoved> {
 public:
  EventStatusEffectStacksRemoved(::BaseStatusEffect* effect, int amount) : Effect(effect), Amount(amount) {}
  // Looked up from the effect's caster and target ids at each read; null when that fails.
  ::ICharacter* Caster() const;
  ::ICharacter* Target() const;

  ::BaseStatusEffect* Effect = nullptr;
  int Amount = 0;
};

class EventStatusEffectEnded : public BaseEvent<EventStatusEffectEnded> {
 public:
  explicit EventStatusEffectEnded(::BaseStatusEffect* effect) : Effect(effect) {}

  ::BaseStatusEffect* Effect = nullptr;
};

// ---- named status applications ----

SHARDLANE_EVENT_RECORD(EventBlinded, StatusApplicationPayload)
SHARDLANE_EVENT_RECORD(EventBurned, StatusApplicationPayload)
SHARDLANE_EVENT_RECORD(EventPoisoned, StatusApplicationPayload)
SHARDLANE_EVENT_RECORD(EventShocked, StatusApplicationPayload)
SHARDLANE_EVENT_RECORD(EventDispelled, StatusApplicationPayload)
SHARDLANE_EVENT_RECORD(EventCleansed, StatusApplicationPayload)
SHARDLANE_EVENT_RECORD(EventBacklashTriggered, StatusApplicationPayload)
SHARDLANE_EVENT_RECORD(EventChiAmountChanged, StatusAmountPayload)
SHARDLANE_EVENT_RECORD(EventChiEnded, StatusAmountPayload)
SHARDLANE_EVENT_RECORD(EventOverloadAmountChanged, StatusAmountPayload)
SHARDLANE_EVENT_RECORD(EventOverloadLockedAmountChanged, StatusAmountPayload)

// ---- spell effects ----

class EventSpellEffectCreated : public BaseEvent<EventSpellEffectCreated> {
 public:
  explicit EventSpellEffectCreated(::SpellEffectBase* spellEffect) : SpellEffect(spellEffect) {}

  ::SpellEffectBase* SpellEffect = nullptr;
};

class EventSpellEffectImpacted : public BaseEvent<EventSpellEffectImpacted> {
 public:
  // The field is spelled Spelleffect here but SpellEffect in the created and ended records, so
  // handler code cannot be copied between them unchanged.
  explicit EventSpellEffectImpacted(::SpellEffectBase* spelleffect) : Spelleffect(spelleffect) {}

  ::SpellEffectBase* Spelleffect = nullptr;
};

// Pooled: every spell end refills and delivers the same instance (its Timestamp stays that of
// the first raise), so a handler must not keep the record after it returns.
class EventSpellEffectEnded : public BaseEvent<EventSpellEffectEnded> {
 public:
  using BaseEvent<EventSpellEffectEnded>::Trigger;
  // Has to stay public, because std::make_unique constructs the record from outside the class.
  explicit EventSpellEffectEnded(::SpellEffectBase* spellEffect) : SpellEffect(spellEffect) {}
  // Overloads the inherited Trigger; without the using declaration above, this one would hide the
  // base version from callers.
  static void Trigger(void* sender, ::SpellEffectBase* effect) {
    // The first raise allocates the record and later ones only swap the effect pointer. If a
    // handler ends another spell, that inner raise refills the record still being delivered, so a
    // handler should copy SpellEffect before doing anything that can end a spell.
    if (!_event) _event = std::make_unique<EventSpellEffectEnded>(effect);
    else _event->SpellEffect = effect;
    BaseEvent<EventSpellEffectEnded>::Trigger(sender, _event.get());
  }

  ::SpellEffectBase* SpellEffect = nullptr;

 private:
  // Empty until the first raise. It is not cleared after delivery, so between raises it still
  // holds the pointer to the last effect, without keeping that effect alive.
  static inline std::unique_ptr<EventSpellEffectEnded> _event;
};

// ---- campaign places, progress, quests and runs ----

class EventNodeActivated : public BaseEvent<EventNodeActivated> {
 public:
  using BaseEvent<EventNodeActivated>::Trigger;
  explicit EventNodeActivated(::UIGauntletNode* node) : Node(node) {}
  // Builds a new record and raises it.
  static void Trigger(void* sender, ::UIGauntletNode* node) {
    // The record lives on the stack and is gone when Trigger returns, so a handler may copy the
    // Node pointer but must not keep the address of the record. The same goes for the three quest
    // records below.
    EventNodeActivated e(node);
    BaseEvent<EventNodeActivated>::Trigger(sender, &e);
  }

  ::UIGauntletNode* Node = nullptr;
};

class EventTravelerArrived : public BaseEvent<EventTravelerArrived> {
 public:
  explicit EventTravelerArrived(::UIGauntletNode* activatedNode) : ActivatedNode(activatedNode) {}

  ::UIGauntletNode* ActivatedNode = nullptr;
};

class EventChosenCardPick3 : public BaseEvent<EventChosenCardPick3> {
 public:
  // Card is an ArtifactAsset here, while the field of the same name in EventCardUpgradePicked is a
  // CardAsset.
  explicit EventChosenCardPick3(::ArtifactAsset* card) : Card(card) {}

  ::ArtifactAsset* Card = nullptr;
};

class EventCardUpgradePicked : public BaseEvent<EventCardUpgradePicked> {
 public:
  explicit EventCardUpgradePicked(::CardAsset* card) : Card(card) {}

  ::CardAsset* Card = nullptr;
};

// EventAlchemistItemPurchased uses GauntletItemPayload, while the other three purchases share
// ArtifactItemPayload.
SHARDLANE_EVENT_RECORD(EventTrainertItemPurchased, ArtifactItemPayload)
SHARDLANE_EVENT_RECORD(EventOutpostItemPurchased, ArtifactItemPayload)
SHARDLANE_EVENT_RECORD(EventAlchemistItemPurchased, GauntletItemPayload)
SHARDLANE_EVENT_RECORD(EventForgeItemPurchased, ArtifactItemPayload)

class EventCampUsed : public BaseEvent<EventCampUsed> {
 public:
  enum class Option : int { HealTeam = 0, HealSpecificHero = 1, UpgradeChosenCard = 2, UpgradeRandomCards = 3 };
  explicit EventCampUsed(Option choice) : Choice(choice) {}

  Option Choice{};
};

class EventInnUsed : public BaseEvent<EventInnUsed> {
 public:
  // The values overlap with EventCampUsed::Option but do not match it: 1 is UpgradeCard here and
  // HealSpecificHero there. Both enums are scoped, so one cannot be passed for the other; casting
  // to int loses that protection.
  enum class Option : int { HealTeam = 0, UpgradeCard = 1 };
  explicit EventInnUsed(Option choice) : Choice(choice) {}

  Option Choice{};
};

class EventStonesChanged : public BaseEvent<EventStonesChanged> {
 public:
  EventStonesChanged(::ComboType type, int amount) : Type(type), Amount(amount) {}

  ::ComboType Type{};
  int Amount = 0;
};

class EventProvinceXPChanged : public BaseEvent<EventProvinceXPChanged> {
 public:
  EventProvinceXPChanged(::Province province, int amount) : Province(province), Amount(amount) {}

  ::Province Province{};
  int Amount = 0;
};

class EventQuestStarted : public BaseEvent<EventQuestStarted> {
 public:
  using BaseEvent<EventQuestStarted>::Trigger;
  explicit EventQuestStarted(::QuestAsset* quest) : Quest(quest) {}
  // Builds a new record and raises it.
  static void Trigger(void* sender, ::QuestAsset* quest) {
    EventQuestStarted e(quest);
    BaseEvent<EventQuestStarted>::Trigger(sender, &e);
  }

  ::QuestAsset* Quest = nullptr;
};

class EventQuestUpdated : public BaseEvent<EventQuestUpdated> {
 public:
  using BaseEvent<EventQuestUpdated>::Trigger;
  explicit EventQuestUpdated(::QuestAsset* quest) : Quest(quest) {}
  // Builds a new record and raises it.
  static void Trigger(void* sender, ::QuestAsset* quest) {
    EventQuestUpdated e(quest);
    BaseEvent<EventQuestUpdated>::Trigger(sender, &e);
  }

  ::QuestAsset* Quest = nullptr;
};

class EventQuestFinished : public BaseEvent<EventQuestFinished> {
 public:
  enum class ReasonID : int { Completed = 0, Abandoned = 1 };

  using BaseEvent<EventQuestFinished>::Trigger;
  // The reason has no default argument, so each raiser has to state whether the quest was
  // completed or abandoned.
  EventQuestFinished(::QuestAsset* quest, ReasonID reason) : Quest(quest), Reason(reason) {}
  // Builds a new record and raises it.
  static void Trigger(void* sender, ::QuestAsset* quest, ReasonID reason) {
    EventQuestFinished e(quest, reason);
    BaseEvent<EventQuestFinished>::Trigger(sender, &e);
  }

  ::QuestAsset* Quest = nullptr;
  ReasonID Reason = ReasonID::Completed;
};

// Start and end use the same payload, so the event type is what tells a handler which of the two
// it received.
SHARDLANE_EVENT_RECORD(EventRunStarted, RunEntryPayload)
SHARDLANE_EVENT_RECORD(EventRunEnded, RunEntryPayload)
