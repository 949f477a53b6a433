/*
 * Works out a gain from the ability's Value fields, a condition or a count, and writes it straight
 * to the hero's action points or fury, then floats a text with the number. Only the power gain
 * goes through the command queue. The two abilities that feed on burn share SelfBurn and PerStep:
 * the first reads and, if told, removes the stacks, and the second turns them into whole steps.
 * The remaining abilities test their condition first and leave without gain or text when it fails.
 */
#include "effects/resources/resource_gains.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/framework/ability_effects.h"
#include "effects/framework/status_on.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace {

using applier_common::SlotCharacter;

void APText(ICharacter* at, int n) { damage_common::FloatText(at, "+" + std::to_string(n) + " AP"); }

// Accepts null, so callers can pass the result of AsHero directly. The setter may cap the total,
// while the floating text shows the gain that was asked for.
void GainAP(HeroVisual* hero, int n) {
  if (hero) hero->SetHeroAP(hero->HeroAP() + n);
}

// The hero's burn stacks, taken off it first when told; the log says so when it has no burn to
// read.
int SelfBurn(HeroVisual* hero, bool remove) {
  // The hero must not be null here; both callers test it first.
  const int stacks = BaseStatusEffect::GetStackCount(EffectID::Burn, hero->ID());
  if (stacks <= 0) {
    GameLog::Normal("No Burn on Target");
    return 0;
  }
  // All the stacks go, not just those that fill a step: 7 burn at a step of 3 gives 2, and the
  // seventh is lost too. The count was read beforehand, so the caller still gets 7.
  if (remove && hero->Effects()) hero->Effects()->RemoveSpecificStatus(EffectID::Burn, stacks);
  return stacks;
}

// The stacks per step of Value2, rounded down; a step of 0 or less gives nothing.
int PerStep(int stacks, int step) {
  // Also keeps the division below from running with a step of zero.
  if (step <= 0) return 0;
  return static_cast<int>(std::floor(static_cast<float>(stacks) / static_cast<float>(step)));
}

class AbilityGainAP : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    GainAP(AsHero(Caster), Value1);
    APText(Caster, Value1);
  }
};

class AbilityGainAPIfDashed : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    HeroVisual* hero = AsHero(Caster);
    // A caster that is no hero, or has not dashed, gets neither points nor text.
    if (!hero || !hero->Effects() || !hero->Effects()->Dashed) return;
    GainAP(hero, Value1);
    APText(hero, Value1);
  }
};

// Value3 1 or more then ends the Strike stance the gain was for.
class AbilityGainAPIfStrike : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    HeroVisual* hero = AsHero(Caster);
    if (!hero || !hero->Effects() || !hero->Effects()->Has(HeroEffects::StanceStrike)) return;
    GainAP(hero, Value1);
    APText(hero, Value1);
    // The gain is already given at this point, so Value3 decides only whether the stance survives
    // it.
    if (Value3 < 1) return;
    // The flag tested above and the status object are looked up separately; if the flag is set but
    // no object is found, the gain stands and only the log tells.
    if (auto* strike = StatusOn<StatusEffect_Stance_Strike>(hero)) strike->End();
    else GameLog::Normal("Couldn't find Strike Status Effect on target");
  }
};

class AbilityGainAPPerChi : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    HeroVisual* hero = AsHero(Caster);
    auto* chi = StatusOn<StatusEffect_Chi>(hero);
    if (!hero || !chi) return;
    // The chi is read, not spent: 4 chi with a Value1 of 2 gives 8 AP and leaves the 4 chi
    // standing.
    const int gain = chi->Amount() * Value1;
    GainAP(hero, gain);
    APText(hero, gain);
  }
};

// One, plus one for every Light card the caster holds, times Value1.
class AbilityGainAPPerLightCardInHand : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    HeroVisual* hero = AsHero(Caster);
    if (!hero) return;
    // Starting at one means an empty hand still pays Value1 once; two Light cards with a Value1 of
    // 2 give 3 x 2 = 6.
    int count = 1;
    if (hero->handVis)
      for (engine::GameObject* go : hero->handVis->CardsInHand)
        if (auto* view = go ? go->GetComponent<OneCardManager>() : nullptr)
          if (view->cardAsset && view->cardAsset->comboType == ::ComboType::Light) ++count;
    const int gain = count * Value1;
    // The count is at least 1, so this stops only a Value1 of 0 or less.
    if (gain < 1) return;
    GainAP(hero, gain);
    APText(hero, gain);
  }
};

class AbilityGainAPPerSelfBurn : public AbilityEffects {
 public:
  // The burn and the points belong to the hero in the slot, but the text rises over the caster,
  // and reads +0 AP when there is no hero or the burn fills no step.
  void Execute(BoardSlot* slot, bool) override {
    int gain = 0;
    if (HeroVisual* hero = AsHero(SlotCharacter(slot))) {
      gain = PerStep(SelfBurn(hero, Value3 >= 1), Value2);
      if (gain >= 1) GainAP(hero, gain);
      else gain = 0;
    }
    APText(Caster, gain);
  }
};

// The hero of the target's lane on the target's side.
class AbilityGainAPToHeroInLane : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = SlotCharacter(slot);
    PlayerArea* board = target ? command_support::BoardOf(target->Owner()) : nullptr;
    // The slot gives only the lane, so a minion target leads to the hero who shares its lane, and
    // a hero target to whoever GetHeroByLane returns there.
    BoardSlot* heroSlot = board && slot ? board->GetHeroByLane(slot->Lane) : nullptr;
    ICharacter* inLane = heroSlot ? heroSlot->Character() : nullptr;
    if (!inLane) return;
    GainAP(AsHero(inLane), Value1);
    APText(inLane, Value1);
  }
};

class AbilityGainPowerPerSelfBurn : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(SlotCharacter(slot));
    if (!hero) return;
    // SelfBurn runs before the test below, so with Value3 at 1 or more the burn is removed even
    // when it is too little for one step.
    const int stacks = PerStep(SelfBurn(hero, Value3 >= 1), Value2);
    if (stacks < 1) return;
    // The power waits its turn in the queue, whereas the burn removal was already called above.
    applier_common::Queue(std::make_shared<ApplyPowerCommand>(hero->ID(), IdOf(Caster), stacks, 1, CardLogic, true));
  }
};

class AbilityGainUltimatePoints : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    // Ultimate points are the hero's fury, the same meter that a drop in Overload can fill.
    if (HeroVisual* hero = AsHero(SlotCharacter(slot))) hero->SetHeroFury(hero->HeroFury() + Value1);
    damage_common::FloatText(Caster, "+" + std::to_string(Value1) + " ULT");
  }
};

}  // namespace

// The ability classes sit in an unnamed namespace, so a new one can be reached from elsewhere only
// once it is listed here.
void RegisterResourceGainEffects() {
  SHARDLANE_REGISTER_EFFECT(AbilityGainAP);
  SHARDLANE_REGISTER_EFFECT(AbilityGainAPIfDashed);
  SHARDLANE_REGISTER_EFFECT(AbilityGainAPIfStrike);
  SHARDLANE_REGISTER_EFFECT(AbilityGainAPPerChi);
  SHARDLANE_REGISTER_EFFECT(AbilityGainAPPerLightCardInHand);
  SHARDLANE_REGISTER_EFFECT(AbilityGainAPPerSelfBurn);
  SHARDLANE_REGISTER_EFFECT(AbilityGainAPToHeroInLane);
  SHARDLANE_REGISTER_EFFECT(AbilityGainPowerPerSelfBurn);
  SHARDLANE_REGISTER_EFFECT(AbilityGainUltimatePoints);
}
