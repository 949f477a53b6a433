#pragma once
// Parts of the run that are not in the game yet and that the battle's questions reach: the
// corruption clock's cataclysm, the blessings the party holds, the world map's current node and
// the current stage's enemy pool, the run's items, and the player's hero collection.
// Until each is built, the run answers from these, which nothing installs: no cataclysm, no
// blessing, no map node (the battle the run was given without a map answers for it). Each answer
// goes when its part is built and the run asks it directly.

#include <memory>
#include <optional>
#include <string>

#include "battle/battle_run_hooks.h"
#include "foundation/boundary/boundary_answer.h"

class GauntletItem;
class HeroAsset;
enum class HeroDifficulty : int;

struct RunPartsPlaceholder {
  // The corruption manager: corruption has reached the cataclysm.
  static inline BoundaryAnswer<bool()> Cataclysm{"Corruption.Cataclysm"};
  // The party holds the blessing of that name ("Blessing_of_Detection", "Blessing_of_Wealth").
  static inline BoundaryAnswer<bool(const std::string& blessing)> HasBlessing{"Blessings.HasBlessing"};
  // The world map: the current node lies in the Tutorial province.
  static inline BoundaryAnswer<bool()> InTutorialProvince{"WorldMap.InTutorialProvince"};
  // The world map: the current node is a shrine battle.
  static inline BoundaryAnswer<bool()> ShrineBattle{"WorldMap.ShrineBattle"};
  // The current stage's enemy pool: a hero of that difficulty (GauntletStage::Roll).
  static inline BoundaryAnswer<std::shared_ptr<HeroAsset>(HeroDifficulty difficulty, bool elusive)> RollEnemy{
      "Stage.RollEnemy"};
  // The run's items (GauntletItem): an item as the battle reads it; none while items are not built.
  static inline BoundaryAnswer<std::optional<BattleRunHooks::RunItem>(GauntletItem* item)> ItemOf{"Items.ItemOf"};
  // The hero collection: the id of the slate the player chose for a hero.
  static inline BoundaryAnswer<std::string(const HeroAsset& hero)> ChosenSlate{"Collection.ChosenSlate"};
};
