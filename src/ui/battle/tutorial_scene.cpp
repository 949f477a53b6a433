#include "ui/battle/tutorial_scene.h"

#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/player.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/battle/tutorial_scenario.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/menu_bar.h"
#include "ui/map/run_scene.h"

using namespace engine;

namespace {

// What a step does to the scene's objects besides its method.
enum class Objects {
  None,
  // The map's bars hidden on entry and shown again on leaving (the intro and the first battle's
  // guided turns hid them).
  MapUIBack,
  // The map's bars shown while the step is current (the rest of a battle the player plays freely
  // after its guided turns, and its rewards, which fly into the bar).
  MapUIShown,
  // The backpack's button lifted out of the hidden menu bar over the blackout: the one thing the
  // player can press until the backpack opens.
  BackpackSpotlight,
};

// One authored step: its texts, its page, whether it starts held, its step method, whether the
// scene moves on at once after the method ran, and its objects.
struct StepData {
  const char* name;
  const char* title;
  const char* instructions;
  int page;
  bool held;
  void (Tutorial_Scenario::*method)();
  bool passThrough = false;
  Objects objects = Objects::None;
};

constexpr int PAGES = 8;
using T = Tutorial_Scenario;

// A step that shows a companion's line moves on by the dialogue's Next (bound to the chain below);
// a held step moves on only once its game event came.
const std::vector<StepData>& Chain() {
  static const std::vector<StepData> chain = {
      {"Intro", "", "", 0, false, &T::Intro_Step_1},
      {"Welcome", "Tutorial_Title_Welcome", "Tutorial_Text_Welcome", 1, false, nullptr},
      {"ToTheMap", "", "", 0, false, &T::Step_2, false, Objects::MapUIBack},
      // Milady alone on the landing.
      {"Landing", "", "", 0, false, &T::Step_3},
      {"Threat", "", "", 0, false, &T::Step_4},
      {"Nodes", "", "", 0, false, &T::Step_5},
      {"Clock", "", "", 0, false, &T::Step_6},
      {"LandingEnd", "", "", 0, false, &T::Step_7},
      // Aurora joins first: Milady's own cards only heal and could win no battle alone.
      {"Companion", "Tutorial_Title_Companion", "Tutorial_Text_Companion", 2, false, nullptr},
      {"FirstUnlock", "", "", 0, true, &T::Step_26},
      {"Backpack", "Tutorial_Title_Backpack", "Tutorial_Text_Backpack", 3, true, &T::Backpack_Step3, false,
       Objects::BackpackSpotlight},
      {"ToTheBattle", "", "", 0, true, &T::Step_50},
      // The first battle, guided: the board waits for the hand's lesson, then one card is cast and
      // a second, the turn is ended, the enemy's passes, and the rest of the battle is the player's.
      {"FirstTurn", "", "", 0, true, &T::Step_10},
      {"Hand", "Tutorial_Title_Battle", "Tutorial_Text_Battle", 4, false, nullptr},
      {"ControlsOn", "", "", 0, false, &T::Step_16, true},
      {"CastCard", "", "", 0, true, &T::Step_15},
      {"CastAnother", "", "", 0, true, &T::Step_17},
      {"EndTurn", "", "", 0, false, &T::Step_19},
      {"EnemyTurn", "", "", 0, true, &T::Step_43},
      {"StrikeBack", "", "", 0, false, &T::Step_20},
      {"FirstBattle", "", "", 0, true, &T::Step_21, false, Objects::MapUIShown},
      {"FirstBattleEnd", "", "", 0, false, &T::Step_22, false, Objects::MapUIBack},
      {"Shrine", "Tutorial_Title_Shrine", "Tutorial_Text_Shrine", 5, false, nullptr},
      {"ShrineVisit", "", "", 0, true, &T::Step_61},
      {"ShrineLeft", "", "", 0, true, &T::Step_64},
      {"Town", "Tutorial_Title_Town", "Tutorial_Text_Town", 6, false, nullptr},
      {"TownVisit", "", "", 0, true, &T::Step_67},
      // Aurora's word once the town is left (a capital popup closed with a town queued after it
      // is not yet the end of the visit).
      {"TownLeft", "", "", 0, true, &T::Step_69},
      // The second battle: a warning at its first turn, then the player's.
      {"SecondBattleTurn", "", "", 0, true, &T::Step_28},
      {"SecondControlsOn", "", "", 0, false, &T::Step_16, true},
      {"SecondBattle", "", "", 0, true, &T::Step_74},
      {"MoreAhead", "", "", 0, false, &T::Step_40},
      {"SecondCompanion", "Tutorial_Title_SecondCompanion", "Tutorial_Text_SecondCompanion", 7, false, nullptr},
      {"SecondUnlock", "", "", 0, true, &T::Step_37},
      {"LeonArrives", "", "", 0, false, &T::Step_41},
      {"ThreeOfUs", "", "", 0, false, &T::Step_42},
      // The third battle: the companions' words at its first turn.
      {"ToTheLastBattle", "", "", 0, true, &T::Step_50},
      {"Leader", "", "", 0, false, &T::Step_53},
      {"Loot", "", "", 0, false, &T::Step_54},
      {"EarnIt", "", "", 0, false, &T::Step_55},
      {"ThirdBattleWon", "", "", 0, true, &T::Step_56},
      {"ThirdBattle", "", "", 0, true, &T::Step_74},
      {"Quiet", "", "", 0, false, &T::Step_75},
      {"BeyondTheSea", "", "", 0, false, &T::Step_76},
      {"WhereNext", "", "", 0, false, &T::Step_77},
      {"TogetherThen", "", "", 0, false, &T::Step_78},
      {"Together", "", "", 0, false, &T::Step_79},
      {"Farewell", "Tutorial_Title_End", "Tutorial_Text_End", PAGES, false, nullptr},
      {"End", "", "", 0, false, &T::End_Tutorial},
  };
  return chain;
}

// The place of obj in its canvas, copied under spotlight (the chain of its parents up to the
// canvas, each with its anchors, size and position): an object lifted there keeps its spot on the
// screen at any screen size, as in its own canvas. Built once; the innermost copy is returned.
Transform* PlaceLike(Transform* obj, GameObject* spotlight) {
  std::vector<Transform*> chain;
  for (Transform* p = obj->parent(); p; p = p->parent()) {
    Canvas* canvas = p->gameObject()->GetComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) break;
    chain.push_back(p);
  }
  Transform* place = spotlight->transform();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::string name = "Place_" + (*it)->gameObject()->name;
    if (Transform* made = place->Find(name)) {
      place = made;
      continue;
    }
    GameObject* copy = GameObject::Create(name, place);
    RectTransform* to = RectTransform::Of(copy);
    if (const RectTransform* from = (*it)->gameObject()->GetComponent<RectTransform>()) {
      to->SetAnchors(from->anchorMin(), from->anchorMax());
      to->SetPivot(from->pivot());
      to->SetSizeDelta(from->sizeDelta());
      to->SetAnchoredPosition(from->anchoredPosition());
    }
    copy->transform()->SetLocalScale((*it)->localScale());
    place = copy->transform();
  }
  return place;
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

  // The map's menu bar comes back as the tutorial moves to the map (the intro hid it) and after the
  // first battle (its guided turns hid it): the step that hides it on entry shows it on leaving.
  std::vector<Ref<GameObject>> mapUI;
  GameManager_Gauntlet* gauntlet = run.battle.gauntlet;
  if (gauntlet)
    for (GameObject* go : {gauntlet->_menuBar, gauntlet->_battleModifiersManager})
      if (go) mapUI.emplace_back(go);
  // Over the blackout and under the instruction popup: where the backpack's button is lifted to.
  GameObject* spotlight = GameObject::Create("Spotlight", root);
  screen::MakeScreenCanvas(spotlight, 245, false);

  Ref<Tutorial_Scenario> self = &scenario;
  ScenarioStep* previous = nullptr;
  for (const StepData& data : Chain()) {
    ScenarioStep* step =
        GameObject::Create(std::string("Step_") + data.name, scenario.transform())->AddComponent<ScenarioStep>();
    step->Title = data.title;
    step->Instructions = data.instructions;
    step->StepNumber = data.page;
    step->TotalSteps = PAGES;
    step->ProceedToNextStep = !data.held;
    // A held step's text waits for the game, not for the continue button.
    step->HideContinueBtn = data.held;
    if (data.objects == Objects::MapUIBack) step->HideObjects = mapUI;
    if (data.objects == Objects::MapUIShown) step->ShowObjects = mapUI;
    if (data.objects == Objects::BackpackSpotlight) {
      step->ShowObjects = {blackout};
      // The menu bar is built with the map, after the chain: its button is found as the lesson
      // starts, lifted before the step's method hides the bar, and put back as the step is left.
      Ref<ScenarioStep> lesson = step;
      Ref<GameObject> lifted = spotlight;
      step->Execute.AddListener([self, lesson, lifted] {
        UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
        if (!self || !lesson || !lifted || !bar || !bar->_backpackBtn) {
          GameLog::Warning("Tutorial: the run has no backpack button to light for the backpack lesson");
          return;
        }
        Transform* place = PlaceLike(bar->_backpackBtn->transform(), lifted.get());
        lesson->ChangeParent = {bar->_backpackBtn};
        lesson->NewParent = place->gameObject();
        self->ChangeParent(bar->_backpackBtn->transform(), place);
      });
    }
    if (data.method) {
      auto method = data.method;
      step->Execute.AddListener([self, method] {
        if (self) (self.get()->*method)();
      });
    }
    if (data.passThrough)
      step->Execute.AddListener([self] {
        if (self) self->NextStep();
      });
    if (previous) previous->NextStep = step;
    else scenario.FirstStep = step;
    previous = step;
  }

  // A companion's line is read and left with the dialogue's Next: the chain moves on with it.
  UIGauntletDialogueManager* dm = gauntlet ? UIGauntletDialogueManager::Instance() : nullptr;
  if (dm && dm->_nextButton)
    dm->_nextButton->onClick.AddListener([self] {
      if (self) self->NextStep();
    });
  else GameLog::Warning("Tutorial: the run has no dialogue window; the companions' lines cannot be moved on from");
}
