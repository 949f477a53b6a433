/*
 * Works out thorns, bleed and blind from a card's values and the state of the board. An applier
 * reads its counts when Execute runs and hands the result to QueueThorns, QueueBleed or
 * QueueBlind, which turn the characters into ids and queue a command; a projectile call usually
 * follows. A count that changes while the command waits therefore does not alter it. Paying chi,
 * ending resilience and multiplying thorns happen inside Execute, ahead of anything it has queued.
 */
#include "effects/status_appliers/backlash_bleed_blind_appliers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/minion_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/framework/ability_effects.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace {

using applier_common::IntellectOn;
using applier_common::PlayDefaultFX;
using applier_common::Queue;
using applier_common::SlotCharacter;

// The target's id goes first and the caster's second. Both have the same type, so swapping them
// would still compile. Stacks of 0 are not filtered out here.
void QueueThorns(const AbilityEffects& e, ICharacter* target, int stacks, int duration, bool intellect) {
  Queue(std::make_shared<ApplyThornsCommand>(IdOf(target), IdOf(e.Caster), stacks, duration, e.CardLogic, intellect));
}

// The caller chooses the intellect flag: the plain and multiplied bleeds pass true, the one
// counted from a hand passes false.
void QueueBleed(const AbilityEffects& e, ICharacter* target, int amount, int duration, bool intellect) {
  Queue(std::make_shared<ApplyBleedCommand>(IdOf(target), IdOf(e.Caster), amount, duration, e.CardLogic, intellect));
}

// Value1 fills two of the command's numbers and the third is 0. Value2 is not used, which leaves
// it free as the threshold of the conditional blinds.
void QueueBlind(const AbilityEffects& e, ICharacter* target) {
  Queue(std::make_shared<ApplyBlindCommand>(IdOf(target), IdOf(e.Caster), e.Value1, e.Value1, 0, e.CardLogic));
}

// The cards held by the counted hero: the target with Value3 1, else the caster; a counted
// character that is not a battle hero holds none.
int CountedHand(const AbilityEffects& e, ICharacter* target) {
  HeroVisual* hero = AsHero(e.Value3 == 1 ? target : e.Caster.get());
  // A hero without a hand view also counts as holding 0 cards.
  return hero && hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
}

// The stacks of a status the target must have, or 0 with the line that says it has none.
int StacksOrSay(ICharacter* target, EffectID id, const char* missing) {
  // The 0 returned here does not stop the caller: it goes through PerStep and a command with 0
  // stacks is still queued.
  if (!damage_common::Carries(target, id)) {
    GameLog::Normal(missing);
    return 0;
  }
  return damage_common::Stacks(target, id);
}

// The character's live status of that id, or null.
BaseStatusEffect* FirstOf(ICharacter* c, EffectID id) {
  auto list = c ? BaseStatusEffect::GetEffects(id, IdOf(c)) : nullptr;
  if (!list) return nullptr;
  // Ended statuses can still be in the list, so they are passed over; callers then change or end
  // only a live one. The first match is returned and later ones are ignored.
  for (BaseStatusEffect* s : *list)
    if (s && !s->Ended()) return s;
  return nullptr;
}

// One per whole step; a step below 1 leaves the count as it is.
int PerStep(int count, int step) { return step >= 1 ? count / step : count; }

// An effect without card logic counts as having no active combo.
bool ComboActive(const AbilityEffects& e) { return e.CardLogic && e.CardLogic->ComboActive; }

class ApplyBacklash : public CommonFormApplier<ApplyThornsCommand> {};

class ApplyBacklashBonusIfCombo : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    // Value1 3 and Value2 2 give 5 thorns with the combo active and 3 without. As Value2 is the
    // bonus here, the duration below is fixed at 1.
    const int stacks = Value1 + (ComboActive(*this) ? Value2 : 0);
    QueueThorns(*this, SlotCharacter(slot), stacks, 1, IntellectOn(Value3));
    PlayDefaultFX(*this, slot, stacks, showDefaultFX);
  }
};

class ApplyBacklashPerCardInHand : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    int stacks = Value1 * CountedHand(*this, target);
    // A caster who targets itself gets one more share: with Value1 2 and 4 cards that makes 10
    // thorns, against 8 for another target. The ids are compared, not the pointers.
    if (target && IdOf(target) == IdOf(Caster)) stacks += Value1;
    QueueThorns(*this, target, stacks, Value2, false);
    PlayDefaultFX(*this, slot, stacks, showDefaultFX);
  }
};

class ApplyBacklashPerRegen : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    // Seven stacks of Regen with Value3 3 give 2 thorns; with Value3 0 they give 7. The Regen
    // itself is not spent.
    const int stacks = PerStep(StacksOrSay(target, EffectID::Regen, "Target has no Regen"), Value3);
    QueueThorns(*this, target, stacks, Value2, true);
    PlayDefaultFX(*this, slot, stacks, showDefaultFX);
  }
};

// Value2 is both the resilience one thorn costs and the thorns' duration.
class ApplyBacklashPerResilience : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    const int stacks = PerStep(StacksOrSay(target, EffectID::Resilience, "Target has no Resilience"), Value2);
    QueueThorns(*this, target, stacks, Value2, true);
    // The resilience is ended only after it has been counted. It ends as a whole, not just the
    // part that was turned into thorns: with 7 stacks and Value2 3 the target gets 2 thorns and
    // the odd stack goes too.
    if (Value3 > 0)
      if (BaseStatusEffect* resilience = FirstOf(target, EffectID::Resilience)) resilience->End();
    PlayDefaultFX(*this, slot, stacks, showDefaultFX);
  }
};

// The thorns follow the caster's shield, the stat the card is named for (its armour is a separate
// defence and does not count).
class ApplyBacklashPerShield : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    HeroVisual* hero = AsHero(Caster);
    // A caster that is not a battle hero has no shield to read and gives 0 stacks.
    const int stacks = hero ? hero->Shield() : 0;
    QueueThorns(*this, SlotCharacter(slot), stacks, Value2, IntellectOn(Value3));
    PlayDefaultFX(*this, slot, stacks, showDefaultFX);
  }
};

// The thorns there grow at once; nothing waits in the queue.
class ApplyBacklashMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (BaseStatusEffect* thorns = FirstOf(target, EffectID::Thorns)) {
      int a = thorns->Amount();
      // Value3 limits the part that is multiplied, not the result. With 10 thorns, Value1 3 and
      // Value3 4, the counted part is 4, so 4 * 2 = 8 is added and the total is 18; without the
      // limit it would be 30.
      if (Value3 > 0) a = std::clamp(a, 0, Value3);
      thorns->SetAmount(thorns->Amount() + a * (Value1 - 1));
    }
    // The projectile call carries the multiplier, not the new number of thorns, and is made even
    // when the target had none.
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// Registered like the others, but it queues nothing and plays no projectile.
class ApplyBerzerkersHelm : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {}
};

class ApplyBleed : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    QueueBleed(*this, SlotCharacter(slot), Value1, Value2, true);
    // The bleed is already queued at this point, so a channeled card loses only the projectile.
    if (applier_fx::Channeled(CardLogic)) return;
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// The target's bleed applied again, whatever Value1 says.
class ApplyBleedMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    // The result is the amount to add, so a target with 5 bleed has 5 more queued, before any
    // intellect scaling. The hero and minion flags are both passed because the target may be of
    // either kind.
    const int amount = applier_common::FlaggedStacks(target, EffectID::Bleed, HeroEffects::Bleed, MinionEffects::Bleed);
    // Without bleed there is nothing to repeat, and this return skips the projectile as well.
    if (amount < 1) return;
    QueueBleed(*this, target, amount, Value2, true);
    PlayDefaultFX(*this, slot, amount, showDefaultFX);
  }
};

class ApplyBleedPerCardInHand : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    // One share of Value1 is given whatever the hand holds: Value1 2 with 3 cards makes 8, and
    // with an empty hand 2. Unlike the thorns counted from a hand, the extra share does not depend
    // on who the target is.
    const int amount = Value1 + Value1 * CountedHand(*this, target);
    QueueBleed(*this, target, amount, Value2, false);
    PlayDefaultFX(*this, slot, amount, showDefaultFX);
  }
};

class ApplyBlind : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    QueueBlind(*this, SlotCharacter(slot));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// The chi is paid at once, before the blind lands.
class ApplyBlindIfHaveChi : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    // Chi is looked up as a component of the caster's game object, so a caster without one has no
    // chi to pay with.
    StatusEffect_Chi* chi =
        Caster && Caster->gameObject() ? Caster->gameObject()->GetComponent<StatusEffect_Chi>() : nullptr;
    // Exactly Value2 chi is enough.
    if (chi && !chi->Ended() && chi->Amount() >= Value2) {
      QueueBlind(*this, SlotCharacter(slot));
      // Chi is taken only when the blind was queued; with Value3 at 0 or below, having the chi is
      // a condition and costs nothing.
      if (Value3 > 0) chi->ChangeAmount(-Value2);
    }
    // Played whether or not the chi sufficed.
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class ApplyBlindIfTargetShocked : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    // Carrying shock is tested apart from the count, so a Value2 of 0 still does not blind a
    // target that has no shock. With Value2 2, two stacks are enough.
    if (damage_common::Carries(target, EffectID::Shock) && damage_common::Stacks(target, EffectID::Shock) >= Value2)
      QueueBlind(*this, target);
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

}  // namespace

// The classes above are in an unnamed namespace, so other files cannot name them and depend on
// this call to make them available. A class left off the list would compile but never be
// registered.
void RegisterBacklashBleedBlindEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyBacklash);
  SHARDLANE_REGISTER_EFFECT(ApplyBacklashBonusIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyBacklashPerCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyBacklashPerRegen);
  SHARDLANE_REGISTER_EFFECT(ApplyBacklashPerResilience);
  SHARDLANE_REGISTER_EFFECT(ApplyBacklashPerShield);
  SHARDLANE_REGISTER_EFFECT(ApplyBacklashMult);
  SHARDLANE_REGISTER_EFFECT(ApplyBerzerkersHelm);
  SHARDLANE_REGISTER_EFFECT(ApplyBleed);
  SHARDLANE_REGISTER_EFFECT(ApplyBleedMult);
  SHARDLANE_REGISTER_EFFECT(ApplyBleedPerCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyBlind);
  SHARDLANE_REGISTER_EFFECT(ApplyBlindIfHaveChi);
  SHARDLANE_REGISTER_EFFECT(ApplyBlindIfTargetShocked);
}
