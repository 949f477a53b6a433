/*
 * Clears the registration of each battle screen slot, so rules find none until a scene registers
 * again.
 */
#include "campaign/run/run_screens_battle.h"

// A new ScreenSlot interface in the header needs a line here; RunQuickSlots keeps no slot.
void ForgetRunBattleScreens() {
  RunDialogue::_registered.Forget();
  RunTurnBanner::_registered.Forget();
  RunAPBar::_registered.Forget();
  RunFuryBar::_registered.Forget();
  RunEndTurnRings::_registered.Forget();
  RunObjectivePanel::_registered.Forget();
  RunBossDisplay::_registered.Forget();
  RunDamageBreakdown::_registered.Forget();
  RunDeckManipulator::_registered.Forget();
  RunCardPreview::_registered.Forget();
  RunArtifactPreview::_registered.Forget();
  RunCardMovement::_registered.Forget();
  RunCodex::_registered.Forget();
  RunTipPopup::_registered.Forget();
}
