#pragma once
// The random enemy mutations: twelve statuses of type Mutation, each giving one enemy hero an
// extra rule for a whole battle. A mutation never decays (its type takes no turn trigger); it
// lasts until something ends it: RandomEnemyMutations::Clear, the battle's end, or, for Volatile
// Blood, the death of its carrier.
//
// Begin (the frame after Add): on a hero bearer the mutation makes its change of the hero's
// sheet, creates the battle card that pictures it (MutationCardID) and shows that card as its
// icon; on any bearer it then subscribes its handlers. A bearer that is not a hero (a minion)
// gets the handlers only. End undoes exactly what Begin did, so a mutation ended before it ever
// began takes nothing away.
//
//   VolatileBlood   at the fourth turn start of the bearer's side, and every fourth after that,
//                   each other hero of the player's side and each minion in its summon slots takes
//                   30 % of its current health (rounded half to even) as status-effect damage; the
//                   icon counts down 3, 2, 1, 0. A dead carrier never explodes: its death ends it.
//   Gigantism       +25 % maximum health and full health at once; the bonus stays when it ends.
//   UnbearableStench  thorns of 2 stacks for 2 turns on the bearer at each of its side's turn starts.
//   ApexPredator    the bearer's queued casts at the enemy board fixate on the weakest enemy hero
//                   (the cards in its hand at Begin, and every card it queues after).
//   VoidWings       a direct hit by the other side swaps the bearer with a random ally (never one
//                   with the boss passive); both recast and think again.
//   Soulstealer     +0.5 lifesteal.
//   ThickSkull      minor debuffs are refused (Enchant_NoMinorDebuffs).
//   Mimic           a buff, defence buff or regeneration that the other side casts is copied onto
//                   the bearer (a restack gives the difference); the battle-wide character's
//                   statuses are not copied.
//   Tentacles       each hit of the bearer on a hero of the other side puts the tentacle card at the
//                   bottom of that hero's draw pile.
//   HightenedSenses 0.5 damage reduction from each turn start of its side, 0.1 less with every
//                   enemy hit, down to 0.
//   ExtraArms       on every third turn start of its side, the bearer's first finished spell earns
//                   it one more think.
//   CorruptedSkin   the bearer takes half of every hit on the heroes beside it (the damage pipeline
//                   reads the flag CorruptedSkin and its Artifact_CorruptedSkin).
//
// Main thread only; the handlers run inside the raises of their events and queue commands.

#include <memory>
#include <string>

#include "artifacts/base_artifact_script.h"
#include "effects/status_appliers/trio_status.h"
#include "engine/core/routine.h"

class CardAsset;
class EventCardEnemyQueued;
class EventDamage;
class EventHeroDied;
class EventOnHit;
class EventSpellEffectEnded;
class EventStatusEffectAdded;
class EventStatusEffectUpdated;
class EventTurnStarted;

// The catalogue id of the card that pictures a mutation; null for an id that is no mutation.
const char* MutationCardID(EffectID id);

// The data record of the hero flag CorruptedSkin: made only by StatusEffect_CorruptedSkin, with
// no artifact asset.
class Artifact_CorruptedSkin : public BaseArtifactScript {
 public:
  explicit Artifact_CorruptedSkin(HeroVisual* owner) : BaseArtifactScript(owner, nullptr) {}
  // The share of a neighbour's hit that the flagged hero takes instead.
  float ReductionPercent() const { return 0.5f; }
};

// What every mutation shares: the card and icon on a hero bearer, and Begin's sheet change undone
// once at the end.
class MutationStatus : public TrioStatusBase {
 public:
  EffectTypeID EffectType() const override { return EffectTypeID::Mutation; }

 protected:
  void OnBegin() final;
  void OnEnd() final;
  // The sheet change on a hero bearer, before the card is made; undone by EndOnHero.
  virtual void BeginOnHero(HeroVisual*) {}
  virtual void EndOnHero(HeroVisual*) {}
  // The handlers (and other starting work) on any bearer, after the card and icon.
  virtual void Subscribe() {}
  // The icon Begin showed (null for a bearer that is not a hero).
  engine::GameObject* MutationIcon() const { return _icon.get(); }
  // The event's side owns the bearer.
  bool BearersTurn(const Player* side) const { return IsBearersSide(side); }

  StatusType OwnIcon() const override { return StatusType::None; }
  HeroEffects HeroFlag() const override { return HeroEffects::None; }
  int MinionFlag() const override { return NO_MINION_FLAG; }

 private:
  engine::Ref<HeroVisual> _heroBearer;
  // Under the bearer's icon holder, which can lose it while the status lasts.
  engine::Ref<engine::GameObject> _icon;
  bool _heroBegun = false;
};

class StatusEffect_VolatileBlood : public MutationStatus {
 public:
  static constexpr int TURN_COUNT = 3;
  EffectID Effect() const override { return EffectID::VolatileBlood; }
  int TurnCount() const { return _turnCount; }

 protected:
  void Subscribe() override;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
  void OnHeroDied(void*, EventHeroDied& e);
  void Explode();
  int _turnCount = 0;
};

class StatusEffect_Gigantism : public MutationStatus {
 public:
  static constexpr float HEALTH_BONUS = 0.25f;
  EffectID Effect() const override { return EffectID::Gigantism; }

 protected:
  void BeginOnHero(HeroVisual* hero) override;
};

class StatusEffect_UnbearableStench : public MutationStatus {
 public:
  EffectID Effect() const override { return EffectID::UnbearableStench; }

 protected:
  void Subscribe() override;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
};

class StatusEffect_ApexPredator : public MutationStatus {
 public:
  EffectID Effect() const override { return EffectID::ApexPredator; }

 protected:
  void Subscribe() override;

 private:
  // Every card token in the bearer's hand fixates (a token without the keyword gets it).
  void ReviveAddEffect();
  void OnCardQueued(void*, EventCardEnemyQueued& e);
};

class StatusEffect_VoidWings : public MutationStatus {
 public:
  EffectID Effect() const override { return EffectID::VoidWings; }

 protected:
  void Subscribe() override;

 private:
  void OnDamage(void*, EventDamage& e);
  // Two frames, the partner chosen and both casts stopped for a recast, two frames, the swap,
  // two frames, a think for each.
  engine::Routine Teleport();
};

class StatusEffect_Soulstealer : public MutationStatus {
 public:
  static constexpr float LIFE_STEAL = 0.5f;
  EffectID Effect() const override { return EffectID::Soulstealer; }

 protected:
  void BeginOnHero(HeroVisual* hero) override;
  void EndOnHero(HeroVisual* hero) override;
};

class StatusEffect_ThickSkull : public MutationStatus {
 public:
  EffectID Effect() const override { return EffectID::ThickSkull; }

 protected:
  void BeginOnHero(HeroVisual* hero) override;
};

class StatusEffect_Mimic : public MutationStatus {
 public:
  EffectID Effect() const override { return EffectID::Mimic; }

 protected:
  void Subscribe() override;

 private:
  // A status the other side gave (not the battle-wide character) of a kind the mimic copies.
  bool Copies(const BaseStatusEffect* status, const ICharacter* caster) const;
  void OnBuffAdded(void*, EventStatusEffectAdded& e);
  void OnBuffUpdated(void*, EventStatusEffectUpdated& e);
};

class StatusEffect_Tentacles : public MutationStatus {
 public:
  static constexpr const char* CARD_ID = "f6af755e-c134-4307-9125-eb8b1d91bf0b";
  EffectID Effect() const override { return EffectID::Tentacles; }

 protected:
  void Subscribe() override;

 private:
  void OnHit(void*, EventOnHit& e);
  std::shared_ptr<CardAsset> _card;
};

class StatusEffect_HightenedSenses : public MutationStatus {
 public:
  static constexpr float MAX_DMG_REDUCTION = 0.5f;
  EffectID Effect() const override { return EffectID::HightenedSenses; }
  float CurrentDamageReduction() const { return _currentDamageReduction; }

 protected:
  void BeginOnHero(HeroVisual* hero) override;
  void EndOnHero(HeroVisual* hero) override;

 private:
  void OnHit(void*, EventOnHit& e);
  void OnTurnStarted(void*, EventTurnStarted& e);
  // Takes the share off the hero's reduction, sets it and adds it back.
  void SetShare(float share);
  float _currentDamageReduction = MAX_DMG_REDUCTION;
  engine::Ref<HeroVisual> _hv;
};

class StatusEffect_ExtraArms : public MutationStatus {
 public:
  static constexpr int TURN_TO_PROC = 3;
  EffectID Effect() const override { return EffectID::ExtraArms; }
  bool CanProc() const { return _canProc; }

 protected:
  void Subscribe() override;

 private:
  void OnSpellEffectEnded(void*, EventSpellEffectEnded& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  bool _activated = false;
  bool _canProc = false;
  int _currentTurn = 0;
};

class StatusEffect_CorruptedSkin : public MutationStatus {
 public:
  EffectID Effect() const override { return EffectID::CorruptedSkin; }

 protected:
  void BeginOnHero(HeroVisual* hero) override;
  void EndOnHero(HeroVisual* hero) override;

 private:
  std::unique_ptr<Artifact_CorruptedSkin> _skin;
};
