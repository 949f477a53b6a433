// The damage finishers: the finisher hit on the slot character, grown by the combo standing on it
// (or on the main target), with heals, a multiplier, a spread to the row or a reward on a kill.

#include <memory>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/combos/combo_finishers.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

using namespace combo_finisher;
using applier_common::SlotCharacter;

namespace {

void QueueHeal(const AbilityEffects& e, ICharacter* healed, int amount, bool showDE, ::CardLogic* card) {
  if (!healed) return;
  applier_common::Queue(std::make_shared<HealCommand>(HealType::Direct, e.ComboType, IdOf(healed), IdOf(e.Caster),
                                                      amount, showDE, card, true));
}

std::vector<BoardSlot*> BoardQuery(ICharacter* around, bool row) {
  if (!around || !BoardManager::instance) return {};
  try {
    return row ? BoardManager::instance->GetInARowTargets(IdOf(around))
               : BoardManager::instance->GetAOETargets(IdOf(around), false);
  } catch (const std::exception& ex) {
    GameLog::Error(ex);
    return {};
  }
}

// The standard total, the finisher hit on the slot character, then what the member adds.
class DamageFinisher : public AbilityEffects {
 public:
  int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) override {
    return StandardTotal(*this, target, caster, card, preview);
  }
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = SlotCharacter(slot);
    const int total = EffectTotal(target, Caster, CardLogic, false);
    QueueHit(*this, target, total);
    After(total);
    Visual(*this);
  }

 protected:
  virtual void After(int /*total*/) {}
};

class ComboFinisherDamage : public DamageFinisher {};

// The caster's own formula with the target's effects, plus the main target's count x Value2; the
// total is not previewed.
class DealDamageComboFinisherDamage : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = SlotCharacter(slot);
    QueueHit(*this, target, CasterDamage(*this, target, IsCrit) + CountOf(MainTarget(*this)) * Value2);
  }
};

// The critical finish, not previewed.
class ComboFinisherDamageCritChance : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override { CritFinish(*this, SlotCharacter(slot), true); }
};

class ComboFinisherDamagePercentHP : public DamageFinisher {
 public:
  int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) override {
    int bonus = 0;
    if (target)
      bonus = engine::Mathf::RoundToInt(static_cast<float>(Value2) * 0.01f * static_cast<float>(CountOf(target)) *
                                        static_cast<float>(target->MaxHealth()));
    return Total(*this, target, caster, card, preview, bonus);
  }
};

// The caster heals the total; the heal formula runs once, when the heal lands.
class ComboFinisherDamageRestoreHP : public DamageFinisher {
  void After(int total) override { QueueHeal(*this, Caster, total, false, CardLogic); }
};

class ComboFinisherDamageRestoreHPSplash : public DamageFinisher {
  void After(int total) override {
    for (BoardSlot* s : BoardQuery(Caster, false)) QueueHeal(*this, SlotCharacter(s), total, false, CardLogic);
  }
};

// Value3 per cent of the computed total back to the caster.
class ComboFinisherDamageLifesteal : public DamageFinisher {
  void After(int total) override {
    const int heal = engine::Mathf::RoundToInt(static_cast<float>(Value3) * 0.01f * static_cast<float>(total));
    QueueHeal(*this, Caster, heal, true, nullptr);
  }
};

// The slot character's total to every slot of its row; each neighbour is handed one combo point.
template <bool Row>
class SpreadFinisher : public DamageFinisher {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* centre = SlotCharacter(slot);
    const int total = EffectTotal(centre, Caster, CardLogic, false);
    for (BoardSlot* s : BoardQuery(centre, Row)) {
      ICharacter* struck = SlotCharacter(s);
      QueueHit(*this, struck, total);
      if (s == slot) continue;
      if (HeroCombos* combo = struck ? struck->Combo() : nullptr)
        combo->Add(ComboType, HeroCaster(*this), CardLogic, 1, ComboDuration::Normal, true);
      else GameLog::Write("No Caster", Log::EntryType::Normal);
    }
    Visual(*this);
  }
};
using ComboFinisherDamageCleave = SpreadFinisher<true>;
using ComboFinisherDamageSplash = SpreadFinisher<false>;

// Value3 times the total while a minion stands in the caster's own lane.
class ComboFinisherDamageMultMinionInMyLane : public DamageFinisher {
 public:
  int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) override {
    const int total = StandardTotal(*this, target, caster, card, preview);
    return damage_common::MinionInOwnLane(caster) ? total * Value3 : total;
  }
};

// The hit runs at once; the reward follows a kill of a character that was alive, for a hero caster.
class OnKillFinisher : public DamageFinisher {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = SlotCharacter(slot);
    const int total = EffectTotal(target, Caster, CardLogic, false);
    const int before = target ? target->Health() : 0;
    applier_common::RunNow(Hit(*this, target, total));
    if (target && before > 0 && target->Health() < 1)
      if (HeroVisual* hero = HeroCaster(*this)) Reward(*hero);
    Visual(*this);
  }

 protected:
  virtual void Reward(HeroVisual& caster) = 0;
};

class ComboFinisherDamageGainAPOnKill : public OnKillFinisher {
  void Reward(HeroVisual& caster) override {
    caster.SetHeroAP(caster.HeroAP() + Value3);
    TextOverCaster(*this, "+" + std::to_string(Value3) + " AP");
  }
};

class ComboFinisherDamageDrawCardOnKill : public OnKillFinisher {
  void Reward(HeroVisual&) override { DrawCards(*this, Value3); }
};

// The armour is Value2, the same integer that sets the bonus per combo point.
class ComboFinisherDamageGainArmorOnKill : public OnKillFinisher {
  void Reward(HeroVisual& caster) override {
    applier_common::Queue(std::make_shared<ApplyArmorCommand>(ComboType, &caster, &caster, Value2, CardLogic, true));
  }
};

class ComboFinisherDamageRestoreHPOnKill : public OnKillFinisher {
  void Reward(HeroVisual& caster) override { caster.Heal(HealType::Direct, Value3, caster.ID(), true); }
};

// A reptarian spawn in the summon slot of the caster's lane.
class ComboFinisherDamageReptarianSpawnOnKill : public OnKillFinisher {
  void Reward(HeroVisual& caster) override {
    BoardSlot* summon = damage_common::OwnLaneSummonSlot(&caster);
    if (summon && caster.Owner())
      caster.Owner()->PlayASummonFromWave("d68cfa85-5055-4659-8e22-6ae91a1f4f00", summon->ID, &caster);
  }
};

}  // namespace

void RegisterComboDamageFinisherEffects() {
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamage);
  SHARDLANE_REGISTER_EFFECT(DealDamageComboFinisherDamage);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageCritChance);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamagePercentHP);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageRestoreHP);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageRestoreHPSplash);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageLifesteal);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageCleave);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageSplash);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageMultMinionInMyLane);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageGainAPOnKill);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageDrawCardOnKill);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageGainArmorOnKill);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageRestoreHPOnKill);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherDamageReptarianSpawnOnKill);
}
