#include "spells/spell_effect_slot_activation.h"

#include "board/board_slot.h"
#include "board/player_area.h"
#include "foundation/assets/card_asset.h"
#include "spells/spell_effect_registry.h"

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
  if (Data()) LaneVisuals(Data()->TravelingTemplate);
  LandSlots({S1, S2Until});
}

void SpellEffect_Decimate::OnImpact_Start(FXShoot*) {
  LandSlots({S1});
  if (Data()) LaneVisuals(Data()->ImpactTemplate);
}

void SpellEffect_UnstableConcoction::OnImpact_Start(FXShoot*) {
  if (!LandSlots({S1, S2Until})) return;
  ExtraVisual(OtherTemplate(0), CasterObject(), CasterObject());
}

void RegisterSlotActivationSpellEffects() {
  SpellEffectRegistry::Register<SpellEffect_RampantVines>("SpellEffect_RampantVines");
  SpellEffectRegistry::Register<SpellEffect_Regenerate>("SpellEffect_Regenerate");
  SpellEffectRegistry::Register<SpellEffect_ThornShield>("SpellEffect_ThornShield");
  SpellEffectRegistry::Register<SpellEffect_WildSprout>("SpellEffect_WildSprout");
  SpellEffectRegistry::Register<SpellEffect_Fireball>("SpellEffect_Fireball");
  SpellEffectRegistry::Register<SpellEffect_Ignite>("SpellEffect_Ignite");
  SpellEffectRegistry::Register<SpellEffect_Decimate>("SpellEffect_Decimate");
  SpellEffectRegistry::Register<SpellEffect_Execute>("SpellEffect_Execute");
  SpellEffectRegistry::Register<SpellEffect_PrimalRage>("SpellEffect_PrimalRage");
  SpellEffectRegistry::Register<SpellEffect_FlashGrenade>("SpellEffect_FlashGrenade");
  SpellEffectRegistry::Register<SpellEffect_PlasmaBolt>("SpellEffect_PlasmaBolt");
  SpellEffectRegistry::Register<SpellEffect_DarkSacrafice>("SpellEffect_DarkSacrafice");
  SpellEffectRegistry::Register<SpellEffect_HulkingAbomination>("SpellEffect_HulkingAbomination");
  SpellEffectRegistry::Register<SpellEffect_HungeringSouls>("SpellEffect_HungeringSouls");
  SpellEffectRegistry::Register<SpellEffect_BurstOfLight>("SpellEffect_BurstOfLight");
  SpellEffectRegistry::Register<SpellEffect_Smite>("SpellEffect_Smite");
  SpellEffectRegistry::Register<SpellEffect_CurseOfNarak>("SpellEffect_CurseOfNarak");
  SpellEffectRegistry::Register<SpellEffect_DarkSeed>("SpellEffect_DarkSeed");
  SpellEffectRegistry::Register<SpellEffect_Torment>("SpellEffect_Torment");
  SpellEffectRegistry::Register<SpellEffect_Overdrive>("SpellEffect_Overdrive");
  SpellEffectRegistry::Register<SpellEffect_PlasmaShield>("SpellEffect_PlasmaShield");
  SpellEffectRegistry::Register<SpellEffect_PowerGrab>("SpellEffect_PowerGrab");
  SpellEffectRegistry::Register<SpellEffect_SonicSmash>("SpellEffect_SonicSmash");
  SpellEffectRegistry::Register<SpellEffect_AcidBomb>("SpellEffect_AcidBomb");
  SpellEffectRegistry::Register<SpellEffect_CorrosiveFumes>("SpellEffect_CorrosiveFumes");
  SpellEffectRegistry::Register<SpellEffect_CripplingPoison>("SpellEffect_CripplingPoison");
  SpellEffectRegistry::Register<SpellEffect_UnstableConcoction>("SpellEffect_UnstableConcoction");
  SpellEffectRegistry::Register<SpellEffect_IceWall>("SpellEffect_IceWall");
  SpellEffectRegistry::Register<SpellEffect_RazorWinds>("SpellEffect_RazorWinds");
}
