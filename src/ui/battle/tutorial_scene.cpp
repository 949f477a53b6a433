#include "ui/battle/tutorial_scene.h"

#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/player.h"
#include "campaign/map/run_scene.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/object.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/battle/tutorial_scenario.h"

using namespace engine;

namespace {

// One authored step: its texts, its page, whether it starts held, and its step method.
struct StepData {
  const char* name;
  const char* title;
  const char* instructions;
  int page;
  bool held;
  void (Tutorial_Scenario::*method)();
};

constexpr int PAGES = 6;

const std::vector<StepData>& Chain() {
  static const std::vector<StepData> chain = {
      {"Intro", "", "", 0, false, &Tutorial_Scenario::Intro_Step_1},
      {"Welcome", "Tutorial_Title_Welcome", "Tutorial_Text_Welcome", 1, false, nullptr},
      {"ToTheMap", "", "", 0, false, &Tutorial_Scenario::Step_2},
      {"Companion", "Tutorial_Title_Companion", "Tutorial_Text_Companion", 2, false, nullptr},
      {"FirstUnlock", "", "", 0, true, &Tutorial_Scenario::Step_26},
      {"FirstBattle", "", "", 0, true, &Tutorial_Scenario::Step_74},
      {"Shrine", "Tutorial_Title_Shrine", "Tutorial_Text_Shrine", 3, false, nullptr},
      {"ShrineVisit", "", "", 0, true, &Tutorial_Scenario::Step_61},
      {"ShrineLeft", "", "", 0, true, &Tutorial_Scenario::Step_64},
      {"Town", "Tutorial_Title_Town", "Tutorial_Text_Town", 4, false, nullptr},
      {"TownVisit", "", "", 0, true, &Tutorial_Scenario::Step_67},
      {"SecondBattle", "", "", 0, true, &Tutorial_Scenario::Step_74},
      {"SecondCompanion", "Tutorial_Title_SecondCompanion", "Tutorial_Text_SecondCompanion", 5, false, nullptr},
      {"SecondUnlock", "", "", 0, true, &Tutorial_Scenario::Step_37},
      {"ThirdBattle", "", "", 0, true, &Tutorial_Scenario::Step_74},
      {"Farewell", "Tutorial_Title_End", "Tutorial_Text_End", 6, false, nullptr},
      {"End", "", "", 0, false, &Tutorial_Scenario::End_Tutorial},
  };
  return chain;
}

}  // namespace

Tutorial_Scenario* CreateTutorialScenario() {
  Tutorial_Scenario* scenario = GameObject::Create("Tutorial")->AddComponent<Tutorial_Scenario>();
  scenario->TakeTutorialSettings();
  return scenario;
}

void AuthorTutorialChain(Tutorial_Scenario& scenario, const RunScene& run) {
  if (GameManager* gm = run.battle.manager) {
    scenario.Player = gm->LocalPlayer();
    scenario.EnemyPlayer = gm->RemotePlayer();
  }
  Transform* root = run.battle.root ? run.battle.root->transform() : scenario.transform();
  GameObject* blackout = GameObject::Create("Blackout", root);
  screen::MakeScreenCanvas(blackout, 240, false);
  screen::Box(blackout->transform(), "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.6f));
  blackout->SetActive(false);
  scenario.Blackout = blackout;
  UIInstructionPopup* popup = UIInstructionPopup::Build(root);
  popup->Scenario = &scenario;
  scenario.InstructionPopUp = popup;

  // The map's menu bar comes back as the tutorial moves to the map (the intro hid it): the step
  // that hides it on entry shows it again on leaving.
  std::vector<Ref<GameObject>> mapUI;
  if (GameManager_Gauntlet* gauntlet = run.battle.gauntlet)
    for (GameObject* go : {gauntlet->_menuBar, gauntlet->_battleModifiersManager})
      if (go) mapUI.emplace_back(go);

  ScenarioStep* previous = nullptr;
  for (const StepData& data : Chain()) {
    ScenarioStep* step = GameObject::Create(std::string("Step_") + data.name, scenario.transform())->AddComponent<ScenarioStep>();
    step->Title = data.title;
    step->Instructions = data.instructions;
    step->StepNumber = data.page;
    step->TotalSteps = PAGES;
    step->ProceedToNextStep = !data.held;
    // A held step's text waits for the game, not for the continue button.
    step->HideContinueBtn = data.held;
    if (data.method) {
      Ref<Tutorial_Scenario> self = &scenario;
      auto method = data.method;
      step->Execute.AddListener([self, method] {
        if (self) (self.get()->*method)();
      });
    }
    if (data.method == &Tutorial_Scenario::Step_2) step->HideObjects = mapUI;
    if (previous) previous->NextStep = step;
    else scenario.FirstStep = step;
    previous = step;
  }
}
