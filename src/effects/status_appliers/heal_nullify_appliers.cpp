/*
 * Works out heal amounts and nullify counts from the state of the battle when the effect lands,
 * then hands them to commands. Most commands wait in the queue, where their order matters: the
 * nullify goes before the caster's heal, and the Void heal before the discards.
 * ApplyNullifyInstantly runs its command on the spot instead. ApplyRefresh leaves its choice to
 * the command's Run, which finds the target again by id.
 */
#include "effects/status_appliers/heal_nullify_appliers.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "commands/card_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

// The amount is fixed when the command is built, and it is passed on untested, so callers that
// want no command for a heal of 0 must check first.
void QueueHeal(const AbilityEffects& e, ICharacter* target, int amount) {
  applier_common::Queue(std::make_shared<HealCommand>(HealType::Direct, e.ComboType, IdOf(target), IdOf(e.Caster),
                                                      amount, true, e.CardLogic, true));
}

// A Value1 of 2 with 3 flat intellect gives 5; a caster that is not a hero, or a hero without
// effects, gives 2. The 999 is returned before intellect is read.
int NullifyCount(const AbilityEffects& e) {
  if (e.Value1 < 1) return 999;
  HeroVisual* hero = AsHero(e.Caster);
  return e.Value1 + (hero && hero->Effects() ? hero->Effects()->IntelligenceFlat() : 0);
}

// Only builds the command; the caller decides whether it is queued or run at once.
std::shared_ptr<ApplyNullifyCommand> Nullify(const AbilityEffects& e, BoardSlot* slot) {
  return std::make_shared<ApplyNullifyCommand>(applier_common::SlotCharacterID(slot), IdOf(e.Caster), NullifyCount(e));
}

// The heal over time, power and thorns of a hero or minion other than the caster, read through
// the flags its sheet carries.
int BuffsOf(ICharacter* target, ICharacter* caster) {
  // The caster is recognised by id, not by pointer. Nullifying oneself therefore counts as 0, and
  // so does an empty target.
  if (!target || (caster && IdOf(target) == IdOf(caster))) return 0;
  return applier_common::FlaggedStacks(target, EffectID::Regen, HeroEffects::Regeneration,
                                       MinionEffects::Regeneration) +
         applier_common::FlaggedStacks(target, EffectID::Power, HeroEffects::Power, MinionEffects::Power) +
         applier_common::FlaggedStacks(target, EffectID::Thorns, HeroEffects::Thorns, MinionEffects::Thorns);
}

}  // namespace

void ApplyHealPerResilience::Execute(BoardSlot* slot, bool) {
  if (!damage_common::Carries(Caster, EffectID::Resilience)) return;
  // 3 stacks with a Value1 of 2 make 6.
  int heal = damage_common::Stacks(Caster, EffectID::Resilience) * Value1;
  if (heal > 0) QueueHeal(*this, SlotCharacter(slot), heal);
  // The queued heal already holds its amount, so taking stacks off here cannot shrink it.
  if (Value3 == 1) damage_common::RemoveStacks(Caster, EffectID::Resilience, heal);
}

void ApplyHealPerVoidCardInHandAndDiscard::Execute(BoardSlot* slot, bool) {
  HeroVisual* hero = AsHero(SlotCharacter(slot));
  if (!hero) return;
  // The ids are gathered first because the heal needs the full count before any discard is queued.
  // Empty entries and cards without a view or an asset are passed over.
  std::vector<int> voidCards;
  if (hero->handVis)
    for (engine::GameObject* go : hero->handVis->CardsInHand) {
      OneCardManager* view = go ? go->GetComponent<OneCardManager>() : nullptr;
      if (view && view->cardAsset && view->cardAsset->comboType == ::ComboType::Void)
        voidCards.push_back(command_support::ObjectID(go));
    }
  // Three Void cards with a Value1 of 4 heal 12; a hand without any still queues a heal of 0.
  QueueHeal(*this, hero, static_cast<int>(voidCards.size()) * Value1);
  // The caster's side and id name the discards, also when the target is an ally.
  int side = Caster && Caster->Owner() ? Caster->Owner()->ID() : 0;
  // Each card's discard is queued directly before its destruction, and both name the card by id,
  // so neither depends on the hand's list staying as it was.
  for (int cardID : voidCards) {
    applier_common::Queue(std::make_shared<DiscardCommand>(cardID, side, IdOf(Caster), true));
    applier_common::Queue(std::make_shared<DestroyCardCommand>(cardID, side, true));
  }
}

void ApplyNullify::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::Queue(Nullify(*this, slot));
  PlayDefaultFX(*this, slot, NullifyCount(*this), showDefaultFX);
}

void ApplyNullifyInstantly::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::RunNow(Nullify(*this, slot));
  PlayDefaultFX(*this, slot, NullifyCount(*this), showDefaultFX);
}

void ApplyNullifyReturnHealth::Execute(BoardSlot* slot, bool showDefaultFX) {
  int n = NullifyCount(*this);
  // With a Value1 of 2 and 3 intellect the caster heals 5, however many stacks the target really
  // loses. With a Value1 of 0, a target holding 4 heal over time and 3 thorns gives 7, and the 999
  // serves only the nullify and the projectile. The sum must be read before the nullify runs, or
  // the statuses it counts could already be gone.
  int heal = Value1 >= 1 ? n : BuffsOf(SlotCharacter(slot), Caster);
  applier_common::Queue(Nullify(*this, slot));
  QueueHeal(*this, Caster, heal);
  PlayDefaultFX(*this, slot, n, showDefaultFX);
}

void ApplyRefresh::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::Queue(std::make_shared<ApplyRefreshCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster),
                                                              Value1, Value2, 0,
                                                              CardLogic ? CardLogic->CardAsset.get() : nullptr));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

ApplyRefreshCommand::ApplyRefreshCommand(int targetID, int, int amount, int, int, const CardAsset*)
    : _targetID(targetID), _amount(amount) {}

void ApplyRefreshCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void ApplyRefreshCommand::Run() {
  // Looked up when the command runs, so a target that no longer resolves to an object by then ends
  // it quietly.
  ICharacter* target = command_support::Resolve(_targetID);
  engine::GameObject* go = target ? target->gameObject() : nullptr;
  if (!go) return;
  // A substring search: any tag containing "Hero" takes this branch, even if it also contains
  // "Summon".
  if (go->tag.find("Hero") != std::string::npos) {
    HeroVisual* hero = AsHero(target);
    // The Stasis test stands last because it can show a text; a dead hero or one without effects
    // is turned away before that.
    if (!hero || hero->IsDead() || !hero->Effects() || command_support::StasisRefuses(hero)) return;
    if (_amount == 2) hero->Effects()->RefreshAllNegativeStatuses();
    else if (_amount == 1) hero->Effects()->RefreshAllPositiveStatuses();
  } else if (go->tag.find("Summon") != std::string::npos) {
    // The cast gives null when the object's tag and its type disagree, and nothing is refreshed
    // then.
    auto* minion = dynamic_cast<Minion*>(target);
    if (!minion || !minion->Effects) return;
    if (_amount == 2) minion->Effects->RefreshAllNegativeStatuses();
    else if (_amount == 1) minion->Effects->RefreshAllPositiveStatuses();
  }
}

void RegisterHealNullifyEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyHealPerResilience);
  SHARDLANE_REGISTER_EFFECT(ApplyHealPerVoidCardInHandAndDiscard);
  SHARDLANE_REGISTER_EFFECT(ApplyNullify);
  SHARDLANE_REGISTER_EFFECT(ApplyNullifyInstantly);
  SHARDLANE_REGISTER_EFFECT(ApplyNullifyReturnHealth);
  SHARDLANE_REGISTER_EFFECT(ApplyRefresh);
}
