/*
 * Implements the slot-landing spells that also launch fixed visuals, and registers them with the
 * spells the header's macro defines. The order of landing and launching differs by class and
 * decides which state of the lane the visuals see.
 */
#include "spells/spell_effect_slot_activation.h"

#include "board/board_slot.h"
#include "board/player_area.h"
#include "foundation/assets/card_asset.h"
#include "spells/spell_effect_registry.h"

// Only the lane number comes from the destination; the summon and hero are looked up on the
// opposing side. A destination in lane 2 on the caster's own side therefore still sends both
// visuals across to lane 2 opposite. A missing side, destination or template launches nothing.
void LaneVisualSpellEffect::LaneVisuals(const std::string& templ) {
  PlayerArea* opposing = OpposingSide();
  BoardSlot* destination = DestinationSlot();
  if (!opposing || !destination || templ.empty()) return;
  const int lane = destination->Lane;
  BoardSlot* summon = opposing->GetSummonByLane(lane);
  BoardSlot* hero = opposing->GetHeroByLane(lane);
  // Item() answers the placeholder of an empty slot, so both visuals always have somewhere to go.
  if (summon) ExtraVisual(templ, destination->gameObject(), summon->Item());
  if (hero) ExtraVisual(templ, destination->gameObject(), hero->Item());
}

void SpellEffect_DarkSacrafice::OnTravel_End() {
  // Aimed before the slots land, so the visuals go to whatever stands in the lane before the
  // effects change it.
  if (Data()) LaneVisuals(Data()->TravelingTemplate);
  LandSlots({S1, S2Until});
}

void SpellEffect_Decimate::OnImpact_Start(FXShoot*) {
  LandSlots({S1});
  // Here the lane is read after slot 1 has landed, so a summon that the effect has already removed
  // is no longer the target.
  if (Data()) LaneVisuals(Data()->ImpactTemplate);
}

void SpellEffect_UnstableConcoction::OnImpact_Start(FXShoot*) {
  // A card with no second effect stops here: slot 1 has landed, but the caster gets no extra
  // visual.
  if (!LandSlots({S1, S2Until})) return;
  ExtraVisual(OtherTemplate(0), CasterObject(), CasterObject());
}

void RegisterSlotActivationSpellEffects() {
  // Defining a landing spell in the header is not enough: it needs a line here to be found by its
  // Script name. LaneVisualSpellEffect is only a base and has none.
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_RampantVines);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Regenerate);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ThornShield);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_WildSprout);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Fireball);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Ignite);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Decimate);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Execute);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PrimalRage);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_FlashGrenade);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PlasmaBolt);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_DarkSacrafice);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_HulkingAbomination);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_HungeringSouls);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_BurstOfLight);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Smite);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_CurseOfNarak);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_DarkSeed);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Torment);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Overdrive);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PlasmaShield);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PowerGrab);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SonicSmash);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_AcidBomb);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_CorrosiveFumes);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_CripplingPoison);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_UnstableConcoction);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_IceWall);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_RazorWinds);
}
