#pragma once
// What run activation, the run's console commands and the teardown ask of the parts of the run
// that are not in the game yet: the run XP, the run-wide components, the menu bar, the saves,
// the consumables, the histories, the catalogues and the quests. Each is installed by its owner
// when it starts; an unset answer does nothing and answers as a run without that part (no save
// slot run id, XP 0, no potion, nothing saved).

#include <functional>
#include <memory>
#include <string>

#include "battle/game_mode.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"

class GameManager_Gauntlet;
class HeroAsset;

struct RunActivationLinks {
  // ---- saves (SaveGame / ArenaSaveGame) ----
  // The run id of the slot's campaign (arena false) or Arena save.
  static std::function<std::string(bool arena, SaveGameSlot slot)> SaveRunID;
  // Saves the run (game over false) to the campaign or the Arena save.
  static std::function<void(bool arena)> SaveGame;

  // ---- run XP (XPManager) ----
  static std::function<void()> ResetXP;
  // XPManager::Add(amount, source, no hero).
  static std::function<void(int amount, XPSource source)> AddXP;
  static std::function<int()> RunXPTotal;

  // ---- the run-wide components on the run manager's object ----
  // Adds the world events, difficulty, mutation, boon and team-effect components of the run.
  static std::function<void(GameManager_Gauntlet*)> AddRunComponents;

  // ---- menu bar ----
  static std::function<void()> UpdateDifficulty;
  static std::function<void()> UpdateHeroMiniPortraits;
  static std::function<void()> UpdateHearts;
  static std::function<void()> UpdateShards;

  // ---- consumables ----
  // Adds a clone of a random potion to the inventory, equipped; answers the potion's name.
  static std::function<std::string()> AddRandomPotion;

  // ---- teardown ----
  // RunHistory::End(match seconds, reason, threat fraction).
  static std::function<void(int matchTime, GameOverReason reason, float turnPercent)> EndRunHistory;
  // Removes the hero's card lists from the artifact catalogue's pool (ArtifactCollection).
  static std::function<void(const HeroAsset&)> RemoveHeroCardsFromPool;
  static std::function<void()> ClearQuests;
  // Saves the loaded profile, when one is loaded.
  static std::function<void()> SaveProfile;

  static void Reset();
};
