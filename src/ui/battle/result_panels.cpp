#include "ui/battle/result_panels.h"

#include <string>

#include "battle/game_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

const Color PANEL_COLOR(0.08f, 0.09f, 0.12f, 0.94f);

// A panel in the middle of the screen with its title and one button.
GameObject* ResultPanel(Transform* parent, const std::string& name, const char* titleKey, Button** button) {
  Image* panel = Box(parent, name, {0.5f, 0.5f}, {0, 0}, {520, 260}, PANEL_COLOR);
  Label(panel->transform(), "Title", 44, {0, 60}, {480, 70})->SetText(Localizer::Get(titleKey));
  *button = TextButton(panel->transform(), "ContinueButton", {0.5f, 0.5f}, {0, -62}, {240, 64},
                       Localizer::Get(UIBattleResultPanels::CONTINUE_KEY), 22);
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

}  // namespace

UIBattleResultPanels* UIBattleResultPanels::Create(Transform* parent, GameManager* gm) {
  GameObject* root = GameObject::Create("BattleResultPanels", parent);
  // Over the board and its overlays, under the reward screen that follows a victory.
  screen::MakeScreenCanvas(root, 120);
  UIBattleResultPanels* p = root->AddComponent<UIBattleResultPanels>();
  p->_victoryPanel = ResultPanel(root->transform(), "VictoryPanel", VICTORY_KEY, &p->_victoryContinueBtn);
  p->_defeatPanel = ResultPanel(root->transform(), "DefeatPanel", DEFEAT_KEY, &p->_defeatContinueBtn);
  Ref<UIBattleResultPanels> self = p;
  p->_victoryContinueBtn->onClick.AddListener([self] {
    if (self) self->OnVictoryContinue_Clicked();
  });
  p->_defeatContinueBtn->onClick.AddListener([self] {
    if (self) self->OnDefeatContinue_Clicked();
  });
  if (gm) {
    gm->_victoryPanel = p->_victoryPanel;
    // The victory panel's button is the one that skips the rewards: a victory with rewards opens
    // the reward screen instead.
    gm->_victorySkipRewardsButton = p->_victoryContinueBtn->gameObject();
    gm->_defeatPanel = p->_defeatPanel;
  }
  return p;
}

void UIBattleResultPanels::OnVictoryContinue_Clicked() {
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->LeaveVictoryScreen();
}

void UIBattleResultPanels::OnDefeatContinue_Clicked() {
  if (_defeatPanel) _defeatPanel->SetActive(false);
  if (GameManager* gm = GameManager::Instance) gm->OnDefeatContinue_Clicked();
}
