#pragma once
// The battle's developer console commands: 26 commands the battle manager registers with the
// console for the life of a battle scene (draw a chosen card, toggle hero flags, add status
// effects, kill heroes, read and set hero stats, add shock, set AP, and campaign shortcuts).
//
// Hero numbers 1 to 3 name the local side's heroes 1 to 3, 4 to 6 the enemy side's. Typed words
// are outside input: a malformed word ends in one message saying what was wrong, never in a
// crash. The campaign shortcuts ask the run through BattleRunHooks (without a run they do
// nothing); the battle manager makes the commands when it wakes and disposes of them when it goes.

#include <optional>
#include <string>
#include <vector>

#include "foundation/console/console.h"

class GameManager;
class HeroVisual;
class Player;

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
