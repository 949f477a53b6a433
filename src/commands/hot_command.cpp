/*
 * Turns a queued heal over time into a status effect on its target, once the target's id has been
 * resolved and the target has passed the checks for its kind. The caster is not resolved here;
 * only its id is handed to the effect.
 */
#include "commands/hot_command.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/assets/card_asset.h"
#include "status/over_time_status_effects.h"

using namespace command_support;

ApplyHOTCommand::ApplyHOTCommand(int targetID, int casterID, int totalHealing, int durationSecs, CardLogic* card,
                                 bool applyIntellect)
    : _targetID(targetID),
      _casterID(casterID),
      _totalHealing(totalHealing),
      _durationSecs(durationSecs),
      _cardLogic(Share(card)),
      _applyIntellect(applyIntellect) {}

void ApplyHOTCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = Resolve(_targetID);
    if (HeroVisual* hero = AsHero(target)) {
      if (StasisRefuses(hero)) return;
      if (hero->IsDead()) return;
    } else if (!IsMinion(target)) {
      return;
    }
    // Without a card the effect gets NO_CARD and is the plain one. Add takes the duration before
    // the amount, the reverse of this constructor: 12 healing over 3 turns is passed as 3, 12.
    const int cardID = _cardLogic ? _cardLogic->ID : CardLogic::NO_CARD;
    if (_cardLogic && _cardLogic->CardAsset && _cardLogic->CardAsset->Channeled)
      BaseStatusEffect::Add<StatusEffect_HOT_Channeled>(_targetID, _casterID, _durationSecs, _totalHealing, cardID,
                                                        _applyIntellect);
    else
      BaseStatusEffect::Add<StatusEffect_HOT>(_targetID, _casterID, _durationSecs, _totalHealing, cardID,
                                              _applyIntellect);
  });
}
