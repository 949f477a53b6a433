#include "effects/summons/minion_abilities.h"

#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/transfer_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "status/turret_status_effects.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

Minion* MinionIn(BoardSlot* slot) { return dynamic_cast<Minion*>(SlotCharacter(slot)); }

// The minion standing in the summon slot of that lane on the board, or null.
Minion* LaneMinion(PlayerArea* board, int lane) { return board ? MinionIn(board->GetSummonByLane(lane)) : nullptr; }

// The board of the slot character's own side, and the one facing it.
PlayerArea* OwnBoard(BoardSlot* slot) {
  ICharacter* c = SlotCharacter(slot);
  return c ? command_support::BoardOf(c->Owner()) : nullptr;
}
PlayerArea* FacingBoard(BoardSlot* slot) {
  PlayerArea* own = OwnBoard(slot);
  return own ? own->EnemyBoard : nullptr;
}

class AbilityDestroyMinion : public AbilityEffects {
 public:
  explicit AbilityDestroyMinion(bool gainAP = false) : _gainAP(gainAP) {}
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (Minion* m = MinionIn(slot)) {
      m->Die(IdOf(Caster));
      if (HeroVisual* hero = _gainAP ? AsHero(Caster) : nullptr) hero->SetHeroAP(hero->HeroAP() + Value1);
    }
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }

 private:
  bool _gainAP;
};

// The local player's minions, whoever casts, in slot order.
class AbilityDestroyAllMinion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    Player* local = GameManager::Instance ? GameManager::Instance->LocalPlayer() : nullptr;
    if (PlayerArea* board = local ? local->Board : nullptr)
      for (BoardSlot* s : board->SummonPositions())
        if (Minion* m = MinionIn(s)) m->Die(IdOf(Caster));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// The minion of the slot character's lane on its own side: itself when it is one, else the one
// in front of the hero.
class AbilityDestroyAllMinionInLane : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (slot)
      if (Minion* m = LaneMinion(OwnBoard(slot), slot->Lane)) m->Die(IdOf(Caster));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// The minion facing the slot character in its lane attacks once, combo applied.
class AbilityMyMinionAttack : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    if (slot)
      if (Minion* m = LaneMinion(FacingBoard(slot), slot->Lane)) m->Attack(true);
  }
};

// Value1 attacks half a second apart; then the minion dies (Value3 above 0) or loses Value2 per
// cent of its health.
void MultiAttack(Minion* m, const AbilityEffects& e) {
  if (m && e.Value1 >= 1) m->MultiAttack(e.Value1, e.Value3 > 0, e.Value2);
}

// The minion of the slot character's lane on the character's own side.
class AbilityAllyMinionAttackMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    if (slot && Value1 >= 1) MultiAttack(LaneMinion(OwnBoard(slot), slot->Lane), *this);
  }
};

// The minion of the caster's own lane.
class AbilityMyMinionAttackMult : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    if (Value1 >= 1) MultiAttack(MinionIn(damage_common::OwnLaneSummonSlot(Caster)), *this);
  }
};

// The minion in the slot gains lifesteal (the card's second amount, as a percentage) for good. The
// card's projectile plays unless the slot holds a hero.
class AbilityMinionLifesteal : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (slot && !AsHero(slot->Character())) PlayDefaultFX(*this, slot, Value1, showDefaultFX);
    if (Minion* m = MinionIn(slot))
      BaseStatusEffect::Add<StatusEffect_Minion_Lifesteal>(m->ID(), IdOf(Caster), 0, Value1,
                                                           CardLogic ? CardLogic->ID : 0, true);
  }
};

// A star call on the caster itself, for one turn, whose shots carry the card's attack; aimed at
// anyone else it does nothing.
class AbilityStarcall : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    if (!Caster || Target != Caster) return;
    const int attack = CardLogic && CardLogic->CardAsset ? CardLogic->CardAsset->Attack : 0;
    BaseStatusEffect::Add<StatusEffect_Starcall>(IdOf(Caster), IdOf(Caster), 1, attack, CardLogic ? CardLogic->ID : 0,
                                                 true);
  }
};

// Queues the auto turret's applier, which places nothing.
class AbilityAutoTurret : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    std::make_shared<ApplyAutoTurretCommand>(CardLogic, Target, Caster)->AddToQueue();
  }
};

}  // namespace

void RegisterMinionAbilityEffects() {
  using R = AbilityEffectsRegistry;
  R::Register("AbilityDestroyMinion", [] { return std::unique_ptr<AbilityEffects>(new AbilityDestroyMinion(false)); });
  R::Register("AbilityDestroyMinionGainAP",
              [] { return std::unique_ptr<AbilityEffects>(new AbilityDestroyMinion(true)); });
  SHARDLANE_REGISTER_EFFECT(AbilityDestroyAllMinion);
  SHARDLANE_REGISTER_EFFECT(AbilityDestroyAllMinionInLane);
  SHARDLANE_REGISTER_EFFECT(AbilityMyMinionAttack);
  SHARDLANE_REGISTER_EFFECT(AbilityAllyMinionAttackMult);
  SHARDLANE_REGISTER_EFFECT(AbilityMyMinionAttackMult);
  SHARDLANE_REGISTER_EFFECT(AbilityMinionLifesteal);
  SHARDLANE_REGISTER_EFFECT(AbilityStarcall);
  SHARDLANE_REGISTER_EFFECT(AbilityAutoTurret);
}
