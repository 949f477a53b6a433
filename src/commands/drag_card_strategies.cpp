/*
 * Turns the drop of a whole card into a play. The summon drag lights slots at its start, and at
 * its end casts a ray from the camera through the card and either starts the cast delay into the
 * slot it hit or slides the card back to the hand slot saved at the start. The untargeted drag has
 * nothing to aim at and plays on release. Both find their battle card through the id on a parent
 * holder. AddCardDragStrategies has to run before ChooseCardDrag, which can only switch on
 * components already on the card.
 */
#include "commands/drag_card_strategies.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hand_visual_slots.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/drag_on_target.h"
#include "effects/resources/overload_effects.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "status/base_status_effect.h"

namespace {

bool Has(const HeroVisual* hero, HeroEffects flag) { return hero && hero->Effects() && hero->Effects()->Has(flag); }

// A missing holder gives -1, and an id below 1 or one that CardCreated does not know gives null,
// so Get is asked only for a card that exists.
std::shared_ptr<CardLogic> CardOf(const engine::Component& part) {
  IDHolder* holder = part.GetComponentInParent<IDHolder>();
  const int id = holder ? holder->UniqueID() : -1;
  return id > 0 && CardLogic::CardCreated(id) ? CardLogic::Get(id) : nullptr;
}

void Lift(WhereIsTheCardOrSummon* where, int& savedHandSlot) {
  if (!where) return;
  savedHandSlot = where->Slot();
  where->SetVisualState(VisualStates::Dragging);
  where->BringToFront();
}

}  // namespace

// ---- a minion card onto the board ----

void DragSummonOnBoard::Awake() { FindParts(); }

// Fills only the links that are still null, so it can be repeated at the start and end of a drag
// and picks up parts that were not there at Awake.
void DragSummonOnBoard::FindParts() {
  if (!whereIsCard) whereIsCard = GetComponentInParent<WhereIsTheCardOrSummon>();
  if (!manager) manager = GetComponentInParent<OneCardManager>();
  if (!cd) cd = gameObject()->GetComponentInChildren<CastDelay>(true);
}

HeroVisual* DragSummonOnBoard::Caster() const { return cd ? cd->HeroOwner() : nullptr; }

bool DragSummonOnBoard::CanDrag() const {
  if (!DraggableActions::CanDrag() || !manager || !manager->CanBePlayedNow()) return false;
  HeroVisual* hero = Caster();
  if (!hero || Has(hero, HeroEffects::Stunned) || Has(hero, HeroEffects::Silenced) || Has(hero, HeroEffects::Sleep))
    return false;
  // A hero without a channeling component counts as free to cast.
  if (HeroChanneling* channel = hero->Channeling(); channel && channel->IsActive) return false;
  return !hero->casting;
}

void DragSummonOnBoard::OnStartDrag() {
  FindParts();
  if (!CanDrag()) return;
  // Has to be read before Lift, which sets the state to Dragging; afterwards a missed drop would
  // restore Dragging itself.
  if (whereIsCard) tempState = whereIsCard->VisualState();
  Lift(whereIsCard, savedHandSlot);
  BoardManager* board = BattleContext::Board();
  std::shared_ptr<CardLogic> card = CardOf(*this);
  if (board && card && card->CardAsset) board->CreateTargetingLocations(Caster(), card->CardAsset.get(), false, true);
}

void DragSummonOnBoard::OnEndDrag() {
  FindParts();
  BoardManager* board = BattleContext::Board();
  BoardSlot* slot = nullptr;
  if (engine::Camera* cam = engine::Camera::main(); cam && board) {
    const engine::Vector3 from = cam->transform()->position();
    // The ray runs from the camera through the card, so the marker behind the card on the screen
    // is the one found. Untagged hits are skipped, and the first tagged hit decides, even when it
    // converts to no slot.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(engine::Ray(from, transform()->position() - from), RAY_LENGTH)) {
      engine::GameObject* go = hit.gameObject();
      if (!go || go->tag.find(BoardTargetLocation::TAG) == std::string::npos) continue;
      slot = board->ConvertTargetLocationToEnemy(go);
      break;
    }
  }
  std::shared_ptr<CardLogic> card = CardOf(*this);
  HeroVisual* hero = Caster();
  Player* side = playerOwner();
  // All five are tested before the first payment, so the code below uses them unchecked.
  if (!slot || !card || !hero || !side || !cd) {
    // A miss: the card goes back to its place in the hand, nothing paid.
    if (whereIsCard) {
      whereIsCard->SetHandSortingOrder();
      whereIsCard->SetVisualState(tempState);
    }
    HandVisual* hand = cd ? cd->handVis : nullptr;
    engine::Transform* holder = hand && hand->slots ? hand->slots->transform() : nullptr;
    // The range test keeps GetChild from being asked for a slot the hand does not have.
    if (holder && savedHandSlot >= 0 && savedHandSlot < holder->childCount())
      engine::tween::LocalMove(transform(), holder->GetChild(savedHandSlot)->localPosition(), RETURN_SECONDS);
    targetValid = false;
    if (board) board->ResetTargetingLocations();
    return;
  }
  // The summon's Overload part is spent from the caster's status, the rest from the pool.
  const Player::SummonPayment pay = Player::SummonCost(*card, hero);
  if (Has(hero, HeroEffects::Overload)) {
    auto statuses = BaseStatusEffect::GetEffects(EffectID::Overload, hero->ID());
    auto* overload = statuses && !statuses->empty() ? dynamic_cast<StatusEffect_Overload*>(statuses->front()) : nullptr;
    if (overload) {
      // For a cost split into 2 overload and 3 pool, the status loses 2, the card records 2 and
      // the pool below loses 3.
      overload->ChangeAmount(-pay.overload);
      card->SetOverloadedAPUsed(pay.overload);
    }
  }
  if (Player* local = BattleContext::LocalSide()) local->SetAPLeft(local->APLeft() - static_cast<float>(pay.pool));
  cd->StartDelaySummon(side->ID(), card->ID, slot->ID, !side->IsRemote);
  targetValid = false;
  if (board) board->ResetTargetingLocations();
}

// ---- a card without a target ----

void DragAbilityNoTarget::Awake() { FindParts(); }

void DragAbilityNoTarget::FindParts() {
  if (!whereIsCard) whereIsCard = GetComponentInParent<WhereIsTheCardOrSummon>();
  if (!manager) manager = GetComponentInParent<OneCardManager>();
}

bool DragAbilityNoTarget::CanDrag() const {
  return DraggableActions::CanDrag() && manager && manager->CanBePlayedNow();
}

void DragAbilityNoTarget::OnStartDrag() {
  FindParts();
  Lift(whereIsCard, savedHandSlot);
}

void DragAbilityNoTarget::OnEndDrag() {
  Player* side = playerOwner();
  std::shared_ptr<CardLogic> card = CardOf(*this);
  auto* cd = gameObject()->GetComponentInChildren<CastDelay>(true);
  HeroVisual* hero = cd ? cd->HeroOwner() : nullptr;
  if (!side || !card || !hero) return;
  // The play names the caster's own slot and side; the AP is paid now, as for an instant card.
  const int cost = card->CurrentAPCost();
  // With 5 AP and a cost of 2 the hero is set to 3 before the event is raised and before the card
  // is played.
  hero->SetHeroAP(hero->HeroAP() - cost);
  EventAPSpentOnCard record(card.get(), hero, cost);
  EventAPSpentOnCard::Trigger(this, record);
  side->PlayAnAbilityFromHand(card->ID, hero->boardSlot(), hero->Owner(), hero);
}

// ---- the token's drags ----

void AddCardDragStrategies(engine::GameObject* card) {
  card->AddComponent<DragSummonOnBoard>();
  card->AddComponent<DragAbilityNoTarget>();
  auto* drag = card->AddComponent<Draggable>();
  drag->SetEnabled(false);
}

// IsMinion is tested first, so a minion card gets the summon drag even when its Targets says
// NoTarget.
void ChooseCardDrag(engine::GameObject* card, const CardAsset& asset) {
  DraggableActions* own = nullptr;
  if (asset.IsMinion) own = card->GetComponent<DragSummonOnBoard>();
  else if (asset.Targets == TargetingOptions::NoTarget) own = card->GetComponent<DragAbilityNoTarget>();
  // This switch and the tip's below are opposites, so one pull does not move the whole card and
  // the arrow together.
  if (Draggable* drag = card->GetComponent<Draggable>()) {
    drag->SetEnabled(own != nullptr);
    if (own) drag->da = own;
  }
  if (auto* tip = DragTipOf(card))
    if (Draggable* tipDrag = tip->GetComponent<Draggable>()) tipDrag->SetEnabled(own == nullptr);
}
