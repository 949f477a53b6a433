/*
 * Keeps a hero's chi as a capped status, grants it from cards, and runs a second status that
 * shocks enemies who hit its holder. The appliers queue a ChiCommand, which adds StatusEffect_Chi
 * when it runs; later changes go through SetAmount, which cuts them to MaxStacks. Both statuses
 * listen to game events from Begin to End and drop the subscription before the base class ends
 * them.
 */
#include "effects/resources/chi.h"

#include <stdexcept>

#include <algorithm>

#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "commands/damage_commands.h"
#include "commands/shock_command.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

// ---- the status ----

int StatusEffect_Chi::BaseCap() const {
  auto* hero = dynamic_cast<HeroVisual*>(Target());
  return hero && hero->Effects() && hero->Effects()->Has(HeroEffects::MistguardBracers) ? 6 : 4;
}

// Only the upper side is limited: with a cap of 4, a value of 6 is stored as 4, while 0 is stored
// as it is. Ending an empty status is ChangeAmount's work.
void StatusEffect_Chi::SetAmount(int value) { BaseStatusEffect::SetAmount(std::min(value, MaxStacks)); }

void StatusEffect_Chi::Begin() {
  ApplyStatusIcon(StatusType::Chi, false);
  _onTurnEnded.Keep(this, &StatusEffect_Chi::OnTurnEnded);
  // The field starts at 4 and OnTurnEnded next sets it only when a turn ends, so the bracers' cap
  // has to be put in place here.
  if (BaseCap() == 6) MaxStacks = 6;
}

void StatusEffect_Chi::ChangeAmount(int addValue) {
  if (Ended()) return;
  // Listeners are told before the amount changes and get the change asked for, not the capped one:
  // adding 3 to 3 chi under a cap of 4 reports 3.
  EventChiAmountChanged::Trigger(this, EventChiAmountChanged(TargetID, TargetID, addValue));
  SetAmount(Amount() + addValue);
  if (Amount() < 1) End();
}

void StatusEffect_Chi::OnTurnEnded(void*, EventTurnEnded& e) {
  if (Ended()) return;
  ICharacter* target = Target();
  if (!target || target->Owner() != e.Player) return;
  // Chi above the new cap stays until the next SetAmount. With 6 held and the cap back at 4,
  // spending 1 asks for 5 and stores 4.
  MaxStacks = BaseCap();
}

void StatusEffect_Chi::End() {
  if (Ended()) return;
  // Raised while the status still holds its amount. A listener that throws is logged, so the
  // unsubscribing and the base End still happen.
  try {
    EventChiEnded::Trigger(this, EventChiEnded(TargetID, TargetID, Amount()));
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  _onTurnEnded.Drop();
  BaseStatusEffect::End();
}

// ---- the command ----

ChiCommand::ChiCommand(ICharacter* caster, ICharacter* target, int amount, CardLogic* card)
    : _caster(caster), _target(target), _amount(amount), _cardID(card ? card->ID : CardLogic::NO_CARD) {}

void ChiCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (_target.Gone()) throw std::runtime_error(ToString() + " - the target has left the battle");
    auto* hero = dynamic_cast<HeroVisual*>(_target.get());
    if (!hero) return;
    BaseStatusEffect::Add<StatusEffect_Chi>(hero->ID(), _caster.ID(), _amount, _amount, _cardID, true);
  });
}

// ---- the appliers ----

namespace {

void QueueChi(const AbilityEffects& e, BoardSlot* slot, int amount) {
  ICharacter* target = slot ? slot->Character() : nullptr;
  std::make_shared<ChiCommand>(e.Caster, target, amount, e.CardLogic)->AddToQueue();
}

}  // namespace

void ApplyChi::Execute(BoardSlot* slot, bool) { QueueChi(*this, slot, Value1); }

void ApplyChiIfFirstCardPlayed::Execute(BoardSlot* slot, bool) { QueueChi(*this, slot, Value1); }

void ApplyChiPerLightCardInHand::Execute(BoardSlot* slot, bool) {
  auto* hero = dynamic_cast<HeroVisual*>(Caster.get());
  if (!hero) return;
  // The card being played has left the hand; the leading 1 stands in its place.
  int count = 1;
  if (hero->handVis)
    for (engine::GameObject* go : hero->handVis->CardsInHand) {
      OneCardManager* card = go ? go->GetComponent<OneCardManager>() : nullptr;
      if (card && card->cardAsset && card->cardAsset->comboType == ::ComboType::Light) ++count;
    }
  // With Value1 at 2 and three Light cards in hand, count is 4 and the grant is 8.
  int amount = Value1 * count;
  if (amount < 1) return;
  QueueChi(*this, slot, amount);
}

// ---- Chi Mastery X ----

void StatusEffect_ChiMasteryX::Begin() {
  _icon = ApplyStatusIcon(StatusType::CardImage, true);
  _onHit.Keep(this, &StatusEffect_ChiMasteryX::OnHit);
}

void StatusEffect_ChiMasteryX::OnHit(void*, EventOnHit& e) {
  if (Ended()) return;
  ICharacter* target = Target();
  // Each listener hears hits on other characters too, so hits on anyone but the holder, hits
  // without a source and hits from the holder's own side are dropped.
  if (!target || e.Target != target || !e.Source || e.Source->Owner() == target->Owner()) return;
  auto card = Card();
  // The roles turn round: the attacker becomes the target and the holder is named as the caster.
  std::make_shared<ApplyShockCommand>(IdOf(e.Source), TargetID, Amount(), 1, card.get(), true)->AddToQueue();
}

void StatusEffect_ChiMasteryX::End() {
  if (Ended()) return;
  _onHit.Drop();
  BaseStatusEffect::End();
}

void RegisterChiEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyChiMasteryX);
  SHARDLANE_REGISTER_EFFECT(ApplyChi);
  SHARDLANE_REGISTER_EFFECT(ApplyChiIfFirstCardPlayed);
  SHARDLANE_REGISTER_EFFECT(ApplyChiPerLightCardInHand);
}
