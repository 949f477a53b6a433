#pragma once
// The summon abilities: each puts a minion on the caster's side when its card lands, through the
// side's summon wave (which replaces whatever minion stands in the slot). AbilitySummon summons
// the played card itself; the others summon a fixed minion card named by its content id, fetched
// fresh from the catalogue on every use, into the slot of the caster's own board that the card
// was aimed at (a slot of the other side finds none, and nothing is summoned).
//
// The animated carcass: a hero carrying StatusEffect_AnimatedCarcass makes every carcass minion
// that spawns while it lasts stronger by the hero's AnimatedCarcassBonus (flat attack and maximum
// health), and every carcass that dies raises that bonus by 1, whoever summoned it and on either
// side. The status lasts until the map battle is completed, which clears the bonus and ends it, so
// the bonus grows through one battle and starts from 0 in the next. It shows no icon.

#include <memory>

#include "commands/command.h"
#include "foundation/events/event_subscription.h"
#include "status/base_status_effect.h"

class CardLogic;
class EventGauntletBattleCompleted;
class EventMinionSpawned;
class EventSummonDied;
class HeroVisual;
class ICharacter;
class Minion;

class StatusEffect_AnimatedCarcass : public BaseStatusEffect {
 public:
  // The carcass minion cards, normal and upgraded.
  static constexpr const char* _animatedCarcassCardID = "eaa2d955-7d39-4a74-b256-69e6d47ca122";
  static constexpr const char* _animatedCarcassCardPlusID = "6404d628-e2c1-450d-8f15-c8b2eb8dfdc8";

  // The minion was summoned by one of the two carcass cards (the card its board object shows).
  static bool IsCarcass(const Minion* minion);

  EffectID Effect() const override { return EffectID::AnimatedCarcass; }
  EffectTypeID EffectType() const override { return EffectTypeID::Mark; }
  // The first frame: the hero's bonus goes up by 1 and the three handlers start listening.
  void Launch() override;
  void Begin() override {}
  // Stops listening; the bonus stays as it is.
  void End() override;

 protected:
  void OnDestroy() override;

 private:
  void OnSummonSpawn(void* sender, EventMinionSpawned& e);
  void OnSummonDied(void* sender, EventSummonDied& e);
  void OnBattleEnd(void* sender, EventGauntletBattleCompleted& e);
  // The hero the status stands on, or null (a status on anything else changes nothing).
  HeroVisual* Hero() const;

  EventSubscription<EventMinionSpawned> _onSpawn;
  EventSubscription<EventSummonDied> _onDied;
  EventSubscription<EventGauntletBattleCompleted> _onBattleEnd;
};

// Gives a hero the animated-carcass status when it carries none; a status already there is left
// as it is (never stacked). Unlike the other appliers' commands it asks nothing of the target's
// life or stasis.
class ApplyAnimatedCarcassCommand : public Command {
 public:
  ApplyAnimatedCarcassCommand(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card);
  void StartCommandExecution() override;

  int _targetID;
  int _casterID;
  int _amount;
  int _duration;
  std::shared_ptr<CardLogic> _card;  // may be empty
};

// Adds the summon abilities and the animated-carcass applier to the card-effect table.
void RegisterSummonAbilityEffects();
