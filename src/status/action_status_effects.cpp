/*
 * Implements the statuses driven by their hero's cards and casts, which hold event subscriptions
 * while they run, and a minion's frenzy, which raises two numbers and lowers them again. Launch or
 * Begin subscribes and makes the first change, and the handlers filter the events down to their
 * own bearer. The End overrides first check Ended(), so that a repeated call does not undo the
 * work twice, then take back their own changes before the parent's End closes the status. The
 * sheet rows supply flags, counters and icons as data.
 */
#include "status/action_status_effects.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/buff_appliers.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "status/expire_status_effects.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;

StatusEffect_Haste::StatusEffect_Haste()
    : SheetStatusEffect({.id = EffectID::Haste,
                         .type = EffectTypeID::Buff,
                         .icon = StatusType::Haste,
                         .heroFlags = {Flag(H::Haste)}}) {}

// Works through the HasteStacks counter instead of the Haste flag and has no icon. SubscribeTurns
// has no branch for the Channel kind, so no turn event ticks it down.
SHARDLANE_SHEET_ROW(StatusEffect_Haste_Channeled,
                    {.id = EffectID::Haste_Channeled,
                     .type = EffectTypeID::Channel,
                     .heroCounter = [](HS& s, float d) { return RaiseBy(s.HasteStacks, d); },
                     .followsAmount = true});

// As a CC, Fury stacks by Duration, which SetDuration holds to 1, and listens to the debuff event.
// Frenzy below is a Buff, so it stacks by Amount and listens to the buff event.
SHARDLANE_SHEET_ROW(StatusEffect_Fury, {.id = EffectID::Fury,
                                        .type = EffectTypeID::CC,
                                        .icon = StatusType::Fury,
                                        .text = "Fury",
                                        .textColour = 1,
                                        .heroFlags = {Flag(H::Fury)}});

SHARDLANE_SHEET_ROW(StatusEffect_Frenzy, {.id = EffectID::Frenzy,
                                          .type = EffectTypeID::Buff,
                                          .icon = StatusType::Frenzy,
                                          .text = "Frenzy",
                                          .heroFlags = {Flag(H::Frenzy)}});

StatusEffect_Wrath::StatusEffect_Wrath()
    : SheetStatusEffect(
          {.id = EffectID::Wrath,
           .type = EffectTypeID::Buff,
           .icon = StatusType::Wrath,
           .heroFlags = {Flag(H::Wrath)},
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::WrathStacks, &HS::SetWrathStacks, d); },
           .followsAmount = true,
           .neverExpires = true}) {}

StatusEffect_Minion_Frenzy::StatusEffect_Minion_Frenzy()
    : SheetStatusEffect({.id = EffectID::Minion_Frenzy,
                         .type = EffectTypeID::Buff,
                         .icon = StatusType::Frenzy,
                         .minionFlags = {Flag(M::Frenzy)}}) {}

// ---- haste ----

void StatusEffect_Haste::Begin() {
  SheetStatusEffect::Begin();
  _onAbilityEnded.Keep(this, &StatusEffect_Haste::OnAbilityEnded);
}

void StatusEffect_Haste::End() {
  if (Ended()) return;
  _onAbilityEnded.Drop();
  SheetStatusEffect::End();
}

void StatusEffect_Haste::OnAbilityEnded(void*, EventAbilityEnded& e) {
  if (Ended()) return;
  HeroVisual* hero = AsHero(FlagTarget());
  if (!hero || e.Caster != FlagTarget()) return;
  if (Player* side = hero->Owner()) {
    // The lane passed to the draw counts from 1: slot ID 0 gives lane 1, and a hero without a
    // starting slot draws for lane 1 too.
    const int lane = hero->startingBoardSlot ? hero->startingBoardSlot->ID + 1 : 1;
    side->DrawACard(lane, true, false, 0, false, nullptr, false);
  }
  // The stack is spent even when the hero has no side to draw for. From an Amount of 2, the first
  // cast leaves 1 and the second leaves 0, which ends the status.
  SetAmount(Amount() - 1);
  if (Amount() < 1) End();
}

// ---- wrath ----

void StatusEffect_Wrath::Launch() {
  _onCardPlayed.Keep(this, &StatusEffect_Wrath::OnCardPlayed);
  SheetStatusEffect::Launch();
}

void StatusEffect_Wrath::End() {
  if (Ended()) return;
  _onCardPlayed.Drop();
  SheetStatusEffect::End();
}

void StatusEffect_Wrath::OnCardPlayed(void*, EventCardPlayed& e) {
  if (Ended()) return;
  ICharacter* bearer = FlagTarget();
  // A card with no target, or aimed at a character without an owner or on the bearer's own side,
  // causes no strike.
  if (!bearer || e.Caster != bearer || !e.Target || !e.Target->Owner() || e.Target->Owner() == bearer->Owner()) return;
  std::shared_ptr<CardLogic> card = Card();
  // The damage is queued, not dealt inside the handler. Re-application adds to Amount and
  // overwrites CasterID, so the whole stack strikes in the name of whoever gave it last.
  std::make_shared<DealDamageCommand>(DamageSource::DOT, ComboType::None, IdOf(e.Target), CasterID, Amount(), false,
                                      card.get(), true, false, false)
      ->AddToQueue();
  PopStatusIcon(StatusType::Wrath);
}

// ---- the fixed AP cost ----

void StatusEffect_SetAP::Begin() {
  // Cards already in the hand get the cost here, later ones through the subscription. Re-applying
  // a CC changes its Duration alone, so the cost stays at the first Amount.
  if (HeroVisual* hero = AsHero(Target()))
    if (hero->handVis) hero->handVis->SetAPCost(Amount());
  _onCardAdded.Keep(this, &StatusEffect_SetAP::OnCardAddedToHand);
}

void StatusEffect_SetAP::End() {
  if (Ended()) return;
  _onCardAdded.Drop();
  if (HeroVisual* hero = AsHero(Target()))
    if (hero->handVis) hero->handVis->ResetAPCost();
  BaseStatusEffect::End();
}

void StatusEffect_SetAP::OnCardAddedToHand(void*, EventCardAddedToHand& e) {
  if (Ended() || !e.Hero || !e.Card || e.Hero != Target()) return;
  e.Card->SetCurrentAPCost(Amount());
}

// ---- the card played twice ----

void StatusEffect_PlayCardMult::Begin() {
  _cardLogic = CardLogic::Get(CardLogicID);
  _onCardPlayed.Keep(this, &StatusEffect_PlayCardMult::OnCardPlayed);
  _onTurnEnd.Keep(this, &StatusEffect_PlayCardMult::OnTurnEnd);
  ApplyStatusIcon(StatusType::CardImage, false);
}

void StatusEffect_PlayCardMult::End() {
  if (Ended()) return;
  _onCardPlayed.Drop();
  _onTurnEnd.Drop();
  BaseStatusEffect::End();
}

void StatusEffect_PlayCardMult::OnCardPlayed(void*, EventCardPlayed& e) {
  HeroVisual* hero = AsHero(Target());
  if (Ended() || !hero || e.Caster != hero || !e.Card || !e.Card->CardAsset) return;
  Player* side = hero->Owner();
  if (side) {
    // The copy is built from the asset's ID, so it is a card logic of its own, and setting its
    // cost to 0 leaves the played card's cost alone.
    std::shared_ptr<CardLogic> copy = CardLogic::Create(e.Card->CardAsset->ID, side, hero, -1);
    if (copy) {
      copy->SetCurrentAPCost(0);
      BoardSlot* lane = hero->startingBoardSlot && side->Board
                            ? side->Board->GetSummonByLane(hero->startingBoardSlot->Lane)
                            : nullptr;
      side->PlayAnAbilityFromHand(copy->ID, lane, side, hero);
    }
  }
  // Reached even when the hero has no side or no copy could be made: one played card spends the
  // status either way.
  End();
}

void StatusEffect_PlayCardMult::OnTurnEnd(void*, EventTurnEnded& e) {
  HeroVisual* hero = AsHero(Target());
  if (!Ended() && hero && e.Player == hero->Owner()) End();
}

// ---- a minion's frenzy ----

void StatusEffect_Minion_Frenzy::Launch() {
  // Both increases are fixed here, ahead of Begin, which reads them. Stacking and decay change
  // Amount() later but not these fields, so a frenzy begun with 3 and stacked to 5 still takes off
  // 3 at its end.
  _atkDamageIncrease = Amount();
  std::shared_ptr<CardLogic> card = Card();
  AbilityEffects* frenzy = card ? card->GetAbility<ApplyFrenzy>() : nullptr;
  _atkSpeedIncrease = frenzy ? static_cast<float>(frenzy->Value3) : 0.0f;
  if (Duration() == 0) DoesntExpire = true;
  SheetStatusEffect::Launch();
}

void StatusEffect_Minion_Frenzy::Begin() {
  SheetStatusEffect::Begin();
  if (auto* minion = dynamic_cast<Minion*>(Target())) {
    minion->MinionFrenzy(_atkSpeedIncrease, _atkDamageIncrease);
    _raised = true;
  }
}

void StatusEffect_Minion_Frenzy::End() {
  if (Ended()) return;
  if (auto* minion = dynamic_cast<Minion*>(Target())) {
    HideExpireMarker(minion->gameObject(), true);
    // Taken off only if Begin raised it; a frenzy that ends before it has begun must not lower the
    // minion's numbers.
    if (_raised) minion->MinionFrenzy(-_atkSpeedIncrease, -_atkDamageIncrease);
    if (OneSummonManager* view = minion->gameObject()->GetComponent<OneSummonManager>()) view->RemoveMinionSpecIcon();
  }
  _raised = false;
  SheetStatusEffect::End();
}
