#include "spells/spell_effect_standard_landing.h"

#include <stdexcept>

#include "battle/card_logic.h"
#include "board/board_slot.h"
#include "board/fx_shoot.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "spells/spell_effect_registry.h"

void SpellEffect_Intercept::OnLinger_Start(FXShoot* fx) {
  if (fx) fx->selfCast = true;
}

void SpellEffect_Retribution::OnLinger_Start(FXShoot* fx) {
  if (fx) fx->transform()->localPosition = engine::Vector3{};
}

void SpellEffect_Bladestorm::OnImpact_Start(FXShoot*) {
  StandardEffectActivation();
  const std::string templ = ImpactTemplate();
  if (templ.empty() || !Card() || !Card()->effect) return;
  // A copy: making a visual must not disturb the list being walked.
  const std::vector<BoardSlot*> reached = Card()->effect->TargetList();
  for (BoardSlot* slot : reached) {
    ICharacter* c = slot ? slot->Character() : nullptr;
    if (c && c->gameObject()) ExtraVisual(templ, CasterObject(), c->gameObject());
  }
}

void SpellEffect_ThousandFist::OnFire_Start(FXShoot* fx) {
  if (fx) TurnAlong(fx->gameObject(), PositionOf(StartSlot()), PositionOf(DestinationSlot()));
}

void SpellEffect_ThousandFist::OnImpact_Start(FXShoot* fx) {
  // Every blow lands somewhere else on the target.
  if (fx && fx->transform()->childCount() > 0) {
    engine::Transform* child = fx->transform()->GetChild(0);
    const float x = engine::Random::Range(-0.7f, 0.7f);
    const float y = engine::Random::Range(0.0f, 1.3f);
    child->localPosition = engine::Vector3{x, y, fx->transform()->localPosition.z};
  }
  // Each blow rolls its own crit; the cast's own flag goes to the third effect only.
  const bool crit = RollCrit();
  PlainSlotActivation(1, DestinationCharacter(), crit);
  LandSlots({S3Named});
}

void RegisterStandardLandingSpellEffects() {
  SpellEffectRegistry::Register<SpellEffect_BattleCry>("SpellEffect_BattleCry");
  SpellEffectRegistry::Register<SpellEffect_CrushingBlow>("SpellEffect_CrushingBlow");
  SpellEffectRegistry::Register<SpellEffect_FrothingPotion>("SpellEffect_FrothingPotion");
  SpellEffectRegistry::Register<SpellEffect_MoreToLove>("SpellEffect_MoreToLove");
  SpellEffectRegistry::Register<SpellEffect_NoodleCart>("SpellEffect_NoodleCart");
  SpellEffectRegistry::Register<SpellEffect_ReptarianEgg>("SpellEffect_ReptarianEgg");
  SpellEffectRegistry::Register<SpellEffect_ShieldWall>("SpellEffect_ShieldWall");
  SpellEffectRegistry::Register<SpellEffect_Skullbash>("SpellEffect_Skullbash");
  SpellEffectRegistry::Register<SpellEffect_SoothingSpirits>("SpellEffect_SoothingSpirits");
  SpellEffectRegistry::Register<SpellEffect_VodooRitual>("SpellEffect_VodooRitual");
  SpellEffectRegistry::Register<SpellEffect_CrusaderStrike>("SpellEffect_CrusaderStrike");
  SpellEffectRegistry::Register<SpellEffect_ExplodingPaw>("SpellEffect_ExplodingPaw");
  SpellEffectRegistry::Register<SpellEffect_OxCharge>("SpellEffect_OxCharge");
  SpellEffectRegistry::Register<SpellEffect_SnackTime>("SpellEffect_SnackTime");
  SpellEffectRegistry::Register<SpellEffect_VoidTempest>("SpellEffect_VoidTempest");
  SpellEffectRegistry::Register<SpellEffect_Intercept>("SpellEffect_Intercept");
  SpellEffectRegistry::Register<SpellEffect_Retribution>("SpellEffect_Retribution");
  SpellEffectRegistry::Register<SpellEffect_Earthquake>("SpellEffect_Earthquake");
  SpellEffectRegistry::Register<SpellEffect_Headshot>("SpellEffect_Headshot");
  SpellEffectRegistry::Register<SpellEffect_PowerSurge>("SpellEffect_PowerSurge");
  SpellEffectRegistry::Register<SpellEffect_QuickDraw>("SpellEffect_QuickDraw");
  SpellEffectRegistry::Register<SpellEffect_Riposte>("SpellEffect_Riposte");
  SpellEffectRegistry::Register<SpellEffect_ThunderKick>("SpellEffect_ThunderKick");
  SpellEffectRegistry::Register<SpellEffect_VoraciousBite>("SpellEffect_VoraciousBite");
  SpellEffectRegistry::Register<SpellEffect_Obliterate>("SpellEffect_Obliterate");
  SpellEffectRegistry::Register<SpellEffect_BellyFlop>("SpellEffect_BellyFlop");
  SpellEffectRegistry::Register<SpellEffect_Bladestorm>("SpellEffect_Bladestorm");
  SpellEffectRegistry::Register<SpellEffect_ThousandFist>("SpellEffect_ThousandFist");
  SpellEffectRegistry::Register<SpellEffect_AcaneVolleyStart>("SpellEffect_AcaneVolleyStart");
  SpellEffectRegistry::Register<SpellEffect_Pounce>("SpellEffect_Pounce");
}
