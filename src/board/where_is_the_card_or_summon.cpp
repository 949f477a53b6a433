/*
 * Keeps a card's visual state, hover preview and drawing order in step. The sorting methods set
 * the canvas's order and then pass through SetLayer, which puts the sprite renderers on the
 * canvas's layer too; without a canvas they do nothing. The parts come from FindParts or
 * GiveParts, and Awake searches only when none were given.
 */
#include "board/where_is_the_card_or_summon.h"

#include <string>
#include <utility>

#include "board/hover_preview.h"
#include "engine/ui/canvas.h"
#include "engine/world/sprite_renderer.h"

void WhereIsTheCardOrSummon::Awake() {
  if (!partsGiven_) FindParts();
}

void WhereIsTheCardOrSummon::GiveParts(HoverPreview* hoverPart, engine::Canvas* canvasPart,
                                       std::vector<engine::SpriteRenderer*> renderers) {
  hover = hoverPart;
  canvas = canvasPart;
  sr = std::move(renderers);
  // Has an effect only if set before Awake runs; a later FindParts call still replaces the given
  // parts.
  partsGiven_ = true;
}

void WhereIsTheCardOrSummon::FindParts() {
  hover = GetComponent<HoverPreview>();
  if (!hover) hover = GetComponentInChildren<HoverPreview>(true);
  canvas = GetComponentInChildren<engine::Canvas>(true);
  sr = gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
}

void WhereIsTheCardOrSummon::SetVisualState(VisualStates value) {
  // Recorded even when there is no preview to switch.
  state = value;
  if (!hover) return;
  switch (value) {
    case VisualStates::BottomHand:
    case VisualStates::BottomBoard:
    case VisualStates::TopBoard:
    case VisualStates::Dragging:
    case VisualStates::Casting:
    case VisualStates::Waiting: hover->SetThisPreviewEnabled(true); break;
    case VisualStates::Transition:
    case VisualStates::TopHand: hover->SetThisPreviewEnabled(false); break;
    case VisualStates::BottomHero:
    // Hero portraits leave the preview as it was.
    case VisualStates::TopHero: break;
  }
}

void WhereIsTheCardOrSummon::SetLayer(const char* layer) {
  if (!canvas) return;
  // A card is put on its layer again with every change of place, mostly onto the one it is on.
  if (canvas->sortingLayerName() != layer) canvas->SetSortingLayerName(layer);
  const std::string& name = canvas->sortingLayerName();
  // Runs even when the canvas was already on the layer, so a renderer that differs is brought into
  // line.
  for (engine::SpriteRenderer* s : sr)
    if (s && s->sortingLayerName != name) s->sortingLayerName = name;
}

void WhereIsTheCardOrSummon::BringToFront() {
  if (!canvas) return;
  canvas->SetSortingOrder(TopSortingOrder);
  SetLayer(LAYER_ABOVE_EVERYTHING);
}

void WhereIsTheCardOrSummon::BringToFrontOfLayer() {
  if (!canvas) return;
  canvas->SetSortingOrder(TopSortingOrder);
}

void WhereIsTheCardOrSummon::SetEnemyHeroPortraits() {
  // Moves the canvas alone; the sprite renderers and the sorting order stay as they are.
  if (canvas) canvas->SetSortingLayerName(LAYER_ENEMY_PORTRAITS);
}

// Place 0 gives -5, place 1 gives -10, place 4 gives -25: later places draw behind earlier ones,
// with a gap of 5 between neighbours.
int WhereIsTheCardOrSummon::HandSortingOrder(int placeInHand) { return -(placeInHand + 1) * 5; }

void WhereIsTheCardOrSummon::SetHandSortingOrder() {
  if (!canvas) return;
  // Slot -1 means no place in the hand: the order is kept and only the layer changes.
  if (slot != -1) canvas->SetSortingOrder(HandSortingOrder(slot));
  SetLayer(LAYER_CARDS);
}

void WhereIsTheCardOrSummon::SetHeroSortingOrder() {
  if (!canvas) return;
  // Also takes back the raised order that BringToFront leaves.
  canvas->SetSortingOrder(0);
  SetLayer(LAYER_PORTRAITS);
}

void WhereIsTheCardOrSummon::SetBoardSortingOrder() {
  if (!canvas) return;
  canvas->SetSortingOrder(0);
  SetLayer(LAYER_SUMMONS);
}

void WhereIsTheCardOrSummon::SetCastingSortingOrder() {
  if (!canvas) return;
  canvas->SetSortingOrder(0);
  SetLayer(LAYER_CASTING);
}
