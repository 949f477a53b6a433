/*
 * Counts the local player's turns from game events and writes the number into a label. The count
 * runs on even with no label set, and a completed battle resets it.
 */
#include "ui/battle/turn_counter.h"

#include <string>

#include "battle/game_manager.h"
#include "engine/ui/graphic.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"

void UITurnCounter::Awake() {
  _onTurnStarted.Keep(this, &UITurnCounter::OnTurnStarted);
  _onBattleCompleted.Keep(this, &UITurnCounter::OnBattleCompleted);
}

void UITurnCounter::Start() {
  // A counter that meets its first frame mid-battle keeps the turns it heard.
  if (_label && _turnCount == 0) _label->SetText("");
}

void UITurnCounter::OnDestroy() {
  _onTurnStarted.Drop();
  _onBattleCompleted.Drop();
}

void UITurnCounter::OnTurnStarted(void*, EventTurnStarted& e) {
  GameManager* gm = GameManager::Instance;
  // The null check on the event's player matters: with no local player either, two nulls would
  // compare equal and count a turn.
  if (!gm || !e.Player || e.Player != gm->LocalPlayer()) return;
  ++_turnCount;
  if (_label) _label->SetText(Localizer::Get(TURN_KEY) + " " + std::to_string(_turnCount));
}

void UITurnCounter::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  _turnCount = 0;
  if (_label) _label->SetText("");
}
