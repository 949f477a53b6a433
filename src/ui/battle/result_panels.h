#pragma once
// The battle manager's two result panels: the victory panel (its button leaves the won battle for
// the map, or for the run's end on the final island; the battle shows it only when there are no
// rewards to take, otherwise the reward screen stands over it at once) and the defeat panel (its
// Continue ends the run, which opens the game-over screen). The battle manager switches them
// (ShowVictoryPanel, ShowDefeatPanel); they hold no state of their own.

#include "engine/core/object.h"

class GameManager;
namespace engine {
class Button;
class Transform;
}  // namespace engine

class UIBattleResultPanels : public engine::Component {
 public:
  static constexpr const char* VICTORY_KEY = "Battle_Victory";
  static constexpr const char* DEFEAT_KEY = "Battle_Defeat";
  static constexpr const char* CONTINUE_KEY = "Battle_Continue";

  // Builds both panels (hidden) on a screen canvas under parent and hands them to the battle
  // manager as its panels and buttons.
  static UIBattleResultPanels* Create(engine::Transform* parent, GameManager* gm);

  void OnVictoryContinue_Clicked();
  void OnDefeatContinue_Clicked();

  engine::GameObject* _victoryPanel = nullptr;
  engine::GameObject* _defeatPanel = nullptr;
  engine::Button* _victoryContinueBtn = nullptr;
  engine::Button* _defeatContinueBtn = nullptr;
};
