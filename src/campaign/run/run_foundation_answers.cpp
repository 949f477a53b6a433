/*
 * Answers the foundation's questions about the run through settable hooks. Install fills the hooks
 * and Uninstall empties the same ones, so a hook added to one belongs in the other too. The hooks
 * look the run manager up at each call instead of keeping a pointer, and give a neutral answer
 * when there is none.
 */
#include "campaign/run/run_foundation_answers.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_services.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "foundation/histories/history_services.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/hero_collection.h"

namespace {
GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

// The asset names of the roster's monsters that live in the province of the squad's node (or of
// the battle fought without a map): the story texts set them in bold.
std::vector<std::string> CurrentProvinceMonsterNames() {
  std::vector<std::string> names;
  GameManager_Gauntlet* run = Run();
  if (!run) return names;
  const Province here = run->CurrentNodeProvince();
  // Without this return, a monster whose own province is None would match and be listed.
  if (here == Province::None) return names;
  for (const auto& hero : HeroCollection::Instance().All(HeroCollection::Source::All))
    if (hero && hero->Type == HeroType::Monster && hero->Province == here) names.push_back(hero->name);
  return names;
}
}  // namespace

namespace run_foundation_answers {

void Install() {
  // Without a run the progress reads 0.0 and the milestone below reads 0, so callers need no check
  // of their own.
  AssetServices::Get().RunProgress = [] { return Run() ? Run()->TurnPercent() : 0.0f; };
  HistoryServices::Get().currentMilestone = [] { return Run() ? static_cast<int>(Run()->CurrentMilestone()) : 0; };

  BaneServices& banes = BaneServices::Get();
  banes.HasRunManager = [] { return Run() != nullptr; };
  // The setters drop their value when no run exists; nothing is kept for a run that starts later.
  banes.SetMaxTurns = [](int turns) {
    if (Run()) Run()->MaxTurns = turns;
  };
  banes.SetTurnsPerAct = [](int turns) {
    if (Run()) Run()->TurnsPerAct = turns;
  };
  // Falls back to the class constant while there is no run to hold a changed limit.
  banes.MaxActTurns = [] { return Run() ? Run()->MaxActTurns : GameManager_Gauntlet::MAX_ACT_TURNS; };
  banes.SetNoElusives = [](bool on) {
    if (Run()) Run()->NoElusives = on;
  };
  GlobalSettingsTextLinks::CurrentProvinceMonsterNames = CurrentProvinceMonsterNames;
  // Escape opens no menu over the bug-report window.
  KeyboardShortcuts::Escape.bugReportOpen = [] { return Run() && Run()->BugReportOpen; };
}

// Afterwards the hooks are empty, which differs from being installed without a run: they no longer
// give the neutral answers.
void Uninstall() {
  AssetServices::Get().RunProgress = nullptr;
  HistoryServices::Get().currentMilestone = nullptr;
  BaneServices& banes = BaneServices::Get();
  banes.HasRunManager = nullptr;
  banes.SetMaxTurns = nullptr;
  banes.SetTurnsPerAct = nullptr;
  banes.MaxActTurns = nullptr;
  banes.SetNoElusives = nullptr;
  GlobalSettingsTextLinks::CurrentProvinceMonsterNames = nullptr;
  KeyboardShortcuts::Escape.bugReportOpen = nullptr;
}

}  // namespace run_foundation_answers
