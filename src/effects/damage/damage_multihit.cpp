/*
 * Registers damage effects that leave the amount per hit to the shared formula and differ only in
 * a small rule that writes the card's extra hits. A rule runs from two places: Total, whenever an
 * amount is computed, and RefreshHitBonus, which needs no amount. Both go through WriteHitBonus,
 * and the result travels on the card's HitBonusAmount rather than in a return value. Rules assign
 * that field instead of adding to it, so running one repeatedly does not pile up hits.
 */
#include "effects/damage/damage_multihit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "effects/damage/damage_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "status/effect_id.h"

using namespace damage_common;

namespace {

// False for a character that is not a hero or has no effects object, so rules can ask it of any
// caster.
bool HeroHas(ICharacter* c, HeroEffects e) {
  HeroVisual* h = AsHero(c);
  return h && h->Effects() && h->Effects()->Has(e);
}

// The common form's hit; the rule writes the card's extra hits whenever the amount is computed.
class Multihit : public DamageEffect {
 public:
  // Writes card->HitBonusAmount for that target and caster.
  using Rule = std::function<void(Multihit&, ICharacter* target, ICharacter* caster, ::CardLogic* card)>;
  explicit Multihit(Rule rule, bool spendsStrike = false) : _rule(std::move(rule)), _spendsStrike(spendsStrike) {}

  // Public because RefreshHitBonus calls it from outside the class. The null check here is what
  // lets every rule dereference the card unchecked.
  void WriteHitBonus(ICharacter* target, ICharacter* caster, ::CardLogic* card) {
    if (card) _rule(*this, target, caster, card);
  }

 protected:
  int Total(ICharacter* t, ICharacter* c, ::CardLogic* card, bool preview) override {
    int amount = Formula(*this, Value1, t, c, card, preview);
    // The rule does not alter the amount returned; extra hits reach the channel through the card
    // alone.
    WriteHitBonus(t, c, card);
    return amount;
  }
  // The Strike stance goes with the first hit (Value3 above 0); the channel keeps its hit count.
  void After(BoardSlot*, ICharacter*, int) override {
    if (_spendsStrike && Value3 > 0 && HeroHas(Caster, HeroEffects::StanceStrike))
      RemoveStacks(Caster, EffectID::Stance_Strike, ALL_STACKS);
  }
  // Receives the effect itself at each call, so it reads that object's current Value2 and Value3
  // instead of capturing them at registration.
  Rule _rule;
  bool _spendsStrike;
};

int HeroesAimingAt(ICharacter* caster) {
  GameManager* gm = GameManager::Instance;
  Player* enemy = gm ? gm->RemotePlayer() : nullptr;
  int n = 0;
  // A missing manager, remote player or hero list counts as nobody aiming.
  if (enemy && enemy->heroes)
    for (HeroVisual* h : enemy->heroes->List())
      if (AimingAt(h, caster)) ++n;
  return n;
}

// Stacks of a caster status times Value2, or Value3 when that is above 0 (nothing without the
// status).
Multihit::Rule PerCasterStacks(EffectID id, bool fixedByValue3) {
  return [id, fixedByValue3](Multihit& e, ICharacter*, ICharacter* c, ::CardLogic* card) {
    // Zero goes in first, so a caster without the status clears the count of an earlier
    // computation.
    card->HitBonusAmount = 0;
    if (!Carries(c, id)) return;
    // With 3 stacks and Value2 2 this gives 6 extra hits; a Value3 of 4 makes it 4 where
    // fixedByValue3 is set.
    card->HitBonusAmount = fixedByValue3 && e.Value3 > 0 ? e.Value3 : Stacks(c, id) * e.Value2;
  };
}

Multihit::Rule PerHandCards(bool arrows) {
  return [arrows](Multihit& e, ICharacter*, ICharacter* c, ::CardLogic* card) {
    card->HitBonusAmount = HandCount(c, [arrows](const CardAsset& a) { return arrows ? a.Arrow : a.Bullet; });
    // A positive Value3 replaces the count, even for an empty hand: 2 matching cards with Value3 5
    // give 5.
    if (e.Value3 > 0) card->HitBonusAmount = e.Value3;
  };
}

void Add(const char* name, Multihit::Rule rule, bool spendsStrike = false) {
  // The factory keeps its own copy of the rule and builds a separate Multihit on each call.
  AbilityEffectsRegistry::Register(
      name, [rule, spendsStrike] { return std::unique_ptr<AbilityEffects>(new Multihit(rule, spendsStrike)); });
}

}  // namespace

void RegisterDamageMultihitEffects() {
  Add("DealDamageIncreaseHitPerOverload", [](Multihit&, ICharacter*, ICharacter* c, ::CardLogic* card) {
    int n = card->OverloadedAPUsed();
    if (n < 1) {
      if (!Carries(c, EffectID::Overload)) return;
      // With no overload recorded as paid, the count is estimated from the stacks, limited by the
      // card's cost: 5 stacks on a 3 AP card give 3.
      n = std::min(Stacks(c, EffectID::Overload), card->CurrentAPCost());
    }
    card->HitBonusAmount = n;
  });
  Add("DealDamageIncreaseMultihitIfCombo", [](Multihit& e, ICharacter*, ICharacter*, ::CardLogic* card) {
    card->HitBonusAmount = card->ComboActive ? e.Value2 : 0;
  });
  Add("DealDamageIncreaseMultihitIfMoved", [](Multihit& e, ICharacter*, ICharacter* c, ::CardLogic* card) {
    HeroVisual* h = AsHero(c);
    card->HitBonusAmount = h && h->Effects() && h->Effects()->Dashed ? e.Value2 : 0;
  });
  Add(
      "DealDamageIncreaseMultihitIfStrike",
      [](Multihit& e, ICharacter*, ICharacter* c, ::CardLogic* card) {
        card->HitBonusAmount = HeroHas(c, HeroEffects::StanceStrike) ? e.Value2 : 0;
      },
      true);
  Add("DealDamageIncreaseMultihitIfTargeted", [](Multihit&, ICharacter* t, ICharacter* c, ::CardLogic* card) {
    // At most one extra hit, whatever Value2 holds.
    card->HitBonusAmount = AimingAt(t, c) ? 1 : 0;
  });
  Add("DealDamageIncreaseMultihitPerArrow", PerHandCards(true));
  Add("DealDamageIncreaseMultihitPerBullet", PerHandCards(false));
  Add("DealDamageIncreaseMultihitPerChi", PerCasterStacks(EffectID::Chi, true));
  Add("DealDamageIncreaseMultihitPerFaith", PerCasterStacks(EffectID::Faith, false));
  Add("DealDamageIncreaseMultihitPerHemorrhage", PerCasterStacks(EffectID::Hemorrhage, true));
  Add("DealDamageIncreaseMultihitPerHex", [](Multihit& e, ICharacter* t, ICharacter*, ::CardLogic* card) {
    // One extra hit per full Value2 stacks: 7 Hex with Value2 3 gives 2, and Value3 1 would cap
    // that at 1. Value2 0 gives none and avoids the division.
    int n =
        e.Value2 != 0
            ? static_cast<int>(std::floor(static_cast<float>(Stacks(t, EffectID::Hex)) / static_cast<float>(e.Value2)))
            : 0;
    if (e.Value3 > 0) n = std::min(n, e.Value3);
    card->HitBonusAmount = n;
  });
  Add("DealDamageIncreaseMultihitPerTargeted", [](Multihit& e, ICharacter*, ICharacter* c, ::CardLogic* card) {
    card->HitBonusAmount = e.Value2 * HeroesAimingAt(c);
  });
}

void RefreshHitBonus(CardLogic* card, ICharacter* caster, ICharacter* target) {
  if (!card) return;
  // The cast skips empty slots and other effect kinds. If several slots hold multihit effects, a
  // later write replaces an earlier one.
  for (AbilityEffects* e : {card->effect.get(), card->effect2.get(), card->effect3.get()})
    if (auto* m = dynamic_cast<Multihit*>(e)) m->WriteHitBonus(target, caster, card);
}
