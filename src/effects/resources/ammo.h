#pragma once
// Ammo: the stock of shots a hero carries as a status. Bullet cards need and spend it (their
// AmmoCost), and the effects whose names say PerAmmo scale with what the hero held when the card
// was released. Ammo never decays with turns and stays on the hero at 0; every spend goes through
// StatusEffect_Ammo::SpendAmmo.

#include <memory>

#include "battle/character_ref.h"
#include "commands/command.h"
#include "effects/status_appliers/applier_trio.h"
#include "status/base_status_effect.h"

class CardLogic;
class HeroVisual;
class ICharacter;

class StatusEffect_Ammo : public BaseStatusEffect {
 public:
  StatusEffect_Ammo() { SetIcon(StatusType::Ammo); }
  EffectID Effect() const override { return EffectID::Ammo; }
  EffectTypeID EffectType() const override { return EffectTypeID::Ammo; }
  // Every change of the ammo re-checks the hero's card costs and its side's playable cards.
  void SetAmount(int value) override;
  void Begin() override;
  void End() override;
  // Ammo never decays with turns.
  void Tick(int) override {}

  // Spends the cost from a hero's ammo, which may leave it at 0 or below; never refuses and never
  // ends the status (callers check beforehand when the stock matters). A hero with a ghost round
  // uses that up instead and keeps its ammo. A hero with the Shadowslinger cap whose ammo falls
  // below 1 is given the cap's shield.
  void SpendAmmo(int ammoCost);

  // The ammo status on the character, or null.
  static StatusEffect_Ammo* Of(ICharacter* character);

 private:
  void RecheckCards();
};

// Adds ammo to a battle hero, whatever its health and stasis: a hero that already carries ammo
// gets the new ammo added (after intellect scaling). Any other target gets nothing.
class ApplyAmmoCommand : public Command {
 public:
  ApplyAmmoCommand(ICharacter* target, ICharacter* caster, int amount, CardLogic* card);
  void StartCommandExecution() override;

  CharacterRef _target;
  CharacterRef _caster;
  int _amount;
  std::shared_ptr<CardLogic> _card;
};

// Queues ApplyAmmoCommand(the slot's character, the caster, Value1, the card); no visual.
class ApplyAmmo : public ApplierTrioBase {
 public:
  ApplyAmmo() : ApplierTrioBase(ApplierRules{}) {}

 protected:
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override;
};

// As ApplyAmmo, only while the caster carries no ammo or at most Value2 of it.
class ApplyAmmoIfNoAmmo : public ApplyAmmo {
 protected:
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override;
};

// Adds the ammo card effects to the card-effect table.
void RegisterAmmoEffects();
