/*
 * Swaps a battle hero with a neighbour by dragging it along its row. A press stores the pointer's
 * position; while dragged, the hero's place is limited first and LookForPartner then notes who
 * lies under it; the release acts on that note by paying and moving both heroes, or by sending the
 * hero back. The dragging flag separates a click from a real drag, while heroToSwapWith and
 * CursorOverSomeHero carry the result from the last frame to the release.
 */
#include "commands/drag_hero_swap.h"

#include <algorithm>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/where_is_the_card_or_summon.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"

namespace {

bool Has(const HeroVisual* hero, HeroEffects flag) { return hero && hero->Effects() && hero->Effects()->Has(flag); }

bool BoardTakesInput() {
  BoardManager* board = BattleContext::Board();
  return board && board->BoardInteractionON;
}

// A substring test: a tag that contains "Hero" anywhere passes.
bool TaggedHero(const engine::GameObject* go) { return go && go->tag.find("Hero") != std::string::npos; }

}  // namespace

void DragHeroSwap::Awake() { FindParts(); }

void DragHeroSwap::Start() { startingYTrnsPos = transform()->localPosition().y; }

void DragHeroSwap::FindParts() {
  if (!w) w = GetComponent<WhereIsTheCardOrSummon>();
  if (!heroOwner) heroOwner = GetComponent<HeroVisual>();
  if (!_draggable) _draggable = GetComponent<Draggable>();
}

// Without a status component the reduction is 0 and the cost 1. A reduction of 1 gives 0, and one
// of 0.5 leaves 0.5, which rounds to the even 0.
int DragHeroSwap::MoveCost(const HeroVisual& hero) {
  const float reduce = hero.Effects() ? hero.Effects()->ReduceMoveCost() : 0.0f;
  return engine::Mathf::RoundToInt(1.0f - reduce);
}

// A remote hero is not let through by the pre-game shortcut; it falls to the base rule and CanMove
// like a hero in battle.
bool DragHeroSwap::CanDrag() const {
  HeroVisual* hero = heroOwner;
  if (!hero) return false;
  // The reordering before the battle needs no AP and ignores the hero's conditions.
  if (BattleContext::IsPreGame() && !BattleContext::IsRemoteSide(hero->Owner())) return true;
  return DraggableActions::CanDrag() && hero->CanMove();
}

void DragHeroSwap::OnStartDrag() { initialPosition = engine::Input::mousePosition(); }

// The colour tells the player at once whether a drag can follow, before the pointer has moved.
void DragHeroSwap::OnPressed() {
  FindParts();
  if (_draggable) _draggable->StartDrag();
  OnStartDrag();
  HeroVisual* hero = heroOwner;
  if (!hero || BattleContext::IsRemoteSide(hero->Owner())) return;
  hero->HighlightCharacter(true, CanDrag() ? "yellow" : "red");
  initialPosition = engine::Input::mousePosition();
}

void DragHeroSwap::OnReleased() {
  FindParts();
  if (_draggable) _draggable->EndDrag();
  OnEndDrag();  // a second end finds the drag over and only takes the highlights away
  if (heroOwner) heroOwner->HighlightCharacter(false, "green");
}

void DragHeroSwap::Highlight(engine::GameObject* heroObject, bool on, const std::string& colour) const {
  if (HeroVisual* h = heroObject ? heroObject->GetComponent<HeroVisual>() : nullptr) h->HighlightCharacter(on, colour);
}

HeroVisual* DragHeroSwap::Other() const {
  engine::GameObject* go = heroToSwapWith.get();
  return go ? go->GetComponent<HeroVisual>() : nullptr;
}

void DragHeroSwap::OnDraggingInUpdate() {
  engine::Transform* t = transform();
  if (!BoardTakesInput()) {
    // While the board takes no input the hero is pinned to its resting place, local zero.
    t->SetLocalPosition(engine::Vector3::zero());
  } else {
    if (!dragging) {
      endPosition = engine::Input::mousePosition();
      const engine::Vector3 moved = endPosition - initialPosition;
      // Compares squares, so no root is needed: 3 pixels on one axis give 9 and stay a click, 3 on
      // both give 18 and start the drag.
      if (moved.x * moved.x + moved.y * moved.y < DRAG_THRESHOLD_SQR) return;
      if (CanDrag()) {
        if (w) w->BringToFrontOfLayer();
        startingYPos = endPosition.y;
        if (heroOwner) heroOwner->HighlightCharacter(true, "yellow");
        // A spring-back from an earlier release may still be running and would pull against the
        // pointer.
        engine::tween::Kill(t);
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalPosition({t->localPosition().x, t->localPosition().y, _liftedZPos});
      }
      dragging = true;
    }
    // Along the row only, towards the neighbours.
    const int lane = heroOwner && heroOwner->boardSlot() ? heroOwner->boardSlot()->Lane : 1;
    // With the default limits, a hero of lane 0 pulled to x = -2.5 is held at 0 and one pulled to
    // 6 is held at 4. A hero without a slot is treated as lane 1 and may go both ways.
    const float lo = lane == 0 ? 0.0f : _leftLimitX;
    const float hi = lane == 2 ? 0.0f : _rightLimitX;
    t->SetLocalPosition({std::clamp(t->localPosition().x, lo, hi), 0, _liftedZPos});
  }
  LookForPartner();
}

// The flag is worked out anew on every call, but heroToSwapWith is not cleared when nobody is
// found, so the release has to test CursorOverSomeHero before it uses the partner.
void DragHeroSwap::LookForPartner() {
  bool possible = false;
  for (engine::BoxCollider* c :
       engine::Physics::OverlapBox(transform()->position(), {OVERLAP_HALF_X, OVERLAP_HALF_Y, OVERLAP_HALF_Z})) {
    engine::GameObject* go = c->gameObject();
    // The dragged hero's own collider can lie in the box as well and must not become its own
    // partner.
    if (!TaggedHero(go) || go == gameObject()) continue;
    heroToSwapWith = go;
    HeroVisual* other = go->GetComponent<HeroVisual>();
    if (Has(other, HeroEffects::Stasis) || Has(other, HeroEffects::Immoblized)) {
      Highlight(go, true, "red");
    } else {
      Highlight(go, true, "yellow");
      if (heroOwner) heroOwner->HighlightCharacter(true, "yellow");
      possible = true;
    }
  }
  CursorOverSomeHero = possible;
}

void DragHeroSwap::OnEndDrag() {
  HeroVisual* hero = heroOwner;
  if (!dragging) {
    if (hero) hero->HighlightCharacter(false, "green");
    Highlight(heroToSwapWith.get(), false, "green");
    return;
  }
  // Cleared before anything is paid, so a second end for the same release takes the short way out
  // above and cannot pay or move again.
  dragging = false;
  HeroVisual* other = Other();
  if (CursorOverSomeHero && hero && other && other->boardSlot() && hero->boardSlot()) {
    if (!BattleRunHooks::Current().ReorderingHeroes()) {
      const int cost = MoveCost(*hero);
      hero->SetHeroAP(hero->HeroAP() - cost);
      DamageEffects::CreateTextEffect(hero->transform()->position(), "-" + std::to_string(cost) + " AP", 1.0f, 0, 1.0f);
    }
    // A hero without an owner counts as local here.
    const bool send = !(hero->Owner() && hero->Owner()->IsRemote);
    // Kept before the first Move, which gives the hero a new slot; read later, it could send the
    // other hero to the place it already has.
    const int formerSlot = hero->boardSlot()->ID;
    hero->Move(other->boardSlot()->ID, send, true, true);
    other->Move(formerSlot, send, true, false);
    CursorOverSomeHero = false;
  } else if (BattleContext::GamePaused()) {
    transform()->SetLocalPosition(engine::Vector3::zero());
  } else {
    engine::tween::LocalMove(transform(), engine::Vector3::zero(), RETURN_SECONDS).SetEase(engine::Ease::OutQuint);
  }
  // The partner's highlight has to go before the reference to it is cleared.
  if (hero) hero->HighlightCharacter(false, "green");
  Highlight(heroToSwapWith.get(), false, "green");
  heroToSwapWith = nullptr;
  if (w) {
    // The side is read from the tag: "Top" anywhere in it means the top row, anything else the
    // bottom one.
    w->SetVisualState(gameObject()->tag.find("Top") != std::string::npos ? VisualStates::TopHero
                                                                         : VisualStates::BottomHero);
    w->SetHeroSortingOrder();
  }
}

// The Draggable is added second, so a lookup in Awake may miss it; OnPressed runs FindParts again
// for that reason.
void AddHeroSwapDrag(engine::GameObject* hero) {
  hero->AddComponent<DragHeroSwap>();
  hero->AddComponent<Draggable>();
}
