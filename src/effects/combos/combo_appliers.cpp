#include "effects/combos/combo_appliers.h"

#include <memory>
#include <vector>

#include "battle/battle_context.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"

// The combo appliers hand points to a character's combo tracker at once; nothing is queued.
// Combos are a card keyword in this game: the tracker keeps no count of the points, so the lasting
// results of these classes are the combo each opens on its character (the tracker says so to the
// passives and artifacts that answer one), their visuals and, for the lane form, the hit it
// announces.

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

HeroVisual* HeroCaster(const AbilityEffects& e) { return dynamic_cast<HeroVisual*>(e.Caster.get()); }

::ComboType CardSchool(const AbilityEffects& e) {
  return e.CardLogic && e.CardLogic->CardAsset ? e.CardLogic->CardAsset->comboType : ::ComboType::None;
}

// Hands amount points of the card's school to the character's tracker; a character without one
// receives nothing.
void Give(const AbilityEffects& e, ICharacter* to, int amount) {
  HeroCombos* combo = to ? to->Combo() : nullptr;
  if (!combo) return;
  combo->Add(CardSchool(e), HeroCaster(e), e.CardLogic, amount, ComboDuration::Normal, false);
}

int CountOf(ICharacter* c) { return c && c->Combo() ? c->Combo()->Count() : 0; }

class ApplyCombo : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    Give(*this, SlotCharacter(slot), Calculate::ComboCount(Caster, Value1 - 1));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class ApplyComboBonusStacks : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override { Give(*this, SlotCharacter(slot), Value1); }
};

// Credits the front of the aimed lane on the caster's enemy board (its minion, else its hero) and
// announces a card hit on it, so whatever reacts to being hit reacts.
class ApplyComboBonusStacksToLane : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* opposing = applier_common::ToLaneCharacter(*this, slot);
    if (!opposing) return;
    Give(*this, opposing, Value1);
    EventOnHit hit(opposing, Caster, CardLogic);
    EventOnHit::Trigger(this, hit);
  }
};

// The slot character's count to each of its row neighbours (the slot itself is skipped).
class ApplyComboCurrentToAdjacent : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* centre = SlotCharacter(slot);
    const int count = CountOf(centre);
    for (BoardSlot* s : applier_common::SplashSlots(slot))
      if (s && s != slot) Give(*this, s->Character(), count);
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class ApplyComboIfMoreHP : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (!target || !Caster || target->Health() >= Caster->Health()) return;
    Give(*this, target, Value1);
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class ApplyComboIfNoCombo : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (CountOf(target) == 0) Give(*this, target, Calculate::ComboCount(Caster, Value1));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class ApplyComboMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    Give(*this, target, Calculate::ComboCount(Caster, CountOf(target)));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class ApplyComboPerArrowInHand : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    int arrows = 0;
    if (HeroVisual* hero = HeroCaster(*this); hero && hero->handVis)
      for (engine::GameObject* go : hero->handVis->CardsInHand) {
        OneCardManager* view = go ? go->GetComponent<OneCardManager>() : nullptr;
        if (view && view->cardAsset && view->cardAsset->Arrow) ++arrows;
      }
    const int n = arrows * Value1;
    if (n <= 0) return;
    Give(*this, SlotCharacter(slot), Calculate::ComboCount(Caster, n));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// The last hit the target took, health and armour together.
class ApplyComboPerDamage : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    ::DamageHistory* history = target ? target->DamageHistory() : nullptr;
    const int total = history ? history->LastDamageDealer.Total() : 0;
    if (total < 1) return;
    Give(*this, target, Calculate::ComboCount(Caster, total - 1));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// The minions on the whole board, both sides' summon rows, whoever casts.
class ApplyComboPerMinion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    int minions = 0;
    for (Player* side : {BattleContext::LocalSide(), BattleContext::RemoteSide()}) {
      PlayerArea* board = side ? side->Board : nullptr;
      if (!board) continue;
      for (BoardSlot* s : board->SummonPositions())
        if (s && dynamic_cast<Minion*>(s->Character())) ++minions;
    }
    if (minions > 0) Give(*this, SlotCharacter(slot), Calculate::ComboCount(Caster, minions));
    PlayDefaultFX(*this, slot, minions, showDefaultFX);
  }
};

}  // namespace

void RegisterComboApplierEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyComboBonusStacks);
  SHARDLANE_REGISTER_EFFECT(ApplyComboBonusStacksToLane);
  SHARDLANE_REGISTER_EFFECT(ApplyComboCurrentToAdjacent);
  SHARDLANE_REGISTER_EFFECT(ApplyComboIfMoreHP);
  SHARDLANE_REGISTER_EFFECT(ApplyComboIfNoCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyComboMult);
  SHARDLANE_REGISTER_EFFECT(ApplyComboPerArrowInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyComboPerDamage);
  SHARDLANE_REGISTER_EFFECT(ApplyComboPerMinion);
}
