/*
 * Adds the behaviour a plain slot list cannot express for four spells and puts the whole group in
 * the spell registry. Two of the four only adjust their lingering visual here, while their slots
 * land through the list given to the base constructor. The other two pass no such list, so their
 * impact hooks must land the slots themselves and fit their visuals around that.
 */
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
  if (fx) fx->transform()->SetLocalPosition(engine::Vector3{});
}

void SpellEffect_Bladestorm::OnImpact_Start(FXShoot*) {
  // The landing comes first: the target list below is read as this activation leaves it, and a
  // card without an impact template still lands its slots.
  StandardEffectActivation();
  const std::string templ = ImpactTemplate();
  if (templ.empty() || !Card() || !Card()->effect) return;
  // A copy: making a visual must not disturb the list being walked.
  const std::vector<BoardSlot*> reached = Card()->effect->TargetList();
  for (BoardSlot* slot : reached) {
    // Characters are read after the landing, so a slot that holds nobody by then gets no visual.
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
    // The offset is local to the visual, at most 0.7 to either side and 0 to 1.3 upwards, so the
    // visual stays put and only its first child moves. The depth is copied from the visual's own
    // local z.
    const float x = engine::Random::Range(-0.7f, 0.7f);
    const float y = engine::Random::Range(0.0f, 1.3f);
    child->SetLocalPosition(engine::Vector3{x, y, fx->transform()->localPosition().z});
  }
  // Each blow rolls its own crit; the cast's own flag goes to the third effect only.
  const bool crit = RollCrit();
  // The roll above throws for a caster that is not a battle hero, and then neither slot lands.
  PlainSlotActivation(1, DestinationCharacter(), crit);
  LandSlots({S3Named});
}

// Follows the order of the header's table, so a class left out shows when the two are read side by
// side.
void RegisterStandardLandingSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_BattleCry);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_CrushingBlow);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_FrothingPotion);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_MoreToLove);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_NoodleCart);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ReptarianEgg);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ShieldWall);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Skullbash);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SoothingSpirits);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_VodooRitual);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_CrusaderStrike);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ExplodingPaw);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_OxCharge);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SnackTime);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_VoidTempest);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Intercept);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Retribution);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Earthquake);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Headshot);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PowerSurge);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_QuickDraw);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Riposte);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ThunderKick);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_VoraciousBite);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Obliterate);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_BellyFlop);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Bladestorm);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ThousandFist);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_AcaneVolleyStart);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Pounce);
}
