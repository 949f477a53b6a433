#include "commands/flow_commands.h"

#include "commands/command_services.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "foundation/events/records_cards.h"

void DelayCommand::StartCommandExecution() {
  engine::tween::NewSequence().AppendInterval(delay).OnComplete([] { Command::CommandExecutionComplete(); });
}

AbilityEndedQueueCommand::AbilityEndedQueueCommand(ICharacter* caster, ICharacter* target, CardLogic* card) {
  CommandServices& s = CommandServices::Get();
  if (caster) _casterID = s.characterID(caster);
  _hasTarget = target != nullptr;
  if (target) _targetID = s.characterID(target);
  if (card) _cardID = s.cardID(card);
}

void AbilityEndedQueueCommand::StartCommandExecution() {
  CommandServices& s = CommandServices::Get();
  ICharacter* caster = s.getCharacter(_casterID);
  ICharacter* target = _hasTarget ? s.getCharacter(_targetID) : nullptr;
  CardLogic* card = s.getCard(_cardID);
  EventAbilityEndedQueue record(card, caster, target);
  EventAbilityEndedQueue::Trigger(this, record);
}

namespace {

// heroObject is the hero's own object when the board could name it; a hero it cannot name is
// taken as still there.
engine::Routine Play(Player* player, HeroVisual* hero, engine::Ref<engine::Object> heroObject, bool tracked,
                     float delay, bool excludeLane, bool castUlt) {
  co_await engine::Seconds{delay};
  if (tracked && !heroObject) co_return;
  CommandServices::Get().think(player, hero, excludeLane, castUlt);
}

}  // namespace

void AIThinkCommand::StartCommandExecution() {
  CommandServices& s = CommandServices::Get();
  if (_hero && s.heroHealth(_hero) <= 0) return;
  engine::Component* timeline = _player ? s.playerComponent(_player) : nullptr;
  if (!timeline) return;
  engine::Ref<engine::Object> heroObject = _hero ? s.heroObject(_hero) : nullptr;
  bool tracked = static_cast<bool>(heroObject);
  timeline->StartCoroutine(Play(_player, _hero, heroObject, tracked, _delayRecast, _excludeLane, _castUlt));
}
