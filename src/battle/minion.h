#pragma once
// A minion: a summoned character standing in a summon slot of a side's board, in front of the
// hero of its lane. It comes from a minion card, attacks the enemy in its lane once per round,
// may carry a one-shot card ability (battlecry on arrival, pulse at each start of its side's
// turn, deathrattle on death, trap when an enemy hits it), may guard the hero behind it (block),
// takes damage, heals and gains shield, armour and ward like any other character, and dies when
// its health falls below 1.
//
// The component lives on the summon's scene object, which the board reuses for every later
// summon into the same slot; Load brings it back to life. Its modifier sheet is the MinionStatus
// on the same object. Commands, card effects and status effects reach it through ICharacter.
//
// Rounding: every round(...) goes to the nearest integer with halves to the even neighbour, and
// percentage products are formed in single precision first.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/stored_character.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/characters/character.h"
#include "foundation/characters/character_component.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/combat_types.h"

class BoardSlot;
class BoardSlotBuffs;
class CardAsset;
class CardLogic;
class EventOnHit;
class EventTurnMinionAttack;
class EventTurnStarted;
class HeroCombos;
class HeroStatus;
class HeroVisual;
class IDHolder;
class Minion;
class MinionStatus;
class OneSummonManager;
class Player;
enum class AffectedTargets : int;
enum class StatusType : int;

class Minion : public StoredCharacter<CharacterComponent>, public IIdentifiable {
 public:
  static constexpr int LIFESPAN_MAX = 3;
  static constexpr const char* DEATH_AUDIO = "event:/SFX/abilities/minion_generic/minion_death";
  static constexpr const char* ATTACK_AUDIO = "event:/SFX/abilities/minion_generic/minion_attack";

  ~Minion() override;

  // ---- ICharacter, in slot order ----
  // Card max health + the sheet's HealthFlat, plus round(HealthPercent x that sum).
  int MaxHealth() const override;
  // Health / MaxHealth; 0 when the maximum is 0.
  float HealthPercent() const override;
  int Shield() const override { return _shield > 0 ? _shield : 0; }
  int Armor() const override { return _armor > 0 ? _armor : 0; }
  // The owner, health, ward, resistances (stored and returned; the minion's own rules do not
  // apply them) and combo tracker are StoredCharacter's.
  void Die(int sourceID) override;
  int Damage(DamageSource source, ComboType combo, int amount, int sourceID, bool isCrit, bool pierceArmor) override;
  int Heal(HealType type, int amount, int sourceID, bool showDE) override;
  int AddShield(ShieldType type, int amount, int sourceID) override;
  int AddArmor(ShieldType type, int amount, int sourceID) override;
  int AddWard(ShieldType type, int amount, int sourceID) override;
  // Clears the statuses, resets the lifespan dots and sets health to round(MaxHealth x
  // percentHP); the other arguments are for heroes.
  void Revive(float percentHP, int casterID, bool redrawCards, bool send, int flatHP, bool activatePassive) override;
  void DestroyShield() override;
  void DestroyArmor() override;
  void DestroyWard() override;
  // The card's localized name, else the scene object's name.
  std::string Name() const override;
  ::DamageHistory* DamageHistory() const override { return _damageHistory; }
  // Lower ward / armour without an event.
  int ReduceWard(int amount, int sourceID) override;
  int ReduceArmor(int amount, int sourceID) override;

  // ---- IIdentifiable ----
  int ID() const override;
  // Registers the id with the object's IDHolder (added when missing).
  void SetID(int id);

  // ---- writable properties ----
  // Clamped to 0..MaxHealth; below 1 the minion dies (once). Raises EventHealthChanged.
  void SetHealth(int value);
  // Each raises EventShieldChanged (previous, new, ward or not).
  void SetShield(int value);
  void SetArmor(int value);
  void SetWard(int value);
  void SetCombo(HeroCombos* combo) { _combo = combo; }
  void SetDamageHistory(::DamageHistory* history) { _damageHistory = history; }

  // ---- plain fields ----
  // The sheet and the display are components of the minion's own object and go with it; the
  // buffs are the slot's it stood under when it woke (the board's slots stand for the whole
  // battle); the hero whose card summoned it is one of the scene's heroes, which are never
  // destroyed apart from the scene.
  MinionStatus* Effects = nullptr;
  ::BoardSlotBuffs* BoardSlotBuffs = nullptr;
  OneSummonManager* Manager = nullptr;
  HeroVisual* HeroOwner = nullptr;
  // The minion's card (the one its display shows): set with the display's card before Load, and
  // taken from the battle card by Load.
  std::shared_ptr<::CardAsset> SummonCard;

  // ---- read-only ----
  // The board slot that is the parent of the minion's object; null when there is none.
  BoardSlot* MyBoardSlot() const;
  bool IsDead() const { return _isDead; }
  int AttackDamage() const { return _attackDamage; }
  int AttackDamageBase() const { return _attackDamageBase; }
  AffectedTargets AttackType() const { return _attackType; }
  CardLogic* BattleCard() const { return _cardLogic.get(); }
  // SummonCard, else the battle card's asset; null when there is neither.
  const ::CardAsset* Card() const;
  int PromotedAttack() const { return _promotedAttack; }
  int PromotedHP() const { return _promotedHP; }
  int LifespanMax() const { return _lifespanMax; }
  int LifespanCurrent() const { return _lifespanCurrent; }

  // ---- operations ----
  void Load(CardLogic* cardLogic);
  void Attack(bool applyCombo);
  void MultiAttack(int totalAttacks, bool killAtEnd, int reduceHealthByPercent);
  int RemoveShield(int amount, int sourceID);
  int RemoveArmor(int amount, int sourceID);
  int RemoveWard(int amount, int sourceID);
  void Replace();
  void ChangeAttackDamage(int amount);
  void ChangeAttackDamage(float percent);
  void ChangeMaxHealth(int amount);
  void ChangeMaxHealth(float percent);
  void ChangeHealth(int amount);
  void Promote(int promoteAttack, int promoteHP);
  void Demote();
  void Move(int destinationSlotID);
  void MinionFrenzy(float minionAttackSpeed, int minionAttackStr);
  void Frenzy();
  void Battlecry();
  void PulseAbility();
  void DeathRattle();
  void TriggerTrap(int lastDamageDealerID);
  void ActivateBlock();
  void EndProtection();
  void Taunt();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnTurnMinionAttack(void* sender, EventTurnMinionAttack& e);
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnHit(void* sender, EventOnHit& e);
  void Subscribe();
  void Unsubscribe();
  void DoDamge(ICharacter* target, int damage, bool applyCombo);
  // The enemy summon slot of the lane, or the enemy hero slot of the lane when the summon slot
  // holds nobody (or only its empty-slot character); null without a board.
  BoardSlot* LaneEnemySlot() const;
  // The slots an attack of the minion's attack type hits when aimed at that slot.
  std::vector<BoardSlot*> AttackSlots(BoardSlot* target) const;
  // The own side's hero slot of the minion's lane; null without a board.
  BoardSlot* OwnHeroSlot() const;
  // Fires the card's second and third effects; the chosen target as the trigger's table says.
  void FireAbility(bool targetSelfAllowed, ICharacter* caster);
  void RunDeath(bool fireTrap, int sourceID);
  // Destroys the summon projectiles the minion shot that are still flying.
  void DestroyProjectiles();
  // Both are started on self, so they stop when it goes and never read a minion that has gone.
  static engine::Routine MultiAttackRoutine(Minion* self, int n, bool killAtEnd, int reduceHealthByPercent);
  static engine::Routine DisableRoutine(Minion* self);

  // The damage history and the id holder are components of the minion's own object.
  ::DamageHistory* _damageHistory = nullptr;
  bool _isDead = false;
  IDHolder* _id = nullptr;
  std::shared_ptr<CardLogic> _cardLogic;
  AffectedTargets _attackType{};
  int _attackDamage = 0;
  int _attackDamageBase = 0;
  int _promotedAttack = 0;
  int _promotedHP = 0;
  int _lifespanMax = LIFESPAN_MAX;
  int _lifespanCurrent = 0;
  EventSubscription<EventTurnMinionAttack> _onTurnMinionAttack;
  EventSubscription<EventOnHit> _onHit;
  EventSubscription<EventTurnStarted> _onTurnStarted;
};
