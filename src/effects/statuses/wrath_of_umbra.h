#pragma once
// Wrath of Umbra: under the bane of that name monsters grow stronger the longer a battle lasts.
// Every battle hero carries a HeroWrathManager; while the bane is in force, at each turn start of
// a monster's side from the second of the battle on, the manager makes the monster cast the
// presentation registry's Wrath of Umbra passive card on itself (super-elite monsters and bosses
// only under the second bane too). The Wrath of Umbra enchant raises its bearer's power by its
// amount in per cent at every laying; it never counts down, and the manager ends it whole when
// an ally of the monster dies.

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/trio_status.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

class EventStatusEffectUpdated;

class StatusEffect_WrathOfUmbra
    : public TrioStatus<StatusIdentity{
          .id = EffectID::WrathOfUmbra, .type = EffectTypeID::Enchant, .icon = StatusType::CardImage}> {
 public:
  // The layings the status has taken.
  int IncreaseCount() const { return _increaseCount; }

 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void OnUpdated(void*, EventStatusEffectUpdated& e);
  void AddPower(float change);
  int _increaseCount = 1;
  bool _powered = false;
};

// (caster, target, amount, goldReducePercent, card): the gold percent only becomes the duration,
// which adds up over the layings and shows on the icon.
class WrathOfUmbraCommand : public TrioCommand<StatusEffect_WrathOfUmbra, TrioRules{.applyIntellect = false}> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyWrathOfUmbra : public ApplierTrio<WrathOfUmbraCommand, ApplierRules{.heroGuard = true}> {};

class HeroWrathManager : public engine::Component {
 public:
  int TurnCount() const { return _turnCount; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBattleStart(void*, EventBattleStarted& e);
  void OnTurnStart(void*, EventTurnStarted& e);
  void OnHeroDied(void*, EventHeroDied& e);
  void CastPassive();

  engine::Ref<engine::Component> _owner;
  int _turnCount = 0;
  // Kept from the start until the component goes.
  EventSubscription<EventTurnStarted> _onTurnStart;
  EventSubscription<EventBattleStarted> _onBattleStart;
  EventSubscription<EventHeroDied> _onHeroDied;
};

// Adds the Wrath of Umbra card effect to the card-effect table.
void RegisterWrathOfUmbra();
