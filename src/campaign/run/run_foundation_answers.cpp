#include "campaign/run/run_foundation_answers.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/asset_services.h"
#include "foundation/banes/bane_services.h"
#include "foundation/histories/history_services.h"
#include "foundation/types/campaign_types.h"

namespace {
GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }
}  // namespace

namespace run_foundation_answers {

void Install() {
  AssetServices::Get().RunProgress = [] { return Run() ? Run()->TurnPercent() : 0.0f; };
  HistoryServices::Get().currentMilestone = [] { return Run() ? static_cast<int>(Run()->CurrentMilestone()) : 0; };

  BaneServices& banes = BaneServices::Get();
  banes.HasRunManager = [] { return Run() != nullptr; };
  banes.SetMaxTurns = [](int turns) {
    if (Run()) Run()->MaxTurns = turns;
  };
  banes.SetTurnsPerAct = [](int turns) {
    if (Run()) Run()->TurnsPerAct = turns;
  };
  banes.MaxActTurns = [] { return Run() ? Run()->MaxActTurns : GameManager_Gauntlet::MAX_ACT_TURNS; };
  banes.SetNoElusives = [](bool on) {
    if (Run()) Run()->NoElusives = on;
  };
}

void Uninstall() {
  AssetServices::Get().RunProgress = nullptr;
  HistoryServices::Get().currentMilestone = nullptr;
  BaneServices& banes = BaneServices::Get();
  banes.HasRunManager = nullptr;
  banes.SetMaxTurns = nullptr;
  banes.SetTurnsPerAct = nullptr;
  banes.MaxActTurns = nullptr;
  banes.SetNoElusives = nullptr;
}

}  // namespace run_foundation_answers
