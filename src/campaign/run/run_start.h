#pragma once
// The saved run as the run's start sequence reads it, and what the restore asks of the parts of
// the run that are not in the game yet (the backpack and consumable screens, quests, team
// effects, the corruption manager).
//
// The restore reads the slot's RunSaveRecord (persistence/run_save_record.h), filled by its store
// (SaveGame, ArenaSaveGame). A slot without a save starts a new run in its place (and says so in
// the log), so a run always starts.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "persistence/run_save_record.h"

class GameManager_Gauntlet;
