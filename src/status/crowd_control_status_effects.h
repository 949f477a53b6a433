#pragma once
// The statuses that take actions away from a character or make them dearer: stun (no casting,
// moving or attacking), silence (no ability cards, no minion attacks), immobilize (no moving),
// stasis (frozen and untouchable), daze (cards cost more), blind (no fury gain) and polymorph
// (silenced). The rules that read their flags belong to the drags, the hero, hand and minion
// objects, the AI and the commands that leave a hero in stasis alone. The channelled twins hold
// the same flags for as long as their channel lasts.
//
// A stun, polymorph or channelled stasis stops a hero's cast under way (the stun and polymorph
// its channel as well); a silence lets it go on. The channelled twins tint the bearer's portrait
// magenta while they hold it, and stasis does the same.

#include "status/sheet_status_effect.h"

// Loses a turn of duration at the end of its side's turn, or, on the enemy side, when that side's turn opens.
class StatusEffect_Stun : public SheetStatusEffect {
 public:
  StatusEffect_Stun();
  void Launch() override;
  void Begin() override;
  void End() override;

 private:
  engine::Ref<engine::GameObject> newFX;
};

class StatusEffect_Stun_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Stun_Channeled();
  void Begin() override;
  void End() override;
};

class StatusEffect_Silence : public SheetStatusEffect {
 public:
  StatusEffect_Silence();
  void End() override;
};

class StatusEffect_Silence_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Silence_Channeled();
  void Begin() override;
  void End() override;
};

SHARDLANE_SHEET_STATUS(StatusEffect_Immobilize);

// Heroes only.
class StatusEffect_Immobilize_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Immobilize_Channeled();
  void Launch() override;
  void Begin() override;
  void End() override;
};

// Heroes only; lasts Amount buff-offense triggers of its side.
class StatusEffect_Stasis : public SheetStatusEffect {
 public:
  StatusEffect_Stasis();
  void Begin() override;
  void End() override;
};

// Heroes only.
class StatusEffect_Stasis_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Stasis_Channeled();
  void Begin() override;
  void End() override;
};

// Heroes only.
class StatusEffect_Daze : public SheetStatusEffect {
 public:
  StatusEffect_Daze();
  void Begin() override;
  void End() override;
};

// Heroes only: while blind, a hero's fury cannot rise.
class StatusEffect_Blind : public SheetStatusEffect {
 public:
  StatusEffect_Blind();
  void Launch() override;
  void End() override;

 private:
  engine::Ref<engine::GameObject> newFX;
};

// Holds the Silenced flag, shared with silence.
class StatusEffect_Polymorph : public SheetStatusEffect {
 public:
  StatusEffect_Polymorph();
  void Begin() override;
};
