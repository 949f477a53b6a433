#pragma once
// The statuses that stand between their bearer and what comes at it: absorb, deflect, immune,
// lifesteal and stealth, and their channelled twins. The hero's damage pipeline and the targeting
// rules read their flags.
//
// While absorb holds, the hero's damage pipeline stores what reaches it instead of taking it: the
// plain absorb drops the store when it ends, the channelled one turns it into armour. The absorb
// and deflect twins tint the portrait blue, the immune twin yellow (and stop the hero's cast).

#include "status/sheet_status_effect.h"

// Heroes only.
class StatusEffect_Absorb : public SheetStatusEffect {
 public:
  StatusEffect_Absorb();
  void Begin() override;
  void End() override;
};

// Heroes only.
class StatusEffect_Absorb_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Absorb_Channeled();
  void Begin() override;
  void End() override;
};

// Heroes only; lasts until it is removed.
SHARDLANE_SHEET_STATUS(StatusEffect_Deflect);

// Heroes only.
class StatusEffect_Deflect_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Deflect_Channeled();
  void Begin() override;
  void End() override;
};

class StatusEffect_Immune : public SheetStatusEffect {
 public:
  StatusEffect_Immune();
  void End() override;
};

// Heroes only.
class StatusEffect_Immune_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Immune_Channeled();
  void Begin() override;
  void End() override;
};

// Heroes only; each lifesteal counts one stack of the hero's lifesteal share and ends at its first tick.
SHARDLANE_SHEET_STATUS(StatusEffect_LifeSteal);

// Ends at its first tick. The player cannot aim at a stealthed hero, and the enemy AI does not
// pick one: when a hero of the player's side turns stealthy, every enemy cast already aimed at it
// goes back to its caster's hand, and the caster casts it again half a second later, at another.
class StatusEffect_Stealth : public SheetStatusEffect {
 public:
  StatusEffect_Stealth();
  void Begin() override;
};
