// The targeting operations of the board: which slots a card may be cast at, which slots a hit
// covers, and the preview of a hit's area on the slots' overlays.

#include <algorithm>
#include <vector>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "board/player_area.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"

std::vector<BoardSlot*> BoardManager::GetInALineTargets(int) { return {}; }
std::vector<BoardSlot*> BoardManager::GetInARowTargets(int) { return {}; }
std::vector<BoardSlot*> BoardManager::GetAOETargets(int targetID, bool) { return GetInARowTargets(targetID); }
std::vector<BoardSlot*> BoardManager::GetAdjacentTargets(int, bool) { return {}; }
std::vector<BoardSlot*> BoardManager::GetAllTargetsOfType(int) { return {}; }
std::vector<BoardSlot*> BoardManager::GetAllTargets(int) { return {}; }

std::vector<BoardSlot*> BoardManager::CreateTargetingLocations(HeroVisual*, const CardAsset*, bool, bool) {
  return _activeTargetingLocations;
}
void BoardManager::ActivateTargetingLocation(BoardSlot*, HeroVisual*, bool, bool, bool) {}

void BoardManager::BrightenColorSingle(BoardSlot*) {}
void BoardManager::BrightenColorInALine(BoardSlot*) {}
void BoardManager::BrightenColorInARow(BoardSlot*) {}
void BoardManager::BrightenColorAOE(BoardSlot*) {}
void BoardManager::BrightenColorAllOfType(BoardSlot*) {}
void BoardManager::BrightenColorAll(BoardSlot*) {}
void BoardManager::CreateTargetingLocationsAllAllies(PlayerArea*, HeroVisual*) {}
void BoardManager::CreateTargetingLocationsAllMinions(PlayerArea*, HeroVisual*) {}
void BoardManager::CreateTargetingLocationsAllAlliesAndMinions(PlayerArea*, HeroVisual*) {}

PlayerArea* BoardManager::AreaOf(Player*) const { return nullptr; }
BoardSlot* BoardManager::CentreSlot(int) const { return nullptr; }
int BoardManager::OccupantID(BoardSlot*) { return -1; }
