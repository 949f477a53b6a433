#pragma once
// The battle's developer console commands: 26 commands the battle manager registers with the
// console for the life of a battle scene (draw a chosen card, toggle hero flags, add status
// effects, kill heroes, read and set hero stats, add shock, set AP, and campaign shortcuts).
//
// Hero numbers 1 to 3 name the local side's heroes 1 to 3, 4 to 6 the enemy side's. Typed words
// are outside input: a malformed word ends in one message saying what was wrong, never in a
// crash. What the campaign shortcuts and the status-effect commands ask of the run manager, the
// map and the status-effect classes goes through ConsoleCommandLinks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devtools/console/console.h"

class GameManager;
class HeroVisual;
class Player;

// Each unset answer does nothing (a shortcut of a run that is not there); an unset status-effect
// lookup knows no class, and an unset world map is "not on a run".
struct ConsoleCommandLinks {
  // ---- status-effect classes by name ("StatusEffect_Stealth") ----
  // Adds the class to the target (BaseStatusEffect::Add); false when no class has that name.
  static std::function<bool(const std::string& className, int targetID, int casterID, int duration,
                            int amount, int cardLogicID, bool applyIntellect)>
      AddStatusEffect;
  // Every class whose direct base is the status-effect base, in the module's order; none when
  // the module that holds the game's classes is not found.
  static std::function<std::optional<std::vector<std::string>>()> StatusEffectClassNames;

  // ---- the run manager (GameManager_Gauntlet) and the world map ----
  static std::function<void()> ShowCodex;
  // Marks the outpost, alchemist, forge, trainer and inn of every capital found; false when there
  // is no world map.
  static std::function<bool()> UnlockAllVendors;
  // One more fast-travel charge (the run manager keeps them within 0..3).
  static std::function<void()> AddTeleportCharge;
  // Shows or hides the menu bar, battle-modifier panel, turn overlay and end-turn button.
  static std::function<void(bool)> ShowBattleInterface;
  // Pick-3 screens: abilities or artifacts of a rarity (-1: rolled from the roll table), minion
  // cards and consumable items of a rolled rarity, three bundles of numCards for a hero.
  static std::function<void(bool abilities, int rarity)> Pick3;
  static std::function<void()> Pick3_Minions;
  static std::function<void()> Pick3_Potions;
  static std::function<void(HeroVisual*, int numCards)> Pick3_HeroBundle;
  static std::function<void()> DiscoverAllNodes;
  static std::function<void()> TransmuteAbility;
  static std::function<void()> TransmuteArtifact;

  // ---- the battle manager (unset: the manager's own sides, line-ups and CanTeleport) ----
  static std::function<Player*(GameManager*)> LocalPlayer;
  static std::function<Player*(GameManager*)> RemotePlayer;
  // The side's hero in lane 1..3 (Heroes::GetInLane); null outside or when empty.
  static std::function<HeroVisual*(Player*, int lane)> HeroInLane;
  static std::function<bool(GameManager*)> CanTeleport;
  static std::function<void(GameManager*, bool)> SetCanTeleport;

  static void Reset();
};

// Lets the battle manager make and dispose of the commands (GameManagerLinks); called once when
// the game starts.
void InstallBattleConsoleCommands();

class GameManagerConsoleCommands {
 public:
  // The rarity value of heirloom artifacts (Artifact.Rarity).
  static constexpr int HEIRLOOM_RARITY = 4;

  // Stores the battle manager and registers the 26 commands, each owned by this object.
  explicit GameManagerConsoleCommands(GameManager* gm);
  ~GameManagerConsoleCommands();
  GameManagerConsoleCommands(const GameManagerConsoleCommands&) = delete;
  GameManagerConsoleCommands& operator=(const GameManagerConsoleCommands&) = delete;

  // Forgets the battle manager and removes every command this object registered. Safe to call
  // twice; the destructor calls it.
  void Dispose();

  // The hero of a typed hero number: 1..3 the local side's, 4..6 the enemy side's. Null for a
  // word that is no whole number in 1..6; a valid number whose place is empty logs
  // "Hero not found!" and gives null.
  HeroVisual* GetHero(const std::string& arg) const;

  bool UIToggle() const { return _uiToggle; }

  using Words = std::vector<std::string>;
  using Output = Console::OutputDelegate;

  void Draw(const Words& words, const Output& output);
  void HeroEffectToggle(const Words& words, const Output& output);
  void HeroEffectList(const Words& words, const Output& output);
  void StatusEffectAdd(const Words& words, const Output& output);
  void StatusEffectList(const Words& words, const Output& output);
  void HeroKill(const Words& words, const Output& output);
  void HeroFlat(const Words& words, const Output& output);
  void HeroPercent(const Words& words, const Output& output);
  void HeroStats(const Words& words, const Output& output);
  void HeroShock(const Words& words, const Output& output);
  void SetAP(const Words& words, const Output& output);
  void Codex(const Words& words, const Output& output);
  void Teleport(const Words& words, const Output& output);
  void ClearQueue(const Words& words, const Output& output);
  void UnlockVendors(const Words& words, const Output& output);
  void FastTravel(const Words& words, const Output& output);
  void UI(const Words& words, const Output& output);
  void Pick3Ability(const Words& words, const Output& output);
  void Pick3Artifact(const Words& words, const Output& output);
  void Pick3Minion(const Words& words, const Output& output);
  void Pick3Item(const Words& words, const Output& output);
  void Pick3Heirloom(const Words& words, const Output& output);
  void DiscoverAll(const Words& words, const Output& output);
  void HeroBundle(const Words& words, const Output& output);
  void TransmuteAbility(const Words& words, const Output& output);
  void TransmuteArtifact(const Words& words, const Output& output);

 private:
  enum class HeroPick { Found, BadNumber, Empty };
  HeroPick PickHero(const std::string& arg, HeroVisual*& hero) const;
  Player* Side(bool local) const;

  GameManager* _gm = nullptr;
  bool _uiToggle = true;
  bool _disposed = false;
};
