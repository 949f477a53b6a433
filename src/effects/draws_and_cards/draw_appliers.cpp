#include "effects/draws_and_cards/draw_appliers.h"

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

// The draws happen at once, inside Execute, through the side's own draw: each drawn card is in the
// hand (with its cost reduction) before the next draw, so the hand limit sees the earlier draws. A
// draw that yields nothing (a full hand, an empty deck, a dead hero) is a failed draw and the loop
// goes on, except in the classes that look at each drawn card, which stop at the first failure.

namespace {
using damage_common::Carries;
using damage_common::Stacks;

ICharacter* InSlot(BoardSlot* slot) { return slot ? slot->Character() : nullptr; }

// One draw for the hero: its side's draw for its starting lane (1-based), fast, no specific card.
std::shared_ptr<CardLogic> DrawOne(HeroVisual* hero, int reduceCost) {
  if (!hero || !hero->Owner()) return nullptr;
  const int lane = hero->startingBoardSlot ? hero->startingBoardSlot->ID + 1 : 0;
  return hero->Owner()->DrawACard(lane, true, false, reduceCost, false, nullptr, false);
}

void Draw(HeroVisual* hero, int draws, int reduceCost) {
  for (int i = 0; i < draws; ++i) DrawOne(hero, reduceCost);
}

// Draws until a draw fails, handing each drawn card to perCard.
void DrawEach(HeroVisual* hero, int draws, const std::function<void(CardLogic&)>& perCard) {
  for (int i = 0; i < draws; ++i) {
    std::shared_ptr<CardLogic> drawn = DrawOne(hero, 0);
    if (!drawn) return;
    perCard(*drawn);
  }
}

::ComboType SchoolOf(const CardLogic& card) { return card.CardAsset ? card.CardAsset->comboType : ::ComboType::None; }

// The common shape: draws for the target hero when the condition holds, Value2 off each card.
class DrawIf : public AbilityEffects {
 public:
  using Condition = std::function<bool(const AbilityEffects&, HeroVisual& target)>;
  explicit DrawIf(Condition condition = nullptr) : _condition(std::move(condition)) {}
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    if (!hero || (_condition && !_condition(*this, *hero))) return;
    Draw(hero, Value1, Value2);
  }

 private:
  Condition _condition;
};

class ApplyDrawACardBonusIfDashed : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    if (!hero) return;
    const bool dashed = hero->Effects() && hero->Effects()->Dashed;
    Draw(hero, Value1 + (dashed ? Value3 : 0), Value2);
  }
};

class ApplyDrawACardIfComboReduceCost : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    if (HeroVisual* hero = AsHero(InSlot(slot))) Draw(hero, Value1, CardLogic && CardLogic->ComboActive ? Value2 : 0);
  }
};

// The strike stance pays for the draws; Value3 above 0 ends it afterwards.
class ApplyDrawACardIfStrike : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    if (!hero || !hero->Effects() || !hero->Effects()->Has(HeroEffects::StanceStrike)) return;
    Draw(hero, Value1, Value2);
    if (Value3 > 0) BaseStatusEffect::RemoveEffectFromObject(EffectID::Stance_Strike, hero->ID(), INT_MAX);
  }
};

// One draw per chi of the caster, whose chi is then spent (also when it had none).
class ApplyDrawACardPerChi : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    if (!hero) return;
    const int chi = Stacks(Caster, EffectID::Chi);
    Draw(hero, chi, Value2);
    if (Caster) BaseStatusEffect::RemoveEffectFromObject(EffectID::Chi, IdOf(Caster), INT_MAX);
    applier_common::PlayDefaultFX(*this, slot, chi, showDefaultFX);
  }
};

// Value3 picks the rows counted: 0 the caster's own summon row, 1 the enemy's, 2 both.
class ApplyDrawACardPerMinion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    PlayerArea* own = Caster ? command_support::BoardOf(Caster->Owner()) : nullptr;
    std::vector<PlayerArea*> rows;
    if (own) {
      if (Value3 == 0 || Value3 == 2) rows.push_back(own);
      if ((Value3 == 1 || Value3 == 2) && own->EnemyBoard) rows.push_back(own->EnemyBoard);
    }
    int minions = 0;
    for (PlayerArea* board : rows)
      for (BoardSlot* s : board->SummonPositions())
        if (s && AsMinion(s->Character())) ++minions;
    if (!hero || minions * Value1 < 1) return;
    Draw(hero, minions * Value1, Value2);
  }
};

class ApplyDrawACardPerOverloadConsumed : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    if (HeroVisual* hero = AsHero(InSlot(slot)))
      Draw(hero, (CardLogic ? CardLogic->OverloadedAPUsed() : 0) * Value1, 0);
  }
};

// Value1 draws per enemy hero casting at the caster right now.
class ApplyDrawACardPerTargeted : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    if (!hero) return;
    int aiming = 0;
    for (HeroVisual* enemy : BattleContext::HeroesOf(BattleContext::RemoteSide()))
      if (damage_common::AimingAt(enemy, Caster)) ++aiming;
    Draw(hero, Value1 * aiming, Value2);
    applier_common::PlayDefaultFX(*this, slot, Value1 * aiming, showDefaultFX);
  }
};

class ApplyDrawACardSelf : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    if (HeroVisual* hero = AsHero(Caster)) Draw(hero, Value1, Value2);
  }
};

class ApplyDrawACardHealPerElemental : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    if (!hero) return;
    DrawEach(hero, Value1, [&](::CardLogic& drawn) {
      if (SchoolOf(drawn) == ::ComboType::Elemental) hero->Heal(HealType::Direct, Value2, IdOf(Caster), true);
    });
  }
};

class ApplyDrawACardReduceThisCardTypeCost : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    if (!hero) return;
    const ::ComboType school = CardLogic && CardLogic->CardAsset ? CardLogic->CardAsset->comboType : ::ComboType::None;
    DrawEach(hero, Value1, [&](::CardLogic& drawn) {
      if (SchoolOf(drawn) == school) drawn.SetCurrentAPCost(drawn.CurrentAPCost() - Value2);
    });
  }
};

// Value2 shield for the target per drawn card of the school.
template <::ComboType School>
class ApplyDrawACardShieldPer : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(InSlot(slot));
    if (!hero) return;
    DrawEach(hero, Value1, [&](::CardLogic& drawn) {
      if (SchoolOf(drawn) == School)
        applier_common::Queue(std::make_shared<ApplyShieldCommand>(ComboType, hero, Caster, Value2, CardLogic, true));
    });
  }
};

}  // namespace

void RegisterDrawApplierEffects() {
  using R = AbilityEffectsRegistry;
  auto drawIf = [](const char* name, DrawIf::Condition condition) {
    R::Register(name, [condition] { return std::unique_ptr<AbilityEffects>(new DrawIf(condition)); });
  };
  drawIf("ApplyDrawACard", nullptr);
  drawIf("ApplyDrawACardIfChi", [](const AbilityEffects& e, HeroVisual& t) {
    return Carries(&t, EffectID::Chi) && Stacks(&t, EffectID::Chi) >= e.Value3;
  });
  drawIf("ApplyDrawACardIfLowCards", [](const AbilityEffects& e, HeroVisual& t) {
    const int hand = t.handVis ? static_cast<int>(t.handVis->CardsInHand.size()) : 0;
    return hand < e.Value3;
  });
  // Value2 is both the health threshold and the cost reduction.
  drawIf("ApplyDrawACardIfLowHP", [](const AbilityEffects& e, HeroVisual& t) { return t.Health() < e.Value2; });
  drawIf("ApplyDrawACardIfNoChi", [](const AbilityEffects&, HeroVisual& t) { return !Carries(&t, EffectID::Chi); });
  drawIf("ApplyDrawACardIfNoCost",
         [](const AbilityEffects& e, HeroVisual&) { return e.CardLogic && e.CardLogic->CurrentAPCost() <= 0; });
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardBonusIfDashed);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardIfComboReduceCost);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardIfStrike);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardPerChi);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardPerMinion);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardPerOverloadConsumed);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardPerTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardSelf);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardHealPerElemental);
  SHARDLANE_REGISTER_EFFECT(ApplyDrawACardReduceThisCardTypeCost);
  R::Register<ApplyDrawACardShieldPer<::ComboType::Arcana>>("ApplyDrawACardShieldPerArcana");
  R::Register<ApplyDrawACardShieldPer<::ComboType::Light>>("ApplyDrawACardShieldPerLight");
}
