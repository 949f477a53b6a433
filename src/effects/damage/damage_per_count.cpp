#include "effects/damage/damage_per_count.h"

#include <algorithm>
#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/lose_health_command.h"
#include "effects/damage/damage_common.h"
#include "effects/resources/ammo.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

using namespace damage_common;

namespace {

// The unit amount: the formula on the value for a hero caster, the value itself otherwise.
int Unit(const AbilityEffects& e, int value, ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview,
         bool targetEffects) {
  return Formula(e, value, target, caster, card, preview, targetEffects);
}

bool OfSchool(const CardAsset& a, ::ComboType school) { return a.comboType == school; }

// The play adjustment: the played card has left the hand (or entered the discard pile) by the
// time the hit is computed for play, so play counts it back once; the preview sees it in place.
// It follows the call, not the effect object's history, so an object that has executed once
// still previews the same number as before.
int P(bool preview) { return preview ? 0 : 1; }

// ---- card counts ----

// U x (1 + C + P): every card in the hand.
class DealDamagePerCardInHand : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    return ModifiedDamage = u * (1 + HandCount(c) + P(preview));
  }
};

// U x (C + P + 1): the cards of the computed card's school.
class DealDamagePerThisCardTypeInHand : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    ::ComboType school = SchoolOf(card);
    int n = HandCount(c, [school](const CardAsset& a) { return OfSchool(a, school); });
    return ModifiedDamage = u * (n + P(preview) + 1);
  }
};

// U x (C + P) over the cards of one school.
template <::ComboType School>
class PerSchoolCardInHand : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    int n = HandCount(c, [](const CardAsset& a) { return OfSchool(a, School); });
    return ModifiedDamage = u * (n + P(preview));
  }
};
using DealDamagePerLightCardInHand = PerSchoolCardInHand<::ComboType::Light>;
using DealDamagePerArcanaCardInHand = PerSchoolCardInHand<::ComboType::Arcana>;

// U + S x (C + P) over the Nature cards.
class DealDamagePerNatureCardInHand : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    int s = Unit(*this, Value2, t, c, card, preview, true);
    int n = HandCount(c, [](const CardAsset& a) { return OfSchool(a, ::ComboType::Nature); });
    return ModifiedDamage = u + s * (n + P(preview));
  }
};

// Target effects on U + S x C over the arrow cards; the aimed card counts itself in the preview
// and no longer once it has left the hand.
class DealDamagePerArrowInHand : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, false);
    int s = Unit(*this, Value2, t, c, card, preview, false);
    int n = HandCount(c, [](const CardAsset& a) { return a.Arrow; });
    return ModifiedDamage = TargetEffects(u + s * n, c, t, card, preview);
  }
};

// Target effects on U + S x (C + P) over the whole hand, then the hand is discarded.
class DealDamagePerDiscardHand : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, false);
    int s = Unit(*this, Value2, t, c, card, preview, false);
    int n = HandCount(c) + P(preview);
    return ModifiedDamage = std::max(0, TargetEffects(u + s * n, c, t, card, preview));
  }
  void After(BoardSlot*, ICharacter*, int) override { DiscardHand(); }

 public:
  // Discards the caster's hand: a discard and a destroy command per card, behind the hit.
  void DiscardHand() {
    HeroVisual* hero = AsHero(Caster);
    if (!hero || !hero->handVis || !hero->Owner()) return;
    std::vector<engine::GameObject*> cards = hero->handVis->CardsInHand;
    int side = hero->Owner()->ID();
    for (engine::GameObject* go : cards) {
      if (!go || !HandVisual::ViewOf(go)) continue;
      int cardID = command_support::ObjectID(go);
      applier_common::Queue(std::make_shared<DiscardCommand>(cardID, side, hero->ID(), true));
      applier_common::Queue(std::make_shared<DestroyCardCommand>(cardID, side, true));
    }
  }
};

// At least 0 of target effects on U x C over the piles.
class DealDamagePerDiscardPile : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, false);
    HeroVisual* hero = AsHero(c);
    int n = hero && hero->heroDeck ? hero->heroDeck->DiscardPileSize() - P(preview) : 0;
    return ModifiedDamage = std::max(0, TargetEffects(u * n, c, t, card, preview));
  }
};

class DealDamagePerDrawPile : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, false);
    HeroVisual* hero = AsHero(c);
    int n = hero && hero->heroDeck ? hero->heroDeck->DrawPileSize() : 0;
    return ModifiedDamage = std::max(0, TargetEffects(u * n, c, t, card, preview));
  }
};

// ---- stacks of one status ----

// The capped-stack form: U without target effects times the counted stacks (at most Value2 when
// that is above 0), target effects once on the total. Value3 1 spends the counted stacks (the
// Chi and Faith forms: Value3 above 0 spends every stack).
template <EffectID Status, bool OnCaster, bool SpendAll = false>
class CappedStacks : public DamageEffect {
 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    _usable = 0;
    int u = Unit(*this, Value1, t, c, card, preview, false);
    int n = Stacks(OnCaster ? c : t, Status);
    if (Value2 > 0) n = std::min(n, Value2);
    _usable = n;
    return std::max(0, TargetEffects(u * n, c, t, card, preview));
  }
  void After(BoardSlot*, ICharacter* target, int) override {
    ICharacter* counted = OnCaster ? Caster.get() : target;
    if (SpendAll) {
      if (Value3 > 0) RemoveStacks(counted, Status, ALL_STACKS);
    } else if (Value3 == 1 && _usable > 0) {
      RemoveStacks(counted, Status, _usable);
    }
  }
  int _usable = 0;
};
using DealDamagePerBurn = CappedStacks<EffectID::Burn, false>;
using DealDamagePerBurnThresh = CappedStacks<EffectID::Burn, false>;
using DealDamagePerSelfBurnThresh = CappedStacks<EffectID::Burn, true>;
using DealDamagePerPoison = CappedStacks<EffectID::Poison, false>;
using DealDamagePerShock = CappedStacks<EffectID::Shock, false>;
using DealDamagePerHex = CappedStacks<EffectID::Hex, false>;
using DealDamagePerChi = CappedStacks<EffectID::Chi, true, true>;
using DealDamagePerFaith = CappedStacks<EffectID::Faith, true, true>;

// The spent-stack form: target effects on the damage per stack, then times the caster's stacks
// (capped by Value2 unless Capped is false); Value3 1 spends the counted stacks.
template <EffectID Status, bool Capped>
class SpentStacks : public DamageEffect {
 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    _usable = 0;
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    int n = Stacks(c, Status);
    if (Capped && Value2 > 0) n = std::min(n, Value2);
    _usable = n;
    return ModifiedDamage = u * n;
  }
  void After(BoardSlot*, ICharacter*, int) override {
    if (Value3 == 1 && _usable > 0) RemoveStacks(Caster, Status, _usable);
  }
  int _usable = 0;
};
using DealDamagePerRegen = SpentStacks<EffectID::Regen, true>;
using DealDamagePerResilience = SpentStacks<EffectID::Resilience, true>;
using DealDamagePerDevotion = SpentStacks<EffectID::Devotion, false>;

// U x the caster's Hemorrhage, or U alone without it; Value3 above 0 spends all of it.
class DealDamagePerHemorrhage : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int u = Unit(*this, Value1, t, c, card, preview, false);
    int total = Carries(c, EffectID::Hemorrhage) ? u * Stacks(c, EffectID::Hemorrhage) : u;
    return std::max(0, TargetEffects(total, c, t, card, preview));
  }
  void After(BoardSlot*, ICharacter*, int) override {
    if (Value3 > 0) RemoveStacks(Caster, EffectID::Hemorrhage, ALL_STACKS);
  }
};

// U + S x the target's Bleed, or U alone.
class DealDamagePerBleed : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int u = Unit(*this, Value1, t, c, card, preview, true);
    int s = Unit(*this, Value2, t, c, card, preview, true);
    int total = Carries(t, EffectID::Bleed) ? u + s * Stacks(t, EffectID::Bleed) : u;
    return std::max(0, total);
  }
};

// The formula on Value1 x the caster's Immune stacks.
class DealDamagePerImmune : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int n = Stacks(c, EffectID::Immune);
    ModifiedDamage = Value1 * n;
    if (AsHero(c) && _applyCalculations) ModifiedDamage = Formula(*this, Value1 * n, t, c, card, preview);
    return ModifiedDamage;
  }
  bool _applyCalculations = true;
};

// ---- status effects, allies and minions ----

int SumStacks(const std::vector<BaseStatusEffect*>& list) {
  int n = 0;
  for (BaseStatusEffect* s : list)
    if (s) n += s->Amount();
  return n;
}

// U + S x the stacks of a list of statuses; Value3 above 0 cleanses the caster first.
template <bool OfTargetBuffs>
class PerStatusStacks : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int u = Unit(*this, Value1, t, c, card, preview, true);
    int s = Unit(*this, Value2, t, c, card, preview, true);
    int n = OfTargetBuffs ? (t ? SumStacks(BaseStatusEffect::GetPositiveEffects(IdOf(t))) : 0)
                          : (c ? SumStacks(BaseStatusEffect::GetNegativeEffects(IdOf(c))) : 0);
    return std::max(0, u + s * n);
  }
  void Before(BoardSlot*, ICharacter*) override {
    if (Value3 > 0 && Caster)
      applier_common::Queue(std::make_shared<ApplyCleanseCommand>(IdOf(Caster), IdOf(Caster), ALL_STACKS, false));
  }
};
using DealDamagePerBuffOnTarget = PerStatusStacks<true>;
using DealDamagePerDebuff = PerStatusStacks<false>;

// U x the kinds of the target's debuffs (its control debuffs too with Value3 above 0).
class DealDamagePerUniqueDebuff : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int u = Unit(*this, Value1, t, c, card, preview, true);
    if (!t) return std::max(0, u);
    int n = static_cast<int>(BaseStatusEffect::GetNegativeEffects(IdOf(t)).size());
    if (Value3 > 0) n += static_cast<int>(BaseStatusEffect::GetNegativeCCEffects(IdOf(t)).size());
    return std::max(0, u * n);
  }
};

// U x the status effects of the target (the caster with Value2 1): Value3 0 all of them, 1 the
// positive, 2 the negative, any other none.
class DealDamagePerStatusEffect : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    ICharacter* counted = Value2 == 1 ? c : t;
    if (!counted) {
      GameLog::Normal("No found Target");
      return ModifiedDamage;
    }
    int id = IdOf(counted);
    int n = Value3 == 0   ? BaseStatusEffect::GetAllEffectsCount(id)
            : Value3 == 1 ? static_cast<int>(BaseStatusEffect::GetPositiveEffects(id).size())
            : Value3 == 2 ? static_cast<int>(BaseStatusEffect::GetNegativeEffects(id).size())
                          : 0;
    return ModifiedDamage = u * n;
  }
};

// U + S x the immune characters of the player's side (its heroes and its minions), whoever casts.
class DealDamagePerImmunedAlly : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    int s = Unit(*this, Value2, t, c, card, preview, true);
    int n = 0;
    GameManager* gm = GameManager::Instance;
    Player* local = gm ? gm->LocalPlayer() : nullptr;
    if (local && local->heroes)
      for (HeroVisual* h : local->heroes->List())
        if (h && Carries(h, EffectID::Immune)) ++n;
    if (local && local->Board)
      for (BoardSlot* slot : local->Board->SummonPositions())
        if (Minion* m = slot ? AsMinion(slot->Character()) : nullptr; m && Carries(m, EffectID::Immune)) ++n;
    return ModifiedDamage = u + s * n;
  }
};

// U + S x the minions on the caster's side.
class DealDamagePerMinion : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    int s = Unit(*this, Value2, t, c, card, preview, true);
    int n = 0;
    PlayerArea* board = c ? command_support::BoardOf(c->Owner()) : nullptr;
    if (board)
      for (BoardSlot* slot : board->SummonPositions())
        if (slot && AsMinion(slot->Character())) ++n;
    return ModifiedDamage = u + s * n;
  }
};

// U + Value2 x the minions that died this turn of the caster side's heroes (only the player's
// heroes keep the count).
class DealDamagePerMinionDiedThisTurn : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    int u = ModifiedDamage = Unit(*this, Value1, t, c, card, preview, true);
    int n = 0;
    if (HeroVisual* hero = AsHero(c); hero && hero->Owner() && hero->Owner()->heroes)
      for (HeroVisual* h : hero->Owner()->heroes->List())
        if (h && h->CardHistory()) n += h->CardHistory()->MinionsDiedThisTurn();
    return ModifiedDamage = u + Value2 * n;
  }
};

// ---- paid cost and caster state ----

// U x the card's AP cost (the whole usable AP for an X-cost card, recorded by the drag).
class DealDamagePerAPToTarget : public DamageEffect {
 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    if (AsHero(c)) ModifiedDamage = Formula(*this, Value1, t, c, card, preview);
    return ModifiedDamage = ModifiedDamage * (card ? card->CurrentAPCost() : 0);
  }
};

// As per AP, then the caster loses Value2 health per AP.
class DealDamagePerAPToTargetAndLoseHP : public DealDamagePerAPToTarget {
  void After(BoardSlot*, ICharacter*, int) override {
    int ap = CardLogic ? CardLogic->CurrentAPCost() : 0;
    applier_common::Queue(std::make_shared<LoseHealthCommand>(Caster, Caster, ap * Value2, CardLogic));
  }
};

// U x the ammo recorded on the card. With Value3 above 0 that ammo is spent from the caster's
// stock once per target.
class DealDamagePerAmmo : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    if (AsHero(c)) ModifiedDamage = Formula(*this, Value1, t, c, card, preview);
    return ModifiedDamage = ModifiedDamage * (card ? card->AmmoUsed() : 0);
  }
  void After(BoardSlot*, ICharacter*, int) override {
    if (Value3 <= 0) return;
    if (StatusEffect_Ammo* ammo = StatusEffect_Ammo::Of(Caster)) ammo->SpendAmmo(CardLogic ? CardLogic->AmmoUsed() : 0);
  }
};

// Target effects on U x the overload paid (the caster's overload stacks in the preview).
class DealDamagePerOverloadAll : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int b = Unit(*this, Value1, t, c, card, preview, false);
    int n = preview ? Stacks(c, EffectID::Overload) : (card ? card->OverloadedAPUsed() : 0);
    ModifiedDamage = n * b;
    if (t) ModifiedDamage = TargetEffects(ModifiedDamage, c, t, card, preview);
    return ModifiedDamage;
  }
};

// The formula on Value1 x the hero's fury (less the card's cost in play, which the card's play has
// just added to it). A caster that is not a hero has no fury and deals 0.
class DealDamagePerFury : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    HeroVisual* hero = AsHero(c);
    if (!hero) return ModifiedDamage = 0;
    int f = hero->HeroFury() - (preview ? 0 : (card ? card->CurrentAPCost() : 0));
    ModifiedDamage = Formula(*this, Value1 * f, t, c, card, preview);
    return std::max(0, ModifiedDamage);
  }
};

// The formula on the caster's missing health; any caster.
class DealDamagePerMissingHealth : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int m = c ? c->MaxHealth() - c->Health() : 0;
    return std::max(0, Formula(*this, m, t, c, card, preview));
  }
};

// The formula on (armour + ward) x Value1 for a hero caster, 0 for any other (it has neither).
// The preview asks the same computation, so the number aimed is the number dealt.
class DealDamagePerArmorWardMult : public DamageEffect {
 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    HeroVisual* hero = AsHero(c);
    if (!hero) return ModifiedDamage = 0;
    ModifiedDamage = (hero->Armor() + hero->Ward()) * Value1;
    return ModifiedDamage = Formula(*this, ModifiedDamage, t, c, card, preview);
  }
};

// Computed in Execute only: the formula on Value1, plus the caster's combo count times it (the
// count stays 0, so the formula's amount); never previewed.
class DealDamagePerComboMult : public DamageEffect {
 public:
  int EffectTotal(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    ModifiedDamage = Value1;
    HeroVisual* hero = AsHero(Caster);
    int k = 0;
    if (hero) {
      ModifiedDamage = Formula(*this, Value1, target, Caster, CardLogic, false);
      k = hero->Combo() ? hero->Combo()->Count() : 0;
    }
    ModifiedDamage += k * ModifiedDamage;
    QueueHit(*this, target, ModifiedDamage);
    DefaultFX(*this, slot, ModifiedDamage, showDefaultFX);
  }

 protected:
  int Total(ICharacter*, ICharacter*, ::CardLogic*, bool) override { return 0; }
};

}  // namespace

void RegisterDamagePerCountEffects() {
  SHARDLANE_REGISTER_EFFECT(DealDamagePerCardInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerThisCardTypeInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerLightCardInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerArcanaCardInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerNatureCardInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerArrowInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerDiscardHand);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerDiscardPile);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerDrawPile);

  SHARDLANE_REGISTER_EFFECT(DealDamagePerBurn);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerBurnThresh);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerSelfBurnThresh);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerPoison);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerShock);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerHex);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerChi);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerFaith);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerHemorrhage);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerRegen);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerResilience);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerDevotion);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerBleed);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerImmune);

  SHARDLANE_REGISTER_EFFECT(DealDamagePerBuffOnTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerDebuff);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerUniqueDebuff);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerStatusEffect);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerImmunedAlly);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerMinion);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerMinionDiedThisTurn);

  SHARDLANE_REGISTER_EFFECT(DealDamagePerAPToTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerAPToTargetAndLoseHP);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerAmmo);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerOverloadAll);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerFury);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerMissingHealth);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerArmorWardMult);
  SHARDLANE_REGISTER_EFFECT(DealDamagePerComboMult);
}
