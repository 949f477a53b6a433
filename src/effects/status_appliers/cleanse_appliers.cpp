#include "effects/status_appliers/cleanse_appliers.h"

#include <climits>
#include <cmath>
#include <memory>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/transfer_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/applier_trio.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "status/effect_id.h"

// The cleanse appliers queue one ApplyCleanseCommand for the slot's character. The command reads
// an amount below 1 as "every stack"; an applier whose count comes to 0 (no shield, no ward, a card
// that costs nothing, nothing to count) therefore queues nothing, so that a count of 0 cleanses 0.
// The two appliers that do mean every stack say so with the largest amount.

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

constexpr int EVERY_STACK = INT_MAX;

void Cleanse(const AbilityEffects& e, ICharacter* target, int n, bool majorDebuffs = false) {
  if (!target || n < 1) return;
  applier_common::Queue(std::make_shared<ApplyCleanseCommand>(IdOf(target), IdOf(e.Caster), n, majorDebuffs));
}

int HandOf(ICharacter* c) {
  HeroVisual* hero = AsHero(c);
  return hero && hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
}

class ApplyCleanse : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    HeroVisual* hero = AsHero(Caster);
    const int n = Value1 + (hero && hero->Effects() ? hero->Effects()->IntelligenceFlat() : 0);
    if (AsHero(target) || AsMinion(target)) Cleanse(*this, target, n, Value2 > 0);
    PlayDefaultFX(*this, slot, n, showDefaultFX);
  }
};

// The caster's buff scaling on Value1 (counted as both kinds of buff), doubled against a target at
// Value3 health or less.
class ApplyCleanseBonusLowHP : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    int n = Value1;
    if (AsHero(Caster))
      n = Calculate::EffectStacks(EffectTypeID::Buff, Caster, Value1, 0, nullptr) +
          Calculate::EffectStacks(EffectTypeID::BuffDefense, Caster, Value1, 0, nullptr);
    if (target && target->Health() <= Value3) n *= 2;
    Cleanse(*this, target, n);
    PlayDefaultFX(*this, slot, n, showDefaultFX);
  }
};

class ApplyCleanseIfChi : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (damage_common::Carries(target, EffectID::Chi) && damage_common::Stacks(target, EffectID::Chi) >= Value1)
      Cleanse(*this, target, EVERY_STACK);
    PlayDefaultFX(*this, slot, 0, showDefaultFX);
  }
};

class ApplyCleanseIfImmune : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    HeroVisual* hero = AsHero(target);
    Minion* minion = AsMinion(target);
    const bool immune = (hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Immune)) ||
                        (minion && minion->Effects && minion->Effects->Has(MinionEffects::Immune));
    if (immune) Cleanse(*this, target, EVERY_STACK);
    PlayDefaultFX(*this, slot, 0, showDefaultFX);
  }
};

// Frees a hero target of every stack of its Immobilize (the command does the freeing when it runs).
class ApplyCleanseMove : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (AsHero(target))
      applier_common::Queue(std::make_shared<ApplyCleanseMoveCommand>(
          IdOf(target), IdOf(Caster), Value1, Value2, Value3, CardLogic ? CardLogic->CardAsset.get() : nullptr));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class ApplyCleansePerAP : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    const int n = Value1 * (CardLogic ? CardLogic->CurrentAPCost() : 0);
    Cleanse(*this, SlotCharacter(slot), n);
    PlayDefaultFX(*this, slot, n, showDefaultFX);
  }
};

// Value1 per card in a hand, the card being played counted in: the target's hand with Value3 1,
// else the caster's; nothing at all when the counted character is not a hero.
class ApplyCleansePerCardInHand : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    ICharacter* counted = Value3 == 1 ? target : Caster.get();
    if (!AsHero(counted)) return;
    const int n = Value1 * (HandOf(counted) + 1);
    Cleanse(*this, target, n);
    PlayDefaultFX(*this, slot, n, showDefaultFX);
  }
};

template <bool Ward>
class ApplyCleansePerDefence : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    const int n = Caster ? (Ward ? Caster->Ward() : Caster->Shield()) : 0;
    Cleanse(*this, SlotCharacter(slot), n);
    PlayDefaultFX(*this, slot, n, showDefaultFX);
  }
};

class ApplyChiMastery : public ApplierTrio<ChiMasteryCommand> {};

}  // namespace

// ---- Chi Mastery ----

void StatusEffect_ChiMastery::OnBegin() {
  Listen(&StatusEffect_ChiMastery::OnAbilityEnded);
  Listen(&StatusEffect_ChiMastery::OnTurnEnded);
}

// Every ability the bearer ends that cost action points turns that cost into chi.
void StatusEffect_ChiMastery::OnAbilityEnded(void*, EventAbilityEnded& e) {
  ICharacter* bearer = Target();
  if (!bearer || !IsBearer(e.Caster) || !e.Card) return;
  const int cost = e.Card->CurrentAPCost();
  if (cost < 1) return;
  RaisePassiveTriggered(bearer);
  std::make_shared<ChiCommand>(bearer, bearer, cost, Card().get())->AddToQueue();
}

// At the end of its side's turn the bearer's chi becomes healing (the chi times the mastery, and
// the Mistguard Bracers' share on top) and is spent; no healing, and the chi stays.
void StatusEffect_ChiMastery::OnTurnEnded(void*, EventTurnEnded& e) {
  ICharacter* bearer = Target();
  if (!bearer || e.Player != bearer->Owner() || !damage_common::Carries(bearer, EffectID::Chi)) return;
  int heal = damage_common::Stacks(bearer, EffectID::Chi) * Amount();
  if (HeroVisual* hero = AsHero(bearer); hero && hero->Effects() && hero->Effects()->Has(HeroEffects::MistguardBracers))
    if (auto* bracers = dynamic_cast<Artifact_MistguardBracers*>(hero->Effects()->Get(HeroEffects::MistguardBracers)))
      heal += engine::Mathf::RoundToInt(bracers->ChiBonusPercent() * static_cast<float>(heal));
  if (heal <= 0) return;
  RaisePassiveTriggered(bearer);
  std::make_shared<HealCommand>(HealType::Refresh, ComboType::None, TargetID, TargetID, heal, true, Card().get(), true)
      ->AddToQueue();
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Chi, TargetID, EVERY_STACK);
}

void RegisterCleanseEffects() {
  using R = AbilityEffectsRegistry;
  SHARDLANE_REGISTER_EFFECT(ApplyCleanse);
  SHARDLANE_REGISTER_EFFECT(ApplyCleanseBonusLowHP);
  SHARDLANE_REGISTER_EFFECT(ApplyCleanseIfChi);
  SHARDLANE_REGISTER_EFFECT(ApplyCleanseIfImmune);
  SHARDLANE_REGISTER_EFFECT(ApplyCleanseMove);
  SHARDLANE_REGISTER_EFFECT(ApplyCleansePerAP);
  SHARDLANE_REGISTER_EFFECT(ApplyCleansePerCardInHand);
  R::Register<ApplyCleansePerDefence<false>>("ApplyCleansePerShield");
  R::Register<ApplyCleansePerDefence<true>>("ApplyCleansePerWard");
  SHARDLANE_REGISTER_EFFECT(ApplyChiMastery);
}
