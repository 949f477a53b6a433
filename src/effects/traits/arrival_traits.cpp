/*
 * Applies each trait's work in OnBegin, directly on statuses and hero values or through queued
 * shield commands. Only Enraged has something to undo in OnEnd.
 */
#include "effects/traits/arrival_traits.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/shield_command.h"
#include "foundation/characters/character.h"

void StatusEffect_MagmaBurst::OnBegin() {
  PopOwnIcon();
  // A debuff of 3 becomes 6, and 12 if the trait is applied again.
  for (HeroVisual* h : trait_support::LocalHeroes())
    for (BaseStatusEffect* debuff : BaseStatusEffect::GetNegativeEffects(h->ID()))
      debuff->SetAmount(debuff->Amount() * 2);
}

void StatusEffect_PackLeader::OnBegin() {
  ICharacter* bearer = Target();
  const int bonus = CardAmount2();
  // With amount 10, second amount 4 and two living neighbours, three commands ask for 10, 4 and 4,
  // all on the bearer.
  std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, Amount(), Card().get(), true)->AddToQueue();
  for (ICharacter* c : trait_support::RowOf(TargetID))
    if (c != bearer && c->Health() >= 1)
      std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, bonus, Card().get(), true)->AddToQueue();
}

void StatusEffect_Enraged::OnBegin() {
  DoesntExpire = true;
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->Effects()) return;
  HeroStatus* s = hero->Effects();
  const float before = s->PowerPercent();
  s->SetPowerPercent(before + POWER_PERCENT);
  // Measured after the setter: if the clamp lets only 0.1 of the 0.25 through, OnEnd takes back
  // 0.1.
  _added = s->PowerPercent() - before;
  hero->Enrage(true);
}

void StatusEffect_Enraged::OnEnd() {
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->Effects()) return;
  hero->Effects()->SetPowerPercent(hero->Effects()->PowerPercent() - _added);
  _added = 0;
  hero->Enrage(false);
}

void RegisterArrivalTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyMagmaBurst);
  SHARDLANE_REGISTER_EFFECT(ApplyPackLeader);
  SHARDLANE_REGISTER_EFFECT(ApplyEnraged);
  SHARDLANE_REGISTER_EFFECT(ApplyImmovablePassive);
}
