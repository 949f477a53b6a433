#pragma once
// The statuses whose whole job is to change a character's modifier sheet while they live (power,
// weakness, vulnerability, ward, slowness, crit, dodge and parry chances, command, healing shield,
// toughness) or only to mark it with an icon. What a counter or flag does to damage, healing or
// movement is decided by the sheet's readers. The channelled twins never decay and show nothing.

#include "status/sheet_status_effect.h"

SHARDLANE_SHEET_STATUS(StatusEffect_Power);

// Its first decay step ends it whatever its Amount.
SHARDLANE_SHEET_STATUS(StatusEffect_Weak);

SHARDLANE_SHEET_STATUS(StatusEffect_Weak_Channeled);

// A debuff that decays on its side's buff-offense trigger.
SHARDLANE_SHEET_STATUS(StatusEffect_Vulnerable);

SHARDLANE_SHEET_STATUS(StatusEffect_Vulnerable_Channeled);

SHARDLANE_SHEET_STATUS(StatusEffect_Ward);

// A slowed minion gets the stacks but no flag. Its bearer shows the slow's looping visual while
// it lasts.
class StatusEffect_Slowed : public SheetStatusEffect {
 public:
  StatusEffect_Slowed();
  void Begin() override;
  void End() override;
  // Puts up the looping visual (at the end of Begin).
  void ApplyLoopFX();

  engine::Ref<engine::GameObject> newFX;
};

SHARDLANE_SHEET_STATUS(StatusEffect_Slowed_Channeled);

// The chance is a fraction: an Amount of 1 makes every roll a crit.
SHARDLANE_SHEET_STATUS(StatusEffect_CritChance);

// Amount is in hundredths: 30 adds 0.3.
SHARDLANE_SHEET_STATUS(StatusEffect_DodgeChance);

// Adds its Amount itself to the dodge chance: 1 is a certain dodge.
SHARDLANE_SHEET_STATUS(StatusEffect_ParryChance);

// Never decays.
SHARDLANE_SHEET_STATUS(StatusEffect_CommandStat);

// The icon is all it does.
SHARDLANE_SHEET_STATUS(StatusEffect_StaminaRecovery);

SHARDLANE_SHEET_STATUS(StatusEffect_Endurance);

// Never decays; the icon is all it does.
SHARDLANE_SHEET_STATUS(StatusEffect_HealingBuff);

SHARDLANE_SHEET_STATUS(StatusEffect_HealArmor);

// Amount is in hundredths of toughness.
SHARDLANE_SHEET_STATUS(StatusEffect_CCReduction);

// Never decays; the icon and text are all it does.
SHARDLANE_SHEET_STATUS(StatusEffect_ComboTypeElemental);
