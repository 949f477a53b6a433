#include "effects/summons/expire_abilities.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_deck.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/random_no_repeat.h"
#include "status/expire_status_effects.h"

namespace {

using applier_common::SlotCharacter;
using command_support::IsMinion;

// The mark on a minion target: the death marks carry Value1 and no duration, the summoning marks
// count Value2 turns and carry no amount. The card's projectile flies to a slot without a hero,
// before the mark for the summoning marks and after it for the death marks.
template <class Mark, bool Summons>
class AbilityExpire : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (!Summons) Visual(slot, showDefaultFX);
    ICharacter* target = SlotCharacter(slot);
    if (IsMinion(target))
      BaseStatusEffect::Add<Mark>(IdOf(target), IdOf(Caster), Summons ? Value2 : 0, Summons ? 0 : Value1,
                                  CardLogic ? CardLogic->ID : 0, true);
    if (Summons) Visual(slot, showDefaultFX);
  }

 private:
  void Visual(BoardSlot* slot, bool showDefaultFX) {
    if (!AsHero(SlotCharacter(slot))) applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

bool Holds(const std::vector<HeroDeck::Card>& pile, const HeroDeck::Card& card) {
  return std::any_of(pile.begin(), pile.end(), [&](const HeroDeck::Card& c) { return c && c->ID == card->ID; });
}

// Value1 different entries of the slot hero's draw and discard piles, taken at random, leave the
// piles; a card standing twice may go twice, one entry each time.
class AbilityExpendCardFromDeck : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(SlotCharacter(slot));
    if (!hero || !hero->heroDeck) return;
    HeroDeck& deck = *hero->heroDeck;
    std::vector<HeroDeck::Card> both = deck.DrawPile();
    for (const HeroDeck::Card& c : deck.DiscardPile()) both.push_back(c);
    const int n = std::min(Value1, static_cast<int>(both.size()));
    if (n < 1) return;
    RandomNoRepeat positions(0, static_cast<int>(both.size()));
    for (int i = 0; i < n; ++i) {
      const HeroDeck::Card& card = both[positions.Next()];
      if (!card) continue;
      BattleRunHooks::Current().ShowCardMovement(*card, DeckLocation::Expend, hero);
      if (Holds(deck.DrawPile(), card)) deck.DrawPile_Remove(card);
      else if (Holds(deck.DiscardPile(), card)) deck.DiscardPile_Remove(card);
    }
  }
};

// A hero that cannot come back escapes; one that can becomes a newly rolled enemy at full health.
class AbilityFleeEnemy : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(SlotCharacter(slot));
    if (!hero) return;
    if (!hero->CanRevive()) {
      hero->Escape();
      return;
    }
    hero->RollNewEnemy();
    hero->Revive(1.0f, hero->ID(), true, true, 0, true);
  }
};

}  // namespace

void RegisterExpireAbilityEffects() {
  using R = AbilityEffectsRegistry;
  R::Register<AbilityExpire<StatusEffect_Expire_DealDamage, false>>("AbilityExpireDealDamage");
  R::Register<AbilityExpire<StatusEffect_Expire_Heal, false>>("AbilityExpireHeal");
  R::Register<AbilityExpire<StatusEffect_Expire_SummonCarcass, true>>("AbilityExpireSpawnCarcass");
  R::Register<AbilityExpire<StatusEffect_Expire_SummonDrakken, true>>("AbilityExpireSpawnDrakken");
  R::Register<AbilityExpire<StatusEffect_Expire_SummonReptarian, true>>("AbilityExpireSpawnReptarian");
  R::Register<AbilityExpire<StatusEffect_Expire_SummonSpiderlingOnDeath, true>>("AbilityExpireSpawnSpiderling");
  SHARDLANE_REGISTER_EFFECT(AbilityExpendCardFromDeck);
  SHARDLANE_REGISTER_EFFECT(AbilityFleeEnemy);
}
