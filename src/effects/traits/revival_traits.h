#pragma once
// Enemy traits that change what happens when their bearer dies or is struck; each a mark trio on a
// living battle hero not in Stasis, the trait card's picture as its icon.
//
//   GangUp       the bearer comes back once at full health when it dies (the revival ends the
//                trait); a super-elite bearer also casts the Gang Up card at the hero facing its
//                lane one second after that revival, when its side is the AI's.
//   FleePassive  every hit of the other side on the bearer pays the run the damage it did in gold;
//                once its side's casts have resolved the bearer vanishes in smoke and a newly
//                rolled enemy stands in its place. Its effect is FleePassive.

#include <memory>

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_heroes.h"

class CardAsset;
class EventDamage;
class EventHeroRevive;
class EventTurnResolutionEnded;

class StatusEffect_GangUp : public TraitOf<TrioStatusBase, EffectID::GangUp, StatusType::CardImage,
                                           StatusType::CardImage, HeroEffects::ReviveOnDeath> {
 public:
  static constexpr const char* CARD_ID = "1b39c9d8-74b0-4ed3-8bf6-9b3071f617d0";

 protected:
  void OnBegin() override;
};

// What a super-elite Gang Up leaves on its bearer's object: the wait for the first revival of any
// hero, which the revival itself needs to outlive the status (the revival ends the status before it
// is announced). It holds the bearer by id, is dropped with the object, and goes once it has heard
// its revival (and cast, when that revival was its bearer's).
class GangUpRevivalWatch : public engine::Component {
 public:
  int BearerID = 0;
  bool Waiting() const { return _waiting; }

 protected:
  void Awake() override;

 private:
  void OnHeroRevived(void*, EventHeroRevive& e);
  engine::Routine CastCO(std::shared_ptr<CardAsset> card);
  EventSubscription<EventHeroRevive> _revive;
  bool _waiting = true;
};

class StatusEffect_FleePassive : public TraitOf<TrioStatusBase, EffectID::FleePassive> {
 public:
  void GainGold(int incomingAmount);

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
  void OnTurnResEnded(void*, EventTurnResolutionEnded& e);
};

class GangUpCommand : public TrioCommand<StatusEffect_GangUp, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
  // The hero's super-elite standing when the effect ran; kept, the status reads the hero's own.
  GangUpCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card, bool superElite)
      : TrioCommand(caster, target, amount, card), _superElite(superElite) {}

 private:
  bool _superElite = false;
};
class FleePassiveCommand : public TrioCommand<StatusEffect_FleePassive, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyGangUp : public ApplierTrio<GangUpCommand, ApplierRules{.heroGuard = true}> {
 protected:
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override;
};
class FleePassive : public ApplierTrio<FleePassiveCommand> {};

// Adds the revival and escape traits to the card-effect table.
void RegisterRevivalTraits();
