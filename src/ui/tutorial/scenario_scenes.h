#pragma once
// The scenes of the battle lessons, "Scenario A" to "Scenario E". Each holds a
// prepared board (the local side below, the enemy above, empty decks the lesson
// fills), the lesson's scenario named in the battle manager (so no game mode
// runs), the instruction popup, the blackout, the lesson's chain of steps, the
// in-lesson menu and the end panel. A step whose continue button is off moves
// on by what the lesson waits for: a card cast of the player's, a hero moved by
// the player, or a pause the lesson holds. The last step of every lesson shows
// the end panel. "Scenario E" has no lesson of its own: its scene is the free
// board with the menu.

#include <string>

#include "battle/battle_scene.h"

class BaseScenario;
class UIScenario;
class UITutorialEnd;

// The cards each lesson hands its heroes, by content path. Lesson A: a first strike for each hero
// (hero 1 to 3). Lesson B: the heal over time hero 1 answers with, and the enemy hero 3's cast at
// the party. Lesson C: cards whose AP costs fit the rising AP of its steps (4, then 5, then 7).
// Lesson D: a blow that hits a minion harder.
namespace lesson_cards {
inline constexpr const char* A[3] = {"Card Importer/Mage/Ember Bolt/Card/Ember Bolt",
                                     "Card Importer/Tank/Absorbing Blow/Card/Absorbing Blow",
                                     "Card Importer/Support/Ardent Strike/Card/Ardent Strike"};
inline constexpr const char* B_REGEN = "Card Importer/Support/Holy Aura/Card/Holy Aura";
inline constexpr const char* B_ENEMY_CAST = "Card Importer/Mage/Ember Bolt/Card/Ember Bolt";
inline constexpr const char* C[3] = {"Card Importer/Mage/Frost Lance/Card/Frost Lance",
                                     "Card Importer/Tank/Stalwart Blow/Card/Stalwart Blow",
                                     "Card Importer/Support/Flowing Palm/Card/Flowing Palm"};
inline constexpr const char* D_MINION_BLOW = "Card Importer/Tank/Trample/Card/Trample";
}  // namespace lesson_cards

struct ScenarioScene {
  BattleScene battle;
  BaseScenario* scenario = nullptr;  // without steps in "Scenario E"
  UIScenario* menu = nullptr;
  UITutorialEnd* end = nullptr;
};

// Registers the five scenes with the scene manager.
void RegisterScenarioScenes();
// Builds the scene of a letter ("A" to "E") in the active scene.
ScenarioScene BuildScenarioScene(const std::string& letter);
