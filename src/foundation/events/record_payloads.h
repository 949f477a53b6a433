#pragma once
// The fields of the event records, one payload per shape. Many named records carry the same
// fields (a card with its caster and target, a player, an artifact); each named record is still
// a class of its own, since the class is its channel and its name is what handlers, the battle
// log and the histories see. A record of a shared shape is one row:
//
//   SHARDLANE_EVENT_RECORD(EventTurnStarted, PlayerPayload)
//
// and a record with a text form of its own is a SHARDLANE_EVENT_RECORD_TEXT row whose ToString
// the records' source defines. A record whose fields are its own stays a written class.

#include <string>

#include "foundation/events/base_event.h"
#include "foundation/events/record_enums.h"
#include "foundation/events/record_types_fwd.h"

#define SHARDLANE_EVENT_RECORD(Name, Payload)           \
  class Name : public BaseEvent<Name>, public Payload { \
   public:                                              \
    using Payload::Payload;                             \
  };

#define SHARDLANE_EVENT_RECORD_TEXT(Name, Payload)      \
  class Name : public BaseEvent<Name>, public Payload { \
   public:                                              \
    using Payload::Payload;                             \
    std::string ToString() const override;              \
  };

// ---- one object ----

struct PlayerPayload {
  explicit PlayerPayload(::Player* player) : Player(player) {}
  ::Player* Player = nullptr;
};

struct TargetPayload {
  explicit TargetPayload(::ICharacter* target) : Target(target) {}
  ::ICharacter* Target = nullptr;
};

struct CardPayload {
  explicit CardPayload(::CardLogic* card) : Card(card) {}
  ::CardLogic* Card = nullptr;
};

struct ArtifactPayload {
  explicit ArtifactPayload(::ArtifactAsset* artifact) : Artifact(artifact) {}
  ::ArtifactAsset* Artifact = nullptr;
};

// A shop's purchase of an artifact.
struct ArtifactItemPayload {
  explicit ArtifactItemPayload(::ArtifactAsset* item) : Item(item) {}
  ::ArtifactAsset* Item = nullptr;
};

struct GauntletItemPayload {
  explicit GauntletItemPayload(::GauntletItem* item) : Item(item) {}
  ::GauntletItem* Item = nullptr;
};

struct ChallengePayload {
  explicit ChallengePayload(::BattleChallengeAsset* challenge) : Challenge(challenge) {}
  ::BattleChallengeAsset* Challenge = nullptr;
};

struct BattleEntryPayload {
  explicit BattleEntryPayload(::BattleEntry* battle) : Battle(battle) {}
  ::BattleEntry* Battle = nullptr;
};

struct RunEntryPayload {
  explicit RunEntryPayload(::RunEntry* run) : Run(run) {}
  ::RunEntry* Run = nullptr;
};

struct StagePayload {
  explicit StagePayload(::GauntletStage* stage) : Stage(stage) {}
  ::GauntletStage* Stage = nullptr;
};

struct PopupPayload {
  explicit PopupPayload(::BasePopup* popup) : Popup(popup) {}
  ::BasePopup* Popup = nullptr;
};

struct ChestPayload {
  explicit ChestPayload(::ChestTypes type) : Type(type) {}
  ::ChestTypes Type{};
};

// ---- cards and casts ----

struct CastPayload {
  CastPayload(::CardLogic* card, ::ICharacter* caster, ::ICharacter* target)
      : Card(card), Caster(caster), Target(target) {}
  ::CardLogic* Card = nullptr;
  ::ICharacter* Caster = nullptr;
  ::ICharacter* Target = nullptr;
};

struct CritCastPayload {
  CritCastPayload(::CardLogic* card, ::ICharacter* caster, ::ICharacter* target, bool isCrit)
      : Card(card), Caster(caster), Target(target), IsCrit(isCrit) {}
  ::CardLogic* Card = nullptr;
  ::ICharacter* Caster = nullptr;
  ::ICharacter* Target = nullptr;
  bool IsCrit = false;
};

struct HeroArtifactPayload {
  HeroArtifactPayload(::HeroVisual* hero, ::ArtifactAsset* artifact) : Hero(hero), Artifact(artifact) {}
  ::HeroVisual* Hero = nullptr;
  ::ArtifactAsset* Artifact = nullptr;
};

// ---- heroes and hits ----

// clang-format off
struct HeroMovePayload {
  HeroMovePayload(::HeroVisual* movingHero, ::HeroVisual* swappedHero, ::BoardSlot* prevSlot, ::BoardSlot* newSlot,
                  bool isPremove, bool isSwap, bool mover)
      : MovingHero(movingHero), SwappedHero(swappedHero), NewSlot(newSlot), PrevSlot(prevSlot),
        IsPremove(isPremove), IsSwap(isSwap), Mover(mover) {}
  ::HeroVisual* MovingHero = nullptr;
  ::HeroVisual* SwappedHero = nullptr;
  ::BoardSlot* NewSlot = nullptr;
  ::BoardSlot* PrevSlot = nullptr;
  bool IsPremove = false;
  bool IsSwap = false;
  bool Mover = false;
};
// clang-format on

// A hero that turned an ability aside (dodged, resisted, missed).
struct HeroAbilityPayload {
  HeroAbilityPayload(::HeroVisual* hero, ::AbilityEffects* ability) : Hero(hero), Ability(ability) {}
  ::HeroVisual* Hero = nullptr;
  ::AbilityEffects* Ability = nullptr;
};

// A value of a hero's status sheet that changed, with the value before.
struct StatusValuePayload {
  StatusValuePayload(::HeroStatus* status, float newValue, float preValue)
      : NewValue(newValue), OldValue(preValue), Status(status) {}
  float NewValue = 0.0f;
  float OldValue = 0.0f;
  ::HeroStatus* Status = nullptr;
};

struct HitPayload {
  HitPayload(::ICharacter* target, ::ICharacter* source, ::CardLogic* card)
      : Source(source), Target(target), Card(card) {}
  ::ICharacter* Source = nullptr;
  ::ICharacter* Target = nullptr;
  ::CardLogic* Card = nullptr;
};

// ---- named status applications ----
// Both ids are resolved through the id registry when the record is built; an unknown id throws,
// so nothing is raised. An application resolves the target first, an amount change the caster.

struct StatusApplicationPayload {
  StatusApplicationPayload(int targetID, int casterID, int amount);
  ::ICharacter* Target = nullptr;
  ::ICharacter* Caster = nullptr;
  int Amount = 0;
};

struct StatusAmountPayload {
  StatusAmountPayload(int targetID, int casterID, int amount);
  ::ICharacter* Caster = nullptr;
  ::ICharacter* Target = nullptr;
  int Amount = 0;
};
