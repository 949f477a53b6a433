#pragma once
// The turret statuses and a minion's lifesteal.
//
// A turret sits on a hero and holds what that hero needs to fire shots of a card at the enemy
// board: the card, its shot asset (the first Objects entry of the card's spell asset) and the
// enemy board, all set up when it begins. Attack fires one shot; a shot of a card with a spell
// asset is carried by a spell effect of the shot asset's class, which lands the damage at its
// impact, and a shot of a card without one is the generic card projectile with a damage command
// behind it. A turret fires once at the end of each turn of its bearer's side, for as long as it
// lives: the cannon and the star call at a random enemy slot, losing a stack at each buff-offense
// trigger of that side; the channelled auto turret straight ahead down its caster's lane, holding
// fire while its caster is stunned or silenced, and never wearing off.
//
// The minion lifesteal raises its minion's lifesteal share by the applying card's second amount
// (a percentage) for as long as it lives, and gives back exactly that when it ends, also when the
// minion's object goes without an end.

#include <memory>

#include "battle/character_ref.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

class BoardSlot;
class PlayerArea;
class SpellEffectAsset;
class SpellEffectBase;

class TurretStatusEffect : public BaseStatusEffect {
 public:
  // Fires one shot; -1 lets the turret choose its target.
  virtual void Attack(int targetID) = 0;
  void End() override;

  float _attackDelay = 0;
  float _attackTime = 0;
  bool _started = false;
  bool _isRemote = false;
  // The board the shots go to: the enemy board of the caster's side.
  PlayerArea* EnemyBoard() const;

 protected:
  // The set-up shared by every turret: the card, its spell asset and shot asset, the enemy board.
  void Begin() override;
  // The caster that fires; the auto turret resolves its own.
  virtual ICharacter* Shooter() const { return Caster(); }
  // The caster's own slot, where every shot starts.
  BoardSlot* ShooterSlot() const;
  // The slot of the enemy board that holds the object registered under the id; null when the id
  // names nothing or the object stands on no enemy slot.
  BoardSlot* EnemySlotOf(int targetID, engine::GameObject** object) const;
  // The generic card shot from the status's object to the object, carrying the Amount.
  void PlayGenericShot(engine::GameObject* to) const;
  // The shot's damage: Amount, direct, of no school, from the caster, not critical.
  void QueueShotDamage(int targetID) const;

  std::shared_ptr<CardLogic> _cardLogic;
  std::shared_ptr<SpellEffectAsset> _cardFX;  // the card's own spell asset, null without one
  std::shared_ptr<SpellEffectAsset> _shot;    // the first Objects entry of it, null when not a spell asset

 private:
  void OnTurnEnded(void* sender, EventTurnEnded& e);
  EventSubscription<EventTurnEnded> _onTurnEnded;
  engine::Ref<PlayerArea> _enemyBoard;
};

// Shots at a random slot of the enemy board (its heroes, then its summon slots, each as likely).
class StatusEffect_MechCannon : public TurretStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::MechCannon; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
  void Attack(int targetID) override;
};

class StatusEffect_Starcall : public StatusEffect_MechCannon {
 public:
  EffectID Effect() const override { return EffectID::Starcall; }
};

// Shots straight ahead: the enemy minion of the caster's lane, or the enemy hero of that lane when
// no minion stands there. One spell effect carries every shot and goes with the status.
class StatusEffect_AutoTurret_Channeled : public TurretStatusEffect {
 public:
  // The card whose shots shake the camera.
  static constexpr const char* SHAKING_CARD_ID = "ade1340a-5997-47bd-9ba0-a02c6438dfac";

  EffectID Effect() const override { return EffectID::AutoCannon_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Stance; }
  void Attack(int targetID) override;
  void End() override;

  // The spell effect held between shots, null before the first.
  SpellEffectBase* HeldSpellEffect() const;

 protected:
  void Begin() override;
  ICharacter* Shooter() const override { return _caster.get(); }

 private:
  CharacterRef _caster;
  engine::Ref<SpellEffectBase> _spellEffect;
};

class StatusEffect_Minion_Lifesteal : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Minion_Lifesteal; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
  void Launch() override;
  void Begin() override;
  void End() override;

  float _lifeStealPercent = 0;

 protected:
  void OnDestroy() override;

 private:
  bool _raised = false;
};
