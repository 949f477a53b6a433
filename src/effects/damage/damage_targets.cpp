#include "effects/damage/damage_targets.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/battle_run_hooks.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"

using namespace damage_common;

namespace {

PlayerArea* EnemyBoardOf(ICharacter* caster) {
  PlayerArea* own = caster ? command_support::BoardOf(caster->Owner()) : nullptr;
  return own ? own->EnemyBoard : nullptr;
}

int LaneOf(ICharacter* c) {
  BoardSlot* slot = command_support::SlotOf(c);
  return slot ? slot->Lane : -1;
}

bool IsPlaceholder(ICharacter* c) { return dynamic_cast<EmptySlot*>(c) != nullptr; }

// ---- own targets ----

// The enemy hero facing the caster, whatever the card was aimed at.
class DealDamageToForwardTarget : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* forward = Forward(Caster);
    if (!forward) return;
    int amount = EffectTotal(forward, Caster, CardLogic, false);
    QueueHit(*this, forward, amount);
    DefaultFX(*this, slot, ModifiedDamage, showDefaultFX);
  }

 protected:
  static ICharacter* Forward(ICharacter* caster) {
    PlayerArea* enemy = EnemyBoardOf(caster);
    BoardSlot* slot = enemy ? enemy->GetHeroByLane(LaneOf(caster)) : nullptr;
    return slot ? slot->Character() : nullptr;
  }
  int Total(ICharacter*, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    ICharacter* forward = Forward(c);
    if (AsHero(c) && forward) ModifiedDamage = Formula(*this, Value1, forward, c, card, preview);
    return ModifiedDamage;
  }
};

// The front of the target's lane on the caster's enemy board: its minion, else its hero.
class DealDamageToLane : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* given = slot ? slot->Character() : nullptr;
    if (!given) return;
    int amount = EffectTotal(given, Caster, CardLogic, false);
    ICharacter* lane = LaneTarget(given, Caster);
    if (!lane) return;
    QueueHit(*this, lane, amount);
    EventOnHit::Trigger(this, EventOnHit(lane, Caster, CardLogic));
    FXTo(*this, lane->gameObject(), amount, showDefaultFX);
  }

 protected:
  ICharacter* LaneTarget(ICharacter* given, ICharacter* caster) const {
    PlayerArea* board = EnemyBoardOf(caster);
    int lane = LaneOf(given);
    if (!board || lane < 0) return nullptr;
    BoardSlot* summon = board->GetSummonByLane(lane);
    BoardSlot* hero = board->GetHeroByLane(lane);
    ICharacter* front = summon ? summon->Character() : nullptr;
    if (!front || IsPlaceholder(front)) front = hero ? hero->Character() : nullptr;
    if (AffectedTargets != ::AffectedTargets::InALine) return front;
    if (AsMinion(given) || IsPlaceholder(given)) return summon ? summon->Character() : nullptr;
    if (AsHero(given)) return hero ? hero->Character() : nullptr;
    return front;
  }
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ICharacter* lane = LaneTarget(t, c);
    ModifiedDamage = Value1;
    if (AsHero(c)) ModifiedDamage = Formula(*this, Value1, lane, c, card, preview);
    return ModifiedDamage;
  }
};

// The living enemy hero with the most health (the first of equals); in a breach battle whose shard
// outlives it, the last fallen enemy hero.
class DealDamageToHighestHealthEnemy : public DamageEffect {
 public:
  void Execute(BoardSlot*, bool showDefaultFX) override {
    GameManager* gm = GameManager::Instance;
    Player* enemy = gm ? gm->RemotePlayer() : nullptr;
    if (!enemy || !enemy->heroes) return;
    std::vector<HeroVisual*> list = enemy->heroes->List();
    HeroVisual* choice = list.empty() ? nullptr : list[0];
    for (HeroVisual* h : list)
      if (h && h->Health() >= 1 && (!choice || h->Health() > choice->Health())) choice = h;
    if (auto* breach = engine::GameObject::FindObjectOfType<Battle_Breach>();
        breach && choice && breach->CurrentShardHealth() > choice->Health())
      for (HeroVisual* h : list)
        if (h && h->Health() <= 0) choice = h;
    if (!choice) return;
    int amount = Value1;
    if (AsHero(Caster))
      amount = Calculate::Damage(DamageSource::Direct, SchoolOf(CardLogic), Value1, Caster, choice, CardLogic, IsCrit,
                                 false, true, nullptr);
    QueueHit(*this, choice, amount);
    FXTo(*this, choice->gameObject(), amount, showDefaultFX);
  }

 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    if (Value3 == 1) _applyCalculations = false;
    if (AsHero(c) && _applyCalculations) ModifiedDamage = Formula(*this, Value1, t, c, card, preview);
    return ModifiedDamage;
  }
  bool _applyCalculations = true;
};

// A random living neighbour of the target in its row; the target itself when it has none. The
// amount is computed against the given target.
class DealDamageToRandomAdjacent : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* given = slot ? slot->Character() : nullptr;
    if (!given) return;
    ModifiedDamage = Formula(*this, Value1, given, Caster, CardLogic, false);
    std::vector<BoardSlot*> around;
    if (BoardManager::instance) around = BoardManager::instance->GetAdjacentTargets(IdOf(given), true);
    std::erase_if(around,
                  [slot](BoardSlot* s) { return !s || s == slot || !s->Character() || s->Character()->Health() < 1; });
    BoardSlot* picked = around.empty()       ? slot
                        : around.size() == 1 ? around[0]
                                             : around[engine::Random::Range(0, static_cast<int>(around.size()))];
    QueueHit(*this, picked->Character(), ModifiedDamage);
    DefaultFX(*this, picked, ModifiedDamage, showDefaultFX);
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// The target, and on a blow expected to kill it a second full hit on a random living row
// neighbour.
class DealDamageOKHitRandom : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    ModifiedDamage = Formula(*this, Value1, target, Caster, CardLogic, false);
    int h = target->Health(), a = target->Armor();
    QueueHit(*this, target, ModifiedDamage);
    if (h + a - ModifiedDamage <= 0 && h >= 1 && BoardManager::instance) {
      std::vector<BoardSlot*> row = BoardManager::instance->GetAOETargets(IdOf(target), false);
      std::erase_if(
          row, [slot](BoardSlot* s) { return !s || s == slot || !s->Character() || s->Character()->Health() <= 0; });
      if (!row.empty())
        QueueHit(*this, row[engine::Random::Range(0, static_cast<int>(row.size()))]->Character(), ModifiedDamage);
    }
    DefaultFX(*this, slot, ModifiedDamage, showDefaultFX);
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// A roll from Value1 to Value2 through the caster's formula, made when the effect executes; the
// preview has no number for it.
class DealDamageRangeToTarget : public DamageEffect {
 public:
  using AbilityEffects::ActivateEffect;
  void ActivateEffect(int a1, int a2, int a3, ICharacter* target, ICharacter* caster, bool isCrit, ::CardLogic* ca,
                      ::AffectedTargets affected, ::ComboType, bool) override {
    if (caster && caster->Owner() && caster->Owner()->IsRemote) return;
    AbilityEffects::ActivateEffect(a1, a2, a3, target, caster, isCrit, ca, affected, ::ComboType::None, false);
  }
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target || !Caster) return;
    int side = Caster->Owner() ? Caster->Owner()->ID() : -1;
    applier_common::Queue(std::make_shared<DealRandomDamageCommand>(
        side, IdOf(Caster), IdOf(target), Value2, Value1, CardLogic ? CardLogic->ID : 0, IsCrit, false, false, -1));
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// ---- sized by health, shield, hand or fury ----

// Value1 less Value2 per other card in the caster's hand, then the formula.
class DealDamageReducePerCardInHand : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int n = (AsHero(c) ? HandCount(c) - 1 : 0) + (preview ? 0 : 1);
    return ModifiedDamage = Formula(*this, Value1 - Value2 * n, t, c, card, preview);
  }
};

// The target's missing health, no formula; computed in Execute (the preview shows nothing).
class DealDamageTargetMissingHP : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    ModifiedDamage = target->MaxHealth() - target->Health();
    QueueHit(*this, target, ModifiedDamage);
    DefaultFX(*this, slot, ModifiedDamage, showDefaultFX);
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

// Hits only when nothing would land are skipped: no command, no visual.
class SkipBelowOne : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int amount = EffectTotal(target, Caster, CardLogic, false);
    if (amount < 1) return;
    QueueHit(*this, target, amount);
    DefaultFX(*this, slot, amount, showDefaultFX);
  }
};

// Value3 is a percentage of the target's health: the formula on Value1 against a target at or
// under it; nothing otherwise (an empty slot has no health to measure).
class DealDamageUnderHPPercentToTarget : public SkipBelowOne {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    if (!t || t->MaxHealth() <= 0) return 0;
    float fraction = static_cast<float>(t->Health()) / static_cast<float>(t->MaxHealth());
    if (!(fraction <= static_cast<float>(Value3) * 0.01f)) return 0;
    return ModifiedDamage = Formula(*this, Value1, t, c, card, preview);
  }
};

class DealDamageCurrentHPToTarget : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    return Formula(*this, c ? c->Health() : 0, t, c, card, preview);
  }
};

// The caster's shield (the target's, at most its max health, with Value1 1) through the formula;
// Value3 1 breaks the caster's shield first.
class DealDamageCurrentShield : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int base = c ? c->Shield() : 0;
    if (Value1 == 1) base = t ? std::min(t->Shield(), t->MaxHealth()) : 0;
    return Formula(*this, base, t, c, card, preview);
  }
  void Before(BoardSlot*, ICharacter*) override {
    if (Value3 == 1 && Caster)
      applier_common::Queue(std::make_shared<ApplyBreakShieldCommand>(IdOf(Caster), IdOf(Caster), 0));
  }
};

// The formula's amount plus its share of the caster's missing health times Value3.
class DealMissingHPPercentDamageToTarget : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int a = Formula(*this, Value1, t, c, card, preview);
    if (AsHero(c) && c->MaxHealth() > 0) {
      float missing = static_cast<float>(c->MaxHealth() - c->Health()) / static_cast<float>(c->MaxHealth());
      a += engine::Mathf::RoundToInt(missing * static_cast<float>(Value3) * static_cast<float>(a));
    }
    return ModifiedDamage = a;
  }
};

// Value2 percent of the target's current health, no formula; Value3 says who may be hit (0 heroes
// and minions, 1 minions, 2 heroes).
class DealPercentageDamageToTarget : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int amount = EffectTotal(target, Caster, CardLogic, false);
    QueueHit(*this, target, amount);
    FXTo(*this, slot->Item(), amount, showDefaultFX);
  }

 protected:
  int Total(ICharacter* t, ICharacter*, ::CardLogic*, bool) override {
    if (!t) return 0;
    bool allowed = AsHero(t) ? (Value3 == 0 || Value3 == 2) : AsMinion(t) ? (Value3 == 0 || Value3 == 1) : false;
    if (!allowed) return 0;
    return engine::Mathf::RoundToInt(static_cast<float>(Value2) * 0.01f * static_cast<float>(t->Health()));
  }
};

// The formula's amount while the hero has no fury; 0 with fury; nothing at all once the squad's
// fury bar last changed from more than 1.
class DealDamageIfNoFury : public DamageEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (BattleRunHooks::Current().PreviousTeamFury() > 1) return;
    DamageEffect::Execute(slot, showDefaultFX);
  }

 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    if (Value3 == 1) _applyCalculations = false;
    if (_applyCalculations) ModifiedDamage = Formula(*this, Value1, t, c, card, preview);
    if (HeroVisual* h = AsHero(c); h && h->HeroFury() >= 1) return ModifiedDamage = 0;
    return ModifiedDamage;
  }
  bool _applyCalculations = true;
};

class DealDamageIfUnderHP : public SkipBelowOne {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Formula(*this, Value1, t, c, card, preview);
    return t && t->Health() > Value2 ? 0 : ModifiedDamage;
  }
};

}  // namespace

void RegisterDamageTargetEffects() {
  SHARDLANE_REGISTER_EFFECT(DealDamageToForwardTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageToLane);
  SHARDLANE_REGISTER_EFFECT(DealDamageToHighestHealthEnemy);
  SHARDLANE_REGISTER_EFFECT(DealDamageToRandomAdjacent);
  SHARDLANE_REGISTER_EFFECT(DealDamageOKHitRandom);
  SHARDLANE_REGISTER_EFFECT(DealDamageRangeToTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageReducePerCardInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamageTargetMissingHP);
  SHARDLANE_REGISTER_EFFECT(DealDamageUnderHPPercentToTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageCurrentHPToTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageCurrentShield);
  SHARDLANE_REGISTER_EFFECT(DealMissingHPPercentDamageToTarget);
  SHARDLANE_REGISTER_EFFECT(DealPercentageDamageToTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfNoFury);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfUnderHP);
}
