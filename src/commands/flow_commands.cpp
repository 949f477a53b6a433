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

engine::Routine Play(Player* player, HeroVisual* hero, engine::Ref<engine::Object> heroObject, bool tracked,
                     float delay, bool excludeLane, bool castUlt) {
  co_await engine::Seconds{delay};
  if (tracked && !heroObject) co_return;
  CommandServices::Get().think(player, hero, excludeLane, castUlt);
}

}  // namespace

AIThinkCommand::AIThinkCommand(Player* player, HeroVisual* heroToThink, float delayRecast, bool excludeLane,
                               bool castUlt)
    : _hero(heroToThink), _player(player), _delayRecast(delayRecast), _excludeLane(excludeLane), _castUlt(castUlt) {
  CommandServices& s = CommandServices::Get();
  if (_hero) _heroObject = s.heroObject(_hero);
  _heroTracked = static_cast<bool>(_heroObject);
  if (_player) _timeline = s.playerComponent(_player);
}

void AIThinkCommand::StartCommandExecution() {
  if (_heroTracked && !_heroObject) return;
  engine::Component* timeline = _timeline.get();
  if (!timeline) return;
  CommandServices& s = CommandServices::Get();
  if (_hero && s.heroHealth(_hero) <= 0) return;
  timeline->StartCoroutine(Play(_player, _hero, _heroObject, _heroTracked, _delayRecast, _excludeLane, _castUlt));
}
