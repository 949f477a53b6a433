/*
 * Launches the visuals of spells that strike several slots or pick one, and ties the end of the
 * travel or impact phase to the first arrival. Callbacks handed to visuals and card effects hold
 * an engine::Ref to the spell and test it before use, because they may run after the spell has
 * gone. Where a phase can end by more than one route, a once-only flag lets the first route
 * through and turns the others away. The skycall keeps an index into a list built at Start, which
 * its travel hooks read and step down.
 */
#include "spells/spell_effect_multitarget.h"

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/empty_slot_character.h"
#include "board/fx_shoot.h"
#include "board/player_area.h"
#include "effects/framework/ability_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "spells/spell_effect_registry.h"

// ---- one projectile per target ----

void SpellEffect_GenericMultishot::Travel_Start() {
  const std::string templ = TravelingTemplate();
  engine::Ref<SpellEffect_GenericMultishot> self(this);
  Guard("Travel_Start", [&] {
    LandPerTarget(FromCasterTo(templ), [self] {
      if (auto* s = self.get()) s->Travel_End();
    });
  });
}

void SpellEffect_GenericMultiImpact::Impact_Start() {
  const std::string templ = ImpactTemplate();
  Guard("Impact_Start", [&] { LandPerTarget(FromCasterTo(templ), CompleteImpact(), {.attachToTarget = true}); });
}

// ---- a bolt, then a burst ----

void SpellEffect_GenSingleBoltThenAllTargets::FinishImpactOnce() {
  // The flag goes up before Impact_End, so a call made from inside it returns here. With three
  // slots in the burst, the first landing ends the impact; the other two and the closing call in
  // Impact_Start do nothing.
  if (_effectDone) return;
  _effectDone = true;
  Impact_End();
}

void SpellEffect_GenSingleBoltThenAllTargets::Impact_Start() {
  ::CardLogic* card = Card();
  if (!card || !card->effect3) {
    // No burst to wait for.
    FinishImpactOnce();
    return;
  }
  engine::Ref<SpellEffect_GenSingleBoltThenAllTargets> self(this);
  const std::string templ = ImpactTemplate();
  // Must be set before ActivateEffect3, which is what makes the effect run it for its slots. The
  // template is copied into the callback because the local may be gone by then. If the spell
  // itself has gone, the slot still takes the effect, only without the visual.
  card->effect3->OverideFX = [self, templ](BoardSlot* slot, AbilityEffects* effect) {
    auto* s = self.get();
    if (s) s->ExtraVisual(templ, s->CasterObjectOf(), slot ? slot->gameObject() : nullptr);
    if (slot) effect->Land(slot);
    if (s) s->FinishImpactOnce();
  };
  Guard("Impact_Start", [&] { card->ActivateEffect3(Caster(), DestinationCharacter(), IsCrit); });
  // A burst that reached nothing (or a third effect the card did not let act) still ends.
  FinishImpactOnce();
}

// ---- the volley ----

void VolleySpellEffect::TravelDoneOnce() {
  // Reached from a projectile's OnFinished, from the arrival watcher and from an empty launch;
  // whichever comes first ends the travel.
  if (_effectDone) return;
  _effectDone = true;
  Travel_End();
}

void VolleySpellEffect::Travel_Start() {
  const std::string templ = TravelingTemplate();
  ICharacter* target = DestinationCharacter();
  BoardManager* board = BattleContext::Board();
  std::vector<BoardSlot*> slots;
  // Without a board, a target or a template the list stays empty, and the empty-launch branch
  // below ends the travel.
  if (board && target && !templ.empty()) slots = board->GetAOETargets(IdOf(target), false);
  engine::Ref<VolleySpellEffect> self(this);
  std::vector<FXShoot*> launched;
  for (BoardSlot* slot : slots) {
    if (!slot) continue;
    FXShoot* fx = ExtraVisual(templ, CasterObject(), slot->gameObject());
    if (!fx) continue;
    launched.push_back(fx);
    // The first projectile down ends the travel, whether the volley's driver or the visual's own
    // style brought it there.
    fx->OnFinished = [self](FXShoot*) {
      if (auto* s = self.get()) s->TravelDoneOnce();
    };
    Guard("OnTravel_Start", [&] { OnTravel_Start(fx); });
  }
  // The hook still runs once, with null, so overrides of OnTravel_Start must accept a null visual.
  if (launched.empty()) {
    Guard("OnTravel_Start", [&] { OnTravel_Start(nullptr); });
    TravelDoneOnce();
    return;
  }
  // The first lambda answers true once the spell is gone or the travel is over. The second goes
  // through the same flag as OnFinished, so both may report an arrival without Travel_End running
  // twice.
  WatchArrivals(
      launched,
      [self] {
        auto* s = self.get();
        return !s || s->_effectDone;
      },
      [self] {
        if (auto* s = self.get()) s->TravelDoneOnce();
      });
}

void VolleySpellEffect::OnTravel_Start(FXShoot* fx) {
  if (!fx) return;
  engine::Ref<FXShoot> visual(fx);
  // Every projectile advances the one shared progress, so a volley of n flies in 1/n of the
  // flight time and lands together.
  Guide<VolleySpellEffect>(
      fx, this, 1.0f, &VolleySpellEffect::_travelProgress,
      [](VolleySpellEffect& s) { return PositionOf(s.StartSlot()); },
      [visual](VolleySpellEffect&) {
        // The goal is the projectile's own target, not the spell's destination, so the volley fans
        // out from one start slot. A visual that has gone yields the zero vector.
        FXShoot* v = visual.get();
        return v ? PositionOf(v->target.get()) : engine::Vector3{};
      });
}

// ---- the aimed shot ----

void SpellEffect_AimedShot::OnTravel_Start(FXShoot* fx) {
  Guide<SpellEffect_AimedShot>(
      fx, this, 1.0f, &SpellEffect_AimedShot::_travelProgress,
      [](SpellEffect_AimedShot& s) { return PositionOf(s.StartSlot()); },
      [](SpellEffect_AimedShot& s) { return PositionOf(s.DestinationSlot()); });
}

// ---- the walk over the opposing side ----

void SpellEffect_Skycall::Start() {
  // Summons go in first and heroes after them, since the walk runs from the back. Two occupied
  // summon slots and one hero give a size of 3 and an index of 2: the runs hit the hero, then the
  // second summon, then the first, and leave the index at -1. An empty side starts at -1.
  if (PlayerArea* opposing = OpposingSide()) {
    std::vector<BoardSlot*> slots = opposing->SummonPositions();
    for (BoardSlot* hero : opposing->HeroPositions()) slots.push_back(hero);
    for (BoardSlot* slot : slots) {
      ICharacter* c = slot ? slot->Character() : nullptr;
      if (c && !CharacterAs<EmptySlot>(c)) _possibleTargets.emplace_back(slot);
    }
  }
  _whichTarget = static_cast<int>(_possibleTargets.size()) - 1;
  // The base Start comes last so that any hook it leads to finds the list and the index ready.
  SpellEffectBase::Start();
}

BoardSlot* SpellEffect_Skycall::CurrentTarget() const {
  if (_whichTarget < 0 || _whichTarget >= static_cast<int>(_possibleTargets.size())) return nullptr;
  return _possibleTargets[_whichTarget].get();
}

void SpellEffect_Skycall::OnTravel_Start(FXShoot* fx) {
  BoardSlot* target = CurrentTarget();
  if (!fx || !target) return;
  const engine::Vector3 start = PositionOf(StartSlot());
  const engine::Vector3 goal = PositionOf(target);
  // The middle point is halfway between the ends, which keeps the path straight.
  TweenAlong(fx, {start, start + (goal - start) * 0.5f, goal}, true, true);
}

void SpellEffect_Skycall::OnTravel_End() {
  // Once every slot has been hit, a further run lands nothing.
  if (_whichTarget < 0) return;
  BoardSlot* target = CurrentTarget();
  // The index moves before the activation, and also when the slot has gone, so a lost slot uses up
  // one run instead of blocking the walk.
  --_whichTarget;
  if (target) PlainSlotActivation(1, target->Character(), IsCrit);
}

void RegisterMultiTargetSpellEffects() {
  // The macro registers the class name as written, so renaming a class here also changes the
  // Script text that finds it.
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_GenericMultishot);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_GenericMultiImpact);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_GenSingleBoltThenAllTargets);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_FlysPointsAtEachTarget);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_GenericMultishotArrows);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_AimedShot);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Skycall);
}
