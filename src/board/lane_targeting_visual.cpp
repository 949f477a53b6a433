/*
 * Turns a whole lane into one drop area during a card drag. Start looks up the lane's four slots,
 * the top pair from the remote player and the bottom pair from the local one, subscribes to the
 * drag events and hides the object. A drag start shows it if one of those slots is on the board's
 * active target list, and a drag end hides it. GetTarget narrows the slot AimedSlot picks to one
 * whose marker is showing.
 */
#include "board/lane_targeting_visual.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/player_area.h"
#include "engine/ui/graphic.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"

namespace {

void SetMaterial(engine::GameObject* fx, const std::string& mat) {
  if (!fx) return;
  if (auto* r = fx->GetComponent<engine::SpriteRenderer>()) r->sprite = mat;
}

}  // namespace

void LaneTargetingVisual::Start() {
  GameManager* gm = GameManager::Instance;
  if (gm) {
    _topPlayer = gm->RemotePlayer();
    _bottomPlayer = gm->LocalPlayer();
  }
  if (_topPlayer && _topPlayer->Board) {
    _topHero = _topPlayer->Board->GetHeroSlot(lane);
    // Summon slots are indexed from ROW_OFFSET: lane 1 pairs hero slot 1 with summon slot 1 +
    // ROW_OFFSET.
    _topMinion = _topPlayer->Board->GetSummonSlot(lane + PlayerArea::ROW_OFFSET);
  }
  if (_bottomPlayer && _bottomPlayer->Board) {
    _bottomHero = _bottomPlayer->Board->GetHeroSlot(lane);
    _bottomMinion = _bottomPlayer->Board->GetSummonSlot(lane + PlayerArea::ROW_OFFSET);
  }
  // The subscriptions must outlast the SetActive(false) below, because OnCardStartDrag is what
  // switches the object back on; they end in OnDestroy.
  _onCardStartDrag.Keep(this, &LaneTargetingVisual::OnCardStartDrag);
  _onCardEndDrag.Keep(this, &LaneTargetingVisual::OnCardEndDrag);
  ShowOffLook();
  if (_laneHighlight) _laneHighlight->SetActive(true);
  gameObject()->SetActive(false);
}

void LaneTargetingVisual::OnDestroy() { Unsubscribe(); }

void LaneTargetingVisual::Unsubscribe() {
  _onCardStartDrag.Drop();
  _onCardEndDrag.Drop();
}

void LaneTargetingVisual::OnCardStartDrag(void*, EventCardStartDrag&) {
  gameObject()->SetActive(true);
  // Without a board manager there is no list, so nothing counts as offered and the lane is hidden
  // again.
  const std::vector<BoardSlot*>* active =
      BoardManager::instance ? &BoardManager::instance->_activeTargetingLocations : nullptr;
  bool offered = false;
  if (active)
    for (BoardSlot* s : {_topHero, _topMinion, _bottomHero, _bottomMinion})
      if (s && std::find(active->begin(), active->end(), s) != active->end()) offered = true;
  if (!offered) gameObject()->SetActive(false);
}

void LaneTargetingVisual::OnCardEndDrag(void*, EventCardEndDrag&) {
  // Resets the look before hiding, as OnCardStartDrag does not: a lane that was lit at the drop
  // would otherwise reappear lit on the next drag.
  ShowOffLook();
  gameObject()->SetActive(false);
}

void LaneTargetingVisual::OnPointerEnter(engine::PointerEventData&) { ShowHoverLook(); }
void LaneTargetingVisual::OnPointerExit(engine::PointerEventData&) { ShowOffLook(); }

void LaneTargetingVisual::ShowOffLook() {
  _hoverLook = false;
  ApplyLook(_offColor, _offCoreColor, _offMat, _offEdgeMat);
}

void LaneTargetingVisual::ShowHoverLook() {
  _hoverLook = true;
  ApplyLook(_hoverColor, _hoverCoreColor, _hoverMat, _hoverEdgeMat);
}

void LaneTargetingVisual::ApplyLook(const engine::Color& laneColor, const engine::Color& core, const std::string& mat,
                                    const std::string& edgeMat) {
  for (engine::Image* image : _laneImages)
    if (image) image->SetColor(laneColor);
  if (_laneCoreImage) _laneCoreImage->SetColor(core);
  SetMaterial(_laneLeftFX, mat);
  SetMaterial(_laneRightFX, mat);
  SetMaterial(_laneLeftEdgeFX, edgeMat);
  SetMaterial(_laneRightEdgeFX, edgeMat);
}

BoardSlot* LaneTargetingVisual::GetTarget(const CardAsset* card, Player* player) const {
  BoardSlot* slot = AimedSlot(card, player);
  if (!slot || !slot->TargetLocation) return nullptr;
  // Only a slot offered as a target now: its marker is showing.
  return slot->TargetLocation->gameObject()->activeInHierarchy() ? slot : nullptr;
}

BoardSlot* LaneTargetingVisual::AimedSlot(const CardAsset* card, Player* player) const {
  if (!card) return nullptr;
  const bool enemyBoard = card->TargetsEnemyBoard();
  const bool isTop = player == _topPlayer;
  // True when exactly one of the two flags holds. The bottom player's card against the enemy board
  // gives the top pair, the top player's same card the bottom pair. A player other than _topPlayer
  // counts as the bottom one.
  const bool topPair = (enemyBoard && !isTop) || (!enemyBoard && isTop);
  BoardSlot* hero = topPair ? _topHero : _bottomHero;
  BoardSlot* minion = topPair ? _topMinion : _bottomMinion;
  // A blocking minion marks the hero slot behind it: a card dropped on that lane goes to the
  // blocker, as it would if the summon slot itself were marked.
  bool blocked = (minion && minion->Blocked) || (hero && hero->Blocked);
  // The || binds before the ?:, so either condition picks the minion slot. The result is null if
  // Start found no such slot.
  return card->TargetsOnlyMyMinons() || blocked ? minion : hero;
}
