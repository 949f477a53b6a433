#include "effects/transfers/ally_absorb.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "battle/minion.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/burn_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/stance_status_effects.h"

// ---- the record of what a minion absorbed ----

void AbsorbAdjacentMinionStats::Apply(int attack, int health) {
  if (Minion* minion = GetComponent<Minion>()) {
    minion->ChangeAttackDamage(attack);
    minion->ChangeMaxHealth(health);
  }
  _addedAttack = attack;
  _addedHealth = health;
}

void AbsorbAdjacentMinionStats::Start() {
  _onTurnStarted.Keep(this, &AbsorbAdjacentMinionStats::OnTurnStarted);
  _onBattleCompleted.Keep(this, &AbsorbAdjacentMinionStats::OnBattleCompleted);
}

void AbsorbAdjacentMinionStats::Unsubscribe() {
  _onTurnStarted.Drop();
  _onBattleCompleted.Drop();
}

void AbsorbAdjacentMinionStats::OnDestroy() { Unsubscribe(); }

void AbsorbAdjacentMinionStats::OnTurnStarted(void*, EventTurnStarted& e) {
  Minion* minion = GetComponent<Minion>();
  if (!minion || e.Player != minion->Owner()) return;
  Unsubscribe();
  engine::Destroy(this);
}

void AbsorbAdjacentMinionStats::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  Unsubscribe();
  engine::Destroy(this);
}

namespace {

using applier_common::SlotCharacter;

// The board's area lists throw for an id the registry does not hold: no slots then, and why.
std::vector<BoardSlot*> Around(ICharacter* centre, bool adjacent) {
  if (!BoardManager::instance || !centre) return {};
  try {
    return adjacent ? BoardManager::instance->GetAdjacentTargets(IdOf(centre), true)
                    : BoardManager::instance->GetAOETargets(IdOf(centre), false);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return {};
  }
}

// The status's class name, as the log shows it.
std::string ClassName(const BaseStatusEffect& s) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : typeid(s).name();
  std::free(d);
  return name;
}

bool HeroOrMinion(ICharacter* c) { return AsHero(c) || command_support::IsMinion(c); }

// The caster's card visual onto itself (a minion caster's summon projectile).
void SelfVisual(const AbilityEffects& e, bool showDefaultFX) {
  if (!showDefaultFX || !e.Caster) return;
  engine::GameObject* self = e.Caster->gameObject();
  applier_common::PlayEffectFX(e, self, self, 0, true, false);
}

// The minion in the slot takes the attack and health of every other minion beside it, which die
// for it.
class AbilityAbsorbAdjacentMinionStats : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    auto* absorber = dynamic_cast<Minion*>(SlotCharacter(slot));
    if (!absorber) return;
    int attack = 0, health = 0;
    for (BoardSlot* s : Around(absorber, true)) {
      auto* other = dynamic_cast<Minion*>(SlotCharacter(s));
      if (!other || other == absorber) continue;
      health += other->Health();
      attack += other->AttackDamage();
      other->Die(absorber->ID());
    }
    absorber->gameObject()->AddComponent<AbsorbAdjacentMinionStats>()->Apply(attack, health);
  }
};

// The armour or ward of the allies beside the target (its own slot left out) goes to the target;
// their shields break, and what they had stays with them.
class AbsorbAllyDefence : public AbilityEffects {
 public:
  explicit AbsorbAllyDefence(bool ward) : _ward(ward) {}
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    int total = 0;
    for (BoardSlot* s : Around(Target, false)) {
      if (s == slot) continue;
      ICharacter* ally = SlotCharacter(s);
      if (!HeroOrMinion(ally)) continue;
      total += _ward ? ally->Ward() : ally->Armor();
      applier_common::Queue(std::make_shared<ApplyBreakShieldCommand>(IdOf(ally), IdOf(Caster), 0));
    }
    if (Target) {
      if (_ward) applier_common::Queue(std::make_shared<ApplyWardCommand>(Target, Caster, total, Value2, CardLogic));
      else
        applier_common::Queue(std::make_shared<ApplyArmorCommand>(ComboType, Target, Caster, total, CardLogic, true));
    }
    SelfVisual(*this, showDefaultFX);
  }

 private:
  bool _ward;
};

// The heroes of the target's row give up their combos (the target's own too) to the caster's
// tracker.
class AbilityAbsorbAllyCombo : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool showDefaultFX) override {
    int total = 0;
    for (BoardSlot* s : Around(Target, false)) {
      HeroVisual* hero = AsHero(SlotCharacter(s));
      HeroCombos* combo = hero ? hero->Combo() : nullptr;
      if (!combo) continue;
      total += combo->Count();
      combo->End();
    }
    if (HeroVisual* caster = AsHero(Caster))
      if (HeroCombos* combo = caster->Combo()) combo->IncreaseCount(total);
    SelfVisual(*this, showDefaultFX);
  }
};

// The caster's stance of taking its allies' damage, for the card's second value in turns, placed
// only when the card is self-cast. A stance is present or not, so it carries one stack: the status
// base refuses an amount below one, and a request without one would place nothing at all.
class AbilityAbsorbAllyDamage : public AbilityEffects {
 public:
  static constexpr int STANCE_STACKS = 1;
  void Execute(BoardSlot*, bool) override {
    if (!Caster || Target != Caster) return;
    BaseStatusEffect::Add<StatusEffect_Stance_AbsorbAllyDamage>(IdOf(Caster), IdOf(Caster), Value2, STANCE_STACKS,
                                                                CardLogic ? CardLogic->ID : 0, true);
  }
};

// The debuff stacks of the slot's character, up to Value1 of each (0: all), become Burn on the
// caster.
class AbilityAbsorbAllyDebuffsToBurn : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* from = SlotCharacter(slot);
    if (!from || from == Caster || !HeroOrMinion(from)) return;
    int total = 0;
    std::vector<EffectID> seen;  // a status of several instances is taken from once, by its id
    for (BaseStatusEffect* debuff : BaseStatusEffect::GetNegativeEffects(IdOf(from))) {
      if (!debuff || debuff->Ended()) continue;
      const EffectID id = debuff->Effect();
      if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
      seen.push_back(id);
      const std::string name = ClassName(*debuff);
      int taken = BaseStatusEffect::GetStackCount(id, IdOf(from));
      if (Value1 != 0 && taken > Value1) taken = Value1;
      if (taken <= 0) continue;
      BaseStatusEffect::RemoveEffectFromObject(id, IdOf(from), taken);
      total += taken;
      GameLog::Normal("Transfering " + name + ", num of stacks " + std::to_string(taken));
    }
    if (total > 0)
      applier_common::Queue(std::make_shared<ApplyBurnCommand>(IdOf(Caster), IdOf(Caster), total, 1, CardLogic, true));
    if (showDefaultFX && AsHero(Caster) && slot)
      applier_common::PlayEffectFX(*this, Caster->gameObject(), slot->gameObject(), 0, false, false);
  }
};

}  // namespace

void RegisterAllyAbsorbEffects() {
  using R = AbilityEffectsRegistry;
  SHARDLANE_REGISTER_EFFECT(AbilityAbsorbAdjacentMinionStats);
  R::Register("AbilityAbsorbAllyArmor", [] { return std::unique_ptr<AbilityEffects>(new AbsorbAllyDefence(false)); });
  R::Register("AbilityAbsorbAllyWard", [] { return std::unique_ptr<AbilityEffects>(new AbsorbAllyDefence(true)); });
  SHARDLANE_REGISTER_EFFECT(AbilityAbsorbAllyCombo);
  SHARDLANE_REGISTER_EFFECT(AbilityAbsorbAllyDamage);
  SHARDLANE_REGISTER_EFFECT(AbilityAbsorbAllyDebuffsToBurn);
}
