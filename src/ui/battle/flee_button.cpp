/*
 * Runs a countdown that unlocks fleeing from a battle and passes the player's choice on to the run
 * manager. Create builds the widgets and wires the click, and three event subscriptions then drive
 * the state. A match start outside shard battles opens the count, the remote player's turn ends
 * advance it, and the end of a battle clears it. A click reads that state and either toggles the
 * flight or shows a refusal that fades.
 */
#include "ui/battle/flee_button.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"

using engine::Color;
using engine::Vector2;

namespace {

// The fill darkens the part of the button still charging; the label stays readable over it.
const Color FILL_COLOR(0.02f, 0.02f, 0.03f, 0.7f);
const Color NOT_READY_COLOR(1, 1, 1, 1);

// These node types keep the countdown out of play: OnMatchStarted returns before it sets
// _battleGoing, so OnTurnEnd ignores the battle's turns.
bool ShardBattle(const GameManager_Gauntlet& run) {
  const GauntletNodeType t = run.CurrentNodeType();
  return t == GauntletNodeType::ShardEvent || t == GauntletNodeType::WorldEvent_SuperElite;
}

}  // namespace

std::string UIGauntletRunBtn::CountdownKey(int turnsLeft) { return "Flee in " + std::to_string(turnsLeft) + " Turns"; }

UIGauntletRunBtn* UIGauntletRunBtn::Create(engine::Transform* parent, Vector2 anchor, Vector2 at, Vector2 size) {
  engine::Text* label = nullptr;
  engine::Button* button =
      screen::TextButton(parent, "FleeButton", anchor, at, size, Localizer::Get(CountdownKey(SHOW_TURNS)), 18, &label);
  auto* self = button->gameObject()->AddComponent<UIGauntletRunBtn>();
  self->_button = button;
  self->_lbl = label;
  engine::Image* fill = screen::Box(button->transform(), "CountdownFill", {0.5f, 0.5f}, {0, 0}, size, FILL_COLOR);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  // The fill spans the whole button, so it must not catch the clicks meant for the button.
  fill->raycastTarget = false;
  fill->transform()->SetAsFirstSibling();
  self->_fillImage = fill;
  // The refusal under the button, clear of the battle log's button above it.
  engine::Text* notReady =
      screen::Label(button->transform(), "NotReadyText", 16, {0, -size.y / 2 - 14}, {size.x + 60, 24});
  notReady->SetColor(Color(1, 1, 1, 0));
  self->_notReadyText = notReady;
  engine::Ref<UIGauntletRunBtn> ref = self;
  button->onClick.AddListener([ref] {
    if (ref) ref->OnClicked();
  });
  return self;
}

void UIGauntletRunBtn::Awake() {
  // Heard from the moment the button exists: it counts while hidden between battles' bars.
  _onMatchStarted.Keep(this, &UIGauntletRunBtn::OnMatchStarted);
  _onBattleEnded.Keep(this, &UIGauntletRunBtn::OnBattleEnded);
  _onTurnEnd.Keep(this, &UIGauntletRunBtn::OnTurnEnd);
}

void UIGauntletRunBtn::OnDestroy() {
  _notReadyFade.Kill();
  _onMatchStarted.Drop();
  _onBattleEnded.Drop();
  _onTurnEnd.Drop();
}

void UIGauntletRunBtn::SetLabel(const std::string& key) {
  if (_lbl) _lbl->SetText(Localizer::Get(key));
}

void UIGauntletRunBtn::OnMatchStarted(void*, EventMatchStarted&) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (run && ShardBattle(*run)) {
    if (_fillImage) _fillImage->gameObject()->SetActive(false);
    // _buttonReady is left alone on this path, so a button that was ready at the end of the
    // previous battle can still be used here.
    return;
  }
  if (_fillImage) {
    _fillImage->gameObject()->SetActive(true);
    _fillImage->SetFillAmount(1);
  }
  if (_notReadyText) _notReadyText->SetColor(Color(1, 1, 1, 0));
  // Readiness outlasts the end of a battle and is withdrawn only here. _turnCount is not reset at
  // this point because OnBattleEnded sets it to zero.
  _buttonReady = false;
  _battleGoing = true;
  SetLabel(CountdownKey(SHOW_TURNS));
}

void UIGauntletRunBtn::OnTurnEnd(void*, EventTurnEnded& e) {
  GameManager* gm = GameManager::Instance;
  // The null test on e.Player comes before the comparison, so an event without a player can't
  // match a missing remote player.
  if (!_battleGoing || !gm || !e.Player || e.Player != gm->RemotePlayer()) return;
  _turnCount = std::min(_turnCount + 1, SHOW_TURNS);
  if (_turnCount >= SHOW_TURNS) {
    _buttonReady = true;
    SetLabel(READY_KEY);
    if (_fillImage) _fillImage->gameObject()->SetActive(false);
    return;
  }
  SetLabel(CountdownKey(SHOW_TURNS - _turnCount));
  // The 0.25 is one part in SHOW_TURNS and has to change with it. After one enemy turn the fill is
  // 0.75 and the label says 3 turns; after three it is 0.25 and 1.
  if (_fillImage) _fillImage->SetFillAmount(1 - 0.25f * static_cast<float>(_turnCount));
}

void UIGauntletRunBtn::OnBattleEnded(void*, EventGauntletBattleCompleted&) {
  _turnCount = 0;
  _battleGoing = false;
  _fleeing = false;
}

void UIGauntletRunBtn::OnClicked() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (_buttonReady && run && run->PlayerTurn) {
    // The new value is handed to the run manager on every accepted press, so the same call both
    // arms the flight and cancels it.
    _fleeing = !_fleeing;
    run->FleeBattle(_fleeing);
    SetLabel(_fleeing ? ARMED_KEY : READY_KEY);
    engine::Audio::PlayOneShot(GameManager_Gauntlet::FLEE_SOUND);
    return;
  }
  // A ready button also lands here when there is no run manager, and then shows the enemy-turn
  // text.
  ShowNotReady(_buttonReady ? ENEMY_TURN_KEY : CHARGING_KEY);
}

void UIGauntletRunBtn::ShowNotReady(const std::string& key) {
  if (!_notReadyText) return;
  _notReadyText->SetText(Localizer::Get(key));
  // A fade left over from an earlier press has to stop first, or it would keep lowering the alpha
  // that is restored on the next line.
  _notReadyFade.Kill();
  _notReadyText->SetColor(NOT_READY_COLOR);
  _notReadyFade = engine::tween::Fade(_notReadyText, 0, NOT_READY_FADE_SECS);
}
