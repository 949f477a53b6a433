/*
 * Builds a hidden banner with a title, a hint and a start button, and passes an accepted press on
 * to the run manager. The window holds no battle state: OnStart_Clicked reads the run's
 * ReorderingHeroes flag on each press to decide whether a battle is waiting.
 */
#include "ui/battle/reorder_heroes_window.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"

using engine::Color;
using engine::Vector2;

namespace {

// A banner in the open band between the hero panels and the party's row, left of the AP bar:
// the enemies, the party's heroes and the lanes between stay uncovered for the drag.
constexpr Vector2 PANEL_AT{-60, 25};
// The width ties in with Create's layout: the 400 wide labels and the 200 wide button take 600 of
// these 660 units.
constexpr Vector2 PANEL_SIZE{660, 96};
constexpr Vector2 BUTTON_SIZE{200, 46};
const Color PANEL_COLOR(0.06f, 0.07f, 0.1f, 0.9f);
const Color START_COLOR(0.16f, 0.45f, 0.22f, 1);

}  // namespace

UIReorderHeroesWindow* UIReorderHeroesWindow::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("ReorderHeroesWindow", parent);
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  auto* self = root->AddComponent<UIReorderHeroesWindow>();

  engine::Image* panel = screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, PANEL_AT, PANEL_SIZE, PANEL_COLOR);
  self->_panel = panel->gameObject();
  engine::Transform* p = panel->transform();
  self->_titleText = screen::Label(p, "TitleText", 22, {-110, 25}, {400, 30});
  self->_titleText->SetText(Localizer::Get("ReorderHeroes_Title"));
  self->_hintText = screen::Label(p, "HintText", 15, {-110, -14}, {400, 44});
  self->_hintText->SetText(Localizer::Get("ReorderHeroes_Hint"));
  self->_startButton = screen::TextButton(p, "StartButton", {0.5f, 0.5f}, {205, 0}, BUTTON_SIZE,
                                          Localizer::Get("ReorderHeroes_Start"), 20);
  if (auto* look = self->_startButton->GetComponent<engine::Image>()) look->SetColor(START_COLOR);
  // The listener keeps a Ref and tests it, so a press after the window is destroyed calls nothing.
  engine::Ref<UIReorderHeroesWindow> ref = self;
  self->_startButton->onClick.AddListener([ref] {
    if (ref) ref->OnStart_Clicked();
  });
  root->SetActive(false);
  return self;
}

void UIReorderHeroesWindow::OnStart_Clicked() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // With no run or no waiting battle the window logs a warning and hides itself.
  if (!run || !run->ReorderingHeroes) {
    GameLog::Warning("Hero placement: the start button was pressed with no battle waiting for it");
    gameObject()->SetActive(false);
    return;
  }
  // On this path the window does not hide itself; that is left to the run manager. The click sound
  // belongs to accepted presses only.
  run->OnClick_StartBattle();
  engine::Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_click");
}

bool UIReorderHeroesWindow::Shown() const { return gameObject()->activeInHierarchy(); }
