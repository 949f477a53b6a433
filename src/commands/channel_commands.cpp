/*
 * Puts channel markers on a hero when a command is executed. The shared constructor only stores
 * ids and amounts, and the hero is looked up at execution, so one that is missing or dead by then
 * makes the command do nothing. The damage and heal commands go through ApplyTicked, which also
 * respects stasis and sets the tick count.
 */
#include "commands/channel_commands.h"

#include "battle/card_logic.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_support.h"
#include "status/channel_status_effects.h"

using applier_support::TaggedHero;
using command_support::Share;
using command_support::StasisRefuses;

namespace {

int CardIDOf(const std::shared_ptr<CardLogic>& card) { return card ? card->ID : CardLogic::NO_CARD; }

// The marker T on the living hero, with the tick count stored on what Add created or stacked.
template <class T>
void ApplyTicked(int targetID, int casterID, int amount, int duration, int numTicks,
                 const std::shared_ptr<CardLogic>& card) {
  HeroVisual* hero = TaggedHero(targetID);
  if (!hero || hero->IsDead() || StasisRefuses(hero)) return;
  // The count is overwritten, not summed: a marker at 3 ticks that is stacked by a command with 5
  // ends at 5. When Add returns null, nothing is set.
  if (T* status = BaseStatusEffect::Add<T>(targetID, casterID, duration, amount, CardIDOf(card), true))
    status->numTicks = numTicks;
}

}  // namespace

ChannelMarkerCommand::ChannelMarkerCommand(int targetID, int casterID, int amount, int duration, int numTicks,
                                           CardLogic* ca)
    : targetID(targetID),
      casterID(casterID),
      amount(amount),
      duration(duration),
      numTicks(numTicks),
      cardLogic(Share(ca)) {}

void ChannelCommand::StartCommandExecution() {
  HeroVisual* hero = TaggedHero(targetID);
  if (!hero || hero->IsDead()) return;
  // This marker takes no tick count, and StasisRefuses is not consulted for it.
  BaseStatusEffect::Add<StatusEffect_Channel>(targetID, casterID, duration, amount, CardIDOf(cardLogic), true);
}

void ChannelDealDamageCommand::StartCommandExecution() {
  ApplyTicked<StatusEffect_ChanneledDamage>(targetID, casterID, amount, duration, numTicks, cardLogic);
}

void ChannelHealCommand::StartCommandExecution() {
  ApplyTicked<StatusEffect_ChanneledHeal>(targetID, casterID, amount, duration, numTicks, cardLogic);
}
