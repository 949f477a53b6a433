#include "status/action_status_effects.h"

#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/events/records_cards.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;

StatusEffect_Haste::StatusEffect_Haste() : SheetStatusEffect({.icon = StatusType::Haste, .heroFlags = {Flag(H::Haste)}}) {}

StatusEffect_Haste_Channeled::StatusEffect_Haste_Channeled()
    : SheetStatusEffect({.heroCounter = [](HS& s, float d) { return RaiseBy(s.HasteStacks, d); }, .followsAmount = true}) {}

StatusEffect_Fury::StatusEffect_Fury()
    : SheetStatusEffect({.icon = StatusType::Fury, .text = "Fury", .textColour = 1, .heroFlags = {Flag(H::Fury)}}) {}

StatusEffect_Frenzy::StatusEffect_Frenzy()
    : SheetStatusEffect({.icon = StatusType::Frenzy, .text = "Frenzy", .heroFlags = {Flag(H::Frenzy)}}) {}

StatusEffect_Wrath::StatusEffect_Wrath()
    : SheetStatusEffect({.icon = StatusType::Wrath, .heroFlags = {Flag(H::Wrath)},
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::WrathStacks, &HS::SetWrathStacks, d); },
                         .followsAmount = true,
                         .neverExpires = true}) {}

StatusEffect_Minion_Frenzy::StatusEffect_Minion_Frenzy()
    : SheetStatusEffect({.icon = StatusType::Frenzy, .minionFlags = {Flag(M::Frenzy)}}) {}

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
  HeroVisual* hero = command_support::AsHero(FlagTarget());
  if (!hero || e.Caster != FlagTarget()) return;
  if (Player* side = hero->Owner()) {
    const int lane = hero->startingBoardSlot ? hero->startingBoardSlot->ID + 1 : 1;
    side->DrawACard(lane, true, false, 0, false, nullptr, false);
  }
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
  if (!bearer || e.Caster != bearer || !e.Target || !e.Target->Owner() || e.Target->Owner() == bearer->Owner()) return;
  std::shared_ptr<CardLogic> card = Card();
  std::make_shared<DealDamageCommand>(DamageSource::DOT, ComboType::None, IdOf(e.Target), CasterID, Amount(), false,
                                      card.get(), true, false, false)
      ->AddToQueue();
  PopStatusIcon(StatusType::Wrath);
}
