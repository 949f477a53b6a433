#include "effects/damage/damage_and_per.h"

#include <algorithm>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "effects/damage/damage_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "status/effect_id.h"

using namespace damage_common;

namespace {

// Form A: the formula (target effects on) on Value1, plus Value2 per counted unit added raw.
// Form A2: as A, with the per-unit amount through the formula too.
// Consumes the counted stacks with Value3 1, from the counted character.
template <EffectID Status, bool OnCaster, bool PerThroughFormula, bool Consumes>
class AndPerStacks : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    _usable = 0;
    int per = Value2;
    if (AsHero(c)) {
      ModifiedDamage = Formula(*this, Value1, t, c, card, preview);
      if (PerThroughFormula) per = Formula(*this, Value2, t, c, card, preview);
    }
    int n = Stacks(OnCaster ? c : t, Status);
    _usable = n;
    return ModifiedDamage = ModifiedDamage + per * n;
  }
  void After(BoardSlot*, ICharacter* target, int) override {
    if (Consumes && Value3 == 1 && _usable >= 1) RemoveStacks(OnCaster ? Caster.get() : target, Status, _usable);
  }
  int _usable = 0;
};
using DealDamageAndPerBurn = AndPerStacks<EffectID::Burn, false, false, true>;
using DealDamageAndDamagePerBurn = AndPerStacks<EffectID::Burn, false, false, true>;
using DealDamageAndPerShock = AndPerStacks<EffectID::Shock, false, false, true>;
using DealDamageAndPerWeak = AndPerStacks<EffectID::Weak, false, true, false>;
using DealDamageAndPerDevotion = AndPerStacks<EffectID::Devotion, true, false, true>;
using DealDamageAndPerBacklash = AndPerStacks<EffectID::Thorns, true, true, true>;
using DealDamageAndPerRage = AndPerStacks<EffectID::Rage, true, true, true>;
using DealDamageAndPerToughness = AndPerStacks<EffectID::Toughness, true, false, false>;

// Form B on the caster's stacks: base and per-unit amount through the formula without target
// effects, the target's defences once on the sum; Spend: 0 none, 1 the counted stacks with Value3
// 1, 2 every stack with Value3 1 or more.
template <EffectID Status, int Spend>
class AndPerCasterStacksB : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int base = Formula(*this, Value1, t, c, card, preview, false);
    int per = Formula(*this, Value2, t, c, card, preview, false);
    _usable = Stacks(c, Status);
    per = Carries(c, Status) ? per * _usable : 0;
    int sum = base + per;
    if (t) sum = TargetEffects(sum, c, t, card, preview);
    return std::max(sum, 0);
  }
  void After(BoardSlot*, ICharacter*, int) override {
    if (Spend == 1 && Value3 == 1 && _usable >= 1) RemoveStacks(Caster, Status, _usable);
    if (Spend == 2 && Value3 >= 1) RemoveStacks(Caster, Status, ALL_STACKS);
  }
  int _usable = 0;
};
using DealDamageAndPerChi = AndPerCasterStacksB<EffectID::Chi, 2>;
using DealDamageAndPerHemorrhage = AndPerCasterStacksB<EffectID::Hemorrhage, 2>;
using DealDamageAndPerResilience = AndPerCasterStacksB<EffectID::Resilience, 0>;
using DealDamageAndPerSelfBurn = AndPerCasterStacksB<EffectID::Burn, 1>;

// The formula on Value1 plus, per AP paid, the formula on Value2 (Value1 when Value2 is 0).
class DealDamageAndPerAPToTarget : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int base = Formula(*this, Value1, t, c, card, preview);
    int per = Formula(*this, Value2 == 0 ? Value1 : Value2, t, c, card, preview);
    return ModifiedDamage = base + per * (card ? card->CurrentAPCost() : 0);
  }
};

// Form B over the overload paid for the card (in the preview: the caster's overload stacks, at
// most the card's current cost).
class DealDamageAndPerOverload : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int base = Formula(*this, Value1, t, c, card, preview, false);
    int per = Formula(*this, Value2, t, c, card, preview, false);
    int n = card ? card->OverloadedAPUsed() : 0;
    if (preview && Carries(c, EffectID::Overload))
      n = std::min(Stacks(c, EffectID::Overload), card ? card->CurrentAPCost() : 0);
    ModifiedDamage = base + per * n;
    if (t) ModifiedDamage = TargetEffects(ModifiedDamage, c, t, card, preview);
    return ModifiedDamage;
  }
};

// Form B over a count, at least 0 (the recorded amount is the one before the clamp).
class ClampedFormB : public DamageEffect {
 protected:
  int FormB(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview, int n) {
    int base = Formula(*this, Value1, t, c, card, preview, false);
    int per = Formula(*this, Value2, t, c, card, preview, false);
    ModifiedDamage = base + per * n;
    if (t) ModifiedDamage = TargetEffects(ModifiedDamage, c, t, card, preview);
    return std::max(0, ModifiedDamage);
  }
};

// Per point of the hero's fury; a caster that is not a hero has none.
class DealDamageAndPerFury : public ClampedFormB {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    HeroVisual* hero = AsHero(c);
    return FormB(t, c, card, preview, hero ? hero->HeroFury() : 0);
  }
};

// Per card of the school of the effect's own card in the caster's hand, or in all the player's
// hands; the played card is counted back in play.
template <bool AllHands>
class AndPerThisCardType : public ClampedFormB {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ::ComboType school = SchoolOf(CardLogic);
    auto test = [school](const CardAsset& a) { return a.comboType == school; };
    int n = (AllHands ? LocalHandsCount(test) : HandCount(c, test)) + (preview ? 0 : 1);
    return FormB(t, c, card, preview, n);
  }
};
using DealDamageAndPerThisCardTypeInHand = AndPerThisCardType<false>;
using DealDamageAndPerThisCardTypeInAllHands = AndPerThisCardType<true>;

class DealDamageAndPerLightCardInAllHands : public ClampedFormB {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int n = LocalHandsCount([](const CardAsset& a) { return a.comboType == ::ComboType::Light; }) + (preview ? 0 : 1);
    return FormB(t, c, card, preview, n);
  }
};

// The formula on Value1 plus Value2 raw per Elemental card in the caster's hand (the played card
// counted back in play).
class DealDamageAndPerElementalCardInHand : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int base = Formula(*this, Value1, t, c, card, preview);
    int n = HandCount(c, [](const CardAsset& a) { return a.comboType == ::ComboType::Elemental; }) + (preview ? 0 : 1);
    return ModifiedDamage = base + Value2 * n;
  }
};

// The formula on Value1 plus Value2 raw per point of health the caster lost since its side's last
// turn start and in the window before (only the player's heroes keep the record).
class DealDamageAndPerHPLostLastTurn : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int base = Formula(*this, Value1, t, c, card, preview);
    HeroVisual* hero = AsHero(c);
    HealthHistory* h = hero ? hero->HealthHistory() : nullptr;
    int n = h ? h->TotalTurnDamage() + h->PreviousTotalTurnDamage() : 0;
    return ModifiedDamage = base + Value2 * n;
  }
};

// The formula on Value1 plus the health of the caster hero's own minion in its lane (none for a
// caster that is not a hero).
class DealDamageAndPerMinionHPInLane : public DamageEffect {
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    ModifiedDamage = Value1;
    HeroVisual* hero = AsHero(c);
    PlayerArea* board = hero ? command_support::BoardOf(hero->Owner()) : nullptr;
    BoardSlot* own = hero ? hero->boardSlot() : nullptr;
    BoardSlot* summon = board && own ? board->GetSummonByLane(own->Lane) : nullptr;
    if (Minion* m = summon ? AsMinion(summon->Character()) : nullptr) ModifiedDamage += m->Health();
    if (hero) ModifiedDamage = Formula(*this, ModifiedDamage, t, c, card, preview);
    return ModifiedDamage;
  }
};

}  // namespace

void RegisterDamageAndPerEffects() {
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerBurn);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndDamagePerBurn);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerShock);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerWeak);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerDevotion);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerBacklash);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerRage);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerToughness);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerChi);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerHemorrhage);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerResilience);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerSelfBurn);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerAPToTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerOverload);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerFury);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerHPLostLastTurn);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerMinionHPInLane);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerElementalCardInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerThisCardTypeInHand);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerThisCardTypeInAllHands);
  SHARDLANE_REGISTER_EFFECT(DealDamageAndPerLightCardInAllHands);
}
