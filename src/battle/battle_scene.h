#pragma once
// Builds a battle scene from code: the battle manager's root with its command processor and the
// battle-wide character, the shared board, and the two sides (local id 3, enemy id 2), each with
// its id holder, board area of six slots, hero line-up, deck group, hands and three heroes. The
// game's battle scenes and the tests start from here; the battle screens add their parts later.
//
// The heroes are loaded from the given hero assets with their decks filled: a hero's deck takes
// every card of its asset (a hero's starter cards, a monster's cards), and its ultimate stays
// with the asset. A lane without an asset keeps a hidden hero with an empty slot.
//
// With views set, the scene is the one a player sees: the heroes come from the hero template with
// their portraits, bars and icons, each side has a hand row for each hero, the slots stand on the
// board in their lanes (the local side in the lower half), a camera looks at the whole board, and
// the shared effect registry (GameFXManager) hands out the battle's and the map's effects.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/settings/settings.h"

class BoardManager;
class BoardSlot;
class Decks;
class GameManager;
class GameManager_Gauntlet;
class GameManager_SP;
class GameManager_MP;
class GameManager_Training;
class Hand;
class HeroAsset;
class HeroDeck;
class Heroes;
class HeroHand;
class HeroVisual;
class Player;
class PlayerArea;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct BattleScene;

struct BattleSceneSetup {
  // Up to three assets per side, lane 1 first; a missing or null entry leaves the lane empty.
  std::vector<std::shared_ptr<HeroAsset>> localHeroes;
  std::vector<std::shared_ptr<HeroAsset>> enemyHeroes;
  // Scene switches of the battle manager.
  bool testing = true;
  bool training = false;
  // Builds the board's presentation as well (see above).
  bool views = false;
  // The parts of the scene that come from above the battle, each built in its place among the
  // scene's objects while they are still asleep (the battle builds none of them): the run manager
  // under the root, handed to the scene and its battle manager (without it the campaign and the
  // Arena modes have no mode object), and the board's parts of the run's screens.
  std::function<void(BattleScene& scene)> runManager;
  std::function<void(BoardManager& board)> boardParts;
};

struct BattleSide {
  Player* player = nullptr;
  PlayerArea* area = nullptr;
  Heroes* heroes = nullptr;
  Decks* decks = nullptr;
  Hand* hand = nullptr;
  std::array<HeroVisual*, 3> hero{};
  std::array<HeroDeck*, 3> deck{};
  std::array<HeroHand*, 3> heroHand{};
  std::array<BoardSlot*, 6> slots{};
};

struct BattleScene {
  engine::GameObject* root = nullptr;
  GameManager* manager = nullptr;
  BoardManager* board = nullptr;
  GameManager_SP* singleplayer = nullptr;
  GameManager_MP* multiplayer = nullptr;
  GameManager_Training* training = nullptr;
  GameManager_Gauntlet* gauntlet = nullptr;
  // The camera over the board, with views only.
  engine::GameObject* camera = nullptr;
  BattleSide local;
  BattleSide enemy;
};

// Builds the scene in the active scene and wakes it. The sides get their ids (3 and 2) and the
// heroes are loaded before this returns; the first frame then activates the mode of Settings.
BattleScene BuildBattleScene(const BattleSceneSetup& setup);
