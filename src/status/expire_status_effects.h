#pragma once
// Statuses that mark a character, usually a minion, with something that happens later: when the
// marked minion dies it hurts its row or heals the hero of its lane; when a count of its caster's
// turns runs out, or when the status ends, a minion is summoned into the marked slot.
//
// The summoning marks remember the slot their target stands in on the caster's side (a target on
// the other side has no such slot and summons nothing), and summon nothing once the battle is
// over or for a caster of the remote side. Their card effects apply them with an amount of 0,
// which the status base accepts for these classes.

#include <string>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "status/base_status_effect.h"

class CardAsset;
class EventSummonDied;
class HeroVisual;
class OneSummonManager;
class Player;

// The expire marker of a minion's view hidden (and for the skeleton its glow too).
void HideExpireMarker(engine::GameObject* minionObject, bool glowToo);

// When the marked minion dies: a damage number of the Amount over each slot of its row group
// (left neighbour, own slot, right neighbour) and a hit of the Amount on each hero or minion in
// them, from the caster's hero. Loses one of its Amount at each debuff trigger of the minion's side.
class StatusEffect_Expire_DealDamage : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Expire_DealDamage; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
  void Launch() override;
  void Begin() override;
  void End() override;
  void Refresh() override;

  std::shared_ptr<CardAsset> card;
  engine::Ref<HeroVisual> caster;
  engine::Ref<OneSummonManager> sm;

 protected:
  void OnDestroy() override;

 private:
  void OnSummonDied(void* sender, EventSummonDied& e);
  EventSubscription<EventSummonDied> _onDied;
};

// When the marked minion dies: the hero of its lane on its own side heals by the Amount. Never
// decays.
class StatusEffect_Expire_Heal : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Expire_Heal; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
  void Launch() override;
  void Begin() override;
  void End() override;

  std::shared_ptr<CardAsset> card;
  engine::Ref<HeroVisual> caster;

 protected:
  void OnDestroy() override;

 private:
  void OnSummonDied(void* sender, EventSummonDied& e);
  EventSubscription<EventSummonDied> _onDied;
};

// What the summoning marks share: the marked slot and the summon into it.
class SummoningMark : public BaseStatusEffect {
 public:
  int _boardPos = -1;  // the marked slot's id on the caster's side; -1: none
  // The caster's side, looked up by its id when it is needed.
  Player* Owner() const;

 protected:
  // The slot of the target on the caster's side.
  void MarkSlot();
  // The card with that id summoned into the marked slot by the caster hero (the one given, else
  // the caster's side's hero of CasterID); nothing once the battle is over.
  void SpawnSummon(const char* cardID, HeroVisual* casterHero = nullptr);
  // The icon put back with the status's numbers.
  void RefreshIcon();
  // Acts only on the turn starts of the caster's side.
  bool CastersTurn(Player* side) const;

  int _ownerID = -1;
};

// Summons a carcass at the first turn start of the caster's side.
class StatusEffect_Expire_SummonCarcass : public SummoningMark {
 public:
  static constexpr const char* CARD = "077975a0-a44d-4ab1-b118-1a2eb1ffd9e5";
  EffectID Effect() const override { return EffectID::Expire_SummonCarcass; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
  void Begin() override;
  void End() override;
  void Refresh() override { RefreshIcon(); }

 private:
  void OnTurnStart(void* sender, EventTurnStarted& e);
  EventSubscription<EventTurnStarted> _onTurn;
};

// Summons a drakken at the Duration-th turn start of the caster's side (the first for 1 or less).
class StatusEffect_Expire_SummonDrakken : public SummoningMark {
 public:
  static constexpr const char* CARD = "c6e19082-f67b-4e4f-9d6b-203353f1d40f";
  EffectID Effect() const override { return EffectID::Expire_SummonDrakken; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
  void Begin() override;
  void End() override;
  void Refresh() override { _currentTime = 0; }

  float _turns = 0;

 private:
  void OnTurnStart(void* sender, EventTurnStarted& e);
  EventSubscription<EventTurnStarted> _onTurn;
};

// Summons a reptarian when it ends with its time run out (its elapsed time never moves, so with a
// Duration of 0 or less); nothing else ends it but its removal or its host's destruction.
class StatusEffect_Expire_SummonReptarian : public SummoningMark {
 public:
  static constexpr const char* CARD = "b5f4aa70-9564-49a9-83ac-337d7facaaad";
  EffectID Effect() const override { return EffectID::Expire_SummonReptarian; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
  void Begin() override;
  void End() override;
  void Refresh() override { RefreshIcon(); }

 protected:
  void OnDestroy() override;
};

// Counts the caster side's turn starts down from its Duration; when the count has run out the
// marked character shakes and a spiderling is summoned. As a crowd-control status it also loses
// its Duration at the debuff triggers of its bearer's side.
class StatusEffect_Expire_SummonSpiderlingOnDeath : public SummoningMark {
 public:
  static constexpr const char* CARD = "35f68cfc-27b0-4612-8e39-1d3ad793028c";
  EffectID Effect() const override { return EffectID::Expire_SummonSpiderling; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
  void Begin() override;
  void End() override;
  void Refresh() override { _currentTime = 0; }

  float _turns = 0;
  engine::Ref<HeroVisual> _casterHero;

 protected:
  void OnDestroy() override;

 private:
  void OnTurnStart(void* sender, EventTurnStarted& e);
  static engine::Routine ShakeBreak(engine::Ref<StatusEffect_Expire_SummonSpiderlingOnDeath> self);
  EventSubscription<EventTurnStarted> _onTurn;
  bool _shaking = false;
};

// Summons a skeleton whenever it ends, whatever ends it (but not once the battle is over).
class StatusEffect_SummonSkeletonOnDeath : public SummoningMark {
 public:
  static constexpr const char* CARD = "077975a0-a44d-4ab1-b118-1a2eb1ffd9e5";
  EffectID Effect() const override { return EffectID::SummonSkeleton; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
  void Launch() override;
  void Begin() override;
  void End() override;
  void Refresh() override { RefreshIcon(); }

 protected:
  void OnDestroy() override;
};
