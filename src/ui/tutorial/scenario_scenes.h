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
