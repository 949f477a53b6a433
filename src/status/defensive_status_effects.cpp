/*
 * Gives the defensive statuses their sheet rows and the steps that go beyond holding flags. Begin
 * overrides run the base first and then add their own step, a portrait tint or, for stealth,
 * making enemy heroes drop and replan casts. End overrides that untint let the base finish first
 * and then settle any absorbed damage. That damage lives on the hero as absorbedDamage, so both
 * absorbs share one store.
 */
#include "status/defensive_status_effects.h"

#include <memory>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/flow_commands.h"
#include "engine/ui/graphic.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;

StatusEffect_Absorb::StatusEffect_Absorb()
    : SheetStatusEffect({.id = EffectID::Absorb,
                         .type = EffectTypeID::Buff,
                         .icon = StatusType::Deflect,
                         .text = "Absorb",
                         .heroFlags = {Flag(H::Absorb)}}) {}

// Raises the same Absorb flag as the plain status, so a reader of the flag cannot tell the two
// apart; what differs is the kind, the icon and what End does with the store.
StatusEffect_Absorb_Channeled::StatusEffect_Absorb_Channeled()
    : SheetStatusEffect(
          {.id = EffectID::Absorb_Channeled, .type = EffectTypeID::Channel, .heroFlags = {Flag(H::Absorb)}}) {}

SHARDLANE_SHEET_ROW(StatusEffect_Deflect, {.id = EffectID::Deflect,
                                           .type = EffectTypeID::Stance,
                                           .icon = StatusType::Deflect,
                                           .hideNumber = true,
                                           .heroFlags = {Flag(H::Deflect)}});

StatusEffect_Deflect_Channeled::StatusEffect_Deflect_Channeled()
    : SheetStatusEffect(
          {.id = EffectID::Deflect_Channeled, .type = EffectTypeID::Channel, .heroFlags = {Flag(H::Deflect)}}) {}

StatusEffect_Immune::StatusEffect_Immune()
    : SheetStatusEffect({.id = EffectID::Immune,
                         .type = EffectTypeID::BuffDefense,
                         .icon = StatusType::Immune,
                         .text = "Immune",
                         .heroFlags = {Flag(H::Immune)},
                         .minionFlags = {Flag(M::Immune)}}) {}

StatusEffect_Immune_Channeled::StatusEffect_Immune_Channeled()
    : SheetStatusEffect(
          {.id = EffectID::Immnue_Channeled, .type = EffectTypeID::Channel, .heroFlags = {Flag(H::Immune)}}) {}

SHARDLANE_SHEET_ROW(StatusEffect_LifeSteal,
                    {.id = EffectID::Lifesteal,
                     .type = EffectTypeID::Buff,
                     .icon = StatusType::Lifesteal,
                     .text = "Lifesteal",
                     .heroCounter =
                         [](HS& s, float d) { return RaiseBy(s, &HS::LifeStealStacks, &HS::SetLifeStealStacks, d); },
                     .heroOneStake = true,
                     .endsAtFirstTick = true});

StatusEffect_Stealth::StatusEffect_Stealth()
    : SheetStatusEffect({.id = EffectID::Stealth,
                         .type = EffectTypeID::BuffDefense,
                         .icon = StatusType::Stealth,
                         .hideNumber = true,
                         .heroFlags = {Flag(H::Stealthed)},
                         .minionFlags = {Flag(M::Stealthed)},
                         .endsAtFirstTick = true}) {}

// ---- what the statuses do besides holding their flags ----

namespace {

constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};

HeroVisual* HeroOf(ICharacter* c) { return AsHero(c); }

void Tint(HeroVisual* hero, const engine::Color& color) {
  // A null hero or one without a portrait image is passed over, so callers hand in HeroOf's result
  // unchecked.
  if (hero && hero->view.HeroPortraitImage) hero->view.HeroPortraitImage->SetColor(color);
}

bool Has(HeroVisual* hero, HeroEffects f) { return hero && hero->Effects() && hero->Effects()->Has(f); }

// The portrait turns white again unless the hero is held stunned and silenced.
void Untint(HeroVisual* hero, bool alsoImmune = false) {
  // Callers run this after the base End, so these are the flags that still stand without the ended
  // status. A stunned and silenced hero keeps its colour when alsoImmune is false; with alsoImmune
  // true it keeps it if Immune stands too, and otherwise turns white.
  if (Has(hero, HeroEffects::Stunned) && Has(hero, HeroEffects::Silenced) &&
      (!alsoImmune || Has(hero, HeroEffects::Immune)))
    return;
  Tint(hero, engine::Color::white());
}

}  // namespace

void StatusEffect_Absorb::Begin() {
  SheetStatusEffect::Begin();
  Tint(HeroOf(FlagTarget()), kBlue);
}

// What was stored is dropped.
void StatusEffect_Absorb::End() {
  // End can be called again on an ended status; without this guard a second call would wipe damage
  // stored for a later absorb on the same hero.
  if (Ended()) return;
  HeroVisual* hero = HeroOf(FlagTarget());
  SheetStatusEffect::End();
  Untint(hero);
  if (hero) hero->absorbedDamage = 0;
}

void StatusEffect_Absorb_Channeled::Begin() {
  SheetStatusEffect::Begin();
  Tint(HeroOf(FlagTarget()), kBlue);
}

// What was stored becomes the hero's armour.
void StatusEffect_Absorb_Channeled::End() {
  if (Ended()) return;
  // Fetched before the base End, so the steps after it do not hang on what FlagTarget gives for an
  // ended status.
  HeroVisual* hero = HeroOf(FlagTarget());
  SheetStatusEffect::End();
  Untint(hero);
  if (!hero) return;
  const int stored = hero->absorbedDamage;
  // Emptied before the armour is added, so the same damage cannot be paid out twice. With 7
  // stored, the store goes to 0 and the hero gains 7 Direct_Armor credited to CasterID; with 0
  // stored no armour is added.
  hero->absorbedDamage = 0;
  if (stored > 0) hero->AddArmor(ShieldType::Direct_Armor, stored, CasterID);
}

void StatusEffect_Deflect_Channeled::Begin() {
  SheetStatusEffect::Begin();
  Tint(HeroOf(FlagTarget()), kBlue);
}

void StatusEffect_Deflect_Channeled::End() {
  if (Ended()) return;
  HeroVisual* hero = HeroOf(FlagTarget());
  SheetStatusEffect::End();
  Untint(hero);
}

// Its icon shows 0 as it goes.
void StatusEffect_Immune::End() {
  if (Ended()) return;
  SetAmount(0);
  SheetStatusEffect::End();
}

void StatusEffect_Immune_Channeled::Begin() {
  SheetStatusEffect::Begin();
  HeroVisual* hero = HeroOf(FlagTarget());
  Tint(hero, kYellow);
  if (hero && hero->casting) hero->InterruptCast();
}

void StatusEffect_Immune_Channeled::End() {
  if (Ended()) return;
  HeroVisual* hero = HeroOf(FlagTarget());
  SheetStatusEffect::End();
  Untint(hero, true);
}

// The enemy casts aimed at the hero are planned anew: each card goes back to its caster's hand
// and its caster thinks again half a second later, casting the same card first.
void StatusEffect_Stealth::Begin() {
  SheetStatusEffect::Begin();
  HeroVisual* hero = HeroOf(FlagTarget());
  GameManager* gm = GameManager::Instance;
  // Goes on only when the bearer is a hero of the local player; for other bearers, or without a
  // game manager or local player, the status just does its base Begin.
  if (!hero || !gm || !gm->LocalPlayer() || hero->Owner() != gm->LocalPlayer()) return;
  Player* enemy = gm->RemotePlayer();
  if (!enemy || !enemy->heroes) return;
  AIController* controller = enemy->GetComponent<AIController>();
  // Stays null when the enemy has no controller or its current AI is not an AI_Gauntlet; the casts
  // are then still refunded and replanned, just without the Recast request.
  auto* ai = controller ? dynamic_cast<AI_Gauntlet*>(controller->Current()) : nullptr;
  // Gathered first and acted on afterwards, so that no cast is broken off while the hero list is
  // being walked.
  std::vector<HeroVisual*> aimed;
  for (HeroVisual* foe : enemy->heroes->List()) {
    CastDelay* cast = foe && foe->casting ? foe->castDelay() : nullptr;
    BoardSlot* slot = cast ? cast->TargetSlot() : nullptr;
    if (cast && cast->cl && slot && slot->Character() == hero) aimed.push_back(foe);
  }
  for (HeroVisual* foe : aimed) {
    // Comes before the interruption, because the card is read from the cast that the interruption
    // ends.
    if (ai) ai->Recast(foe, foe->castDelay()->cl.get());
    foe->InterruptAndRefund();
    std::make_shared<AIThinkCommand>(enemy, foe, 0.5f, false, true)->AddToQueue();
  }
}
