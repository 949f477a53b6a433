#pragma once
// Three marks that wait for a hit.
//
//   Sleep            a battle hero sleeps (its summon cards cannot be dragged onto the board) until
//                    a hit on it does any damage, from either side; laid by a card, on any battle
//                    hero (a fallen one or one in Stasis too). Its command is SleepCommannd.
//   WebTrap          a monster trait: every hit of the other side on the bearer stings the attacker
//                    for the amount as Nature damage and immobilizes a hero attacker for a turn.
//   Mark_WardenTrap  laid by a card on a battle hero: the first Nature card a hero of the other side
//                    lands on it makes it Vulnerable for the amount, and the trap is gone.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

class EventDamage;
class EventOnHit;

class StatusEffect_Sleep
    : public TraitOf<TrioStatusBase, EffectID::Sleep, StatusType::Sleep, StatusType::Sleep, HeroEffects::Sleep> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};
class StatusEffect_WebTrap : public TraitOf<TrioStatusBase, EffectID::WebTrap> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};
class StatusEffect_Mark_WardenTrap
    : public TraitOf<TrioStatusBase, EffectID::Mark_WardenTrap, StatusType::CardImage, StatusType::None> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class SleepCommannd : public StackingTrioCommand<StatusEffect_Sleep> {
 public:
  using StackingTrioCommand::StackingTrioCommand;
};
class WebTrapCommand : public TrioCommand<StatusEffect_WebTrap, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class MarkWardenTrapCommand : public TrioCommand<StatusEffect_Mark_WardenTrap, kAmountAndDuration> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplySleep : public ApplierTrio<SleepCommannd> {};
class ApplyWebTrap : public ApplierTrio<WebTrapCommand> {};
class ApplyMarkWardenTrap : public ApplierTrio<MarkWardenTrapCommand, ApplierRules{.heroGuard = true}> {};

// Adds the sleep and trap marks to the card-effect table.
void RegisterSleepTrapMarks();
