#pragma once
// The campaign's run scene: the battle's board and the world map in the same scene (battles load
// no scene; the map view covers the board between battles). The world map starts once the run
// manager is active: a new run opens the start-province choice, a continued run (the settings'
// LoadSavedGame) puts the squad back on its saved node.
//
// The squad is the run's chosen team (Settings::CurrentTeam: the team builder's, or the saved
// run's), or the shipped squad when no hero was chosen.
//
// The tutorial's run scene is the same scene on the tutorial island alone, with the battle
// manager's Tutorial switch on (no autosaves, the tutorial's rules of the board and the map).

#include "battle/battle_scene.h"

class UIGauntletWorldMap;
class UIGauntletPopupManager;
class UIGauntletMapView;
class MapCameraController;

struct RunScene {
  BattleScene battle;
  UIGauntletWorldMap* world = nullptr;
  UIGauntletPopupManager* popups = nullptr;
  UIGauntletMapView* view = nullptr;
  MapCameraController* camera = nullptr;
};

// Registers the content types the run scene reads (the first battle's and the province maps).
void RegisterRunSceneContent();
RunScene BuildRunScene(bool tutorial = false);
