#pragma once
// What the battle histories need to know about the battle objects they ride on. The histories
// sit below the battle and board layers, so those layers install these answers when a battle
// starts; until then every answer is a neutral default (nothing found, 0, no effect).
//
// The character on an object is its ICharacter component (IDHolder::ComponentCharacter); its
// side, id and name come through EventRecordServices; only what those do not answer is here.

#include <functional>

#include "foundation/boundary/boundary_answer.h"
#include "foundation/events/record_types_fwd.h"
#include "foundation/types/combat_types.h"

class HeroAsset;

struct HistoryServices {
  // the battle manager's remote (enemy) side, or null outside a battle
  BoundaryAnswer<Player*()> remotePlayer{"HistoryServices.remotePlayer"};
  // the battle hero a character is, or null for minions, slots and the battle-wide character
  BoundaryAnswer<HeroVisual*(const ICharacter*)> heroOf{"HistoryServices.heroOf"};
  // the hero that owns a summon, or null when it has none
  BoundaryAnswer<HeroVisual*(const Minion*)> minionHeroOwner{"HistoryServices.minionHeroOwner"};

  BoundaryAnswer<int(const ICharacter*)> health{"HistoryServices.health"};
  BoundaryAnswer<int(const ICharacter*)> maxHealth{"HistoryServices.maxHealth"};

  // battle heroes
  BoundaryAnswer<void(HeroVisual*)> updateHealthDisplay{"HistoryServices.updateHealthDisplay"};
  BoundaryAnswer<int(HeroVisual*, HealType, int amount, int sourceID, bool showHealEffect)> heal{
      "HistoryServices.heal"};
  // The power percents of the hero status sheet.
  BoundaryAnswer<float(const HeroVisual*)> powerPercent{"HistoryServices.powerPercent"};
  BoundaryAnswer<void(HeroVisual*, float)> setPowerPercent{"HistoryServices.setPowerPercent"};
  BoundaryAnswer<void(HeroVisual*, float)> setPowerHeroCardsBonusPercent{
      "HistoryServices.setPowerHeroCardsBonusPercent"};
  BoundaryAnswer<const HeroAsset*(const HeroVisual*)> heroAsset{"HistoryServices.heroAsset"};
  BoundaryAnswer<bool(const HeroVisual*)> isEliteMonster{"HistoryServices.isEliteMonster"};
  BoundaryAnswer<bool(const HeroVisual*)> isSuperEliteMonster{"HistoryServices.isSuperEliteMonster"};
  BoundaryAnswer<void(HeroVisual*, float)> setEnergyRecoverySpeed{"HistoryServices.setEnergyRecoverySpeed"};

  // the run's current milestone
  BoundaryAnswer<int()> currentMilestone{"HistoryServices.currentMilestone"};

  static HistoryServices& Get();
  static void Reset();
};
