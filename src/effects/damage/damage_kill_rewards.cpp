#include "effects/damage/damage_kill_rewards.h"

#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_deck.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/lifesteal_command.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/casts/taunt_effects.h"
#include "effects/damage/damage_common.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"

using namespace damage_common;

namespace {

// The row around a character: its slot and its neighbours in the same row, left to right.
std::vector<BoardSlot*> RowAround(ICharacter* c) {
  if (!c || !BoardManager::instance) return {};
  try {
    return BoardManager::instance->GetAOETargets(IdOf(c), false);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return {};
  }
}

void AddAP(ICharacter* caster, int ap) {
  if (HeroVisual* hero = AsHero(caster)) hero->SetHeroAP(hero->HeroAP() + ap);
}

class DealDamageIfKillGainAP : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (killed) AddAP(Caster, Value2);
  }
};

class DealDamageIfKillGainChi : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (killed) applier_common::Queue(std::make_shared<ChiCommand>(Caster, Caster, Value2, CardLogic));
  }
};

// A caster that is not a hero has no fury to gain.
class DealDamageIfKillGainFury : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (HeroVisual* hero = AsHero(Caster); killed && hero) hero->SetHeroFury(hero->HeroFury() + Value2);
  }
};

// Shield for the caster, or for every character of the caster's row with Splash.
template <bool Splash>
class IfKillGainShield : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (!killed) return;
    std::vector<ICharacter*> to;
    if (Splash) {
      for (BoardSlot* s : RowAround(Caster))
        if (s) to.push_back(s->Character());
    } else {
      to.push_back(Caster);
    }
    for (ICharacter* c : to)
      if (c) applier_common::Queue(std::make_shared<ApplyShieldCommand>(ComboType, c, Caster, Value2, CardLogic, true));
  }
};
using DealDamageIfKillGainShield = IfKillGainShield<false>;
using DealDamageIfKillGainShieldSplash = IfKillGainShield<true>;

// Power for the caster, or for every character of the caster's row with Splash, for one turn.
template <bool Splash>
class IfKillGainPower : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (!killed) return;
    std::vector<int> to;
    if (Splash) {
      for (BoardSlot* s : RowAround(Caster))
        if (s && s->Character()) to.push_back(IdOf(s->Character()));
    } else {
      to.push_back(IdOf(Caster));
    }
    for (int id : to)
      applier_common::Queue(std::make_shared<ApplyPowerCommand>(id, IdOf(Caster), Value2, 1, CardLogic, true));
  }
};
using DealDamageIfKillGainPower = IfKillGainPower<false>;
using DealDamageIfKillGainPowerSplash = IfKillGainPower<true>;

class DealDamageIfKillGainStealth : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (killed)
      applier_common::Queue(std::make_shared<ApplyStealthCommand>(IdOf(Caster), IdOf(Caster), Value2, 1, 0, CardLogic));
  }
};

class DealDamageIfKillHealSplash : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (!killed) return;
    for (BoardSlot* s : RowAround(Caster))
      if (ICharacter* c = s ? s->Character() : nullptr)
        applier_common::Queue(std::make_shared<HealCommand>(HealType::Direct, ComboType, IdOf(c), IdOf(Caster), Value2,
                                                            true, CardLogic, true));
  }
};

// The killed hero's row, itself included, must aim its pending casts at the killer, minion cards
// too. A minion's row is the summon row, where no hero stands, so a killed minion taunts nobody.
class DealDamageIfKillTauntSplash : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter* target, bool killed) override {
    if (!killed || !AsHero(target)) return;
    for (BoardSlot* s : RowAround(target))
      if (HeroVisual* hero = AsHero(s ? s->Character() : nullptr))
        applier_common::Queue(std::make_shared<TauntCommand>(Caster, hero, true));
  }
};

// After every hit; it heals only on a kill (or under the Executioner's Axe).
class DealDamageIfKillLifesteal : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter* target, bool killed) override {
    applier_common::Queue(
        std::make_shared<ApplyLifestealCommand>(ComboType, target, Caster, 0, 100, !killed, CardLogic, false));
  }
};

// Shield worth the killing hit: the target's last recorded hit (health plus armour it took).
class DealDamageIfKillShieldsteal : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter* target, bool killed) override {
    if (!killed) return;
    DamageHistory* h = target->DamageHistory();
    int total = h ? h->LastDamageDealer.Total() : 0;
    applier_common::Queue(std::make_shared<ApplyShieldCommand>(ComboType, Caster, Caster, total, CardLogic, true));
  }
};

// The reptarian spawn in the summon slot of a hero caster's lane.
class DealDamageIfKillSummonReptarianSpawn : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    HeroVisual* hero = AsHero(Caster);
    if (!killed || !hero || !hero->Owner()) return;
    BoardSlot* summon = OwnLaneSummonSlot(hero);
    if (!summon) return;
    hero->Owner()->PlayASummonFromWave("d68cfa85-5055-4659-8e22-6ae91a1f4f00", summon->ID, hero);
  }
};

// Heals the caster on a kill; Value3 filters the kill: 0 any target, 1 minions only, other never.
class DealDamageAndHealIfKilledTarget : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter* target, bool killed) override {
    bool pass = Value3 == 0 || (Value3 == 1 && AsMinion(target));
    if (killed && pass)
      applier_common::Queue(std::make_shared<HealCommand>(HealType::Direct, ComboType, IdOf(Caster), IdOf(Caster),
                                                          Value2, true, nullptr, true));
  }
};

// ---- cards, AP and health ----

class DealDamageDrawCardOnKill : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    HeroVisual* hero = AsHero(Caster);
    if (!killed || !hero || !hero->Owner()) return;
    int drawn = 0;
    for (int i = 0; i < Value2; ++i)
      if (hero->Owner()->DrawACard(hero, 0, false, nullptr, false)) ++drawn;
    // The text says what arrived: nothing with a full hand.
    if (drawn > 0) FloatText(Caster, "+" + std::to_string(drawn) + (drawn == 1 ? " Card" : " Cards"));
  }
};

class DealDamageDrawFreeCardOnKill : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    HeroVisual* hero = AsHero(Caster);
    if (!killed || !hero || !hero->Owner()) return;
    if (hero->Owner()->DrawACard(hero, 5, false, nullptr, false)) FloatText(Caster, "+1 Card");
  }
};

class DealDamageDupCardOnKill : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    HeroVisual* hero = AsHero(Caster);
    if (!killed || !hero || !hero->heroDeck || !CardLogic || !CardLogic->CardAsset) return;
    hero->heroDeck->DiscardPile_Add(CardLogic->CardAsset, true);
    FloatText(Caster, "+CARD");
  }
};

// Value2 AP, or the card's current cost with Value2 below 1.
class DealDamageGainAPOnKill : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (!killed) return;
    HeroVisual* hero = AsHero(Caster);
    if (!hero) {
      GameLog::Normal("Caster was not HeroVisual");
      return;
    }
    int ap = Value2 >= 1 ? Value2 : (CardLogic ? CardLogic->CurrentAPCost() : 0);
    AddAP(hero, ap);
    FloatText(hero, "+" + std::to_string(ap) + " AP");
  }
};

class DealDamageRestoreHPOnKill : public KillRewardEffect {
  void Reward(BoardSlot*, ICharacter*, bool killed) override {
    if (killed)
      applier_common::Queue(std::make_shared<HealCommand>(HealType::Direct, ComboType, IdOf(Caster), IdOf(Caster),
                                                          Value2, true, nullptr, true));
  }
};

// The hit, then the execution of a target it left at a quarter of its health or less (bosses and
// the breach shard excepted), and AP for the kill or the execution.
class DealDamageThenExecuteIfKillGainAP : public KillRewardEffect {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    int before = target->Health();
    int amount = EffectTotal(target, Caster, CardLogic, false);
    RunHitNow(*this, target, amount);
    bool executed = false;
    if (target->HealthPercent() <= 0.25f && target->Health() >= 1) {
      HeroVisual* hero = AsHero(target);
      bool immune = hero && hero->heroAsset && (hero->heroAsset->name == "Breach Shard" || hero->heroAsset->IsBoss);
      if (immune) {
        FloatText(target, "Can't Execute");
      } else {
        FloatText(target, "Executed");
        if (target->Health() >= 1) target->Die(IdOf(Caster));
        executed = true;
      }
    }
    if (before > 0 && (target->Health() < 1 || executed)) AddAP(Caster, Value2);
    DefaultFX(*this, slot, amount, showDefaultFX);
  }

 protected:
  void Reward(BoardSlot*, ICharacter*, bool) override {}
};

}  // namespace

void RegisterDamageKillRewardEffects() {
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillGainPower);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillGainPowerSplash);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillGainStealth);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillGainAP);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillGainChi);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillGainFury);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillGainShield);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillGainShieldSplash);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillHealSplash);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillTauntSplash);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillLifesteal);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillShieldsteal);
  SHARDLANE_REGISTER_EFFECT(DealDamageIfKillSummonReptarianSpawn);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndHealIfKilledTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageDrawCardOnKill);
  SHARDLANE_REGISTER_EFFECT(DealDamageDrawFreeCardOnKill);
  SHARDLANE_REGISTER_EFFECT(DealDamageDupCardOnKill);
  SHARDLANE_REGISTER_EFFECT(DealDamageGainAPOnKill);
  SHARDLANE_REGISTER_EFFECT(DealDamageRestoreHPOnKill);
  SHARDLANE_REGISTER_EFFECT(DealDamageThenExecuteIfKillGainAP);
}
