/*
 * Changes chi and other statuses for cards, and raises a hero's StartAbilityCards while Magic
 * Infusion lasts. The two effects that work on existing chi set MaxStacks before SetAmount, since
 * SetAmount cuts to the cap in force at that moment; StatusEffect_Chi puts the cap back at the end
 * of its owner's turn. LoseAll removes its status inside Execute, while fury, ignite and Magic
 * Infusion are handed to queued commands.
 */
#include "effects/resources/chi_overload_abilities.h"

#include <climits>
#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/framework/status_on.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/characters/character.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

void StatusEffect_MagicInfusion::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero) return;
  // Remembered so that OnEnd takes back what was added here, even if Amount has changed since. A
  // count of 3 with an amount of 2 becomes 5, and returns to 3 at the end.
  _added = Amount();
  hero->SetStartAbilityCards(hero->StartAbilityCards() + _added);
}

void StatusEffect_MagicInfusion::OnEnd() {
  if (HeroVisual* hero = BearerHero()) hero->SetStartAbilityCards(hero->StartAbilityCards() - _added);
  // Zeroed so that a repeated OnEnd would subtract nothing.
  _added = 0;
}

namespace {

using applier_common::SlotCharacter;

bool Bracers(ICharacter* c) {
  HeroVisual* hero = AsHero(c);
  return hero && hero->Effects() && hero->Effects()->Has(HeroEffects::MistguardBracers);
}

// Value1 more chi, the cap set anew to Value1 above the usual one; a caster without chi is given
// it by the chi command instead.
class AbilityIncreaseChi : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    if (StatusEffect_Chi* chi = StatusOn<StatusEffect_Chi>(Caster)) {
      // Worked out from the usual cap, not the present one, so repeats do not pile up. With Value1
      // at 2 and no bracers the cap is 6 both times: 3 chi becomes 5, then 7 is cut to 6.
      chi->MaxStacks = Value1 + (Bracers(Caster) ? 6 : 4);
      chi->SetAmount(chi->Amount() + Value1);
      return;
    }
    // The status does not exist yet, so there is no cap to set; it begins with its own.
    applier_common::Queue(std::make_shared<ChiCommand>(Caster, Caster, Value1, CardLogic));
  }
};

// The chi times Value1, within a cap of 10 (6 with the Mistguard Bracers).
class AbilityDoubleChi : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    StatusEffect_Chi* chi = StatusOn<StatusEffect_Chi>(Caster);
    if (!chi) return;
    // The cap is replaced, not added to. With Value1 at 2, 4 chi becomes 8, and 6 becomes 12 cut
    // to 10; with the bracers 4 becomes 8 cut to 6.
    chi->MaxStacks = Bracers(Caster) ? 6 : 10;
    chi->SetAmount(chi->Amount() * Value1);
  }
};

// Every stack of the status goes from the slot's character.
class LoseAll : public AbilityEffects {
 public:
  explicit LoseAll(EffectID id) : _id(id) {}
  void Execute(BoardSlot* slot, bool) override {
    // The largest count spares looking up how many stacks there are.
    if (ICharacter* c = SlotCharacter(slot)) BaseStatusEffect::RemoveEffectFromObject(_id, IdOf(c), INT_MAX);
  }

 private:
  EffectID _id;
};

class AbilityFury : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    // Only Value2 is passed on; Value1 is not read for fury.
    applier_common::Queue(
        std::make_shared<ApplyFuryCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster), Value2, CardLogic));
  }
};

class AbilityIgnite : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    // Takes the card's id, not the card, with 0 for no card.
    applier_common::Queue(std::make_shared<ApplyIgniteCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster),
                                                               Value1, Value2, CardLogic ? CardLogic->ID : 0));
  }
};

class AbilityMagicInfusion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    // A slot without a hero queues nothing.
    if (HeroVisual* hero = AsHero(SlotCharacter(slot)))
      applier_common::Queue(std::make_shared<MagicInfusionCommand>(Caster, hero, Value1, Value2, CardLogic));
  }
};

// A card-data class that does nothing.
class AbilityMechCannon : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {}
};

}  // namespace

void RegisterChiOverloadAbilityEffects() {
  using R = AbilityEffectsRegistry;
  SHARDLANE_REGISTER_EFFECT(AbilityIncreaseChi);
  SHARDLANE_REGISTER_EFFECT(AbilityDoubleChi);
  // LoseAll needs a status id to be built, so it is registered with a function that makes it. One
  // class thus serves two card names, each with its own id.
  R::Register("AbilityLoseChi", [] { return std::unique_ptr<AbilityEffects>(new LoseAll(EffectID::Chi)); });
  R::Register("AbilityLoseOverload", [] { return std::unique_ptr<AbilityEffects>(new LoseAll(EffectID::Overload)); });
  SHARDLANE_REGISTER_EFFECT(AbilityFury);
  SHARDLANE_REGISTER_EFFECT(AbilityIgnite);
  SHARDLANE_REGISTER_EFFECT(AbilityMagicInfusion);
  SHARDLANE_REGISTER_EFFECT(AbilityMechCannon);
}
