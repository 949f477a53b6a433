/*
 * Walks a chain of tutorial steps in which one step is current and its scene changes are undone
 * before the next step's are made. Start launches a routine that waits for the end of the frame
 * and enters FirstStep; from then on the popup's continue button or a concrete scenario calls
 * NextStep. Replaced canvas layers and parents are remembered in two lists, from which Leave puts
 * them back. The remaining methods are switches for step events, and they skip objects that are
 * not there.
 */
#include "ui/battle/base_scenario.h"

#include <algorithm>
#include <vector>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/physics/box_collider.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/dialogue_manager.h"

using namespace engine;

// ---------------------------------------------------------------- UIInstructionPopup

UIInstructionPopup* UIInstructionPopup::Build(Transform* parent) {
  GameObject* root = GameObject::Create("InstructionPopup", parent);
  screen::MakeScreenCanvas(root, 250, false);
  UIInstructionPopup* popup = root->AddComponent<UIInstructionPopup>();
  Image* panel =
      screen::Box(root->transform(), "Panel", {0.5f, 1.0f}, {0, -110}, {720, 190}, Color(0.07f, 0.08f, 0.11f, 0.96f));
  Transform* p = panel->transform();
  popup->_titleLbl = screen::Label(p, "Title", 26, {0, 66}, {680, 40});
  popup->_titleLbl->SetFont(text::kSerifFont);
  popup->_messageLbl = screen::Label(p, "Message", 20, {0, 6}, {680, 76});
  popup->_countLbl = screen::Label(p, "Count", 18, {-290, -64}, {100, 30});
  popup->_continueBtn = screen::TextButton(p, "ContinueButton", {0.5f, 0.5f}, {230, -62}, {200, 46},
                                           Localizer::Get("Tutorial_Continue"), 20);
  // The listener holds a Ref rather than the raw pointer, so a click that comes after the popup is
  // gone does nothing.
  Ref<UIInstructionPopup> self = popup;
  popup->_continueBtn->onClick.AddListener([self] {
    if (self) self->OnNext_Clicked();
  });
  root->SetActive(false);
  return popup;
}

void UIInstructionPopup::Show(const std::string& title, const std::string& text, int currentPage, int totalPages) {
  gameObject()->SetActive(true);
  if (!title.empty() && _titleLbl) _titleLbl->SetText(Localizer::Get(title));
  if (_messageLbl) _messageLbl->SetText(Localizer::Get(text));
  // Pages 2 and 5 give "2 / 5". With -1 for either, the label keeps the text it had.
  if (_countLbl && currentPage != -1 && totalPages != -1)
    _countLbl->SetText(Format("{0} / {1}", currentPage, totalPages));
}

void UIInstructionPopup::Hide() { gameObject()->SetActive(false); }

// The button stays on screen; only its interactable state changes.
void UIInstructionPopup::ToggleContinueBtn(bool isOn) {
  if (_continueBtn) _continueBtn->interactable = isOn;
}

void UIInstructionPopup::OnNext_Clicked() {
  // Build does not set Scenario, so whoever wires the popup has to do it before the button can
  // move the chain.
  if (!Scenario) {
    GameLog::Error("Scenario == null!");
    return;
  }
  Scenario->NextStep();
}

bool UIInstructionPopup::Shown() const { return gameObject()->activeSelf(); }

// ---------------------------------------------------------------- BaseScenario

void BaseScenario::Start() { StartCoroutine(StartScenario()); }

// The ids are set at once, before the wait, while the run and its dialogue are looked up only
// after the frame has ended. Without a run the chain still starts, just with no dialogue to
// silence.
Routine BaseScenario::StartScenario() {
  if (EnemyPlayer) EnemyPlayer->SetID(2);
  if (Player) Player->SetID(3);
  co_await EndOfFrame{};
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  _dm = run ? Ref<UIGauntletDialogueManager>(UIGauntletDialogueManager::Instance()) : Ref<UIGauntletDialogueManager>();
  if (_dm) _dm->DialogueEnabled = false;
  if (!FirstStep) {
    GameLog::Warning("FirstStep() - not overriden!");
    co_return;
  }
  NextStep(FirstStep.get());
}

// On the last step this passes null, which leaves the step and ends the chain. With no current
// step the call changes nothing.
void BaseScenario::NextStep() { NextStep(_currentStep ? _currentStep->NextStep.get() : nullptr); }

// The current step is left first, so that an object used by both steps ends in the state the new
// one wants. While the current step is held, nextStep is ignored; the chain moves again once
// ProceedToNextStep is true or SetCurrentStep has put another step in place. SetCurrentStep itself
// neither leaves nor enters a step.
void BaseScenario::NextStep(ScenarioStep* nextStep) {
  if (ScenarioStep* current = _currentStep.get()) {
    Leave(*current);
    if (!current->ProceedToNextStep) {
      // A held step stays current until its scenario releases it.
      if (_dm) _dm->CloseDialogue();
      return;
    }
  }
  // Set before Enter because the step's Execute event may call NextStep itself. That inner call
  // must find this step as the current one, or it would leave the previous step a second time.
  _currentStep = nextStep;
  if (!nextStep) return;
  Enter(*nextStep);
  // The step's event may have moved the chain on: the step now current is the one put away.
  if (ScenarioStep* now = _currentStep.get()) now->gameObject()->SetActive(false);
}

namespace {
void SetActiveAll(const std::vector<Ref<GameObject>>& objects, bool on) {
  for (const auto& go : objects)
    if (go) go->SetActive(on);
}
// Flipping inverts each object's own active flag, so a flip on entry and another on leaving cancel
// out.
void FlipAll(const std::vector<Ref<GameObject>>& objects) {
  for (const auto& go : objects)
    if (go) go->SetActive(!go->activeSelf());
}
}  // namespace

// The show and hide lists get the opposite fixed state, not a remembered one: an object in
// ShowObjects is off after the step even if it was on before it. Toggled objects, layers and
// parents do return to what they were.
void BaseScenario::Leave(ScenarioStep& step) {
  for (const auto& canvas : step.HightlightObjects) Dehighlight(canvas.get());
  SetActiveAll(step.ShowObjects, false);
  SetActiveAll(step.HideObjects, true);
  FlipAll(step.ToggleObjects);
  for (const auto& go : step.ChangeParent)
    if (go) RestoreParent(go->transform());
}

void BaseScenario::Enter(ScenarioStep& step) {
  // A step without instructions leaves the popup untouched, neither hiding it nor changing its
  // button.
  if (!step.Instructions.empty() && InstructionPopUp) {
    InstructionPopUp->Show(step.Title, step.Instructions, step.StepNumber, step.TotalSteps);
    InstructionPopUp->ToggleContinueBtn(!step.HideContinueBtn);
  }
  for (const auto& canvas : step.HightlightObjects) Highlight(canvas.get());
  SetActiveAll(step.ShowObjects, true);
  SetActiveAll(step.HideObjects, false);
  FlipAll(step.ToggleObjects);
  for (const auto& go : step.ChangeParent)
    if (go) ChangeParent(go->transform(), step.NewParent ? step.NewParent->transform() : nullptr);
  // Comes last, so the bound method sees the step's objects already shown, raised and moved, and
  // may safely replace the current step from here.
  step.Execute.Invoke();
}

// Only the first parent is recorded. An object taken from A to B and then to C goes back to A,
// since the second move finds it known. A null newParent moves it to the top of the scene.
void BaseScenario::ChangeParent(Transform* obj, Transform* newParent) {
  if (!obj) return;
  GameObject* go = obj->gameObject();
  const bool known = std::any_of(_parentChangedObjects.begin(), _parentChangedObjects.end(),
                                 [&](const Moved& m) { return m.obj.get() == go; });
  if (!known) _parentChangedObjects.push_back({go, obj->parent() ? obj->parent()->gameObject() : nullptr});
  obj->SetParent(newParent, true);
}

// The record is kept after the restore, so a later step can move the object and restore it again.
// An object that ChangeParent never moved is left alone.
void BaseScenario::RestoreParent(Transform* obj) {
  if (!obj) return;
  for (const Moved& m : _parentChangedObjects)
    if (m.obj.get() == obj->gameObject()) {
      obj->SetParent(m.parent ? m.parent->transform() : nullptr, true);
      return;
    }
}

void BaseScenario::Highlight(Canvas* canvas) {
  if (!canvas) return;
  // Without this check a second Highlight would record the highlight layer as the canvas's old
  // one, and Dehighlight could no longer bring back the real layer.
  const bool known = std::any_of(_hightlightedObjects.begin(), _hightlightedObjects.end(),
                                 [&](const Raised& r) { return r.canvas.get() == canvas; });
  if (!known) _hightlightedObjects.push_back({canvas, canvas->sortingLayerName()});
  canvas->SetSortingLayerName(HIGHLIGHT_LAYER);
}

void BaseScenario::Dehighlight(Canvas* canvas) {
  if (!canvas) return;
  auto it = std::find_if(_hightlightedObjects.begin(), _hightlightedObjects.end(),
                         [&](const Raised& r) { return r.canvas.get() == canvas; });
  if (it == _hightlightedObjects.end()) return;
  canvas->SetSortingLayerName(it->layer);
  // Erased only after its layer has been read. The next Highlight then records the layer afresh,
  // unlike the parents, which are recorded once.
  _hightlightedObjects.erase(it);
}

namespace {
// The card objects the hero's hand shows. The hand parents its cards under its slot container,
// not under the container's places, so the cards are read from the hand itself.
std::vector<GameObject*> HandCards(HeroVisual* hero) {
  if (!hero || !hero->handVis) return {};
  std::vector<GameObject*> cards;
  for (GameObject* card : hero->handVis->CardsInHand)
    if (card) cards.push_back(card);
  return cards;
}
}  // namespace

// Reads the hand as it stands at the call, so a card has to be still in the hand for its canvases
// to be lowered again.
void BaseScenario::CardCanvases(HeroVisual* hero, bool highlight) {
  for (GameObject* card : HandCards(hero))
    for (Canvas* canvas : card->GetComponentsInChildren<Canvas>()) highlight ? Highlight(canvas) : Dehighlight(canvas);
}

void BaseScenario::HighlightCard(HeroVisual* hero) { CardCanvases(hero, true); }
void BaseScenario::DehighlightCard(HeroVisual* hero) { CardCanvases(hero, false); }

// Works with two fixed pairs of layer and order instead of the remembered layers, so switching off
// gives "AboveEverything" at 50 whatever the canvas had before.
void BaseScenario::ToggleHightlighStatusIcons(bool highlight) {
  if (!StatusIconCanvas) return;
  StatusIconCanvas->SetSortingLayerName(highlight ? HIGHLIGHT_LAYER : "AboveEverything");
  StatusIconCanvas->SetSortingOrder(highlight ? 200 : 50);
}

void BaseScenario::ToggleBlackout(bool visiable) {
  if (Blackout) Blackout->SetActive(visiable);
}

void BaseScenario::ToggleHeroCollider(HeroVisual* hero, bool isOn) {
  if (!hero) return;
  // The hero's collider is looked for on the hero's own object, while a card's is searched for
  // among its children.
  if (BoxCollider* box = hero->GetComponent<BoxCollider>()) box->SetEnabled(isOn);
}

// The type is written ::Player because inside this class the plain name means the Player member.
void BaseScenario::ToggleAllHeroColliders(::Player* player, bool isOn) {
  if (!player || !player->heroes) return;
  for (HeroVisual* hero : player->heroes->List()) ToggleHeroCollider(hero, isOn);
}

namespace {
// The box colliders of the hand's cards (what a drag picks a card up by).
std::vector<BoxCollider*> HandCardColliders(HeroVisual* hero) {
  std::vector<BoxCollider*> boxes;
  // Takes at most one collider per card, and cards without one are left out, so the list can be
  // shorter than the hand.
  for (GameObject* card : HandCards(hero))
    if (BoxCollider* box = card->GetComponentInChildren<BoxCollider>(true)) boxes.push_back(box);
  return boxes;
}
}  // namespace

void BaseScenario::ToggleCardCollider(HeroVisual* hero, bool isOn) {
  for (BoxCollider* box : HandCardColliders(hero)) box->SetEnabled(isOn);
}

void BaseScenario::ToggleAllCardColliders(::Player* player, bool isOn) {
  if (!player || !player->heroes) return;
  for (HeroVisual* hero : player->heroes->List()) {
    const std::vector<BoxCollider*> boxes = HandCardColliders(hero);
    for (BoxCollider* box : boxes) box->SetEnabled(isOn);
    // An empty list only logs and the loop goes on. A null hero also ends up here, because
    // HandCards answers an empty list for it.
    if (boxes.empty())
      GameLog::Warning("ToggleAllCardColliders: " + (hero ? hero->gameObject()->name : std::string("an empty place")) +
                       " has no hand card with a collider; the next hero follows");
  }
}

// Two separate flags are kept in step here, the board manager's and the one on the player's own
// area; each is set only if its object exists.
void BaseScenario::ToggleBoardControls(bool isON) {
  if (BoardManager* board = BoardManager::instance) board->BoardInteractionON = isON;
  if (Player && Player->Board) Player->Board->ControlsON = isON;
}

void BaseScenario::ToggleUI(bool isOn, bool showEndTurn) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  if (run->_menuBar) run->_menuBar->SetActive(isOn);
  if (run->_battleModifiersManager) run->_battleModifiersManager->SetActive(isOn);
  GameManager* gm = GameManager::Instance;
  const bool inBattle = gm && gm->InBattle;
  // ToggleUI(false, true) in battle hides both bars but keeps the end-turn button; outside battle
  // the button is off whatever the arguments.
  if (run->_endTurnBtn) run->_endTurnBtn->SetActive(inBattle && (showEndTurn || isOn));
}

// Null until StartScenario has passed its wait, and afterwards too when there is no run.
UIGauntletDialogueManager* BaseScenario::Dialogue() const { return _dm.get(); }
