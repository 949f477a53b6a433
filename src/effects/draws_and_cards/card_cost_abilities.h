#pragma once
// Abilities that each do one thing of their own: lower the AP cost of the cards in a hero's hand,
// draw cards and throw away the cheap ones, revive a hero, share health between two heroes,
// multiply a shield, start the Deadly Flurry stance on the caster, and stun the caster.

#include <memory>
#include <vector>

#include "commands/command.h"

class CardLogic;
class HeroVisual;

// Discards the cards just drawn whose printed AP cost is at most the limit: each leaves the hand
// and is announced as a manual discard, whose notice puts it on the discard pile once. Costs
// lowered in hand do not count.
class DiscardCardsUnderAP : public Command {
 public:
  DiscardCardsUnderAP(HeroVisual* hero, std::vector<std::shared_ptr<CardLogic>> drawn, int apCost);
  void StartCommandExecution() override;

  std::vector<std::shared_ptr<CardLogic>> _cardList;  // entries may be empty (no card was drawn)
  int _heroID;
  int _apCost;

 private:
  void Run();
};

// Adds the card-cost and other abilities to the card-effect table.
void RegisterCardCostAbilityEffects();
