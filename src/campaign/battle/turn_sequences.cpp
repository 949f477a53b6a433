#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"

void GameManager_Gauntlet::AdvanceGame() {}
engine::Routine GameManager_Gauntlet::RemotePlayerResolutionCO() { co_return; }
engine::Routine GameManager_Gauntlet::RemotePlayerInitiation() { co_return; }
engine::Routine GameManager_Gauntlet::ThinkRemoteCO() { co_return; }
engine::Routine GameManager_Gauntlet::LocalPlayerResolutionCO() { co_return; }
engine::Routine GameManager_Gauntlet::LocalPlayerInitiation() { co_return; }
void GameManager_Gauntlet::ReadyGame() {}

void GameManager_Gauntlet::EndTurn() {
  if (_gm && _gm->IsPreGame) return;
  ++_turnsEnded;
}

engine::Routine GameManager_Gauntlet::EndTurnCO() { co_return; }
bool GameManager_Gauntlet::CheckAllForMinions() const { return false; }
bool GameManager_Gauntlet::CheckAllForDOT() const { return false; }
bool GameManager_Gauntlet::CheckAllForHOT() const { return false; }
void GameManager_Gauntlet::HighlightAllMinions(bool) {}

engine::Routine GameManager_Gauntlet::DrawTurnCards(Player* side) {
  if (!side || !side->heroes) co_return;
  engine::Ref<Player> keep = side;
  const bool spaced = _gm && side == _gm->LocalPlayer();
  bool first = true;
  for (int lane = 1; lane <= 3; ++lane) {
    if (!keep) co_return;
    HeroVisual* hero = side->heroes->GetInLane(lane);
    if (!hero || hero->IsDead()) continue;
    const int count = hero->RefreshAbilityCards() + hero->BonusCardDraw;
    for (int i = 0; i < count; ++i) {
      if (!keep) co_return;
      if (spaced && !first) co_await engine::Seconds{LOCAL_DRAW_SPACING_SECS};
      if (!keep) co_return;
      first = false;
      side->DrawACard(lane, true, false, 0, true, nullptr, false);
    }
  }
}
