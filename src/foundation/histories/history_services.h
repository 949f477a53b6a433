#pragma once
// What the battle histories need to know about the battle objects they ride on. The histories
// sit below the battle and board layers, so those layers install these answers when a battle
// starts; until then every answer is a neutral default (nothing found, 0, no effect).
//
// The character on an object is found through IDHolder::CharacterOf, its side, id and name
// through EventRecordServices; only what those do not answer is here.

#include <functional>

#include "foundation/events/record_types_fwd.h"
#include "foundation/types/combat_types.h"

class HeroAsset;

struct HistoryServices {
  // the battle manager's remote (enemy) side, or null outside a battle
  std::function<Player*()> remotePlayer;
  // the battle hero a character is, or null for minions, slots and the battle-wide character
  std::function<HeroVisual*(const ICharacter*)> heroOf;
  // the hero that owns a summon, or null when it has none
  std::function<HeroVisual*(const Minion*)> minionHeroOwner;

  std::function<int(const ICharacter*)> health;
  std::function<int(const ICharacter*)> maxHealth;

  // battle heroes
  std::function<void(HeroVisual*)> updateHealthDisplay;
  std::function<int(HeroVisual*, HealType, int amount, int sourceID, bool showHealEffect)> heal;
  std::function<float(const HeroVisual*)> powerPercent;  // of its hero status sheet
  std::function<void(HeroVisual*, float)> setPowerPercent;
  std::function<void(HeroVisual*, float)> setPowerHeroCardsBonusPercent;
  std::function<const HeroAsset*(const HeroVisual*)> heroAsset;
  std::function<bool(const HeroVisual*)> isEliteMonster;
  std::function<bool(const HeroVisual*)> isSuperEliteMonster;
  std::function<void(HeroVisual*, float)> setEnergyRecoverySpeed;

  // the run's current milestone
  std::function<int()> currentMilestone;

  static HistoryServices& Get();
  static void Reset();
};
