#pragma once
// The effects that act only while the character the card was aimed at (the target of the card's
// first effect) holds an open Arcane combo, scaled by its combo count. Combos never open in this
// game (a card's Combo keyword is all there is), so in play these do nothing; each still keeps its
// rule for an open Arcane combo.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_ARCANE_EFFECT(Name)                           \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 x the count of damage over Value2 turns.
SHARDLANE_ARCANE_EFFECT(ArcaneComboDOT)
// Value1 Silence for Value2 x the count turns.
SHARDLANE_ARCANE_EFFECT(ArcaneComboSilence)
// Value1 x the count of damage, and the card's finisher is marked as run.
SHARDLANE_ARCANE_EFFECT(ArcaneFinisherDamage)
// The Arcane percent of the holder's maximum health as damage over Value2 turns; the finisher is
// marked as run.
SHARDLANE_ARCANE_EFFECT(ArcaneFinisherDOTPercentHP)
// Asks the slot character's tracker for count x (Value1 - 1) more points.
SHARDLANE_ARCANE_EFFECT(ArcaneMultStacks)

#undef SHARDLANE_ARCANE_EFFECT

// Adds the Arcane combo effects to the card-effect table.
void RegisterArcaneComboEffects();
