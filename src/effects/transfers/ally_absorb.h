#pragma once
// The abilities that take from the characters around their target: the attack and health of the
// minions beside a minion (which die for it), the armour or ward of the allies beside the target
// (their shields break, what they had goes to the target), the combo counts of a row (to the
// caster's tracker), and the debuff stacks of a character (turned into Burn on the caster).

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"

// What a minion absorbed from its neighbours. The stats stay on the minion; the record goes when
// a turn of the minion's side starts or the battle completes.
class AbsorbAdjacentMinionStats : public engine::Component {
 public:
  // Raises the minion's attack and its maximum health (healing it as much) by what it absorbed.
  void Apply(int attack, int health);
  int AddedAttack() const { return _addedAttack; }
  int AddedHealth() const { return _addedHealth; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
  void OnBattleCompleted(void*, EventGauntletBattleCompleted& e);
  void Unsubscribe();

  int _addedAttack = 0;
  int _addedHealth = 0;
  // From its start until the stats go back or the component goes.
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};

// Adds the ally-absorbing abilities to the card-effect table.
void RegisterAllyAbsorbEffects();
