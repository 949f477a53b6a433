#pragma once
// The scripted tutorials' base: a chain of authored steps (ScenarioStep objects of the tutorial
// scene) that the scenario walks one at a time. Entering a step shows its instruction text in the
// instruction popup, raises its canvases to the sorting layer "UI", shows, hides or flips its scene
// objects, moves objects under another parent and fires the step's authored event (bound in the
// scene to a step method of the concrete scenario); leaving the step undoes those changes. A step
// authored with ProceedToNextStep false is held: leaving it undoes its changes and closes the map
// dialogue but does not advance, until the concrete scenario releases it when the event it waits
// for comes.
//
// The scenario also offers its step methods the tutorial's switches: highlighted hands and status
// icons, hero and card colliders, the board's controls, the map's menu bar and the blackout.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_event.h"

class BaseScenario;
class HeroVisual;
class Player;
class UIGauntletDialogueManager;
namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

// One authored step of a tutorial chain.
class ScenarioStep : public engine::Component {
 public:
  std::string Title;         // localisation key of the instruction title (may be empty)
  std::string Instructions;  // localisation key of the instruction text; empty: no instruction
  int StepNumber = 0;
  int TotalSteps = 0;
  bool HideContinueBtn = false;
  std::vector<engine::Ref<engine::Canvas>> HightlightObjects;
  std::vector<engine::Ref<engine::GameObject>> ShowObjects, HideObjects, ToggleObjects;
  // The objects moved under NewParent on entry and back to their first parent on leaving.
  std::vector<engine::Ref<engine::GameObject>> ChangeParent;
  engine::Ref<engine::GameObject> NewParent;
  // Fired on entry, after the object changes: the scene binds it to a step method.
  engine::UIEvent<> Execute;
  engine::Ref<ScenarioStep> NextStep;
  bool ProceedToNextStep = true;
};

// The instruction panel of a tutorial: a title, the instruction text, the page count and a
// continue button that moves the scenario's chain on.
class UIInstructionPopup : public engine::Component {
 public:
  engine::Ref<BaseScenario> Scenario;
  engine::Text* _titleLbl = nullptr;
  engine::Text* _messageLbl = nullptr;
  engine::Text* _countLbl = nullptr;
  engine::Button* _continueBtn = nullptr;

  // Makes the panel (hidden) on a canvas of its own under parent.
  static UIInstructionPopup* Build(engine::Transform* parent);
  // Shows the panel with the localized title (kept when empty) and text, and "{0} / {1}" unless a
  // page value is -1.
  void Show(const std::string& title, const std::string& text, int currentPage, int totalPages);
  void Hide();
  void ToggleContinueBtn(bool isOn);
  void OnNext_Clicked();
  bool Shown() const;
};

class BaseScenario : public engine::Component {
 public:
  static constexpr const char* HIGHLIGHT_LAYER = "UI";

  engine::Ref<::Player> EnemyPlayer;
  engine::Ref<::Player> Player;
  engine::Ref<UIInstructionPopup> InstructionPopUp;
  engine::Ref<engine::GameObject> Blackout;
  engine::Ref<engine::Canvas> StatusIconCanvas;
  engine::Ref<ScenarioStep> FirstStep;

  ScenarioStep* CurrentStep() const { return _currentStep.get(); }
  void SetCurrentStep(ScenarioStep* step) { _currentStep = step; }

  // Leaves the current step and enters the one after it (nothing when there is none).
  void NextStep();
  void NextStep(ScenarioStep* nextStep);

  void ChangeParent(engine::Transform* obj, engine::Transform* newParent);
  void RestoreParent(engine::Transform* obj);
  void Highlight(engine::Canvas* canvas);
  void Dehighlight(engine::Canvas* canvas);
  void HighlightCard(HeroVisual* hero);
  void DehighlightCard(HeroVisual* hero);
  void ToggleHightlighStatusIcons(bool highlight);
  void ToggleBlackout(bool visiable);
  void ToggleHeroCollider(HeroVisual* hero, bool isOn);
  void ToggleAllHeroColliders(::Player* player, bool isOn);
  void ToggleCardCollider(HeroVisual* hero, bool isOn);
  void ToggleAllCardColliders(::Player* player, bool isOn);
  void ToggleBoardControls(bool isON);
  // The map's menu bar and battle-modifier bar as isOn; the end-turn button only in battle, and
  // then when showEndTurn or isOn.
  void ToggleUI(bool isOn, bool showEndTurn);

 protected:
  void Start() override;
  // The start routine: the sides' ids, then after the frame the map dialogue's own lines off and
  // the first step entered.
  virtual engine::Routine StartScenario();
  UIGauntletDialogueManager* Dialogue() const;

 private:
  void Leave(ScenarioStep& step);
  void Enter(ScenarioStep& step);
  void CardCanvases(HeroVisual* hero, bool highlight);

  engine::Ref<ScenarioStep> _currentStep;
  // For each raised canvas, the layer it had before; for each moved transform, its first parent
  // (kept for the scenario's life).
  struct Raised {
    engine::Ref<engine::Canvas> canvas;
    std::string layer;
  };
  struct Moved {
    engine::Ref<engine::GameObject> obj, parent;  // the parent's object; none for the scene's top
  };
  std::vector<Raised> _hightlightedObjects;
  engine::Ref<UIGauntletDialogueManager> _dm;
  std::vector<Moved> _parentChangedObjects;
};
