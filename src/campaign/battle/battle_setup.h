#pragma once
// The battle descriptions the run manager chooses from (GauntletWave, GauntletStage: see
// campaign/core/gauntlet_stage.h); the run manager's wave loading lives in battle_setup.cpp.

#include "campaign/core/gauntlet_stage.h"
