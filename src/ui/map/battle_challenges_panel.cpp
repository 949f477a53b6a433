#include "ui/map/battle_challenges_panel.h"

#include "campaign/core/battle_challenges_list.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "foundation/presentation/screen_widgets.h"

using engine::GameObject;

UIGauntletChallengesManager* UIGauntletChallengesManager::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("ChallengesManager", parent);
  root->SetActive(false);
  screen::MakeScreenCanvas(root, SORTING_ORDER, false);
  auto* panel = root->AddComponent<UIGauntletChallengesManager>();
  // Below the pause message in the screen's middle, on a dark plate that keeps the lines readable
  // over the board; the lines read from the top.
  engine::Image* plate = screen::Box(root->transform(), "Plate", {0.5f, 0.5f}, {0, -110}, {660, 140},
                                     engine::Color(0.05f, 0.06f, 0.09f, 0.9f));
  plate->raycastTarget = false;
  panel->_plate = plate->gameObject();
  panel->ChallengeText =
      screen::Label(plate->transform(), "ChallengeText", 22, {0, 0}, {620, 120}, engine::TextAnchor::UpperCenter);
  return panel;
}

UIGauntletChallengesManager* UIGauntletChallengesManager::Of(const GameManager_Gauntlet* run) {
  GameObject* go = run ? run->_challengeManager : nullptr;
  return go ? go->GetComponent<UIGauntletChallengesManager>() : nullptr;
}

void UIGauntletChallengesManager::OnEnable() {
  if (!ChallengeText) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  GauntletBattleChallenges* challenges = run ? run->BattleChallenge : nullptr;
  ChallengeText->SetText(challenges ? challenges->DisplayActiveChallenges() : std::string());
  // No challenge (the campaign's own battles): nothing shows.
  if (_plate) _plate->SetActive(!ChallengeText->text().empty());
}
