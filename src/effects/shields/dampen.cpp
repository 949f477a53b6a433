/*
 * Takes ward off a character in two stages. The ability fixes the amount when it executes and
 * queues a command; the command looks its target up again when it runs and calls that character's
 * own RemoveWard.
 */
#include "effects/shields/dampen.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"

DampenCommand::DampenCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card)
    : _casterID(IdOf(caster)), _targetID(IdOf(target)), _amount(amount), _cardID(card ? card->ID : 0) {}

void DampenCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void DampenCommand::Run() {
  ICharacter* target = command_support::Resolve(_targetID);
  // A target that resolves to neither a hero nor a minion is passed over.
  if (HeroVisual* hero = AsHero(target)) hero->RemoveWard(_amount, _casterID);
  else if (auto* minion = dynamic_cast<Minion*>(target)) minion->RemoveWard(_amount, _casterID);
}

namespace {

class ApplyDampen : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(applier_common::SlotCharacter(slot));
    if (hero) applier_common::Queue(std::make_shared<DampenCommand>(Caster, hero, Amount(hero), CardLogic));
  }

 protected:
  // The one step a variant replaces; Execute calls it only with a hero that is not null.
  virtual int Amount(HeroVisual*) { return Value1; }
};

class ApplyDampenPerDamage : public ApplyDampen {
  int Amount(HeroVisual* hero) override {
    DamageHistory* history = hero->DamageHistory();
    // After a last hit totalling 6 this asks for 6 ward; a hit landing while the command waits
    // does not alter that.
    return history ? history->LastDamageDealer.Total() : 0;
  }
};

}  // namespace

void RegisterDampenEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyDampen);
  SHARDLANE_REGISTER_EFFECT(ApplyDampenPerDamage);
}
