#pragma once
// The abilities that move cards between a hero's hand, draw pile and discard pile: open the
// deck-manipulation screen, put copies of the played card into a pile, copy or steal cards,
// discard from the hand (the first cards, random ones, or one the player picks), move cards from
// the discard pile back towards the draw, draw and cheapen Light cards, and put a reward card on
// top of the caster's draw when the target has been killed. Ultimate cards are never discarded by
// any of them.
//
// The random and the chosen discard run a short timed sequence on the target hero; each reads the
// hand when it acts, not when the card was cast, and acts on the hero of the slot it was started
// for.

#include <memory>
#include <vector>

#include "commands/command.h"
#include "effects/framework/ability_effects.h"

class CardLogic;
class HeroVisual;

// Value1 cards drawn for the slot's hero at once, then the Light ones among them cost Value2 AP
// less (never below 0) when the command queued behind the draws runs.
class AbilityBlazingCharge : public AbilityEffects {
 public:
  // Lowers the current AP cost of the Light cards just drawn.
  class BlazingCharge : public Command {
   public:
    BlazingCharge(HeroVisual* hero, std::vector<std::shared_ptr<::CardLogic>> cardList, int reduceCost = 1);
    void StartCommandExecution() override;

    std::vector<std::shared_ptr<::CardLogic>> _cardList;  // entries may be empty (nothing was drawn)
    int _heroID;
    int _reduceCost;
  };

  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the deck, hand and discard abilities to the card-effect table.
void RegisterDeckAbilityEffects();
