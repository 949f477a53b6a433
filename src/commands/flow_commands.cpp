/*
 * Runs the commands that start a timer, announce an ability's end and set the AI thinking.
 * Characters are kept as ids when a command is built and looked up again when it runs, because
 * they may leave the battle in between. The AI think looks its hero up twice, before its delay and
 * after it.
 */
#include "commands/flow_commands.h"

#include "battle/ai_controller.h"
#include "battle/card_logic.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"

void DelayCommand::StartCommandExecution() { engine::tween::NewSequence().AppendInterval(delay); }

AbilityEndedQueueCommand::AbilityEndedQueueCommand(ICharacter* caster, ICharacter* target, CardLogic* card) {
  if (caster) _casterID = IdOf(caster);
  _hasTarget = target != nullptr;
  if (target) _targetID = IdOf(target);
  if (card) _cardID = card->ID;
}

void AbilityEndedQueueCommand::StartCommandExecution() {
  ICharacter* caster = IDHolder::GetICharacter(_casterID);
  ICharacter* target = _hasTarget ? IDHolder::GetICharacter(_targetID) : nullptr;
  CardLogic* card = CardLogic::Get(_cardID).get();
  EventAbilityEndedQueue record(card, caster, target);
  EventAbilityEndedQueue::Trigger(this, record);
}

namespace {

// The hero registered under the id while it is still in the battle; null once it has left.
HeroVisual* HeroStillThere(int heroID) {
  // Asked first because GetICharacter fails on an id that is not registered. The cast then turns a
  // character that is not a hero into null.
  if (!IDHolder::Contains(heroID)) return nullptr;
  return dynamic_cast<HeroVisual*>(IDHolder::GetICharacter(heroID));
}

// Runs on the side's own component, so it stops when the side goes.
engine::Routine Think(Player* side, int heroID, bool hasHero, float delay, bool excludeLane, bool castUlt) {
  co_await engine::Seconds{delay};
  HeroVisual* hero = hasHero ? HeroStillThere(heroID) : nullptr;
  if (hasHero && !hero) co_return;
  AIController* ai = side->GetComponent<AIController>();
  if (!ai) co_return;
  // Without a hero, or with a hero that has no slot, the controller keeps the lane it already has.
  if (hero)
    if (BoardSlot* slot = command_support::SlotOf(hero)) ai->SetHeroLane(slot->Lane);
  ai->Think(excludeLane, castUlt);
}

}  // namespace

// A null player is passed on as id -1. A null hero leaves id 0, but _hasHero is what later tells
// "no hero given" from "hero gone".
AIThinkCommand::AIThinkCommand(Player* player, HeroVisual* heroToThink, float delayRecast, bool excludeLane,
                               bool castUlt)
    : Command(player ? player->ID() : -1),
      _heroID(heroToThink ? heroToThink->ID() : 0),
      _hasHero(heroToThink != nullptr),
      _delayRecast(delayRecast),
      _excludeLane(excludeLane),
      _castUlt(castUlt) {}

void AIThinkCommand::StartCommandExecution() {
  HeroVisual* hero = _hasHero ? HeroStillThere(_heroID) : nullptr;
  // Only a hero that was given and has since left stops the command; with none given it goes on to
  // the side's think.
  if (_hasHero && !hero) return;
  if (hero && hero->Health() <= 0) return;
  Player* side = Owner();
  if (!side) return;
  // The wait happens inside the coroutine, so this call returns without holding up the caller for
  // _delayRecast seconds.
  side->StartCoroutine(Think(side, _heroID, _hasHero, _delayRecast, _excludeLane, _castUlt));
}
