/*
 * Gives Devotion and Corrupted their behaviour and defines the card effects that apply them. The
 * Devotion appliers compute an amount from stacks, aiming enemies or a hand and pass it through
 * QueueDevotion. Corrupted works by events instead: once begun it listens for hero moves and
 * revivals, charging a swap while its bearer is dead and ending when the bearer is revived.
 */
#include "effects/statuses/devotion_corrupted.h"

#include <memory>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "commands/lose_health_command.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/applier_trio.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"

// ---- Devotion ----

void StatusEffect_Devotion::Tick(int) { End(); }

// ---- Corrupted ----

// Read when a swap has to be paid for, so a battle whose content has no economy asset marks its
// dead heroes without a complaint until the mark would cost something.
int StatusEffect_Corrupted::Damage() const {
  auto economy = EconomyAsset::Get();
  // Without the asset a swap still queues its command, with 0 health to lose.
  return economy ? economy->Corrupted_Status_Damage : 0;
}

void StatusEffect_Corrupted::OnBegin() {
  // Turn ticks must not wear the mark off, because it has to outlast however many turns the hero
  // stays dead; OnHeroRevived ends it.
  DoesntExpire = true;
  // Pairs with the Corrupted(false) in OnEnd, so the hero's visual mark lasts exactly as long as
  // the status.
  if (HeroVisual* hero = BearerHero()) hero->Corrupted(true);
  Listen(&StatusEffect_Corrupted::OnHeroMoved);
  Listen(&StatusEffect_Corrupted::OnHeroRevived);
}

void StatusEffect_Corrupted::OnEnd() {
  if (HeroVisual* hero = BearerHero()) hero->Corrupted(false);
}

// Only while the marked hero lies dead: the living hero that trades places with it pays.
void StatusEffect_Corrupted::OnHeroMoved(void*, EventHeroMoved& e) {
  ICharacter* bearer = Target();
  // A bearer with health left moves freely, and a move without a second hero is no swap, so
  // neither costs anything. Both heroes must be present before their IDs are read below.
  if (!bearer || bearer->Health() > 0 || !e.MovingHero || !e.SwappedHero) return;
  // The bearer may be the one moving or the one displaced; the payer is the other hero of the
  // pair. A swap between two other heroes leaves payer null and costs nothing.
  HeroVisual* payer = e.MovingHero->ID() == TargetID    ? e.SwappedHero
                      : e.SwappedHero->ID() == TargetID ? e.MovingHero
                                                        : nullptr;
  if (payer) std::make_shared<LoseHealthCommand>(bearer, payer, Damage(), Card().get())->AddToQueue();
}

void StatusEffect_Corrupted::OnHeroRevived(void*, EventHeroRevive& e) {
  if (e.Revived && e.Revived->ID() == TargetID) End();
}

// ---- the appliers ----

namespace {

using applier_common::SlotCharacter;

void QueueDevotion(ICharacter* target, ICharacter* caster, int amount, int duration, ::CardLogic* card) {
  // The command takes the character itself rather than an ID, so an empty slot is stopped here and
  // the callers need no test of their own.
  if (target) applier_common::Queue(std::make_shared<ApplyDevotionCommannd>(target, caster, amount, duration, card));
}

class ApplyDevotion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    QueueDevotion(SlotCharacter(slot), Caster, Value1, Value2, CardLogic);
  }
};

class ApplyDevotionMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = SlotCharacter(slot);
    if (!damage_common::Carries(target, EffectID::Devotion)) return;
    // Queues only the difference to the wanted multiple: 3 stacks with Value1 3 add 6, making 9. A
    // Value1 of 1 adds 0. Value2 is not read; the duration is fixed at 1.
    QueueDevotion(target, Caster, damage_common::Stacks(target, EffectID::Devotion) * (Value1 - 1), 1, CardLogic);
  }
};

// The caster gives itself Value1 per enemy hero casting at it, whatever the card aimed at.
class ApplyDevotionPerTargeted : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    int aiming = 0;
    // Walks the remote side's heroes, so the count is of those aiming at the caster when this card
    // executes.
    for (HeroVisual* enemy : BattleContext::HeroesOf(BattleContext::RemoteSide()))
      if (damage_common::AimingAt(enemy, Caster)) ++aiming;
    // The slot plays no part in who gets the Devotion; it is only used for the effect below. With
    // nobody aiming, an amount of 0 is still queued.
    QueueDevotion(Caster, Caster, Value1 * aiming, 1, CardLogic);
    applier_common::PlayDefaultFX(*this, slot, Value1 * aiming, showDefaultFX);
  }
};

class ApplyDevotionPerThisCardTypeInHand : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    // Without a card or its asset the school falls back to None, and the count then matches cards
    // whose comboType is None.
    const ::ComboType school = CardLogic && CardLogic->CardAsset ? CardLogic->CardAsset->comboType : ::ComboType::None;
    const int same = damage_common::HandCount(Value3 == 1 ? target : Caster.get(),
                                              [school](const CardAsset& c) { return c.comboType == school; });
    // With Value1 2 and 3 matching cards in the hand this gives 8; with none it still gives 2.
    const int amount = Value1 * (same + 1);
    QueueDevotion(target, Caster, amount, 1, CardLogic);
    applier_common::PlayDefaultFX(*this, slot, amount, showDefaultFX);
  }
};

class ApplyCorrupted : public ApplierTrio<CorruptedCommand, ApplierRules{.heroGuard = true}> {};

}  // namespace

void RegisterDevotionAndCorruptedEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyDevotion);
  SHARDLANE_REGISTER_EFFECT(ApplyDevotionMult);
  SHARDLANE_REGISTER_EFFECT(ApplyDevotionPerTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyDevotionPerThisCardTypeInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyCorrupted);
}
