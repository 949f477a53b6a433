/*
 * Builds each crowd-control status from one row of data (id, type, icon, text and the flags it
 * holds) and adds what needs code: portrait tints, interrupted casts, looping visuals and hand
 * costs. The overrides wrap the SheetStatusEffect method of the same name; the exception is the
 * channelled immobilize's Launch, which finds its bearer itself. Every End override tests Ended()
 * first, so a second call does nothing. Those that still need the bearer after the sheet's End
 * fetch it beforehand.
 */
#include "status/crowd_control_status_effects.h"

#include <exception>
#include <string>

#include "battle/character_casts.h"
#include "battle/hero_channeling.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/fx_loop_controls.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "commands/damage_commands.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"
#include "status/status_loop_fx.h"

using H = HeroEffects;
using M = MinionEffects;

StatusEffect_Stun::StatusEffect_Stun()
    : SheetStatusEffect({.id = EffectID::Stun,
                         .type = EffectTypeID::CC,
                         .icon = StatusType::Stun,
                         .text = "Stun",
                         .heroFlags = {Flag(H::Stunned)},
                         .minionFlags = {Flag(M::Stunned)}}) {}

// Typed Channel and given neither icon nor text; the magenta portrait set in Begin shows the
// status instead. The channelled silence, immobilize and stasis rows follow the same pattern.
StatusEffect_Stun_Channeled::StatusEffect_Stun_Channeled()
    : SheetStatusEffect({.id = EffectID::Stun_Channeled,
                         .type = EffectTypeID::Channel,
                         .heroFlags = {Flag(H::Stunned)},
                         .minionFlags = {Flag(M::Stunned)}}) {}

StatusEffect_Silence::StatusEffect_Silence()
    : SheetStatusEffect({.id = EffectID::Silence,
                         .type = EffectTypeID::CC,
                         .icon = StatusType::Silence,
                         .text = "Silence",
                         .heroFlags = {Flag(H::Silenced)},
                         .minionFlags = {Flag(M::Silenced)}}) {}

StatusEffect_Silence_Channeled::StatusEffect_Silence_Channeled()
    : SheetStatusEffect({.id = EffectID::Silence_Channeled,
                         .type = EffectTypeID::Channel,
                         .heroFlags = {Flag(H::Silenced)},
                         .minionFlags = {Flag(M::Silenced)}}) {}

SHARDLANE_SHEET_ROW(StatusEffect_Immobilize, {.id = EffectID::Immobilize,
                                              .type = EffectTypeID::CC,
                                              .icon = StatusType::Immobilize,
                                              .text = "Root",
                                              .heroFlags = {Flag(H::Immoblized)},
                                              .minionFlags = {Flag(M::Immobilize)}});

StatusEffect_Immobilize_Channeled::StatusEffect_Immobilize_Channeled()
    : SheetStatusEffect(
          {.id = EffectID::Immobilize_Channeled, .type = EffectTypeID::Channel, .heroFlags = {Flag(H::Immoblized)}}) {}

// Typed Buff, not CC, although it freezes its bearer. With no minion flags listed, the row gives a
// minion nothing to hold.
StatusEffect_Stasis::StatusEffect_Stasis()
    : SheetStatusEffect({.id = EffectID::Stasis,
                         .type = EffectTypeID::Buff,
                         .icon = StatusType::Stasis,
                         .text = "STASIS",
                         .heroFlags = {Flag(H::Stasis)}}) {}

StatusEffect_Stasis_Channeled::StatusEffect_Stasis_Channeled()
    : SheetStatusEffect(
          {.id = EffectID::Stasis_Channeled, .type = EffectTypeID::Channel, .heroFlags = {Flag(H::Stasis)}}) {}

StatusEffect_Daze::StatusEffect_Daze()
    : SheetStatusEffect({.id = EffectID::Daze,
                         .type = EffectTypeID::Debuff,
                         .icon = StatusType::Daze,
                         .text = "Daze",
                         .heroFlags = {Flag(H::Daze)}}) {}

StatusEffect_Blind::StatusEffect_Blind()
    : SheetStatusEffect({.id = EffectID::Blind,
                         .type = EffectTypeID::CC,
                         .icon = StatusType::Blind,
                         .text = "Blind",
                         .heroFlags = {Flag(H::Blind)}}) {}

// Lists the same flags as silence under its own id and type: code that reads Silenced sees no
// difference, while code that goes by type finds a Debuff here and CC there.
StatusEffect_Polymorph::StatusEffect_Polymorph()
    : SheetStatusEffect({.id = EffectID::Polymorph,
                         .type = EffectTypeID::Debuff,
                         .icon = StatusType::Polymorph,
                         .text = "Polymorph",
                         .heroFlags = {Flag(H::Silenced)},
                         .minionFlags = {Flag(M::Silenced)}}) {}

// ---- what the statuses do besides holding their flags ----

namespace {

constexpr engine::Color kMagenta{1, 0, 1, 1};

// The picture that shows the bearer: a hero's portrait, a minion's portrait on its board view.
engine::Image* Portrait(ICharacter* c) {
  if (HeroVisual* hero = AsHero(c)) return hero->view.HeroPortraitImage;
  // A minion without a board view yields null, which Tint takes as nothing to colour.
  if (auto* minion = dynamic_cast<Minion*>(c)) return minion->Manager ? minion->Manager->SummonPortraitImage : nullptr;
  return nullptr;
}

void Tint(ICharacter* c, const engine::Color& color) {
  if (engine::Image* image = Portrait(c)) image->SetColor(color);
}

bool HasAll(ICharacter* c, std::initializer_list<HeroEffects> flags) {
  HeroVisual* hero = AsHero(c);
  // A minion, or a hero without an effects object, answers false whatever flags are asked for.
  if (!hero || !hero->Effects()) return false;
  for (HeroEffects f : flags)
    if (!hero->Effects()->Has(f)) return false;
  return true;
}

// Stops a hero's cast, and with channels also its channel.
void Interrupt(ICharacter* c, bool channels) {
  HeroVisual* hero = AsHero(c);
  if (!hero) return;
  HeroChanneling* channel = hero->Channeling();
  // Both cases end in the same InterruptCast. A hero with an active channel but no cast under way
  // is interrupted when channels is true and left alone when it is false; a hero that is casting
  // is interrupted either way.
  if (hero->casting || (channels && channel && channel->IsActive)) hero->InterruptCast();
}

}  // namespace

void StatusEffect_Stun::Launch() {
  // The loop is kept in newFX because End has to stop this same one.
  newFX = status_loop_fx::Start(status_loop_fx::Template(&GameFXManager::FXStunLoopPrefab), *this);
  SheetStatusEffect::Launch();
}

void StatusEffect_Stun::Begin() {
  SheetStatusEffect::Begin();
  ICharacter* target = FlagTarget();
  Interrupt(target, true);
  // The stun changes what can be played, so the owner's cards are checked again once the sheet's
  // Begin and the interruption are done. A bearer without an owner skips this.
  if (Player* side = target ? target->Owner() : nullptr) side->CheckPlayableCards();
}

// Its own steps may fail; the status ends all the same.
void StatusEffect_Stun::End() {
  if (Ended()) return;
  // Only the visual sits inside the try: a failure there is logged, and the sheet's End below
  // still runs.
  try {
    status_loop_fx::End(newFX);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Ending the stun's visual: ") + e.what());
  }
  SheetStatusEffect::End();
}

void StatusEffect_Stun_Channeled::Begin() {
  SheetStatusEffect::Begin();
  Tint(FlagTarget(), kMagenta);
  // Unlike the plain stun, this passes false, so an active channel with no cast under way goes on.
  Interrupt(FlagTarget(), false);
}

void StatusEffect_Stun_Channeled::End() {
  if (Ended()) return;
  Tint(FlagTarget(), engine::Color::white());
  SheetStatusEffect::End();
}

// The cards the silence held back light up again.
void StatusEffect_Silence::End() {
  if (Ended()) return;
  ICharacter* target = FlagTarget();
  // The sheet's End comes before the highlighting, so that the cards are judged with this silence
  // already over.
  SheetStatusEffect::End();
  if (AsHero(target) && target->Owner()) target->Owner()->HighlightPlayableCards(false);
}

void StatusEffect_Silence_Channeled::Begin() {
  SheetStatusEffect::Begin();
  Tint(FlagTarget(), kMagenta);
  // Plain silence has no such step; the channelled one does stop a cast under way.
  Interrupt(FlagTarget(), false);
}

void StatusEffect_Silence_Channeled::End() {
  if (Ended()) return;
  Tint(FlagTarget(), engine::Color::white());
  SheetStatusEffect::End();
}

// Begins without the added event.
void StatusEffect_Immobilize_Channeled::Launch() {
  // The sheet's Launch is not called here, so the bearer must be looked up before Begin, which
  // tints whatever FlagTarget returns.
  if (engine::GameObject* go = gameObject()) _flagTarget = go->GetComponent<ICharacter>();
  Begin();
}

void StatusEffect_Immobilize_Channeled::Begin() {
  SheetStatusEffect::Begin();
  Tint(FlagTarget(), kMagenta);
}

void StatusEffect_Immobilize_Channeled::End() {
  if (Ended()) return;
  ICharacter* target = FlagTarget();
  try {
    SheetStatusEffect::End();
    if (!HasAll(target, {HeroEffects::Stunned, HeroEffects::Silenced})) Tint(target, engine::Color::white());
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Ending a channelled immobilize: ") + e.what());
    // Calls the base class directly, past the sheet's End that may just have thrown, so that the
    // status still gets ended.
    BaseStatusEffect::End();
  }
}

void StatusEffect_Stasis::Begin() {
  // No Interrupt follows, unlike in the channelled stasis: a cast under way is not stopped here.
  SheetStatusEffect::Begin();
  if (AsHero(FlagTarget())) Tint(FlagTarget(), kMagenta);
}

void StatusEffect_Stasis::End() {
  if (Ended()) return;
  ICharacter* target = FlagTarget();
  SheetStatusEffect::End();
  if (AsHero(target) && !HasAll(target, {HeroEffects::Stunned, HeroEffects::Silenced, HeroEffects::Sleep}))
    Tint(target, engine::Color::white());
}

void StatusEffect_Stasis_Channeled::Begin() {
  SheetStatusEffect::Begin();
  // On a minion only the sheet's Begin has run by this point; the tint and the interruption are
  // for heroes.
  if (!AsHero(FlagTarget())) return;
  Tint(FlagTarget(), kMagenta);
  Interrupt(FlagTarget(), false);
}

void StatusEffect_Stasis_Channeled::End() {
  if (Ended()) return;
  ICharacter* target = FlagTarget();
  SheetStatusEffect::End();
  if (AsHero(target) && !HasAll(target, {HeroEffects::Stunned, HeroEffects::Silenced}))
    Tint(target, engine::Color::white());
}

// The hero's hand costs two AP more while it is dazed (cards drawn meanwhile too).
void StatusEffect_Daze::Begin() {
  SheetStatusEffect::Begin();
  // A hero without a hand view is skipped, here and in End.
  if (HeroVisual* hero = AsHero(FlagTarget()); hero && hero->handVis) hero->handVis->DazeAPCost();
}

void StatusEffect_Daze::End() {
  if (Ended()) return;
  HeroVisual* hero = AsHero(FlagTarget());
  SheetStatusEffect::End();
  // Runs after the sheet's End, so the costs are reset once this daze is over.
  if (hero && hero->handVis) hero->handVis->ResetAPCost();
}

void StatusEffect_Blind::Launch() {
  newFX = status_loop_fx::Start(status_loop_fx::Template(&GameFXManager::FXBlindLoopPrefab), *this);
  SheetStatusEffect::Launch();
}

void StatusEffect_Blind::End() {
  if (Ended()) return;
  try {
    // As with the stun, a failing visual is logged and cannot keep the blindness from ending.
    status_loop_fx::End(newFX);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Ending the blindness's visual: ") + e.what());
  }
  SheetStatusEffect::End();
}

void StatusEffect_Polymorph::Begin() {
  SheetStatusEffect::Begin();
  // Passing true makes polymorph stop an active channel as well as a cast, which silence, with the
  // same flags, does not do.
  Interrupt(FlagTarget(), true);
}
