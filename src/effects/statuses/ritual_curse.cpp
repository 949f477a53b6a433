/*
 * Keeps the hero's RitualCurseBonus in step with the status, from its beginning through each
 * re-application to the end of the battle.
 */
#include "effects/statuses/ritual_curse.h"

#include <string>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "foundation/events/records_campaign.h"

bool StatusEffect_RitualCurse::IsRitualCard(const std::string& assetID) {
  return assetID == RitualCurseCardID || assetID == RitualCursePlusCardID;
}

void StatusEffect_RitualCurse::OnBegin() {
  if (HeroVisual* hero = BearerHero())
    if (HeroStatus* fx = hero->Effects()) fx->RitualCurseBonus += Amount();
  _begun = true;
  Listen(&StatusEffect_RitualCurse::OnBattleEnd);
}

void StatusEffect_RitualCurse::UpdateEffectStacks(int change) {
  // Before Begin the whole amount is still to be added there.
  if (!_begun || Ended()) return;
  // Assigned, not added: a status begun with 4 and re-applied with 3 leaves a bonus of 3, not 7.
  if (HeroVisual* hero = BearerHero())
    if (HeroStatus* fx = hero->Effects()) fx->RitualCurseBonus = change;
}

// The class overrides no OnEnd, so the bonus is zeroed here, before End.
void StatusEffect_RitualCurse::OnBattleEnd(void*, EventGauntletBattleCompleted&) {
  if (Ended()) return;
  if (HeroVisual* hero = BearerHero())
    if (HeroStatus* fx = hero->Effects()) fx->RitualCurseBonus = 0;
  End();
}

void RegisterRitualCurse() { SHARDLANE_REGISTER_EFFECT(ApplyRitualCurse); }
